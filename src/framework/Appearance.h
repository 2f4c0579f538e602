#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QPalette>
#include <optional>

// The desktop's light or dark appearance. Reads the desktop portal's colour
// scheme when a portal answers, else judges from the application palette's
// window colour, and says when the appearance may have changed. Tests force
// an appearance with an override.
class Appearance : public QObject
{
    Q_OBJECT

public:
    static Appearance &Instance();

    // True while the application is drawn dark.
    bool IsDarkMode() const;

    // Forces light (false) or dark (true) and announces the change; nullopt
    // returns to the desktop's own setting.
    void SetOverride(std::optional<bool> dark);
    std::optional<bool> Override() const { return mOverride; }
    // Whether the desktop portal told the colour scheme (else the palette
    // decides).
    bool PortalAnswered() const { return mPortalDark.has_value(); }

    // From now on the application's own widgets (window backgrounds, text
    // fields, menus, dialogs) are drawn in a dark palette while the
    // appearance is dark, and in the desktop's palette otherwise.
    void FollowInApplicationPalette();
    static QPalette DarkPalette();

signals:
    // The appearance may have changed; listeners read IsDarkMode again.
    void Changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    Appearance();
    void connectPortal();
    bool paletteIsDark() const;
    void applyPalette();

    std::optional<bool> mOverride;
    std::optional<bool> mPortalDark;
    bool mFollowPalette = false;
    bool mApplyingPalette = false;
    std::optional<QPalette> mDesktopPalette; // the desktop's own, before ours
};
