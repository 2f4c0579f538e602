#pragma once

#include "editor/toolbar/TesseraEditorToolbarSection.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

class TesseraEditor;

// The rich page editor's toolbar model: an ordered list of named sections
// and three layout settings. The sections become the page editor's button
// list; every change of the list makes the owning editor send the whole
// toolbar again, and the layout setters send their own one-line scripts.
class TesseraEditorToolbar
{
public:
    using JSON = nlohmann::ordered_json;
    using SectionPtr = std::shared_ptr<TesseraEditorToolbarSection>;

    // Builds the default layout of seven sections; no parent, nothing sent.
    TesseraEditorToolbar();
    virtual ~TesseraEditorToolbar();

    TesseraEditorToolbar(const TesseraEditorToolbar &) = delete;
    TesseraEditorToolbar &operator=(const TesseraEditorToolbar &) = delete;

    // A null section is ignored.
    virtual void Add(const SectionPtr &section);
    // A negative index counts as 0, one past the end appends.
    virtual void AddAt(qint64 index, const SectionPtr &section);
    // Null out of range.
    virtual SectionPtr Item(qint64 index) const;
    // The first section of that name, null when none has it.
    virtual SectionPtr Item(const QString &name) const;
    virtual qint64 LastIndex() const { return mSections.size() - 1; }
    virtual void Remove(qint64 index);
    virtual void RemoveAll();
    // The page editor's button list: one array of entries per section.
    virtual JSON toJSON() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);
    bool Visible() const { return mVisible; }
    void SetVisible(bool value);
    // Pixels; half of it goes to each side of every button group.
    qint64 SectionPadding() const { return mSectionMargin; }
    void SetSectionPadding(qint64 value);

    // The editor that shows the toolbar, null for none (also once that
    // editor is gone). Setting it hands it to every section and sends
    // nothing.
    TesseraEditor *mParent() const { return mmParent.data(); }
    void SetmParent(TesseraEditor *editor);

    // The one-line scripts of the layout setters, for the current values.
    QString EnabledScript() const;
    QString VisibleScript() const;
    QString SectionPaddingScript() const;

private:
    void send() const;
    void runScript(const QString &script) const;

    QList<SectionPtr> mSections;
    bool mEnabled = true;
    bool mVisible = true;
    qint64 mSectionMargin = 0;
    QPointer<TesseraEditor> mmParent;
};
