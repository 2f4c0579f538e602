// The floor under the program's start: the same web engine loading the same
// two editor pages (kept by bench_startup --keep-pages DIR) in plain web
// views, their libraries served from memory as the program serves them, with
// no program around them: once a page has loaded, its library makes a bare
// editor; done when both are up. Time it as a whole process.
#include "webhost/PageAssetScheme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PageAssetScheme::Register();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup_floor DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);

    struct Page {
        QWebEngineView *view;
        const char *check;
        bool up;
    };
    QWebEngineView editorView;
    QWebEngineView styleView;
    PageAssetScheme::InstallOn(editorView.page()->profile());
    editorView.resize(900, 581);
    styleView.resize(551, 464);
    // Each check runs once its page has loaded; an error answers false.
    Page pages[] = {
        {&editorView,
         "(function () { if (!window.floorEditor) { window.floorEditor = SUNEDITOR.create("
         "'TesseraEditor1_editor', {codeMirror: CodeMirror, lang: SUNEDITOR_LANG['en']}); }"
         " return !!window.floorEditor.core; })()",
         false},
        {&styleView,
         "(function () { if (!window.floorEditor) { window.floorEditor = ace.edit('editor');"
         " window.floorEditor.getSession().setMode('ace/mode/css'); }"
         " return !!window.floorEditor.getSession; })()",
         false},
    };
    editorView.load(QUrl::fromLocalFile(dir + QStringLiteral("/editor.html")));
    styleView.load(QUrl::fromLocalFile(dir + QStringLiteral("/stylesheet.html")));
    editorView.show();

    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        bool all = true;
        for (Page &page : pages) {
            if (!page.up) {
                all = false;
                if (page.view->page()->isLoading()) {
                    continue;
                }
                page.view->page()->runJavaScript(QString::fromLatin1(page.check),
                                                 [&page](const QVariant &v) {
                                                     if (v.toBool()) {
                                                         page.up = true;
                                                     }
                                                 });
            }
        }
        if (all) {
            poll.stop();
            std::printf("both pages up %lld ms after main\n",
                        static_cast<long long>(sinceMain.elapsed()));
            QCoreApplication::exit(0);
        } else if (sinceMain.elapsed() > 60000) {
            std::fprintf(stderr, "the pages did not come up\n");
            QCoreApplication::exit(1);
        }
    });
    poll.start();
    return app.exec();
}
