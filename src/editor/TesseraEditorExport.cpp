// The content as a stand-alone page, and with its styles inlined.
#include "editor/TesseraEditor.h"

#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorStyles.h"
#include "framework/AssetLocator.h"
#include "webhost/TesseraHTMLExporter.h"

QString TesseraEditor::styleText(const QString &css)
{
    QString text = css;
    text.replace(QStringLiteral("</style"), QStringLiteral("<\\/style"), Qt::CaseInsensitive);
    return text;
}

namespace {

// Copies the editing area (without the page editor's caret placeholders)
// under the class whose rules give the content's look without the editor's,
// writes into each element below the copy every declaration of every rule
// that matches it (in sheet and rule order, its own style attribute last),
// then reads the copy's markup and removes it.
// Each rule is matched on its own: a selector the engine cannot test, or a
// sheet it may not read, skips only itself.
const QString kInlineScript = QStringLiteral(
    "function css2json(declaration) {"
    "  var pairs = {};"
    "  if (!declaration) return pairs;"
    "  for (var i = 0; i < declaration.length; i++) {"
    "    var name = declaration[i].toLowerCase(), value = declaration.getPropertyValue(name);"
    "    if (value !== 'inherit') pairs[name] = value;"
    "  }"
    "  return pairs;"
    "}"
    "function css(root) {"
    "  var sets = new Map(), own = new Map();"
    "  for (var s = 0; s < document.styleSheets.length; s++) {"
    "    var rules;"
    "    try { rules = document.styleSheets[s].cssRules || document.styleSheets[s].rules; }"
    "    catch (e) { continue; }"
    "    if (!rules) continue;"
    "    for (var r = 0; r < rules.length; r++) {"
    "      var rule = rules[r], matched;"
    "      if (!rule.selectorText) continue;"
    "      try { matched = root.querySelectorAll(rule.selectorText); } catch (e) { continue; }"
    "      if (!matched.length) continue;"
    "      var declared = css2json(rule.style);"
    "      for (var m = 0; m < matched.length; m++) {"
    "        var element = matched[m], set = sets.get(element);"
    "        if (!set) {"
    "          set = {};"
    "          sets.set(element, set);"
    "          own.set(element, css2json(element.style));"
    "        }"
    "        Object.assign(set, declared, own.get(element));"
    "      }"
    "    }"
    "  }"
    "  return sets;"
    "}"
    "function transferAll(root) {"
    "  css(root).forEach(function (set, element) {"
    "    for (var name in set) {"
    "      if (set[name] !== '') element.style.setProperty(name, set[name]);"
    "    }"
    "  });"
    "}"
    "var $element = $(editor.core._withoutPlaceholders(editor.core.context.element.wysiwyg,"
    "    editor.core.context.element.wysiwyg.cloneNode(true)))"
    ".removeClass('sun-editor-editable').addClass('sun-editor-inline').appendTo($('body'));"
    "var result;"
    "try {"
    "  transferAll($element[0]);"
    "  result = $element.html();"
    "} finally {"
    "  $element.detach();"
    "}"
    "result;");

} // namespace

QString TesseraEditor::Stylesheet() const
{
    static const QString sSheet = AssetLocator::ReadText(QStringLiteral("editor/export-contents.css"));
    return sSheet;
}

QString TesseraEditor::HTMLInline()
{
    return ExecuteJavaScriptSync(sourceViewCommit() + kInlineScript, kContentReadMs)
        .value_or(QString());
}

QString TesseraEditor::ToPage(const QString &title, bool includeStylesheet, const QString &extraCSS)
{
    // A page that does not hand over its content gives no document rather
    // than one with an empty body. The page carries the editor's own style
    // sheet, so the content keeps the editor's frames and classes that it
    // styles.
    const std::optional<QString> content =
        readContent(QStringLiteral("editor.core.getContents(true);"), kContentReadMs);
    if (!content) {
        return QString();
    }
    QString page = QStringLiteral("<!DOCTYPE html><html>  <head>    <title> ")
                   + TesseraHTMLExporter::HTMLEntityEncode(title) + QStringLiteral("</title>")
                   + mFonts->getFontTags() + QStringLiteral("    <style>");
    if (includeStylesheet) {
        page += Stylesheet();
    }
    page += styleText(mAdditionalCSS);
    if (!extraCSS.isEmpty()) {
        page += styleText(extraCSS);
    }
    page += styleText(mStyles->toCSS());
    page += QStringLiteral("    </style>  </head>  <body>    <div class='sun-editor-editable'>")
            + TesseraHTMLExporter::HTMLEntityEncodeSkipTags(*content)
            + QStringLiteral("    </div>  </body></html>");
    return page;
}
