// Opening and saving a 5 MB page in the running program, on the real
// engine, next to the floor: the same editor page in a plain web view with a
// bare editor, given the same body and asked for it back, with no program
// around it. Prints the median of several rounds of each.
// BENCH_PAGE_BYTES sets the page size (default 5 MB), BENCH_ROUNDS the number
// of rounds (default 5); BENCH_SKIP_FLOOR measures the program alone.
#include "app/App.h"
#include "app/Startup.h"
#include "BenchSupport.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "framework/DialogService.h"
#include "windows/PageDocument.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using bench::median;
using bench::setting;
using bench::waitFor;

namespace {

const int kRounds = setting("BENCH_ROUNDS", 5);
const qsizetype kPageBytes = setting("BENCH_PAGE_BYTES", 5 * 1000 * 1000);

// Answers the program's menus and file dialogs without a person.
class ScriptedDialogs : public DialogService
{
public:
    QString Choice;
    QString File;
    Answer Ask(const QString &, const QString &, const QString &, const QString &) override
    {
        return Answer::Alternate; // drop unsaved changes
    }
    QString ChooseOpenFile(const FileType &) override { return File; }
    QString ChooseSaveFile(const FileType &, const QString &, const QString &, const QString &,
                           const QString &) override
    {
        return File;
    }
    QString PopupMenu(const QStringList &, const QPoint &) override { return Choice; }
    void ShowMessage(const QString &text) override { Messages << text; }
    QStringList Messages;
};

// A page of about 5 MB: title, style sheet and a body of varied markup.
QByteArray makePage()
{
    QString body;
    int n = 0;
    while (body.size() < kPageBytes) {
        body += QStringLiteral("<h2>Section %1</h2>\n<p>Some <b>bold</b> and <i>italic</i> text, "
                               "caf\u00e9 na\u00efve \u00fcber, with a <a href=\"https://example.org/%1\">"
                               "link</a> and &amp; entities.</p>\n<ul><li>one</li><li>two</li></ul>\n")
                    .arg(++n);
    }
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>Large page</title>\n"
                                        "<style>\nbody { color: #333; }\n</style>\n</head>\n<body>\n")
                         + body + QStringLiteral("\n</body>\n</html>\n");
    return page.toUtf8();
}

// Runs a script in a plain page and waits for its answer.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    std::optional<QVariant> answer;
    page->runJavaScript(script, [&answer](const QVariant &value) { answer = value; });
    waitFor([&] { return answer.has_value(); }, 60000);
    return answer.value_or(QVariant());
}

} // namespace

int main(int argc, char **argv)
{
    Startup::EarlyStartup();
    App *app = Startup::NewAppInstance(argc, argv);
    auto owned = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs *dialogs = owned.get();
    DialogService::Install(std::move(owned));
    Startup::LateStartup();
    app->Opening();
    Window_Main *window = Window_Main::Existing();
    if (!bench::waitForEditors(window, 60000)) {
        std::fprintf(stderr, "the editors did not become ready\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("large.html"));
    const QString target = dir.filePath(QStringLiteral("saved.html"));
    const QByteArray page = makePage();
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size()) {
        return 1;
    }
    file.close();

    std::vector<double> opens;
    std::vector<double> saves;
    qint64 savedSize = 0;
    for (int round = 0; round < kRounds; ++round) {
        dialogs->Choice = QStringLiteral("From File");
        dialogs->File = source;
        QElapsedTimer timer;
        timer.start();
        window->mxButton_Open_Action(window->mxButton_Open());
        opens.push_back(timer.nsecsElapsed() / 1e6);

        dialogs->Choice = QStringLiteral("To File");
        dialogs->File = target;
        window->htmlChanged = true;
        timer.restart();
        window->mxButton_Save_Action(window->mxButton_Save());
        saves.push_back(timer.nsecsElapsed() / 1e6);
        savedSize = QFile(target).size();
        QCoreApplication::processEvents();
    }
    window->htmlChanged = false;
    for (const QString &message : dialogs->Messages) {
        std::printf("the program said: %s\n", qPrintable(message));
    }
    std::printf("page: %.1f MB, saved %.1f MB, median of %d rounds\n", page.size() / 1e6,
                savedSize / 1e6, kRounds);
    std::printf("open: %.0f ms, save: %.0f ms\n", median(opens), median(saves));
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("BENCH_SKIP_FLOOR")) {
        delete Window_Main::Existing();
        delete app;
        return 0;
    }

    // The floor: the same editor page, a bare editor, the same body.
    const QString pageFile = window->TesseraEditor1()->PageFile();
    auto owner = std::make_unique<QWebEngineView>();
    QWebEngineView &view = *owner;
    view.resize(900, 581);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) { loaded = true; });
    view.load(QUrl::fromLocalFile(pageFile));
    waitFor([&] { return loaded; }, 60000);
    evaluate(view.page(), QStringLiteral("window.floorEditor = SUNEDITOR.create('TesseraEditor1_editor',"
                                         " {codeMirror: CodeMirror, lang: SUNEDITOR_LANG['en']}); true"));
    std::vector<double> floorOpens;
    std::vector<double> floorSaves;
    const QString body = PageDocument::Divide(QString::fromUtf8(page)).Body;
    const QString setBody = QStringLiteral("floorEditor.setContents('")
                            + TesseraDesktopControl::EscapeString(body)
                            + QStringLiteral("'); floorEditor.getContents(true).length");
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QFile in(source);
        in.open(QIODevice::ReadOnly);
        in.readAll();
        evaluate(view.page(), setBody);
        floorOpens.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        const QString back = evaluate(view.page(), QStringLiteral("floorEditor.getContents(true)")).toString();
        QFile out(dir.filePath(QStringLiteral("floor.html")));
        out.open(QIODevice::WriteOnly);
        out.write(back.toUtf8());
        out.close();
        floorSaves.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("open: %.0f ms (floor %.0f ms, ratio %.2f)\n", median(opens), median(floorOpens),
                median(opens) / median(floorOpens));
    std::printf("save: %.0f ms (floor %.0f ms, ratio %.2f)\n", median(saves), median(floorSaves),
                median(saves) / median(floorSaves));
    std::fflush(stdout);
    owner.reset();
    delete Window_Main::Existing();
    delete app;
    return 0;
}
