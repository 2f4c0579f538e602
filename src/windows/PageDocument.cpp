/*
 * Builds the page's text form. Compose puts the title and style sheet into a fixed thirteen-line
 * skeleton joined with native line ends. The title is made into one escaped line, and each
 * "</style" in the sheet gets one more backslash. StyleSheetOf removes exactly one backslash from
 * each such match, so a sheet passed through StyleElementText and back is unchanged.
 * HeadContentStart recognises only the exact opening Compose writes with the same native line end.
 * The other two functions return fixed text.
 */
#include "windows/PageDocument.h"

#include "framework/EndOfLine.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The text of a title element: the title on one line, its markup
// characters as references.
QString titleMarkup(const QString &title)
{
    // "&" is replaced first; done later, it would turn the "&" of each "&lt;" and "&gt;" into
    // "&amp;lt;". Example: "A & <B>" becomes "A &amp; &lt;B&gt;".
    QString text = PageDocument::TitleLine(title);
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

// "</style" in any letter case, with the backslashes that an earlier
// breaking up put between its first two characters.
const QRegularExpression &styleEnd()
{
    // Group 1 holds the backslashes and group 2 the name in its own letter case, which replacing
    // keeps: "</STYLE" matches with an empty group 1.
    static const QRegularExpression pattern(QStringLiteral("<(\\\\*)/(style)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString PageDocument::StyleElementText(const QString &styleSheet)
{
    // One more backslash each: "</style" cannot end the element any more,
    // and "<\/style" written by the author stays distinct from it.
    QString text = styleSheet;
    // The replacement writes a literal backslash before group 1: "</style" becomes "<\/style", and
    // "<\/style" becomes "<\\/style".
    return text.replace(styleEnd(), QStringLiteral("<\\\\1/\\2"));
}

QString PageDocument::StyleSheetOf(const QString &elementText)
{
    QString text;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = styleEnd().globalMatch(elementText);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // An unescaped "</style" never comes from StyleElementText, so it is left as it stands.
        if (match.capturedLength(1) == 0) {
            continue;
        }
        text += QStringView(elementText).mid(copied, match.capturedStart(1) - copied);
        // One backslash is skipped: "<\\/style" reads back as "<\/style". After any change copied
        // is at least 2, so 0 means nothing changed.
        copied = match.capturedStart(1) + 1;
    }
    return copied == 0 ? elementText : text + elementText.mid(copied);
}

QString PageDocument::Compose(bool includeTemplate, const QString &title,
                              const QString &styleSheet, const QString &body, const Frame &frame)
{
    if (!includeTemplate) {
        return body;
    }
    // HeadContentStart depends on this exact sequence of doctype, html and head lines. An empty
    // Root gives the template's lang="en".
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html>"),
        frame.Root.isEmpty() ? QStringLiteral("<html lang=\"en\">")
                             : QStringLiteral("<html") + frame.Root + QLatin1Char('>'),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>") + titleMarkup(title) + QStringLiteral("</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        StyleElementText(styleSheet),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body") + frame.Body + QLatin1Char('>'),
        body,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    const QString eol = EndOfLine::Native();
    // Every line, the last included, is followed by a line end.
    return lines.join(eol) + eol;
}

qsizetype PageDocument::HeadContentStart(const QString &document)
{
    const QString eol = EndOfLine::Native();
    const QString start = QStringLiteral("<!DOCTYPE html>") + eol + QStringLiteral("<html");
    if (!document.startsWith(start)) {
        return -1;
    }
    // The frame's values are quoted with '"' and hold none, but may hold
    // ">", line ends and even "<head>".
    qsizetype i = start.size();
    bool quoted = false;
    // quoted flips at each '"', so a '>' inside a value does not end the tag. With an unbalanced
    // quote, i reaches the end and the head check below fails.
    while (i < document.size() && (quoted || document.at(i) != u'>')) {
        quoted = quoted != (document.at(i) == u'"');
        ++i;
    }
    const QString head = eol + QStringLiteral("<head>");
    if (QStringView(document).mid(i + 1, head.size()) != head) {
        return -1;
    }
    // Example with "\n" and an empty Root: the '>' of `<html lang="en">` is at 31, so the head
    // content starts at 31 + 1 + 7 = 39.
    return i + 1 + head.size();
}

QString PageDocument::TemplateDisplayText()
{
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("   <head>"),
        QStringLiteral("      <meta charset=\"utf-8\">"),
        QStringLiteral("      <title><!-- page title --></title>"),
        QStringLiteral("      <style type=\"text/css\">"),
        QStringLiteral("        <!-- page CSS -->"),
        QStringLiteral("      </style>"),
        QStringLiteral("   </head>"),
        QStringLiteral("   <body>"),
        QStringLiteral("      <!-- page content -->"),
        QStringLiteral("   </body>"),
        QStringLiteral("</html>"),
    };
    // Unlike Compose, no line end follows the last line.
    return lines.join(EndOfLine::Native());
}

QString PageDocument::DefaultPageCSS()
{
    // Each line ends with a line feed, the last included; trailing blanks
    // are part of the text.
    return QStringLiteral("/* Default Page CSS */\n"
                          "body {\n"
                          "\tfont-family: Helvetica; \n"
                          "\tfont-size: 11pt; \n"
                          "  \t}\n"
                          "table { \n"
                          "\tborder-collapse: collapse; \n"
                          "\twidth: 100%; \n"
                          "\t}\n"
                          "th, td {\n"
                          "\tpadding: 8px;\n"
                          "\ttext-align: left; \n"
                          "\tborder: 1px solid #e1e1e1; \n"
                          "\t}\n"
                          "hr {\n"
                          "\theight: 2px;\n"
                          "\tbackground-color: #e1e1e1; /* ddd */\n"
                          "\tborder: none;\n"
                          "\t}\n");
}
