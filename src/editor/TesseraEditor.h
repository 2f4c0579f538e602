#pragma once

#include "webhost/TesseraDesktopControl.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <map>
#include <memory>

class BusyCursor;
class QFileInfo;
class TesseraEditorAlert;
class TesseraEditorFonts;
class TesseraEditorHistory;
class TesseraEditorSelection;
class TesseraEditorState;
class TesseraEditorStyles;
class TesseraEditorTemplates;
class TesseraEditorToolbar;
class TesseraEditorToolbarButton;
class TesseraEditorToolbarMenu;

// The rich page editor: a web-view control whose page carries the WYSIWYG
// script editor with a source view. Settings are stored here and handed to
// the page when it is set up; afterwards every change goes to the live page
// as script, and what lives only in the page is read back synchronously.
//
// The helper objects (toolbar, history, fonts with line heights, alert,
// templates, styles, selection with format, state) are owned by the editor
// and hold a QPointer back to it, so a gone editor reads as no parent.
class TesseraEditor : public TesseraDesktopControl
{
    Q_OBJECT

public:
    enum class Views : qint64 {
        Code = 0,
        WYSIWYG = 1,
    };

    enum class Languages : qint64 {
        English = 0,
        Kurdish = 1,
        Danish = 2,
        German = 3,
        Spanish = 4,
        French = 5,
        Hebrew = 6,
        Italian = 7,
        Japanese = 8,
        Korean = 9,
        Latvian = 10,
        Dutch = 11,
        Polish = 12,
        PortugueseBrazil = 13,
        Romanian = 14,
        Russian = 15,
        Swedish = 16,
        Ukrainian = 17,
        ChineseSimplified = 18,
    };

    enum class HorizontalRuleStyles : qint64 {
        Solid = 0,
        Dotted = 1,
        Dashed = 2,
    };

    // Registers the appearance listener, then makes the helpers in their
    // fixed order, each told its editor right after it is made.
    explicit TesseraEditor(QWidget *parent = nullptr);
    ~TesseraEditor() override;

    // Helper objects: the same object on every call, never null.
    TesseraEditorAlert *Alert() const;
    TesseraEditorFonts *Fonts() const;
    TesseraEditorHistory *History() const;
    TesseraEditorSelection *Selection() const;
    TesseraEditorState *State() const;
    TesseraEditorStyles *Styles() const;
    TesseraEditorTemplates *Templates() const;
    TesseraEditorToolbar *Toolbar() const;

    // Content and settings.
    QString CustomCSS() const { return mAdditionalCSS; }
    void SetCustomCSS(const QString &css);
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);
    QString HTML();
    // Gives the page new content. The page reports no change for it: its
    // reports are the person's edits, and those of content it held before
    // are dropped however late they come.
    void SetHTML(const QString &html);
    // SetHTML that waits at most timeoutMs for the page to take the content:
    // false when the page could not read it (its content is then as it
    // was), nothing when it gave no answer in time or is not ready yet. A
    // new document: its history starts with it, and a page let be after its
    // ends loads again to take it.
    std::optional<bool> ReplaceHTML(const QString &html, int timeoutMs);
    // The style sheet of the page the body belongs to, which may keep white
    // space as written where no tag says so (a class of code listings with
    // white-space: pre): reading a body and saving it keep the line breaks
    // of what it selects. Kept for the page's next start too.
    QString PageStyleSheet() const { return mPageStyleSheet; }
    void SetPageStyleSheet(const QString &css);
    // Whether the page holds a change that its reports have not told yet,
    // taken now, so that no report follows for it: the history's step that
    // waits for a pause in typing, and the source view's text beyond what
    // the view opened with or last told. Reports that came meanwhile are
    // handled first. Nothing when the page gave no answer in time; false
    // before it is ready.
    std::optional<bool> TakeChange(int timeoutMs = kSyncTimeoutMs);
    // The content as HTML, as saved (without the editor's own frames and
    // marks), waiting at most timeoutMs for the page; nullopt when the page
    // gave no answer (HTML then reads as empty).
    std::optional<QString> ReadHTML(int timeoutMs);
    // Of the attributes that a body start tag (attribute text, as a page
    // frame holds it) gives an opened page's body, the names of those that
    // the page's cleaning of outside markup keeps; nothing before the page
    // is ready or when it gives no answer.
    std::optional<QStringList> KeptBodyAttributes(const QString &attributes);
    // The content as the page last handed it over, kept for a page that
    // ends, which loads again with it: the page hands over each step of its
    // history as it takes it (after a pause in typing), as the stretch of
    // text that changed, so the copy keeps pace on a page of any size. Until
    // a new page has handed over its content, what the program gave it.
    const QString &KeptContent() const { return mKept; }
    // When the kept content was last brought up to date.
    QTime KeptContentTime() const { return mKeptTime; }
    // The start-up options that keep what pages are written with beyond the
    // library's defaults: its kept tags and attributes, and the address
    // schemes that the cleaning of outside markup keeps.
    static JSON KeptContentOptions();
    // The options the page editor is created with, the custom plug-ins'
    // names given: the program's own settings, which benchmarks also give a
    // bare editor so that both do the same work.
    JSON StartOptions(const QStringList &plugins = {}) const;
    Languages Locale() const { return mLocale; }
    void SetLocale(Languages value);
    qint64 Padding() const { return mPadding; }
    void SetPadding(qint64 value);
    bool ReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool value);
    bool RTL() const { return mRTL; }
    void SetRTL(bool value);
    bool SpellCheck() const { return mSpellCheck; }
    void SetSpellCheck(bool value);
    QString SpellCheckLanguage() const { return mSpellCheckLanguage; }
    void SetSpellCheckLanguage(const QString &value);
    // Asked of the page on every read; WYSIWYG when the page gives no answer.
    Views View();
    void SetView(Views value);

    // Focuses the control, then the page's editor.
    void SetFocus();

    // Content insertion: every fragment goes to the page through Insert or
    // Append, held until the page is ready. The builders put text into
    // attributes encoded, so no value can end its attribute or element;
    // a link's text is markup.
    virtual void Append(const QString &html);
    virtual void Insert(const QString &html);
    virtual void InsertAudio(const QString &url);
    virtual void InsertHorizontalRule(HorizontalRuleStyles style);
    // The picture file embedded as PNG data, named by its file name; nothing
    // when there is no file or it is no picture.
    virtual void InsertImage(const QFileInfo *file);
    // Sizes of 0 or less are left out.
    virtual void InsertImage(const QString &src, const QString &alt, qint64 width, qint64 height);
    virtual void InsertLink(const QString &url, const QString &text, bool newWindow,
                            const QString &rel);
    virtual void InsertTable(qint64 rows, qint64 cols, bool header);
    // An embedded player for the two video services' addresses, else a
    // video element.
    virtual void InsertVideo(const QString &url);

    // Stand-alone export. Reads of the whole content wait this long, so a
    // large page fits.
    static constexpr int kContentReadMs = 120000;
    // The content with every style rule that applies to an element written
    // into its style attribute; empty when the page gives no answer.
    virtual QString HTMLInline();
    // The page editor's contents style sheet, as the library ships it.
    virtual QString Stylesheet() const;
    // One HTML document of title, font tags, style sheets and content, the
    // content shaped by the same contents rules as in the editing area;
    // empty when the page does not hand over its content in time.
    virtual QString ToPage(const QString &title, bool includeStylesheet, const QString &extraCSS);

    // Re-send one option list to the page (called by the helpers).
    virtual void updateFonts();
    virtual void updateFontSizes();
    virtual void updateLineHeights();
    virtual void updateParagraphStyles();
    virtual void updateTemplates();
    virtual void updateTextStyles();
    // Re-runs the custom entries' plug-in scripts and sends the whole toolbar.
    void updateToolbar();

    // Zoom of the editing area and the source view, not of the toolbar;
    // the page alone keeps it. 1.0 is normal size, 0.1 the least.
    virtual void ZoomReset();
    virtual void ZoomText(qint64 percent);
    virtual void ZoomTextIn();
    virtual void ZoomTextOut();

    // The language pack key of a language; "en" for values outside the list.
    static QString LanguageKey(Languages value);

signals:
    void changed();
    void ready();
    void saveButtonPressed();
    void selectionChanged();
    void viewChanged();
    // A custom button of the toolbar was pressed in the page.
    void customButtonPressed(const std::shared_ptr<TesseraEditorToolbarButton> &button);
    // An entry of a custom menu was chosen; value is its markup as the page
    // serialises it.
    void customMenuSelected(const std::shared_ptr<TesseraEditorToolbarMenu> &menu,
                            const QString &value);
    // A file that is no picture was dropped on the editing area, for the
    // owner to open; raised once the drop has ended.
    void documentDropped(const QString &path);

protected:
    // The editor's own events; each emits its signal for the owner.
    virtual void Changed();
    virtual void Ready();
    virtual void SaveButtonPressed();
    virtual void SelectionChanged();
    virtual void ViewChanged();
    virtual void CustomButtonPressed(const std::shared_ptr<TesseraEditorToolbarButton> &button);
    virtual void CustomMenuSelected(const std::shared_ptr<TesseraEditorToolbarMenu> &menu,
                                    const QString &value);

    // Base events taken over by the editor.
    void ControlReady() override;
    void DebugMessage(MessageLevels level, const QString &message) override;
    bool DebugMessageAttached() const override;
    void ExecuteEvent(const QString &name, const JSON &content) override;
    void FileDropped(const QString &url) override;
    FileDrop FileDropFor(const QList<QUrl> &files) override;
    void FilesDropped(const QList<QUrl> &files) override;
    void FocusLost() override;
    void FocusReceived() override;
    void Resized() override;
    QString SetupHeader() override;
    QString SetupHTML() override;
    QString SetupJavascriptFramework() override;
    void UIReady() override;
    void PageCrashed() override;

    // Follows the desktop's light or dark appearance.
    void AppearanceChanged();
    // The source view's colour theme, set on the live source view: the page
    // editor is not rebuilt, so an open source view, its text and the undo
    // history stay.
    void setThemeDark(bool dark);
    // The start-up statements that make every rebuild of the page editor
    // (setOptions) commit an open source view to the editing area first and
    // open it again afterwards: the rebuild would drop what was typed there.
    static QString sourceViewKeeper();
    // Puts back what the page editor drops when it rebuilds itself.
    void reapplyPageSettings();
    // After options went to the live page, which rebuilds itself on them.
    void optionsSent();
    // The start-up statement that puts the font tags into the page head.
    QString getFontTags() const;
    // Custom toolbar entries. loadCustomButtons runs their plug-in scripts
    // in the page and answers the plug-ins' names, both in toolbar order (an
    // entry that stands twice counts twice). The look-ups answer the first
    // entry of their kind with that identifier, null for none.
    QStringList loadCustomButtons();
    std::shared_ptr<TesseraEditorToolbarButton> getCustomButton(const QString &id) const;
    std::shared_ptr<TesseraEditorToolbarMenu> getCustomMenu(const QString &id) const;
    // A fixed layout of the page editor's buttons with two fold-out groups.
    static JSON buttonsToJSON();
    QString localeToString() const;
    // The desktop's interface language as a locale name, such as "en-US".
    static QString GetLanguageCode();
    // Runs one of the page editor's commands by name.
    void ExecuteCommand(const QString &command);
    // The Edit menu's items on the editor (TesseraEditorEditMenu.cpp).
    void registerMenuHandlers();

private:
    // The content as the script reads it from a ready page, with what an
    // open source view shows.
    std::optional<QString> readContent(const QString &script, int timeoutMs);
    // The statement that puts what the open source view shows into the
    // editing area, so that a read of the content answers what the person
    // sees; nothing while the view is closed.
    static QString sourceViewCommit();
    // Style text that cannot end its style element early.
    static QString styleText(const QString &css);
    // The statement that gives the page its content as the program's own
    // change, a new document when fresh; only for a script that is sent
    // (see Quoted). generation is what the content is counted as.
    QString contentScript(qint64 generation, const QString &html, bool fresh);
    // The copy of the content kept for a page that ends
    // (TesseraEditorCopy.cpp). The program has given the page html.
    void keepGiven(const QString &html);
    // Whether a report is of the content as it stands, not of one the
    // program has replaced since.
    bool ofPresentContent(const JSON &content) const;
    // A report's hand-over of the content, or its news that the page holds
    // no copy to build on.
    void takeHandOver(const JSON &content);
    // Applies the changes that follow the kept content in order; mayAsk:
    // one missing before the others asks for the whole content.
    void applyWaitingChanges(bool mayAsk);
    void askForWholeContent();
    // The page is switching between its views, which takes long on a large
    // page: the busy pointer shows meanwhile.
    void showSwitching(bool switching);
    // Takes the page's reports of custom entries in use; false for any
    // other event.
    bool customEntryEvent(const QString &name, const JSON &content);
    // Sends one option to the live page, held until it is ready, then puts
    // back what the editor drops when it rebuilds itself.
    void sendOption(const QString &key, const QString &value);
    // The wrapper's zoom as the page reports it; 1.0 without an answer.
    double currentZoom();
    qint64 lastSelStart = 0;
    qint64 lastSelLength = 0;
    QString mAdditionalCSS;
    bool mEnabled = true;
    QString mHTML;
    QString mPageStyleSheet;
    Languages mLocale = Languages::English;
    qint64 mPadding = 16;
    bool mReadOnly = false;
    bool mRTL = false;
    bool mSpellCheck = true;
    QString mSpellCheckLanguage = QStringLiteral("en_US");
    // The start-up script has run in the present page.
    bool mSetupRan = false;

    // How many times the program has given the page new content: the number
    // its reports carry, by which a report of content replaced since is told.
    qint64 mGeneration = 0;
    // The kept content, when it was last brought up to date, and the count
    // of the page's hand-overs it holds (-1: the page keeps none of it).
    QString mKept;
    QTime mKeptTime;
    qint64 mKeptCount = -1;
    // Changes handed over that wait for the ones before them, by count.
    struct Change {
        qint64 Start = 0;
        qint64 Removed = 0;
        QString Inserted;
    };
    std::map<qint64, Change> mWaitingChanges;
    bool mWholeAsked = false;
    std::unique_ptr<BusyCursor> mSwitching;

    std::unique_ptr<TesseraEditorToolbar> mToolbar;
    std::unique_ptr<TesseraEditorHistory> mHistory;
    std::unique_ptr<TesseraEditorFonts> mFonts;
    std::unique_ptr<TesseraEditorAlert> mAlert;
    std::unique_ptr<TesseraEditorTemplates> mTemplates;
    std::unique_ptr<TesseraEditorStyles> mStyles;
    std::unique_ptr<TesseraEditorSelection> mSelection;
    std::unique_ptr<TesseraEditorState> mState;
};
