// The code editor's printing: a page of its own that shows the text
// highlighted at full length, prints itself and closes.
#include "codeeditor/TesseraSyntaxEditor.h"

#include "framework/DialogService.h"
#include "framework/EndOfLine.h"
#include "framework/RuntimeException.h"
#include "webhost/TesseraHTMLExporter.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QUrl>

namespace {

// Text shown as typed: an ampersand first, so that nothing in the text reads
// as an entity, then everything else the entity table names. The print
// page's editor takes the element's text with its spaces as they are, so the
// no-break spaces the encoding puts into runs of spaces go back to spaces;
// each was made by the encoding, since a typed one now reads "&amp;nbsp;".
QString printedText(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    return TesseraHTMLExporter::HTMLEntityEncode(result).replace(QLatin1String("&nbsp;"),
                                                                 QLatin1String(" "));
}

} // namespace

QString TesseraSyntaxEditor::PrintFileName(const QDateTime &localTime)
{
    // The reading of the local clock, the same in every time zone.
    const QDateTime reading(localTime.date(), localTime.time(), Qt::UTC);
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    const qint64 milliseconds = epoch.msecsTo(reading);
    return QString::number(milliseconds / 1000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(milliseconds % 1000, 3, 10, QLatin1Char('0'))
           + QStringLiteral("_print.html");
}

QFileInfo TesseraSyntaxEditor::PrintDocument(const QString &title, Themes theme, bool wrap)
{
    const QString text = printedText(EndOfLine::ToLineFeeds(Text()));
    // The title is encoded as well: a title that closes its element could
    // otherwise put script into a page the browser runs, and the page names
    // no character set.
    const QStringList items{
        QStringLiteral("<html><head><title>") + printedText(title) + QStringLiteral("</title>"),
        QStringLiteral("<style>body{padding:0;margin:0;}#editor{min-height:100%;min-width:100%;}"
                       ".ace_gutter-cell.ace_breakpoint{\r    background: rgba(255, 0, 0, 0.35); "
                       "\r}</style>"),
        LibraryScriptElement(),
        QStringLiteral("</head><body><div id='editor'>") + text + QStringLiteral("\n</div>"),
        QStringLiteral("<script>window.editor = ace.edit('editor');"),
        QStringLiteral("window.editor.$blockScrolling = Infinity;"),
        themeScript(theme),
        modeScript(),
        QStringLiteral("window.editor.setReadOnly(true);"),
        wordWrapScript(wrap),
        tabSizeScript(),
        softTabsScript(),
        QStringLiteral("window.editor.setOptions({maxLines: Infinity});"),
        indentGuidesScript(),
        QStringLiteral("$('#editor').removeAttr('contenteditable').blur();</script>"),
        QStringLiteral("<script>window.onafterprint = function() {window.close();};window.print();"
                       "</script>"),
        QStringLiteral("</body></html>"),
    };

    // Without a temporary folder the name alone would land in the working
    // folder.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        throw RuntimeException(QStringLiteral("There is no temporary folder for the print page."));
    }
    const QString path = QDir(folder).filePath(PrintFileName(QDateTime::currentDateTime()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(items.join(EndOfLine::Native()).toUtf8()) < 0 || !file.commit()) {
        throw RuntimeException(QStringLiteral("The print page could not be written to ") + path
                               + QStringLiteral(": ") + file.errorString());
    }
    DialogService::Current().OpenUrl(QUrl::fromLocalFile(path));
    return QFileInfo(path);
}
