#include "windows/Window_Main.h"

#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "framework/DialogService.h"
#include "framework/EndOfLine.h"
#include "framework/FileName.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"
#include "windows/RecoveryCopy.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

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

QString Window_Main::PicturesNotLoadedAgainMessage()
{
    return QStringLiteral("The pictures beside the page are not shown again, in case they "
                          "stopped it; open the page again to see them.");
}

QString Window_Main::StyleSheetEditorRestartedMessage()
{
    return QStringLiteral("The style-sheet editor stopped working and has been started again. "
                          "Changes of the last moment may be missing.");
}

std::optional<QString> Window_Main::BodyCopy() const
{
    return TesseraEditor1()->KeptContent();
}

void Window_Main::TesseraEditor1_PageCrashed()
{
    // The editor loads its page afresh with the body as the page last handed
    // it over, which a save takes meanwhile.
    TesseraEditor *editor = TesseraEditor1();
    const bool restarted = !editor->PageGone();
    mRestoring = restarted;
    QString message = EditorRestartedMessage(editor->KeptContentTime(), restarted);
    // What the page loaded from the disk may be what ended it: the page
    // started again does not load it, nor does the preview, until the
    // person opens a page again.
    if (restarted && !editor->PictureFolder().isEmpty()) {
        withholdPictures();
        message += QLatin1Char(' ') + PicturesNotLoadedAgainMessage();
    }
    DialogService::Current().ShowMessage(message);
}

void Window_Main::TesseraSyntaxEditor_CSS_PageCrashed()
{
    // The editor puts back the text it last heard of when it is ready.
    DialogService::Current().ShowMessage(StyleSheetEditorRestartedMessage());
}

// Ending with unsaved changes ---------------------------------------------

QString Window_Main::CloseQuestionWithoutCopy(const QString &folder, const QString &errorText)
{
    return CloseQuestion() + EndOfLine::Native() + EndOfLine::Native()
           + QStringLiteral("No recovery copy of the page could be kept in ")
           + FileName::ForDialog(folder) + QStringLiteral(": ") + errorText
           + QStringLiteral(". Should Pageloom be ended before you answer, your changes are lost.");
}

QString Window_Main::endingQuestion() const
{
    if (mRecoveryFailure) {
        return CloseQuestionWithoutCopy(RecoveryCopy::Folder(), *mRecoveryFailure);
    }
    return CloseQuestion();
}

QString Window_Main::RecoveryQuestion(const QDateTime &written, const QString &path)
{
    return QStringLiteral("Pageloom ended on ")
           + QLocale().toString(written, QLocale::LongFormat)
           + QStringLiteral(" while a page had changes that were not saved, and kept a copy "
                            "of it. Do you want to open the copy?")
           + EndOfLine::Native() + FileName::ForDialog(path);
}

void Window_Main::watchForEnding()
{
    // Offered once both editors can take the page: the page editor's opening
    // insert and the style sheet's first text come before it.
    const auto offerWhenReady = [this] {
        if (!mRecoveryOffered && TesseraEditor1()->isReady()
            && TesseraSyntaxEditor_CSS()->isReady()) {
            mRecoveryOffered = true;
            // Not inside the page's report: the question waits for its answer.
            QTimer::singleShot(0, this, &Window_Main::offerRecoveryCopies);
        }
    };
    connect(TesseraEditor1(), &TesseraEditor::ready, this, offerWhenReady);
    connect(TesseraSyntaxEditor_CSS(), &TesseraDesktopControl::uiReady, this, offerWhenReady);

    // Where the desktop manages sessions, logging out asks here first.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(
            app, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &manager) {
                const bool goOn =
                    CommitSession([&manager] { return manager.allowsInteraction(); });
                manager.release();
                if (!goOn) {
                    manager.cancel();
                }
            },
            Qt::DirectConnection);
    }
}

std::optional<QString> Window_Main::writeRecoveryCopy()
{
    // Title, style sheet and the page's own html and body attributes
    // whatever the switch, the switch and the folder of its pictures: the
    // whole page comes back, shows as it did and saves as it would have.
    // A page editor that does not answer in time gives its body copy.
    const QString styleSheet = StyleSheetText();
    const QString title = TextField_Title()->text();
    const QString body = readBodyFor(styleSheet, kRecoveryReadMs)
                             .value_or(TesseraEditor1()->KeptContent());
    const DocumentFile::Result written = RecoveryCopy::Write(
        PageDocument::Compose(true, title, styleSheet, body, pageFrame()),
        mxToggle1()->Value(), mPictureFolder);
    if (written.Ok) {
        return std::nullopt;
    }
    // Nobody may be there to read a message; the question says it too.
    std::fprintf(stderr, "Pageloom: the recovery copy could not be written: %s\n",
                 qPrintable(written.ErrorText));
    return written.ErrorText;
}

void Window_Main::CloseOnRequest()
{
    // Written before anything is asked: the system may end the program
    // while the question waits.
    if (mEnding == Ending::None && HasUnsavedChanges()) {
        mRecoveryFailure = writeRecoveryCopy();
        mAskingToEnd = true;
    }
    close();
    mAskingToEnd = false;
    mRecoveryFailure.reset();
}

void Window_Main::EndKeepingRecoveryCopy()
{
    mEnding = Ending::CopyKept;
}

bool Window_Main::CommitSession(const std::function<bool()> &mayAsk)
{
    if (mEnding != Ending::None || !HasUnsavedChanges()) {
        return true;
    }
    const std::optional<QString> failure = writeRecoveryCopy();
    if (!mayAsk()) {
        mEnding = Ending::CopyKept;
        return true;
    }
    mRecoveryFailure = failure;
    const bool goOn = askToSave(endingQuestion());
    mRecoveryFailure.reset();
    if (!goOn) {
        return false;
    }
    // Saved, or let go: the program ends without asking again.
    mEnding = Ending::Agreed;
    RecoveryCopy::RemoveOwn();
    return true;
}

void Window_Main::endRecovery()
{
    if (mEnding != Ending::CopyKept) {
        RecoveryCopy::RemoveOwn();
    }
}

void Window_Main::offerRecoveryCopies()
{
    for (const RecoveryCopy::Kept &kept : RecoveryCopy::LeftBehind()) {
        switch (DialogService::Current().Ask(RecoveryQuestion(kept.Written, kept.Path),
                                             QStringLiteral("Open"), QStringLiteral("Discard"),
                                             QStringLiteral("Not Now"))) {
        case DialogService::Answer::Action:
            if (!HasUnsavedChanges() || askToSave(OpenQuestion())) {
                openRecoveryCopy(kept.Path);
            }
            return;
        case DialogService::Answer::Alternate:
            RecoveryCopy::Discard(kept.Path);
            break;
        case DialogService::Answer::Cancel:
            // Kept for a later start, with any others.
            return;
        }
    }
}

void Window_Main::openRecoveryCopy(const QString &path)
{
    // Taken over before it is read: should this run end badly too, the copy
    // is still there.
    const std::optional<QString> text = pageOf(RecoveryCopy::TakeOver(path));
    if (!text) {
        return;
    }
    const RecoveryCopy::Page page = RecoveryCopy::PageOf(*text);
    // The page shows the pictures it showed when the copy was kept.
    const QString before = mPictureFolder;
    showPicturesFrom(page.PictureFolder);
    if (!DivideHTML(page.Document)) {
        showPicturesFrom(before);
        return;
    }
    // Whatever the opening made of it: Save writes what it wrote before.
    mxToggle1()->SetValue(page.IncludeTemplate);
    // Saved nowhere yet.
    htmlChanged = true;
}
