#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// An error of the program's own, carrying the call stack of the place that
// raised it, one frame an entry, innermost first.
class RuntimeException : public std::runtime_error
{
public:
    explicit RuntimeException(const QString &message);

    QString Message() const { return QString::fromUtf8(what()); }
    const QStringList &Stack() const { return mStack; }

    // The call stack of the caller, innermost first, skipping `skip` frames
    // besides this function's own.
    static QStringList CurrentStack(int skip = 0);

private:
    QStringList mStack;
};
