// The code editor's language modes and colour themes.
#include "codeeditor/TesseraSyntaxEditor.h"

namespace {

// A Modes value names the entry at the position of its integer value: 0 gives "abap" and 11 gives
// "c_cpp"; inserting or moving an entry shifts every name after it.
const QStringList &modeNames()
{
    // A function-local static, built on the first call and kept for the program's life, so the
    // returned reference never dangles and the list is not rebuilt for each lookup.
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

// Indexed the same way by Themes values: 0 gives "ambiance", 19 gives "monokai" and 33 gives
// "xcode".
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

} // namespace

QString TesseraSyntaxEditor::ModeToString() const
{
    // The value is widened to a signed 64-bit integer so that a negative one fails the lower bound
    // instead of wrapping round to a large index.
    const qint64 value = static_cast<qint64>(mMode);
    // Out-of-range values give an empty name instead of reading past the list.
    return value >= 0 && value < modeNames().size() ? modeNames().at(value) : QString();
}

// Takes the theme as an argument rather than reading mTheme, so the print page can be styled with
// a theme other than the editor's own.
QString TesseraSyntaxEditor::ThemeToString(Themes theme)
{
    const qint64 value = static_cast<qint64>(theme);
    return value >= 0 && value < themeNames().size() ? themeNames().at(value) : QString();
}

void TesseraSyntaxEditor::SetMode(Modes value)
{
    // Stored first because modeScript reads mMode; later builds of the start-up script and of the
    // print page use it too.
    mMode = value;
    // The live page is told at once; SetupJavascriptFramework also applies the stored mode
    // whenever it builds the start-up script.
    ExecuteJS(modeScript(), false);
}

void TesseraSyntaxEditor::SetTheme(Themes value)
{
    // Kept for the start-up script, which applies mTheme when the page is set up.
    mTheme = value;
    ExecuteJS(themeScript(mTheme), false);
}

QString TesseraSyntaxEditor::themeScript(Themes theme)
{
    // For value 19 this gives window.editor.setTheme('ace/theme/monokai'); the name goes between
    // quotes unescaped, which holds because every entry is a fixed lowercase word.
    return QStringLiteral("window.editor.setTheme('ace/theme/") + ThemeToString(theme)
           + QStringLiteral("');");
}

QString TesseraSyntaxEditor::modeScript() const
{
    // For "c_cpp" this gives window.editor.getSession().setMode('ace/mode/c_cpp'), the path by
    // which the library finds the mode.
    return QStringLiteral("window.editor.getSession().setMode('ace/mode/") + ModeToString()
           + QStringLiteral("');");
}
