#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include "webhost/LocalScheme.h"

class QWebEngineProfile;

// Serves the editor pages' script libraries and style sheets from memory
// under an address scheme of our own, so that a page file holds only what is
// its own and nothing is written again at each start. Each asset is read
// from the asset folder once. Only local pages may load from the scheme,
// and only scripts and style sheets are served.
class PageAssetScheme : public LocalScheme
{
    Q_OBJECT

public:
    static const QByteArray &Name();
    // Makes the scheme known to the engine: once, before the application
    // object exists.
    static void Register();
    // Serves the scheme to the profile's pages; once for each profile.
    static void InstallOn(QWebEngineProfile *profile);
    // The address of an asset, given relative to the asset folder, as the
    // value of an HTML attribute in single quotes. Throws RuntimeException
    // when the asset is missing.
    static QString Address(const QString &relative);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    explicit PageAssetScheme(QObject *parent) : LocalScheme(parent) {}
    static QUrl Url(const QString &relative);
    // The asset's bytes with their type; an empty type when there is none.
    QByteArray read(const QString &relative, QByteArray &type);

    QHash<QString, QByteArray> mCache;
};
