#include "windows/PageDocument.h"

#include "framework/EndOfLine.h"

#include <QStringList>

QString PageDocument::Compose(bool includeTemplate, const QString &title,
                              const QString &styleSheet, const QString &body, const Frame &frame)
{
    if (!includeTemplate) {
        return body;
    }
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html>"),
        frame.Root.isEmpty() ? QStringLiteral("<html lang=\"en\">")
                             : QStringLiteral("<html") + frame.Root + QLatin1Char('>'),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        styleSheet,
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body") + frame.Body + QLatin1Char('>'),
        body,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    const QString eol = EndOfLine::Native();
    return lines.join(eol) + eol;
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
