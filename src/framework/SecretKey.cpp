/*
 * Joins two random 64-bit words, each padded to sixteen hexadecimal digits, so the key's length
 * never varies.
 */
#include "framework/SecretKey.h"

#include <QRandomGenerator>

QString SecretKey::New()
{
    quint64 words[2];
    QRandomGenerator::system()->fillRange(words);
    return QString::number(words[0], 16).rightJustified(16, QLatin1Char('0'))
           + QString::number(words[1], 16).rightJustified(16, QLatin1Char('0'));
}
