// The program's start, from process start until both editors are ready
// (the page editor has also raised Ready). Time it as a whole process; with
// --keep-pages DIR the two composed editor pages are copied there, for the
// floor benchmark to load.
#include "app/App.h"
#include "app/Startup.h"
#include "BenchSupport.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QString keepPages;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--keep-pages")) {
            keepPages = QString::fromLocal8Bit(argv[i + 1]);
        }
    }

    Startup::EarlyStartup();
    App *app = Startup::NewAppInstance(argc, argv);
    Startup::LateStartup();
    Window_Main *window = Window_Main::Existing();
    app->Opening();
    int code = 1;
    if (!bench::waitForEditors(window, 60000)) {
        std::fprintf(stderr, "the editors did not become ready\n");
    } else {
        std::printf("both editors ready %lld ms after main\n",
                    static_cast<long long>(sinceMain.elapsed()));
        if (!keepPages.isEmpty()) {
            QDir().mkpath(keepPages);
            QFile::remove(keepPages + QStringLiteral("/editor.html"));
            QFile::remove(keepPages + QStringLiteral("/stylesheet.html"));
            QFile::copy(window->TesseraEditor1()->PageFile(), keepPages + QStringLiteral("/editor.html"));
            QFile::copy(window->TesseraSyntaxEditor_CSS()->PageFile(),
                        keepPages + QStringLiteral("/stylesheet.html"));
        }
        code = 0;
    }
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete app;
    return code;
}
