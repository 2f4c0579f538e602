#pragma once

#include "framework/EditState.h"

#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class QFileInfo;
class QImage;
class QTemporaryDir;
class QWebEngineView;
class ScriptSink;
class TesseraDesktopPage;
class TesseraHostBridge;

// The base of both editor controls: a web view that builds its own page from
// a template and its subclass's markup, loads it from a temporary file behind
// a loading overlay, completes a ready/ui handshake with the page, runs host
// scripts wrapped in a try/catch and queued until the page is ready, and
// receives the page's events as JSON packets.
//
// Events are virtual members named after the event: a subclass that
// overrides one takes it over; the base's own versions emit the matching
// signal for the owner of the instance.
class TesseraDesktopControl : public QWidget
{
    Q_OBJECT

public:
    using JSON = nlohmann::ordered_json;

    enum class MessageLevels : qint64 {
        Log = 0,
        Warning = 1,
        ScriptException = 2,
        Error = 3,
        InvalidPacket = 4,
    };

    explicit TesseraDesktopControl(QWidget *parent = nullptr);
    ~TesseraDesktopControl() override;

    // The control's name in its window; the page's container carries it as id.
    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    // Builds the page, writes it to a fresh temporary folder and starts
    // loading it; then raises Opening. Runs once: later calls do nothing.
    // Called by the first show when the owner has not called it before.
    // Throws RuntimeException when the page file cannot be written.
    void Open();
    bool IsOpen() const { return mOpened; }

    bool isReady() const { return misReady; }
    // Raises UIReady when the value turns from false to true.
    void setIsReady(bool value);

    // Kept for the owner; nothing reads it.
    bool ShowLoaderOnEvents = false;

    // Runs js wrapped in the try/catch template: at once when the page is
    // ready or force is set, else held until the page's ready call.
    virtual void ExecuteJS(const QString &js, bool force = false);
    virtual void ExecuteJS(const QStringList &lines);
    virtual void LoaderHide();
    virtual void LoaderShow();

    // Runs the script in the page now, neither wrapped nor queued.
    void ExecuteJavaScript(const QString &script);
    // Evaluates the script now and answers its value as text; nullopt is "no
    // answer" (no page, an error, a time-out), which callers turn into
    // their fallback. Reads give up after a few seconds, so a hung page
    // never freezes the program; a read known to take long may wait longer.
    static constexpr int kSyncTimeoutMs = 5000;
    std::optional<QString> ExecuteJavaScriptSync(const QString &script,
                                                 int timeoutMs = kSyncTimeoutMs);
    // What the Edit menu would act on in the page: the script answers
    // [editable, selected, canUndo] of what has the focus there. Nothing
    // while the page is not ready or when it gives no answer in time.
    std::optional<EditState> ReadEditState(const QString &script);
    // Evaluates the script without waiting: done gets the answer later,
    // nothing when the page gave none. Never called once the control is
    // gone; maybe never when the page ends first.
    void ExecuteJavaScriptLater(const QString &script,
                                std::function<void(const std::optional<QString> &)> done);

    // Host text made safe inside a quoted page-script string.
    static QString EscapeString(const QString &s);
    // The text as a script expression of this control's page with the value
    // of the escaped text in single quotes: a long text is read from the
    // host as the script runs, since the engine keeps the source text of
    // the scripts it runs (see PageTextScheme). For texts of any length
    // (bodies, style sheets, pasted or inserted markup). Only for a script
    // that is sent: the host keeps the text until that script has run.
    QString Quoted(const QString &text);
    // The image as base64 PNG data; empty when it cannot be written.
    static QString PNGBase64(const QImage &image);
    // 25 random letters.
    static QString GenerateUUID();
    // js placed in the try/catch template.
    static QString WrapScript(const QString &js);
    // The script policy of a page whose markup is page: scripts from the
    // asset scheme and page's own inline script elements (by their hashes),
    // nothing else; no handler attribute, no script address, no evaluation
    // of text, no plug-in, no base address, no form sent. Scripts the host
    // runs in the page are not bound by it.
    static QString ScriptPolicy(const QString &page);

    // The page's call executeInHost(method, parameters...). Always answers
    // empty text. The web channel queues calls before they come here.
    QString JavaScriptRequest(const QString &method, const QStringList &parameters);

    // Load policy: true cancels the load of url. userClicked: the person
    // clicked a link to it a moment ago.
    bool CancelLoad(const QUrl &url, bool mainFrame = true, bool userClicked = false);
    // The person asked for url in a new window.
    void NewWindow(const QUrl &url);
    // A document finished loading.
    void DocumentComplete(const QUrl &url);
    // The page's renderer ended without being asked: crashed or killed.
    // The control loads its page afresh, as when it opened, and raises
    // PageCrashed; the subclass's start-up puts its settings back. After
    // kMaxReloads ends with one content it stops: a page that is ready
    // may still end again on the content it is given back.
    static constexpr int kMaxReloads = 3;
    void PageTerminated();
    // The owner gives the page new content: ends count afresh, and a page
    // that was let be loads again to take it.
    void ContentReplaced();
    // The page ended and was not loaded again.
    bool PageGone() const { return mPageGone; }

    // The page file once it has been handed to the web view.
    QString PageFile() const { return mFileLocation; }
    // Whether url is the page file, whatever its query or fragment.
    bool IsPageFile(const QUrl &url) const;
    // The folder whose pictures and films the page shows where its content
    // asks for them relative to itself; empty for none.
    void SetPictureFolder(const QString &folder);
    QString PictureFolder() const { return mPictureFolder; }
    // The folder the content's relative addresses stand for: one beside
    // the page file, new for each folder set, which the page's base names.
    // The engine keeps what it read of an address for as long as the page
    // stands, so no picture of one folder, or of a file since changed,
    // answers for the next.
    QString ContentFolder() const;
    // Scripts waiting for the page to be ready, unwrapped, in call order.
    const QStringList &Buffer() const { return mBuffer; }
    // The embedded web view, null while a test's script sink stands in.
    QWebEngineView *WebView() const { return mView; }

signals:
    void controlReady();
    void debugMessage(TesseraDesktopControl::MessageLevels level, const QString &message);
    // The content as compact JSON text.
    void executeEvent(const QString &name, const QString &content);
    void fileDropped(const QString &url);
    void focusLost();
    void focusReceived();
    void opening();
    void pageCrashed();
    // Pictures beside the page were not shown: they would have taken more
    // memory than a page may hold (GuardedWebPage::picturesWithheld).
    void picturesWithheld();
    void resized();
    void uiReady();

protected:
    // Whether the widget is this control or inside it (null is not).
    bool holds(const QWidget *widget) const
    {
        return widget != nullptr && (widget == this || isAncestorOf(widget));
    }
    // The control's events.
    virtual void ControlReady();
    virtual void DebugMessage(MessageLevels level, const QString &message);
    // Whether DebugMessage has a handler; texts are composed only then.
    virtual bool DebugMessageAttached() const;
    virtual void ExecuteEvent(const QString &name, const JSON &content);
    virtual void FileDropped(const QString &url);
    virtual void FocusLost();
    virtual void FocusReceived();
    virtual void Opening();
    // The page ended and is loading afresh; what it held is gone.
    virtual void PageCrashed();
    virtual void Resized();
    virtual QString SetupHeader();
    virtual QString SetupHTML();
    virtual QString SetupJavascriptFramework();
    virtual void UIReady();

    // What a drop of local files on the view becomes, decided as the drag
    // enters: the page's to take, the control's own, or refused, so that
    // the desktop shows no drop is taken there.
    enum class FileDrop { ToPage, ToControl, Refused };
    // The base hands every drop to its page.
    virtual FileDrop FileDropFor(const QList<QUrl> &files);
    // The files of a drop the control takes itself (ToControl).
    virtual void FilesDropped(const QList<QUrl> &files);

    // Page markup helpers.
    static QString AddCSSFile(const QFileInfo *file);
    static QString AddJSFile(const QFileInfo *file);
    static QString ParseForIcon(const QString &caption, const QImage *picture, int width,
                                int height);
    QString ParseContent(const QString &message, const QString &unused) const;
    QHash<QString, QString> ParseHeaders(const QString &message) const;

    // Handles at once the page's calls that waited for a synchronous read to
    // end, instead of later from the event loop; does nothing inside a read.
    void HandleWaitingRequests() { drainRequests(); }

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TesseraHostBridge;

    void HandleEvent(const QString &packet);
    // A well-formed packet to the base's own handling or the subclass.
    void dispatch(const QString &name, const JSON &content);
    void RunBuffer();
    void report(MessageLevels level, const QString &message);
    void log(const QString &message) { report(MessageLevels::Log, message); }
    QString composePage();
    void writePageFile(const QString &page);
    // Makes ContentFolder the base of the page's document.
    QString contentBaseScript() const;
    // Bridge calls wait here and are handled one by one from the event
    // loop, never inside the channel's own call.
    void enqueueRequest(const QString &method, const QStringList &parameters);
    void drainRequests();
    // Work that waits until no synchronous read is under way.
    void scheduleDrain();
    void reloadAfterCrash();
    // The drag events of the view and its widgets: true for those of a drop
    // of files that is not the page's (TesseraDesktopControlDrops.cpp). A
    // drag enters the view's widget first, and goes on to the view itself
    // when the widget did not take it.
    void watchDrops();
    bool takeDrag(QEvent *event, bool inWidget);

    QWebEngineView *mView = nullptr;
    TesseraDesktopPage *mPage = nullptr;
    TesseraHostBridge *mBridge = nullptr;
    std::unique_ptr<ScriptSink> mSink;
    std::unique_ptr<QTemporaryDir> mFolder;

    QStringList mBuffer;
    QString mFileLocation;
    QString lastEvent;
    qint64 lastEventTime = 0;
    bool misReady = false;
    bool mOpened = false;
    bool mSetupSent = false;
    int mSyncDepth = 0;
    bool mDrainScheduled = false;
    // The renderer ended; handled once no read is under way.
    bool mCrashPending = false;
    int mReloadsWithOneContent = 0;
    FileDrop mDrag = FileDrop::ToPage;
    bool mPageGone = false;
    QString mPictureFolder;
    int mContentFolders = 0;
    QQueue<QPair<QString, QStringList>> mRequests;
};
