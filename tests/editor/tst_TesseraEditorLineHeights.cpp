// The line-height menu of the rich page editor, with a recording script
// sink for the page.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorLineHeights.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

using Road = RecordingScriptSink::Road;
using Entry = std::shared_ptr<TesseraEditorLineHeight>;

// Each test slot runs against a fresh editor built in init(), so the editor's list starts at its
// four presets and the sink starts with no entries.
class TestEditorLineHeights : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    // Set in every init() to the sink that Last() gives after the new editor is built.
    RecordingScriptSink *mSink = nullptr;
    TesseraEditorLineHeights *mList = nullptr;

    // Only scripts on the Queued road count as list updates here.
    QStringList updates() const { return mSink->Scripts(Road::Queued); }
    static QByteArray dump(const nlohmann::ordered_json &value) { return QByteArray::fromStdString(value.dump()); }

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
        // The list under test is the editor's own, reached through its fonts, so its changes reach
        // the sink.
        mList = mEditor->Fonts()->LineHeights();
        // Drops what the editor sent while starting, so each slot sees only its own scripts.
        mSink->Clear();
    }

    void presets()
    {
        // A list of its own, outside any editor, to check the presets alone.
        TesseraEditorLineHeights list;
        // LastIndex is the index of the final entry, so four presets give 3.
        QCOMPARE(list.LastIndex(), 3);
        QCOMPARE(dump(list.toJSON()),
                 QByteArray(R"([{"text":"Half","value":0.5},{"text":"Single","value":1.0},)"
                            R"({"text":"Double","value":2.0},{"text":"Triple","value":3.0}])"));
    }

    void addAppendsAndSends()
    {
        // A null entry is ignored: nothing is added and nothing is sent.
        mList->Add(nullptr);
        QVERIFY(mSink->Entries.isEmpty());
        const Entry oneAndHalf = std::make_shared<TesseraEditorLineHeight>(QStringLiteral("One and a half"), 1.5);
        mList->Add(oneAndHalf);
        // The same shared entry can be added twice; both slots hold one pointer, as Item(4) and
        // Item(5) show.
        mList->Add(oneAndHalf);
        mList->Add(std::make_shared<TesseraEditorLineHeight>(QString(), 1.0));
        // Four presets plus three additions are seven entries, so the last index is 6.
        QCOMPARE(mList->LastIndex(), 6);
        QCOMPARE(mList->Item(4), oneAndHalf);
        QCOMPARE(mList->Item(5), oneAndHalf);
        // One queued script per added entry, each carrying the whole list.
        QCOMPARE(updates().size(), 3);
        QCOMPARE(updates().last(), QStringLiteral("editor.setOptions({lineHeights: ")
                                       + QString::fromStdString(mList->toJSON().dump()) + QStringLiteral("});"));
        QVERIFY(updates().last().contains(QStringLiteral(R"({"text":"","value":1.0}])")));
    }

    void outOfRange_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::newRow("-1") << qint64(-1);
        QTest::newRow("LastIndex + 1") << qint64(4);
    }
    void outOfRange()
    {
        QFETCH(qint64, index);
        QCOMPARE(mList->Item(index), nullptr);
        // Removing out of range changes nothing and sends nothing.
        mList->Remove(index);
        QCOMPARE(mList->LastIndex(), 3);
        QVERIFY(mSink->Entries.isEmpty());
    }

    void removeAndRemoveAll()
    {
        mList->Remove(0);
        QCOMPARE(mList->Item(0)->Caption, QStringLiteral("Single"));
        mList->RemoveAll();
        // A RemoveAll on an empty list still sends, so Remove plus two RemoveAll calls make three
        // updates.
        mList->RemoveAll();
        QCOMPARE(dump(mList->toJSON()), QByteArray("[]"));
        QCOMPARE(updates().size(), 3);
        QCOMPARE(updates().last(), QStringLiteral("editor.setOptions({lineHeights: []});"));
    }

    void entriesAreSharedValues()
    {
        // Item() hands out the list's own entry, so the change shows in toJSON with nothing sent.
        mList->Item(0)->Caption = QStringLiteral("Changed");
        QVERIFY(mSink->Entries.isEmpty());
        QCOMPARE(QString::fromStdString(mList->toJSON().at(0).at("text").get<std::string>()),
                 QStringLiteral("Changed"));
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorLineHeights)
#include "tst_TesseraEditorLineHeights.moc"
