// Memory of a page with many pictures beside it: the program's Open command
// on a page that names each of thousands of small pictures, every one a file
// of its own in the page's folder. The floor, in turn with it in the same
// run, opens the same page from a folder that holds no pictures: the same
// markup, the same editor, every picture refused. After each open, once
// every picture of the page editor is in or has failed (or none has come in
// for a while: the open stalled), it prints how many settled and show, and the proportional set size of the program's own process, of the
// page editor's renderer and of every process of the program together: at
// their highest while the page was read in, and once it stands.
//
//   BENCH_PICTURES  pictures on the page, default "20k,100k"
//   BENCH_ROUNDS    opens of each page and its floor, default 2
//   BENCH_STALL_MS  how long no picture may come in before the open counts
//                   as stalled, and is measured as it stands, default 60000
#include "BenchSupport.h"
#include "editor/TesseraEditor.h"
#include "windows/Window_Main.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <vector>

using bench::kStepTimeoutMs;

namespace {

// A picture of a few pixels, of a colour of its own.
QByteArray smallPicture(int index)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(static_cast<QRgb>(index * 2654435761u) & 0xffffffu));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString pageWithPictures(int count)
{
    QString body;
    body.reserve(count * 40);
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            body += i == 0 ? QStringLiteral("<p>") : QStringLiteral("</p>\n<p>");
        }
        body += QStringLiteral("<img title=\"b\" src=\"p%1.png\">").arg(i);
    }
    return QStringLiteral("<!DOCTYPE html><html><head><title>Pictures</title></head><body>%1</p>"
                          "</body></html>")
        .arg(body);
}

// The program's own process and those it started, the engine's among them.
std::vector<qint64> programProcesses()
{
    std::vector<qint64> all{QCoreApplication::applicationPid()};
    for (std::size_t at = 0; at < all.size(); ++at) {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(all[at]));
        if (children.open(QIODevice::ReadOnly)) {
            for (const QByteArray &pid : children.readAll().split(' ')) {
                if (pid.trimmed().toLongLong() > 0) {
                    all.push_back(pid.trimmed().toLongLong());
                }
            }
        }
    }
    return all;
}

struct Memory {
    double Program = 0;
    double Renderer = 0;
    double All = 0;

    static Memory Now(qint64 renderer)
    {
        Memory now;
        now.Program = bench::pssMB(QCoreApplication::applicationPid());
        now.Renderer = bench::pssMB(renderer);
        for (const qint64 pid : programProcesses()) {
            now.All += std::max(0.0, bench::pssMB(pid));
        }
        return now;
    }
    void Raise(const Memory &other)
    {
        Program = std::max(Program, other.Program);
        Renderer = std::max(Renderer, other.Renderer);
        All = std::max(All, other.All);
    }
};

} // namespace

int main(int argc, char **argv)
{
    const std::vector<qsizetype> counts = bench::sizes("BENCH_PICTURES", "20k,100k");
    const int rounds = bench::setting("BENCH_ROUNDS", 2);
    const int stallMs = bench::setting("BENCH_STALL_MS", 60000);
    if (counts.empty()) {
        return 1;
    }
    const int most = static_cast<int>(*std::max_element(counts.begin(), counts.end()));

    QTemporaryDir dir;
    const QDir root(dir.path());
    if (!root.mkpath(QStringLiteral("pictures")) || !root.mkpath(QStringLiteral("floor"))) {
        return 1;
    }
    for (int i = 0; i < most; ++i) {
        if (!bench::writeFile(root.filePath(QStringLiteral("pictures/p%1.png").arg(i)), smallPicture(i))) {
            return 1;
        }
    }
    for (const qsizetype count : counts) {
        const QByteArray page = pageWithPictures(static_cast<int>(count)).toUtf8();
        for (const QString &folder : {QStringLiteral("pictures"), QStringLiteral("floor")}) {
            if (!bench::writeFile(root.filePath(QStringLiteral("%1/page-%2.html").arg(folder).arg(count)), page)) {
                return 1;
            }
        }
    }

    const bench::Program started = bench::startProgram(argc, argv);
    Window_Main *const window = started.window;
    if (window == nullptr) {
        return 1;
    }
    TesseraEditor *editor = window->TesseraEditor1();
    QWebEnginePage *page = editor->WebView()->page();

    std::printf("memory (PSS, MB) of a page with pictures beside it, and of its floor, the same page "
                "with none: at the highest while it was read in / once it stands\n");
    std::printf("%8s %8s %5s %8s %8s %19s %19s %19s\n", "pictures", "folder", "round", "settled", "shown",
                "program",
                "editor renderer", "all processes");
    for (int round = 1; round <= rounds; ++round) {
        for (const qsizetype count : counts) {
            for (const QString &folder : {QStringLiteral("floor"), QStringLiteral("pictures")}) {
                const bench::Showing shown(nullptr, window);
                const qint64 renderer = page->renderProcessPid();
                Memory highest = Memory::Now(renderer);
                bench::openFile(started, root.filePath(QStringLiteral("%1/page-%2.html").arg(folder).arg(count)));
                // How many pictures of the page the editor holds, how many of
                // them are in or have failed, and how many show.
                const QString state = QStringLiteral(
                    "(function () { var all = document.querySelectorAll('img[title=b]'), done = 0, shown = 0;"
                    "  for (var i = 0; i < all.length; ++i) {"
                    "    if (all[i].complete) { ++done; }"
                    "    if (all[i].naturalWidth > 0) { ++shown; }"
                    "  }"
                    "  return [all.length, done, shown].join(' '); })()");
                // Done once every picture is in or has failed; stalled once
                // none has come in for a while.
                QStringList answer{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
                QElapsedTimer sinceAsked;
                QElapsedTimer sinceMoved;
                sinceMoved.start();
                bool stalled = false;
                bench::waitFor(
                    [&] {
                        // Now and then: each look walks every picture.
                        if (sinceAsked.isValid() && sinceAsked.elapsed() < 250) {
                            return false;
                        }
                        sinceAsked.start();
                        highest.Raise(Memory::Now(renderer));
                        const QStringList now = bench::evaluate(page, state).toString().split(QLatin1Char(' '));
                        if (now != answer) {
                            answer = now;
                            sinceMoved.start();
                        }
                        stalled = sinceMoved.elapsed() > stallMs;
                        return stalled || (answer.value(0).toLongLong() == count && answer.value(1) == answer.value(0));
                    },
                    kStepTimeoutMs);
                bench::evaluate(page, QStringLiteral("document.body.offsetHeight"));
                bench::waitFor([] { return false; }, 500);
                const Memory standing = Memory::Now(renderer);
                highest.Raise(standing);
                std::printf("%8lld %8s %5d %8s %8s%s %9.1f / %7.1f %9.1f / %7.1f %9.1f / %7.1f\n",
                            static_cast<long long>(count), qPrintable(folder), round,
                            qPrintable(answer.value(1)), qPrintable(answer.value(2)), stalled ? " stalled" : "",
                            highest.Program, standing.Program, highest.Renderer, standing.Renderer,
                            highest.All, standing.All);
                std::fflush(stdout);
            }
        }
    }
    for (const QString &message : started.dialogs->Messages) {
        std::printf("the program said: %s\n", qPrintable(message));
    }
    std::fflush(stdout);
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
