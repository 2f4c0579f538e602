/*
 * Implements a button that paints itself, where every property setter stores its value and asks
 * for a repaint. The mouse handlers and SetPressed keep the hover, held and pressed flags, then
 * raise signals. OnPaint draws the face, the icon and then the caption, in that order. PaintButton
 * sets the font, the face height mHeight and the last face colour, and PaintIcon and PaintText
 * both read them. ButtonLook makes the colour, font and geometry decisions from the style and the
 * current state.
 */
#include "controls/mxButton.h"

#include "framework/Appearance.h"
#include "framework/Graphics.h"
#include "framework/RuntimeException.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPainter>
#include <cmath>

namespace {

// Off unless asked for, like the system debug log it stands for.
Q_LOGGING_CATEGORY(lcButton, "pageloom.controls.button", QtInfoMsg)

// The picture from one appearance's data texts: the single-resolution image
// gives the size, the double-resolution one serves dense screens. Only one
// text given: its image alone, at its own size. No text: no picture.
Picture::Ref pictureFromData(const QString &single, const QString &doubled)
{
    QList<QImage> images;
    for (const QString *data : {&single, &doubled}) {
        // An empty text is skipped, not an error, so both texts empty gives no picture and no
        // throw.
        if (data->isEmpty()) {
            continue;
        }
        QImage image;
        image.loadFromData(QByteArray::fromBase64(data->toLatin1()));
        if (image.isNull()) {
            // A throw here ends the whole call, so neither resolution is returned, even one that
            // decoded.
            throw RuntimeException(
                QStringLiteral("The button's icon data is not a picture that can be read."));
        }
        images.append(image);
    }
    if (images.isEmpty()) {
        return nullptr;
    }
    // When only the double-resolution text is given, its image lands at index 0 and becomes the
    // normal picture, with no doubled one.
    return std::make_shared<Picture>(images.at(0), images.size() > 1 ? images.at(1) : QImage());
}

// Redraws the image at the given opacity into a premultiplied ARGB copy of the same size. For
// example, opacity 0.4 keeps 40% of each pixel's coverage. A null image comes back null, so a
// picture without a doubled image stays without one.
QImage faded(const QImage &image, double opacity)
{
    if (image.isNull()) {
        return image;
    }
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, image);
    return result;
}

// To the nearest device pixel, so that a picture at its own size stays sharp.
double snapped(double value, double devicePixelRatio)
{
    // For example, with ratio 2 and value 10.3: 20.6 + 0.5 = 21.1, which floors to 21, giving
    // 10.5.
    return std::floor(value * devicePixelRatio + 0.5) / devicePixelRatio;
}

} // namespace

mxButton::mxButton(QWidget *parent) : OwnerDrawnCanvas(parent) {}

// Every style setter funnels through here, and it repaints even when the value is unchanged.
template <typename T> void mxButton::setStyle(T &field, const T &value)
{
    field = value;
    Refresh();
}

void mxButton::SetIcon(Picture::Ref picture) { mIcon = std::move(picture); Refresh(); }
void mxButton::SetIconDk(Picture::Ref picture) { mIconDk = std::move(picture); Refresh(); }

// The text is stored before the rebuild. When the rebuild throws, the field keeps the new text and
// Refresh is skipped.
void mxButton::setIconData(QString &field, const QString &data)
{
    field = data;
    BuildIconsFromData();
    Refresh();
}

void mxButton::SetIconData_x1(const QString &data) { setIconData(mIconData_x1, data); }
void mxButton::SetIconData_x1Dk(const QString &data) { setIconData(mIconData_x1Dk, data); }
void mxButton::SetIconData_x2(const QString &data) { setIconData(mIconData_x2, data); }
void mxButton::SetIconData_x2Dk(const QString &data) { setIconData(mIconData_x2Dk, data); }

void mxButton::SetContentVisible(bool visible) { setStyle(mContentVisible, visible); }
void mxButton::SetCurrentBackgroundColor(const Color &color)
{
    setStyle(mCurrentBackgroundColor, color);
}

void mxButton::SetArcSize(int size) { setStyle(mStyle.ArcSize, size); }
void mxButton::SetAutoTextColor(bool on) { setStyle(mStyle.AutoTextColor, on); }
void mxButton::SetBackgroundColor(const Color &c) { setStyle(mStyle.BackgroundColor, c); }
void mxButton::SetBackgroundColorDk(const Color &c) { setStyle(mStyle.BackgroundColorDk, c); }
void mxButton::SetBackgroundColorHover(const Color &c) { setStyle(mStyle.BackgroundColorHover, c); }
void mxButton::SetBackgroundColorHoverDk(const Color &c)
{
    setStyle(mStyle.BackgroundColorHoverDk, c);
}
void mxButton::SetBackgroundColorPressed(const Color &c)
{
    setStyle(mStyle.BackgroundColorPressed, c);
}
void mxButton::SetBackgroundColorPressedDk(const Color &c)
{
    setStyle(mStyle.BackgroundColorPressedDk, c);
}
void mxButton::SetBackgroundColorToggle(const Color &c)
{
    setStyle(mStyle.BackgroundColorToggle, c);
}
void mxButton::SetBackgroundColorToggleDk(const Color &c)
{
    setStyle(mStyle.BackgroundColorToggleDk, c);
}
void mxButton::SetBold(bool bold) { setStyle(mStyle.Bold, bold); }
void mxButton::SetBorderColor(const Color &c) { setStyle(mStyle.BorderColor, c); }
void mxButton::SetBorderColorDk(const Color &c) { setStyle(mStyle.BorderColorDk, c); }
void mxButton::SetBorderColorHover(const Color &c) { setStyle(mStyle.BorderColorHover, c); }
void mxButton::SetBorderColorHoverDk(const Color &c) { setStyle(mStyle.BorderColorHoverDk, c); }
void mxButton::SetBorderColorPressed(const Color &c) { setStyle(mStyle.BorderColorPressed, c); }
void mxButton::SetBorderColorPressedDk(const Color &c)
{
    setStyle(mStyle.BorderColorPressedDk, c);
}
void mxButton::SetBorderStyle(int style) { setStyle(mStyle.BorderStyle, style); }
void mxButton::SetBorderWidth(int width) { setStyle(mStyle.BorderWidth, width); }
void mxButton::SetButtonType(int type) { setStyle(mStyle.ButtonType, type); }
void mxButton::SetCaption(const QString &caption) { setStyle(mStyle.Caption, caption); }
void mxButton::SetCaptionAlign(int align) { setStyle(mStyle.CaptionAlign, align); }
void mxButton::SetCaptionDeltaX(int delta) { setStyle(mStyle.CaptionDeltaX, delta); }
void mxButton::SetCaptionDeltaY(int delta) { setStyle(mStyle.CaptionDeltaY, delta); }
void mxButton::SetCaptionPlacement(int placement) { setStyle(mStyle.CaptionPlacement, placement); }
void mxButton::SetDarkModeSupport(int mode) { setStyle(mStyle.DarkModeSupport, mode); }
void mxButton::SetHasBackgroundColor(bool on) { setStyle(mStyle.HasBackgroundColor, on); }
void mxButton::SetIconAlign(int align) { setStyle(mStyle.IconAlign, align); }
void mxButton::SetIconDeltaX(int delta) { setStyle(mStyle.IconDeltaX, delta); }
void mxButton::SetIconDeltaY(int delta) { setStyle(mStyle.IconDeltaY, delta); }
void mxButton::SetIconPlacement(int placement) { setStyle(mStyle.IconPlacement, placement); }
void mxButton::SetMenuStyle(int style) { setStyle(mStyle.MenuStyle, style); }
void mxButton::SetPercentOfButtonHeight(int percent)
{
    setStyle(mStyle.PercentOfButtonHeight, percent);
}
void mxButton::SetScaleIcon(bool on) { setStyle(mStyle.ScaleIcon, on); }
void mxButton::SetTextColor(const Color &c) { setStyle(mStyle.TextColor, c); }
void mxButton::SetTextColorDk(const Color &c) { setStyle(mStyle.TextColorDk, c); }
void mxButton::SetTextColorPressed(const Color &c) { setStyle(mStyle.TextColorPressed, c); }
void mxButton::SetTextColorPressedDk(const Color &c) { setStyle(mStyle.TextColorPressedDk, c); }
void mxButton::SetTextFont(const QString &font) { setStyle(mStyle.TextFont, font); }
void mxButton::SetTextSize(int size) { setStyle(mStyle.TextSize, size); }

ButtonLook::State mxButton::LookState() const
{
    ButtonLook::State state;
    state.MouseOver = mMouseOver;
    state.MouseDown = mMouseDown;
    state.Pressed = mPressed;
    state.Enabled = isEnabled();
    return state;
}

// A false clears mStickyOnce for every button type, not only for sticky ones.
void mxButton::SetPressed(bool pressed)
{
    if (!pressed) {
        mStickyOnce = false;
    }
    switch (mStyle.ButtonType) {
    case Push:
        // A push button never stores true, so Pressed stays false after a code click.
        if (pressed) {
            emit Action(this);
        } else {
            mPressed = false;
        }
        break;
    case Toggle:
        // The handler still reads the previous state.
        if (pressed != mPressed) {
            emit Action(this);
        }
        mPressed = pressed;
        break;
    case Sticky:
        mPressed = pressed;
        // For example, true, true gives one Action; true, false, true gives two. The mouse path in
        // OnMouseUp shares the same mStickyOnce flag.
        if (pressed && !mStickyOnce) {
            mStickyOnce = true;
            emit Action(this);
        }
        break;
    default:
        // Inert and unknown types ignore true and only accept false.
        if (!pressed) {
            mPressed = false;
        }
        break;
    }
    Refresh();
}

void mxButton::BuildIconsFromData()
{
    // Dark first: an error in the light data leaves the new dark picture.
    if (Picture::Ref dark = pictureFromData(mIconData_x1Dk, mIconData_x2Dk)) {
        // A null result means both dark texts are empty, and then the picture set through
        // SetIconDk stays.
        mIconDk = std::move(dark);
    }
    if (Picture::Ref light = pictureFromData(mIconData_x1, mIconData_x2)) {
        mIcon = std::move(light);
    }
}

// Unlike OnMouseExit, this raises MouseExit even on a disabled or inert button, and it leaves
// Pressed untouched.
void mxButton::ResetButton()
{
    mMouseOver = false;
    mMouseDown = false;
    emit MouseExit(this);
    Refresh();
}

bool mxButton::IsEventImplemented(const QString &name) const
{
    const QMetaObject &meta = staticMetaObject;
    // Only methods declared by mxButton itself are searched, starting at methodOffset. Inherited
    // signals always answer false.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // The match ignores case, so "action" finds Action. The first signal with that name
        // decides, and an unknown name gives false.
        if (method.methodType() == QMetaMethod::Signal
            && QString::fromLatin1(method.name()).compare(name, Qt::CaseInsensitive) == 0) {
            return isSignalConnected(method);
        }
    }
    return false;
}

Color mxButton::ContrastColor(const Color &background) const
{
    return ButtonLook::ContrastColor(background, mStyle.HasBackgroundColor, usesDarkSet());
}

Picture::Ref mxButton::FadeIcon(const Picture::Ref &picture, int percent) const
{
    if (!picture) {
        return nullptr;
    }
    // For example, percent 60 gives opacity 0.4, the value PaintIcon uses for a disabled button.
    const double opacity = 1.0 - percent / 100.0;
    return std::make_shared<Picture>(faded(picture->Normal(), opacity),
                                     faded(picture->Doubled(), opacity));
}

bool mxButton::usesDarkSet() const
{
    return ButtonLook::UsesDarkSet(mStyle.DarkModeSupport, Appearance::Instance().IsDarkMode());
}

bool mxButton::reactsToMouse() const
{
    // Any new type that should ignore the mouse must be excluded here as well.
    return isEnabled() && mStyle.ButtonType != Inert;
}

void mxButton::OnOpening()
{
    // The parent shows wherever the button does not paint, and a click on
    // the button leaves the keyboard focus where it was.
    setAutoFillBackground(false);
    // The icons are rebuilt here, because icon data written before opening may not have produced
    // pictures yet.
    BuildIconsFromData();
    mMouseOver = false;
    mMouseDown = false;
    setFocusPolicy(Qt::NoFocus);
    emit Open(this);
}

bool mxButton::OnMouseDown(int x, int y)
{
    // The return value is true only when the button took the press.
    if (!reactsToMouse()) {
        return false;
    }
    mMouseDown = true;
    // Hover is cleared while the button is held, so the look shows the held state.
    mMouseOver = false;
    Refresh();
    emit MouseDown(this, x, y);
    return true;
}

void mxButton::OnMouseEnter()
{
    if (!reactsToMouse()) {
        return;
    }
    mMouseOver = true;
    mMouseDown = false;
    emit MouseEnter(this);
    Refresh();
}

void mxButton::OnMouseMove(int, int)
{
    // Every move over the button comes here; only a change needs a repaint.
    if (!reactsToMouse() || mMouseOver) {
        return;
    }
    mMouseOver = true;
    Refresh();
}

void mxButton::OnMouseExit()
{
    if (!reactsToMouse()) {
        return;
    }
    mMouseOver = false;
    mMouseDown = false;
    emit MouseExit(this);
    Refresh();
}

void mxButton::OnMouseUp(int x, int y)
{
    // A release after the press was cancelled (the pointer left) is no click.
    if (!reactsToMouse() || !mMouseDown) {
        return;
    }
    // Pressed is updated and repainted before MouseUp is raised, so its handlers already read the
    // new state.
    if (mStyle.ButtonType == Toggle) {
        mPressed = !mPressed;
    } else if (mStyle.ButtonType == Sticky) {
        mPressed = true;
    }
    mMouseDown = false;
    mMouseOver = true;
    Refresh();
    emit MouseUp(this, x, y);
    // A sticky button raises Action only on its first click, until SetPressed(false) re-arms it.
    // Push and toggle buttons raise it on every click, after MouseUp.
    if (mStyle.ButtonType == Sticky) {
        if (!mStickyOnce) {
            mStickyOnce = true;
            emit Action(this);
        }
        return;
    }
    emit Action(this);
}

void mxButton::OnPaint(Graphics &g)
{
    // Even with content hidden, the Paint signal still fires, so handlers draw on an empty canvas.
    if (!mContentVisible) {
        qCDebug(lcButton, "Not Visible");
    } else {
        PaintButton(g);
        PaintIcon(g);
        PaintText(g);
    }
    emit Paint(this, g);
}

void mxButton::PrepareText(Graphics &g)
{
    g.SetFont(ButtonLook::CaptionFont(mStyle, font()));
}

void mxButton::PaintButton(Graphics &g)
{
    // The font must be set first, because FaceHeight reads g.TextHeight(). PaintText and
    // WriteString then measure with the same font without setting it again.
    PrepareText(g);
    const double width = g.Width();
    const double height = g.Height();
    // mHeight is the face height, which PaintIcon and WriteString read later in the same paint.
    mHeight = ButtonLook::FaceHeight(mStyle, height, g.TextHeight());
    const bool dark = usesDarkSet();
    const ButtonLook::State state = LookState();
    const double arc = mStyle.ArcSize;

    if (mStyle.HasBackgroundColor) {
        const Color face = ButtonLook::FaceColor(mStyle, state, dark);
        g.SetDrawingColor(face);
        // With a rounded border the fill is rounded too, so the corners do not show past the
        // outline.
        if (mStyle.BorderStyle == 2) {
            g.FillRoundRectangle(0, 0, width, mHeight, arc, arc);
        } else {
            g.FillRectangle(0, 0, width, mHeight);
        }
        // This is only updated when a face is filled. Otherwise the contrast colour is chosen
        // against the last stored value, which starts as black.
        mCurrentBackgroundColor = face;
    }

    if (mStyle.BorderStyle == 0) {
        return;
    }
    g.SetDrawingColor(ButtonLook::BorderColor(mStyle, state, dark));
    // The pen width set here stays in effect for the icon and caption drawing that follows.
    g.SetPenSize(mStyle.BorderWidth);
    switch (mStyle.BorderStyle) {
    case 1:
        g.DrawRectangle(0, 0, width, mHeight);
        break;
    case 2:
        g.DrawRoundRectangle(0, 0, width, mHeight, arc, arc);
        break;
    case 3:
        // The side lines run the whole height, also past a face that leaves
        // room for a caption below it.
        g.DrawLine(0, 0, 0, height);
        g.DrawLine(width - 1, 0, width - 1, height);
        break;
    default:
        break;
    }
}

void mxButton::PaintIcon(Graphics &g)
{
    // The dark picture is used only when the dark set applies and a dark picture exists; otherwise
    // Icon serves both appearances.
    Picture::Ref picture = usesDarkSet() && mIconDk ? mIconDk : mIcon;
    if (!picture) {
        return;
    }
    QRectF target = ButtonLook::IconRect(mStyle, QSizeF(picture->Width(), picture->Height()),
                                         g.Width(), mHeight);
    // A scaled icon keeps IconRect's position as is. An unscaled one has its corner moved to whole
    // device pixels.
    if (!mStyle.ScaleIcon) {
        const double ratio = Picture::DeviceScale(g.Painter());
        target.moveTo(snapped(target.x(), ratio), snapped(target.y(), ratio));
    }
    if (!isEnabled()) {
        // The faded copy is made anew on each paint, and the stored picture is left unchanged.
        picture = FadeIcon(picture, 60);
    }
    g.DrawPicture(*picture, target.x(), target.y(), target.width(), target.height());
}

void mxButton::PaintText(Graphics &g)
{
    const bool dark = usesDarkSet();
    Color color = ButtonLook::CaptionColor(mStyle, LookState(), dark);
    // AutoTextColor overrides CaptionColor, measured against the face colour PaintButton just
    // stored during the same paint.
    if (mStyle.AutoTextColor) {
        color = ContrastColor(mCurrentBackgroundColor);
    }
    g.SetDrawingColor(color);
    WriteString(g, mStyle.Caption);
    // The indicator is drawn in the caption colour that is still set from the line above.
    DrawMenuIndicator(g);
}

void mxButton::WriteString(Graphics &g, const QString &text)
{
    const double textWidth = g.TextWidth(text);
    const double textHeight = g.TextHeight(text, 1000);
    // For example, a text height of 16 with an ascent of 12 gives a descent of 4.
    const double descent = g.TextHeight() - g.TextAscent();
    const double x = ButtonLook::CaptionX(mStyle, g.Width(), textWidth);
    const double y =
        ButtonLook::CaptionBaseline(mStyle, g.Height(), mHeight, textHeight, descent);
    g.DrawText(text, x, y);
}

void mxButton::DrawMenuIndicator(Graphics &g)
{
    // The anti-alias setting is saved and restored so that Paint handlers drawing afterwards see
    // the previous setting. The pen size of 1 is not restored.
    const bool antiAlias = g.AntiAlias();
    g.SetAntiAlias(true);
    g.SetPenSize(1);
    const ButtonLook::Indicator indicator =
        ButtonLook::MenuIndicator(mStyle.MenuStyle, g.Width(), g.Height(), mStyle.BorderWidth);
    // A figure is filled and then outlined. Otherwise the points are joined as an open line, so
    // fewer than two points draws nothing.
    if (indicator.Figure) {
        g.FillPolygon(indicator.Points);
        g.DrawPolygon(indicator.Points);
    } else {
        for (int i = 1; i < indicator.Points.size(); ++i) {
            const QPointF &from = indicator.Points.at(i - 1);
            const QPointF &to = indicator.Points.at(i);
            g.DrawLine(from.x(), from.y(), to.x(), to.y());
        }
    }
    g.SetAntiAlias(antiAlias);
}
