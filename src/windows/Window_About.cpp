/*
 * About dialog that allows one window at a time. Instance keeps it in a QPointer, which clears
 * once the window deletes itself on close. The constructor sets window properties, then builds a
 * canvas that holds the labels, a separator and a link, with the OK button below it. Every control
 * is placed by ControlLocks against its parent's design size. Accessors find controls by object
 * name. The version and build texts are filled in on the first show, and the canvas paints its own
 * background to suit dark mode.
 */
#include "windows/Window_About.h"

#include "app/App.h"
#include "controls/LinkLabel.h"
#include "framework/Appearance.h"
#include "framework/Canvas.h"
#include "framework/ControlLocks.h"
#include "framework/EndOfLine.h"
#include "framework/Graphics.h"
#include "framework/Label.h"

#include <QFrame>
#include <QPushButton>

// Becomes null when the closed dialog deletes itself, so the next Instance call builds a fresh
// window.
QPointer<Window_About> Window_About::sInstance;

namespace {

// Children of the dialog are placed against this size, children of the canvas against
// kCanvasDesign; each Place call must pass its own parent's size.
const QSize kDesign(Window_About::kWidth, Window_About::kHeight);
const QSize kCanvasDesign(514, 301);
constexpr auto L = ControlLocks::Left;
constexpr auto T = ControlLocks::Top;
constexpr auto R = ControlLocks::Right;
constexpr auto B = ControlLocks::Bottom;

Label *makeLabel(QWidget *parent, const char *name, const QRect &rect, ControlLocks::Locks locks,
                 const Color &color, int pointSize, bool bold, bool italic)
{
    auto *label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->SetTextColor(color);
    QFont font = label->font();
    // Sizes are points, as type is sized everywhere else on the desktop.
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Lets the canvas's painted background show through the label.
    label->setAttribute(Qt::WA_TranslucentBackground);
    ControlLocks::Place(label, rect, locks, kCanvasDesign);
    return label;
}

} // namespace

Window_About *Window_About::Instance()
{
    if (!sInstance) {
        sInstance = new Window_About();
    }
    return sInstance;
}

QString Window_About::MakerAddress()
{
    return QStringLiteral("https://marnivex.example");
}

QString Window_About::MakerLine()
{
    return QStringLiteral("Made by Marnivex for people who write for the web.");
}

Window_About::Window_About() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("Window_About"));
    // Deleting on close is what resets sInstance.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

void Window_About::Layout()
{
    setWindowTitle(QStringLiteral("About Pageloom"));
    setModal(true);
    setSizeGripEnabled(false);
    resize(kWidth, kHeight);
    setMaximumSize(32000, 32000);
    // Adds the minimise, maximise and close buttons to whatever flags are already set.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void Window_About::CreateControls()
{
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button_Ok"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    // Sits below the canvas, which ends at y 301. Locked left and top against the dialog's design
    // size, so it does not move when the dialog grows.
    ControlLocks::Place(ok, QRect(217, 309, 80, 24), L | T, kDesign);
    connect(ok, &QPushButton::clicked, this, &Window_About::Button_Ok_Pressed);

    auto *canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    // Locked on all four sides, so it stretches with the dialog.
    ControlLocks::Place(canvas, QRect(0, 0, 514, 301), L | T | R | B, kDesign);
    connect(canvas, &Canvas::Paint, this, &Window_About::Canvas1_Paint);

    Label *title = makeLabel(canvas, "Label1", QRect(45, 30, 423, 65), L | T | R,
                             Color::FromRGB(0x000000), 48, true, false);
    title->setText(QStringLiteral("Pageloom"));
    // 48 points of line are taller than the label; on its bottom the
    // letters fit, descenders included, as the line's top is only leading.
    title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    makeLabel(canvas, "Label2", QRect(45, 122, 423, 24), L | T | R, Color::FromRGB(0x000000), 16,
              false, false)
        ->setText(QStringLiteral("Marnivex's Pageloom"));

    auto *separator = new QFrame(canvas);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    ControlLocks::Place(separator, QRect(20, 103, 474, 3), L | T | R, kCanvasDesign);

    // Left empty here; Label_Version_Opening sets its text on the first show. Locked left and
    // bottom, so it follows the canvas's lower edge.
    makeLabel(canvas, "Label_Version", QRect(20, 146, 474, 20), L | B, Color::FromRGB(0x000000), 0,
              false, false);
    Label *build = makeLabel(canvas, "Label3", QRect(45, 210, 423, 68), L | R | B,
                             Color::FromRGB(0x969696), 0, false, true);
    build->setWordWrap(true);

    auto *link = new LinkLabel(canvas);
    link->setObjectName(QStringLiteral("LinkLabel1"));
    link->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The shown text and the link target are the same address.
    link->setText(MakerAddress());
    link->SetURL(MakerAddress());
    link->SetLinkColor(Color::FromRGB(0x006BFF));
    link->SetHighlightColor(Color::FromRGB(0x006BFF));
    link->SetUnderlineLink(false);
    link->SetTextColor(Color::FromRGB(0x000000));
    ControlLocks::Place(link, QRect(172, 178, 171, 20), L | T, kCanvasDesign);
}

// Each accessor searches by object name on every call, so a control renamed in CreateControls
// would make it return null.
QPushButton *Window_About::Button_Ok() const { return findChild<QPushButton *>("Button_Ok"); }
Canvas *Window_About::Canvas1() const { return findChild<Canvas *>("Canvas1"); }
Label *Window_About::Label1() const { return findChild<Label *>("Label1"); }
Label *Window_About::Label2() const { return findChild<Label *>("Label2"); }
QFrame *Window_About::Separator1() const { return findChild<QFrame *>("Separator1"); }
Label *Window_About::Label_Version() const { return findChild<Label *>("Label_Version"); }
Label *Window_About::Label3() const { return findChild<Label *>("Label3"); }
LinkLabel *Window_About::LinkLabel1() const { return findChild<LinkLabel *>("LinkLabel1"); }

void Window_About::Button_Ok_Pressed()
{
    close();
}

void Window_About::Canvas1_Paint(Canvas *, Graphics &g)
{
    // The colour is chosen on each paint, so a repaint after a dark-mode change picks up the new
    // background.
    g.SetDrawingColor(Appearance::Instance().IsDarkMode() ? Color::FromRGB(0x161616)
                                                          : Color::FromRGB(0xFEFEFE));
    g.FillRectangle(0, 0, g.Width(), g.Height());
}

void Window_About::Label_Version_Opening(Label *label)
{
    const App *app = App::Instance();
    // With no App instance the label reads "Version " and nothing more.
    label->setText(QStringLiteral("Version ") + (app != nullptr ? app->ShortVersion : QString()));
}

void Window_About::Label3_Opening(Label *label)
{
    // Two lines: the long build date, then the maker line.
    label->setText(QStringLiteral("Build Date: ") + App::BuildDate().LongDate()
                   + EndOfLine::Native() + MakerLine());
}

void Window_About::showEvent(QShowEvent *event)
{
    // Runs once per window. Since each closed window is deleted, every new window fills these
    // texts again.
    if (!mOpened) {
        mOpened = true;
        Label_Version_Opening(Label_Version());
        Label3_Opening(Label3());
    }
    // The base handler runs after the texts are set.
    QDialog::showEvent(event);
}
