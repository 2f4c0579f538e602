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
    // The bytes of pictures and films from the disk that one showing holds
    // at most: a page beyond it shows no more of them.
    static constexpr qint64 kBytesPerShowing = qint64(256) << 20;
    static qint64 BytesPerShowing();
    // A smaller bound, for a test to reach it with a few pictures.
    static void SetBytesPerShowingForTesting(qint64 bytes);

    // A new showing; withheld is called once, the first time a file is not
    // served for the bound.
    static QString Open(std::function<void()> withheld);
    // Its files are served no more.
    static void Close(const QString &key);
    // The address that serves file to the showing of key, which may read it
    // from now on.
    static QUrl Address(const QString &key, const QString &file);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    explicit PagePictureScheme(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}
    // Answers waiting requests while fewer than kAtOnce are under way.
    static void serveWaiting();
};
