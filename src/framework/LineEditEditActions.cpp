/*
 * Routes a line edit's own editing commands through the focus-based Edit menu handlers. One
 * availability callback reports which of those items apply at the moment the menu is asked.
 */
#include "framework/LineEditEditActions.h"

#include "framework/EditState.h"
#include "framework/MenuHandlers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

void LineEditEditActions::Register(QLineEdit *field)
{
    // Each command is wrapped so that it reports it was carried out, which makes Dispatch stop at
    // this field.
    const auto handle = [field](const char *item, const std::function<void()> &command) {
        MenuHandlers::Register(field, QLatin1String(item), [command] {
            command();
            return true;
        });
    };
    handle("EditUndo", [field] { field->undo(); });
    handle("EditCut", [field] { field->cut(); });
    handle("EditCopy", [field] { field->copy(); });
    handle("EditPaste", [field] { field->paste(); });
    handle("EditClear", [field] { field->del(); });
    handle("EditSelectAll", [field] { field->selectAll(); });
    MenuHandlers::RegisterAvailability(field, [field] {
        // A password's text is never handed out.
        const bool shown = field->echoMode() == QLineEdit::Normal;
        EditState state;
        state.Editable = !field->isReadOnly();
        state.Selected = field->hasSelectedText() && shown;
        state.CanUndo = field->isUndoAvailable();
        state.CanPaste = !QGuiApplication::clipboard()->text().isEmpty();
        // Select all is offered only while some text is left unselected, and never for an empty
        // field.
        state.CanSelectAll = !field->text().isEmpty() && field->selectedText() != field->text();
        return state.Items();
    });
}
