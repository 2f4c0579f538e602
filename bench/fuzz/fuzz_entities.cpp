// Entity encoding, with and without the markup's tags, and tag stripping.
#include "FuzzInput.h"
#include "webhost/TesseraHTMLExporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    TesseraHTMLExporter::HTMLEntityEncode(text);
    TesseraHTMLExporter::HTMLEntityEncodeSkipTags(text);
    TesseraHTMLExporter::StripTags(text);
    qsizetype end = 0;
    for (qsizetype at = TesseraHTMLExporter::FindTag(text, 0, end); at >= 0;
         at = TesseraHTMLExporter::FindTag(text, end, end)) {
    }
    return 0;
}
