/*
 * Fits the guarded page to its control: the shown file and the content folder are read from the
 * control, and addresses of the asset and text schemes or of the page file count as the page's
 * own. Navigation is put to the control's load policy, new windows go to the control, and the
 * page's alerts and prompts are shown through the program's dialog service.
 */
#include "webhost/TesseraDesktopPage.h"

#include "framework/DialogService.h"
#include "webhost/PageAssetScheme.h"
#include "webhost/PageTextScheme.h"
#include "webhost/TesseraDesktopControl.h"

TesseraDesktopPage::TesseraDesktopPage(TesseraDesktopControl *control, QWebEngineView *view)
    : GuardedWebPage(view, PictureStyles::InMarkup), mControl(control)
{
}

// Empty once the control has been destroyed, since the guarded pointer turns null then.
QString TesseraDesktopPage::ShownFile() const { return mControl ? mControl->PageFile() : QString(); }

QString TesseraDesktopPage::ContentFolder() const
{
    return mControl ? mControl->ContentFolder() : QString();
}

// The page's libraries come from the asset scheme, the host's long texts
// from the text scheme.
bool TesseraDesktopPage::IsOwn(const QUrl &url) const
{
    return url.scheme() == QLatin1String(PageAssetScheme::Name())
           || url.scheme() == QLatin1String(PageTextScheme::Name())
           || (mControl && mControl->IsPageFile(url));
}

// With no control left, every navigation is refused; otherwise the control's answer is turned
// around, so true to cancel becomes false to accept.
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

// Returns false when the person gave no text and leaves answer as it was; a null answer pointer
// still reports whether text was given.
bool TesseraDesktopPage::javaScriptPrompt(const QUrl &, const QString &prompt,
                                          const QString &value, QString *answer)
{
    const std::optional<QString> given = DialogService::Current().AskText(prompt, value);
    if (given && answer) {
        *answer = *given;
    }
    return given.has_value();
}
