/*
 * Records the stack with backtrace when an error is made, and reads each symbol line as a
 * demangled function name where it can; the constructor skips its own frame.
 */
#include "framework/RuntimeException.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {

// "binary(mangled+0x1f) [0x...]" reads as the demangled function name, or as
// the whole line when it names no function.
QString readableFrame(const char *symbol)
{
    const QString line = QString::fromLocal8Bit(symbol);
    const int open = line.indexOf(QLatin1Char('('));
    const int plus = line.indexOf(QLatin1Char('+'), open);
    // A frame with no name between "(" and "+" has nothing to demangle, so the whole line is
    // shown.
    if (open < 0 || plus <= open + 1) {
        return line;
    }
    const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) {
        return QString::fromLocal8Bit(demangled.get());
    }
    // A name that does not demangle, such as a C function's, is shown as it stands.
    return QString::fromLocal8Bit(mangled);
}

} // namespace

RuntimeException::RuntimeException(const QString &message)
    : std::runtime_error(message.toStdString()), mStack(CurrentStack(1))
{
}

QStringList RuntimeException::CurrentStack(int skip)
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char *, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                          &std::free);
    QStringList stack;
    if (!symbols) {
        return stack;
    }
    // Entry 0 is CurrentStack's own frame; skip drops that many callers more.
    for (int i = 1 + skip; i < count; ++i) {
        stack.append(readableFrame(symbols.get()[i]));
    }
    return stack;
}
