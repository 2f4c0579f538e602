/*
 * Tests LinkLabel, a label that opens its address when clicked and changes colour and cursor as
 * the mouse moves over it. init installs a TestDialogs service that records every address handed
 * on to be opened, and builds a shown-ready 171 x 20 label with text and address; cleanup destroys
 * the label before removing that service. The tests send real mouse and enter/leave events and
 * then check the recorded addresses, the text colour seen inside the label's signals, and, in one
 * case, the painted pixels.
 */
#include "controls/LinkLabel.h"
#include "support/TestDialogs.h"
#include "support/WidgetProbe.h"

#include <QtTest>

class TestLinkLabel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void openingAppliesUnderlineAndLinkColour_data();
    void openingAppliesUnderlineAndLinkColour();
    void releaseStrictlyInsideOpens_data();
    void releaseStrictlyInsideOpens();
    void emptyAddressIsStillHandedOn();
    void coloursFollowTheMouse();
    void colourReachesTheScreen();
    void fastDoubleClickOpensTwice();

private:
    TestDialogs *mDialogs = nullptr;
    std::unique_ptr<LinkLabel> mLabel;
};

void TestLinkLabel::init()
{
    mDialogs = TestDialogs::Install();
    mLabel = std::make_unique<LinkLabel>();
    mLabel->resize(171, 20);
    mLabel->setText(QStringLiteral("https://example.org"));
    mLabel->SetURL(QStringLiteral("https://example.org"));
}

void TestLinkLabel::cleanup()
{
    // The label is reset before the service is removed, so it is never left alive without the
    // service installed.
    mLabel.reset();
    DialogService::Install(nullptr);
}

void TestLinkLabel::defaults()
{
    LinkLabel label;
    QCOMPARE(WidgetProbe::Hex(label.HighlightColor()), QStringLiteral("#FF0000"));
    QCOMPARE(WidgetProbe::Hex(label.LinkColor()), QStringLiteral("#0000FF"));
    QVERIFY(label.UnderlineLink());
    QVERIFY(label.URL().isEmpty());
}

// The Open signal fires when the label is first shown, by which time the link colour and the
// underline setting have already been applied to the text.
void TestLinkLabel::openingAppliesUnderlineAndLinkColour_data()
{
    QTest::addColumn<bool>("underline");
    QTest::newRow("underlined") << true;
    QTest::newRow("plain, as in the About window") << false;
}

void TestLinkLabel::openingAppliesUnderlineAndLinkColour()
{
    QFETCH(bool, underline);
    LinkLabel &label = *mLabel;
    label.SetTextColor(Color::FromRGB(0x000000));
    label.SetUnderlineLink(underline);
    label.SetLinkColor(Color::FromRGB(0x006BFF));
    QStringList seen;
    connect(&label, &LinkLabel::Open, this, [&](LinkLabel *sender) {
        seen << WidgetProbe::Hex(sender->TextColor()) << QString::number(sender->Underline());
    });
    label.show();
    QCOMPARE(seen, (QStringList{"#006BFF", QString::number(underline)}));
    // Applied once: a later change waits for nothing but is not applied.
    label.SetUnderlineLink(!underline);
    label.hide();
    label.show();
    QCOMPARE(label.Underline(), underline);
    QCOMPARE(seen.size(), 2);
}

// Only a release strictly inside opens: x from 1 to width - 1 and y from 1 to height - 1, so
// column 0 and row 0 count as outside while 170,19 counts as inside.
void TestLinkLabel::releaseStrictlyInsideOpens_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("opens");
    // The label is 171 x 20.
    QTest::newRow("inside") << QPoint(80, 10) << true;
    QTest::newRow("second column and row") << QPoint(1, 1) << true;
    QTest::newRow("last column and row") << QPoint(170, 19) << true;
    QTest::newRow("first column") << QPoint(0, 10) << false;
    QTest::newRow("first row") << QPoint(80, 0) << false;
    QTest::newRow("one past the width") << QPoint(171, 10) << false;
    QTest::newRow("one past the height") << QPoint(80, 20) << false;
    QTest::newRow("outside") << QPoint(-30, 45) << false;
}

void TestLinkLabel::releaseStrictlyInsideOpens()
{
    QFETCH(QPoint, release);
    QFETCH(bool, opens);
    LinkLabel &label = *mLabel;
    label.show();
    QList<QPoint> ups;
    // MouseUp fires for every release with its coordinates, wherever it lands, and by then the
    // colour is already back to the link colour.
    connect(&label, &LinkLabel::MouseUp, this, [&](LinkLabel *sender, int x, int y) {
        ups << QPoint(x, y);
        QCOMPARE(WidgetProbe::Hex(sender->TextColor()), QStringLiteral("#0000FF"));
    });
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(80, 10));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, release);
    QCOMPARE(mDialogs->OpenedUrls,
             opens ? QStringList{QStringLiteral("https://example.org")} : QStringList{});
    QCOMPARE(ups, QList<QPoint>{release});
    QCOMPARE(WidgetProbe::Hex(label.TextColor()), QStringLiteral("#0000FF"));
}

// An empty address is still handed to the dialog service rather than being skipped.
void TestLinkLabel::emptyAddressIsStillHandedOn()
{
    LinkLabel &label = *mLabel;
    label.SetURL(QString());
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(80, 10));
    QCOMPARE(mDialogs->OpenedUrls, QStringList{QString()});
}

void TestLinkLabel::coloursFollowTheMouse()
{
    LinkLabel &label = *mLabel;
    label.show();
    QStringList events;
    const auto note = [&](const char *name) {
        events << QStringLiteral("%1:%2").arg(QLatin1String(name), WidgetProbe::Hex(label.TextColor()));
    };
    connect(&label, &LinkLabel::MouseEnter, this, [&] { note("enter"); });
    connect(&label, &LinkLabel::MouseExit, this, [&] { note("exit"); });
    connect(&label, &LinkLabel::MouseDown, this, [&] { note("down"); });
    connect(&label, &LinkLabel::MouseUp, this, [&] { note("up"); });

    WidgetProbe::SendEnter(&label);
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    // After a click the text returns to the link colour even though the mouse is still over the
    // label; the next press turns it back to the highlight colour.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(80, 10));
    // A click leaves the normal colour although the mouse is still over it;
    // the next press highlights again.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(80, 10));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(80, 10));
    WidgetProbe::SendLeave(&label);
    QCOMPARE(events, (QStringList{"enter:#FF0000", "down:#FF0000", "up:#0000FF", "down:#FF0000",
                                  "up:#0000FF", "exit:#0000FF"}));
    // With equal colours, as in the About window, only the cursor changes.
    label.SetHighlightColor(label.LinkColor());
    WidgetProbe::SendEnter(&label);
    QCOMPARE(WidgetProbe::Hex(label.TextColor()), QStringLiteral("#0000FF"));
}

void TestLinkLabel::colourReachesTheScreen()
{
    LinkLabel &label = *mLabel;
    QFont big = label.font();
    big.setPointSize(20);
    label.setFont(big);
    label.SetUnderlineLink(false);
    // The centred block characters cover the pixel at 85,20, the middle of the 171 x 40 label, so
    // that pixel shows the painted text colour.
    label.setText(QStringLiteral("\u2588\u2588\u2588"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(171, 40);
    label.show();
    const auto middle = [&] {
        return WidgetProbe::Hex(WidgetProbe::Capture(label).pixelColor(85, 20));
    };
    QCOMPARE(middle(), QStringLiteral("#0000FF"));
    WidgetProbe::SendEnter(&label);
    QCOMPARE(middle(), QStringLiteral("#FF0000"));
    WidgetProbe::SendLeave(&label);
    QCOMPARE(middle(), QStringLiteral("#0000FF"));
}

void TestLinkLabel::fastDoubleClickOpensTwice()
{
    QWidget window;
    window.resize(220, 60);
    auto *label = new LinkLabel(&window);
    label->setGeometry(20, 20, 171, 20);
    label->SetURL(QStringLiteral("https://example.org"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The double click goes to the window at 100,30, which falls at 80,10 inside the label; both
    // clicks of the pair must open the address.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 30));
    QCOMPARE(mDialogs->OpenedUrls.size(), 2);
}

QTEST_MAIN(TestLinkLabel)
#include "tst_LinkLabel.moc"
