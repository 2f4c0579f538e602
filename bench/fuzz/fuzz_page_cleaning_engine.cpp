// Generated markup through the page's cleaning of outside markup in the real
// engine: the page editor on its own page, the program's lists and lists
// that allow everything, the library's own reading of opened and pasted
// markup (fuzz_page_cleaning_engine.js runs the inputs of markup-inputs.js
// in the page and checks them). A finding stops the run with the input, its
// seed and what came out.
//
//   fuzz_page_cleaning_engine [RUNS] [SEED]
//
// FUZZ_BOUND_MS (default 3000) bounds the time of one input. Inputs run in
// batches; a batch the page does not answer within a minute plus its bound
// (a page that hangs) is run again input by input on a fresh page, which
// finds the input that hangs. Built with the benchmarks, not by clang with
// the sanitizers: the engine is not built for them.
#include "../BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int kBatch = 200;
// A page that has read ten thousand inputs holds gigabytes that its
// collections do not give back, and its renderer runs out of memory: each
// page reads this many, then a fresh one takes over.
constexpr int kPageInputs = 4000;
constexpr int kLoadTimeoutMs = 60000;
// How long a page may take beyond its inputs' bounds before it counts as hung.
constexpr int kHangMs = 60000;

QString sourceText(const char *path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page editor on its page, with the fuzz scripts loaded.
class FuzzPage
{
public:
    bool Start()
    {
        mEditor = std::make_unique<TesseraEditor>();
        mEditor->SetName(QStringLiteral("TesseraEditor1"));
        mEditor->resize(900, 500);
        bool ready = false;
        QObject::connect(mEditor.get(), &TesseraEditor::ready, [&ready] { ready = true; });
        mEditor->show();
        if (!QTest::qWaitFor([&ready] { return ready; }, kLoadTimeoutMs)) {
            return false;
        }
        QObject::connect(mEditor->WebView()->page(), &QWebEnginePage::renderProcessTerminated,
                         [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                             Ended = QStringLiteral("the page's renderer ended (status %1, code %2)")
                                         .arg(int(status))
                                         .arg(code);
                         });
        const QString scripts = sourceText(PAGELOOM_MARKUP_INPUTS) + QLatin1Char('\n')
                                + sourceText(PAGELOOM_FUZZ_PAGE_SCRIPT)
                                + QStringLiteral("\ntypeof CleaningFuzz.run;");
        return mEditor->ExecuteJavaScriptSync(scripts) == QStringLiteral("function");
    }

    // The first finding among the seeds as JSON text, empty for none;
    // nullopt when the page did not answer in time.
    std::optional<QString> Run(quint32 first, int count, int boundMs, int timeoutMs)
    {
        return mEditor->ExecuteJavaScriptSync(
            QStringLiteral("(function (found) { return found ? JSON.stringify(found) : ''; })"
                           "(CleaningFuzz.run(%1, %2, %3))")
                .arg(first)
                .arg(count)
                .arg(boundMs),
            timeoutMs);
    }

    // A fresh page in place of this one.
    bool Restart()
    {
        mEditor.reset();
        Ended.clear();
        return Start();
    }

    // Ends a page that hangs: its renderer, which this run started.
    void Stop()
    {
        const qint64 pid = mEditor->WebView()->page()->renderProcessPid();
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
        mEditor.reset();
    }

    // How the page's renderer ended, if it did.
    QString Ended;

private:
    std::unique_ptr<TesseraEditor> mEditor;
};

// A text as a JSON string, escapes and all.
QByteArray quoted(const QJsonValue &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Prints a finding and answers the exit code.
int report(const QString &finding)
{
    const QJsonDocument read = QJsonDocument::fromJson(finding.toUtf8());
    if (!read.isObject()) {
        std::printf("the page answered: %s\n", qPrintable(finding));
        return 2;
    }
    const QJsonObject found = read.object();
    std::printf("finding at seed %lld (%s lists):\n  input:  %s\n  output: %s\n",
                static_cast<long long>(found.value(QStringLiteral("seed")).toDouble()),
                qPrintable(found.value(QStringLiteral("lists")).toString()),
                quoted(found.value(QStringLiteral("input"))).constData(),
                quoted(found.value(QStringLiteral("output"))).constData());
    for (const auto problem : found.value(QStringLiteral("problems")).toArray()) {
        std::printf("  %s\n", qPrintable(problem.toString()));
    }
    return 1;
}

// Runs the seeds of a batch that hung one by one on a fresh page, until
// one of them hangs it.
int findTheHang(FuzzPage &page, quint32 first, int count, int boundMs)
{
    if (!page.Start()) {
        std::printf("the editor page did not start again\n");
        return 2;
    }
    for (quint32 seed = first; seed < first + static_cast<quint32>(count); ++seed) {
        const std::optional<QString> answer = page.Run(seed, 1, boundMs, kHangMs + boundMs);
        if (!answer) {
            std::printf("finding at seed %u: no answer within %d s (the page hangs)\n", seed,
                        (kHangMs + boundMs) / 1000);
            page.Stop();
            return 1;
        }
        if (!answer->isEmpty()) {
            return report(*answer);
        }
    }
    std::printf("the batch from seed %u hung, but none of its inputs alone\n", first);
    return 1;
}

// Says what the program would have shown; waits without a window.
class PrintedDialogs : public bench::ScriptedDialogs
{
public:
    void ShowMessage(const QString &text) override
    {
        std::printf("the program said: %s\n", qPrintable(text));
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The page collects what each batch left behind (see the page's half).
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --js-flags=--expose-gc");
    Startup::EarlyStartup();
    App *app = Startup::NewAppInstance(argc, argv);
    DialogService::Install(std::make_unique<PrintedDialogs>());
    const QStringList arguments = QCoreApplication::arguments();
    const int runs = arguments.size() > 1 ? arguments[1].toInt() : 100000;
    const quint32 seed = arguments.size() > 2 ? arguments[2].toUInt() : 20240611u;
    const int boundMs = qEnvironmentVariableIntValue("FUZZ_BOUND_MS") > 0
                            ? qEnvironmentVariableIntValue("FUZZ_BOUND_MS")
                            : 3000;

    int result = 0;
    {
        FuzzPage page;
        if (!page.Start()) {
            std::printf("the editor page did not start\n");
            return 2;
        }
        QElapsedTimer timer;
        timer.start();
        for (int done = 0; done < runs && result == 0; done += kBatch) {
            if (done > 0 && done % kPageInputs == 0 && !page.Restart()) {
                std::printf("the editor page did not start again\n");
                result = 2;
                break;
            }
            const int count = qMin(kBatch, runs - done);
            const quint32 first = seed + 1 + static_cast<quint32>(done);
            QElapsedTimer batch;
            batch.start();
            const std::optional<QString> answer =
                page.Run(first, count, boundMs, kHangMs + count * boundMs);
            if (!answer) {
                std::printf("no answer for the batch from seed %u after %lld s%s\n", first,
                            static_cast<long long>(batch.elapsed() / 1000),
                            page.Ended.isEmpty() ? "" : qPrintable(QStringLiteral("; ") + page.Ended));
                page.Stop();
                result = findTheHang(page, first, count, boundMs);
            } else if (!answer->isEmpty()) {
                result = report(*answer);
            }
            if ((done + count) % 10000 == 0) {
                std::printf("%d inputs, %lld s\n", done + count,
                            static_cast<long long>(timer.elapsed() / 1000));
                std::fflush(stdout);
            }
        }
        if (result == 0) {
            std::printf("fuzz_page_cleaning_engine: %d inputs, no finding, %lld s\n", runs,
                        static_cast<long long>(timer.elapsed() / 1000));
        }
    }
    std::fflush(stdout);
    delete app;
    return result;
}
