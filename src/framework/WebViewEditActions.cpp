/*
 * Binds Edit menu items through MenuHandlers to a web view's page. Each handler asks for the
 * current view only when the item is chosen, so a view that is replaced or gone is followed rather
 * than fixed at registration. A handler answers false when there is no view to act on, and true
 * once it has passed the command on. Read-only views get only Copy and Select All, and their
 * availability comes from the view's selection.
 */
#include "framework/WebViewEditActions.h"

#include "framework/EditState.h"
#include "framework/MenuHandlers.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

void registerCommand(QWidget *control, const char *item, QWebEnginePage::WebAction action,
                     const std::function<QWebEngineView *()> &view)
{
    // The lambda holds copies of view and action and calls view at each choice, not at
    // registration.
    MenuHandlers::Register(control, QLatin1String(item), [view, action]() {
        QWebEngineView *shown = view();
        if (shown == nullptr) {
            return false;
        }
        shown->triggerPageAction(action);
        return true;
    });
}

} // namespace

void WebViewEditActions::RegisterPageCommands(QWidget *control,
                                              std::function<QWebEngineView *()> view)
{
    registerCommand(control, "EditCut", QWebEnginePage::Cut, view);
    registerCommand(control, "EditCopy", QWebEnginePage::Copy, view);
    registerCommand(control, "EditPaste", QWebEnginePage::Paste, view);
    registerCommand(control, "EditSelectAll", QWebEnginePage::SelectAll, view);
}

void WebViewEditActions::RegisterReadOnly(QWebEngineView *view)
{
    // The QPointer turns null once the view is destroyed, so the handlers and the availability
    // answer as if there were no view.
    const QPointer<QWebEngineView> guard(view);
    const auto shown = [guard]() -> QWebEngineView * { return guard; };
    registerCommand(view, "EditCopy", QWebEnginePage::Copy, shown);
    registerCommand(view, "EditSelectAll", QWebEnginePage::SelectAll, shown);
    MenuHandlers::RegisterAvailability(view, [guard] {
        EditState state;
        state.Selected = guard && guard->hasSelection();
        // Select All is always offered; Copy only while the page has a selection.
        state.CanSelectAll = true;
        return state.Items();
    });
}

void WebViewEditActions::RegisterDeleteKey(QWidget *control,
                                           std::function<QWebEngineView *()> view)
{
    MenuHandlers::Register(control, QStringLiteral("EditClear"), [view] {
        QWebEngineView *shown = view();
        // The key goes to the view's focus proxy; a view without one gets nothing, and the handler
        // answers false.
        QWidget *keys = shown != nullptr ? shown->focusProxy() : nullptr;
        if (keys == nullptr) {
            return false;
        }
        // A press and then a release, so the page's key handlers see a whole keystroke.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(keys, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(keys, &release);
        return true;
    });
}

bool WebViewEditActions::ClipboardHasContent()
{
    // Text counts only when it is not empty; HTML, an image or URLs count by being present at all.
    // No MIME data means there is nothing to paste.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr
           && (!data->text().isEmpty() || data->hasHtml() || data->hasImage() || data->hasUrls());
}
