/*
 * Adds a title as an incremental update at the end of the file. It reads the last trailer for
 * /Size, /Root, /Info, /ID and the previous startxref. It then appends a new information object
 * numbered /Size that holds the old information's entries and the title, a one-entry
 * cross-reference table for it, and a trailer chained back by /Prev.
 */
#include "framework/PdfInformation.h"

#include <QRegularExpression>

namespace {

// A text string as PDF holds any text: UTF-16 after a byte-order mark, in hex.
QByteArray textString(const QString &text)
{
    // Each UTF-16 code unit becomes four uppercase hex digits: "Hé" gives <FEFF004800E9>.
    QByteArray hex("<FEFF");
    for (const QChar c : text) {
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return hex + '>';
}

// The dictionary of an object, or empty when the file does not hold it as
// "number generation obj <<...>> endobj" at the start of a line.
QByteArray objectDictionary(const QByteArray &pdf, const QByteArray &number,
                            const QByteArray &generation)
{
    const QByteArray header = number + ' ' + generation + " obj";
    qsizetype at = pdf.indexOf(header);
    // A match not at a line start, like "1 0 obj" inside "11 0 obj", is skipped; one at offset 0
    // is taken.
    while (at > 0 && pdf[at - 1] != '\n' && pdf[at - 1] != '\r') {
        at = pdf.indexOf(header, at + 1);
    }
    if (at < 0) {
        return {};
    }
    const qsizetype start = at + header.size();
    const qsizetype end = pdf.indexOf("endobj", start);
    const QByteArray body = pdf.mid(start, end - start).trimmed();
    if (end < 0 || !body.startsWith("<<") || !body.endsWith(">>")) {
        return {};
    }
    return body.mid(2, body.size() - 4).trimmed();
}

} // namespace

QByteArray PdfInformation::WithTitle(const QByteArray &pdf, const QString &title)
{
    // The last trailer and startxref belong to the newest update; startxref must follow the
    // trailer.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (title.isEmpty() || trailerAt < 0 || startAt < trailerAt) {
        return pdf;
    }
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startAt - trailerAt));
    const QString start = QString::fromLatin1(pdf.mid(startAt));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const QRegularExpressionMatch previous =
        QRegularExpression(QStringLiteral("^startxref\\s+(\\d+)")).match(start);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch()) {
        return pdf;
    }
    // The entries the information had, the title among them.
    QByteArray entries;
    const QRegularExpressionMatch info =
        QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+(\\d+)\\s+R")).match(trailer);
    if (info.hasMatch()) {
        entries = objectDictionary(pdf, info.captured(1).toLatin1(), info.captured(2).toLatin1());
        if (entries.contains("/Title")) {
            return pdf;
        }
    }
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(trailer);

    // The new object takes the number /Size names, the first unused one: with /Size 12 it is 12 0
    // obj and the new /Size is 13.
    const QByteArray number = size.captured(1).toLatin1();
    QByteArray result = pdf;
    if (!result.endsWith('\n')) {
        result += '\n';
    }
    const qsizetype objectAt = result.size();
    result += number + " 0 obj\n<<" + entries + (entries.isEmpty() ? "" : "\n") + "/Title "
              + textString(title) + ">>\nendobj\n";
    const qsizetype tableAt = result.size();
    // The entry is the object's byte offset in ten digits, generation 00000, marked in use, 20
    // bytes with its space and newline.
    result += "xref\n" + number + " 1\n"
              + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Prev chains this table to the previous one, so readers still find every earlier object.
    result += "trailer\n<</Size " + QByteArray::number(number.toLongLong() + 1) + "\n/Root "
              + root.captured(1).toLatin1() + "\n/Info " + number + " 0 R\n/Prev "
              + previous.captured(1).toLatin1()
              + (id.hasMatch() ? "\n" + id.captured(0).toLatin1() : QByteArray()) + ">>\n";
    result += "startxref\n" + QByteArray::number(tableAt) + "\n%%EOF\n";
    return result;
}
