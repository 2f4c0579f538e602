#include "controls/mxButton.h"
#include "framework/Canvas.h"
#include "support/AppTestMain.h"
#include "windows/Window_Main.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class TestWindowMain : public QObject
{
    Q_OBJECT

private slots:
    void tabStripLeft_data();
    void tabStripLeft();
    void newWindowFrame();
    void cannotShrinkBelowItsSize();
    void resizingCentresTheTabStrip();
    void secondRequestReturnsTheSameWindow();
    void cleanupTestCase();
};

void TestWindowMain::tabStripLeft_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::newRow("as built") << 900 << 313;
    QTest::newRow("odd half dropped") << 901 << 313;
    QTest::newRow("902") << 902 << 314;
    QTest::newRow("903") << 903 << 314;
    QTest::newRow("1000") << 1000 << 363;
    QTest::newRow("1920") << 1920 << 823;
}

void TestWindowMain::tabStripLeft()
{
    QFETCH(int, width);
    QFETCH(int, left);
    QCOMPARE(Window_Main::TabStripLeft(width, 274), left);
}

void TestWindowMain::newWindowFrame()
{
    Window_Main *window = Window_Main::Instance();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Pageloom"));
    QCOMPARE(window->Content()->size(), QSize(900, 616));
    QVERIFY(!window->htmlChanged);
    QVERIFY(!window->htmlChanging);
    QVERIFY(window->LastFile.isEmpty());
    // Centred on the main screen.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint windowCentre = window->frameGeometry().center();
    // QRect centres round down, so allow a pixel or two either way.
    QVERIFY2(qAbs(screenCentre.x() - windowCentre.x()) <= 2
                 && qAbs(screenCentre.y() - windowCentre.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(windowCentre.x()).arg(windowCentre.y())));
}

void TestWindowMain::cannotShrinkBelowItsSize()
{
    Window_Main *window = Window_Main::Instance();
    window->resize(400, 300);
    QTRY_COMPARE(window->Content()->size(), QSize(900, 616));
    QCOMPARE(window->Content()->minimumSize(), QSize(900, 616));
    QCOMPARE(window->Content()->maximumSize(), QSize(32000, 32000));
}

void TestWindowMain::resizingCentresTheTabStrip()
{
    Window_Main *window = Window_Main::Instance();
    Canvas *strip = window->Canvas_Seg();
    QCOMPARE(strip->geometry(), QRect(313, 16, 274, 24));
    const int extra = window->height() - window->Content()->height();
    window->resize(1000, 616 + extra);
    QTRY_COMPARE(window->Content()->width(), 1000);
    QCOMPARE(strip->geometry(), QRect(363, 16, 274, 24));
    // The tab buttons move with the strip.
    const auto left = [window](QWidget *w) { return w->mapTo(window->Content(), QPoint(0, 0)).x(); };
    QCOMPARE(left(window->mxButton_Tab_HTML()), 364);
    QCOMPARE(left(window->mxButton_Tab_Page()), 455);
    QCOMPARE(left(window->mxButton_Tab_Preview()), 546);
    window->resize(900, 616 + extra);
    QTRY_COMPARE(strip->x(), 313);
}

void TestWindowMain::secondRequestReturnsTheSameWindow()
{
    Window_Main *window = Window_Main::Instance();
    QCOMPARE(Window_Main::Instance(), window);
    QCOMPARE(Window_Main::Existing(), window);
}

void TestWindowMain::cleanupTestCase()
{
    delete Window_Main::Existing();
}

PAGELOOM_APP_TEST_MAIN(TestWindowMain)
#include "tst_Window_Main.moc"
