#pragma once

#include <QPointer>

class TesseraEditor;

// The formatting state and commands of the editor's selection.
class TesseraEditorFormat
{
public:
    virtual ~TesseraEditorFormat() = default;

    QPointer<TesseraEditor> mParent;
};
