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

private:
    static QList<Pair> &entityPairs();
};
