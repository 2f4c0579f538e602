#pragma once

#include "editor/toolbar/TesseraEditorToolbarItem.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// A toolbar button that opens a drop-down list of entries chosen by the
// program that uses the editor. Choosing an entry changes nothing in the
// page and is only reported, as the editor's CustomMenuSelected with the
// entry's markup. In the page it is a submenu plug-in of the page editor,
// written here as one script statement.
class TesseraEditorToolbarMenu : public TesseraEditorToolbarItem
{
public:
    // The entries, each a piece of HTML, in order. The menu shares the
    // caller's list and never changes it: what the caller changes later
    // shows the next time the toolbar is sent.
    using Values = std::shared_ptr<const QStringList>;

    // A menu without entries.
    TesseraEditorToolbarMenu(const QString &title, Icons icon);
    // A menu over the caller's list; null reads as no entries.
    TesseraEditorToolbarMenu(const QString &title, Icons icon, Values values);

    // As the custom button's: the picture, class list, image address or
    // markup of the custom icon kinds. Assigning sends the toolbar again.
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
    Values values;
};
