// The recovery copy: where it lives, that it is written whole and kept from
// other users, which copies a start finds, and how the window offers them
// once its editors are ready, with the template switch as it was.
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "framework/FileName.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "support/TestDialogs.h"
#include "windows/PageDocument.h"
#include "windows/RecoveryCopy.h"
#include "windows/Window_Main.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

using Answer = DialogService::Answer;

namespace {

// No process runs under this number: pids stay far below it.
const QString kGonePid = QStringLiteral("999999999");

void makeReady(TesseraDesktopControl *control)
{
    control->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    control->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
    // No edit waits in the page for its report.
    RecordingScriptSink::Of(control)->Answer = [](const QString &script) -> std::optional<QString> {
        return script.contains(QStringLiteral("takeChange")) ? std::optional<QString>(QString())
                                                             : std::nullopt;
    };
}

} // namespace

class TestRecoveryCopy : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> state;
    QPointer<Window_Main> window;

    QString stateFolder() const { return state->filePath(QStringLiteral("pageloom")); }
    // A copy as a run with the given process number left it.
    QString leave(const QString &pid, const QString &document)
    {
        QDir().mkpath(stateFolder());
        const QString path = stateFolder() + QStringLiteral("/recovery-") + pid + QStringLiteral(".html");
        return DocumentFile::Write(path, DocumentFile::Encode(document)).Ok ? path : QString();
    }

private slots:
    void init()
    {
        state = std::make_unique<QTemporaryDir>();
        QVERIFY(state->isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
    }
    void cleanup()
    {
        if (window) {
            window->htmlChanged = false;
            delete window.data();
        }
        qunsetenv("XDG_STATE_HOME");
        RecordingScriptSink::Uninstall();
        DialogService::Install(nullptr);
    }

    void folder_data()
    {
        QTest::addColumn<QByteArray>("stateHome");
        QTest::addColumn<QString>("folder");
        QTest::newRow("the state home") << QByteArray("/srv/state") << "/srv/state/pageloom";
        // Relative values are no setting.
        QTest::newRow("relative") << QByteArray("state") << QDir::homePath() + "/.local/state/pageloom";
        QTest::newRow("not set") << QByteArray() << QDir::homePath() + "/.local/state/pageloom";
    }
    void folder()
    {
        QFETCH(QByteArray, stateHome);
        QFETCH(QString, folder);
        if (stateHome.isEmpty()) {
            qunsetenv("XDG_STATE_HOME");
        } else {
            qputenv("XDG_STATE_HOME", stateHome);
        }
        QCOMPARE(RecoveryCopy::Folder(), folder);
        QCOMPARE(QFileInfo(RecoveryCopy::OwnPath()).path(), folder);
    }

    void writtenWholeForItsOwnerAlone()
    {
        // The state home itself may be missing.
        qputenv("XDG_STATE_HOME", QFile::encodeName(state->filePath("new/state")));
        QVERIFY(RecoveryCopy::Write(QStringLiteral("<p>first</p>"), true).Ok);
        QVERIFY(RecoveryCopy::Write(QStringLiteral("<p>second</p>"), false).Ok);
        const RecoveryCopy::Page page = RecoveryCopy::PageOf(
            QString::fromUtf8(DocumentFile::Read(RecoveryCopy::OwnPath()).Data));
        QCOMPARE(page.Document, QStringLiteral("<p>second</p>"));
        QVERIFY(!page.IncludeTemplate);
        for (const char *folder : {"new", "new/state", "new/state/pageloom"}) {
            struct stat info {};
            QVERIFY(::stat(QFile::encodeName(state->filePath(folder)).constData(), &info) == 0);
            QCOMPARE(int(info.st_mode & 0777), 0700);
        }
        QCOMPARE(QDir(RecoveryCopy::Folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(RecoveryCopy::OwnPath()).fileName()});
        RecoveryCopy::RemoveOwn();
        QVERIFY(!QFile::exists(RecoveryCopy::OwnPath()));
    }

    void copiesLeftBehind()
    {
        // Only runs that are over: not this one, not one still running (its
        // process started before its copy was written), but one whose
        // number was given again since.
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(!leave(kGonePid, "gone").isEmpty());
        QVERIFY(!leave("101", "running").isEmpty());
        QVERIFY(!leave("102", "reused").isEmpty());
        QVERIFY(RecoveryCopy::Write("own", true).Ok);
        QVERIFY(!leave("x", "not ours").isEmpty());
        QFile older(stateFolder() + "/recovery-102.html");
        QVERIFY(older.open(QIODevice::ReadWrite));
        QVERIFY(older.setFileTime(now.addSecs(-60), QFileDevice::FileModificationTime));
        older.close();
        const auto started = [now](qint64 pid) -> std::optional<QDateTime> {
            if (pid == 101) {
                return now.addSecs(-3600);
            }
            if (pid == 102) {
                return now.addSecs(-10);
            }
            return TemporaryFolders::SystemProcessStart(pid);
        };
        QStringList found;
        for (const RecoveryCopy::Kept &kept : RecoveryCopy::LeftBehind(started)) {
            found.append(QFileInfo(kept.Path).fileName());
        }
        // Newest first.
        QCOMPARE(found, QStringList({"recovery-" + kGonePid + ".html", "recovery-102.html"}));
    }

    void offeredAtTheNextStart_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("opened"); // the body the page editor gets, if any
        QTest::addColumn<QStringList>("left"); // the copies left of runs that ended
        QTest::newRow("Open the newest") << QList<int>{int(Answer::Action)} << "<p>newer</p>"
                                         << QStringList{"older"};
        QTest::newRow("Discard, then open the next")
            << QList<int>{int(Answer::Alternate), int(Answer::Action)} << "<p>older</p>" << QStringList();
        QTest::newRow("Discard both") << QList<int>{int(Answer::Alternate), int(Answer::Alternate)}
                                      << QString() << QStringList();
        QTest::newRow("Not Now keeps them all") << QList<int>{int(Answer::Cancel)} << QString()
                                                << QStringList{"newer", "older"};
    }
    void offeredAtTheNextStart()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QString, opened);
        QFETCH(QStringList, left);
        const QString older = leave("999999998", PageDocument::Compose(true, "Older", "o {}", "<p>older</p>"));
        QFile file(older);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
        file.close();
        const QString newer = leave(kGonePid, PageDocument::Compose(true, "Newer", "n {}", "<p>newer</p>"));
        const QStringList paths{newer, older};
        const QList<QDateTime> written{QFileInfo(newer).lastModified(), QFileInfo(older).lastModified()};

        TestDialogs *dialogs = TestDialogs::Install();
        for (const int answer : answers) {
            dialogs->Answers.append(Answer(answer));
        }
        RecordingScriptSink::Install();
        window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Nothing is asked until both editors can take the page.
        makeReady(window->TesseraEditor1());
        // Past what that set off in the window, which it runs from its
        // event loop, and what that queued in turn.
        bool passed = false;
        QTimer::singleShot(0, [&passed] { QTimer::singleShot(0, [&passed] { passed = true; }); });
        QVERIFY(QTest::qWaitFor([&passed] { return passed; }));
        QVERIFY(dialogs->Asked.isEmpty());
        makeReady(window->TesseraSyntaxEditor_CSS());
        QTRY_COMPARE(dialogs->Asked.size(), answers.size());
        for (qsizetype i = 0; i < answers.size(); ++i) {
            QCOMPARE(dialogs->Asked[i],
                     Window_Main::RecoveryQuestion(written[i], paths[i]));
            QCOMPARE(dialogs->AskButtons[i], QStringList({"Open", "Discard", "Not Now"}));
        }

        if (opened.isEmpty()) {
            QVERIFY(!window->htmlChanged);
            QCOMPARE(window->TextField_Title()->text(), QString());
        } else {
            // The page as it was, unsaved, and this run's own copy now.
            const QString name = opened.mid(3, 5);
            QCOMPARE(window->TextField_Title()->text(), name.left(1).toUpper() + name.mid(1));
            QCOMPARE(window->StyleSheetText(), name.left(1) + " {}");
            QVERIFY(RecordingScriptSink::Of(window->TesseraEditor1())->Describe().join('\n').contains(opened));
            QVERIFY(window->htmlChanged);
            QVERIFY(QFile::exists(RecoveryCopy::OwnPath()));
        }
        QStringList remaining;
        for (const QString &name : {QStringLiteral("newer"), QStringLiteral("older")}) {
            if (QFile::exists(paths[name == "newer" ? 0 : 1])) {
                remaining.append(name);
            }
        }
        QCOMPARE(remaining, left);

        // Closing as the person chooses ends with the copy gone.
        dialogs->Answers = {Answer::Alternate};
        window->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY(!QFile::exists(RecoveryCopy::OwnPath()));
    }

    void templateSwitchComesBack_data()
    {
        // How the run that ended had the switch; a copy written before the
        // copy kept it holds the whole page all the same.
        QTest::addColumn<int>("switchWas"); // -1: a copy that does not say
        QTest::addColumn<bool>("switchOn");
        QTest::newRow("on") << 1 << true;
        QTest::newRow("off") << 0 << false;
        QTest::newRow("a copy that does not say") << -1 << true;
    }
    void templateSwitchComesBack()
    {
        QFETCH(int, switchWas);
        QFETCH(bool, switchOn);
        const QString page = PageDocument::Compose(true, "Title", "p { color: red; }", "<p>typed</p>");
        TestDialogs *dialogs = TestDialogs::Install();
        RecordingScriptSink::Install();
        if (switchWas < 0) {
            QVERIFY(!leave(kGonePid, page).isEmpty());
        } else {
            // A run asked to end with the page unsaved, which ends while the
            // question waits.
            window = Window_Main::Instance();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->DivideHTML(page);
            window->mxToggle1()->SetValue(switchWas == 1);
            window->htmlChanged = true;
            dialogs->Answers = {Answer::Cancel};
            window->CloseOnRequest();
            QCOMPARE(dialogs->Asked, QStringList{Window_Main::CloseQuestion()});
            window->htmlChanged = false;
            delete window.data();
            QVERIFY(QFile::rename(RecoveryCopy::OwnPath(),
                                  stateFolder() + "/recovery-" + kGonePid + ".html"));
        }

        // The next start opens the copy.
        dialogs->Answers = {Answer::Action};
        window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->mxToggle1()->SetValue(!switchOn);
        makeReady(window->TesseraEditor1());
        makeReady(window->TesseraSyntaxEditor_CSS());
        QTRY_VERIFY(window->htmlChanged);
        QCOMPARE(window->mxToggle1()->Value(), switchOn);
        QCOMPARE(window->TextField_Title()->isEnabled(), switchOn);
        QCOMPARE(window->TextField_Title()->text(), QStringLiteral("Title"));
        QCOMPARE(window->StyleSheetText(), QStringLiteral("p { color: red; }"));
        QVERIFY(RecordingScriptSink::Of(window->TesseraEditor1())->Describe().join('\n').contains("<p>typed</p>"));
    }

    // The page comes back showing the pictures it showed: those of the
    // folder it was opened from, whatever bytes that folder's name holds;
    // one that came from the clipboard, or from a copy that names no
    // folder, shows none from the disk.
    void pictureFolderComesBack_data()
    {
        QTest::addColumn<QByteArray>("folder"); // empty: the clipboard; "-": a copy without one
        QTest::newRow("opened from a file") << QByteArray("pictures");
        QTest::newRow("a name that ends a comment or a line, not UTF-8")
            << QByteArray("a --> b\nc \xff");
        QTest::newRow("opened from the clipboard") << QByteArray();
        QTest::newRow("a copy that names no folder") << QByteArray("-");
    }
    void pictureFolderComesBack()
    {
        QFETCH(QByteArray, folder);
        const QString page = PageDocument::Compose(true, "Title", "", "<p><img src=\"pic.png\"></p>");
        TestDialogs *dialogs = TestDialogs::Install();
        RecordingScriptSink::Install();
        QString shown;
        if (folder == "-") {
            QVERIFY(!leave(kGonePid, "<!-- pageloom template switch: on -->\n" + page).isEmpty());
        } else {
            window = Window_Main::Instance();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            if (folder.isEmpty()) {
                QGuiApplication::clipboard()->setText(page);
                dialogs->PopupChoices = {QStringLiteral("From Clipboard")};
            } else {
                const QByteArray native = QFile::encodeName(state->path()) + '/' + folder;
                QCOMPARE(::mkdir(native.constData(), 0700), 0);
                shown = FileName::FromNative(native);
                QVERIFY(DocumentFile::Write(FileName::FromNative(native + "/page.html"),
                                            DocumentFile::Encode(page)).Ok);
                dialogs->PopupChoices = {QStringLiteral("From File")};
                dialogs->OpenFiles = {FileName::FromNative(native + "/page.html")};
            }
            window->mxButton_Open_Action(window->mxButton_Open());
            QCOMPARE(window->PictureFolder(), shown);
            window->htmlChanged = true;
            dialogs->Answers = {Answer::Cancel};
            window->CloseOnRequest();
            window->htmlChanged = false;
            delete window.data();
            QVERIFY(QFile::rename(RecoveryCopy::OwnPath(),
                                  stateFolder() + "/recovery-" + kGonePid + ".html"));
        }

        dialogs->Answers = {Answer::Action};
        window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        makeReady(window->TesseraEditor1());
        makeReady(window->TesseraSyntaxEditor_CSS());
        QTRY_VERIFY(window->htmlChanged);
        QCOMPARE(window->PictureFolder(), shown);
        QVERIFY(RecordingScriptSink::Of(window->TesseraEditor1())->Describe().join('\n').contains("pic.png"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestRecoveryCopy)
#include "tst_RecoveryCopy.moc"
