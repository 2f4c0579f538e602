// The rich page editor control's logic, with a recording script sink in
// place of its page.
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
#include "framework/Appearance.h"
#include "framework/AssetLocator.h"
#include "framework/MonotonicClock.h"
#include "support/AppTestMain.h"
#include "support/RecordingScriptSink.h"

#include <QFile>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>
#include <nlohmann/json.hpp>

using Road = RecordingScriptSink::Road;
using JSON = nlohmann::ordered_json;

namespace {

// Opens the protected page members to the tests.
class ProbeEditor : public TesseraEditor
{
public:
    // The fixed name feeds every element id the control builds, so the expected scripts below can
    // name '#TesseraEditor1_editor' and '#TesseraEditor1' directly.
    ProbeEditor() { SetName(QStringLiteral("TesseraEditor1")); }
    using TesseraEditor::ExecuteCommand;
    using TesseraEditor::getFontTags;
    using TesseraEditor::SetupHeader;
    using TesseraEditor::SetupHTML;
    using TesseraEditor::SetupJavascriptFramework;

    // Stands in for the page's "ready" report. Tests call it before PageUI: after it alone, a
    // SetHTML is still queued (see htmlBetweenStartUpAndReady), and only PageUI releases the queue
    // and emits the ready signal.
    void PageReady() { JavaScriptRequest(QStringLiteral("ready"), {QStringLiteral("true")}); }
    void PageUI() { JavaScriptRequest(QStringLiteral("ui"), {QStringLiteral("ready")}); }
    void Event(const QString &name, const QString &content)
    {
        // Builds the same body the page sends: {"name" : name,"content" : content}. Neither part
        // is escaped, so content must already be JSON text, for example "[5,3]" or "{}", or the
        // body does not parse.
        JavaScriptRequest(QStringLiteral("event"),
                          {QStringLiteral("{\"name\" : \"") + name
                           + QStringLiteral("\",\"content\" : ") + content + QLatin1Char('}')});
    }
};

// A pointer to the sink's static Line, called as line(road, script) to build one entry in the form
// Describe lists, so expected lists compare entry for entry.
const auto line = &RecordingScriptSink::Line;

// The script the default padding of 16 produces. It stores the value on the editor element and
// applies it to the editable area. readiness and optionsOnceReady expect it again after the page
// comes up or rebuilds.
const QString kPadding16 = QStringLiteral(
    "var padding = '16px';$('#TesseraEditor1_editor').data('padding', padding);"
    "$('.sun-editor-editable').css('padding', padding);");

QString spellScript(const QString &flag, const QString &language)
{
    // The flag goes in bare in the body call and quoted in the attr call. The language is inserted
    // as given, so callers pass the already escaped form the control should produce, as the
    // SpellCheckLanguage row does.
    return QStringLiteral("document.body.setAttribute('spellcheck', ") + flag
           + QStringLiteral(");var $editor = $(editor.getContext().element.wysiwyg).attr('spellcheck', '")
           + flag + QStringLiteral("');$editor.attr('lang', '") + language
           + QStringLiteral("');$editor.first().focus();$editor.first().blur();");
}

// Sets the source view's theme on the live page editor, without a rebuild.
QString themeScript(const QString &theme)
{
    // Returns early while window.editor does not exist. Otherwise it sets the theme twice: in the
    // stored codeMirror options, which a later rebuild reads, and on the live CodeMirror instance
    // when there is one. The theme is not escaped, so only fixed theme names go in.
    return QStringLiteral("(function (theme) {if (!window.editor) return;"
                          "var options = editor.core.options;"
                          "if (options.codeMirror) (options.codeMirror.options = "
                          "options.codeMirror.options || {}).theme = theme;"
                          "if (options.codeMirrorEditor) options.codeMirrorEditor.setOption('theme', theme);"
                          "})('")
           + theme + QStringLiteral("');");
}

// The options object at the head of a start-up script.
JSON startOptions(const QString &script)
{
    // The options object is the text between this head and ";options.codeMirror = {". With "var
    // options = {\"a\":1};options.codeMirror = {...", mid(14, end - 14) gives {"a":1}.
    const QString head = QStringLiteral("var options = ");
    const qsizetype end = script.indexOf(QStringLiteral(";options.codeMirror = {"));
    // A script that does not start with the head, or has no code-view statement after it, gives a
    // null JSON. Its keys list is then empty, so the test fails on the key comparison rather than
    // on a parse.
    if (!script.startsWith(head) || end < 0) {
        return JSON();
    }
    // nlohmann's parse throws on malformed text. ordered_json keeps keys in the order the control
    // wrote them, which is what startUpOptions compares against.
    return JSON::parse(script.mid(head.size(), end - head.size()).toStdString());
}

QStringList keys(const JSON &object)
{
    QStringList result;
    // For a null value begin equals end, so the list is empty. The object is expected to be a JSON
    // object, since key() is only defined for object members.
    for (auto it = object.begin(); it != object.end(); ++it) {
        result << QString::fromStdString(it.key());
    }
    return result;
}

using Action = std::function<void(ProbeEditor &)>;

} // namespace

// Registers the std::function type with Qt's meta-type system so that data functions can use it as
// a column with addColumn and QFETCH.
Q_DECLARE_METATYPE(Action)

class TestTesseraEditor : public QObject
{
    Q_OBJECT

    double mNow = 1.0e9;

    // Past the bridge's repeat filter.
    void later(double microseconds = 1.0e6) { mNow += microseconds; }

private slots:
    void initTestCase()
    {
        // Every editor created from here on sends its scripts to a recording sink. Tests fetch it
        // through Last() after constructing an editor.
        RecordingScriptSink::Install();
        // Every time reading now returns mNow, so the repeat filter and the save echo guard see
        // only the steps that later() and the tests add.
        MonotonicClock::SetSourceForTesting([this] { return mNow; });
    }
    void cleanupTestCase()
    {
        // Puts back the real script route, the real clock and the system appearance, so nothing
        // installed here outlives this test class.
        RecordingScriptSink::Uninstall();
        MonotonicClock::SetSourceForTesting(nullptr);
        Appearance::Instance().SetOverride(std::nullopt);
    }
    // Each test starts light. Construction already sends appearance scripts, and every expected
    // list that doesn't set dark itself assumes the light theme "default" and removeClass.
    void init() { Appearance::Instance().SetOverride(false); }

    void constructionSendsOnlyTheAppearance_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("body");
        // Light pairs the "default" source-view theme with removing the body's dark-mode class.
        // Dark pairs "lesser-dark" with adding it.
        QTest::newRow("light") << false << "default" << "$('body').removeClass('dark-mode');";
        QTest::newRow("dark") << true << "lesser-dark" << "$('body').addClass('dark-mode');";
    }
    void constructionSendsOnlyTheAppearance()
    {
        QFETCH(bool, dark);
        QFETCH(QString, theme);
        QFETCH(QString, body);
        Appearance::Instance().SetOverride(dark);
        // Construction sends two immediate scripts and nothing else: the theme script, then the
        // body class.
        ProbeEditor editor;
        // No toolbar or list update although the default layout was filled.
        QCOMPARE(RecordingScriptSink::Last()->Describe(),
                 (QStringList{line(Road::AtOnce, themeScript(theme)), line(Road::AtOnce, body)}));
    }

    void helpersShareTheEditor()
    {
        ProbeEditor editor;
        TesseraEditor *self = &editor;
        QVERIFY(editor.Toolbar() && editor.History() && editor.Fonts() && editor.Alert()
                && editor.Templates() && editor.Styles() && editor.Selection() && editor.State());
        // Comparing each accessor with itself checks that repeated calls return the same object,
        // not a fresh one per call.
        QCOMPARE(editor.Toolbar(), editor.Toolbar());
        QCOMPARE(editor.Fonts(), editor.Fonts());
        QCOMPARE(editor.Selection()->Format(), editor.Selection()->Format());
        // The toolbar and its sections expose the parent through a call, the other helpers through
        // .data(). Both must give this same editor.
        QCOMPARE(editor.Toolbar()->mParent(), self);
        QCOMPARE(editor.History()->mParent.data(), self);
        QCOMPARE(editor.Fonts()->mParent.data(), self);
        // The line heights and the format point to the editor, not to their holder.
        QCOMPARE(editor.Fonts()->LineHeights()->mParent.data(), self);
        QCOMPARE(editor.Alert()->mParent.data(), self);
        QCOMPARE(editor.Templates()->mParent.data(), self);
        QCOMPARE(editor.Styles()->mParent.data(), self);
        QCOMPARE(editor.Selection()->mParent.data(), self);
        QCOMPARE(editor.Selection()->Format()->mParent.data(), self);
        QCOMPARE(editor.State()->mParent.data(), self);
        // LastIndex is inclusive, hence <=. Every section and every item in the default layout
        // must point back to the editor.
        for (qint64 s = 0; s <= editor.Toolbar()->LastIndex(); ++s) {
            const auto section = editor.Toolbar()->Item(s);
            QCOMPARE(section->mParent(), self);
            for (qint64 i = 0; i <= section->LastIndex(); ++i) {
                QCOMPARE(section->Item(i)->mParent.data(), self);
            }
        }
    }

    void goneEditorIsNoParent()
    {
        auto editor = std::make_unique<ProbeEditor>();
        // The section and item are held through shared pointers, so they outlive the editor reset
        // on the next lines.
        const auto section = editor->Toolbar()->Item(0);
        const auto item = section->Item(qint64(0));
        editor.reset();
        // After the editor is gone, both parents read null instead of pointing at the freed
        // editor.
        QCOMPARE(section->mParent(), nullptr);
        QCOMPARE(item->mParent.data(), nullptr);
        // The appearance listener does not reach the gone editor.
        Appearance::Instance().SetOverride(true);
        // There is no assertion here. Both switches only have to return without touching the
        // destroyed editor.
        Appearance::Instance().SetOverride(false);
    }

    void defaults()
    {
        ProbeEditor editor;
        QCOMPARE(editor.Padding(), 16);
        QCOMPARE(editor.ReadOnly(), false);
        QCOMPARE(editor.RTL(), false);
        QCOMPARE(editor.Enabled(), true);
        QCOMPARE(editor.SpellCheck(), true);
        QCOMPARE(editor.SpellCheckLanguage(), QStringLiteral("en_US"));
        QCOMPARE(editor.Locale(), TesseraEditor::Languages::English);
        QCOMPARE(editor.CustomCSS(), QString());
        QCOMPARE(editor.HTML(), QString());
        // No page to ask: the formatted view.
        QCOMPARE(editor.View(), TesseraEditor::Views::WYSIWYG);
    }

    void languageKeys_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("key");
        // The index of each key is the enum value it stands for, so the array order must follow
        // the Languages enum.
        const char *keys[] = {"en", "ckb", "da", "de", "es", "fr", "he", "it", "ja", "ko",
                              "lv", "nl", "pl", "pt_br", "ro", "ru", "se", "ua", "zh_cn"};
        // The bound 19 is the number of keys, so values 0 to 18 are all covered.
        for (qint64 i = 0; i < 19; ++i) {
            QTest::addRow("%s", keys[i]) << i << QString::fromLatin1(keys[i]);
        }
        // Values outside 0 to 18, here 19 and -1, both fall back to "en".
        QTest::newRow("19") << qint64(19) << "en";
        QTest::newRow("-1") << qint64(-1) << "en";
    }
    void languageKeys()
    {
        QFETCH(qint64, value);
        QFETCH(QString, key);
        // The raw numbers are cast into the enum so that out-of-range values reach LanguageKey.
        QCOMPARE(TesseraEditor::LanguageKey(static_cast<TesseraEditor::Languages>(value)), key);
    }

    void settersBeforeReady_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("sent");
        // Two routes exist before the page is ready. Some settings go out at once; others, such as
        // Enabled, ReadOnly, RTL, Insert and the option lists, are queued until readiness.
        const auto atOnce = [](const QString &s) { return QStringList{line(Road::AtOnce, s)}; };
        const auto queued = [](const QString &s) { return QStringList{line(Road::Queued, s)}; };
        QTest::newRow("CustomCSS escaped")
            << Action([](ProbeEditor &e) { e.SetCustomCSS("p{font-family:'A\\B'}\n"); })
            << atOnce("$('#additionalCss').text('p{font-family:\\'A\\\\B\\'}\\r');");
        QTest::newRow("Enabled false") << Action([](ProbeEditor &e) { e.SetEnabled(false); })
                                       << queued("editor.disable();");
        QTest::newRow("Enabled true") << Action([](ProbeEditor &e) { e.SetEnabled(true); })
                                      << queued("editor.enable();");
        // Before readiness SetHTML sends nothing. The value only waits for the start-up options,
        // as startUpOptions shows.
        QTest::newRow("HTML is only stored") << Action([](ProbeEditor &e) { e.SetHTML("<p>x</p>"); })
                                             << QStringList();
        QTest::newRow("Locale German")
            << Action([](ProbeEditor &e) { e.SetLocale(TesseraEditor::Languages::German); })
            << atOnce("editor.setOptions({lang: SUNEDITOR_LANG['de']});");
        // Out of range, 19 is sent as the English key, matching languageKeys.
        QTest::newRow("Locale out of range")
            << Action([](ProbeEditor &e) { e.SetLocale(static_cast<TesseraEditor::Languages>(19)); })
            << atOnce("editor.setOptions({lang: SUNEDITOR_LANG['en']});");
        QTest::newRow("Padding 16") << Action([](ProbeEditor &e) { e.SetPadding(16); }) << atOnce(kPadding16);
        // The padding is not clamped: -4 goes out as '-4px'.
        QTest::newRow("Padding negative")
            << Action([](ProbeEditor &e) { e.SetPadding(-4); })
            << atOnce("var padding = '-4px';$('#TesseraEditor1_editor').data('padding', padding);"
                      "$('.sun-editor-editable').css('padding', padding);");
        QTest::newRow("ReadOnly true") << Action([](ProbeEditor &e) { e.SetReadOnly(true); })
                                       << queued("editor.readOnly(true);");
        QTest::newRow("RTL true") << Action([](ProbeEditor &e) { e.SetRTL(true); })
                                  << queued("editor.setOptions({rtl: true});");
        QTest::newRow("SpellCheck false") << Action([](ProbeEditor &e) { e.SetSpellCheck(false); })
                                          << atOnce(spellScript("false", "en_US"));
        // The language tag is escaped: a quote cannot end the script's string.
        QTest::newRow("SpellCheckLanguage")
            << Action([](ProbeEditor &e) { e.SetSpellCheckLanguage("de_DE'); alert('x"); })
            << atOnce(spellScript("true", "de_DE\\'); alert(\\'x"));
        // Single and double quotes are both backslash-escaped. The two trailing true arguments are
        // part of the expected call as written.
        QTest::newRow("Insert") << Action([](ProbeEditor &e) { e.Insert("<p>it's \"a\"</p>"); })
                                << queued("editor.insertHTML('<p>it\\'s \\\"a\\\"</p>', true, true);");
        QTest::newRow("SetFocus") << Action([](ProbeEditor &e) { e.SetFocus(); })
                                  << atOnce("editor.core.focus();");
        // The command name is escaped as well.
        QTest::newRow("ExecuteCommand")
            << Action([](ProbeEditor &e) { e.ExecuteCommand("bold');evil('"); })
            << atOnce("editor.core.commandHandler(null, 'bold\\');evil(\\'');");
        // RemoveAll and Add send scripts of their own, which the Clear inside the action drops.
        // What SetDefaultSize sends is the font list, with the name's quotes JSON-escaped as "B
        // \"x\"".
        QTest::newRow("updateFonts after DefaultSize")
            << Action([](ProbeEditor &e) {
                   e.Fonts()->RemoveAll();
                   e.Fonts()->Add("B \"x\"");
                   RecordingScriptSink::Last()->Clear();
                   e.Fonts()->SetDefaultSize(12);
               })
            << queued("editor.setOptions({font: [\"B \\\"x\\\"\"]});");
        QTest::newRow("updateFontSizes") << Action([](ProbeEditor &e) {
            e.Fonts()->Sizes = {9, 12};
            e.updateFontSizes();
        }) << queued("editor.setOptions({fontSize: [9,12]});");
        // Removing every line height sends an empty array, not a missing option.
        QTest::newRow("updateLineHeights empty") << Action([](ProbeEditor &e) {
            e.Fonts()->LineHeights()->RemoveAll();
        }) << queued("editor.setOptions({lineHeights: []});");
        QTest::newRow("updateTemplates empty") << Action([](ProbeEditor &e) { e.updateTemplates(); })
                                               << queued("editor.setOptions({templates: []});");
        // Clearing the styles sends two queued updates, paragraph styles first, then text styles.
        QTest::newRow("styles removed: paragraph first")
            << Action([](ProbeEditor &e) { e.Styles()->RemoveAll(); })
            << (queued("editor.setOptions({paragraphStyles: []});")
                + queued("editor.setOptions({textStyles: []});"));
        // Unlike the other option updates, the toolbar update goes out at once even before
        // readiness. The doubled spaces are part of the exact text.
        QTest::newRow("updateToolbar at once")
            << Action([](ProbeEditor &e) {
                   e.Toolbar()->RemoveAll();
               })
            << atOnce("editor.setOptions({  plugins: [],  buttonList: []});");
    }
    void settersBeforeReady()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, sent);
        ProbeEditor editor;
        // Clears the two appearance lines from construction, so only what the action sends is
        // compared.
        RecordingScriptSink::Last()->Clear();
        action(editor);
        QCOMPARE(RecordingScriptSink::Last()->Describe(), sent);
    }

    void settingsAreStored()
    {
        ProbeEditor editor;
        editor.SetCustomCSS("a{}");
        editor.SetEnabled(false);
        editor.SetHTML("<p>kept</p>");
        editor.SetLocale(TesseraEditor::Languages::Korean);
        editor.SetPadding(3);
        editor.SetReadOnly(true);
        editor.SetRTL(true);
        editor.SetSpellCheck(false);
        editor.SetSpellCheckLanguage("fr_FR");
        // Before readiness, every getter returns the value stored by its setter.
        QCOMPARE(editor.CustomCSS(), QStringLiteral("a{}"));
        QCOMPARE(editor.Enabled(), false);
        QCOMPARE(editor.HTML(), QStringLiteral("<p>kept</p>"));
        QCOMPARE(editor.Locale(), TesseraEditor::Languages::Korean);
        QCOMPARE(editor.Padding(), 3);
        QCOMPARE(editor.ReadOnly(), true);
        QCOMPARE(editor.RTL(), true);
        QCOMPARE(editor.SpellCheck(), false);
        QCOMPARE(editor.SpellCheckLanguage(), QStringLiteral("fr_FR"));
    }

    void htmlOnceReady()
    {
        ProbeEditor editor;
        editor.SetHTML("<p>first</p>");
        editor.PageReady();
        editor.PageUI();
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        // Only the content getter gets an answer. The match is on the ending because the sent
        // script can carry a wrapper in front.
        sink->Answer = [](const QString &script) -> std::optional<QString> {
            if (script.endsWith(QLatin1String("editor.getContents(true);"))) {
                return QStringLiteral("<p>page</p>");
            }
            return std::nullopt;
        };
        // Once ready, HTML() asks the page synchronously and ignores the stored "<p>first</p>".
        QCOMPARE(editor.HTML(), QStringLiteral("<p>page</p>"));
        // The CRLF collapses into one \r, and the quote is escaped: "it's\r\nnew" becomes
        // it\'s\rnew inside replaceContent, sent wrapped and at once.
        editor.SetHTML("<p>it's\r\nnew</p>");
        QCOMPARE(sink->Describe().last(),
                 line(Road::AtOnce,
                      TesseraDesktopControl::WrapScript("replaceContent(2, '<p>it\\'s\\rnew</p>', false);")));
        // Nothing was stored: the page answers.
        QCOMPARE(editor.HTML(), QStringLiteral("<p>page</p>"));
        sink->Answer = nullptr;
        // With no answer the getter returns an empty string, not the first or the second value
        // given to SetHTML.
        QCOMPARE(editor.HTML(), QString());
    }

    // Content given between the start-up script and the page's ready report
    // reaches the page when it becomes ready.
    void htmlBetweenStartUpAndReady()
    {
        ProbeEditor editor;
        editor.SetHTML("<p>initial</p>");
        editor.PageReady();
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        editor.SetHTML("<p>late</p>");
        // After PageReady but before PageUI, the content goes out queued and unwrapped.
        QCOMPARE(sink->Describe(),
                 QStringList{line(Road::Queued, "replaceContent(2, '<p>late</p>', false);")});
        // Without a page answer at this stage, the getter still reports the stored late value.
        QCOMPARE(editor.HTML(), QStringLiteral("<p>late</p>"));
        sink->Clear();
        editor.PageUI();
        // On failure the message prints every recorded line, so the order of sent scripts can be
        // read.
        QVERIFY2(sink->Scripts(Road::AtOnce)
                     .contains(TesseraDesktopControl::WrapScript("replaceContent(2, '<p>late</p>', false);")),
                 qPrintable(sink->Describe().join('\n')));
    }

    void viewAsksThePage_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<int>("view");
        // The page answers "1" for the source view and "0" for the formatted view. With no answer
        // the editor assumes the formatted view.
        QTest::newRow("source view") << "1" << false << int(TesseraEditor::Views::Code);
        QTest::newRow("formatted view") << "0" << false << int(TesseraEditor::Views::WYSIWYG);
        QTest::newRow("no answer") << "" << true << int(TesseraEditor::Views::WYSIWYG);
    }
    void viewAsksThePage()
    {
        QFETCH(QString, answer);
        QFETCH(bool, noAnswer);
        QFETCH(int, view);
        ProbeEditor editor;
        auto *sink = RecordingScriptSink::Last();
        // The lambda captures the fetched row values by reference. The locals outlive every call
        // made in this test.
        sink->Answer = [&](const QString &) -> std::optional<QString> {
            return noAnswer ? std::nullopt : std::optional<QString>(answer);
        };
        sink->Clear();
        QCOMPARE(int(editor.View()), view);
        // Reading the view sends exactly one synchronous query and no other script.
        QCOMPARE(sink->Describe(),
                 QStringList{line(Road::Sync, "editor.core._variable.isCodeView == false ? '0' : '1';")});
        // Setting the view shown sends nothing; the other one toggles once.
        for (const auto wanted : {TesseraEditor::Views::Code, TesseraEditor::Views::WYSIWYG}) {
            sink->Clear();
            editor.SetView(wanted);
            const QStringList toggles = sink->Scripts(Road::AtOnce);
            // The sink gives the same answer on every call, so the page keeps reporting the row's
            // view. Asking for that view sends nothing; asking for the other sends one toggle.
            // This relies on the enum's integer values matching the row's view.
            QCOMPARE(toggles.size(), int(wanted) == view ? 0 : 1);
            if (!toggles.isEmpty()) {
                QCOMPARE(toggles.first(), QStringLiteral("editor.core.toggleCodeView();"));
            }
        }
    }

    void startUpOptions_data()
    {
        QTest::addColumn<Action>("configure");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("styleSheet");
        // With no content set, the start-up value is "<p></p>" and the page style sheet is an
        // empty string.
        QTest::newRow("defaults") << Action([](ProbeEditor &) {}) << "<p></p>" << false << false << "";
        QTest::newRow("content, rtl, read-only, the page's style sheet") << Action([](ProbeEditor &e) {
            e.SetHTML("<h1>It's \"here\"</h1>");
            e.SetRTL(true);
            e.SetReadOnly(true);
            e.SetPageStyleSheet(".code { white-space: pre }");
        }) << "<h1>It's \"here\"</h1>" << true << true << ".code { white-space: pre }";
    }
    void startUpOptions()
    {
        QFETCH(Action, configure);
        QFETCH(QString, value);
        QFETCH(bool, rtl);
        QFETCH(bool, readOnly);
        QFETCH(QString, styleSheet);
        ProbeEditor editor;
        editor.resize(600, 400);
        configure(editor);
        const QString script = editor.SetupJavascriptFramework();
        const JSON options = startOptions(script);
        // Key order is checked as well as names, which works because ordered_json keeps the order
        // in which the control wrote them.
        QCOMPARE(keys(options),
                 (QStringList{"width", "height", "resizingBar", "showPathLabel", "imageFileInput", "rtl",
                              "value", "pageStyleSheet", "popupDisplay", "defaultStyle", "plugins", "readOnly",
                              "buttonList", "font", "fontSize", "lineHeights", "templates",
                              "paragraphStyles", "textStyles", "addTagsWhitelist",
                              "attributesWhitelist", "keptAddressSchemes"}));
        QCOMPARE(options["width"], JSON("100%"));
        // The width is a fixed "100%", while the height is a number. This 600 by 400 widget gives
        // 335.
        QCOMPARE(options["height"], JSON(335));
        QCOMPARE(options["resizingBar"], JSON(false));
        QCOMPARE(options["showPathLabel"], JSON(false));
        QCOMPARE(options["imageFileInput"], JSON(false));
        QCOMPARE(options["rtl"], JSON(rtl));
        QCOMPARE(QString::fromStdString(options["value"].get<std::string>()), value);
        QCOMPARE(QString::fromStdString(options["pageStyleSheet"].get<std::string>()), styleSheet);
        QCOMPARE(options["popupDisplay"], JSON("local"));
        QCOMPARE(options["defaultStyle"], JSON("font-family: Helvetica; font-size: 10px"));
        QCOMPARE(options["plugins"], JSON::array());
        QCOMPARE(options["readOnly"], JSON(readOnly));
        QCOMPARE(options["buttonList"], editor.Toolbar()->toJSON());
        // The default toolbar produces seven buttonList entries.
        QCOMPARE(options["buttonList"].size(), std::size_t(7));
        QCOMPARE(options["font"], editor.Fonts()->namesToJSON());
        QCOMPARE(options["fontSize"], JSON({8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}));
        QCOMPARE(options["lineHeights"].size(), std::size_t(4));
        // Empty lists go as arrays, which the page editor needs.
        QCOMPARE(options["templates"], JSON::array());
        QCOMPARE(options["paragraphStyles"], JSON::array());
        QCOMPARE(options["textStyles"], JSON::array());
        // Every element and attribute is kept as the library reads its lists;
        // what runs or fetches is the cleaning's to take out. Text elements
        // named in the list stay as written, and comments stay out.
        const QString tagList = QString::fromStdString(options["addTagsWhitelist"].get<std::string>());
        // The list is an alternation of names. Grouping it and anchoring both ends makes each kept
        // name match whole, not as a part of a longer name.
        const QRegularExpression tags(QStringLiteral("^(") + tagList + QStringLiteral(")$"),
                                      QRegularExpression::CaseInsensitiveOption);
        for (const char *kept : {"section", "b", "i", "s", "strike", "form", "foreignObject", "use",
                                 "marquee", "x-name", "headline", "picture", "object"}) {
            QVERIFY2(tags.match(QLatin1String(kept)).hasMatch(), kept);
        }
        // Splitting on '|' checks that these names are separate entries, not only matched by a
        // wider pattern.
        const QStringList named = tagList.split('|');
        for (const char *asWritten : {"b", "i", "s", "strike", "ins"}) {
            QVERIFY2(named.contains(asWritten), asWritten);
        }
        QVERIFY(!tagList.contains(QStringLiteral("//")));
        // The attribute list has a single key, "all". Its pattern is tested in the form `
        // name=""`, so it must accept names such as "data-x.y", "xlink:href" and "_x" in that
        // form.
        QCOMPARE(options["attributesWhitelist"].size(), std::size_t(1));
        const QRegularExpression attributes(
            QStringLiteral("^ (?:")
                + QString::fromStdString(options["attributesWhitelist"]["all"].get<std::string>())
                + QStringLiteral(")=\"\"$"),
            QRegularExpression::CaseInsensitiveOption);
        for (const char *kept : {"id", "aria-label", "data-x.y", "xlink:href", "viewBox", "srcset",
                                 "allowfullscreen", "_x"}) {
            QVERIFY2(attributes.match(QStringLiteral(" %1=\"\"").arg(QLatin1String(kept))).hasMatch(),
                     kept);
        }

        // The start-up code-view options carry "lesser-dark" even under the light appearance set
        // in init. Only the direction follows RTL.
        const QString codeView =
            QStringLiteral("options.codeMirror = {  src: CodeMirror,  options: {\"theme\":\"lesser-dark\","
                           "\"direction\":\"")
            + (rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"))
            + QStringLiteral("\",\"spellcheck\":false,\"autocorrect\":false,\"autocapitalize\":false}};");
        QVERIFY(script.contains(codeView));
        for (const char *piece :
             {"};options.plugins = [];options.lang = SUNEDITOR_LANG['en'];options.callBackSave = ",
              "var element = document.getElementById('TesseraEditor1_editor');"
              "window.editor = SUNEDITOR.create((element || 'TesseraEditor1_editor'), options);",
              "$(editor.getContext().element.wysiwyg).attr('spellcheck', 'true');"
              "$(editor.getContext().element.wysiwyg).attr('lang', 'en_US');editor.toolbar.show();",
              "editor.toggleCodeView = function(isCodeView, core) {"
              "  sourceViewTold = isCodeView ? core._getCodeView() : null;"
              "  triggerServerEvent('onViewChange', [isCodeView]);};",
              // Every later rebuild commits an open source view and shows it
              // again as the person left it.
              "var rebuild = editor.setOptions;"
              "editor.setOptions = function (options) {"
              "  keepingSourceView(function () { rebuild.call(editor, options); });};function onSelect(e) {",
              "selectedFont = document.queryCommandValue('fontName') || 'Helvetica',      selectedSize = '10',",
              "showCaption(toolbar, 'font', selectedFont.replaceAll('\"', ''));",
              "totalHeight = $('#TesseraEditor1').height(),",
              "new ResizeObserver(onResize).observe($('#TesseraEditor1 .se-toolbar')[0]);",
              "$(element).data('padding', '16px');"}) {
            // Each fragment must appear word for word, including the wrapped setOptions that keeps
            // an open source view through later rebuilds.
            QVERIFY2(script.contains(QString::fromUtf8(piece)), piece);
        }
        // The padding data statement must be the last statement of the start-up script.
        QVERIFY(script.endsWith(QStringLiteral("$(element).data('padding', '16px');")));
    }

    void startUpStepsAndKeptValues()
    {
        ProbeEditor editor;
        editor.SetCustomCSS("body{}");
        editor.SetLocale(TesseraEditor::Languages::PortugueseBrazil);
        editor.SetPadding(8);
        editor.Toolbar()->SetVisible(false);
        editor.Fonts()->RemoveAll();
        // Before the page exists: kept for the set-up.
        editor.Fonts()->SetDefaultLineHeight(1.25);
        editor.Styles()->Add(std::make_shared<TesseraEditorStyle>(TesseraEditorStyle::Types::Paragraph,
                                                                  "boxed", "Boxed", "border:1px solid"));
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        // Besides returning the script, the set-up sends two immediate scripts of its own.
        const QString script = editor.SetupJavascriptFramework();
        // The immediate steps: the style sheets, then the custom CSS.
        const QStringList atOnce = sink->Scripts(Road::AtOnce);
        QCOMPARE(atOnce.size(), 2);
        // The style element's id comes from the style's name: "boxed" gives 'gwstyle-boxed'.
        QVERIFY(atOnce.at(0).contains(QStringLiteral("newStyle.id = 'gwstyle-boxed';")));
        QCOMPARE(atOnce.at(1), QStringLiteral("$('#additionalCss').text('body{}');"));
        QVERIFY(script.contains(QStringLiteral("options.lang = SUNEDITOR_LANG['pt_br'];")));
        QVERIFY(script.contains(QStringLiteral("editor.toolbar.hide();")));
        // An empty font list leaves out the font-tag statement.
        QVERIFY(!script.contains(QStringLiteral("$('head').append(")));
        // The padding given earlier, 8, replaces the default '16px' in the closing statement.
        const qsizetype padding = script.indexOf(QStringLiteral("$(element).data('padding', '8px');"));
        const qsizetype lineHeight = script.indexOf(QStringLiteral(".css('line-height', '1.25');"));
        QVERIFY(padding > 0);
        // The line height is applied after SUNEDITOR.create. On failure the message shows the last
        // 300 characters of the script.
        QVERIFY2(lineHeight > script.indexOf(QStringLiteral("SUNEDITOR.create(")), qPrintable(script.right(300)));
        const JSON options = startOptions(script);
        // The style's class goes out with the "__se__" prefix, and its label as name. The CSS is
        // not part of the option.
        QCOMPARE(options["paragraphStyles"],
                 JSON::parse(R"([{"name":"Boxed","class":"__se__boxed"}])"));
        QCOMPARE(options["font"], JSON::array());
    }

    void fontTagsStatement()
    {
        ProbeEditor editor;
        editor.Fonts()->RemoveAll();
        // With no fonts, the statement is an empty string.
        QCOMPARE(editor.getFontTags(), QString());
        editor.Fonts()->Add("Zeta", "<link href='z.css'>");
        // The font's tag text is appended to the head with its single quotes escaped.
        QCOMPARE(editor.getFontTags(), QStringLiteral("$('head').append('<link href=\\'z.css\\'>');"));
        // The same statement is inserted into the start-up script.
        QVERIFY(editor.SetupJavascriptFramework().contains(editor.getFontTags()));
    }

    void pageHeaderAndBody()
    {
        ProbeEditor editor;
        QString header = editor.SetupHeader();
        // Style sheets and scripts come from memory, not from the page file.
        QVERIFY(header.startsWith(QStringLiteral(
            "<link rel='stylesheet' href='pageloom-asset:editor/suneditor.css'>"
            "<link rel='stylesheet' href='pageloom-asset:editor/suneditor-contents.css'>"
            "<link rel='stylesheet' href='pageloom-asset:editor/inline-content.css'>"
            "<link rel='stylesheet' href='pageloom-asset:editor/dark-mode.css'>")));
        QVERIFY(header.contains(QStringLiteral("href='pageloom-asset:editor/fontawesome.css'>")));
        QVERIFY(header.endsWith(QStringLiteral("<style id='additionalCss'></style>")));

        // Custom CSS cannot end its element early.
        editor.SetCustomCSS("p{}</STYLE><script>bad()</script>");
        header = editor.SetupHeader();
        // The closing tag is matched regardless of case and written as <\/style>, so the style
        // element cannot end early. The script tag after it stays inside the style element as
        // text.
        QVERIFY(header.endsWith(QStringLiteral(
            "<style id='additionalCss'>p{}<\\/style><script>bad()</script></style>")));
        editor.Fonts()->Add("Zeta Sans", "<link rel='stylesheet' href='zeta.css'>");
        // A font's tag is appended right after the additionalCss style element.
        QVERIFY(editor.SetupHeader().endsWith(
            QStringLiteral("</style><link rel='stylesheet' href='zeta.css'>")));

        // The textarea id comes from the control's name, followed by the editor scripts in a fixed
        // order.
        QCOMPARE(editor.SetupHTML(),
                 QStringLiteral("<textarea id='TesseraEditor1_editor'></textarea>"
                                "<script src='pageloom-asset:editor/codemirror.js'></script>"
                                "<script src='pageloom-asset:editor/outside-markup.js'></script>"
                                "<script src='pageloom-asset:editor/suneditor.js'></script>"
                                "<script src='pageloom-asset:editor/suneditor-lang.js'></script>"
                                "<script src='pageloom-asset:editor/text-offsets.js'></script>"
                                "<script src='pageloom-asset:editor/content-copy.js'></script>"
                                "<script src='pageloom-asset:editor/line-moves.js'></script>"
                                "<script src='pageloom-asset:editor/layout-for-moves.js'></script>"
                                "<script src='pageloom-asset:editor/shift-click-on-links.js'></script>"));
        // A file that cannot be opened gives an empty string, so each contains check below fails
        // instead of throwing.
        const auto asset = [](const char *name) {
            QFile file(AssetLocator::Path(QLatin1String(name)));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QVERIFY(asset("editor/dark-mode.css").contains(QStringLiteral(".dark-mode .sun-editor .se-btn.active")));
        QVERIFY(asset("editor/inline-content.css").contains(QStringLiteral(".sun-editor-inline {")));
        QVERIFY(asset("editor/fontawesome.css").contains(QStringLiteral("font-family: 'Font Awesome 5 Free'")));
        QVERIFY(asset("editor/suneditor-lang.js")
                    .contains(QStringLiteral("Object.defineProperty(window.SUNEDITOR_LANG, 'da'")));
        QVERIFY(!asset("editor/suneditor.js").contains(QStringLiteral("sourceMappingURL")));
    }

    // The control's name reaches selectors and strings escaped.
    void oddControlName()
    {
        ProbeEditor editor;
        editor.SetName(QStringLiteral("Ed'it.or"));
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        editor.SetPadding(2);
        // The name is escaped twice. For the selector, the quote and the dot get backslashes
        // (#Ed\'it\.or_editor). That text is then escaped as a JavaScript string, which doubles
        // each backslash and escapes the quote again.
        QCOMPARE(sink->Scripts(Road::AtOnce).first(),
                 QStringLiteral("var padding = '2px';$('#Ed\\\\\\'it\\\\.or_editor').data('padding', padding);"
                                "$('.sun-editor-editable').css('padding', padding);"));
        const QString script = editor.SetupJavascriptFramework();
        // getElementById takes a plain id, so only the string escaping applies:
        // 'Ed\'it.or_editor'.
        QVERIFY(script.contains(QStringLiteral("document.getElementById('Ed\\'it.or_editor');")));
        QVERIFY(script.contains(QStringLiteral("$('#Ed\\\\\\'it\\\\.or').height()")));
        // In the markup, the quote becomes the entity &#39; inside the attribute.
        QVERIFY(editor.SetupHTML().startsWith(QStringLiteral("<textarea id='Ed&#39;it.or_editor'>")));
    }

    void pageEvents_data()
    {
        QTest::addColumn<QStringList>("events"); // "name content" pairs
        QTest::addColumn<QStringList>("raised");
        // A change event is raised whether its content is an array or an object.
        QTest::newRow("change with an array") << QStringList{"onChange", "[]"} << QStringList{"Changed"};
        QTest::newRow("change with an object") << QStringList{"onChange", "{}"} << QStringList{"Changed"};
        // A view change needs an array with an element. An empty array or an object raises
        // nothing.
        QTest::newRow("view without element") << QStringList{"onViewChange", "[]"} << QStringList();
        QTest::newRow("view") << QStringList{"onViewChange", "[true]"} << QStringList{"ViewChanged"};
        QTest::newRow("view not an array") << QStringList{"onViewChange", "{}"} << QStringList();
        // The selection starts at 0,0, so a first report of [0,0] is no change and raises nothing.
        QTest::newRow("first selection at 0") << QStringList{"onSelChange", "[0,0]"} << QStringList();
        QTest::newRow("caret then range")
            << QStringList{"onSelChange", "[5,0]", "onSelChange", "[5,3]"}
            << QStringList{"SelectionChanged", "SelectionChanged"};
        // A report equal to the previous selection is dropped by the editor's own comparison.
        // later() has already moved the clock past the repeat filter.
        QTest::newRow("same range twice")
            << QStringList{"onSelChange", "[5,3]", "onSelChange", "[5,3]"} << QStringList{"SelectionChanged"};
        // null reads as 0: [null,null] equals the start, and only [null,2], that is 0,2, raises.
        QTest::newRow("null reads as 0")
            << QStringList{"onSelChange", "[null,null]", "onSelChange", "[null,2]"}
            << QStringList{"SelectionChanged"};
        // A selection report needs two numbers. A single one is ignored.
        QTest::newRow("selection too short") << QStringList{"onSelChange", "[5]"} << QStringList();
        QTest::newRow("never reset state saves") << QStringList{"onSave", "[true]"}
                                                 << QStringList{"SaveButtonPressed"};
        QTest::newRow("unknown name") << QStringList{"onSomething", "[1]"} << QStringList();
        // With no custom button present, the action raises no signal.
        QTest::newRow("custom button, none there") << QStringList{"customButtonAction", "[\"x\"]"}
                                                   << QStringList();
    }
    void pageEvents()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, raised);
        ProbeEditor editor;
        QStringList seen;
        connect(&editor, &TesseraEditor::changed, this, [&] { seen << "Changed"; });
        connect(&editor, &TesseraEditor::viewChanged, this, [&] { seen << "ViewChanged"; });
        connect(&editor, &TesseraEditor::selectionChanged, this, [&] { seen << "SelectionChanged"; });
        connect(&editor, &TesseraEditor::saveButtonPressed, this, [&] { seen << "SaveButtonPressed"; });
        // The flat list is read two at a time. A trailing odd entry would be skipped.
        for (qsizetype i = 0; i + 1 < events.size(); i += 2) {
            // Each event comes a clock second after the last, so the bridge does not drop
            // identical events as repeats.
            later();
            editor.Event(events.at(i), events.at(i + 1));
        }
        QCOMPARE(seen, raised);
    }

    void saveEchoGuard_data()
    {
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("raised");
        // An onSave that arrives 10000 or less after the reset is ignored. Only a strictly later
        // one raises the signal, so 10000.5 does and 10000 does not.
        QTest::newRow("soon after") << 9999.0 << false;
        QTest::newRow("exactly 10000") << 10000.0 << false;
        QTest::newRow("just past") << 10000.5 << true;
        QTest::newRow("a second later") << 1.0e6 << true;
    }
    void saveEchoGuard()
    {
        QFETCH(double, after);
        QFETCH(bool, raised);
        ProbeEditor editor;
        int pressed = 0;
        connect(&editor, &TesseraEditor::saveButtonPressed, this, [&] { ++pressed; });
        later();
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        // Reset records the current clock reading and asks the page to save. The page's own save
        // report that follows is what the guard holds back.
        editor.State()->Reset();
        // lastReset is the clock value truncated to qint64.
        QCOMPARE(editor.State()->lastReset, static_cast<qint64>(mNow));
        QCOMPARE(sink->Describe(), QStringList{line(Road::AtOnce, "editor.core.actionCall('save');")});
        mNow += after;
        editor.Event("onSave", "[false]");
        QCOMPARE(pressed, raised ? 1 : 0);
    }

    void readiness_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("light, editable") << false << false;
        QTest::newRow("dark, read-only, line height") << true << true;
    }
    void readiness()
    {
        QFETCH(bool, dark);
        QFETCH(bool, readOnly);
        Appearance::Instance().SetOverride(dark);
        // The appearance is set before construction, so the theme in the readiness scripts follows
        // it.
        ProbeEditor editor;
        editor.SetReadOnly(readOnly);
        editor.Toolbar()->SetEnabled(false);
        if (readOnly) {
            // Only this row sets a line height. The light row expects no line-height script, so
            // none is sent when no line height was set.
            editor.Fonts()->SetDefaultLineHeight(1.5);
        }
        editor.PageReady();
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        QStringList atReady;
        // The recording is captured at the moment ready is emitted. Every expected script must
        // have been sent before the signal.
        connect(&editor, &TesseraEditor::ready, this, [&] { atReady = sink->Describe(); });
        editor.PageUI();
        QVERIFY(!atReady.isEmpty());
        const QString theme = dark ? QStringLiteral("lesser-dark") : QStringLiteral("default");
        // Of the readiness scripts, only the read-only and enable statements are wrapped.
        const QString readOnlyScript = TesseraDesktopControl::WrapScript(
            QStringLiteral("editor.readOnly(") + (readOnly ? "true" : "false") + QStringLiteral(");"));
        QStringList expected{
            line(Road::AtOnce, themeScript(theme)),
            line(Road::AtOnce, dark ? QStringLiteral("$('body').addClass('dark-mode');")
                                    : QStringLiteral("$('body').removeClass('dark-mode');")),
            line(Road::AtOnce, readOnlyScript),
            line(Road::AtOnce, kPadding16),
            line(Road::AtOnce, spellScript("true", "en_US")),
            line(Road::AtOnce, TesseraDesktopControl::WrapScript(QStringLiteral("editor.enable();"))),
        };
        if (readOnly) {
            // Set before the page existed, the line height is sent at readiness; the check below
            // confirms it carries '1.5'.
            expected << line(Road::AtOnce, editor.Fonts()->lineHeightScript());
            QVERIFY(editor.Fonts()->lineHeightScript().contains(QStringLiteral("'1.5'")));
        }
        expected << QStringList{
            line(Road::AtOnce, QStringLiteral("$('.se-btn-module-border').css({'padding-right': '0px',"
                                              "'padding-left': '0px'});")),
            // A toolbar disabled before the page existed is disabled now.
            line(Road::AtOnce, QStringLiteral("editor.toolbar.disable();")),
        };
        // The queued read-only script of the setter ran first, with the buffer.
        QCOMPARE(atReady.mid(atReady.size() - expected.size()), expected);
    }

    // A later switch of the appearance sets the theme and the body's class
    // only: the page editor is not rebuilt, so nothing needs to go on again.
    void appearanceChangeOnceReady()
    {
        ProbeEditor editor;
        editor.SetPadding(20);
        editor.Toolbar()->SetEnabled(false);
        auto *sink = RecordingScriptSink::Last();
        editor.PageReady();
        editor.PageUI();
        sink->Clear();
        Appearance::Instance().SetOverride(true);
        // Only the theme and the body class are sent. Padding 20 and the disabled toolbar are not
        // sent again.
        QCOMPARE(sink->Describe(), (QStringList{line(Road::AtOnce, themeScript("lesser-dark")),
                                                line(Road::AtOnce, "$('body').addClass('dark-mode');")}));
        sink->Clear();
        Appearance::Instance().SetOverride(false);
        QCOMPARE(sink->Describe(), (QStringList{line(Road::AtOnce, themeScript("default")),
                                                line(Road::AtOnce, "$('body').removeClass('dark-mode');")}));
    }

    // Options sent to the live page make it rebuild itself; the control's
    // own page settings follow them.
    void optionsOnceReady_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("options");
        // The locale and toolbar updates go out unwrapped; the rtl and templates updates go out
        // wrapped.
        QTest::newRow("locale") << Action([](ProbeEditor &e) { e.SetLocale(TesseraEditor::Languages::French); })
                                << "editor.setOptions({lang: SUNEDITOR_LANG['fr']});";
        QTest::newRow("rtl") << Action([](ProbeEditor &e) { e.SetRTL(true); })
                             << TesseraDesktopControl::WrapScript("editor.setOptions({rtl: true});");
        QTest::newRow("templates") << Action([](ProbeEditor &e) { e.updateTemplates(); })
                                   << TesseraDesktopControl::WrapScript("editor.setOptions({templates: []});");
        QTest::newRow("toolbar") << Action([](ProbeEditor &e) { e.Toolbar()->RemoveAll(); })
                                 << "editor.setOptions({  plugins: [],  buttonList: []});";
    }
    void optionsOnceReady()
    {
        QFETCH(Action, action);
        QFETCH(QString, options);
        ProbeEditor editor;
        editor.SetEnabled(false);
        editor.PageReady();
        editor.PageUI();
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        action(editor);
        const QStringList sent = sink->Scripts(Road::AtOnce);
        // Each rebuild is followed by the editor's settings. The first four of the six scripts are
        // checked in order, and the last two are not checked.
        QVERIFY2(sent.size() == 6, qPrintable(sent.join('\n')));
        QCOMPARE(sent.at(0), options);
        QCOMPARE(sent.at(1), kPadding16);
        QCOMPARE(sent.at(2), spellScript("true", "en_US"));
        // The editor was disabled before readiness, so the rebuild sends disable, not enable.
        QCOMPARE(sent.at(3), TesseraDesktopControl::WrapScript(QStringLiteral("editor.disable();")));
    }

    void readinessFocusesOnlyAFocusedEditor_data()
    {
        QTest::addColumn<bool>("editorFocused");
        QTest::newRow("editor focused") << true;
        QTest::newRow("other control focused") << false;
    }
    void readinessFocusesOnlyAFocusedEditor()
    {
        QFETCH(bool, editorFocused);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *editor = new ProbeEditor;
        auto *other = new QLineEdit;
        layout->addWidget(editor);
        layout->addWidget(other);
        editor->setFocusPolicy(Qt::StrongFocus);
        window.show();
        // A real window is shown so focus can be given. The QTRY below waits until the wanted
        // widget actually holds it.
        window.activateWindow();
        (editorFocused ? static_cast<QWidget *>(editor) : other)->setFocus();
        QTRY_COMPARE(window.focusWidget(), editorFocused ? static_cast<QWidget *>(editor) : other);
        editor->PageReady();
        auto *sink = RecordingScriptSink::Last();
        sink->Clear();
        bool ready = false;
        connect(editor, &TesseraEditor::ready, this, [&] { ready = true; });
        editor->PageUI();
        QVERIFY(ready);
        // At readiness, the page editor is focused only when the control itself held focus.
        QCOMPARE(sink->Scripts(Road::AtOnce).contains(QStringLiteral("editor.core.focus();")), editorFocused);
    }

    void noticesHistoryAndState()
    {
        ProbeEditor editor;
        auto *sink = RecordingScriptSink::Last();
        QString asked;
        QString answer = QStringLiteral("1");
        // Every query records its script and returns the current answer, so each assertion below
        // also checks which script was asked.
        sink->Answer = [&](const QString &script) -> std::optional<QString> {
            asked = script;
            return answer;
        };
        sink->Clear();
        editor.Alert()->Show(QStringLiteral("It's a \\ test\nline"));
        editor.Alert()->Hide();
        editor.History()->Undo();
        editor.History()->Redo();
        editor.History()->Reset();
        QCOMPARE(sink->Describe(),
                 (QStringList{line(Road::AtOnce, "editor.noticeOpen('It\\'s a \\\\ test\\rline');"),
                              line(Road::AtOnce, "editor.noticeClose();"),
                              line(Road::AtOnce, "editor.core.history.undo();"),
                              line(Road::AtOnce, "editor.core.history.redo();"),
                              line(Road::AtOnce, "editor.core.history.reset();")}));
        const QString head = QStringLiteral("var stackLength = editor.core.history.stack.length,"
                                            "    stackPosition = editor.core.history.getCurrentIndex(),");
        QVERIFY(editor.History()->CanUndo());
        QCOMPARE(asked, head + QStringLiteral("    result = (stackLength > 0 && stackPosition > 0);"
                                              "result == true ? '1' : '0';"));
        QVERIFY(editor.History()->CanRedo());
        QCOMPARE(asked, head + QStringLiteral("    result = (stackLength > 0 && stackPosition < stackLength - 1);"
                                              "result == true ? '1' : '0';"));
        // A dirty state is read from the page's change flag, with a console line in front.
        QVERIFY(editor.State()->IsDirty());
        QCOMPARE(asked, QStringLiteral("console.log('getting state');"
                                       "editor.core._variable.isChanged == true ? '1' : '0';"));
        // An answer of "0" reads as false for every query.
        answer = QStringLiteral("0");
        QVERIFY(!editor.History()->CanUndo());
        QVERIFY(!editor.State()->IsDirty());
        // With no answer at all, every query reads as false as well.
        sink->Answer = nullptr; // no page
        QVERIFY(!editor.History()->CanRedo());
        QVERIFY(!editor.State()->IsDirty());
    }

    void helpersWithoutEditor()
    {
        // Helpers built without an editor accept every call without effect and report false.
        TesseraEditorAlert alert;
        TesseraEditorHistory history;
        TesseraEditorState state;
        alert.Show(QStringLiteral("x"));
        alert.Hide();
        history.Undo();
        history.Redo();
        history.Reset();
        QVERIFY(!history.CanUndo());
        QVERIFY(!history.CanRedo());
        QVERIFY(!state.IsDirty());
        state.Reset();
        // A reset without an editor leaves lastReset at 0 and does not read the clock.
        QCOMPARE(state.lastReset, 0);
    }
};

PAGELOOM_APP_TEST_MAIN(TestTesseraEditor)
#include "tst_TesseraEditor.moc"
