// Content insertion: fragments built here reach the page through Insert.
#include "editor/TesseraEditor.h"

#include "webhost/TesseraHTMLExporter.h"

#include <QFileInfo>
#include <QImage>

namespace {

const QString kYouTubeEmbed = QStringLiteral("https://www.youtube.com/embed/");
const QString kVimeoPlayer = QStringLiteral("https://player.vimeo.com/video/");
// Closes the src attribute that videoFragment opens and then the iframe, so the identifier goes
// between an embed prefix and this tail.
const QString kFrameEnd = QStringLiteral(
    "' frameborder='0' allow='accelerometer; autoplay; clipboard-write; encrypted-media; "
    "gyroscope; picture-in-picture'></iframe>");

// An address inside an apostrophe-quoted attribute: only the apostrophe is
// encoded, so an address that already carries entities (&amp;) stays as it is.
QString addressValue(const QString &address)
{
    QString value = address;
    value.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return value;
}

// A marker counts when it stands in the address but does not begin it.
qsizetype markerAt(const QString &url, const QString &marker)
{
    const qsizetype at = url.indexOf(marker, 0, Qt::CaseInsensitive);
    return at > 0 ? at : -1;
}

// An identifier ends where the address's further parameters or its
// fragment begin.
QString cutIdentifier(const QString &text)
{
    // The earliest of the three stops wins: for "abc?t=1&x#y" the ? at 3 comes before & at 7 and #
    // at 9, giving "abc".
    qsizetype end = text.size();
    for (const QChar stop : {QLatin1Char('&'), QLatin1Char('#'), QLatin1Char('?')}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0 && at < end) {
            end = at;
        }
    }
    return text.left(end);
}

// The last non-empty part of the address's path, without query or fragment.
QString lastPathPart(const QString &url)
{
    const QStringList parts = cutIdentifier(url).split(QLatin1Char('/'));
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        if (!it->isEmpty()) {
            return *it;
        }
    }
    // Reached when the address is empty or holds nothing but slashes.
    return QString();
}

QString youTubeIdentifier(const QString &url)
{
    for (const QString &marker : {QStringLiteral("?v="), QStringLiteral("&v=")}) {
        const qsizetype at = markerAt(url, marker);
        if (at >= 0) {
            return cutIdentifier(url.mid(at + marker.size()));
        }
    }
    const qsizetype embed = markerAt(url, QStringLiteral("/embed/"));
    if (embed >= 0) {
        // 7 is the length of "/embed/"; section keeps only the first path part after it, so
        // ".../embed/abc/x?y" gives "abc".
        return cutIdentifier(url.mid(embed + 7).section(QLatin1Char('/'), 0, 0));
    }
    // Share addresses such as youtu.be/ID carry it as the last path part.
    return lastPathPart(url);
}

QString videoFragment(const QString &url)
{
    // YouTube is checked before Vimeo, both anywhere past the first character and without case;
    // any other address becomes a plain video element whose source is the address itself.
    if (markerAt(url, QStringLiteral("youtu")) >= 0) {
        return QStringLiteral("<iframe width='500' height='300' src='") + kYouTubeEmbed
               + addressValue(youTubeIdentifier(url)) + kFrameEnd;
    }
    if (markerAt(url, QStringLiteral("vimeo")) >= 0) {
        return QStringLiteral("<iframe width='500' height='300' src='") + kVimeoPlayer
               + addressValue(lastPathPart(url)) + kFrameEnd;
    }
    return QStringLiteral("<video controls><source src='") + addressValue(url)
           + QStringLiteral("'>Video Element Unsupported.</video>");
}

// Builds count cells of the given tag, each holding an empty div with a line break; a count of
// zero or less gives an empty string.
QString tableCells(const QString &tag, qint64 count)
{
    QString cells;
    for (qint64 i = 0; i < count; ++i) {
        cells += QStringLiteral("      <") + tag + QStringLiteral(">        <div><br></div>      </")
                 + tag + QLatin1Char('>');
    }
    return cells;
}

} // namespace

void TesseraEditor::Insert(const QString &html)
{
    // Every insertion below ends here, so each fragment reaches the page editor's insertHTML
    // through Quoted.
    ExecuteJS(QStringLiteral("editor.insertHTML(") + Quoted(html)
              + QStringLiteral(", true, true);"));
}

void TesseraEditor::Append(const QString &html)
{
    // Unlike Insert, which sends any text, an empty fragment sends nothing here.
    if (html.isEmpty()) {
        return;
    }
    ExecuteJS(QStringLiteral("editor.appendContents(") + Quoted(html) + QStringLiteral(");"));
}

void TesseraEditor::InsertAudio(const QString &url)
{
    if (url.isEmpty()) {
        return;
    }
    // Joined with spaces this gives "<audio controls src='...' > Audio Element Unsupported.
    // </audio>".
    Insert(QStringList{QStringLiteral("<audio"), QStringLiteral("controls"),
                       QStringLiteral("src='") + addressValue(url) + QLatin1Char('\''),
                       QStringLiteral(">"), QStringLiteral("Audio Element Unsupported."),
                       QStringLiteral("</audio>")}
               .join(QLatin1Char(' ')));
}

void TesseraEditor::InsertHorizontalRule(HorizontalRuleStyles style)
{
    // Any style other than Dashed or Dotted falls back to solid, so the class is __se__solid,
    // __se__dashed or __se__dotted.
    QString suffix = QStringLiteral("solid");
    if (style == HorizontalRuleStyles::Dashed) {
        suffix = QStringLiteral("dashed");
    } else if (style == HorizontalRuleStyles::Dotted) {
        suffix = QStringLiteral("dotted");
    }
    Insert(QStringLiteral("<hr class='__se__") + suffix + QStringLiteral("'>"));
}

void TesseraEditor::InsertImage(const QFileInfo *file)
{
    // A null pointer or a file that does not exist inserts nothing.
    if (!file || !file->exists()) {
        return;
    }
    // A file that is no picture, or one that cannot be read, inserts nothing.
    QImage image;
    if (!image.load(file->filePath())) {
        return;
    }
    // The picture goes in as a PNG data address holding its bytes rather than a path; its pixel
    // size becomes width and height and the file name its alt text.
    const QString png = PNGBase64(image);
    if (png.isEmpty()) {
        return;
    }
    InsertImage(QStringLiteral("data:image/png;base64,") + png, file->fileName(), image.width(),
                image.height());
}

void TesseraEditor::InsertImage(const QString &src, const QString &alt, qint64 width, qint64 height)
{
    if (src.isEmpty()) {
        return;
    }
    QStringList pieces{QStringLiteral("<img "), QStringLiteral("src='") + addressValue(src)
                                                    + QLatin1Char('\'')};
    // A size of zero or less writes no attribute at all.
    if (width > 0) {
        pieces << QStringLiteral("width='") + QString::number(width) + QLatin1Char('\'');
    }
    if (height > 0) {
        pieces << QStringLiteral("height='") + QString::number(height) + QLatin1Char('\'');
    }
    if (!alt.isEmpty()) {
        // Unlike the address, whose apostrophes alone are encoded, the alt text goes through the
        // exporter's attribute encoding.
        pieces << QStringLiteral("alt='") + TesseraHTMLExporter::AttributeEncode(alt)
                      + QLatin1Char('\'');
    }
    pieces << QStringLiteral("></img>");
    Insert(pieces.join(QLatin1Char(' ')));
}

void TesseraEditor::InsertLink(const QString &url, const QString &text, bool newWindow,
                               const QString &rel)
{
    // Only the address is encoded here; rel goes through attribute encoding below.
    QString link = QStringLiteral("<a href='") + addressValue(url) + QLatin1Char('\'');
    if (newWindow) {
        link += QStringLiteral(" target='_blank'");
    }
    if (!rel.isEmpty()) {
        link += QStringLiteral(" rel='") + TesseraHTMLExporter::AttributeEncode(rel)
                + QLatin1Char('\'');
    }
    // The link text is inserted as it stands, so any markup in it becomes part of the link.
    Insert(link + QLatin1Char('>') + text + QStringLiteral("</a>"));
}

void TesseraEditor::InsertTable(qint64 rows, qint64 cols, bool header)
{
    // Two rows of three columns with a header give a thead row of three th cells and a tbody of
    // two rows of three td cells each.
    QString table = QStringLiteral("<table>");
    if (header) {
        table += QStringLiteral("  <thead>    <tr>") + tableCells(QStringLiteral("th"), cols)
                 + QStringLiteral("    </tr>  </thead>");
    }
    table += QStringLiteral("  <tbody>");
    // The body row is built once and repeated; zero or fewer rows leave an empty tbody.
    const QString row =
        QStringLiteral("    <tr>") + tableCells(QStringLiteral("td"), cols) + QStringLiteral("    </tr>");
    for (qint64 r = 0; r < rows; ++r) {
        table += row;
    }
    Insert(table + QStringLiteral("  </tbody></table>"));
}

void TesseraEditor::InsertVideo(const QString &url)
{
    if (url.isEmpty()) {
        return;
    }
    Insert(videoFragment(url));
}
