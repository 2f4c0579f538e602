/*
 * Keeps the editor's custom styles in the order they were added and mirrors each change into the
 * page. Add checks the style and stores it. When an editor is attached, Add also runs load, which
 * injects the rule as a stylesheet link, and then has the editor resend the menu of that style's
 * kind. Remove and RemoveAll only drop entries and resend menus. A style added before mParent is
 * set is stored, but it is neither loaded nor announced.
 */
#include "editor/TesseraEditorStyles.h"

#include "editor/TesseraEditor.h"

#include <QRegularExpression>

TesseraEditorStyles::TesseraEditorStyles() = default;
TesseraEditorStyles::~TesseraEditorStyles() = default;

// Paragraph refreshes the paragraph menu, and any other Type value, Text included, refreshes the
// text menu.
void TesseraEditorStyles::sendKind(TesseraEditorStyle::Types type) const
{
    TesseraEditor *editor = mParent.data();
    if (!editor) {
        return;
    }
    if (type == TesseraEditorStyle::Types::Paragraph) {
        editor->updateParagraphStyles();
    } else {
        editor->updateTextStyles();
    }
}

void TesseraEditorStyles::Add(const StylePtr &style)
{
    if (!style || style->Name.isEmpty() || style->CSS.isEmpty() || style->DisplayName.isEmpty()) {
        return;
    }
    // The style is stored before the parent check, so one added without an editor still appears in
    // toCSS and toJSON.
    mStyles.append(style);
    if (!mParent) {
        return;
    }
    load(style);
    sendKind(style->Type);
}

TesseraEditorStyles::StylePtr TesseraEditorStyles::Item(qint64 index) const
{
    if (index < 0 || index > LastIndex()) {
        return nullptr;
    }
    return mStyles.at(index);
}

QString TesseraEditorStyles::loadScript(const TesseraEditorStyle &style)
{
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    QString rule = style.toCSS();
    rule.remove(lineEnds);
    const QString data = QString::fromLatin1(rule.toUtf8().toBase64());
    // The name goes into a quoted script string, so it is escaped there.
    return QStringLiteral("var styleHref = 'data:text/css;base64,") + data + QStringLiteral("';")
           + QStringLiteral("var newStyle = document.createElement('link');")
           + QStringLiteral("newStyle.rel = 'stylesheet';") + QStringLiteral("newStyle.href = styleHref;")
           + QStringLiteral("newStyle.id = 'gwstyle-") + TesseraDesktopControl::EscapeString(style.Name)
           + QStringLiteral("';")
           + QStringLiteral("document.getElementsByTagName('head')[0].appendChild(newStyle);");
}

void TesseraEditorStyles::load(const StylePtr &style)
{
    TesseraEditor *editor = mParent.data();
    if (!style || !editor) {
        return;
    }
    editor->ExecuteJavaScript(loadScript(*style));
}

void TesseraEditorStyles::Remove(qint64 index)
{
    if (index < 0 || index > LastIndex()) {
        return;
    }
    const StylePtr removed = mStyles.takeAt(index);
    sendKind(removed->Type);
}

void TesseraEditorStyles::RemoveAll()
{
    mStyles.clear();
    // Both kinds are resent because the cleared list may have held either.
    sendKind(TesseraEditorStyle::Types::Paragraph);
    sendKind(TesseraEditorStyle::Types::Text);
}

QString TesseraEditorStyles::toCSS() const
{
    QString css;
    for (const StylePtr &style : mStyles) {
        css += style->toCSS();
    }
    return css;
}

TesseraEditorStyles::JSON TesseraEditorStyles::toJSON(TesseraEditorStyle::Types type) const
{
    JSON list = JSON::array();
    for (const StylePtr &style : mStyles) {
        if (style->Type == type) {
            list.push_back(style->toJSON());
        }
    }
    return list;
}
