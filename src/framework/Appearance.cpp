/*
 * Works out whether the program should look light or dark and announces possible changes through
 * Changed. IsDarkMode takes, in order, a forced override, the colour scheme the desktop portal
 * reported over the D-Bus session bus, and last the lightness of the desktop palette's window
 * colour. The single instance reads the portal once when built, then listens to its SettingChanged
 * signal and watches application palette changes. Once FollowInApplicationPalette is called, each
 * Changed swaps the application palette between a fixed dark one and the saved desktop one; a flag
 * keeps those swaps from being taken for desktop changes.
 */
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
    // Peels nested QDBusVariant layers until a plain value is left: a variant in a variant around
    // uint 1 ends as 1.
    while (value.canConvert<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    // A layer that arrives still marshalled as a QDBusArgument is read out into one more variant.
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
    // A value that cannot become an unsigned number, such as an empty variant, gives nullopt so
    // the palette decides.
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
    // No preference and any unknown number also give nullopt, so the palette decides.
    return std::nullopt;
}

} // namespace

Appearance &Appearance::Instance()
{
    // Made on the first call and never deleted; every caller gets the same object.
    static Appearance *instance = new Appearance();
    return *instance;
}

Appearance::Appearance()
{
    // Without a GUI application there is no palette to watch, but the portal is still read.
    if (qGuiApp != nullptr) {
        qGuiApp->installEventFilter(this);
    }
    connectPortal();
}

void Appearance::connectPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no session bus mPortalDark stays empty and the palette decides.
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kPortalService), QLatin1String(kPortalPath),
        QLatin1String(kPortalSettings), QStringLiteral("Read"));
    call << QLatin1String(kAppearanceGroup) << QLatin1String(kColorSchemeKey);
    // Start-up must not hang on a portal that does not answer.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    // An error reply or a timeout leaves mPortalDark empty.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        mPortalDark = schemeIsDark(reply.arguments().constFirst());
    }
    // The subscription is made even when the read failed, so a portal that reports a change later
    // still sets the scheme.
    bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                QLatin1String(kPortalSettings), QStringLiteral("SettingChanged"), this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
}

void Appearance::portalSettingChanged(const QString &group, const QString &key,
                                      const QDBusVariant &value)
{
    // SettingChanged reports every setting of every group; only the appearance colour scheme
    // matters here.
    if (group != QLatin1String(kAppearanceGroup) || key != QLatin1String(kColorSchemeKey)) {
        return;
    }
    // Changed is emitted even when the scheme is the same as before.
    mPortalDark = schemeIsDark(value.variant());
    emit Changed();
}

bool Appearance::paletteIsDark() const
{
    if (qGuiApp == nullptr) {
        return false;
    }
    // Judged on the desktop's palette, never on the dark one applied here.
    const QPalette palette = mDesktopPalette.value_or(QGuiApplication::palette());
    // Lightness runs 0 to 255 and below 128 counts as dark: a window of 0x202020 has lightness 32
    // and is dark, a white window has 255 and is light.
    return palette.color(QPalette::Window).lightness() < 128;
}

QPalette Appearance::DarkPalette()
{
    QPalette p;
    const QColor window(0x20, 0x20, 0x20);
    const QColor text(0xE5, 0xE5, 0xE5);
    const QColor disabledText(0x7E, 0x7E, 0x7E);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1B, 0x1B, 0x1B));
    p.setColor(QPalette::AlternateBase, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::ToolTipBase, QColor(0x2E, 0x29, 0x2B));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x8A, 0x8A));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x2E, 0x29, 0x2B));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x3D, 0x3D, 0x3D));
    p.setColor(QPalette::Midlight, QColor(0x34, 0x34, 0x34));
    p.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
    p.setColor(QPalette::Dark, QColor(0x14, 0x14, 0x14));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x25, 0x68, 0xFE));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x4C, 0x8D, 0xFF));
    // Only the three text roles get a greyed disabled form; the other roles keep one colour for
    // every state.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabledText);
    }
    return p;
}

void Appearance::FollowInApplicationPalette()
{
    // A second call does nothing, so the desktop palette is captured once and the connection is
    // not doubled.
    if (mFollowPalette || qGuiApp == nullptr) {
        return;
    }
    mFollowPalette = true;
    // Saved before the first dark palette goes in, so the desktop's palette can be restored and
    // paletteIsDark keeps judging the desktop's own.
    mDesktopPalette = QGuiApplication::palette();
    connect(this, &Appearance::Changed, this, &Appearance::applyPalette);
    applyPalette();
}

void Appearance::applyPalette()
{
    if (!mFollowPalette) {
        return;
    }
    // The flag is up while setPalette runs, so the palette-change event it causes is not taken by
    // eventFilter for a desktop change; without it the dark palette would be saved as the
    // desktop's.
    mApplyingPalette = true;
    QGuiApplication::setPalette(IsDarkMode() ? DarkPalette() : *mDesktopPalette);
    mApplyingPalette = false;
}

bool Appearance::IsDarkMode() const
{
    // An override beats the portal, and the portal beats the palette.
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
    // The platform theme reaches the application as a new palette; the
    // palettes applied here are not news.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange
        && !mApplyingPalette) {
        // When following, the new desktop palette replaces the saved one, and Changed then
        // reapplies the dark one if needed.
        if (mFollowPalette) {
            mDesktopPalette = QGuiApplication::palette();
        }
        emit Changed();
    }
    // The event is never swallowed; it passes on to its usual handling.
    return QObject::eventFilter(watched, event);
}
