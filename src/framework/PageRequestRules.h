#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// What a page showing a person's content may load, request by request: its
// own document and assets, pictures and films from the web, and pictures and films in
// the folder of the page that was opened, which a relative address stands
// for there while the page is shown from a temporary file elsewhere.
// Nothing else leaves the page or comes from the disk, whatever the page
// asks for: no style sheet, font or script from the web, no other file,
// nothing reached through "..", a link or a file whose content is no
// picture or film. A frame shows no document at all, from the web, the disk
// or the page itself: it stays empty, its address kept for saving.
class PageRequestRules
{
public:
    enum class Kind { Picture, Frame, Other };

    struct Request {
        QUrl Url;
        Kind What = Kind::Other;
        QByteArray Method = "GET";
        // The page's own document or one of its own assets, which always
        // load.
        bool Own = false;
    };

    struct Decision {
        bool Allowed = false;
        // When valid, the request loads this address instead.
        QUrl Instead;
    };

    // Whether a frame may show the document at url: only the empty one it
    // starts with. The one rule for frames, for their requests and their
    // navigations alike.
    static bool FrameShows(const QUrl &url);

    // pageFolder: the folder of the page's temporary file; pictureFolder:
    // the folder of the opened page, empty when there is none.
    static Decision Decide(const Request &request, const QString &pageFolder,
                           const QString &pictureFolder);

    // The real path of the picture or film that path asks for: path itself
    // when it lies in pictureFolder, else path taken relative to pageFolder
    // and read in pictureFolder. Empty unless it is a file inside
    // pictureFolder (links followed) whose content is a picture or film.
    static std::optional<QString> PictureFile(const QString &path, const QString &pageFolder,
                                              const QString &pictureFolder);
};
