// The code editor's editing, navigation and selection commands. Commands
// that act on the selection wait in the queue until the page is ready; those
// that move the cursor or insert text are dropped before then.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/EndOfLine.h"

// ---- Queued

void TesseraSyntaxEditor::CenterSelection()
{
    // The scripts in this section go through ExecuteJS with false, like the breakpoint and
    // clipboard calls, and name the editor as a bare editor rather than window.editor.
    ExecuteJS(QStringLiteral("editor.centerSelection();"), false);
}

void TesseraSyntaxEditor::CommentBlockToggle()
{
    ExecuteJS(QStringLiteral("editor.toggleBlockComment();"), false);
}

void TesseraSyntaxEditor::CommentToggle()
{
    ExecuteJS(QStringLiteral("editor.toggleCommentLines();"), false);
}

void TesseraSyntaxEditor::MatchingExpandTo()
{
    // This differs from MatchingJumpTo only by the second true argument.
    ExecuteJS(QStringLiteral("editor.jumpToMatching(true,true);"), false);
}

void TesseraSyntaxEditor::MatchingJumpTo()
{
    ExecuteJS(QStringLiteral("editor.jumpToMatching(true);"), false);
}

void TesseraSyntaxEditor::SelectDown()
{
    ExecuteJS(QStringLiteral("editor.getSelection().selectDown();"), false);
}

void TesseraSyntaxEditor::SelectUp()
{
    ExecuteJS(QStringLiteral("editor.getSelection().selectUp();"), false);
}

void TesseraSyntaxEditor::SelectToEnd()
{
    ExecuteJS(QStringLiteral("editor.getSelection().selectFileEnd();"), false);
}

void TesseraSyntaxEditor::SelectToStart()
{
    ExecuteJS(QStringLiteral("editor.getSelection().selectFileStart();"), false);
}

// The selection object has no page-wise moves; the editor has them.
void TesseraSyntaxEditor::SelectPageDown()
{
    ExecuteJS(QStringLiteral("editor.selectPageDown();"), false);
}

void TesseraSyntaxEditor::SelectPageUp()
{
    ExecuteJS(QStringLiteral("editor.selectPageUp();"), false);
}

void TesseraSyntaxEditor::SelectionCopyLinesDown()
{
    ExecuteJS(QStringLiteral("editor.copyLinesDown();"), false);
}

void TesseraSyntaxEditor::SelectionCopyLinesUp()
{
    ExecuteJS(QStringLiteral("editor.copyLinesUp();"), false);
}

void TesseraSyntaxEditor::SelectionDuplicate()
{
    ExecuteJS(QStringLiteral("editor.duplicateSelection();"), false);
}

void TesseraSyntaxEditor::SelectionLowercase()
{
    ExecuteJS(QStringLiteral("editor.toLowerCase();"), false);
}

void TesseraSyntaxEditor::SelectionUppercase()
{
    ExecuteJS(QStringLiteral("editor.toUpperCase();"), false);
}

// The amount is sent as a plain decimal, so SelectionModifyNumber(-1) sends
// "editor.modifyNumber(-1);".
void TesseraSyntaxEditor::SelectionModifyNumber(qint64 amount)
{
    ExecuteJS(QStringLiteral("editor.modifyNumber(") + QString::number(amount) + QStringLiteral(");"),
              false);
}

// Despite the name having no direction, this moves the lines down.
void TesseraSyntaxEditor::SelectionMoveLines()
{
    ExecuteJS(QStringLiteral("editor.moveLinesDown();"), false);
}

void TesseraSyntaxEditor::SelectionMoveLinesUp()
{
    ExecuteJS(QStringLiteral("editor.moveLinesUp();"), false);
}

void TesseraSyntaxEditor::SelectionSplitLine()
{
    ExecuteJS(QStringLiteral("editor.splitLine();"), false);
}

void TesseraSyntaxEditor::SelectionTranspose()
{
    // The argument 1 is passed as a fixed value.
    ExecuteJS(QStringLiteral("editor.transposeSelections(1);"), false);
}

void TesseraSyntaxEditor::SelectionTransposeLetters()
{
    ExecuteJS(QStringLiteral("editor.transposeLetters();"), false);
}

// ---- Ready only

void TesseraSyntaxEditor::GotoLine(qint64 lineNumber)
{
    // The line number is passed on unchanged, so its numbering is whatever the page uses.
    ExecuteWhenReady(QStringLiteral("window.editor.gotoLine(") + QString::number(lineNumber)
                     + QStringLiteral(");"));
}

void TesseraSyntaxEditor::GotoPageDown()
{
    ExecuteWhenReady(QStringLiteral("window.editor.gotoPageDown();"));
}

void TesseraSyntaxEditor::GotoPageUp()
{
    ExecuteWhenReady(QStringLiteral("window.editor.gotoPageUp();"));
}

void TesseraSyntaxEditor::Indent()
{
    ExecuteWhenReady(QStringLiteral("window.editor.indent();"));
}

void TesseraSyntaxEditor::Outdent()
{
    ExecuteWhenReady(QStringLiteral("window.editor.blockOutdent();"));
}

void TesseraSyntaxEditor::InsertText(const QString &text)
{
    // Text arriving before the page is ready is lost rather than waiting in a queue.
    if (!isReady()) {
        return;
    }
    // Quoted must give a script expression, because its result is placed directly as the call's
    // argument.
    ExecuteJS(QStringLiteral("window.editor.insert(") + Quoted(text) + QStringLiteral(");"), false);
}

void TesseraSyntaxEditor::InsertLines(const QStringList &lines)
{
    // An empty list sends nothing to the page.
    if (!isReady() || lines.isEmpty()) {
        return;
    }
    // The library takes each text as one row whatever it holds: a line
    // break inside one would make a row that is two lines of the text.
    QStringList rows;
    for (const QString &line : lines) {
        // Each entry is split at its line breaks. For example, {"a\nb", "c"} becomes the rows
        // {"a", "b", "c"}.
        rows += EndOfLine::ToLineFeeds(line).split(QLatin1Char('\n'));
    }
    // The rows are inserted at the row where the selection starts, which is read inside the page
    // when the script runs.
    QStringList script{
        QStringLiteral("var selRange = window.editor.getSelectionRange();"),
        QStringLiteral("var currRow = selRange.start.row;"),
        QStringLiteral("window.editor.getSession().getDocument().insertLines(currRow, [")};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        script << Quoted(rows.at(i));
        // As in AnnotationsToString, commas go only between literals.
        if (i + 1 < rows.size()) {
            script << QStringLiteral(",");
        }
    }
    script << QStringLiteral("]);");
    // The script is handed over as a list of statements.
    ExecuteJS(script);
}

void TesseraSyntaxEditor::NavigateDown(qint64 count)
{
    // The count is passed on unchanged, and the same holds for the other three directions.
    ExecuteWhenReady(QStringLiteral("window.editor.navigateDown(") + QString::number(count)
                     + QStringLiteral(");"));
}

void TesseraSyntaxEditor::NavigateUp(qint64 count)
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateUp(") + QString::number(count)
                     + QStringLiteral(");"));
}

void TesseraSyntaxEditor::NavigateLeft(qint64 count)
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateLeft(") + QString::number(count)
                     + QStringLiteral(");"));
}

void TesseraSyntaxEditor::NavigateRight(qint64 count)
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateRight(") + QString::number(count)
                     + QStringLiteral(");"));
}

void TesseraSyntaxEditor::NavigateTo(qint64 row, qint64 column)
{
    // The row and column are joined with a comma and no space, so NavigateTo(4, 2) sends
    // "window.editor.navigateTo(4,2);".
    ExecuteWhenReady(QStringLiteral("window.editor.navigateTo(") + QString::number(row)
                     + QLatin1Char(',') + QString::number(column) + QStringLiteral(");"));
}

void TesseraSyntaxEditor::NavigateLineStart()
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateLineStart();"));
}

void TesseraSyntaxEditor::NavigateLineEnd()
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateLineEnd();"));
}

void TesseraSyntaxEditor::NavigateStart()
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateFileStart();"));
}

void TesseraSyntaxEditor::NavigateEnd()
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateFileEnd();"));
}

void TesseraSyntaxEditor::NavigateWordLeft()
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateWordLeft();"));
}

void TesseraSyntaxEditor::NavigateWordRight()
{
    ExecuteWhenReady(QStringLiteral("window.editor.navigateWordRight();"));
}

void TesseraSyntaxEditor::SelectLine()
{
    // The selection is reached through the session here, while SelectWord and the others below use
    // editor.getSelection().
    ExecuteWhenReady(QStringLiteral("window.editor.getSession().getSelection().selectLine();"));
}

void TesseraSyntaxEditor::SelectWord()
{
    ExecuteWhenReady(QStringLiteral("window.editor.getSelection().selectWord();"));
}

void TesseraSyntaxEditor::SelectWordLeft()
{
    ExecuteWhenReady(QStringLiteral("window.editor.getSelection().selectWordLeft();"));
}

void TesseraSyntaxEditor::SelectWordRight()
{
    ExecuteWhenReady(QStringLiteral("window.editor.getSelection().selectWordRight();"));
}
