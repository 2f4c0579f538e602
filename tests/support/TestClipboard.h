#pragma once

#include "framework/ClipboardService.h"

#include <QList>

// A clipboard held by the test: what Read answers is set by the test, and
// every Write is recorded and becomes what the next Read answers.
class TestClipboard : public ClipboardService
{
public:
    // Installs a new one as the current service and returns it; the
    // service owns it.
    static TestClipboard *Install();

    Content Held;
    QList<Content> Writes;
    int Reads = 0;

    Content Read() override;
    void Write(const QString &text, const QString &html) override;
    void WriteText(const QString &text) override;
};
