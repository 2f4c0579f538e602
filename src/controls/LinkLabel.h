#pragma once

#include "framework/Color.h"

#include <QLabel>

// A text label that acts as a link: its text is drawn in LinkColor (and
// underlined with UnderlineLink); under the pointer and while pressed it
// turns HighlightColor with the pointing-hand cursor, and a press released
// strictly inside it opens URL through the dialog service.
//
// Properties are pairs named after the property: URL() reads, SetURL()
// writes. The four link properties are plain values that the label applies
// at its next change of state: UnderlineLink when it opens (first shown),
// the colours at the next entry, exit, press or release. TextColor and
// Underline are the label text's own colour and underline, set at once.
// Every signal names the label that raised it first.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);

    Color HighlightColor() const { return mHighlightColor; }
    void SetHighlightColor(const Color &color) { mHighlightColor = color; }
    Color LinkColor() const { return mLinkColor; }
    void SetLinkColor(const Color &color) { mLinkColor = color; }
    bool UnderlineLink() const { return mUnderlineLink; }
    void SetUnderlineLink(bool on) { mUnderlineLink = on; }
    QString URL() const { return mURL; }
    void SetURL(const QString &url) { mURL = url; }

    Color TextColor() const { return mTextColor; }
    void SetTextColor(const Color &color);
    bool Underline() const { return font().underline(); }
    void SetUnderline(bool on);

signals:
    void MouseDown(LinkLabel *sender, int x, int y);
    void MouseEnter(LinkLabel *sender);
    void MouseExit(LinkLabel *sender);
    void MouseUp(LinkLabel *sender, int x, int y);
    void Open(LinkLabel *sender);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void press(QMouseEvent *event);

    Color mHighlightColor = Color::FromRGB(0xFF0000);
    Color mLinkColor = Color::FromRGB(0x0000FF);
    bool mUnderlineLink = true;
    QString mURL;
    Color mTextColor = Color::FromRGB(0x000000);
    bool mOpen = false;
    bool mPressed = false;
};
