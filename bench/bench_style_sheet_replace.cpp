// Replace All in the style-sheet editor: a whole-word search against the
// same search without whole words, which is its floor (the same matches,
// the same replacements). Both run in turn on one editor, several rounds
// each; medians are printed. Each time runs from the call to the page's
// answer to a read queued after it.
//
//   BENCH_MATCHES=5000,20000   matches in the text (default both)
//   BENCH_ROUNDS=5             rounds (default 5)
#include "app/Startup.h"
#include "BenchSupport.h"
#include "codeeditor/TesseraSyntaxEditor.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

using bench::median;
using bench::waitFor;

namespace {

// Rules in which "color" is a whole word as often as asked and nowhere
// else a part of one, among words of several scripts: both searches find
// the same matches.
QString styleSheet(int matches)
{
    QString text;
    for (int rule = 0; rule < matches; ++rule) {
        text += QStringLiteral("p.caf\u00e9-%1 { color: red; /* \u4e2d\U00020000 */ }\n")
                    .arg(rule);
    }
    return text;
}

// Seconds from Replace All to the page's answer after it; negative when the
// page did not answer or replaced other than every match.
double replaceAll(TesseraSyntaxEditor &editor, const QString &text, bool wholeWord, int matches)
{
    editor.SetText(text);
    editor.Find(QStringLiteral("color"), false, true, false, wholeWord);
    if (!editor.ExecuteJavaScriptSync(QStringLiteral("1"))) {
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    editor.ReplaceAll(QStringLiteral("tint"));
    const std::optional<QString> count = editor.ExecuteJavaScriptSync(
        QStringLiteral("window.editor.getValue().split('tint').length - 1"),
        bench::kStepTimeoutMs);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return count == QString::number(matches) ? seconds : -1;
}

} // namespace

int main(int argc, char **argv)
{
    Startup::EarlyStartup();
    QApplication app(argc, argv);
    const int rounds = bench::setting("BENCH_ROUNDS", 5);
    const QStringList counts =
        qEnvironmentVariable("BENCH_MATCHES", QStringLiteral("5000,20000")).split(QLatin1Char(','));

    TesseraSyntaxEditor editor;
    editor.SetMode(TesseraSyntaxEditor::Modes::Css);
    editor.resize(800, 600);
    editor.show();
    if (!waitFor([&] { return editor.isReady(); }, 60000)) {
        std::fprintf(stderr, "the editor did not become ready\n");
        return 1;
    }

    std::printf("%-8s %14s %14s %8s\n", "matches", "whole word s", "floor s", "ratio");
    for (const QString &countText : counts) {
        const int matches = countText.trimmed().toInt();
        if (matches <= 0) {
            continue;
        }
        const QString text = styleSheet(matches);
        std::vector<double> program;
        std::vector<double> floor;
        for (int round = 0; round < rounds; ++round) {
            program.push_back(replaceAll(editor, text, true, matches));
            floor.push_back(replaceAll(editor, text, false, matches));
            if (program.back() < 0 || floor.back() < 0) {
                std::fprintf(stderr, "Replace All did not replace every match\n");
                return 1;
            }
        }
        std::printf("%-8d %14.3f %14.3f %8.2f\n", matches, median(program), median(floor),
                    median(program) / median(floor));
    }
    return 0;
}
