#pragma once

#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "windows/Window_Main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <functional>
#include <vector>

// Shared by the benchmark programs.
namespace bench {

// A positive whole number from the environment, else the fallback.
inline int setting(const char *name, int fallback)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop until done() holds; false after timeoutMs.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop until both editors of the window are ready (the page
// editor has raised Ready); false after timeoutMs.
inline bool waitForEditors(Window_Main *window, int timeoutMs)
{
    bool editorReady = false;
    const QMetaObject::Connection ready = QObject::connect(
        window->TesseraEditor1(), &TesseraEditor::ready, [&editorReady] { editorReady = true; });
    const bool done = waitFor(
        [&] { return editorReady && window->TesseraSyntaxEditor_CSS()->isReady(); }, timeoutMs);
    QObject::disconnect(ready);
    return done;
}

} // namespace bench
