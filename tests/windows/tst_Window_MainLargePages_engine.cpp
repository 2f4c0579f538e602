// Large pages in the program's window, with real keys and clicks through
// the engine's input path: keys typed as soon as a large page has opened
// count from the first; keys typed while a long Open or a switch of views
// holds the window are kept for after, and the pointer shows the wait; and
// the copy kept for a renderer that ends holds every edit the program has
// heard of, and comes back when the renderer is ended by its process.
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/TestDialogs.h"
#include "webhost/PageTextScheme.h"
#include "webhost/WebPageScriptSink.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

constexpr int kWaitMs = 120000;

// A page of about bytes of body, in blocks as documentation pages have them.
QByteArray largePage(qsizetype bytes)
{
    QByteArray body;
    for (int n = 1; body.size() < bytes; ++n) {
        body += "<h2>Section " + QByteArray::number(n) + "</h2>\n<p>The <b>first</b> paragraph of "
                "section " + QByteArray::number(n) + " says <i>why</i> and <code>how</code>, with a "
                "<a href=\"https://example.org/" + QByteArray::number(n) + "\">link</a> &amp; more, "
                "as real paragraphs do, to fill a line or two.</p>\n<ul><li>one point</li>"
                "<li>another</li></ul>\n";
    }
    return "<!DOCTYPE html><html><head><title>Large</title></head><body>\n" + body
           + "<p>last words</p>\n</body></html>\n";
}

bool busyPointer()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::BusyCursor;
}

} // namespace

class TestWindowMainLargePages : public QObject
{
    Q_OBJECT

    QPointer<Window_Main> window;
    TestDialogs *dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> folder;

    TesseraEditor *editor() const { return window->TesseraEditor1(); }
    QWidget *keys() const { return editor()->WebView()->focusProxy(); }
    // The test's own reads wait as long as the page takes: a read of the
    // program's that takes long shows a wait, which the test's stand-in
    // for a person would stop at once, and the read would say nothing.
    std::optional<QString> eval(const QString &script) const
    {
        const QString answer = EvaluateLater(*editor(), script, kWaitMs);
        if (answer == QLatin1String("<no answer>")) {
            return std::nullopt;
        }
        return answer;
    }
    // Whether the editing area's text holds text.
    bool shows(const QString &text) const
    {
        return eval(QStringLiteral("String(document.querySelector('.sun-editor-editable')"
                                   ".textContent.indexOf(%1) >= 0)")
                        .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
                                 .mid(1).chopped(1)))
               == std::optional<QString>(QStringLiteral("true"));
    }
    // The program's Open command on a page file of about bytes of body.
    void open(qsizetype bytes)
    {
        const QString path = folder->filePath(QStringLiteral("page-%1.html").arg(bytes));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(largePage(bytes));
        file.close();
        dialogs->PopupChoices = {QStringLiteral("From File")};
        dialogs->OpenFiles = {path};
        QTest::mouseClick(window->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
    }
    // A click into the editing area, then to the end of the page.
    void focusBody()
    {
        QTest::mouseClick(keys(), Qt::LeftButton, {}, QPoint(300, 300));
        QTRY_COMPARE_WITH_TIMEOUT(
            eval(QStringLiteral("String(document.hasFocus() && "
                                "document.activeElement.classList.contains('sun-editor-editable'))")),
            std::optional<QString>(QStringLiteral("true")), kWaitMs);
        QTest::keyClick(keys(), Qt::Key_End, Qt::ControlModifier);
    }
    // The page holds on in its next call of the named function until the
    // test lets it go: it reads a text the host keeps, over and over, until
    // the host drops it.
    QString holdIn(const QString &function)
    {
        const QString key = PageTextScheme::Keep(QStringLiteral("hold"));
        eval(QStringLiteral("(function (owner, name, address) {"
                            "  var held = owner[name];"
                            "  owner[name] = function () {"
                            "    owner[name] = held;"
                            "    var answer = held.apply(this, arguments);"
                            "    for (var n = 0;; ++n) {"
                            "      var request = new XMLHttpRequest();"
                            "      request.open('GET', address + '?' + n, false);"
                            "      try { request.send(); } catch (e) { break; }"
                            "      if (request.status !== 200) break;"
                            "    }"
                            "    return answer;"
                            "  };"
                            "  return true;"
                            "})(%1, '%2', '%3:%4')")
                 .arg(function.section(QLatin1Char('.'), 0, -2), function.section(QLatin1Char('.'), -1),
                      QString::fromLatin1(PageTextScheme::Name()), key));
        return key;
    }
    int historyStep() const
    {
        return eval(QStringLiteral("String(editor.core.history.getCurrentIndex())")).value_or("-1").toInt();
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder->path()));
        dialogs = TestDialogs::Install();
        window = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY_WITH_TIMEOUT(editor()->isReady() && window->TesseraSyntaxEditor_CSS()->isReady(),
                                 kWaitMs);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        focusBody();
    }
    void cleanup()
    {
        if (window) {
            window->htmlChanged = false;
            delete window.data();
        }
        DialogService::Install(nullptr);
        qunsetenv("XDG_STATE_HOME");
    }

    // Keys typed the moment a large page has opened, while its page still
    // lays it out: they count, the history has them, and the copy kept for
    // a renderer that ends holds them.
    void keysRightAfterOpeningCount()
    {
        open(2 * 1000 * 1000);
        QVERIFY(!window->htmlChanged);
        QTest::keyClicks(keys(), QStringLiteral("typed"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("typed")), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(window->htmlChanged, kWaitMs);
        QVERIFY(historyStep() > 0);
        QVERIFY(window->BodyCopy()->contains(QStringLiteral("typed")));
        dialogs->Answers = {DialogService::Answer::Cancel};
        QVERIFY(window->Event_CancelClosing(false));
        QCOMPARE(dialogs->Asked, QStringList{Window_Main::CloseQuestion()});
    }

    // While a long Open holds the window, the pointer shows it and a visible
    // wait can stop it; keys typed meanwhile reach the opened page after.
    void keysWhileALongOpenHoldsTheWindowAreKept()
    {
        const QString hold = holdIn(QStringLiteral("window.replaceContent"));
        dialogs->RealWaits = true;
        bool busyWhileWaiting = false;
        dialogs->OnWait = [&] {
            busyWhileWaiting = busyPointer();
            // Keys go where the desktop puts them: into the wait, once it
            // is the active window.
            QWidget *wait = QApplication::activeModalWidget();
            QVERIFY(wait != nullptr);
            wait->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(wait));
            // Space and Return would press the wait's button.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kept on"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            PageTextScheme::Drop({hold});
        };
        open(1000);
        QCOMPARE(dialogs->Waits, QStringList{WebPageScriptSink::WaitText()});
        QVERIFY(busyWhileWaiting);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("kept on")), kWaitMs);
        QVERIFY(shows(QStringLiteral("last words")));
        QTRY_VERIFY_WITH_TIMEOUT(window->htmlChanged, kWaitMs);
    }

    // The renderer of a large page ended by its process the moment the
    // program hears of a word: the page comes back with the word, as the
    // program heard it, not as it stood some time before.
    void aRendererEndedRightAfterAWordKeepsIt()
    {
        open(2 * 1000 * 1000);
        QTest::keyClicks(keys(), QStringLiteral(" first"));
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("first")), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(window->BodyCopy()->contains(QStringLiteral("first")), kWaitMs);

        const qint64 pid = editor()->WebView()->page()->renderProcessPid();
        QVERIFY(pid > 0);
        // Ended inside the report that brings the word: the copy must have
        // it by then, not at some later pause.
        bool ended = false;
        const QMetaObject::Connection heard =
            connect(editor(), &TesseraEditor::changed, this, [this, pid, &ended] {
                if (!ended && window->BodyCopy()->contains(QStringLiteral(" second"))) {
                    ended = true;
                    ::kill(pid_t(pid), SIGKILL);
                }
            });
        QTest::keyClicks(keys(), QStringLiteral(" second"));
        QTRY_VERIFY_WITH_TIMEOUT(ended, kWaitMs);
        disconnect(heard);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs->Messages.size(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(editor()->isReady(), kWaitMs);
        QVERIFY(editor()->WebView()->page()->renderProcessPid() != pid);
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("first second")), kWaitMs);
        QVERIFY(shows(QStringLiteral("last words")));
        QVERIFY(window->htmlChanged);
    }

    // Leaving the source view of a large page takes long: the pointer shows
    // it, and keys typed meanwhile go into the page once it is back.
    void keysWhileTheViewSwitchesAreKept()
    {
        open(1000);
        const QString codeView =
            QStringLiteral(".se-toolbar button[data-command=\"codeView\"]");
        const auto button = [this, &codeView] {
            const QJsonArray box = QJsonDocument::fromJson(
                                       eval(QStringLiteral("(function (r) { return JSON.stringify("
                                                           "[r.left + 8, r.top + 8]); })("
                                                           "document.querySelector('%1')"
                                                           ".getBoundingClientRect())")
                                                .arg(codeView))
                                           .value_or(QString())
                                           .toUtf8())
                                       .array();
            return QPoint(box.at(0).toInt(), box.at(1).toInt());
        };
        QTest::mouseClick(keys(), Qt::LeftButton, {}, button());
        QTRY_VERIFY_WITH_TIMEOUT(editor()->View() == TesseraEditor::Views::Code, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::overrideCursor() == nullptr, kWaitMs);

        const QString hold = holdIn(QStringLiteral("editor.core._setCodeDataToEditor"));
        QTest::mouseClick(keys(), Qt::LeftButton, {}, button());
        QTRY_VERIFY_WITH_TIMEOUT(busyPointer(), kWaitMs);
        QTest::keyClicks(keys(), QStringLiteral("kept"));
        PageTextScheme::Drop({hold});
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::overrideCursor() == nullptr, kWaitMs);
        QCOMPARE(editor()->View(), TesseraEditor::Views::WYSIWYG);
        QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("kept")), kWaitMs);
    }
};

PAGELOOM_APP_TEST_MAIN(TestWindowMainLargePages)
#include "tst_Window_MainLargePages_engine.moc"
