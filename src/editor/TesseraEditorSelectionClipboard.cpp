// Copy, cut and paste of the page editor's selection through the system
// clipboard.
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorSelection.h"
#include "framework/ClipboardService.h"
#include "framework/EndOfLine.h"
#include "webhost/TesseraHTMLExporter.h"

namespace {

// The text of the selected markup. The page writes these four entities into
// the text of its markup, so they go back to their characters once the tags
// are gone.
QString plainText(const QString &markup)
{
    QString text = TesseraHTMLExporter::StripTags(markup);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&nbsp;"), QString(QChar(0x00A0)));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// The text after the first occurrence of what, or empty when none.
QString after(const QString &text, const QString &what)
{
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : text.mid(at + what.size());
}

// The text before the first occurrence of what, or all of it.
QString before(const QString &text, const QString &what)
{
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.left(at);
}

} // namespace

void TesseraEditorSelection::Copy()
{
    if (!mParent) {
        return;
    }
    // Copies of the ranges only, without the page editor's caret
    // placeholders: the page itself stays as it is. Other programs get them
    // as the saved page has them, without the editor's frames and marks.
    const QString markup = mParent
                               ->ExecuteJavaScriptSync(QStringLiteral(
                                   "function getSelectionHtml() {"
                                   "  var html = '';"
                                   "  if (typeof window.getSelection != 'undefined') {"
                                   "    var sel = window.getSelection();"
                                   "    if (sel.rangeCount) {"
                                   "      var container = document.createElement('div');"
                                   "      for (var i = 0, len = sel.rangeCount; i < len; ++i) {"
                                   "        container.appendChild(editor.core._clipboardCopy(sel.getRangeAt(i)));"
                                   "      }"
                                   "      html = container.innerHTML;"
                                   "    }"
                                   "  } else if (typeof document.selection != 'undefined') {"
                                   "    if (document.selection.type == 'Text') {"
                                   "      html = document.selection.createRange().htmlText;"
                                   "    }"
                                   "  }"
                                   "  return html;"
                                   "};"
                                   "editor.core._savedForm(getSelectionHtml());"))
                               .value_or(QString());
    if (markup.trimmed().isEmpty()) {
        return;
    }
    ClipboardService::Current().Write(plainText(markup), markup);
}

void TesseraEditorSelection::Paste()
{
    if (!mParent) {
        return;
    }
    const ClipboardService::Content content = ClipboardService::Current().Read();
    QString markup;
    if (content.HTML) {
        // Markup from another program is hostile input: the page's cleaning
        // of outside markup, the one every route takes, decides what of it
        // stays. Its line breaks are the markup's own: white space, or lines
        // of preformatted text.
        markup = EndOfLine::ToLineFeeds(ParseClipboardHTML(*content.HTML));
    } else {
        markup = TextAsHTML(content.Text);
    }
    if (markup.trimmed().isEmpty()) {
        return;
    }
    mParent->Insert(markup);
}

QString TesseraEditorSelection::ParseClipboardHTML(const QString &html)
{
    static const QString kStart = QStringLiteral("<!--StartFragment-->");
    static const QString kEnd = QStringLiteral("<!--EndFragment-->");
    QString fragment;
    if (html.contains(kStart, Qt::CaseInsensitive)) {
        fragment = before(before(after(html, kStart), kStart), kEnd);
    } else if (const qsizetype body = html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
               body >= 0) {
        // A body start tag that never ends, or one with no end tag after it,
        // gives what there is: all of the text, or all after the start tag.
        const qsizetype open = html.indexOf(QLatin1Char('>'), body);
        if (open < 0) {
            fragment = html;
        } else {
            const qsizetype close = html.indexOf(QLatin1String("</body>"), open, Qt::CaseInsensitive);
            fragment = close < 0 ? html.mid(open + 1) : html.mid(open + 1, close - open - 1);
        }
    } else {
        fragment = html;
    }
    fragment.replace(QLatin1String("</div>"), QLatin1String("</div></span>"), Qt::CaseInsensitive);
    fragment.replace(QLatin1String("<div "), QLatin1String("<div><span "), Qt::CaseInsensitive);
    fragment.replace(QLatin1String("<font "), QLatin1String("<span "), Qt::CaseInsensitive);
    fragment.replace(QLatin1String("</font>"), QLatin1String("</span>"), Qt::CaseInsensitive);
    return fragment;
}

QString TesseraEditorSelection::TextAsHTML(const QString &text)
{
    QString markup = EndOfLine::ToLineFeeds(text);
    markup.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    markup.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    markup.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    markup.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return markup;
}
