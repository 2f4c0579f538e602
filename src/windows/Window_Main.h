#pragma once

#include "framework/ControlLocks.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>
#include <optional>

class GuardedWebPage;
class Canvas;
class QDateTime;
class Graphics;
class Label;
class mxButton;
class mxToggle;
class QLineEdit;
class QPrinter;
class QStackedWidget;
class QTemporaryDir;
class QTimer;
class QWebEngineView;
class TesseraEditor;
class TesseraSyntaxEditor;

// The program's one document window: it owns every control of the page
// editor and is where the controls' events meet the document logic.
class Window_Main : public QMainWindow
{
    Q_OBJECT

public:
    // Size of the content area as built, and its minimum.
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 616;
    static constexpr int kMaximumSize = 32000;

    // The main window, built and shown when none exists.
    static Window_Main *Instance();
    // The main window if one exists, else null.
    static Window_Main *Existing();

    ~Window_Main() override;

    // Unsaved-changes state and the file last opened (empty: none).
    // htmlChanged: the document differs from what was last loaded or saved
    // to a file. htmlChanging: the program has just replaced the body, so the
    // page editor's next change report may stem from that.
    bool htmlChanged = false;
    bool htmlChanging = false;
    QString LastFile;
    // Whether anything would be lost, with what the editors hold this
    // moment: a change they have not reported yet (typed just now, or in the
    // body's source view) counts and marks the document changed. Every
    // question about unsaved changes asks this, never htmlChanged alone.
    bool HasUnsavedChanges();

    // The question asked before unsaved changes would be dropped.
    static QString ClearQuestion();
    static QString OpenQuestion();
    static QString CloseQuestion();
    static QString StyleSheetQuestion();
    static QString SaveFailedMessage(int errorNumber, const QString &errorText);
    static QString NotATextFileMessage();
    static QString NotAFileMessage();
    static QString SaveNotAFileMessage();
    // Open from the clipboard when it holds no page: bytes that are no text,
    // a picture alone, or nothing.
    static QString ClipboardNotTextMessage();
    static QString ClipboardPictureMessage();
    static QString ClipboardEmptyMessage();
    // Asked before Save replaces a file that no longer holds what Pageloom
    // last read from it or wrote to it.
    static QString ChangedFileQuestion(const QString &path);
    static QString FileTooLargeMessage();
    static QString PageUnreadableMessage();
    static QString PreviewUnreadableMessage();
    static QString OpenFailedMessage();
    // Printing into a PDF file failed, for the system's reason errorText
    // (empty: the engine made no PDF).
    static QString PrintFailedMessage(const QString &file, const QString &errorText);
    // How long saving and opening wait for the page editor to hand over or
    // take its content: the editor library takes long over a large page,
    // but a hung page must not freeze the program for good.
    static constexpr int kDocumentReadMs = 120000;
    static QString ReadFailedMessage(int errorNumber, const QString &errorText);
    // The message for a file that was not read, whatever the reason.
    static QString ReadFailedMessage(const DocumentFile::Result &read);
    // After the page editor's page ended: copied is when the body was last
    // copied (null: never); restarted whether the page loaded again.
    static QString EditorRestartedMessage(const QTime &copied, bool restarted);
    // The same when the page showed pictures from beside it, which the page
    // editor started again does not load.
    static QString PicturesNotLoadedAgainMessage();
    // Pictures beside the page were left out, as they would have taken more
    // memory than a page may hold.
    static QString PicturesWithheldMessage();
    static QString StyleSheetEditorRestartedMessage();
    // The body as the page editor last handed it over, kept for a crash of
    // its page (TesseraEditor::KeptContent).
    std::optional<QString> BodyCopy() const;

    // The system asks the program to end (SIGTERM, SIGINT, SIGHUP): with
    // unsaved changes, the whole page goes into the recovery copy first, then
    // the window closes as its close button closes it. Asked again while that
    // question is open, the program ends and keeps the copy.
    void CloseOnRequest();
    bool AskingToEnd() const { return mAskingToEnd; }
    void EndKeepingRecoveryCopy();
    // The desktop's session is about to end: the recovery copy first, then
    // the close question where mayAsk allows it. False when the person
    // keeps the session (Cancel, or a save that failed).
    bool CommitSession(const std::function<bool()> &mayAsk);
    // How long the recovery copy waits for the page editor's body before it
    // takes the body copy instead.
    static constexpr int kRecoveryReadMs = 5000;
    static QString RecoveryQuestion(const QDateTime &written, const QString &path);
    // The close question when the recovery copy could not be written in
    // folder, for the system's reason errorText.
    static QString CloseQuestionWithoutCopy(const QString &folder, const QString &errorText);

    // The content area: controls are placed in its coordinates.
    QWidget *Content() const { return mContent; }
    // A control of the window by its name, or null.
    QWidget *ControlByName(const QString &name) const;
    template <typename T> T *Control(const QString &name) const
    {
        return qobject_cast<T *>(ControlByName(name));
    }

    // The controls, in the order they are made.
    QStackedWidget *PagePanel1() const;
    TesseraEditor *TesseraEditor1() const;
    QWebEngineView *HTMLViewer1() const;
    mxButton *mxButton_Redo() const;
    mxButton *mxButton_Undo() const;
    mxButton *mxButton_ResetCSS() const;
    QLineEdit *TextField_Title() const;
    Label *Label5() const;
    Label *Label3() const;
    Label *Label1() const;
    mxToggle *mxToggle1() const;
    Label *Label2() const;
    Canvas *Canvas_SyntaxEditor_Template() const;
    Label *Label4() const;
    Canvas *Canvas_SyntaxEditor_CSS() const;
    TesseraSyntaxEditor *TesseraSyntaxEditor_CSS() const;
    Canvas *Canvas_TabPanel() const;
    mxButton *mxButton_Print() const;
    mxButton *mxButton_Help() const;
    mxButton *mxButton_Clear() const;
    mxButton *mxButton_Save() const;
    mxButton *mxButton_Open() const;
    Canvas *Canvas_Seg() const;
    mxButton *mxButton_Tab_Preview() const;
    mxButton *mxButton_Tab_Page() const;
    mxButton *mxButton_Tab_HTML() const;

    // Where the tab strip stands so that it is centred in the window.
    static int TabStripLeft(int windowWidth, int stripWidth);

    // The document: composed from title, style sheet and body, and divided
    // back into them.
    QString BuildHTML();
    // The same, or nothing when the page editor did not hand over its
    // content in time.
    std::optional<QString> ComposeDocument();
    // Replaces the document with the parts of a page, the body first; false
    // when the page editor could not take the body: then nothing changed,
    // and the person was told.
    bool DivideHTML(const QString &text);
    // Asks for a file name and writes the document there; htmlChanged is
    // false afterwards exactly when it was written (or nothing was unsaved).
    void SaveToFile();

    // The editors' content: the page body and the style sheet.
    QString BodyHTML();
    void SetBodyHTML(const QString &html);
    QString StyleSheetText();
    void SetStyleSheetText(const QString &text);

    // Editor event handlers.
    void TesseraEditor1_Opening();
    void TesseraEditor1_Ready();
    void TesseraEditor1_Changed();
    void TesseraEditor1_ViewChanged();
    void TesseraSyntaxEditor_CSS_Opening();
    void TesseraSyntaxEditor_CSS_Change();
    // A file dropped on the style-sheet editor, read as a style sheet: it
    // replaces the style sheet as one edit, which Undo takes back; unsaved
    // changes of the style sheet are asked about first.
    void TesseraSyntaxEditor_CSS_FileDropped(const QString &fileName, const QString &text);
    // A file dropped on the page editor opens as Open opens it.
    void TesseraEditor1_DocumentDropped(const QString &path);
    // An editor's page ended and loads afresh: the page editor gets back the
    // body as the program last had it, and the person is told.
    void TesseraEditor1_PageCrashed();
    void TesseraSyntaxEditor_CSS_PageCrashed();

    // Control event handlers.
    void mxButton_Redo_Action(mxButton *sender);
    void mxButton_Undo_Action(mxButton *sender);
    void mxButton_ResetCSS_Action(mxButton *sender);
    void TextField_Title_TextChanged();
    void mxToggle1_Action(mxToggle *sender);
    void mxToggle1_Paint(mxToggle *sender, Graphics &g);
    void Canvas_SyntaxEditor_Template_Paint(Canvas *sender, Graphics &g);
    void Canvas_SyntaxEditor_CSS_Paint(Canvas *sender, Graphics &g);
    void Canvas_TabPanel_Paint(Canvas *sender, Graphics &g);
    void mxButton_Print_Action(mxButton *sender);
    void mxButton_Help_Action(mxButton *sender);
    void mxButton_Clear_Action(mxButton *sender);
    void mxButton_Save_Action(mxButton *sender);
    void mxButton_Open_Action(mxButton *sender);
    void Canvas_Seg_Paint(Canvas *sender, Graphics &g);
    void mxButton_Tab_Preview_Action(mxButton *sender);
    void mxButton_Tab_Page_Action(mxButton *sender);
    void mxButton_Tab_HTML_Action(mxButton *sender);

    void Event_Opening();
    void Event_Resizing();
    // True keeps the window open. appQuitting: the whole application quits.
    bool Event_CancelClosing(bool appQuitting);
    void Event_Closing();

    // The folder whose pictures and films the page shows where its content
    // asks for them by an address relative to itself; empty for none.
    QString PictureFolder() const { return mPictureFolder; }

    // The file the preview shows (empty until the Preview tab was chosen).
    QString PreviewFile() const { return mPreviewFile; }
    // What the preview shows of a document: the document as saved, with a
    // policy first in its head that lets none of its scripts run.
    static QString PreviewDocument(const QString &document);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Window_Main();
    void Layout();
    void CreateControls();
    void CreateControls0();
    void centreOnScreen();

    // Adds a control under its name at rect (window coordinates) on parent,
    // kept in place by its locks.
    template <typename T>
    T *addControl(const char *name, QWidget *parent, const QRect &windowRect,
                  ControlLocks::Locks locks);
    QWidget *pagePanel(int page) const;
    // The screen point below a toolbar button's lower-left corner.
    QPoint menuPoint(const mxButton *button) const;
    void setToolbarEnabled(bool clear, bool open, bool save, bool print);
    // The toolbar as the tab of the given page wants it.
    void setToolbarForPage(int page);
    void loadPreview(const QString &html);
    // The preview's page, which guards what it loads.
    GuardedWebPage *previewPage() const;

    // Asks the unsaved-changes question; true when the command may go on.
    bool askToSave(const QString &question);
    // A user edit of the body: the document has unsaved changes.
    void bodyEdited();
    // Takes the change reports the editors hold back until editing pauses,
    // so that they count now and cannot arrive after a save as a change of
    // their own.
    void takeEditorChanges();
    void openFromFile();
    // Opens the page file at path; the person was asked about unsaved
    // changes before.
    void openFile(const QString &path);
    // The text of a page file as read, or nothing once the person was told
    // why not.
    std::optional<QString> pageOf(const DocumentFile::Result &read);
    void openFromClipboard();
    // The folder of the page's file, whose pictures and films the editor and
    // the preview show; empty for a page that came from no file.
    void showPicturesFrom(const QString &folder);
    // The editor and the preview show no picture from the disk until the
    // next showPicturesFrom.
    void withholdPictures();
    // Tells the person, once for each showPicturesFrom.
    void picturesWithheld();
    // Replaces the body on the program's behalf; false when the page
    // editor could not take it, which leaves everything as it was.
    bool replaceBody(const QString &html);
    // The body as saved beside styleSheet, which may keep white space the
    // editor would otherwise collapse: what opening the saved page gives
    // again. Nothing when the page editor gives no answer in time.
    std::optional<QString> readBodyFor(const QString &styleSheet, int timeoutMs);
    // Takes into the page frame those of the opened body's attributes that
    // the page editor's cleaning keeps, once the editor can say.
    void cleanBodyAttributes();
    // The page frame to write: the body's attributes as the cleaning left
    // them, or as given while the page editor cannot say yet.
    PageDocument::Frame pageFrame();
    // A user edit of the title or the style sheet: part of the document only
    // while the template is included.
    void pagePartEdited();

    // The editors open with the window, whichever page shows.
    void openEditors();

    // The recovery copy: written when the program must end with unsaved
    // changes, offered back once both editors of a later run are ready.
    void watchForEnding();
    // Nothing, or the system's reason the copy could not be written.
    std::optional<QString> writeRecoveryCopy();
    // The close question, which says when the copy could not be written.
    QString endingQuestion() const;
    void offerRecoveryCopies();
    void openRecoveryCopy(const QString &path);
    // The window closes: its recovery copy goes unless the program ends
    // without the person's answer.
    void endRecovery();

    static QPointer<Window_Main> sInstance;
    QWidget *mContent = nullptr;
    bool mControlsCreated = false;
    bool mOpened = false;
    QHash<const QWidget *, QRect> mWindowRects;
    std::unique_ptr<QTemporaryDir> mPreviewFolder;
    QString mPreviewFile;
    std::unique_ptr<QPrinter> mPrinter;
    int mPreviewCount = 0;
    // The page editor loads afresh after a crash: its readiness does not
    // make the document unchanged.
    bool mRestoring = false;
    // How the program ends when it was asked to: the person agreed (the
    // window closes without asking again), or the program ends unasked with
    // the recovery copy kept. An edit afterwards asks anew.
    enum class Ending { None, Agreed, CopyKept };
    Ending mEnding = Ending::None;
    bool mAskingToEnd = false;
    // Why the recovery copy of the ending under way could not be written.
    std::optional<QString> mRecoveryFailure;
    bool mRecoveryOffered = false;
    // The language, direction and body attributes of the page last opened,
    // which no control shows; saving puts them back.
    PageDocument::Frame mPageFrame;
    // The body attributes of the page last opened, as written, while the
    // page editor has not yet said which of them stay.
    QString mBodyAttributesToClean;
    // The folder whose pictures the page shows (showPicturesFrom).
    QString mPictureFolder;
    bool mPicturesWithheldTold = false;
    // The file last opened or saved, as it was then: Save asks before it
    // replaces what someone else has written there since.
    std::optional<DocumentFile::Stamp> mFileStamp;
    // The style sheet as the page last opened or saved holds it: a text that
    // differs has changes that only the style-sheet editor holds.
    QString mSavedStyleSheet;
};
