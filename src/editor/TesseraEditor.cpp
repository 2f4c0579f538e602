#include "editor/TesseraEditor.h"

#include "editor/TesseraEditorAlert.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorFormat.h"
#include "editor/TesseraEditorHistory.h"
#include "editor/TesseraEditorLineHeights.h"
#include "editor/TesseraEditorSelection.h"
#include "editor/TesseraEditorState.h"
#include "editor/TesseraEditorStyle.h"
#include "editor/TesseraEditorStyles.h"
#include "editor/TesseraEditorTemplates.h"
#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarItem.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"
#include "framework/BusyCursor.h"
#include "framework/MonotonicClock.h"
#include "webhost/PageAssetScheme.h"
#include "webhost/TesseraColors.h"
#include "webhost/TesseraHTMLExporter.h"
#include "webhost/TesseraPacket.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMimeDatabase>
#include <QWebEngineView>
#include <cmath>

namespace {

// A save report this soon after the state's own save point is its echo.
constexpr double kSaveEchoMicroseconds = 10000.0;

// The page's style sheets and scripts, in the order the page carries them.
const char *const kStyleSheets[] = {
    "editor/suneditor.css", "editor/suneditor-contents.css", "editor/inline-content.css",
    "editor/dark-mode.css", "editor/editing-area.css", "editor/codemirror.css",
    "editor/fontawesome.css", "editor/toolbar.css",
};
// The cleaning of outside markup comes before the library, which calls it.
const char *const kScripts[] = {"editor/codemirror.js",    "editor/outside-markup.js",
                                "editor/suneditor.js",     "editor/suneditor-lang.js",
                                "editor/text-offsets.js",  "editor/content-copy.js",
                                "editor/line-moves.js",    "editor/layout-for-moves.js",
                                "editor/shift-click-on-links.js"};

// What the editor keeps of a page: every element and attribute. The page's
// own cleaning of outside markup (assets/editor/outside-markup.js), which
// the library calls with these lists, takes out what runs script or fetches
// without the person. The names before the last entry are those the library
// knows: listing bold, italic, underline and strike-through elements keeps
// them as written instead of renamed; the last entry takes every other
// element, those of forms, drawings, mathematics, old pages and the page's
// own.
const char *const kKeptTags =
    "section|nav|main|article|aside|header|footer|address|hgroup|center|dl|dt|dd|caption|"
    "colgroup|col|tfoot|tt|kbd|samp|abbr|acronym|cite|dfn|q|small|big|font|time|data|bdi|bdo|"
    "wbr|ruby|rt|rp|nobr|b|i|ins|s|strike|mark|map|area|label|input|button|select|option|optgroup|"
    "textarea|fieldset|legend|meter|progress|output|"
    "g|rect|circle|ellipse|line|polyline|polygon|text|tspan|textpath|defs|lineargradient|"
    "radialgradient|stop|clippath|marker|mask|pattern|symbol|desc|"
    "math|mi|mn|mo|ms|mtext|mspace|mrow|mfrac|msqrt|mroot|mstyle|merror|mpadded|mphantom|"
    "mfenced|menclose|msub|msup|msubsup|munder|mover|munderover|mmultiscripts|mprescripts|none|"
    "mtable|mtr|mtd|mlabeledtr|maction|semantics|annotation|"
    "[a-z][^\\s/>]*";
// Attribute names as the markup the cleaning writes has them.
const char *const kKeptAttributes = "[a-z_:][a-z0-9_.:-]*";
// Addresses that fetch or hand over something and never run it: web, mail,
// telephone, files and the like. Data addresses count only in pictures,
// sound and film; addresses without a scheme are the page's own.
const char *const kKeptSchemes =
    "http|https|ftp|ftps|sftp|mailto|tel|sms|callto|xmpp|cid|mid|file|news|nntp|irc|ircs|"
    "webcal|geo|magnet|urn|git|ssh|svn|data";

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString jsonText(const TesseraDesktopControl::JSON &value)
{
    return QString::fromStdString(value.dump());
}

// An id as it stands inside a quoted CSS selector in a quoted script string:
// characters that a selector would read as syntax get a CSS escape.
QString selectorId(const QString &id)
{
    QString escaped;
    for (const QChar c : id) {
        const bool plain = c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
        if (!plain) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return TesseraDesktopControl::EscapeString(escaped);
}

// A whole number from a page report; null and non-numbers read as 0.
qint64 reportNumber(const TesseraDesktopControl::JSON &value)
{
    if (const std::optional<qint64> number = TesseraPacket::Integer(value)) {
        return *number;
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>()).trimmed().toLongLong();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    return 0;
}

} // namespace

TesseraEditor::TesseraEditor(QWidget *parent) : TesseraDesktopControl(parent)
{
    // The listener list holds the editor only as its owner: a gone editor is
    // never called.
    TesseraColors::Windows::AppearanceListenerAdd(this, [this] { AppearanceChanged(); });

    mToolbar = std::make_unique<TesseraEditorToolbar>();
    mToolbar->SetmParent(this);
    mHistory = std::make_unique<TesseraEditorHistory>();
    mHistory->mParent = this;
    mFonts = std::make_unique<TesseraEditorFonts>();
    mFonts->mParent = this;
    mFonts->LineHeights()->mParent = this;
    mAlert = std::make_unique<TesseraEditorAlert>();
    mAlert->mParent = this;
    mTemplates = std::make_unique<TesseraEditorTemplates>();
    mTemplates->mParent = this;
    mStyles = std::make_unique<TesseraEditorStyles>();
    mStyles->mParent = this;
    mSelection = std::make_unique<TesseraEditorSelection>();
    mSelection->mParent = this;
    mSelection->Format()->mParent = this;
    mState = std::make_unique<TesseraEditorState>();
    mState->mParent = this;
    registerMenuHandlers();
}

TesseraEditor::~TesseraEditor() = default;

// ---- Helper objects

TesseraEditorAlert *TesseraEditor::Alert() const { return mAlert.get(); }
TesseraEditorFonts *TesseraEditor::Fonts() const { return mFonts.get(); }
TesseraEditorHistory *TesseraEditor::History() const { return mHistory.get(); }
TesseraEditorSelection *TesseraEditor::Selection() const { return mSelection.get(); }
TesseraEditorState *TesseraEditor::State() const { return mState.get(); }
TesseraEditorStyles *TesseraEditor::Styles() const { return mStyles.get(); }
TesseraEditorTemplates *TesseraEditor::Templates() const { return mTemplates.get(); }
TesseraEditorToolbar *TesseraEditor::Toolbar() const { return mToolbar.get(); }

// ---- Content and settings

void TesseraEditor::SetCustomCSS(const QString &css)
{
    mAdditionalCSS = css;
    // Style text, never markup: a "</style>" in it stays part of the sheet.
    ExecuteJavaScript(QStringLiteral("$('#additionalCss').text(") + Quoted(css)
                      + QStringLiteral(");"));
}

void TesseraEditor::SetEnabled(bool value)
{
    mEnabled = value;
    ExecuteJS(QStringLiteral("editor.") + (value ? QStringLiteral("enable") : QStringLiteral("disable"))
              + QStringLiteral("();"));
}

QString TesseraEditor::HTML()
{
    return ReadHTML(kSyncTimeoutMs).value_or(QString());
}

std::optional<QString> TesseraEditor::ReadHTML(int timeoutMs)
{
    return readContent(QStringLiteral("editor.getContents(true);"), timeoutMs);
}

std::optional<QString> TesseraEditor::readContent(const QString &script, int timeoutMs)
{
    // Before the page is ready, the content last given is the content.
    if (!isReady()) {
        return mKept;
    }
    return ExecuteJavaScriptSync(sourceViewCommit() + script, timeoutMs);
}

QString TesseraEditor::sourceViewCommit()
{
    // The editing area takes the source view's text only when the view
    // closes; until then it holds the content as it was when the view
    // opened. The same step as closing, without closing.
    return QStringLiteral("if (editor.core._variable.isCodeView"
                          " && !editor.util.isNonEditable(editor.core.context.element.wysiwygFrame))"
                          " editor.core._setCodeDataToEditor();");
}

QString TesseraEditor::contentScript(qint64 generation, const QString &html, bool fresh)
{
    return QStringLiteral("replaceContent(%1, ").arg(generation) + Quoted(html)
           + (fresh ? QStringLiteral(", true);") : QStringLiteral(", false);"));
}

std::optional<bool> TesseraEditor::ReplaceHTML(const QString &html, int timeoutMs)
{
    ContentReplaced();
    if (!isReady()) {
        SetHTML(html);
        return std::nullopt;
    }
    // The page's own catch: a thrown error is an answer here, not silence.
    const qint64 generation = mGeneration + 1;
    const std::optional<QString> answer = ExecuteJavaScriptSync(
        QStringLiteral("(function () { try { ") + contentScript(generation, html, true)
            + QStringLiteral(" return 'taken'; } catch (e) { return 'refused'; } })();"),
        timeoutMs);
    if (answer && *answer == QLatin1String("refused")) {
        return false;
    }
    // Silence is a page still at work, which takes the content in the end.
    mGeneration = generation;
    keepGiven(html);
    askForWholeContent();
    if (!answer) {
        return std::nullopt;
    }
    return true;
}

std::optional<QStringList> TesseraEditor::KeptBodyAttributes(const QString &attributes)
{
    if (!isReady()) {
        return std::nullopt;
    }
    const std::optional<QString> answer = ExecuteJavaScriptSync(
        QStringLiteral("JSON.stringify(OutsideMarkup.keptBodyAttributes('<body' + ")
        + Quoted(attributes) + QStringLiteral(" + '>', editor.core._outsideRules()));"));
    if (!answer) {
        return std::nullopt;
    }
    QStringList names;
    for (const QJsonValue &name : QJsonDocument::fromJson(answer->toUtf8()).array()) {
        names << name.toString();
    }
    return names;
}

std::optional<bool> TesseraEditor::TakeChange(int timeoutMs)
{
    if (!isReady()) {
        return false;
    }
    const std::optional<QString> answer =
        ExecuteJavaScriptSync(QStringLiteral("String(takeChange());"), timeoutMs);
    // The page sent them before this answer: the owner hears them first.
    HandleWaitingRequests();
    if (!answer) {
        return std::nullopt;
    }
    return *answer == QLatin1String("true");
}

void TesseraEditor::SetHTML(const QString &html)
{
    ++mGeneration;
    keepGiven(html);
    // The start-up script takes content given before it runs, unless
    // scripts already wait to act on the content there is: the new content
    // then waits its turn behind them, as on a ready page, and starts the
    // history as the start-up's would. Once the start-up script has run, a
    // later value travels to the page itself; the queue runs when the page
    // is ready.
    if (!isReady() && !mSetupRan && Buffer().isEmpty()) {
        mHTML = html;
        return;
    }
    ExecuteJS(contentScript(mGeneration, html, !isReady() && !mSetupRan));
}

void TesseraEditor::SetPageStyleSheet(const QString &css)
{
    if (css == mPageStyleSheet) {
        return;
    }
    mPageStyleSheet = css;
    // Before the start-up script has run, its options carry it.
    if (isReady() || mSetupRan) {
        ExecuteJS(QStringLiteral("editor.core.setPageStyleSheet(") + Quoted(css) + QStringLiteral(");"));
    }
}

void TesseraEditor::SetLocale(Languages value)
{
    mLocale = value;
    ExecuteJavaScript(QStringLiteral("editor.setOptions({lang: SUNEDITOR_LANG['") + localeToString()
                      + QStringLiteral("']});"));
    optionsSent();
}

void TesseraEditor::SetPadding(qint64 value)
{
    mPadding = value;
    ExecuteJavaScript(QStringLiteral("var padding = '") + QString::number(value)
                      + QStringLiteral("px';$('#") + selectorId(Name() + QStringLiteral("_editor"))
                      + QStringLiteral("').data('padding', padding);"
                                       "$('.sun-editor-editable').css('padding', padding);"));
}

void TesseraEditor::SetReadOnly(bool value)
{
    mReadOnly = value;
    ExecuteJS(QStringLiteral("editor.readOnly(") + boolText(value) + QStringLiteral(");"));
}

void TesseraEditor::SetRTL(bool value)
{
    mRTL = value;
    sendOption(QStringLiteral("rtl"), boolText(value));
}

void TesseraEditor::SetSpellCheck(bool value)
{
    mSpellCheck = value;
    const QString b = boolText(value);
    ExecuteJavaScript(QStringLiteral("document.body.setAttribute('spellcheck', ") + b
                      + QStringLiteral(");var $editor = $(editor.getContext().element.wysiwyg)"
                                       ".attr('spellcheck', '")
                      + b + QStringLiteral("');$editor.attr('lang', '")
                      + EscapeString(mSpellCheckLanguage)
                      + QStringLiteral("');$editor.first().focus();$editor.first().blur();"));
}

void TesseraEditor::SetSpellCheckLanguage(const QString &value)
{
    mSpellCheckLanguage = value;
    SetSpellCheck(mSpellCheck);
}

TesseraEditor::Views TesseraEditor::View()
{
    const auto answer =
        ExecuteJavaScriptSync(QStringLiteral("editor.core._variable.isCodeView == false ? '0' : '1';"));
    return answer && *answer == QLatin1String("1") ? Views::Code : Views::WYSIWYG;
}

void TesseraEditor::SetView(Views value)
{
    if (value != View()) {
        ExecuteJavaScript(QStringLiteral("editor.core.toggleCodeView();"));
    }
}

void TesseraEditor::SetFocus()
{
    if (QWidget *view = WebView()) {
        view->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    ExecuteJavaScript(QStringLiteral("editor.core.focus();"));
}

QString TesseraEditor::LanguageKey(Languages value)
{
    static const char *const sKeys[] = {"en", "ckb", "da", "de", "es", "fr", "he",
                                        "it", "ja", "ko",  "lv", "nl", "pl", "pt_br",
                                        "ro", "ru", "se",  "ua", "zh_cn"};
    const auto index = static_cast<qint64>(value);
    if (index < 1 || index > 18) {
        return QStringLiteral("en");
    }
    return QLatin1String(sKeys[index]);
}

QString TesseraEditor::localeToString() const { return LanguageKey(mLocale); }

QString TesseraEditor::GetLanguageCode()
{
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QString() : languages.first();
}

void TesseraEditor::ExecuteCommand(const QString &command)
{
    ExecuteJavaScript(QStringLiteral("editor.core.commandHandler(null, '") + EscapeString(command)
                      + QStringLiteral("');"));
}

QString TesseraEditor::getFontTags() const
{
    if (!mFonts || mFonts->LastIndex() < 0) {
        return {};
    }
    return QStringLiteral("$('head').append('") + EscapeString(mFonts->getFontTags())
           + QStringLiteral("');");
}

// ---- Events

void TesseraEditor::Changed() { emit changed(); }
void TesseraEditor::Ready() { emit ready(); }
void TesseraEditor::SaveButtonPressed() { emit saveButtonPressed(); }
void TesseraEditor::SelectionChanged() { emit selectionChanged(); }
void TesseraEditor::ViewChanged() { emit viewChanged(); }

// Console output, page errors, dropped files and resizes stay inside.
void TesseraEditor::ControlReady() {}
void TesseraEditor::DebugMessage(MessageLevels, const QString &) {}
bool TesseraEditor::DebugMessageAttached() const { return false; }
void TesseraEditor::FileDropped(const QString &) {}

TesseraDesktopControl::FileDrop TesseraEditor::FileDropFor(const QList<QUrl> &files)
{
    // The editing area inserts pictures itself, as the library decides by
    // the first file's type; one other file is the owner's to open. The
    // source view takes no file.
    if (!isReady() || mReadOnly || !mEnabled || View() == Views::Code) {
        return FileDrop::Refused;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(files.first().toLocalFile(),
                                                           QMimeDatabase::MatchExtension);
    if (type.name().startsWith(QLatin1String("image/"))) {
        return FileDrop::ToPage;
    }
    return files.size() == 1 ? FileDrop::ToControl : FileDrop::Refused;
}

void TesseraEditor::FilesDropped(const QList<QUrl> &files)
{
    // The owner asks questions as it opens the file: not inside the drop.
    const QString path = files.first().toLocalFile();
    QMetaObject::invokeMethod(
        this, [this, path] { emit documentDropped(path); }, Qt::QueuedConnection);
}
void TesseraEditor::Resized() {}

void TesseraEditor::FocusLost() { TesseraDesktopControl::FocusLost(); }

void TesseraEditor::FocusReceived()
{
    SetFocus();
    TesseraDesktopControl::FocusReceived();
}

void TesseraEditor::ExecuteEvent(const QString &name, const JSON &content)
{
    if (customEntryEvent(name, content)) {
        return;
    }
    const auto hasElements = [&content](std::size_t count) {
        return content.is_array() && content.size() >= count;
    };
    if (name == QLatin1String("onChange") || name == QLatin1String("onCopy")) {
        // A report of content the program has replaced since is neither
        // the person's edit nor a hand-over of what the page holds now.
        if (!ofPresentContent(content)) {
            return;
        }
        takeHandOver(content);
        // A hand-over alone comes of the program's own request.
        if (name == QLatin1String("onChange")) {
            Changed();
        }
    } else if (name == QLatin1String("onSwitching")) {
        if (hasElements(1) && content.at(0).is_boolean()) {
            showSwitching(content.at(0).get<bool>());
        }
    } else if (name == QLatin1String("onViewChange")) {
        if (hasElements(1)) {
            ViewChanged();
        }
    } else if (name == QLatin1String("onSelChange")) {
        if (!hasElements(2)) {
            return;
        }
        const qint64 start = reportNumber(content.at(0));
        const qint64 length = reportNumber(content.at(1));
        if (start != lastSelStart || length != lastSelLength) {
            lastSelStart = start;
            lastSelLength = length;
            SelectionChanged();
        }
    } else if (name == QLatin1String("onSave")) {
        if (MonotonicClock::Microseconds() - static_cast<double>(mState->lastReset)
            > kSaveEchoMicroseconds) {
            SaveButtonPressed();
        }
    } else {
        // Left to the base, whose signal hands it to whoever listens.
        TesseraDesktopControl::ExecuteEvent(name, content);
    }
}

void TesseraEditor::UIReady()
{
    AppearanceChanged();
    SetReadOnly(mReadOnly);
    reapplyPageSettings();
    if (holds(window()->focusWidget())) {
        SetFocus();
    }
    Ready();
    // The page keeps no copy of the content it started with.
    askForWholeContent();
}

void TesseraEditor::PageCrashed()
{
    // The page loads afresh: its start-up takes the kept content, as new
    // content of the program's, and a read takes it meanwhile.
    mSetupRan = false;
    showSwitching(false);
    ++mGeneration;
    mHTML = mKept;
    mKeptCount = -1;
    mWaitingChanges.clear();
    // Asked of the page that ended: no answer comes.
    mWholeAsked = false;
    TesseraDesktopControl::PageCrashed();
}

void TesseraEditor::showSwitching(bool switching)
{
    if (!switching) {
        mSwitching.reset();
    } else if (!mSwitching) {
        mSwitching = std::make_unique<BusyCursor>();
    }
}

void TesseraEditor::optionsSent()
{
    if (isReady()) {
        reapplyPageSettings();
    }
}

// Any change of options makes the page editor rebuild its toolbar and
// editing area, which drops what the control put on them by script: the
// padding, the spell-check attributes, a kept line height, the disabled
// state of the editor and of its toolbar, and the toolbar's section padding
// go on again.
void TesseraEditor::reapplyPageSettings()
{
    SetPadding(mPadding);
    SetSpellCheck(mSpellCheck);
    SetEnabled(mEnabled);
    const QString lineHeight = mFonts->lineHeightScript();
    if (!lineHeight.isEmpty()) {
        ExecuteJavaScript(lineHeight);
    }
    mToolbar->SetSectionPadding(mToolbar->SectionPadding());
    mToolbar->SetEnabled(mToolbar->Enabled());
}

void TesseraEditor::AppearanceChanged()
{
    const bool dark = TesseraColors::SystemAware::IsDarkMode();
    setThemeDark(dark);
    ExecuteJavaScript(dark ? QStringLiteral("$('body').addClass('dark-mode');")
                           : QStringLiteral("$('body').removeClass('dark-mode');"));
}

void TesseraEditor::setThemeDark(bool dark)
{
    // The theme also goes into the kept options, so that a later rebuild
    // makes its source view in the same theme.
    ExecuteJavaScript(
        QStringLiteral("(function (theme) {if (!window.editor) return;"
                       "var options = editor.core.options;"
                       "if (options.codeMirror) (options.codeMirror.options = "
                       "options.codeMirror.options || {}).theme = theme;"
                       "if (options.codeMirrorEditor) options.codeMirrorEditor.setOption('theme', theme);"
                       "})('")
        + (dark ? QStringLiteral("lesser-dark") : QStringLiteral("default")) + QStringLiteral("');"));
}

// ---- Page

QString TesseraEditor::SetupHeader()
{
    QString header;
    for (const char *sheet : kStyleSheets) {
        header += QStringLiteral("<link rel='stylesheet' href='")
                  + PageAssetScheme::Address(QLatin1String(sheet)) + QStringLiteral("'>");
    }
    return header + QStringLiteral("<style id='additionalCss'>") + styleText(mAdditionalCSS)
           + QStringLiteral("</style>") + mFonts->getFontTags();
}

QString TesseraEditor::SetupHTML()
{
    QString html = QStringLiteral("<textarea id='")
                   + TesseraHTMLExporter::AttributeEncode(Name() + QStringLiteral("_editor"))
                   + QStringLiteral("'></textarea>");
    for (const char *script : kScripts) {
        html += QStringLiteral("<script src='") + PageAssetScheme::Address(QLatin1String(script))
                + QStringLiteral("'></script>");
    }
    return html;
}

TesseraEditor::JSON TesseraEditor::KeptContentOptions()
{
    JSON options = JSON::object();
    options["addTagsWhitelist"] = kKeptTags;
    options["attributesWhitelist"] = JSON{{"all", kKeptAttributes}};
    options["keptAddressSchemes"] = kKeptSchemes;
    return options;
}

TesseraEditor::JSON TesseraEditor::StartOptions(const QStringList &plugins) const
{
    JSON options = JSON::object();
    options["width"] = "100%";
    options["height"] = static_cast<qint64>(height()) - 65;
    options["resizingBar"] = false;
    options["showPathLabel"] = false;
    options["imageFileInput"] = false;
    options["rtl"] = mRTL;
    options["value"] = (mHTML.isEmpty() ? QStringLiteral("<p></p>") : mHTML).toStdString();
    options["pageStyleSheet"] = mPageStyleSheet.toStdString();
    options["popupDisplay"] = "local";
    options["defaultStyle"] = (QStringLiteral("font-family: ") + EscapeString(mFonts->DefaultFace())
                               + QStringLiteral("; font-size: ")
                               + QString::number(mFonts->DefaultSize()) + QStringLiteral("px"))
                                  .toStdString();
    JSON pluginNames = JSON::array();
    for (const QString &plugin : plugins) {
        pluginNames.push_back(plugin.toStdString());
    }
    options["plugins"] = pluginNames;
    options["readOnly"] = mReadOnly;
    options["buttonList"] = mToolbar->toJSON();
    options["font"] = mFonts->namesToJSON();
    options["fontSize"] = mFonts->sizesToJSON();
    options["lineHeights"] = mFonts->LineHeights()->toJSON();
    options["templates"] = mTemplates->toJSON();
    options["paragraphStyles"] = mStyles->toJSON(TesseraEditorStyle::Types::Paragraph);
    options["textStyles"] = mStyles->toJSON(TesseraEditorStyle::Types::Text);
    options.update(KeptContentOptions());
    return options;
}

QString TesseraEditor::SetupJavascriptFramework()
{
    const QStringList plugins = loadCustomButtons();
    const JSON options = StartOptions(plugins);

    JSON codeView = JSON::object();
    codeView["theme"] = "lesser-dark";
    codeView["direction"] = mRTL ? "rtl" : "ltr";
    codeView["spellcheck"] = false;
    codeView["autocorrect"] = false;
    codeView["autocapitalize"] = false;

    const QString editorId = EscapeString(Name() + QStringLiteral("_editor"));
    const QString container = selectorId(Name());
    const QString face = EscapeString(mFonts->DefaultFace());
    const QString size = QString::number(mFonts->DefaultSize());

    QStringList js;
    js << QStringLiteral("var options = ") + jsonText(options) + QStringLiteral(";")
       << QStringLiteral("options.codeMirror = {") << QStringLiteral("  src: CodeMirror,")
       << QStringLiteral("  options: ") + jsonText(codeView) << QStringLiteral("};")
       << QStringLiteral("options.plugins = [") + plugins.join(QStringLiteral(", "))
              + QStringLiteral("];")
       << QStringLiteral("options.lang = SUNEDITOR_LANG['") + localeToString()
              + QStringLiteral("'];")
       << QStringLiteral("options.callBackSave = function (contents, isChanged) {")
       << QStringLiteral("  triggerServerEvent('onSave', [isChanged]);") << QStringLiteral("};")
       << QStringLiteral("var element = document.getElementById('") + editorId
              + QStringLiteral("');")
       << QStringLiteral("window.editor = SUNEDITOR.create((element || '") + editorId
              + QStringLiteral("'), ")
       << QStringLiteral("options") << QStringLiteral(");")
       << QStringLiteral("$(editor.getContext().element.wysiwyg).attr('spellcheck', '")
              + boolText(mSpellCheck) + QStringLiteral("');")
       << QStringLiteral("$(editor.getContext().element.wysiwyg).attr('lang', '")
              + EscapeString(mSpellCheckLanguage) + QStringLiteral("');")
       << mToolbar->VisibleScript()
       // The program's own changes are no edit of the person's, and what
       // the history takes on the program's request is no news to it; each
       // report hands over what changed, for the copy kept for a crash.
       << QStringLiteral("var ownChange = false, takingChange = false, sourceViewTold = null;")
       << QStringLiteral("contentCopy.replaced(%1);").arg(mGeneration)
       << QStringLiteral("editor.onChange = function(contents, core) {")
       << QStringLiteral("  if (ownChange) return;")
       << QStringLiteral("  triggerServerEvent(takingChange ? 'onCopy' : 'onChange', "
                         "contentCopy.change(contents));")
       << QStringLiteral("};")
       // The engine keeps undo steps of its own for the editing area, which
       // the page never uses (the library's history undoes), each holding the
       // nodes it changed. Once the area's content is replaced whole (a page
       // opened, the library's Undo and Redo, the source view closed), they
       // hold the content before, a page's worth of nodes for each step,
       // for as long as the engine keeps steps. It lets go of them when the
       // area leaves the document: the area steps out and back in then.
       << QStringLiteral("function dropEngineSteps(area) {")
       << QStringLiteral("  var parent = area.parentNode;")
       << QStringLiteral("  if (!parent) return;")
       << QStringLiteral("  var selection = window.getSelection(),")
       << QStringLiteral("      anchor = selection.anchorNode, anchorOffset = selection.anchorOffset,")
       << QStringLiteral("      focus = selection.focusNode, focusOffset = selection.focusOffset,")
       << QStringLiteral("      inside = anchor !== null && area.contains(anchor) && area.contains(focus),")
       << QStringLiteral("      focused = document.activeElement === area,")
       << QStringLiteral("      next = area.nextSibling, top = area.scrollTop, left = area.scrollLeft;")
       // The area keeps its focus and the selection stays as it was, with
       // no caret in the area when it had none (content just replaced):
       // focusing puts one at its start, where the bar of a link would show.
       // A selection elsewhere (the source view's) is left alone. The
       // library hears of no change of focus.
       << QStringLiteral("  var kinds = ['blur', 'focusout', 'focus', 'focusin'],")
       << QStringLiteral("      unheard = function (event) { event.stopImmediatePropagation(); };")
       << QStringLiteral("  kinds.forEach(function (kind) { window.addEventListener(kind, unheard, true); });")
       << QStringLiteral("  try {")
       << QStringLiteral("    parent.removeChild(area);")
       << QStringLiteral("    parent.insertBefore(area, next);")
       << QStringLiteral("    if (top !== 0) area.scrollTop = top;")
       << QStringLiteral("    if (left !== 0) area.scrollLeft = left;")
       << QStringLiteral("    if (focused) area.focus({preventScroll: true});")
       << QStringLiteral("    if (!focused && !inside) return;")
       << QStringLiteral("    if (anchor === null) selection.removeAllRanges();")
       << QStringLiteral("    else selection.setBaseAndExtent(anchor, anchorOffset, focus, focusOffset);")
       << QStringLiteral("  } finally {")
       << QStringLiteral("    kinds.forEach(function (kind) { window.removeEventListener(kind, unheard, true); });")
       << QStringLiteral("  }")
       << QStringLiteral("}")
       // Every whole replacement sets the area's innerHTML.
       << QStringLiteral("function keepFreeOfEngineSteps(area) {")
       << QStringLiteral("  if (Object.prototype.hasOwnProperty.call(area, 'innerHTML')) return;")
       << QStringLiteral("  var own = Object.getOwnPropertyDescriptor(Element.prototype, 'innerHTML');")
       << QStringLiteral("  Object.defineProperty(area, 'innerHTML', {")
       << QStringLiteral("    configurable: true,")
       << QStringLiteral("    get: function () { return own.get.call(this); },")
       << QStringLiteral("    set: function (html) { own.set.call(this, html); dropEngineSteps(this); }")
       << QStringLiteral("  });")
       << QStringLiteral("}")
       << QStringLiteral("keepFreeOfEngineSteps(editor.core.context.element.wysiwyg);")
       << QStringLiteral("function replaceContent(generation, html, fresh) {")
       << QStringLiteral("  keepFreeOfEngineSteps(editor.core.context.element.wysiwyg);")
       << QStringLiteral("  ownChange = true;")
       << QStringLiteral("  try {")
       << QStringLiteral("    editor.setContents(html);")
       << QStringLiteral("    if (fresh) editor.core.history.reset();")
       << QStringLiteral("  } finally { ownChange = false; }")
       << QStringLiteral("  contentCopy.replaced(generation);")
       << QStringLiteral("}")
       << QStringLiteral("editor.toggleCodeView = function(isCodeView, core) {")
       << QStringLiteral("  sourceViewTold = isCodeView ? core._getCodeView() : null;")
       << QStringLiteral("  triggerServerEvent('onViewChange', [isCodeView]);")
       << QStringLiteral("};")
       // Switching views takes long on a large page: the program shows it is
       // at work from the start to the first frame drawn after.
       << QStringLiteral("(function (core) {")
       << QStringLiteral("  var toggle = core.toggleCodeView;")
       << QStringLiteral("  core.toggleCodeView = function () {")
       << QStringLiteral("    triggerServerEvent('onSwitching', [true]);")
       << QStringLiteral("    try { return toggle.apply(this, arguments); } finally {")
       << QStringLiteral("      var done = function () { triggerServerEvent('onSwitching', [false]); };")
       << QStringLiteral("      if (document.visibilityState === 'hidden') setTimeout(done, 0);")
       << QStringLiteral("      else requestAnimationFrame(function () { setTimeout(done, 0); });")
       << QStringLiteral("    }")
       << QStringLiteral("  };")
       << QStringLiteral("})(editor.core);")
       // The history records a change, and reports it, only after a pause
       // in typing; the source view tells its text only when it closes.
       << QStringLiteral("function takeChange() {")
       << QStringLiteral("  var core = editor.core, step = core.history.getCurrentIndex();")
       << QStringLiteral("  takingChange = true;")
       << QStringLiteral("  try { core.history.push(false); } finally { takingChange = false; }")
       << QStringLiteral("  var changed = core.history.getCurrentIndex() !== step;")
       << QStringLiteral("  if (core._variable.isCodeView) {")
       << QStringLiteral("    var shown = core._getCodeView();")
       << QStringLiteral("    changed = changed || shown !== sourceViewTold;")
       << QStringLiteral("    sourceViewTold = shown;")
       << QStringLiteral("  }")
       << QStringLiteral("  return changed;")
       << QStringLiteral("}") << sourceViewKeeper()
       // A burst of selection changes (typing, a paste) is reported once, on
       // the next frame, or a little later when the page is not drawn.
       << QStringLiteral("function onSelect(e) {")
       << QStringLiteral("  if (onSelect.pending) return;")
       << QStringLiteral("  onSelect.pending = true;")
       << QStringLiteral("  var run = function () {")
       << QStringLiteral("    if (!onSelect.pending) return;")
       << QStringLiteral("    onSelect.pending = false;")
       << QStringLiteral("    reportSelection();")
       << QStringLiteral("  };")
       << QStringLiteral("  requestAnimationFrame(run);")
       << QStringLiteral("  setTimeout(run, 100);")
       << QStringLiteral("};")
       << QStringLiteral("function reportSelection() {")
       << QStringLiteral("  var offsets = selectionOffsets();")
       << QStringLiteral("  showCaptions();")
       << QStringLiteral("  triggerServerEvent('onSelChange', [offsets.start, offsets.length]);")
       << QStringLiteral("};")
       // The font and size of the selection on the toolbar's buttons, not on
       // whatever buttons a large page holds.
       << QStringLiteral("function showCaptions() {")
       << QStringLiteral("  var selection = window.getSelection(),")
       << QStringLiteral("      selectedFont = document.queryCommandValue('fontName') || '") + face
              + QStringLiteral("',")
       << QStringLiteral("      selectedSize = '") + size + QStringLiteral("',")
       << QStringLiteral("      toolbar = $(editor.getContext().element.toolbar);")
       // A page with no caret yet (just opened or pasted into, nothing
       // clicked) has a selection without a range: its size stays the default.
       << QStringLiteral("  if (selection.rangeCount === 0) {")
       << QStringLiteral("  } else if (selection.baseNode != selection.extentNode) {")
       << QStringLiteral("    selectedSize = window.getComputedStyle(selection.getRangeAt(0)"
                         ".commonAncestorContainer)['fontSize'].replaceAll('px', '');")
       << QStringLiteral("  } else {")
       << QStringLiteral("    selectedSize = window.getComputedStyle(selection.getRangeAt(0)"
                         ".commonAncestorContainer.parentNode)['fontSize'].replaceAll('px', '');")
       << QStringLiteral("  }")
       << QStringLiteral("  showCaption(toolbar, 'font', selectedFont.replaceAll('\"', ''));")
       << QStringLiteral("  showCaption(toolbar, 'fontSize', selectedSize);")
       << QStringLiteral("};")
       // A caption is written only when it changes: any change of the
       // toolbar's text lays out the whole editing area again, which on a
       // large page costs far more than moving the caret.
       << QStringLiteral("function showCaption(toolbar, command, text) {")
       << QStringLiteral("  toolbar.find('button[data-command=\\'' + command + '\\'] .txt').each(function () {")
       << QStringLiteral("    if (this.textContent !== text) this.textContent = text;")
       << QStringLiteral("  });")
       << QStringLiteral("};")
       // While the page editor has the caret, the library writes the font
       // and size captions in its own form whenever the caret moves, and
       // ours replaced them a frame later: two changes of the toolbar for
       // each arrow key. Ours are written in their place.
       << QStringLiteral("(function (util) {")
       << QStringLiteral("  var changeTxt = util.changeTxt;")
       << QStringLiteral("  util.changeTxt = function (element, text) {")
       << QStringLiteral("    if (editor.core.hasFocus && element && element.matches && element.matches("
                         "'.se-toolbar button[data-command=font] .txt, "
                         ".se-toolbar button[data-command=fontSize] .txt')) return showCaptions();")
       << QStringLiteral("    return changeTxt.apply(this, arguments);")
       << QStringLiteral("  };")
       << QStringLiteral("})(editor.core.util);")
       << QStringLiteral("document.addEventListener('selectionchange', onSelect);")
       << QStringLiteral("var onResize = function () {")
       << QStringLiteral("  var isCodeView = editor.core._variable.isCodeView,")
       << QStringLiteral("      totalHeight = $('#") + container + QStringLiteral("').height(),")
       << QStringLiteral("      toolbarHeight = $('.se-toolbar').css('display') == 'none' ? 0 : "
                         "$('.se-toolbar').height(),")
       << QStringLiteral("      newHeight = totalHeight - toolbarHeight,")
       << QStringLiteral("      isCodeView = editor.core._variable.isCodeView,")
       << QStringLiteral("      padding = $(element).data('padding') || '0px';")
       << QStringLiteral("  $('.sun-editor-editable').css('height', newHeight + 'px');")
       << QStringLiteral("  $('.se-wrapper-code').css('height', newHeight + 'px');")
       << QStringLiteral("  $('.CodeMirror').css('height', (newHeight - 2) + 'px');")
       << QStringLiteral("  keepingSourceView(function () {")
       << QStringLiteral("    $('.sun-editor-editable').css('padding', padding);")
       << QStringLiteral("  });") << QStringLiteral("};")
       << QStringLiteral("new ResizeObserver(onResize).observe($('#") + container
              + QStringLiteral("')[0]);")
       << QStringLiteral("new ResizeObserver(onResize).observe($('#") + container
              + QStringLiteral(" .se-toolbar')[0]);")
       << QStringLiteral("setTimeout(onResize, 500);")
       // The list holds callbacks beside the controller boxes; a callback
       // taken for a box threw and stopped the library's caret placement.
       << QStringLiteral("editor.showController = function(name, controllers, core) {")
       << QStringLiteral("  var box = controllers.filter(function (c) { return c.nodeType === 1; })[0];")
       << QStringLiteral("  if (!box) return;")
       << QStringLiteral("  var $this = $(box),")
       << QStringLiteral("      docWidth = $(document).width(),")
       << QStringLiteral("      docHeight = $(document).height(),")
       << QStringLiteral("      left = $this.offset().left,")
       << QStringLiteral("      top = $this.offset().top,") << QStringLiteral("      width = $this.width(),")
       << QStringLiteral("      height = $this.height();")
       << QStringLiteral("  if (left < 0) $this.css('left', '0px');")
       << QStringLiteral("  if (left + width > docWidth) $this.css('left', (docWidth - width) + 'px');")
       << QStringLiteral("  if (top < 0) $this.css('top', '0px');")
       << QStringLiteral("  if (top + height > docHeight) $this.css('top', (docHeight - height) + 'px');")
       << QStringLiteral("};") << getFontTags()
       << QStringLiteral("$(element).data('padding', '") + QString::number(mPadding)
              + QStringLiteral("px');")
       // A line height given before the page existed.
       << mFonts->lineHeightScript();

    for (qint64 i = 0; i <= mStyles->LastIndex(); ++i) {
        mStyles->load(mStyles->Item(i));
    }
    SetCustomCSS(mAdditionalCSS);
    mSetupRan = true;
    return js.join(QString());
}
