/*
 * Registers a scheme with the engine once and installs its handler on a profile once, leaving any
 * earlier registration or handler as it is.
 */
#include "webhost/LocalScheme.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

void LocalScheme::Register(const QByteArray &name)
{
    // An unknown name gives back a scheme with a different name, so a match means the scheme is
    // registered already.
    if (QWebEngineUrlScheme::schemeByName(name).name() == name) {
        return;
    }
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local: pages from the network cannot load from it.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void LocalScheme::InstallOn(QWebEngineProfile *profile, const QByteArray &name,
                            const std::function<LocalScheme *(QWebEngineProfile *)> &make)
{
    if (profile == nullptr || profile->urlSchemeHandler(name) != nullptr) {
        return;
    }
    profile->installUrlSchemeHandler(name, make(profile));
}
