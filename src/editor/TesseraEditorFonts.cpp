/*
 * Holds the rich page editor's font settings and passes changes on to the page. The family list
 * comes from the installed fonts and stays sorted without regard to case. Adding, removing or
 * clearing fonts and setting the default face or size call send, which asks the parent editor to
 * update its fonts while that editor still exists. The line height works differently: it is
 * written straight into the editing area's style, and it is read back from there, with the kept
 * value as the fallback.
 */
#include "editor/TesseraEditorFonts.h"

#include "editor/TesseraEditor.h"

#include <QFontDatabase>
#include <algorithm>

namespace {
bool lessCaseless(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
} // namespace

// The sixteen menu sizes are fixed here. The installed families are filtered and then sorted once.
TesseraEditorFonts::TesseraEditorFonts()
    : Sizes({8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}),
      mLineHeights(std::make_unique<TesseraEditorLineHeights>())
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        // Vertical-writing variants are not offered.
        if (!family.startsWith(QLatin1Char('@'))) {
            mFonts.append(family);
        }
    }
    sortFonts();
}

TesseraEditorFonts::~TesseraEditorFonts() = default;

void TesseraEditorFonts::sortFonts()
{
    // A stable sort keeps the insertion order of names that compare equal without regard to case.
    std::stable_sort(mFonts.begin(), mFonts.end(), lessCaseless);
}

void TesseraEditorFonts::send() const
{
    // Without an editor nothing is sent, but the setting itself is still changed.
    if (TesseraEditor *editor = mParent.data()) {
        editor->updateFonts();
    }
}

void TesseraEditorFonts::Add(const QString &name, const QString &tag)
{
    // The check ignores case, so "arial" is refused once "Arial" is listed, and its tag is dropped
    // too.
    if (name.isEmpty() || mFonts.contains(name, Qt::CaseInsensitive)) {
        return;
    }
    mFonts.append(name);
    sortFonts();
    if (!tag.isEmpty()) {
        if (TesseraEditor *editor = mParent.data()) {
            // The tag is escaped because it goes inside a single-quoted script string that appends
            // it to the page head.
            editor->ExecuteJavaScript(QStringLiteral("$('head').append('")
                                      + TesseraDesktopControl::EscapeString(tag) + QStringLiteral("');"));
        }
        mFontTags.append(tag);
    }
    send();
}

QString TesseraEditorFonts::Item(qint64 index) const
{
    // On an empty list LastIndex is -1, so every index, 0 included, answers empty text.
    if (index < 0 || index > LastIndex()) {
        return QString();
    }
    return mFonts.at(index);
}

void TesseraEditorFonts::Remove(qint64 index)
{
    if (index < 0 || index > LastIndex()) {
        return;
    }
    mFonts.removeAt(index);
    send();
}

void TesseraEditorFonts::RemoveAll()
{
    mFonts.clear();
    send();
}

TesseraEditorFonts::JSON TesseraEditorFonts::namesToJSON() const
{
    JSON names = JSON::array();
    for (const QString &name : mFonts) {
        names.push_back(name.toStdString());
    }
    return names;
}

TesseraEditorFonts::JSON TesseraEditorFonts::sizesToJSON() const
{
    JSON sizes = JSON::array();
    for (qint64 size : Sizes) {
        sizes.push_back(size);
    }
    return sizes;
}

void TesseraEditorFonts::SetDefaultFace(const QString &face)
{
    mDefaultFace = face;
    send();
}

void TesseraEditorFonts::SetDefaultSize(qint64 size)
{
    mDefaultSize = size;
    send();
}

QString TesseraEditorFonts::formatFactor(double value)
{
    QString text = QString::number(value, 'f', 2);
    // Only one trailing zero is cut: 2 gives "2.00" and then "2.0", 1.5 gives "1.5", and 1.25
    // stays "1.25".
    if (text.endsWith(QLatin1Char('0')) && text.contains(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

QString TesseraEditorFonts::lineHeightScript() const
{
    if (!mDefaultLineHeight) {
        return QString();
    }
    return QStringLiteral("var $element = $('.sun-editor-editable');")
           + QStringLiteral("$element.css('line-height', '") + formatFactor(*mDefaultLineHeight)
           + QStringLiteral("');");
}

void TesseraEditorFonts::SetDefaultLineHeight(double value)
{
    // Kept, so that a value set before the page's editor exists is applied
    // by the page set-up.
    mDefaultLineHeight = value;
    if (TesseraEditor *editor = mParent.data()) {
        editor->ExecuteJavaScript(lineHeightScript());
    }
}

double TesseraEditorFonts::DefaultLineHeight() const
{
    // With no editor and nothing kept, this answers 0.0; once an editor exists, the final fallback
    // is 1.0.
    TesseraEditor *editor = mParent.data();
    if (!editor) {
        return mDefaultLineHeight.value_or(0.0);
    }
    // The editing area's own style holds the factor as set; its computed
    // value would be in pixels.
    const std::optional<QString> answer = editor->ExecuteJavaScriptSync(
        QStringLiteral("var $element = $('.sun-editor-editable'),")
        + QStringLiteral("  value = ($element.length && $element[0].style.lineHeight) || '';")
        + QStringLiteral("value.toString(10);"));
    // An empty inline style answers '', which fails to parse, so the kept value or 1.0 is used.
    if (answer) {
        bool ok = false;
        const double factor = answer->trimmed().toDouble(&ok);
        if (ok) {
            return factor;
        }
    }
    return mDefaultLineHeight.value_or(1.0);
}
