/*
 * Holds an editor style's name, display name and CSS body, and renders it as one CSS class rule
 * and as a JSON entry with its display name and class.
 */
#include "editor/TesseraEditorStyle.h"

TesseraEditorStyle::TesseraEditorStyle(Types type, const QString &name, const QString &displayName,
                                       const QString &css)
    : CSS(css), DisplayName(displayName), Name(name), Type(type)
{
}

TesseraEditorStyle::~TesseraEditorStyle() = default;

QString TesseraEditorStyle::toCSS() const
{
    // For a class name of note and CSS of color:red this gives .note{color:red}.
    return QLatin1Char('.') + ClassName() + QLatin1Char('{') + CSS + QLatin1Char('}');
}

TesseraEditorStyle::JSON TesseraEditorStyle::toJSON() const
{
    JSON entry = JSON::object();
    entry["name"] = DisplayName.toStdString();
    entry["class"] = ClassName().toStdString();
    return entry;
}
