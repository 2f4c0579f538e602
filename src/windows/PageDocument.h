#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The text form of the page: composed from title, style sheet and body, and
// divided back into them. The window's controls hold the parts; this class
// only converts.
class PageDocument
{
public:
    // What a page's html and body elements carry of the author's own: its
    // language and direction, the html element's ids, classes, style and
    // data attributes, and the body's ids, classes, colours and style that
    // the style sheet and the reader rely on. Each is attribute text ready
    // for its tag (every attribute led by a space, its value as written);
    // empty for a page that has none, which keeps the template's own tag.
    // Divide gives every attribute of the body: which of them a page keeps
    // is the cleaning of outside markup's to say.
    struct Frame {
        QString Root;
        QString Body;
        bool operator==(const Frame &other) const
        {
            return Root == other.Root && Body == other.Body;
        }
    };

    // What a text divides into: a part that the text does not mark is absent
    // (the body is always present).
    struct Parts {
        std::optional<QString> Title;
        std::optional<QString> StyleSheet;
        // Present for a whole document or a text with a body tag.
        std::optional<Frame> PageFrame;
        QString Body;
    };

    // With the template: the thirteen-line page skeleton, each line followed
    // by a line end, its html and body tags carrying the frame's attributes;
    // without it: the body alone. The title goes in as text on one line, the
    // style sheet with every "</style" broken up so that it cannot end its
    // element; dividing reads both back as they were.
    static QString Compose(bool includeTemplate, const QString &title, const QString &styleSheet,
                           const QString &body, const Frame &frame = {});
    // Where the head's content begins in a document that Compose wrote with
    // the template, whatever its frame; -1 for a body alone.
    static qsizetype HeadContentStart(const QString &document);
    // Title (its character references read) and style sheet (every style
    // element's, in order) from the head, the body from the body element; a
    // whole document (one with a doctype, html or head) always gives a title
    // and a style sheet, empty where it has none. Text without head or body
    // markup is the body as it stands.
    static Parts Divide(const QString &text);
    // Of attribute text as a Frame holds it, the attributes with the names
    // given (in lower case), as written.
    static QString AttributesNamed(const QString &attributes, const QStringList &names);
    // A title as one line: each run of white space that holds a line end
    // reads as one space, as a browser shows it.
    static QString TitleLine(const QString &title);

    // The read-only template shown beside the style sheet editor.
    static QString TemplateDisplayText();
    // The page style sheet a new page starts with.
    static QString DefaultPageCSS();

private:
    // A style sheet as the text of its style element, and back.
    static QString StyleElementText(const QString &styleSheet);
    static QString StyleSheetOf(const QString &elementText);
};
