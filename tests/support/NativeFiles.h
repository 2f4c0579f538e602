#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// Files by the system's own names, bytes that need not be UTF-8, through
// the system's calls alone: the framework's file layer passes over such
// names and cannot remove them, and the program's own name handling is what
// tests check against these.
class NativeFiles
{
public:
    // The names in a folder, sorted, without "." and "..".
    static QList<QByteArray> Entries(const QString &folder);
    static std::optional<QByteArray> Read(const QByteArray &path);
    // Creates or replaces the file.
    static bool Write(const QByteArray &path, const QByteArray &bytes);
    // A pipe and a socket at path, nodes that are no regular file yet
    // belong to the test alone (a link to a real device would let a faulty
    // save replace that device).
    static bool MakePipe(const QByteArray &path);
    static bool MakeSocket(const QByteArray &path);
    // A folder and everything in it; true when it is gone.
    static bool RemoveTree(const QString &folder);
};

// A temporary folder that goes whole, whatever names it came to hold.
class NativeTemporaryDir : public QTemporaryDir
{
public:
    ~NativeTemporaryDir() { NativeFiles::RemoveTree(path()); }
    // A name in the folder, as the system takes it.
    QByteArray NativePath(const QByteArray &name) const
    {
        return QFile::encodeName(path()) + '/' + name;
    }
};
