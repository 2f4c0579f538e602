#pragma once

#include <QSet>
#include <QString>
#include <optional>

// What a control that holds text could do for the Edit menu at one moment.
// An item is offered exactly when it would act: Undo when there is an edit
// to take back, Cut and Delete with a selection to remove, Copy with one to
// copy, Paste with something on the clipboard the control takes.
struct EditState {
    // How long the menu waits for a page to tell what acts; a page busy for
    // longer offers nothing.
    static constexpr int kPageReadMs = 2000;

    bool Editable = false;
    bool Selected = false;
    bool CanUndo = false;
    // The clipboard holds what the control's Paste inserts.
    bool CanPaste = false;
    // Select All would select something not selected yet.
    bool CanSelectAll = false;

    // The names of the Edit menu's items that act (see MainMenuBar).
    QSet<QString> Items() const;
    // A page's answer about its focused element, as JSON [editable,
    // selected, canUndo]; all of a page can be selected. Nothing for any
    // other answer.
    static std::optional<EditState> FromPage(const QString &answer);
};
