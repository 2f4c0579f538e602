#pragma once

#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>

// One entry of the page editor's template menu: a caption and the HTML it
// inserts.
class TesseraEditorTemplate
{
public:
    using JSON = nlohmann::ordered_json;

    TesseraEditorTemplate() = default;
    TesseraEditorTemplate(const QString &name, const QString &html);
    virtual ~TesseraEditorTemplate();

    QString HTML;
    QString Name;
    QVariant Tag;

    // {"name": Name, "html": HTML}
    virtual JSON toJSON() const;
};
