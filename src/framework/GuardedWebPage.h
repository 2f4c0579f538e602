#pragma once

#include <QUrl>
#include <QWebEnginePage>

class QWebEngineView;
class UserGesture;

// A web page that may show anyone's content: like a browser it gives a
// local page no access to other local files and opens no window by script,
// and it never leaves the document it shows. A link the person clicks
// opens on the desktop instead.
class GuardedWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // The page of view, which owns it.
    explicit GuardedWebPage(QWebEngineView *view);

    // Shows the document at url: the one address the page loads by itself.
    void Show(const QUrl &url);

    // Whether the desktop is the place for url: web and mail addresses.
    static bool IsDesktopAddress(const QUrl &url);

protected:
    // Whether a navigation may go ahead; asked: the person clicked a link
    // to url a moment ago. Frames load anything but local files; the main
    // frame only the document shown, and a link the person asked for goes
    // to the desktop.
    virtual bool AcceptNavigation(const QUrl &url, bool isMainFrame, bool asked);
    // The person asked for url in a new window.
    virtual void NewWindowAsked(const QUrl &url);

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    // New windows are handled as requests, never made.
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    UserGesture *mGesture;
    QUrl mShown;
};
