#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <functional>

class QWebEngineProfile;

// Serves the pictures and films beside an opened page to the pages that show
// it, under an address scheme of our own, within bounds: a few files at once
// whatever the pages ask for (the engine reads a local file as soon as a page
// names it, and keeps a buffer of shared memory for each file under way), and
// no more bytes for one showing than a page may hold. A page that names
// thousands of pictures beside it opens, shows those within the bound, and
// leaves the machine's memory alone.
//
// The engine gives every request of the scheme a pipe of shared memory, and
// with it a descriptor of the program's, as soon as it starts, before the
// request reaches us: a page naming thousands at once would use up the
// program's descriptors, and every file opened after them (a Save among
// them) would fail. So the page's guard admits only a bound of requests on
// their way, waiting and under way: past it a request is turned away before
// it gets a pipe, and once there is room the page is asked to name its
// address again.
//
// A showing is what one page shows of one folder, under a key of its own: a
// new one for each document shown and each folder, so that a picture of one
// is never served for another. The page's guard says which file an address
// stands for (PageRequestRules); only files it named are served, only to the
// showing it named them for.
class PagePictureScheme : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static const QByteArray &Name();
    // Makes the scheme known to the engine: once, before the application
    // object exists. Only local pages may load from it.
    static void Register();
    // Serves the scheme to the profile's pages, once the scheme is known;
    // once for each profile.
    static void InstallOn(QWebEngineProfile *profile);

    // How many files are read at once, whatever the pages; the rest wait.
    static constexpr int kAtOnce = 6;
    // How many requests are on their way, wait or are under way, whatever
    // the pages; the rest are turned away until there is room.
    static constexpr int kInFlightAtMost = 64;
    // What one showing holds at most of the pictures and films from the
    // disk: a page beyond either bound shows no more of them. Bytes, for the
    // memory their content takes; files, for what the engine holds for each
    // shown picture whatever its size, which past some tens of thousands
    // ends the page's renderer.
    struct Bounds {
        qint64 Bytes;
        int Files;
    };
    static constexpr Bounds kPerShowing{qint64(256) << 20, 20000};
    static Bounds PerShowing();
    // Smaller bounds, for a test to reach them with a few pictures.
    static void SetPerShowingForTesting(Bounds bounds);

    // Asks the page to name again, as it named them, at most room of the
    // pictures beside it that failed; done is told whether more may want
    // naming.
    using AskAgain = std::function<void(int room, std::function<void(bool more)> done)>;

    // A new showing; withheld is called once, the first time a file is not
    // served for its bounds; askAgain whenever requests turned away
    // for the bound of waiting ones may come again.
    static QString Open(std::function<void()> withheld, AskAgain askAgain = {});
    // Its files are served no more.
    static void Close(const QString &key);
    // Whether a request of the showing of key for a picture beside its page
    // may come: not while the bound of those on their way, waiting and under
    // way is reached. Then it is turned away, and its page is asked to name
    // it again once there is room.
    static bool Admit(const QString &key);
    // The address that serves file to the showing of key, which may read it
    // from now on.
    static QUrl Address(const QString &key, const QString &file);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    explicit PagePictureScheme(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}
    // Answers waiting requests while fewer than kAtOnce are under way.
    static void serveWaiting();
    // Asks a page that was turned away to name its pictures again, while
    // there is room.
    static void askAgainWhileRoom();
    // Calls askAgainWhileRoom in a moment, once, unless a request under way
    // will call it as it ends.
    static void askAgainLater();
};
