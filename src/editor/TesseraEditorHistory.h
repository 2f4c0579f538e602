#pragma once

#include <QPointer>

class TesseraEditor;

// Undo and redo of the page editor, asked of and done in the page.
class TesseraEditorHistory
{
public:
    virtual ~TesseraEditorHistory() = default;

    // False without an editor or without an answer from the page.
    virtual bool CanRedo();
    virtual bool CanUndo();
    virtual void Redo();
    // Clears the history to the present content.
    virtual void Reset();
    virtual void Undo();

    QPointer<TesseraEditor> mParent;

private:
    bool ask(const QString &condition);
    void run(const QString &script);
};
