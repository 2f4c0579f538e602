#include "framework/Appearance.h"

#include <QApplication>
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
};

void TestAppearance::overrideForcesAndAnnounces()
{
    Appearance &appearance = Appearance::Instance();
    QSignalSpy changed(&appearance, &Appearance::Changed);
    appearance.SetOverride(true);
    QVERIFY(appearance.IsDarkMode());
    appearance.SetOverride(false);
    QVERIFY(!appearance.IsDarkMode());
    QCOMPARE(changed.count(), 2);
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
    if (appearance.PortalAnswered()) {
        QSKIP("the desktop portal decides on this machine");
    }
    QSignalSpy changed(&appearance, &Appearance::Changed);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    QApplication::setPalette(palette);
    QCOMPARE(appearance.IsDarkMode(), dark);
    QVERIFY(changed.count() >= 1);
}

QTEST_MAIN(TestAppearance)
#include "tst_Appearance.moc"
