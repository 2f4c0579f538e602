// The program's start, from process start until both editors are ready
// (the page editor has also raised Ready). Time it as a whole process; with
// --keep-pages DIR the two composed editor pages are copied there, for the
// floor benchmark to load.
#include "app/App.h"
#include "app/Startup.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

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
    bool editorReady = false;
    QObject::connect(window->TesseraEditor1(), &TesseraEditor::ready, [&] { editorReady = true; });

    int code = 1;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!editorReady || !window->TesseraSyntaxEditor_CSS()->isReady()) {
            if (sinceMain.elapsed() > 60000) {
                std::fprintf(stderr, "the editors did not become ready\n");
                QCoreApplication::exit(1);
            }
            return;
        }
        poll.stop();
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
        QCoreApplication::exit(0);
    });
    poll.start();
    app->Opening();
    app->exec();
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete app;
    return code;
}
