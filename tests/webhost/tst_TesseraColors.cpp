/*
 * Checks TesseraColors' conversions between Color and hex or rgba text, the packing into a Windows
 * colour integer, and the list of appearance listeners. Color keeps alpha as transparency: 0 is
 * opaque and 255 fully transparent, so rgba opacity 1 maps to 0. Before every slot, init resets
 * the listener list and turns the dark override off, so each listener test starts light with no
 * listeners. Changes are driven through Appearance::SetOverride.
 */
#include "framework/Appearance.h"
#include "webhost/TesseraColors.h"

#include <QtTest>

Q_DECLARE_METATYPE(Color)

namespace {

// Compares by text so that a failing row prints all four channels, alpha included.
QString describe(const Color &c)
{
    return QStringLiteral("(%1,%2,%3 a%4)").arg(c.Red()).arg(c.Green()).arg(c.Blue()).arg(c.Alpha());
}

} // namespace

class TestTesseraColors : public QObject
{
    Q_OBJECT

private slots:
    void fromHex_data();
    void fromHex();
    void fromRGBAString_data();
    void fromRGBAString();
    void toText_data();
    void toText();
    void hexRoundTripKeepsEveryColour();
    void rgbaRoundTripKeepsChannels_data();
    void rgbaRoundTripKeepsChannels();
    void colorToIntDropsAlpha();
    void immersiveValue();

    void listenerCalledOnceAtRegistration();
    void listenersCalledInOrderOnlyOnChange();
    void listenerAddedDuringNotificationWaitsForNextChange();
    void listenerOfDestroyedOwnerIsNeverCalled();
    void duplicateListenerCalledTwice();
    void watchedStateIsCached();
    void listenerErrorEndsNotification();
    void init();
};

void TestTesseraColors::init()
{
    TesseraColors::Windows::ResetForTesting();
    Appearance::Instance().SetOverride(false);
}

void TestTesseraColors::fromHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Color>("expected");
    QTest::newRow("short white") << "#fff" << Color(255, 255, 255, 0);
    // Three digits double each one: a becomes aa, 170.
    QTest::newRow("short without #") << "abc" << Color(170, 187, 204, 0);
    QTest::newRow("six digits") << "#0A0B0C" << Color(10, 11, 12, 0);
    QTest::newRow("lower case") << "#ff8000" << Color(255, 128, 0, 0);
    QTest::newRow("eight digits alpha kept") << "#FF000080" << Color(255, 0, 0, 128);
    // Five digits fit no form and give all zeros, as does the empty text.
    QTest::newRow("five digits") << "#12345" << Color(0, 0, 0, 0);
    QTest::newRow("empty") << "" << Color(0, 0, 0, 0);
    // The blank is not stripped, so the leading space makes the text fail.
    QTest::newRow("blank counts") << " #fff" << Color(0, 0, 0, 0);
    // Every # is removed wherever it stands, so ##F00 and F#00 both read as F00.
    QTest::newRow("every # removed") << "##F00" << Color(255, 0, 0, 0);
    QTest::newRow("# inside") << "F#00" << Color(255, 0, 0, 0);
}

void TestTesseraColors::fromHex()
{
    QFETCH(QString, text);
    QFETCH(Color, expected);
    const Color got = TesseraColors::FromHex(text);
    QCOMPARE(describe(got), describe(expected));
}

void TestTesseraColors::fromRGBAString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Color>("expected");
    QTest::newRow("rgb with blanks") << "rgb(255, 128, 0)" << Color(255, 128, 0, 0);
    // Opacity becomes transparency as (1 - a) x 255, truncated: 0.5 gives 127.5, kept as 127; 0.3
    // gives 178.5, kept as 178.
    QTest::newRow("half opacity") << "rgba(255, 0, 0, 0.5)" << Color(255, 0, 0, 127);
    QTest::newRow("quarter") << "rgba(0,0,0,0.25)" << Color(0, 0, 0, 191);
    QTest::newRow("0.3 truncates") << "rgba(0,0,0,0.3)" << Color(0, 0, 0, 178);
    QTest::newRow("0.7 truncates") << "rgba(0,0,0,0.7)" << Color(0, 0, 0, 76);
    QTest::newRow("opaque") << "rgba(1,2,3,1)" << Color(1, 2, 3, 0);
    QTest::newRow("transparent") << "rgba(0,0,0,0)" << Color(0, 0, 0, 255);
    // Fewer than three parts gives all zeros.
    QTest::newRow("two parts") << "rgba(1,2)" << Color(0, 0, 0, 0);
    QTest::newRow("no parentheses") << "rgb 255 0 0" << Color(0, 0, 0, 0);
    // Only the opening parenthesis is required. Any word before it is ignored, a missing closing
    // one is tolerated, and parts after the fourth are dropped.
    QTest::newRow("bare parentheses") << "(1,2,3)" << Color(1, 2, 3, 0);
    // Without an opening parenthesis the text fails, even though a closing one is present.
    QTest::newRow("only closing") << "1,2,3)" << Color(0, 0, 0, 0);
    QTest::newRow("missing close tolerated") << "rgb(1,2,3" << Color(1, 2, 3, 0);
    QTest::newRow("fifth part ignored") << "rgba(9,8,7,1,5)" << Color(9, 8, 7, 0);
    QTest::newRow("any word before") << "xyz(4,5,6)" << Color(4, 5, 6, 0);
}

void TestTesseraColors::fromRGBAString()
{
    QFETCH(QString, text);
    QFETCH(Color, expected);
    QCOMPARE(describe(TesseraColors::FromRGBAString(text)), describe(expected));
}

void TestTesseraColors::toText_data()
{
    QTest::addColumn<Color>("color");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("hex8");
    QTest::addColumn<QString>("rgba");
    // toHex adds the alpha digits only when alpha is not 0; toHex8 always writes them.
    QTest::newRow("opaque red") << Color(255, 0, 0, 0) << "#FF0000" << "#FF000000" << "rgba(255,0,0,1.00)";
    QTest::newRow("padded digits") << Color(10, 11, 12, 0) << "#0A0B0C" << "#0A0B0C00" << "rgba(10,11,12,1.00)";
    // The rgba text rounds 1 - alpha/255 to two places: alpha 1 gives 0.996, shown as 1.00; alpha
    // 2 gives 0.992, shown as 0.99; alpha 254 gives 0.004, shown as 0.00.
    QTest::newRow("alpha 1") << Color(0, 0, 0, 1) << "#00000001" << "#00000001" << "rgba(0,0,0,1.00)";
    QTest::newRow("alpha 2") << Color(0, 0, 0, 2) << "#00000002" << "#00000002" << "rgba(0,0,0,0.99)";
    QTest::newRow("alpha 64") << Color(1, 2, 3, 64) << "#01020340" << "#01020340" << "rgba(1,2,3,0.75)";
    QTest::newRow("alpha 127") << Color(0, 0, 0, 127) << "#0000007F" << "#0000007F" << "rgba(0,0,0,0.50)";
    QTest::newRow("alpha 128") << Color(0, 0, 0, 128) << "#00000080" << "#00000080" << "rgba(0,0,0,0.50)";
    QTest::newRow("alpha 191") << Color(0, 0, 0, 191) << "#000000BF" << "#000000BF" << "rgba(0,0,0,0.25)";
    QTest::newRow("alpha 253") << Color(0, 0, 0, 253) << "#000000FD" << "#000000FD" << "rgba(0,0,0,0.01)";
    QTest::newRow("alpha 254") << Color(0, 0, 0, 254) << "#000000FE" << "#000000FE" << "rgba(0,0,0,0.00)";
    QTest::newRow("transparent black") << Color(0, 0, 0, 255) << "#000000FF" << "#000000FF" << "rgba(0,0,0,0.00)";
}

void TestTesseraColors::toText()
{
    QFETCH(Color, color);
    QFETCH(QString, hex);
    QFETCH(QString, hex8);
    QFETCH(QString, rgba);
    QCOMPARE(TesseraColors::toHex(color), hex);
    QCOMPARE(TesseraColors::toHex8(color), hex8);
    QCOMPARE(TesseraColors::toRGBAStringWeb(color), rgba);
}

void TestTesseraColors::hexRoundTripKeepsEveryColour()
{
    // A sweep over every channel value with varied partners.
    for (int v = 0; v < 256; ++v) {
        // Using v as an alpha as well adds every alpha value beside the fixed edge cases.
        for (int alpha : {0, 1, 127, 128, 255, v}) {
            const Color c(v, 255 - v, (v * 7) & 0xFF, alpha);
            QCOMPARE(TesseraColors::FromHex(TesseraColors::toHex(c)), c);
            QCOMPARE(TesseraColors::FromHex(TesseraColors::toHex8(c)), c);
        }
    }
}

void TestTesseraColors::rgbaRoundTripKeepsChannels_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("alphaBack");
    QTest::newRow("opaque") << 0 << 0;
    QTest::newRow("transparent") << 255 << 255;
    // The rgba text carries only two decimals: 128 writes 0.50, which reads back as 127.5,
    // truncated to 127.
    QTest::newRow("128 reads back 127") << 128 << 127;
    QTest::newRow("1 reads back 0") << 1 << 0;
}

void TestTesseraColors::rgbaRoundTripKeepsChannels()
{
    QFETCH(int, alpha);
    QFETCH(int, alphaBack);
    const Color back = TesseraColors::FromRGBAString(TesseraColors::toRGBAStringWeb(Color(12, 34, 56, alpha)));
    QCOMPARE(describe(back), describe(Color(12, 34, 56, alphaBack)));
}

void TestTesseraColors::colorToIntDropsAlpha()
{
    // Red sits in the low byte and blue in the third: 255 << 16 = 16711680, and alpha does not
    // change the result.
    QCOMPARE(TesseraColors::Windows::ColorToInt(Color(255, 0, 0, 0)), 255u);
    QCOMPARE(TesseraColors::Windows::ColorToInt(Color(0, 0, 255, 0)), 16711680u);
    QCOMPARE(TesseraColors::Windows::ColorToInt(Color(0, 0, 255, 200)), 16711680u);
}

void TestTesseraColors::immersiveValue()
{
    // The lowest byte, 0x11, is red. The top byte is opacity, inverted into Color's transparency:
    // FF gives 0 and 00 gives 255.
    QCOMPARE(TesseraColors::Windows::Immersive::ColorFromValue(0xFF332211u), Color(17, 34, 51, 0));
    QCOMPARE(TesseraColors::Windows::Immersive::ColorFromValue(0x00332211u), Color(17, 34, 51, 255));
}

void TestTesseraColors::listenerCalledOnceAtRegistration()
{
    int calls = 0;
    bool darkInside = true;
    // A listener runs once as soon as it is added, here seeing light mode because init turned the
    // override off.
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() {
        ++calls;
        darkInside = TesseraColors::SystemAware::IsDarkMode();
    });
    QCOMPARE(calls, 1);
    QCOMPARE(darkInside, false);
}

void TestTesseraColors::listenersCalledInOrderOnlyOnChange()
{
    QStringList calls;
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() { calls << "a"; });
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() { calls << "b"; });
    QCOMPARE(calls, QStringList({"a", "b"}));
    calls.clear();

    // Setting the override to the value it already holds notifies no one.
    Appearance::Instance().SetOverride(false); // no change
    QVERIFY(calls.isEmpty());

    Appearance::Instance().SetOverride(true);
    QCOMPARE(calls, QStringList({"a", "b"}));
    QVERIFY(TesseraColors::SystemAware::IsDarkMode());
}

void TestTesseraColors::listenerAddedDuringNotificationWaitsForNextChange()
{
    QStringList calls;
    bool added = false;
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() {
        calls << "first";
        if (TesseraColors::SystemAware::IsDarkMode() && !added) {
            added = true;
            // Registration calls the new listener immediately, and the notification in progress
            // does not reach it again.
            TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() { calls << "late"; });
        }
    });
    calls.clear();
    Appearance::Instance().SetOverride(true);
    // The late listener ran once through its own registration only.
    QCOMPARE(calls, QStringList({"first", "late"}));
    calls.clear();
    Appearance::Instance().SetOverride(false);
    // From the next change on, both listeners run, in registration order.
    QCOMPARE(calls, QStringList({"first", "late"}));
}

void TestTesseraColors::listenerOfDestroyedOwnerIsNeverCalled()
{
    int ownedCalls = 0;
    int otherCalls = 0;
    auto *owner = new QObject();
    TesseraColors::Windows::AppearanceListenerAdd(owner, [&]() { ++ownedCalls; });
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() { ++otherCalls; });
    // Deleting the owner drops its listener, so only the listener without an owner runs on the
    // change.
    delete owner;
    Appearance::Instance().SetOverride(true);
    QCOMPARE(ownedCalls, 1);
    QCOMPARE(otherCalls, 2);
}

void TestTesseraColors::duplicateListenerCalledTwice()
{
    int calls = 0;
    auto listener = [&]() { ++calls; };
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, listener);
    // Adding the same callable twice keeps two entries; nothing removes duplicates.
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, listener);
    calls = 0;
    Appearance::Instance().SetOverride(true);
    QCOMPARE(calls, 2);
}

void TestTesseraColors::watchedStateIsCached()
{
    // Unwatched, every question reads the appearance afresh.
    QVERIFY(!TesseraColors::SystemAware::IsDarkMode());
    // Once a listener is registered, the answer must still follow each override change.
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, []() {});
    QVERIFY(!TesseraColors::SystemAware::IsDarkMode());
    Appearance::Instance().SetOverride(true);
    QVERIFY(TesseraColors::SystemAware::IsDarkMode());
}

void TestTesseraColors::listenerErrorEndsNotification()
{
    QStringList calls;
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() {
        calls << "thrower";
        if (TesseraColors::SystemAware::IsDarkMode()) {
            throw std::runtime_error("listener failed");
        }
    });
    TesseraColors::Windows::AppearanceListenerAdd(nullptr, [&]() { calls << "after"; });
    calls.clear();
    // The exception leaves SetOverride and ends the notification, so the listener registered after
    // the thrower never runs.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Appearance::Instance().SetOverride(true));
    QCOMPARE(calls, QStringList({"thrower"}));
}

QTEST_MAIN(TestTesseraColors)
#include "tst_TesseraColors.moc"
