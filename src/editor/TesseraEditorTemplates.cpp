/*
 * Keeps the template list in order. After every successful Add, Remove or RemoveAll it asks the
 * attached editor to resend the whole menu; without an editor the list changes silently.
 */
#include "editor/TesseraEditorTemplates.h"

#include "editor/TesseraEditor.h"

TesseraEditorTemplates::TesseraEditorTemplates() = default;
TesseraEditorTemplates::~TesseraEditorTemplates() = default;

void TesseraEditorTemplates::send() const
{
    if (TesseraEditor *editor = mParent.data()) {
        editor->updateTemplates();
    }
}

void TesseraEditorTemplates::Add(const TemplatePtr &item)
{
    if (!item) {
        return;
    }
    // Unlike styles, a template is stored and sent even when its name or HTML is empty.
    mTemplates.append(item);
    send();
}

TesseraEditorTemplates::TemplatePtr TesseraEditorTemplates::Item(qint64 index) const
{
    if (index < 0 || index > LastIndex()) {
        return nullptr;
    }
    return mTemplates.at(index);
}

void TesseraEditorTemplates::Remove(qint64 index)
{
    if (index < 0 || index > LastIndex()) {
        return;
    }
    mTemplates.removeAt(index);
    send();
}

void TesseraEditorTemplates::RemoveAll()
{
    mTemplates.clear();
    send();
}

TesseraEditorTemplates::JSON TesseraEditorTemplates::toJSON() const
{
    JSON list = JSON::array();
    for (const TemplatePtr &item : mTemplates) {
        list.push_back(item->toJSON());
    }
    return list;
}
