// The page editor's bridge: every packet its page could send, through the
// base control's reading to the editor's own handler.
#include "FuzzBridge.h"
#include "editor/TesseraEditor.h"

namespace {

const QStringList kNames = {
    QStringLiteral("onChange"),        QStringLiteral("onViewChange"),
    QStringLiteral("onSelChange"),     QStringLiteral("onSave"),
    QStringLiteral("customButtonAction"), QStringLiteral("customSubmenu"),
    QStringLiteral("consolelog"),      QStringLiteral("consolewarn"),
    QStringLiteral("consoleerror"),    QStringLiteral("exception"),
    QStringLiteral("resize"),          QStringLiteral("bodyBlur"),
    QStringLiteral("bodyFocus"),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzBridge::Send(FuzzBridge::Ready<TesseraEditor>(), FuzzBridge::Packet(kNames, data, size));
    return 0;
}
