#pragma once

#include "framework/Color.h"

#include <QLabel>

// A static text with a fixed text colour. A fixed colour too dark to read on
// a dark window gives way to the dark palette's text colour while the
// appearance is dark.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent = nullptr);

    Color TextColor() const { return mTextColor; }
    void SetTextColor(const Color &color);

    // The colour the text is drawn in for the given appearance.
    static Color ShownColor(const Color &fixed, bool dark);

private:
    void applyColor();

    Color mTextColor = Color::FromRGB(0x000000);
};
