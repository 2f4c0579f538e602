// The code editor's breakpoints and annotations.
#include "codeeditor/TesseraSyntaxEditor.h"

bool TesseraSyntaxEditor::IsBreakpoint(qint64 row) const
{
    return mBreakpoints.contains(row);
}

void TesseraSyntaxEditor::InternalAddBreakpoint(qint64 row)
{
    if (!IsBreakpoint(row)) {
        mBreakpoints.append(row);
    }
}

void TesseraSyntaxEditor::InternalRemoveBreakpoint(qint64 row)
{
    mBreakpoints.removeOne(row);
}
