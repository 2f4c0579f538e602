// Paragraph and text styles of the rich page editor, with a recording
// script sink for the page.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorStyles.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

using Road = RecordingScriptSink::Road;
using Type = TesseraEditorStyle::Types;
using Style = std::shared_ptr<TesseraEditorStyle>;

namespace {
// Tests the collection of paragraph and text styles an editor holds, through the scripts it sends
// to the page and caught by the recording sink. Each test gets a new editor in init, takes the
// sink from RecordingScriptSink::Last() and clears it. Scripts go by two roads: a load script,
// sent at once, that links the rule into the page's head, and queued option updates that hand the
// editor each kind's names and classes. The helpers build a style, dump JSON to bytes and read
// back the rule a load script carries.
Style style(Type type, const QString &name, const QString &display, const QString &css)
{
    return std::make_shared<TesseraEditorStyle>(type, name, display, css);
}

// Ordered JSON keeps keys in insertion order, so the dump can be compared with literal text such
// as {"name":"A","class":"__se__a"}.
QByteArray dump(const nlohmann::ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

// The rule carried by a load script's data address.
QString ruleOf(const QString &script)
{
    // Captures the base64 run up to the closing quote of the data address. With no match the
    // result is an empty string, so a comparison with a real rule fails. Decoding is UTF-8, which
    // nonAsciiRuleIsUtf8 relies on.
    const QRegularExpression data(QStringLiteral("base64,([A-Za-z0-9+/=]*)'"));
    const QRegularExpressionMatch match = data.match(script);
    return match.hasMatch() ? QString::fromUtf8(QByteArray::fromBase64(match.captured(1).toLatin1()))
                            : QString();
}
} // namespace

class TestEditorStyles : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    // Neither pointer is deleted here; init reads both again for each new editor.
    RecordingScriptSink *mSink = nullptr;
    TesseraEditorStyles *mStyles = nullptr;

private slots:
    void initTestCase() { RecordingScriptSink::Install(); }
    void cleanupTestCase()
    {
        mEditor.reset();
        RecordingScriptSink::Uninstall();
    }
    void init()
    {
        mEditor = std::make_unique<TesseraEditor>();
        mSink = RecordingScriptSink::Last();
        mStyles = mEditor->Styles();
        // Clearing drops what the new editor's construction recorded, so each test sees only the
        // scripts its own calls send.
        mSink->Clear();
    }

    void incompleteStylesAreIgnored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("css");
        QTest::newRow("no name") << "" << "Red" << "color:red;";
        QTest::newRow("no CSS") << "red" << "Red" << "";
        QTest::newRow("no caption") << "red" << "" << "color:red;";
    }
    void incompleteStylesAreIgnored()
    {
        QFETCH(QString, name);
        QFETCH(QString, display);
        QFETCH(QString, css);
        // With any one field empty, Add keeps nothing and sends nothing, just as for a null style.
        // LastIndex -1 means the collection is empty.
        mStyles->Add(style(Type::Text, name, display, css));
        mStyles->Add(nullptr);
        QCOMPARE(mStyles->LastIndex(), -1);
        QVERIFY(mSink->Entries.isEmpty());
    }

    void addLoadsTheRuleAndSendsItsKind()
    {
        mStyles->Add(style(Type::Text, QStringLiteral("red"), QStringLiteral("Red"), QStringLiteral("color:red;")));
        const QString expected =
            QStringLiteral("var styleHref = 'data:text/css;base64,") + QString::fromLatin1(QByteArray(".__se__red{color:red;}").toBase64())
            + QStringLiteral("';var newStyle = document.createElement('link');newStyle.rel = 'stylesheet';"
                             "newStyle.href = styleHref;newStyle.id = 'gwstyle-red';"
                             "document.getElementsByTagName('head')[0].appendChild(newStyle);");
        QCOMPARE(mSink->Scripts(Road::AtOnce), QStringList{expected});
        QCOMPARE(mSink->Scripts(Road::Queued),
                 QStringList{QStringLiteral(R"(editor.setOptions({textStyles: [{"name":"Red","class":"__se__red"}]});)")});
        mSink->Clear();
        // A paragraph style updates paragraphStyles, not textStyles. Only the queued road is
        // checked here.
        mStyles->Add(style(Type::Paragraph, QStringLiteral("box"), QStringLiteral("Box"), QStringLiteral("border:1px solid;")));
        QCOMPARE(mSink->Scripts(Road::Queued),
                 QStringList{QStringLiteral(R"(editor.setOptions({paragraphStyles: [{"name":"Box","class":"__se__box"}]});)")});
    }

    void lineEndsLeaveTheLinkOnly()
    {
        const Style multi = style(Type::Text, QStringLiteral("wide"), QStringLiteral("Wide"),
                                  QStringLiteral("letter-spacing:2px;\r\nword-spacing:4px;\nfont-weight:bold;"));
        mStyles->Add(multi);
        // toCSS keeps CR and LF as they were given, but the loaded rule has them removed:
        // "2px;\r\nword" becomes "2px;word".
        QCOMPARE(mStyles->toCSS(), QStringLiteral(".__se__wide{letter-spacing:2px;\r\nword-spacing:4px;\nfont-weight:bold;}"));
        QCOMPARE(ruleOf(mSink->Scripts(Road::AtOnce).first()),
                 QStringLiteral(".__se__wide{letter-spacing:2px;word-spacing:4px;font-weight:bold;}"));
    }

    void nonAsciiRuleIsUtf8()
    {
        mStyles->Add(style(Type::Text, QStringLiteral("q"), QStringLiteral("Quote"),
                           QStringLiteral("quotes:'\u00ab' '\u00bb';")));
        QCOMPARE(ruleOf(mSink->Scripts(Road::AtOnce).first()), QStringLiteral(".__se__q{quotes:'\u00ab' '\u00bb';}"));
    }

    void nameCannotLeaveTheScriptString()
    {
        // The name's quotes come out as \' inside the id, so the script's string ends only at its
        // own closing quote.
        mStyles->Add(style(Type::Text, QStringLiteral("x';alert(1);'"), QStringLiteral("X"), QStringLiteral("color:red;")));
        QVERIFY(mSink->Scripts(Road::AtOnce).first().contains(QStringLiteral("newStyle.id = 'gwstyle-x\\';alert(1);\\'';")));
    }

    void sameStyleTwice()
    {
        const Style red = style(Type::Text, QStringLiteral("red"), QStringLiteral("Red"), QStringLiteral("color:red;"));
        // The same pointer added twice is kept twice and loaded twice with identical scripts;
        // nothing removes duplicates.
        mStyles->Add(red);
        mStyles->Add(red);
        QCOMPARE(mStyles->Item(0), red);
        QCOMPARE(mStyles->Item(1), red);
        const QStringList loads = mSink->Scripts(Road::AtOnce);
        QCOMPARE(loads.size(), 2);
        QVERIFY(loads.at(0).contains(QStringLiteral("'gwstyle-red'")) && loads.at(1) == loads.at(0));
        QCOMPARE(mStyles->toJSON(Type::Text).size(), 2u);
    }

    void collection()
    {
        // Indexes out of range give nullptr rather than failing.
        QCOMPARE(mStyles->Item(-1), nullptr);
        QCOMPARE(mStyles->Item(0), nullptr);
        QCOMPARE(mStyles->toCSS(), QString());
        QCOMPARE(dump(mStyles->toJSON(Type::Text)), QByteArray("[]"));
        mStyles->Add(style(Type::Paragraph, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("x:1")));
        mStyles->Add(style(Type::Text, QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("y:2")));
        QCOMPARE(mStyles->toCSS(), QStringLiteral(".__se__a{x:1}.__se__b{y:2}"));
        QCOMPARE(dump(mStyles->toJSON(Type::Paragraph)), QByteArray(R"([{"name":"A","class":"__se__a"}])"));
        QCOMPARE(mStyles->Item(2), nullptr);
        mSink->Clear();
        // Removing past the end or at a negative index sends nothing.
        mStyles->Remove(2);
        mStyles->Remove(-1);
        QVERIFY(mSink->Entries.isEmpty());
        // Removing index 0, paragraph "a", sends the now empty paragraph list. Text style "b" then
        // moves to index 0, so the next Remove(0) takes it and sends textStyles: [].
        mStyles->Remove(0);
        QCOMPARE(mSink->Scripts(Road::Queued), QStringList{QStringLiteral("editor.setOptions({paragraphStyles: []});")});
        mStyles->Remove(0);
        QCOMPARE(mSink->Scripts(Road::Queued).last(), QStringLiteral("editor.setOptions({textStyles: []});"));
        QCOMPARE(mStyles->LastIndex(), -1);
        // No script ever takes a link out of the page.
        QCOMPARE(mSink->Scripts(Road::AtOnce), QStringList());
    }

    void removeAllSendsBothKinds()
    {
        // Even on an empty collection, RemoveAll sends both kinds, paragraph first.
        mStyles->RemoveAll();
        QCOMPARE(mSink->Scripts(Road::Queued),
                 QStringList({"editor.setOptions({paragraphStyles: []});", "editor.setOptions({textStyles: []});"}));
    }

    void styleOfNoEditor()
    {
        // A collection made with no editor: Add, load and RemoveAll send no script to the sink.
        TesseraEditorStyles loose;
        const Style red = style(Type::Text, QStringLiteral("red"), QStringLiteral("Red"), QStringLiteral("color:red;"));
        loose.Add(red);
        loose.load(red);
        loose.RemoveAll();
        QCOMPARE(loose.LastIndex(), -1);
        QVERIFY(mSink->Entries.isEmpty());
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorStyles)
#include "tst_TesseraEditorStyles.moc"
