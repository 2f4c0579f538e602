#pragma once

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>
#include <functional>

class QWebEngineProfile;

// The base of the address schemes of our own that the editor pages load
// from memory: only local pages may load from them.
class LocalScheme : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

protected:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Makes the scheme known to the engine: once, before the application
    // object exists.
    static void Register(const QByteArray &name);
    // Serves the scheme to the profile's pages with the handler that make
    // gives for the profile, unless it is served already.
    static void InstallOn(QWebEngineProfile *profile, const QByteArray &name,
                          const std::function<LocalScheme *(QWebEngineProfile *)> &make);
};
