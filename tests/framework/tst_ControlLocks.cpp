/*
 * Checks ControlLocks, which keeps a child rectangle tied to the parent sides named by lock flags
 * as the parent grows from the size it was laid out for. Arrange is the plain calculation from a
 * rectangle, its locks, the design size and the current parent size. Place applies that
 * calculation to a widget so it follows its parent's later resizes, and placed children of a
 * placed child follow that child in turn.
 */
#include "framework/ControlLocks.h"

#include <QWidget>
#include <QtTest>

using Locks = ControlLocks::Locks;

class TestControlLocks : public QObject
{
    Q_OBJECT

private slots:
    void arrange_data();
    void arrange();
    void childrenFollowTheirParentsResize();
};

void TestControlLocks::arrange_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("locks");
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<QRect>("expected");
    const QRect r(20, 10, 80, 25);
    const int L = ControlLocks::Left, T = ControlLocks::Top, R = ControlLocks::Right,
              B = ControlLocks::Bottom;
    QTest::newRow("left top stays") << r << (L | T) << QSize(1000, 700) << r;
    // Every row is laid out in 900×616. Locked to Top and Right only, the rectangle keeps its
    // 800-pixel distance from the right edge: growing 100 wide moves x from 20 to 120, with the
    // width unchanged.
    QTest::newRow("right keeps distance") << r << (T | R) << QSize(1000, 700) << QRect(120, 10, 80, 25);
    QTest::newRow("left and right stretch") << r << (L | T | R) << QSize(1000, 700) << QRect(20, 10, 180, 25);
    QTest::newRow("bottom keeps distance") << r << (L | B) << QSize(900, 700) << QRect(20, 94, 80, 25);
    // Both axes stretch: 950 minus 900 adds 50 to the width (80 to 130), and 650 minus 616 adds 34
    // to the height (25 to 59).
    QTest::newRow("all four stretch") << r << (L | T | R | B) << QSize(950, 650) << QRect(20, 10, 130, 59);
    QTest::newRow("no size change") << r << (L | T | R | B) << QSize(900, 616) << r;
}

void TestControlLocks::arrange()
{
    QFETCH(QRect, rect);
    QFETCH(int, locks);
    QFETCH(QSize, parentSize);
    QFETCH(QRect, expected);
    QCOMPARE(ControlLocks::Arrange(rect, Locks(locks), QSize(900, 616), parentSize), expected);
}

void TestControlLocks::childrenFollowTheirParentsResize()
{
    QWidget window;
    window.resize(900, 616);
    auto *panel = new QWidget(&window);
    ControlLocks::Place(panel, QRect(0, 35, 900, 581),
                        ControlLocks::Left | ControlLocks::Top | ControlLocks::Right | ControlLocks::Bottom,
                        QSize(900, 616));
    auto *button = new QWidget(panel);
    ControlLocks::Place(button, QRect(790, 64, 90, 22), ControlLocks::Top | ControlLocks::Right,
                        QSize(900, 581));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(1000, 700);
    // QTRY_COMPARE waits because the resize reaches the panel through events; the panel grows by
    // 100×84 to 1000×665.
    QTRY_COMPARE(panel->geometry(), QRect(0, 35, 1000, 665));
    // The button was placed against the panel's own 900×581, so the panel's extra 100 pixels move
    // it from x 790 to 890.
    QCOMPARE(button->geometry(), QRect(890, 64, 90, 22));
}

QTEST_MAIN(TestControlLocks)
#include "tst_ControlLocks.moc"
