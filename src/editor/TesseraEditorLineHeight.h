#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// One entry of the line-height menu: a caption and a factor of the font
// size (1 is single spacing). Plain values: changing them sends nothing.
class TesseraEditorLineHeight
{
public:
    using JSON = nlohmann::ordered_json;

    TesseraEditorLineHeight(const QString &caption, double value);
    virtual ~TesseraEditorLineHeight();

    QString Caption;
    double Value = 1.0;

    // {"text": Caption, "value": Value}
    virtual JSON toJSON() const;
};
