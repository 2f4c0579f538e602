#pragma once

#include "editor/TesseraEditorTemplate.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <nlohmann/json.hpp>

class TesseraEditor;

// The template menu of a rich page editor; every change sends the whole
// list to the page again. Templates are shared, not copied.
class TesseraEditorTemplates
{
public:
    using JSON = nlohmann::ordered_json;
    using TemplatePtr = std::shared_ptr<TesseraEditorTemplate>;

    TesseraEditorTemplates();
    virtual ~TesseraEditorTemplates();

    TesseraEditorTemplates(const TesseraEditorTemplates &) = delete;
    TesseraEditorTemplates &operator=(const TesseraEditorTemplates &) = delete;

    // The owning editor; never owned, null once it is gone.
    QPointer<TesseraEditor> mParent;

    // A null template is ignored; empty fields are accepted.
    virtual void Add(const TemplatePtr &item);
    // Null out of range.
    virtual TemplatePtr Item(qint64 index) const;
    virtual qint64 LastIndex() const { return mTemplates.size() - 1; }
    virtual void Remove(qint64 index);
    virtual void RemoveAll();
    // An array, also when empty.
    virtual JSON toJSON() const;

private:
    void send() const;

    QList<TemplatePtr> mTemplates;
};
