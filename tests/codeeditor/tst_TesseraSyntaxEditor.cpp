// The code editor's logic, with a recording script sink in place of its page.
#include "framework/ClipboardService.h"
#include "framework/MenuHandlers.h"
#include "framework/RuntimeException.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"
#include "support/SyntaxEditorProbe.h"
#include "support/TestClipboard.h"
#include "support/TestDialogs.h"
#include "webhost/TesseraHostBridge.h"

#include <QDir>
#include <QTimer>
#include <functional>

using Road = RecordingScriptSink::Road;
using Modes = TesseraSyntaxEditor::Modes;
using Themes = TesseraSyntaxEditor::Themes;

namespace {

// The library names, in value order.
const char *const kModeNames[] = {
        "abap", "abc", "actionscript", "ada", "apacheconf", "applescript", "asciidoc",
        "assembly_x86", "autohotkey", "batchfile", "bro", "c_cpp", "c9search", "cirru", "clojure",
        "cobol", "coffee", "coldfusion", "csharp", "css", "curly", "d", "dart", "diff", "django",
        "dockerfile", "dot", "drools", "eiffel", "ejs", "elixir", "elm", "erlang", "forth",
        "fortran", "ftl", "gcode", "gherkin", "gitignore", "glsl", "gobstones", "golang",
        "groovy", "haml", "handlebars", "haskell", "haskell_cabal", "haxe", "hjson", "html",
        "html_elixir", "html_ruby", "ini", "io", "jack", "jade", "java", "javascript", "json",
        "jsoniq", "jsp", "jsx", "julia", "kotlin", "latex", "lean", "less", "liquid", "lisp",
        "live_script", "livescript", "logiql", "lsl", "lua", "luapage", "lucene", "makefile",
        "markdown", "mask", "matlab", "maze", "mel", "mips_assembler", "mipsassembler",
        "mushcode", "mysql", "nix", "nsis", "objectivec", "ocaml", "pascal", "perl", "pgsql",
        "php", "plaintext", "powershell", "praat", "prolog", "properties", "protobuf", "python",
        "r", "razor", "rdoc", "rhtml", "rst", "ruby", "rust", "sass", "scad", "scala", "scheme",
        "scss", "sh", "sjs", "smarty", "snippets", "soy_template", "space", "sql", "sqlserver",
        "stylus", "svg", "swift", "swig", "tcl", "tex", "text", "textile", "toml", "tsx", "twig",
        "typescript", "vala", "vbscript", "velocity", "verilog", "vhdl", "wollok", "xml", "host",
        "xquery", "yaml",
};
// Theme names indexed by Themes value. themeTable checks that value i sends 'ace/theme/' followed
// by entry i, and that the list has 34 entries. The neighbours -1 and 34 send an empty name, yet
// Theme() still returns them as set.
const char *const kThemeNames[] = {
        "ambiance", "chaos", "chrome", "clouds", "clouds_midnight", "cobalt", "crimson_editor",
        "dawn", "dreamweaver", "eclipse", "github", "idle_fingers", "iplastic", "katzenmilch",
        "kr_theme", "kuroir", "merbivore", "merbivore_soft", "mono_industrial", "monokai",
        "pastel_on_dark", "solarized_dark", "solarized_light", "sqlserver", "terminal",
        "textmate", "tomorrow", "tomorrow_night", "tomorrow_night_blue", "tomorrow_night_bright",
        "tomorrow_night_eighties", "twilight", "vibrant_ink", "xcode",
};

// Encodes text the way the page sends text reports: the UTF-8 bytes in base64. For example, "a\nb"
// becomes "YQpi". The 'change', 'seltextchange' and 'forCopy' reports in these tests are built
// with it, so the editor must decode base64 and then UTF-8.
QString b64(const QString &text)
{
    // toBase64 yields only ASCII characters, so reading them as Latin-1 loses nothing.
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// The form a script takes on the at-once road to a ready page is the base control's WrapScript.
// The tests build expected values through the same call instead of spelling the wrapper out, so a
// change to the wrapper does not touch them.
QString wrapped(const QString &js)
{
    return TesseraDesktopControl::WrapScript(js);
}

// Through the page's ready call and its interface-ready report.
void makeReady(TesseraSyntaxEditor &editor)
{
    // 'ready' makes the editor send its start-up script and flush its queue. 'ui' then makes it
    // replay the held text, history reset, settings and selection, as readyReapplies lists. After
    // both, ReadyOnly commands are sent at once, as roads expects.
    editor.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
    editor.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
}

// SelStart and SelLength both send this one read. The page answers a JSON array [start, end] of
// character offsets. selectionRead expects start to be the first item and length to be end minus
// start, so [5,9] gives 5 and 4.
const QString kSelectionRead = QStringLiteral(
    "var selRange = window.editor.selection.getRange();"
    "JSON.stringify(window.rangeToCharPos(selRange));");

// The selection script for character offsets start to end. SetSelStart and SetSelLength both send
// it with the held start and start plus the held length. With start 10 and length 5, that is
// selectLines(10, 15).
QString selectLines(qint64 start, qint64 end)
{
    return QStringLiteral("var rangeStart = window.editor.getSession().getDocument().indexToPosition(%1);"
                          "var rangeEnd = window.editor.getSession().getDocument().indexToPosition(%2);"
                          "window.editor.getSelection().setSelectionRange({start: {row: "
                          "rangeStart.row,column: rangeStart.column},end: {row: rangeEnd.row,column: "
                          "rangeEnd.column}});")
        .arg(start)
        .arg(end);
}

// SyncReady: read from the page once it is ready, before from what is held.
enum class Way { Queued, ReadyOnly, Sync, SyncReady };

// One row of the roads table. Queued means: on the queued road before ready, at once and wrapped
// after. ReadyOnly means: nothing before ready, at once and wrapped after. Sync means: on the sync
// road, bare, both times. SyncReady means: nothing before ready, sync after.
struct Member {
    // Used as the QTest data-row tag, so it names the row in the test output.
    const char *Name;
    Way Kind;
    // The bare script expected. roads wraps it itself for the at-once road, so the wrapper must
    // not be written here.
    QString Script;
    // Called twice on the same editor, once before and once after makeReady. Each run must send
    // the same script, so an act must not rely on running only once.
    std::function<void(SyntaxEditorProbe &)> Act;
    // The texts the script carries through the sink's Quoted, which hands
    // long ones over beside the script.
    QStringList Handed = {};
};

// A function-local static, built on the first call. roads_data and roads therefore index the very
// same list, and a row's index stays its place here.
const QList<Member> &members()
{
    static const QList<Member> sMembers{
        {"Autocomplete", Way::Queued,
         "window.editor.setOptions({enableBasicAutocompletion:false,enableLiveAutocompletion:false});",
         [](SyntaxEditorProbe &e) { e.SetAutocomplete(false); }},
        {"AutoMatching", Way::Queued, "window.editor.setOptions({behavioursEnabled:false});",
         [](SyntaxEditorProbe &e) { e.SetAutoMatching(false); }},
        {"DisplayIndentGuides", Way::Queued, "window.editor.setDisplayIndentGuides(false);",
         [](SyntaxEditorProbe &e) { e.SetDisplayIndentGuides(false); }},
        {"Enabled false", Way::ReadyOnly, "window.editor.setReadOnly(true);",
         [](SyntaxEditorProbe &e) { e.SetEnabled(false); }},
        {"Enabled true", Way::ReadyOnly, "window.editor.setReadOnly(false);",
         [](SyntaxEditorProbe &e) { e.SetEnabled(true); }},
        {"FadeFoldWidgets", Way::Queued, "window.editor.setFadeFoldWidgets(true);",
         [](SyntaxEditorProbe &e) { e.SetFadeFoldWidgets(true); }},
        {"FontSize", Way::Queued, "editor.setFontSize(-3);",
         [](SyntaxEditorProbe &e) { e.SetFontSize(-3); }},
        {"PrintMarginColumn", Way::Queued, "editor.setPrintMarginColumn(100);",
         [](SyntaxEditorProbe &e) { e.SetPrintMarginColumn(100); }},
        {"ShowFoldWidgets", Way::Queued, "editor.setShowFoldWidgets(false);",
         [](SyntaxEditorProbe &e) { e.SetShowFoldWidgets(false); }},
        {"ShowInvisibles", Way::Queued, "editor.setShowInvisibles(true);",
         [](SyntaxEditorProbe &e) { e.SetShowInvisibles(true); }},
        {"ShowPrintMargin", Way::Queued, "editor.setShowPrintMargin(true);",
         [](SyntaxEditorProbe &e) { e.SetShowPrintMargin(true); }},
        {"TabSize", Way::ReadyOnly, "window.editor.getSession().setTabSize(0);",
         [](SyntaxEditorProbe &e) { e.SetTabSize(0); }},
        {"UseSoftTabs", Way::Queued, "window.editor.getSession().setUseSoftTabs(false);",
         [](SyntaxEditorProbe &e) { e.SetUseSoftTabs(false); }},
        {"WordWrap", Way::ReadyOnly, "window.editor.getSession().setUseWrapMode(true);",
         [](SyntaxEditorProbe &e) { e.SetWordWrap(true); }},
        {"Mode", Way::Queued, "window.editor.getSession().setMode('ace/mode/css');",
         [](SyntaxEditorProbe &e) { e.SetMode(Modes::Css); }},
        {"Theme", Way::Queued, "window.editor.setTheme('ace/theme/kuroir');",
         [](SyntaxEditorProbe &e) { e.SetTheme(Themes::Kuroir); }},
        {"FileDropAllowed", Way::Queued, "window.allowFileDrop = false;",
         [](SyntaxEditorProbe &e) { e.SetFileDropAllowed(false); }},
        {"FileDropCaption", Way::Queued, "window.fdCaption = 'Drop it\\'s file';",
         [](SyntaxEditorProbe &e) { e.SetFileDropCaption(QStringLiteral("Drop it's file")); }},
        {"FileDropCaptionWorking", Way::Queued, "window.fdWorking = 'Loading \\\"x\\\"';",
         [](SyntaxEditorProbe &e) { e.SetFileDropCaptionWorking(QStringLiteral("Loading \"x\"")); }},
        {"focus command", Way::Queued, "window.editor.focus();",
         [](SyntaxEditorProbe &e) { e.FocusReceived(); }},
        {"Text set", Way::ReadyOnly,
         "window.settingValue = true;window.editor.setValue('a\\'b\\\\\\rc\\r');window.settingValue = false;",
         [](SyntaxEditorProbe &e) { e.SetText(QStringLiteral("a'b\\\r\nc\n")); },
         {"a'b\\\r\nc\n"}},
        {"SelText set", Way::ReadyOnly,
         "window.editor.getSession().replace(window.editor.getSelection().getRange(), 'x\\ry');",
         [](SyntaxEditorProbe &e) { e.SetSelText(QStringLiteral("x\ny")); }, {"x\ny"}},
        {"SelStart set", Way::ReadyOnly, selectLines(3, 3),
         [](SyntaxEditorProbe &e) { e.SetSelStart(3); }},
        {"SelLength set", Way::ReadyOnly, selectLines(0, 2),
         [](SyntaxEditorProbe &e) { e.SetSelLength(2); }},
        {"Redo", Way::ReadyOnly, "window.editor.getSession().getUndoManager().redo(true);",
         [](SyntaxEditorProbe &e) { e.Redo(); }},
        {"ClearHistory", Way::ReadyOnly,
         "var session = window.editor.getSession();"
         "session.setUndoManager(session.getUndoManager());"
         "session.getUndoManager().reset();",
         [](SyntaxEditorProbe &e) { e.ClearHistory(); }},
        {"Delete", Way::ReadyOnly,
         "window.editor.getSession().replace(window.editor.getSelection().getRange(), '');",
         [](SyntaxEditorProbe &e) { e.Delete(); }, {""}},
        {"SelectAll", Way::ReadyOnly,
         "var focusedEl = document.activeElement;if(focusedEl.className == 'ace_search_field') {"
         "$(focusedEl).select();} else {window.editor.selectAll();}",
         [](SyntaxEditorProbe &e) { e.SelectAll(); }},
        {"DeselectAll", Way::ReadyOnly, "window.editor.clearSelection();",
         [](SyntaxEditorProbe &e) { e.DeselectAll(); }},
        {"Paste", Way::ReadyOnly,
         "var focusedEl = document.activeElement;if(focusedEl.className == 'ace_search_field') {"
         "var textInsert = 'it\\'s\\r2';var jqEl = $(focusedEl);"
         "jqEl.val(jqEl.val().substring(0, focusedEl.selectionStart) + textInsert + "
         "jqEl.val().substring(focusedEl.selectionEnd));} else {"
         "window.editor.getSession().replace(window.editor.getSelection().getRange(), "
         "'it\\'s\\r2');}",
         [](SyntaxEditorProbe &e) {
             // Paste reads the clipboard itself, so the text is put there first on each run. Its
             // LF reaches the page as backslash-r in both branches of the script: the one for the
             // search field and the one for the editor.
             ClipboardService::Current().WriteText(QStringLiteral("it's\n2"));
             e.Paste();
         },
         {"it's\n2"}},
        {"Copy in the search field", Way::Queued, "copyFocusedElement();",
         [](SyntaxEditorProbe &e) {
             // focusOnSearch is what the 'focusShift' report sets. With it on, Copy leaves the
             // copying to the page's copyFocusedElement(), and the page answers with a 'forCopy'
             // report (searchFieldCopy). Without it, Copy takes the cached selection and sends
             // nothing (clipboardInEditor).
             e.focusOnSearch = true;
             e.Copy();
         }},
        {"Cut in the search field", Way::Queued, "cutFocusedElement();",
         [](SyntaxEditorProbe &e) {
             // Cut in the search field is left to the page, queued before ready. This differs from
             // the read-then-delete path Cut takes in the editor, which clipboardInEditor traces.
             e.focusOnSearch = true;
             e.Cut();
         }},
        {"Text get", Way::SyncReady, "window.editor.getValue();", [](SyntaxEditorProbe &e) { e.Text(); }},
        {"SelStart get", Way::Sync, kSelectionRead, [](SyntaxEditorProbe &e) { e.SelStart(); }},
        {"SelLength get", Way::Sync, kSelectionRead, [](SyntaxEditorProbe &e) { e.SelLength(); }},
        {"SelText get", Way::Sync, "window.editor.getSelectedText();",
         [](SyntaxEditorProbe &e) { e.SelText(); }},
        {"CurrentLine", Way::Sync,
         "var selRange = window.editor.selection.getRange();selRange.start.row.toString(10);",
         [](SyntaxEditorProbe &e) { e.CurrentLine(); }},
        {"CurrentColumn", Way::Sync,
         "var selRange = window.editor.selection.getRange();selRange.start.column.toString(10);",
         [](SyntaxEditorProbe &e) { e.CurrentColumn(); }},
        {"CanUndo", Way::Sync, "window.editor.getSession().getUndoManager().hasUndo();",
         [](SyntaxEditorProbe &e) { e.CanUndo(); }},
        {"CanRedo", Way::Sync, "window.editor.getSession().getUndoManager().hasRedo();",
         [](SyntaxEditorProbe &e) { e.CanRedo(); }},
        {"IsDirty get", Way::Sync, "window.editor.getSession().getUndoManager().hasUndo();",
         [](SyntaxEditorProbe &e) { e.IsDirty(); }},
        {"Undo in the search field", Way::ReadyOnly,
         "var focusedEl = document.activeElement;if(focusedEl.className == 'ace_search_field') {"
         "document.execCommand('undo', false);}",
         [](SyntaxEditorProbe &e) {
             // A fresh probe has nothing to undo, yet Undo with the search field focused is still
             // sent once ready. Only the editor's own Undo is held back by the reported history
             // (historyReport).
             e.focusOnSearch = true;
             e.Undo();
         }},
        {"Redo in the search field", Way::ReadyOnly,
         "var focusedEl = document.activeElement;if(focusedEl.className == 'ace_search_field') {"
         "document.execCommand('redo', false);}",
         [](SyntaxEditorProbe &e) {
             // Redo is sent once ready whether or not the search field is focused. Here and in the
             // plain Redo row above, a fresh editor with nothing reported still sends it.
             e.focusOnSearch = true;
             e.Redo();
         }},
        {"Fold", Way::Queued, "editor.session.toggleFold(true);", [](SyntaxEditorProbe &e) { e.Fold(); }},
        {"Unfold", Way::Queued, "editor.session.toggleFold(false);",
         [](SyntaxEditorProbe &e) { e.Unfold(); }},
        {"FoldAll", Way::Queued, "editor.session.foldAll();", [](SyntaxEditorProbe &e) { e.FoldAll(); }},
        {"UnfoldAll", Way::Queued, "editor.session.unfold();",
         [](SyntaxEditorProbe &e) { e.UnfoldAll(); }},
        {"GetFolds", Way::Sync,
         "var folds = editor.session.getAllFolds();var result = [];"
         "folds.forEach(function(fold, index) {  result[index] = {start:fold.start,end:fold.end};});"
         "JSON.stringify(result);",
         [](SyntaxEditorProbe &e) { e.GetFolds(); }},
        {"IsRowFolded", Way::Sync, "editor.session.isRowFolded(-2) ? '1' : '0';",
         [](SyntaxEditorProbe &e) { e.IsRowFolded(-2); }},
        {"AddBreakpoint", Way::ReadyOnly, "window.editor.getSession().setBreakpoint(4);",
         [](SyntaxEditorProbe &e) { e.AddBreakpoint(4); }},
        {"RemoveBreakpoint", Way::ReadyOnly, "window.editor.getSession().clearBreakpoint(4);",
         [](SyntaxEditorProbe &e) { e.RemoveBreakpoint(4); }},
        {"ClearBreakpoints", Way::ReadyOnly, "window.editor.getSession().clearBreakpoints();",
         [](SyntaxEditorProbe &e) { e.ClearBreakpoints(); }},
        {"RemoveAnnotation", Way::ReadyOnly, "window.editor.getSession().setAnnotations([ ]);",
         [](SyntaxEditorProbe &e) { e.RemoveAnnotation(2); }},
        {"ClearAnnotations", Way::Queued, "window.editor.getSession().clearAnnotations();",
         [](SyntaxEditorProbe &e) { e.ClearAnnotations(); }},

        // Editing, navigation and selection commands.
        {"CenterSelection", Way::Queued, "editor.centerSelection();",
         [](SyntaxEditorProbe &e) { e.CenterSelection(); }},
        {"CommentBlockToggle", Way::Queued, "editor.toggleBlockComment();",
         [](SyntaxEditorProbe &e) { e.CommentBlockToggle(); }},
        {"CommentToggle", Way::Queued, "editor.toggleCommentLines();",
         [](SyntaxEditorProbe &e) { e.CommentToggle(); }},
        {"MatchingExpandTo", Way::Queued, "editor.jumpToMatching(true,true);",
         [](SyntaxEditorProbe &e) { e.MatchingExpandTo(); }},
        {"MatchingJumpTo", Way::Queued, "editor.jumpToMatching(true);",
         [](SyntaxEditorProbe &e) { e.MatchingJumpTo(); }},
        {"SelectDown", Way::Queued, "editor.getSelection().selectDown();",
         [](SyntaxEditorProbe &e) { e.SelectDown(); }},
        {"SelectUp", Way::Queued, "editor.getSelection().selectUp();",
         [](SyntaxEditorProbe &e) { e.SelectUp(); }},
        {"SelectToEnd", Way::Queued, "editor.getSelection().selectFileEnd();",
         [](SyntaxEditorProbe &e) { e.SelectToEnd(); }},
        {"SelectToStart", Way::Queued, "editor.getSelection().selectFileStart();",
         [](SyntaxEditorProbe &e) { e.SelectToStart(); }},
        {"SelectPageDown", Way::Queued, "editor.selectPageDown();",
         [](SyntaxEditorProbe &e) { e.SelectPageDown(); }},
        {"SelectPageUp", Way::Queued, "editor.selectPageUp();",
         [](SyntaxEditorProbe &e) { e.SelectPageUp(); }},
        {"SelectionCopyLinesDown", Way::Queued, "editor.copyLinesDown();",
         [](SyntaxEditorProbe &e) { e.SelectionCopyLinesDown(); }},
        {"SelectionCopyLinesUp", Way::Queued, "editor.copyLinesUp();",
         [](SyntaxEditorProbe &e) { e.SelectionCopyLinesUp(); }},
        {"SelectionDuplicate", Way::Queued, "editor.duplicateSelection();",
         [](SyntaxEditorProbe &e) { e.SelectionDuplicate(); }},
        {"SelectionLowercase", Way::Queued, "editor.toLowerCase();",
         [](SyntaxEditorProbe &e) { e.SelectionLowercase(); }},
        {"SelectionUppercase", Way::Queued, "editor.toUpperCase();",
         [](SyntaxEditorProbe &e) { e.SelectionUppercase(); }},
        {"SelectionModifyNumber", Way::Queued, "editor.modifyNumber(-12);",
         [](SyntaxEditorProbe &e) { e.SelectionModifyNumber(-12); }},
        {"SelectionMoveLines", Way::Queued, "editor.moveLinesDown();",
         [](SyntaxEditorProbe &e) { e.SelectionMoveLines(); }},
        {"SelectionMoveLinesUp", Way::Queued, "editor.moveLinesUp();",
         [](SyntaxEditorProbe &e) { e.SelectionMoveLinesUp(); }},
        {"SelectionSplitLine", Way::Queued, "editor.splitLine();",
         [](SyntaxEditorProbe &e) { e.SelectionSplitLine(); }},
        {"SelectionTranspose", Way::Queued, "editor.transposeSelections(1);",
         [](SyntaxEditorProbe &e) { e.SelectionTranspose(); }},
        {"SelectionTransposeLetters", Way::Queued, "editor.transposeLetters();",
         [](SyntaxEditorProbe &e) { e.SelectionTransposeLetters(); }},
        {"GotoLine", Way::ReadyOnly, "window.editor.gotoLine(12);",
         [](SyntaxEditorProbe &e) { e.GotoLine(12); }},
        {"GotoPageDown", Way::ReadyOnly, "window.editor.gotoPageDown();",
         [](SyntaxEditorProbe &e) { e.GotoPageDown(); }},
        {"GotoPageUp", Way::ReadyOnly, "window.editor.gotoPageUp();",
         [](SyntaxEditorProbe &e) { e.GotoPageUp(); }},
        {"Indent", Way::ReadyOnly, "window.editor.indent();", [](SyntaxEditorProbe &e) { e.Indent(); }},
        {"Outdent", Way::ReadyOnly, "window.editor.blockOutdent();",
         [](SyntaxEditorProbe &e) { e.Outdent(); }},
        {"InsertText", Way::ReadyOnly, "window.editor.insert('it\\'s\\r\\\\n');",
         [](SyntaxEditorProbe &e) { e.InsertText(QStringLiteral("it's\n\\n")); }, {"it's\n\\n"}},
        {"InsertLines", Way::ReadyOnly,
         "var selRange = window.editor.getSelectionRange();var currRow = selRange.start.row;"
         "window.editor.getSession().getDocument().insertLines(currRow, ['a','b\\'c','']);",
         [](SyntaxEditorProbe &e) {
             // The lines are inserted as rows at the row where the selection starts. An empty
             // string stays an empty row, '' in the array, and each line is escaped like any other
             // text argument.
             e.InsertLines({QStringLiteral("a"), QStringLiteral("b'c"), QString()});
         },
         {"a", "b'c", ""}},
        {"InsertLines one line", Way::ReadyOnly,
         "var selRange = window.editor.getSelectionRange();var currRow = selRange.start.row;"
         "window.editor.getSession().getDocument().insertLines(currRow, ['x']);",
         [](SyntaxEditorProbe &e) { e.InsertLines({QStringLiteral("x")}); }, {"x"}},
        // Each line of a text is a row of its own, whatever ends it.
        {"InsertLines texts of several lines", Way::ReadyOnly,
         "var selRange = window.editor.getSelectionRange();var currRow = selRange.start.row;"
         "window.editor.getSession().getDocument().insertLines(currRow, ['x','y','z','','w','v']);",
         [](SyntaxEditorProbe &e) {
             // Three texts become six rows. "x\r\ny" splits at CR LF, "z\n" leaves an empty row
             // after its trailing LF, and "w\rv" splits at the bare CR.
             e.InsertLines({QStringLiteral("x\r\ny"), QStringLiteral("z\n"), QStringLiteral("w\rv")});
         },
         {"x", "y", "z", "", "w", "v"}},
        {"NavigateDown", Way::ReadyOnly, "window.editor.navigateDown(-2);",
         [](SyntaxEditorProbe &e) { e.NavigateDown(-2); }},
        {"NavigateUp", Way::ReadyOnly, "window.editor.navigateUp(3);",
         [](SyntaxEditorProbe &e) { e.NavigateUp(3); }},
        {"NavigateLeft", Way::ReadyOnly, "window.editor.navigateLeft(1);",
         [](SyntaxEditorProbe &e) { e.NavigateLeft(1); }},
        {"NavigateRight", Way::ReadyOnly, "window.editor.navigateRight(0);",
         [](SyntaxEditorProbe &e) { e.NavigateRight(0); }},
        {"NavigateTo", Way::ReadyOnly, "window.editor.navigateTo(3,7);",
         [](SyntaxEditorProbe &e) { e.NavigateTo(3, 7); }},
        {"NavigateLineStart", Way::ReadyOnly, "window.editor.navigateLineStart();",
         [](SyntaxEditorProbe &e) { e.NavigateLineStart(); }},
        {"NavigateLineEnd", Way::ReadyOnly, "window.editor.navigateLineEnd();",
         [](SyntaxEditorProbe &e) { e.NavigateLineEnd(); }},
        {"NavigateStart", Way::ReadyOnly, "window.editor.navigateFileStart();",
         [](SyntaxEditorProbe &e) { e.NavigateStart(); }},
        {"NavigateEnd", Way::ReadyOnly, "window.editor.navigateFileEnd();",
         [](SyntaxEditorProbe &e) { e.NavigateEnd(); }},
        {"NavigateWordLeft", Way::ReadyOnly, "window.editor.navigateWordLeft();",
         [](SyntaxEditorProbe &e) { e.NavigateWordLeft(); }},
        {"NavigateWordRight", Way::ReadyOnly, "window.editor.navigateWordRight();",
         [](SyntaxEditorProbe &e) { e.NavigateWordRight(); }},
        {"SelectLine", Way::ReadyOnly, "window.editor.getSession().getSelection().selectLine();",
         [](SyntaxEditorProbe &e) { e.SelectLine(); }},
        {"SelectWord", Way::ReadyOnly, "window.editor.getSelection().selectWord();",
         [](SyntaxEditorProbe &e) { e.SelectWord(); }},
        {"SelectWordLeft", Way::ReadyOnly, "window.editor.getSelection().selectWordLeft();",
         [](SyntaxEditorProbe &e) { e.SelectWordLeft(); }},
        {"SelectWordRight", Way::ReadyOnly, "window.editor.getSelection().selectWordRight();",
         [](SyntaxEditorProbe &e) { e.SelectWordRight(); }},

        // Find and replace, and the panels.
        {"Find", Way::ReadyOnly,
         "window.editor.find('a\\'b\\\\c\\r',{backwards: true,wrap: false,caseSensitive: true,"
         "wholeWord: false,regExp: false});",
         [](SyntaxEditorProbe &e) { e.Find(QStringLiteral("a'b\\c\n"), true, false, true, false); }},
        {"FindAll", Way::ReadyOnly, "window.editor.findAll('x\\'y');",
         [](SyntaxEditorProbe &e) { e.FindAll(QStringLiteral("x'y")); }},
        {"FindNext", Way::ReadyOnly, "window.editor.findNext();",
         [](SyntaxEditorProbe &e) { e.FindNext(); }},
        {"FindPrev", Way::ReadyOnly, "window.editor.findPrevious();",
         [](SyntaxEditorProbe &e) { e.FindPrev(); }},
        {"Replace", Way::ReadyOnly, "window.editor.replace('\\\"new\\\"');",
         [](SyntaxEditorProbe &e) { e.Replace(QStringLiteral("\"new\"")); }},
        {"ReplaceAll", Way::ReadyOnly, "window.editor.replaceAll('');",
         [](SyntaxEditorProbe &e) { e.ReplaceAll(QString()); }},
        {"ShowFind", Way::ReadyOnly,
         "ace.config.loadModule('ace/ext/searchbox', function(e) {e.Search(editor);});"
         "$('input.ace_search_field').focus(function() {triggerServerEvent('focusShift',[true]);});",
         [](SyntaxEditorProbe &e) { e.ShowFind(); }},
        {"ShowReplace", Way::ReadyOnly,
         "ace.config.loadModule('ace/ext/searchbox', function(e) {e.Search(editor, true);});",
         [](SyntaxEditorProbe &e) { e.ShowReplace(); }},
        {"ShowGotoLine", Way::ReadyOnly,
         "line = parseInt(prompt('Line\\'s number: '), 10);if (!isNaN(line)) {editor.gotoLine(line);}",
         [](SyntaxEditorProbe &e) { e.ShowGotoLine(QStringLiteral("Line's number: ")); }},
        {"ShowSettingsMenu", Way::Queued,
         "ace.config.loadModule('ace/ext/settings_menu', function(module) {module.init(editor);"
         "editor.showSettingsMenu();});",
         [](SyntaxEditorProbe &e) { e.ShowSettingsMenu(); }},
        {"ShowShortcutsMenu", Way::Queued,
         "ace.config.loadModule('ace/ext/keybinding_menu', function(module) {module.init(editor);"
         "editor.showKeyboardShortcuts();});",
         [](SyntaxEditorProbe &e) { e.ShowShortcutsMenu(); }},
    };
    return sMembers;
}

} // namespace

// Drives TesseraSyntaxEditor through SyntaxEditorProbe, which records raised events in Events and
// exposes internal flags. Every script is caught by a RecordingScriptSink. Each test builds its
// own probe and takes the sink with Last() right after, so one test's scripts never reach
// another's.
class TestSyntaxEditor : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for the whole run, so every editor built afterwards records its scripts
    // instead of reaching a page. Uninstall undoes it when all tests are done.
    void initTestCase() { RecordingScriptSink::Install(); }
    void cleanupTestCase() { RecordingScriptSink::Uninstall(); }

    // Each row carries only an index into members() and is tagged with the member's Name.
    void roads_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < members().size(); ++i) {
            QTest::newRow(members().at(i).Name) << i;
        }
    }
    // Checks each member's road twice on one editor: before ready, following its Kind, then after
    // makeReady, when anything sent goes either on the sync road or at once and wrapped.
    void roads()
    {
        QFETCH(int, index);
        const Member &member = members().at(index);
        // A fresh probe is not ready, so this first run shows what a call does with no page to
        // talk to.
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();

        member.Act(editor);
        QList<RecordingScriptSink::Entry> expected;
        // ReadyOnly and SyncReady rows leave expected empty, meaning nothing may be recorded
        // before ready.
        if (member.Kind == Way::Queued) {
            expected = {{Road::Queued, member.Script}};
        } else if (member.Kind == Way::Sync) {
            expected = {{Road::Sync, member.Script}};
        }
        // Describe lists entries from every road, so matching its size proves nothing went out on
        // another road as well.
        QCOMPARE(sink->Describe().size(), expected.size());
        // A script that does not go hands nothing over.
        QCOMPARE(sink->Handed, expected.isEmpty() ? QStringList() : member.Handed);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(sink->Entries.at(i).Way, expected.at(i).Way);
            QCOMPARE(sink->Entries.at(i).Script, expected.at(i).Script);
        }

        // The same call is repeated on the same editor. ready flushes the queue and replays held
        // state, and Clear drops that, so only this call's single entry remains to count.
        makeReady(editor);
        sink->Clear();
        member.Act(editor);
        QCOMPARE(sink->Entries.size(), 1);
        // After ready, every row hands over exactly its texts, including ReadyOnly rows such as
        // Text set and Delete, whose empty text still counts as one.
        QCOMPARE(sink->Handed, member.Handed);
        // Reads stay on the sync road and unwrapped after ready. Every other command goes at once
        // and wrapped.
        if (member.Kind == Way::Sync || member.Kind == Way::SyncReady) {
            QCOMPARE(sink->Entries.first().Way, Road::Sync);
            QCOMPARE(sink->Entries.first().Script, member.Script);
        } else {
            QCOMPARE(sink->Entries.first().Way, Road::AtOnce);
            QCOMPARE(sink->Entries.first().Script, wrapped(member.Script));
        }
    }

    // Checks that getters answer from held values when no page is ready. It also checks that
    // setters keep values they could not send, and that dirtiness comes only from the page.
    void settingsStoreFirst()
    {
        SyntaxEditorProbe editor;
        // The defaults a fresh probe reports with no page at all. startupScript's "defaults" row
        // sends the same values.
        QCOMPARE(editor.Autocomplete(), true);
        QCOMPARE(editor.AutoMatching(), true);
        QCOMPARE(editor.DisplayIndentGuides(), true);
        QCOMPARE(editor.Enabled(), true);
        QCOMPARE(editor.FadeFoldWidgets(), false);
        QCOMPARE(editor.FontSize(), 12);
        QCOMPARE(editor.PrintMarginColumn(), 80);
        QCOMPARE(editor.ShowFoldWidgets(), true);
        QCOMPARE(editor.ShowInvisibles(), false);
        QCOMPARE(editor.ShowPrintMargin(), false);
        QCOMPARE(editor.TabSize(), 4);
        QCOMPARE(editor.UseSoftTabs(), true);
        QCOMPARE(editor.WordWrap(), false);
        QCOMPARE(editor.Mode(), Modes::Abap);
        QCOMPARE(editor.Theme(), Themes::Ambiance);
        QCOMPARE(editor.FileDropAllowed(), true);
        QCOMPARE(editor.FileDropCaptionWorking(), QString());

        // Ready-only setters keep the value they could not send.
        editor.SetEnabled(false);
        // TabSize is ReadyOnly: nothing is sent before ready, yet TabSize() returns 8 straight
        // away.
        editor.SetTabSize(8);
        editor.SetWordWrap(true);
        QCOMPARE(editor.Enabled(), false);
        QCOMPARE(editor.TabSize(), 8);
        QCOMPARE(editor.WordWrap(), true);
        // The widget itself stays enabled.
        QVERIFY(editor.isEnabled());
        // The same value twice goes twice.
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        editor.SetFontSize(14);
        editor.SetFontSize(14);
        // A setter does not compare with the held value, so two identical calls queue two
        // identical scripts.
        QCOMPARE(sink->Scripts(Road::Queued),
                 (QStringList{"editor.setFontSize(14);", "editor.setFontSize(14);"}));
        // Buffer is the editor's queue of scripts not yet sent. It matches, in order, exactly what
        // the queued road recorded.
        QCOMPARE(editor.Buffer(), sink->Scripts(Road::Queued));
        // Dirty follows the page's undo state; setting it does nothing.
        sink->Clear();
        editor.SetIsDirty(true);
        QVERIFY(sink->Entries.isEmpty());
        // The sink answers "true" to any read. IsDirty sends the same hasUndo read as CanUndo (see
        // the roads table), so it returns true.
        sink->Answer = [](const QString &) { return std::optional<QString>(QStringLiteral("true")); };
        QVERIFY(editor.IsDirty());
        // With no answer the read fails and IsDirty is false, whatever SetIsDirty was given
        // before.
        sink->Answer = nullptr;
        QVERIFY(!editor.IsDirty());
    }

    // Walks every Modes value from -1 to count inclusive, so the neighbours outside the table are
    // tried too. Those send an empty name, 'ace/mode/', yet Mode() still returns the value as set,
    // for example 143.
    void modeTable()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        const qsizetype count = sizeof(kModeNames) / sizeof(kModeNames[0]);
        // 143 names, so the valid values are 0 to 142.
        QCOMPARE(count, 143);
        for (qint64 value = -1; value <= count; ++value) {
            sink->Clear();
            // Modes(value) converts any integer, so out-of-range values reach SetMode unchecked.
            editor.SetMode(Modes(value));
            const QString name = value >= 0 && value < count ? QString::fromLatin1(kModeNames[value])
                                                             : QString();
            QCOMPARE(sink->Scripts(Road::Queued),
                     QStringList{"window.editor.getSession().setMode('ace/mode/" + name + "');"});
            QCOMPARE(qint64(editor.Mode()), value);
        }
        // Spot checks tie enum names to positions. Css is 19, and entry 19 of kModeNames is "css".
        // Host at 140 sits between "xml" and "xquery", which is not alphabetical, so the table
        // must follow the enum, not sort order.
        QCOMPARE(qint64(Modes::Css), 19);
        QCOMPARE(qint64(Modes::Html), 49);
        QCOMPARE(qint64(Modes::Php), 93);
        QCOMPARE(qint64(Modes::Host), 140);
        QCOMPARE(qint64(Modes::Yaml), 142);
    }

    // Same walk as modeTable over 34 themes. -1 and 34 send 'ace/theme/' with no name, and Theme()
    // returns them unchanged.
    void themeTable()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        const qsizetype count = sizeof(kThemeNames) / sizeof(kThemeNames[0]);
        QCOMPARE(count, 34);
        for (qint64 value = -1; value <= count; ++value) {
            sink->Clear();
            editor.SetTheme(Themes(value));
            const QString name = value >= 0 && value < count ? QString::fromLatin1(kThemeNames[value])
                                                             : QString();
            QCOMPARE(sink->Scripts(Road::Queued),
                     QStringList{"window.editor.setTheme('ace/theme/" + name + "');"});
            QCOMPARE(qint64(editor.Theme()), value);
        }
        // Clouds at 3 and Kuroir at 15 are the positions of "clouds" and "kuroir" in kThemeNames,
        // and Xcode at 33 is the last.
        QCOMPARE(qint64(Themes::Clouds), 3);
        QCOMPARE(qint64(Themes::Kuroir), 15);
        QCOMPARE(qint64(Themes::Xcode), 33);
    }

    // The expected opening of the start-up script, cut partway into the blur hook. startupScript
    // continues its search for the hooks from that point.
    void startupScript_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("settings");
        // The order sent is: editor creation, unix line mode, theme, mode, read-only, wrap, tab
        // size, soft tabs, indent guides, autocompletion, behaviours, and two key bindings
        // cleared. Enabled true appears as setReadOnly(false).
        QTest::newRow("defaults")
            << false
            << "window.editor = ace.edit('editor');"
               "window.editor.$blockScrolling = Infinity;"
               "window.editor.getSession().setNewLineMode('unix');"
               "window.editor.setTheme('ace/theme/ambiance');"
               "window.editor.getSession().setMode('ace/mode/abap');"
               "window.editor.setReadOnly(false);"
               "window.editor.getSession().setUseWrapMode(false);"
               "window.editor.getSession().setTabSize(4);"
               "window.editor.getSession().setUseSoftTabs(true);"
               "window.editor.setDisplayIndentGuides(true);"
               "window.editor.setOptions({enableBasicAutocompletion:true,enableLiveAutocompletion:true});"
               "window.editor.setOptions({behavioursEnabled:true});"
               "window.editor.commands.bindKeys({'ctrl-,':null});"
               "window.editor.commands.bindKeys({'command-,':null});"
               "window.editor.on('blur', function() {";
        // The values set before ready in startupScript. Enabled false appears as
        // setReadOnly(true), and Kuroir and Css appear by name.
        QTest::newRow("stored values")
            << true
            << "window.editor = ace.edit('editor');"
               "window.editor.$blockScrolling = Infinity;"
               "window.editor.getSession().setNewLineMode('unix');"
               "window.editor.setTheme('ace/theme/kuroir');"
               "window.editor.getSession().setMode('ace/mode/css');"
               "window.editor.setReadOnly(true);"
               "window.editor.getSession().setUseWrapMode(true);"
               "window.editor.getSession().setTabSize(8);"
               "window.editor.getSession().setUseSoftTabs(false);"
               "window.editor.setDisplayIndentGuides(false);"
               "window.editor.setOptions({enableBasicAutocompletion:false,enableLiveAutocompletion:false});"
               "window.editor.setOptions({behavioursEnabled:false});"
               "window.editor.commands.bindKeys({'ctrl-,':null});"
               "window.editor.commands.bindKeys({'command-,':null});"
               "window.editor.on('blur', function() {";
    }
    // Checks that the start-up script carries the held settings, leaves out font size and the
    // file-drop flag, and contains the page hooks in a fixed order, ending with the drop-zone
    // listeners.
    void startupScript()
    {
        QFETCH(bool, stored);
        QFETCH(QString, settings);
        SyntaxEditorProbe editor;
        // Every setter called here runs before ready. The script is built from the held values,
        // not from anything the page said.
        if (stored) {
            editor.SetTheme(Themes::Kuroir);
            editor.SetMode(Modes::Css);
            editor.SetEnabled(false);
            editor.SetWordWrap(true);
            editor.SetTabSize(8);
            editor.SetUseSoftTabs(false);
            editor.SetDisplayIndentGuides(false);
            editor.SetAutocomplete(false);
            editor.SetAutoMatching(false);
            // Not carried by the start-up script.
            editor.SetFontSize(30);
        }
        // SetupJavascriptFramework returns the whole start-up script as a string. It can be called
        // without a page, and readyReapplies finds the same text inside what ready sends.
        const QString script = editor.SetupJavascriptFramework();
        // On failure, the message shows the script's start plus 40 characters, enough to see where
        // it parted from the expected text.
        QVERIFY2(script.startsWith(settings), qPrintable(script.left(settings.size() + 40)));
        QVERIFY(!script.contains(QStringLiteral("setFontSize")));
        // "allowFileDrop = t" and "allowFileDrop = f" catch an assignment of true or false. The
        // flag's value is not carried here; FileDropAllowed goes by the queue instead.
        QVERIFY(!script.contains(QStringLiteral("allowFileDrop = t")));
        QVERIFY(!script.contains(QStringLiteral("allowFileDrop = f")));

        // The hooks in their order.
        const QStringList hooks{
            "window.triggerServerEvent('blur',[]);window.triggerServerEvent('historystate',"
            "[window.editor.getSession().getUndoManager().hasUndo(),window.editor.getSession()."
            "getUndoManager().hasRedo()]);});",
            "window.editor.on('focus', function() {var selRange = editor.selection.getRange();"
            "window.triggerServerEvent('cursorPos',[selRange.start.row,selRange.start.column]);"
            "window.triggerServerEvent('focus',[]);",
            "window.editor.on('change', function(e) {  if (!window.settingValue) {"
            "    triggerServerEvent('isDirty', [true]);  }",
            "  if(window.changeTimer) {clearTimeout(window.changeTimer);window.changeTimer = null;}"
            "  if(!window.changeTimer && !window.settingValue) {"
            "    window.changeTimer = setTimeout(function() {      try {"
            "        triggerServerEvent('change', window.changeReport());      } catch(e) {"
            "        console.log('Error sending data: ' + e.message);      }"
            "      window.changeTimer = null;    }, 1000);  }});",
            "editor.session.on('changeFold', function(e) {"
            "  triggerServerEvent('changeFold', [e.action, JSON.stringify(e.data.range)]);});",
            "window.editor.on('paste', function(e) {",
            "var selectionTimer;window.editor.on('changeSelection', function() {"
            "  if (selectionTimer) clearTimeout(selectionTimer);",
            "    window.triggerServerEvent('selectionstate',window.rangeToCharPos(selRange));"
            "    var dataString = btoa(unescape(encodeURIComponent(window.editor.getSelectedText())));"
            "    window.triggerServerEvent('seltextchange',[dataString]);  }, 100);});"
            "window.editor.on('changeCursor', function() {",
            "window.editor.on('guttermousedown', function(e) {if( e.domEvent.button > 1 ) { return; }"
            "var target = e.domEvent.target; "
            "if (target.className.indexOf('ace_gutter-cell') == -1) return; "
            "if (!editor.isFocused()) return; "
            "if (e.clientX > 25 + target.getBoundingClientRect().left) return;",
            "$(window.editor.container).keyup(function(e) {",
            "window.rangeToCharPos = function(range) {",
            "$('*').focus(function() {",
            "window.fdCaption = 'Drop file here to load';window.fdWorking = 'Loading file...';",
            "if (!file) { window.hideDropZone(); throw new Error('Failed to load file'); }",
            "reader.onerror = function() { window.hideDropZone(); };",
            "window.editor.on('mousemove', function() {hideDropZone();});"
            "window.editor.container.addEventListener('dragenter', function() {hideDropZone();});"
            "window.editor.container.addEventListener('dragover', function() {hideDropZone();});",
        };
        // The search starts at the last character of the settings text, the '{' that opens the
        // blur handler. The first hook begins right after it, so the strict "at > from" test still
        // passes for it.
        qsizetype from = settings.size() - 1;
        for (const QString &hook : hooks) {
            // indexOf searches from 'from' inclusive. Together with the strict check below, each
            // hook must start after the previous hook's start, which enforces their order.
            const qsizetype at = script.indexOf(hook, from);
            QVERIFY2(at > from, qPrintable(hook));
            from = at;
        }
        // The drop-zone listeners close the script. Nothing may follow them.
        QVERIFY(script.endsWith(hooks.last()));
        // The text occurs exactly twice. One of the two closes the selection hook listed above.
        QCOMPARE(script.count(QStringLiteral("}, 100);});")), 2);
    }

    // Traces what a not-ready editor keeps and what it sends once ready. Queued scripts go in one
    // batch right after the start-up script. The 'ui' report then replays the held text, settings
    // and selection one script at a time, and drops some calls altogether.
    void readyReapplies()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        editor.SetText(QStringLiteral("body {}\n"));
        editor.SetEnabled(false);
        editor.SetMode(Modes::Css);
        // Length is set before start, yet both are replayed with start 1 and length 2, as
        // selectLines(1, 3), twice.
        editor.SetSelLength(2);
        editor.SetSelStart(1);
        editor.SetTabSize(8);
        editor.SetTheme(Themes::Clouds);
        editor.SetWordWrap(true);
        editor.SetFontSize(14);
        // SelText and NavigateStart made before ready are neither queued nor replayed, as the
        // expected lists show.
        editor.SetSelText(QStringLiteral("lost"));
        editor.NavigateStart();
        // Only the Queued setters (mode, theme, font size) are in the queue. The ReadyOnly ones
        // are held as values instead.
        QCOMPARE(editor.Buffer(), (QStringList{"window.editor.getSession().setMode('ace/mode/css');",
                                               "window.editor.setTheme('ace/theme/clouds');",
                                               "editor.setFontSize(14);"}));
        sink->Clear();
        editor.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        QStringList sent = sink->Scripts(Road::AtOnce);
        // Three at-once scripts. The first ends with the start-up script and the second is the
        // queue. The third is not checked here.
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent.at(0).endsWith(wrapped(editor.SetupJavascriptFramework())));
        // The queue runs after the start-up script, in the order of the calls.
        QCOMPARE(sent.at(1), wrapped("window.editor.getSession().setMode('ace/mode/css');"
                                     "window.editor.setTheme('ace/theme/clouds');"
                                     "editor.setFontSize(14);"));
        QVERIFY(editor.Buffer().isEmpty());
        sink->Clear();
        editor.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        sent = sink->Scripts(Road::AtOnce);
        // Replay order: text (its LF sent as backslash-r), history reset, read-only, mode,
        // selection twice, tab size, theme, wrap, then the loader hidden by a bare, unwrapped
        // script. Mode and theme thus go twice in all, once in the queue and once here, while font
        // size goes only in the queue.
        const QStringList expected{
            wrapped("window.settingValue = true;window.editor.setValue('body {}\\r');"
                    "window.settingValue = false;"),
            // The text the page starts with is not in its history.
            wrapped("var session = window.editor.getSession();"
                    "session.setUndoManager(session.getUndoManager());"
                    "session.getUndoManager().reset();"),
            wrapped("window.editor.setReadOnly(true);"),
            wrapped("window.editor.getSession().setMode('ace/mode/css');"),
            wrapped(selectLines(1, 3)),
            wrapped(selectLines(1, 3)),
            wrapped("window.editor.getSession().setTabSize(8);"),
            wrapped("window.editor.setTheme('ace/theme/clouds');"),
            wrapped("window.editor.getSession().setUseWrapMode(true);"),
            "$('#loader').css('display','none');",
        };
        QCOMPARE(sent, expected);
        // Ready is the editor's own business; the owner still hears UIReady.
        QVERIFY(editor.isReady());
    }

    // Each selection setter sends the full range at once, built from the value just set and the
    // other value held.
    void selectionCommand()
    {
        SyntaxEditorProbe editor;
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        // The start held is still 0, so the length 5 sends (0, 5).
        editor.SetSelLength(5);
        editor.SetSelStart(10);
        // No clamping, no order: an end before the start goes as it is.
        editor.SetSelLength(-4);
        // The last call adds -4 to the held start 10, which gives (10, 6): an end before the
        // start.
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 (QStringList{wrapped(selectLines(0, 5)), wrapped(selectLines(10, 15)),
                              wrapped(selectLines(10, 6))}));
    }

    // Rows pair a page answer, or none, with the text and lines expected. "old" is reported as a
    // 'change' first, so a failed read shows what the cache kept.
    void textRead_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // The cache holds "old" in one line before each read.
        QTest::newRow("no answer") << false << "" << "old" << QStringList{"old"};
        QTest::newRow("empty editor") << true << "" << "" << QStringList{""};
        // A trailing LF leaves an empty last line, so "a\nb\n" has three lines.
        QTest::newRow("LF lines") << true << "a\nb\n" << "a\nb\n" << QStringList{"a", "b", ""};
        // CR LF from the page becomes LF in both Text and the lines.
        QTest::newRow("CR LF lines") << true << "a\r\nb" << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("bare CR lines") << true << "a\rb\rc" << "a\nb\nc" << QStringList{"a", "b", "c"};
        // Characters outside the BMP, which take a surrogate pair, survive the page answer
        // unchanged.
        QTest::newRow("non-ASCII") << true << "\u00e4\U0001F600" << "\u00e4\U0001F600"
                                   << QStringList{"\u00e4\U0001F600"};
    }
    // Reads Text and every line after a page answer, with indices past the end and negative. Then
    // it checks that the answer replaced the cache.
    void textRead()
    {
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        // After ready, Text is a sync read of the page (SyncReady). Before ready it answers from
        // the held text.
        makeReady(editor);
        // The 'change' report carries the text base64-encoded, as element 0 of a JSON array. It
        // sets the cached text and its lines.
        editor.Report(QStringLiteral("change"), TesseraDesktopControl::JSON::array({b64("old").toStdString()}));
        sink->Answer = [=](const QString &) {
            return answered ? std::optional<QString>(answer) : std::nullopt;
        };
        QCOMPARE(editor.Text(), text);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(editor.GetLine(i), lines.at(i));
        }
        // Both an index one past the last line and -1 give an empty string rather than failing.
        QCOMPARE(editor.GetLine(lines.size()), QString());
        QCOMPARE(editor.GetLine(-1), QString());
        // The cache answers once the page does not.
        sink->Answer = nullptr;
        // The answered text was stored, so with no answer the new text comes back, not "old".
        QCOMPARE(editor.Text(), text);
    }

    // Checks that lines come from the last reported text. SetText alone changes what Text returns
    // but leaves GetLine on the earlier lines.
    void textSetKeepsLines()
    {
        SyntaxEditorProbe editor;
        QCOMPARE(editor.GetLine(0), QString());
        editor.Report(QStringLiteral("change"), TesseraDesktopControl::JSON::array({b64("a\nb").toStdString()}));
        editor.SetText(QStringLiteral("x"));
        QCOMPARE(editor.GetLine(1), QStringLiteral("b"));
        QCOMPARE(editor.Text(), QStringLiteral("x"));
    }

    // A style sheet opened while the editor's page still loads: the page
    // already answers, with the empty text it was built with, but the text
    // set is the one it gets once ready, and reading must not drop it.
    void textSetBeforeReadyIsKept()
    {
        // The sink answers an empty string to any read before ready, as a page still loading
        // would.
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Answer = [](const QString &) { return std::optional<QString>(QString()); };
        editor.SetText(QStringLiteral("p { color: red }"));
        // Before ready Text sends no read and answers from the held text, so the page's empty
        // answer cannot replace it.
        QCOMPARE(editor.Text(), QStringLiteral("p { color: red }"));
        makeReady(editor);
        // Once ready, the held text goes to the page in one of the at-once scripts.
        QVERIFY(sink->Scripts(Road::AtOnce).join(QString()).contains(QStringLiteral("p { color: red }")));
    }

    // The caches hold start 1 and length 2. Only an array of exactly two items is taken. Any other
    // answer, or no answer, leaves both cached values.
    void selectionRead_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("length");
        // The caches hold start 1, length 2 before each read.
        QTest::newRow("forwards") << true << "[5,9]" << qint64(5) << qint64(4);
        // Start and end equal: a caret with length 0.
        QTest::newRow("caret") << true << "[7,7]" << qint64(7) << qint64(0);
        QTest::newRow("one item") << true << "[5]" << qint64(1) << qint64(2);
        QTest::newRow("three items") << true << "[1,2,3]" << qint64(1) << qint64(2);
        QTest::newRow("empty array") << true << "[]" << qint64(1) << qint64(2);
        QTest::newRow("empty") << true << "" << qint64(1) << qint64(2);
        QTest::newRow("no answer") << false << "" << qint64(1) << qint64(2);
    }
    // SelStart and SelLength are Sync reads, so the page is asked even though this editor is not
    // ready.
    void selectionRead()
    {
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        QFETCH(qint64, start);
        QFETCH(qint64, length);
        SyntaxEditorProbe editor;
        editor.SetSelStart(1);
        editor.SetSelLength(2);
        RecordingScriptSink::Last()->Answer = [=](const QString &) {
            return answered ? std::optional<QString>(answer) : std::nullopt;
        };
        QCOMPARE(editor.SelStart(), start);
        QCOMPARE(editor.SelLength(), length);
        // Without an answer the values read just before remain, because a successful read updates
        // the caches.
        RecordingScriptSink::Last()->Answer = nullptr;
        QCOMPARE(editor.SelStart(), start);
        QCOMPARE(editor.SelLength(), length);
    }

    // Checks how the text, line and column reads turn page answers into values, and what a failed
    // read leaves behind.
    void selectedTextAndCursor()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        // The held selected text is not what SelText returns once the page answers.
        editor.SetSelText(QStringLiteral("kept"));
        sink->Answer = [](const QString &script) -> std::optional<QString> {
            if (script.contains(QStringLiteral("getSelectedText"))) {
                return QStringLiteral("a\r\nb");
            }
            // ".row." occurs only in the CurrentLine read (start.row.toString), which tells it
            // apart from the column read.
            if (script.contains(QStringLiteral(".row."))) {
                return QStringLiteral("12");
            }
            return QStringLiteral("3.9");
        };
        QCOMPARE(editor.SelText(), QStringLiteral("a\nb"));
        QCOMPARE(editor.CurrentLine(), 12);
        // The answer "3.9" becomes 3: the fraction is dropped, not rounded.
        QCOMPARE(editor.CurrentColumn(), 3);
        // No answer: the selected text is empty from now on, the cursor 0.
        sink->Answer = nullptr;
        // A failed read gives an empty text and a cursor at 0, not the held "kept" or the earlier
        // answers.
        QCOMPARE(editor.SelText(), QString());
        QCOMPARE(editor.CurrentLine(), 0);
        QCOMPARE(editor.CurrentColumn(), 0);
        sink->Answer = [](const QString &) { return std::optional<QString>(QStringLiteral("x")); };
        // An answer that is no number also gives 0.
        QCOMPARE(editor.CurrentLine(), 0);
    }

    // Checks the page body and head the editor builds. The caption is escaped as a JS string and
    // the text as HTML with line ends made LF. The library script is embedded whole and held once.
    void pageAssembly()
    {
        SyntaxEditorProbe editor;
        // CR LF, a bare CR, markup and an ampersand in one text, to cover line ends and HTML
        // escaping together.
        editor.SetText(QStringLiteral("a {}\r\n</div><script>x()</script> & b\rc"));
        editor.SetFileDropCaption(QStringLiteral("Drop 'here'"));
        const QString body = editor.SetupHTML();
        // The caption's apostrophes get backslashes. In the text, '<', '>' and '&' become
        // entities, and both CR LF and the bare CR become LF.
        QCOMPARE(body,
                 QStringLiteral("<div id='dropzone'><div id='dropzone-caption'>Drop \\'here\\'</div>"
                                "<div id='dropzone-overlay'></div></div>"
                                "<div id='editor' style='z-index:1;position:absolute;left:0;top:0;"
                                "width:100%;height:100%;'>a {}\n&lt;/div&gt;&lt;script&gt;x()&lt;"
                                "/script&gt; &amp; b\nc</div>"));
        // The text now holds native line ends and its lines.
        QCOMPARE(editor.Text(), QStringLiteral("a {}\n</div><script>x()</script> & b\nc"));
        QCOMPARE(editor.GetLine(2), QStringLiteral("c"));

        const QString head = editor.SetupHeader();
        // The head opens with the breakpoint highlight and drop-zone styles.
        QVERIFY(head.startsWith(QStringLiteral(
            "<style>.ace_gutter-cell.ace_breakpoint{background:rgba(255, 0, 0, 0.35);}"
            "#dropzone{box-sizing:border-box;display:none;position:fixed;")));
        // The libraries come from memory, not from the page file.
        QVERIFY(head.endsWith(
            QStringLiteral("</style>\n<script src='pageloom-asset:codeeditor/libraries.js'></script>")));
        // The print page carries them inline.
        const QString &library = TesseraSyntaxEditor::LibraryScript();
        // The library text is in memory and starts with the bundled jQuery banner, followed by the
        // Ace modules checked below.
        QVERIFY(library.startsWith(QStringLiteral("/*! jQuery v2.1.1")));
        QVERIFY(library.contains(QStringLiteral("ace/ext/language_tools")));
        QVERIFY(library.contains(QStringLiteral("ace/ext/searchbox")));
        QVERIFY(library.contains(QStringLiteral("ace/keyboard/vim")));
        QVERIFY(library.contains(QStringLiteral("ace/theme/xcode")));
        QVERIFY(library.contains(QStringLiteral("apacheconf: 'apache_conf'")));
        // Nothing inside may end the script element early.
        QVERIFY(!library.contains(QStringLiteral("</script"), Qt::CaseInsensitive));
        QVERIFY(!library.contains(QStringLiteral("<!--")));
        // Read once: the same text each time.
        QCOMPARE(&TesseraSyntaxEditor::LibraryScript(), &library);
    }

    // The cache holds "a\nb". A report counts as a change only if its text, with line ends made
    // LF, differs, and letter case counts.
    void changeReport_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("text");
        // The cache holds "a\nb" before each report.
        QTest::newRow("same text") << "a\nb" << 0 << "a\nb";
        // CR LF and a bare CR both normalise to the cached "a\nb", so neither raises Change.
        QTest::newRow("same after line ends") << "a\r\nb" << 0 << "a\nb";
        QTest::newRow("bare CR same") << "a\rb" << 0 << "a\nb";
        QTest::newRow("new text") << "a\nb\nc" << 1 << "a\nb\nc";
        QTest::newRow("letter case counts") << "A\nb" << 1 << "A\nb";
        QTest::newRow("non-ASCII, CR LF") << "\u00e4\r\n\u20ac\U0001F600" << 1
                                          << "\u00e4\n\u20ac\U0001F600";
        // An emptied text is a change, and it leaves one empty line.
        QTest::newRow("emptied") << "" << 1 << "";
    }
    // Seeds the cache with a first report, then checks whether a second one raises Change and what
    // text and lines it leaves.
    void changeReport()
    {
        QFETCH(QString, reported);
        QFETCH(int, changes);
        QFETCH(QString, text);
        SyntaxEditorProbe editor;
        editor.Report(QStringLiteral("change"), TesseraDesktopControl::JSON::array({b64("a\nb").toStdString()}));
        // Whatever the seeding report raised is cleared, so only the second report is counted.
        editor.Events.clear();
        editor.Report(QStringLiteral("change"), TesseraDesktopControl::JSON::array({b64(reported).toStdString()}));
        QCOMPARE(editor.Events.count(QStringLiteral("Change")), changes);
        QCOMPARE(editor.Text(), text);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QCOMPARE(editor.GetLine(i), lines.at(i));
        }
        QCOMPARE(editor.GetLine(lines.size()), QString());
    }

    // An edit is reported once editing pauses: a read of the text before
    // that (a save, the preview) does not make it no change, and asked for,
    // the report that waits comes at once.
    void changeReportedLateOrAtOnce()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        editor.JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")});
        editor.JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")});
        // The text is set after ready, so it is sent to the page.
        editor.SetText(QStringLiteral("a {}"));
        editor.Events.clear();
        QString waiting;
        // Answers the takeChange read with a JSON array holding the waiting text in base64, or an
        // empty string when nothing waits. Any other read gets "a {} b {}".
        sink->Answer = [&waiting](const QString &script) -> std::optional<QString> {
            if (script.contains(QStringLiteral("takeChange"))) {
                return waiting.isNull() ? QString() : QStringLiteral("[\"%1\"]").arg(b64(waiting));
            }
            return QStringLiteral("a {} b {}");
        };
        QCOMPARE(editor.Text(), QStringLiteral("a {} b {}"));
        // The Text read above already saw "a {} b {}", yet the report of it still raises one
        // Change.
        editor.Report(QStringLiteral("change"), TesseraDesktopControl::JSON::array({b64("a {} b {}").toStdString()}));
        QCOMPARE(editor.Events.count(QStringLiteral("Change")), 1);

        // An empty answer means nothing waits. ReportChange succeeds and raises nothing.
        QVERIFY(editor.ReportChange());
        QCOMPARE(editor.Events.count(QStringLiteral("Change")), 1);
        waiting = QStringLiteral("c {}");
        QVERIFY(editor.ReportChange());
        QCOMPARE(editor.Events.count(QStringLiteral("Change")), 2);
        QCOMPARE(editor.GetLine(0), QStringLiteral("c {}"));
        // The take is a sync read with the base control's standard timeout.
        QCOMPARE(sink->LastTimeoutMs, TesseraDesktopControl::kSyncTimeoutMs);
        // A page that does not answer may hold anything.
        sink->Answer = nullptr;
        // With no answer the page's state is unknown, so ReportChange returns false.
        QVERIFY(!editor.ReportChange());
    }

    // Traces the undo and redo flags. The page's 'historystate' report sets both, while Undo and
    // Redo adjust them at once, before the page reports. The search field's focus sends both
    // commands to the field.
    void historyReport()
    {
        SyntaxEditorProbe editor;
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        // Nothing to undo as far as the page said: nothing is sent.
        editor.Undo();
        QVERIFY(sink->Entries.isEmpty());
        // The report is [canUndo, canRedo]. It sets both flags and raises no event.
        editor.Report(QStringLiteral("historystate"), QStringLiteral("[true,false]"));
        QVERIFY(editor.mCanUndo);
        QVERIFY(!editor.mCanRedo);
        QVERIFY(editor.Events.isEmpty());
        // Now the page has something to undo, so Undo is sent.
        editor.Undo();
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 QStringList{wrapped("window.editor.getSession().getUndoManager().undo(true);")});
        // Undo sets mCanRedo at once, without waiting for the page's next report.
        QVERIFY(editor.mCanRedo);
        editor.Report(QStringLiteral("historystate"), QStringLiteral("[false,false]"));
        QVERIFY(!editor.mCanUndo);
        // Redo likewise sets mCanUndo, even though the last report said false.
        editor.Redo();
        QVERIFY(editor.mCanUndo);
        // Not an array, or not two flags: ignored.
        editor.Report(QStringLiteral("historystate"), QStringLiteral("{\"0\":false,\"1\":false}"));
        editor.Report(QStringLiteral("historystate"), QStringLiteral("[false]"));
        // Neither malformed report changed the flags, so mCanUndo stays true.
        QVERIFY(editor.mCanUndo);
        // With the search field focused, history goes to the field.
        editor.Report(QStringLiteral("focusShift"), QStringLiteral("[true]"));
        sink->Clear();
        // Both go to the search field, whatever the history flags hold.
        editor.Undo();
        editor.Redo();
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 (QStringList{wrapped("var focusedEl = document.activeElement;"
                                      "if(focusedEl.className == 'ace_search_field') {"
                                      "document.execCommand('undo', false);}"),
                              wrapped("var focusedEl = document.activeElement;"
                                      "if(focusedEl.className == 'ace_search_field') {"
                                      "document.execCommand('redo', false);}")}));
        // [false] clears the focus flag, so Undo and Redo go to the editor again.
        editor.Report(QStringLiteral("focusShift"), QStringLiteral("[false]"));
        QVERIFY(!editor.focusOnSearch);
        // ClearHistory clears both flags along with sending the reset.
        editor.ClearHistory();
        QVERIFY(!editor.mCanUndo);
        QVERIFY(!editor.mCanRedo);
    }

    // Checks the selection reports. Each raises SelChange only when its value differs from the one
    // held. They are ignored while a fold query waits, and reports whose content is not an array
    // are ignored too.
    void selectionReports()
    {
        SyntaxEditorProbe editor;
        editor.Report(QStringLiteral("selectionstate"), QStringLiteral("[5,9]"));
        QCOMPARE(editor.Events, QStringList{"SelChange"});
        // The same range again raises nothing.
        editor.Report(QStringLiteral("selectionstate"), QStringLiteral("[5,9]"));
        QCOMPARE(editor.Events.size(), 1);
        // [5,10] moves the end: one more event, and length 10 - 5 = 5.
        editor.Report(QStringLiteral("selectionstate"), QStringLiteral("[5,10]"));
        QCOMPARE(editor.Events.size(), 2);
        QCOMPARE(editor.SelStart(), 5);
        QCOMPARE(editor.SelLength(), 5);

        editor.Events.clear();
        // The selected text is compared after making line ends LF, so "a\r\nb" then "a\nb" raises
        // only one event.
        editor.Report(QStringLiteral("seltextchange"),
                      TesseraDesktopControl::JSON::array({b64("a\r\nb").toStdString()}));
        QCOMPARE(editor.Events, QStringList{"SelChange"});
        editor.Report(QStringLiteral("seltextchange"),
                      TesseraDesktopControl::JSON::array({b64("a\nb").toStdString()}));
        QCOMPARE(editor.Events.size(), 1);

        // While a fold query waits, selection reports change nothing.
        editor.isCheckingFold = true;
        // While isCheckingFold is set, both selection reports are dropped, but the fold report
        // still goes through.
        editor.Report(QStringLiteral("selectionstate"), QStringLiteral("[0,0]"));
        editor.Report(QStringLiteral("seltextchange"),
                      TesseraDesktopControl::JSON::array({b64("other").toStdString()}));
        editor.Report(QStringLiteral("changeFold"),
                      QStringLiteral("[\"add\",\"{\\\"start\\\":{\\\"row\\\":3,\\\"column\\\":1},"
                                     "\\\"end\\\":{\\\"row\\\":7,\\\"column\\\":0}}\"]"));
        editor.isCheckingFold = false;
        QCOMPARE(editor.Events, (QStringList{"SelChange", "FoldAdded 3 7"}));
        QCOMPARE(editor.SelStart(), 5);
        QCOMPARE(editor.SelLength(), 5);

        // Non-array contents are ignored.
        editor.Events.clear();
        editor.Report(QStringLiteral("selectionstate"), QStringLiteral("{\"0\":1,\"1\":2}"));
        editor.Report(QStringLiteral("seltextchange"), QStringLiteral("{}"));
        editor.Report(QStringLiteral("change"), QStringLiteral("{}"));
        editor.Report(QStringLiteral("change"), QStringLiteral("null"));
        // Unknown report names raise nothing, and neither do 'isDirty' and 'cursorPos'.
        editor.Report(QStringLiteral("noSuchReport"), QStringLiteral("[1]"));
        editor.Report(QStringLiteral("isDirty"), QStringLiteral("[true]"));
        editor.Report(QStringLiteral("cursorPos"), QStringLiteral("[1,2]"));
        QVERIFY(editor.Events.isEmpty());
        QCOMPARE(editor.SelStart(), 5);
    }

    // 'focus' raises FocusReceived on every report, whatever the content. 'blur' raises FocusLost
    // only while the editor has focus.
    void focusReports()
    {
        SyntaxEditorProbe editor;
        // Not focused yet, so this blur raises nothing.
        editor.Report(QStringLiteral("blur"), QStringLiteral("[]"));
        QVERIFY(editor.Events.isEmpty());
        editor.Report(QStringLiteral("focus"), QStringLiteral("[]"));
        editor.Report(QStringLiteral("focus"), QStringLiteral("{}"));
        QVERIFY(editor.hasFocus);
        editor.Report(QStringLiteral("blur"), QStringLiteral("[]"));
        // The second blur finds the focus already gone and raises nothing.
        editor.Report(QStringLiteral("blur"), QStringLiteral("[]"));
        QCOMPARE(editor.Events, (QStringList{"FocusReceived", "FocusReceived", "FocusLost"}));
        QVERIFY(!editor.hasFocus);
        // The base's own focus events always reach the owner.
        editor.Events.clear();
        editor.FocusLost();
        editor.FocusReceived();
        QCOMPARE(editor.Events, (QStringList{"FocusLost", "FocusReceived"}));
        QVERIFY(editor.hasFocus);
    }

    // Each row's content is a JSON array of an action and the fold range, given as a JSON string
    // inside it. Only "add" and "remove" with both start and end rows raise an event, named with
    // the start and end rows.
    void foldReports_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("events");
        // The range 3:1 to 7:0, escaped twice: once as a JSON string inside the array, once for
        // the C++ literal.
        const QString range = QStringLiteral(
            "\"{\\\"start\\\":{\\\"row\\\":3,\\\"column\\\":1},\\\"end\\\":{\\\"row\\\":7,\\\"column\\\":0}}\"");
        QTest::newRow("add") << "[\"add\"," + range + "]" << QStringList{"FoldAdded 3 7"};
        QTest::newRow("remove") << "[\"remove\"," + range + "]" << QStringList{"FoldRemoved 3 7"};
        // A range without an end, or with an end that has no row, raises nothing.
        QTest::newRow("no end") << "[\"add\",\"{\\\"start\\\":{\\\"row\\\":3}}\"]" << QStringList();
        QTest::newRow("end without row") << "[\"add\",\"{\\\"start\\\":{\\\"row\\\":3},\\\"end\\\":{}}\"]"
                                         << QStringList();
        QTest::newRow("not JSON") << "[\"add\",\"{start\"]" << QStringList();
        QTest::newRow("one item") << "[\"add\"]" << QStringList();
        QTest::newRow("object") << "{\"0\":\"add\"}" << QStringList();
    }
    void foldReports()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, events);
        SyntaxEditorProbe editor;
        editor.Report(QStringLiteral("changeFold"), content);
        QCOMPARE(editor.Events, events);
    }

    // An exception thrown by a slot connected to foldAdded does not leave Report, and the event is
    // still recorded.
    void foldHandlerErrorDropped()
    {
        SyntaxEditorProbe editor;
        QObject::connect(&editor, &TesseraSyntaxEditor::foldAdded, &editor,
                         [](qint64, qint64) { throw std::runtime_error("owner failed"); });
        editor.Report(QStringLiteral("changeFold"),
                      QStringLiteral("[\"add\",\"{\\\"start\\\":{\\\"row\\\":1},\\\"end\\\":{\\\"row\\\":2}}\"]"));
        QCOMPARE(editor.Events, QStringList{"FoldAdded 1 2"});
    }

    // Checks the gutter's breakpoint reports. Each raises an event, even a repeat or the clearing
    // of a row not held, while the list keeps each row only once.
    void breakpointReports()
    {
        SyntaxEditorProbe editor;
        editor.Report(QStringLiteral("addBreakpoint"), QStringLiteral("[4]"));
        editor.Report(QStringLiteral("addBreakpoint"), QStringLiteral("[4]"));
        editor.Report(QStringLiteral("clearBreakpoint"), QStringLiteral("[9]"));
        // 4 was reported twice but is listed once. Clearing 9, which was never added, changed
        // nothing.
        QCOMPARE(editor.Breakpoints(), QList<qint64>{4});
        QVERIFY(editor.IsBreakpoint(4));
        editor.Report(QStringLiteral("clearBreakpoint"), QStringLiteral("[4]"));
        QVERIFY(!editor.IsBreakpoint(4));
        QCOMPARE(editor.Events, (QStringList{"BreakpointAdded 4", "BreakpointAdded 4",
                                             "BreakpointRemoved 9", "BreakpointRemoved 4"}));
    }

    // Checks the drag watch. 'dragenter' starts a 100 ms timer. Each tick hides the drop zone and
    // ends the watch when the pointer is not over the shown editor. A 'dropzoneclosed' or
    // 'loadingfile' report also ends it.
    void dropWatch()
    {
        SyntaxEditorProbe editor;
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        // No timer exists until the first drag.
        QVERIFY(!editor.dragTimer);
        editor.Report(QStringLiteral("dragenter"), QStringLiteral("[]"));
        QVERIFY(editor.dragTimer);
        QVERIFY(editor.dragTimer->isActive());
        QCOMPARE(editor.dragTimer->interval(), 100);
        QTimer *timer = editor.dragTimer;

        // The pointer is nowhere near a hidden editor: the watch hides the
        // zone once, and with the zone closed it ends.
        sink->Clear();
        // The tick is called directly instead of waiting 100 ms. The editor was never shown, so
        // the pointer cannot be over it.
        editor.dragTimer_Action();
        QCOMPARE(sink->Scripts(Road::AtOnce), QStringList{wrapped("hideDropZone();")});
        QVERIFY(!timer->isActive());

        // A new drag watches again with the same timer; the page closing
        // the zone itself ends the watch too.
        editor.Report(QStringLiteral("dragenter"), QStringLiteral("[]"));
        // The timer is created once and reused for later drags.
        QCOMPARE(editor.dragTimer, timer);
        QVERIFY(timer->isActive());
        editor.Report(QStringLiteral("dropzoneclosed"), QStringLiteral("[]"));
        QVERIFY(!timer->isActive());

        // While a dropped file is read the zone stays whatever the pointer does.
        editor.Report(QStringLiteral("dragenter"), QStringLiteral("[]"));
        // Once a dropped file is being read, the timer stops, and a tick that runs anyway sends
        // nothing.
        editor.Report(QStringLiteral("loadingfile"), QStringLiteral("[]"));
        QVERIFY(editor.loadingFile);
        QVERIFY(!timer->isActive());
        sink->Clear();
        editor.dragTimer_Action();
        QVERIFY(sink->Entries.isEmpty());
        // A new drag starts a new watch; the earlier file is done with.
        editor.Report(QStringLiteral("dragenter"), QStringLiteral("[]"));
        // A new drag clears loadingFile.
        QVERIFY(!editor.loadingFile);

        // While the pointer is over the shown editor the zone stays.
        editor.resize(200, 100);
        editor.show();
        QCursor::setPos(editor.mapToGlobal(QPoint(50, 50)));
        // Moving the cursor is asynchronous on some platforms, so QTRY waits until the editor sees
        // it at (50, 50).
        QTRY_COMPARE(editor.mapFromGlobal(QCursor::pos()), QPoint(50, 50));
        sink->Clear();
        // The pointer is inside the shown editor, so the tick sends nothing and the watch goes on.
        editor.dragTimer_Action();
        QVERIFY(sink->Entries.isEmpty());
        QVERIFY(timer->isActive());
    }

    // Rows pair dropped bytes with the FileDropped event ("FileDropped", the file name, then the
    // decoded text) or with the message shown instead.
    void droppedFileArrives_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList refused{"The selected file is not a text file."};
        // Valid UTF-8 is decoded, and unlike other text paths the CR LF is kept as it came.
        QTest::newRow("UTF-8, line ends kept")
            << QByteArray("p::after { content: \"\xC3\xA4\"; }\r\n")
            << QStringList{"FileDropped a.css p::after { content: \"\u00e4\"; }\r\n"} << none;
        QTest::newRow("empty") << QByteArray() << QStringList{"FileDropped a.css "} << none;
        // Bytes that are not valid UTF-8 are read as Latin-1.
        QTest::newRow("Latin-1") << QByteArray("caf\xE9 \xA9")
                                 << QStringList{"FileDropped a.css caf\u00e9 \u00a9"} << none;
        // A UTF-16 little-endian byte-order mark selects UTF-16, and the mark itself does not
        // reach the text.
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEp\0{\0}\0", 8)
                                              << QStringList{"FileDropped a.css p{}"} << none;
        // A declared charset wins over UTF-8. The two UTF-8 bytes are read as two Latin-1
        // characters.
        QTest::newRow("declared charset")
            << QByteArray("<meta charset=\"iso-8859-1\"><p>\xC3\xA4</p>")
            << QStringList{"FileDropped a.css <meta charset=\"iso-8859-1\"><p>\u00c3\u00a4</p>"}
            << none;
        // Bytes judged not to be text raise no event and show the refusal message.
        QTest::newRow("no text") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)
                                 << QStringList() << refused;
    }
    // Sends a dropped file in 3-byte parts, each asked for by offset, then the last byte as the
    // closing fileDrop. It checks the decoded result, the rejection of stray parts and a file sent
    // whole.
    void droppedFileArrives()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, events);
        QFETCH(QStringList, messages);
        TestDialogs *dialogs = TestDialogs::Install();
        SyntaxEditorProbe editor;
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        const auto part = [](const QByteArray &data) {
            return QString::fromLatin1(data.toBase64());
        };
        // Drag, then loading, as the page reports them. This stops the drag watch (checked below).
        editor.Report(QStringLiteral("dragenter"), QStringLiteral("[]"));
        editor.Report(QStringLiteral("loadingfile"), QStringLiteral("[]"));

        // All but the last byte come as parts of three bytes, each asked
        // for once the one before it is in.
        const qsizetype split = std::max<qsizetype>(0, bytes.size() - 1);
        for (qsizetype at = 0; at < split; at += 3) {
            sink->Clear();
            const QByteArray piece = bytes.mid(at, std::min<qsizetype>(3, split - at));
            // A part is [offset, base64 data, total size].
            editor.Report(QStringLiteral("fileDropPart"), QStringLiteral("[%1,\"%2\",%3]")
                                                             .arg(at)
                                                             .arg(part(piece))
                                                             .arg(bytes.size()));
            // After each part the editor asks for the next one at offset plus the part's length.
            // For example, after a 3-byte part at 0 it sends sendDropPart(3).
            QCOMPARE(sink->Scripts(Road::AtOnce),
                     QStringList{wrapped(QStringLiteral("window.sendDropPart(%1);")
                                             .arg(at + piece.size()))});
        }
        sink->Clear();
        // Parts out of order, of an earlier drop or not base64 are no part
        // of this file.
        editor.Report(QStringLiteral("fileDropPart"), QStringLiteral("[%1,\"QUJD\"]").arg(split + 3));
        // A part at the right offset whose data is not base64 is dropped as well.
        editor.Report(QStringLiteral("fileDropPart"), QStringLiteral("[%1,\"#\"]").arg(split));
        // A closing fileDrop whose offset is not where the parts have reached is refused.
        editor.Report(QStringLiteral("fileDrop"), QStringLiteral("[\"a.css\",\"QUJD\",%1]").arg(split + 3));
        // A fileDrop with only a name is refused too. None of these four sends anything or raises
        // an event.
        editor.Report(QStringLiteral("fileDrop"), QStringLiteral("[\"a.css\"]"));
        QVERIFY(sink->Entries.isEmpty());
        QVERIFY(editor.Events.isEmpty());
        QVERIFY(!editor.dragTimer->isActive());

        // The closing piece at the right offset completes the file and produces the event or the
        // message.
        editor.Report(QStringLiteral("fileDrop"), QStringLiteral("[\"a.css\",\"%1\",%2]")
                                                     .arg(part(bytes.mid(split)))
                                                     .arg(split));
        QCOMPARE(editor.Events, events);
        QCOMPARE(dialogs->Messages, messages);
        // After the file arrives, loadingFile is cleared and the zone is hidden.
        QVERIFY(!editor.loadingFile);
        QCOMPARE(sink->Scripts(Road::AtOnce), QStringList{wrapped("hideDropZone();")});

        // A file sent whole, with no offset, starts afresh.
        editor.Events.clear();
        dialogs->Messages.clear();
        // Without an offset, the data is taken as the whole file, regardless of the parts that
        // came before.
        editor.Report(QStringLiteral("fileDrop"),
                      QStringLiteral("[\"a.css\",\"%1\"]").arg(part(bytes)));
        QCOMPARE(editor.Events, events);
        QCOMPARE(dialogs->Messages, messages);
    }

    // Checks that Copy uses the selection last reported, without asking the page. Cut, on a ready
    // editor, reads the selection from the page, then deletes it there. Both put plain text only.
    void clipboardInEditor()
    {
        TestClipboard *clipboard = TestClipboard::Install();
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        // A 'seltextchange' report sets the cached selected text.
        editor.Report(QStringLiteral("seltextchange"),
                      TesseraDesktopControl::JSON::array({b64("cached").toStdString()}));
        // Copy takes the reported selection, without asking the page.
        editor.Copy();
        QCOMPARE(clipboard->Held.Text, QStringLiteral("cached"));
        QVERIFY(sink->Entries.isEmpty());

        makeReady(editor);
        sink->Clear();
        // Cut reads the page's selection first, then deletes it there.
        sink->Answer = [](const QString &) { return std::optional<QString>(QStringLiteral("live")); };
        // The page answers "live" to the read, which replaces the cached "cached".
        editor.Cut();
        QCOMPARE(clipboard->Held.Text, QStringLiteral("live"));
        // The code editor puts plain text only.
        QCOMPARE(clipboard->Writes.size(), 2);
        QVERIFY(!clipboard->Writes.at(0).HTML && !clipboard->Writes.at(1).HTML);
        // Describe prefixes each entry with its road: "sync: " for the read, then "at once: " for
        // the wrapped delete.
        QCOMPARE(sink->Describe(),
                 (QStringList{"sync: window.editor.getSelectedText();",
                              "at once: " + wrapped("window.editor.getSession().replace(window."
                                                    "editor.getSelection().getRange(), '');")}));
    }

    // Each row runs annotation calls on a ready editor and names the list the last script must
    // set. Column is always 1, items are joined by " , ", and an unknown type is written as ''.
    void annotations_data()
    {
        using Types = TesseraSyntaxEditor::AnnotationTypes;
        QTest::addColumn<std::function<void(SyntaxEditorProbe &)>>("act");
        QTest::addColumn<QString>("list");
        // Removing from an empty list still sends the empty list.
        QTest::newRow("none") << std::function<void(SyntaxEditorProbe &)>(
            [](SyntaxEditorProbe &e) { e.RemoveAnnotation(0); })
                              << "[ ]";
        QTest::newRow("two kinds") << std::function<void(SyntaxEditorProbe &)>(
            [](SyntaxEditorProbe &e) {
                e.AddAnnotation(3, QStringLiteral("Missing brace"), Types::Error);
                e.AddAnnotation(7, QStringLiteral("Check"), Types::Info);
            })
                                   << "[ { row: 3, column: 1, text: 'Missing brace', type: 'error' } , "
                                      "{ row: 7, column: 1, text: 'Check', type: 'info' } ]";
        // Type value 5 has no name, so type is ''. The text is escaped like other arguments, its
        // CR LF becoming backslash-r.
        QTest::newRow("escaped text, unknown kind")
            << std::function<void(SyntaxEditorProbe &)>([](SyntaxEditorProbe &e) {
                   e.AddAnnotation(1, QStringLiteral("it's \"x\"\\\r\n"), Types(5));
               })
            << "[ { row: 1, column: 1, text: 'it\\'s \\\"x\\\"\\\\\\r', type: '' } ]";
        // Removing row 2 takes only the first annotation on it. Removing row 9, which has none,
        // changes nothing but still resends the list.
        QTest::newRow("first of a row goes") << std::function<void(SyntaxEditorProbe &)>(
            [](SyntaxEditorProbe &e) {
                e.AddAnnotation(2, QStringLiteral("first"), Types::Warning);
                e.AddAnnotation(2, QStringLiteral("second"), Types::Warning);
                e.RemoveAnnotation(2);
                e.RemoveAnnotation(9);
            })
                                             << "[ { row: 2, column: 1, text: 'second', type: 'warning' } ]";
        // ClearAnnotations empties the list, so a later removal sends "[ ]".
        QTest::newRow("cleared") << std::function<void(SyntaxEditorProbe &)>(
            [](SyntaxEditorProbe &e) {
                e.AddAnnotation(2, QStringLiteral("gone"), Types::Warning);
                e.ClearAnnotations();
                e.RemoveAnnotation(2);
            })
                                 << "[ ]";
    }
    // Runs a row's calls and compares the last at-once script, which holds the whole current list.
    void annotations()
    {
        QFETCH(std::function<void(SyntaxEditorProbe &)>, act);
        QFETCH(QString, list);
        SyntaxEditorProbe editor;
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        act(editor);
        // The page gets the whole list after every change.
        QVERIFY(!sink->Scripts(Road::AtOnce).isEmpty());
        QCOMPARE(sink->Scripts(Road::AtOnce).last(),
                 wrapped("window.editor.getSession().setAnnotations(" + list + ");"));
    }

    // Before ready, annotation calls send nothing, but the list is kept. The first call after
    // ready sends the whole list, earlier entries included.
    void annotationsWaitForReady()
    {
        using Types = TesseraSyntaxEditor::AnnotationTypes;
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        editor.AddAnnotation(1, QStringLiteral("a"), Types::Info);
        editor.AddAnnotation(2, QStringLiteral("b"), Types::Warning);
        // Removing row 1 drops "a", so only "b" and "c" remain from before ready.
        editor.RemoveAnnotation(1);
        editor.AddAnnotation(3, QStringLiteral("c"), Types::Error);
        QVERIFY(sink->Entries.isEmpty());
        makeReady(editor);
        sink->Clear();
        editor.AddAnnotation(4, QStringLiteral("d"), Types::Info);
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 QStringList{wrapped("window.editor.getSession().setAnnotations([ "
                                     "{ row: 2, column: 1, text: 'b', type: 'warning' } , "
                                     "{ row: 3, column: 1, text: 'c', type: 'error' } , "
                                     "{ row: 4, column: 1, text: 'd', type: 'info' } ]);")});
    }

    // Checks breakpoint commands. Before ready they change nothing. After ready each one is sent,
    // even a repeat or the removal of a row not held, while the list holds each row once, in the
    // order added.
    void breakpointCommands()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        // Lost before the page is ready: neither the page nor the list changes.
        editor.AddBreakpoint(4);
        // The add before ready is lost, not held: the list stays empty.
        QVERIFY(!editor.IsBreakpoint(4));
        QVERIFY(sink->Entries.isEmpty());

        makeReady(editor);
        sink->Clear();
        editor.AddBreakpoint(4);
        editor.AddBreakpoint(4);
        editor.AddBreakpoint(1);
        // Adding 4 twice sends it twice but lists it once, and 1 follows in the order added.
        QCOMPARE(editor.Breakpoints(), (QList<qint64>{4, 1}));
        // Removing 9, which is not held, still sends clearBreakpoint(9).
        editor.RemoveBreakpoint(9);
        QCOMPARE(editor.Breakpoints(), (QList<qint64>{4, 1}));
        editor.RemoveBreakpoint(4);
        QCOMPARE(editor.Breakpoints(), QList<qint64>{1});
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 (QStringList{wrapped("window.editor.getSession().setBreakpoint(4);"),
                              wrapped("window.editor.getSession().setBreakpoint(4);"),
                              wrapped("window.editor.getSession().setBreakpoint(1);"),
                              wrapped("window.editor.getSession().clearBreakpoint(9);"),
                              wrapped("window.editor.getSession().clearBreakpoint(4);")}));
        // The host's own commands raise no events; the gutter's reports do.
        QVERIFY(editor.Events.isEmpty());
        // The gutter's report adds 7, and ClearBreakpoints empties the whole list, including
        // reported rows.
        editor.Report(QStringLiteral("addBreakpoint"), QStringLiteral("[7]"));
        editor.ClearBreakpoints();
        QVERIFY(editor.Breakpoints().isEmpty());
        QVERIFY(!editor.IsBreakpoint(7));
    }

    // Rows pair a page answer with the expected folds. Each fold's end row gets 1 added, so rows 2
    // to 5 give {2, 6}. Any bad element, an empty list or no answer gives no list at all.
    void foldAnswers_data()
    {
        using Folds = std::optional<QList<TesseraSyntaxEditor::FoldRecord>>;
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<Folds>("folds");
        const auto fold = [](int start, int end) {
            return QStringLiteral("{\"start\":{\"row\":%1,\"column\":7},"
                                  "\"end\":{\"row\":%2,\"column\":1}}")
                .arg(start)
                .arg(end);
        };
        QTest::newRow("no answer") << std::optional<QString>() << Folds();
        QTest::newRow("empty answer") << std::optional<QString>(QString()) << Folds();
        // An empty array gives no list, not an empty one.
        QTest::newRow("no folds") << std::optional<QString>("[]") << Folds();
        QTest::newRow("not a list") << std::optional<QString>("{}") << Folds();
        QTest::newRow("not JSON") << std::optional<QString>("[{start") << Folds();
        QTest::newRow("one fold") << std::optional<QString>("[" + fold(2, 5) + "]")
                                  << Folds(QList<TesseraSyntaxEditor::FoldRecord>{{2, 6}});
        // Whitespace around the array is allowed, and the folds keep the page's order.
        QTest::newRow("two folds in the page's order")
            << std::optional<QString>(" [" + fold(9, 12) + "," + fold(2, 5) + "] ")
            << Folds(QList<TesseraSyntaxEditor::FoldRecord>{{9, 13}, {2, 6}});
        // One fold without its end rejects the whole answer, even though the fold before it is
        // complete.
        QTest::newRow("a fold without its end")
            << std::optional<QString>("[" + fold(2, 5) + ",{\"start\":{\"row\":1}}]") << Folds();
        // A row given as a string is not taken as a number.
        QTest::newRow("a row that is no number")
            << std::optional<QString>("[{\"start\":{\"row\":\"1\"},\"end\":{\"row\":2}}]")
            << Folds();
        QTest::newRow("an element that is no object") << std::optional<QString>("[3]") << Folds();
    }
    // Every read answers the row's string, or none, and the test compares the folds returned.
    void foldAnswers()
    {
        using Folds = std::optional<QList<TesseraSyntaxEditor::FoldRecord>>;
        QFETCH(std::optional<QString>, answer);
        QFETCH(Folds, folds);
        SyntaxEditorProbe editor;
        RecordingScriptSink::Last()->Answer = [answer](const QString &) { return answer; };
        QCOMPARE(editor.GetFolds(), folds);
    }

    // Only the answer "1" means folded. "0", no answer and "true" all mean not folded.
    // isCheckingFold is cleared after every query.
    void rowFoldedQuery()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        for (const auto &[answer, folded] :
             QList<QPair<std::optional<QString>, bool>>{{QStringLiteral("1"), true},
                                                         {QStringLiteral("0"), false},
                                                         {std::nullopt, false},
                                                         {QStringLiteral("true"), false}}) {
            // answer = answer copies the binding into the lambda, because a structured binding
            // cannot be captured by name before C++20.
            sink->Answer = [answer = answer](const QString &) { return answer; };
            QCOMPARE(editor.IsRowFolded(3), folded);
            QVERIFY(!editor.isCheckingFold);
        }
        // A failing read leaves the flag clear.
        sink->Answer = [](const QString &) -> std::optional<QString> {
            throw std::runtime_error("read failed");
        };
        // An exception from the read passes through IsRowFolded, and the flag is still cleared
        // afterwards.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, editor.IsRowFolded(3));
        QVERIFY(!editor.isCheckingFold);
    }

    // Checks the same drop of selection reports as selectionReports, but with reports arriving
    // through the host bridge while the fold read waits. It also checks that they count again once
    // the read is over.
    void selectionReportsDuringFoldQuery()
    {
        SyntaxEditorProbe editor;
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        TesseraHostBridge bridge(&editor);
        // The bridge's 'event' call takes a JSON object with the report's name and content, the
        // same path a page event takes.
        const auto send = [&bridge](const QString &name, const QString &content) {
            bridge.call(QStringLiteral("event"),
                        {"{\"name\" : \"" + name + "\",\"content\" : " + content + "}"});
        };
        // Waiting from before the query: handled as usual.
        send(QStringLiteral("selectionstate"), QStringLiteral("[1,2]"));
        // These reports are sent from inside the answer, while IsRowFolded waits for it.
        sink->Answer = [&](const QString &) {
            // Arriving while the page answers.
            send(QStringLiteral("selectionstate"), QStringLiteral("[5,9]"));
            send(QStringLiteral("seltextchange"), "[\"" + b64("other") + "\"]");
            send(QStringLiteral("changeFold"),
                 QStringLiteral("[\"add\",\"{\\\"start\\\":{\\\"row\\\":3},"
                                "\\\"end\\\":{\\\"row\\\":7}}\"]"));
            return std::optional<QString>(QStringLiteral("0"));
        };
        QVERIFY(!editor.IsRowFolded(3));
        // SelChange comes from [1,2], sent before the query. The fold report got through, while
        // the selection and text reports sent during the read were dropped.
        QCOMPARE(editor.Events, (QStringList{"SelChange", "FoldAdded 3 7"}));
        sink->Answer = nullptr;
        QCOMPARE(editor.SelStart(), 1);
        // [1,2] gives start 1 and length 2 - 1 = 1. The later [5,9] was dropped.
        QCOMPARE(editor.SelLength(), 1);
        // After the query the same reports count again.
        send(QStringLiteral("selectionstate"), QStringLiteral("[5,9]"));
        // The report after the query may be handled later through the bridge, so QTRY waits for
        // the third event.
        QTRY_COMPARE(editor.Events.size(), 3);
        QCOMPARE(editor.SelStart(), 5);
    }

    // Each menu item, whether the editor takes it, and for three items the one script a ready page
    // gets. The go-to-line prompt here uses the default text.
    void menuHandlers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("handled");
        // What the ready page is sent, where the command sends one script.
        QTest::addColumn<QString>("sent");
        // These items are handled, but their scripts depend on state and are not checked here.
        for (const char *item : {"EditCopy", "EditCut", "EditDelete", "EditPaste", "EditRedo",
                                 "EditSelectAll", "EditUndo"}) {
            QTest::newRow(item) << QString::fromLatin1(item) << true << QString();
        }
        QTest::newRow("EditFind") << "EditFind" << true
                                  << "ace.config.loadModule('ace/ext/searchbox', function(e) "
                                     "{e.Search(editor);});$('input.ace_search_field').focus("
                                     "function() {triggerServerEvent('focusShift',[true]);});";
        QTest::newRow("EditReplace") << "EditReplace" << true
                                     << "ace.config.loadModule('ace/ext/searchbox', function(e) "
                                        "{e.Search(editor, true);});";
        QTest::newRow("EditGotoLine") << "EditGotoLine" << true
                                      << "line = parseInt(prompt('Enter line number: '), 10);"
                                         "if (!isNaN(line)) {editor.gotoLine(line);}";
        // Delete is the Delete key in the page: without a view there is none.
        QTest::newRow("EditClear without a view") << "EditClear" << false << QString();
    }
    // Dispatches each item twice: once not ready and once ready. After the second dispatch, it
    // checks the script where one is named.
    void menuHandlers()
    {
        QFETCH(QString, item);
        QFETCH(bool, handled);
        QFETCH(QString, sent);
        SyntaxEditorProbe editor;
        // Handled also while the page is not ready.
        QCOMPARE(MenuHandlers::Dispatch(&editor, item), handled);
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        QCOMPARE(MenuHandlers::Dispatch(&editor, item), handled);
        if (!sent.isEmpty()) {
            QCOMPARE(sink->Scripts(Road::AtOnce), QStringList{wrapped(sent)});
        }
    }

    // Each row turns on one option and names the text it writes. The order is backwards, wrap,
    // caseSensitive, wholeWord, and each is written as true or false.
    void findOptions_data()
    {
        QTest::addColumn<QList<bool>>("options");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << QList<bool>{false, false, false, false}
                              << "backwards: false,wrap: false,caseSensitive: false,wholeWord: false,";
        QTest::newRow("backwards") << QList<bool>{true, false, false, false}
                                   << "backwards: true,wrap: false,caseSensitive: false,wholeWord: false,";
        QTest::newRow("wrap") << QList<bool>{false, true, false, false}
                              << "backwards: false,wrap: true,caseSensitive: false,wholeWord: false,";
        QTest::newRow("case") << QList<bool>{false, false, true, false}
                              << "backwards: false,wrap: false,caseSensitive: true,wholeWord: false,";
        QTest::newRow("whole word") << QList<bool>{false, false, false, true}
                                    << "backwards: false,wrap: false,caseSensitive: false,wholeWord: true,";
    }
    void findOptions()
    {
        QFETCH(QList<bool>, options);
        QFETCH(QString, written);
        SyntaxEditorProbe editor;
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        // The four flags follow the search text in the same order as the options column.
        editor.Find(QStringLiteral("abc"), options.at(0), options.at(1), options.at(2), options.at(3));
        // Always a plain-text search.
        QCOMPARE(sink->Scripts(Road::AtOnce),
                 QStringList{wrapped("window.editor.find('abc',{" + written + "regExp: false});")});
    }

    // An empty list of lines sends no script at all.
    void insertNoLines()
    {
        SyntaxEditorProbe editor;
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        sink->Clear();
        editor.InsertLines({});
        QVERIFY(sink->Entries.isEmpty());
    }

    // The name is the local clock reading in seconds since the first row's moment, with three
    // decimals for milliseconds, then "_print.html".
    void printFileName_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("name");
        QTest::newRow("the epoch") << QDateTime(QDate(1904, 1, 1), QTime(0, 0)) << "0.000_print.html";
        // One day and one second later, with 7 ms, gives 86400 + 1 = 86401.007.
        QTest::newRow("milliseconds kept")
            << QDateTime(QDate(1904, 1, 2), QTime(0, 0, 1, 7)) << "86401.007_print.html";
        // The clock reading is used and the 5-hour offset is ignored. Noon on that day adds 43200
        // s, and 123 ms is kept as .123.
        QTest::newRow("local reading, whatever the zone")
            << QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0, 123), Qt::OffsetFromUTC, 5 * 3600)
            << "3850113600.123_print.html";
    }
    void printFileName()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, name);
        QCOMPARE(TesseraSyntaxEditor::PrintFileName(time), name);
    }

    // Builds a print page from the editor's settings and the page's text, with a given title,
    // theme and wrap flag. It checks the whole file written to the temp folder and that the file
    // is opened.
    void printPage()
    {
        TestDialogs *dialogs = TestDialogs::Install();
        SyntaxEditorProbe editor;
        // Mode, tab size, soft tabs and indent guides set here reach the print page. The theme set
        // here does not: the argument replaces it.
        editor.SetMode(Modes::Css);
        editor.SetTabSize(2);
        editor.SetUseSoftTabs(false);
        editor.SetDisplayIndentGuides(false);
        editor.SetTheme(Themes::Monokai);
        makeReady(editor);
        RecordingScriptSink *sink = RecordingScriptSink::Last();
        // The text holds a literal "&lt;", non-ASCII letters, a CJK character, a no-break space,
        // CR LF and a bare CR, to cover the HTML escaping.
        const QString typed = QStringLiteral("a > b::after { content: \"&lt; \u00e4\u4e2d\"; }\r\n"
                                             "    x: 'y'; &nbsp;\u00a0\rz");
        // Only the text read is answered, so the print page takes its text from the page and not
        // from the held value.
        sink->Answer = [typed](const QString &script) {
            return script == QStringLiteral("window.editor.getValue();") ? std::optional(typed)
                                                                         : std::nullopt;
        };
        // The title contains markup and a non-ASCII letter. Clouds replaces Monokai, and true
        // turns wrapping on in the printed page although the editor's WordWrap is false.
        const QFileInfo file = editor.PrintDocument(QStringLiteral("</title>T\u00e4tel"),
                                                    Themes::Clouds, true);
        QVERIFY(file.fileName().endsWith(QStringLiteral("_print.html")));
        QCOMPARE(file.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QFile written(file.absoluteFilePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(written.readAll());
        written.close();
        // The file is removed at once, so later runs and other tests never see it.
        QFile::remove(file.absoluteFilePath());

        // The expected page, one item per line. The title and body use named entities where one
        // exists and numeric ones otherwise. The literal "&lt;" becomes "&amp;lt;", line ends
        // become LF with one more LF at the end, and the page is always read-only.
        const QStringList items{
            "<html><head><title>&lt;/title&gt;T&auml;tel</title>",
            "<style>body{padding:0;margin:0;}#editor{min-height:100%;min-width:100%;}"
            ".ace_gutter-cell.ace_breakpoint{\r    background: rgba(255, 0, 0, 0.35); \r}</style>",
            "<script>" + TesseraSyntaxEditor::LibraryScript() + "</script>",
            "</head><body><div id='editor'>a &gt; b::after { content: &quot;&amp;lt; "
            "&auml;&#20013;&quot;; }\n    x: &apos;y&apos;; &amp;nbsp;&#160;\nz\n</div>",
            "<script>window.editor = ace.edit('editor');",
            "window.editor.$blockScrolling = Infinity;",
            "window.editor.setTheme('ace/theme/clouds');",
            "window.editor.getSession().setMode('ace/mode/css');",
            "window.editor.setReadOnly(true);",
            "window.editor.getSession().setUseWrapMode(true);",
            "window.editor.getSession().setTabSize(2);",
            "window.editor.getSession().setUseSoftTabs(false);",
            "window.editor.setOptions({maxLines: Infinity});",
            "window.editor.setDisplayIndentGuides(false);",
            "$('#editor').removeAttr('contenteditable').blur();</script>",
            "<script>window.onafterprint = function() {window.close();};window.print();</script>",
            "</body></html>",
        };
        // The sizes are compared first, so a length difference is reported before the long text
        // comparison.
        QCOMPARE(page.size(), items.join(QLatin1Char('\n')).size());
        QCOMPARE(page, items.join(QLatin1Char('\n')));
        // The written file is opened through the dialogs service as a file URL, exactly once.
        QCOMPARE(dialogs->OpenedUrls, QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()});
    }

    // Two temp locations that cannot take a file: a missing folder, and the test's own executable,
    // which is a file.
    void printPageUnwritable_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("no such folder") << "/nonexistent/pageloom-print";
        QTest::newRow("a file, not a folder") << QCoreApplication::applicationFilePath();
    }
    // Points the temp folder at an unusable location through TMPDIR, which QDir::tempPath reads on
    // Unix. It then checks that PrintDocument throws, writes nothing in the working folder and
    // opens nothing.
    void printPageUnwritable()
    {
        QFETCH(QString, folder);
        TestDialogs *dialogs = TestDialogs::Install();
        SyntaxEditorProbe editor;
        // The old value is saved so it can be restored even when TMPDIR was unset, which isNull
        // tells apart from empty.
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", folder.toLocal8Bit());
        // The working folder's files before the call, so a file written there instead would show
        // up in the comparison.
        const QStringList before = QDir().entryList(QDir::Files);
        bool thrown = false;
        try {
            editor.PrintDocument(QStringLiteral("t"), Themes::Clouds, false);
        } catch (const RuntimeException &) {
            thrown = true;
        }
        // The environment is restored before any check, so a failing check cannot leave TMPDIR
        // changed for later tests.
        if (tmp.isNull()) {
            qunsetenv("TMPDIR");
        } else {
            qputenv("TMPDIR", tmp);
        }
        QVERIFY(thrown);
        // Nothing is written elsewhere, and nothing is opened.
        QCOMPARE(QDir().entryList(QDir::Files), before);
        QVERIFY(dialogs->OpenedUrls.isEmpty());
    }

    // The page's 'forCopy' report puts its text on the clipboard as plain text, in one write. Both
    // CR LF and a bare CR become LF.
    void searchFieldCopy()
    {
        TestClipboard *clipboard = TestClipboard::Install();
        SyntaxEditorProbe editor;
        editor.Report(QStringLiteral("forCopy"), QStringLiteral("[\"a\\r\\nb\\rc\"]"));
        QCOMPARE(clipboard->Writes.size(), 1);
        QCOMPARE(clipboard->Held.Text, QStringLiteral("a\nb\nc"));
        QVERIFY(!clipboard->Held.HTML);
    }

    // Checks that the editor handles page events and the 'ready' request itself, rather than
    // passing them on as the base control's signals. Only uiReady reaches a listener, while the
    // focus event is still raised on the editor.
    void baseEventsStayHere()
    {
        SyntaxEditorProbe editor;
        QStringList heard;
        QObject::connect(&editor, &TesseraDesktopControl::executeEvent, &editor,
                         [&heard](const QString &name, const QString &) { heard << name; });
        QObject::connect(&editor, &TesseraDesktopControl::controlReady, &editor,
                         [&heard] { heard << QStringLiteral("controlReady"); });
        QObject::connect(&editor, &TesseraDesktopControl::uiReady, &editor,
                         [&heard] { heard << QStringLiteral("uiReady"); });
        makeReady(editor);
        // The event request takes the same path a page event takes, and it shows up only as the
        // editor's own FocusReceived.
        editor.JavaScriptRequest(QStringLiteral("event"),
                                 {QStringLiteral("{\"name\" : \"focus\",\"content\" : []}")});
        QCOMPARE(heard, QStringList{"uiReady"});
        QCOMPARE(editor.Events, QStringList{"FocusReceived"});
    }
};

PAGELOOM_APP_TEST_MAIN(TestSyntaxEditor)
#include "tst_TesseraSyntaxEditor.moc"
