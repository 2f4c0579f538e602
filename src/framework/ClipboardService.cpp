/*
 * Holds one replaceable clipboard service, made on demand as the desktop-backed default, and reads
 * or writes the system clipboard as plain text with an optional HTML form.
 */
#include "framework/ClipboardService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

std::unique_ptr<ClipboardService> &installed()
{
    static std::unique_ptr<ClipboardService> service;
    return service;
}

} // namespace

ClipboardService &ClipboardService::Current()
{
    auto &service = installed();
    // Also after Install with null: the next call makes a fresh default.
    if (!service) {
        service = std::make_unique<ClipboardService>();
    }
    return *service;
}

void ClipboardService::Install(std::unique_ptr<ClipboardService> service)
{
    installed() = std::move(service);
}

ClipboardService::Content ClipboardService::Read()
{
    Content content;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // With no clipboard data the result is empty text and no HTML.
    if (!data) {
        return content;
    }
    content.Text = data->text();
    if (data->hasHtml()) {
        content.HTML = data->html();
    }
    return content;
}

void ClipboardService::Write(const QString &text, const QString &html)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    data->setHtml(html);
    // The clipboard takes ownership of the released data.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void ClipboardService::WriteText(const QString &text)
{
    // Replacing with plain text drops any HTML form held before.
    QGuiApplication::clipboard()->setText(text);
}
