#pragma once

#include "editor/TesseraEditorLineHeights.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class TesseraEditor;

// The rich page editor's font settings: the families of the font menu (kept
// in ascending order, compared without regard to case), the sizes of the
// size menu, the default face, size and line height, the line-height menu,
// and markup snippets that load further fonts into the page head.
class TesseraEditorFonts
{
public:
    using JSON = nlohmann::ordered_json;

    // The installed families, the sixteen sizes and the line-height presets.
    TesseraEditorFonts();
    virtual ~TesseraEditorFonts();

    TesseraEditorFonts(const TesseraEditorFonts &) = delete;
    TesseraEditorFonts &operator=(const TesseraEditorFonts &) = delete;

    // The editor these settings belong to; never owned, null once it is gone.
    QPointer<TesseraEditor> mParent;

    // Pixel sizes of the size menu; changing them sends nothing by itself.
    QList<qint64> Sizes;

    // Ignores an empty or already listed name (and then its tag as well).
    virtual void Add(const QString &name, const QString &tag = QString());
    // Empty text out of range.
    virtual QString Item(qint64 index) const;
    virtual qint64 LastIndex() const { return mFonts.size() - 1; }
    // Font tags stay in the page and in the list.
    virtual void Remove(qint64 index);
    virtual void RemoveAll();

    virtual QString getFontTags() const { return mFontTags.join(QString()); }
    // Arrays, also when empty: the page editor needs a list there.
    virtual JSON namesToJSON() const;
    virtual JSON sizesToJSON() const;

    QString DefaultFace() const { return mDefaultFace; }
    void SetDefaultFace(const QString &face);
    qint64 DefaultSize() const { return mDefaultSize; }
    void SetDefaultSize(qint64 size);

    // The editing area's line height as a factor. A value set is kept, so
    // the page set-up can apply it when it comes later; reading answers what
    // the page's editing area holds, else the value kept, else 1.0 (0.0 for
    // settings of no editor with nothing kept).
    double DefaultLineHeight() const;
    void SetDefaultLineHeight(double value);
    // The statement that sets the kept line height in the page, empty when
    // none was set.
    QString lineHeightScript() const;

    TesseraEditorLineHeights *LineHeights() const { return mLineHeights.get(); }

    // "#0.0#" in the invariant format: 2 gives "2.0", 1.25 gives "1.25".
    static QString formatFactor(double value);

private:
    void send() const;
    void sortFonts();

    QStringList mFonts;
    QStringList mFontTags;
    QString mDefaultFace = QStringLiteral("Helvetica");
    qint64 mDefaultSize = 10;
    std::optional<double> mDefaultLineHeight;
    std::unique_ptr<TesseraEditorLineHeights> mLineHeights;
};
