#pragma once

#include <QPointer>
#include <memory>

class TesseraEditor;
class TesseraEditorFormat;

// The editor's selection; owns the selection's format helper.
class TesseraEditorSelection
{
public:
    TesseraEditorSelection();
    virtual ~TesseraEditorSelection();

    // The same object on every call, never null.
    TesseraEditorFormat *Format() const { return mFormat.get(); }

    QPointer<TesseraEditor> mParent;

private:
    std::unique_ptr<TesseraEditorFormat> mFormat;
};
