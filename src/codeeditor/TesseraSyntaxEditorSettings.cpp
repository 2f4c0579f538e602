// The code editor's display and editing settings.
#include "codeeditor/TesseraSyntaxEditor.h"

// Joins the text before the value, the value and the text after it, then hands the result to
// ExecuteJS with false, as the setters that build scripts inline also do.
void TesseraSyntaxEditor::sendSetting(const QString &before, const QString &value,
                                      const QString &after)
{
    ExecuteJS(before + value + after, false);
}

// The scripts of the settings that the start-up script also applies.
QString TesseraSyntaxEditor::readOnlyScript() const
{
    // The flag is inverted, so the editor is read-only exactly when the control is disabled.
    return QStringLiteral("window.editor.setReadOnly(") + BooleanText(!mEnabled) + QStringLiteral(");");
}

// The wrap flag comes in as an argument and is not read from mWordWrap, so SetWordWrap stores its
// value first and passes the stored copy.
QString TesseraSyntaxEditor::wordWrapScript(bool wrap)
{
    return QStringLiteral("window.editor.getSession().setUseWrapMode(") + BooleanText(wrap)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::tabSizeScript() const
{
    // QString::number writes the size in decimal, so a size of 4 gives setTabSize(4).
    return QStringLiteral("window.editor.getSession().setTabSize(") + QString::number(mTabSize)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::softTabsScript() const
{
    return QStringLiteral("window.editor.getSession().setUseSoftTabs(") + BooleanText(mUseSoftTabs)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::indentGuidesScript() const
{
    return QStringLiteral("window.editor.setDisplayIndentGuides(") + BooleanText(mDisplayIndentGuides)
           + QStringLiteral(");");
}

QString TesseraSyntaxEditor::autocompleteScript() const
{
    // One flag drives both basic and live autocompletion, and a single setOptions call sets them
    // together.
    return QStringLiteral("window.editor.setOptions({enableBasicAutocompletion:")
           + BooleanText(mAutoComplete) + QStringLiteral(",enableLiveAutocompletion:")
           + BooleanText(mAutoComplete) + QStringLiteral("});");
}

QString TesseraSyntaxEditor::behavioursScript() const
{
    return QStringLiteral("window.editor.setOptions({behavioursEnabled:") + BooleanText(mEnableBehaviours)
           + QStringLiteral("});");
}

void TesseraSyntaxEditor::SetAutocomplete(bool value)
{
    // Each setter stores its value first and builds the script from the stored member, so the
    // member holds the last value asked for.
    mAutoComplete = value;
    ExecuteJS(autocompleteScript(), false);
}

void TesseraSyntaxEditor::SetAutoMatching(bool value)
{
    mEnableBehaviours = value;
    ExecuteJS(behavioursScript(), false);
}

void TesseraSyntaxEditor::SetDisplayIndentGuides(bool value)
{
    mDisplayIndentGuides = value;
    ExecuteJS(indentGuidesScript(), false);
}

void TesseraSyntaxEditor::SetEnabled(bool value)
{
    mEnabled = value;
    // SetEnabled, SetTabSize and SetWordWrap go through ExecuteWhenReady; the other setters call
    // ExecuteJS directly.
    ExecuteWhenReady(readOnlyScript());
}

void TesseraSyntaxEditor::SetFadeFoldWidgets(bool value)
{
    mFadeFoldWidgets = value;
    sendSetting(QStringLiteral("window.editor.setFadeFoldWidgets("), BooleanText(mFadeFoldWidgets),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetFontSize(qint64 value)
{
    mFontSize = value;
    // SetFontSize(14) sends editor.setFontSize(14);.
    sendSetting(QStringLiteral("editor.setFontSize("), QString::number(mFontSize), QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetPrintMarginColumn(qint64 value)
{
    mPrintMarginColumn = value;
    sendSetting(QStringLiteral("editor.setPrintMarginColumn("), QString::number(mPrintMarginColumn),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetShowFoldWidgets(bool value)
{
    mShowFoldWidgets = value;
    sendSetting(QStringLiteral("editor.setShowFoldWidgets("), BooleanText(mShowFoldWidgets),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetShowInvisibles(bool value)
{
    mShowInvisibles = value;
    sendSetting(QStringLiteral("editor.setShowInvisibles("), BooleanText(mShowInvisibles),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetShowPrintMargin(bool value)
{
    mShowPrintMargin = value;
    sendSetting(QStringLiteral("editor.setShowPrintMargin("), BooleanText(mShowPrintMargin),
                QStringLiteral(");"));
}

void TesseraSyntaxEditor::SetTabSize(qint64 value)
{
    mTabSize = value;
    ExecuteWhenReady(tabSizeScript());
}

void TesseraSyntaxEditor::SetUseSoftTabs(bool value)
{
    mUseSoftTabs = value;
    ExecuteJS(softTabsScript(), false);
}

void TesseraSyntaxEditor::SetWordWrap(bool value)
{
    mWordWrap = value;
    ExecuteWhenReady(wordWrapScript(mWordWrap));
}
