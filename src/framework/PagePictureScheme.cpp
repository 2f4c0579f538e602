#include "framework/PagePictureScheme.h"

#include "framework/MonotonicClock.h"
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

#include <algorithm>

namespace {

struct Showing {
    // The files the guard named, with their type once one was served.
    QHash<QString, QByteArray> Files;
    // What it was served, each request apart.
    qint64 Bytes = 0;
    int Served = 0;
    std::function<void()> Withheld;
    bool Told = false;
    // Whether the page was turned away from a picture since it was last
    // asked to name its pictures again, or said more may want naming; and
    // whether it is being asked now.
    bool TurnedAway = false;
    PagePictureScheme::AskAgain AskAgain;
    bool Asking = false;
    // Requests admitted and on their way here, and when the last came (or
    // the first was admitted).
    int OnTheirWay = 0;
    qint64 LastCame = 0;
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
// How long none may come before those on their way count as given up.
constexpr qint64 kOnTheirWayForMs = 10000;

qint64 nowMs()
{
    return static_cast<qint64>(MonotonicClock::Microseconds() / 1000);
}

// The requests on their way, waiting and under way.
int inFlight()
{
    int onTheirWay = 0;
    const qint64 now = nowMs();
    for (Showing &showing : showings()) {
        // Requests a page gave up on their way never come: once none has
        // come for a while, those still counted on their way are gone.
        if (showing.OnTheirWay > 0 && now - showing.LastCame > kOnTheirWayForMs) {
            showing.OnTheirWay = 0;
        }
        onTheirWay += showing.OnTheirWay;
    }
    return onTheirWay + static_cast<int>(waiting().size()) + sUnderWay;
}

// How long before a page with pictures that may want naming again is asked
// again, when no request is under way.
constexpr int kRetryMs = 100;
bool sRetryScheduled = false;
PagePictureScheme::Bounds sPerShowing = PagePictureScheme::kPerShowing;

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

QString PagePictureScheme::Open(std::function<void()> withheld, AskAgain askAgain)
{
    QString key = SecretKey::New();
    while (showings().contains(key)) {
        key = SecretKey::New();
    }
    Showing &showing = showings()[key];
    showing.Withheld = std::move(withheld);
    showing.AskAgain = std::move(askAgain);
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

bool PagePictureScheme::Admit(const QString &key)
{
    auto showing = showings().find(key);
    if (showing == showings().end()) {
        return true;
    }
    if (inFlight() < kInFlightAtMost) {
        if (showing->OnTheirWay++ == 0) {
            showing->LastCame = nowMs();
        }
        return true;
    }
    showing->TurnedAway = true;
    askAgainLater();
    return false;
}

PagePictureScheme::Bounds PagePictureScheme::PerShowing()
{
    return sPerShowing;
}

void PagePictureScheme::SetPerShowingForTesting(Bounds bounds)
{
    sPerShowing = bounds;
}

void PagePictureScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QString path = job->requestUrl().path();
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString key = path.left(slash);
    auto showing = showings().find(key);
    const QString file = slash < 0 ? QString() : path.mid(slash);
    // Admitted, it reached us.
    if (showing != showings().end() && showing->OnTheirWay > 0) {
        --showing->OnTheirWay;
        showing->LastCame = nowMs();
    }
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
    if (showing->Bytes + info.size() > sPerShowing.Bytes || showing->Served >= sPerShowing.Files) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        if (!showing->Told && showing->Withheld) {
            showing->Told = true;
            // Not inside the engine's call.
            QTimer::singleShot(0, QCoreApplication::instance(), showing->Withheld);
        }
        return;
    }
    showing->Bytes += info.size();
    ++showing->Served;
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
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                serveWaiting();
                askAgainWhileRoom();
            });
        });
        next.Job->reply(type, file);
    }
}

void PagePictureScheme::askAgainWhileRoom()
{
    // The room goes to one page at a time; a page served all the pictures
    // it may hold has every one it names again refused.
    const auto showing = std::find_if(showings().begin(), showings().end(), [](const Showing &candidate) {
        return candidate.TurnedAway && !candidate.Asking && candidate.AskAgain
               && candidate.Served < sPerShowing.Files;
    });
    if (showing == showings().end()) {
        return;
    }
    // Half the bound free first: a page asked again fills it at once.
    const int room = kInFlightAtMost - inFlight();
    if (room < kInFlightAtMost / 2) {
        // Those on their way may never come.
        askAgainLater();
        return;
    }
    showing->TurnedAway = false;
    showing->Asking = true;
    showing->AskAgain(room, [key = showing.key()](bool more) {
        auto asked = showings().find(key);
        if (asked == showings().end()) {
            return;
        }
        asked->Asking = false;
        asked->TurnedAway = asked->TurnedAway || more;
        if (asked->TurnedAway) {
            askAgainLater();
        }
    });
}

void PagePictureScheme::askAgainLater()
{
    // A request under way asks again as it ends.
    if (sUnderWay == 0 && !sRetryScheduled) {
        sRetryScheduled = true;
        QTimer::singleShot(kRetryMs, QCoreApplication::instance(), [] {
            sRetryScheduled = false;
            askAgainWhileRoom();
        });
    }
}
