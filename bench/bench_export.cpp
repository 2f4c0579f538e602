// Exporting the page editor's content on the real engine: the content with
// its styles inlined (HTMLInline) and the stand-alone page (ToPage), for
// bodies of several sizes. Prints the median of several rounds per size.
// BENCH_SIZES lists the body sizes in kB (default "50,200"), BENCH_ROUNDS
// the number of rounds (default 3).
#include "app/Startup.h"
#include "BenchSupport.h"
#include "editor/TesseraEditor.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

using bench::median;
using bench::setting;
using bench::waitFor;

namespace {

// Opens the page editor on the real engine, waits for its ready signal, then, for each size from
// BENCH_SIZES, loads a generated body with SetHTML, counts the content's elements through a script
// and times ToPage and HTMLInline over BENCH_ROUNDS rounds. Both exports run in turn within each
// round on the same loaded content, and one table row of medians is printed per size. No ready
// signal within 60 seconds, or an empty result from either export, ends the program with status 1.
QList<int> sizesInKB()
{
    QList<int> sizes;
    // Parts that are not positive whole numbers after trimming are skipped, so "50,x,,200" gives
    // 50 and 200; with no valid part the list is empty and only the header is printed.
    const QString text = qEnvironmentVariable("BENCH_SIZES", QStringLiteral("50,200"));
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const int size = part.trimmed().toInt(); size > 0) {
            sizes << size;
        }
    }
    return sizes;
}

// Headings, paragraphs with inline markup, links, entities, lists and tables.
QString makeBody(qsizetype bytes)
{
    QString body;
    int n = 0;
    // Whole sections are appended until the length reaches the target, so the body can pass it by
    // up to one section, and the length counts UTF-16 units rather than bytes.
    while (body.size() < bytes) {
        ++n;
        // Both %1 take the section number, giving each heading and link its own number.
        body += QStringLiteral(
                    "<h2>Section %1</h2><p>Some <strong>bold</strong> and <em>italic</em> text, "
                    "caf\u00e9 na\u00efve \u00fcber, with a <a href=\"https://example.org/%1\">link</a> "
                    "and &amp; entities.</p><ul><li>one</li><li>two</li></ul>"
                    "<table><tbody><tr><td><div>a</div></td><td><div>b</div></td></tr></tbody></table>")
                    .arg(n);
    }
    return body;
}

} // namespace

int main(int argc, char **argv)
{
    Startup::EarlyStartup();
    QApplication app(argc, argv);
    const int rounds = setting("BENCH_ROUNDS", 3);

    TesseraEditor editor;
    editor.SetName(QStringLiteral("TesseraEditor1"));
    editor.resize(900, 600);
    bool ready = false;
    // The connection is made before show(), so a ready signal sent while the editor is being shown
    // is still caught.
    QObject::connect(&editor, &TesseraEditor::ready, [&ready] { ready = true; });
    editor.show();
    if (!waitFor([&ready] { return ready; }, 60000)) {
        std::fprintf(stderr, "the page editor did not become ready\n");
        return 1;
    }

    std::printf("%8s %12s %12s %14s\n", "body kB", "elements", "ToPage ms", "HTMLInline ms");
    for (const int kb : sizesInKB()) {
        // A size in kB becomes a target of 1000 units per kB, so 50 gives a body of at least
        // 50,000 units.
        editor.SetHTML(makeBody(qsizetype(kb) * 1000));
        // If the script gives no answer within kContentReadMs, the element column prints "?".
        const QString elements =
            editor.ExecuteJavaScriptSync(QStringLiteral("editor.core.context.element.wysiwyg"
                                                        ".getElementsByTagName('*').length"),
                                         TesseraEditor::kContentReadMs)
                .value_or(QStringLiteral("?"));
        std::vector<double> pageTimes;
        std::vector<double> inlineTimes;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            // An empty result ends the run rather than timing an export that produced nothing.
            if (editor.ToPage(QStringLiteral("Bench"), true, QString()).isEmpty()) {
                std::fprintf(stderr, "no page at %d kB\n", kb);
                return 1;
            }
            // Milliseconds from elapsed(); restart() then begins the HTMLInline timing at zero.
            pageTimes.push_back(double(timer.elapsed()));
            timer.restart();
            if (editor.HTMLInline().isEmpty()) {
                std::fprintf(stderr, "no inline content at %d kB\n", kb);
                return 1;
            }
            inlineTimes.push_back(double(timer.elapsed()));
        }
        std::printf("%8d %12s %12.0f %14.0f\n", kb, qPrintable(elements), median(pageTimes),
                    median(inlineTimes));
    }
    return 0;
}
