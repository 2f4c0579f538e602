/*
 * Turns Qt values from a page's answers into the text the page's String() would give. Numbers
 * follow the script language's rules for the shortest round-trip digits and for when an exponent
 * is used.
 */
#include "webhost/ScriptValueText.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

QString ScriptValueText::Of(const QVariant &value)
{
    switch (value.typeId()) {
    // Lists are converted item by item, so nested lists flatten: a list holding 1 and a list of 2
    // and 3 gives "1,2,3".
    case QMetaType::QVariantList: {
        QStringList items;
        for (const QVariant &item : value.toList()) {
            items << Of(item);
        }
        return items.join(QLatin1Char(','));
    }
    case QMetaType::QVariantMap:
        return QStringLiteral("[object Object]");
    case QMetaType::Double:
    case QMetaType::Float:
        return Number(value.toDouble());
    default:
        // Undefined and null come as no value: empty text.
        return value.toString();
    }
}

QString ScriptValueText::Number(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (value == 0) {
        return QStringLiteral("0"); // -0 too
    }
    if (value < 0) {
        return QLatin1Char('-') + Number(-value);
    }
    if (std::isinf(value)) {
        return QStringLiteral("Infinity");
    }
    // The shortest digits that read back as the value, as d.ddde±x.
    char buffer[32];
    // to_chars without a precision gives the shortest digits. For 1.5 it writes "1.5e+00", so
    // digits is "15", k is 2 and n is 1, and the second case below gives "1.5".
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, written.ptr - buffer);
    const size_t e = text.find('e');
    QString digits = QString::fromLatin1(text.data(), qsizetype(e)).remove(QLatin1Char('.'));
    const qsizetype k = digits.size();
    // The value is 0.digits times ten to the n.
    const char *exponent = text.data() + e + 1;
    const bool below = *exponent == '-';
    int power = 0;
    std::from_chars(exponent + 1, text.data() + text.size(), power);
    // For 1e-7 the text is "1e-07" with power 7 below, so n is -6: no plain case fits and the
    // exponent form gives "1e-7".
    const int n = (below ? -power : power) + 1;
    if (k <= n && n <= 21) {
        return digits + QString(n - k, QLatin1Char('0'));
    }
    if (0 < n && n <= 21) {
        return digits.insert(n, QLatin1Char('.'));
    }
    if (-6 < n && n <= 0) {
        return QStringLiteral("0.") + QString(-n, QLatin1Char('0')) + digits;
    }
    if (k > 1) {
        digits.insert(1, QLatin1Char('.'));
    }
    return digits + (n - 1 < 0 ? QStringLiteral("e-") : QStringLiteral("e+"))
           + QString::number(std::abs(n - 1));
}
