#include "windows/Window_Main.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/ToolbarPictures.h"
#include "controls/mxButton.h"
#include "controls/mxToggle.h"
#include "framework/Appearance.h"
#include "framework/BusyCursor.h"
#include "framework/Canvas.h"
#include "framework/DialogService.h"
#include "framework/EndOfLine.h"
#include "framework/FileName.h"
#include "framework/Graphics.h"
#include "framework/GuardedWebPage.h"
#include "framework/Label.h"
#include "framework/LineEditEditActions.h"
#include "framework/PagePictureScheme.h"
#include "framework/PdfInformation.h"
#include "framework/SystemSignals.h"
#include "framework/TemporaryFolders.h"
#include "framework/TextFileDecoder.h"
#include "framework/WebViewEditActions.h"
#include "codeeditor/TesseraSyntaxEditor.h"
#include "editor/TesseraEditor.h"
#include "editor/TesseraEditorFonts.h"
#include "editor/TesseraEditorHistory.h"
#include "windows/DocumentFile.h"
#include "windows/PageDocument.h"
#include "windows/RecoveryCopy.h"
#include "windows/Window_About.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

QPointer<Window_Main> Window_Main::sInstance;

namespace {

constexpr ControlLocks::Locks L = ControlLocks::Left;
constexpr ControlLocks::Locks T = ControlLocks::Top;
constexpr ControlLocks::Locks R = ControlLocks::Right;
constexpr ControlLocks::Locks B = ControlLocks::Bottom;

// The page panel's place in the window; its pages fill it.
const QRect kPagePanelRect(0, 35, 900, 581);

// The page editor's style sheet until its Opening handler gives it the
// default page style sheet.
const QString kEditorCustomCSS = QStringLiteral(
    "body {\r\n"
    "\t/* background-color:#ffffe0; */\r\n"
    "\tfont-family: Helvetica; \r\n"
    "\tfont-size: 11pt; \r\n"
    "  \t}\r\n"
    "table { \r\n"
    "\tborder-collapse: collapse; \r\n"
    "\twidth: 100%; \r\n"
    "\t}\r\n"
    "th, td {\r\n"
    "\tpadding: 8px;\r\n"
    "\ttext-align: left; \r\n"
    "\tborder: 1px solid #e1e1e1; \r\n"
    "\t}\r\n"
    "hr {\r\n"
    "\theight: 2px;\r\n"
    "\tbackground-color: #e1e1e1; /* ddd */\r\n"
    "\tborder: none;\r\n"
    "\t}");

// The colours and layout that a group of buttons shares.
struct ButtonSet {
    quint32 BackgroundColor, BackgroundColorDk, BackgroundColorHover, BackgroundColorHoverDk;
    quint32 BackgroundColorPressed, BackgroundColorPressedDk, BackgroundColorToggle,
        BackgroundColorToggleDk;
    quint32 BorderColor, BorderColorDk, BorderColorHover, BorderColorHoverDk, BorderColorPressed,
        BorderColorPressedDk;
    quint32 TextColor, TextColorDk, TextColorPressed, TextColorPressedDk;
    int BorderStyle, ArcSize, CaptionAlign, CaptionDeltaX, IconAlign, IconDeltaX;
};

const ButtonSet kToolbarSet = {0xEFEFEF, 0x1B1B1B, 0xF4F4F4, 0x000000, 0xFFFFFF, 0x3D3D3D,
                               0xFFFFFF, 0x3D3D3D, 0xD8D8D8, 0x2A2A2A, 0xD8D8D8, 0x2A2A2A,
                               0xD8D8D8, 0x2A2A2A, 0x515151, 0xE4E4E4, 0x636363, 0xE4E4E4,
                               0,        0,        1,        26,       1,        4};
const ButtonSet kTabSet = {0xFFFFFF, 0x2E292B, 0xF8F8F8, 0x343434, 0xE5E5E5, 0x404040,
                           0x2568FE, 0x5F5B5D, 0xFFFFFF, 0x2E292B, 0xF8F8F8, 0x2E292B,
                           0x2568FE, 0x5F5B5D, 0x000000, 0xE5E5E5, 0xFFFFFF, 0xE5E5E5,
                           2,        5,        0,        0,        1,        0};
const ButtonSet kPanelSet = {0xFFFFFF, 0x2E292B, 0xF8F8F8, 0x343434, 0xE5E5E5, 0x404040,
                             0x2568FE, 0x5F5B5D, 0xD2D2D2, 0x2E292B, 0xD2D2D2, 0x2E292B,
                             0x2568F3, 0x5F5B5D, 0x000000, 0xE5E5E5, 0x000000, 0xE5E5E5,
                             2,        5,        0,        0,        1,        0};

// The properties of one button, applied in the order the property list
// gives them: Enabled, then the rest by name.
struct ButtonValues {
    const ButtonSet *Set;
    QString Caption;
    QString Tooltip;
    int ButtonType = mxButton::Push;
    int MenuStyle = 0;
    bool Enabled = true;
    bool Pressed = false;
    int IconAlign = -1;            // -1: the set's
    quint32 BorderColorPressed = 0; // 0: the set's
    int PercentOfButtonHeight = 75;
};

void applyButtonValues(mxButton *b, const ButtonValues &v)
{
    const ButtonSet &s = *v.Set;
    const auto c = [](quint32 rgb) { return Color::FromRGB(rgb); };
    b->setEnabled(v.Enabled);
    b->SetContentVisible(true);
    b->SetArcSize(s.ArcSize);
    b->SetAutoTextColor(false);
    b->SetBackgroundColor(c(s.BackgroundColor));
    b->SetBackgroundColorDk(c(s.BackgroundColorDk));
    b->SetBackgroundColorHover(c(s.BackgroundColorHover));
    b->SetBackgroundColorHoverDk(c(s.BackgroundColorHoverDk));
    b->SetBackgroundColorPressed(c(s.BackgroundColorPressed));
    b->SetBackgroundColorPressedDk(c(s.BackgroundColorPressedDk));
    b->SetBackgroundColorToggle(c(s.BackgroundColorToggle));
    b->SetBackgroundColorToggleDk(c(s.BackgroundColorToggleDk));
    b->SetBold(false);
    b->SetBorderColor(c(s.BorderColor));
    b->SetBorderColorDk(c(s.BorderColorDk));
    b->SetBorderColorHover(c(s.BorderColorHover));
    b->SetBorderColorHoverDk(c(s.BorderColorHoverDk));
    b->SetBorderColorPressed(c(v.BorderColorPressed != 0 ? v.BorderColorPressed : s.BorderColorPressed));
    b->SetBorderColorPressedDk(c(s.BorderColorPressedDk));
    b->SetBorderStyle(s.BorderStyle);
    b->SetBorderWidth(1);
    b->SetButtonType(v.ButtonType);
    b->SetCaption(v.Caption);
    b->SetCaptionAlign(s.CaptionAlign);
    b->SetCaptionDeltaX(s.CaptionDeltaX);
    b->SetCaptionDeltaY(0);
    b->SetCaptionPlacement(0);
    b->SetDarkModeSupport(mxButton::FollowSystem);
    b->SetHasBackgroundColor(true);
    b->SetIconAlign(v.IconAlign >= 0 ? v.IconAlign : s.IconAlign);
    b->SetIconData_x1(QString());
    b->SetIconData_x1Dk(QString());
    b->SetIconData_x2(QString());
    b->SetIconData_x2Dk(QString());
    b->SetIconDeltaX(s.IconDeltaX);
    b->SetIconDeltaY(0);
    b->SetIconPlacement(0);
    b->SetCurrentBackgroundColor(c(0x000000));
    b->SetMenuStyle(v.MenuStyle);
    b->SetPercentOfButtonHeight(v.PercentOfButtonHeight);
    b->SetPressed(v.Pressed);
    b->SetScaleIcon(false);
    b->SetTextColor(c(s.TextColor));
    b->SetTextColorDk(c(s.TextColorDk));
    b->SetTextColorPressed(c(s.TextColorPressed));
    b->SetTextColorPressedDk(c(s.TextColorPressedDk));
    b->SetTextFont(QStringLiteral("System"));
    b->SetTextSize(0);
    b->setToolTip(v.Tooltip);
    // A button never takes the keyboard focus: the focused editor keeps it.
    b->setFocusPolicy(Qt::NoFocus);
}

void applyLabelValues(Label *label, const QString &text, const QString &fontName, int fontSize,
                      Qt::Alignment alignment, bool multiline)
{
    label->SetTextColor(Color::FromRGB(0x000000));
    QFont font = label->font();
    if (fontName != QLatin1String("System")) {
        font.setFamily(fontName);
        font.setStyleHint(QFont::TypeWriter);
    }
    // Sizes are pixels, as the window was laid out for them.
    if (fontSize > 0) {
        font.setPixelSize(fontSize);
    }
    label->setFont(font);
    label->setText(text);
    label->setAlignment(alignment | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TranslucentBackground);
}

} // namespace

Window_Main *Window_Main::Instance()
{
    if (!sInstance) {
        auto *window = new Window_Main();
        sInstance = window;
        window->show();
    }
    return sInstance;
}

Window_Main *Window_Main::Existing()
{
    return sInstance;
}

Window_Main::Window_Main() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("Window_Main"));
    // The window lives while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    watchForEnding();
}

Window_Main::~Window_Main()
{
    // The menu bar belongs to the application, not to this window.
    if (MainMenuBar *bar = MainMenuBar::Existing(); bar != nullptr && bar->parent() == this) {
        bar->hide();
        bar->setParent(nullptr);
    }
}

void Window_Main::Layout()
{
    setWindowTitle(QStringLiteral("Pageloom"));
    // The application's menu bar is shown by its main window.
    if (App *app = App::Instance(); app != nullptr && app->MenuBar() != nullptr) {
        setMenuBar(app->MenuBar());
        // A window before this one hid the bar when it let it go.
        app->MenuBar()->setVisible(true);
    }
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("Content"));
    mContent->setMinimumSize(kWidth, kHeight);
    mContent->setMaximumSize(kMaximumSize, kMaximumSize);
    mContent->installEventFilter(this);
    setCentralWidget(mContent);
    resize(kWidth, kHeight + (menuWidget() != nullptr ? menuWidget()->sizeHint().height() : 0));
    centreOnScreen();
    mWindowRects.insert(mContent, QRect(0, 0, kWidth, kHeight));
}

void Window_Main::CreateControls()
{
    CreateControls0();
    mControlsCreated = true;
}

template <typename T>
T *Window_Main::addControl(const char *name, QWidget *parent, const QRect &windowRect,
                           ControlLocks::Locks locks)
{
    auto *control = new T(parent);
    control->setObjectName(QLatin1String(name));
    const QRect parentRect = mWindowRects.value(parent);
    ControlLocks::Place(control, windowRect.translated(-parentRect.topLeft()), locks,
                        parentRect.size());
    mWindowRects.insert(control, windowRect);
    return control;
}

QWidget *Window_Main::pagePanel(int page) const
{
    return PagePanel1()->widget(page);
}

void Window_Main::CreateControls0()
{
    // 1. The page panel with its three pages.
    auto *panel = addControl<QStackedWidget>("PagePanel1", mContent, kPagePanelRect, L | T | R | B);
    panel->setFocusPolicy(Qt::NoFocus);
    for (int page = 0; page < 3; ++page) {
        auto *pageWidget = new QWidget();
        pageWidget->setObjectName(QStringLiteral("PagePanel1_Page%1").arg(page));
        panel->addWidget(pageWidget);
        mWindowRects.insert(pageWidget, kPagePanelRect);
    }
    panel->setCurrentIndex(0);

    // 2. The page editor; its Opening, Changed, ViewChanged and Ready are
    // bound after its values, so setting them raises nothing here.
    auto *editor = addControl<TesseraEditor>("TesseraEditor1", pagePanel(0), QRect(0, 35, 900, 581),
                                             L | T | R | B);
    editor->SetEnabled(true);
    editor->SetCustomCSS(kEditorCustomCSS);
    editor->SetHTML(QStringLiteral("<h1>Untitled</h1>"));
    editor->SetLocale(TesseraEditor::Languages::English);
    editor->SetPadding(16);
    editor->SetReadOnly(false);
    editor->SetRTL(false);
    editor->SetSpellCheck(true);
    editor->SetSpellCheckLanguage(QStringLiteral("en_US"));
    editor->SetView(TesseraEditor::Views::Code);
    connect(editor, &TesseraDesktopControl::opening, this, &Window_Main::TesseraEditor1_Opening);
    connect(editor, &TesseraEditor::changed, this, &Window_Main::TesseraEditor1_Changed);
    connect(editor, &TesseraEditor::viewChanged, this, &Window_Main::TesseraEditor1_ViewChanged);
    connect(editor, &TesseraEditor::ready, this, &Window_Main::TesseraEditor1_Ready);
    connect(editor, &TesseraEditor::documentDropped, this,
            &Window_Main::TesseraEditor1_DocumentDropped);
    connect(editor, &TesseraDesktopControl::pageCrashed, this,
            &Window_Main::TesseraEditor1_PageCrashed);
    connect(editor, &TesseraDesktopControl::picturesWithheld, this, &Window_Main::picturesWithheld);

    // 3. The preview.
    auto *preview = addControl<QWebEngineView>("HTMLViewer1", pagePanel(2), QRect(0, 36, 900, 580),
                                               L | T | R | B);
    // The page's own script does not run (see PreviewDocument); the preview
    // stays on the page and reads no other local file.
    auto *previewPage = new GuardedWebPage(preview);
    preview->setPage(previewPage);
    connect(previewPage, &GuardedWebPage::picturesWithheld, this, &Window_Main::picturesWithheld);
    WebViewEditActions::RegisterReadOnly(preview);

    // 4-6. Undo, Redo and Reset CSS over the style sheet.
    auto *redo = addControl<mxButton>("mxButton_Redo", pagePanel(1), QRect(756, 99, 22, 22), T | R);
    redo->SetIcon(ToolbarPictures::redo_16());
    redo->SetIconDk(ToolbarPictures::redo_16_dk());
    applyButtonValues(redo, {&kPanelSet, QString(), QStringLiteral("Redo (Cmd+Y or Cmd+Shift+Z)"),
                             mxButton::Push, 0, true, false, 0});
    connect(redo, &mxButton::Action, this, &Window_Main::mxButton_Redo_Action);
    auto *undo = addControl<mxButton>("mxButton_Undo", pagePanel(1), QRect(730, 99, 22, 22), T | R);
    undo->SetIcon(ToolbarPictures::undo_16());
    undo->SetIconDk(ToolbarPictures::undo_16_dk());
    applyButtonValues(undo, {&kPanelSet, QString(), QStringLiteral("Undo (Cmd+Z)"), mxButton::Push,
                             0, true, false, 0});
    connect(undo, &mxButton::Action, this, &Window_Main::mxButton_Undo_Action);
    auto *reset = addControl<mxButton>("mxButton_ResetCSS", pagePanel(1), QRect(790, 99, 90, 22), T | R);
    applyButtonValues(reset, {&kPanelSet, QStringLiteral("Reset CSS"),
                              QStringLiteral("Erase the current CSS code and replace with the "
                                             "default CSS code")});
    connect(reset, &mxButton::Action, this, &Window_Main::mxButton_ResetCSS_Action);

    // 7. The page title; its colours are fixed.
    auto *title = addControl<QLineEdit>("TextField_Title", pagePanel(1), QRect(630, 55, 250, 22), T | R);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    titlePalette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x00));
    title->setPalette(titlePalette);
    title->setFrame(true);
    title->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Only typing counts: loading a title sets the text without this signal.
    connect(title, &QLineEdit::textEdited, this, &Window_Main::TextField_Title_TextChanged);
    LineEditEditActions::Register(title);

    // 8-12. Captions, the template switch.
    applyLabelValues(addControl<Label>("Label5", pagePanel(1), QRect(451, 55, 167, 20), T | R),
                     QStringLiteral("Page Title"), QStringLiteral("System"), 0, Qt::AlignRight, false);
    applyLabelValues(addControl<Label>("Label3", pagePanel(1), QRect(20, 99, 195, 22), L | T),
                     QStringLiteral("Page Template"), QStringLiteral("System"), 16, Qt::AlignLeft, false);
    applyLabelValues(addControl<Label>("Label1", pagePanel(1), QRect(327, 99, 195, 22), L | T),
                     QStringLiteral("Page CSS"), QStringLiteral("System"), 16, Qt::AlignLeft, false);
    auto *toggle = addControl<mxToggle>("mxToggle1", pagePanel(1), QRect(234, 55, 40, 18), L | T);
    toggle->setEnabled(true);
    toggle->SetAnimation(false);
    toggle->SetAnimationSteps(5);
    toggle->SetAnimationTimer(10);
    toggle->SetBackColorOff(Color::FromRGB(0xE7E7E7));
    toggle->SetBackColorOffDk(Color::FromRGB(0x000000));
    toggle->SetBackColorOn(Color::FromRGB(0x6FA550));
    toggle->SetBackColorOnDk(Color::FromRGB(0x6FA550));
    toggle->SetValue(false);
    toggle->setFocusPolicy(Qt::NoFocus);
    // The title is saved only with the switch on: it takes the switch's
    // state from the start, not from its first change.
    title->setEnabled(toggle->Value());
    // Bound after the value: setting it at start reaches no handler.
    connect(toggle, &mxToggle::Action, this, &Window_Main::mxToggle1_Action);
    connect(toggle, &mxToggle::Paint, this, &Window_Main::mxToggle1_Paint);
    applyLabelValues(addControl<Label>("Label2", pagePanel(1), QRect(20, 55, 214, 20), L | T),
                     QStringLiteral("Include Page Template and CSS"), QStringLiteral("System"), 0,
                     Qt::AlignLeft, false);

    // 13-14. The read-only page template.
    auto *templateFrame = addControl<Canvas>("Canvas_SyntaxEditor_Template", pagePanel(1),
                                             QRect(20, 123, 295, 466), L | T | B);
    applyLabelValues(addControl<Label>("Label4", templateFrame, QRect(29, 131, 268, 447), L | T | B),
                     PageDocument::TemplateDisplayText(), QStringLiteral("Courier New"), 11,
                     Qt::AlignLeft, true);
    connect(templateFrame, &Canvas::Paint, this, &Window_Main::Canvas_SyntaxEditor_Template_Paint);

    // 15. The frame of the style-sheet editor.
    auto *cssFrame = addControl<Canvas>("Canvas_SyntaxEditor_CSS", pagePanel(1),
                                        QRect(327, 124, 553, 466), L | T | R | B);
    connect(cssFrame, &Canvas::Paint, this, &Window_Main::Canvas_SyntaxEditor_CSS_Paint);

    // 16. The style-sheet editor, one pixel inside its frame; read-only
    // until the template switch turns on.
    auto *css = addControl<TesseraSyntaxEditor>("TesseraSyntaxEditor_CSS", cssFrame,
                                                QRect(328, 125, 551, 464), L | T | R | B);
    css->SetEnabled(false);
    css->SetAutocomplete(true);
    css->SetAutoMatching(true);
    css->SetDisplayIndentGuides(true);
    css->SetFadeFoldWidgets(false);
    css->SetFileDropAllowed(true);
    css->SetFileDropCaption(QStringLiteral("Drop file to load"));
    css->SetFileDropCaptionWorking(QStringLiteral("Loading file..."));
    css->SetFontSize(12);
    css->SetIsDirty(false);
    css->SetMode(TesseraSyntaxEditor::Modes::Css);
    css->SetPrintMarginColumn(80);
    css->SetSelLength(0);
    css->SetSelStart(0);
    css->SetSelText(QString());
    css->SetShowFoldWidgets(true);
    css->SetShowInvisibles(false);
    css->SetShowPrintMargin(false);
    css->SetTabSize(4);
    css->SetText(QString());
    css->SetTheme(TesseraSyntaxEditor::Themes::Kuroir);
    css->SetUseSoftTabs(false);
    css->SetWordWrap(false);
    connect(css, &TesseraDesktopControl::opening, this, &Window_Main::TesseraSyntaxEditor_CSS_Opening);
    connect(css, &TesseraSyntaxEditor::change, this, &Window_Main::TesseraSyntaxEditor_CSS_Change);
    connect(css, &TesseraSyntaxEditor::fileDropped, this,
            &Window_Main::TesseraSyntaxEditor_CSS_FileDropped);
    connect(css, &TesseraDesktopControl::pageCrashed, this,
            &Window_Main::TesseraSyntaxEditor_CSS_PageCrashed);

    // 17-22. The toolbar strip and its buttons.
    auto *strip = addControl<Canvas>("Canvas_TabPanel", mContent, QRect(0, 0, 900, 36), L | T | R);
    connect(strip, &Canvas::Paint, this, &Window_Main::Canvas_TabPanel_Paint);
    const struct {
        const char *name;
        QRect rect;
        ControlLocks::Locks locks;
        const char *caption;
        int menuStyle;
        Picture::Ref (*picture)();
        void (Window_Main::*handler)(mxButton *);
    } toolbar[] = {
        {"mxButton_Print", QRect(715, 5, 80, 25), T | R, "Print", 0, &ToolbarPictures::print_16,
         &Window_Main::mxButton_Print_Action},
        {"mxButton_Help", QRect(800, 5, 80, 25), T | R, "Help", 1, &ToolbarPictures::help_16,
         &Window_Main::mxButton_Help_Action},
        {"mxButton_Clear", QRect(630, 5, 80, 25), T | R, "Clear", 0, &ToolbarPictures::clear_16,
         &Window_Main::mxButton_Clear_Action},
        {"mxButton_Save", QRect(105, 5, 80, 25), L | T, "Save", 1, &ToolbarPictures::save_16,
         &Window_Main::mxButton_Save_Action},
        {"mxButton_Open", QRect(20, 5, 80, 25), L | T, "Open", 1, &ToolbarPictures::open_16,
         &Window_Main::mxButton_Open_Action},
    };
    for (const auto &entry : toolbar) {
        auto *button = addControl<mxButton>(entry.name, strip, entry.rect, entry.locks);
        button->SetIcon(entry.picture());
        ButtonValues values{&kToolbarSet, QLatin1String(entry.caption), QString(), mxButton::Push,
                            entry.menuStyle};
        if (QLatin1String(entry.name) == QLatin1String("mxButton_Print")) {
            values.Enabled = false;
            values.PercentOfButtonHeight = 42;
        }
        applyButtonValues(button, values);
        connect(button, &mxButton::Action, this, entry.handler);
    }

    // 23-26. The tab strip, kept centred by the window.
    auto *seg = addControl<Canvas>("Canvas_Seg", mContent, QRect(313, 16, 274, 24), L | T);
    connect(seg, &Canvas::Paint, this, &Window_Main::Canvas_Seg_Paint);
    const struct {
        const char *name;
        int left;
        const char *caption;
        void (Window_Main::*handler)(mxButton *);
    } tabs[] = {
        {"mxButton_Tab_Preview", 496, "Preview", &Window_Main::mxButton_Tab_Preview_Action},
        {"mxButton_Tab_Page", 405, "Page / CSS", &Window_Main::mxButton_Tab_Page_Action},
        {"mxButton_Tab_HTML", 314, "Pageloom", &Window_Main::mxButton_Tab_HTML_Action},
    };
    for (const auto &entry : tabs) {
        auto *button = addControl<mxButton>(entry.name, seg, QRect(entry.left, 17, 90, 22), L | T);
        ButtonValues values{&kTabSet, QLatin1String(entry.caption), QString(), mxButton::Sticky};
        if (QLatin1String(entry.name) == QLatin1String("mxButton_Tab_HTML")) {
            // Pressed before the handler is bound: the start raises nothing.
            values.Pressed = true;
            values.BorderColorPressed = 0x2568F3;
        }
        applyButtonValues(button, values);
        connect(button, &mxButton::Action, this, entry.handler);
    }
}

QStackedWidget *Window_Main::PagePanel1() const { return Control<QStackedWidget>("PagePanel1"); }
TesseraEditor *Window_Main::TesseraEditor1() const { return Control<TesseraEditor>("TesseraEditor1"); }
QWebEngineView *Window_Main::HTMLViewer1() const { return Control<QWebEngineView>("HTMLViewer1"); }
mxButton *Window_Main::mxButton_Redo() const { return Control<mxButton>("mxButton_Redo"); }
mxButton *Window_Main::mxButton_Undo() const { return Control<mxButton>("mxButton_Undo"); }
mxButton *Window_Main::mxButton_ResetCSS() const { return Control<mxButton>("mxButton_ResetCSS"); }
QLineEdit *Window_Main::TextField_Title() const { return Control<QLineEdit>("TextField_Title"); }
Label *Window_Main::Label5() const { return Control<Label>("Label5"); }
Label *Window_Main::Label3() const { return Control<Label>("Label3"); }
Label *Window_Main::Label1() const { return Control<Label>("Label1"); }
mxToggle *Window_Main::mxToggle1() const { return Control<mxToggle>("mxToggle1"); }
Label *Window_Main::Label2() const { return Control<Label>("Label2"); }
Canvas *Window_Main::Canvas_SyntaxEditor_Template() const
{
    return Control<Canvas>("Canvas_SyntaxEditor_Template");
}
Label *Window_Main::Label4() const { return Control<Label>("Label4"); }
Canvas *Window_Main::Canvas_SyntaxEditor_CSS() const { return Control<Canvas>("Canvas_SyntaxEditor_CSS"); }
TesseraSyntaxEditor *Window_Main::TesseraSyntaxEditor_CSS() const
{
    return Control<TesseraSyntaxEditor>("TesseraSyntaxEditor_CSS");
}
Canvas *Window_Main::Canvas_TabPanel() const { return Control<Canvas>("Canvas_TabPanel"); }
mxButton *Window_Main::mxButton_Print() const { return Control<mxButton>("mxButton_Print"); }
mxButton *Window_Main::mxButton_Help() const { return Control<mxButton>("mxButton_Help"); }
mxButton *Window_Main::mxButton_Clear() const { return Control<mxButton>("mxButton_Clear"); }
mxButton *Window_Main::mxButton_Save() const { return Control<mxButton>("mxButton_Save"); }
mxButton *Window_Main::mxButton_Open() const { return Control<mxButton>("mxButton_Open"); }
Canvas *Window_Main::Canvas_Seg() const { return Control<Canvas>("Canvas_Seg"); }
mxButton *Window_Main::mxButton_Tab_Preview() const { return Control<mxButton>("mxButton_Tab_Preview"); }
mxButton *Window_Main::mxButton_Tab_Page() const { return Control<mxButton>("mxButton_Tab_Page"); }
mxButton *Window_Main::mxButton_Tab_HTML() const { return Control<mxButton>("mxButton_Tab_HTML"); }

void Window_Main::centreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

QWidget *Window_Main::ControlByName(const QString &name) const
{
    return findChild<QWidget *>(name);
}

int Window_Main::TabStripLeft(int windowWidth, int stripWidth)
{
    // Of an odd difference the half pixel is dropped.
    return int(double(windowWidth - stripWidth) / 2.0);
}

// Painting ---------------------------------------------------------------

void Window_Main::mxToggle1_Paint(mxToggle *, Graphics &)
{
}

void Window_Main::Canvas_TabPanel_Paint(Canvas *, Graphics &g)
{
    const bool dark = Appearance::Instance().IsDarkMode();
    g.SetDrawingColor(Color::FromRGB(dark ? 0x1B1B1B : 0xEFEFEF));
    g.FillRectangle(0, 0, g.Width(), g.Height());
    g.SetDrawingColor(Color::FromRGB(dark ? 0x3A3A3A : 0xD2D2D2));
    g.DrawLine(0, g.Height() - 1, g.Width(), g.Height() - 1);
}

void Window_Main::Canvas_Seg_Paint(Canvas *, Graphics &g)
{
    const bool dark = Appearance::Instance().IsDarkMode();
    g.SetDrawingColor(Color::FromRGB(dark ? 0x1D1D1D : 0xDBD4D6));
    g.FillRoundRectangle(0, 0, g.Width(), g.Height(), 5, 5);
    g.SetDrawingColor(Color::FromRGB(dark ? 0x3D3134 : 0xD2D2D2));
    g.DrawRoundRectangle(0, 0, g.Width(), g.Height(), 5, 5);
}

void Window_Main::Canvas_SyntaxEditor_Template_Paint(Canvas *, Graphics &g)
{
    if (Appearance::Instance().IsDarkMode()) {
        g.SetDrawingColor(Color::FromRGB(0x3D3134));
        g.DrawRectangle(0, 0, g.Width(), g.Height());
        return;
    }
    g.SetDrawingColor(Color::FromRGB(0xE3E3E3));
    g.FillRectangle(0, 0, g.Width(), g.Height());
    g.SetDrawingColor(Color::FromRGB(0xD2D2D2));
    g.DrawRectangle(0, 0, g.Width(), g.Height());
}

void Window_Main::Canvas_SyntaxEditor_CSS_Paint(Canvas *, Graphics &g)
{
    g.SetDrawingColor(Color::FromRGB(Appearance::Instance().IsDarkMode() ? 0x3D3134 : 0xD2D2D2));
    g.DrawRectangle(0, 0, g.Width(), g.Height());
}

// Tabs, preview and printing ---------------------------------------------

void Window_Main::setToolbarEnabled(bool clear, bool open, bool save, bool print)
{
    mxButton_Clear()->setEnabled(clear);
    mxButton_Open()->setEnabled(open);
    mxButton_Save()->setEnabled(save);
    mxButton_Print()->setEnabled(print);
}

void Window_Main::setToolbarForPage(int page)
{
    // Print only where the preview is shown: elsewhere it would print
    // whatever the preview last held.
    const bool preview = page == 2;
    setToolbarEnabled(!preview, !preview, true, preview);
}

void Window_Main::mxButton_Tab_HTML_Action(mxButton *)
{
    mxButton_Tab_Page()->SetPressed(false);
    mxButton_Tab_Preview()->SetPressed(false);
    PagePanel1()->setCurrentIndex(0);
    setToolbarForPage(0);
}

void Window_Main::mxButton_Tab_Page_Action(mxButton *)
{
    mxButton_Tab_HTML()->SetPressed(false);
    mxButton_Tab_Preview()->SetPressed(false);
    PagePanel1()->setCurrentIndex(1);
    setToolbarForPage(1);
}

void Window_Main::mxButton_Tab_Preview_Action(mxButton *)
{
    mxButton_Tab_Page()->SetPressed(false);
    mxButton_Tab_HTML()->SetPressed(false);
    PagePanel1()->setCurrentIndex(2);
    setToolbarForPage(2);
    const BusyCursor busy;
    const std::optional<QString> document = ComposeDocument();
    if (!document) {
        // An empty preview would pass for an empty page.
        previewPage()->Show(QUrl(QStringLiteral("about:blank")));
        DialogService::Current().ShowMessage(PreviewUnreadableMessage());
        return;
    }
    loadPreview(*document);
}

void Window_Main::TesseraEditor1_ViewChanged()
{
    // The page may have switched again since it reported: read what it
    // shows now.
    if (TesseraEditor1()->View() == TesseraEditor::Views::Code) {
        setToolbarEnabled(false, false, false, false);
        mxButton_Tab_Preview()->setEnabled(false);
        mxButton_Tab_Page()->setEnabled(false);
        return;
    }
    setToolbarForPage(PagePanel1()->currentIndex());
    mxButton_Tab_Preview()->setEnabled(true);
    mxButton_Tab_Page()->setEnabled(true);
}

void Window_Main::loadPreview(const QString &html)
{
    // From a file: documents with pasted pictures outgrow what a web view
    // takes as text.
    if (!mPreviewFolder) {
        mPreviewFolder = TemporaryFolders::Create();
    }
    mPreviewFile = mPreviewFolder->filePath(QStringLiteral("preview.html"));
    const DocumentFile::Result written =
        DocumentFile::Write(mPreviewFile, DocumentFile::Encode(PreviewDocument(html)));
    if (!written.Ok) {
        // Not worth ending the program, and unsaved work, over.
        DialogService::Current().ShowMessage(QStringLiteral("The preview could not be shown.")
                                             + EndOfLine::Native() + written.ErrorText);
        return;
    }
    // A new URL each time, so the view never serves the previous document.
    QUrl url = QUrl::fromLocalFile(mPreviewFile);
    url.setQuery(QStringLiteral("v=%1").arg(++mPreviewCount));
    previewPage()->Show(url);
}

GuardedWebPage *Window_Main::previewPage() const
{
    return static_cast<GuardedWebPage *>(HTMLViewer1()->page());
}

QString Window_Main::PreviewDocument(const QString &document)
{
    // A style sheet or title that ends its element early can carry a script;
    // the person's page has none of its own, since opening takes them out.
    // Its forms stay, and send nothing.
    static const QString kPolicy = QStringLiteral(
        "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; "
        "object-src 'none'; base-uri 'none'; form-action 'none'\">");
    // Behind the head's start tag of the saved page frame, whatever its html
    // tag carries (before the doctype, the page would show in quirks mode),
    // else before all of a body saved alone, whose first element the head
    // then takes.
    const qsizetype head = PageDocument::HeadContentStart(document);
    if (head >= 0) {
        return document.left(head) + kPolicy + document.mid(head);
    }
    return kPolicy + document;
}

void Window_Main::mxButton_Print_Action(mxButton *)
{
    if (mPrinter) {
        return; // the previous printout is still under way
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Named as the previewed page names itself: the fields it was built
    // from cannot change while it shows. The engine strips and collapses
    // the title's white space.
    if (mxToggle1()->Value()) {
        static const QRegularExpression kSpaces(QStringLiteral("[\\t\\n\\f\\r ]+"));
        printer->setDocName(
            TextField_Title()->text().split(kSpaces, Qt::SkipEmptyParts).join(QLatin1Char(' ')));
    }
    if (!DialogService::Current().SetUpPrinter(*printer)) {
        return;
    }
    // The view prints in the background; the printer lives until it is done.
    mPrinter = std::move(printer);
    QWebEngineView *view = HTMLViewer1();
    // A printer that writes a PDF file gets the engine's own PDF of the
    // page, whose text can be searched and copied, named as the printout;
    // printing on paper takes pictures of the pages.
    if (mPrinter->outputFormat() == QPrinter::PdfFormat && !mPrinter->outputFileName().isEmpty()) {
        const QString file = mPrinter->outputFileName();
        const QString title = mPrinter->docName();
        const QPointer<Window_Main> window(this);
        view->page()->printToPdf(
            [window, file, title](const QByteArray &pdf) {
                if (!window) {
                    return;
                }
                window->mPrinter.reset();
                const DocumentFile::Result written =
                    pdf.isEmpty() ? DocumentFile::Result()
                                  : DocumentFile::Write(file, PdfInformation::WithTitle(pdf, title));
                if (!written.Ok) {
                    DialogService::Current().ShowMessage(PrintFailedMessage(file, written.ErrorText));
                }
            },
            mPrinter->pageLayout(), mPrinter->pageRanges());
        return;
    }
    connect(view, &QWebEngineView::printFinished, this, [this](bool) { mPrinter.reset(); },
            Qt::SingleShotConnection);
    view->print(mPrinter.get());
}

void Window_Main::mxButton_Help_Action(mxButton *sender)
{
    const QString chosen = DialogService::Current().PopupMenu(
        {QStringLiteral("Help Topics"), QStringLiteral("Check For Update"), QStringLiteral("-"),
         QStringLiteral("About")},
        menuPoint(sender));
    if (chosen == QLatin1String("About")) {
        Window_About::Instance()->exec();
    }
}

// Document commands ------------------------------------------------------

namespace {

const DialogService::FileType kDocumentType{QStringLiteral("html Document (.html)"),
                                            {QStringLiteral("html"), QStringLiteral("htm")}};

// The line that closes a file error message.
QString errorLine(int errorNumber, const QString &errorText)
{
    return EndOfLine::Native() + QStringLiteral("Error (") + QString::number(errorNumber)
           + QStringLiteral(") ") + errorText;
}

} // namespace

QString Window_Main::ClearQuestion()
{
    return QStringLiteral("Do you want to save changes to this document before clearing document?");
}

QString Window_Main::OpenQuestion()
{
    return QStringLiteral(
        "Do you want to save changes to this document before opening a new document?");
}

QString Window_Main::StyleSheetQuestion()
{
    return QStringLiteral(
        "Do you want to save changes to this document before loading the dropped style sheet?");
}

QString Window_Main::CloseQuestion()
{
    return QStringLiteral("Do you want to save changes to this document before closing Pageloom?");
}

QString Window_Main::SaveFailedMessage(int errorNumber, const QString &errorText)
{
    return QStringLiteral("There was a problem saving your file.  It may be locked or you do not "
                          "have permission to save here.")
           + errorLine(errorNumber, errorText);
}

QString Window_Main::PrintFailedMessage(const QString &file, const QString &errorText)
{
    QString message = QStringLiteral("The page could not be printed to the file ") + file
                      + QLatin1Char('.');
    if (!errorText.isEmpty()) {
        message += EndOfLine::Native() + errorText;
    }
    return message;
}

QString Window_Main::OpenFailedMessage()
{
    return QStringLiteral("The page could not be opened: the editor could not read its content. "
                          "Your page is still open as it was.");
}

QString Window_Main::PageUnreadableMessage()
{
    return QStringLiteral("The page could not be read from the editor, so it was not saved. "
                          "Your page is still open: please try again.");
}

QString Window_Main::PreviewUnreadableMessage()
{
    return QStringLiteral("The page could not be read from the editor, so it cannot be previewed. "
                          "Your page is still open: please try again.");
}

QString Window_Main::NotATextFileMessage()
{
    return TextFileDecoder::NotTextMessage();
}

QString Window_Main::NotAFileMessage()
{
    return QStringLiteral("The selected item is a pipe, a device or a socket, not a file, "
                          "so it was not opened.");
}

QString Window_Main::ClipboardNotTextMessage()
{
    return QStringLiteral("The clipboard does not hold text, so nothing was opened.");
}

QString Window_Main::ClipboardPictureMessage()
{
    return QStringLiteral("The clipboard holds a picture, not a page, so nothing was opened.");
}

QString Window_Main::ClipboardEmptyMessage()
{
    return QStringLiteral("The clipboard holds no text, so nothing was opened.");
}

QString Window_Main::SaveNotAFileMessage()
{
    return QStringLiteral("The selected item is a pipe, a device or a socket, not a file, "
                          "so the page was not saved.");
}

QString Window_Main::ChangedFileQuestion(const QString &path)
{
    return QStringLiteral("The file ") + FileName::ForDialog(path)
           + QStringLiteral(" has been changed since Pageloom last opened or saved it, perhaps "
                            "by another program. Do you want to replace it with this page?");
}

QString Window_Main::FileTooLargeMessage()
{
    return TextFileDecoder::TooLargeMessage();
}

QString Window_Main::ReadFailedMessage(int errorNumber, const QString &errorText)
{
    return QStringLiteral("There was a problem reading the selected file.")
           + errorLine(errorNumber, errorText);
}

QString Window_Main::ReadFailedMessage(const DocumentFile::Result &read)
{
    switch (read.Refused) {
    case DocumentFile::Refusal::NotAFile:
        return NotAFileMessage();
    case DocumentFile::Refusal::TooLarge:
        return FileTooLargeMessage();
    case DocumentFile::Refusal::None:
        break;
    }
    return ReadFailedMessage(read.ErrorNumber, read.ErrorText);
}

QString Window_Main::BuildHTML()
{
    return ComposeDocument().value_or(QString());
}

std::optional<QString> Window_Main::ComposeDocument()
{
    if (!mxToggle1()->Value()) {
        return TesseraEditor1()->ReadHTML(kDocumentReadMs);
    }
    // Read in this order: style sheet, title, body.
    const QString styleSheet = StyleSheetText();
    const QString title = TextField_Title()->text();
    const std::optional<QString> body = readBodyFor(styleSheet, kDocumentReadMs);
    if (!body) {
        return std::nullopt;
    }
    return PageDocument::Compose(true, title, styleSheet, *body, pageFrame());
}

bool Window_Main::DivideHTML(const QString &text)
{
    const PageDocument::Parts parts = PageDocument::Divide(text);
    // The body is read with the style sheet it comes with, which may keep
    // its white space. The body first: one that the page editor cannot take
    // leaves the whole document as it was, never the new page's title over
    // the old body.
    TesseraEditor *editor = TesseraEditor1();
    const QString styleSheetBefore = editor->PageStyleSheet();
    if (parts.StyleSheet.has_value()) {
        editor->SetPageStyleSheet(*parts.StyleSheet);
    }
    if (!replaceBody(parts.Body)) {
        editor->SetPageStyleSheet(styleSheetBefore);
        DialogService::Current().ShowMessage(OpenFailedMessage());
        return false;
    }
    if (parts.StyleSheet.has_value()) {
        SetStyleSheetText(*parts.StyleSheet);
        mSavedStyleSheet = *parts.StyleSheet;
        // Undo must not bring back the style sheet of the page before.
        TesseraSyntaxEditor_CSS()->ClearHistory();
        TesseraSyntaxEditor_CSS()->NavigateStart();
    }
    if (parts.Title.has_value()) {
        TextField_Title()->setText(*parts.Title);
    }
    if (parts.PageFrame.has_value()) {
        mPageFrame = {parts.PageFrame->Root, QString()};
        mBodyAttributesToClean = parts.PageFrame->Body;
        cleanBodyAttributes();
    }
    // A page with a head is saved with it: with the switch off, Save would
    // write its body alone over it. A body alone leaves the switch as it is.
    if (parts.Title.has_value() || parts.StyleSheet.has_value()) {
        mxToggle1()->SetValue(true);
    }
    return true;
}

void Window_Main::cleanBodyAttributes()
{
    // The body's attributes are outside markup like the body itself: the
    // page editor's cleaning says which stay. Until it can, none does.
    if (mBodyAttributesToClean.isEmpty()) {
        return;
    }
    const std::optional<QStringList> kept =
        TesseraEditor1()->KeptBodyAttributes(mBodyAttributesToClean);
    if (kept) {
        mPageFrame.Body = PageDocument::AttributesNamed(mBodyAttributesToClean, *kept);
        mBodyAttributesToClean.clear();
    }
}

PageDocument::Frame Window_Main::pageFrame()
{
    cleanBodyAttributes();
    // A page editor that cannot say yet has not cleaned the body either:
    // what is written is the page as it was given.
    PageDocument::Frame frame = mPageFrame;
    if (!mBodyAttributesToClean.isEmpty()) {
        frame.Body = mBodyAttributesToClean;
    }
    return frame;
}

std::optional<QString> Window_Main::readBodyFor(const QString &styleSheet, int timeoutMs)
{
    TesseraEditor1()->SetPageStyleSheet(styleSheet);
    return TesseraEditor1()->ReadHTML(timeoutMs);
}

bool Window_Main::replaceBody(const QString &html)
{
    // Only a refusal keeps the document as it was. Silence is a page still
    // at work on a large body, or one that ended, which takes this body
    // when it starts again. The page starts its history with it and
    // reports none of it as an edit.
    if (!TesseraEditor1()->ReplaceHTML(html, kDocumentReadMs).value_or(true)) {
        return false;
    }
    htmlChanging = true;
    // What was just loaded is the document as it stands: nothing unsaved.
    htmlChanged = false;
    return true;
}

void Window_Main::TesseraEditor1_Changed()
{
    // The page reports the person's edits alone, from the first key after
    // the program replaced its content, however large the page and however
    // late the report; a report of content replaced since never comes here.
    htmlChanging = false;
    bodyEdited();
}

void Window_Main::bodyEdited()
{
    htmlChanged = true;
    mEnding = Ending::None;
}

bool Window_Main::HasUnsavedChanges()
{
    if (!htmlChanged) {
        takeEditorChanges();
    }
    return htmlChanged;
}

void Window_Main::takeEditorChanges()
{
    // The editors report a change a moment after it was made; what they
    // hold now counts, a word typed just before included. The title field
    // reports every key at once. An editor that gives no answer may hold
    // anything.
    if (mxToggle1()->Value() && !TesseraSyntaxEditor_CSS()->ReportChange()) {
        htmlChanged = true;
    }
    // The page has run the program's replacements before it answers: a
    // change it holds is the user's.
    if (TesseraEditor1()->TakeChange().value_or(true)) {
        bodyEdited();
    }
}

void Window_Main::TesseraEditor1_Ready()
{
    // The opening inserts of a new page are no user change: the page runs
    // them, and reports them, before it tells it is ready. A page loaded
    // afresh after a crash holds the copy: the document is as unsaved as it
    // was.
    if (!mRestoring) {
        htmlChanged = false;
    }
    mRestoring = false;
    cleanBodyAttributes();
}

void Window_Main::TextField_Title_TextChanged()
{
    // The title is one line: line breaks pasted or dropped into the field
    // read as spaces, as they would in the saved page.
    QLineEdit *field = TextField_Title();
    const QString line = PageDocument::TitleLine(field->text());
    if (line != field->text()) {
        const QString before = field->text().left(field->cursorPosition());
        const int cursor = int(PageDocument::TitleLine(before).size());
        field->setText(line);
        field->setCursorPosition(cursor);
    }
    pagePartEdited();
}

void Window_Main::TesseraSyntaxEditor_CSS_Change()
{
    pagePartEdited();
}

void Window_Main::pagePartEdited()
{
    if (mxToggle1()->Value()) {
        htmlChanged = true;
        mEnding = Ending::None;
    }
}

bool Window_Main::askToSave(const QString &question)
{
    switch (DialogService::Current().Ask(question, QStringLiteral("Save"),
                                         QStringLiteral("Don't Save"), QStringLiteral("Cancel"))) {
    case DialogService::Answer::Action:
        SaveToFile();
        return !htmlChanged;
    case DialogService::Answer::Alternate:
        return true;
    case DialogService::Answer::Cancel:
        break;
    }
    return false;
}

void Window_Main::mxButton_Open_Action(mxButton *sender)
{
    const QString chosen = DialogService::Current().PopupMenu(
        {QStringLiteral("From File"), QStringLiteral("From Clipboard")}, menuPoint(sender));
    if (chosen.isEmpty()) {
        return;
    }
    if (HasUnsavedChanges() && !askToSave(OpenQuestion())) {
        return;
    }
    if (chosen == QLatin1String("From File")) {
        openFromFile();
    } else if (chosen == QLatin1String("From Clipboard")) {
        openFromClipboard();
    }
}

void Window_Main::openFromFile()
{
    const QString path = DialogService::Current().ChooseOpenFile(kDocumentType);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

void Window_Main::TesseraEditor1_DocumentDropped(const QString &path)
{
    if (HasUnsavedChanges() && !askToSave(OpenQuestion())) {
        return;
    }
    openFile(path);
}

void Window_Main::openFile(const QString &path)
{
    const BusyCursor busy;
    const DocumentFile::Result read = DocumentFile::Read(path);
    const std::optional<QString> text = pageOf(read);
    if (!text) {
        return;
    }
    // The new page's pictures load while it is read in.
    const QString before = mPictureFolder;
    showPicturesFrom(QFileInfo(path).absolutePath());
    if (DivideHTML(*text)) {
        LastFile = QFileInfo(path).absoluteFilePath();
        mFileStamp = read.Stamp;
    } else {
        showPicturesFrom(before);
    }
}

void Window_Main::showPicturesFrom(const QString &folder)
{
    mPictureFolder = folder;
    mPicturesWithheldTold = false;
    TesseraEditor1()->SetPictureFolder(folder);
    previewPage()->SetPictureFolder(folder);
}

void Window_Main::withholdPictures()
{
    TesseraEditor1()->SetPictureFolder(QString());
    previewPage()->SetPictureFolder(QString());
}

QString Window_Main::PicturesWithheldMessage()
{
    const PagePictureScheme::Bounds bounds = PagePictureScheme::PerShowing();
    return QStringLiteral("Not every picture beside the page is shown: together they would "
                          "take more memory than a page may hold (%1 pictures, %2 MB).")
        .arg(bounds.Files)
        .arg(bounds.Bytes >> 20);
}

void Window_Main::picturesWithheld()
{
    if (!mPicturesWithheldTold) {
        mPicturesWithheldTold = true;
        DialogService::Current().ShowMessage(PicturesWithheldMessage());
    }
}

std::optional<QString> Window_Main::pageOf(const DocumentFile::Result &read)
{
    // A file that could not be read changes nothing.
    if (!read.Ok) {
        DialogService::Current().ShowMessage(ReadFailedMessage(read));
        return std::nullopt;
    }
    // A file of another kind would open as garbage, and saving would then
    // write that garbage over it.
    std::optional<QString> text = DocumentFile::Decode(read.Data);
    if (!text) {
        DialogService::Current().ShowMessage(NotATextFileMessage());
    }
    return text;
}

void Window_Main::openFromClipboard()
{
    const BusyCursor busy;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) {
        DialogService::Current().ShowMessage(data != nullptr && data->hasImage()
                                                 ? ClipboardPictureMessage()
                                                 : ClipboardEmptyMessage());
        return;
    }
    // The bytes of a file of another kind are refused as a file with them
    // would be.
    if (!DocumentFile::Decode(data->data(QStringLiteral("text/plain")))) {
        DialogService::Current().ShowMessage(ClipboardNotTextMessage());
        return;
    }
    const QString before = mPictureFolder;
    showPicturesFrom(QString());
    if (!DivideHTML(data->text())) {
        showPicturesFrom(before);
    }
}

void Window_Main::mxButton_Save_Action(mxButton *sender)
{
    const QString chosen = DialogService::Current().PopupMenu(
        {QStringLiteral("To File"), QStringLiteral("To Clipboard")}, menuPoint(sender));
    if (chosen == QLatin1String("To File")) {
        SaveToFile();
    } else if (chosen == QLatin1String("To Clipboard")) {
        const BusyCursor busy;
        // An empty clipboard reported as saved would lose the page.
        const std::optional<QString> document = ComposeDocument();
        if (!document) {
            DialogService::Current().ShowMessage(PageUnreadableMessage());
            return;
        }
        // The next copy anywhere replaces it: only a file keeps the page,
        // so the page stays unsaved.
        QGuiApplication::clipboard()->setText(*document);
    }
}

void Window_Main::mxButton_Clear_Action(mxButton *)
{
    if (HasUnsavedChanges() && !askToSave(ClearQuestion())) {
        return;
    }
    {
        const BusyCursor busy;
        replaceBody(QString());
    }
    TesseraEditor1()->SetFocus();
}

void Window_Main::SaveToFile()
{
    QString folder;
    QString name;
    if (!LastFile.isEmpty()) {
        const QFileInfo last(LastFile);
        folder = last.absolutePath();
        name = last.fileName();
    }
    const QString path = DialogService::Current().ChooseSaveFile(
        kDocumentType, folder, name, QStringLiteral("Save File As"),
        QStringLiteral("Save HTML File As"));
    if (path.isEmpty()) {
        return;
    }
    const BusyCursor busy;
    // Composed before anything touches the disk; the file is replaced only
    // once the new one is complete.
    const std::optional<QString> document = ComposeDocument();
    if (!document) {
        // Writing an empty page over the file would lose both.
        DialogService::Current().ShowMessage(PageUnreadableMessage());
        return;
    }
    // What the editors hold is in the document; their reports of it, still
    // to come, would mark the saved page changed.
    takeEditorChanges();
    // Someone else's work in the file is not replaced unasked, nor a second
    // window's save.
    if (mFileStamp && DocumentFile::ChangedSince(path, *mFileStamp)
        && DialogService::Current().Ask(ChangedFileQuestion(path), QStringLiteral("Replace"),
                                        QString(), QStringLiteral("Cancel"))
               != DialogService::Answer::Action) {
        return;
    }
    const QByteArray data = DocumentFile::Encode(*document + EndOfLine::Native());
    // A request to end the program stops a long save, which leaves nothing
    // behind; the page goes into the recovery copy instead.
    const DocumentFile::Result written =
        DocumentFile::Write(path, data, &SystemSignals::TerminationPending);
    if (!written.Ok) {
        DialogService::Current().ShowMessage(
            written.Refused == DocumentFile::Refusal::NotAFile
                ? SaveNotAFileMessage()
                : SaveFailedMessage(written.ErrorNumber, written.ErrorText));
        return;
    }
    mFileStamp = written.Stamp;
    htmlChanged = false;
    if (mxToggle1()->Value()) {
        mSavedStyleSheet = StyleSheetText();
    }
    RecoveryCopy::RemoveOwn();
    // The page's pictures are the ones beside it now.
    showPicturesFrom(QFileInfo(path).absolutePath());
}

// Page / CSS panel --------------------------------------------------------

void Window_Main::mxButton_Undo_Action(mxButton *)
{
    TesseraSyntaxEditor_CSS()->Undo();
}

void Window_Main::mxButton_Redo_Action(mxButton *)
{
    TesseraSyntaxEditor_CSS()->Redo();
}

void Window_Main::mxButton_ResetCSS_Action(mxButton *)
{
    // Setting the text raises no change report: a reset that changes the
    // saved style sheet counts here.
    const bool differs = StyleSheetText() != PageDocument::DefaultPageCSS();
    SetStyleSheetText(PageDocument::DefaultPageCSS());
    TesseraSyntaxEditor_CSS()->NavigateStart();
    if (differs) {
        pagePartEdited();
    }
}

void Window_Main::mxToggle1_Action(mxToggle *sender)
{
    const bool on = sender->Value();
    TesseraSyntaxEditor_CSS()->SetEnabled(on);
    TextField_Title()->setEnabled(on);
    TesseraSyntaxEditor_CSS()->SetTheme(on ? TesseraSyntaxEditor::Themes::Clouds
                                           : TesseraSyntaxEditor::Themes::Kuroir);
}

void Window_Main::TesseraEditor1_Opening()
{
    TesseraEditor *editor = TesseraEditor1();
    editor->Fonts()->SetDefaultFace(QStringLiteral("Helvetica"));
    editor->Fonts()->SetDefaultSize(14);
    editor->Fonts()->SetDefaultLineHeight(1.25);
    editor->Insert(QStringLiteral("<h1>Untitled</h1>"));
    editor->SetCustomCSS(PageDocument::DefaultPageCSS());
}

void Window_Main::TesseraSyntaxEditor_CSS_Opening()
{
    TesseraSyntaxEditor_CSS()->SetText(PageDocument::DefaultPageCSS());
    TesseraSyntaxEditor_CSS()->NavigateStart();
    mSavedStyleSheet = PageDocument::DefaultPageCSS();
}

void Window_Main::TesseraSyntaxEditor_CSS_FileDropped(const QString &, const QString &text)
{
    if (StyleSheetText() != mSavedStyleSheet && !askToSave(StyleSheetQuestion())) {
        return;
    }
    TesseraSyntaxEditor_CSS()->LoadText(text);
}

// Editor access -----------------------------------------------------------

void Window_Main::openEditors()
{
    // Both open with the window, so the style sheet holds its text before
    // the Page / CSS page was ever shown.
    TesseraEditor1()->Open();
    TesseraSyntaxEditor_CSS()->Open();
}

QString Window_Main::BodyHTML()
{
    return TesseraEditor1()->HTML();
}

void Window_Main::SetBodyHTML(const QString &html)
{
    TesseraEditor1()->SetHTML(html);
}

QString Window_Main::StyleSheetText()
{
    return TesseraSyntaxEditor_CSS()->Text();
}

void Window_Main::SetStyleSheetText(const QString &text)
{
    TesseraSyntaxEditor_CSS()->ContentReplaced();
    TesseraSyntaxEditor_CSS()->SetText(text);
}

QPoint Window_Main::menuPoint(const mxButton *button) const
{
    return button->mapToGlobal(QPoint(0, button->height()));
}

// Window events ----------------------------------------------------------

void Window_Main::Event_Opening()
{
    TesseraEditor1()->SetFocus();
}

void Window_Main::Event_Resizing()
{
    QWidget *strip = ControlByName(QStringLiteral("Canvas_Seg"));
    if (strip == nullptr) {
        return;
    }
    strip->move(TabStripLeft(mContent->width(), strip->width()), strip->y());
}

bool Window_Main::Event_CancelClosing(bool appQuitting)
{
    // Quitting asks too: File > Exit must not drop unsaved work unasked.
    Q_UNUSED(appQuitting);
    if (mEnding != Ending::None || !HasUnsavedChanges()) {
        return false;
    }
    switch (DialogService::Current().Ask(endingQuestion(), QStringLiteral("Save"),
                                         QStringLiteral("Don't Save"), QStringLiteral("Cancel"))) {
    case DialogService::Answer::Action:
        SaveToFile();
        return htmlChanged;
    case DialogService::Answer::Alternate:
        return false;
    case DialogService::Answer::Cancel:
        break;
    }
    return true;
}

void Window_Main::Event_Closing()
{
    endRecovery();
    QCoreApplication::exit(0);
}

void Window_Main::closeEvent(QCloseEvent *event)
{
    const App *app = App::Instance();
    if (Event_CancelClosing(app != nullptr && app->IsQuitting())) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Closing();
}

void Window_Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        openEditors();
        Event_Opening();
    }
}

bool Window_Main::eventFilter(QObject *watched, QEvent *event)
{
    // The resize rule needs the tab strip: not before the controls exist.
    if (watched == mContent && event->type() == QEvent::Resize && mControlsCreated) {
        Event_Resizing();
    }
    return QMainWindow::eventFilter(watched, event);
}
