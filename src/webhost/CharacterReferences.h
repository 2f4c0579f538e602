#pragma once

#include <QString>
#include <QStringView>

// Character references ("&amp;", "&#233;", "&#xE9;") read as a browser reads
// them in an element's text, for the named ones of HTML 4 and the forms
// without a semicolon that browsers still take.
class CharacterReferences
{
public:
    // The text with each reference replaced by its character; a reference
    // of a name not known here stays as written.
    static QString Decode(QStringView text);
};
