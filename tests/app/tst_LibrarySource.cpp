// The page editor library built from its source (tools/assets/library-source.js):
// on a small library of the same shape, each kind of change is made once or
// the build stops, a change can be left out by name, and a change made after
// its checksum was recorded stops the build; the real library builds to the
// same bytes every time.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kSourceDir = QStringLiteral(PAGELOOM_SOURCE_DIR);
const QString kModules = QStringLiteral(PAGELOOM_BUILD_DIR) + QStringLiteral("/npm/node_modules");
const QString kNode = QStringLiteral(PAGELOOM_NODE);
const QString kBuilder = kSourceDir + QStringLiteral("/tools/assets/library-source.js");

// A library laid out as the real one: an entry's two imports, and a core
// object built inside a function; its files end their lines as the real
// one's do, with a carriage return (see libraryFile).
const QMap<QString, QByteArray> kLibrary = {
    {QStringLiteral("suneditor/src/plugins/index.js"), "export default { list: { name: 'list' } };\n"},
    {QStringLiteral("suneditor/src/suneditor.js"),
     "import core from './lib/core';\n"
     "export default {\n"
     "    init: function (options) {\n"
     "        return { create: function () { return core(options.plugins); } };\n"
     "    }\n"
     "};\n"},
    {QStringLiteral("suneditor/src/lib/core.js"),
     "'use strict';\n"
     "export default function (plugins) {\n"
     "    const core = {\n"
     "        plugins: plugins,\n"
     "        caretAt: function () {\n"
     "            return 'start';\n"
     "        },\n"
     "        lineOf: function (node) {\n"
     "            if (!node) {\n"
     "                return 'none';\n"
     "            }\n"
     "            return 'cell';\n"
     "        },\n"
     "        speed: function () {\n"
     "            return 'slow';\n"
     "        }\n"
     "    };\n"
     "    return core;\n"
     "}\n"},
};

// One concern of each kind; the behaviour concern has a change of each
// shape, and the speed concern needs a text the behaviour concern makes,
// one of them in a module it merges.
const QMap<QString, QByteArray> kChanges = {
    {QStringLiteral("index.js"), "module.exports = ['caret.js', 'quick.js'];\n"},
    {QStringLiteral("caret.js"),
     "module.exports = { kind: 'behaviour', why: 'the caret', changes: [\n"
     "  { name: 'at-the-end', why: 'w', file: 'lib/core.js',\n"
     "    find: \"caretAt: function () {\\n            return 'start';\",\n"
     "    replace: \"caretAt: function () {\\n            return 'end';\" },\n"
     "  { name: 'lines', why: 'w', file: 'lib/core.js', function: 'lineOf',\n"
     "    replace: \"lineOf: function (node) {\\n    return node ? 'line' : null;\\n}\" },\n"
     "  { name: 'words', why: 'w', file: 'lib/core.js', object: 'core', merge: 'words.js', adds: ['wordAt'] },\n"
     "  { name: 'spaces', why: 'w', file: 'lib/core.js', object: 'core', merge: 'spaces.js', adds: ['spaceAt'] },\n"
     "] };\n"},
    {QStringLiteral("modules/spaces.js"), "export default {\n    spaceAt() {\n        return 'space';\n    },\n};\n"},
    {QStringLiteral("modules/words.js"), "export default {\n    wordAt() {\n        return 'word';\n    },\n};\n"},
    {QStringLiteral("quick.js"),
     "module.exports = { kind: 'speed', why: 'speed', changes: [\n"
     "  { name: 'quick', why: 'w', file: 'lib/core.js', find: \"return 'slow';\", replace: \"return 'quick';\" },\n"
     "  { name: 'quick-end', why: 'w', file: 'lib/core.js', find: \"return 'end';\", replace: \"return 'e' + 'nd';\" },\n"
     "  { name: 'quick-space', why: 'w', file: 'pageloom/spaces.js', find: \"return 'space';\",\n"
     "    replace: \"return 'sp' + 'ace';\" },\n"
     "] };\n"},
};

// A file of the small library as the package would hold it.
QByteArray libraryFile(const QByteArray &text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

struct Run {
    int Exit = -1;
    QString Out;
    QString Err;
};

Run node(const QStringList &arguments, const QString &leaveOut = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PAGELOOM_LEAVE_OUT"));
    if (!leaveOut.isEmpty()) {
        environment.insert(QStringLiteral("PAGELOOM_LEAVE_OUT"), leaveOut);
    }
    process.setProcessEnvironment(environment);
    process.start(kNode, arguments);
    if (!process.waitForFinished(120000)) {
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestLibrarySource : public QObject
{
    Q_OBJECT

private slots:
    // After the checksums are recorded, one file of the library or the
    // changes may be changed, one change left out; the script built then
    // answers what its methods return, or the build stops and says why.
    void changesAreMadeOnceOrTheBuildStops_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("leaveOut");
        QTest::addColumn<bool>("builds");
        QTest::addColumn<QString>("says");

        const QString core = QStringLiteral("suneditor/src/lib/core.js");
        const QByteArray library = kLibrary.value(core);
        QTest::newRow("every change made") << QString() << QByteArray() << QString() << true
                                           << "end null line word quick";
        // The speed concern no longer finds its text and goes whole.
        QTest::newRow("a text change left out") << QString() << QByteArray() << "caret/at-the-end" << true
                                                << "start null line word slow";
        QTest::newRow("a replaced function left out") << QString() << QByteArray() << "caret/lines" << true
                                                      << "end none cell word quick";
        QTest::newRow("a merged module left out") << QString() << QByteArray() << "caret/words" << true
                                                  << "end null line - quick";
        // So does one whose change stands in the module left out.
        QTest::newRow("a merged module a speed change stands on left out")
            << QString() << QByteArray() << "caret/spaces" << true << "end null line word slow";
        QTest::newRow("a speed change cannot be left out")
            << QString() << QByteArray() << "quick/quick" << false << "names no behaviour change";
        QTest::newRow("a text that stands twice")
            << core << QByteArray(library).replace("speed: function () {\n            return 'slow';",
                                                   "caretAt: function () {\n            return 'start';")
            << QString() << false
            << "stands 2 times, not once";
        QTest::newRow("a text that is gone")
            << core << QByteArray(library).replace("return 'start';", "return 0;") << QString() << false
            << "stands 0 times, not once";
        QTest::newRow("a function that is gone")
            << core << QByteArray(library).replace("lineOf: function", "lineAt: function") << QString() << false
            << "the function lineOf stands 0 times";
        QTest::newRow("a method the object has already")
            << core << QByteArray(library).replace("speed: function", "wordAt: function") << QString() << false
            << "core already has a wordAt";
        QTest::newRow("a changed library")
            << core << QByteArray(library).replace("'cell'", "'row'") << QString() << false
            << "not the recorded";
        QTest::newRow("a changed change")
            << QStringLiteral("changes/modules/words.js")
            << QByteArray(kChanges.value(QStringLiteral("modules/words.js"))).replace("'word'", "'words'")
            << QString() << false << "not the recorded";
    }
    void changesAreMadeOnceOrTheBuildStops()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, leaveOut);
        QFETCH(bool, builds);
        QFETCH(QString, says);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString modules = folder.filePath(QStringLiteral("modules"));
        const QString changes = folder.filePath(QStringLiteral("changes"));
        for (auto it = kLibrary.begin(); it != kLibrary.end(); ++it) {
            QVERIFY(writeFile(modules + QLatin1Char('/') + it.key(), libraryFile(it.value())));
        }
        for (auto it = kChanges.begin(); it != kChanges.end(); ++it) {
            QVERIFY(writeFile(changes + QLatin1Char('/') + it.key(), it.value()));
        }
        // The pinned bundler, as installed for the build.
        QVERIFY(QFile::link(kModules + QStringLiteral("/esbuild"), modules + QStringLiteral("/esbuild")));

        const QStringList common = {kBuilder, QStringLiteral("--modules"), modules, QStringLiteral("--changes"),
                                    changes};
        const Run recorded = node(common + QStringList{QStringLiteral("--record")});
        QVERIFY2(recorded.Exit == 0, qPrintable(recorded.Err));
        if (!file.isEmpty()) {
            QVERIFY(file.startsWith(QStringLiteral("changes/"))
                        ? writeFile(folder.filePath(file), text)
                        : writeFile(modules + QLatin1Char('/') + file, libraryFile(text)));
        }

        const QString script = folder.filePath(QStringLiteral("library.js"));
        const Run built = node(common + QStringList{QStringLiteral("--out"), script}, leaveOut);
        if (!builds) {
            QCOMPARE(built.Exit, 1);
            QVERIFY2(built.Err.contains(says), qPrintable(built.Err));
            return;
        }
        QVERIFY2(built.Exit == 0, qPrintable(built.Err));
        if (!leaveOut.isEmpty()) {
            QVERIFY2(built.Err.contains(QStringLiteral("without ") + leaveOut), qPrintable(built.Err));
        }
        const Run ran = node({QStringLiteral("-e"),
                              QStringLiteral("globalThis.window = globalThis; require(process.argv[1]);"
                                             "const e = window.SUNEDITOR.create();"
                                             "console.log([e.caretAt(), e.lineOf(null), e.lineOf(1),"
                                             " e.wordAt ? e.wordAt() : '-', e.speed()].map(String).join(' '));"),
                              script});
        QVERIFY2(ran.Exit == 0, qPrintable(ran.Err));
        QCOMPARE(ran.Out.trimmed(), says);
    }

    // The library's own source, built twice, gives the same bytes, which
    // define the editor's global as the published file does.
    void theLibraryBuildsToTheSameBytes()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QList<QByteArray> scripts;
        for (const char *name : {"first.js", "second.js"}) {
            const QString out = folder.filePath(QLatin1String(name));
            const Run built = node({kBuilder, QStringLiteral("--modules"), kModules, QStringLiteral("--out"), out});
            QVERIFY2(built.Exit == 0, qPrintable(built.Err));
            QFile file(out);
            QVERIFY(file.open(QIODevice::ReadOnly));
            scripts.append(file.readAll());
        }
        QVERIFY(scripts[0].size() > 100000);
        QVERIFY(scripts[0].contains("Object.defineProperty(window,\"SUNEDITOR\""));
        QVERIFY(scripts[0] == scripts[1]);
    }
};

QTEST_GUILESS_MAIN(TestLibrarySource)
#include "tst_LibrarySource.moc"
