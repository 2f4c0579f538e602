/*
 * Hosts one HTML page in a widget and talks to it through a script sink, either a test's sink or a
 * web engine page's sink with a web channel bridge. The first show composes the page from a
 * template, the subclass's header, markup and scripts, and a policy hashing each inline script; it
 * then writes the page to a new temporary folder and loads it. A handshake follows: the page calls
 * 'ready' and gets its setup and the scripts buffered meanwhile, then calls 'ui', which marks the
 * control ready. Page calls are queued for the event loop and held back during synchronous reads,
 * and a crashed page is reloaded a bounded number of times.
 */
#include "webhost/TesseraDesktopControl.h"

#include "framework/EndOfLine.h"
#include "framework/AssetLocator.h"
#include "framework/DialogService.h"
#include "framework/MonotonicClock.h"
#include "framework/PageRequestRules.h"
#include "framework/RuntimeException.h"
#include "framework/TemporaryFolders.h"
#include "webhost/PageAssetScheme.h"
#include "webhost/PageTextScheme.h"
#include "webhost/ScriptSink.h"
#include "webhost/TesseraDesktopPage.h"
#include "webhost/TesseraHostBridge.h"
#include "webhost/TesseraHTMLExporter.h"
#include "webhost/TesseraPacket.h"
#include "webhost/WebPageScriptSink.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A packet repeated within this many ticks is dropped.
constexpr qint64 kRepeatTicks = 20;
// How long the page file may take to appear.
constexpr int kFileWaitSteps = 200;
// Two hundred checks ten milliseconds apart: writePageFile gives up after about two seconds.
constexpr int kFileWaitStepMs = 10;

// WrapScript puts a script where ##JS## stands. An error the script throws is sent to the host as
// an 'exception' event carrying its kind, line, message and stack, which dispatch reports only
// while a debug listener is attached. triggerServerEvent comes from kBridgeScript in the page
// head.
const QString &tryCatchTemplate()
{
    static const QString sTemplate = QStringLiteral(
        "try {\n"
        "    ##JS##\n"
        "} catch (e) {\n"
        "    if (e instanceof TypeError) {\n"
        "        triggerServerEvent('exception',['type',e.linenumber,e.message,e.stack]);\n"
        "    } else if (e instanceof RangeError) {\n"
        "        triggerServerEvent('exception',['range',e.linenumber,e.message, e.stack]);\n"
        "    } else if (e instanceof EvalError) {\n"
        "        triggerServerEvent('exception',['eval',e.linenumber,e.message, e.stack]);\n"
        "    } else {\n"
        "        triggerServerEvent('exception',['unknown',e.linenumber,e.message, e.stack]);\n"
        "    }\n"
        "}");
    return sTemplate;
}

// Builds the packet text that HandleEvent parses: the name is pasted between quotes and the
// content goes through JSON.stringify. The text is then handed to the executeInHost shim as an
// 'event' call.
const QString kBridgeScript = QStringLiteral(
    "<script>window.triggerServerEvent = function(name, content) {"
    "var message = '{\"name\" : \"' + name + '\",\"content\" : ' + JSON.stringify(content) + '}';"
    "executeInHost('event', message);"
    "};</script>");

// Replaces the console with an object having only log, warn and error. Each sends its arguments as
// a console event and then calls the kept console. JSON.stringify writes an arguments object as an
// object keyed by index, which passes HandleEvent's content check.
const QString kConsoleScript = QStringLiteral(
    "<script>function initConsole() {"
    "var kept = window.console;"
    "window.console = {"
    "log: function() { window.triggerServerEvent('consolelog', arguments); kept.log.apply(kept, arguments); },"
    "warn: function() { window.triggerServerEvent('consolewarn', arguments); kept.warn.apply(kept, arguments); },"
    "error: function() { window.triggerServerEvent('consoleerror', arguments); kept.error.apply(kept, arguments); }"
    "};"
    "}"
    "initConsole();</script>");

// Uses the page's jQuery. The timestamp makes each resize packet differ, so HandleEvent's repeat
// check does not drop a quick series of them.
const QString kResizeScript = QStringLiteral(
    "<script>$(window).resize(function() {"
    "window.triggerServerEvent('resize', [performance.now()]);"
    "});</script>");

// The loader covers the whole page at z-index 10000, above the content box at 1, until
// kOverlayScript or LoaderHide sets its display to none.
const QString kLoaderStyle = QStringLiteral(
    "<style>"
    "#loader {display:block;position:absolute;left:0;top:0;width:100%;height:100%;"
    "background-color:rgba(0,0,0,0.5);z-index:10000;text-align:center;vertical-align:middle;}"
    "#loader_content {position:absolute;top:50%;left:50%;transform:translate(-50%, -50%);}"
    ".lds-ring {display:inline-block;position:relative;width:64px;height:64px;}"
    ".lds-ring div {box-sizing:border-box;display:block;position:absolute;width:51px;height:51px;"
    "margin:6px;border:6px solid #fff;border-radius:50%;"
    "animation:lds-ring 1.2s cubic-bezier(0.5, 0, 0.5, 1) infinite;"
    "border-color:#fff transparent transparent transparent;}"
    ".lds-ring div:nth-child(1) {animation-delay:-0.45s;}"
    ".lds-ring div:nth-child(2) {animation-delay:-0.3s;}"
    ".lds-ring div:nth-child(3) {animation-delay:-0.15s;}"
    "@keyframes lds-ring {0% {transform:rotate(0deg);} 100% {transform:rotate(360deg);}}"
    "</style>");

const QString kLoaderMarkup = QStringLiteral(
    "<div id='loader'><div id='loader_content'><div class='lds-ring'><div></div><div></div>"
    "<div></div><div></div></div></div></div>");

// Sent on DocumentComplete, and again on a 'support' call while not ready. Without the shim it
// sets the title instead.
const QString kReadyScript = QStringLiteral(
    "$(document).ready(function() {"
    "if (typeof executeInHost === 'function') { executeInHost('ready','true'); }"
    " else { document.title = 'ready:true'; }"
    "});");

const QString kFocusScript = QStringLiteral(
    "document.body.onblur = function() { window.triggerServerEvent('bodyBlur', []); };"
    "document.body.onfocus = function() { window.triggerServerEvent('bodyFocus', []); };");

// A second round trip after the setup scripts: the page's 'ui' answer is what marks the control
// ready.
const QString kUIScript = QStringLiteral(
    "if (typeof executeInHost === 'function') { executeInHost('ui','ready'); }"
    " else { document.title = 'ui:ready'; }");

const QString kOverlayScript = QStringLiteral("$('#loader').css('display','none');");

// The page template, read once.
const QString &pageTemplate()
{
    // The template must hold the #HEAD#, #CONTENT# and #POLICY# marks; composePage replaces only
    // the first of each.
    static const QString sTemplate = AssetLocator::ReadText(QStringLiteral("webhost/page.html"));
    return sTemplate;
}

// Text without the mark comes back unchanged, and only the first match is replaced: replacing #X#
// in "a#X#b#X#" with 1 gives "a1b#X#".
QString replaceFirst(const QString &text, const QString &mark, const QString &with)
{
    const qsizetype at = text.indexOf(mark);
    if (at < 0) {
        return text;
    }
    QString result = text;
    return result.replace(at, mark.size(), with);
}

// The widget that last took the focus while shown, menu bars aside: where
// the focus goes back when the engine hands it to a view that is not shown.
QPointer<QWidget> &lastShownFocus()
{
    // One slot for every control in the process, updated from each control's focus handler.
    static QPointer<QWidget> widget;
    return widget;
}

} // namespace

TesseraDesktopControl::TesseraDesktopControl(QWidget *parent) : QWidget(parent)
{
    // When a test's factory supplies the sink, no web view, page, bridge or drop watching is set
    // up.
    mSink = ScriptSink::CreateForTesting(*this);
    if (!mSink) {
        mView = new QWebEngineView(this);
        mPage = new TesseraDesktopPage(this, mView);
        mView->setPage(mPage);
        // Both schemes are installed on the page's profile before anything loads.
        PageAssetScheme::InstallOn(mPage->profile());
        PageTextScheme::InstallOn(mPage->profile());
        connect(mPage, &GuardedWebPage::picturesWithheld, this,
                &TesseraDesktopControl::picturesWithheld);
        mPage->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
        mPage->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);

        // The bridge is published to page scripts as tesseraHost over the channel.
        mBridge = new TesseraHostBridge(this);
        auto *channel = new QWebChannel(mPage);
        channel->registerObject(QStringLiteral("tesseraHost"), mBridge);
        // The channel's transport exists in the main frame only, and the
        // shim too: a frame reaches the bridge only through the page, which
        // no frame of another origin can touch.
        mPage->setWebChannel(channel, QWebEngineScript::MainWorld);
        // The reading of the host's long texts too.
        mPage->AddMainFrameScript(QStringLiteral("executeInHost"), TesseraHostBridge::PageShim(),
                                  QWebEngineScript::MainWorld);
        mPage->AddMainFrameScript(QStringLiteral("pageloomText"), PageTextScheme::PageScript(),
                                  QWebEngineScript::MainWorld);

        // The load result is ignored; every finished load runs the ready handshake for the page's
        // present address.
        connect(mPage, &GuardedWebPage::loadedWithScripts, this,
                [this](bool) { DocumentComplete(mPage->url()); });
        // From the event loop, never inside the engine's own call.
        connect(mPage, &QWebEnginePage::renderProcessTerminated, this,
                [this] { PageTerminated(); }, Qt::QueuedConnection);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(mView);
        // The sink is made last, once the page it drives is set up.
        mSink = std::make_unique<WebPageScriptSink>(mPage);
        watchDrops();
    }
    // Connected for test sinks too. Focus moving into or out of the control, as holds judges the
    // old and new widgets, raises FocusReceived or FocusLost.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasInside = holds(old);
        const bool isInside = holds(now);
        // Menu bars are skipped, so opening a menu does not become the place the focus returns to.
        if (now != nullptr && now->isVisible() && qobject_cast<QMenuBar *>(now) == nullptr) {
            lastShownFocus() = now;
        }
        if (wasInside && !isInside) {
            FocusLost();
        } else if (!wasInside && isInside) {
            // The engine can hand the focus back to a view whose tab was
            // left while it had it: keys would go to a page nobody sees.
            if (!isVisible()) {
                QWidget *back = lastShownFocus();
                // Focus goes back only to a visible widget of this control's own window; otherwise
                // it is dropped.
                if (back != nullptr && back->isVisible() && back->window() == window()) {
                    back->setFocus(Qt::OtherFocusReason);
                } else {
                    now->clearFocus();
                }
                // No FocusReceived is raised for a control that is not visible.
                return;
            }
            FocusReceived();
        }
    });
}

TesseraDesktopControl::~TesseraDesktopControl()
{
    // Deleting the focused view moves the focus; the owner must not hear of
    // that from a control that is half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The page goes before its folder.
    delete mView;
    mView = nullptr;
}

// ---- Events: the base hands each to the owner.

void TesseraDesktopControl::ControlReady() { emit controlReady(); }
void TesseraDesktopControl::DebugMessage(MessageLevels level, const QString &message)
{
    emit debugMessage(level, message);
}
// Callers check this before building log text, so with no debug listener those messages are never
// built.
bool TesseraDesktopControl::DebugMessageAttached() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TesseraDesktopControl::debugMessage));
}
void TesseraDesktopControl::ExecuteEvent(const QString &name, const JSON &content)
{
    // The parsed content is written back to JSON text for the signal.
    emit executeEvent(name, QString::fromStdString(content.dump()));
}
void TesseraDesktopControl::FileDropped(const QString &url) { emit fileDropped(url); }
void TesseraDesktopControl::FocusLost() { emit focusLost(); }
void TesseraDesktopControl::FocusReceived() { emit focusReceived(); }
void TesseraDesktopControl::Opening() { emit opening(); }
void TesseraDesktopControl::PageCrashed() { emit pageCrashed(); }
void TesseraDesktopControl::Resized() { emit resized(); }
// Empty in the base. composePage puts SetupHeader and SetupHTML into the page, and the 'ready'
// call runs SetupJavascriptFramework.
QString TesseraDesktopControl::SetupHeader() { return {}; }
QString TesseraDesktopControl::SetupHTML() { return {}; }
QString TesseraDesktopControl::SetupJavascriptFramework() { return {}; }
void TesseraDesktopControl::UIReady() { emit uiReady(); }

void TesseraDesktopControl::report(MessageLevels level, const QString &message)
{
    DebugMessage(level, message);
}

// ---- Page set-up

void TesseraDesktopControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show opens the page; Open also guards against a second call.
    if (!mOpened) {
        Open();
    }
}

bool TesseraDesktopControl::eventFilter(QObject *watched, QEvent *event)
{
    // Each new child of the view gets this filter too, so its events reach takeDrag; an event that
    // takeDrag takes is consumed.
    if (watched == mView && event->type() == QEvent::ChildAdded) {
        // The engine gives the view a new widget for each page it renders.
        static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    } else if (takeDrag(event, watched != mView)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Assembled in this order: head scripts and loader style, then a content box named after Name()
// holding SetupHTML, with the loader markup after it. The policy is made last from the finished
// page, so its hashes cover every inline script, the subclass's header included.
QString TesseraDesktopControl::composePage()
{
    QString head = SetupHeader();
    head += kBridgeScript;
    head += kConsoleScript;
    head += kResizeScript;
    head += kLoaderStyle;
    const QString content =
        QStringLiteral("<div id='") + Name()
        + QStringLiteral("' style='z-index:1;position:absolute;top:0;left:0;width:100%;"
                         "height:100%;overflow:hidden;'>")
        + SetupHTML() + QStringLiteral("</div>") + kLoaderMarkup;
    const QString withHead = replaceFirst(pageTemplate(), QStringLiteral("#HEAD#"), head);
    const QString page = replaceFirst(withHead, QStringLiteral("#CONTENT#"), content);
    return replaceFirst(page, QStringLiteral("#POLICY#"), ScriptPolicy(page));
}

// Allows the asset scheme plus the SHA-256 of each inline script block. Only tags written exactly
// as <script> count, so a tag with attributes, such as one made by AddJSFile, adds no hash, and an
// opening tag with no closing tag ends the scan. For a page whose only inline blocks are the
// bridge, console and resize scripts, the result lists the scheme and three hashes.
QString TesseraDesktopControl::ScriptPolicy(const QString &page)
{
    static const QString kOpen = QStringLiteral("<script>");
    static const QString kClose = QStringLiteral("</script>");
    QStringList sources{QString::fromLatin1(PageAssetScheme::Name()) + QLatin1Char(':')};
    for (qsizetype at = page.indexOf(kOpen); at >= 0;) {
        const qsizetype start = at + kOpen.size();
        const qsizetype end = page.indexOf(kClose, start);
        if (end < 0) {
            break;
        }
        // The engine hashes the script as it reads it: with its line ends
        // made line feeds.
        const QByteArray text = EndOfLine::ToLineFeeds(page.mid(start, end - start)).toUtf8();
        sources << QStringLiteral("'sha256-")
                       + QString::fromLatin1(
                           QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64())
                       + QLatin1Char('\'');
        // The next search starts after this block's closing tag, so no block is hashed twice.
        at = page.indexOf(kOpen, end + kClose.size());
    }
    // The base is the program's: a folder for the content's relative
    // addresses (ContentFolder), never an address of the web.
    return QStringLiteral("script-src ") + sources.join(QLatin1Char(' '))
           + QStringLiteral("; object-src 'none'; base-uri file:; form-action 'none'");
}

void TesseraDesktopControl::Open()
{
    if (mOpened) {
        return;
    }
    // Set before the page is written, so a second call does nothing, even one made by a listener
    // of Opening.
    mOpened = true;
    const QString page = composePage();
    writePageFile(page);
    if (DebugMessageAttached()) {
        log(QStringLiteral("Loading content."));
    }
    // Load only starts loading; the handshake continues from DocumentComplete.
    mSink->Load(QUrl::fromLocalFile(mFileLocation));
    if (DebugMessageAttached()) {
        log(QStringLiteral("Raising Open."));
    }
    Opening();
}

void TesseraDesktopControl::writePageFile(const QString &page)
{
    const bool logging = DebugMessageAttached();
    if (logging) {
        log(QStringLiteral("Setting up temporary file"));
    }
    // Each call makes a new temporary folder; the file name holds 25 random letters from
    // GenerateUUID.
    mFolder = TemporaryFolders::Create();
    // An unusable folder, a failed or short write, or a file that never appears throws
    // RuntimeException, and mFileLocation keeps its old value.
    if (!mFolder->isValid()) {
        if (logging) {
            log(QStringLiteral("Temporary file is Nil."));
        }
        throw RuntimeException(QStringLiteral("Temporary file is Nil. ") + mFolder->errorString());
    }
    const QString path = mFolder->filePath(QStringLiteral("tesseradesktopcontrol") + GenerateUUID()
                                           + QStringLiteral(".html"));
    if (logging) {
        log(QStringLiteral("Loading from: ") + QDir::toNativeSeparators(path));
    }
    // An existing file is left as it is and used.
    if (QFileInfo::exists(path)) {
        if (logging) {
            log(QStringLiteral("Temporary file already exists."));
        }
    } else {
        if (logging) {
            log(QStringLiteral("Creating temporary file."));
        }
        QFile file(path);
        const QByteArray bytes = page.toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            throw RuntimeException(QStringLiteral("Could not write the page file ") + path
                                   + QStringLiteral(": ") + file.errorString());
        }
        file.close();
    }
    if (logging) {
        log(QStringLiteral("Waiting for temporary file."));
    }
    int steps = 0;
    // Polls until the file is visible, sleeping on the calling thread between checks.
    while (!QFileInfo::exists(path)) {
        if (++steps > kFileWaitSteps) {
            if (logging) {
                log(QStringLiteral("Temporary file is Nil."));
            }
            throw RuntimeException(QStringLiteral("Temporary file is Nil. ") + path);
        }
        QThread::msleep(kFileWaitStepMs);
    }
    mFileLocation = path;
}

// ---- Readiness and the bridge

void TesseraDesktopControl::setIsReady(bool value)
{
    // UIReady fires only on the change from not ready to ready; setting ready again, or clearing
    // it, raises nothing.
    const bool turnedReady = value && !misReady;
    misReady = value;
    if (turnedReady) {
        UIReady();
    }
}

void TesseraDesktopControl::DocumentComplete(const QUrl &url)
{
    Q_UNUSED(url);
    // Resized comes first, then the page is asked to answer 'ready'.
    Resized();
    ExecuteJavaScript(kReadyScript);
}

bool TesseraDesktopControl::IsPageFile(const QUrl &url) const
{
    // Query and fragment are ignored, so the page file's address with #top still counts. With no
    // page file yet, no address matches.
    return !mFileLocation.isEmpty()
           && url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)
                  == QUrl::fromLocalFile(mFileLocation);
}

void TesseraDesktopControl::SetPictureFolder(const QString &folder)
{
    mPictureFolder = folder;
    // Each call moves ContentFolder to the next numbered subfolder beside the page file.
    ++mContentFolders;
    if (mPage) {
        mPage->SetPictureFolder(folder);
    }
    // Before the content that follows; a page not yet set up gets it then.
    if (mSetupSent) {
        // Sent through ExecuteJS, so between the 'ready' and 'ui' calls it waits in the buffer and
        // runs with it.
        ExecuteJS(contentBaseScript(), false);
    }
}

QString TesseraDesktopControl::ContentFolder() const
{
    // With the page file in /tmp/f and the counter at 2, this gives /tmp/f/2.
    return QFileInfo(mFileLocation).absolutePath() + QLatin1Char('/') + QString::number(mContentFolders);
}

QString TesseraDesktopControl::contentBaseScript() const
{
    // Puts a base element first in the head, or reuses the one there, so relative addresses
    // resolve against the content folder. The address ends in a slash; without it, the folder's
    // last name would be replaced when a relative address is resolved.
    return QStringLiteral("(function (href) {"
                          " var base = document.head.querySelector('base');"
                          " if (!base) {"
                          "  base = document.head.insertBefore(document.createElement('base'),"
                          "   document.head.firstChild);"
                          " }"
                          " base.href = href;"
                          "})(%1);")
        .arg(QLatin1Char('\'')
             + EscapeString(QUrl::fromLocalFile(ContentFolder() + QLatin1Char('/')).toString())
             + QLatin1Char('\''));
}

bool TesseraDesktopControl::CancelLoad(const QUrl &url, bool mainFrame, bool userClicked)
{
    if (DebugMessageAttached()) {
        log(QStringLiteral("CancelLoad on '") + url.toString() + QStringLiteral("'"));
    }
    const QString scheme = url.scheme().toLower();
    // Returns true to stop a load. Frames other than the main one follow PageRequestRules alone,
    // whatever the ready state.
    if (!mainFrame) {
        return !PageRequestRules::FrameShows(url);
    }
    const bool ownPage = IsPageFile(url);
    if (!misReady) {
        // While the page comes up, it is the only document that loads.
        return !ownPage;
    }
    // Once the control is ready, about: addresses never load in the main frame.
    if (scheme == QLatin1String("about")) {
        return true;
    }
    if (scheme == QLatin1String("file")) {
        // A jump within the page itself stays.
        if (ownPage && url.hasFragment()) {
            return false;
        }
        // Any other file address, the page file itself without a fragment included, is reported
        // through FileDropped and not loaded.
        FileDropped(url.toString());
        return true;
    }
    // Never leave the page: a link the person clicked goes to the
    // desktop's browser, an address a script went to nowhere.
    if (userClicked && TesseraDesktopPage::IsDesktopAddress(url)) {
        // Addresses the page went to on its own, and clicks on addresses that are not desktop
        // ones, are stopped with no further effect.
        DialogService::Current().OpenUrl(url);
    }
    return true;
}

void TesseraDesktopControl::NewWindow(const QUrl &url)
{
    if (DebugMessageAttached()) {
        log(QStringLiteral("NewWindow on '") + url.toString() + QStringLiteral("'"));
    }
    // The control never opens a window itself; only desktop addresses are passed on.
    if (TesseraDesktopPage::IsDesktopAddress(url)) {
        DialogService::Current().OpenUrl(url);
    }
}

void TesseraDesktopControl::enqueueRequest(const QString &method, const QStringList &parameters)
{
    // Calls are handled in arrival order, never inside the caller's own call.
    mRequests.enqueue({method, parameters});
    scheduleDrain();
}

void TesseraDesktopControl::scheduleDrain()
{
    // At most one queued drain is pending; the flag is cleared when it runs.
    if (!mDrainScheduled) {
        mDrainScheduled = true;
        QMetaObject::invokeMethod(this, &TesseraDesktopControl::drainRequests,
                                  Qt::QueuedConnection);
    }
}

void TesseraDesktopControl::drainRequests()
{
    // Cleared first, so a call queued while this drain runs schedules another.
    mDrainScheduled = false;
    // Inside a synchronous read the page's calls, and the news of its end,
    // wait until it is over.
    if (mSyncDepth > 0) {
        // The queue is kept; ExecuteJavaScriptSync schedules a drain when the outermost read ends.
        return;
    }
    // What the page sent before it ended still counts: its last reports
    // may hold what the person typed last.
    while (!mRequests.isEmpty() && mSyncDepth == 0) {
        const auto request = mRequests.dequeue();
        JavaScriptRequest(request.first, request.second);
    }
    // The crash is handled after the queued calls, so a dead page's last reports come first.
    if (mCrashPending && mSyncDepth == 0) {
        mCrashPending = false;
        reloadAfterCrash();
    }
}

void TesseraDesktopControl::PageTerminated()
{
    // Before Open there is no page to reload.
    if (!mOpened) {
        return;
    }
    mCrashPending = true;
    // Deferred to the drain, so it waits behind queued page calls and for any synchronous read to
    // end.
    scheduleDrain();
}

void TesseraDesktopControl::ContentReplaced()
{
    // New content earns a fresh count of reloads, and a page given up after repeated crashes is
    // loaded again.
    mReloadsWithOneContent = 0;
    if (!mPageGone) {
        return;
    }
    mPageGone = false;
    mSink->Load(QUrl::fromLocalFile(mFileLocation));
}

void TesseraDesktopControl::reloadAfterCrash()
{
    // lastEvent is cleared so the new page's first packet is not dropped as a repeat. Ready and
    // setup are cleared so the handshake runs again and scripts are buffered meanwhile.
    lastEvent.clear();
    misReady = false;
    mSetupSent = false;
    // After kMaxReloads reloads with no ContentReplaced in between, the page stays unloaded until
    // new content arrives.
    if (mReloadsWithOneContent >= kMaxReloads) {
        mPageGone = true;
        if (DebugMessageAttached()) {
            log(QStringLiteral("The page ended again with the same content; not loaded again."));
        }
        PageCrashed();
        return;
    }
    ++mReloadsWithOneContent;
    if (DebugMessageAttached()) {
        log(QStringLiteral("The page ended; loading it again."));
    }
    mSink->Load(QUrl::fromLocalFile(mFileLocation));
    // PageCrashed is raised on both paths, here after the reload has started.
    PageCrashed();
}

QString TesseraDesktopControl::JavaScriptRequest(const QString &method,
                                                 const QStringList &parameters)
{
    // Unknown methods are ignored, and every method answers empty text.
    if (method == QLatin1String("event")) {
        if (!parameters.isEmpty()) {
            HandleEvent(parameters.first());
        }
    } else if (method == QLatin1String("support")) {
        // A 'support' call with parameters, made before the control is ready, asks the page for
        // 'ready' again.
        if (!misReady && !parameters.isEmpty()) {
            ExecuteJavaScript(kReadyScript);
        }
    } else if (method == QLatin1String("ready")) {
        if (!misReady) {
            mSetupSent = true;
            // Each setup script gets its own try block, so an error in one is reported and the
            // next still runs. The buffered scripts follow, then the page is asked to answer 'ui'.
            ExecuteJavaScript(WrapScript(kFocusScript) + WrapScript(contentBaseScript())
                              + WrapScript(SetupJavascriptFramework()));
            RunBuffer();
            ExecuteJavaScript(kUIScript);
        }
    } else if (method == QLatin1String("ui")) {
        if (!misReady) {
            // Scripts sent after the ready call's flush still run first.
            RunBuffer();
            // Ready is set only after the buffer is flushed, so later ExecuteJS calls cannot
            // overtake buffered scripts.
            setIsReady(true);
            ControlReady();
            ExecuteJavaScript(kOverlayScript);
        }
    }
    return {};
}

void TesseraDesktopControl::HandleEvent(const QString &packet)
{
    // Empty packets and "{}" carry nothing and are ignored.
    if (packet.isEmpty() || packet == QLatin1String("{}")) {
        return;
    }
    const qint64 now = MonotonicClock::Ticks();
    // The same packet again within kRepeatTicks clock ticks is dropped. The packet is remembered
    // before it is checked, so a bad packet sent twice is also dropped quietly.
    if (packet == lastEvent && now - lastEventTime < kRepeatTicks) {
        return;
    }
    lastEvent = packet;
    lastEventTime = now;

    std::optional<JSON> read = TesseraPacket::Parse(packet.toStdString());
    if (!read) {
        if (DebugMessageAttached()) {
            report(MessageLevels::InvalidPacket,
                   QStringLiteral("eventContent is not a valid JSON string: ") + packet);
        }
        return;
    }
    JSON &parsed = *read;
    // Needs an object with a string name and a content that is an object, array or null:
    // {"name":"resize","content":[3.5]} passes, and a string content is refused.
    const bool wellFormed = parsed.is_object() && parsed.contains("name")
                            && parsed.contains("content") && parsed["name"].is_string();
    const JSON *content = wellFormed ? &parsed["content"] : nullptr;
    if (!content || !(content->is_object() || content->is_array() || content->is_null())) {
        if (DebugMessageAttached()) {
            report(MessageLevels::InvalidPacket,
                   QStringLiteral("Invalid JSON packet received: ") + packet);
        }
        return;
    }
    // A handler that meets content it cannot take drops the packet, as
    // the reading above does.
    try {
        dispatch(QString::fromStdString(parsed["name"].get<std::string>()), *content);
    } catch (const JSON::exception &) {
        if (DebugMessageAttached()) {
            report(MessageLevels::InvalidPacket,
                   QStringLiteral("Invalid JSON packet received: ") + packet);
        }
    }
}

void TesseraDesktopControl::dispatch(const QString &name, const JSON &content)
{
    // Serializing is deferred, so the content is dumped only when it is reported.
    const auto contentText = [&content] { return QString::fromStdString(content.dump()); };
    if (name == QLatin1String("consolelog") || name == QLatin1String("consoleerror")
        || name == QLatin1String("consolewarn")) {
        // Console events need content and a debug listener; otherwise they are dropped.
        if (content.is_null() || !DebugMessageAttached()) {
            return;
        }
        const MessageLevels level = name == QLatin1String("consolelog") ? MessageLevels::Log
                                    : name == QLatin1String("consoleerror")
                                        ? MessageLevels::Error
                                        : MessageLevels::Warning;
        report(level, contentText());
    } else if (name == QLatin1String("resize")) {
        Resized();
    } else if (name == QLatin1String("exception")) {
        if (DebugMessageAttached()) {
            report(MessageLevels::ScriptException, contentText());
        }
    } else if (name == QLatin1String("bodyBlur")) {
        FocusLost();
    } else if (name == QLatin1String("bodyFocus")) {
        // A page reports its focus after the fact: by then the focus may
        // have gone on, or to a tab that was left. Acting on that would
        // take the keys back, and the page's next report with them.
        if (isVisible() && holds(QApplication::focusWidget())) {
            FocusReceived();
        }
    } else {
        // Every other name goes to the owner through ExecuteEvent, with its content.
        ExecuteEvent(name, content);
    }
}

// ---- Scripts

QString TesseraDesktopControl::WrapScript(const QString &js)
{
    // Replaces only the first ##JS## of the template, so a script containing that mark is inserted
    // whole.
    return replaceFirst(tryCatchTemplate(), QStringLiteral("##JS##"), js);
}

void TesseraDesktopControl::ExecuteJS(const QString &js, bool force)
{
    if (misReady || force) {
        // Ready or forced scripts run at once inside their own try block.
        mSink->Run(WrapScript(js));
    } else {
        // Kept unwrapped and reported to the sink. RunBuffer later wraps the joined buffer once,
        // so buffered scripts share a single try block.
        mBuffer.append(js);
        mSink->Queued(js);
    }
}

void TesseraDesktopControl::ExecuteJS(const QStringList &lines)
{
    // Items are joined with nothing between them, so each must end its own statement.
    ExecuteJS(lines.join(QString()), false);
}

void TesseraDesktopControl::RunBuffer()
{
    if (mBuffer.isEmpty()) {
        return;
    }
    const QString joined = mBuffer.join(QString());
    // The buffer is emptied before sending, and the send is forced so it runs even before ready.
    mBuffer.clear();
    ExecuteJS(joined, true);
}

void TesseraDesktopControl::LoaderHide()
{
    // Like every ExecuteJS call, this waits in the buffer until the page is ready.
    ExecuteJS(QStringLiteral("$('#loader').css('display','none');"), false);
}

void TesseraDesktopControl::LoaderShow()
{
    ExecuteJS(QStringLiteral("$('#loader').css('display','block');"), false);
}

void TesseraDesktopControl::ExecuteJavaScript(const QString &script)
{
    // Sent raw, with no try block and no buffering, so the handshake scripts reach a page that is
    // not yet ready.
    mSink->Run(script);
}

std::optional<QString> TesseraDesktopControl::ExecuteJavaScriptSync(const QString &script,
                                                                    int timeoutMs)
{
    // The depth counts nested reads; while it is above zero, drainRequests leaves page calls and
    // crash news queued. The catch restores the count before the error goes on.
    ++mSyncDepth;
    std::optional<QString> answer;
    try {
        answer = mSink->Evaluate(script, timeoutMs);
    } catch (...) {
        --mSyncDepth;
        throw;
    }
    --mSyncDepth;
    // Leaving the outermost read schedules the deferred work.
    if (mSyncDepth == 0 && (!mRequests.isEmpty() || mCrashPending)) {
        scheduleDrain();
    }
    return answer;
}

std::optional<EditState> TesseraDesktopControl::ReadEditState(const QString &script)
{
    // When the control is not ready, no page is asked. A page that gives no answer hands empty
    // text to EditState::FromPage.
    if (!isReady()) {
        return std::nullopt;
    }
    return EditState::FromPage(ExecuteJavaScriptSync(script, EditState::kPageReadMs).value_or(QString()));
}

void TesseraDesktopControl::ExecuteJavaScriptLater(
    const QString &script, std::function<void(const std::optional<QString> &)> done)
{
    // The answer is dropped if the control is destroyed before the page replies.
    QPointer<TesseraDesktopControl> self(this);
    mSink->EvaluateLater(script, [self, done](const std::optional<QString> &answer) {
        if (self) {
            done(answer);
        }
    });
}

QString TesseraDesktopControl::EscapeString(const QString &s)
{
    QString result;
    result.reserve(s.size() + s.size() / 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Backslash and both quote marks are escaped. Each line end (CR LF, a lone CR or a lone
        // LF) becomes the two characters backslash r, so "a'b\r\nc" gives a\'b\rc. All other
        // characters pass unchanged.
        switch (c.unicode()) {
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '"':
            result += QLatin1String("\\\"");
            break;
        case '\'':
            result += QLatin1String("\\'");
            break;
        case '\r':
            // CR LF is one line end.
            if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            result += QLatin1String("\\r");
            break;
        case '\n':
            result += QLatin1String("\\r");
            break;
        default:
            result += c;
        }
    }
    return result;
}

QString TesseraDesktopControl::Quoted(const QString &text)
{
    // The control's sink decides how the text reaches the page.
    return mSink->Quoted(text);
}

QString TesseraDesktopControl::GenerateUUID()
{
    static const QString sLetters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString result;
    result.reserve(25);
    for (int i = 0; i < 25; ++i) {
        // bounded(1, 53) yields 1 to 52, so the index runs from 0 to 51 over the 52 letters.
        result += sLetters.at(QRandomGenerator::global()->bounded(1, 53) - 1);
    }
    return result;
}

// ---- Page markup helpers

QString TesseraDesktopControl::AddCSSFile(const QFileInfo *file)
{
    // A null entry, a missing file or a folder gives empty text; otherwise the result is a link by
    // file address.
    if (!file || !file->exists() || file->isDir()) {
        return {};
    }
    return QStringLiteral("<link rel='stylesheet' href='")
           + QUrl::fromLocalFile(file->absoluteFilePath()).toString() + QStringLiteral("'>");
}

QString TesseraDesktopControl::AddJSFile(const QFileInfo *file)
{
    if (!file || !file->exists() || file->isDir()) {
        return {};
    }
    return QStringLiteral("<script src='") + QUrl::fromLocalFile(file->absoluteFilePath()).toString()
           + QStringLiteral("'></script>");
}

QString TesseraDesktopControl::PNGBase64(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    // Empty text when the image cannot be written as PNG.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return {};
    }
    return QString::fromLatin1(png.toBase64());
}

QString TesseraDesktopControl::ParseForIcon(const QString &caption, const QImage *picture,
                                            int width, int height)
{
    const QStringView whole(caption);
    qsizetype end = 0;
    qsizetype start = TesseraHTMLExporter::FindTag(whole, 0, end);
    // A caption with no tag is returned as it is, not entity-encoded.
    if (start < 0) {
        return caption;
    }
    QString result;
    qsizetype position = 0;
    for (; start >= 0; start = TesseraHTMLExporter::FindTag(whole, position, end)) {
        if (start > position) {
            // Text between tags is entity-encoded; the tags themselves are kept or rewritten,
            // never encoded.
            result += TesseraHTMLExporter::HTMLEntityEncode(caption.mid(position, start - position));
        }
        const QString text = caption.mid(start, end - start);
        if (text.startsWith(QLatin1String("<fa"))) {
            // The angle brackets are stripped and the rest becomes the class: "<fa fa-star>" gives
            // <i class='fa fa-star'></i>.
            result += QStringLiteral("<i class='") + text.mid(1, text.size() - 2)
                      + QStringLiteral("'></i>");
        } else if (text == QLatin1String("<icon>") && picture && !picture->isNull()) {
            result += QStringLiteral("<img src='data:image/png;base64,") + PNGBase64(*picture)
                      + QStringLiteral("' style='width:")
                      + QString::number(width) + QStringLiteral("px;height:")
                      + QString::number(height) + QStringLiteral("px;'>");
        } else {
            // Other tags, and <icon> with no usable picture, are copied unchanged.
            result += text;
        }
        position = end;
    }
    if (position < caption.size()) {
        result += TesseraHTMLExporter::HTMLEntityEncode(caption.mid(position));
    }
    return result;
}

QString TesseraDesktopControl::ParseContent(const QString &message, const QString &unused) const
{
    Q_UNUSED(unused);
    // Returns only the text between the first and second blank lines, after line ends become line
    // feeds: "head\n\nbody\n\nmore" gives "body". A message with no blank line gives empty text.
    const QStringList fields = EndOfLine::ToLineFeeds(message).split(QLatin1String("\n\n"));
    return fields.size() > 1 ? fields.at(1) : QString();
}

QHash<QString, QString> TesseraDesktopControl::ParseHeaders(const QString &message) const
{
    QHash<QString, QString> headers;
    const QStringList lines = EndOfLine::ToLineFeeds(message).split(QLatin1Char('\n'));
    // The first line is skipped, and reading stops at the first empty line. Each line is split at
    // ": ", a line without it gets empty text, and a repeated name keeps the last value.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty()) {
            break;
        }
        const QStringList parts = line.split(QLatin1String(": "));
        headers.insert(parts.at(0), parts.size() > 1 ? parts.at(1) : QString());
    }
    return headers;
}
