#pragma once

#include <QPointer>
#include <QWebEnginePage>

class TesseraDesktopControl;

// The web page of a control: every navigation is put to the control's load
// policy, and a request for a new window gets a page of its own whose only
// navigation is handed to the control and then dropped.
class TesseraDesktopPage : public QWebEnginePage
{
    Q_OBJECT

public:
    enum class Role { Control, NewWindow };

    TesseraDesktopPage(TesseraDesktopControl *control, Role role, QObject *parent);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    // The page's console reaches the control through the bridge instead.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
    }

private:
    QPointer<TesseraDesktopControl> mControl;
    Role mRole;
};
