#pragma once

#include "editor/TesseraEditorSelectionRange.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class TesseraEditor;
class TesseraEditorFormat;

// The page editor's selection: read and placed as a start and a length,
// selected and emptied, its text read and replaced, deleted, and copied,
// cut and pasted through the system clipboard (plain text with HTML beside
// it). Every read asks the page anew; nothing is kept here but the format
// helper.
class TesseraEditorSelection
{
public:
    TesseraEditorSelection();
    virtual ~TesseraEditorSelection();

    TesseraEditorSelection(const TesseraEditorSelection &) = delete;
    TesseraEditorSelection &operator=(const TesseraEditorSelection &) = delete;

    // The same object on every call, never null.
    TesseraEditorFormat *Format() const { return mFormat.get(); }

    // The selected markup onto the clipboard, as text and as HTML; a blank
    // selection leaves the clipboard as it was.
    virtual void Copy();
    // Copy, then Delete (also when nothing was copied).
    virtual void Cut();
    virtual void Delete();
    virtual void DeselectAll();
    // The page's selection; (0, 0) when the page gives no usable answer,
    // nullopt without an editor.
    virtual std::optional<TesseraEditorSelectionRange> Get();
    // Inserts the clipboard's HTML, which the page cleans as it cleans all
    // markup from outside, or else its text; a blank clipboard inserts
    // nothing.
    virtual void Paste();
    virtual void SelectAll();
    // Places a caret at the range's start; nullopt does nothing.
    virtual void Set(const std::optional<TesseraEditorSelectionRange> &range);

    // The selection's plain text; empty without an editor or an answer.
    QString Text();
    // Replaces the selection with plain text.
    void SetText(const QString &value);

    // A command that declares names, run inside a function of its own: the
    // page's globals (the start-up script's element among them) stay as
    // they are.
    static QString InOwnScope(const QString &script);

    QPointer<TesseraEditor> mParent;

protected:
    // The fragment of clipboard HTML: between the fragment marks, else
    // inside the body, else all of it; div and font tags rewritten to spans.
    static QString ParseClipboardHTML(const QString &html);
    // Plain text as markup that shows it unchanged, line ends as "<br>".
    static QString TextAsHTML(const QString &text);

private:
    std::unique_ptr<TesseraEditorFormat> mFormat;
};
