// Colour texts read and written: web notation in, every notation out.
#include "FuzzInput.h"
#include "webhost/TesseraColors.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    // The same text goes through both readers, and whatever each makes of it is written in all
    // three notations.
    for (const Color &color : {TesseraColors::FromHex(text), TesseraColors::FromRGBAString(text)}) {
        TesseraColors::toHex(color);
        TesseraColors::toHex8(color);
        TesseraColors::toRGBAStringWeb(color);
    }
    // The first four bytes, in the host's byte order, become a colour value, which is written out
    // and read back in hex and web notation.
    if (size >= 4) {
        quint32 value = 0;
        std::memcpy(&value, data, 4);
        const Color color = Color::FromValue(value);
        TesseraColors::FromHex(TesseraColors::toHex8(color));
        TesseraColors::FromRGBAString(TesseraColors::toRGBAStringWeb(color));
    }
    return 0;
}
