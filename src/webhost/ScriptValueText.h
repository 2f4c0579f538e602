#pragma once

#include <QString>
#include <QVariant>

// A page script's value as the page writes it as text (String(value)), for
// answers that reach the host as Qt values.
class ScriptValueText
{
public:
    // Lists are their items joined by commas, objects "[object Object]",
    // undefined and null empty text.
    static QString Of(const QVariant &value);
    // A number as the page writes it: the fewest digits that read back as
    // the same number, with an exponent only from 1e21 up and below 1e-6
    // ("100000", "1e-7", "1e+21").
    static QString Number(double value);
};
