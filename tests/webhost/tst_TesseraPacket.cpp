// What the pages send, read safely: packets that are no JSON the host takes
// are reported and dropped, numbers beyond the range are clamped, and deep
// nesting never reaches the recursive readers; through the whole bridge of
// both editors.
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/ProbeControl.h"
#include "support/RecordingScriptSink.h"
#include "support/SyntaxEditorProbe.h"
#include "webhost/TesseraPacket.h"

using JSON = TesseraPacket::JSON;
using Levels = TesseraDesktopControl::MessageLevels;

namespace {

// Rows below expect every number past this bound, from 2^53 up to 1e300 and past the 64-bit
// ranges, to land on it or on its negation. The bound is symmetric: int64's minimum also becomes
// -kMax.
constexpr qint64 kMax = TesseraPacket::kMaxInteger;

// Builds {"name" : "N","content" : C}. N goes in unescaped, so names must hold no quote or
// backslash, and C must already be JSON text. packet("x", "[1]") gives {"name" : "x","content" :
// [1]}, one object level above the content's own depth.
QString packet(const QString &name, const QString &content)
{
    return QStringLiteral("{\"name\" : \"") + name + QStringLiteral("\",\"content\" : ") + content
           + QLatin1Char('}');
}

// Arrays nested depth deep around inner.
QString nested(int depth, const QString &inner = QString())
{
    // nested(2, "1") gives [[1]]. With no inner text the innermost array is empty, so nested(3) is
    // [[[]]], three levels deep.
    return QString(depth, QLatin1Char('[')) + inner + QString(depth, QLatin1Char(']'));
}

} // namespace

class TestTesseraPacket : public QObject
{
    Q_OBJECT

private slots:
    // Each packet goes to a control of its own, so none is a repeat.
    void initTestCase() { RecordingScriptSink::Install(); }
    void cleanupTestCase() { RecordingScriptSink::Uninstall(); }

    void integers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("expected"); // -1 with isNumber false: none
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("integer") << "42" << qint64(42) << true;
        QTest::newRow("negative") << "-7" << qint64(-7) << true;
        // Fractions are cut toward zero, not rounded down: -1.9 gives -1, not -2, and 1e-300 gives
        // 0.
        QTest::newRow("fraction cut toward zero") << "1.9" << qint64(1) << true;
        QTest::newRow("negative fraction") << "-1.9" << qint64(-1) << true;
        QTest::newRow("largest exact") << "9007199254740991" << kMax << true;
        // 2^53 is the first integer past the bound, and it clamps like any larger value.
        QTest::newRow("one past") << "9007199254740992" << kMax << true;
        QTest::newRow("int64 max") << "9223372036854775807" << kMax << true;
        QTest::newRow("int64 min") << "-9223372036854775808" << -kMax << true;
        QTest::newRow("uint64 max") << "18446744073709551615" << kMax << true;
        QTest::newRow("beyond uint64") << "18446744073709551616" << kMax << true;
        QTest::newRow("huge") << "1e300" << kMax << true;
        QTest::newRow("huge negative") << "-1e300" << -kMax << true;
        QTest::newRow("tiny") << "1e-300" << qint64(0) << true;
        // A string, a boolean and null give no integer at all; the digits inside "5" are not read.
        QTest::newRow("string") << "\"5\"" << qint64(-1) << false;
        QTest::newRow("boolean") << "true" << qint64(-1) << false;
        QTest::newRow("null") << "null" << qint64(-1) << false;
    }
    void integers()
    {
        QFETCH(QString, json);
        QFETCH(qint64, expected);
        QFETCH(bool, isNumber);
        // Integer takes a value that is already parsed, so these rows test clamping apart from
        // Parse's depth and range checks.
        const std::optional<qint64> value = TesseraPacket::Integer(JSON::parse(json.toStdString()));
        QCOMPARE(value.has_value(), isNumber);
        if (isNumber) {
            QCOMPARE(*value, expected);
        }
        // These checks do not depend on the row. NaN has no side and becomes 0, and each infinity
        // clamps to the bound on its own side.
        QCOMPARE(TesseraPacket::ClampToInteger(std::nan("")), qint64(0));
        QCOMPARE(TesseraPacket::ClampToInteger(HUGE_VAL), kMax);
        QCOMPARE(TesseraPacket::ClampToInteger(-HUGE_VAL), -kMax);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("packet") << packet("x", "[1,\"a\"]") << true;
        // Text that ends inside the object is refused outright.
        QTest::newRow("not JSON") << "{\"name\" : " << false;
        // 1e999 is beyond double's range. The packet is refused, not read as infinity and clamped,
        // even when the number sits deep inside objects and arrays.
        QTest::newRow("out of range") << packet("x", "[1e999]") << false;
        QTest::newRow("out of range, negative, deep inside")
            << packet("x", "{\"a\":[{\"b\":-1e999}]}") << false;
        // Parse takes a bare array here, not only a packet object, so the depth counted is that of
        // the whole text. Exactly kMaxDepth levels are taken, and one more is refused.
        QTest::newRow("at the depth bound") << nested(TesseraPacket::kMaxDepth) << true;
        QTest::newRow("one deeper") << nested(TesseraPacket::kMaxDepth + 1) << false;
        // Wrapped by packet, this is 60001 levels. Objects nest as well, so a depth rule that
        // counted only brackets would let the next row through.
        QTest::newRow("60000 deep") << packet("x", nested(60000)) << false;
        QTest::newRow("60000 deep objects")
            << QString("{\"a\":").repeated(60000) + "1" + QString(60000, '}') << false;
        // The content is an array holding one string: 60000 '[' then an escaped quote and a '{'.
        // All of it is inside the string, so the depth count must skip string contents and their
        // escapes for this packet to be taken.
        QTest::newRow("brackets inside strings do not count")
            << packet("x", "[\"" + QString(60000, '[') + "\\\"{\"]") << true;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QCOMPARE(TesseraPacket::Parse(text.toStdString()).has_value(), taken);
    }

    // A packet the host does not take is reported at the invalid-packet
    // level and dropped; nothing throws out of the handler.
    void hostReportsAndDrops_data()
    {
        QTest::addColumn<QString>("packet");
        QTest::newRow("out of range") << packet("x", "[1e999]");
        QTest::newRow("out of range in a console call") << packet("consolelog", "{\"0\":1e999}");
        QTest::newRow("60000 deep") << packet("x", nested(60000));
        QTest::newRow("60000 deep in an exception") << packet("exception", nested(60000));
    }
    void hostReportsAndDrops()
    {
        QFETCH(QString, packet);
        ProbeControl control;
        // The packet arrives as the single argument of an event request, as the page sends it.
        control.JavaScriptRequest(QStringLiteral("event"), {packet});
        // The refused packet raises no event.
        QCOMPARE(control.Events, QStringList());
        // The message quotes the packet unchanged after a fixed prefix, and appears once.
        QCOMPARE(control.MessagesAt(Levels::InvalidPacket),
                 QStringList{QStringLiteral("eventContent is not a valid JSON string: ") + packet});
    }

    void pageEditorPackets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("raised");
        // 1e300 is finite, so it clamps and the selection change is still raised. 1e999 is not, so
        // the whole packet is dropped and nothing is raised.
        QTest::newRow("selection far beyond the range")
            << "onSelChange" << "[1e300,-1e300]" << QStringList{"SelectionChanged"};
        QTest::newRow("selection beyond int64")
            << "onSelChange" << "[18446744073709551615,-9223372036854775809]"
            << QStringList{"SelectionChanged"};
        QTest::newRow("selection out of range") << "onSelChange" << "[1e999,0]" << QStringList();
        // packet adds one object level, so kMaxDepth - 1 arrays make the whole text exactly
        // kMaxDepth deep, the deepest Parse takes.
        QTest::newRow("change within the depth bound")
            << "onChange" << nested(TesseraPacket::kMaxDepth - 1) << QStringList{"Changed"};
        QTest::newRow("change 60000 deep") << "onChange" << nested(60000) << QStringList();
        QTest::newRow("view with a huge number") << "onViewChange" << "[1e308]"
                                                 << QStringList{"ViewChanged"};
    }
    void pageEditorPackets()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QStringList, raised);
        TesseraEditor editor;
        QStringList seen;
        // Each signal appends its name, so comparing with raised also checks the order and that
        // each signal comes once.
        connect(&editor, &TesseraEditor::changed, this, [&] { seen << "Changed"; });
        connect(&editor, &TesseraEditor::viewChanged, this, [&] { seen << "ViewChanged"; });
        connect(&editor, &TesseraEditor::selectionChanged, this, [&] { seen << "SelectionChanged"; });
        editor.JavaScriptRequest(QStringLiteral("event"), {packet(name, content)});
        QCOMPARE(seen, raised);
    }

    void styleSheetEditorPackets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<qint64>("selStart");
        QTest::addColumn<qint64>("selLength");
        // Builds a changeFold content whose second element is a JSON string holding another
        // object. fold("1", "2") gives ["add","{\"start\":{\"row\":1},\"end\":{\"row\":2}}"], so
        // the rows are read from a second parse of that inner text.
        const auto fold = [](const QString &start, const QString &end) {
            return "[\"add\",\"{\\\"start\\\":{\\\"row\\\":" + start + "},\\\"end\\\":{\\\"row\\\":"
                   + end + "}}\"]";
        };
        // The expected length is the clamped end minus the clamped start: -kMax - kMax = -2*kMax.
        // That still fits in qint64, since kMax is far below half its range.
        QTest::newRow("selection far beyond the range")
            << "selectionstate" << "[1e300,-1e300]" << QStringList{"SelChange"} << kMax
            << -2 * kMax;
        QTest::newRow("selection beyond int64")
            << "selectionstate" << "[-9223372036854775809,18446744073709551615]"
            << QStringList{"SelChange"} << -kMax << 2 * kMax;
        // An end beyond double's range drops the packet, so no event is recorded and the selection
        // keeps a start of 0 and a length of 0.
        QTest::newRow("selection out of range")
            << "selectionstate" << "[0,1e999]" << QStringList() << qint64(0) << qint64(0);
        // The breakpoint row is reported clamped: -1e300 becomes -kMax in the event text.
        QTest::newRow("breakpoint beyond the range")
            << "addBreakpoint" << "[-1e300]" << QStringList{"BreakpointAdded " + QString::number(-kMax)}
            << qint64(0) << qint64(0);
        QTest::newRow("fold rows beyond the range")
            << "changeFold" << fold("1e300", "18446744073709551616")
            << QStringList{"FoldAdded " + QString::number(kMax) + " " + QString::number(kMax)}
            << qint64(0) << qint64(0);
        // One row beyond double's range refuses the whole fold, even though the other row is 1.
        QTest::newRow("fold row out of range")
            << "changeFold" << fold("1e999", "1") << QStringList() << qint64(0) << qint64(0);
        // The inner string here is 60000 arrays deep, so the depth bound guards the second parse
        // too.
        QTest::newRow("fold range 60000 deep")
            << "changeFold" << "[\"add\",\"" + nested(60000) + "\"]" << QStringList() << qint64(0)
            << qint64(0);
        QTest::newRow("change 60000 deep") << "change" << nested(60000) << QStringList()
                                           << qint64(0) << qint64(0);
    }
    void styleSheetEditorPackets()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QStringList, events);
        QFETCH(qint64, selStart);
        QFETCH(qint64, selLength);
        SyntaxEditorProbe editor;
        editor.JavaScriptRequest(QStringLiteral("event"), {packet(name, content)});
        // A dropped packet must leave both the events and the selection untouched.
        QCOMPARE(editor.Events, events);
        QCOMPARE(editor.SelStart(), selStart);
        QCOMPARE(editor.SelLength(), selLength);
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraPacket)
#include "tst_TesseraPacket.moc"
