// The code editor's page: head, body and start-up script.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/AssetLocator.h"
#include "framework/EndOfLine.h"
#include "webhost/PageAssetScheme.h"
#include "webhost/TesseraHTMLExporter.h"


namespace {

// The page's styles: a red tint on gutter cells holding a breakpoint, and a drop zone, hidden by
// default, that once shown covers the whole window above the editor (z-index 99998 against the
// editor's 1), with its caption centred by the translate rule; the overlay spans the zone so that
// drag and drop events land on it.
const QString kStyle = QStringLiteral(
    "<style>"
    ".ace_gutter-cell.ace_breakpoint{background:rgba(255, 0, 0, 0.35);}"
    "#dropzone{box-sizing:border-box;display:none;position:fixed;width:100%;height:100%;left:0;"
    "top:0;z-index:99998;background:rgba(0, 0, 0, 0.8);border:11px dashed rgba(96, 167, 220, 0.8);"
    "line-height:100%;}"
    "#dropzone-caption{color:#fff;font-weight:400;margin:0;position:absolute;top:50%;left:50%;"
    "transform:translate(-50%, -50%);font-family:Verdana;}"
    "#dropzone-overlay{left:0;top:0;width:100%;height:100%;position:fixed;}"
    "</style>");

// One asset path serves two uses: LibraryScript reads the file's text from it, and SetupHeader
// turns it into an address the page loads.
const QString kLibraryAsset = QStringLiteral("codeeditor/libraries.js");

// Sends the undo manager's two flags as a 'historystate' event; it is appended to the blur and
// focus handlers so the flags are reported again whenever focus moves.
const QString kHistoryState = QStringLiteral(
    "window.triggerServerEvent('historystate',[window.editor.getSession().getUndoManager()."
    "hasUndo(),window.editor.getSession().getUndoManager().hasRedo()]);");

} // namespace

const QString &TesseraSyntaxEditor::LibraryScript()
{
    // Read on the first call only; every later call, including each print page, reuses the same
    // text.
    static const QString sScript = AssetLocator::ReadText(kLibraryAsset);
    return sScript;
}

QString TesseraSyntaxEditor::LibraryScriptElement()
{
    // The library is inlined for pages that must carry it themselves, such as the print page that
    // PrintDocument writes to a temporary file.
    return QStringLiteral("<script>") + LibraryScript() + QStringLiteral("</script>");
}

QString TesseraSyntaxEditor::SetupHeader()
{
    // The editor's own page loads the libraries from memory.
    return kStyle + EndOfLine::Native() + QStringLiteral("<script src='")
           + PageAssetScheme::Address(kLibraryAsset)
           + QStringLiteral("'></script>");
}

QString TesseraSyntaxEditor::SetupHTML()
{
    storeContent(EndOfLine::ToNative(mContent));
    // The caption goes through EscapeString before it is placed in markup, and the text becomes
    // the editor div's content, which ace.edit takes as the document's first value.
    return QStringLiteral("<div id='dropzone'><div id='dropzone-caption'>")
           + EscapeString(mFIleDropCaption)
           + QStringLiteral("</div><div id='dropzone-overlay'></div></div>")
           + QStringLiteral("<div id='editor' style='z-index:1;position:absolute;left:0;top:0;"
                            "width:100%;height:100%;'>")
           // Text placed as markup must stay text.
           + TesseraHTMLExporter::AttributeEncode(mContent) + QStringLiteral("</div>");
}

QString TesseraSyntaxEditor::SetupJavascriptFramework()
{
    // The document keeps the native line end whatever line end a text
    // written into it starts with.
    const QString newLineMode = EndOfLine::Native() == QLatin1String("\r\n")
                                    ? QStringLiteral("windows")
                                    : QStringLiteral("unix");
    QString js;
    // Must run after the body from SetupHTML exists, since 'editor' is the id of the div that
    // holds the text.
    js += QStringLiteral("window.editor = ace.edit('editor');");
    js += QStringLiteral("window.editor.$blockScrolling = Infinity;");
    // Set before the text can be edited, so lines written by the page come out with the native
    // ending.
    js += QStringLiteral("window.editor.getSession().setNewLineMode('") + newLineMode
          + QStringLiteral("');");
    // Each setting comes from the editor's stored state, so a page built anew shows the theme,
    // mode, wrap and other options last set.
    js += themeScript(mTheme) + modeScript() + readOnlyScript() + wordWrapScript(mWordWrap)
          + tabSizeScript()
          + softTabsScript() + indentGuidesScript() + autocompleteScript() + behavioursScript();
    // Binding a key to null removes any command the library ties to it.
    js += QStringLiteral("window.editor.commands.bindKeys({'ctrl-,':null});");
    js += QStringLiteral("window.editor.commands.bindKeys({'command-,':null});");

    // Focus and history.
    js += QStringLiteral("window.editor.on('blur', function() {");
    // Blur is reported first, then the history flags.
    js += QStringLiteral("window.triggerServerEvent('blur',[]);");
    js += kHistoryState;
    js += QStringLiteral("});");
    js += QStringLiteral("window.editor.on('focus', function() {");
    // On focus the caret position is sent before the focus event itself.
    js += QStringLiteral("var selRange = editor.selection.getRange();");
    js += QStringLiteral(
        "window.triggerServerEvent('cursorPos',[selRange.start.row,selRange.start.column]);");
    js += QStringLiteral("window.triggerServerEvent('focus',[]);");
    js += kHistoryState;
    js += QStringLiteral("});");

    // The text travels once per pause in editing, never for the host's own
    // writes; or at once when the host takes the change that waits.
    js += QStringLiteral("window.changeReport = function() {");
    // The text is sent as base64 of its UTF-8 bytes, since btoa takes only characters below 256:
    // encodeURIComponent gives percent-escaped UTF-8 and unescape turns each escape into one such
    // character, so "é" becomes bytes C3 A9 and then "w6k=".
    js += QStringLiteral("  return [btoa(unescape(encodeURIComponent(window.editor.getValue())))];");
    js += QStringLiteral("};");
    js += QStringLiteral("window.takeChange = function() {");
    // Nothing pending gives an empty string; otherwise the timer is cancelled before the report is
    // made, so the same change is not sent a second time when the timer would have fired.
    js += QStringLiteral("  if (!window.changeTimer) return '';");
    js += QStringLiteral("  clearTimeout(window.changeTimer);");
    js += QStringLiteral("  window.changeTimer = null;");
    js += QStringLiteral("  return JSON.stringify(window.changeReport());");
    js += QStringLiteral("};");
    js += QStringLiteral("window.editor.on('change', function(e) {");
    // Writes made by the host itself, while window.settingValue is set, do not mark the text
    // dirty.
    js += QStringLiteral("  if (!window.settingValue) {");
    js += QStringLiteral("    triggerServerEvent('isDirty', [true]);");
    js += QStringLiteral("  }");
    js += QStringLiteral("  var theManager = window.editor.getSession().getUndoManager();");
    js += QStringLiteral("  var hasUndo = theManager.hasUndo();");
    js += QStringLiteral("  var hasRedo = theManager.hasRedo();");
    // The history flags go out on every change, the host's own writes included.
    js += QStringLiteral("  window.triggerServerEvent('historystate',[hasUndo,hasRedo]);");
    // Any pending timer is cancelled first, so a run of edits restarts the wait each time; a host
    // write also cancels a report still pending from earlier typing and starts none.
    js += QStringLiteral(
        "  if(window.changeTimer) {clearTimeout(window.changeTimer);window.changeTimer = null;}");
    js += QStringLiteral("  if(!window.changeTimer && !window.settingValue) {");
    js += QStringLiteral("    window.changeTimer = setTimeout(function() {");
    js += QStringLiteral("      try {");
    js += QStringLiteral("        triggerServerEvent('change', window.changeReport());");
    js += QStringLiteral("      } catch(e) {");
    js += QStringLiteral("        console.log('Error sending data: ' + e.message);");
    js += QStringLiteral("      }");
    // Cleared after sending so that takeChange finds nothing pending.
    js += QStringLiteral("      window.changeTimer = null;");
    // The report fires 1000 ms after the last change.
    js += QStringLiteral("    }, 1000);");
    js += QStringLiteral("  }");
    js += QStringLiteral("});");

    // The library records an edit in its history a moment after it reports
    // the change, and moves an undone or redone step only after the change
    // it makes: each step of the history itself is reported too.
    js += QStringLiteral(
        "(function(manager) {"
        "['execute','undo','redo','reset'].forEach(function(name) {"
        "var step = manager[name];"
        "manager[name] = function() {"
        "var result = step.apply(manager, arguments);"
        "window.triggerServerEvent('historystate',[manager.hasUndo(),manager.hasRedo()]);"
        "return result;"
        "};"
        "});"
        "})(window.editor.getSession().getUndoManager());");

    js += QStringLiteral("editor.session.on('changeFold', function(e) {");
    // Sends the fold's action and its range as JSON text, one event for each fold added or
    // removed.
    js += QStringLiteral(
        "  triggerServerEvent('changeFold', [e.action, JSON.stringify(e.data.range)]);");
    js += QStringLiteral("});");

    // A paste sends the history flags as well.
    js += QStringLiteral("window.editor.on('paste', function(e) {");
    js += QStringLiteral("var theManager = window.editor.getSession().getUndoManager();");
    js += QStringLiteral("var hasUndo = theManager.hasUndo();");
    js += QStringLiteral("var hasRedo = theManager.hasRedo();");
    js += QStringLiteral("window.triggerServerEvent('historystate',[hasUndo,hasRedo]);");
    js += QStringLiteral("});");

    // Selection: one report per pause in selecting.
    js += QStringLiteral("var selectionTimer;");
    // Both selection events share this body and the one selectionTimer, so a caret move and a
    // selection change within 100 ms of each other yield a single set of reports: caret position,
    // character offsets and the selected text in base64.
    const QString selectionBody = QStringLiteral(
        "  if (selectionTimer) clearTimeout(selectionTimer);"
        "  selectionTimer = setTimeout(function() {"
        "    var selRange = window.editor.selection.getRange();"
        "    window.triggerServerEvent('cursorPos',[selRange.start.row,selRange.start.column]);"
        "    window.triggerServerEvent('selectionstate',window.rangeToCharPos(selRange));"
        "    var dataString = btoa(unescape(encodeURIComponent(window.editor.getSelectedText())));"
        "    window.triggerServerEvent('seltextchange',[dataString]);"
        "  }, 100);"
        "});");
    // The shared body ends by closing the handler and the on() call that this prefix opens.
    js += QStringLiteral("window.editor.on('changeSelection', function() {") + selectionBody;
    js += QStringLiteral("window.editor.on('changeCursor', function() {") + selectionBody;

    // Breakpoints by a click near the gutter cell's left edge.
    js += QStringLiteral("window.editor.on('guttermousedown', function(e) {");
    // Only the left (0) and middle (1) buttons toggle breakpoints.
    js += QStringLiteral("if( e.domEvent.button > 1 ) { return; }");
    js += QStringLiteral("var target = e.domEvent.target; ");
    js += QStringLiteral("if (target.className.indexOf('ace_gutter-cell') == -1) return; ");
    // The returns above and below come before e.stop(), so the library still handles those clicks;
    // a gutter click into an unfocused editor sets no breakpoint.
    js += QStringLiteral("if (!editor.isFocused()) return; ");
    // Only clicks within 25 pixels of the cell's left edge toggle a breakpoint.
    js += QStringLiteral("if (e.clientX > 25 + target.getBoundingClientRect().left) return;");
    js += QStringLiteral("var row = e.getDocumentPosition().row;");
    // getBreakpoints returns an array indexed by row; == null is true for both an undefined and a
    // null slot, so either means no breakpoint.
    js += QStringLiteral("var breakpoints = e.editor.session.getBreakpoints(row, 0);");
    js += QStringLiteral("if(breakpoints[row] == null) {");
    js += QStringLiteral("e.editor.session.setBreakpoint(row);");
    js += QStringLiteral("window.triggerServerEvent('addBreakpoint', [row]);");
    js += QStringLiteral("} else {");
    js += QStringLiteral("e.editor.session.clearBreakpoint(row);");
    js += QStringLiteral("window.triggerServerEvent('clearBreakpoint', [row]);");
    js += QStringLiteral("}");
    // Stopping the event keeps the library from also acting on a click that toggled a breakpoint.
    js += QStringLiteral("e.stop();");
    js += QStringLiteral("});");

    // Tab indents in markup modes.
    js += QStringLiteral("$(window.editor.container).keyup(function(e) {");
    // The mode id is a path such as 'ace/mode/php'; the part after the last slash is its name.
    js += QStringLiteral("var mode = editor.getSession().getMode().$id;");
    js += QStringLiteral("mode = mode.substr(mode.lastIndexOf('/') + 1);");
    js += QStringLiteral("if (mode == 'php' || mode == 'html') {");
    // Key code 9 is Tab; Shift+Tab is left to the library.
    js += QStringLiteral("if (e.keyCode == 9 && !e.shiftKey) {");
    js += QStringLiteral("e.preventDefault();");
    js += QStringLiteral("e.stopImmediatePropagation();");
    js += QStringLiteral("window.editor.indent();");
    js += QStringLiteral("}");
    js += QStringLiteral("}");
    js += QStringLiteral("});");

    // Returns the character offsets of the current selection's start and end within the whole
    // document, counting each line end by the session's newline length; with unix line ends, row 1
    // column 1 of "ab\ncd" is offset 4.
    js += QStringLiteral(
        "window.rangeToCharPos = function(range) {"
        "var r = window.editor.selection.getRange();"
        "var doc = window.editor.getSession().getDocument();"
        "return [doc.positionToIndex(r.start), doc.positionToIndex(r.end)];"
        "};");

    // The search box's fields: focus reports, copy and cut.
    js += QStringLiteral(
        "$('*').focus(function() {"
        "window.triggerServerEvent('focusShift',[this.className == 'ace_search_field']);"
        "});"
        "window.copyFocusedElement = function() {"
        "var el = document.activeElement;"
        "if (el && el.className == 'ace_search_field') {"
        "window.triggerServerEvent('forCopy',"
        "[el.value.substr(el.selectionStart, el.selectionEnd - el.selectionStart)]);"
        "}"
        "};"
        "window.cutFocusedElement = function() {"
        "var el = document.activeElement;"
        "if (el && el.className == 'ace_search_field') {"
        "var from = el.selectionStart;"
        "var to = el.selectionEnd;"
        "window.copyFocusedElement();"
        "var value = $(el).val();"
        "$(el).val(value.substr(0, from) + value.substr(to));"
        "}"
        "};");

    // The file drop zone.
    js += QStringLiteral(
        "window.dropZone = document.getElementById('dropzone');"
        "window.dropZoneOverlay = document.getElementById('dropzone-overlay');"
        "window.dropZoneLabel = document.getElementById('dropzone-caption');"
        "window.fdCaption = 'Drop file here to load';"
        "window.fdWorking = 'Loading file...';"
        "window.showDropZone = function() {"
        "window.dropZoneLabel.innerHTML = window.fdCaption;"
        "window.dropZone.style.display = 'block';"
        "};"
        // The host watches the zone while it is open.
        "window.hideDropZone = function() {"
        "var wasOpen = window.dropZone.style.display == 'block';"
        "window.dropZone.style.display = 'none';"
        "if (wasOpen) { window.triggerServerEvent('dropzoneclosed',[]); }"
        "};"
        "window.allowDrag = function(e) {"
        "if (window.allowFileDrop === true) {"
        "e.dataTransfer.dropEffect = 'copy';"
        "e.preventDefault();"
        "}"
        "};"
        "window.dropZone.addEventListener('dragenter', window.allowDrag);"
        "window.dropZone.addEventListener('dragover', window.allowDrag);"
        "window.addEventListener('dragenter', function(e) {"
        "if (window.allowFileDrop === true) {"
        "window.triggerServerEvent('dragenter',[]);"
        "window.showDropZone();"
        "}"
        "});"
        // Where the pointer went is the related target: none when the drag
        // left the page or was given up. The engine's toElement of a drag's
        // leave is the overlay itself.
        "window.dropZoneOverlay.addEventListener('dragleave', function(e) {"
        "if (!window.dropZone.contains(e.relatedTarget)) {"
        "console.log('dragleave');"
        "window.hideDropZone();"
        "}"
        "});"
        "window.handleDrop = function(e) {"
        "e.preventDefault();"
        "window.triggerServerEvent('loadingfile',[]);"
        "window.dropZoneLabel.innerHTML = window.fdWorking;"
        "var file = (e.dataTransfer && e.dataTransfer.files.length > 0) ? "
        "e.dataTransfer.files[0] : null;"
        // A drop without a file, or one that cannot be read, must not leave
        // the zone over the editor.
        "if (!file) { window.hideDropZone(); throw new Error('Failed to load file'); }"
        // A file larger than any the program reads is refused unread.
        "if (file.size > window.dropMostBytes) {"
        "window.hideDropZone();"
        "window.triggerServerEvent('fileTooLarge',[file.name]);"
        "return;"
        "}"
        // The host decodes the file's bytes as it decodes an opened file.
        "var reader = new FileReader();"
        "window.dropReader = reader;"
        "reader.onload = function() {"
        "if (window.dropReader !== reader) { return; }"
        "window.droppedFile = {name: file.name, bytes: new Uint8Array(reader.result)};"
        "window.sendDropPart(0);"
        "};"
        "reader.onerror = function() { window.hideDropZone(); };"
        "reader.readAsArrayBuffer(file);"
        "};"
        "window.dropZoneOverlay.addEventListener('drop', window.handleDrop);"
        "window.dropZoneLabel.addEventListener('drop', window.handleDrop);");
    // The bytes go over in base64 parts, each sent when the host asks for
    // it, so that a large file never holds up the window: the host takes one
    // part at a time, with its own events between them.
    js += QStringLiteral("window.dropPartBytes = ") + QString::number(kDropPartBytes)
          + QStringLiteral(";window.dropMostBytes = ")
          + QString::number(TextFileDecoder::kLargestFile) + QStringLiteral(";");
    // Sends the part that begins at offset. Each part but the last goes as 'fileDropPart' with its
    // offset, its base64 and the file's full length, so the host can ask for the next; the last
    // goes as 'fileDrop' with the file's name and clears droppedFile, so later requests do
    // nothing. An empty file sends its one empty part as the last. For a 250-byte file and
    // 100-byte parts, offsets 0 and 100 give parts and offset 200 gives the final 50 bytes.
    js += QStringLiteral(
        "window.sendDropPart = function(offset) {"
        "var file = window.droppedFile;"
        "if (!file || offset > file.bytes.length) { return; }"
        "var end = Math.min(offset + window.dropPartBytes, file.bytes.length);"
        "var binary = '';"
        // Blocks short enough for one call's arguments.
        "for (var at = offset; at < end; at += 32766) {"
        "binary += String.fromCharCode.apply(null, file.bytes.subarray(at, Math.min(at + 32766, end)));"
        "}"
        "if (end < file.bytes.length) {"
        "window.triggerServerEvent('fileDropPart',[offset, btoa(binary), file.bytes.length]);"
        "} else {"
        "window.droppedFile = null;"
        "window.triggerServerEvent('fileDrop',[file.name, btoa(binary), offset]);"
        "}"
        "};");
    // The editor emits mouse moves itself; drags reach only its element.
    js += QStringLiteral(
        "window.editor.on('mousemove', function() {hideDropZone();});"
        "window.editor.container.addEventListener('dragenter', function() {hideDropZone();});"
        "window.editor.container.addEventListener('dragover', function() {hideDropZone();});");
    return js;
}
