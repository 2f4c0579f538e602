// Cases of the editing harness (bench/fuzz/fuzz_editing_engine) from fixed
// seeds: generated pages edited with real clicks, keys and the clipboard,
// each step checked as a reader sees the page. A failure prints each
// finding as a case that `fuzz_editing_engine 1 SEED` replays.
#include "EditingHarness.h"
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/TestDialogs.h"

#include <QWebEngineView>

class TestEditingHarness : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;
    std::unique_ptr<EditingHarness> mHarness;

private slots:
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<EditorPageFixture>();
        mPage->Editor.resize(1000, 640);
        QVERIFY(mPage->Show());
        mPage->Editor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mPage->Editor));
        mHarness = std::make_unique<EditingHarness>(mPage->Editor, QStringLiteral(PAGELOOM_EDITING_CASES));
        QVERIFY2(mHarness->Load(), qPrintable(mHarness->Problem));
    }
    void cleanupTestCase()
    {
        mHarness.reset();
        mPage.reset();
    }

    void casesFromFixedSeeds_data()
    {
        QTest::addColumn<quint32>("first");
        QTest::addColumn<int>("count");
        QTest::newRow("seeds 1 to 100") << 1u << 100;
        QTest::newRow("seeds 4300 to 4399") << 4300u << 100;
        QTest::newRow("seeds 2024061100 to 2024061199") << 2024061100u << 100;
        // A cut ending in a line of a Tab's spaces, pasted into a line's text:
        // that line is pasted too.
        QTest::newRow("seed 2024062061") << 2024062061u << 1;
        // Typed over from a cell to past its table: the rest of the last line
        // joins the cell, and the cells emptied after it stay, in its row or
        // a row below.
        QTest::newRow("seed 9342") << 9342u << 1;
        QTest::newRow("seed 9361") << 9361u << 1;
        // An empty line pasted into a line's text: the text parts around it.
        QTest::newRow("seed 9154") << 9154u << 1;
        // Blocks pasted at the end of a code block's text, one pasted just
        // before: they become its lines (a division's went loose onto the
        // page after it, a picture's line into a cell's text).
        QTest::newRow("seed 2024061577") << 2024061577u << 1;
        QTest::newRow("seed 2024061230") << 2024061230u << 1;
        // A figure among them stands as a line of its own, with no empty line
        // after it.
        QTest::newRow("seed 2024061644") << 2024061644u << 1;
        // A cut of list items ending at the start of an item that holds a
        // paragraph, pasted, then markup pasted after it: it goes after the
        // items, not into the list's first item.
        QTest::newRow("seed 2024061675") << 2024061675u << 1;
        // A cut of the join of two lines pasted into a line's text: the
        // caret on the empty line it pasted.
        QTest::newRow("seed 2024062088") << 2024062088u << 1;
    }
    void casesFromFixedSeeds()
    {
        QFETCH(quint32, first);
        QFETCH(int, count);
        QStringList findings;
        for (quint32 seed = first; seed < first + static_cast<quint32>(count); ++seed) {
            const std::optional<QStringList> found = mHarness->Run(seed);
            QVERIFY2(found, qPrintable(QStringLiteral("case %1: %2").arg(seed).arg(mHarness->Problem)));
            findings << *found;
        }
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QStringLiteral("\n"))));
    }
};

PAGELOOM_APP_TEST_MAIN(TestEditingHarness)
#include "tst_EditingHarness_engine.moc"
