// Script values written as the page writes them.
#include "webhost/ScriptValueText.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Compares Number and Of against the text a script's String() conversion gives for the same value.
class TestScriptValueText : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero loses its sign, as in script string conversion.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("one") << 1.0 << "1";
        QTest::newRow("round hundred thousand") << 100000.0 << "100000";
        QTest::newRow("round million") << 1e6 << "1000000";
        QTest::newRow("three billion") << 3e9 << "3000000000";
        QTest::newRow("largest exact integer") << 9007199254740992.0 << "9007199254740992";
        // Below 1e21, integers print in full, with the digits past the shortest round-trip form
        // filled by zeros.
        QTest::newRow("below 1e21, shortest digits") << 123456789012345680000.0
                                                    << "123456789012345680000";
        // From 1e21 up the exponent form takes over, with an explicit + sign.
        QTest::newRow("1e21") << 1e21 << "1e+21";
        QTest::newRow("beyond 1e21") << 1.5e22 << "1.5e+22";
        QTest::newRow("largest") << std::numeric_limits<double>::max()
                                 << "1.7976931348623157e+308";
        QTest::newRow("fraction") << 123.456 << "123.456";
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        // 1e-6 is the smallest magnitude still written in plain decimal; anything smaller switches
        // to exponent form.
        QTest::newRow("1e-6") << 1e-6 << "0.000001";
        QTest::newRow("digits after 1e-6") << 1.234e-6 << "0.000001234";
        QTest::newRow("1e-7") << 1e-7 << "1e-7";
        QTest::newRow("digits below 1e-6") << 2.5e-7 << "2.5e-7";
        QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << "5e-324";
        QTest::newRow("negative") << -1e-7 << "-1e-7";
        QTest::newRow("negative integer") << -100000.0 << "-100000";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
        QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity()
                                           << "-Infinity";
        QTest::newRow("not a number") << std::nan("") << "NaN";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ScriptValueText::Number(value), text);
        // Of on a number must agree with Number, so the list case below relies on the same
        // formatting.
        QCOMPARE(ScriptValueText::Of(QVariant(value)), text);
    }

    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QVariant(QStringLiteral("a,b")) << "a,b";
        QTest::newRow("true") << QVariant(true) << "true";
        // An invalid QVariant writes as empty, as a null does inside a joined array.
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("object") << QVariant(QVariantMap{{QStringLiteral("a"), 1}})
                                << "[object Object]";
        QTest::newRow("list of numbers and nothing")
            << QVariant(QVariantList{1e5, 2.5e-7, QVariant(), QVariantList{1e21, 7}})
            << "100000,2.5e-7,,1e+21,7";
    }
    void values()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(ScriptValueText::Of(value), text);
    }
};

QTEST_GUILESS_MAIN(TestScriptValueText)
#include "tst_ScriptValueText.moc"
