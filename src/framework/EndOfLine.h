#pragma once

#include <QString>

// The platform's native line end: what the program writes between lines of
// documents, messages and page skeletons.
class EndOfLine
{
public:
    static QString Native();
    // Every line end (CR LF, lone CR or LF) as LF.
    static QString ToLineFeeds(const QString &text);
    // Every line end (CR LF, lone CR or LF) as the native one.
    static QString ToNative(const QString &text);
};
