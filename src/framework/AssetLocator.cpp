#include "framework/AssetLocator.h"

#include <QCoreApplication>
#include <QDir>

QString &AssetLocator::overrideDirectory()
{
    static QString directory;
    return directory;
}

QString AssetLocator::Directory()
{
    if (!overrideDirectory().isEmpty()) {
        return overrideDirectory();
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

QString AssetLocator::Path(const QString &relative)
{
    return QDir(Directory()).filePath(relative);
}

void AssetLocator::SetDirectoryOverride(const QString &directory)
{
    overrideDirectory() = directory;
}
