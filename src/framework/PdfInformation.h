#pragma once

#include <QByteArray>
#include <QString>

// The document information of a PDF file, which readers show as the
// document's title.
class PdfInformation
{
public:
    // The PDF with title in its information, added as an update at its end
    // as the format allows: the pages stay byte for byte. A PDF that has a
    // title already, or whose end is not a cross-reference table with its
    // trailer, is given back as it is; so is any PDF for an empty title.
    static QByteArray WithTitle(const QByteArray &pdf, const QString &title);
};
