#pragma once

#include <QDialog>
#include <QPointer>

class Canvas;
class Graphics;
class Label;
class LinkLabel;
class QFrame;
class QPushButton;

// The About box: product name, version, the maker's link and the build date,
// with an OK button that closes it. Shown modally; each showing is a new
// window, so its texts are computed afresh.
class Window_About : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 514;
    static constexpr int kHeight = 340;

    // The open About window, or a new one.
    static Window_About *Instance();

    static QString MakerAddress();
    static QString MakerLine();

    QPushButton *Button_Ok() const;
    Canvas *Canvas1() const;
    Label *Label1() const;
    Label *Label2() const;
    QFrame *Separator1() const;
    Label *Label_Version() const;
    Label *Label3() const;
    LinkLabel *LinkLabel1() const;

    void Button_Ok_Pressed();
    void Canvas1_Paint(Canvas *sender, Graphics &g);
    void Label_Version_Opening(Label *label);
    void Label3_Opening(Label *label);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Window_About();
    void Layout();
    void CreateControls();

    static QPointer<Window_About> sInstance;
    bool mOpened = false;
};
