/*
 * Builds and edits the toolbar model that the editor turns into the page editor's button list. The
 * constructor fills seven default sections of built-in items without any editor, and SetmParent
 * later hands the editor to every section. List changes call send, which asks the editor to
 * rebuild the whole toolbar. The layout setters store their value and run only their own script.
 * Both paths do nothing while no editor is attached, but the stored values stay readable through
 * the getters and the script builders.
 */
#include "editor/toolbar/TesseraEditorToolbar.h"

#include "editor/TesseraEditor.h"

using Types = TesseraEditorToolbarItem::Types;

TesseraEditorToolbar::TesseraEditorToolbar()
{
    // Each pair is a section caption and its built-in kinds, in toolbar order. Template,
    // ParagraphStyle, TextStyle and Save are not part of the default layout.
    const QList<QPair<QString, QList<Types>>> layout = {
        {QStringLiteral("Edit"), {Types::Undo, Types::Redo}},
        {QStringLiteral("Font"),
         {Types::FormatBlock, Types::Font, Types::FontSize, Types::LineHeight}},
        {QStringLiteral("Color"), {Types::FontColor, Types::HiliteColor}},
        {QStringLiteral("Style"),
         {Types::Bold, Types::Italic, Types::Underline, Types::Strike, Types::Subscript,
          Types::Superscript, Types::Blockquote, Types::RemoveFormat}},
        {QStringLiteral("Indent"), {Types::Align, Types::Outdent, Types::Indent}},
        {QStringLiteral("Insert"),
         {Types::List, Types::HorizontalRule, Types::Table, Types::Link, Types::Image,
          Types::Video, Types::Audio}},
        {QStringLiteral("View"), {Types::ShowBlocks, Types::CodeView}},
    };
    // Straight into the list: there is no editor yet to hand on or send to.
    for (const auto &row : layout) {
        auto section = std::make_shared<TesseraEditorToolbarSection>(row.first);
        for (Types type : row.second) {
            section->Add(std::make_shared<TesseraEditorToolbarItem>(type));
        }
        mSections.append(section);
    }
}

TesseraEditorToolbar::~TesseraEditorToolbar() = default;

void TesseraEditorToolbar::send() const
{
    // Both send and runScript read mmParent at call time, so after its editor is destroyed the
    // pointer reads null and nothing happens.
    if (TesseraEditor *editor = mmParent.data()) {
        editor->updateToolbar();
    }
}

void TesseraEditorToolbar::runScript(const QString &script) const
{
    if (TesseraEditor *editor = mmParent.data()) {
        editor->ExecuteJavaScript(script);
    }
}

void TesseraEditorToolbar::Add(const SectionPtr &section)
{
    if (!section) {
        return;
    }
    mSections.append(section);
    // The section receives the toolbar's current editor, which may be null.
    section->SetmParent(mmParent.data());
    send();
}

void TesseraEditorToolbar::AddAt(qint64 index, const SectionPtr &section)
{
    if (!section) {
        return;
    }
    // A negative index is clamped to 0, and any index past the last one appends. For example, with
    // three sections, index 3 or 10 goes through Add, while index 1 inserts before the old second
    // section.
    if (index < 0) {
        index = 0;
    }
    if (index > LastIndex()) {
        Add(section);
        return;
    }
    mSections.insert(index, section);
    section->SetmParent(mmParent.data());
    send();
}

TesseraEditorToolbar::SectionPtr TesseraEditorToolbar::Item(qint64 index) const
{
    if (index < 0 || index > LastIndex()) {
        return nullptr;
    }
    return mSections.at(index);
}

TesseraEditorToolbar::SectionPtr TesseraEditorToolbar::Item(const QString &name) const
{
    // Exact, case-sensitive match.
    for (const SectionPtr &section : mSections) {
        if (section->Name == name) {
            return section;
        }
    }
    return nullptr;
}

void TesseraEditorToolbar::Remove(qint64 index)
{
    if (index < 0 || index > LastIndex()) {
        return;
    }
    mSections.removeAt(index);
    send();
}

void TesseraEditorToolbar::RemoveAll()
{
    mSections.clear();
    send();
}

TesseraEditorToolbar::JSON TesseraEditorToolbar::toJSON() const
{
    JSON list = JSON::array();
    for (const SectionPtr &section : mSections) {
        list.push_back(section->toJSON());
    }
    return list;
}

QString TesseraEditorToolbar::EnabledScript() const
{
    return QStringLiteral("editor.toolbar.") + (mEnabled ? QStringLiteral("enable") : QStringLiteral("disable"))
           + QStringLiteral("();");
}

QString TesseraEditorToolbar::VisibleScript() const
{
    return QStringLiteral("editor.toolbar.") + (mVisible ? QStringLiteral("show") : QStringLiteral("hide"))
           + QStringLiteral("();");
}

QString TesseraEditorToolbar::SectionPaddingScript() const
{
    // Integer division cuts toward zero, as wanted for negative values too.
    const QString half = QString::number(mSectionMargin / 2);
    return QStringLiteral("$('.se-btn-module-border').css({") + QStringLiteral("'padding-right': '") + half
           + QStringLiteral("px',") + QStringLiteral("'padding-left': '") + half + QStringLiteral("px'")
           + QStringLiteral("});");
}

// The value is kept even without an editor, in which case runScript does nothing.
void TesseraEditorToolbar::SetEnabled(bool value)
{
    mEnabled = value;
    runScript(EnabledScript());
}

void TesseraEditorToolbar::SetVisible(bool value)
{
    mVisible = value;
    runScript(VisibleScript());
}

void TesseraEditorToolbar::SetSectionPadding(qint64 value)
{
    mSectionMargin = value;
    runScript(SectionPaddingScript());
}

void TesseraEditorToolbar::SetmParent(TesseraEditor *editor)
{
    mmParent = editor;
    // Every section, the default ones included, receives the same editor, null included.
    for (const SectionPtr &section : mSections) {
        section->SetmParent(editor);
    }
}
