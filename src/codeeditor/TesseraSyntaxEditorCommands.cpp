// The code editor's editing, navigation and selection commands.
#include "codeeditor/TesseraSyntaxEditor.h"

void TesseraSyntaxEditor::NavigateStart()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.navigateFileStart();"), false);
}
