#pragma once

#include "editor/TesseraEditorStyle.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <nlohmann/json.hpp>

class TesseraEditor;

// The custom paragraph and text styles of a rich page editor. Each style
// added is put into the page as a style-sheet link with a data address, and
// the menu list of its kind is sent again; styles are shared, not copied.
class TesseraEditorStyles
{
public:
    using JSON = nlohmann::ordered_json;
    using StylePtr = std::shared_ptr<TesseraEditorStyle>;

    TesseraEditorStyles();
    virtual ~TesseraEditorStyles();

    TesseraEditorStyles(const TesseraEditorStyles &) = delete;
    TesseraEditorStyles &operator=(const TesseraEditorStyles &) = delete;

    // The owning editor; never owned, null once it is gone.
    QPointer<TesseraEditor> mParent;

    // Ignores a null style and one with an empty Name, CSS or DisplayName.
    virtual void Add(const StylePtr &style);
    // Null out of range.
    virtual StylePtr Item(qint64 index) const;
    virtual qint64 LastIndex() const { return mStyles.size() - 1; }
    // Puts the style's rule into the page at once; links are never taken
    // out again.
    virtual void load(const StylePtr &style);
    virtual void Remove(qint64 index);
    virtual void RemoveAll();
    // Every rule in order, both kinds.
    virtual QString toCSS() const;
    // The menu entries of one kind; an array, also when empty.
    virtual JSON toJSON(TesseraEditorStyle::Types type) const;

    // The script that load runs for a style.
    static QString loadScript(const TesseraEditorStyle &style);

private:
    void sendKind(TesseraEditorStyle::Types type) const;

    QList<StylePtr> mStyles;
};
