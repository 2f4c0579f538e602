// Pictures of a page in the program's window on the real engine: those the
// page gives by web address, and those beside the file it was opened from,
// show in the page editor and in the preview; nothing else of the disk or
// the web is asked for, whatever the page names, and the saved page keeps
// the addresses as they were written. A web server on the loopback address
// notes every request that reaches it.
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "editor/TesseraEditor.h"
#include "framework/PagePictureScheme.h"
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QBuffer>
#include <QDir>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <functional>

namespace {

constexpr int kWaitMs = 20000;

QByteArray pictureBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers every request with a picture of 30 × 20 and notes its path.
class PictureServer : public QTcpServer
{
public:
    QStringList Asked;

    PictureServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QList<QByteArray> line = socket->readLine().split(' ');
                    Asked << QString::fromLatin1(line.value(1));
                    const QByteArray picture = pictureBytes(30, 20);
                    // Never kept: each page that shows it asks anew.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                  "Cache-Control: no-store\r\nContent-Length: "
                                  + QByteArray::number(picture.size())
                                  + "\r\nConnection: close\r\n\r\n" + picture);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }
};

} // namespace

class TestPagePictures : public QObject
{
    Q_OBJECT

    QTemporaryDir mRoot;
    // Pages opened so far.
    int mOpened = 0;
    PictureServer mServer;
    QPointer<Window_Main> mWindow;
    TestDialogs *mDialogs = nullptr;
    int mRound = 0;

    TesseraEditor *editor() const { return mWindow->TesseraEditor1(); }
    QString at(const QString &relative) const { return mRoot.filePath(relative); }
    bool write(const QString &relative, const QByteArray &bytes)
    {
        QFile file(at(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // The body of the page: every picture carries its name in its title.
    QString body(const QString &beside) const
    {
        return QStringLiteral(
                   "<p>Pictures: <img title=\"beside\" src=\"%5\">"
                   " <img title=\"web\" src=\"%1\">"
                   " <img title=\"outside\" src=\"../outside.png\">"
                   " <img title=\"link out\" src=\"link-out.png\">"
                   " <img title=\"text\" src=\"notes.txt\">"
                   " <img title=\"system\" src=\"file:///etc/passwd\"></p>"
                   "<p style=\"background-image: url(%2)\">A background.</p>"
                   "<p><iframe src=\"%3\"></iframe><a href=\"%4\" ping=\"%4\">A link.</a></p>")
            .arg(mServer.Address(QStringLiteral("web.png")), mServer.Address(QStringLiteral("back.png")),
                 mServer.Address(QStringLiteral("frame.html")), mServer.Address(QStringLiteral("link")),
                 beside);
    }

    // The pictures that show, by title, in a page with the editor's or the
    // preview's document.
    static QString shownPictures(const std::function<QString(const QString &)> &eval)
    {
        return eval(QStringLiteral(
            "Array.prototype.filter.call(document.querySelectorAll('img[title]'), function (i) {"
            "  return i.complete && i.naturalWidth > 0; }).map(function (i) { return i.title; }).join(', ')"));
    }
    QString inEditor(const QString &script)
    {
        return EvaluateLater(*editor(), script, kWaitMs);
    }
    QString inPreview(const QString &script)
    {
        return EvaluateOn(mWindow->HTMLViewer1()->page(), script, kWaitMs);
    }

    // The page, with the picture beside it by the name given, opened the
    // way how names.
    void open(const QString &how, const QString &beside = QStringLiteral("pic.png"))
    {
        // A style sheet that reaches for another and for a font.
        const QString sheet = QStringLiteral("@import url(%1); @font-face { font-family: Far; src: url(%2); }"
                                             " p { font-family: Far; }")
                                  .arg(mServer.Address(QStringLiteral("sheet.css")),
                                       mServer.Address(QStringLiteral("font.woff")));
        const QString page = QStringLiteral("<!DOCTYPE html><html><head><title>Pictures</title>"
                                            "<style>%3</style></head><body>%1<p>%2</p></body></html>")
                                 .arg(body(beside), how, sheet);
        QVERIFY(write(QStringLiteral("docs/page.html"), page.toUtf8()));
        QGuiApplication::clipboard()->setText(page);
        // Open acts from the page editor's tab.
        QTest::mouseClick(mWindow->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
        mWindow->htmlChanged = false;
        mDialogs->PopupChoices = {how};
        mDialogs->OpenFiles = {at(QStringLiteral("docs/page.html"))};
        QTest::mouseClick(mWindow->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(editor()->HTML().contains(QStringLiteral("<p>%1</p>").arg(how)), kWaitMs);
    }
    // Waits until the page editor and the preview have asked for all their
    // pages name: every picture is in or has failed, the preview's fonts
    // are loaded or have failed, and a picture each is given last has
    // reached the server, which is then forgotten.
    void everythingAsked()
    {
        const QString settled = QStringLiteral(
            "String(Array.prototype.every.call(document.images, function (i) { return i.complete; })"
            " && document.fonts.status === 'loaded')");
        QTRY_COMPARE_WITH_TIMEOUT(inEditor(settled), QStringLiteral("true"), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(inPreview(settled), QStringLiteral("true"), kWaitMs);
        const QString last = QStringLiteral("var last = new Image(); last.src = %1;"
                                            " document.body.appendChild(last); true");
        inEditor(last.arg(ScriptLiteral(mServer.Address(QStringLiteral("last-editor.png")))));
        inPreview(last.arg(ScriptLiteral(mServer.Address(QStringLiteral("last-preview.png")))));
        QTRY_VERIFY_WITH_TIMEOUT(mServer.Asked.contains(QStringLiteral("/last-editor.png"))
                                     && mServer.Asked.contains(QStringLiteral("/last-preview.png")),
                                 kWaitMs);
        mServer.Asked.removeAll(QStringLiteral("/last-editor.png"));
        mServer.Asked.removeAll(QStringLiteral("/last-preview.png"));
    }
    // The page at relative, opened from its file; its body ends with a
    // paragraph "End N.".
    void openFile(const QString &relative, const QString &body)
    {
        // Each page ends apart, so that the wait below is for this one.
        const QString end = QStringLiteral("<p>End %1.</p>").arg(++mOpened);
        QVERIFY(write(relative, QStringLiteral("<!DOCTYPE html><html><head><title>Page</title></head>"
                                               "<body>%1%2</body></html>").arg(body, end).toUtf8()));
        QTest::mouseClick(mWindow->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
        mWindow->htmlChanged = false;
        mDialogs->PopupChoices = {QStringLiteral("From File")};
        mDialogs->OpenFiles = {at(relative)};
        QTest::mouseClick(mWindow->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(editor()->HTML().contains(end), kWaitMs);
    }
    void showPreview()
    {
        QTest::mouseClick(mWindow->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(inPreview(QStringLiteral("document.body && document.body.textContent"))
                                     .contains(QStringLiteral("A background.")),
                                 kWaitMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mRoot.isValid());
        QVERIFY(mServer.listen(QHostAddress::LocalHost));
        QVERIFY(QDir(mRoot.path()).mkpath(QStringLiteral("docs")));
        QVERIFY(write(QStringLiteral("docs/pic.png"), pictureBytes(40, 10)));
        QVERIFY(write(QStringLiteral("docs/other.png"), pictureBytes(40, 10)));
        QVERIFY(write(QStringLiteral("outside.png"), pictureBytes(40, 10)));
        QVERIFY(write(QStringLiteral("docs/notes.txt"), "notes"));
        QVERIFY(QFile::link(at(QStringLiteral("outside.png")), at(QStringLiteral("docs/link-out.png"))));
        QVERIFY(write(QStringLiteral("docs/tall.png"), pictureBytes(10, 2000)));
        mDialogs = TestDialogs::Install();
        mWindow = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(mWindow));
        QTRY_VERIFY_WITH_TIMEOUT(editor()->isReady(), 60000);
        // The preview shows the page's style sheet with the template.
        QTest::mouseClick(mWindow->mxButton_Tab_Page(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(mWindow->mxToggle1(), Qt::LeftButton, {}, QPoint(30, 9));
        QVERIFY(mWindow->mxToggle1()->Value());
    }
    void cleanupTestCase()
    {
        if (mWindow) {
            mWindow->htmlChanged = false;
            delete mWindow.data();
        }
        DialogService::Install(nullptr);
    }
    void init()
    {
        PagePictureScheme::SetPerShowingForTesting(PagePictureScheme::kPerShowing);
        mServer.Asked.clear();
        mWindow->htmlChanged = false;
    }

    // Opened from its file, the page shows its pictures from the web and
    // from beside it, in the editor and in the preview, and asks the web for
    // nothing but pictures.
    void openedFromAFile()
    {
        open(QStringLiteral("From File"));
        const auto editorEval = [this](const QString &s) { return inEditor(s); };
        QTRY_COMPARE_WITH_TIMEOUT(shownPictures(editorEval), QStringLiteral("beside, web"), kWaitMs);
        showPreview();
        const auto previewEval = [this](const QString &s) { return inPreview(s); };
        QTRY_COMPARE_WITH_TIMEOUT(shownPictures(previewEval), QStringLiteral("beside, web"), kWaitMs);
        QCOMPARE(inPreview(QStringLiteral("String(Array.prototype.some.call(document.querySelectorAll('style'),"
                                          " function (s) { return s.textContent.indexOf('@font-face') >= 0; }))")),
                 QStringLiteral("true"));
        everythingAsked();
        mServer.Asked.removeDuplicates();
        mServer.Asked.sort();
        QCOMPARE(mServer.Asked, (QStringList{QStringLiteral("/back.png"), QStringLiteral("/web.png")}));
        // Nor may the editor page's own scripts reach the web or the disk
        // but for pictures.
        QCOMPARE(inEditor(QStringLiteral(
                     "(function () { try { var x = new XMLHttpRequest(); x.open('GET', '%1', false);"
                     " x.send(); return 'read ' + x.status; } catch (e) { return 'refused'; } })()")
                          .arg(mServer.Address(QStringLiteral("read")))),
                 QStringLiteral("refused"));
        QCOMPARE(inEditor(QStringLiteral(
                     "(function () { try { var x = new XMLHttpRequest(); x.open('GET', '%1', false);"
                     " x.send(); return 'read ' + x.status; } catch (e) { return 'refused'; } })()")
                          .arg(QUrl::fromLocalFile(at(QStringLiteral("docs/pic.png"))).toString())),
                 QStringLiteral("refused"));
        QVERIFY(!mServer.Asked.contains(QStringLiteral("/read")));
    }

    // From the clipboard the page has no folder: only the web's pictures,
    // not even those beside the file opened before.
    void openedFromTheClipboard()
    {
        open(QStringLiteral("From Clipboard"), QStringLiteral("other.png"));
        const auto editorEval = [this](const QString &s) { return inEditor(s); };
        QTRY_COMPARE_WITH_TIMEOUT(shownPictures(editorEval), QStringLiteral("web"), kWaitMs);
        // Every picture is in or has failed, and the one beside the file
        // opened before is not in.
        QTRY_COMPARE_WITH_TIMEOUT(
            inEditor(QStringLiteral("String(Array.prototype.every.call(document.images,"
                                    " function (i) { return i.complete; }))")),
            QStringLiteral("true"), kWaitMs);
        QCOMPARE(shownPictures(editorEval), QStringLiteral("web"));
        showPreview();
        const auto previewEval = [this](const QString &s) { return inPreview(s); };
        QTRY_COMPARE_WITH_TIMEOUT(shownPictures(previewEval), QStringLiteral("web"), kWaitMs);
    }

    // Whether a picture beside the page is there changes no request that
    // leaves the program: stretched to the page's width, a local picture
    // takes its height only once it loads, and what stands far below it
    // (a picture loaded lazily, pictures that styles name in blocks whose
    // layout is skipped while out of sight) is asked for all the same, in
    // the editor and in the preview.
    void requestsWaitOnNoLayout_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::newRow("a picture there") << QStringLiteral("tall.png");
        QTest::newRow("no such picture") << QStringLiteral("none.png");
        QTest::newRow("a link out of the folder") << QStringLiteral("link-out.png");
    }
    void requestsWaitOnNoLayout()
    {
        QFETCH(QString, beside);
        // Addresses of this row's own.
        const QString row = QString::number(++mRound);
        const auto probe = [this, &row](const QString &name) {
            return mServer.Address(row + QLatin1Char('-') + name);
        };
        // The page's own style sheet, which the preview shows, skips a block
        // of its own too.
        const QString page =
            QStringLiteral("<!DOCTYPE html><html><head><title>Far</title><style>"
                           ".skipped { content-visibility: auto; } .sheet { background-image: url(%7); }"
                           "</style></head><body>"
                           "<p><img src=\"%1\" style=\"width: 100%\"></p>"
                           "<div style=\"height: 30000px\">Far below.</div>"
                           "<p><img loading=\"lazy\" src=\"%2\"></p>"
                           "<div><p style=\"background-image: url(%3)\">Background.</p></div>"
                           "<table><tr><td background=\"%4\">Cell.</td></tr></table>"
                           "<p><input type=\"image\" alt=\"Button\" src=\"%5\"></p>"
                           "<p><video poster=\"%6\"></video></p>"
                           "<div class=\"skipped\"><p class=\"sheet\">Sheet.</p></div></body></html>")
                .arg(beside, probe(QStringLiteral("lazy.png")), probe(QStringLiteral("style.png")),
                     probe(QStringLiteral("cell.png")), probe(QStringLiteral("button.png")),
                     probe(QStringLiteral("poster.png")), probe(QStringLiteral("sheet.png")));
        const auto paths = [&row](const QStringList &names) {
            QStringList all;
            for (const QString &name : names) {
                all << QLatin1Char('/') + row + QLatin1Char('-') + name;
            }
            return all;
        };
        const QStringList all = paths({"button.png", "cell.png", "lazy.png", "poster.png", "style.png"});
        const auto asked = [this] {
            QStringList paths = mServer.Asked;
            paths.removeDuplicates();
            paths.sort();
            return paths;
        };
        QVERIFY(write(QStringLiteral("docs/far.html"), page.toUtf8()));
        QTest::mouseClick(mWindow->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
        mDialogs->PopupChoices = {QStringLiteral("From File")};
        mDialogs->OpenFiles = {at(QStringLiteral("docs/far.html"))};
        QTest::mouseClick(mWindow->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(editor()->HTML().contains(QStringLiteral("Far below.")), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(asked(), all, kWaitMs);

        mServer.Asked.clear();
        QTest::mouseClick(mWindow->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE_WITH_TIMEOUT(
            asked(), paths({"button.png", "cell.png", "lazy.png", "poster.png", "sheet.png", "style.png"}),
            kWaitMs);
        QTest::mouseClick(mWindow->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
    }

    // A picture inserted by its web address shows; the saved page has the
    // addresses as written.
    void insertedAndSaved()
    {
        open(QStringLiteral("From File"));
        editor()->InsertImage(mServer.Address(QStringLiteral("inserted.png")), QStringLiteral("inserted"), 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            inEditor(QStringLiteral("var i = document.querySelector('img[alt=inserted]');"
                                    "String(!!i && i.complete && i.naturalWidth)")),
            QStringLiteral("30"), kWaitMs);
        QVERIFY(mServer.Asked.contains(QStringLiteral("/inserted.png")));
        const QString saved = mWindow->BuildHTML();
        for (const QString &address :
             {QStringLiteral("src=\"pic.png\""), QStringLiteral("src=\"../outside.png\""),
              QStringLiteral("src=\"%1\"").arg(mServer.Address(QStringLiteral("web.png")))}) {
            QVERIFY2(saved.contains(address), qPrintable(saved));
        }
    }

    // A picture is the one beside the page opened now, in the editor and
    // in the preview: never one that another folder keeps by the same
    // address, nor the one a file held when its page was opened before.
    void eachOpenShowsItsOwnPictures()
    {
        struct Open {
            const char *Folder;
            int Width;
        };
        const Open opens[] = {{"one", 40}, {"two", 20}, {"one", 30}};
        const QString width = QStringLiteral(
            "var i = document.querySelector('img[title=same]');"
            "i && i.complete ? String(i.naturalWidth) : 'loading'");
        for (const Open &open : opens) {
            const QString folder = QString::fromLatin1(open.Folder);
            QVERIFY(QDir(mRoot.path()).mkpath(folder));
            QVERIFY(write(folder + QStringLiteral("/same.png"), pictureBytes(open.Width, 10)));
            openFile(folder + QStringLiteral("/page.html"),
                     QStringLiteral("<p>Folder %1: <img title=\"same\" src=\"same.png\"></p>").arg(folder));
            QTRY_COMPARE_WITH_TIMEOUT(inEditor(width), QString::number(open.Width), kWaitMs);
            QTest::mouseClick(mWindow->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
            QTRY_COMPARE_WITH_TIMEOUT(inPreview(width), QString::number(open.Width), kWaitMs);
            QTest::mouseClick(mWindow->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
        }
        QVERIFY(mWindow->BuildHTML().contains(QStringLiteral("src=\"same.png\"")));
    }

    // The pictures beside a page are read within bounds of memory and of
    // their number: past either the rest stay blank and the person is told
    // once; the next page starts afresh.
    void picturesPastTheBoundWithheld_data()
    {
        QTest::addColumn<bool>("byBytes");
        QTest::newRow("bytes") << true;
        QTest::newRow("pictures") << false;
    }
    void picturesPastTheBoundWithheld()
    {
        QFETCH(bool, byBytes);
        QVERIFY(QDir(mRoot.path()).mkpath(QStringLiteral("many")));
        const QByteArray picture = pictureBytes(40, 10);
        QVERIFY(write(QStringLiteral("many/ok.png"), picture));
        constexpr int kShown = 5;
        PagePictureScheme::SetPerShowingForTesting(
            byBytes ? PagePictureScheme::Bounds{picture.size() * kShown + picture.size() / 2,
                                                PagePictureScheme::kPerShowing.Files}
                    : PagePictureScheme::Bounds{PagePictureScheme::kPerShowing.Bytes, kShown});
        const QString shownOf = QStringLiteral(
            "var all = document.querySelectorAll('img[title=many]');"
            "Array.prototype.every.call(all, function (i) { return i.complete; })"
            " ? String(Array.prototype.filter.call(all, function (i) { return i.naturalWidth > 0; }).length)"
            " : 'loading'");
        const QString told = Window_Main::PicturesWithheldMessage();
        mDialogs->Messages.clear();
        for (int page = 0; page < 2; ++page) {
            // Addresses of each page's own.
            QString body;
            for (int i = 0; i < 4 * kShown; ++i) {
                body += QStringLiteral("<img title=\"many\" src=\"ok.png?%1-%2\">").arg(page).arg(i);
            }
            openFile(QStringLiteral("many/page.html"), body);
            QTRY_COMPARE_WITH_TIMEOUT(inEditor(shownOf), QString::number(kShown), kWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(mDialogs->Messages.count(told), page + 1, kWaitMs);
        }
        // The preview shows within a bound of its own; the person was told.
        QTest::mouseClick(mWindow->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE_WITH_TIMEOUT(inPreview(shownOf), QString::number(kShown), kWaitMs);
        QCOMPARE(mDialogs->Messages.count(told), 2);
        QTest::mouseClick(mWindow->mxButton_Tab_HTML(), Qt::LeftButton, {}, QPoint(10, 10));
    }
};

PAGELOOM_APP_TEST_MAIN(TestPagePictures)
#include "tst_PagePictures_engine.moc"
