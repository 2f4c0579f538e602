/*
 * Converts between colours and the hex and rgba texts of web pages, keeping the colour's own alpha
 * convention where 0 is opaque, and tracks the desktop's dark mode for registered listeners. The
 * first kept listener connects to the appearance's change signal once. Later changes are compared
 * with a cached value, and only a real switch calls the listeners, skipping and then pruning those
 * whose owner is gone. Until a listener is kept, the dark mode is read live on each query.
 */
#include "webhost/TesseraColors.h"

#include "framework/Appearance.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace {

// Reads a leading number as the platform's lenient number reading does:
// blanks around it do not count, anything after it is ignored, no number
// reads as 0.
double leadingNumber(const QString &text)
{
    // Example: " 12.5px" reads 12.5 and "-3" reads -3, while "abc" or a lone "-" reads 0 because
    // the part taken does not convert.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) {
        ++end;
    }
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (!point && t[end] == QLatin1Char('.')))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

// Text that is not hex, such as "zz", gives 0, so a bad pair becomes a zero channel.
int hexValue(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    return ok ? value : 0;
}

// Truncates toward zero, then bounds to 0..255: 127.9 gives 127, -3.7 gives 0 and 300 gives 255.
int clampChannel(double value)
{
    const double truncated = std::trunc(value);
    return int(qBound(0.0, truncated, 255.0));
}

QString twoHexDigits(int value)
{
    // Upper case and zero-padded to two places: 10 gives "0A".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

Color TesseraColors::FromHex(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    // Counts code points, not UTF-16 units, to pick the form.
    const QList<uint> codePoints = digits.toUcs4();
    switch (codePoints.size()) {
    // Each digit is doubled, so "#f80" reads as ff, 88 and 00: 255, 136, 0, opaque.
    case 3: {
        auto doubled = [&](int i) {
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoints[i]), 1);
            return hexValue(one + one);
        };
        return Color(doubled(0), doubled(1), doubled(2), 0);
    }
    case 6:
        return Color(hexValue(digits.mid(0, 2)), hexValue(digits.mid(2, 2)),
                     hexValue(digits.mid(4, 2)), 0);
    case 8:
        return Color(hexValue(digits.mid(0, 2)), hexValue(digits.mid(2, 2)),
                     hexValue(digits.mid(4, 2)), hexValue(digits.mid(6, 2)));
    default:
        return Color(0, 0, 0, 0);
    }
}

Color TesseraColors::FromRGBAString(const QString &text)
{
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    if (open <= 0 && close <= 0) {
        return Color(0, 0, 0, 0);
    }
    QString inner;
    if (open >= 0) {
        inner = text.mid(open + 1);
        const int nextOpen = inner.indexOf(QLatin1Char('('));
        if (nextOpen >= 0) {
            inner.truncate(nextOpen);
        }
        const int innerClose = inner.indexOf(QLatin1Char(')'));
        if (innerClose >= 0) {
            inner.truncate(innerClose);
        }
    }
    const QStringList parts = inner.split(QLatin1Char(','));
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    if (parts.size() >= 3) {
        red = clampChannel(leadingNumber(parts[0]));
        green = clampChannel(leadingNumber(parts[1]));
        blue = clampChannel(leadingNumber(parts[2]));
    }
    if (parts.size() >= 4) {
        // The fourth part is a CSS opacity, turned into the colour's inverse alpha: 0.5 gives 255
        // - 127.5, truncated to 127. With only three parts the colour stays opaque.
        const double opacity = leadingNumber(parts[3]);
        alpha = clampChannel(255.0 - 255.0 * opacity);
    }
    return Color(red, green, blue, alpha);
}

QString TesseraColors::toHex(const Color &color)
{
    // Opaque colours drop the alpha pair, and FromHex reads both forms back to the same colour.
    if (color.Alpha() != 0) {
        return toHex8(color);
    }
    return QLatin1Char('#') + twoHexDigits(color.Red()) + twoHexDigits(color.Green())
           + twoHexDigits(color.Blue());
}

QString TesseraColors::toHex8(const Color &color)
{
    return QLatin1Char('#') + twoHexDigits(color.Red()) + twoHexDigits(color.Green())
           + twoHexDigits(color.Blue()) + twoHexDigits(color.Alpha());
}

QString TesseraColors::toRGBAStringWeb(const Color &color)
{
    // Alpha 0 gives 1.00, and alpha 127 gives 1 - 0.498, written as 0.50.
    const double opacity = 1.0 - color.Alpha() / 255.0;
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.Red())
        .arg(color.Green())
        .arg(color.Blue())
        .arg(QString::number(opacity, 'f', 2));
}

// Appearance --------------------------------------------------------------

bool TesseraColors::Windows::mIsDarkMode = false;
bool TesseraColors::Windows::mWatching = false;

QList<TesseraColors::Windows::Listener> &TesseraColors::Windows::themeDelegates()
{
    static QList<Listener> listeners;
    return listeners;
}

QMetaObject::Connection &TesseraColors::Windows::watchConnection()
{
    static QMetaObject::Connection connection;
    return connection;
}

bool TesseraColors::Windows::readDarkMode()
{
    return Appearance::Instance().IsDarkMode();
}

bool TesseraColors::Windows::IsDarkMode()
{
    if (mWatching) {
        return mIsDarkMode;
    }
    return readDarkMode();
}

void TesseraColors::Windows::AppearanceListenerAdd(QObject *owner, AppearanceChanged listener)
{
    // The cache is refreshed even for a null listener, which is then not kept.
    mIsDarkMode = IsDarkMode();
    if (!listener) {
        return;
    }
    themeDelegates().append(Listener{owner, owner != nullptr, listener});
    // Called at once, with the present appearance already cached.
    listener();
    // Connects only for the first kept listener; later registrations share that one connection.
    if (!mWatching) {
        watchConnection() =
            QObject::connect(&Appearance::Instance(), &Appearance::Changed, &themeRefresh);
        mWatching = true;
    }
}

void TesseraColors::Windows::themeRefresh()
{
    const bool dark = readDarkMode();
    // A signal that leaves the mode as cached calls no listener.
    if (dark == mIsDarkMode) {
        return;
    }
    mIsDarkMode = dark;
    invokeDelegates();
}

void TesseraColors::Windows::invokeDelegates()
{
    // Listeners registered during this notification wait for the next one.
    const int last = int(themeDelegates().size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // Copy: a listener may register another, which can move the list.
        const Listener listener = themeDelegates().at(i);
        if (listener.HasOwner && listener.Owner.isNull()) {
            continue;
        }
        listener.Call();
    }
    // Listeners of destroyed owners are never called again; drop them.
    themeDelegates().removeIf(
        [](const Listener &l) { return l.HasOwner && l.Owner.isNull(); });
}

quint32 TesseraColors::Windows::ColorToInt(const Color &color)
{
    // Red goes in the low byte, green in the next and blue in the third: red 1, green 2, blue 3
    // gives 197121 (0x030201).
    return quint32(color.Red()) + 256u * quint32(color.Green()) + 65536u * quint32(color.Blue());
}

Color TesseraColors::Windows::BackgroundWindow()
{
    if (IsDarkMode()) {
        // In dark mode the background is black, not the palette's window colour.
        return Color(0, 0, 0, 0);
    }
    return Color::FromQColor(QGuiApplication::palette().color(QPalette::Window));
}

Color TesseraColors::Windows::TextWindow()
{
    return Color::FromQColor(QGuiApplication::palette().color(QPalette::ButtonText));
}

Color TesseraColors::Windows::Immersive::ColorFromValue(quint32 value)
{
    // The top byte is opacity, so it is inverted into the colour's alpha: 0xFF0000FF gives red 255
    // with alpha 0, opaque.
    return Color(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF),
                 255 - int((value >> 24) & 0xFF));
}

void TesseraColors::Windows::ResetForTesting()
{
    // Disconnecting lets the next registration connect afresh instead of adding a second
    // connection.
    QObject::disconnect(watchConnection());
    themeDelegates().clear();
    mWatching = false;
    mIsDarkMode = false;
}
