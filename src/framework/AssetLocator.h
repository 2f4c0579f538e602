#pragma once

#include <QString>

// Where the page assets and pictures lie: the folder "assets" beside the
// running executable. Tests may point it elsewhere.
class AssetLocator
{
public:
    static QString Directory();
    static QString Path(const QString &relative);
    // A text asset read whole as UTF-8; throws RuntimeException naming the
    // file when it cannot be read.
    static QString ReadText(const QString &relative);

    // An empty text returns to the folder beside the executable.
    static void SetDirectoryOverride(const QString &directory);

private:
    static QString &overrideDirectory();
};
