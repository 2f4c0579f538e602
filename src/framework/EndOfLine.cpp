/*
 * Line ends become LF, then the native end; Native gives LF, so ToNative returns what ToLineFeeds
 * does.
 */
#include "framework/EndOfLine.h"

QString EndOfLine::Native()
{
    return QStringLiteral("\n");
}

QString EndOfLine::ToLineFeeds(const QString &text)
{
    QString result = text;
    // Pairs go first: replacing lone CRs first would turn each CR LF into two LFs.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString EndOfLine::ToNative(const QString &text)
{
    QString result = ToLineFeeds(text);
    const QString native = Native();
    if (native != QLatin1String("\n")) {
        result.replace(QLatin1Char('\n'), native);
    }
    return result;
}
