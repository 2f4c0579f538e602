/*
 * Stores a date and time as an offset in seconds from a fixed UTC epoch of 1 January 1904,
 * converts both ways, and formats the date in the system's long form.
 */
#include "framework/DateValue.h"

#include <QLocale>
#include <QTimeZone>

QDateTime DateValue::Epoch1904()
{
    // Counted in UTC so that adding seconds never crosses a zone change.
    return QDateTime(QDate(1904, 1, 1), QTime(0, 0, 0), QTimeZone::utc());
}

DateValue DateValue::FromSecondsSince1904(qint64 seconds)
{
    DateValue value;
    // 86400 seconds gives 2 January 1904 00:00; negative counts go before the epoch.
    value.mDateTime = Epoch1904().addSecs(seconds);
    return value;
}

qint64 DateValue::SecondsSince1904() const
{
    return Epoch1904().secsTo(mDateTime);
}

void DateValue::SetDay(int day)
{
    const QDate d = mDateTime.date();
    // Year, month and time of day are kept; only the day changes.
    mDateTime.setDate(QDate(d.year(), d.month(), day));
}

QString DateValue::LongDate() const
{
    // The time is left out; the wording follows the system locale.
    return QLocale::system().toString(mDateTime.date(), QLocale::LongFormat);
}
