// The pictures beside a page, served within bounds, on the real engine,
// through the program's window: a page that names thousands of them shows
// them all, while the program holds only a few descriptors for them. A
// program of its own, apart from the other picture tests: it counts every
// descriptor the program holds.
#include "controls/mxButton.h"
#include "editor/TesseraEditor.h"
#include "framework/PagePictureScheme.h"
#include "support/AppTestMain.h"
#include "support/PageScript.h"
#include "support/TestDialogs.h"
#include "windows/Window_Main.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest>
#include <algorithm>
#include <dirent.h>

namespace {

constexpr int kWaitMs = 80000;

// The program's open descriptors, counted without sorting or reading each:
// the program's own work goes on between the counts.
int openDescriptors()
{
    int count = 0;
    if (DIR *folder = opendir("/proc/self/fd")) {
        while (readdir(folder) != nullptr) {
            ++count;
        }
        closedir(folder);
    }
    return count;
}

} // namespace

class TestPagePictureScheme : public QObject
{
    Q_OBJECT

    QTemporaryDir mRoot;
    QPointer<Window_Main> mWindow;
    TestDialogs *mDialogs = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(mRoot.isValid());
        mDialogs = TestDialogs::Install();
        mWindow = Window_Main::Instance();
        QVERIFY(QTest::qWaitForWindowExposed(mWindow));
        QTRY_VERIFY_WITH_TIMEOUT(mWindow->TesseraEditor1()->isReady(), 60000);
    }
    void cleanupTestCase()
    {
        if (mWindow) {
            mWindow->htmlChanged = false;
            delete mWindow.data();
        }
        DialogService::Install(nullptr);
    }

    // A page naming far more pictures beside it than may be on their way
    // at once shows every one of them, in the editor and in the preview,
    // while the program holds a few descriptors for each on its way, not
    // for each picture: a desktop gives a program about a thousand.
    void manyPicturesShowWithFewDescriptors()
    {
        QImage image(40, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(mRoot.filePath(QStringLiteral("ok.png")), "PNG"));
        constexpr int kPictures = 1024;
        static_assert(kPictures > 8 * PagePictureScheme::kInFlightAtMost);
        QString body;
        for (int i = 0; i < kPictures; ++i) {
            body += QStringLiteral("<img title=\"crowd\" src=\"ok.png?%1\">").arg(i);
        }
        QFile page(mRoot.filePath(QStringLiteral("page.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<!DOCTYPE html><html><head><title>Page</title></head>"
                                  "<body><p>%1</p><p>End.</p></body></html>")
                       .arg(body)
                       .toUtf8());
        page.close();

        const int before = openDescriptors();
        int most = before;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] { most = std::max(most, openDescriptors()); });
        look.start(5);
        mWindow->htmlChanged = false;
        mDialogs->PopupChoices = {QStringLiteral("From File")};
        mDialogs->OpenFiles = {page.fileName()};
        QTest::mouseClick(mWindow->mxButton_Open(), Qt::LeftButton, {}, QPoint(10, 10));
        const QString shown = QStringLiteral(
            "String(Array.prototype.filter.call(document.querySelectorAll('img[title=crowd]'),"
            " function (i) { return i.complete && i.naturalWidth > 0; }).length)");
        QTRY_COMPARE_WITH_TIMEOUT(EvaluateLater(*mWindow->TesseraEditor1(), shown, kWaitMs),
                                  QString::number(kPictures), kWaitMs);
        QTest::mouseClick(mWindow->mxButton_Tab_Preview(), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE_WITH_TIMEOUT(EvaluateOn(mWindow->HTMLViewer1()->page(), shown, kWaitMs),
                                  QString::number(kPictures), kWaitMs);
        look.stop();
        // Before the bound, two for each picture.
        QVERIFY2(most - before < kPictures / 2,
                 qPrintable(QStringLiteral("%1 descriptors more at most").arg(most - before)));
        QVERIFY(!mDialogs->Messages.contains(Window_Main::PicturesWithheldMessage()));
        QVERIFY(mWindow->BuildHTML().contains(
            QStringLiteral("<img title=\"crowd\" src=\"ok.png?%1\">").arg(kPictures - 1)));
    }
};

PAGELOOM_APP_TEST_MAIN(TestPagePictureScheme)
#include "tst_PagePictureScheme_engine.moc"
