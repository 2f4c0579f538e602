// Fidelity of real pages: each page is opened and saved with the program's
// own Open and Save, the saved file opened and saved again, and the three
// compared: the body's words in order, the line breaks inside pre, and
// whether the second save gave the same bytes as the first.
//
//   build/bin/bench_fidelity [file or folder ...]
//
// Folders are searched for .html and .htm files; without arguments,
// /usr/share/doc and /root/.rustup. FIDELITY_MIN_BYTES and
// FIDELITY_MAX_BYTES bound the page size (default 20 kB to 400 kB),
// FIDELITY_EVERY takes every n-th page found, FIDELITY_LIMIT caps the number
// of pages, FIDELITY_KEEP names a folder that keeps the original and saved
// files of pages that fell short.
#include "app/App.h"
#include "app/Startup.h"
#include "BenchSupport.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "framework/DialogService.h"
#include "windows/DocumentFile.h"
#include "windows/Window_Main.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QWebEnginePage>

#include <cstdio>
#include <optional>

using bench::setting;
using bench::waitFor;

namespace {

// Parsed as a browser parses the page, without running anything in it: the
// words of the body as a reader sees them (scripts, style sheets, templates
// and script fallbacks left out; block edges part words), the line breaks
// inside pre, the ids, the title attributes and the structural elements.
const char *const kMeasureScript = R"(
(function (html) {
  var doc = new DOMParser().parseFromString(html, 'text/html');
  var block = /^(ADDRESS|ARTICLE|ASIDE|BLOCKQUOTE|BR|CAPTION|CENTER|DD|DETAILS|DIV|DL|DT|FIELDSET|FIGCAPTION|FIGURE|FOOTER|FORM|H[1-6]|HEADER|HR|LI|MAIN|NAV|OL|OPTION|P|PRE|SECTION|SELECT|SUMMARY|TABLE|TBODY|TD|TFOOT|TH|THEAD|TR|UL)$/;
  var hidden = /^(SCRIPT|STYLE|TEMPLATE|NOSCRIPT)$/i;
  var kind = /^(ARTICLE|ASIDE|BLOCKQUOTE|BUTTON|CODE|DD|DL|DT|FOOTER|H[1-6]|HEADER|INPUT|LI|MAIN|NAV|OL|PRE|SECTION|SELECT|TABLE|TEXTAREA|TT|UL)$/;
  var text = [], breaks = 0, ids = [], titles = 0, kinds = 0;
  (function walk(node, pre) {
    for (var c = node.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === 3) {
        text.push(c.data);
        if (pre) breaks += (c.data.match(/\n/g) || []).length;
      } else if (c.nodeType === 1 && !hidden.test(c.nodeName)) {
        if (c.id) ids.push(c.id);
        if (c.hasAttribute('title')) titles++;
        if (kind.test(c.nodeName)) kinds++;
        var edge = block.test(c.nodeName);
        if (edge) text.push(' ');
        if (pre && c.nodeName === 'BR') breaks++;
        walk(c, pre || /^(PRE|TEXTAREA|LISTING|XMP)$/.test(c.nodeName));
        if (edge) text.push(' ');
      }
    }
  })(doc.body || doc.documentElement, false);
  return JSON.stringify({words: text.join('').split(/\s+/).filter(Boolean), breaks: breaks,
                         ids: ids, titles: titles, kinds: kinds});
})
)";

// Opens and saves each chosen page twice through the main window's own Open and Save, measures the
// original and the first save with kMeasureScript run in a separate web page, and sums what each
// page kept. findPages gathers the pages and main thins and caps the list; for each page
// openAndSave writes first.html from the page and second.html from first.html. Measurer::Of turns
// an HTML text into a Measure, Totals::Add compares the two Measures and returns one printed row,
// and Totals::Print reports the sums at the end. Pages whose bytes do not decode or whose first
// save is empty are listed as not saved and left out of the totals.
struct Measure {
    // Body words in document order, with block element edges splitting words and script, style,
    // template and noscript content left out.
    QStringList Words;
    // Newline characters in text inside pre, textarea, listing or xmp, plus br elements inside
    // them.
    int Breaks = 0;
    // Ids of shown elements in document order, repeats kept.
    QStringList Ids;
    // Number of shown elements that carry a title attribute, even an empty one.
    int Titles = 0;
    int Kinds = 0; // structural elements
};

// Keeps one web page loaded with an empty document for kMeasureScript to run in; Ready has to
// succeed before Of is used.
class Measurer
{
public:
    Measurer() { mPage.setHtml(QStringLiteral("<!DOCTYPE html><title></title>")); }
    // Spins the event loop for up to 10 seconds until the page's url becomes valid after setHtml.
    bool Ready() { return waitFor([this] { return mPage.url().isValid(); }, 10000); }

    Measure Of(const QString &html)
    {
        // The HTML goes in as the string member of a JSON object, so quotes, backslashes and line
        // breaks reach the script intact; the call built below reads (function
        // ...)(({"h":"..."}).h).
        const QString argument = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("h"), html}}).toJson(QJsonDocument::Compact));
        std::optional<QVariant> answer;
        mPage.runJavaScript(QString::fromUtf8(kMeasureScript) + QStringLiteral("((") + argument
                                + QStringLiteral(").h)"),
                            [&answer](const QVariant &value) { answer = value; });
        // runJavaScript answers through the callback, so the event loop is spun for up to two
        // minutes until answer is set.
        waitFor([&] { return answer.has_value(); }, 120000);
        // With no answer, the empty QVariant gives an empty string, which parses to an empty
        // object, so every field of the Measure stays empty or zero.
        const QJsonObject result =
            QJsonDocument::fromJson(answer.value_or(QVariant()).toString().toUtf8()).object();
        Measure measure;
        for (const auto &word : result.value(QStringLiteral("words")).toArray()) {
            measure.Words << word.toString();
        }
        measure.Breaks = result.value(QStringLiteral("breaks")).toInt();
        for (const auto &id : result.value(QStringLiteral("ids")).toArray()) {
            measure.Ids << id.toString();
        }
        measure.Titles = result.value(QStringLiteral("titles")).toInt();
        measure.Kinds = result.value(QStringLiteral("kinds")).toInt();
        return measure;
    }

private:
    QWebEnginePage mPage;
};

// Words of the original that the saved page lacks, and words of the saved
// page that the original lacks (a join of two words counts as one such).
struct WordDifference {
    int Missing = 0;
    int Extra = 0;
    QString LostExample;
    QString NewExample;
};

// Compares the words as a multiset, ignoring order: each saved word uses up one count of the same
// word from the original, and counts left over are Missing. Example: original [a, b, b] and saved
// [b, c] give Extra 1 (c) and Missing 2 (a and one b). A join such as "ab" for "a b" adds one
// Extra and two Missing.
WordDifference compareWords(const QStringList &original, const QStringList &saved)
{
    QHash<QString, int> count;
    for (const QString &word : original) {
        ++count[word];
    }
    WordDifference difference;
    for (const QString &word : saved) {
        auto found = count.find(word);
        // A word found more often in the saved page than in the original stops at zero, and each
        // further copy counts as Extra.
        if (found != count.end() && *found > 0) {
            --*found;
        } else {
            ++difference.Extra;
            if (difference.NewExample.isEmpty()) {
                difference.NewExample = word.left(60);
            }
        }
    }
    // The lost example is the first leftover word in hash order, not the first in the page; both
    // examples are cut to 60 characters.
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        difference.Missing += it.value();
        if (it.value() > 0 && difference.LostExample.isEmpty()) {
            difference.LostExample = it.key().left(60);
        }
    }
    return difference;
}

// What one page kept, and the sums over all pages.
struct Totals {
    int Pages = 0;
    // Pages whose saved word list equals the original's in content and order.
    int TextWhole = 0;
    int NoNewWords = 0;
    // Pages whose saved pre breaks are at least as many as the original's; more breaks still count
    // as kept.
    int BreaksKept = 0;
    // Pages whose second save gave the same bytes as the first.
    int Stable = 0;
    qint64 LostWords = 0, NewWords = 0;
    qint64 Breaks = 0, SavedBreaks = 0;
    qint64 Ids = 0, LostIds = 0;
    qint64 Titles = 0, SavedTitles = 0;
    qint64 Kinds = 0, SavedKinds = 0;

    // Adds one page; answers a line about it.
    QString Add(const Measure &before, const Measure &after, bool stable)
    {
        const WordDifference words = compareWords(before.Words, after.Words);
        const bool inOrder = before.Words == after.Words;
        qint64 lostIds = 0;
        // Each original id, repeats included, counts as lost when no saved element has that id
        // anywhere in the page.
        const QSet<QString> savedIds(after.Ids.cbegin(), after.Ids.cend());
        for (const QString &id : before.Ids) {
            lostIds += savedIds.contains(id) ? 0 : 1;
        }
        ++Pages;
        TextWhole += inOrder ? 1 : 0;
        NoNewWords += words.Extra == 0 ? 1 : 0;
        BreaksKept += after.Breaks >= before.Breaks ? 1 : 0;
        Stable += stable ? 1 : 0;
        LostWords += words.Missing;
        NewWords += words.Extra;
        Breaks += before.Breaks;
        SavedBreaks += after.Breaks;
        Ids += before.Ids.size();
        LostIds += lostIds;
        Titles += before.Titles;
        SavedTitles += after.Titles;
        Kinds += before.Kinds;
        SavedKinds += after.Kinds;
        // Columns: original word count, missing/extra words, order, pre breaks before/after, ids
        // lost/ids, title attributes saved/original, and whether the second save matched.
        QString line = QString::asprintf(
            "%-6lld %4d/%-4d %-7s %5d/%-5d %4lld/%-4lld %4d/%-4d %-6s",
            static_cast<long long>(before.Words.size()), words.Missing, words.Extra,
            inOrder ? "same" : "differs", before.Breaks, after.Breaks,
            static_cast<long long>(lostIds), static_cast<long long>(before.Ids.size()),
            after.Titles, before.Titles, stable ? "yes" : "no");
        if (!words.LostExample.isEmpty()) {
            line += QStringLiteral(" lost: ") + words.LostExample;
        }
        if (!words.NewExample.isEmpty()) {
            line += QStringLiteral(" new: ") + words.NewExample;
        }
        return line;
    }

    void Print(qsizetype found) const
    {
        const auto share = [this](qint64 count, qint64 of) {
            // A zero total gives 100 %, so a run with no measured pages prints 100.0 rather than
            // dividing by zero.
            return of ? 100.0 * count / of : 100.0;
        };
        std::printf("\npages measured: %d of %lld\n", Pages, static_cast<long long>(found));
        std::printf("body text whole, in order: %d (%.1f %%); words lost %lld, new or joined %lld\n",
                    TextWhole, share(TextWhole, Pages), static_cast<long long>(LostWords),
                    static_cast<long long>(NewWords));
        std::printf("no joined or new words: %d (%.1f %%)\n", NoNewWords, share(NoNewWords, Pages));
        std::printf("pre line breaks kept: %d (%.1f %%); %lld of %lld breaks\n", BreaksKept,
                    share(BreaksKept, Pages), static_cast<long long>(SavedBreaks),
                    static_cast<long long>(Breaks));
        std::printf("ids kept: %lld of %lld; title attributes: %lld saved of %lld; structural "
                    "elements: %lld saved of %lld\n",
                    static_cast<long long>(Ids - LostIds), static_cast<long long>(Ids),
                    static_cast<long long>(SavedTitles), static_cast<long long>(Titles),
                    static_cast<long long>(SavedKinds), static_cast<long long>(Kinds));
        std::printf("second save byte-identical: %d (%.1f %%)\n", Stable, share(Stable, Pages));
    }
};

QStringList findPages(const QStringList &arguments, qint64 minBytes, qint64 maxBytes)
{
    QStringList pages;
    const auto consider = [&](const QFileInfo &info) {
        const QString suffix = info.suffix().toLower();
        if ((suffix == QLatin1String("html") || suffix == QLatin1String("htm")) && info.isFile()
            && info.size() >= minBytes && info.size() <= maxBytes) {
            pages << info.absoluteFilePath();
        }
    };
    for (const QString &argument : arguments) {
        const QFileInfo info(argument);
        if (!info.isDir()) {
            consider(info);
            continue;
        }
        QDirIterator it(argument, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            consider(QFileInfo(it.next()));
        }
    }
    // Sorting fixes the order, so FIDELITY_EVERY and FIDELITY_LIMIT pick the same pages whatever
    // order the folders list them in.
    pages.sort();
    return pages;
}

} // namespace

int main(int argc, char **argv)
{
    // Named apart, for the lambda below to capture.
    const bench::Program program = bench::startProgram(argc, argv);
    Window_Main *const window = program.window;
    bench::ScriptedDialogs *const dialogs = program.dialogs;
    // No window means the program did not start, and nothing can be opened or saved.
    if (window == nullptr) {
        return 1;
    }
    window->mxToggle1()->SetValue(true);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        arguments = {QStringLiteral("/usr/share/doc"), QStringLiteral("/root/.rustup")};
    }
    QStringList pages = findPages(arguments, setting("FIDELITY_MIN_BYTES", 20000),
                                  setting("FIDELITY_MAX_BYTES", 400000));
    // With 1 every page is taken; with 3, pages 0, 3, 6 and so on of the sorted list.
    const qint64 every = setting("FIDELITY_EVERY", 1);
    QStringList chosen;
    for (qsizetype i = 0; i < pages.size(); i += every) {
        chosen << pages.at(i);
    }
    // The limit defaults to the whole chosen list.
    pages = chosen.mid(0, setting("FIDELITY_LIMIT", int(chosen.size())));
    const QString keep = qEnvironmentVariable("FIDELITY_KEEP");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
    }

    auto measurer = std::make_unique<Measurer>();
    if (!measurer->Ready()) {
        std::fprintf(stderr, "the measuring page did not load\n");
        return 1;
    }
    // first.html and second.html are reused for every page and go away with the temporary folder
    // when main returns.
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.html"));
    const QString second = dir.filePath(QStringLiteral("second.html"));
    const auto openAndSave = [&](const QString &from, const QString &to) {
        // Removing the target first means a failed save leaves an empty read, not the file from
        // the page before.
        QFile::remove(to);
        bench::openFile(program, from);
        bench::saveFile(program, to);
        QCoreApplication::processEvents();
    };

    Totals totals;
    std::printf("%-8s %-6s %-9s %-7s %-11s %-9s %-9s %-6s %s\n", "kB", "words", "lost/new",
                "order", "pre breaks", "ids lost", "titles", "same", "page");
    for (const QString &page : pages) {
        QElapsedTimer timer;
        timer.start();
        // Cleared per page, so a "not saved" line shows only the dialog messages of this page.
        dialogs->Messages.clear();
        openAndSave(page, first);
        openAndSave(first, second);
        const QByteArray original = bench::readFile(page);
        const QByteArray saved = bench::readFile(first);
        // The original is measured as DocumentFile::Decode reads it, the saved file as UTF-8.
        const std::optional<QString> decoded = DocumentFile::Decode(original);
        if (saved.isEmpty() || !decoded) {
            std::printf("%-8.0f not saved: %s %s\n", original.size() / 1e3, qPrintable(page),
                        qPrintable(dialogs->Messages.join(QLatin1Char(' '))));
            continue;
        }
        const Measure before = measurer->Of(*decoded);
        const Measure after = measurer->Of(QString::fromUtf8(saved));
        const bool stable = saved == bench::readFile(second);
        const QString line = totals.Add(before, after, stable);
        std::printf("%-8.0f %s %s (%.1f s)\n", original.size() / 1e3, qPrintable(line),
                    qPrintable(page), timer.elapsed() / 1e3);
        std::fflush(stdout);
        // A page is kept when its words differ in content or order, its second save differs, or it
        // lost pre breaks.
        if (!keep.isEmpty() && (before.Words != after.Words || !stable || after.Breaks < before.Breaks)) {
            // Add has already counted this page, so the prefix runs from 1 with the measured
            // pages.
            const QString stem = QString::number(totals.Pages) + QLatin1Char('-')
                                 + QFileInfo(page).completeBaseName();
            QFile::copy(first, QDir(keep).filePath(stem + QStringLiteral(".first.html")));
            QFile::copy(second, QDir(keep).filePath(stem + QStringLiteral(".second.html")));
            QFile::copy(page, QDir(keep).filePath(stem + QStringLiteral(".original.html")));
        }
    }
    window->htmlChanged = false;
    totals.Print(pages.size());
    // The measuring page goes first, then the main window, then the application, so both are
    // destroyed while the application object still exists.
    measurer.reset();
    delete Window_Main::Existing();
    delete program.app;
    return 0;
}
