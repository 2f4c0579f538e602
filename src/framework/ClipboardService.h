#pragma once

#include <QString>
#include <memory>
#include <optional>

// The system clipboard as the editors read and fill it: plain text with an
// optional HTML form beside it. The default talks to the desktop's
// clipboard; a test installs one of its own.
class ClipboardService
{
public:
    struct Content {
        QString Text;
        // The HTML form, when the clipboard holds one.
        std::optional<QString> HTML;
    };

    virtual ~ClipboardService() = default;

    static ClipboardService &Current();
    // Null returns to the desktop's clipboard.
    static void Install(std::unique_ptr<ClipboardService> service);

    virtual Content Read();
    // Replaces what the clipboard holds with both forms at once.
    virtual void Write(const QString &text, const QString &html);
    // Replaces what the clipboard holds with plain text alone.
    virtual void WriteText(const QString &text);
};
