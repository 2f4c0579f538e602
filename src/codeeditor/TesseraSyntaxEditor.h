#pragma once

#include "framework/TextFileDecoder.h"
#include "webhost/TesseraDesktopControl.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

class QDateTime;
class QTimer;

// The syntax-highlighting code editor: a web-view control whose page hosts
// the code-editor library. Settings live in backing fields and reach the
// page as script lines (queued until the page is ready, or dropped before
// then where the ready handler sends them again); text and selection are
// read back synchronously with the cached copies as fallback; the page's
// reports refresh the caches and become the control's events.
class TesseraSyntaxEditor : public TesseraDesktopControl
{
    Q_OBJECT

public:
    // The library's language modes; each value's name is what the page is sent.
    enum class Modes : qint64 {
        Abap = 0,
        Abc = 1,
        Actionscript = 2,
        Ada = 3,
        Apacheconf = 4,
        Applescript = 5,
        Asciidoc = 6,
        AssemblyX86 = 7,
        Autohotkey = 8,
        Batchfile = 9,
        Bro = 10,
        CCpp = 11,
        C9search = 12,
        Cirru = 13,
        Clojure = 14,
        Cobol = 15,
        Coffee = 16,
        Coldfusion = 17,
        Csharp = 18,
        Css = 19,
        Curly = 20,
        D = 21,
        Dart = 22,
        Diff = 23,
        Django = 24,
        Dockerfile = 25,
        Dot = 26,
        Drools = 27,
        Eiffel = 28,
        Ejs = 29,
        Elixir = 30,
        Elm = 31,
        Erlang = 32,
        Forth = 33,
        Fortran = 34,
        Ftl = 35,
        Gcode = 36,
        Gherkin = 37,
        Gitignore = 38,
        Glsl = 39,
        Gobstones = 40,
        Golang = 41,
        Groovy = 42,
        Haml = 43,
        Handlebars = 44,
        Haskell = 45,
        HaskellCabal = 46,
        Haxe = 47,
        Hjson = 48,
        Html = 49,
        HtmlElixir = 50,
        HtmlRuby = 51,
        Ini = 52,
        Io = 53,
        Jack = 54,
        Jade = 55,
        Java = 56,
        Javascript = 57,
        Json = 58,
        Jsoniq = 59,
        Jsp = 60,
        Jsx = 61,
        Julia = 62,
        Kotlin = 63,
        Latex = 64,
        Lean = 65,
        Less = 66,
        Liquid = 67,
        Lisp = 68,
        LiveScript = 69,
        Livescript = 70,
        Logiql = 71,
        Lsl = 72,
        Lua = 73,
        Luapage = 74,
        Lucene = 75,
        Makefile = 76,
        Markdown = 77,
        Mask = 78,
        Matlab = 79,
        Maze = 80,
        Mel = 81,
        MipsAssembler = 82,
        Mipsassembler = 83,
        Mushcode = 84,
        Mysql = 85,
        Nix = 86,
        Nsis = 87,
        Objectivec = 88,
        Ocaml = 89,
        Pascal = 90,
        Perl = 91,
        Pgsql = 92,
        Php = 93,
        Plaintext = 94,
        Powershell = 95,
        Praat = 96,
        Prolog = 97,
        Properties = 98,
        Protobuf = 99,
        Python = 100,
        R = 101,
        Razor = 102,
        Rdoc = 103,
        Rhtml = 104,
        Rst = 105,
        Ruby = 106,
        Rust = 107,
        Sass = 108,
        Scad = 109,
        Scala = 110,
        Scheme = 111,
        Scss = 112,
        Sh = 113,
        Sjs = 114,
        Smarty = 115,
        Snippets = 116,
        SoyTemplate = 117,
        Space = 118,
        Sql = 119,
        Sqlserver = 120,
        Stylus = 121,
        Svg = 122,
        Swift = 123,
        Swig = 124,
        Tcl = 125,
        Tex = 126,
        Text = 127,
        Textile = 128,
        Toml = 129,
        Tsx = 130,
        Twig = 131,
        Typescript = 132,
        Vala = 133,
        Vbscript = 134,
        Velocity = 135,
        Verilog = 136,
        Vhdl = 137,
        Wollok = 138,
        Xml = 139,
        Host = 140,
        Xquery = 141,
        Yaml = 142
    };
    enum class Themes : qint64 {
        Ambiance = 0,
        Chaos = 1,
        Chrome = 2,
        Clouds = 3,
        CloudsMidnight = 4,
        Cobalt = 5,
        CrimsonEditor = 6,
        Dawn = 7,
        Dreamweaver = 8,
        Eclipse = 9,
        Github = 10,
        IdleFingers = 11,
        Iplastic = 12,
        Katzenmilch = 13,
        KrTheme = 14,
        Kuroir = 15,
        Merbivore = 16,
        MerbivoreSoft = 17,
        MonoIndustrial = 18,
        Monokai = 19,
        PastelOnDark = 20,
        SolarizedDark = 21,
        SolarizedLight = 22,
        Sqlserver = 23,
        Terminal = 24,
        Textmate = 25,
        Tomorrow = 26,
        TomorrowNight = 27,
        TomorrowNightBlue = 28,
        TomorrowNightBright = 29,
        TomorrowNightEighties = 30,
        Twilight = 31,
        VibrantInk = 32,
        Xcode = 33
    };

    // The kind of a gutter annotation; each value's name is what the page is sent.
    enum class AnnotationTypes : qint64 { Info = 0, Warning = 1, Error = 2 };

    // One fold as the page lists it: its first row and the row after its last.
    struct FoldRecord {
        qint64 Start = 0;
        qint64 End = 0;
        bool operator==(const FoldRecord &other) const
        {
            return Start == other.Start && End == other.End;
        }
    };

    explicit TesseraSyntaxEditor(QWidget *parent = nullptr);
    ~TesseraSyntaxEditor() override;

    // jQuery and the code-editor library as one script text, read once, for
    // the print page, which the desktop's browser opens. Throws
    // RuntimeException when the asset is missing.
    static const QString &LibraryScript();

    // ---- Text, selection and cursor
    QString Text();
    void SetText(const QString &value);
    // Replaces the whole text as the person's own edit would: one step of
    // the undo history, reported as a change, the cursor at the start.
    // Only a ready page takes it.
    void LoadText(const QString &value);
    // The page reports an edit once editing pauses for a second; this
    // reports one that waits at once, raising change before it returns.
    // False when the page gave no answer in time.
    bool ReportChange(int timeoutMs = kSyncTimeoutMs);
    qint64 SelStart();
    void SetSelStart(qint64 value);
    qint64 SelLength();
    void SetSelLength(qint64 value);
    QString SelText();
    void SetSelText(const QString &value);
    qint64 CurrentLine();
    qint64 CurrentColumn();
    // From the cached lines only; empty text outside them.
    QString GetLine(qint64 index) const;

    // ---- Clipboard; the search box's fields take the commands while they
    // have the focus.
    void Copy();
    void Cut();
    void Delete();
    void Paste();
    void SelectAll();
    void DeselectAll();

    // ---- History
    bool CanUndo();
    bool CanRedo();
    // Dirty while the page has something to undo; the setter has no effect.
    bool IsDirty();
    void SetIsDirty(bool value);
    void Undo();
    void Redo();
    void ClearHistory();

    // ---- Editing, navigation and selection commands. Rows and columns
    // count from 0, line numbers from 1; no value is checked or clamped.
    void CenterSelection();
    void CommentBlockToggle();
    void CommentToggle();
    void GotoLine(qint64 lineNumber);
    void GotoPageDown();
    void GotoPageUp();
    void Indent();
    // The texts as whole lines at the selection's first row.
    void InsertLines(const QStringList &lines);
    void InsertText(const QString &text);
    void MatchingExpandTo();
    void MatchingJumpTo();
    void NavigateDown(qint64 count);
    void NavigateEnd();
    void NavigateLeft(qint64 count);
    void NavigateLineEnd();
    void NavigateLineStart();
    void NavigateRight(qint64 count);
    void NavigateStart();
    void NavigateTo(qint64 row, qint64 column);
    void NavigateUp(qint64 count);
    void NavigateWordLeft();
    void NavigateWordRight();
    void Outdent();
    void SelectDown();
    void SelectionCopyLinesDown();
    void SelectionCopyLinesUp();
    void SelectionDuplicate();
    void SelectionLowercase();
    void SelectionModifyNumber(qint64 amount);
    void SelectionMoveLines();
    void SelectionMoveLinesUp();
    void SelectionSplitLine();
    void SelectionTranspose();
    void SelectionTransposeLetters();
    void SelectionUppercase();
    void SelectLine();
    void SelectPageDown();
    void SelectPageUp();
    void SelectToEnd();
    void SelectToStart();
    void SelectUp();
    void SelectWord();
    void SelectWordLeft();
    void SelectWordRight();

    // ---- Find and replace, and the library's panels. Searches are plain
    // text; the page keeps the last search for the next and replace commands.
    void Find(const QString &text, bool backwards, bool wrap, bool caseSensitive, bool wholeWord);
    void FindAll(const QString &text);
    void FindNext();
    void FindPrev();
    void Replace(const QString &replacement);
    void ReplaceAll(const QString &replacement);
    void ShowFind();
    // Asks for a line number in the page's own prompt and goes there.
    void ShowGotoLine(const QString &prompt);
    void ShowReplace();
    void ShowSettingsMenu();
    void ShowShortcutsMenu();

    // ---- Printing
    // Writes the text, highlighted in the given theme, as a page of its own
    // that prints itself, and opens it in the desktop's browser; returns the
    // page's file. Throws RuntimeException when the file cannot be written.
    QFileInfo PrintDocument(const QString &title, Themes theme, bool wrap);
    // The print page's name for a moment of local time: decimal seconds
    // since 1904 with milliseconds, then "_print.html".
    static QString PrintFileName(const QDateTime &localTime);

    // ---- Folding; the page keeps the folds, the host asks for them.
    void Fold();
    void Unfold();
    void FoldAll();
    void UnfoldAll();
    // The page's folds in its order; nullopt when there are none or the
    // page gives no readable answer.
    std::optional<QList<FoldRecord>> GetFolds();
    // Selection reports that come in while the page answers are dropped.
    bool IsRowFolded(qint64 row);

    // ---- Breakpoints, kept in step with the page's gutter
    void AddBreakpoint(qint64 row);
    void RemoveBreakpoint(qint64 row);
    void ClearBreakpoints();
    // From the host's list; the page is never asked.
    bool IsBreakpoint(qint64 row) const;
    const QList<qint64> &Breakpoints() const { return mBreakpoints; }

    // ---- Annotations; the host owns the list and sends it whole.
    void AddAnnotation(qint64 row, const QString &text, AnnotationTypes type);
    // Removes the first annotation of the row.
    void RemoveAnnotation(qint64 row);
    void ClearAnnotations();

    // ---- Settings
    bool Autocomplete() const { return mAutoComplete; }
    void SetAutocomplete(bool value);
    bool AutoMatching() const { return mEnableBehaviours; }
    void SetAutoMatching(bool value);
    bool DisplayIndentGuides() const { return mDisplayIndentGuides; }
    void SetDisplayIndentGuides(bool value);
    // The editor's own enabled state: false makes the page read-only while
    // the widget itself stays enabled.
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool value);
    bool FadeFoldWidgets() const { return mFadeFoldWidgets; }
    void SetFadeFoldWidgets(bool value);
    qint64 FontSize() const { return mFontSize; }
    void SetFontSize(qint64 value);
    qint64 PrintMarginColumn() const { return mPrintMarginColumn; }
    void SetPrintMarginColumn(qint64 value);
    bool ShowFoldWidgets() const { return mShowFoldWidgets; }
    void SetShowFoldWidgets(bool value);
    bool ShowInvisibles() const { return mShowInvisibles; }
    void SetShowInvisibles(bool value);
    bool ShowPrintMargin() const { return mShowPrintMargin; }
    void SetShowPrintMargin(bool value);
    qint64 TabSize() const { return mTabSize; }
    void SetTabSize(qint64 value);
    bool UseSoftTabs() const { return mUseSoftTabs; }
    void SetUseSoftTabs(bool value);
    bool WordWrap() const { return mWordWrap; }
    void SetWordWrap(bool value);
    Modes Mode() const { return mMode; }
    void SetMode(Modes value);
    Themes Theme() const { return mTheme; }
    void SetTheme(Themes value);
    bool FileDropAllowed() const { return mAllowFileDrop; }
    void SetFileDropAllowed(bool value);
    QString FileDropCaption() const { return mFIleDropCaption; }
    void SetFileDropCaption(const QString &value);
    QString FileDropCaptionWorking() const { return mFileDropCaptionWorking; }
    void SetFileDropCaptionWorking(const QString &value);
    // A dropped file reaches the host in parts of at most this many bytes.
    static constexpr qint64 kDropPartBytes = 768 * 1024;

signals:
    // opening(), focusReceived() and focusLost() are the base's signals,
    // raised by this control's own handling.
    void breakpointAdded(qint64 row);
    void breakpointRemoved(qint64 row);
    void change();
    void fileDropped(const QString &fileName, const QString &contents);
    void foldAdded(qint64 startRow, qint64 endRow);
    void foldRemoved(qint64 startRow, qint64 endRow);
    void selChange();

protected:
    void ControlReady() override;
    void DebugMessage(MessageLevels level, const QString &message) override;
    bool DebugMessageAttached() const override;
    void ExecuteEvent(const QString &name, const JSON &content) override;
    void FileDropped(const QString &url) override;
    // A file goes to the page's drop zone only while a dropped file would
    // be loaded: the drop is allowed and the text can be edited.
    FileDrop FileDropFor(const QList<QUrl> &files) override;
    void FocusLost() override;
    void FocusReceived() override;
    void Resized() override;
    QString SetupHeader() override;
    QString SetupHTML() override;
    QString SetupJavascriptFramework() override;

    // The drop zone's watch: hides the zone once the pointer has left the
    // editor, unless a dropped file is being read, and then ends.
    void dragTimer_Action();

    // State the page's reports keep.
    bool focusOnSearch = false;
    bool hasFocus = false;
    // Set while a fold query waits for the page; selection reports are
    // ignored meanwhile.
    bool isCheckingFold = false;
    bool loadingFile = false;
    // The dropped file as far as the page has sent it.
    TextFileDecoder droppedFile;
    bool mCanRedo = false;
    bool mCanUndo = false;
    QTimer *dragTimer = nullptr;

private:
    // Values as page scripts and page reports carry them.
    static QString BooleanText(bool value);
    // A report's number as an integer, fractions truncated; nullopt when
    // the item is missing or no number.
    static std::optional<qint64> IntegerItem(const JSON &content, size_t index);
    // The same for a member of an object.
    static std::optional<qint64> IntegerMember(const JSON &object, const char *key);

    // Empties the page's history, with the changes not yet handed to it.
    static QString historyReset();
    // A ready-only command: sent when the page is ready, dropped otherwise.
    void ExecuteWhenReady(const QString &js);
    void ExecuteWhenReady(const QStringList &lines);
    // The library's script element for the print page, inline.
    static QString LibraryScriptElement();

    void registerMenuHandlers();
    QString ModeToString() const;
    static QString ThemeToString(Themes value);
    void UpdateSelPos();
    void InternalAddBreakpoint(qint64 row);
    void InternalRemoveBreakpoint(qint64 row);
    void InternalClearBreakpoints();
    QString AnnotationsToString() const;
    static QString AnnotationTypeToString(AnnotationTypes type);
    void UpdateAnnotations();
    void storeContent(const QString &text);
    // The page's drop reports: a part of the dropped file, its last part.
    void dropPartArrived(const JSON &content);
    void dropArrived(const JSON &content);
    // How a dropped file tells its encoding: a style sheet's own way in the
    // style-sheet modes, a page's in any other.
    TextFileDecoder::Kind droppedFileKind() const;
    void stopDropWatch();
    void sendSetting(const QString &before, const QString &value, const QString &after);
    // The page's selection as [start, end]; nullopt without a readable answer.
    std::optional<JSON> readSelection();
    static QString themeScript(Themes theme);
    QString modeScript() const;
    QString readOnlyScript() const;
    static QString wordWrapScript(bool wrap);
    QString tabSizeScript() const;
    QString softTabsScript() const;
    QString indentGuidesScript() const;
    QString autocompleteScript() const;
    QString behavioursScript() const;

    struct Annotation {
        qint64 Row = 0;
        QString Text;
        QString Type;
    };

    QList<qint64> mBreakpoints;
    QList<Annotation> Annotations;
    QStringList Lines;
    QString mContent;
    // The text last set here or reported by the page.
    QString mToldContent;
    QString mSelText;
    QString mFIleDropCaption;
    QString mFileDropCaptionWorking;
    qint64 mSelStart = 0;
    qint64 mSelLength = 0;
    qint64 mFontSize = 12;
    qint64 mPrintMarginColumn = 80;
    qint64 mTabSize = 4;
    Modes mMode = Modes::Abap;
    Themes mTheme = Themes::Ambiance;
    bool mAllowFileDrop = true;
    bool mAutoComplete = true;
    bool mDisplayIndentGuides = true;
    bool mEnableBehaviours = true;
    bool mEnabled = true;
    bool mFadeFoldWidgets = false;
    bool mShowFoldWidgets = true;
    bool mShowInvisibles = false;
    bool mShowPrintMargin = false;
    bool mUseSoftTabs = true;
    bool mWordWrap = false;
};
