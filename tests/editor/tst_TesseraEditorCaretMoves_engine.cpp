// The keys that move the caret or a selection's end act on a long page,
// where the editing area lays out only the blocks in sight, as they act on
// the same page laid out whole: the same keys, then a typed letter, give
// the same page both ways.
#include "editor/TesseraEditor.h"
#include "support/AppTestMain.h"
#include "support/EditorPageFixture.h"
#include "support/EditorPageInput.h"
#include "support/TestDialogs.h"

#include <QRegularExpression>

namespace {

// Blocks of several kinds and heights, far more than the view shows, the
// last one given by the row.
QString longPage(const QString &last)
{
    QString page;
    for (int i = 0; i < 300; ++i) {
        switch (i % 6) {
        case 0:
            page += QStringLiteral("<h2>Heading %1</h2>").arg(i);
            break;
        case 1:
            page += QStringLiteral("<p>Paragraph %1 with words enough to run over more than one line of the "
                                   "editing area, so that a move down stays in it for a while and then goes "
                                   "on to the next block of the page.</p>")
                        .arg(i);
            break;
        case 2:
            page += QStringLiteral("<ul><li>item %1</li><li>item %1 too</li></ul>").arg(i);
            break;
        case 3:
            page += QStringLiteral("<div><div><p>nested %1</p></div></div>").arg(i);
            break;
        default:
            page += QStringLiteral("<p>line %1</p>").arg(i);
        }
    }
    return page + last;
}

} // namespace

class TestTesseraEditorCaretMoves : public QObject
{
    Q_OBJECT

    std::unique_ptr<EditorPageFixture> mPage;
    std::unique_ptr<EditorPageInput> mInput;

    TesseraEditor &editor() { return mPage->Editor; }
    EditorPageInput &input() { return *mInput; }

    // Sets the page, laid out whole or as the editing area lays it out, puts
    // the caret at the start of its first line (and scrolls away from it when
    // asked), then presses the keys and types "X"; the page as it then
    // stands, in `typed`.
    void moveAndType(const QString &page, const QList<QKeyCombination> &keys, bool outOfSight, bool whole,
                     QString &typed)
    {
        editor().SetHTML(page);
        QTRY_COMPARE(input().Contents(), page);
        // The page laid out whole is the engine's own, without the editing
        // area's rule.
        mPage->Eval(whole ? QStringLiteral("$('<style id=\"whole\">.sun-editor-editable > * "
                                           "{ content-visibility: visible !important; }</style>')"
                                           ".appendTo('head');")
                          : QStringLiteral("$('#whole').remove();"));
        mPage->Eval(QStringLiteral("$('.sun-editor-editable')[0].scrollTop = 0;"));
        input().ClickIn(QStringLiteral(".sun-editor-editable h2:first"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String($('.sun-editor-editable h2:first')[0]"
                                                ".contains(getSelection().focusNode))")),
                     QStringLiteral("true"));
        input().Key(Qt::Key_Home);
        if (outOfSight) {
            // Scrolled away, as with the wheel: the blocks after the caret's
            // are out of sight.
            mPage->Eval(QStringLiteral("var area = $('.sun-editor-editable')[0];"
                                       "area.scrollTop = area.scrollHeight;"));
        }
        for (const QKeyCombination &key : keys) {
            input().Key(key.key(), key.keyboardModifiers());
        }
        input().Type(QStringLiteral("X"));
        typed = input().Contents();
    }

private slots:
    void initTestCase()
    {
        TestDialogs::Install();
        mPage = std::make_unique<EditorPageFixture>();
        mInput = std::make_unique<EditorPageInput>(*mPage);
        QVERIFY(mPage->Show());
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
    }
    void cleanupTestCase()
    {
        mInput.reset();
        mPage.reset();
    }

    void movesAsOnAPageLaidOutWhole_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<bool>("outOfSight");
        const QString paragraph = QStringLiteral("<p>last line words</p>");
        const QString code = QStringLiteral("<pre>int main() {\n  return 0;\n}</pre>");
        const auto ctrl = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); };
        const auto shift = [](Qt::Key key) { return QKeyCombination(Qt::ShiftModifier, key); };
        const auto both = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key); };
        const QKeyCombination down(Qt::Key_Down), pageDown(Qt::Key_PageDown);
        QTest::newRow("Ctrl+End") << paragraph << QList{ctrl(Qt::Key_End)} << false;
        QTest::newRow("Ctrl+End to a code block") << code << QList{ctrl(Qt::Key_End)} << false;
        QTest::newRow("Ctrl+Shift+End") << paragraph << QList{both(Qt::Key_End)} << false;
        QTest::newRow("Ctrl+Shift+End to a code block") << code << QList{both(Qt::Key_End)} << false;
        QTest::newRow("Ctrl+End, Ctrl+Home") << code << QList{ctrl(Qt::Key_End), ctrl(Qt::Key_Home)} << false;
        QTest::newRow("Ctrl+End, Ctrl+Shift+Home") << paragraph << QList{ctrl(Qt::Key_End), both(Qt::Key_Home)}
                                                   << false;
        QTest::newRow("PageDown three times") << paragraph << QList{pageDown, pageDown, pageDown} << false;
        QTest::newRow("PageDown twice, PageUp")
            << paragraph << QList{pageDown, pageDown, QKeyCombination(Qt::Key_PageUp)} << false;
        QTest::newRow("Shift+PageDown twice")
            << paragraph << QList{shift(Qt::Key_PageDown), shift(Qt::Key_PageDown)} << false;
        QTest::newRow("Ctrl+End, PageUp twice")
            << paragraph << QList{ctrl(Qt::Key_End), QKeyCombination(Qt::Key_PageUp), QKeyCombination(Qt::Key_PageUp)}
            << false;
        QTest::newRow("Down into blocks out of sight") << paragraph << QList{down, down, down, down} << true;
        QTest::newRow("Shift+Down into blocks out of sight")
            << paragraph << QList{shift(Qt::Key_Down), shift(Qt::Key_Down), shift(Qt::Key_Down)} << true;
        QTest::newRow("End, Right into a block out of sight")
            << paragraph << QList{QKeyCombination(Qt::Key_End), QKeyCombination(Qt::Key_Right)} << true;
        QTest::newRow("Ctrl+Shift+Right over blocks out of sight")
            << paragraph << QList{both(Qt::Key_Right), both(Qt::Key_Right), both(Qt::Key_Right)} << true;
    }
    void movesAsOnAPageLaidOutWhole()
    {
        QFETCH(QString, last);
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(bool, outOfSight);
        const QString page = longPage(last);
        QString whole, shown;
        moveAndType(page, keys, outOfSight, true, whole);
        QVERIFY(!QTest::currentTestFailed());
        moveAndType(page, keys, outOfSight, false, shown);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(shown, whole);
        // Typed at the page's end, the letter ends its last line.
        if (keys == QList{QKeyCombination(Qt::ControlModifier, Qt::Key_End)}) {
            QVERIFY2(QRegularExpression(QStringLiteral("(words|\\})X(<br>)?</(p|pre)>$")).match(shown).hasMatch(),
                     qPrintable(shown.right(80)));
        }
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditorCaretMoves)
#include "tst_TesseraEditorCaretMoves_engine.moc"
