#include "windows/PageDocument.h"

#include "framework/EndOfLine.h"

#include <QStringList>

namespace {

// The text between start and end, trimmed; empty when the marks stand the
// wrong way round.
QString between(const QString &text, qsizetype start, qsizetype end)
{
    if (end <= start) {
        return QString();
    }
    return text.mid(start, end - start).trimmed();
}

} // namespace

QString PageDocument::Compose(bool includeTemplate, const QString &title,
                              const QString &styleSheet, const QString &body)
{
    if (!includeTemplate) {
        return body;
    }
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"en\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        styleSheet,
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        body,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    const QString eol = EndOfLine::Native();
    return lines.join(eol) + eol;
}

PageDocument::Parts PageDocument::Divide(const QString &text)
{
    const auto find = [&text](const char *mark) {
        return text.indexOf(QLatin1String(mark), 0, Qt::CaseInsensitive);
    };
    const qsizetype titleOpen = find("<title>");
    const qsizetype titleClose = find("</title>");
    const qsizetype styleOpen = find("<style");
    const qsizetype styleClose = find("</style>");
    const qsizetype bodyOpen = find("<body>");
    const qsizetype bodyClose = find("</body>");

    Parts parts;
    if (styleOpen >= 0 && styleClose >= 0) {
        // "<style" is a prefix: the sheet begins after the tag's own ">".
        const qsizetype tagEnd = text.indexOf(QLatin1Char('>'), styleOpen);
        const qsizetype start = tagEnd >= 0 ? tagEnd + 1 : 0;
        parts.StyleSheet = between(text, start, styleClose);
    }
    if (titleOpen >= 0 && titleClose >= 0) {
        parts.Title = between(text, titleOpen + 7, titleClose);
    }
    if (bodyOpen >= 0 && bodyClose >= 0) {
        parts.Body = between(text, bodyOpen + 6, bodyClose);
    } else {
        parts.Body = text;
    }
    return parts;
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
