#pragma once

#include <functional>

class QWebEngineView;
class QWidget;

// The Edit menu's items on a web view's page, acting on its focused
// element: cut, copy, paste and select-all are the engine's own commands,
// Delete is the Delete key.
class WebViewEditActions
{
public:
    // Cut, copy, paste and select-all on control, for the page of the view
    // that view gives at the time (none: nothing happens).
    static void RegisterPageCommands(QWidget *control, std::function<QWebEngineView *()> view);
    // A page that is read, not edited: Copy with a selection, and Select All.
    static void RegisterReadOnly(QWebEngineView *view);
    // Delete on control as the Delete key on the focused element of the
    // page of view: the selection goes as the page itself takes the key,
    // with its own undo.
    static void RegisterDeleteKey(QWidget *control, std::function<QWebEngineView *()> view);
    // The clipboard holds something the engine's paste inserts.
    static bool ClipboardHasContent();
};
