/*
 * Keeps a section's ordered list of shared toolbar items and the editor it belongs to, and makes
 * that editor rebuild its toolbar after each change of the list. Add and AddAt hand the section's
 * editor to the new item before sending, and SetmParent hands a new editor to every item already
 * held. The editor sits behind a guarded pointer, so once it is destroyed send does nothing.
 * toJSON turns the items into their button-list names in list order.
 */
#include "editor/toolbar/TesseraEditorToolbarSection.h"

#include "editor/TesseraEditor.h"
#include "framework/RuntimeException.h"

TesseraEditorToolbarSection::TesseraEditorToolbarSection(const QString &name,
                                                         const QList<ItemPtr> &items)
    : Name(name)
{
    // Items given here get no editor until SetmParent runs, and nothing is sent because the
    // section has no editor yet.
    for (const ItemPtr &item : items) {
        if (item) {
            mButtons.append(item);
        }
    }
}

TesseraEditorToolbarSection::~TesseraEditorToolbarSection() = default;

void TesseraEditorToolbarSection::send() const
{
    if (TesseraEditor *editor = mmParent.data()) {
        editor->updateToolbar();
    }
}

void TesseraEditorToolbarSection::Add(const ItemPtr &item)
{
    if (!item) {
        return;
    }
    mButtons.append(item);
    item->mParent = mmParent.data();
    send();
}

void TesseraEditorToolbarSection::AddAt(qint64 index, const ItemPtr &item)
{
    if (!item) {
        return;
    }
    // An index equal to the size appends: with three items, 3 puts the new item last while 4
    // throws.
    if (index < 0 || index > mButtons.size()) {
        throw RuntimeException(QStringLiteral("Out of bounds: no toolbar item can go to index ")
                               + QString::number(index));
    }
    mButtons.insert(index, item);
    item->mParent = mmParent.data();
    send();
}

qint64 TesseraEditorToolbarSection::Item(TesseraEditorToolbarItem::Types kind) const
{
    for (qint64 i = 0; i < mButtons.size(); ++i) {
        // No null check is needed, because the constructor, Add and AddAt never store a null item.
        if (mButtons.at(i)->Type == kind) {
            return i;
        }
    }
    return -1;
}

TesseraEditorToolbarSection::ItemPtr TesseraEditorToolbarSection::Item(qint64 index) const
{
    // LastIndex is the size minus one, so on an empty section it is -1 and every index gives null.
    if (index < 0 || index > LastIndex()) {
        return nullptr;
    }
    return mButtons.at(index);
}

void TesseraEditorToolbarSection::Remove(qint64 index)
{
    if (index < 0 || index > LastIndex()) {
        return;
    }
    mButtons.removeAt(index);
    send();
}

void TesseraEditorToolbarSection::RemoveAll()
{
    // Sends even when the list was already empty.
    mButtons.clear();
    send();
}

TesseraEditorToolbarSection::JSON TesseraEditorToolbarSection::toJSON() const
{
    JSON entries = JSON::array();
    for (const ItemPtr &item : mButtons) {
        entries.push_back(item->toString().toStdString());
    }
    return entries;
}

// Only stores the editor; the toolbar goes out at the next change of the list.
void TesseraEditorToolbarSection::SetmParent(TesseraEditor *editor)
{
    mmParent = editor;
    for (const ItemPtr &item : mButtons) {
        item->mParent = editor;
    }
}
