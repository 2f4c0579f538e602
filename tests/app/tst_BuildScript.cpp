// The set-up script builds for each command what that command needs: "run"
// the program and what it loads, "test" the tests, "build" every target;
// DEVELOPERS.md lists the library changes the asset build makes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Paths and programs passed in as macros and set when the test is compiled.
const QString kSourceDir = QStringLiteral(PAGELOOM_SOURCE_DIR);
const QString kBuildDir = QStringLiteral(PAGELOOM_BUILD_DIR);
const QString kMakeProgram = QStringLiteral(PAGELOOM_MAKE_PROGRAM);
const QString kNode = QStringLiteral(PAGELOOM_NODE);

// Writes a shell script under a shebang and adds owner-execute to the file's permissions; it gives
// false if the file cannot be opened or the permissions cannot be set.
bool writeScript(const QString &path, const QString &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

class TestBuildScript : public QObject
{
    Q_OBJECT

    // The build tool's commands for a target of this build, one a line.
    QStringList commandsFor(const QString &target)
    {
        QProcess tool;
        // With -C the tool runs in the build folder, and "-t commands" lists every command the
        // target needs.
        tool.start(kMakeProgram, {QStringLiteral("-C"), kBuildDir, QStringLiteral("-t"),
                                  QStringLiteral("commands"), target});
        // A timeout or a failing exit gives an empty list, which the callers' isEmpty checks
        // report.
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
            return {};
        }
        return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
    }

private slots:
    // The script with stand-ins for the tools it calls: what it asks of the
    // build tool, and what it starts afterwards.
    void commandsBuildTheirTargets_data()
    {
        // The build column is the text after "--parallel 1" on the one "cmake --build" line, and
        // it is empty for "build", where no target is named; the then column is the first word
        // logged after that line, and it is empty when nothing runs.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("then");
        QTest::newRow("run") << "run" << "--target pageloom" << "pageloom";
        QTest::newRow("test") << "test" << "--target pageloom_tests" << "ctest";
        QTest::newRow("build") << "build" << "" << "";
    }
    void commandsBuildTheirTargets()
    {
        QFETCH(QString, command);
        QFETCH(QString, build);
        QFETCH(QString, then);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString tools = folder.filePath(QStringLiteral("tools"));
        const QString buildDir = folder.filePath(QStringLiteral("build"));
        const QString log = folder.filePath(QStringLiteral("calls"));
        QVERIFY(QDir().mkpath(tools) && QDir().mkpath(buildDir + QStringLiteral("/bin")));
        // Each tool called appends its own file name and arguments as one line to the log, so the
        // log shows the order of calls.
        const QString record = QStringLiteral("echo \"$(basename \"$0\") $*\" >> '") + log + "'";
        for (const char *name : {"cmake", "ctest", "node", "npm", "xvfb-run", "apt-get", "sudo"}) {
            QVERIFY(writeScript(tools + QLatin1Char('/') + QLatin1String(name), record));
        }
        QVERIFY(writeScript(tools + QStringLiteral("/dpkg-query"), QStringLiteral("printf 'install ok installed'")));
        QVERIFY(writeScript(buildDir + QStringLiteral("/bin/pageloom"), record));

        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The recording tools come first on the path, so the script reaches them before any real
        // ones, while the basic commands stay in /usr/bin and /bin.
        environment.insert(QStringLiteral("PATH"), tools + QStringLiteral(":/usr/bin:/bin"));
        environment.insert(QStringLiteral("BUILD_DIR"), buildDir);
        // One job makes the build line carry "--parallel 1", which the targets are then split on.
        environment.insert(QStringLiteral("JOBS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("bash"), {kSourceDir + QStringLiteral("/build.sh"), command});
        QVERIFY(script.waitForFinished(60000));
        // On failure the script's error output becomes the message.
        QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());

        QFile calls(log);
        QVERIFY(calls.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList builds = lines.filter(QStringLiteral("cmake --build"));
        // Exactly one build call, whatever the command.
        QCOMPARE(builds.size(), 1);
        // Keeps what follows the first "--parallel 1": for "cmake --build dir --parallel 1
        // --target pageloom" that is "--target pageloom".
        const QString targets = builds.first().section(QStringLiteral("--parallel 1"), 1).trimmed();
        QCOMPARE(targets, build);
        QCOMPARE(lines.filter(QStringLiteral("apt-get")), QStringList());
        // What runs after the build, if anything.
        const qsizetype at = lines.indexOf(builds.first());
        const QString after = lines.mid(at + 1).join(QLatin1Char('\n'));
        // The first word of what was logged after the build: "pageloom" from the program in bin,
        // since only the file name is logged, "ctest", or empty when nothing follows.
        QCOMPARE(after.section(QLatin1Char(' '), 0, 0), then);
    }

    // The program's target builds the program and what it loads, and no
    // test or benchmark; the tests' target builds every test and no
    // benchmark.
    void targetsHoldWhatTheirCommandsNeed()
    {
        // "-t commands" belongs to Ninja, so other generators skip this test.
        if (!QFile::exists(kBuildDir + QStringLiteral("/build.ninja"))) {
            QSKIP("the build tool's command list needs a Ninja build");
        }
        const QStringList program = commandsFor(QStringLiteral("pageloom"));
        QVERIFY(!program.isEmpty());
        // The program's commands include the asset build script and the picture rendering, and no
        // object folder of any tst_ or bench_ target.
        QVERIFY(!program.filter(QStringLiteral("tools/assets/build.js")).isEmpty());
        QVERIFY(!program.filter(QStringLiteral("render_pictures")).isEmpty());
        QCOMPARE(program.filter(QStringLiteral("CMakeFiles/tst_")), QStringList());
        QCOMPARE(program.filter(QStringLiteral("CMakeFiles/bench_")), QStringList());

        const QStringList tests = commandsFor(QStringLiteral("pageloom_tests"));
        QVERIFY(!tests.isEmpty());
        const QStringList areas =
            QDir(kSourceDir + QStringLiteral("/tests")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Each tst_*.cpp under each test folder must have its object folder among the commands;
        // chopped(4) drops ".cpp", so tst_App.cpp looks for "CMakeFiles/tst_App.dir/".
        for (const QString &area : areas) {
            for (const QString &file : QDir(kSourceDir + QStringLiteral("/tests/") + area)
                                           .entryList({QStringLiteral("tst_*.cpp")})) {
                const QString name = file.chopped(4);
                QVERIFY2(!tests.filter(QStringLiteral("CMakeFiles/") + name + QStringLiteral(".dir/")).isEmpty(),
                         qPrintable(name));
            }
        }
        QCOMPARE(tests.filter(QStringLiteral("CMakeFiles/bench_")), QStringList());
    }

    // The lists of library changes in DEVELOPERS.md are the ones their own
    // files give: a change added, renamed or explained anew shows there.
    void developersListsTheLibraryChanges_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("mark");
        QTest::newRow("patches") << QStringLiteral("library-patches.js")
                                 << QStringLiteral("library patches");
        QTest::newRow("source changes") << QStringLiteral("library-source.js")
                                        << QStringLiteral("library source changes");
    }

    void developersListsTheLibraryChanges()
    {
        QFETCH(QString, script);
        QFETCH(QString, mark);
        QProcess node;
        // The script's markdown output is compared exactly as it is printed.
        node.start(kNode, {kSourceDir + QStringLiteral("/tools/assets/") + script,
                           QStringLiteral("--markdown")});
        QVERIFY(node.waitForFinished(60000));
        QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
        const QString listed = QString::fromUtf8(node.readAllStandardOutput());

        QFile developers(kSourceDir + QStringLiteral("/DEVELOPERS.md"));
        QVERIFY(developers.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(developers.readAll());
        const QString begin = QStringLiteral("<!-- %1: begin -->\n").arg(mark);
        // When the begin mark is missing, indexOf gives -1, so from is one less than the mark's
        // length and the check below fails; the end mark must also come after the begin mark.
        const qsizetype from = text.indexOf(begin) + begin.size();
        const qsizetype to = text.indexOf(QStringLiteral("<!-- %1: end -->").arg(mark));
        QVERIFY2(from >= begin.size() && to >= from,
                 qPrintable(QStringLiteral("DEVELOPERS.md has no marked list of ") + mark));
        // The text between the marks must match the output byte for byte, so even a change of
        // wording shows.
        QVERIFY2(text.mid(from, to - from) == listed,
                 qPrintable(QStringLiteral("DEVELOPERS.md: put the output of tools/assets/") + script
                            + QStringLiteral(" --markdown between its marks")));
    }
};

// Runs the tests with a core application and no GUI, since they only start processes and read
// files.
QTEST_GUILESS_MAIN(TestBuildScript)
#include "tst_BuildScript.moc"
