#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/AssetLocator.h"
#include "framework/EndOfLine.h"
#include "framework/MenuHandlers.h"
#include "framework/RuntimeException.h"
#include "webhost/TesseraPacket.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>

namespace {

const QStringList &modeNames()
{
    static const QStringList sNames{
        QStringLiteral("abap"), QStringLiteral("abc"), QStringLiteral("actionscript"),
        QStringLiteral("ada"), QStringLiteral("apacheconf"), QStringLiteral("applescript"),
        QStringLiteral("asciidoc"), QStringLiteral("assembly_x86"), QStringLiteral("autohotkey"),
        QStringLiteral("batchfile"), QStringLiteral("bro"), QStringLiteral("c_cpp"),
        QStringLiteral("c9search"), QStringLiteral("cirru"), QStringLiteral("clojure"),
        QStringLiteral("cobol"), QStringLiteral("coffee"), QStringLiteral("coldfusion"),
        QStringLiteral("csharp"), QStringLiteral("css"), QStringLiteral("curly"),
        QStringLiteral("d"), QStringLiteral("dart"), QStringLiteral("diff"),
        QStringLiteral("django"), QStringLiteral("dockerfile"), QStringLiteral("dot"),
        QStringLiteral("drools"), QStringLiteral("eiffel"), QStringLiteral("ejs"),
        QStringLiteral("elixir"), QStringLiteral("elm"), QStringLiteral("erlang"),
        QStringLiteral("forth"), QStringLiteral("fortran"), QStringLiteral("ftl"),
        QStringLiteral("gcode"), QStringLiteral("gherkin"), QStringLiteral("gitignore"),
        QStringLiteral("glsl"), QStringLiteral("gobstones"), QStringLiteral("golang"),
        QStringLiteral("groovy"), QStringLiteral("haml"), QStringLiteral("handlebars"),
        QStringLiteral("haskell"), QStringLiteral("haskell_cabal"), QStringLiteral("haxe"),
        QStringLiteral("hjson"), QStringLiteral("html"), QStringLiteral("html_elixir"),
        QStringLiteral("html_ruby"), QStringLiteral("ini"), QStringLiteral("io"),
        QStringLiteral("jack"), QStringLiteral("jade"), QStringLiteral("java"),
        QStringLiteral("javascript"), QStringLiteral("json"), QStringLiteral("jsoniq"),
        QStringLiteral("jsp"), QStringLiteral("jsx"), QStringLiteral("julia"),
        QStringLiteral("kotlin"), QStringLiteral("latex"), QStringLiteral("lean"),
        QStringLiteral("less"), QStringLiteral("liquid"), QStringLiteral("lisp"),
        QStringLiteral("live_script"), QStringLiteral("livescript"), QStringLiteral("logiql"),
        QStringLiteral("lsl"), QStringLiteral("lua"), QStringLiteral("luapage"),
        QStringLiteral("lucene"), QStringLiteral("makefile"), QStringLiteral("markdown"),
        QStringLiteral("mask"), QStringLiteral("matlab"), QStringLiteral("maze"),
        QStringLiteral("mel"), QStringLiteral("mips_assembler"), QStringLiteral("mipsassembler"),
        QStringLiteral("mushcode"), QStringLiteral("mysql"), QStringLiteral("nix"),
        QStringLiteral("nsis"), QStringLiteral("objectivec"), QStringLiteral("ocaml"),
        QStringLiteral("pascal"), QStringLiteral("perl"), QStringLiteral("pgsql"),
        QStringLiteral("php"), QStringLiteral("plaintext"), QStringLiteral("powershell"),
        QStringLiteral("praat"), QStringLiteral("prolog"), QStringLiteral("properties"),
        QStringLiteral("protobuf"), QStringLiteral("python"), QStringLiteral("r"),
        QStringLiteral("razor"), QStringLiteral("rdoc"), QStringLiteral("rhtml"),
        QStringLiteral("rst"), QStringLiteral("ruby"), QStringLiteral("rust"),
        QStringLiteral("sass"), QStringLiteral("scad"), QStringLiteral("scala"),
        QStringLiteral("scheme"), QStringLiteral("scss"), QStringLiteral("sh"),
        QStringLiteral("sjs"), QStringLiteral("smarty"), QStringLiteral("snippets"),
        QStringLiteral("soy_template"), QStringLiteral("space"), QStringLiteral("sql"),
        QStringLiteral("sqlserver"), QStringLiteral("stylus"), QStringLiteral("svg"),
        QStringLiteral("swift"), QStringLiteral("swig"), QStringLiteral("tcl"),
        QStringLiteral("tex"), QStringLiteral("text"), QStringLiteral("textile"),
        QStringLiteral("toml"), QStringLiteral("tsx"), QStringLiteral("twig"),
        QStringLiteral("typescript"), QStringLiteral("vala"), QStringLiteral("vbscript"),
        QStringLiteral("velocity"), QStringLiteral("verilog"), QStringLiteral("vhdl"),
        QStringLiteral("wollok"), QStringLiteral("xml"), QStringLiteral("host"),
        QStringLiteral("xquery"), QStringLiteral("yaml"),
    };
    return sNames;
}

const QStringList &themeNames()
{
    static const QStringList sNames{
        QStringLiteral("ambiance"), QStringLiteral("chaos"), QStringLiteral("chrome"),
        QStringLiteral("clouds"), QStringLiteral("clouds_midnight"), QStringLiteral("cobalt"),
        QStringLiteral("crimson_editor"), QStringLiteral("dawn"), QStringLiteral("dreamweaver"),
        QStringLiteral("eclipse"), QStringLiteral("github"), QStringLiteral("idle_fingers"),
        QStringLiteral("iplastic"), QStringLiteral("katzenmilch"), QStringLiteral("kr_theme"),
        QStringLiteral("kuroir"), QStringLiteral("merbivore"), QStringLiteral("merbivore_soft"),
        QStringLiteral("mono_industrial"), QStringLiteral("monokai"),
        QStringLiteral("pastel_on_dark"), QStringLiteral("solarized_dark"),
        QStringLiteral("solarized_light"), QStringLiteral("sqlserver"),
        QStringLiteral("terminal"), QStringLiteral("textmate"), QStringLiteral("tomorrow"),
        QStringLiteral("tomorrow_night"), QStringLiteral("tomorrow_night_blue"),
        QStringLiteral("tomorrow_night_bright"), QStringLiteral("tomorrow_night_eighties"),
        QStringLiteral("twilight"), QStringLiteral("vibrant_ink"), QStringLiteral("xcode"),
    };
    return sNames;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}


// Base64 of UTF-8 bytes, as the page sends any text, with native line ends.
QString decodeText(const TesseraDesktopControl::JSON &item)
{
    if (!item.is_string()) {
        return {};
    }
    const QByteArray bytes =
        QByteArray::fromBase64(QByteArray::fromStdString(item.get<std::string>()));
    return EndOfLine::ToNative(QString::fromUtf8(bytes));
}

QString plainText(const TesseraDesktopControl::JSON &item)
{
    return item.is_string() ? QString::fromStdString(item.get<std::string>()) : QString();
}

// A page number as an integer; fractions are truncated.
std::optional<qint64> integerItem(const TesseraDesktopControl::JSON &content, size_t index)
{
    if (index >= content.size()) {
        return std::nullopt;
    }
    return TesseraPacket::Integer(content[index]);
}

std::optional<bool> boolItem(const TesseraDesktopControl::JSON &content, size_t index)
{
    if (index >= content.size() || !content[index].is_boolean()) {
        return std::nullopt;
    }
    return content[index].get<bool>();
}

// The leading number of a text, 0 when there is none, truncated toward zero.
qint64 leadingInteger(const QString &text)
{
    static const QRegularExpression sNumber(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = sNumber.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    return TesseraPacket::ClampToInteger(match.captured(1).toDouble());
}

// Text placed as markup must stay text.
QString escapeMarkup(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return result;
}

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

const QString kHistoryState = QStringLiteral(
    "window.triggerServerEvent('historystate',[window.editor.getSession().getUndoManager()."
    "hasUndo(),window.editor.getSession().getUndoManager().hasRedo()]);");

} // namespace

TesseraSyntaxEditor::TesseraSyntaxEditor(QWidget *parent) : TesseraDesktopControl(parent)
{
    registerMenuHandlers();
}

// The Edit menu reaches the editor while its page has the focus. Each
// handler reports the command as carried out, also before the page is ready.
void TesseraSyntaxEditor::registerMenuHandlers()
{
    const auto handled = [this](void (TesseraSyntaxEditor::*command)()) {
        return [this, command] {
            (this->*command)();
            return true;
        };
    };
    MenuHandlers::Register(this, QStringLiteral("EditCopy"), handled(&TesseraSyntaxEditor::Copy));
    MenuHandlers::Register(this, QStringLiteral("EditCut"), handled(&TesseraSyntaxEditor::Cut));
    MenuHandlers::Register(this, QStringLiteral("EditDelete"),
                           handled(&TesseraSyntaxEditor::Delete));
    MenuHandlers::Register(this, QStringLiteral("EditPaste"), handled(&TesseraSyntaxEditor::Paste));
    MenuHandlers::Register(this, QStringLiteral("EditRedo"), handled(&TesseraSyntaxEditor::Redo));
    MenuHandlers::Register(this, QStringLiteral("EditSelectAll"),
                           handled(&TesseraSyntaxEditor::SelectAll));
    MenuHandlers::Register(this, QStringLiteral("EditUndo"), handled(&TesseraSyntaxEditor::Undo));
    MenuHandlers::Register(this, QStringLiteral("EditClear"), [] { return false; });
}

TesseraSyntaxEditor::~TesseraSyntaxEditor() = default;

const QString &TesseraSyntaxEditor::LibraryScript()
{
    static const QString sScript = [] {
        QFile file(AssetLocator::Path(QStringLiteral("codeeditor/libraries.js")));
        if (!file.open(QIODevice::ReadOnly)) {
            throw RuntimeException(QStringLiteral("The code editor's libraries are missing: ")
                                   + file.fileName());
        }
        return QString::fromUtf8(file.readAll());
    }();
    return sScript;
}

// ---- Modes and themes

QString TesseraSyntaxEditor::ModeToString() const
{
    const qint64 value = static_cast<qint64>(mMode);
    return value >= 0 && value < modeNames().size() ? modeNames().at(value) : QString();
}

QString TesseraSyntaxEditor::ThemeToString(Themes theme)
{
    const qint64 value = static_cast<qint64>(theme);
    return value >= 0 && value < themeNames().size() ? themeNames().at(value) : QString();
}

void TesseraSyntaxEditor::SetMode(Modes value)
{
    mMode = value;
    ExecuteJS(modeScript(), false);
}

void TesseraSyntaxEditor::SetTheme(Themes value)
{
    mTheme = value;
    ExecuteJS(themeScript(), false);
}

// ---- Settings

void TesseraSyntaxEditor::sendSetting(const QString &before, const QString &value,
                                      const QString &after)
{
    ExecuteJS(before + value + after, false);
}

// The scripts of the settings that the start-up script also applies.
QString TesseraSyntaxEditor::themeScript() const
{
    return QStringLiteral("window.editor.setTheme('ace/theme/") + ThemeToString(mTheme)
           + QStringLiteral("');");
}

QString TesseraSyntaxEditor::modeScript() const
{
    return QStringLiteral("window.editor.getSession().setMode('ace/mode/") + ModeToString()
           + QStringLiteral("');");
}

QString TesseraSyntaxEditor::readOnlyScript() const
{
    return QStringLiteral("window.editor.setReadOnly(") + boolText(!mEnabled) + QStringLiteral(");");
}

QString TesseraSyntaxEditor::wordWrapScript() const
{
    return QStringLiteral("window.editor.getSession().setUseWrapMode(") + boolText(mWordWrap)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::tabSizeScript() const
{
    return QStringLiteral("window.editor.getSession().setTabSize(") + QString::number(mTabSize)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::softTabsScript() const
{
    return QStringLiteral("window.editor.getSession().setUseSoftTabs(") + boolText(mUseSoftTabs)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::indentGuidesScript() const
{
    return QStringLiteral("window.editor.setDisplayIndentGuides(") + boolText(mDisplayIndentGuides)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::autocompleteScript() const
{
    return QStringLiteral("window.editor.setOptions({enableBasicAutocompletion:")
           + boolText(mAutoComplete) + QStringLiteral(",enableLiveAutocompletion:")
           + boolText(mAutoComplete) + QStringLiteral("});");
}

QString TesseraSyntaxEditor::behavioursScript() const
{
    return QStringLiteral("window.editor.setOptions({behavioursEnabled:") + boolText(mEnableBehaviours)
           + QStringLiteral("});");
}

void TesseraSyntaxEditor::SetAutocomplete(bool value)
{
    mAutoComplete = value;
    ExecuteJS(autocompleteScript(), false);
}

void TesseraSyntaxEditor::SetAutoMatching(bool value)
{
    mEnableBehaviours = value;
    ExecuteJS(behavioursScript(), false);
}

void TesseraSyntaxEditor::SetDisplayIndentGuides(bool value)
{
    mDisplayIndentGuides = value;
    ExecuteJS(indentGuidesScript(), false);
}

void TesseraSyntaxEditor::SetEnabled(bool value)
{
    mEnabled = value;
    if (!isReady()) {
        return;
    }
    ExecuteJS(readOnlyScript(), false);
}

void TesseraSyntaxEditor::SetFadeFoldWidgets(bool value)
{
    mFadeFoldWidgets = value;
    sendSetting(QStringLiteral("window.editor.setFadeFoldWidgets("), boolText(mFadeFoldWidgets),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetFontSize(qint64 value)
{
    mFontSize = value;
    sendSetting(QStringLiteral("editor.setFontSize("), QString::number(mFontSize), QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetPrintMarginColumn(qint64 value)
{
    mPrintMarginColumn = value;
    sendSetting(QStringLiteral("editor.setPrintMarginColumn("), QString::number(mPrintMarginColumn),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetShowFoldWidgets(bool value)
{
    mShowFoldWidgets = value;
    sendSetting(QStringLiteral("editor.setShowFoldWidgets("), boolText(mShowFoldWidgets),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetShowInvisibles(bool value)
{
    mShowInvisibles = value;
    sendSetting(QStringLiteral("editor.setShowInvisibles("), boolText(mShowInvisibles),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetShowPrintMargin(bool value)
{
    mShowPrintMargin = value;
    sendSetting(QStringLiteral("editor.setShowPrintMargin("), boolText(mShowPrintMargin),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetTabSize(qint64 value)
{
    mTabSize = value;
    if (!isReady()) {
        return;
    }
    ExecuteJS(tabSizeScript(), false);
}

void TesseraSyntaxEditor::SetUseSoftTabs(bool value)
{
    mUseSoftTabs = value;
    ExecuteJS(softTabsScript(), false);
}

void TesseraSyntaxEditor::SetWordWrap(bool value)
{
    mWordWrap = value;
    if (!isReady()) {
        return;
    }
    ExecuteJS(wordWrapScript(), false);
}

void TesseraSyntaxEditor::SetFileDropAllowed(bool value)
{
    mAllowFileDrop = value;
    sendSetting(QStringLiteral("window.allowFileDrop = "), boolText(mAllowFileDrop),
                QStringLiteral(";"));
}

void TesseraSyntaxEditor::SetFileDropCaption(const QString &value)
{
    mFIleDropCaption = value;
    sendSetting(QStringLiteral("window.fdCaption = '"), EscapeString(mFIleDropCaption),
                QStringLiteral("';"));
}

void TesseraSyntaxEditor::SetFileDropCaptionWorking(const QString &value)
{
    mFileDropCaptionWorking = value;
    sendSetting(QStringLiteral("window.fdWorking = '"), EscapeString(mFileDropCaptionWorking),
                QStringLiteral("';"));
}

// ---- Text, selection and cursor

void TesseraSyntaxEditor::storeContent(const QString &text)
{
    mContent = text;
    Lines = mContent.split(EndOfLine::Native());
}

QString TesseraSyntaxEditor::Text()
{
    const std::optional<QString> answer =
        ExecuteJavaScriptSync(QStringLiteral("window.editor.getValue();"));
    // Only a missing answer falls back: an emptied editor reads as empty.
    if (!answer) {
        return mContent;
    }
    storeContent(EndOfLine::ToNative(*answer));
    return mContent;
}

void TesseraSyntaxEditor::SetText(const QString &value)
{
    mContent = value;
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringList{QStringLiteral("window.settingValue = true;"),
                          QStringLiteral("window.editor.setValue('") + EscapeString(value)
                              + QStringLiteral("');"),
                          QStringLiteral("window.settingValue = false;")});
}

namespace {
const QString kSelectionRead = QStringLiteral(
    "var selRange = window.editor.selection.getRange();"
    "JSON.stringify(window.rangeToCharPos(selRange));");
} // namespace

qint64 TesseraSyntaxEditor::SelStart()
{
    const QString answer = ExecuteJavaScriptSync(kSelectionRead).value_or(QString());
    if (answer.size() <= 2) {
        return mSelStart;
    }
    const JSON parsed = JSON::parse(answer.toStdString());
    if (parsed.is_array() && parsed.size() == 2) {
        if (const auto start = integerItem(parsed, 0)) {
            mSelStart = *start;
        }
    }
    return mSelStart;
}

qint64 TesseraSyntaxEditor::SelLength()
{
    const QString answer = ExecuteJavaScriptSync(kSelectionRead).value_or(QString());
    if (answer.size() <= 2) {
        return mSelLength;
    }
    const JSON parsed = JSON::parse(answer.toStdString());
    if (parsed.is_array() && parsed.size() == 2) {
        const auto start = integerItem(parsed, 0);
        const auto end = integerItem(parsed, 1);
        if (start && end) {
            mSelLength = *end - *start;
        }
    }
    return mSelLength;
}

void TesseraSyntaxEditor::SetSelStart(qint64 value)
{
    mSelStart = value;
    UpdateSelPos();
}

void TesseraSyntaxEditor::SetSelLength(qint64 value)
{
    mSelLength = value;
    UpdateSelPos();
}

void TesseraSyntaxEditor::UpdateSelPos()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringList{
        QStringLiteral("var rangeStart = window.editor.getSession().getDocument().indexToPosition(")
            + QString::number(mSelStart) + QStringLiteral(");"),
        QStringLiteral("var rangeEnd = window.editor.getSession().getDocument().indexToPosition(")
            + QString::number(mSelStart + mSelLength) + QStringLiteral(");"),
        QStringLiteral("window.editor.getSelection().setSelectionRange({start: {row: "
                       "rangeStart.row,column: rangeStart.column},end: {row: rangeEnd.row,column: "
                       "rangeEnd.column}});")});
}

QString TesseraSyntaxEditor::SelText()
{
    mSelText = EndOfLine::ToNative(
        ExecuteJavaScriptSync(QStringLiteral("window.editor.getSelectedText();")).value_or(QString()));
    return mSelText;
}

void TesseraSyntaxEditor::SetSelText(const QString &value)
{
    mSelText = value;
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.getSession().replace(window.editor.getSelection()."
                             "getRange(), '")
                  + EscapeString(value) + QStringLiteral("');"),
              false);
}

qint64 TesseraSyntaxEditor::CurrentLine()
{
    return leadingInteger(ExecuteJavaScriptSync(
                              QStringLiteral("var selRange = window.editor.selection.getRange();"
                                             "selRange.start.row.toString(10);"))
                              .value_or(QString()));
}

qint64 TesseraSyntaxEditor::CurrentColumn()
{
    return leadingInteger(ExecuteJavaScriptSync(
                              QStringLiteral("var selRange = window.editor.selection.getRange();"
                                             "selRange.start.column.toString(10);"))
                              .value_or(QString()));
}

QString TesseraSyntaxEditor::GetLine(qint64 index) const
{
    return index >= 0 && index < Lines.size() ? Lines.at(index) : QString();
}

// ---- Clipboard

void TesseraSyntaxEditor::Copy()
{
    if (focusOnSearch) {
        // The page answers with the field's selection (forCopy).
        ExecuteJS(QStringLiteral("copyFocusedElement();"), false);
        return;
    }
    QApplication::clipboard()->setText(mSelText);
}

void TesseraSyntaxEditor::Cut()
{
    if (focusOnSearch) {
        ExecuteJS(QStringLiteral("cutFocusedElement();"), false);
        return;
    }
    QApplication::clipboard()->setText(SelText());
    SetSelText(QString());
}

void TesseraSyntaxEditor::Delete()
{
    SetSelText(QString());
}

void TesseraSyntaxEditor::Paste()
{
    if (!isReady()) {
        return;
    }
    const QString text = EscapeString(QApplication::clipboard()->text());
    ExecuteJS(QStringList{
        QStringLiteral("var focusedEl = document.activeElement;"),
        QStringLiteral("if(focusedEl.className == 'ace_search_field') {"),
        QStringLiteral("var textInsert = '") + text + QStringLiteral("';"),
        QStringLiteral("var jqEl = $(focusedEl);"),
        QStringLiteral("jqEl.val(jqEl.val().substring(0, focusedEl.selectionStart) + textInsert + "
                       "jqEl.val().substring(focusedEl.selectionEnd));"),
        QStringLiteral("} else {"),
        QStringLiteral("window.editor.getSession().replace(window.editor.getSelection().getRange(), '")
            + text + QStringLiteral("');"),
        QStringLiteral("}")});
}

void TesseraSyntaxEditor::SelectAll()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringList{QStringLiteral("var focusedEl = document.activeElement;"),
                          QStringLiteral("if(focusedEl.className == 'ace_search_field') {"),
                          QStringLiteral("$(focusedEl).select();"), QStringLiteral("} else {"),
                          QStringLiteral("window.editor.selectAll();"), QStringLiteral("}")});
}

void TesseraSyntaxEditor::DeselectAll()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.clearSelection();"), false);
}

// ---- History and navigation

bool TesseraSyntaxEditor::CanUndo()
{
    return ExecuteJavaScriptSync(
               QStringLiteral("window.editor.getSession().getUndoManager().hasUndo();"))
           == QStringLiteral("true");
}

bool TesseraSyntaxEditor::CanRedo()
{
    return ExecuteJavaScriptSync(
               QStringLiteral("window.editor.getSession().getUndoManager().hasRedo();"))
           == QStringLiteral("true");
}

bool TesseraSyntaxEditor::IsDirty()
{
    return CanUndo();
}

void TesseraSyntaxEditor::SetIsDirty(bool value)
{
    Q_UNUSED(value);
}

namespace {
QStringList searchFieldHistory(const QString &step)
{
    return {QStringLiteral("var focusedEl = document.activeElement;"),
            QStringLiteral("if(focusedEl.className == 'ace_search_field') {"),
            QStringLiteral("document.execCommand('") + step + QStringLiteral("', false);"),
            QStringLiteral("}")};
}
} // namespace

void TesseraSyntaxEditor::Undo()
{
    if (!isReady()) {
        return;
    }
    if (!focusOnSearch && mCanUndo) {
        ExecuteJS(QStringLiteral("window.editor.getSession().getUndoManager().undo(true);"), false);
        mCanRedo = true;
    } else if (focusOnSearch) {
        ExecuteJS(searchFieldHistory(QStringLiteral("undo")));
    }
}

void TesseraSyntaxEditor::Redo()
{
    if (!isReady()) {
        return;
    }
    if (!focusOnSearch) {
        ExecuteJS(QStringLiteral("window.editor.getSession().getUndoManager().redo(true);"), false);
        mCanUndo = true;
    } else {
        ExecuteJS(searchFieldHistory(QStringLiteral("redo")));
    }
}

void TesseraSyntaxEditor::ClearHistory()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.getSession().getUndoManager().reset();"), false);
    mCanUndo = false;
    mCanRedo = false;
}

void TesseraSyntaxEditor::NavigateStart()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.navigateFileStart();"), false);
}

// ---- Breakpoints

bool TesseraSyntaxEditor::IsBreakpoint(qint64 row) const
{
    return mBreakpoints.contains(row);
}

void TesseraSyntaxEditor::InternalAddBreakpoint(qint64 row)
{
    if (!IsBreakpoint(row)) {
        mBreakpoints.append(row);
    }
}

void TesseraSyntaxEditor::InternalRemoveBreakpoint(qint64 row)
{
    mBreakpoints.removeOne(row);
}

// ---- Events of the base

void TesseraSyntaxEditor::ControlReady()
{
    SetText(mContent);
    SetEnabled(mEnabled);
    SetMode(mMode);
    SetSelLength(mSelLength);
    SetSelStart(mSelStart);
    SetTabSize(mTabSize);
    SetTheme(mTheme);
    SetWordWrap(mWordWrap);
}

// The page's console output, script errors and bad packets stay here.
void TesseraSyntaxEditor::DebugMessage(MessageLevels level, const QString &message)
{
    Q_UNUSED(level);
    Q_UNUSED(message);
}

bool TesseraSyntaxEditor::DebugMessageAttached() const
{
    return false;
}

void TesseraSyntaxEditor::FileDropped(const QString &url)
{
    Q_UNUSED(url);
}

void TesseraSyntaxEditor::FocusLost()
{
    hasFocus = false;
    emit focusLost();
}

void TesseraSyntaxEditor::FocusReceived()
{
    ExecuteJS(QStringLiteral("window.editor.focus();"), false);
    hasFocus = true;
    emit focusReceived();
}

void TesseraSyntaxEditor::Resized() {}

void TesseraSyntaxEditor::dragTimer_Action()
{
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    // Edges count as inside.
    const bool underPointer = isVisible() && pointer.x() >= 0 && pointer.x() <= width()
                              && pointer.y() >= 0 && pointer.y() <= height();
    if (!underPointer && !loadingFile) {
        ExecuteJS(QStringLiteral("hideDropZone();"), false);
    }
}

void TesseraSyntaxEditor::ExecuteEvent(const QString &name, const JSON &content)
{
    const bool isArray = content.is_array();
    if (name == QLatin1String("change")) {
        if (!isArray || content.empty()) {
            return;
        }
        const QString text = decodeText(content[0]);
        if (text == mContent) {
            return;
        }
        storeContent(text);
        emit change();
    } else if (name == QLatin1String("historystate")) {
        const auto undo = isArray ? boolItem(content, 0) : std::nullopt;
        const auto redo = isArray ? boolItem(content, 1) : std::nullopt;
        if (!undo || !redo) {
            return;
        }
        mCanUndo = *undo;
        mCanRedo = *redo;
    } else if (name == QLatin1String("selectionstate")) {
        if (isCheckingFold || !isArray) {
            return;
        }
        const auto start = integerItem(content, 0);
        const auto end = integerItem(content, 1);
        if (!start || !end) {
            return;
        }
        const qint64 length = *end - *start;
        if (*start != mSelStart || length != mSelLength) {
            mSelStart = *start;
            mSelLength = length;
            emit selChange();
        }
    } else if (name == QLatin1String("seltextchange")) {
        if (isCheckingFold || !isArray || content.empty()) {
            return;
        }
        const QString text = decodeText(content[0]);
        if (text != mSelText) {
            mSelText = text;
            emit selChange();
        }
    } else if (name == QLatin1String("focus")) {
        hasFocus = true;
        emit focusReceived();
    } else if (name == QLatin1String("blur")) {
        const bool had = hasFocus;
        hasFocus = false;
        if (had) {
            emit focusLost();
        }
    } else if (name == QLatin1String("focusShift")) {
        if (const auto onSearch = isArray ? boolItem(content, 0) : std::nullopt) {
            focusOnSearch = *onSearch;
        }
    } else if (name == QLatin1String("forCopy")) {
        if (!isArray || content.empty() || !content[0].is_string()) {
            return;
        }
        QApplication::clipboard()->setText(EndOfLine::ToNative(plainText(content[0])));
    } else if (name == QLatin1String("changeFold")) {
        if (!isArray || content.size() < 2) {
            return;
        }
        // A range the page cannot describe, or a failing handler, is dropped.
        try {
            const QString action = plainText(content[0]);
            if (!content[1].is_string()) {
                return;
            }
            const std::optional<JSON> parsed = TesseraPacket::Parse(content[1].get<std::string>());
            if (!parsed) {
                return;
            }
            const JSON &range = *parsed;
            if (!range.is_object() || !range.contains("start") || !range.contains("end")) {
                return;
            }
            const JSON &start = range["start"];
            const JSON &end = range["end"];
            if (!start.is_object() || !end.is_object() || !start.contains("row")
                || !end.contains("row") || !start["row"].is_number() || !end["row"].is_number()) {
                return;
            }
            const qint64 startRow = *TesseraPacket::Integer(start["row"]);
            const qint64 endRow = *TesseraPacket::Integer(end["row"]);
            if (action == QLatin1String("add")) {
                emit foldAdded(startRow, endRow);
            } else {
                emit foldRemoved(startRow, endRow);
            }
        } catch (...) {
        }
    } else if (name == QLatin1String("addBreakpoint")) {
        if (const auto row = isArray ? integerItem(content, 0) : std::nullopt) {
            InternalAddBreakpoint(*row);
            emit breakpointAdded(*row);
        }
    } else if (name == QLatin1String("clearBreakpoint")) {
        if (const auto row = isArray ? integerItem(content, 0) : std::nullopt) {
            InternalRemoveBreakpoint(*row);
            emit breakpointRemoved(*row);
        }
    } else if (name == QLatin1String("dragenter")) {
        if (!dragTimer) {
            dragTimer = new QTimer(this);
            dragTimer->setInterval(100);
            connect(dragTimer, &QTimer::timeout, this, &TesseraSyntaxEditor::dragTimer_Action);
        }
        // A new drag: the watch may hide the zone again.
        loadingFile = false;
        dragTimer->start();
    } else if (name == QLatin1String("loadingfile")) {
        loadingFile = true;
        if (dragTimer) {
            dragTimer->stop();
        }
    } else if (name == QLatin1String("fileDrop")) {
        if (!isArray || content.size() < 2) {
            return;
        }
        emit fileDropped(plainText(content[0]), plainText(content[1]));
        loadingFile = false;
        if (dragTimer) {
            dragTimer->stop();
        }
        ExecuteJS(QStringLiteral("hideDropZone();"), false);
    }
}

// ---- The page

QString TesseraSyntaxEditor::SetupHeader()
{
    return kStyle + EndOfLine::Native() + QStringLiteral("<script>") + LibraryScript()
           + QStringLiteral("</script>");
}

QString TesseraSyntaxEditor::SetupHTML()
{
    storeContent(EndOfLine::ToNative(mContent));
    return QStringLiteral("<div id='dropzone'><div id='dropzone-caption'>")
           + EscapeString(mFIleDropCaption)
           + QStringLiteral("</div><div id='dropzone-overlay'></div></div>")
           + QStringLiteral("<div id='editor' style='z-index:1;position:absolute;left:0;top:0;"
                            "width:100%;height:100%;'>")
           + escapeMarkup(mContent) + QStringLiteral("</div>");
}

QString TesseraSyntaxEditor::SetupJavascriptFramework()
{
    // The document keeps the native line end whatever line end a text
    // written into it starts with.
    const QString newLineMode = EndOfLine::Native() == QLatin1String("\r\n")
                                    ? QStringLiteral("windows")
                                    : QStringLiteral("unix");
    QString js;
    js += QStringLiteral("window.editor = ace.edit('editor');");
    js += QStringLiteral("window.editor.$blockScrolling = Infinity;");
    js += QStringLiteral("window.editor.getSession().setNewLineMode('") + newLineMode
          + QStringLiteral("');");
    js += themeScript() + modeScript() + readOnlyScript() + wordWrapScript() + tabSizeScript()
          + softTabsScript() + indentGuidesScript() + autocompleteScript() + behavioursScript();
    js += QStringLiteral("window.editor.commands.bindKeys({'ctrl-,':null});");
    js += QStringLiteral("window.editor.commands.bindKeys({'command-,':null});");

    // Focus and history.
    js += QStringLiteral("window.editor.on('blur', function() {");
    js += QStringLiteral("window.triggerServerEvent('blur',[]);");
    js += kHistoryState;
    js += QStringLiteral("});");
    js += QStringLiteral("window.editor.on('focus', function() {");
    js += QStringLiteral("var selRange = editor.selection.getRange();");
    js += QStringLiteral(
        "window.triggerServerEvent('cursorPos',[selRange.start.row,selRange.start.column]);");
    js += QStringLiteral("window.triggerServerEvent('focus',[]);");
    js += kHistoryState;
    js += QStringLiteral("});");

    // The text travels once per pause in editing, never for the host's own writes.
    js += QStringLiteral("window.editor.on('change', function(e) {");
    js += QStringLiteral("  if (!window.settingValue) {");
    js += QStringLiteral("    triggerServerEvent('isDirty', [true]);");
    js += QStringLiteral("  }");
    js += QStringLiteral("  var theManager = window.editor.getSession().getUndoManager();");
    js += QStringLiteral("  var hasUndo = theManager.hasUndo();");
    js += QStringLiteral("  var hasRedo = theManager.hasRedo();");
    js += QStringLiteral("  window.triggerServerEvent('historystate',[hasUndo,hasRedo]);");
    js += QStringLiteral(
        "  if(window.changeTimer) {clearTimeout(window.changeTimer);window.changeTimer = null;}");
    js += QStringLiteral("  if(!window.changeTimer && !window.settingValue) {");
    js += QStringLiteral("    window.changeTimer = setTimeout(function() {");
    js += QStringLiteral("      try {");
    js += QStringLiteral("        var dataString = "
                         "btoa(unescape(encodeURIComponent(window.editor.getValue())));");
    js += QStringLiteral("        triggerServerEvent('change', [dataString]);");
    js += QStringLiteral("      } catch(e) {");
    js += QStringLiteral("        console.log('Error sending data: ' + e.message);");
    js += QStringLiteral("      }");
    js += QStringLiteral("      window.changeTimer = null;");
    js += QStringLiteral("    }, 1000);");
    js += QStringLiteral("  }");
    js += QStringLiteral("});");

    js += QStringLiteral("editor.session.on('changeFold', function(e) {");
    js += QStringLiteral(
        "  triggerServerEvent('changeFold', [e.action, JSON.stringify(e.data.range)]);");
    js += QStringLiteral("});");

    js += QStringLiteral("window.editor.on('paste', function(e) {");
    js += QStringLiteral("var theManager = window.editor.getSession().getUndoManager();");
    js += QStringLiteral("var hasUndo = theManager.hasUndo();");
    js += QStringLiteral("var hasRedo = theManager.hasRedo();");
    js += QStringLiteral("window.triggerServerEvent('historystate',[hasUndo,hasRedo]);");
    js += QStringLiteral("});");

    // Selection: one report per pause in selecting.
    js += QStringLiteral("var selectionTimer;");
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
    js += QStringLiteral("window.editor.on('changeSelection', function() {") + selectionBody;
    js += QStringLiteral("window.editor.on('changeCursor', function() {") + selectionBody;

    // Breakpoints by a click near the gutter cell's left edge.
    js += QStringLiteral("window.editor.on('guttermousedown', function(e) {");
    js += QStringLiteral("if( e.domEvent.button > 1 ) { return; }");
    js += QStringLiteral("var target = e.domEvent.target; ");
    js += QStringLiteral("if (target.className.indexOf('ace_gutter-cell') == -1) return; ");
    js += QStringLiteral("if (!editor.isFocused()) return; ");
    js += QStringLiteral("if (e.clientX > 25 + target.getBoundingClientRect().left) return;");
    js += QStringLiteral("var row = e.getDocumentPosition().row;");
    js += QStringLiteral("var breakpoints = e.editor.session.getBreakpoints(row, 0);");
    js += QStringLiteral("if(breakpoints[row] == null) {");
    js += QStringLiteral("e.editor.session.setBreakpoint(row);");
    js += QStringLiteral("window.triggerServerEvent('addBreakpoint', [row]);");
    js += QStringLiteral("} else {");
    js += QStringLiteral("e.editor.session.clearBreakpoint(row);");
    js += QStringLiteral("window.triggerServerEvent('clearBreakpoint', [row]);");
    js += QStringLiteral("}");
    js += QStringLiteral("e.stop();");
    js += QStringLiteral("});");

    // Tab indents in markup modes.
    js += QStringLiteral("$(window.editor.container).keyup(function(e) {");
    js += QStringLiteral("var mode = editor.getSession().getMode().$id;");
    js += QStringLiteral("mode = mode.substr(mode.lastIndexOf('/') + 1);");
    js += QStringLiteral("if (mode == 'php' || mode == 'html') {");
    js += QStringLiteral("if (e.keyCode == 9 && !e.shiftKey) {");
    js += QStringLiteral("e.preventDefault();");
    js += QStringLiteral("e.stopImmediatePropagation();");
    js += QStringLiteral("window.editor.indent();");
    js += QStringLiteral("}");
    js += QStringLiteral("}");
    js += QStringLiteral("});");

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
        "window.hideDropZone = function() {"
        "window.dropZone.style.display = 'none';"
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
        "window.dropZoneOverlay.addEventListener('dragleave', function(e) {"
        "var to = e.toElement || e.relatedTarget;"
        "var inZone = false;"
        "for (var node = to ? to.parentNode : null; node; node = node.parentNode) {"
        "if (node === window.dropZone) { inZone = true; }"
        "}"
        "if (!inZone) {"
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
        "if (!file) { throw new Error('Failed to load file'); }"
        "var reader = new FileReader();"
        "reader.onload = function() {"
        "window.triggerServerEvent('fileDrop',[file.name, reader.result]);"
        "};"
        "reader.readAsText(file, 'UTF-8');"
        "};"
        "window.dropZoneOverlay.addEventListener('drop', window.handleDrop);"
        "window.dropZoneLabel.addEventListener('drop', window.handleDrop);");
    js += QStringLiteral(
        "window.editor.on('mousemove dragenter dragover', function() {hideDropZone();});");
    return js;
}
