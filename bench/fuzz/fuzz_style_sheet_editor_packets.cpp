// The style-sheet editor's bridge: every packet its page could send,
// through the base control's reading to the editor's own handler.
#include "FuzzBridge.h"
#include "codeeditor/TesseraSyntaxEditor.h"

namespace {

const QStringList kNames = {
    QStringLiteral("change"),        QStringLiteral("historystate"),
    QStringLiteral("selectionstate"), QStringLiteral("seltextchange"),
    QStringLiteral("focus"),         QStringLiteral("blur"),
    QStringLiteral("focusShift"),    QStringLiteral("forCopy"),
    QStringLiteral("changeFold"),    QStringLiteral("addBreakpoint"),
    QStringLiteral("clearBreakpoint"), QStringLiteral("dragenter"),
    QStringLiteral("loadingfile"),   QStringLiteral("fileDrop"),
    QStringLiteral("fileDropPart"),  QStringLiteral("dropzoneclosed"),
    QStringLiteral("fileTooLarge"),
    QStringLiteral("isDirty"),       QStringLiteral("cursorPos"),
    QStringLiteral("exception"),     QStringLiteral("consolelog"),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzBridge::Send(FuzzBridge::Ready<TesseraSyntaxEditor>(), FuzzBridge::Packet(kNames, data, size));
    return 0;
}
