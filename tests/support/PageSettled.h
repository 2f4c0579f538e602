#pragma once

#include "editor/TesseraEditor.h"
#include "support/PageScript.h"

#include <QWebEngineView>
#include <QtTest>

// Waits on the page editor's own work instead of on a time: a marker set
// now comes after what is already queued, so once it is back, that work is
// done and told. Scripts the host sends run in turn; a page's timer runs
// after those set before it with no longer delay; its reports reach the
// host in the order sent; and the engine hands the page input events in
// the order they came, apart from scripts.
namespace PageSettled {

// The longest delay the editor library sets itself: the history's pause in
// typing before it records a step.
constexpr int kLibraryDelayMs = 400;

// A report from the page once the page's timers already set with delays up
// to delayMs have run, then one more task.
inline bool marker(TesseraEditor &editor, int delayMs, int timeoutMs)
{
    // Far above the tickets the program asks for itself.
    static qint64 lastTicket = qint64(1) << 40;
    const qint64 ticket = ++lastTicket;
    bool arrived = false;
    const QMetaObject::Connection connection =
        QObject::connect(&editor, &TesseraDesktopControl::executeEvent,
                         [&arrived, ticket](const QString &name, const QString &content) {
                             arrived = arrived
                                       || (name == QLatin1String("onSettled")
                                           && content == QStringLiteral("[%1]").arg(ticket));
                         });
    editor.ExecuteJavaScript(QStringLiteral("setTimeout(function () { setTimeout(function () {"
                                            " triggerServerEvent('onSettled', [%1]); }, 0); }, %2);")
                                 .arg(ticket)
                                 .arg(delayMs));
    const bool done = QTest::qWaitFor([&arrived] { return arrived; }, timeoutMs);
    QObject::disconnect(connection);
    return done;
}

// Waits until the scripts the host sent before have run, with what they
// and the page's timers set (delays up to delayMs), their reports have
// reached the host, and what the host sent in answer has run too.
inline bool Wait(TesseraEditor &editor, int delayMs = kLibraryDelayMs, int timeoutMs = 60000)
{
    return marker(editor, delayMs, timeoutMs) && marker(editor, 0, timeoutMs);
}

// Counts the Shift keys the page has seen.
const QString kShiftsSeen = QStringLiteral(
    "if (!window.shiftsSeen) {"
    "  window.shiftsSeen = {count: 0};"
    "  window.addEventListener('keyup', function (e) {"
    "    if (e.key === 'Shift') shiftsSeen.count++; }, true);"
    "}"
    "shiftsSeen.count;");

// Waits until the view's page has been handed the input events sent to it
// before: a Shift key sent after them, which the page sees last.
template <typename Eval> bool handedInput(QWebEngineView *view, Eval eval, int timeoutMs)
{
    const int before = eval(kShiftsSeen).toInt();
    QTest::keyClick(view->focusProxy(), Qt::Key_Shift);
    return QTest::qWaitFor([&] { return eval(kShiftsSeen).toInt() > before; }, timeoutMs);
}

// Wait, after the page has been handed the input events sent before.
inline bool AfterInput(TesseraEditor &editor, int delayMs = kLibraryDelayMs, int timeoutMs = 60000)
{
    const auto eval = [&editor, timeoutMs](const QString &script) {
        return EvaluateLater(editor, script, timeoutMs);
    };
    return handedInput(editor.WebView(), eval, timeoutMs) && Wait(editor, delayMs, timeoutMs);
}

// For a page with no bridge, such as the preview: waits until it has run
// the scripts sent before, with the tasks they set and its timers set by
// then with delays up to delayMs. A page that went elsewhere meanwhile
// never answers.
inline bool Timers(QWebEngineView *view, int delayMs = 0, int timeoutMs = 60000)
{
    const auto eval = [view, timeoutMs](const QString &script) {
        return EvaluateOn(view->page(), script, timeoutMs);
    };
    static int lastMark = 0;
    const QString mark = QString::number(++lastMark);
    eval(QStringLiteral("setTimeout(function () { setTimeout(function () {"
                        " window.settledMark = %1; }, 0); }, %2); true")
             .arg(mark)
             .arg(delayMs));
    return QTest::qWaitFor([&] { return eval(QStringLiteral("String(window.settledMark)")) == mark; },
                           timeoutMs);
}

// Timers, after the page has been handed the input events sent before.
inline bool AfterInput(QWebEngineView *view, int delayMs = 0, int timeoutMs = 60000)
{
    const auto eval = [view, timeoutMs](const QString &script) {
        return EvaluateOn(view->page(), script, timeoutMs);
    };
    return handedInput(view, eval, timeoutMs) && Timers(view, delayMs, timeoutMs);
}

} // namespace PageSettled
