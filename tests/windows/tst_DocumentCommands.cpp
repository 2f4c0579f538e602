/*
 * Drives Window_Main's Open, Save and Clear commands, its unsaved-changes question and its
 * closing, against a real temporary directory. TestDialogs supplies scripted answers and records
 * each menu, question, message and file dialog. Recording script sinks stand in for the editors'
 * pages. init gives every test a new window, directory, dialogs and sinks, and cleanup removes
 * them, so no test sees another's state. The helpers type and report play the user's edits and the
 * page's change reports. Each test then checks the window's htmlChanged and htmlChanging flags,
 * its body, title, style sheet and LastFile, and the bytes on disk.
 */
#include "app/MainMenuBar.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "framework/FileName.h"
#include "support/AppTestMain.h"
#include "support/NativeFiles.h"
#include "support/RecordingScriptSink.h"
#include "support/WithoutFileOverride.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "support/TestDialogs.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"
#include "windows/Window_Main.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>

using Answer = DialogService::Answer;

// Open, Save and Clear, the unsaved-changes question and closing, with the
// real file system and scripted dialogs.
class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menusOfOpenAndSave();
    void questionsAndAnswers_data();
    void questionsAndAnswers();
    void untouchedWindowNeverAsks();
    void unsavedFlag_data();
    void unsavedFlag();
    void questionsSeeWhatTheEditorsHoldNow_data();
    void questionsSeeWhatTheEditorsHoldNow();

    void openFromFile_data();
    void openFromFile();
    void openFailures_data();
    void openFailures();
    void openFromClipboard();
    void openFromAClipboardWithoutAPage_data();
    void openFromAClipboardWithoutAPage();
    void bodyTheEditorRefusesOpensNothing_data();
    void bodyTheEditorRefusesOpensNothing();
    void savedPageOpensAgain();
    void titleAndStyleSheetThatNameTheirEndTags();
    void bodyIsReadWithItsStyleSheet();
    void namesThatAreNotUtf8();

    void saveToFileWritesExactBytes_data();
    void saveToFileWritesExactBytes();
    void saveDialogFolderAndName();
    void saveToClipboard();
    void saveFailures_data();
    void saveFailures();
    void failedWriteKeepsTheOldFile();
    void saveOntoAPipeOrDeviceIsRefused_data();
    void saveOntoAPipeOrDeviceIsRefused();
    void saveAsksBeforeReplacingWhatChangedOnDisk_data();
    void saveAsksBeforeReplacingWhatChangedOnDisk();
    void unreadablePageIsNotSaved_data();
    void unreadablePageIsNotSaved();
    void unreadablePageIsNotPreviewedEmpty();

    void closingAndExitCodes_data();
    void closingAndExitCodes();

private:
    // The page editor's page reports itself ready; its synchronous reads
    // then go to the recorder.
    RecordingScriptSink *makePageEditorReady();
    // Sets the body and then calls the change handler, which together stand for one user edit and
    // its report.
    void type(const QString &html);
    // A change report of the page editor's page: of the content as it
    // stands, or of the content before the program's last replacement.
    void report(bool ofPresentContent);
    // Refuses a disabled button before clicking. A failing QVERIFY returns only from this helper,
    // but the test still records the failure.
    void click(mxButton *button);
    QString path(const QString &name) const;
    void writeFile(const QString &name, const QByteArray &bytes);
    // Reads the file whole, or gives a marker that matches no expected content, including an empty
    // file.
    static QByteArray readFile(const QString &path);
    // How many scripts the control has sent that contain the fragment.
    static int sent(const TesseraDesktopControl *control, const QString &fragment);

    // A new instance is installed in each init, and cleanup removes it again through
    // DialogService.
    TestDialogs *dialogs = nullptr;
    // QPointer turns null once the window is deleted, so tests that close it can wait on
    // window.isNull().
    QPointer<Window_Main> window;
    // A new directory is made for each test and removed in cleanup, which takes every file a test
    // wrote with it.
    std::unique_ptr<NativeTemporaryDir> dir;
};

void TestDocumentCommands::init()
{
    // Each test starts with empty answer queues and records, and with an empty directory.
    dialogs = TestDialogs::Install();
    dir = std::make_unique<NativeTemporaryDir>();
    QVERIFY(dir->isValid());
    // Clears the clipboard so that text left by an earlier test can never be opened from it.
    QGuiApplication::clipboard()->clear();
    // The editors talk to recorders; the style-sheet editor's page counts as
    // ready, the page editor's not, so both keep what they are given.
    RecordingScriptSink::Install();
    window = Window_Main::Instance();
    // Clicks reach the buttons only once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->TesseraSyntaxEditor_CSS()->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    window->TesseraSyntaxEditor_CSS()->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
    // No edit of the style sheet waits for its report.
    RecordingScriptSink::Of(window->TesseraSyntaxEditor_CSS())->Answer =
        [](const QString &script) -> std::optional<QString> {
        // Only takeChange scripts are answered. Every other script gets no answer, as from a
        // silent page.
        return script.contains(QStringLiteral("takeChange")) ? std::optional<QString>(QString())
                                                               : std::nullopt;
    };
}

void TestDocumentCommands::cleanup()
{
    // The window is deleted before the sinks and dialogs it talks to are removed. After a test
    // whose close already deleted it, data() is null and nothing is deleted.
    delete window.data();
    RecordingScriptSink::Uninstall();
    DialogService::Install(nullptr);
    dir.reset();
}

int TestDocumentCommands::sent(const TesseraDesktopControl *control, const QString &fragment)
{
    const RecordingScriptSink *sink = RecordingScriptSink::Of(control);
    // The match is a substring match, and each recorded script counts at most once. A control
    // without a sink counts zero.
    return sink == nullptr ? 0 : int(sink->Describe().filter(fragment).size());
}

RecordingScriptSink *TestDocumentCommands::makePageEditorReady()
{
    TesseraEditor *editor = window->TesseraEditor1();
    // The same two requests that init sends to the style-sheet editor's page. After them,
    // synchronous reads go to the sink and its Answer.
    editor->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    editor->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
    return RecordingScriptSink::Of(editor);
}

void TestDocumentCommands::type(const QString &html)
{
    window->SetBodyHTML(html);
    window->TesseraEditor1_Changed();
}

void TestDocumentCommands::report(bool ofPresentContent)
{
    // A report that names no content is of the present one; no content is
    // ever counted below zero.
    window->TesseraEditor1()->JavaScriptRequest(
        QStringLiteral("event"), {ofPresentContent
                                      ? QStringLiteral("{\"name\":\"onChange\",\"content\":[]}")
                                      : QStringLiteral("{\"name\":\"onChange\",\"content\":[-1]}")});
}

void TestDocumentCommands::click(mxButton *button)
{
    QVERIFY(button->isEnabled());
    // The point lies inside the button, measured from its top-left corner.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
}

QString TestDocumentCommands::path(const QString &name) const
{
    return dir->filePath(name);
}

void TestDocumentCommands::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write fails the comparison.
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestDocumentCommands::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void TestDocumentCommands::menusOfOpenAndSave()
{
    type("<p>typed</p>");
    // Dismissing either menu does nothing, not even ask.
    click(window->mxButton_Open());
    click(window->mxButton_Save());
    // The order is that of the clicks. An empty PopupChoices queue leaves each menu without a
    // choice.
    QCOMPARE(dialogs->Popups, QList<QStringList>({{"From File", "From Clipboard"},
                                                  {"To File", "To Clipboard"}}));
    // Each menu opens at the bottom-left corner of its button, in global coordinates.
    const auto below = [](mxButton *b) { return b->mapToGlobal(QPoint(0, b->height())); };
    QCOMPARE(dialogs->PopupPoints,
             QList<QPoint>({below(window->mxButton_Open()), below(window->mxButton_Save())}));
    QVERIFY(dialogs->Asked.isEmpty());
    QVERIFY(dialogs->OpenTypes.isEmpty());
    QVERIFY(dialogs->SaveDialogs.isEmpty());
    // Nothing was saved or replaced, so the typed body still counts as unsaved.
    QVERIFY(window->htmlChanged);
    QCOMPARE(window->BodyHTML(), QStringLiteral("<p>typed</p>"));
}

// Four rows for each of the four commands. Only "Save" with an answered save dialog and "Don't
// Save" let the command go on.
void TestDocumentCommands::questionsAndAnswers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogAnswered");
    QTest::addColumn<bool>("goesOn");

    // Close is included, so the same answers are checked on the window's close event.
    for (const char *command : {"Clear", "Open from file", "Open from clipboard", "Close"}) {
        const QByteArray c(command);
        QTest::newRow(c + ", Save") << QString(c) << int(Answer::Action) << true << true;
        // SaveFiles is left unset here; this row is the cancelled save dialog, which must stop the
        // command as Cancel does.
        QTest::newRow(c + ", Save, dialog cancelled") << QString(c) << int(Answer::Action) << false << false;
        QTest::newRow(c + ", Don't Save") << QString(c) << int(Answer::Alternate) << false << true;
        QTest::newRow(c + ", Cancel") << QString(c) << int(Answer::Cancel) << false << false;
    }
}

void TestDocumentCommands::questionsAndAnswers()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogAnswered);
    QFETCH(bool, goesOn);

    // Both sources hold something, so either Open path has a page to load once it goes on.
    writeFile("loaded.html", "<body>loaded</body>");
    QGuiApplication::clipboard()->setText("<p>clip</p>");
    type("<p>typed</p>");
    // Exactly one answer is queued, and exactly one question is expected.
    dialogs->Answers = {Answer(answer)};
    if (saveDialogAnswered) {
        dialogs->SaveFiles = {path("saved.html")};
    }
    dialogs->OpenFiles = {path("loaded.html")};
    // Counted before the click, so that only a focus sent by this Clear adds to it.
    const int focusings = sent(window->TesseraEditor1(), QStringLiteral("editor.core.focus();"));

    QString question;
    QString bodyWhenDone;
    if (command == "Clear") {
        question = Window_Main::ClearQuestion();
        bodyWhenDone = "";
        click(window->mxButton_Clear());
    } else if (command.startsWith("Open")) {
        question = Window_Main::OpenQuestion();
        const bool fromFile = command.endsWith("file");
        dialogs->PopupChoices = {fromFile ? "From File" : "From Clipboard"};
        bodyWhenDone = fromFile ? "loaded" : "<p>clip</p>";
        click(window->mxButton_Open());
        // The open-file dialog appears only after the question lets the command go on, and only
        // for From File.
        QCOMPARE(dialogs->OpenTypes.size(), goesOn && fromFile ? 1 : 0);
    } else {
        question = Window_Main::CloseQuestion();
        window->close();
    }

    QCOMPARE(dialogs->Asked, QStringList({question}));
    QCOMPARE(dialogs->AskButtons, QList<QStringList>({{"Save", "Don't Save", "Cancel"}}));
    // Only an answered save dialog writes the file.
    QCOMPARE(QFileInfo::exists(path("saved.html")), saveDialogAnswered);
    if (saveDialogAnswered) {
        // The template switch is not turned on here. The file holds the bare body plus one line
        // end, as saveToFileWritesExactBytes also expects.
        QCOMPARE(readFile(path("saved.html")), QByteArray("<p>typed</p>\n"));
    }

    if (command == "Close") {
        // QTRY_COMPARE keeps processing events until the pointer matches or time runs out. On
        // Cancel or a cancelled save the window must stay.
        QTRY_COMPARE(window.isNull(), goesOn);
        return;
    }
    QVERIFY(window->isVisible());
    QCOMPARE(window->BodyHTML(), goesOn ? bodyWhenDone : QStringLiteral("<p>typed</p>"));
    // Going on replaced the body: nothing is unsaved any more.
    QCOMPARE(window->htmlChanged, !goesOn);
    // An accepted Clear sends one focus to the page editor; a refused one sends none.
    if (command == "Clear") {
        QCOMPARE(sent(window->TesseraEditor1(), QStringLiteral("editor.core.focus();")),
                 focusings + (goesOn ? 1 : 0));
    }
}

void TestDocumentCommands::untouchedWindowNeverAsks()
{
    // The opening inserts of a new page are not the user's changes; they
    // run, and are reported, before the page is ready.
    window->SetBodyHTML("<h1>Untitled</h1><h1>Untitled</h1>");
    report(true);
    // Ready comes after the report of the opening inserts, and that report must not count as an
    // edit.
    window->TesseraEditor1_Ready();
    QVERIFY(!window->htmlChanged);

    // With htmlChanged clear, Clear, Open from the clipboard and close all go on, and none of them
    // may ask; Asked is checked once at the end.
    click(window->mxButton_Clear());
    QGuiApplication::clipboard()->setText("x");
    dialogs->PopupChoices = {"From Clipboard"};
    click(window->mxButton_Open());
    QCOMPARE(window->BodyHTML(), QStringLiteral("x"));
    window->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY(dialogs->Asked.isEmpty());
}

void TestDocumentCommands::unsavedFlag_data()
{
    // Steps: "type X" the user's edit with its report, "report" a change
    // report of the content as it stands, "late report" one of the content
    // before the program's last replacement, "load X" a replacement by the
    // program, "clear", "ready" the page editor becoming ready, "title"
    // typing in the title field, "css" the style sheet reporting an edit,
    // "css=X" the style sheet set without a report, "reset" Reset CSS,
    // "on"/"off" the switch, "clipboard" Save, To Clipboard. The page never
    // reports the program's own replacements.
    QTest::addColumn<QStringList>("steps");
    // The expected htmlChanged after the last step.
    QTest::addColumn<bool>("changed");

    QTest::newRow("new window") << QStringList() << false;
    QTest::newRow("an edit") << QStringList{"type <p>a</p>"} << true;
    // The late report is of the content before the load, so it does not undo the load's clearing
    // of the flag.
    QTest::newRow("a report of the content before a load does not count")
        << QStringList{"type <p>a</p>", "load <p>b</p>", "late report"} << false;
    // Only the late report after a load is ignored; the typed edit that follows counts.
    QTest::newRow("an edit after a late report counts")
        << QStringList{"load <p>b</p>", "late report", "type <p>bc</p>"} << true;
    QTest::newRow("the first report after a load counts")
        << QStringList{"load <p>b</p>", "report"} << true;
    QTest::newRow("a load that is never reported does not swallow the next edit")
        << QStringList{"load <p>b</p>", "type <p>bc</p>"} << true;
    // Both clears replace an empty body with an empty body. The first late report must not leave
    // an expectation that swallows the typed edit.
    QTest::newRow("clear on an empty body does not swallow the next edit")
        << QStringList{"clear", "late report", "clear", "type <p>x</p>"} << true;
    QTest::newRow("loading identical content does not swallow the next edit")
        << QStringList{"load <p>s</p>", "late report", "load <p>s</p>", "type <p>s!</p>"} << true;
    // Two replacements, each matched by one late report, so both reports are ignored.
    QTest::newRow("the late reports of a clear and a load do not count")
        << QStringList{"type <p>a</p>", "clear", "load <p>b</p>", "late report", "late report"}
        << false;
    // Two loads and only one late report. The report is of content before the second load, so it
    // does not count.
    QTest::newRow("a report of the first of two loads does not count")
        << QStringList{"load <p>a</p>", "load <p>b</p>", "late report"} << false;
    QTest::newRow("a load drops earlier edits") << QStringList{"type <p>a</p>", "load <p>b</p>"}
                                                << false;
    QTest::newRow("opening insert reported before ready")
        << QStringList{"type <h1>Untitled</h1><h1>Untitled</h1>", "ready"} << false;
    QTest::newRow("first edit after ready") << QStringList{"ready", "report"} << true;
    // The title counts only with the template switch on; with it off, Save writes the body alone
    // and leaves the title out, as the bare-body rows of saveToFileWritesExactBytes show.
    QTest::newRow("title with the template off") << QStringList{"title"} << false;
    QTest::newRow("title with the template on") << QStringList{"on", "title"} << true;
    QTest::newRow("style sheet with the template off") << QStringList{"css"} << false;
    QTest::newRow("style sheet with the template on") << QStringList{"on", "css"} << true;
    // Reset counts only when it changes an edited style sheet and the switch is on. Resetting the
    // default changes nothing.
    QTest::newRow("reset of an edited style sheet, template on")
        << QStringList{"on", "css=p {}", "reset"} << true;
    QTest::newRow("reset of an edited style sheet, template off")
        << QStringList{"css=p {}", "reset"} << false;
    QTest::newRow("reset of the default style sheet") << QStringList{"on", "reset"} << false;
    QTest::newRow("the switch alone") << QStringList{"on", "off"} << false;
    // The next copy anywhere overwrites the clipboard: the page stays unsaved.
    QTest::newRow("save to the clipboard") << QStringList{"type <p>a</p>", "clipboard"} << true;
    // A late report clears no change that came from outside the page editor.
    QTest::newRow("title edit survives a late report")
        << QStringList{"load <p>b</p>", "on", "title", "late report"} << true;
}

void TestDocumentCommands::unsavedFlag()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, changed);
    for (const QString &step : steps) {
        if (step.startsWith("type ")) {
            // "type <p>a</p>".mid(5) gives "<p>a</p>". "load " has the same length, and
            // "css=".size() is 4.
            type(step.mid(5));
        } else if (step == "report" || step == "late report") {
            // report(true) is a report of the present content; report(false) is of the content
            // before the last replacement.
            report(step == "report");
        } else if (step.startsWith("load ")) {
            window->DivideHTML(step.mid(5));
        } else if (step == "clear") {
            // If Clear asks, it is answered Don't Save, so the clear always goes through.
            dialogs->Answers = {Answer::Alternate};
            click(window->mxButton_Clear());
        } else if (step == "ready") {
            window->TesseraEditor1_Ready();
        } else if (step == "title") {
            QLineEdit *title = window->TextField_Title();
            // One typed character, sent as key events so the field's own edit handling runs.
            QTest::keyClicks(title, "T");
        } else if (step == "css") {
            window->TesseraSyntaxEditor_CSS_Change();
        } else if (step.startsWith("css=")) {
            window->SetStyleSheetText(step.mid(4));
        } else if (step == "reset") {
            // The Reset CSS handler is called directly with its own button.
            window->mxButton_ResetCSS_Action(window->mxButton_ResetCSS());
        } else if (step == "on" || step == "off") {
            // The switch is set programmatically, with no click.
            window->mxToggle1()->SetValue(step == "on");
        } else if (step == "clipboard") {
            dialogs->PopupChoices = {"To Clipboard"};
            click(window->mxButton_Save());
        } else {
            // A misspelled step in the row data fails the row instead of being skipped.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QCOMPARE(window->htmlChanged, changed);
}

// Every command asks when the page editor holds an unreported change. The style sheet asks only
// with the switch on.
void TestDocumentCommands::questionsSeeWhatTheEditorsHoldNow_data()
{
    // What waits in an editor, not yet reported: "body" a change the page
    // editor holds (typed a moment ago, or in its source view), "style
    // sheet" an edit whose report waits, "silent" a page editor that gives
    // no answer, "nothing" neither.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("asks");
    for (const char *command : {"Clear", "Open from file", "Open from clipboard", "Close",
                                "end of session"}) {
        // Five rows, one for each command, each with a body change waiting and the switch off.
        QTest::newRow(QByteArray(command) + ", body") << command << "body" << false << true;
    }
    QTest::newRow("Close, style sheet") << "Close" << "style sheet" << true << true;
    QTest::newRow("Close, style sheet while the switch is off")
        << "Close" << "style sheet" << false << false;
    // A page editor that does not answer is treated as holding a change, so the question is still
    // asked.
    QTest::newRow("Close, silent page editor") << "Close" << "silent" << false << true;
    QTest::newRow("Close, nothing") << "Close" << "nothing" << true << false;
    QTest::newRow("Clear, nothing") << "Clear" << "nothing" << false << false;
}

void TestDocumentCommands::questionsSeeWhatTheEditorsHoldNow()
{
    QFETCH(QString, command);
    QFETCH(QString, waiting);
    QFETCH(bool, switchOn);
    QFETCH(bool, asks);
    RecordingScriptSink *page = makePageEditorReady();
    // For takeChange this answers "true" when a body change waits, "false" when none does, and
    // nothing at all for the silent row.
    page->Answer = [waiting](const QString &script) -> std::optional<QString> {
        if (!script.contains(QStringLiteral("takeChange"))) {
            return std::nullopt;
        }
        return waiting == "silent" ? std::nullopt
                                   : std::optional<QString>(waiting == "body" ? "true" : "false");
    };
    // A waiting style-sheet edit is answered with a JSON array holding the base64 of "p {}".
    // Otherwise the answer is an empty string.
    RecordingScriptSink::Of(window->TesseraSyntaxEditor_CSS())->Answer =
        [waiting](const QString &script) -> std::optional<QString> {
        if (!script.contains(QStringLiteral("takeChange"))) {
            return std::nullopt;
        }
        return waiting == "style sheet" ? QStringLiteral("[\"%1\"]").arg(QString(QByteArray("p {}").toBase64()))
                                        : QString();
    };
    window->mxToggle1()->SetValue(switchOn);
    // No change has been reported yet, so any question must come from what the editors answer now.
    QVERIFY(!window->htmlChanged);
    writeFile("page.html", "<p>opened</p>");
    QGuiApplication::clipboard()->setText("<p>clip</p>");
    dialogs->OpenFiles = {path("page.html")};
    // Cancel keeps the document, so the checks below can read its state.
    dialogs->Answers = {Answer::Cancel};
    QTemporaryDir state;
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    // Anything the command writes under the state directory, the end of session included, goes to
    // a throwaway directory until it is restored below.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));

    QString question = Window_Main::CloseQuestion();
    if (command == "Clear") {
        question = Window_Main::ClearQuestion();
        click(window->mxButton_Clear());
    } else if (command.startsWith("Open")) {
        question = Window_Main::OpenQuestion();
        dialogs->PopupChoices = {command.endsWith("file") ? "From File" : "From Clipboard"};
        click(window->mxButton_Open());
    } else if (command == "Close") {
        window->close();
    } else {
        // CommitSession is expected to report success exactly when it did not ask, because the
        // question it asks is cancelled.
        QCOMPARE(window->CommitSession([] { return true; }), !asks);
    }
    qputenv("XDG_STATE_HOME", stateHome);

    QCOMPARE(dialogs->Asked, asks ? QStringList{question} : QStringList());
    if (asks) {
        // Cancelled: the document stays, and stays unsaved.
        QVERIFY(window->htmlChanged);
        QVERIFY(window->isVisible());
        // Asking the page does not wait long.
        if (waiting != "style sheet") {
            // The read of the page editor uses the short synchronous timeout, not the long
            // document read.
            QCOMPARE(page->LastTimeoutMs, TesseraDesktopControl::kSyncTimeoutMs);
        }
    }
}

void TestDocumentCommands::openFromFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    // The template switch before and after: a page with a title or a style
    // sheet turns it on, so that saving it keeps them; a body alone leaves
    // it as it is.
    QTest::addColumn<bool>("switchBefore");
    // The switch before and after the open.
    QTest::addColumn<bool>("switchAfter");

    // The title's surrounding spaces are dropped. The body loses the CR LF right after <body> and
    // right before </body>, but keeps the CR LF between its elements.
    QTest::newRow("whole document; CR LF and non-ASCII kept")
        << QByteArray("<!DOCTYPE html>\r\n<html><head><title> Gr\xC3\xBC\xC3\x9F"
                      "e </title>\r\n<style type=\"text/css\">\r\nh1 { color: red; }\r\n</style>"
                      "</head><body>\r\n<h1>\xC3\x9C</h1>\r\n<p>x</p>\r\n</body></html>\r\n")
        << QString("Grüße") << QString("h1 { color: red; }") << QString("<h1>Ü</h1>\r\n<p>x</p>")
        << false << true;
    // Text with no tags becomes the body, with its leading spaces and its trailing line end. The
    // preset title and style sheet stay.
    QTest::newRow("any text becomes the body, whole")
        << QByteArray("  just words\n") << QString("kept title") << QString("kept {}")
        << QString("  just words\n") << false << false;
    QTest::newRow("a body alone leaves the switch on")
        << QByteArray("<body><p>x</p></body>") << QString("kept title") << QString("kept {}")
        << QString("<p>x</p>") << true << true;
    // Bytes that are not UTF-8 still open. The page has no style sheet, so the style sheet becomes
    // empty, and the title turns the switch on.
    QTest::newRow("Latin-1 page")
        << QByteArray("<html><head><title>Caf\xE9</title></head><body><p>na\xEFve \x80</p></body></html>")
        << QString("Café") << QString() << QString("<p>naïve €</p>") << false << true;
    // The style element is taken out of the fragment into the style sheet, and only the rest
    // becomes the body.
    QTest::newRow("a fragment with a style sheet")
        << QByteArray("<style>p { margin: 0; }</style><p>x</p>") << QString("kept title")
        << QString("p { margin: 0; }") << QString("<p>x</p>") << false << true;
    // The length is given explicitly because the bytes hold NULs, which the char-pointer
    // constructor would stop at. This page has a body only, so the switch stays off and the
    // presets stay.
    QTest::newRow("UTF-16 page")
        << QByteArray("\xFF\xFE<\0b\0o\0d\0y\0>\0\xFC\0<\0/\0b\0o\0d\0y\0>\0", 28)
        << QString("kept title") << QString("kept {}") << QString("ü") << false << false;
}

void TestDocumentCommands::openFromFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    QFETCH(bool, switchBefore);
    QFETCH(bool, switchAfter);

    window->mxToggle1()->SetValue(switchBefore);
    window->TextField_Title()->setText("kept title");
    // Preset values let each row show whether the open replaced the title and the style sheet or
    // kept them.
    window->SetStyleSheetText("kept {}");
    const QString navigate = QStringLiteral("window.editor.navigateFileStart();");
    // Counted before the open. Replacing the style sheet sends exactly one move to the start of
    // the file, and keeping it sends none.
    const int navigations = sent(window->TesseraSyntaxEditor_CSS(), navigate);
    writeFile("page.htm", bytes);
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("page.htm")};
    click(window->mxButton_Open());

    // One open dialog, offering a single html type with both extensions.
    QCOMPARE(dialogs->OpenTypes.size(), 1);
    QCOMPARE(dialogs->OpenTypes[0].Name, QStringLiteral("html Document (.html)"));
    QCOMPARE(dialogs->OpenTypes[0].Extensions, QStringList({"html", "htm"}));
    QCOMPARE(window->TextField_Title()->text(), title);
    QCOMPARE(window->StyleSheetText(), css);
    QCOMPARE(window->BodyHTML(), body);
    QCOMPARE(sent(window->TesseraSyntaxEditor_CSS(), navigate),
             navigations + (css == "kept {}" ? 0 : 1));
    QCOMPARE(window->LastFile, path("page.htm"));
    // After a successful open htmlChanging is set and htmlChanged is clear. The failed opens below
    // expect htmlChanging clear.
    QVERIFY(window->htmlChanging);
    QVERIFY(!window->htmlChanged);
    QCOMPARE(window->mxToggle1()->Value(), switchAfter);
    // The title field is enabled exactly when the switch is on.
    QCOMPARE(window->TextField_Title()->isEnabled(), switchAfter);
    QVERIFY(dialogs->Messages.isEmpty());

    // Saved over itself, the page keeps what it had.
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path("page.htm")};
    click(window->mxButton_Save());
    const QByteArray saved = readFile(path("page.htm"));
    // Only with the switch on does the saved file start with a doctype and hold the title element.
    QCOMPARE(saved.startsWith("<!DOCTYPE html>"), switchAfter);
    QCOMPARE(saved.contains("<title>" + title.toUtf8() + "</title>"), switchAfter);
}

void TestDocumentCommands::openFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // A file that cannot be read says why, in the system's words.
    QTest::newRow("missing") << "missing.html"
                             << Window_Main::ReadFailedMessage(2, "No such file or directory");
    QTest::newRow("a folder") << "folder.html" << Window_Main::ReadFailedMessage(21, "Is a directory");
    QTest::newRow("no read permission")
        << "locked.html" << Window_Main::ReadFailedMessage(13, "Permission denied");
    // Opens, then fails to read.
    QTest::newRow("read error") << "/proc/self/mem"
                                << Window_Main::ReadFailedMessage(5, "Input/output error");
    // Opened as garbage, saving would write the garbage over it.
    QTest::newRow("not text") << "picture.html" << Window_Main::NotATextFileMessage();
    // Neither waits for a writer nor reads without end.
    QTest::newRow("a pipe") << "pipe.html" << Window_Main::NotAFileMessage();
    // A link named like a page that leads to a device.
    QTest::newRow("a device") << "zero.html" << Window_Main::NotAFileMessage();
    // Made sparse by resizing: one byte past the bound without writing the data.
    QTest::newRow("beyond the bound") << "large.html" << Window_Main::FileTooLargeMessage();
}

void TestDocumentCommands::openFailures()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    // Every row builds every fixture, and the row's file name picks one.
    QVERIFY(QDir(dir->path()).mkdir("folder.html"));
    writeFile("picture.html", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    writeFile("locked.html", "<p>locked</p>");
    // No permission bits at all, so that the failure is the system's own permission error.
    QVERIFY(QFile::setPermissions(path("locked.html"), {}));
    // A named pipe with no writer, so a plain blocking open would wait.
    QVERIFY(::mkfifo(QFile::encodeName(path("pipe.html")).constData(), 0600) == 0);
    QVERIFY(QFile::link("/dev/zero", path("zero.html")));
    writeFile("large.html", {});
    QVERIFY(QFile::resize(path("large.html"), DocumentFile::kMaxReadBytes + 1));
    // A successful open first sets a title and LastFile, which the failed open must keep.
    writeFile("last.html", "<title>Last</title><body>last</body>");
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("last.html")};
    click(window->mxButton_Open());
    // The typed body makes the Open question appear. The queued Don't Save lets the open go on to
    // its failing read.
    type("<p>typed</p>");

    dialogs->PopupChoices = {"From File"};
    dialogs->Answers = {Answer::Alternate};
    dialogs->OpenFiles = {file.startsWith('/') ? file : path(file)};
    {
        // The failing open runs only inside this scope; the checks come after it ends.
        const WithoutFileOverride asAnyone;
        click(window->mxButton_Open());
    }

    // Exactly one message, and it is the row's own.
    QCOMPARE(dialogs->Messages, QStringList({message}));
    QCOMPARE(window->BodyHTML(), QStringLiteral("<p>typed</p>"));
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("Last"));
    QVERIFY(window->htmlChanged);
    QVERIFY(!window->htmlChanging);
    QCOMPARE(window->LastFile, path("last.html"));
    QVERIFY(window->isVisible());
}

void TestDocumentCommands::openFromClipboard()
{
    writeFile("page.html", "<body>file</body>");
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("page.html")};
    // Opening a file first sets LastFile, which the clipboard open must not change.
    click(window->mxButton_Open());

    QGuiApplication::clipboard()->setText("<title>Clip</title><style>p{}</style><body>clip</body>");
    dialogs->PopupChoices = {"From Clipboard"};
    click(window->mxButton_Open());
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("Clip"));
    QCOMPARE(window->StyleSheetText(), QStringLiteral("p{}"));
    QCOMPARE(window->BodyHTML(), QStringLiteral("clip"));
    // The clipboard page had a title and a style sheet, so the switch turned on.
    QVERIFY(window->mxToggle1()->Value());
    QVERIFY(window->htmlChanging);
    // The save dialog still suggests the file last opened from disk.
    QCOMPARE(window->LastFile, path("page.html"));
    dialogs->PopupChoices = {"To File"};
    click(window->mxButton_Save());
    QCOMPARE(dialogs->SaveDialogs.size(), 1);
    // Element 1 of a save-dialog record is the suggested file name, as saveDialogFolderAndName
    // shows.
    QCOMPARE(dialogs->SaveDialogs[0][1], QStringLiteral("page.html"));
}

// A clipboard that holds no page still asks first, then says what it holds
// and changes nothing: bytes of another kind are refused as a file with them
// is.
void TestDocumentCommands::openFromAClipboardWithoutAPage_data()
{
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("message");
    QTest::newRow("a picture") << "picture" << Window_Main::ClipboardPictureMessage();
    QTest::newRow("nothing") << "nothing" << Window_Main::ClipboardEmptyMessage();
    QTest::newRow("a picture file's bytes as text") << "binary" << Window_Main::ClipboardNotTextMessage();
}

void TestDocumentCommands::openFromAClipboardWithoutAPage()
{
    QFETCH(QString, holds);
    QFETCH(QString, message);
    type("<p>typed</p>");
    // setMimeData takes ownership of the data. The "nothing" row hands over this empty object.
    auto *data = new QMimeData();
    if (holds == "picture") {
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    } else if (holds == "binary") {
        // The same bytes as a picture file that Open refuses.
        const QByteArray bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x04\0\0\0\x04\x08\x02", 26);
        // DocumentFile::Decode refuses these bytes, the check a file with them meets.
        QVERIFY(!DocumentFile::Decode(bytes));
        data->setData(QStringLiteral("text/plain"), bytes);
        // The bytes are offered as text/plain, so the refusal rests on their content, not on their
        // type.
        QVERIFY(data->hasText());
    }
    QGuiApplication::clipboard()->setMimeData(data);
    dialogs->PopupChoices = {"From Clipboard"};
    dialogs->Answers = {Answer::Alternate};
    click(window->mxButton_Open());
    QCOMPARE(dialogs->Asked, QStringList({Window_Main::OpenQuestion()}));
    QCOMPARE(dialogs->Messages, QStringList({message}));
    QCOMPARE(window->BodyHTML(), QStringLiteral("<p>typed</p>"));
    // The open was refused after the question, so the typed body and its unsaved state remain.
    QVERIFY(window->htmlChanged);
    QVERIFY(!window->htmlChanging);
}

void TestDocumentCommands::bodyTheEditorRefusesOpensNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("from a file") << "From File";
    QTest::newRow("from the clipboard") << "From Clipboard";
}

void TestDocumentCommands::bodyTheEditorRefusesOpensNothing()
{
    // The page editor could not read the new body (its page threw): the
    // new page's title, style sheet, frame and file name must not join the
    // old body, or Save writes that mix.
    QFETCH(QString, how);
    RecordingScriptSink *page = makePageEditorReady();
    bool refuse = false;
    // replaceContent is answered "taken" until refuse is set. getContents always gives the first
    // body, and takeChange says no change waits.
    page->Answer = [&refuse](const QString &script) -> std::optional<QString> {
        if (script.contains(QStringLiteral("replaceContent"))) {
            return QString(refuse ? "refused" : "taken");
        }
        if (script.contains(QStringLiteral("getContents"))) {
            return QStringLiteral("<p>first</p>");
        }
        return script.contains(QStringLiteral("takeChange")) ? std::optional<QString>("false")
                                                             : std::nullopt;
    };
    writeFile("first.html", "<title>First</title><style>first {}</style><body><p>first</p></body>");
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("first.html")};
    click(window->mxButton_Open());
    // The whole document built before the failing open; it must come back identical.
    const QString before = window->BuildHTML();
    QVERIFY(before.contains("<title>First</title>"));

    refuse = true;
    // The second page also has a lang attribute and a body class, so any part of its frame that
    // leaked would change BuildHTML.
    const QByteArray second = "<html lang=\"fr\"><title>Second</title><style>second {}</style>"
                              "<body class=\"x\"><p>second</p></body></html>";
    writeFile("second.html", second);
    // Both sources hold the same page, so the two rows differ only in the chosen menu item.
    QGuiApplication::clipboard()->setText(second);
    dialogs->PopupChoices = {how};
    dialogs->OpenFiles = {path("second.html")};
    click(window->mxButton_Open());

    QCOMPARE(dialogs->Messages, QStringList{Window_Main::OpenFailedMessage()});
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("First"));
    QCOMPARE(window->StyleSheetText(), QStringLiteral("first {}"));
    // The page editor keeps the first page's style sheet as well.
    QCOMPARE(window->TesseraEditor1()->PageStyleSheet(), QStringLiteral("first {}"));
    QCOMPARE(window->BuildHTML(), before);
    QCOMPARE(window->LastFile, path("first.html"));
    QVERIFY(!window->htmlChanged);
    dialogs->PopupChoices = {"To File"};
    click(window->mxButton_Save());
    QCOMPARE(dialogs->SaveDialogs.size(), 1);
    // The save dialog still suggests the first file, not second.html.
    QCOMPARE(dialogs->SaveDialogs[0][1], QStringLiteral("first.html"));
}

void TestDocumentCommands::savedPageOpensAgain()
{
    // NULs came in with a page that has its byte-order mark; saved with
    // the template, the page opens again, each NUL read as browsers read it.
    writeFile("marked.html", QByteArray("\xEF\xBB\xBF<title>a\0b</title><style>p\0{}</style>"
                                        "<body><p>x</p></body>",
                                        61));
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("marked.html")};
    click(window->mxButton_Open());
    // On this first open the NUL is kept inside the title.
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    // The switch on makes the save write the title and the style sheet as well as the body.
    window->mxToggle1()->SetValue(true);
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path("saved.html")};
    click(window->mxButton_Save());
    // The saved file holds no NUL byte.
    QVERIFY(!readFile(path("saved.html")).contains('\0'));

    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("saved.html")};
    click(window->mxButton_Open());
    QCOMPARE(dialogs->Messages, QStringList());
    // On the second open, each spot that held a NUL reads as U+FFFD.
    QCOMPARE(window->TextField_Title()->text(), QStringLiteral("a\uFFFDb"));
    QCOMPARE(window->StyleSheetText(), QStringLiteral("p\uFFFD{}"));
    QCOMPARE(window->BodyHTML(), QStringLiteral("<p>x</p>"));
}

void TestDocumentCommands::titleAndStyleSheetThatNameTheirEndTags()
{
    // Neither ends its element early in the saved page: the page opens
    // again with the same title, style sheet and body.
    const QString title = "</title><style>b {}</style> & &amp;";
    // The style sheet names its end tag plainly, in capitals, and with an escaped slash, and hides
    // a script and a paragraph after it.
    const QString css = "p {}</style><script>x()</script><p>moved</p>\n/* </STYLE> <\\/style> */";
    window->mxToggle1()->SetValue(true);
    window->TextField_Title()->setText(title);
    window->SetStyleSheetText(css);
    type("<p>body</p>");
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path("saved.html")};
    click(window->mxButton_Save());
    // A successful save clears the unsaved flag.
    QVERIFY(!window->htmlChanged);

    window->TextField_Title()->setText("other");
    // Other values are set first, so the reopen visibly restores the saved ones.
    window->SetStyleSheetText("other {}");
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("saved.html")};
    click(window->mxButton_Open());
    QCOMPARE(dialogs->Messages, QStringList());
    QCOMPARE(window->TextField_Title()->text(), title);
    QCOMPARE(window->StyleSheetText(), css);
    QCOMPARE(window->BodyHTML(), QStringLiteral("<p>body</p>"));
}

void TestDocumentCommands::bodyIsReadWithItsStyleSheet()
{
    // The page editor keeps the white space of what the style sheet keeps
    // it of: it reads an opened body with the page's style sheet, and saves
    // the body with the style sheet saved beside it, edited or not.
    RecordingScriptSink *page = makePageEditorReady();
    page->Answer = [](const QString &script) -> std::optional<QString> {
        // The narrower fragment matches only the read of an opened body.
        if (script.contains(QStringLiteral("try { replaceContent("))) {
            return QStringLiteral("taken");
        }
        if (script.contains(QStringLiteral("getContents"))) {
            return QStringLiteral("<p>x</p>");
        }
        return script.contains(QStringLiteral("takeChange")) ? std::optional<QString>("false")
                                                             : std::nullopt;
    };
    // True when the first script containing then comes after some script containing first. A
    // script that holds both counts as first. For ["setPageStyleSheet", "x", "try {
    // replaceContent("], told becomes 0 and the answer is true. If then comes first, or never
    // comes, the answer is false.
    const auto order = [page](const QString &first, const QString &then) {
        const QStringList scripts = page->Describe();
        qsizetype told = -1;
        for (qsizetype i = 0; i < scripts.size(); ++i) {
            if (scripts[i].contains(first)) {
                told = i;
            } else if (scripts[i].contains(then)) {
                return told >= 0;
            }
        }
        return false;
    };
    writeFile("code.html", "<style>.code { white-space: pre }</style><body><div class=\"code\">a\n"
                           "b</div></body>");
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("code.html")};
    click(window->mxButton_Open());
    QCOMPARE(dialogs->Messages, QStringList());
    QCOMPARE(window->TesseraEditor1()->PageStyleSheet(), QStringLiteral(".code { white-space: pre }"));
    // On failure the recorded scripts are printed.
    QVERIFY2(order("setPageStyleSheet", "try { replaceContent("), qPrintable(page->Describe().join('\n')));

    // The record is emptied, so the order at save is judged on the save's scripts alone.
    page->Clear();
    // The style sheet is set without any report, and the save must still pass it to the page
    // editor before reading the body.
    window->SetStyleSheetText("p {}");
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path("saved.html")};
    click(window->mxButton_Save());
    QCOMPARE(window->TesseraEditor1()->PageStyleSheet(), QStringLiteral("p {}"));
    QVERIFY2(order("setPageStyleSheet", "getContents"), qPrintable(page->Describe().join('\n')));
}

void TestDocumentCommands::namesThatAreNotUtf8()
{
    // The name's own bytes from the dialog to the disk: the chosen file is
    // the one opened and the one replaced, and no other appears.
    const QByteArray name("caf\xE9.html");
    QVERIFY(NativeFiles::Write(dir->NativePath(name), "<body>old</body>"));
    // The QString a dialog would return for that name.
    const QString chosen = FileName::FromNative(dir->NativePath(name));

    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {chosen};
    click(window->mxButton_Open());
    QCOMPARE(dialogs->Messages, QStringList());
    QCOMPARE(window->BodyHTML(), QStringLiteral("old"));

    type("<p>new</p>");
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {chosen};
    click(window->mxButton_Save());
    QCOMPARE(dialogs->Messages, QStringList());
    // The dialog was offered the file last opened.
    QCOMPARE(dialogs->SaveDialogs.size(), 1);
    // The suggested name turns back into exactly the original bytes.
    QCOMPARE(FileName::Native(dialogs->SaveDialogs[0][1]), name);
    QCOMPARE(NativeFiles::Read(dir->NativePath(name)), std::optional<QByteArray>("<p>new</p>\n"));
    // The directory holds only that name, so no file appeared under a re-encoded spelling.
    QCOMPARE(NativeFiles::Entries(dir->path()), QList<QByteArray>{name});
    QVERIFY(!window->htmlChanged);
}

void TestDocumentCommands::saveToFileWritesExactBytes_data()
{
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("expected");
    // With the switch off, the title and style sheet are left out. Ü is written as its two UTF-8
    // bytes, and one line end is added.
    QTest::newRow("bare body, one line end added")
        << false << "ignored" << "ignored {}" << QString("<p>\u00DC &amp; x</p>")
        << QByteArray("<p>\xC3\x9C &amp; x</p>\n");
    // An empty body still gets its single line end.
    QTest::newRow("empty bare body") << false << "" << "" << QString() << QByteArray("\n");
    // The whole template. Its last line end plus the added one give the two at the end.
    QTest::newRow("whole document ends with two line ends")
        << true << QString("T\u00E9") << "a {}" << "<p>b</p>"
        << QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>T\xC3\xA9</title>\n<style type=\"text/css\">\na {}\n</style>\n</head>\n"
                      "<body>\n<p>b</p>\n</body>\n</html>\n\n");
}

void TestDocumentCommands::saveToFileWritesExactBytes()
{
    QFETCH(bool, withTemplate);
    QFETCH(QString, title);
    QFETCH(QString, css);
    QFETCH(QString, body);
    QFETCH(QByteArray, expected);

    // A longer file of that name is replaced whole.
    writeFile("out.html", QByteArray(4096, 'z'));
    window->mxToggle1()->SetValue(withTemplate);
    window->TextField_Title()->setText(title);
    window->SetStyleSheetText(css);
    type(body);
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path("out.html")};
    click(window->mxButton_Save());

    QCOMPARE(readFile(path("out.html")), expected);
    QVERIFY(!window->htmlChanged);
    QVERIFY(dialogs->Asked.isEmpty());
    QVERIFY(dialogs->Messages.isEmpty());
    // Nothing else is left beside it.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList({"out.html"}));
}

void TestDocumentCommands::saveDialogFolderAndName()
{
    const auto save = [this](const QString &target) {
        dialogs->PopupChoices = {"To File"};
        dialogs->SaveFiles = {target};
        click(window->mxButton_Save());
    };
    save(path("first.html"));
    QVERIFY(QDir(dir->path()).mkdir("sub"));
    writeFile("sub/page.htm", "<body>p</body>");
    dialogs->PopupChoices = {"From File"};
    dialogs->OpenFiles = {path("sub/page.htm")};
    click(window->mxButton_Open());
    save(path("other.html"));
    // An empty name stands for a cancelled dialog, which still records the dialog it showed.
    save(QString()); // cancelled

    // A save-dialog record holds the folder, the name and two captions. Before any open, both
    // folder and name are empty.
    const QStringList none{QString(), QString(), "Save File As", "Save HTML File As"};
    const QStringList last{path("sub"), "page.htm", "Save File As", "Save HTML File As"};
    // Saving under a new name still suggests the file last opened.
    QCOMPARE(dialogs->SaveDialogs, QList<QStringList>({none, last, last}));
    // Each of the three dialogs offered the same single html type.
    QCOMPARE(dialogs->SaveTypes.size(), 3);
    QCOMPARE(dialogs->SaveTypes[0].Name, QStringLiteral("html Document (.html)"));
    QCOMPARE(dialogs->SaveTypes[0].Extensions, QStringList({"html", "htm"}));
    QCOMPARE(window->LastFile, path("sub/page.htm"));
}

void TestDocumentCommands::saveToClipboard()
{
    window->mxToggle1()->SetValue(true);
    window->TextField_Title()->setText("T");
    type("<p>x</p>");
    dialogs->PopupChoices = {"To Clipboard"};
    click(window->mxButton_Save());
    // No line end beyond the document's own.
    QCOMPARE(QGuiApplication::clipboard()->text(), window->BuildHTML());
    // The document ends with one line end, unlike the file save, which adds another.
    QVERIFY(QGuiApplication::clipboard()->text().endsWith("</html>\n"));
    // The clipboard copy leaves the page unsaved.
    QVERIFY(window->htmlChanged);
    // Nothing was written to the directory.
    QVERIFY(!QFileInfo::exists(path("x")));
}

void TestDocumentCommands::saveFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("errorPattern");
    // Not by permissions: the tests may run as root.
    QTest::newRow("inside a regular file") << "afile/page.html" << "Error \\(20\\) Not a directory";
    // The system's number with the system's text, never the file layer's
    // own codes.
    QTest::newRow("onto a folder") << "folder.html" << "Error \\(21\\) Is a directory";
    // 256 bytes exceed the 255-byte name limit of common Linux file systems.
    QTest::newRow("name too long") << QString(256, 'n') << "Error \\(36\\) File name too long";
}

void TestDocumentCommands::saveFailures()
{
    QFETCH(QString, target);
    QFETCH(QString, errorPattern);
    writeFile("afile", "old");
    QVERIFY(QDir(dir->path()).mkdir("folder.html"));
    type("<p>typed</p>");
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path(target)};
    click(window->mxButton_Save());

    QCOMPARE(dialogs->Messages.size(), 1);
    // Two lines: the fixed explanation, then the system's error number and text.
    const QStringList lines = dialogs->Messages[0].split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("There was a problem saving your file.  It may be locked or you "
                                      "do not have permission to save here."));
    // The pattern is anchored, so the whole second line must match.
    QVERIFY2(QRegularExpression("^" + errorPattern + "$").match(lines[1]).hasMatch(),
             qPrintable(lines[1]));
    QVERIFY(window->htmlChanged);
    // A failed save changes nothing: afile keeps its bytes, the folder stays a folder, and no
    // stray file appears.
    QCOMPARE(readFile(path("afile")), QByteArray("old"));
    QVERIFY(QFileInfo(path("folder.html")).isDir());
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList({"afile"}));

    // Closing still asks.
    dialogs->Answers = {Answer::Cancel};
    window->close();
    QCOMPARE(dialogs->Asked, QStringList({Window_Main::CloseQuestion()}));
    QVERIFY(window->isVisible());
}

void TestDocumentCommands::failedWriteKeepsTheOldFile()
{
    // A file size limit makes writing fail part way, as a full disk would.
    writeFile("page.html", "<p>old</p>\n");
    // About 256 KiB of body, four times the 64 KiB limit below.
    type("<p>" + QString(256 * 1024, 'x') + "</p>");
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path("page.html")};

    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 64 * 1024;
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. The old handler is kept to restore.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    click(window->mxButton_Save());
    // Restored straight after the click, before any check can return early with the limit still in
    // force.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(dialogs->Messages.size(), 1);
    QVERIFY2(dialogs->Messages[0].endsWith("Error (27) File too large"),
             qPrintable(dialogs->Messages[0]));
    // The old file keeps its bytes, and no partly written file is left beside it.
    QCOMPARE(readFile(path("page.html")), QByteArray("<p>old</p>\n"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList({"page.html"}));
    QVERIFY(window->htmlChanged);
}

// A name that leads to a pipe or a socket is refused as Open refuses it;
// the node stays what it was and the page stays unsaved.
void TestDocumentCommands::saveOntoAPipeOrDeviceIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a socket") << "socket";
}

void TestDocumentCommands::saveOntoAPipeOrDeviceIsRefused()
{
    QFETCH(QString, kind);
    const QByteArray target = QFile::encodeName(path("page.html"));
    // The node sits at the very name the save dialog returns.
    QVERIFY(kind == "pipe" ? NativeFiles::MakePipe(target) : NativeFiles::MakeSocket(target));
    type("<p>typed</p>");
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {path("page.html")};
    click(window->mxButton_Save());

    QCOMPARE(dialogs->Messages, QStringList({Window_Main::SaveNotAFileMessage()}));
    struct stat info {};
    QVERIFY(::stat(target.constData(), &info) == 0);
    // The node keeps its type, so nothing replaced it.
    QVERIFY(kind == "pipe" ? S_ISFIFO(info.st_mode) : S_ISSOCK(info.st_mode));
    QVERIFY(window->htmlChanged);
    // System and Hidden are included, so that the pipe or socket itself is listed and a leftover
    // of any kind would show.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList({"page.html"}));
}

// Save replaces the file it last opened or saved only while the file still
// holds what it read or wrote there; else it asks, naming the file, and
// Cancel leaves the other program's work in place. A file saved under
// another name is the one it knows from then on.
void TestDocumentCommands::saveAsksBeforeReplacingWhatChangedOnDisk_data()
{
    QTest::addColumn<QString>("taken");   // how the program came to know the file
    QTest::addColumn<QString>("change");  // what someone else did to it since
    QTest::addColumn<int>("answer");      // -1: not asked
    const int replace = int(Answer::Action);
    const int cancel = int(Answer::Cancel);
    // Six rows for each way of coming to know the file, plus one row for a later save under
    // another name.
    for (const char *taken : {"opened", "saved"}) {
        QTest::addRow("%s, untouched", taken) << taken << "none" << -1;
        QTest::addRow("%s, rewritten, replace", taken) << taken << "rewritten" << replace;
        QTest::addRow("%s, rewritten, cancel", taken) << taken << "rewritten" << cancel;
        QTest::addRow("%s, saved by another window", taken) << taken << "another save" << cancel;
        // Only the times change, not the bytes, so no question is asked.
        QTest::addRow("%s, touched", taken) << taken << "touched" << -1;
        // A removed file is written again without a question.
        QTest::addRow("%s, removed", taken) << taken << "removed" << -1;
    }
    // After the save to other.html, page.html is no longer the file the window knows, so its
    // rewrite brings no question.
    QTest::newRow("saved elsewhere since, first file rewritten")
        << "saved elsewhere" << "rewritten" << -1;
}

void TestDocumentCommands::saveAsksBeforeReplacingWhatChangedOnDisk()
{
    QFETCH(QString, taken);
    QFETCH(QString, change);
    QFETCH(int, answer);
    const QString page = path("page.html");
    writeFile("page.html", "<body>first</body>");
    if (taken == "opened") {
        dialogs->PopupChoices = {"From File"};
        dialogs->OpenFiles = {page};
        click(window->mxButton_Open());
    } else {
        type("<p>first save</p>");
        dialogs->PopupChoices = {"To File"};
        dialogs->SaveFiles = {page};
        click(window->mxButton_Save());
        if (taken == "saved elsewhere") {
            dialogs->PopupChoices = {"To File"};
            dialogs->SaveFiles = {path("other.html")};
            click(window->mxButton_Save());
        }
    }
    QVERIFY(dialogs->Asked.isEmpty());
    // What the window last read or wrote there.
    const QByteArray before = readFile(page);

    QByteArray theirs = before;
    if (change == "rewritten") {
        // In place, the same length: only the bytes tell.
        theirs = QByteArray(before).replace("first", "their");
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(theirs), theirs.size());
    } else if (change == "another save") {
        theirs = "<p>their save</p>\n";
        // Written as another window's save would write it.
        QVERIFY(DocumentFile::Write(page, theirs).Ok);
    } else if (change == "touched") {
        // Null times set both timestamps to now and leave the content as it was.
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(page).constData(), nullptr, 0) == 0);
    } else if (change == "removed") {
        QVERIFY(QFile::remove(page));
    }

    type("<p>mine</p>");
    // With no answer queued, an unexpected question is recorded and fails the Asked check below.
    if (answer >= 0) {
        dialogs->Answers = {Answer(answer)};
    }
    dialogs->PopupChoices = {"To File"};
    dialogs->SaveFiles = {page};
    click(window->mxButton_Save());

    if (answer < 0) {
        QCOMPARE(dialogs->Asked, QStringList());
    } else {
        QCOMPARE(dialogs->Asked, QStringList({Window_Main::ChangedFileQuestion(page)}));
        QVERIFY(dialogs->Asked[0].contains(page));
        // The middle button is empty, so the question offers only Replace and Cancel.
        QCOMPARE(dialogs->AskButtons[0], QStringList({"Replace", QString(), "Cancel"}));
    }
    // Only Cancel keeps the other content. The not-asked rows and Replace both write.
    const bool written = answer != int(Answer::Cancel);
    QCOMPARE(readFile(page), written ? QByteArray("<p>mine</p>\n") : theirs);
    QCOMPARE(window->htmlChanged, !written);
    QVERIFY(dialogs->Messages.isEmpty());
}

void TestDocumentCommands::unreadablePageIsNotSaved_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("file") << "To File";
    QTest::newRow("clipboard") << "To Clipboard";
}

void TestDocumentCommands::unreadablePageIsNotSaved()
{
    // A page editor that gives no answer in time: nothing is written over
    // the file or the clipboard, and the page stays unsaved.
    QFETCH(QString, target);
    TesseraEditor *editor = window->TesseraEditor1();
    editor->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    editor->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
    RecordingScriptSink *page = RecordingScriptSink::Of(editor);
    // Every script goes unanswered, the body read included.
    page->Answer = [](const QString &) { return std::nullopt; };
    // Set directly, so the check below shows the failed save left it set.
    window->htmlChanged = true;
    writeFile("page.html", "<p>old</p>\n");
    QGuiApplication::clipboard()->setText("kept");
    dialogs->PopupChoices = {target};
    dialogs->SaveFiles = {path("page.html")};

    click(window->mxButton_Save());

    QCOMPARE(dialogs->Messages, QStringList({Window_Main::PageUnreadableMessage()}));
    // The content read may take long on a large page, but not for ever.
    QCOMPARE(page->LastTimeoutMs, Window_Main::kDocumentReadMs);
    QCOMPARE(readFile(path("page.html")), QByteArray("<p>old</p>\n"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(window->htmlChanged);
}

void TestDocumentCommands::unreadablePageIsNotPreviewedEmpty()
{
    // A page editor that gives no answer in time: the preview says so,
    // never shows an empty page for it.
    TesseraEditor *editor = window->TesseraEditor1();
    editor->JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    editor->JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
    RecordingScriptSink::Of(editor)->Answer = [](const QString &) { return std::nullopt; };

    // Opening the preview tab reads the page.
    click(window->mxButton_Tab_Preview());

    QCOMPARE(dialogs->Messages, QStringList({Window_Main::PreviewUnreadableMessage()}));
    // No preview file was made.
    QCOMPARE(window->PreviewFile(), QString());
}

void TestDocumentCommands::closingAndExitCodes_data()
{
    QTest::addColumn<bool>("byExit");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("closes");

    for (const bool byExit : {false, true}) {
        const QByteArray how = byExit ? "File > Exit" : "close";
        // A Cancel is queued but must not be used, since nothing changed.
        QTest::newRow(how + ", unchanged") << byExit << false << int(Answer::Cancel) << false << true;
        QTest::newRow(how + ", changed, Save") << byExit << true << int(Answer::Action) << true << true;
        QTest::newRow(how + ", changed, Don't Save")
            << byExit << true << int(Answer::Alternate) << true << true;
        QTest::newRow(how + ", changed, Cancel") << byExit << true << int(Answer::Cancel) << true
                                                 << false;
    }
}

void TestDocumentCommands::closingAndExitCodes()
{
    QFETCH(bool, byExit);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, asks);
    QFETCH(bool, closes);

    if (changed) {
        type("<p>typed</p>");
    }
    dialogs->Answers = {Answer(answer)};
    dialogs->SaveFiles = {path("saved.html")};
    // Queued with a zero delay, so the close or quit runs inside the exec below.
    QTimer::singleShot(0, this, [this, byExit]() {
        if (byExit) {
            MainMenuBar::Instance()->Item("FileQuit")->trigger();
        } else {
            window->close();
        }
    });
    // Still running after the request: leave the loop with another code.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // If closing has not ended the loop within 200 ms, exec returns 3 instead.
    connect(&giveUp, &QTimer::timeout, []() { QCoreApplication::exit(3); });
    giveUp.start(200);
    // A completed close is expected to end the loop with 0.
    const int code = App::Instance()->exec();
    giveUp.stop();

    QCOMPARE(code, closes ? 0 : 3);
    QCOMPARE(dialogs->Asked, asks ? QStringList({Window_Main::CloseQuestion()}) : QStringList());
    // The save dialog is answered only after the question and only with Save.
    QCOMPARE(QFileInfo::exists(path("saved.html")), answer == int(Answer::Action) && asks);
    // A close that was cancelled must leave the application not quitting.
    QVERIFY(!App::Instance()->IsQuitting() || closes);
    if (closes) {
        QTRY_VERIFY(window.isNull());
    } else {
        QVERIFY(window->isVisible());
        // A cancelled close keeps the window and its unsaved flag.
        QVERIFY(window->htmlChanged);
    }
}

PAGELOOM_APP_TEST_MAIN(TestDocumentCommands)
#include "tst_DocumentCommands.moc"
