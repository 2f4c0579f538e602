#include "webhost/PageTextScheme.h"

#include "framework/SecretKey.h"

#include <QBuffer>
#include <QHash>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace {

// The kept texts by key, as UTF-8, the form they are served in.
QHash<QString, QByteArray> &kept()
{
    static QHash<QString, QByteArray> sKept;
    return sKept;
}

} // namespace

const QByteArray &PageTextScheme::Name()
{
    static const QByteArray sName = QByteArrayLiteral("pageloom-text");
    return sName;
}

void PageTextScheme::Register()
{
    LocalScheme::Register(Name());
}

void PageTextScheme::InstallOn(QWebEngineProfile *profile)
{
    LocalScheme::InstallOn(profile, Name(), [](QWebEngineProfile *owner) {
        return new PageTextScheme(owner);
    });
}

QString PageTextScheme::Keep(const QString &text)
{
    QString key = SecretKey::New();
    while (kept().contains(key)) {
        key = SecretKey::New();
    }
    // The reading strips one byte-order mark: this one, never the text's own.
    kept().insert(key, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8());
    return key;
}

void PageTextScheme::Drop(const QStringList &keys)
{
    for (const QString &key : keys) {
        kept().remove(key);
    }
}

bool PageTextScheme::Holds(const QString &key)
{
    return kept().contains(key);
}

QString PageTextScheme::Reading(const QString &key)
{
    return QStringLiteral("pageloomText('") + key + QStringLiteral("')");
}

QString PageTextScheme::PageScript()
{
    // A synchronous request, so the script goes on with the text in hand,
    // before any later script of the host runs.
    return QStringLiteral("window.pageloomText = function (key) {"
                          "  var request = new XMLHttpRequest();"
                          "  request.open('GET', '%1:' + key, false);"
                          "  request.send();"
                          "  if (request.status !== 200) {"
                          "    throw new Error('The host holds no text ' + key + '.');"
                          "  }"
                          "  return request.responseText;"
                          "};")
        .arg(QString::fromLatin1(Name()));
}

void PageTextScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const auto found = kept().constFind(job->requestUrl().path());
    if (job->requestMethod() != QByteArrayLiteral("GET") || found == kept().constEnd()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *buffer = new QBuffer(job);
    buffer->setData(*found);
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/plain;charset=utf-8"), buffer);
}
