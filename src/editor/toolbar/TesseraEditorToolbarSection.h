#pragma once

#include "editor/toolbar/TesseraEditorToolbarItem.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>

class TesseraEditor;

// One named group of toolbar entries, drawn by the page editor as one group
// of buttons. Items are shared, not copied: Item returns the very entry in
// the list. Every change of the list makes the owning editor send its
// toolbar again.
class TesseraEditorToolbarSection
{
public:
    using JSON = nlohmann::ordered_json;
    using ItemPtr = std::shared_ptr<TesseraEditorToolbarItem>;

    // Null entries of the list are left out: a section never holds a null
    // item.
    explicit TesseraEditorToolbarSection(const QString &name, const QList<ItemPtr> &items = {});
    virtual ~TesseraEditorToolbarSection();

    TesseraEditorToolbarSection(const TesseraEditorToolbarSection &) = delete;
    TesseraEditorToolbarSection &operator=(const TesseraEditorToolbarSection &) = delete;

    QString Name;
    QVariant Tag;

    // A null item is ignored.
    virtual void Add(const ItemPtr &item);
    // Valid indexes run from 0 to the number of items; any other throws
    // RuntimeException with the list unchanged and nothing sent.
    virtual void AddAt(qint64 index, const ItemPtr &item);
    // The index of the first item of that kind, -1 when there is none.
    virtual qint64 Item(TesseraEditorToolbarItem::Types kind) const;
    // Null out of range.
    virtual ItemPtr Item(qint64 index) const;
    virtual qint64 LastIndex() const { return mButtons.size() - 1; }
    virtual void Remove(qint64 index);
    virtual void RemoveAll();
    // The items' button-list entries in order.
    virtual JSON toJSON() const;

    // The editor whose toolbar holds the section, null for none (also once
    // that editor is gone). Setting it hands it to every item and sends
    // nothing.
    TesseraEditor *mParent() const { return mmParent.data(); }
    void SetmParent(TesseraEditor *editor);

private:
    void send() const;

    QList<ItemPtr> mButtons;
    QPointer<TesseraEditor> mmParent;
};
