#pragma once

#include "codeeditor/TesseraSyntaxEditor.h"

#include <QList>
#include <QPair>
#include <QStringList>

// A code editor that notes the events it raises to its owner, keeps the
// page's messages that the editor itself drops, and opens its page-report
// state to tests.
class SyntaxEditorProbe : public TesseraSyntaxEditor
{
public:
    explicit SyntaxEditorProbe(QWidget *parent = nullptr);

    // "Opening", "Change", "SelChange", "FocusReceived", "FocusLost",
    // "FoldAdded 3 7", "FoldRemoved 3 7", "BreakpointAdded 4",
    // "BreakpointRemoved 4", "FileDropped <name> <contents>", in order.
    QStringList Events;
    QList<QPair<MessageLevels, QString>> Messages;
    // Page errors, console errors and bad packets, which the editor drops.
    QStringList Problems() const;
    // The most text one page report has carried: the characters of the
    // texts in its content.
    qsizetype LargestReport = 0;

    // Feeds a page report as the base would pass it on.
    void Report(const QString &name, const QString &contentJson);
    void Report(const QString &name, const JSON &content) { ExecuteEvent(name, content); }

    using TesseraSyntaxEditor::dragTimer;
    using TesseraSyntaxEditor::dragTimer_Action;
    using TesseraSyntaxEditor::focusOnSearch;
    using TesseraSyntaxEditor::hasFocus;
    using TesseraSyntaxEditor::isCheckingFold;
    using TesseraSyntaxEditor::loadingFile;
    using TesseraSyntaxEditor::mCanRedo;
    using TesseraSyntaxEditor::mCanUndo;
    using TesseraSyntaxEditor::SetupHeader;
    using TesseraSyntaxEditor::SetupHTML;
    using TesseraSyntaxEditor::SetupJavascriptFramework;
    using TesseraSyntaxEditor::FocusLost;
    using TesseraSyntaxEditor::FocusReceived;

protected:
    void DebugMessage(MessageLevels level, const QString &message) override;
    void ExecuteEvent(const QString &name, const JSON &content) override;
    bool DebugMessageAttached() const override { return true; }
};
