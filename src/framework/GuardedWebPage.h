#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <functional>

class QWebEngineView;

class QWebEngineUrlRequestInfo;

// A web page that may show anyone's content: it loads its own document, and
// of everything else only pictures and films, from the web and from the
// folder of the page that was opened, and no document into a frame
// (PageRequestRules); it opens no window by script, and it never leaves the
// document it shows. The link a person activates, and only that link,
// opens on the desktop instead.
class GuardedWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // Where a page's styles may name pictures: in its content's markup
    // alone (an editor page, whose style sheets are the program's), or in
    // style sheets of its own too (a page shown as it is saved).
    enum class PictureStyles { InMarkup, InStyleSheets };

    // The page of view, which owns it.
    explicit GuardedWebPage(QWebEngineView *view,
                            PictureStyles styles = PictureStyles::InStyleSheets);

    // Shows the document at url: the one address the page loads by itself.
    void Show(const QUrl &url);

    ~GuardedWebPage() override;

    // The folder whose pictures and films the page shows where its content
    // asks for them; empty (the start) for none. They are served within
    // bounds (PagePictureScheme), afresh for each folder and document.
    void SetPictureFolder(const QString &folder);
    QString PictureFolder() const { return mPictureFolder; }

    // Whether the desktop is the place for url: web and mail addresses.
    static bool IsDesktopAddress(const QUrl &url);

    // Runs in the main frame of every guarded page, out of reach of the
    // page's own scripts: notes the link that a person's click (or Enter on
    // a link) activated, and answers takeActivation(address) true once when
    // address is that link's and the activation was a moment ago.
    static QString ActivationScript();
    // Runs in the main frame of every guarded page, out of reach of the
    // page's own scripts: asks for every picture that the engine would ask
    // for only once it is near the view or once its block is laid out, as
    // soon as it comes into the page, so that no request depends on where
    // the page's parts stand (webhost/layout-free-requests.js).
    static QString LayoutFreeRequestsScript(PictureStyles styles);
    // How long after its activation a link's address still counts.
    static constexpr int kActivationMs = 1500;

    // Runs source in the main frame of every document the page shows,
    // before any script of the document; in the application's world, out
    // of the document's reach, unless another world is asked for.
    void AddMainFrameScript(const QString &name, const QString &source,
                            quint32 world = QWebEngineScript::ApplicationWorld);

signals:
    // The main frame finished loading, with every script given by
    // AddMainFrameScript in it: those the engine left out run by then.
    void loadedWithScripts(bool ok);
    // Pictures beside the page were not shown, as they would have taken
    // more memory than a page may hold; once for each folder and document.
    void picturesWithheld();

protected:
    // The file of the document the page shows, and whether url is that
    // document or one of the page's own assets.
    virtual QString ShownFile() const;
    virtual bool IsOwn(const QUrl &url) const;
    // The folder the relative addresses of the content stand for, read in
    // the picture folder instead: that of the shown file, unless the page
    // gives its content a base of its own.
    virtual QString ContentFolder() const;

    // Whether a navigation may go ahead: the main frame only to the
    // document shown, frames as PageRequestRules::FrameShows says (their
    // navigations are judged by it before this is asked). A link the person
    // activated is known only later: then the page asks once more, with
    // asked true, and such a link to a desktop address goes to the desktop.
    virtual bool AcceptNavigation(const QUrl &url, bool isMainFrame, bool asked);
    // The person asked for url in a new window.
    virtual void NewWindowAsked(const QUrl &url);

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    // New windows are handled as requests, never made.
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    friend class PageRequestGuard;

    // Calls activated once the page has told that the person activated a
    // link to url; never otherwise.
    void whenActivated(const QUrl &url, std::function<void()> activated);
    // Lets a request of the page or its frames go, sends it elsewhere or
    // blocks it, as PageRequestRules say.
    void judge(QWebEngineUrlRequestInfo &info);

    // The showing of the pictures beside the page for the document and the
    // folder of now, opened once the first is asked for; closed with them.
    QString showing();
    void endShowing();
    // Has the page name again at most room of the pictures beside it that
    // failed; done is told whether more may want naming.
    void askAgainForPictures(int room, std::function<void(bool)> done);

    // The engine can start a document without the scripts given for it (a
    // renderer made before they reached it): from the index on, each one
    // the document lacks runs now, in the order given.
    void runMissingScripts(int index, bool ok);

    struct MainFrameScript
    {
        QString Name;
        QString Source;
        quint32 World;
    };
    QList<MainFrameScript> mMainFrameScripts;
    QUrl mShown;
    QString mPictureFolder;
    QString mShowing;
};
