#pragma once

#include "editor/toolbar/TesseraEditorToolbarItem.h"

#include <QString>
#include <QVariant>

// A toolbar button whose action belongs to the program that uses the
// editor: pressing it in the page changes nothing and is only reported, as
// the editor's CustomButtonPressed. In the page it is a command plug-in of
// the page editor, written here as one script statement.
class TesseraEditorToolbarButton : public TesseraEditorToolbarItem
{
public:
    // A button with a fresh identifier and no editor yet.
    TesseraEditorToolbarButton(const QString &title, Icons icon);

    // The picture (a Picture::Ref), class list, image address or markup of
    // the custom icon kinds; not read for the table icons. Assigning makes
    // the editor send its toolbar again.
    QVariant IconValue() const { return mIconValue; }
    void SetIconValue(const QVariant &value);

    // The entry in the page editor's button list: the identifier, which is
    // also the plug-in's name.
    QString toString() const override;
    // The page global that holds the plug-in.
    QString toPluginString() const override;
    // The statement that defines the plug-in in the page.
    QString toJavaScript() const override;

private:
    QVariant mIconValue;
};
