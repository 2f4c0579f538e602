#pragma once

#include <QString>
#include <optional>

// The text form of the page: composed from title, style sheet and body, and
// divided back into them. The window's controls hold the parts; this class
// only converts.
class PageDocument
{
public:
    // What a text divides into: a part that the text does not mark is absent
    // (the body is always present).
    struct Parts {
        std::optional<QString> Title;
        std::optional<QString> StyleSheet;
        QString Body;
    };

    // With the template: the thirteen-line page skeleton, each line followed
    // by a line end; without it: the body alone. Nothing is escaped.
    static QString Compose(bool includeTemplate, const QString &title, const QString &styleSheet,
                           const QString &body);
    // Title and style sheet (every style element's, in order) from the
    // head, the body from the body element; a whole document (one with a
    // doctype, html or head) always gives a title and a style sheet, empty
    // where it has none. Text without head or body markup is the body as it
    // stands.
    static Parts Divide(const QString &text);

    // The read-only template shown beside the style sheet editor.
    static QString TemplateDisplayText();
    // The page style sheet a new page starts with.
    static QString DefaultPageCSS();
};
