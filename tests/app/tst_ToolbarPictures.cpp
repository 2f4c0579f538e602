/*
 * Checks the toolbar pictures: each one loads at 16 and 32 pixels, a loaded picture is fetched
 * once and then shared, and a missing one loads again on each request until its files exist. Tests
 * put a counting or recording loader around the default one with SetLoader and point AssetLocator
 * at a temporary folder; cleanup undoes both so no test sees another's loader or folder.
 */
#include "app/ToolbarPictures.h"
#include "framework/AssetLocator.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class TestToolbarPictures : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void everyPictureLoadsAtBothResolutions_data();
    void everyPictureLoadsAtBothResolutions();
    void loadedOnceAndShared();
    void missingFilesGiveNoPictureUntilTheyExist();
};

void TestToolbarPictures::cleanup()
{
    AssetLocator::SetDirectoryOverride(QString());
    ToolbarPictures::SetLoader(nullptr);
}

void TestToolbarPictures::everyPictureLoadsAtBothResolutions_data()
{
    // The accessor goes in as a plain pointer, and the test casts it back to the Accessor type of
    // this table, so the two must stay the same.
    QTest::addColumn<void *>("accessor");
    using Accessor = Picture::Ref (*)();
    const struct {
        const char *name;
        Accessor accessor;
    } pictures[] = {
        {"open_16", &ToolbarPictures::open_16},       {"save_16", &ToolbarPictures::save_16},
        {"clear_16", &ToolbarPictures::clear_16},     {"print_16", &ToolbarPictures::print_16},
        {"help_16", &ToolbarPictures::help_16},       {"undo_16", &ToolbarPictures::undo_16},
        {"undo_16_dk", &ToolbarPictures::undo_16_dk}, {"redo_16", &ToolbarPictures::redo_16},
        {"redo_16_dk", &ToolbarPictures::redo_16_dk},
    };
    for (const auto &p : pictures) {
        QTest::newRow(p.name) << reinterpret_cast<void *>(p.accessor);
    }
}

void TestToolbarPictures::everyPictureLoadsAtBothResolutions()
{
    QFETCH(void *, accessor);
    const Picture::Ref picture = reinterpret_cast<Picture::Ref (*)()>(accessor)();
    QVERIFY(picture != nullptr);
    // The normal image is 16 by 16, the doubled one 32 by 32, and Width gives the normal size.
    QCOMPARE(picture->Normal().size(), QSize(16, 16));
    QCOMPARE(picture->Doubled().size(), QSize(32, 32));
    QCOMPARE(picture->Width(), 16);
}

void TestToolbarPictures::loadedOnceAndShared()
{
    QList<QStringList> requests;
    ToolbarPictures::SetLoader([&](const QStringList &names) {
        requests.append(names);
        // Records each request, then loads as the program would, so the pictures are the real
        // ones.
        return ToolbarPictures::DefaultLoader()(names);
    });
    const Picture::Ref first = ToolbarPictures::open_16();
    const Picture::Ref second = ToolbarPictures::open_16();
    QVERIFY(first != nullptr);
    QCOMPARE(first.get(), second.get());
    // One request, naming the normal file and its @2x file; the second call comes from what the
    // first loaded.
    QCOMPARE(requests, QList<QStringList>({{"open_16.png", "open_16@2x.png"}}));
}

void TestToolbarPictures::missingFilesGiveNoPictureUntilTheyExist()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("pictures"));
    AssetLocator::SetDirectoryOverride(dir.path());
    int loads = 0;
    ToolbarPictures::SetLoader([&](const QStringList &names) {
        ++loads;
        return ToolbarPictures::DefaultLoader()(names);
    });

    QVERIFY(ToolbarPictures::help_16() == nullptr);
    QVERIFY(ToolbarPictures::help_16() == nullptr);
    // No picture is kept for a failed load, so each call goes to the loader.
    QCOMPARE(loads, 2); // a failed load is tried again

    // Red for the normal image and blue for the doubled one show which file went to which size.
    QImage normal(16, 16, QImage::Format_ARGB32);
    normal.fill(Qt::red);
    QImage doubled(32, 32, QImage::Format_ARGB32);
    doubled.fill(Qt::blue);
    QVERIFY(normal.save(dir.filePath("pictures/help_16.png")));
    QVERIFY(doubled.save(dir.filePath("pictures/help_16@2x.png")));

    const Picture::Ref loaded = ToolbarPictures::help_16();
    QVERIFY(loaded != nullptr);
    QCOMPARE(loaded->Normal().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(loaded->Doubled().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(ToolbarPictures::help_16().get(), loaded.get());
    // The third load is the one that found the files; the call after it reuses that picture.
    QCOMPARE(loads, 3);
}

QTEST_MAIN(TestToolbarPictures)
#include "tst_ToolbarPictures.moc"
