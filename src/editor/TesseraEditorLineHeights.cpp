/*
 * Keeps the line-height menu as a list of shared entries, seeded with four presets, and after each
 * Add, Remove or RemoveAll asks the parent editor to resend the whole list as a JSON array. The
 * constructor sends nothing, and no change is sent while the parent is null.
 */
#include "editor/TesseraEditorLineHeights.h"

#include "editor/TesseraEditor.h"

TesseraEditorLineHeights::TesseraEditorLineHeights()
{
    mLineHeights.append(std::make_shared<TesseraEditorLineHeight>(QStringLiteral("Half"), 0.5));
    mLineHeights.append(std::make_shared<TesseraEditorLineHeight>(QStringLiteral("Single"), 1.0));
    mLineHeights.append(std::make_shared<TesseraEditorLineHeight>(QStringLiteral("Double"), 2.0));
    mLineHeights.append(std::make_shared<TesseraEditorLineHeight>(QStringLiteral("Triple"), 3.0));
}

TesseraEditorLineHeights::~TesseraEditorLineHeights() = default;

void TesseraEditorLineHeights::send() const
{
    if (TesseraEditor *editor = mParent.data()) {
        editor->updateLineHeights();
    }
}

void TesseraEditorLineHeights::Add(const EntryPtr &item)
{
    if (!item) {
        return;
    }
    mLineHeights.append(item);
    send();
}

TesseraEditorLineHeights::EntryPtr TesseraEditorLineHeights::Item(qint64 index) const
{
    // LastIndex is size minus one, so an empty list gives -1 and every index is rejected.
    if (index < 0 || index > LastIndex()) {
        return nullptr;
    }
    return mLineHeights.at(index);
}

void TesseraEditorLineHeights::Remove(qint64 index)
{
    if (index < 0 || index > LastIndex()) {
        return;
    }
    mLineHeights.removeAt(index);
    send();
}

void TesseraEditorLineHeights::RemoveAll()
{
    // Clearing still sends, so the page gets an empty array rather than keeping its old menu.
    mLineHeights.clear();
    send();
}

TesseraEditorLineHeights::JSON TesseraEditorLineHeights::toJSON() const
{
    // The page editor needs an array here, also when the menu is empty.
    JSON list = JSON::array();
    for (const EntryPtr &entry : mLineHeights) {
        list.push_back(entry->toJSON());
    }
    return list;
}
