/*
 * Checks the dark-mode decision held by the one shared Appearance::Instance(). A set override
 * decides, whatever the palette and portal say. Without an override, a colour-scheme setting from
 * the desktop portal decides, and the window colour of the application palette decides when the
 * portal gives none. All tests use the same instance, so state left by one test or row carries
 * into the next: the override test ends by clearing its override, and the portal test resets the
 * portal answer first. Portal answers are injected by calling the private slot
 * portalSettingChanged by name. QSignalSpy counts Changed emissions.
 */
#include "framework/Appearance.h"

#include <QApplication>
#include <QDBusVariant>
#include <QPalette>
#include <QSignalSpy>
#include <QtTest>

class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void overrideForcesAndAnnounces();
    void paletteDecidesWithoutPortal_data();
    void paletteDecidesWithoutPortal();
    void portalColourScheme_data();
    void portalColourScheme();
};

void TestAppearance::overrideForcesAndAnnounces()
{
    Appearance &appearance = Appearance::Instance();
    QSignalSpy changed(&appearance, &Appearance::Changed);
    appearance.SetOverride(true);
    QVERIFY(appearance.IsDarkMode());
    appearance.SetOverride(false);
    QVERIFY(!appearance.IsDarkMode());
    // Both SetOverride calls must emit Changed exactly once each; the spy is created before the
    // first, so both are counted.
    QCOMPARE(changed.count(), 2);
    // Clearing the override matters beyond this test: the instance is shared, and the palette and
    // portal tests below expect the decision to fall through to them again.
    appearance.SetOverride(std::nullopt);
    QVERIFY(!appearance.Override().has_value());
}

void TestAppearance::paletteDecidesWithoutPortal_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("dark");
    QTest::newRow("near black") << QColor(0x20, 0x20, 0x20) << true;
    QTest::newRow("light grey") << QColor(0xEF, 0xEF, 0xEF) << false;
}

void TestAppearance::paletteDecidesWithoutPortal()
{
    QFETCH(QColor, window);
    QFETCH(bool, dark);
    Appearance &appearance = Appearance::Instance();
    // Once the portal has given a colour scheme the palette no longer decides, so the expected
    // value could not be checked here.
    if (appearance.PortalAnswered()) {
        QSKIP("the desktop portal decides on this machine");
    }
    QSignalSpy changed(&appearance, &Appearance::Changed);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    QApplication::setPalette(palette);
    QCOMPARE(appearance.IsDarkMode(), dark);
    // The palette change must be noticed and announced at least once; more than one emission is
    // tolerated.
    QVERIFY(changed.count() >= 1);
}

void TestAppearance::portalColourScheme_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("dark");
    // scheme wraps a number as a D-Bus variant, the form a portal value arrives in. wrappedTwice
    // nests it once more, and its row expects the inner 1 to be reached all the same.
    const auto scheme = [](uint value) { return QVariant::fromValue(QDBusVariant(value)); };
    const auto wrappedTwice = [](uint value) {
        return QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value))));
    };
    // The window colour below is light: where the portal has no preference
    // the palette decides.
    QTest::newRow("1 prefers dark") << "color-scheme" << scheme(1) << true << true;
    QTest::newRow("2 prefers light") << "color-scheme" << scheme(2) << true << false;
    QTest::newRow("wrapped twice") << "color-scheme" << wrappedTwice(1) << true << true;
    // Even 0 is announced, although the reset in the test already set 0; with no preference the
    // light palette makes the result false.
    QTest::newRow("0: no preference") << "color-scheme" << scheme(0) << true << false;
    // A key other than color-scheme changes nothing and emits nothing.
    QTest::newRow("another setting") << "accent-color" << scheme(1) << false << false;
}

void TestAppearance::portalColourScheme()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, announced);
    QFETCH(bool, dark);
    Appearance &appearance = Appearance::Instance();
    QPalette palette = QApplication::palette();
    // A light window colour, so that rows without a dark preference come out light.
    palette.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    QApplication::setPalette(palette);
    // Start from no portal answer.
    QVERIFY(QMetaObject::invokeMethod(&appearance, "portalSettingChanged",
                                      Q_ARG(QString, "org.freedesktop.appearance"),
                                      Q_ARG(QString, "color-scheme"),
                                      Q_ARG(QDBusVariant, QDBusVariant(0u))));
    // The spy starts after the reset, so only the row's own setting is counted.
    QSignalSpy changed(&appearance, &Appearance::Changed);
    QVERIFY(QMetaObject::invokeMethod(&appearance, "portalSettingChanged",
                                      Q_ARG(QString, "org.freedesktop.appearance"),
                                      Q_ARG(QString, key),
                                      Q_ARG(QDBusVariant, value.value<QDBusVariant>())));
    QCOMPARE(changed.count(), announced ? 1 : 0);
    QCOMPARE(appearance.IsDarkMode(), dark);
}

QTEST_MAIN(TestAppearance)
#include "tst_Appearance.moc"
