/*
 * A web page showing a document from a file that decides every request and navigation. An
 * interceptor hands each request to judge, which asks PageRequestRules and blocks, redirects, or
 * sends pictures beside the page through PagePictureScheme under a key opened per showing.
 * Main-frame scripts each leave a mark; after every load runMissingScripts runs those whose mark
 * is absent, then emits loadedWithScripts. Leaving the page happens only when the activation
 * script confirms the person clicked that address, and only for web or mail addresses via
 * DialogService.
 */
#include "framework/GuardedWebPage.h"

#include "framework/AssetLocator.h"
#include "framework/DialogService.h"
#include "framework/PagePictureScheme.h"
#include "framework/PageRequestRules.h"

#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

// Hands every request of the page and its frames to the page to judge.
class PageRequestGuard : public QWebEngineUrlRequestInterceptor
{
public:
    // A child of the page; the QPointer goes null once the page is destroyed, and every request
    // after that is blocked.
    explicit PageRequestGuard(GuardedWebPage *page) : QWebEngineUrlRequestInterceptor(page), mPage(page) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (mPage) {
            mPage->judge(info);
        } else {
            info.block(true);
        }
    }

private:
    QPointer<GuardedWebPage> mPage;
};

GuardedWebPage::GuardedWebPage(QWebEngineView *view, PictureStyles styles) : QWebEnginePage(view)
{
    // The engine would keep a page from a file away from other files and
    // from the web altogether; the guard lets through what may load.
    setUrlRequestInterceptor(new PageRequestGuard(this));
    PagePictureScheme::InstallOn(profile());
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // The context menu keeps no way off the page either.
    for (auto action : {Back, Forward, Reload, ViewSource}) {
        this->action(action)->setVisible(false);
    }
    // Each is injected at document creation in the main frame only, and also recorded for
    // runMissingScripts.
    AddMainFrameScript(QStringLiteral("activationWatch"), ActivationScript());
    AddMainFrameScript(QStringLiteral("layoutFreeRequests"), LayoutFreeRequestsScript(styles));
    AddMainFrameScript(QStringLiteral("picturesAskedAgain"),
                       AssetLocator::ReadText(QStringLiteral("webhost/pictures-asked-again.js")));
    // After every load, succeeded or not, the scripts are checked starting from the first.
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) { runMissingScripts(0, ok); });
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                // Windows a script asks for are ignored; a person's request goes on only once
                // takeActivation confirms the click.
                if (!request.isUserInitiated()) {
                    return;
                }
                const QUrl url = request.requestedUrl();
                whenActivated(url, [this, url] { NewWindowAsked(url); });
            });
}

GuardedWebPage::~GuardedWebPage()
{
    endShowing();
}

void GuardedWebPage::SetPictureFolder(const QString &folder)
{
    mPictureFolder = folder;
    // A new folder ends the showing; the next picture request opens a fresh one.
    endShowing();
}

QString GuardedWebPage::showing()
{
    // Opened on the first picture request of a document; the callbacks hold a QPointer, so they do
    // nothing once the page is gone.
    if (mShowing.isEmpty()) {
        QPointer<GuardedWebPage> self(this);
        mShowing = PagePictureScheme::Open(
            [self] {
                if (self) {
                    emit self->picturesWithheld();
                }
            },
            [self](int room, std::function<void(bool)> done) {
                if (self) {
                    self->askAgainForPictures(room, std::move(done));
                }
            });
    }
    return mShowing;
}

void GuardedWebPage::askAgainForPictures(int room, std::function<void(bool)> done)
{
    // Where the page defines no askAgainForPictures function the expression is false, so done gets
    // false.
    runJavaScript(QStringLiteral("typeof askAgainForPictures === 'function' && askAgainForPictures(%1)").arg(room),
                  QWebEngineScript::ApplicationWorld,
                  [done = std::move(done)](const QVariant &more) { done(more.toBool()); });
}

void GuardedWebPage::endShowing()
{
    if (!mShowing.isEmpty()) {
        PagePictureScheme::Close(mShowing);
        mShowing.clear();
    }
}

namespace {

// What a main-frame script leaves in its world once it has run.
QString scriptMark(const QString &name)
{
    // The prefixed name is written as a one-element JSON array and the brackets cut off, leaving a
    // quoted, escaped string usable as a JavaScript key whatever the name holds.
    return QStringLiteral("window[%1]").arg(
        QString::fromUtf8(QJsonDocument(QJsonArray{QStringLiteral("pageloom-script:") + name})
                              .toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1));
}

} // namespace

void GuardedWebPage::AddMainFrameScript(const QString &name, const QString &source, quint32 world)
{
    // The newline ends any trailing line comment and the semicolon any unfinished statement, so
    // the mark parses on its own; it is set only if the source ran to its end without throwing.
    const QString marked = source + QStringLiteral("\n;") + scriptMark(name) + QStringLiteral(" = true;");
    mMainFrameScripts.append({name, marked, world});
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(marked);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    scripts().insert(script);
}

void GuardedWebPage::runMissingScripts(int index, bool ok)
{
    // Scripts are checked one at a time, each callback starting the next, so they run in the order
    // they were added.
    if (index >= mMainFrameScripts.size()) {
        // From the event loop: inside the engine's answer to a script, a
        // synchronous read of the page would get no answer.
        QMetaObject::invokeMethod(
            this, [this, ok] { emit loadedWithScripts(ok); }, Qt::QueuedConnection);
        return;
    }
    const MainFrameScript &script = mMainFrameScripts.at(index);
    QPointer<GuardedWebPage> self(this);
    runJavaScript(QStringLiteral("String(%1 === true)").arg(scriptMark(script.Name)), script.World,
                  [self, index, ok](const QVariant &present) {
                      // A page destroyed mid-chain ends the chain, and loadedWithScripts is not
                      // emitted.
                      if (!self) {
                          return;
                      }
                      // A script whose mark is absent in its world runs now; one that threw keeps
                      // no mark and is run again here.
                      if (present.toString() != QLatin1String("true")) {
                          const MainFrameScript &missing = self->mMainFrameScripts.at(index);
                          self->runJavaScript(missing.Source, missing.World);
                      }
                      self->runMissingScripts(index + 1, ok);
                  });
}

// takeActivation answers true once, for the link that the person's last click or auxclick reached
// within kActivationMs, compared as normalised URLs; a click on no link clears the record, an
// unresolvable link refuses, and an event made by a script leaves the record as it was.
QString GuardedWebPage::ActivationScript()
{
    // Listeners of this world on the window's capture phase come before
    // any the page adds; the engine marks as trusted only the events of the
    // person's own input.
    return QStringLiteral(
               "(function () {"
               "var activated = null;"
               "function addressOf(link) {"
               "  if (typeof link.href === 'string') { return link.href; }"
               "  try {"
               "    return new URL(link.getAttribute('href') || link.getAttribute('xlink:href'),"
               "      document.baseURI).href;"
               "  } catch (e) { return null; }"
               "}"
               "function note(event) {"
               "  if (!event.isTrusted) { return; }"
               "  var target = event.target;"
               "  var link = target && target.closest"
               "    ? target.closest('a[href], area[href], a[*|href]') : null;"
               "  activated = link ? {address: addressOf(link), at: Date.now()} : null;"
               "}"
               "window.addEventListener('click', note, true);"
               "window.addEventListener('auxclick', note, true);"
               "window.takeActivation = function (address) {"
               "  if (!activated || activated.address === null"
               "      || Date.now() - activated.at > %1) { return false; }"
               "  var same = false;"
               "  try { same = new URL(address).href === new URL(activated.address).href; }"
               "  catch (e) {}"
               "  if (same) { activated = null; }"
               "  return same;"
               "};"
               "})();")
        .arg(kActivationMs);
}

QString GuardedWebPage::LayoutFreeRequestsScript(PictureStyles styles)
{
    // Read once for every page; the trimmed text is followed by a call with true when pictures
    // come through style sheets, false otherwise.
    static const QString sScript =
        AssetLocator::ReadText(QStringLiteral("webhost/layout-free-requests.js"));
    return sScript.trimmed()
           + (styles == PictureStyles::InStyleSheets ? QStringLiteral("(true);")
                                                     : QStringLiteral("(false);"));
}

void GuardedWebPage::whenActivated(const QUrl &url, std::function<void()> activated)
{
    // The address goes through a JSON array and loses its brackets, giving a quoted, escaped
    // string literal for the script.
    const QString address = QString::fromUtf8(
        QJsonDocument(QJsonArray{QString::fromUtf8(url.toEncoded())}).toJson(QJsonDocument::Compact));
    QPointer<GuardedWebPage> self(this);
    runJavaScript(QStringLiteral("typeof takeActivation === 'function' && takeActivation(")
                      + address.mid(1, address.size() - 2) + QStringLiteral(");"),
                  QWebEngineScript::ApplicationWorld,
                  [self, activated = std::move(activated)](const QVariant &answer) {
                      // Nothing happens if the page is gone or the click did not match the
                      // address.
                      if (self && answer.toBool()) {
                          activated();
                      }
                  });
}

QString GuardedWebPage::ShownFile() const { return mShown.toLocalFile(); }

QString GuardedWebPage::ContentFolder() const { return QFileInfo(ShownFile()).absolutePath(); }

bool GuardedWebPage::IsOwn(const QUrl &url) const
{
    const QUrl::FormattingOptions bare = QUrl::RemoveQuery | QUrl::RemoveFragment;
    // e.g. the shown file with another query or fragment still counts as own; any other file, or
    // an address that is no file, does not.
    return url.isLocalFile() && url.adjusted(bare) == mShown.adjusted(bare);
}

void GuardedWebPage::judge(QWebEngineUrlRequestInfo &info)
{
    const QWebEngineUrlRequestInfo::ResourceType type = info.resourceType();
    PageRequestRules::Request request;
    request.Url = info.requestUrl();
    // Served only as this guard named it, below.
    if (request.Url.scheme() == QLatin1String(PagePictureScheme::Name())) {
        return;
    }
    request.What = type == QWebEngineUrlRequestInfo::ResourceTypeImage
                           || type == QWebEngineUrlRequestInfo::ResourceTypeMedia
                       ? PageRequestRules::Kind::Picture
                   : type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame
                       ? PageRequestRules::Kind::Frame
                       : PageRequestRules::Kind::Other;
    request.Method = info.requestMethod();
    request.Own = IsOwn(request.Url);
    const PageRequestRules::Decision decision =
        PageRequestRules::Decide(request, ContentFolder(), mPictureFolder);
    if (!decision.Allowed) {
        info.block(true);
    } else if (!request.Own && request.Url.isLocalFile()) {
        // A picture beside the page: read within bounds, for this showing.
        const QUrl file = decision.Instead.isValid() ? decision.Instead : request.Url;
        const QString key = showing();
        // When the scheme refuses the key, the file is blocked rather than loaded directly.
        if (PagePictureScheme::Admit(key)) {
            info.redirect(PagePictureScheme::Address(key, file.toLocalFile()));
        } else {
            info.block(true);
        }
    } else if (decision.Instead.isValid()) {
        // Allowed requests for the page itself or for non-file addresses go on, redirected only
        // where the rules name another address.
        info.redirect(decision.Instead);
    }
}

void GuardedWebPage::Show(const QUrl &url)
{
    // Stored before the load, so judge and AcceptNavigation already treat this address as the
    // page's own while it loads.
    mShown = url;
    // What the document before held goes with it.
    endShowing();
    load(url);
}

bool GuardedWebPage::IsDesktopAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("mailto");
}

bool GuardedWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                             bool isMainFrame)
{
    if (!isMainFrame) {
        return PageRequestRules::FrameShows(url);
    }
    // With asked false nothing is opened yet; only the shown document itself is accepted.
    const bool accepted = AcceptNavigation(url, isMainFrame, false);
    // The engine reports a link a script follows exactly as one the person
    // clicked; only the page knows which link the person activated.
    if (!accepted && isMainFrame && type == NavigationTypeLinkClicked && IsDesktopAddress(url)) {
        // The navigation is refused now; if the page confirms the click, the later call opens the
        // address on the desktop while the page stays.
        whenActivated(url, [this, url] { AcceptNavigation(url, true, true); });
    }
    return accepted;
}

bool GuardedWebPage::AcceptNavigation(const QUrl &url, bool isMainFrame, bool asked)
{
    if (!isMainFrame) {
        return PageRequestRules::FrameShows(url);
    }
    const QUrl document = url.adjusted(QUrl::RemoveFragment);
    // Moving to another fragment of the shown document is allowed; a different query is another
    // document and refused.
    if (document == mShown.adjusted(QUrl::RemoveFragment)) {
        return true;
    }
    if (asked && IsDesktopAddress(url)) {
        DialogService::Current().OpenUrl(url);
    }
    return false;
}

void GuardedWebPage::NewWindowAsked(const QUrl &url)
{
    if (IsDesktopAddress(url)) {
        DialogService::Current().OpenUrl(url);
    }
}

QWebEnginePage *GuardedWebPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type);
    return nullptr;
}
