/*
 * Holds one template menu entry and writes it as an ordered JSON object, with name before html,
 * through std::string.
 */
#include "editor/TesseraEditorTemplate.h"

TesseraEditorTemplate::TesseraEditorTemplate(const QString &name, const QString &html)
    : HTML(html), Name(name)
{
}

TesseraEditorTemplate::~TesseraEditorTemplate() = default;

TesseraEditorTemplate::JSON TesseraEditorTemplate::toJSON() const
{
    JSON entry = JSON::object();
    entry["name"] = Name.toStdString();
    entry["html"] = HTML.toStdString();
    return entry;
}
