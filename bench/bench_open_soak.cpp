// Memory of the editors' renderers over many opens in one process: the
// program's own Open command again and again, on pages of several sizes in
// turn, with the engine's garbage collection forced in every page before
// each sample. In the same run, in turn with each open, two bare editors
// (the program's editor page in a plain view, the page editor made with the
// program's own options, each in a renderer of its own) take the same body:
// one inside the source text of the script that sets it, as the program
// once sent it; the other read from the host by a small fixed script, as the
// program now hands it over (the floor). Every few opens it prints the
// proportional set size of each renderer, and at the end the growth per
// open: the least-squares slope over the samples after the first.
//
//   BENCH_OPENS   opens, default 200
//   BENCH_SIZES   page sizes, opened in turn, default "52k,200k,400k,700k,950k"
//   BENCH_EVERY   opens between samples, default 10
//   BENCH_COLLECTIONS  forced collections in each page before a sample,
//                 default 1
//   BENCH_EDIT    0: opens alone; else, as a person works, each open is
//                 followed in the program by a key typed and a Save
//   BENCH_DEBUGGER  a port: the engine's debugger is attached to every page
//                 through its remote protocol on that port, as tools that
//                 read a page's heap do; the engine then keeps the source
//                 of every script it runs
#include "BenchSupport.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "webhost/PageTextScheme.h"
#include "windows/Window_Main.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using bench::FloorPage;

namespace {

// Full collections, so that what is garbage is gone.
void collect(QWebEnginePage *page, int times)
{
    bench::evaluate(page, QStringLiteral("for (var i = 0; i < %1; ++i) gc(); true").arg(times));
}

// Sends request to the engine's remote protocol on port and answers what
// came back within a second; the socket stays open for further messages.
QByteArray exchange(QTcpSocket &socket, int port, const QByteArray &request)
{
    if (socket.state() != QAbstractSocket::ConnectedState) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
        bench::waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 10000);
    }
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    socket.write(request);
    bench::waitFor([] { return false; }, 1000);
    QObject::disconnect(&socket, &QTcpSocket::readyRead, nullptr, nullptr);
    return answer;
}

// One masked text frame, as a client sends it.
QByteArray frame(const QByteArray &text)
{
    QByteArray out("\x81");
    if (text.size() < 126) {
        out += char(0x80 | text.size());
    } else {
        out += char(0x80 | 126);
        out += char((text.size() >> 8) & 0xff);
        out += char(text.size() & 0xff);
    }
    const quint32 mask = QRandomGenerator::global()->generate();
    const QByteArray key(reinterpret_cast<const char *>(&mask), 4);
    out += key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += char(text[i] ^ key[i % 4]);
    }
    return out;
}

// Attaches the engine's debugger to every page over its remote protocol; the
// sockets stay open, and what the engine sends on them is read and dropped.
std::vector<std::unique_ptr<QTcpSocket>> attachDebugger(int port)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QTcpSocket listing;
    const QByteArray reply =
        exchange(listing, port, "GET /json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const QJsonArray targets = QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4)).array();
    for (const QJsonValue &target : targets) {
        const QString address = target[QStringLiteral("webSocketDebuggerUrl")].toString();
        if (target[QStringLiteral("type")].toString() != QLatin1String("page") || address.isEmpty()) {
            continue;
        }
        auto socket = std::make_unique<QTcpSocket>();
        const QByteArray path = QUrl(address).path().toUtf8();
        exchange(*socket, port,
                 "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                 "Connection: Upgrade\r\nSec-WebSocket-Key: cGFnZWxvb21iZW5jaDEyMw==\r\n"
                 "Sec-WebSocket-Version: 13\r\n\r\n");
        exchange(*socket, port, frame(R"({"id": 1, "method": "Debugger.enable"})"));
        QTcpSocket *raw = socket.get();
        QObject::connect(raw, &QTcpSocket::readyRead, [raw] { raw->readAll(); });
        sockets.push_back(std::move(socket));
    }
    std::printf("the engine's debugger is attached to %zu pages\n", sockets.size());
    return sockets;
}

} // namespace

int main(int argc, char **argv)
{
    // The benchmark forces collections; the program never does.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --js-flags=--expose-gc");
    const int debuggerPort = qEnvironmentVariableIntValue("BENCH_DEBUGGER");
    if (debuggerPort > 0) {
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArray::number(debuggerPort));
    }
    const int opens = bench::setting("BENCH_OPENS", 200);
    const int every = bench::setting("BENCH_EVERY", 10);
    const int collections = qEnvironmentVariableIsSet("BENCH_COLLECTIONS")
                                ? qEnvironmentVariableIntValue("BENCH_COLLECTIONS")
                                : 1;
    const bool edit = qEnvironmentVariable("BENCH_EDIT") != QLatin1String("0");
    const std::vector<qsizetype> pageSizes =
        bench::sizes("BENCH_SIZES", "52k,200k,400k,700k,950k");
    if (pageSizes.empty()) {
        return 1;
    }

    const bench::Program started = bench::startProgram(argc, argv);
    Window_Main *const window = started.window;
    if (window == nullptr) {
        return 1;
    }
    TesseraEditor *editor = window->TesseraEditor1();

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.html"));
    std::vector<QString> files;
    std::vector<QString> bodies;
    for (const qsizetype size : pageSizes) {
        files.push_back(dir.filePath(QStringLiteral("page-%1.html").arg(size)));
        if (!bench::writeFile(files.back(), bench::makePage(size))) {
            return 1;
        }
        bodies.push_back(bench::pageBody(files.back()));
    }

    // Before the floors load: a page reads only from the handlers its
    // profile had when it loaded.
    PageTextScheme::InstallOn(QWebEngineProfile::defaultProfile());
    auto inScript = std::make_unique<FloorPage>(FloorPage::BareEditor, editor->PageFile(), *editor);
    auto handed = std::make_unique<FloorPage>(FloorPage::BareEditor, editor->PageFile(), *editor);
    handed->Eval(PageTextScheme::PageScript() + QStringLiteral("; true"));

    bench::RendererMemory memory({
        {QStringLiteral("program"), editor->WebView()->page(), {}},
        {QStringLiteral("style sheet"), window->TesseraSyntaxEditor_CSS()->WebView()->page(), {}},
        {QStringLiteral("in script"), inScript->View().page(), {}},
        {QStringLiteral("floor"), handed->View().page(), {}},
    });
    const auto debugger = debuggerPort > 0 ? attachDebugger(debuggerPort)
                                           : std::vector<std::unique_ptr<QTcpSocket>>();
    const auto sample = [&](int done) {
        for (const auto &column : memory.Columns()) {
            collect(column.Page, collections);
        }
        memory.Sample(done);
    };
    memory.PrintHeader("renderer memory (PSS, MB) after a forced collection, by opens done", "opens");
    sample(0);
    const QString laidOut = QStringLiteral("%1.offsetHeight > 0");
    for (int open = 0; open < opens; ++open) {
        const std::size_t page = static_cast<std::size_t>(open) % files.size();
        {
            const bench::Showing shown(nullptr, window);
            bench::openFile(started, files[page]);
            editor->ExecuteJavaScriptSync(laidOut.arg(QStringLiteral("editor.core.context.element.wysiwyg")),
                                          bench::kStepTimeoutMs);
            if (edit) {
                QWidget *view = editor->WebView();
                view->setFocus();
                QTest::keyClick(view->focusProxy() ? view->focusProxy() : view, Qt::Key_X);
                bench::waitFor([window] { return window->htmlChanged; }, 5000);
                bench::saveFile(started, saved);
            }
        }
        {
            const bench::Showing shown(inScript.get(), nullptr);
            inScript->Eval(QStringLiteral("floorEditor.setContents(%1); floorEditor.core.history.reset(); %2")
                              .arg(bench::literal(bodies[page]), laidOut.arg(QStringLiteral("floorArea"))));
        }
        {
            const bench::Showing shown(handed.get(), nullptr);
            // The value the quoted body gives, as the program hands it over.
            QString value = bodies[page];
            value.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
            const QString key = PageTextScheme::Keep(value);
            handed->Eval(QStringLiteral("floorEditor.setContents(%1); floorEditor.core.history.reset(); %2")
                            .arg(PageTextScheme::Reading(key), laidOut.arg(QStringLiteral("floorArea"))));
            PageTextScheme::Drop({key});
        }
        if ((open + 1) % every == 0 || open + 1 == opens) {
            sample(open + 1);
        }
    }

    memory.PrintGrowth("open");
    QStringList sizes;
    for (const qsizetype size : pageSizes) {
        sizes << bench::sizeName(size);
    }
    std::printf("%d opens of pages of %s in turn%s; program: its Open command%s; in script: a bare "
                "editor given the body inside the script's source; floor: a bare editor that "
                "reads the body from the host\n",
                opens, qPrintable(sizes.join(QStringLiteral(", "))),
                debuggerPort > 0 ? ", the engine's debugger attached" : "",
                edit ? ", a key typed and Save" : "");
    for (const QString &message : started.dialogs->Messages) {
        std::printf("the program said: %s\n", qPrintable(message));
    }
    std::fflush(stdout);
    inScript.reset();
    handed.reset();
    window->htmlChanged = false;
    delete Window_Main::Existing();
    delete started.app;
    return 0;
}
