// Content templates of the rich page editor, with a recording script sink
// for the page.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorTemplates.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

using Road = RecordingScriptSink::Road;
using Template = std::shared_ptr<TesseraEditorTemplate>;

// Each test starts from a new editor whose templates collection is tied to the recording sink; the
// sink is emptied in init so only the scripts a test itself causes are counted.
class TestEditorTemplates : public QObject
{
    Q_OBJECT

    std::unique_ptr<TesseraEditor> mEditor;
    RecordingScriptSink *mSink = nullptr;
    TesseraEditorTemplates *mTemplates = nullptr;

    // Template changes reach the page as queued scripts, so only the Queued road is read here; the
    // AtOnce road is checked separately and must stay empty.
    QStringList updates() const { return mSink->Scripts(Road::Queued); }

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
        mTemplates = mEditor->Templates();
        mSink->Clear();
    }

    void addSendsTheWholeList()
    {
        // A null template is dropped before anything is stored or sent, so the sink is still empty
        // afterwards.
        mTemplates->Add(nullptr);
        QVERIFY(mSink->Entries.isEmpty());
        const Template empty = std::make_shared<TesseraEditorTemplate>();
        mTemplates->Add(std::make_shared<TesseraEditorTemplate>(QStringLiteral("Note"),
                                                                QStringLiteral("<p class=\"n\">It's</p>\n")));
        // The same shared template is added twice: both slots hold the one pointer, so Item(1)
        // equals Item(2) and LastIndex reaches 2.
        mTemplates->Add(empty);
        mTemplates->Add(empty);
        QCOMPARE(mTemplates->LastIndex(), 2);
        QCOMPARE(mTemplates->Item(1), mTemplates->Item(2));
        // One queued script per accepted Add, three in all, and each resends the whole list rather
        // than the added entry; in the last one the quotes and line break are JSON-escaped while
        // the apostrophe passes unchanged.
        QCOMPARE(updates().size(), 3);
        QCOMPARE(updates().last(),
                 QStringLiteral("editor.setOptions({templates: [{\"name\":\"Note\",\"html\":"
                                "\"<p class=\\\"n\\\">It's</p>\\n\"},"
                                "{\"name\":\"\",\"html\":\"\"},{\"name\":\"\",\"html\":\"\"}]});"));
        QVERIFY(mSink->Scripts(Road::AtOnce).isEmpty());
    }

    void outOfRange_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::newRow("-1") << qint64(-1);
        // With one template stored LastIndex is 0, so 1 is the first index past the end.
        QTest::newRow("LastIndex + 1") << qint64(1);
    }
    void outOfRange()
    {
        QFETCH(qint64, index);
        mTemplates->Add(std::make_shared<TesseraEditorTemplate>(QStringLiteral("A"), QStringLiteral("<p>a</p>")));
        // Cleared after the Add so that only the out-of-range calls could leave entries behind.
        mSink->Clear();
        QCOMPARE(mTemplates->Item(index), nullptr);
        mTemplates->Remove(index);
        QCOMPARE(mTemplates->LastIndex(), 0);
        QVERIFY(mSink->Entries.isEmpty());
    }

    void removeAndRemoveAll()
    {
        QCOMPARE(mTemplates->LastIndex(), -1);
        QCOMPARE(QByteArray::fromStdString(mTemplates->toJSON().dump()), QByteArray("[]"));
        mTemplates->Add(std::make_shared<TesseraEditorTemplate>(QStringLiteral("A"), QStringLiteral("<p>a</p>")));
        mTemplates->Add(std::make_shared<TesseraEditorTemplate>(QStringLiteral("B"), QStringLiteral("<p>b</p>")));
        // Removing index 0 shifts B down to index 0.
        mTemplates->Remove(0);
        QCOMPARE(mTemplates->Item(0)->Name, QStringLiteral("B"));
        mTemplates->RemoveAll();
        mTemplates->RemoveAll();
        // Two Adds, one Remove and two RemoveAll calls give five updates, so RemoveAll sends even
        // when the list is already empty.
        QCOMPARE(updates().size(), 5);
        QCOMPARE(updates().last(), QStringLiteral("editor.setOptions({templates: []});"));
    }

    void templatesOfNoEditor()
    {
        // A collection built without an editor stores and removes locally but has no page to send
        // to.
        TesseraEditorTemplates loose;
        loose.Add(std::make_shared<TesseraEditorTemplate>(QStringLiteral("A"), QStringLiteral("<p>a</p>")));
        loose.RemoveAll();
        QCOMPARE(loose.LastIndex(), -1);
        QVERIFY(mSink->Entries.isEmpty());
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditorTemplates)
#include "tst_TesseraEditorTemplates.moc"
