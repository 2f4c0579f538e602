/*
 * Serves .js and .css files from the asset folder under the scheme's name, and keeps each file's
 * bytes in this handler after the first read. Address checks that a file exists before giving out
 * its URL. requestStarted passes each GET's path to read, which refuses paths that leave the
 * folder and files with any other extension; the request is then answered from a buffer or failed.
 */
#include "webhost/PageAssetScheme.h"

#include "framework/AssetLocator.h"
#include "framework/RuntimeException.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

const QByteArray &PageAssetScheme::Name()
{
    static const QByteArray sName = QByteArrayLiteral("pageloom-asset");
    return sName;
}

void PageAssetScheme::Register()
{
    LocalScheme::Register(Name());
}

void PageAssetScheme::InstallOn(QWebEngineProfile *profile)
{
    LocalScheme::InstallOn(profile, Name(), [](QWebEngineProfile *owner) {
        return new PageAssetScheme(owner);
    });
}

QUrl PageAssetScheme::Url(const QString &relative)
{
    // With path syntax, 'lib/x.js' gives pageloom-asset:lib/x.js, whose path is the relative name
    // that read gets later.
    return QUrl(QString::fromLatin1(Name()) + QLatin1Char(':') + relative);
}

QString PageAssetScheme::Address(const QString &relative)
{
    const QString path = AssetLocator::Path(relative);
    if (!QFileInfo(path).isFile()) {
        // The check at address time makes a missing asset an exception in the host, not a failed
        // load in the page.
        throw RuntimeException(QStringLiteral("A page asset is missing: ") + path);
    }
    return Url(relative).toString(QUrl::FullyEncoded);
}

QByteArray PageAssetScheme::read(const QString &relative, QByteArray &type)
{
    type.clear();
    const QString clean = QDir::cleanPath(relative);
    // cleanPath folds '..' segments: 'a/../../b.js' becomes '../b.js' and is refused, as is any
    // absolute path.
    if (clean.startsWith(QLatin1String("..")) || clean.startsWith(QLatin1Char('/'))) {
        return {};
    }
    if (clean.endsWith(QLatin1String(".js"))) {
        type = QByteArrayLiteral("text/javascript;charset=utf-8");
    } else if (clean.endsWith(QLatin1String(".css"))) {
        type = QByteArrayLiteral("text/css;charset=utf-8");
    } else {
        return {};
    }
    auto cached = mCache.constFind(clean);
    if (cached == mCache.constEnd()) {
        QFile file(AssetLocator::Path(clean));
        if (!file.open(QIODevice::ReadOnly)) {
            // A file that fails to open is not cached, so a later request tries it again.
            type.clear();
            return {};
        }
        cached = mCache.insert(clean, file.readAll());
    }
    return *cached;
}

void PageAssetScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != QByteArrayLiteral("GET")) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QByteArray type;
    const QByteArray data = read(url.path(), type);
    if (type.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The buffer is the job's child and is deleted with the job.
    auto *buffer = new QBuffer(job);
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    job->reply(type, buffer);
}
