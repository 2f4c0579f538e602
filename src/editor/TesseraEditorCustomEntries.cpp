// The toolbar's custom buttons and menus in the page: their plug-in scripts,
// the whole toolbar sent again after a change, and the page's reports of
// their use found again by identifier.
#include "editor/TesseraEditor.h"

#include "editor/toolbar/TesseraEditorToolbar.h"
#include "editor/toolbar/TesseraEditorToolbarButton.h"
#include "editor/toolbar/TesseraEditorToolbarMenu.h"
#include "editor/toolbar/TesseraEditorToolbarSection.h"

namespace {

using ItemPtr = std::shared_ptr<TesseraEditorToolbarItem>;

// Visits every item section by section, each in index order, until visit
// answers false. Reads the live model, so a section or item that is gone
// is simply passed over.
template <typename Visit>
void visitInToolbarOrder(const TesseraEditorToolbar &toolbar, Visit visit)
{
    const qint64 lastSection = toolbar.LastIndex();
    for (qint64 s = 0; s <= lastSection; ++s) {
        const auto section = toolbar.Item(s);
        if (!section || section->LastIndex() < 0) {
            continue;
        }
        const qint64 lastItem = section->LastIndex();
        for (qint64 i = 0; i <= lastItem; ++i) {
            const ItemPtr item = section->Item(i);
            if (item && !visit(item)) {
                return;
            }
        }
    }
}

// The first entry of kind Entry with that identifier.
template <typename Entry>
std::shared_ptr<Entry> findEntry(const TesseraEditorToolbar &toolbar, const QString &id)
{
    std::shared_ptr<Entry> found;
    visitInToolbarOrder(toolbar, [&](const ItemPtr &item) {
        auto entry = std::dynamic_pointer_cast<Entry>(item);
        if (entry && entry->ID == id) {
            found = std::move(entry);
        }
        return !found;
    });
    return found;
}

// The page editor puts a new plugins option in front of the one it holds and
// then keeps the old object of each name, so a title, icon or list changed
// after start-up would never show. Objects whose page global the plug-in
// scripts have just defined anew are dropped first.
const char *const kDropReplacedPlugins =
    "if (window.editor && Array.isArray(editor.core.options.plugins)) {"
    " editor.core.options.plugins = editor.core.options.plugins.filter(function (plugin) {"
    " var current = window['buttonPlugin' + plugin.name] || window['submenu' + plugin.name];"
    " return !current || current === plugin; }); }";

// A report's element as text: a string as it is, anything else as JSON.
QString elementText(const TesseraDesktopControl::JSON &value)
{
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

} // namespace

QStringList TesseraEditor::loadCustomButtons()
{
    QStringList names;
    visitInToolbarOrder(*mToolbar, [&](const ItemPtr &item) {
        // Only custom entries are plug-ins.
        const QString plugin = item->toPluginString();
        if (!plugin.isEmpty()) {
            names.append(plugin);
            ExecuteJavaScript(item->toJavaScript());
        }
        return true;
    });
    return names;
}

void TesseraEditor::updateToolbar()
{
    const QStringList plugins = loadCustomButtons();
    if (!plugins.isEmpty()) {
        ExecuteJavaScript(QString::fromLatin1(kDropReplacedPlugins));
    }
    ExecuteJavaScript(QStringLiteral("editor.setOptions({") + QStringLiteral("  plugins: [")
                      + plugins.join(QStringLiteral(", ")) + QStringLiteral("],")
                      + QStringLiteral("  buttonList: ")
                      + QString::fromStdString(mToolbar->toJSON().dump()) + QStringLiteral("});"));
    optionsSent();
}

std::shared_ptr<TesseraEditorToolbarButton> TesseraEditor::getCustomButton(const QString &id) const
{
    return findEntry<TesseraEditorToolbarButton>(*mToolbar, id);
}

std::shared_ptr<TesseraEditorToolbarMenu> TesseraEditor::getCustomMenu(const QString &id) const
{
    return findEntry<TesseraEditorToolbarMenu>(*mToolbar, id);
}

TesseraEditor::JSON TesseraEditor::buttonsToJSON()
{
    return JSON::parse(R"([
        ["font", "fontSize", "fontColor", ":p-More Paragraph-default.more_paragraph", "lineHeight",
         "formatBlock", "hiliteColor", "blockquote", "textStyle", "paragraphStyle"],
        ["bold", "underline", "italic", "strike", ":t-More Text-default.more_text", "subscript",
         "superscript"],
        ["align", "outdent", "indent"],
        ["list", "horizontalRule", "table", "link", "image", "video", "audio"],
        ["template"],
        ["showBlocks", "codeView"],
        ["removeFormat"],
        ["save"]
    ])");
}

bool TesseraEditor::customEntryEvent(const QString &name, const JSON &content)
{
    if (name == QLatin1String("customButtonAction")) {
        if (content.is_array() && !content.empty()) {
            if (const auto button = getCustomButton(elementText(content.at(0)))) {
                CustomButtonPressed(button);
            }
        }
        return true;
    }
    if (name == QLatin1String("customSubmenu")) {
        if (content.is_array() && content.size() >= 2) {
            if (const auto menu = getCustomMenu(elementText(content.at(0)))) {
                CustomMenuSelected(menu, elementText(content.at(1)));
            }
        }
        return true;
    }
    return false;
}

void TesseraEditor::CustomButtonPressed(const std::shared_ptr<TesseraEditorToolbarButton> &button)
{
    emit customButtonPressed(button);
}

void TesseraEditor::CustomMenuSelected(const std::shared_ptr<TesseraEditorToolbarMenu> &menu,
                                       const QString &value)
{
    emit customMenuSelected(menu, value);
}
