#include "webhost/TesseraDesktopPage.h"

#include "webhost/TesseraDesktopControl.h"

TesseraDesktopPage::TesseraDesktopPage(TesseraDesktopControl *control, Role role, QObject *parent)
    : QWebEnginePage(parent), mControl(control), mRole(role)
{
}

bool TesseraDesktopPage::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                                 bool isMainFrame)
{
    Q_UNUSED(type);
    if (mRole == Role::NewWindow) {
        if (mControl) {
            mControl->NewWindow(url);
        }
        deleteLater();
        return false;
    }
    if (!mControl) {
        return false;
    }
    return !mControl->CancelLoad(url, isMainFrame);
}

QWebEnginePage *TesseraDesktopPage::createWindow(WebWindowType type)
{
    Q_UNUSED(type);
    return new TesseraDesktopPage(mControl, Role::NewWindow, mControl.data());
}
