/*
 * Checks the About window's texts, colours, layout and link through the members it exposes, each
 * test showing it with shown() and waiting until it is exposed. cleanup() puts the appearance back
 * to light and deletes the window, so each test starts from a new window in the light look. The
 * link test swaps the dialogs for TestDialogs, which records the addresses it is asked to open,
 * and the link test puts the real ones back itself. Colour tests read pixels from a grab of the
 * window or colours from its labels' palettes, under a forced light or dark look.
 */
#include "controls/LinkLabel.h"
#include "framework/Appearance.h"
#include "framework/Canvas.h"
#include "framework/Label.h"
#include "support/AppTestMain.h"
#include "support/TestDialogs.h"
#include "windows/Window_About.h"

#include <QFrame>
#include <QPushButton>
#include <QtTest>

class TestWindowAbout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void textsAtOpening();
    void linkOpensTheMakersAddressOnlyInside();
    void canvasColours_data();
    void canvasColours();
    void blackLabelsStayReadableInDark();
    void okClosesAndTheNextShowingIsNew();
    void resizingFollowsTheLocks();

private:
    // Shows the single window and waits until it is on screen; gives null if it never is, which
    // each caller checks with QVERIFY before going on.
    Window_About *shown();
};

void TestWindowAbout::cleanup()
{
    // Without this a dark test would leave the next test dark, and the next Instance() would hand
    // back this same window.
    Appearance::Instance().SetOverride(false);
    delete Window_About::Instance();
}

Window_About *TestWindowAbout::shown()
{
    Window_About *about = Window_About::Instance();
    about->show();
    if (!QTest::qWaitForWindowExposed(about)) {
        return nullptr;
    }
    return about;
}

void TestWindowAbout::textsAtOpening()
{
    Window_About *about = shown();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Pageloom"));
    QCOMPARE(about->size(), QSize(514, 340));
    QCOMPARE(about->Label1()->text(), QStringLiteral("Pageloom"));
    QVERIFY(about->Label1()->font().bold());
    // Type sizes are points, so they keep their size on dense screens.
    QCOMPARE(about->Label1()->font().pointSize(), 48);
    QCOMPARE(about->Label2()->font().pointSize(), 16);
    QCOMPARE(about->Label2()->text(), QStringLiteral("Marnivex's Pageloom"));
    QCOMPARE(about->Label_Version()->text(), QStringLiteral("Version 1.0.0 (Beta 2)"));
    const QStringList build = about->Label3()->text().split('\n');
    QCOMPARE(build.size(), 2);
    QCOMPARE(build[0], QStringLiteral("Build Date: ") + App::BuildDate().LongDate());
    QVERIFY(build[0].contains("2024"));
    QCOMPARE(build[1], Window_About::MakerLine());
    QVERIFY(about->Label3()->font().italic());
    // The build line is grey, given as one 0xRRGGBB number.
    QCOMPARE(about->Label3()->TextColor(), Color::FromRGB(0x969696));
    QCOMPARE(about->Button_Ok()->text(), QStringLiteral("OK"));
    QVERIFY(about->Button_Ok()->isDefault());
    QCOMPARE(about->Button_Ok()->geometry(), QRect(217, 309, 80, 24));
}

void TestWindowAbout::linkOpensTheMakersAddressOnlyInside()
{
    TestDialogs *dialogs = TestDialogs::Install();
    Window_About *about = shown();
    QVERIFY(about);
    LinkLabel *link = about->LinkLabel1();
    QCOMPARE(link->text(), Window_About::MakerAddress());
    QVERIFY(Window_About::MakerAddress().contains(".example"));
    QCOMPARE(link->TextColor(), Color::FromRGB(0x006BFF));
    QVERIFY(!link->Underline());
    // (0, 0) would mean the centre to QTest; x = 0 is on the edge.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(0, 5));
    // The click on the edge opened nothing; only a click well inside the text opens the address.
    QVERIFY(dialogs->OpenedUrls.isEmpty());
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(dialogs->OpenedUrls, QStringList({Window_About::MakerAddress()}));
    DialogService::Install(nullptr);
}

void TestWindowAbout::canvasColours_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("fill");
    // Light and dark fills of the canvas, read at two corners of it.
    QTest::newRow("light") << false << QColor(0xFE, 0xFE, 0xFE);
    QTest::newRow("dark") << true << QColor(0x16, 0x16, 0x16);
}

void TestWindowAbout::canvasColours()
{
    QFETCH(bool, dark);
    QFETCH(QColor, fill);
    Appearance::Instance().SetOverride(dark);
    Window_About *about = shown();
    QVERIFY(about);
    const QImage image = about->grab().toImage();
    QCOMPARE(image.pixelColor(5, 5), fill);
    // A point near the bottom right, still above the button strip that starts lower down.
    QCOMPARE(image.pixelColor(505, 295), fill);
    // The strip with the OK button shows the window's own background.
    QVERIFY(image.pixelColor(5, 320) != fill);
}

void TestWindowAbout::blackLabelsStayReadableInDark()
{
    Appearance::Instance().SetOverride(true);
    Window_About *about = shown();
    QVERIFY(about);
    const QColor shown = about->Label2()->palette().color(QPalette::WindowText);
    QVERIFY2(shown.lightness() > 180, qPrintable(shown.name()));
    // The grey caption keeps its own colour in dark; only black text is lightened.
    QCOMPARE(about->Label3()->palette().color(QPalette::WindowText), QColor(0x96, 0x96, 0x96));
    // Switching back while the window is open gives black again, so the palette follows the look
    // without reopening.
    Appearance::Instance().SetOverride(false);
    QCOMPARE(about->Label2()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void TestWindowAbout::okClosesAndTheNextShowingIsNew()
{
    Window_About *about = shown();
    QVERIFY(about);
    QPointer<Window_About> guard(about);
    QTest::mouseClick(about->Button_Ok(), Qt::LeftButton);
    // OK deletes the window, not just hides it; the guard goes null once that has run from the
    // event loop.
    QTRY_VERIFY(guard.isNull());
    // Asking again after the close still gives a window.
    QVERIFY(Window_About::Instance() != nullptr);
}

void TestWindowAbout::resizingFollowsTheLocks()
{
    Window_About *about = shown();
    QVERIFY(about);
    // 100 wider and 60 taller than the 514 x 340 it opens at.
    about->resize(614, 400);
    // The canvas takes the new width and all but 39 pixels of the height, the strip that holds the
    // button.
    QTRY_COMPARE(about->Canvas1()->size(), QSize(614, 361));
    QCOMPARE(about->Label1()->geometry(), QRect(45, 30, 523, 65));
    QCOMPARE(about->Separator1()->geometry(), QRect(20, 103, 574, 3));
    QCOMPARE(about->Label_Version()->geometry(), QRect(20, 206, 474, 20));
    QCOMPARE(about->Label3()->geometry(), QRect(45, 270, 523, 68));
    QCOMPARE(about->LinkLabel1()->geometry(), QRect(172, 178, 171, 20));
    // The button keeps the place it had at 514 x 340 though the window grew.
    QCOMPARE(about->Button_Ok()->geometry(), QRect(217, 309, 80, 24));
}

PAGELOOM_APP_TEST_MAIN(TestWindowAbout)
#include "tst_Window_About.moc"
