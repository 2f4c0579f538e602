/*
 * Keeps one recovery copy of the page for each running process, in a per-user state folder, named
 * after the process id. Write puts two comment lines ahead of the document: the template switch
 * state, then the percent-encoded picture folder when there is one. PageOf takes those lines back
 * off the text. LeftBehind lists other processes' copies that IsLeftBehind accepts, newest first.
 * TakeOver renames one of them to this process's name before reading it, so the RemoveOwn call at
 * a normal end deletes it too.
 */
#include "windows/RecoveryCopy.h"

#include "framework/EndOfLine.h"
#include "framework/FileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

// OwnPath builds names from these two, and LeftBehind filters by them; the pattern in LeftBehind
// spells them out again and must stay in step.
const QString kPrefix = QStringLiteral("recovery-");
const QString kSuffix = QStringLiteral(".html");

// The copy's first line, before the page; a comment keeps the copy a page
// that a browser opens as it is.
QString switchLine(bool includeTemplate)
{
    return QStringLiteral("<!-- pageloom template switch: ")
           + (includeTemplate ? QStringLiteral("on") : QStringLiteral("off"))
           + QStringLiteral(" -->") + EndOfLine::Native();
}

// Each missing folder on the way, open to its owner alone: the copies hold
// the person's pages.
bool makeFolder(const QString &folder)
{
    const QByteArray path = FileName::Native(folder);
    // The search starts at index 1, so a leading '/' is not taken as an empty step. For
    // "/home/a/.local/state/pageloom" it makes "/home", then "/home/a", and so on up to the whole
    // path, which is the step once no slash is left.
    for (qsizetype slash = path.indexOf('/', 1); ; slash = path.indexOf('/', slash + 1)) {
        const QByteArray step = slash < 0 ? path : path.left(slash);
        // A step that already exists passes. On failure errno is left untouched for Write to
        // report, so nothing may run between this return and Failure(errno).
        if (::mkdir(step.constData(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash < 0) {
            return true;
        }
    }
}

// The line after it when the page shows the pictures of a folder: the
// folder's bytes percent-encoded, so that any name, "-->" or a line break
// in it included, stays within the comment.
const QString kFolderStart = QStringLiteral("<!-- pageloom picture folder: ");
const QString kCommentEnd = QStringLiteral(" -->");

QString folderLine(const QString &folder)
{
    // With no folder there is no line, and PageOf returns an empty PictureFolder.
    if (folder.isEmpty()) {
        return QString();
    }
    // The percent-encoding leaves only ASCII, so fromLatin1 loses nothing. '>' and line breaks are
    // encoded, so a name holding "-->" becomes "--%3E" and cannot close the comment early.
    return kFolderStart + QString::fromLatin1(FileName::Native(folder).toPercentEncoding())
           + kCommentEnd + EndOfLine::Native();
}

} // namespace

QString RecoveryCopy::Folder()
{
    // A relative value is no valid setting and is passed over.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An empty or relative XDG_STATE_HOME falls back to the home folder.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return base + QStringLiteral("/pageloom");
}

QString RecoveryCopy::OwnPath()
{
    // For pid 4242 this gives ".../pageloom/recovery-4242.html".
    return Folder() + QLatin1Char('/') + kPrefix
           + QString::number(QCoreApplication::applicationPid()) + kSuffix;
}

DocumentFile::Result RecoveryCopy::Write(const QString &document, bool includeTemplate,
                                        const QString &pictureFolder)
{
    if (!makeFolder(Folder())) {
        return DocumentFile::Failure(errno);
    }
    // The switch line comes first and the folder line second, which is the order PageOf reads them
    // in.
    return DocumentFile::Write(OwnPath(), DocumentFile::Encode(switchLine(includeTemplate)
                                                               + folderLine(pictureFolder)
                                                               + document));
}

void RecoveryCopy::RemoveOwn()
{
    Discard(OwnPath());
}

void RecoveryCopy::Discard(const QString &path)
{
    std::remove(FileName::Native(path).constData());
}

QList<RecoveryCopy::Kept> RecoveryCopy::LeftBehind(
    const TemporaryFolders::ProcessStart &processStart)
{
    // The wildcard also matches names such as "recovery-x.html"; this pattern admits digits only,
    // so those are skipped.
    static const QRegularExpression sName(QStringLiteral("^recovery-(\\d+)\\.html$"));
    const qint64 self = QCoreApplication::applicationPid();
    QList<Kept> kept;
    const QFileInfoList entries = QDir(Folder()).entryInfoList(
        {kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = sName.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink()) {
            continue;
        }
        const qint64 pid = match.captured(1).toLongLong();
        // Own copy is skipped. Otherwise TemporaryFolders::IsLeftBehind decides, from the start
        // time that processStart gives for whichever process now holds that pid, and the file's
        // modification time.
        if (pid == self || !TemporaryFolders::IsLeftBehind(processStart(pid), entry.lastModified())) {
            continue;
        }
        kept.append({entry.absoluteFilePath(), entry.lastModified()});
    }
    return kept;
}

DocumentFile::Result RecoveryCopy::TakeOver(const QString &path)
{
    // The rename puts the kept copy under this process's name, replacing any copy this process
    // already had. A failed rename leaves both files in place.
    if (std::rename(FileName::Native(path).constData(), FileName::Native(OwnPath()).constData())
        != 0) {
        return DocumentFile::Failure(errno);
    }
    return DocumentFile::Read(OwnPath());
}

RecoveryCopy::Page RecoveryCopy::PageOf(const QString &text)
{
    // Default for a copy without a switch line: the whole text is the document, the switch is on,
    // and there is no folder.
    Page page{text, true, QString()};
    for (const bool includeTemplate : {true, false}) {
        const QString line = switchLine(includeTemplate);
        if (text.startsWith(line)) {
            page = {text.mid(line.size()), includeTemplate, QString()};
            break;
        }
    }
    // An unchanged size means no switch line was found; a folder line is only looked for right
    // after one.
    if (page.Document.size() == text.size() || !page.Document.startsWith(kFolderStart)) {
        return page;
    }
    // Percent-encoding keeps " -->" out of the folder, so the first match ends the folder line.
    // Without one, the line stays in the document.
    const qsizetype end = page.Document.indexOf(kCommentEnd + EndOfLine::Native());
    if (end < 0) {
        return page;
    }
    const QStringView encoded = QStringView(page.Document).mid(
        kFolderStart.size(), end - kFolderStart.size());
    page.PictureFolder =
        FileName::FromNative(QByteArray::fromPercentEncoding(encoded.toLatin1()));
    // Drops the folder line, e.g. with end at 40: 40 + 4 + the length of the native line end.
    page.Document = page.Document.mid(end + kCommentEnd.size() + EndOfLine::Native().size());
    return page;
}
