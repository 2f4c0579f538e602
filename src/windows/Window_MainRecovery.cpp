#include "windows/Window_Main.h"

#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "framework/DialogService.h"
#include "framework/MonotonicClock.h"

#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cmath>

QString Window_Main::EditorRestartedMessage(const QTime &copied, bool restarted)
{
    const QString at = QLocale().toString(copied, QLocale::LongFormat);
    if (!restarted) {
        return QStringLiteral("The page editor stopped working and could not be started again. "
                              "Your page as it stood at ")
               + at + QStringLiteral(" can still be saved.");
    }
    if (copied.isNull()) {
        return QStringLiteral("The page editor stopped working and has been started again.");
    }
    return QStringLiteral("The page editor stopped working and has been started again. "
                          "Your page was put back as it stood at ")
           + at + QStringLiteral("; changes made after that may be missing.");
}

QString Window_Main::StyleSheetEditorRestartedMessage()
{
    return QStringLiteral("The style-sheet editor stopped working and has been started again. "
                          "Changes of the last moment may be missing.");
}

void Window_Main::bodyChanged()
{
    if (!mBodyCopyTimer) {
        mBodyCopyTimer = new QTimer(this);
        mBodyCopyTimer->setSingleShot(true);
        connect(mBodyCopyTimer, &QTimer::timeout, this, &Window_Main::copyBody);
    }
    const double spaced = mBodyCopyEnded + kBodyCopySpacing * mBodyCopyCost
                          - MonotonicClock::Microseconds();
    mBodyCopyTimer->start(std::max(kBodyCopyPauseMs, int(std::ceil(spaced / 1000.0))));
}

void Window_Main::copyBody()
{
    // One read at a time; a change while it runs brings the next pause.
    if (mBodyCopyUnderWay) {
        bodyChanged();
        return;
    }
    mBodyCopyUnderWay = true;
    const int asked = ++mBodyCopyAsked;
    const double started = MonotonicClock::Microseconds();
    TesseraEditor1()->CopyContent([this, asked, started](const std::optional<QString> &html) {
        if (asked != mBodyCopyAsked) {
            return;
        }
        mBodyCopyUnderWay = false;
        mBodyCopyEnded = MonotonicClock::Microseconds();
        mBodyCopyCost = mBodyCopyEnded - started;
        if (html) {
            keepBodyCopy(*html);
        }
    });
}

void Window_Main::keepBodyCopy(const QString &html)
{
    mBodyCopy = html;
    mBodyCopyTime = QTime::currentTime();
}

void Window_Main::TesseraEditor1_PageCrashed()
{
    // A copy asked of the page that ended never comes.
    ++mBodyCopyAsked;
    mBodyCopyUnderWay = false;
    TesseraEditor *editor = TesseraEditor1();
    const bool restarted = !editor->PageGone();
    mRestoring = restarted;
    // Held until the new page is set up, and what a save takes meanwhile.
    if (mBodyCopy) {
        editor->SetHTML(*mBodyCopy);
    }
    DialogService::Current().ShowMessage(
        EditorRestartedMessage(mBodyCopy ? mBodyCopyTime : QTime(), restarted));
}

void Window_Main::TesseraSyntaxEditor_CSS_PageCrashed()
{
    // The editor puts back the text it last heard of when it is ready.
    DialogService::Current().ShowMessage(StyleSheetEditorRestartedMessage());
}
