#pragma once

#include "framework/Color.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// Colour values to and from the colour texts of web pages, and the desktop's
// light or dark appearance with its change listeners.
class TesseraColors
{
public:
    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (alpha as the colour holds it, 00
    // opaque); every "#" is dropped first. Other lengths give opaque black.
    static Color FromHex(const QString &text);
    // "rgb(r, g, b)" or "rgba(r, g, b, opacity)", opacity as in CSS.
    static Color FromRGBAString(const QString &text);
    // "#RRGGBB" for an opaque colour, else toHex8.
    static QString toHex(const Color &color);
    // "#RRGGBBAA", alpha as the colour holds it.
    static QString toHex8(const Color &color);
    // "rgba(r,g,b,o.oo)" with the CSS opacity.
    static QString toRGBAStringWeb(const Color &color);

    // The appearance, watched for changes once a listener is registered.
    class Windows
    {
    public:
        using AppearanceChanged = std::function<void()>;

        // Registers a listener and calls it once at once. Listeners are
        // called in registration order whenever the appearance changes; one
        // whose owner has been destroyed is never called again. A null owner
        // keeps the listener for the whole run.
        static void AppearanceListenerAdd(QObject *owner, AppearanceChanged listener);
        static bool IsDarkMode();

        // The colour value with red in the low byte and blue in the third;
        // the alpha byte is dropped.
        static quint32 ColorToInt(const Color &color);
        // Window background and text colours for the present appearance.
        static Color BackgroundWindow();
        static Color TextWindow();

        class Immersive
        {
        public:
            // Theme colour sets of other desktops are not read here.
            static bool Supported() { return false; }
            // A theme colour value (red in the low byte, opacity in the top
            // byte, 255 opaque) as a colour.
            static Color ColorFromValue(quint32 value);
        };

        // Forgets the listeners and stops watching; for tests only.
        static void ResetForTesting();

    private:
        struct Listener {
            QPointer<QObject> Owner;
            bool HasOwner;
            AppearanceChanged Call;
        };
        static void themeRefresh();
        static void invokeDelegates();
        static bool readDarkMode();

        static bool mIsDarkMode;
        static bool mWatching;
        static QList<Listener> &themeDelegates();
        static QMetaObject::Connection &watchConnection();
    };

    class SystemAware
    {
    public:
        static bool IsDarkMode() { return Windows::IsDarkMode(); }
    };
};
