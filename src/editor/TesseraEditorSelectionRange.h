#pragma once

#include <QtGlobal>

// A selection in the page editor: where it starts and how long it is, in
// the text's UTF-16 units. Length is negative for a selection made
// backwards.
class TesseraEditorSelectionRange
{
public:
    TesseraEditorSelectionRange() = default;
    TesseraEditorSelectionRange(qint64 start, qint64 length) : Start(start), Length(length) {}

    qint64 Start = 0;
    qint64 Length = 0;

    bool operator==(const TesseraEditorSelectionRange &other) const
    {
        return Start == other.Start && Length == other.Length;
    }
    bool operator!=(const TesseraEditorSelectionRange &other) const { return !(*this == other); }
};
