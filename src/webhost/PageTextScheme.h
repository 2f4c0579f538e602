#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "webhost/LocalScheme.h"

class QWebEngineProfile;

// Long texts the host hands to its pages beside a script instead of inside
// it. The engine keeps the source text of the scripts it runs: for a while
// after each, and for the page's whole life while its debugger is attached,
// so a body sent inside one stayed in the page's process after each Open.
// The host keeps the text under a random key; the script reads it with
// pageloomText(key), a synchronous request to this scheme, which keeps the
// order of the host's scripts.
class PageTextScheme : public LocalScheme
{
    Q_OBJECT

public:
    static const QByteArray &Name();
    // Makes the scheme known to the engine: once, before the application
    // object exists.
    static void Register();
    // Serves the scheme to the profile's pages; once for each profile.
    static void InstallOn(QWebEngineProfile *profile);

    // Keeps the text until it is dropped; answers its key.
    static QString Keep(const QString &text);
    // Forgets the texts of the keys; keys no longer kept are passed over.
    static void Drop(const QStringList &keys);
    static bool Holds(const QString &key);
    // The script expression whose value is the text kept under key.
    static QString Reading(const QString &key);
    // The page side, run in the main frame at document creation: defines
    // pageloomText(key), which answers the text or throws when it is not
    // kept.
    static QString PageScript();

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    explicit PageTextScheme(QObject *parent) : LocalScheme(parent) {}
};
