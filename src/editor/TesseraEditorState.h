#pragma once

#include <QPointer>
#include <QtGlobal>

class TesseraEditor;

// Whether the content changed since the last save point, and setting one.
class TesseraEditorState
{
public:
    virtual ~TesseraEditorState() = default;

    // False without an editor or without an answer from the page.
    virtual bool IsDirty();
    // Stamps lastReset, then runs the page editor's save command, whose own
    // save report the editor then takes for an echo, not a button press.
    virtual void Reset();

    // Microsecond clock reading of the last Reset made with an editor; 0 before.
    qint64 lastReset = 0;
    QPointer<TesseraEditor> mParent;
};
