// Opening and saving pages of several sizes in the running program, on the
// real engine, with the program's own Open and Save commands: open runs from
// the command until the editing area holds the page, laid out; save from the
// command until the file is written. Next to it the floor: the same editor
// page in a plain web view with a bare editor, given the same body (read,
// divided and escaped as the program does) and asked for it back, with no
// program around it; at some sizes also the floor with the editor library as
// published, without the build's patches. Prints a table of medians.
//
//   BENCH_SIZES            page sizes, default "50k,200k,1M,5M,10M"
//   BENCH_ROUNDS           rounds at each size, default 3
//   BENCH_PUBLISHED_SIZES  sizes that also run the published library,
//                          default "200k,1M"; "none" for none
//   BENCH_SKIP_FLOOR       set: the program alone
//   BENCH_PAGE             "quote": in place of the documentation page, a
//                          page without script whose plain-text element
//                          holds many "<a " and one quote never closed
#include "app/App.h"
#include "app/Startup.h"
#include "BenchSupport.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "framework/DialogService.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"
#include "webhost/PageAssetScheme.h"
#include "windows/Window_Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using bench::median;
using bench::setting;
using bench::waitFor;

namespace {

constexpr int kStepTimeoutMs = 30 * 60 * 1000;

// "50k,1M" as byte counts.
std::vector<qsizetype> sizes(const char *name, const char *fallback)
{
    const QString text = qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name)
                                                         : QString::fromLatin1(fallback);
    std::vector<qsizetype> result;
    for (QString item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        item = item.trimmed().toLower();
        qsizetype unit = 1;
        if (item.endsWith(QLatin1Char('k'))) {
            unit = 1000;
        } else if (item.endsWith(QLatin1Char('m'))) {
            unit = 1000 * 1000;
        }
        if (unit > 1) {
            item.chop(1);
        }
        bool ok = false;
        const double number = item.toDouble(&ok);
        if (ok && number > 0) {
            result.push_back(static_cast<qsizetype>(number * unit));
        }
    }
    return result;
}

QString sizeName(qsizetype bytes)
{
    return bytes >= 1000 * 1000 ? QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'g', 3)
                                : QStringLiteral("%1 kB").arg(bytes / 1e3, 0, 'g', 3);
}

// A documentation page as people write them: numbered sections with
// headings, paragraphs with inline markup, links and entities, text in
// several scripts, lists and tables.
QByteArray makePage(qsizetype bytes)
{
    static const char *const kScripts[] = {
        "caf\u00e9, na\u00efve, \u00fcber, se\u00f1or, \u0153uvre",
        "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u03ba\u03b5\u03af\u03bc\u03b5\u03bd\u03bf",
        "\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u0442\u0435\u043a\u0441\u0442",
        "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3068\u6f22\u5b57",
        "\u4e2d\u6587\u6587\u672c\u793a\u4f8b",
        "\ud55c\uad6d\uc5b4 \ubb38\uc7a5",
        "\u0627\u0644\u0646\u0635 \u0627\u0644\u0639\u0631\u0628\u064a",
        "\u05d8\u05e7\u05e1\u05d8 \u05d1\u05e2\u05d1\u05e8\u05d9\u05ea",
        "\u0939\u093f\u0928\u094d\u0926\u0940 \u092a\u093e\u0920",
    };
    constexpr int kScriptCount = sizeof(kScripts) / sizeof(kScripts[0]);
    QString body;
    body.reserve(bytes + 4096);
    for (int n = 1; body.size() < bytes; ++n) {
        const QString script = QString::fromUtf8(kScripts[n % kScriptCount]);
        const QString other = QString::fromUtf8(kScripts[(n + 4) % kScriptCount]);
        body += QStringLiteral("<h2 id=\"s%1\">%1. Section on %2</h2>\n").arg(n).arg(script);
        body += QStringLiteral(
                    "<p>The <b>first</b> paragraph of section %1 explains <i>why</i> and "
                    "<code>how</code>, with a <a href=\"https://example.org/docs/%1#part\">link "
                    "to the reference</a> &amp; a note &lt;in brackets&gt; &copy; 2024&nbsp;&mdash; "
                    "%2. It goes on for a while, as real paragraphs do, to fill a line or "
                    "two of the editing area with <em>emphasis</em>, <strong>strength</strong> "
                    "and <span style=\"color: #c00\">colour</span>.</p>\n")
                    .arg(n)
                    .arg(script);
        body += QStringLiteral("<p>A second paragraph in %1 &quot;quoted&quot; and "
                               "<u>underlined</u>, ending with a <a href=\"#s%2\">jump back</a>."
                               "</p>\n")
                    .arg(other)
                    .arg(n > 1 ? n - 1 : 1);
        if (n % 3 == 0) {
            body += QStringLiteral("<ul>\n<li>One point, %1</li>\n<li>Another with <b>bold</b></li>\n"
                                   "<li>A third, nested:<ol><li>first</li><li>second</li></ol>"
                                   "</li>\n</ul>\n")
                        .arg(script);
        }
        if (n % 5 == 0) {
            body += QStringLiteral(
                        "<table>\n<thead><tr><th>Name</th><th>Value</th><th>Note</th></tr></thead>\n"
                        "<tbody><tr><td>alpha</td><td>%1</td><td>%2</td></tr>\n"
                        "<tr><td>beta</td><td>&lt;%1&gt;</td><td><i>none</i></td></tr>\n"
                        "<tr><td>gamma</td><td>3.14</td><td>%3</td></tr></tbody>\n</table>\n")
                        .arg(n)
                        .arg(script, other);
        }
        if (n % 7 == 0) {
            body += QStringLiteral("<blockquote><p>A quotation, %1.</p></blockquote>\n"
                                   "<pre>code line one\n  code line two &amp; more</pre>\n")
                        .arg(other);
        }
    }
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>Large page</title>\n"
                                        "<style>\nbody { color: #333; }\n</style>\n</head>\n<body>\n")
                         + body + QStringLiteral("\n</body>\n</html>\n");
    return page.toUtf8();
}

// Text the parser reads as plain text, full of tag beginnings after one
// quote that never closes: a page that made tag patterns take time in the
// square of its size.
QByteArray makeQuotePage(qsizetype bytes)
{
    QString body = QStringLiteral("<p>Before the text.</p><xmp>\"");
    body.reserve(bytes + 256);
    while (body.size() < bytes) {
        body += QStringLiteral("<a ");
    }
    body += QStringLiteral("</xmp><p>After the text.</p>");
    return (QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>Quote</title>\n</head>\n<body>\n")
            + body + QStringLiteral("\n</body>\n</html>\n"))
        .toUtf8();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Runs a script in a plain page and waits for its answer.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [answer](const QVariant &value) { *answer = value; });
    waitFor([&] { return answer->has_value(); }, kStepTimeoutMs);
    return answer->value_or(QVariant());
}

// Forces the editing area's style and layout, which the next frame would
// otherwise do, and answers how many blocks it holds.
const QString kLaidOut = QStringLiteral(
    "(function (w) { return w.offsetHeight > 0 ? w.childElementCount : -1; })"
    "(%1.core.context.element.wysiwyg)");

struct Timing {
    std::vector<double> Open;
    std::vector<double> Save;
    // The cleaning of outside markup alone, a part of Open.
    std::vector<double> Clean;
    double open() const { return Open.empty() ? 0 : median(Open); }
    double clean() const { return Clean.empty() ? 0 : median(Clean); }
    double save() const { return Save.empty() ? 0 : median(Save); }
};

// The floor: a bare editor on a copy of the editor page in a plain view.
class Floor
{
public:
    Floor(const QString &pageFile, const QString &workFile)
        : mWorkFile(workFile)
    {
        mView.resize(900, 581);
        mView.show();
        bool loaded = false;
        QObject::connect(&mView, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
        mView.load(QUrl::fromLocalFile(pageFile));
        waitFor([&] { return loaded; }, 60000);
        evaluate(mView.page(), QStringLiteral("window.floorEditor = SUNEDITOR.create("
                                              "'TesseraEditor1_editor', {codeMirror: CodeMirror,"
                                              " lang: SUNEDITOR_LANG['en']}); true"));
    }

    void Round(const QString &source, Timing &timing)
    {
        QElapsedTimer timer;
        timer.start();
        const QString text = DocumentFile::Decode(bench::readFile(source)).value_or(QString());
        const QString body = PageDocument::Divide(text).Body;
        evaluate(mView.page(), QStringLiteral("floorEditor.setContents('")
                                   + TesseraDesktopControl::EscapeString(body)
                                   + QStringLiteral("'); ") + kLaidOut.arg(QStringLiteral("floorEditor")));
        timing.Open.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        const QString back =
            evaluate(mView.page(), QStringLiteral("floorEditor.getContents(true)")).toString();
        writeFile(mWorkFile, DocumentFile::Encode(back + QLatin1Char('\n')));
        timing.Save.push_back(timer.nsecsElapsed() / 1e6);

        // The page's cleaning of the same body alone, as the library calls
        // it when the body is set; a library without it answers nothing.
        const double cleaning =
            evaluate(mView.page(),
                     QStringLiteral("(function (html) { var core = floorEditor.core;"
                                    " if (typeof core._outsideRules !== 'function') return -1;"
                                    " var start = performance.now();"
                                    " OutsideMarkup.markup(html, core._outsideRules());"
                                    " return performance.now() - start; })('")
                         + TesseraDesktopControl::EscapeString(body) + QStringLiteral("')"))
                .toDouble();
        if (cleaning >= 0) {
            timing.Clean.push_back(cleaning);
        }
    }

private:
    QString mWorkFile;
    QWebEngineView mView;
};

// The editor page with the library as published in place of the patched one.
QString publishedPage(const QString &pageFile, const QString &target)
{
    QByteArray page = bench::readFile(pageFile);
    const QByteArray patched =
        PageAssetScheme::Address(QStringLiteral("editor/suneditor.js")).toUtf8();
    const QByteArray published =
        PageAssetScheme::Address(QStringLiteral("bench/suneditor.js")).toUtf8();
    const qsizetype at = page.indexOf(patched);
    if (at < 0) {
        return {};
    }
    page.replace(at, patched.size(), published);
    return writeFile(target, page) ? target : QString();
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = setting("BENCH_ROUNDS", 3);
    const std::vector<qsizetype> pageSizes = sizes("BENCH_SIZES", "50k,200k,1M,5M,10M");
    const std::vector<qsizetype> publishedSizes = sizes("BENCH_PUBLISHED_SIZES", "200k,1M");
    const bool withFloor = !qEnvironmentVariableIsSet("BENCH_SKIP_FLOOR");

    const bench::Program started = bench::startProgram(argc, argv);
    Window_Main *const window = started.window;
    if (window == nullptr) {
        return 1;
    }
    TesseraEditor *editor = window->TesseraEditor1();

    // One phase after the other: a view shown over the program's window
    // would stop the engine from rendering the program's page, and laying it
    // out then would take far longer than anyone sees.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.html"));
    const auto source = [&dir](qsizetype size) {
        return dir.filePath(QStringLiteral("page-%1.html").arg(size));
    };
    std::vector<Timing> program(pageSizes.size());
    std::vector<Timing> bare(pageSizes.size());
    std::vector<Timing> unpatched(pageSizes.size());
    std::vector<qint64> saved(pageSizes.size());
    for (std::size_t i = 0; i < pageSizes.size(); ++i) {
        const bool quote = qEnvironmentVariable("BENCH_PAGE") == QLatin1String("quote");
        if (!writeFile(source(pageSizes[i]),
                       quote ? makeQuotePage(pageSizes[i]) : makePage(pageSizes[i]))) {
            return 1;
        }
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            bench::openFile(started, source(pageSizes[i]));
            editor->ExecuteJavaScriptSync(kLaidOut.arg(QStringLiteral("editor")), kStepTimeoutMs);
            program[i].Open.push_back(timer.nsecsElapsed() / 1e6);

            timer.restart();
            bench::saveFile(started, target);
            program[i].Save.push_back(timer.nsecsElapsed() / 1e6);
            saved[i] = QFile(target).size();
        }
    }
    if (withFloor) {
        Floor floor(editor->PageFile(), dir.filePath(QStringLiteral("floor.html")));
        for (std::size_t i = 0; i < pageSizes.size(); ++i) {
            for (int round = 0; round < rounds; ++round) {
                floor.Round(source(pageSizes[i]), bare[i]);
            }
        }
    }
    if (withFloor && !publishedSizes.empty()) {
        const QString publishedFile =
            publishedPage(editor->PageFile(), dir.filePath(QStringLiteral("published-page.html")));
        if (publishedFile.isEmpty()) {
            std::fprintf(stderr, "the published library is missing from the assets\n");
            return 1;
        }
        Floor published(publishedFile, dir.filePath(QStringLiteral("published.html")));
        for (std::size_t i = 0; i < pageSizes.size(); ++i) {
            if (std::find(publishedSizes.begin(), publishedSizes.end(), pageSizes[i])
                == publishedSizes.end()) {
                continue;
            }
            for (int round = 0; round < rounds; ++round) {
                published.Round(source(pageSizes[i]), unpatched[i]);
            }
        }
    }

    std::printf("%-8s %9s %9s %9s | %9s %9s %9s %6s | %9s %9s\n", "page", "open ms", "save ms",
                "sum ms", "floor op", "(clean)", "floor sv", "ratio", "publ. op", "publ. sv");
    for (std::size_t i = 0; i < pageSizes.size(); ++i) {
        const double sum = program[i].open() + program[i].save();
        const double floorSum = bare[i].open() + bare[i].save();
        std::printf("%-8s %9.0f %9.0f %9.0f | %9.0f %9.0f %9.0f %6.2f | ",
                    qPrintable(sizeName(pageSizes[i])), program[i].open(), program[i].save(), sum,
                    bare[i].open(), bare[i].clean(), bare[i].save(),
                    floorSum > 0 ? sum / floorSum : 0.0);
        if (!unpatched[i].Open.empty()) {
            std::printf("%9.0f %9.0f\n", unpatched[i].open(), unpatched[i].save());
        } else {
            std::printf("%9s %9s\n", "-", "-");
        }
        if (saved[i] < pageSizes[i] / 2) {
            std::printf("  saved only %lld bytes of a %lld-byte page\n",
                        static_cast<long long>(saved[i]), static_cast<long long>(pageSizes[i]));
        }
    }
    window->htmlChanged = false;
    for (const QString &message : started.dialogs->Messages) {
        std::printf("the program said: %s\n", qPrintable(message));
    }
    std::printf("medians of %d rounds; open: the command until the page is laid out in the "
                "editing area; save: the command until the file is written; (clean): the page's "
                "cleaning of the body alone, a part of the floor's open\n",
                rounds);
    std::fflush(stdout);
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
