// The toolbar icon table: built once on first need from the generated icon
// asset, 75 names by value and their markup by name.
#include "editor/toolbar/TesseraEditorToolbarItem.h"
#include "framework/AssetLocator.h"
#include "framework/RuntimeException.h"

#include <QTemporaryDir>
#include <QtTest>

using Item = TesseraEditorToolbarItem;
using Icons = TesseraEditorToolbarItem::Icons;

// The icon tables are static and shared by every test here, so order matters: the first test
// expects them unbuilt, and each test that swaps tables puts them back.
class TestToolbarIcons : public QObject
{
    Q_OBJECT

private slots:
    void firstEntryBuildsBothTables()
    {
        // Both tables start empty; this holds only while nothing earlier in the process has asked
        // an item for its entry.
        QVERIFY(!Item::iconValues());
        QVERIFY(!Item::iconSVG());
        // A built-in kind needs no icon, yet its entry builds the tables.
        QCOMPARE(Item(Item::Types::Bold).toString(), QStringLiteral("bold"));
        const auto values = Item::iconValues();
        const auto svg = Item::iconSVG();
        QVERIFY(values && svg);
        QCOMPARE(values->size(), 75);
        QCOMPARE(svg->size(), 75);
        // Later users find them and build nothing.
        Item(Item::Types::Custom).toString();
        // Building again keeps the existing tables, so the same shared pointers come back.
        Item(Item::Types::Undo).buildIconValues();
        QCOMPARE(Item::iconValues(), values);
        QCOMPARE(Item::iconSVG(), svg);
    }

    void namesByValue_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << qint64(Icons::MoreText) << "more_text";
        QTest::newRow("5") << qint64(Icons::Redo) << "redo";
        QTest::newRow("43") << qint64(Icons::Unlink) << "unlink";
        QTest::newRow("69") << qint64(Icons::Bookmark) << "bookmark";
        QTest::newRow("74") << qint64(Icons::EmptyFile) << "empty_file";
    }
    void namesByValue()
    {
        QFETCH(qint64, value);
        QFETCH(QString, name);
        // IconName and the IconNames list agree at each value checked.
        QCOMPARE(Item::IconName(value), name);
        QCOMPARE(Item::IconNames().at(value), name);
    }

    void everyNameHasStorableMarkup()
    {
        const auto values = Item::iconValues();
        const auto svg = Item::iconSVG();
        // Values 0 to 74 cover the whole table, and each name must have markup.
        for (qint64 value = 0; value < 75; ++value) {
            const QString name = values->value(value);
            QVERIFY2(svg->contains(name), qPrintable(name));
            const QString markup = svg->value(name);
            // Ready for an apostrophe-quoted script string as it is.
            QVERIFY2(!markup.contains(QLatin1Char('"')), qPrintable(name));
            QVERIFY2(!markup.contains(QLatin1Char('\n')) && !markup.contains(QLatin1Char('\r')),
                     qPrintable(name));
            // Every apostrophe must follow a backslash and every backslash must precede an
            // apostrophe, so the markup fits an apostrophe-quoted script string unchanged.
            QVERIFY2(!markup.contains(QRegularExpression(QStringLiteral("[^\\\\]'"))), qPrintable(name));
            QVERIFY2(!markup.contains(QRegularExpression(QStringLiteral("\\\\[^']"))), qPrintable(name));
            // Only printable ASCII, space through tilde, is allowed.
            QVERIFY2(!markup.contains(QRegularExpression(QStringLiteral("[^\\x20-\\x7e]"))), qPrintable(name));
            QVERIFY2(markup.endsWith(QStringLiteral("</svg>")), qPrintable(name));
            // Two icons start without the xmlns attribute; every other icon carries it.
            const bool bare = name == QLatin1String("bookmark") || name == QLatin1String("download");
            QVERIFY2(markup.startsWith(bare ? QStringLiteral("<svg viewBox=\\'")
                                            : QStringLiteral("<svg xmlns=\\'http://www.w3.org/2000/svg\\' viewBox=\\'")),
                     qPrintable(name));
        }
        const QString redo = Item::IconMarkup(QStringLiteral("redo"));
        QVERIFY(redo.contains(QStringLiteral("viewBox=\\'0 0 15.59 14.18\\'")));
        QVERIFY(redo.contains(QStringLiteral("transform=\\'translate(-4.48 -4.54)\\'")));
        QCOMPARE(redo.count(QStringLiteral("<g>")), 1);
    }

    void missingValues_data()
    {
        QTest::addColumn<qint64>("value");
        // These icon values have no name in the table; IconName throws for them and for -1.
        QTest::newRow("CustomPicture") << qint64(Icons::CustomPicture);
        QTest::newRow("CustomClass") << qint64(Icons::CustomClass);
        QTest::newRow("CustomURL") << qint64(Icons::CustomURL);
        QTest::newRow("CustomHTML") << qint64(Icons::CustomHTML);
        QTest::newRow("negative") << qint64(-1);
    }
    void missingValues()
    {
        QFETCH(qint64, value);
        QVERIFY(!Item::iconValues()->contains(value));
        QVERIFY_THROWS_EXCEPTION(RuntimeException, Item::IconName(value));
    }

    void missingName()
    {
        // The right-to-left and direction icons of the set are not in the table.
        QVERIFY_THROWS_EXCEPTION(RuntimeException, Item::IconMarkup(QStringLiteral("dir_ltr")));
    }

    void oneMissingTableRebuildsBoth()
    {
        const auto values = Item::iconValues();
        // Clearing only the SVG table makes the next build replace both: the values table gets a
        // new pointer with equal content.
        Item::setIconSVG(nullptr);
        Item(Item::Types::Undo).buildIconValues();
        QVERIFY(Item::iconValues() != values);
        QCOMPARE(*Item::iconValues(), *values);
        QCOMPARE(Item::iconSVG()->size(), 75);
    }

    void tableFromSetterIsUsed()
    {
        const auto values = Item::iconValues();
        // A one-entry values table set from outside is used as given: value 0 now names bookmark,
        // so the default MoreText icon of a Custom item prints as default.bookmark.
        Item::setIconValues(std::make_shared<Item::IconValueTable>(Item::IconValueTable{{0, "bookmark"}}));
        QCOMPARE(Item(Item::Types::Custom).toString(), QStringLiteral(":--default.bookmark"));
        // Puts back the real table for the tests that follow.
        Item::setIconValues(values);
    }

    void unreadableAssetFails()
    {
        const auto values = Item::iconValues();
        const auto svg = Item::iconSVG();
        // With the asset directory pointed at an empty temporary directory and the values table
        // cleared, the rebuild cannot read the asset and toString throws.
        QTemporaryDir empty;
        AssetLocator::SetDirectoryOverride(empty.path());
        Item::setIconValues(nullptr);
        QVERIFY_THROWS_EXCEPTION(RuntimeException, Item(Item::Types::Undo).toString());
        // Clearing the override and restoring both tables keeps the failing state out of later
        // tests.
        AssetLocator::SetDirectoryOverride(QString());
        Item::setIconValues(values);
        Item::setIconSVG(svg);
    }
};

QTEST_GUILESS_MAIN(TestToolbarIcons)
#include "tst_TesseraEditorToolbarIcons.moc"
