#pragma once

#include <QDateTime>
#include <QString>

// A calendar date and time as the program hands it around, set from seconds
// since 1 January 1904, 00:00:00. The reading is the same in every time zone:
// the value carries no zone and never shifts for daylight saving.
class DateValue
{
public:
    static DateValue FromSecondsSince1904(qint64 seconds);

    qint64 SecondsSince1904() const;
    QDateTime DateTime() const { return mDateTime; }
    int Year() const { return mDateTime.date().year(); }
    int Month() const { return mDateTime.date().month(); }
    int Day() const { return mDateTime.date().day(); }
    int Hour() const { return mDateTime.time().hour(); }
    int Minute() const { return mDateTime.time().minute(); }
    int Second() const { return mDateTime.time().second(); }

    void SetDay(int day);
    // The date alone in the system's long date form.
    QString LongDate() const;

    bool operator==(const DateValue &other) const { return mDateTime == other.mDateTime; }

private:
    static QDateTime Epoch1904();
    QDateTime mDateTime;
};
