/*
 * Turns text into HTML-safe text: characters of a fixed table become named entities and the rest
 * above 126 become numeric references, with tags in markup either left as they stand or stripped,
 * and attribute values escaped. The table rows are copied once into a shared list of pairs by
 * getEntityPairs. The encoder builds its lookup once from that list, so every entry point that
 * encodes fills the list first. FindTag is the tag scanner for the encoder that skips tags;
 * StripTags and AttributeEncode work without the table.
 */
#include "webhost/TesseraHTMLExporter.h"

#include <QHash>

#include <array>
#include <vector>

namespace {

// One table row: a character sequence as UTF-16 text and the entity that stands for it as Latin-1
// text; most sequences are one character, and row 236 is two (u followed by a combining
// diaeresis).
struct EntityRow {
    const char16_t *character;
    const char *entity;
};

// The encoder reads the rows in this order: the ampersand first (every
// entity text contains one), the plain space last.
const EntityRow kEntityRows[] = {
        {u"&", "&amp;"}, // 0
        {u"<", "&lt;"}, // 1
        {u">", "&gt;"}, // 2
        {u"\"", "&quot;"}, // 3
        {u"'", "&apos;"}, // 4
        {u"\u00A9", "&copy;"}, // 5
        {u"\u00AE", "&reg;"}, // 6
        {u"\u20AC", "&euro;"}, // 7
        {u"\u00E3", "&atilde;"}, // 8
        {u"\u2265", "&ge;"}, // 9
        {u"\u00E6", "&aelig;"}, // 10
        {u"\u00CA", "&Ecirc;"}, // 11
        {u"\u00F3", "&oacute;"}, // 12
        {u"\u2208", "&isin;"}, // 13
        {u"\u00A1", "&iexcl;"}, // 14
        {u"\u03D6", "&piv;"}, // 15
        {u"\u2282", "&sub;"}, // 16
        {u"\u03B8", "&theta;"}, // 17
        {u"\u0152", "&OElig;"}, // 18
        {u"\u2284", "&nsub;"}, // 19
        {u"\u0394", "&Delta;"}, // 20
        {u"\u2666", "&diams;"}, // 21
        {u"\u039A", "&Kappa;"}, // 22
        {u"\u03A5", "&Upsilon;"}, // 23
        {u"\u00CC", "&Igrave;"}, // 24
        {u"\u00BB", "&raquo;"}, // 25
        {u"\u03B1", "&alpha;"}, // 26
        {u"\u03BD", "&nu;"}, // 27
        {u"\u00F6", "&ouml;"}, // 28
        {u"\u0395", "&Epsilon;"}, // 29
        {u"\u03A0", "&Pi;"}, // 30
        {u"\u00AC", "&not;"}, // 31
        {u"\u00F5", "&otilde;"}, // 32
        {u"\u0192", "&fnof;"}, // 33
        {u"\u03A6", "&Phi;"}, // 34
        {u"\u00EF", "&iuml;"}, // 35
        {u"\u00CD", "&Iacute;"}, // 36
        {u"\u00D1", "&Ntilde;"}, // 37
        {u"\u21D3", "&dArr;"}, // 38
        {u"\u201C", "&ldquo;"}, // 39
        {u"\u00DA", "&Uacute;"}, // 40
        {u"\u0396", "&Zeta;"}, // 41
        {u"\u201E", "&bdquo;"}, // 42
        {u"\u03D2", "&upsih;"}, // 43
        {u"\u00BE", "&frac34;"}, // 44
        {u"\u201A", "&sbquo;"}, // 45
        {u"\u2019", "&rsquo;"}, // 46
        {u"\u00ED", "&iacute;"}, // 47
        {u"\u21D1", "&uArr;"}, // 48
        {u"\u00D7", "&times;"}, // 49
        {u"\u00AF", "&macr;"}, // 50
        {u"\u203A", "&rsaquo;"}, // 51
        {u"\u00EE", "&icirc;"}, // 52
        {u"\u00D5", "&Otilde;"}, // 53
        {u"\u0178", "&Yuml;"}, // 54
        {u"\u039C", "&Mu;"}, // 55
        {u"\u00DE", "&THORN;"}, // 56
        {u"\u00CB", "&Euml;"}, // 57
        {u"\u00FB", "&ucirc;"}, // 58
        {u"\u00DF", "&szlig;"}, // 59
        {u"\u2308", "&lceil;"}, // 60
        {u"\u21D4", "&hArr;"}, // 61
        {u"\u00B9", "&sup1;"}, // 62
        {u"\u00A4", "&curren;"}, // 63
        {u"\u03BE", "&xi;"}, // 64
        {u"\u00C5", "&Aring;"}, // 65
        {u"\u03A1", "&Rho;"}, // 66
        {u"\u03B6", "&zeta;"}, // 67
        {u"\u00FE", "&thorn;"}, // 68
        {u"\u0398", "&Theta;"}, // 69
        {u"\u2191", "&uarr;"}, // 70
        {u"\u0392", "&Beta;"}, // 71
        {u"\u0393", "&Gamma;"}, // 72
        {u"\u00D3", "&Oacute;"}, // 73
        {u"\u2200", "&forall;"}, // 74
        {u"\u220F", "&prod;"}, // 75
        {u"\u00E0", "&agrave;"}, // 76
        {u"\u0397", "&Eta;"}, // 77
        {u"\u0399", "&Iota;"}, // 78
        {u"\u00E8", "&egrave;"}, // 79
        {u"\u03A4", "&Tau;"}, // 80
        {u"\u039D", "&Nu;"}, // 81
        {u"\u00EA", "&ecirc;"}, // 82
        {u"\u2014", "&mdash;"}, // 83
        {u"\u00C8", "&Egrave;"}, // 84
        {u"\u00E5", "&aring;"}, // 85
        {u"\u00C1", "&Aacute;"}, // 86
        {u"\u00FF", "&yuml;"}, // 87
        {u"\u00F4", "&ocirc;"}, // 88
        {u"\u03C6", "&phi;"}, // 89
        {u"\u2295", "&oplus;"}, // 90
        {u"\u02DC", "&tilde;"}, // 91
        {u"\u2211", "&sum;"}, // 92
        {u"\u00A6", "&brvbar;"}, // 93
        {u"\u2227", "&and;"}, // 94
        {u"\u2245", "&cong;"}, // 95
        {u"\u00E4", "&auml;"}, // 96
        {u"\u22C5", "&sdot;"}, // 97
        {u"\u25CA", "&loz;"}, // 98
        {u"\u00D2", "&Ograve;"}, // 99
        {u"\u2260", "&ne;"}, // 100
        {u"\u2207", "&nabla;"}, // 101
        {u"\u00D6", "&Ouml;"}, // 102
        {u"\u2018", "&lsquo;"}, // 103
        {u"\u039B", "&Lambda;"}, // 104
        {u"\u03C3", "&sigma;"}, // 105
        {u"\u03A9", "&Omega;"}, // 106
        {u"\u03C2", "&sigmaf;"}, // 107
        {u"\u2665", "&hearts;"}, // 108
        {u"\u00F1", "&ntilde;"}, // 109
        {u"\u2021", "&Dagger;"}, // 110
        {u"\u00C7", "&Ccedil;"}, // 111
        {u"\u00AB", "&laquo;"}, // 112
        {u"\u03C8", "&psi;"}, // 113
        {u"\u2022", "&bull;"}, // 114
        {u"\u00B3", "&sup3;"}, // 115
        {u"\u2033", "&Prime;"}, // 116
        {u"\u2013", "&ndash;"}, // 117
        {u"\u03C0", "&pi;"}, // 118
        {u"\u2286", "&sube;"}, // 119
        {u"\u00C0", "&Agrave;"}, // 120
        {u"\u00E2", "&acirc;"}, // 121
        {u"\u03BF", "&omicron;"}, // 122
        {u"\u2663", "&clubs;"}, // 123
        {u"\u2287", "&supe;"}, // 124
        {u"\u03C9", "&omega;"}, // 125
        {u"\u2020", "&dagger;"}, // 126
        {u"\u00A5", "&yen;"}, // 127
        {u"\u22A5", "&perp;"}, // 128
        {u"\u03C1", "&rho;"}, // 129
        {u"\u230B", "&rfloor;"}, // 130
        {u"\u00FC", "&uuml;"}, // 131
        {u"\u03B4", "&delta;"}, // 132
        {u"\u00BC", "&frac14;"}, // 133
        {u"\u2212", "&minus;"}, // 134
        {u"\u00FD", "&yacute;"}, // 135
        {u"\u2229", "&cap;"}, // 136
        {u"\u222A", "&cup;"}, // 137
        {u"\u00D9", "&Ugrave;"}, // 138
        {u"\u00E1", "&aacute;"}, // 139
        {u"\u00C9", "&Eacute;"}, // 140
        {u"\u03B2", "&beta;"}, // 141
        {u"\u00C3", "&Atilde;"}, // 142
        {u"\u00B1", "&plusmn;"}, // 143
        {u"\u2283", "&sup;"}, // 144
        {u"\u00BF", "&iquest;"}, // 145
        {u"\u00CF", "&Iuml;"}, // 146
        {u"\u03C5", "&upsilon;"}, // 147
        {u"\u00F0", "&eth;"}, // 148
        {u"\u00BD", "&frac12;"}, // 149
        {u"\u00FA", "&uacute;"}, // 150
        {u"\u00CE", "&Icirc;"}, // 151
        {u"\u203E", "&oline;"}, // 152
        {u"\u2194", "&harr;"}, // 153
        {u"\u02C6", "&circ;"}, // 154
        {u"\u201D", "&rdquo;"}, // 155
        {u"\u039F", "&Omicron;"}, // 156
        {u"\u03B3", "&gamma;"}, // 157
        {u"\u03B9", "&iota;"}, // 158
        {u"\u00C4", "&Auml;"}, // 159
        {u"\u2122", "&trade;"}, // 160
        {u"\u2192", "&rarr;"}, // 161
        {u"\u00EC", "&igrave;"}, // 162
        {u"\u00D4", "&Ocirc;"}, // 163
        {u"\u223C", "&sim;"}, // 164
        {u"\u21D0", "&lArr;"}, // 165
        {u"\u00B4", "&acute;"}, // 166
        {u"\u00F8", "&oslash;"}, // 167
        {u"\u03BB", "&lambda;"}, // 168
        {u"\u2190", "&larr;"}, // 169
        {u"\u00DC", "&Uuml;"}, // 170
        {u"\u2209", "&notin;"}, // 171
        {u"\u03B7", "&eta;"}, // 172
        {u"\u2030", "&permil;"}, // 173
        {u"\u00D8", "&Oslash;"}, // 174
        {u"\u221A", "&radic;"}, // 175
        {u"\u00D0", "&ETH;"}, // 176
        {u"\u00B0", "&deg;"}, // 177
        {u"\u0153", "&oelig;"}, // 178
        {u"\u00C2", "&Acirc;"}, // 179
        {u"\u00F9", "&ugrave;"}, // 180
        {u"\u230A", "&lfloor;"}, // 181
        {u"\u2261", "&equiv;"}, // 182
        {u"\u221D", "&prop;"}, // 183
        {u"\u00BA", "&ordm;"}, // 184
        {u"\u00DB", "&Ucirc;"}, // 185
        {u"\u2309", "&rceil;"}, // 186
        {u"\u220B", "&ni;"}, // 187
        {u"\u00C6", "&AElig;"}, // 188
        {u"\u03BA", "&kappa;"}, // 189
        {u"\u00F2", "&ograve;"}, // 190
        {u"\u2217", "&lowast;"}, // 191
        {u"\u0160", "&Scaron;"}, // 192
        {u"\u00B8", "&cedil;"}, // 193
        {u"\u00AA", "&ordf;"}, // 194
        {u"\u2193", "&darr;"}, // 195
        {u"\u00B5", "&micro;"}, // 196
        {u"\u03A7", "&Chi;"}, // 197
        {u"\u0391", "&Alpha;"}, // 198
        {u"\u2228", "&or;"}, // 199
        {u"\u00A3", "&pound;"}, // 200
        {u"\u2205", "&empty;"}, // 201
        {u"\u00DD", "&Yacute;"}, // 202
        {u"\u00A2", "&cent;"}, // 203
        {u"\u03D1", "&thetasym;"}, // 204
        {u"\u03C7", "&chi;"}, // 205
        {u"\u2026", "&hellip;"}, // 206
        {u"\u0161", "&scaron;"}, // 207
        {u"\u00E7", "&ccedil;"}, // 208
        {u"\u221E", "&infin;"}, // 209
        {u"\u00A8", "&uml;"}, // 210
        {u"\u00F7", "&divide;"}, // 211
        {u"\u00A7", "&sect;"}, // 212
        {u"\u2202", "&part;"}, // 213
        {u"\u00E9", "&eacute;"}, // 214
        {u"\u03BC", "&mu;"}, // 215
        {u"\u2264", "&le;"}, // 216
        {u"\u2248", "&asymp;"}, // 217
        {u"\u2039", "&lsaquo;"}, // 218
        {u"\u2032", "&prime;"}, // 219
        {u"\u03A8", "&Psi;"}, // 220
        {u"\u039E", "&Xi;"}, // 221
        {u"\u03B5", "&epsilon;"}, // 222
        {u"\u00B2", "&sup2;"}, // 223
        {u"\u03C4", "&tau;"}, // 224
        {u"\u2203", "&exist;"}, // 225
        {u"\u00B6", "&para;"}, // 226
        {u"\u2234", "&there4;"}, // 227
        {u"\u222B", "&int;"}, // 228
        {u"\u00EB", "&euml;"}, // 229
        {u"\u21B5", "&crarr;"}, // 230
        {u"\u2297", "&otimes;"}, // 231
        {u"\u21D2", "&rArr;"}, // 232
        {u"\u03A3", "&Sigma;"}, // 233
        {u"\u2660", "&spades;"}, // 234
        {u"\u2220", "&ang;"}, // 235
        {u"u\u0308", "&uuml;"}, // 236
        {u" ", "&nbsp;"}, // 237
};

} // namespace

// The one shared list behind both accessors; it stays empty until getEntityPairs fills it.
QList<TesseraHTMLExporter::Pair> &TesseraHTMLExporter::entityPairs()
{
    static QList<Pair> pairs;
    return pairs;
}

// A read-only view of the shared list; callers that need it filled call getEntityPairs first, as
// the encoders do.
const QList<TesseraHTMLExporter::Pair> &TesseraHTMLExporter::EntityPairs()
{
    return entityPairs();
}

void TesseraHTMLExporter::getEntityPairs()
{
    QList<Pair> &pairs = entityPairs();
    // Fills only once: a non-empty list means the rows are already in it, so repeated calls cost a
    // single check.
    if (!pairs.isEmpty()) {
        return;
    }
    // The list keeps the rows' order, which the encoder's lookup relies on to leave out the first
    // and last rows by position.
    pairs.reserve(int(std::size(kEntityRows)));
    for (const EntityRow &row : kEntityRows) {
        pairs.append(Pair{QString::fromUtf16(row.character), QString::fromLatin1(row.entity)});
    }
}

namespace {

// The encoder's view of the table: rows 1 up to the one before the last
// (the ampersand and the plain space are not replaced). No key starts with
// the first character of another and no entity text contains a key, so one
// left-to-right pass gives what replacing row after row would give.
struct EncodeLookup {
    QHash<char32_t, QString> single;                // keys of one character
    std::vector<TesseraHTMLExporter::Pair> longer;  // keys of several (decomposed ü)
    // Indexed by ASCII code: true for the characters that may start a replacement, so every other
    // ASCII character is passed over with one array read.
    std::array<bool, 128> asciiStop{};              // ASCII characters worth a look
};

const EncodeLookup &encodeLookup()
{
    // Built on first use and kept for the program's life from whatever the shared list holds then;
    // had the list still been empty, no named entity would ever be written.
    static const EncodeLookup lookup = [] {
        EncodeLookup built;
        // A space is stopped at so that a run of two spaces can become a space and a no-break
        // entity.
        built.asciiStop[' '] = true;
        built.asciiStop[127] = true; // written as a reference like all above 126
        const auto &pairs = TesseraHTMLExporter::EntityPairs();
        // i starts at 1 and stops before the last row, leaving out the ampersand and the plain
        // space.
        for (qsizetype i = 1; i + 1 < pairs.size(); ++i) {
            const auto &pair = pairs.at(i);
            const QList<uint> codes = pair.Left.toUcs4();
            // A row with empty text is skipped, so no empty key can match at every position.
            if (codes.isEmpty()) {
                continue;
            }
            // One code point, even one made of a surrogate pair, goes to the hash; longer keys go
            // to the list that is tried by prefix.
            if (codes.size() == 1) {
                built.single.insert(char32_t(codes.first()), pair.Right);
            } else {
                built.longer.push_back(pair);
            }
            // Only the first character of a key marks an ASCII stop; for the decomposed ü that is
            // u, so every u is looked at and passes unchanged when no diaeresis follows it.
            if (codes.first() < 128) {
                built.asciiStop[codes.first()] = true;
            }
        }
        return built;
    }();
    return lookup;
}

// Writes a decimal numeric reference, e.g. code 20013 becomes &#20013;.
void appendReference(QString &out, char32_t code)
{
    out += QLatin1String("&#");
    out += QString::number(uint(code));
    out += QLatin1Char(';');
}

// Appends the encoding of text to out; the table must be filled.
void encodeInto(QString &out, QStringView text)
{
    const EncodeLookup &lookup = encodeLookup();
    const qsizetype size = text.size();
    qsizetype runStart = 0; // start of the characters that pass unchanged
    qsizetype i = 0;
    while (i < size) {
        const char16_t unit = text[i].unicode();
        // The fast path: an ASCII character that no key starts with stays in the current run,
        // which is later copied in one append.
        if (unit < 128 && !lookup.asciiStop[unit]) {
            ++i;
            continue;
        }

        QString replacement;
        qsizetype consumed = 0;
        // Keys of several characters are tried first, so u followed by U+0308 becomes &uuml;
        // rather than u and &#776;.
        const QStringView rest = text.mid(i);
        for (const auto &pair : lookup.longer) {
            if (rest.startsWith(pair.Left)) {
                replacement = pair.Right;
                consumed = pair.Left.size();
                break;
            }
        }
        // Spaces pair off from the left: "a   b" with three spaces gives "a &nbsp; b", since the
        // third space has no second one after it.
        if (consumed == 0 && unit == u' ') {
            if (i + 1 < size && text[i + 1] == u' ') {
                replacement = QStringLiteral(" &nbsp;");
                consumed = 2;
            }
        } else if (consumed == 0) {
            // A surrogate pair is joined into one code point and consumed as two units, e.g. the
            // pair for U+1F600 gives &#128512;.
            char32_t code = unit;
            qsizetype length = 1;
            if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
                length = 2;
            } else if (QChar::isSurrogate(unit)) {
                // A lone half of a pair is no character; a reference to it
                // would be invalid markup.
                code = QChar::ReplacementCharacter;
            }
            // A named entity wins over a numeric reference; code 127 and any code above 126
            // without a name become &#N;, so a lone surrogate becomes &#65533;.
            const auto found = lookup.single.constFind(code);
            if (found != lookup.single.constEnd()) {
                replacement = *found;
                consumed = length;
            } else if (code > 126) {
                appendReference(replacement, code);
                consumed = length;
            }
        }

        // Reached for a stopped ASCII character with no replacement, such as a u without a
        // diaeresis or a single space; it stays inside the run.
        if (consumed == 0) {
            ++i; // an ASCII character that stays after all
            continue;
        }
        // The unchanged run before the match is flushed first and then the replacement, so the
        // output keeps the input's order.
        out.append(text.mid(runStart, i - runStart));
        out.append(replacement);
        i += consumed;
        runStart = i;
    }
    // Copies the run left after the last replacement; with no replacement at all this is the whole
    // text.
    out.append(text.mid(runStart));
}

} // namespace

// Scanned by hand rather than with a regular expression, which gives up on
// text holding a lone surrogate.
qsizetype TesseraHTMLExporter::FindTag(QStringView text, qsizetype from, qsizetype &end)
{
    // Returns the position of the next tag's "<" at or after from and sets end to one past its
    // ">"; end is left untouched when -1 comes back.
    qsizetype open = text.indexOf(u'<', from);
    while (open >= 0) {
        qsizetype i = open + 1;
        // Scans to the next bracket of either kind: a "<" met before any ">" means the earlier "<"
        // opened nothing.
        while (i < text.size() && text[i] != u'<' && text[i] != u'>') {
            ++i;
        }
        // With no bracket left, no tag can close, so the rest of the text holds none.
        if (i == text.size()) {
            return -1;
        }
        // "<>" is not a tag: at least one character must stand between the brackets.
        if (text[i] == u'>' && i > open + 1) {
            end = i + 1;
            return open;
        }
        // A new "<" becomes the candidate at once, and after an empty "<>" the search goes on past
        // the ">"; e.g. "a < b <i>" returns the "<" of <i>, and "x<>y" returns -1.
        open = text[i] == u'<' ? i : text.indexOf(u'<', i + 1);
    }
    return -1;
}

// Encodes all of the text, tags included, so "<b>" becomes "&lt;b&gt;".
QString TesseraHTMLExporter::HTMLEntityEncode(const QString &text)
{
    getEntityPairs();
    QString out;
    // Reserves one eighth more than the input to leave room for growth; a longer output still
    // grows the string as needed.
    out.reserve(text.size() + text.size() / 8);
    encodeInto(out, text);
    return out;
}

// Tags found by FindTag are copied as they stand and only the text between them is encoded, e.g.
// "<b>ü</b>" gives "<b>&uuml;</b>".
QString TesseraHTMLExporter::HTMLEntityEncodeSkipTags(const QString &markup)
{
    getEntityPairs();
    QString out;
    out.reserve(markup.size() + markup.size() / 8);
    const QStringView whole(markup);
    qsizetype position = 0;
    qsizetype end = 0;
    // position marks the end of the last tag copied; each search starts there, so tags are found
    // left to right without overlap.
    for (qsizetype start = FindTag(whole, 0, end); start >= 0; start = FindTag(whole, position, end)) {
        if (position < start) {
            encodeInto(out, whole.mid(position, start - position));
        }
        out.append(whole.mid(start, end - start));
        position = end;
    }
    // Encodes the text after the last tag, or all of it when there is none, including a "<" that
    // never closed, which becomes &lt;.
    if (position < whole.size()) {
        encodeInto(out, whole.mid(position));
    }
    return out;
}

QString TesseraHTMLExporter::StripTags(const QString &markup)
{
    // Removing a tag can close a new one around the gap ("<<b>b>"), so the
    // removal goes on until no tag is left. Done in one pass: a ">" closes a
    // tag exactly when the last "<" or ">" kept so far is a "<" with text
    // after it; then everything from that "<" goes.
    QString out;
    out.reserve(markup.size());
    std::vector<qsizetype> brackets; // positions in out of the kept "<" and ">"
    for (const QChar c : markup) {
        // A closing ">" deletes everything from the matching "<", so an earlier "<" becomes the
        // last bracket again and may close on a later ">"; "<<b>b>" thus becomes empty, while "<>"
        // and a lone ">" are kept as text.
        if (c == u'>' && !brackets.empty() && out.at(brackets.back()) == u'<'
            && brackets.back() + 1 < out.size()) {
            out.truncate(brackets.back());
            brackets.pop_back();
            continue;
        }
        // Every kept bracket is recorded, a ">" too, so a ">" between a "<" and a later ">" keeps
        // them from pairing: in "<>x>" nothing is removed.
        if (c == u'<' || c == u'>') {
            brackets.push_back(out.size());
        }
        out.append(c);
    }
    return out;
}

// Escapes the five characters that could end a quoted attribute value or start markup; it needs no
// entity table, and every other character, including those above 126, passes unchanged.
QString TesseraHTMLExporter::AttributeEncode(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        // The apostrophe is written as the numeric &#39; rather than as a named entity.
        case '\'':
            out += QLatin1String("&#39;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}
