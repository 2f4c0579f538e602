/*
 * Holds one line-height menu entry and turns it into an ordered object, text before value, for the
 * page editor.
 */
#include "editor/TesseraEditorLineHeight.h"

TesseraEditorLineHeight::TesseraEditorLineHeight(const QString &caption, double value)
    : Caption(caption), Value(value)
{
}

TesseraEditorLineHeight::~TesseraEditorLineHeight() = default;

TesseraEditorLineHeight::JSON TesseraEditorLineHeight::toJSON() const
{
    JSON entry = JSON::object();
    entry["text"] = Caption.toStdString();
    entry["value"] = Value;
    return entry;
}
