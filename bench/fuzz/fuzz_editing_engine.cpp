// Editing as a person edits, on generated pages, in the page editor on its
// real page: each case makes a page of the structures real pages have,
// places the caret with real clicks or caret keys, and does a few things a
// person does with real keys, clicks and the system clipboard, checking
// after each step that the page reads as it must (editing-cases.js says
// what is checked, EditingHarness how the events are sent). Findings are
// printed as they come, each a small case that replays.
//
//   fuzz_editing_engine [CASES] [SEED]
//
// Cases run from SEED on (else FUZZ_SEED, else one taken from the clock),
// one seed each; `fuzz_editing_engine 1 S` replays the case of seed S
// (FUZZ_VERBOSE=1 adds the editing area's markup to each finding). The run
// ends with the line "N cases, K findings". Built with the benchmarks.
#include "../BenchSupport.h"
#include "EditingHarness.h"

#include <QDateTime>
#include <QMap>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int kLoadTimeoutMs = 60000;
// A page that has run this many cases makes way for a fresh one, before
// what its renderer keeps adds up.
constexpr int kPageCases = 2000;

// The page editor on its page, with the harness loaded.
class HarnessPage
{
public:
    bool Start()
    {
        mEditor = std::make_unique<TesseraEditor>();
        mEditor->SetName(QStringLiteral("TesseraEditor1"));
        mEditor->resize(1000, 640);
        bool ready = false;
        QObject::connect(mEditor.get(), &TesseraEditor::ready, [&ready] { ready = true; });
        mEditor->show();
        if (!QTest::qWaitFor([&ready] { return ready; }, kLoadTimeoutMs)) {
            Problem = QStringLiteral("the editor page did not start");
            return false;
        }
        mEditor->activateWindow();
        if (!QTest::qWaitForWindowActive(mEditor.get())) {
            Problem = QStringLiteral("the editor's window did not become active");
            return false;
        }
        mHarness = std::make_unique<EditingHarness>(*mEditor, QStringLiteral(PAGELOOM_EDITING_CASES));
        mHarness->Verbose = qEnvironmentVariableIntValue("FUZZ_VERBOSE") > 0;
        if (!mHarness->Load()) {
            Problem = mHarness->Problem;
            return false;
        }
        return true;
    }
    void Stop()
    {
        mHarness.reset();
        mEditor.reset();
    }
    EditingHarness &Harness() { return *mHarness; }
    QString Problem;

private:
    std::unique_ptr<TesseraEditor> mEditor;
    std::unique_ptr<EditingHarness> mHarness;
};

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
    Startup::EarlyStartup();
    App *app = Startup::NewAppInstance(argc, argv);
    DialogService::Install(std::make_unique<PrintedDialogs>());
    const QStringList arguments = QCoreApplication::arguments();
    const int cases = arguments.size() > 1 ? arguments[1].toInt() : 1000;
    bool given = false;
    quint32 seed = arguments.size() > 2 ? arguments[2].toUInt(&given) : 0;
    if (!given) {
        seed = qEnvironmentVariableIsSet("FUZZ_SEED")
                   ? qEnvironmentVariable("FUZZ_SEED").toUInt(&given)
                   : 0;
    }
    if (!given) {
        seed = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
    }
    std::printf("fuzz_editing_engine: seed %u\n", seed);
    std::fflush(stdout);

    int result = 0;
    int done = 0;
    int found = 0;
    QMap<QString, int> byCheck;
    {
        HarnessPage page;
        QElapsedTimer timer;
        timer.start();
        bool started = page.Start();
        for (; started && done < cases; ++done) {
            if (done > 0 && done % kPageCases == 0) {
                page.Stop();
                started = page.Start();
                if (!started) {
                    break;
                }
            }
            const quint32 caseSeed = seed + static_cast<quint32>(done);
            const std::optional<QStringList> findings = page.Harness().Run(caseSeed);
            if (!findings) {
                // A page that stopped answering is a finding too; the next
                // case gets a fresh one.
                std::printf("%s\n  replay: fuzz_editing_engine 1 %u\n", qPrintable(page.Harness().Problem),
                            caseSeed);
                ++found;
                ++byCheck[QStringLiteral("the page answers")];
                page.Stop();
                started = page.Start();
                continue;
            }
            for (const QString &finding : *findings) {
                std::printf("%s\n  replay: fuzz_editing_engine 1 %u\n", qPrintable(finding), caseSeed);
                ++found;
                ++byCheck[finding.section(QLatin1Char('\n'), 0, 0).section(QStringLiteral(": "), 1)];
            }
            if ((done + 1) % 500 == 0) {
                std::printf("%d cases, %d findings so far, %lld s\n", done + 1, found,
                            static_cast<long long>(timer.elapsed() / 1000));
            }
            std::fflush(stdout);
        }
        if (!started) {
            std::printf("%s\n", qPrintable(page.Problem));
            result = 2;
        }
        for (auto check = byCheck.cbegin(); check != byCheck.cend(); ++check) {
            std::printf("  %4d  %s\n", check.value(), qPrintable(check.key()));
        }
        std::printf("time: %lld s\n", static_cast<long long>(timer.elapsed() / 1000));
        page.Stop();
    }
    std::printf("%d cases, %d findings\n", done, found);
    std::fflush(stdout);
    delete app;
    return result != 0 ? result : (found > 0 ? 1 : 0);
}
