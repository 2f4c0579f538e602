#include "webhost/TesseraDesktopPage.h"

#include "framework/DialogService.h"
#include "webhost/PageAssetScheme.h"
#include "webhost/PageTextScheme.h"
#include "webhost/TesseraDesktopControl.h"

TesseraDesktopPage::TesseraDesktopPage(TesseraDesktopControl *control, QWebEngineView *view)
    : GuardedWebPage(view), mControl(control)
{
    AddMainFrameScript(QStringLiteral("frameGuard"), FrameGuardScript());
}

QString TesseraDesktopPage::ShownFile() const { return mControl ? mControl->PageFile() : QString(); }

// The page's libraries come from the asset scheme, the host's long texts
// from the text scheme.
bool TesseraDesktopPage::IsOwn(const QUrl &url) const
{
    return url.scheme() == QLatin1String(PageAssetScheme::Name())
           || url.scheme() == QLatin1String(PageTextScheme::Name())
           || (mControl && mControl->IsPageFile(url));
}

QString TesseraDesktopPage::FrameGuardScript()
{
    // A frame's javascript: address runs in a task of its own, after the
    // observer's microtask has taken the frame out; an element taken out of
    // the document runs nothing. An address written without a scheme is the
    // page's own and stays for its saving: here it names a local file, which
    // no frame loads; an empty one would name this page. A plug-in's
    // fallback content stays too.
    return QStringLiteral(
        "(function () {"
        "var kinds = 'iframe,frame,object,embed';"
        "function showsWebPage(frame) {"
        "  if (frame.hasAttribute('srcdoc')) { return false; }"
        "  var address = frame.getAttribute(frame.localName === 'object' ? 'data' : 'src');"
        "  if (address === null) { return true; }"
        "  if (!address.trim()) { return false; }"
        "  try {"
        "    var scheme = new URL(address, 'https://relative.invalid/').protocol;"
        "    return scheme === 'https:' || scheme === 'http:';"
        "  } catch (e) { return false; }"
        "}"
        "function check(node) {"
        "  if (node.nodeType !== 1) { return; }"
        "  var frames = Array.prototype.slice.call(node.querySelectorAll(kinds));"
        "  if (node.matches(kinds)) { frames.push(node); }"
        "  frames.forEach(function (frame) {"
        "    if (!frame.isConnected || showsWebPage(frame)) { return; }"
        "    var empty = frame.cloneNode(true);"
        "    ['src', 'srcdoc', 'data'].forEach(function (name) { empty.removeAttribute(name); });"
        "    frame.replaceWith(empty);"
        "  });"
        "}"
        "new MutationObserver(function (records) {"
        "  records.forEach(function (record) {"
        "    if (record.type === 'attributes') { check(record.target); }"
        "    else { record.addedNodes.forEach(check); }"
        "  });"
        "}).observe(document, {childList: true, subtree: true, attributes: true,"
        "  attributeFilter: ['src', 'srcdoc', 'data']});"
        "})();");
}

bool TesseraDesktopPage::AcceptNavigation(const QUrl &url, bool isMainFrame, bool asked)
{
    return mControl && !mControl->CancelLoad(url, isMainFrame, asked);
}

void TesseraDesktopPage::NewWindowAsked(const QUrl &url)
{
    if (mControl) {
        mControl->NewWindow(url);
    }
}

void TesseraDesktopPage::javaScriptAlert(const QUrl &, const QString &message)
{
    DialogService::Current().ShowMessage(message);
}

bool TesseraDesktopPage::javaScriptPrompt(const QUrl &, const QString &prompt,
                                          const QString &value, QString *answer)
{
    const std::optional<QString> given = DialogService::Current().AskText(prompt, value);
    if (given && answer) {
        *answer = *given;
    }
    return given.has_value();
}
