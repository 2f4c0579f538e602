#include "framework/Appearance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {

const char kPortalService[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kPortalSettings[] = "org.freedesktop.portal.Settings";
const char kAppearanceGroup[] = "org.freedesktop.appearance";
const char kColorSchemeKey[] = "color-scheme";

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        QDBusVariant inner;
        value.value<QDBusArgument>() >> inner;
        value = inner.variant();
    }
    return value;
}

std::optional<bool> schemeIsDark(const QVariant &raw)
{
    bool ok = false;
    const uint scheme = unwrap(raw).toUInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // 1 prefers dark, 2 prefers light, 0 has no preference.
    if (scheme == 1) {
        return true;
    }
    if (scheme == 2) {
        return false;
    }
    return std::nullopt;
}

} // namespace

Appearance &Appearance::Instance()
{
    static Appearance *instance = new Appearance();
    return *instance;
}

Appearance::Appearance()
{
    if (qGuiApp != nullptr) {
        qGuiApp->installEventFilter(this);
    }
    connectPortal();
}

void Appearance::connectPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kPortalService), QLatin1String(kPortalPath),
        QLatin1String(kPortalSettings), QStringLiteral("Read"));
    call << QLatin1String(kAppearanceGroup) << QLatin1String(kColorSchemeKey);
    // Start-up must not hang on a portal that does not answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        mPortalDark = schemeIsDark(reply.arguments().constFirst());
    }
    bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                QLatin1String(kPortalSettings), QStringLiteral("SettingChanged"), this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void Appearance::portalSettingChanged(const QString &group, const QString &key,
                                      const QDBusVariant &value)
{
    if (group != QLatin1String(kAppearanceGroup) || key != QLatin1String(kColorSchemeKey)) {
        return;
    }
    mPortalDark = schemeIsDark(value.variant());
    emit Changed();
}

bool Appearance::paletteIsDark() const
{
    if (qGuiApp == nullptr) {
        return false;
    }
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool Appearance::IsDarkMode() const
{
    if (mOverride.has_value()) {
        return *mOverride;
    }
    if (mPortalDark.has_value()) {
        return *mPortalDark;
    }
    return paletteIsDark();
}

void Appearance::SetOverride(std::optional<bool> dark)
{
    mOverride = dark;
    emit Changed();
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    // The platform theme reaches the application as a new palette.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        emit Changed();
    }
    return QObject::eventFilter(watched, event);
}
