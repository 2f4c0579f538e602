/*
 * Resolves asset paths against one folder, the override when it is not empty and otherwise
 * "assets" beside the executable, and reads text assets from it. The override lives in one static
 * string shared by all calls.
 */
#include "framework/AssetLocator.h"

#include "framework/RuntimeException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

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
    // An executable in /opt/app/bin gives /opt/app/bin/assets.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

QString AssetLocator::Path(const QString &relative)
{
    // QDir::filePath returns an absolute path unchanged, so only relative names are joined to the
    // folder.
    return QDir(Directory()).filePath(relative);
}

QString AssetLocator::ReadText(const QString &relative)
{
    QFile file(Path(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        throw RuntimeException(QStringLiteral("A page asset is missing: ") + file.fileName());
    }
    // The file is read whole; bytes that are not valid UTF-8 are replaced, not reported.
    return QString::fromUtf8(file.readAll());
}

void AssetLocator::SetDirectoryOverride(const QString &directory)
{
    overrideDirectory() = directory;
}
