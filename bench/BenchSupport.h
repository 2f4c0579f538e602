#pragma once

#include "app/App.h"
#include "app/Startup.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "framework/DialogService.h"
#include "webhost/TesseraDesktopControl.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"
#include "windows/Window_Main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Shared by the benchmark programs.
namespace bench {

// How long one step of a benchmark may take before it counts as hung.
constexpr int kStepTimeoutMs = 30 * 60 * 1000;

// A positive whole number from the environment, else the fallback.
inline int setting(const char *name, int fallback)
{
    const int value = qEnvironmentVariableIntValue(name);
    return value > 0 ? value : fallback;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double percentile90(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 9 / 10)];
}

// Runs the event loop until done() holds, asking every millisecond; false
// after timeoutMs. The loop sleeps in between, so the waiting costs the
// process being measured next to nothing.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    if (done()) {
        return true;
    }
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || timer.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    return done();
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "50k,1M" as byte counts.
inline std::vector<qsizetype> sizes(const char *name, const char *fallback)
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

inline QString sizeName(qsizetype bytes)
{
    return bytes >= 1000 * 1000 ? QStringLiteral("%1 MB").arg(bytes / 1e6, 0, 'g', 3)
                                : QStringLiteral("%1 kB").arg(bytes / 1e3, 0, 'g', 3);
}

// A documentation page as people write them: numbered sections with
// headings, paragraphs with inline markup, links and entities, text in
// several scripts, lists and tables.
inline QByteArray makePage(qsizetype bytes)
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

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Runs a script in a plain page and waits for its answer; null after
// timeoutMs.
inline QVariant evaluate(QWebEnginePage *page, const QString &script,
                         int timeoutMs = kStepTimeoutMs)
{
    auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [answer](const QVariant &value) { *answer = value; });
    waitFor([&] { return answer->has_value(); }, timeoutMs);
    return answer->value_or(QVariant());
}

// The body of a page file as the program's Open takes it: decoded and
// divided.
inline QString pageBody(const QString &path)
{
    return PageDocument::Divide(DocumentFile::Decode(readFile(path)).value_or(QString())).Body;
}

// A script literal of the text, as the program passes text to its pages.
inline QString literal(const QString &text)
{
    return QLatin1Char('\'') + TesseraDesktopControl::EscapeString(text) + QLatin1Char('\'');
}

// The floors the program is held to: its own editor page, in a plain view
// of its own, with its libraries and style sheets but none of the program's
// scripts. The bare editor floor creates the page editor with the program's
// own options; the engine floor is an editable element with the editing
// area's class, which the engine alone fills and reads. Either answers to
// floorArea (its editable element); the editor floor also to floorEditor.
// Its view is hidden but while it runs (see Showing).
class FloorPage
{
public:
    enum Kind { BareEditor, EngineOnly };

    FloorPage(Kind kind, const QString &pageFile, const TesseraEditor &program)
        : mKind(kind)
    {
        mView.resize(program.size());
        mView.show();
        bool loaded = false;
        QObject::connect(&mView, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
        mView.load(QUrl::fromLocalFile(pageFile));
        waitFor([&] { return loaded; }, 60000);
        if (kind == BareEditor) {
            Eval(QStringLiteral("window.floorEditor = SUNEDITOR.create('%1', Object.assign(%2, {"
                                "codeMirror: {src: CodeMirror, options: {theme: 'lesser-dark', direction: 'ltr',"
                                "spellcheck: false, autocorrect: false, autocapitalize: false}},"
                                "lang: SUNEDITOR_LANG['en']}));"
                                "window.floorArea = floorEditor.core.context.element.wysiwyg; true")
                     .arg(program.Name() + QStringLiteral("_editor"),
                          QString::fromStdString(program.StartOptions().dump())));
        } else {
            Eval(QStringLiteral("window.floorArea = document.createElement('div');"
                                "floorArea.className = 'sun-editor-editable';"
                                "floorArea.contentEditable = 'true';"
                                "floorArea.style.cssText = 'height: %1px; overflow: auto;';"
                                "document.body.replaceChildren(floorArea); true")
                     .arg(program.height() - 65));
        }
        mView.hide();
    }

    Kind Type() const { return mKind; }
    QWebEngineView &View() { return mView; }
    QVariant Eval(const QString &script, int timeoutMs = kStepTimeoutMs)
    {
        return evaluate(mView.page(), script, timeoutMs);
    }
    // Puts the body in as the floor's own way of opening does.
    void SetBody(const QString &body)
    {
        Eval(mKind == BareEditor ? QStringLiteral("floorEditor.setContents(%1); true").arg(literal(body))
                                 : QStringLiteral("floorArea.innerHTML = %1; true").arg(literal(body)));
    }
    // The body as the floor's own way of saving reads it.
    QString Body()
    {
        return Eval(mKind == BareEditor ? QStringLiteral("floorEditor.getContents(true)")
                                        : QStringLiteral("floorArea.innerHTML"))
            .toString();
    }

private:
    Kind mKind;
    QWebEngineView mView;
};

// Puts what runs next in front: a floor's view, shown for as long as this
// lives, or (no floor) the program's window, made the active one. With
// another window in front of it or active, the engine holds back the
// program's page, which then takes far longer to lay out than anyone sees (a
// 5 MB page a minute instead of a quarter of one); a hidden view draws no
// frames.
class Showing
{
public:
    Showing(FloorPage *floor, QWidget *program)
        : mFloor(floor)
    {
        if (mFloor != nullptr) {
            mFloor->View().show();
            return;
        }
        program->window()->raise();
        program->window()->activateWindow();
        waitFor([program] { return program->window()->isActiveWindow(); }, 5000);
    }
    ~Showing()
    {
        if (mFloor != nullptr) {
            mFloor->View().hide();
        }
    }
    Showing(const Showing &) = delete;
    Showing &operator=(const Showing &) = delete;

private:
    FloorPage *mFloor;
};

// Puts the caret at the end of the text of the area's last block, or of its
// middle one, and focuses the area.
inline QString caretScript(const QString &area, bool middle)
{
    return QStringLiteral("(function (area) {"
                          "  var block = %2 ? area.children[Math.floor(area.children.length / 2)]"
                          "                 : area.lastElementChild;"
                          "  var walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT), text = null;"
                          "  for (var t = walker.nextNode(); t; t = walker.nextNode()) text = t;"
                          "  area.focus();"
                          "  var range = document.createRange();"
                          "  if (text) range.setStart(text, text.length); else range.setStart(block, 0);"
                          "  range.collapse(true);"
                          "  window.getSelection().removeAllRanges();"
                          "  window.getSelection().addRange(range);"
                          "  block.scrollIntoView({block: 'center'});"
                          "  return true;"
                          "})(%1)")
        .arg(area, middle ? QStringLiteral("true") : QStringLiteral("false"));
}

// The wall clock in milliseconds, as a page's performance.timeOrigin plus
// performance.now() gives it.
inline double wallClockMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

// One place a benchmark works in: a view, the script names of its editable
// area and of its page editor (none for the engine alone), the script that
// empties it to one paragraph, and its floor (none for the program).
struct Target {
    QString Name;
    QWebEngineView *View;
    QString Area;
    QString Editor;
    QString Reset;
    FloorPage *Floor;

    QVariant Eval(const QString &script) const { return evaluate(View->page(), script); }
};

// The program's page editor and its two floors, the bare editor and the
// engine alone, as targets in that order.
struct EditorAndFloors {
    std::unique_ptr<FloorPage> Bare;
    std::unique_ptr<FloorPage> Engine;
    std::vector<Target> Targets;
};

// start, when given, is the markup (a script string) each target is emptied
// to before a round; without it the targets have no reset.
inline EditorAndFloors editorAndFloors(const TesseraEditor &editor, const QString &start = QString())
{
    EditorAndFloors made;
    made.Bare = std::make_unique<FloorPage>(FloorPage::BareEditor, editor.PageFile(), editor);
    made.Engine = std::make_unique<FloorPage>(FloorPage::EngineOnly, editor.PageFile(), editor);
    const auto reset = [&start](const char *script) {
        return start.isEmpty() ? QString() : QString::fromLatin1(script).arg(start);
    };
    made.Targets = {
        {QStringLiteral("program"), editor.WebView(), QStringLiteral("editor.core.context.element.wysiwyg"),
         QStringLiteral("editor"), reset("editor.setContents(%1); true"), nullptr},
        {QStringLiteral("bare editor"), &made.Bare->View(), QStringLiteral("floorArea"),
         QStringLiteral("floorEditor"), reset("floorEditor.setContents(%1); true"), made.Bare.get()},
        {QStringLiteral("engine"), &made.Engine->View(), QStringLiteral("floorArea"), QString(),
         reset("floorArea.innerHTML = %1; true"), made.Engine.get()},
    };
    return made;
}

// Runs the event loop until both editors of the window are ready (the page
// editor has raised Ready); false after timeoutMs.
inline bool waitForEditors(Window_Main *window, int timeoutMs)
{
    bool editorReady = false;
    const QMetaObject::Connection ready = QObject::connect(
        window->TesseraEditor1(), &TesseraEditor::ready, [&editorReady] { editorReady = true; });
    const bool done = waitFor(
        [&] { return editorReady && window->TesseraSyntaxEditor_CSS()->isReady(); }, timeoutMs);
    QObject::disconnect(ready);
    return done;
}

// Answers the program's menus and file dialogs without a person: the menu
// item and the file set last; unsaved changes are dropped.
class ScriptedDialogs : public DialogService
{
public:
    QString Choice;
    QString File;
    QStringList Messages; // shown instead
    Answer Ask(const QString &, const QString &, const QString &, const QString &) override
    {
        return Answer::Alternate;
    }
    QString ChooseOpenFile(const FileType &) override { return File; }
    QString ChooseSaveFile(const FileType &, const QString &, const QString &, const QString &,
                           const QString &) override
    {
        return File;
    }
    QString PopupMenu(const QStringList &, const QPoint &) override { return Choice; }
    void ShowMessage(const QString &text) override { Messages << text; }
    // Waits on without a window: one shown over the program's would stop the
    // engine from rendering its page, and its next layout would take far
    // longer than anyone sees.
    bool WaitFor(const QString &, const QString &, const std::function<bool()> &finished,
                 int timeoutMs) override
    {
        return waitFor(finished, timeoutMs);
    }
};

// The program started as a person starts it, its dialogs answered by script.
struct Program {
    App *app = nullptr;
    Window_Main *window = nullptr;
    ScriptedDialogs *dialogs = nullptr;
};

// Starts the program and waits until both editors are ready; the window is
// null (and a message printed) when they did not become ready in a minute.
// The application keeps argc by reference: pass main's own.
inline Program startProgram(int &argc, char **argv)
{
    Program program;
    Startup::EarlyStartup();
    program.app = Startup::NewAppInstance(argc, argv);
    auto owned = std::make_unique<ScriptedDialogs>();
    program.dialogs = owned.get();
    DialogService::Install(std::move(owned));
    Startup::LateStartup();
    program.app->Opening();
    program.window = Window_Main::Existing();
    if (!waitForEditors(program.window, 60000)) {
        std::fprintf(stderr, "the editors did not become ready\n");
        program.window = nullptr;
    }
    return program;
}

// The program's own Open command on a file, its menu answered by script.
inline void openFile(const Program &program, const QString &path)
{
    program.dialogs->Choice = QStringLiteral("From File");
    program.dialogs->File = path;
    program.window->mxButton_Open_Action(program.window->mxButton_Open());
}

// The program's own Save command to a file, as if the page had changed.
inline void saveFile(const Program &program, const QString &path)
{
    program.dialogs->Choice = QStringLiteral("To File");
    program.dialogs->File = path;
    program.window->htmlChanged = true;
    program.window->mxButton_Save_Action(program.window->mxButton_Save());
}

// The proportional set size of a process in MB, from /proc; -1 when it
// cannot be read.
inline double pssMB(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("Pss:")) {
            return line.mid(4).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

// The memory of the renderers a benchmark watches, as a table: a column
// for each page's renderer, a row each time a sample is taken.
class RendererMemory
{
public:
    struct Column {
        QString Name;
        QWebEnginePage *Page;
        std::vector<double> Samples;
    };

    explicit RendererMemory(std::vector<Column> columns) : mColumns(std::move(columns))
    {
        std::map<qint64, QStringList> shared;
        for (const Column &column : mColumns) {
            shared[column.Page->renderProcessPid()] << column.Name;
        }
        for (const auto &[pid, names] : shared) {
            if (names.size() > 1) {
                std::printf("one renderer (%lld) serves %s: each shows their sum\n",
                            static_cast<long long>(pid), qPrintable(names.join(QStringLiteral(", "))));
            }
        }
    }

    const std::vector<Column> &Columns() const { return mColumns; }

    // The table's title and the heading of its first column.
    void PrintHeader(const char *title, const char *counted) const
    {
        std::printf("%s\n%6s", title, counted);
        for (const Column &column : mColumns) {
            std::printf(" %12s", qPrintable(column.Name));
        }
        std::printf("\n");
    }

    // A row: each renderer's memory once done steps are done.
    void Sample(int done)
    {
        waitFor([] { return false; }, 300);
        mCounts.push_back(done);
        std::printf("%6d", done);
        for (Column &column : mColumns) {
            column.Samples.push_back(pssMB(column.Page->renderProcessPid()));
            std::printf(" %12.1f", column.Samples.back());
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    // Each renderer's growth per step over the rows after the first.
    void PrintGrowth(const char *step) const
    {
        std::printf("growth per %s (MB, least squares over the samples after the first):\n", step);
        const std::vector<double> after(mCounts.begin() + 1, mCounts.end());
        for (const Column &column : mColumns) {
            const std::vector<double> samples(column.Samples.begin() + 1, column.Samples.end());
            std::printf("  %-14s %7.3f   (%.1f MB at the start, %.1f MB at the end)\n",
                        qPrintable(column.Name), after.size() > 1 ? slope(after, samples) : 0.0,
                        column.Samples.front(), column.Samples.back());
        }
    }

private:
    // Least-squares slope of y over x.
    static double slope(const std::vector<double> &x, const std::vector<double> &y)
    {
        const double n = static_cast<double>(x.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            sx += x[i];
            sy += y[i];
            sxx += x[i] * x[i];
            sxy += x[i] * y[i];
        }
        const double d = n * sxx - sx * sx;
        return d > 0 ? (n * sxy - sx * sy) / d : 0;
    }

    std::vector<Column> mColumns;
    std::vector<double> mCounts;
};

} // namespace bench
