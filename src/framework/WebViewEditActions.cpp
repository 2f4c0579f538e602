#include "framework/WebViewEditActions.h"

#include "framework/MenuHandlers.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

void WebViewEditActions::Register(QWebEngineView *view)
{
    MenuHandlers::Register(view, QStringLiteral("EditClear"), []() { return false; });
    const struct {
        const char *item;
        QWebEnginePage::WebAction action;
    } actions[] = {
        {"EditCopy", QWebEnginePage::Copy},
        {"EditCut", QWebEnginePage::Cut},
        {"EditPaste", QWebEnginePage::Paste},
        {"EditSelectAll", QWebEnginePage::SelectAll},
    };
    QPointer<QWebEngineView> guard(view);
    for (const auto &entry : actions) {
        const QWebEnginePage::WebAction action = entry.action;
        MenuHandlers::Register(view, QLatin1String(entry.item), [guard, action]() {
            if (!guard) {
                return false;
            }
            guard->triggerPageAction(action);
            return true;
        });
    }
}
