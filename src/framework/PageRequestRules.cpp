/*
 * Decide settles frames first through FrameShows. It then lets the page's own requests and in-page
 * schemes through, and allows web requests only as GET pictures. For a local picture it asks
 * PictureFile for the real path inside the picture folder, and loads that path instead when it
 * differs from the one asked for.
 */
#include "framework/PageRequestRules.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// The added slash keeps /a/bc from counting as inside /a/b, and keeps the folder itself from
// counting as inside.
bool isInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

// By its bytes, never by its name.
bool isPictureOrFilm(const QString &path)
{
    static const QMimeDatabase types;
    const QString type = types.mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
    return type.startsWith(QLatin1String("image/")) || type.startsWith(QLatin1String("video/"))
           || type.startsWith(QLatin1String("audio/"));
}

// Schemes of the engine's own that fetch nothing from outside the page.
bool isInPage(const QString &scheme)
{
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob")
           || scheme == QLatin1String("about");
}

} // namespace

std::optional<QString> PageRequestRules::PictureFile(const QString &path, const QString &pageFolder,
                                                     const QString &pictureFolder)
{
    // Empty when the folder does not exist; resolving links here lets the containment tests
    // compare real paths.
    const QString folder = QFileInfo(pictureFolder).canonicalFilePath();
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    QString wanted = QDir::cleanPath(path);
    // A path outside the folder is read as named relative to the page's temporary file:
    // /tmp/x/img/a.png with pageFolder /tmp/x becomes folder/img/a.png.
    if (!isInside(wanted, folder)) {
        wanted = QDir::cleanPath(folder + QLatin1Char('/') + QDir(pageFolder).relativeFilePath(path));
    }
    const QFileInfo file(wanted);
    const QString real = file.canonicalFilePath();
    // The resolved path is tested again, so a link or .. cannot lead out of the folder.
    if (real.isEmpty() || !isInside(real, folder) || !QFileInfo(real).isFile()
        || !isPictureOrFilm(real)) {
        return std::nullopt;
    }
    return real;
}

bool PageRequestRules::FrameShows(const QUrl &url)
{
    // A document in a frame runs scripts of its own, reports where it
    // stands on the page, and one of the page's own origin would reach
    // its bridge.
    return url == QUrl(QStringLiteral("about:blank"));
}

PageRequestRules::Decision PageRequestRules::Decide(const Request &request, const QString &pageFolder,
                                                    const QString &pictureFolder)
{
    if (request.What == Kind::Frame) {
        return {FrameShows(request.Url), {}};
    }
    if (request.Own) {
        return {true, {}};
    }
    const QString scheme = request.Url.scheme().toLower();
    if (isInPage(scheme)) {
        return {true, {}};
    }
    const bool picture = request.What == Kind::Picture && request.Method == "GET";
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return {picture, {}};
    }
    if (!picture || !request.Url.isLocalFile() || pictureFolder.isEmpty()) {
        return {false, {}};
    }
    const QString path = request.Url.toLocalFile();
    const std::optional<QString> file = PictureFile(path, pageFolder, pictureFolder);
    if (!file) {
        return {false, {}};
    }
    // Otherwise the request is sent to the very file that was checked.
    if (*file == path) {
        return {true, {}};
    }
    return {true, QUrl::fromLocalFile(*file)};
}
