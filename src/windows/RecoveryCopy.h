#pragma once

#include "framework/TemporaryFolders.h"
#include "windows/DocumentFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The page kept for the person when the program must end with changes that
// are not saved: one file for each running program in the user's state
// folder, which a later start offers back. A run that ends as it should
// removes its own.
class RecoveryCopy
{
public:
    // $XDG_STATE_HOME/pageloom, else ~/.local/state/pageloom.
    static QString Folder();
    // This process's copy.
    static QString OwnPath();

    // Replaces this process's copy with the whole document, the state of
    // the template switch and the folder whose pictures the page shows
    // (empty: none), whole or not at all; the folder is made where missing,
    // open to its owner alone.
    static DocumentFile::Result Write(const QString &document, bool includeTemplate,
                                      const QString &pictureFolder = QString());
    static void RemoveOwn();
    static void Discard(const QString &path);

    struct Kept {
        QString Path;
        QDateTime Written;
    };
    // The copies of runs that ended without removing theirs, newest first;
    // none of a program that still runs.
    static QList<Kept> LeftBehind(
        const TemporaryFolders::ProcessStart &processStart = TemporaryFolders::SystemProcessStart);
    // Makes a kept copy this process's own, so that it goes once this run
    // ends as it should, and reads it.
    static DocumentFile::Result TakeOver(const QString &path);

    // What a copy's text holds: the document, whether the template was
    // included, and the folder of the page's pictures. A copy that does not
    // say (written before the switch was kept) holds the whole page, and
    // comes back with the switch on, which saves all of it; one that names
    // no folder shows no pictures from the disk.
    struct Page {
        QString Document;
        bool IncludeTemplate = true;
        QString PictureFolder;
    };
    static Page PageOf(const QString &text);
};
