// The code editor's clipboard commands; the search box's fields take them
// while they have the focus.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/ClipboardService.h"

void TesseraSyntaxEditor::Copy()
{
    // focusOnSearch is kept up to date by the page's "focusShift" reports.
    if (focusOnSearch) {
        // The page answers with the field's selection (forCopy).
        ExecuteJS(QStringLiteral("copyFocusedElement();"), false);
        return;
    }
    // This copies the selection cached from the last "seltextchange" report, without asking the
    // page.
    ClipboardService::Current().WriteText(mSelText);
}

void TesseraSyntaxEditor::Cut()
{
    if (focusOnSearch) {
        ExecuteJS(QStringLiteral("cutFocusedElement();"), false);
        return;
    }
    // The text is written to the clipboard before the selection is cleared.
    ClipboardService::Current().WriteText(SelText());
    SetSelText(QString());
}

// Unlike Copy and Cut, this has no search-field branch and always clears the editor's selection.
void TesseraSyntaxEditor::Delete()
{
    SetSelText(QString());
}

void TesseraSyntaxEditor::Paste()
{
    // Paste is dropped, not deferred, before the page is ready.
    if (!isReady()) {
        return;
    }
    // One expression in both branches, of which one runs.
    const QString text = Quoted(ClipboardService::Current().Read().Text);
    // The page decides at run time where the text goes. A focused search field gets the text
    // spliced over its selection; otherwise the editor session replaces the selected range.
    ExecuteJS(QStringList{
        QStringLiteral("var focusedEl = document.activeElement;"),
        QStringLiteral("if(focusedEl.className == 'ace_search_field') {"),
        QStringLiteral("var textInsert = ") + text + QStringLiteral(";"),
        QStringLiteral("var jqEl = $(focusedEl);"),
        QStringLiteral("jqEl.val(jqEl.val().substring(0, focusedEl.selectionStart) + textInsert + "
                       "jqEl.val().substring(focusedEl.selectionEnd));"),
        QStringLiteral("} else {"),
        QStringLiteral("window.editor.getSession().replace(window.editor.getSelection().getRange(), ")
            + text + QStringLiteral(");"),
        QStringLiteral("}")});
}

void TesseraSyntaxEditor::SelectAll()
{
    // This makes the same search-field check as Paste, but goes through ExecuteWhenReady instead
    // of returning early.
    ExecuteWhenReady(QStringList{QStringLiteral("var focusedEl = document.activeElement;"),
                                 QStringLiteral("if(focusedEl.className == 'ace_search_field') {"),
                                 QStringLiteral("$(focusedEl).select();"), QStringLiteral("} else {"),
                                 QStringLiteral("window.editor.selectAll();"), QStringLiteral("}")});
}

void TesseraSyntaxEditor::DeselectAll()
{
    ExecuteWhenReady(QStringLiteral("window.editor.clearSelection();"));
}
