/*
 * Turns toolbar entries into text for the page editor and keeps two class-wide tables shared by
 * every item: icon value to name, filled from IconNames, and name to SVG markup, read from a JSON
 * asset. Built-in kinds map to fixed button names, while custom entries build a group-head string
 * from ID, title and icon name. Subclasses build plug-in scripts through pluginStatement and
 * iconMarkup. The tables are built lazily, and lookups throw RuntimeException for unknown keys.
 */
#include "editor/toolbar/TesseraEditorToolbarItem.h"

#include "editor/TesseraEditor.h"
#include "framework/AssetLocator.h"
#include "framework/Picture.h"
#include "framework/RuntimeException.h"
#include "webhost/TesseraHTMLExporter.h"

#include <QFile>
#include <nlohmann/json.hpp>

std::shared_ptr<const TesseraEditorToolbarItem::IconValueTable> TesseraEditorToolbarItem::sIconValues;
std::shared_ptr<const TesseraEditorToolbarItem::IconSVGTable> TesseraEditorToolbarItem::sIconSVG;

namespace {
// Relative to the asset folder; written by the asset build from the page
// editor's default icon set.
const char *const kIconAsset = "editor/toolbar-icons.json";

// The array index equals the Types value from Undo to CodeView (0 to 30), so this order must
// follow the enum; for example, Bold (13) gives "bold". Custom (31) falls past the array and
// yields an empty string, and Save (32) is handled separately.
QString builtInEntry(qint64 type)
{
    static const char *const entries[] = {
        "undo", "redo", "template", "font", "fontSize", "fontColor", "hiliteColor",
        "lineHeight", "align", "formatBlock", "paragraphStyle", "textStyle", "blockquote",
        "bold", "italic", "underline", "strike", "subscript", "superscript", "removeFormat",
        "outdent", "indent", "list", "horizontalRule", "table", "link", "image", "video",
        "audio", "showBlocks", "codeView",
    };
    constexpr qint64 count = sizeof(entries) / sizeof(entries[0]);
    if (type >= 0 && type < count) {
        return QString::fromLatin1(entries[type]);
    }
    if (type == static_cast<qint64>(TesseraEditorToolbarItem::Types::Save)) {
        return QStringLiteral("save");
    }
    return {};
}
} // namespace

TesseraEditorToolbarItem::TesseraEditorToolbarItem(Types type) : Type(type) {}

// The setters run while mParent is still null, so no editor is asked to resend during
// construction.
TesseraEditorToolbarItem::TesseraEditorToolbarItem(const QString &title, Icons icon)
{
    ID = TesseraDesktopControl::GenerateUUID();
    SetTitle(title);
    SetIcon(icon);
    Type = Types::Custom;
}

TesseraEditorToolbarItem::~TesseraEditorToolbarItem() = default;

void TesseraEditorToolbarItem::sendToolbar() const
{
    if (TesseraEditor *editor = mParent.data()) {
        editor->updateToolbar();
    }
}

void TesseraEditorToolbarItem::SetTitle(const QString &title)
{
    mTitle = title;
    sendToolbar();
}

void TesseraEditorToolbarItem::SetIcon(Icons icon)
{
    mIcon = icon;
    sendToolbar();
}

QString TesseraEditorToolbarItem::iconMarkup(const QVariant &iconValue) const
{
    if (!sIconValues || !sIconSVG) {
        buildIconValues();
    }
    // Only a QVariant holding exactly a QString counts as text. A QByteArray or QUrl value, for
    // example, makes the class, URL and HTML kinds return empty.
    const bool isText = iconValue.metaType() == QMetaType::fromType<QString>();
    const QString text = isText ? iconValue.toString() : QString();
    QString markup;
    switch (mIcon) {
    case Icons::CustomPicture: {
        if (iconValue.metaType() != QMetaType::fromType<Picture::Ref>()) {
            return {};
        }
        const Picture::Ref picture = iconValue.value<Picture::Ref>();
        // A null picture reference or an empty PNG encoding yields an empty result instead of a
        // broken image tag.
        const QString png = picture ? TesseraDesktopControl::PNGBase64(picture->Normal()) : QString();
        if (png.isEmpty()) {
            return {};
        }
        markup = QStringLiteral("<img src='data:image/png;base64,") + png
                 + QStringLiteral("' width=16 height=16>");
        break;
    }
    case Icons::CustomClass:
        if (!isText) {
            return {};
        }
        markup = QStringLiteral("<i class='") + text + QStringLiteral("'></i>");
        break;
    case Icons::CustomURL:
        if (!isText) {
            return {};
        }
        markup = QStringLiteral("<img src='") + text + QStringLiteral("' width=16 height=16>");
        break;
    case Icons::CustomHTML:
        if (!isText) {
            return {};
        }
        markup = text;
        break;
    // Icons 0 to 74 go through both tables, and a value with no name or markup throws from
    // IconName or IconMarkup.
    default:
        // Stored ready for the script string.
        return IconMarkup(IconName(static_cast<qint64>(mIcon)));
    }
    // Escaping is applied once and only to the markup built here, so the apostrophe-quoted %ICON%
    // slot receives it intact.
    return TesseraDesktopControl::EscapeString(markup);
}

QString TesseraEditorToolbarItem::pluginStatement(const QString &templateText,
                                                  const QVariant &iconValue) const
{
    // The icon is computed before any replacement, so a RuntimeException for a missing icon leaves
    // no half-filled statement behind.
    const QString icon = iconMarkup(iconValue);
    // The title is escaped like the icon: a quote in it would otherwise end
    // the string early, and the plug-in left undefined would keep the page
    // editor from building its toolbar. The page editor writes it into the
    // button as markup, so it goes as text.
    return QString(templateText)
        .replace(QStringLiteral("%ID%"), ID)
        .replace(QStringLiteral("%TITLE%"), TesseraDesktopControl::EscapeString(
                                                TesseraHTMLExporter::AttributeEncode(mTitle)))
        .replace(QStringLiteral("%ICON%"), icon);
}

QString TesseraEditorToolbarItem::toString() const
{
    // Only the value table is checked here because IconName needs nothing else; buildIconValues
    // still builds both tables when either one is missing.
    if (!sIconValues) {
        buildIconValues();
    }
    // Custom entries take the form ":ID-Title-default.iconName". For example, ID abc, title Notes
    // and icon Bold (7) give ":abc-Notes-default.bold". A custom icon kind such as CustomPicture
    // (75) has no name and throws.
    if (Type == Types::Custom) {
        // A group head. The button list is written as JSON, whose writer
        // escapes the title for the script; the page editor writes it into
        // the button as markup, so it goes as text.
        return QLatin1Char(':') + ID + QLatin1Char('-') + TesseraHTMLExporter::AttributeEncode(mTitle)
               + QStringLiteral("-default.")
               + IconName(static_cast<qint64>(mIcon));
    }
    return builtInEntry(static_cast<qint64>(Type));
}

void TesseraEditorToolbarItem::setIconValues(std::shared_ptr<const IconValueTable> table)
{
    sIconValues = std::move(table);
}

void TesseraEditorToolbarItem::setIconSVG(std::shared_ptr<const IconSVGTable> table)
{
    sIconSVG = std::move(table);
}

const QStringList &TesseraEditorToolbarItem::IconNames()
{
    static const QStringList names = {
    "more_text", "more_paragraph", "more_plus", "more_horizontal", "more_vertical",
    "redo", "undo", "bold", "italic", "underline",
    "strike", "subscript", "superscript", "erase", "indent",
    "outdent", "expansion", "reduction", "code_view", "preview",
    "print", "template", "line_height", "paragraph_style", "text_style",
    "save", "blockquote", "arrow_down", "align_justify", "align_left",
    "align_right", "align_center", "font_color", "highlight_color", "list_bullets",
    "list_number", "horizontal_rule", "show_blocks", "cancel", "image",
    "video", "link", "math", "unlink", "table",
    "table_header", "merge_cell", "split_cell", "caption", "edit",
    "delete", "modify", "revert", "auto_size", "insert_row_below",
    "insert_row_above", "insert_column_left", "insert_column_right", "delete_row", "delete_column",
    "fixed_column_width", "rotate_left", "rotate_right", "mirror_horizontal", "mirror_vertical",
    "checked", "line_break", "audio", "image_gallery", "bookmark",
    "download", "attachment", "map", "magic_stick", "empty_file",
    };
    return names;
}

void TesseraEditorToolbarItem::buildIconValues() const
{
    if (sIconValues && sIconSVG) {
        return;
    }
    // sIconValues is assigned before the file is read, and sIconSVG only after every name is
    // found. A throw therefore leaves sIconSVG as it was, and a later call retries the build.
    auto values = std::make_shared<IconValueTable>();
    const QStringList &names = IconNames();
    // Position i in IconNames becomes icon value i, matching Icons 0 to 74; for example, value 25
    // maps to "save".
    for (qint64 i = 0; i < names.size(); ++i) {
        values->insert(i, names.at(i));
    }
    sIconValues = values;

    const QString path = AssetLocator::Path(QString::fromLatin1(kIconAsset));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw RuntimeException(QStringLiteral("The toolbar icon table cannot be read: ") + path);
    }
    const QByteArray bytes = file.readAll();
    // With exceptions turned off, bad JSON parses to a discarded value, which fails the object
    // check below and is reported as damaged.
    const nlohmann::json asset = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr,
                                                       false);
    if (!asset.is_object() || !asset.contains("svg") || !asset["svg"].is_object()) {
        throw RuntimeException(QStringLiteral("The toolbar icon table is damaged: ") + path);
    }
    const nlohmann::json &markup = asset["svg"];
    auto svg = std::make_shared<IconSVGTable>();
    // Every one of the 75 names must map to a string in the svg object. Extra keys are ignored,
    // and a single missing name fails the whole build.
    for (const QString &name : names) {
        const auto found = markup.find(name.toStdString());
        if (found == markup.end() || !found->is_string()) {
            throw RuntimeException(QStringLiteral("The toolbar icon table lacks the icon ") + name);
        }
        svg->insert(name, QString::fromStdString(found->get<std::string>()));
    }
    sIconSVG = svg;
}

QString TesseraEditorToolbarItem::IconName(qint64 icon)
{
    if (!sIconValues || !sIconValues->contains(icon)) {
        throw RuntimeException(QStringLiteral("No toolbar icon has the value ") + QString::number(icon));
    }
    return sIconValues->value(icon);
}

QString TesseraEditorToolbarItem::IconMarkup(const QString &name)
{
    if (!sIconSVG || !sIconSVG->contains(name)) {
        throw RuntimeException(QStringLiteral("No toolbar icon has the name ") + name);
    }
    return sIconSVG->value(name);
}
