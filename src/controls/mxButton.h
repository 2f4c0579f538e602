#pragma once

#include "controls/ButtonLook.h"
#include "controls/OwnerDrawnCanvas.h"
#include "framework/Picture.h"

// A button that draws itself: a caption, an icon or both, separate colours
// for the light and the dark appearance, a hover and a pressed look and an
// optional drop-down indicator. Four kinds share the class (Type): push,
// toggle, sticky (the tabs of a segmented strip) and inert.
//
// Properties are pairs named after the property: Caption() reads,
// SetCaption() writes. A setter stores the value and asks for a deferred
// repaint; the few that do more say so. Every signal names the button that
// raised it first.
//
// Two states are Qt's own and not duplicated here: the enabled state is
// QWidget's (a disabled button ignores the mouse and draws grey), and the
// widget's visibility is QWidget's. ContentVisible is the button's own
// drawing flag: while false the control keeps its place and still clicks,
// but draws none of its face, icon or caption.
//
// A button opens when it is first shown: it then rebuilds its icons from
// the icon data, forgets any hover or press and raises Open.
class mxButton : public OwnerDrawnCanvas
{
    Q_OBJECT

public:
    // The kind of button, the value of ButtonType.
    enum Type {
        Push = 0,   // every click raises Action
        Toggle = 1, // every click flips Pressed and raises Action
        Sticky = 2, // a click presses it; Action once until Pressed is set false
        Inert = 3,  // ignores the mouse
    };
    // When the dark colour set and IconDk are used, the value of
    // DarkModeSupport; any other value means never.
    enum Mode {
        FollowSystem = 0,
        AlwaysDark = 1,
    };

    explicit mxButton(QWidget *parent = nullptr);

    // Pictures, drawn at their own size unless ScaleIcon. IconDk serves the
    // dark appearance; without it Icon serves both.
    Picture::Ref Icon() const { return mIcon; }
    void SetIcon(Picture::Ref picture);
    Picture::Ref IconDk() const { return mIconDk; }
    void SetIconDk(Picture::Ref picture);

    // Base64 image files (any format Qt reads) at single and double
    // resolution. Setting one rebuilds the pictures (BuildIconsFromData);
    // data that is not a picture throws RuntimeException.
    QString IconData_x1() const { return mIconData_x1; }
    void SetIconData_x1(const QString &data);
    QString IconData_x1Dk() const { return mIconData_x1Dk; }
    void SetIconData_x1Dk(const QString &data);
    QString IconData_x2() const { return mIconData_x2; }
    void SetIconData_x2(const QString &data);
    QString IconData_x2Dk() const { return mIconData_x2Dk; }
    void SetIconData_x2Dk(const QString &data);

    // The pressed (toggled, selected) state. Setting it is how code clicks
    // the button: a push button raises Action on every true and stays
    // unpressed; a toggle button raises Action, before storing, when the
    // state changes; a sticky button stores it and raises Action on the
    // first true until a false re-arms it; an inert one only takes false.
    bool Pressed() const { return mPressed; }
    void SetPressed(bool pressed);

    bool ContentVisible() const { return mContentVisible; }
    void SetContentVisible(bool visible);

    // The colour the face was last filled with; the contrast caption colour
    // is chosen against it. Painting overwrites it.
    Color CurrentBackgroundColor() const { return mCurrentBackgroundColor; }
    void SetCurrentBackgroundColor(const Color &color);

    int ArcSize() const { return mStyle.ArcSize; }
    void SetArcSize(int size);
    bool AutoTextColor() const { return mStyle.AutoTextColor; }
    void SetAutoTextColor(bool on);
    Color BackgroundColor() const { return mStyle.BackgroundColor; }
    void SetBackgroundColor(const Color &color);
    Color BackgroundColorDk() const { return mStyle.BackgroundColorDk; }
    void SetBackgroundColorDk(const Color &color);
    Color BackgroundColorHover() const { return mStyle.BackgroundColorHover; }
    void SetBackgroundColorHover(const Color &color);
    Color BackgroundColorHoverDk() const { return mStyle.BackgroundColorHoverDk; }
    void SetBackgroundColorHoverDk(const Color &color);
    Color BackgroundColorPressed() const { return mStyle.BackgroundColorPressed; }
    void SetBackgroundColorPressed(const Color &color);
    Color BackgroundColorPressedDk() const { return mStyle.BackgroundColorPressedDk; }
    void SetBackgroundColorPressedDk(const Color &color);
    Color BackgroundColorToggle() const { return mStyle.BackgroundColorToggle; }
    void SetBackgroundColorToggle(const Color &color);
    Color BackgroundColorToggleDk() const { return mStyle.BackgroundColorToggleDk; }
    void SetBackgroundColorToggleDk(const Color &color);
    bool Bold() const { return mStyle.Bold; }
    void SetBold(bool bold);
    Color BorderColor() const { return mStyle.BorderColor; }
    void SetBorderColor(const Color &color);
    Color BorderColorDk() const { return mStyle.BorderColorDk; }
    void SetBorderColorDk(const Color &color);
    Color BorderColorHover() const { return mStyle.BorderColorHover; }
    void SetBorderColorHover(const Color &color);
    Color BorderColorHoverDk() const { return mStyle.BorderColorHoverDk; }
    void SetBorderColorHoverDk(const Color &color);
    Color BorderColorPressed() const { return mStyle.BorderColorPressed; }
    void SetBorderColorPressed(const Color &color);
    Color BorderColorPressedDk() const { return mStyle.BorderColorPressedDk; }
    void SetBorderColorPressedDk(const Color &color);
    // 0 none, 1 rectangle, 2 rounded rectangle (ArcSize), 3 a line each side.
    int BorderStyle() const { return mStyle.BorderStyle; }
    void SetBorderStyle(int style);
    // Pen width of the border and inset of start- and end-aligned content.
    int BorderWidth() const { return mStyle.BorderWidth; }
    void SetBorderWidth(int width);
    int ButtonType() const { return mStyle.ButtonType; }
    void SetButtonType(int type);
    QString Caption() const { return mStyle.Caption; }
    void SetCaption(const QString &caption);
    // 0 centred, 1 start, 2 end.
    int CaptionAlign() const { return mStyle.CaptionAlign; }
    void SetCaptionAlign(int align);
    int CaptionDeltaX() const { return mStyle.CaptionDeltaX; }
    void SetCaptionDeltaX(int delta);
    int CaptionDeltaY() const { return mStyle.CaptionDeltaY; }
    void SetCaptionDeltaY(int delta);
    // 0 centred on the face, 1 top, 2 bottom, 3 in a line below the face.
    int CaptionPlacement() const { return mStyle.CaptionPlacement; }
    void SetCaptionPlacement(int placement);
    int DarkModeSupport() const { return mStyle.DarkModeSupport; }
    void SetDarkModeSupport(int mode);
    bool HasBackgroundColor() const { return mStyle.HasBackgroundColor; }
    void SetHasBackgroundColor(bool on);
    // 0 centred, 1 start, 2 end.
    int IconAlign() const { return mStyle.IconAlign; }
    void SetIconAlign(int align);
    int IconDeltaX() const { return mStyle.IconDeltaX; }
    void SetIconDeltaX(int delta);
    int IconDeltaY() const { return mStyle.IconDeltaY; }
    void SetIconDeltaY(int delta);
    // 0 centred on the face, 1 top, 2 bottom.
    int IconPlacement() const { return mStyle.IconPlacement; }
    void SetIconPlacement(int placement);
    // 0 none, 1 downward triangle, 2 downward chevron, 3 rightward triangle.
    int MenuStyle() const { return mStyle.MenuStyle; }
    void SetMenuStyle(int style);
    int PercentOfButtonHeight() const { return mStyle.PercentOfButtonHeight; }
    void SetPercentOfButtonHeight(int percent);
    bool ScaleIcon() const { return mStyle.ScaleIcon; }
    void SetScaleIcon(bool on);
    Color TextColor() const { return mStyle.TextColor; }
    void SetTextColor(const Color &color);
    Color TextColorDk() const { return mStyle.TextColorDk; }
    void SetTextColorDk(const Color &color);
    Color TextColorPressed() const { return mStyle.TextColorPressed; }
    void SetTextColorPressed(const Color &color);
    Color TextColorPressedDk() const { return mStyle.TextColorPressedDk; }
    void SetTextColorPressedDk(const Color &color);
    // A font family, or "System" for the system font.
    QString TextFont() const { return mStyle.TextFont; }
    void SetTextFont(const QString &font);
    // In points; 0 keeps the system size.
    int TextSize() const { return mStyle.TextSize; }
    void SetTextSize(int size);

    // Everything painting reads, and the flags the look follows.
    const ButtonLook::Style &Style() const { return mStyle; }
    ButtonLook::State LookState() const;

    // Rebuilds IconDk and then Icon from the icon data; a picture whose
    // data are all empty keeps what was written into it.
    void BuildIconsFromData();
    // Back to the idle look: forgets hover and press, raises MouseExit.
    void ResetButton();
    // Whether anyone listens to the button's signal of that name.
    bool IsEventImplemented(const QString &name) const;

    // Black or white caption against the face (AutoTextColor).
    virtual Color ContrastColor(const Color &background) const;
    // Draws the drop-down indicator of MenuStyle in the current colour.
    virtual void DrawMenuIndicator(Graphics &g);
    // A copy of the picture, percent transparent; none for none.
    virtual Picture::Ref FadeIcon(const Picture::Ref &picture, int percent) const;

signals:
    void Action(mxButton *sender);
    void MouseDown(mxButton *sender, int x, int y);
    void MouseEnter(mxButton *sender);
    void MouseExit(mxButton *sender);
    void MouseUp(mxButton *sender, int x, int y);
    void Open(mxButton *sender);
    // After the button's own drawing; what is drawn here lands on top.
    void Paint(mxButton *sender, Graphics &g);

protected:
    void OnOpening() override;
    bool OnMouseDown(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseMove(int x, int y) override;
    void OnPaint(Graphics &g) override;

private:
    template <typename T> void setStyle(T &field, const T &value);
    void setIconData(QString &field, const QString &data);
    // Whether the mouse may act on the button now.
    bool reactsToMouse() const;
    bool usesDarkSet() const;
    void PaintButton(Graphics &g);
    void PaintIcon(Graphics &g);
    void PaintText(Graphics &g);
    void PrepareText(Graphics &g);
    void WriteString(Graphics &g, const QString &text);

    ButtonLook::Style mStyle;
    Picture::Ref mIcon;
    Picture::Ref mIconDk;
    QString mIconData_x1;
    QString mIconData_x1Dk;
    QString mIconData_x2;
    QString mIconData_x2Dk;
    Color mCurrentBackgroundColor = Color::FromRGB(0x000000);
    bool mContentVisible = true;
    bool mMouseOver = false;
    bool mMouseDown = false;
    bool mPressed = false;
    bool mStickyOnce = false;
    double mHeight = 0;
};
