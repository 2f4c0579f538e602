// The base web-view control's logic, with a recording script sink in place
// of the page.
#include "framework/MonotonicClock.h"
#include "support/AppTestMain.h"
#include "support/ProbeControl.h"
#include "support/RecordingScriptSink.h"
#include "support/TestDialogs.h"

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

using Levels = TesseraDesktopControl::MessageLevels;
using Road = RecordingScriptSink::Road;

namespace {
QString packet(const QString &name, const QString &content)
{
    return QStringLiteral("{\"name\" : \"") + name + QStringLiteral("\",\"content\" : ") + content
           + QLatin1Char('}');
}
} // namespace

// Runs each test against ProbeControl and the recording sink. mNow is the fake time that
// MonotonicClock reads through the lambda installed in initTestCase. Only advance() changes it, so
// it only grows and carries over from one test function to the next.
class TestDesktopControl : public QObject
{
    Q_OBJECT

    double mNow = 0;

    // Moves the fake clock on by a number of ticks.
    void advance(double ticks) { mNow += ticks * 1000000.0 / 60.0; }

private slots:
    // Install the sink before any control exists, so that RecordingScriptSink::Last() and Of()
    // return the sink the newest control received. The clock source captures this, so
    // cleanupTestCase must clear it before the test object is destroyed.
    void initTestCase()
    {
        RecordingScriptSink::Install();
        MonotonicClock::SetSourceForTesting([this] { return mNow; });
    }
    void cleanupTestCase()
    {
        // Removes both hooks. Leaving the clock lambda installed would keep a capture of a test
        // object that no longer exists.
        RecordingScriptSink::Uninstall();
        MonotonicClock::SetSourceForTesting(nullptr);
    }

    // Each row pairs an input with EscapeString's exact output. Backslash, double quote and
    // apostrophe each gain a backslash, and every line end becomes the two characters backslash r.
    void escapeString_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("plain") << "plain text" << "plain text";
        // The input holds backslash, quote, apostrophe, CR and LF. CR LF counts as one line end,
        // so these five characters produce four escapes.
        QTest::newRow("all five") << "\\\"'\r\n" << "\\\\\\\"\\'\\r";
        QTest::newRow("lone CR") << "a\rb" << "a\\rb";
        // A lone LF also becomes backslash r, not backslash n.
        QTest::newRow("lone LF") << "a\nb" << "a\\rb";
        QTest::newRow("CR LF") << "a\r\nb" << "a\\rb";
        QTest::newRow("two line ends") << "a\n\nb" << "a\\r\\rb";
        // LF followed by CR is not treated as a pair, so it gives two escapes, unlike CR LF.
        QTest::newRow("LF CR is two") << "a\n\rb" << "a\\r\\rb";
        // Characters outside ASCII, including U+2028, pass through without escaping.
        QTest::newRow("non-ASCII kept") << "Gr\u00f6\u00dfe \u2028" << "Gr\u00f6\u00dfe \u2028";
    }
    void escapeString()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TesseraDesktopControl::EscapeString(input), expected);
    }

    // Checks only the shape, which is exactly 25 ASCII letters, and that two calls in a row return
    // different values.
    void generateUUID()
    {
        const QString first = TesseraDesktopControl::GenerateUUID();
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z]{25}$")).match(first).hasMatch());
        QVERIFY(first != TesseraDesktopControl::GenerateUUID());
    }

    // WrapScript places the script inside a 13-line try block. Its catch branches report back to
    // the host through triggerServerEvent('exception', ...).
    void wrapTemplate()
    {
        // The script ends with the template's own mark text. This shows that substitution runs
        // once and the inserted script is not scanned again.
        const QString wrapped = TesseraDesktopControl::WrapScript(QStringLiteral("go(); // ##JS##"));
        const QStringList lines = wrapped.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.at(0), QStringLiteral("try {"));
        // Only the first mark is replaced, the script unchanged.
        QCOMPARE(lines.at(1), QStringLiteral("    go(); // ##JS##"));
        QCOMPARE(lines.at(4),
                 QStringLiteral("        triggerServerEvent('exception',['type',e.linenumber,"
                                "e.message,e.stack]);"));
        QCOMPARE(lines.at(10),
                 QStringLiteral("        triggerServerEvent('exception',['unknown',e.linenumber,"
                                "e.message, e.stack]);"));
        QCOMPARE(lines.at(12), QStringLiteral("}"));
    }

    // Follows the ready handshake. Scripts queue until the page sends ready. The flush then sends
    // the set-up script and the joined queue. Only the later ui request makes the control ready.
    void queueUntilReady()
    {
        ProbeControl control;
        // Framework holds the set-up script that the probe gives the control for the ready flush.
        control.Framework = QStringLiteral("setUp();");
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        control.ExecuteJS(QStringLiteral("one();"));
        // The parts of a list are joined with no separator into one queued script, so "two(" and
        // ");" become "two();".
        control.ExecuteJS(QStringList{QStringLiteral("two("), QStringLiteral(");")});
        // Forced: at once, the queue untouched.
        control.ExecuteJS(QStringLiteral("now();"), true);
        // Queued scripts stay unwrapped in the buffer and also reach the sink on its queued road.
        // The forced call skips both and goes wrapped on the at-once road.
        QCOMPARE(control.Buffer(), (QStringList{"one();", "two();"}));
        QCOMPARE(sink->Scripts(Road::Queued), (QStringList{"one();", "two();"}));
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 QStringList{TesseraDesktopControl::WrapScript(QStringLiteral("now();"))});

        sink->Clear();
        // The ready request sends exactly three scripts: the set-up, then the whole buffer joined
        // and wrapped once, then a script that asks the page to call back with ui ready.
        control.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        const QStringList sent = sink->Scripts(Road::AtOnce);
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent.at(0).endsWith(TesseraDesktopControl::WrapScript(QStringLiteral("setUp();"))));
        // Code that hooks document.body.onblur comes before the probe's Framework text, inside the
        // same try block.
        QVERIFY(sent.at(0).startsWith(QStringLiteral("try {\n    document.body.onblur")));
        QCOMPARE(sent.at(1), TesseraDesktopControl::WrapScript(QStringLiteral("one();two();")));
        QVERIFY(sent.at(2).contains(QStringLiteral("executeInHost('ui','ready')")));
        QVERIFY(control.Buffer().isEmpty());
        // After the flush the buffer is empty, but the control is still not ready, because it
        // waits for the page's ui reply.
        QVERIFY(!control.isReady());

        // Sent between the ready flush and ui: runs before the control turns ready.
        sink->Clear();
        // Once the flush has happened, scripts no longer queue even though isReady is false.
        // late() goes wrapped on the at-once road, ahead of the script that hides #loader.
        control.ExecuteJS(QStringLiteral("late();"));
        control.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 (QStringList{TesseraDesktopControl::WrapScript(QStringLiteral("late();")),
                              QStringLiteral("$('#loader').css('display','none');")}));
        // ui ready raises UIReady and then ControlReady, in that order, as the last two events.
        QCOMPARE(control.Events.mid(control.Events.size() - 2),
                 (QStringList{"UIReady", "ControlReady"}));
        QVERIFY(control.isReady());

        // Once ready: wrapped at once; ready and ui are ignored.
        sink->Clear();
        control.ExecuteJS(QStringLiteral("after();"));
        // When the control is already ready, a repeated ready or ui request sends nothing and
        // raises no second UIReady.
        control.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        control.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 QStringList{TesseraDesktopControl::WrapScript(QStringLiteral("after();"))});
        QCOMPARE(control.Events.count(QStringLiteral("UIReady")), 1);
    }

    // With an empty buffer, the ready flush leaves out the joined-queue script, so only two
    // at-once scripts go out.
    void emptyQueueSendsNothing()
    {
        ProbeControl control;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        control.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        QCOMPARE(sink->Scripts(Road::AtOnce).size(), 2); // set-up, then the ui request
        // A ui call before any ready call makes the control ready all the same.
        ProbeControl other;
        // Without an earlier ready request no set-up runs, yet ui on its own still sets the
        // control ready.
        other.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        QVERIFY(other.isReady());
        QVERIFY(!other.Events.contains(QStringLiteral("SetupJavascriptFramework")));
    }

    void destroyedWhileFocusedIsQuiet()
    {
        QWidget window;
        auto *control = new ProbeControl(&window);
        control->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        control->setFocus();
        // QTRY_VERIFY processes events until focus arrives or it times out, because activation and
        // focus are delivered through the event loop.
        QTRY_VERIFY(control->hasFocus());
        int lost = 0;
        // The receiver is the window, which outlives the control, so the connection still exists
        // while the control is being destroyed.
        QObject::connect(control, &TesseraDesktopControl::focusLost, &window, [&lost] { ++lost; });
        // The focus leaves with the control, which must not report it half gone.
        delete control;
        QCOMPARE(lost, 0);
    }

    // A page tells of its focus after the fact: the report counts only
    // while the keys are still in the control, shown.
    void focusReportCountsWithTheKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("events");
        // A bodyFocus report turns into FocusReceived only if the control still has focus and is
        // visible. If focus is elsewhere or the control is hidden, the report is dropped.
        QTest::newRow("in the control") << "control" << QStringList{"FocusReceived"};
        QTest::newRow("in another control") << "other" << QStringList();
        QTest::newRow("in the control, hidden since") << "hidden" << QStringList();
    }
    void focusReportCountsWithTheKeys()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, events);
        QWidget window;
        auto *control = new ProbeControl(&window);
        control->setFocusPolicy(Qt::StrongFocus);
        auto *other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        // The hidden row gives the control focus first and hides it afterwards, so the report
        // arrives while the control is hidden.
        QWidget *const focused = keys == QLatin1String("other") ? other : control;
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());
        if (keys == QLatin1String("hidden")) {
            control->hide();
        }
        // Clears the events raised by the focus changes themselves, so only the reaction to the
        // report is compared.
        control->Events.clear();
        control->JavaScriptRequest(QStringLiteral("event"), {packet("bodyFocus", "[]")});
        QCOMPARE(control->Events, events);
    }

    // setIsReady raises UIReady only on a change from false to true, so false followed by true
    // twice gives one event.
    void readySetterRaisesOnce()
    {
        ProbeControl control;
        control.setIsReady(false);
        control.setIsReady(true);
        control.setIsReady(true);
        QCOMPARE(control.Events, QStringList{QStringLiteral("UIReady")});
    }

    // Each row sends one event packet. A level of -1 means no message is expected. Otherwise
    // exactly one message must appear, with that level and that text.
    void packets_data()
    {
        QTest::addColumn<QString>("packet");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("level"); // -1: no message
        QTest::addColumn<QString>("message");

        // An empty packet or an empty object raises nothing and logs nothing.
        QTest::newRow("empty") << "" << QStringList() << -1 << "";
        QTest::newRow("braces") << "{}" << QStringList() << -1 << "";
        // A name the control does not handle itself goes to ExecuteEvent, with the content as
        // compact JSON text.
        QTest::newRow("subclass event") << packet("x", "[]") << QStringList{"ExecuteEvent x []"}
                                        << -1 << "";
        // Object content keeps its key order, b before a, rather than being sorted.
        QTest::newRow("object content") << packet("x", "{\"b\":1,\"a\":2}")
                                        << QStringList{"ExecuteEvent x {\"b\":1,\"a\":2}"} << -1
                                        << "";
        QTest::newRow("null content") << packet("x", "null")
                                      << QStringList{"ExecuteEvent x null"} << -1 << "";
        // Text that fails to parse gives the "not a valid JSON string" message, followed by the
        // raw packet.
        QTest::newRow("not JSON") << "{\"name\" : \"a\"b\",\"content\" : []}" << QStringList()
                                  << int(Levels::InvalidPacket)
                                  << "eventContent is not a valid JSON string: {\"name\" : "
                                     "\"a\"b\",\"content\" : []}";
        // Parsed JSON without a name or content, a top-level array, or content that is a string or
        // a number gives "Invalid JSON packet received" instead.
        QTest::newRow("no content") << "{\"name\":\"x\"}" << QStringList()
                                    << int(Levels::InvalidPacket)
                                    << "Invalid JSON packet received: {\"name\":\"x\"}";
        QTest::newRow("no name") << "{\"content\":[]}" << QStringList()
                                 << int(Levels::InvalidPacket)
                                 << "Invalid JSON packet received: {\"content\":[]}";
        QTest::newRow("array packet") << "[1]" << QStringList() << int(Levels::InvalidPacket)
                                      << "Invalid JSON packet received: [1]";
        QTest::newRow("string content") << packet("x", "\"s\"") << QStringList()
                                        << int(Levels::InvalidPacket)
                                        << "Invalid JSON packet received: " + packet("x", "\"s\"");
        // Even a handled name such as resize is rejected when its content is a number rather than
        // an array.
        QTest::newRow("number content") << packet("resize", "5") << QStringList()
                                        << int(Levels::InvalidPacket)
                                        << "Invalid JSON packet received: " + packet("resize", "5");
        // Console messages carry the content as JSON text with its key order kept. The level
        // follows the suffix: log, warn or error.
        QTest::newRow("console log keeps key order")
            << packet("consolelog", "{\"0\":\"a\",\"1\":{\"z\":1,\"y\":2}}") << QStringList()
            << int(Levels::Log) << "{\"0\":\"a\",\"1\":{\"z\":1,\"y\":2}}";
        QTest::newRow("console warn") << packet("consolewarn", "{}") << QStringList()
                                      << int(Levels::Warning) << "{}";
        // Non-ASCII characters in the content stay as characters and are not escaped.
        QTest::newRow("console error") << packet("consoleerror", "{\"0\":\"\u00e4\"}")
                                       << QStringList() << int(Levels::Error)
                                       << "{\"0\":\"\u00e4\"}";
        // Null content on a console name produces no message at all.
        QTest::newRow("console null is quiet") << packet("consolelog", "null") << QStringList()
                                               << -1 << "";
        // An exception report is logged at ScriptException, with the array content as the text.
        QTest::newRow("exception") << packet("exception", "[\"type\",null,\"m\",\"s\"]")
                                   << QStringList() << int(Levels::ScriptException)
                                   << "[\"type\",null,\"m\",\"s\"]";
        // resize with array content raises Resized, and bodyBlur raises FocusLost. Neither one
        // logs a message.
        QTest::newRow("resize") << packet("resize", "[12.5]") << QStringList{"Resized"} << -1
                                << "";
        QTest::newRow("blur") << packet("bodyBlur", "[]") << QStringList{"FocusLost"} << -1 << "";
    }
    // Messages holds pairs of level and text. Only the first pair is examined, after the count is
    // known to be one.
    void packets()
    {
        QFETCH(QString, packet);
        QFETCH(QStringList, events);
        QFETCH(int, level);
        QFETCH(QString, message);
        ProbeControl control;
        control.JavaScriptRequest(QStringLiteral("event"), {packet});
        QCOMPARE(control.Events, events);
        if (level < 0) {
            QVERIFY(control.Messages.isEmpty());
        } else {
            QCOMPARE(control.Messages.size(), 1);
            QCOMPARE(int(control.Messages.first().first), level);
            QCOMPARE(control.Messages.first().second, message);
        }
    }

    // The repeat filter drops a packet identical to the last accepted one when it arrives within
    // 19 ticks. Twenty ticks after the accepted packet, the same packet passes again.
    void repeatFilter()
    {
        ProbeControl control;
        const auto send = [&](const QString &p) {
            control.JavaScriptRequest(QStringLiteral("event"), {p});
        };
        send(packet("x", "[1]"));
        // advance(19) moves the fake clock on by 19 × 1000000 / 60, about 316667 units.
        advance(19);
        send(packet("x", "[1]")); // a repeat within 19 ticks: dropped
        advance(1);
        // Time is measured from the accepted packet, not the dropped one: 19 + 1 = 20 ticks since
        // the first send.
        send(packet("x", "[1]")); // 20 ticks after the one accepted: passes
        QCOMPARE(control.Events.size(), 2);

        // Each differs from the one before: all pass.
        control.Events.clear();
        // Only an immediate repeat is filtered, so alternating names all pass even inside the
        // window.
        send(packet("bodyBlur", "[]"));
        send(packet("resize", "[1]"));
        send(packet("bodyBlur", "[]"));
        QCOMPARE(control.Events, (QStringList{"FocusLost", "Resized", "FocusLost"}));

        // A bad packet that repeats is reported once.
        send(QStringLiteral("nope"));
        // The filter also covers invalid packets, so a repeated bad packet is reported only once.
        send(QStringLiteral("nope"));
        QCOMPARE(control.MessagesAt(Levels::InvalidPacket).size(), 1);
    }

    // An event request with no arguments and an unknown request name both send nothing and raise
    // nothing.
    void otherRequests()
    {
        ProbeControl control;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        control.JavaScriptRequest(QStringLiteral("event"), {});
        control.JavaScriptRequest(QStringLiteral("unknown"), {QStringLiteral("x")});
        QVERIFY(control.Events.isEmpty());
        QVERIFY(sink->Entries.isEmpty());
        // A support request before readiness sends one script that starts with $(document).ready(.
        // Once the control is ready, the same request sends nothing more.
        control.JavaScriptRequest(QStringLiteral("support"), {QStringLiteral("1")});
        QCOMPARE(sink->Scripts(Road::AtOnce).size(), 1);
        QVERIFY(sink->Scripts(Road::AtOnce).first().startsWith(QStringLiteral("$(document).ready(")));
        control.setIsReady(true);
        control.JavaScriptRequest(QStringLiteral("support"), {QStringLiteral("1")});
        QCOMPARE(sink->Scripts(Road::AtOnce).size(), 1);
    }

    // Open writes the page to a file and loads it through the sink. A second Open neither writes
    // nor loads again.
    void pageAssembly()
    {
        ProbeControl control;
        // The control's name becomes the id of the body div checked below.
        control.SetName(QStringLiteral("TesseraEditor1"));
        control.Header = QStringLiteral("<meta name='probe'>");
        control.Body = QStringLiteral("<p>body</p>");
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        control.Open();
        control.Open(); // once only
        QCOMPARE(sink->Loads.size(), 1);
        QCOMPARE(sink->Loads.first(), QUrl::fromLocalFile(control.PageFile()));
        QCOMPARE(control.Events, QStringList{QStringLiteral("Opening")});

        QFile file(control.PageFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        // The page starts from a template whose #HEAD# and #CONTENT# marks must all be replaced,
        // and it includes the bundled jQuery.
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(page.contains(QStringLiteral("jQuery v2.1.1")));
        QVERIFY(!page.contains(QStringLiteral("#HEAD#")));
        QVERIFY(!page.contains(QStringLiteral("#CONTENT#")));
        // Header first, then the bridge, console and resize scripts, the overlay style last.
        const qsizetype header = page.indexOf(control.Header);
        const qsizetype bridge = page.indexOf(QStringLiteral("window.triggerServerEvent = "));
        const qsizetype console = page.indexOf(QStringLiteral("function initConsole()"));
        const qsizetype resize = page.indexOf(QStringLiteral("$(window).resize("));
        const qsizetype overlay = page.indexOf(QStringLiteral("<style>#loader {"));
        // indexOf returns -1 for missing text, so header > 0 plus the rising chain proves every
        // piece is present and in this order before </head>.
        QVERIFY(header > 0 && header < bridge && bridge < console && console < resize
                && resize < overlay && overlay < page.indexOf(QStringLiteral("</head>")));
        // The body sits in an absolutely positioned div that fills the view. It is followed by the
        // loader overlay with its ring of four divs.
        QVERIFY(page.contains(
            QStringLiteral("<div id='TesseraEditor1' style='z-index:1;position:absolute;top:0;"
                           "left:0;width:100%;height:100%;overflow:hidden;'><p>body</p></div>"
                           "<div id='loader'><div id='loader_content'><div class='lds-ring'>"
                           "<div></div><div></div><div></div><div></div></div></div></div>")));
        // Open logs its progress at the Log level, from "Setting up temporary file" through
        // "Raising Open.".
        const QStringList progress = control.MessagesAt(Levels::Log);
        QCOMPARE(progress.first(), QStringLiteral("Setting up temporary file"));
        QCOMPARE(progress.last(), QStringLiteral("Raising Open."));
    }

    void contentMarkInHeader()
    {
        // Only the first mark is replaced, and the head goes in first.
        ProbeControl control;
        // After the header is inserted, its #CONTENT# mark is the first one in the page. The body
        // div replaces that mark, and the template's own mark in body stays literal.
        control.Header = QStringLiteral("<!--#CONTENT#-->");
        control.Body = QStringLiteral("BODY");
        control.Open();
        QFile file(control.PageFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        // The header's HTML comment now wraps the div, and body still shows the raw mark.
        QVERIFY(page.contains(QStringLiteral("<!--<div id=")));
        QVERIFY(page.contains(QStringLiteral("<body>#CONTENT#</body>")));
    }

    // Each row asks CancelLoad whether to block a navigation, given the ready state, target, frame
    // kind and whether the user clicked. opened lists URLs handed to the desktop, and events lists
    // the events raised.
    void loadPolicy_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("url"); // "PAGE" stands for the page file
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<bool>("cancels");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("events");
        const QStringList none;
        // While the control is coming up, the main frame may load only the page file, with or
        // without a query. Any other target is cancelled.
        QTest::newRow("coming up: the page") << false << "PAGE" << true << false << false << none << none;
        QTest::newRow("coming up: the page, asked again")
            << false << "PAGE?v=2" << true << false << false << none << none;
        QTest::newRow("coming up: a web address")
            << false << "https://example.org/" << true << false << true << none << none;
        QTest::newRow("coming up: another local file")
            << false << "file:///etc/hostname" << true << false << true << none << none;
        // Once ready, a local file in the main frame is cancelled and reported as FileDropped
        // instead.
        QTest::newRow("ready: about") << true << "about:blank" << true << false << true << none << none;
        QTest::newRow("ready: a local file arrives as a drop")
            << true << "file:///tmp/a.css" << true << false << true << none
            << QStringList{"FileDropped file:///tmp/a.css"};
        // A fragment jump within the page file is allowed.
        QTest::newRow("ready: a jump within the page")
            << true << "PAGE#top" << true << false << false << none << none;
        QTest::newRow("ready: data") << true << "data:text/html,x" << true << false << true << none
                                     << none;
        // A web address is cancelled whether or not it was clicked. Only a click also opens it on
        // the desktop, and a javascript link is never opened.
        QTest::newRow("ready: a web address a script went to")
            << true << "https://example.org/" << true << false << true << none << none;
        QTest::newRow("ready: a web link clicked")
            << true << "https://example.org/" << true << true << true
            << QStringList{"https://example.org/"} << none;
        QTest::newRow("ready: a mail link clicked")
            << true << "mailto:a@example.org" << true << true << true
            << QStringList{"mailto:a@example.org"} << none;
        QTest::newRow("ready: a script link clicked")
            << true << "javascript:alert(1)" << true << true << true << none << none;
        // Sub-frames are allowed only about:blank. Web pages, local files, data and the page file
        // itself are all cancelled.
        QTest::newRow("frame: a web page") << true << "https://www.example.org/embed/1" << false
                                           << false << true << none << none;
        QTest::newRow("frame: blank") << true << "about:blank" << false << false << false << none
                                      << none;
        QTest::newRow("frame: a local file")
            << true << "file:///etc/hostname" << false << false << true << none << none;
        QTest::newRow("frame: the page itself") << true << "PAGE" << false << false << true << none
                                                << none;
        QTest::newRow("frame: data") << true << "data:text/html,x" << false << false << true
                                     << none << none;
    }
    void loadPolicy()
    {
        QFETCH(bool, ready);
        QFETCH(QString, url);
        QFETCH(bool, mainFrame);
        QFETCH(bool, clicked);
        QFETCH(bool, cancels);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, events);
        // TestDialogs replaces the dialog service so that OpenedUrls is recorded. It is removed at
        // the end so no later test sees it.
        auto *dialogs = TestDialogs::Install();
        ProbeControl control;
        control.Open();
        control.setIsReady(ready);
        control.Events.clear();
        // Replaces the PAGE token with the page file's URL and keeps any suffix such as ?v=2 or
        // #top.
        url.replace(QStringLiteral("PAGE"), QUrl::fromLocalFile(control.PageFile()).toString());
        QCOMPARE(control.CancelLoad(QUrl(url), mainFrame, clicked), cancels);
        QCOMPARE(dialogs->OpenedUrls, opened);
        QCOMPARE(control.Events, events);
        DialogService::Install(nullptr);
    }

    // When the page ends, the control reloads the same file, drops its readiness and raises
    // pageCrashed from the event loop.
    void endedPageLoadsAgain()
    {
        ProbeControl control;
        QSignalSpy crashed(&control, &TesseraDesktopControl::pageCrashed);
        control.Open();
        RecordingScriptSink *page = RecordingScriptSink::Of(&control);
        control.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        control.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        QVERIFY(control.isReady());

        control.PageTerminated();
        QCOMPARE(crashed.count(), 0); // from the event loop, not inside the engine's call
        QCoreApplication::processEvents();
        QCOMPARE(crashed.count(), 1);
        QCOMPARE(page->Loads.size(), 2);
        // The reload uses the same URL as the first load.
        QCOMPARE(page->Loads.at(1), page->Loads.at(0));
        QVERIFY(!control.isReady());
        // Scripts wait for the new page, then run after its set-up.
        control.ExecuteJS(QStringLiteral("later();"));
        // Scripts sent while the new page is coming up go back into the buffer.
        QCOMPARE(control.Buffer(), QStringList{QStringLiteral("later();")});
        control.Events.clear();
        control.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        control.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        QVERIFY(control.isReady());
        QVERIFY(control.Events.contains(QStringLiteral("SetupJavascriptFramework")));
        QVERIFY(control.Events.contains(QStringLiteral("UIReady")));
        QVERIFY(control.Buffer().isEmpty());
        QVERIFY(!control.PageGone());

        // A page that ends again and again with one content is let be.
        control.ContentReplaced();
        // ContentReplaced resets the reload count. After kMaxReloads + 1 ends with no new content,
        // reloading stops and PageGone turns true.
        for (int i = 0; i <= TesseraDesktopControl::kMaxReloads; ++i) {
            control.PageTerminated();
            QCoreApplication::processEvents();
        }
        // Two loads before the loop plus kMaxReloads reloads. The last end in the loop adds no
        // load but still raises pageCrashed, so the crash count is 1 + kMaxReloads + 1.
        QCOMPARE(page->Loads.size(), 2 + TesseraDesktopControl::kMaxReloads);
        QVERIFY(control.PageGone());
        QCOMPARE(crashed.count(), 2 + TesseraDesktopControl::kMaxReloads);
    }

    // Readiness does not reset the count: each page that becomes ready and then ends still counts
    // toward the limit.
    void pageEndingOnItsContentAfterReadinessIsLetBe()
    {
        ProbeControl control;
        control.Open();
        RecordingScriptSink *page = RecordingScriptSink::Of(&control);
        const auto ready = [&control] {
            control.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
            control.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        };
        // Each new page gets ready, takes the content back and ends on it.
        for (int i = 0; i <= TesseraDesktopControl::kMaxReloads; ++i) {
            ready();
            control.PageTerminated();
            QCoreApplication::processEvents();
        }
        // One initial load plus kMaxReloads reloads; the final end is not reloaded.
        QCOMPARE(page->Loads.size(), 1 + TesseraDesktopControl::kMaxReloads);
        QVERIFY(control.PageGone());

        // New content is worth a new page.
        control.ContentReplaced();
        // ContentReplaced clears PageGone and loads the page once more straight away.
        QVERIFY(!control.PageGone());
        QCOMPARE(page->Loads.size(), 2 + TesseraDesktopControl::kMaxReloads);
        ready();
        QVERIFY(control.isReady());
    }

    // NewWindow hands only web addresses to the desktop. The local file and the javascript URL are
    // dropped.
    void newWindowsOpenOnlyDesktopAddresses()
    {
        auto *dialogs = TestDialogs::Install();
        ProbeControl control;
        control.NewWindow(QUrl(QStringLiteral("https://example.org/x")));
        control.NewWindow(QUrl(QStringLiteral("file:///etc/hostname")));
        control.NewWindow(QUrl(QStringLiteral("javascript:alert(1)")));
        QCOMPARE(dialogs->OpenedUrls, QStringList{QStringLiteral("https://example.org/x")});
        DialogService::Install(nullptr);
    }

    void parseHelpers()
    {
        ProbeControl control;
        // The message mixes CRLF, LF and CR line ends, and one header line holds several colons.
        const QString message = QStringLiteral(
            "POST / HTTP/1.1\r\nHost: a: b: c\nPlain\rHost2: x\n\ncontent line\r\n\r\nmore");
        // ParseContent returns the text after the first empty line, up to the next line end.
        // Without an empty line it returns a null string.
        QCOMPARE(control.ParseContent(message, QString()), QStringLiteral("content line"));
        QCOMPARE(control.ParseContent(QStringLiteral("no empty line"), QString()), QString());
        // The request line is not counted. Host keeps only the part before its next colon, and a
        // line with no colon maps to an empty value.
        const QHash<QString, QString> headers = control.ParseHeaders(message);
        QCOMPARE(headers.size(), 3);
        QCOMPARE(headers.value(QStringLiteral("Host")), QStringLiteral("a"));
        // The default "?" would be returned if Plain were missing, so the empty result proves the
        // key exists with an empty value.
        QCOMPARE(headers.value(QStringLiteral("Plain"), QStringLiteral("?")), QString());
        QCOMPARE(headers.value(QStringLiteral("Host2")), QStringLiteral("x"));
    }

    // AddCSSFile and AddJSFile return empty text for null, a missing file or a directory.
    // Otherwise they return a tag pointing at the file's URL.
    void fileMarkup()
    {
        QTemporaryDir folder;
        QFile css(folder.filePath(QStringLiteral("a b.css")));
        QVERIFY(css.open(QIODevice::WriteOnly));
        css.close();
        const QFileInfo cssInfo(css.fileName());
        const QFileInfo missing(folder.filePath(QStringLiteral("missing.js")));
        const QFileInfo dir(folder.path());
        QCOMPARE(ProbeControl::AddCSSFile(nullptr), QString());
        QCOMPARE(ProbeControl::AddJSFile(&missing), QString());
        QCOMPARE(ProbeControl::AddCSSFile(&dir), QString());
        // The space in "a b.css" is expected in whatever form QUrl's toString gives, so the
        // expected href is built the same way.
        QCOMPARE(ProbeControl::AddCSSFile(&cssInfo),
                 QStringLiteral("<link rel='stylesheet' href='")
                     + QUrl::fromLocalFile(cssInfo.absoluteFilePath()).toString()
                     + QStringLiteral("'>"));
        // AddJSFile does not check the extension, so a CSS file still gets a script tag.
        QVERIFY(ProbeControl::AddJSFile(&cssInfo).startsWith(QStringLiteral("<script src='file://")));
    }

    // Non-ASCII characters become HTML entities only when the caption holds a tag; a caption
    // without one passes through unchanged.
    void parseForIcon_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no tag: unchanged") << "a & \u00e4" << false << "a & \u00e4";
        QTest::newRow("icon without picture") << "\u00e4 <icon>" << false << "&auml; <icon>";
        // A tag beginning with fas becomes a Font Awesome i element, with the tag text as its
        // class.
        QTest::newRow("font awesome") << "<fas fa-bold> Bold" << false
                                      << "<i class='fas fa-bold'></i> Bold";
        // Other tags pass through unchanged, and the final character is encoded as well.
        QTest::newRow("other tag kept, last char encoded") << "<b>x</b>\u00e4" << false
                                                           << "<b>x</b>&auml;";
        // An unpaired high surrogate becomes &#65533;, and the tag after it is still found.
        QTest::newRow("lone surrogate still finds the tags")
            << QString(QChar(0xD83D)) + "<fas fa-bold>" << false
            << "&#65533;<i class='fas fa-bold'></i>";
        // With a picture, <icon> becomes an img whose source is the picture as base64 PNG data,
        // sized by the last two arguments.
        QTest::newRow("icon with picture") << "<icon>" << true
                                           << "<img src='data:image/png;base64,";
    }
    void parseForIcon()
    {
        QFETCH(QString, caption);
        QFETCH(bool, withPicture);
        QFETCH(QString, expected);
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString result =
            ProbeControl::ParseForIcon(caption, withPicture ? &picture : nullptr, 16, 16);
        if (withPicture) {
            QVERIFY(result.startsWith(expected));
            QVERIFY(result.endsWith(QStringLiteral("' style='width:16px;height:16px;'>")));
            // Takes the base64 text up to the closing quote and decodes it, to show the data is a
            // valid PNG.
            const QString data = result.mid(expected.size()).section(QLatin1Char('\''), 0, 0);
            QVERIFY(!QImage::fromData(QByteArray::fromBase64(data.toLatin1()), "PNG").isNull());
        } else {
            QCOMPARE(result, expected);
        }
    }

    // Uses plain TesseraDesktopControl rather than ProbeControl, so events and messages go out as
    // signals.
    void ownerReceivesSignals()
    {
        // A control whose subclass does not take the events over hands them to its owner.
        TesseraDesktopControl plain;
        QSignalSpy spy(&plain, &TesseraDesktopControl::debugMessage);
        plain.JavaScriptRequest(QStringLiteral("event"), {QStringLiteral("bad")});
        // The message text is the second signal argument; the first argument is not checked.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(1).toString(),
                 QStringLiteral("eventContent is not a valid JSON string: bad"));
        QSignalSpy events(&plain, &TesseraDesktopControl::executeEvent);
        plain.JavaScriptRequest(QStringLiteral("event"), {packet("x", "{\"b\":1,\"a\":[]}")});
        QCOMPARE(events.size(), 1);
        // executeEvent carries the content as JSON text with its key order kept.
        QCOMPARE(events.first().at(1).toString(), QStringLiteral("{\"b\":1,\"a\":[]}"));
    }
};

// The macro from AppTestMain.h supplies main for this test class.
PAGELOOM_APP_TEST_MAIN(TestDesktopControl)
#include "tst_TesseraDesktopControl.moc"
