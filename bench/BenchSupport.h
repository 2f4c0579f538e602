#pragma once

#include "app/App.h"
#include "app/Startup.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "framework/DialogService.h"
#include "windows/Window_Main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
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

// Runs the event loop until done() holds, asking every millisecond; false
// after timeoutMs. The loop sleeps in between, so the waiting costs the
// process being measured next to nothing.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    if (done()) {
        return true;
    }
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || timer.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    return done();
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// Answers the program's menus and file dialogs without a person: the menu
// item and the file set last; unsaved changes are dropped.
class ScriptedDialogs : public DialogService
{
public:
    QString Choice;
    QString File;
    QStringList Messages; // shown instead
    Answer Ask(const QString &, const QString &, const QString &, const QString &) override
    {
        return Answer::Alternate;
    }
    QString ChooseOpenFile(const FileType &) override { return File; }
    QString ChooseSaveFile(const FileType &, const QString &, const QString &, const QString &,
                           const QString &) override
    {
        return File;
    }
    QString PopupMenu(const QStringList &, const QPoint &) override { return Choice; }
    void ShowMessage(const QString &text) override { Messages << text; }
    // Waits on without a window: one shown over the program's would stop the
    // engine from rendering its page, and its next layout would take far
    // longer than anyone sees.
    bool WaitFor(const QString &, const QString &, const std::function<bool()> &finished,
                 int timeoutMs) override
    {
        return waitFor(finished, timeoutMs);
    }
};

// The program started as a person starts it, its dialogs answered by script.
struct Program {
    App *app = nullptr;
    Window_Main *window = nullptr;
    ScriptedDialogs *dialogs = nullptr;
};

// Starts the program and waits until both editors are ready; the window is
// null (and a message printed) when they did not become ready in a minute.
// The application keeps argc by reference: pass main's own.
inline Program startProgram(int &argc, char **argv)
{
    Program program;
    Startup::EarlyStartup();
    program.app = Startup::NewAppInstance(argc, argv);
    auto owned = std::make_unique<ScriptedDialogs>();
    program.dialogs = owned.get();
    DialogService::Install(std::move(owned));
    Startup::LateStartup();
    program.app->Opening();
    program.window = Window_Main::Existing();
    if (!waitForEditors(program.window, 60000)) {
        std::fprintf(stderr, "the editors did not become ready\n");
        program.window = nullptr;
    }
    return program;
}

// The program's own Open command on a file, its menu answered by script.
inline void openFile(const Program &program, const QString &path)
{
    program.dialogs->Choice = QStringLiteral("From File");
    program.dialogs->File = path;
    program.window->mxButton_Open_Action(program.window->mxButton_Open());
}

// The program's own Save command to a file, as if the page had changed.
inline void saveFile(const Program &program, const QString &path)
{
    program.dialogs->Choice = QStringLiteral("To File");
    program.dialogs->File = path;
    program.window->htmlChanged = true;
    program.window->mxButton_Save_Action(program.window->mxButton_Save());
}

} // namespace bench
