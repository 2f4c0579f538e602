/*
 * Stands in for the clipboard service. Install gives the service ownership and returns a raw
 * pointer. Read counts its calls and answers Held, and each write replaces Held and is logged in
 * Writes.
 */
#include "support/TestClipboard.h"

TestClipboard *TestClipboard::Install()
{
    auto clipboard = std::make_unique<TestClipboard>();
    TestClipboard *result = clipboard.get();
    ClipboardService::Install(std::move(clipboard));
    return result;
}

ClipboardService::Content TestClipboard::Read()
{
    ++Reads;
    return Held;
}

void TestClipboard::Write(const QString &text, const QString &html)
{
    Held = Content{text, html};
    Writes.append(Held);
}

void TestClipboard::WriteText(const QString &text)
{
    Held = Content{text, std::nullopt};
    Writes.append(Held);
}
