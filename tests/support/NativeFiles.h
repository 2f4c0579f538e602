#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A folder's contents by the system's own names: the file layer of the
// framework passes over names that are not UTF-8, and cannot remove them.
// Names are as FileName carries them.
class NativeFiles
{
public:
    // The names in a folder, sorted, without "." and "..".
    static QStringList Entries(const QString &folder);
    // A folder and everything in it; true when it is gone.
    static bool RemoveTree(const QString &folder);
};

// A temporary folder that goes whole, whatever names it came to hold.
class NativeTemporaryDir : public QTemporaryDir
{
public:
    ~NativeTemporaryDir() { NativeFiles::RemoveTree(path()); }
};
