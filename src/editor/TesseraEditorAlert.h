#pragma once

#include <QPointer>
#include <QString>

class TesseraEditor;

// Opens and closes the page editor's notice bar.
class TesseraEditorAlert
{
public:
    virtual ~TesseraEditorAlert() = default;

    virtual void Hide();
    virtual void Show(const QString &message);

    // The owning editor; null while unattached or once the editor is gone.
    QPointer<TesseraEditor> mParent;
};
