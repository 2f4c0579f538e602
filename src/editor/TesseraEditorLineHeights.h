#pragma once

#include "editor/TesseraEditorLineHeight.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <nlohmann/json.hpp>

class TesseraEditor;

// The line-height menu of the rich page editor. Entries are shared, not
// copied; every change of the list is sent to the editor's page again.
class TesseraEditorLineHeights
{
public:
    using JSON = nlohmann::ordered_json;
    using EntryPtr = std::shared_ptr<TesseraEditorLineHeight>;

    // The presets Half, Single, Double and Triple.
    TesseraEditorLineHeights();
    virtual ~TesseraEditorLineHeights();

    TesseraEditorLineHeights(const TesseraEditorLineHeights &) = delete;
    TesseraEditorLineHeights &operator=(const TesseraEditorLineHeights &) = delete;

    // The editor whose page gets the list; never owned, null once it is gone.
    QPointer<TesseraEditor> mParent;

    // A null entry is ignored.
    virtual void Add(const EntryPtr &item);
    // Null out of range.
    virtual EntryPtr Item(qint64 index) const;
    virtual qint64 LastIndex() const { return mLineHeights.size() - 1; }
    virtual void Remove(qint64 index);
    virtual void RemoveAll();
    // The entries' objects in order; an empty list gives an empty array.
    virtual JSON toJSON() const;

private:
    void send() const;

    QList<EntryPtr> mLineHeights;
};
