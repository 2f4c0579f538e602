/*
 * Checks that PdfInformation::WithTitle gives a one-page PDF a title that a PDF reader then
 * reports. It builds small PDFs by hand, gets a titled copy, writes it to a temporary file and
 * loads it with QPdfDocument. The result must begin with the input's bytes unchanged. Entries
 * already in the information dictionary must survive, and a title already there wins over the
 * given one. A file that ends another way, and empty input, come back byte for byte.
 */
#include "framework/PdfInformation.h"

#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A PDF of one empty page as the engine writes one: its objects, a
// cross-reference table and a trailer, with the information dictionary
// given (none: no information).
QByteArray pagePdf(const QByteArray &information)
{
    // Objects are numbered from 1 in list order, so the catalog is 1, the page tree 2 and the page
    // 3, matching the references inside them; an information dictionary becomes object 4.
    QList<QByteArray> objects{"<</Type /Catalog /Pages 2 0 R>>",
                              "<</Type /Pages /Kids [3 0 R] /Count 1>>",
                              "<</Type /Page /Parent 2 0 R /MediaBox [0 0 200 200]>>"};
    if (!information.isEmpty()) {
        objects << information;
    }
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each offset is where an object's header starts; the first is 9, the length of the header
        // line.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    // Entry 0 is the free head of the list, so three objects give the subsection "0 4" and four
    // entries.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        // Every entry is 20 bytes: ten digits, a space, five digits, a space, a letter, a space
        // and a newline, the fixed width readers seek by.
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<</Size " + QByteArray::number(objects.size() + 1) + "\n/Root 1 0 R"
           + (information.isEmpty() ? QByteArray() : QByteArray("\n/Info 4 0 R")) + ">>\n";
    pdf += "startxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

} // namespace

class TestPdfInformation : public QObject
{
    Q_OBJECT

private slots:
    // What a reader makes of the PDF once titled: the title, the entries the
    // information had, and the page.
    void titleAsReadersRead_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("creator");
        const QByteArray engine = "<</Creator (Chromium)\n/Producer (Skia/PDF m102)>>";
        QTest::newRow("information without a title")
            << pagePdf(engine) << "Gr\u00FC\u00DFe (\\Druck) \U0001F600"
            << "Gr\u00FC\u00DFe (\\Druck) \U0001F600" << "Chromium";
        QTest::newRow("no information") << pagePdf({}) << "Page" << "Page" << "";
        QTest::newRow("a title already") << pagePdf("<</Title (Own)>>") << "Page" << "Own" << "";
        QTest::newRow("no title to give") << pagePdf(engine) << "" << "" << "Chromium";
    }
    void titleAsReadersRead()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, title);
        QFETCH(QString, read);
        QFETCH(QString, creator);
        const QByteArray titled = PdfInformation::WithTitle(pdf, title);
        QVERIFY(titled.startsWith(pdf));
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("titled.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(titled);
        file.close();
        QPdfDocument document;
        QCOMPARE(document.load(file.fileName()), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(document.metaData(QPdfDocument::MetaDataField::Title).toString(), read);
        QCOMPARE(document.metaData(QPdfDocument::MetaDataField::Creator).toString(), creator);
    }

    // A file whose end is not a table and trailer stays as it is.
    void otherEndsStay()
    {
        const QByteArray streamEnd = "%PDF-1.5\n1 0 obj\n<</Type /XRef>>\nendobj\nstartxref\n9\n%%EOF\n";
        QCOMPARE(PdfInformation::WithTitle(streamEnd, QStringLiteral("Page")), streamEnd);
        QCOMPARE(PdfInformation::WithTitle(QByteArray(), QStringLiteral("Page")), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestPdfInformation)
#include "tst_PdfInformation.moc"
