// Dividing a document into title, style sheet and body, and composing one
// back from the parts.
#include "FuzzInput.h"
#include "windows/PageDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    const PageDocument::Parts parts = PageDocument::Divide(text);
    const QString composed = PageDocument::Compose(true, parts.Title.value_or(QString()),
                                                   parts.StyleSheet.value_or(QString()), parts.Body);
    PageDocument::Divide(composed);
    PageDocument::Compose(false, QString(), QString(), parts.Body);
    return 0;
}
