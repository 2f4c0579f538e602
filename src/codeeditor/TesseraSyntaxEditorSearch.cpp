// The code editor's find and replace, go-to-line prompt, and the library's
// settings and shortcut panels.
#include "codeeditor/TesseraSyntaxEditor.h"

void TesseraSyntaxEditor::Find(const QString &text, bool backwards, bool wrap, bool caseSensitive,
                               bool wholeWord)
{
    // The text is escaped for a single-quoted script string and regExp is false, so it is matched
    // literally; the library keeps these options for later FindNext and FindPrev calls.
    ExecuteWhenReady(QStringList{
        QStringLiteral("window.editor.find('") + EscapeString(text) + QStringLiteral("',{"),
        QStringLiteral("backwards: ") + BooleanText(backwards) + QLatin1Char(','),
        QStringLiteral("wrap: ") + BooleanText(wrap) + QLatin1Char(','),
        QStringLiteral("caseSensitive: ") + BooleanText(caseSensitive) + QLatin1Char(','),
        QStringLiteral("wholeWord: ") + BooleanText(wholeWord) + QLatin1Char(','),
        QStringLiteral("regExp: false"), QStringLiteral("});")});
}

void TesseraSyntaxEditor::FindAll(const QString &text)
{
    ExecuteWhenReady(QStringLiteral("window.editor.findAll('") + EscapeString(text)
                     + QStringLiteral("');"));
}

void TesseraSyntaxEditor::FindNext()
{
    // Repeats the last search with the options the library kept from it.
    ExecuteWhenReady(QStringLiteral("window.editor.findNext();"));
}

void TesseraSyntaxEditor::FindPrev()
{
    ExecuteWhenReady(QStringLiteral("window.editor.findPrevious();"));
}

void TesseraSyntaxEditor::Replace(const QString &replacement)
{
    // Replaces only the current match; ReplaceAll below replaces every match.
    ExecuteWhenReady(QStringLiteral("window.editor.replace('") + EscapeString(replacement)
                     + QStringLiteral("');"));
}

void TesseraSyntaxEditor::ReplaceAll(const QString &replacement)
{
    ExecuteWhenReady(QStringLiteral("window.editor.replaceAll('") + EscapeString(replacement)
                     + QStringLiteral("');"));
}

// The search box is made after the start-up script bound its focus reports,
// so its fields get one of their own here.
void TesseraSyntaxEditor::ShowFind()
{
    ExecuteWhenReady(QStringList{
        QStringLiteral(
            "ace.config.loadModule('ace/ext/searchbox', function(e) {e.Search(editor);});"),
        QStringLiteral("$('input.ace_search_field').focus(function() {"),
        QStringLiteral("triggerServerEvent('focusShift',[true]);"), QStringLiteral("});")});
}

void TesseraSyntaxEditor::ShowReplace()
{
    // The second argument opens the box with its replace row shown.
    ExecuteWhenReady(QStringLiteral(
        "ace.config.loadModule('ace/ext/searchbox', function(e) {e.Search(editor, true);});"));
}

void TesseraSyntaxEditor::ShowGotoLine(const QString &prompt)
{
    ExecuteWhenReady(QStringLiteral("line = parseInt(prompt('") + EscapeString(prompt)
                     + QStringLiteral("'), 10);")
                     + QStringLiteral("if (!isNaN(line)) {editor.gotoLine(line);}"));
}

void TesseraSyntaxEditor::ShowSettingsMenu()
{
    // The extension is loaded before use; init adds the menu's command to the editor, and the menu
    // opens in the callback once loading is done.
    ExecuteJS(QStringLiteral("ace.config.loadModule('ace/ext/settings_menu', function(module) "
                             "{module.init(editor);editor.showSettingsMenu();});"),
              false);
}

void TesseraSyntaxEditor::ShowShortcutsMenu()
{
    ExecuteJS(QStringLiteral("ace.config.loadModule('ace/ext/keybinding_menu', function(module) "
                             "{module.init(editor);editor.showKeyboardShortcuts();});"),
              false);
}
