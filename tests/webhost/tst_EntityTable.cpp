/*
 * Checks the exporter's shared character-to-entity table. It must be empty before the first fill,
 * be filled with 238 rows exactly once, hold fixed rows at known positions, have no row for a set
 * of excluded names, and keep every entity text well formed. The table is process-wide static
 * state, so the slots rely on Qt running them in declaration order.
 */
#include "webhost/TesseraHTMLExporter.h"

#include <QSet>
#include <QtTest>

class TestEntityTable : public QObject
{
    Q_OBJECT

private slots:
    // Must stay the first slot, because every later slot fills the table and nothing empties it
    // again.
    void emptyUntilFirstFill();
    void filledOnceWithTheSameRows();
    void namedRows_data();
    void namedRows();
    void excludedNamesHaveNoRow();
    void textsAreWellFormedAndDistinct();
};

void TestEntityTable::emptyUntilFirstFill()
{
    QVERIFY(TesseraHTMLExporter::EntityPairs().isEmpty());
}

void TestEntityTable::filledOnceWithTheSameRows()
{
    TesseraHTMLExporter::getEntityPairs();
    const auto &pairs = TesseraHTMLExporter::EntityPairs();
    QCOMPARE(pairs.size(), 238);
    const auto *firstRow = &pairs.at(0);
    TesseraHTMLExporter::getEntityPairs();
    QCOMPARE(TesseraHTMLExporter::EntityPairs().size(), 238);
    // The same address for row 0 shows the second call neither rebuilt nor reallocated the list.
    QCOMPARE(&TesseraHTMLExporter::EntityPairs().at(0), firstRow);
}

void TestEntityTable::namedRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("entity");
    // If rows are applied in order, & at row 0 keeps the ampersands of later entities from being
    // escaped again.
    QTest::newRow("ampersand first") << 0 << "&" << "&amp;";
    QTest::newRow("less than") << 1 << "<" << "&lt;";
    QTest::newRow("greater than") << 2 << ">" << "&gt;";
    QTest::newRow("quotation mark") << 3 << "\"" << "&quot;";
    QTest::newRow("apostrophe") << 4 << "'" << "&apos;";
    QTest::newRow("copy") << 5 << QString(QChar(0x00A9)) << "&copy;";
    QTest::newRow("reg") << 6 << QString(QChar(0x00AE)) << "&reg;";
    QTest::newRow("euro") << 7 << QString(QChar(0x20AC)) << "&euro;";
    QTest::newRow("Ecirc") << 11 << QString(QChar(0x00CA)) << "&Ecirc;";
    QTest::newRow("ecirc") << 82 << QString(QChar(0x00EA)) << "&ecirc;";
    QTest::newRow("thetasym, longest") << 204 << QString(QChar(0x03D1)) << "&thetasym;";
    QTest::newRow("precomposed uuml") << 131 << QString(QChar(0x00FC)) << "&uuml;";
    // Two rows may map to one entity: u followed by a combining diaeresis also writes &uuml;, so
    // entities repeat while characters stay distinct.
    QTest::newRow("decomposed uuml") << 236 << QStringLiteral("u\u0308") << "&uuml;";
    QTest::newRow("space is last") << 237 << " " << "&nbsp;";
}

void TestEntityTable::namedRows()
{
    QFETCH(int, row);
    QFETCH(QString, character);
    QFETCH(QString, entity);
    TesseraHTMLExporter::getEntityPairs();
    const auto &pair = TesseraHTMLExporter::EntityPairs().at(row);
    QCOMPARE(pair.Left, character);
    QCOMPARE(pair.Right, entity);
}

void TestEntityTable::excludedNamesHaveNoRow()
{
    TesseraHTMLExporter::getEntityPairs();
    const QStringList excluded = {"alefsym", "emsp", "ensp", "frasl", "image", "lang",
                                  "lrm", "middot", "rang", "real", "rlm", "shy",
                                  "thinsp", "weierp", "zwj", "zwnj"};
    for (const auto &pair : TesseraHTMLExporter::EntityPairs()) {
        for (const QString &name : excluded) {
            QVERIFY2(pair.Right != "&" + name + ";", qPrintable(name));
        }
        // The no-break space itself has no row; the plain space in the last row is what maps to
        // &nbsp;.
        QVERIFY(pair.Left != QString(QChar(0x00A0)));
    }
}

void TestEntityTable::textsAreWellFormedAndDistinct()
{
    TesseraHTMLExporter::getEntityPairs();
    QSet<QString> characters;
    const QRegularExpression entityForm(QStringLiteral("^&[A-Za-z0-9]+;$"));
    for (const auto &pair : TesseraHTMLExporter::EntityPairs()) {
        QVERIFY2(entityForm.match(pair.Right).hasMatch(), qPrintable(pair.Right));
        // Lengths 4 to 10 span the shortest entity, &lt;, and the longest, &thetasym;.
        QVERIFY(pair.Right.size() >= 4 && pair.Right.size() <= 10);
        characters.insert(pair.Left);
    }
    QCOMPARE(characters.size(), 238);
}

QTEST_APPLESS_MAIN(TestEntityTable)
#include "tst_EntityTable.moc"
