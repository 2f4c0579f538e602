#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TesseraEditor;

// One entry of the rich page editor's toolbar: a built-in button of the page
// editor chosen by its kind, or a custom entry with a title, an icon and a
// generated identifier. toString gives the entry's text in the page editor's
// button list.
class TesseraEditorToolbarItem
{
public:
    enum class Types : qint64 {
        Undo = 0,
        Redo = 1,
        Template = 2,
        Font = 3,
        FontSize = 4,
        FontColor = 5,
        HiliteColor = 6,
        LineHeight = 7,
        Align = 8,
        FormatBlock = 9,
        ParagraphStyle = 10,
        TextStyle = 11,
        Blockquote = 12,
        Bold = 13,
        Italic = 14,
        Underline = 15,
        Strike = 16,
        Subscript = 17,
        Superscript = 18,
        RemoveFormat = 19,
        Outdent = 20,
        Indent = 21,
        List = 22,
        HorizontalRule = 23,
        Table = 24,
        Link = 25,
        Image = 26,
        Video = 27,
        Audio = 28,
        ShowBlocks = 29,
        CodeView = 30,
        Custom = 31,
        Save = 32,
    };

    // 0 to 74 are the page editor's own icons; the custom kinds take their
    // picture from the entry itself and have no table entry.
    enum class Icons : qint64 {
        MoreText = 0,
        MoreParagraph = 1,
        MorePlus = 2,
        MoreHorizontal = 3,
        MoreVertical = 4,
        Redo = 5,
        Undo = 6,
        Bold = 7,
        Italic = 8,
        Underline = 9,
        Strike = 10,
        Subscript = 11,
        Superscript = 12,
        Erase = 13,
        Indent = 14,
        Outdent = 15,
        Expansion = 16,
        Reduction = 17,
        CodeView = 18,
        Preview = 19,
        Print = 20,
        Template = 21,
        LineHeight = 22,
        ParagraphStyle = 23,
        TextStyle = 24,
        Save = 25,
        Blockquote = 26,
        ArrowDown = 27,
        AlignJustify = 28,
        AlignLeft = 29,
        AlignRight = 30,
        AlignCenter = 31,
        FontColor = 32,
        HighlightColor = 33,
        ListBullets = 34,
        ListNumber = 35,
        HorizontalRule = 36,
        ShowBlocks = 37,
        Cancel = 38,
        Image = 39,
        Video = 40,
        Link = 41,
        Math = 42,
        Unlink = 43,
        Table = 44,
        TableHeader = 45,
        MergeCell = 46,
        SplitCell = 47,
        Caption = 48,
        Edit = 49,
        Delete = 50,
        Modify = 51,
        Revert = 52,
        AutoSize = 53,
        InsertRowBelow = 54,
        InsertRowAbove = 55,
        InsertColumnLeft = 56,
        InsertColumnRight = 57,
        DeleteRow = 58,
        DeleteColumn = 59,
        FixedColumnWidth = 60,
        RotateLeft = 61,
        RotateRight = 62,
        MirrorHorizontal = 63,
        MirrorVertical = 64,
        Checked = 65,
        LineBreak = 66,
        Audio = 67,
        ImageGallery = 68,
        Bookmark = 69,
        Download = 70,
        Attachment = 71,
        Map = 72,
        MagicStick = 73,
        EmptyFile = 74,
        CustomPicture = 75,
        CustomClass = 76,
        CustomURL = 77,
        CustomHTML = 78,
    };

    // Icon value to icon name, and icon name to its markup (double quotes
    // stored as backslash-apostrophe, ready for an apostrophe-quoted script
    // string).
    using IconValueTable = QHash<qint64, QString>;
    using IconSVGTable = QHash<QString, QString>;

    // A built-in entry of the given kind; no identifier, title or icon.
    explicit TesseraEditorToolbarItem(Types type);
    // A custom entry with a fresh identifier.
    TesseraEditorToolbarItem(const QString &title, Icons icon);
    virtual ~TesseraEditorToolbarItem();

    TesseraEditorToolbarItem(const TesseraEditorToolbarItem &) = delete;
    TesseraEditorToolbarItem &operator=(const TesseraEditorToolbarItem &) = delete;

    QString ID;
    QVariant Tag;
    Types Type = Types::Undo;
    // The editor whose toolbar holds the item; written by its section. Never
    // owns the editor and reads null once the editor is gone.
    QPointer<TesseraEditor> mParent;

    // Assigning either makes the editor send its toolbar again.
    QString Title() const { return mTitle; }
    void SetTitle(const QString &title);
    Icons Icon() const { return mIcon; }
    void SetIcon(Icons icon);

    // The entry in the page editor's button list. A custom kind whose icon
    // has no name throws RuntimeException.
    virtual QString toString() const;
    // Custom buttons and menus name their page plug-in and give its script;
    // built-in entries have neither.
    virtual QString toPluginString() const { return {}; }
    virtual QString toJavaScript() const { return {}; }

    // The class-wide tables, null until first built. The setters take any
    // table, or null, without checking it.
    static std::shared_ptr<const IconValueTable> iconValues() { return sIconValues; }
    static void setIconValues(std::shared_ptr<const IconValueTable> table);
    static std::shared_ptr<const IconSVGTable> iconSVG() { return sIconSVG; }
    static void setIconSVG(std::shared_ptr<const IconSVGTable> table);

    // Builds both tables unless both exist. The markup comes from the
    // generated icon asset; throws RuntimeException when it cannot be read
    // or lacks an icon.
    virtual void buildIconValues() const;

    // The 75 icon names in value order.
    static const QStringList &IconNames();
    // Table look-ups that throw RuntimeException for a missing key.
    static QString IconName(qint64 icon);
    static QString IconMarkup(const QString &name);

protected:
    // Makes the editor, when there is one, send its toolbar again.
    void sendToolbar() const;
    // The content of a custom entry's toolbar button, ready for an
    // apostrophe-quoted script string: the table's markup for a table icon,
    // else a picture, class list, image address or markup taken from
    // iconValue, empty when iconValue does not suit the icon. An icon
    // without a table entry throws RuntimeException.
    QString iconMarkup(const QVariant &iconValue) const;
    // A custom entry's plug-in statement: "%ID%", then "%TITLE%", then
    // "%ICON%" replaced over the whole template, in that order.
    QString pluginStatement(const QString &templateText, const QVariant &iconValue) const;

private:
    QString mTitle;
    Icons mIcon = Icons::MoreText;

    static std::shared_ptr<const IconValueTable> sIconValues;
    static std::shared_ptr<const IconSVGTable> sIconSVG;
};
