#pragma once

#include "framework/GuardedWebPage.h"

#include <QPointer>

class TesseraDesktopControl;

// The web page of a control. Content pasted or opened into an editor is
// anyone's, so the page loads its own file and assets and, of everything
// else, only what GuardedWebPage lets through (no document in a frame, so
// none shares its origin and with it the bridge), and puts every navigation
// of its main frame to the control's load policy, telling it whether the
// person clicked a link; new windows the person asks for go to the control
// too.
class TesseraDesktopPage : public GuardedWebPage
{
    Q_OBJECT

public:
    TesseraDesktopPage(TesseraDesktopControl *control, QWebEngineView *view);

protected:
    QString ShownFile() const override;
    QString ContentFolder() const override;
    bool IsOwn(const QUrl &url) const override;
    bool AcceptNavigation(const QUrl &url, bool isMainFrame, bool asked) override;
    void NewWindowAsked(const QUrl &url) override;
    // The page's own notes and questions are the program's: shown with its
    // title, not the engine's with the page's temporary address.
    void javaScriptAlert(const QUrl &, const QString &message) override;
    bool javaScriptPrompt(const QUrl &, const QString &prompt, const QString &value,
                          QString *answer) override;
    // The page's console reaches the control through the bridge instead.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
    }

private:
    QPointer<TesseraDesktopControl> mControl;
};
