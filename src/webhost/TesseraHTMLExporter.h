#pragma once

#include <QList>
#include <QString>

// HTML text services shared by the editors: the table of named character
// entities (and, built on it, entity encoding and tag stripping).
class TesseraHTMLExporter
{
public:
    struct Pair {
        QString Left;  // the character
        QString Right; // its entity text
    };

    // Fills EntityPairs on the first call; later calls do nothing.
    static void getEntityPairs();
    // The table, empty until getEntityPairs has run, never cleared.
    static const QList<Pair> &EntityPairs();

    // Plain text made safe for a page: named entities where the table has
    // one, " &nbsp;" for each pair of spaces, &#N; for everything above 126.
    // The ampersand stays, so existing entities are not encoded twice.
    static QString HTMLEntityEncode(const QString &text);
    // The same for the text between the tags of markup; tags pass unchanged.
    static QString HTMLEntityEncodeSkipTags(const QString &markup);
    // Removes every tag, again and again until none is left.
    static QString StripTags(const QString &markup);
    // Text as the value of a quoted attribute: &, ', ", < and > as entities.
    static QString AttributeEncode(const QString &text);
    // The first tag at or after from: "<", one or more characters that are
    // neither "<" nor ">", then ">". Returns its start and sets end just past
    // it, or returns -1.
    static qsizetype FindTag(QStringView text, qsizetype from, qsizetype &end);

private:
    static QList<Pair> &entityPairs();
};
