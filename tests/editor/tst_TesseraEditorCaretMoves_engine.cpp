// The keys that move the caret or a selection's end act on a long page,
// where the editing area lays out only the blocks in sight, as they act on
// the same page laid out whole: the same keys, then a typed letter, give
// the same page both ways. The lines a scroll brings into sight hold still
// once drawn, so a click lands on the line it aims at.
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

    // Scrolled (as with the wheel) to blocks never shown, the frame drawn
    // first shows each line where it stays: a click on the line at the
    // middle of the view, as that frame showed it, puts the caret there.
    void linesInSightHoldStill_data()
    {
        QTest::addColumn<QStringList>("scrolls");
        QTest::newRow("down to the middle") << QStringList{QStringLiteral("0.5")};
        QTest::newRow("to the end, then back up") << QStringList{QStringLiteral("1"), QStringLiteral("0.3")};
    }
    void linesInSightHoldStill()
    {
        QFETCH(QStringList, scrolls);
        const QString page = longPage(QString());
        editor().SetHTML(page);
        QTRY_COMPARE(input().Contents(), page);
        mPage->Eval(QStringLiteral("window.area = $('.sun-editor-editable')[0]; area.scrollTop = 0;"));
        for (const QString &share : scrolls) {
            // What the first frame after the scroll shows at the middle of
            // the view, then the same a few frames on.
            mPage->Eval(QStringLiteral("window.seen = null; window.later = null;"
                                       "area.scrollTop = Math.round((area.scrollHeight - area.clientHeight) * %1);"
                                       "function shown() {"
                                       "  var view = area.getBoundingClientRect(), x = view.left + 60,"
                                       "    y = (view.top + view.bottom) / 2, at = document.caretRangeFromPoint(x, y);"
                                       "  var box = at.startContainer.parentElement.getBoundingClientRect();"
                                       "  return { x: x, y: y, text: at.startContainer.textContent, top: box.top };"
                                       "}"
                                       "requestAnimationFrame(function () { window.seen = shown();"
                                       "  requestAnimationFrame(function () { requestAnimationFrame(function () {"
                                       "    requestAnimationFrame(function () { window.later = shown(); }); }); }); });")
                            .arg(share));
            QTRY_COMPARE(mPage->Eval(QStringLiteral("String(window.later !== null)")), QStringLiteral("true"));
            // Within a pixel: the engine snaps the view to whole pixels.
            QVERIFY2(mPage->Eval(QStringLiteral("String(later.text === seen.text"
                                                " && Math.abs(later.top - seen.top) < 1)"))
                         == QStringLiteral("true"),
                     qPrintable(mPage->Eval(QStringLiteral("JSON.stringify([seen, later])"))));
        }
        const QPoint at(mPage->Eval(QStringLiteral("Math.round(seen.x)")).toInt(),
                        mPage->Eval(QStringLiteral("Math.round(seen.y)")).toInt());
        input().Click(at);
        QTRY_COMPARE(mPage->Eval(QStringLiteral("getSelection().focusNode.textContent")),
                     mPage->Eval(QStringLiteral("seen.text")));
    }

    // A notch of the wheel from the page's start moves every line in view
    // by the same distance: a block held laid out for the view lies out as
    // the engine lays out one it finds in sight, nested margins and all.
    void linesMoveWithTheView()
    {
        const QString page = longPage(QString());
        editor().SetHTML(page);
        QTRY_COMPARE(input().Contents(), page);
        mPage->Eval(QStringLiteral("window.area = $('.sun-editor-editable')[0]; area.scrollTop = 0;"
                                   "window.tops = function () {"
                                   "  return Array.from(area.children).slice(0, 12).map(function (block) {"
                                   "    return Math.round(block.getBoundingClientRect().top); }); };"
                                   "window.before = null; window.after = null;"
                                   "requestAnimationFrame(function () { requestAnimationFrame(function () {"
                                   "  window.before = tops(); area.scrollTop = 40;"
                                   "  requestAnimationFrame(function () { requestAnimationFrame(function () {"
                                   "    window.after = tops(); }); }); }); });"));
        QTRY_COMPARE(mPage->Eval(QStringLiteral("String(window.after !== null)")), QStringLiteral("true"));
        QCOMPARE(mPage->Eval(QStringLiteral("JSON.stringify(after)")),
                 mPage->Eval(QStringLiteral("JSON.stringify(before.map(function (top) { return top - 40; }))")));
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
