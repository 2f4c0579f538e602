#include "framework/GuardedWebPage.h"

#include "framework/DialogService.h"
#include "framework/UserGesture.h"

#include <QAction>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

GuardedWebPage::GuardedWebPage(QWebEngineView *view)
    : QWebEnginePage(view), mGesture(new UserGesture(view))
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // The context menu keeps no way off the page either.
    for (auto action : {Back, Forward, Reload, ViewSource}) {
        this->action(action)->setVisible(false);
    }
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                // The window uses up the click that asked for it.
                if (request.isUserInitiated() && mGesture->Take()) {
                    NewWindowAsked(request.requestedUrl());
                }
            });
}

void GuardedWebPage::Show(const QUrl &url)
{
    mShown = url;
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
    // A gesture is used up only by the navigation it may have caused.
    const bool asked = isMainFrame && type == NavigationTypeLinkClicked && mGesture->Take();
    return AcceptNavigation(url, isMainFrame, asked);
}

bool GuardedWebPage::AcceptNavigation(const QUrl &url, bool isMainFrame, bool asked)
{
    if (!isMainFrame) {
        return !url.isLocalFile();
    }
    const QUrl document = url.adjusted(QUrl::RemoveFragment);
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
