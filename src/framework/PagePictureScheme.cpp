#include "framework/PagePictureScheme.h"

#include "framework/SecretKey.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

struct Showing {
    // The files the guard named, with their type once one was served.
    QHash<QString, QByteArray> Files;
    qint64 Bytes = 0;
    std::function<void()> Withheld;
    bool Told = false;
};

QHash<QString, Showing> &showings()
{
    static QHash<QString, Showing> sShowings;
    return sShowings;
}

struct Waiting {
    QPointer<QWebEngineUrlRequestJob> Job;
    QString Key;
    QString File;
};

QQueue<Waiting> &waiting()
{
    static QQueue<Waiting> sWaiting;
    return sWaiting;
}

int sUnderWay = 0;
qint64 sBytesPerShowing = PagePictureScheme::kBytesPerShowing;

} // namespace

const QByteArray &PagePictureScheme::Name()
{
    static const QByteArray sName = QByteArrayLiteral("pageloom-picture");
    return sName;
}

void PagePictureScheme::Register()
{
    if (QWebEngineUrlScheme::schemeByName(Name()).name() == Name()) {
        return;
    }
    QWebEngineUrlScheme scheme(Name());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local: pages from the network cannot load from it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void PagePictureScheme::InstallOn(QWebEngineProfile *profile)
{
    if (profile == nullptr || profile->urlSchemeHandler(Name()) != nullptr
        || QWebEngineUrlScheme::schemeByName(Name()).name() != Name()) {
        return;
    }
    profile->installUrlSchemeHandler(Name(), new PagePictureScheme(profile));
}

QString PagePictureScheme::Open(std::function<void()> withheld)
{
    QString key = SecretKey::New();
    while (showings().contains(key)) {
        key = SecretKey::New();
    }
    showings()[key].Withheld = std::move(withheld);
    return key;
}

void PagePictureScheme::Close(const QString &key)
{
    showings().remove(key);
}

QUrl PagePictureScheme::Address(const QString &key, const QString &file)
{
    auto showing = showings().find(key);
    if (showing != showings().end() && !showing->Files.contains(file)) {
        showing->Files.insert(file, QByteArray());
    }
    QUrl url;
    url.setScheme(QString::fromLatin1(Name()));
    url.setPath(key + file);
    return url;
}

qint64 PagePictureScheme::BytesPerShowing()
{
    return sBytesPerShowing;
}

void PagePictureScheme::SetBytesPerShowingForTesting(qint64 bytes)
{
    sBytesPerShowing = bytes;
}

void PagePictureScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString path = job->requestUrl().path();
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString key = path.left(slash);
    auto showing = showings().find(key);
    const QString file = slash < 0 ? QString() : path.mid(slash);
    if (job->requestMethod() != QByteArrayLiteral("GET") || showing == showings().end()
        || !showing->Files.contains(file)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QFileInfo info(file);
    if (!info.isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The engine keeps what it read of each address apart, however often
    // one file is named.
    if (showing->Bytes + info.size() > sBytesPerShowing) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        if (!showing->Told && showing->Withheld) {
            showing->Told = true;
            // Not inside the engine's call.
            QTimer::singleShot(0, QCoreApplication::instance(), showing->Withheld);
        }
        return;
    }
    showing->Bytes += info.size();
    waiting().enqueue({job, key, file});
    serveWaiting();
}

void PagePictureScheme::serveWaiting()
{
    static const QMimeDatabase types;
    while (sUnderWay < kAtOnce && !waiting().isEmpty()) {
        const Waiting next = waiting().dequeue();
        if (!next.Job) {
            continue;
        }
        auto showing = showings().find(next.Key);
        if (showing == showings().end()) {
            next.Job->fail(QWebEngineUrlRequestJob::RequestDenied);
            continue;
        }
        auto *file = new QFile(next.File, next.Job);
        if (!file->open(QIODevice::ReadOnly)) {
            next.Job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            continue;
        }
        QByteArray &type = showing->Files[next.File];
        if (type.isEmpty()) {
            type = types.mimeTypeForFile(next.File, QMimeDatabase::MatchContent).name().toLatin1();
        }
        ++sUnderWay;
        // The engine lets a job go once it has read all of it, or gave up.
        connect(next.Job.data(), &QObject::destroyed, QCoreApplication::instance(), [] {
            --sUnderWay;
            QTimer::singleShot(0, QCoreApplication::instance(), &PagePictureScheme::serveWaiting);
        });
        next.Job->reply(type, file);
    }
}
