#include "support/NativeFiles.h"

#include "framework/FileName.h"

#include <cstdio>
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

QStringList NativeFiles::Entries(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(FileName::Native(folder).constData());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.append(FileName::FromNative(name));
        }
    }
    ::closedir(dir);
    names.sort();
    return names;
}

bool NativeFiles::RemoveTree(const QString &folder)
{
    const QByteArray path = FileName::Native(folder);
    const auto removeOne = [](const char *name, const struct stat *, int, FTW *) {
        return std::remove(name) == 0 ? 0 : -1;
    };
    struct stat info {};
    return ::lstat(path.constData(), &info) != 0
           || ::nftw(path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS) == 0;
}
