// The code editor's breakpoints and annotations.
#include "codeeditor/TesseraSyntaxEditor.h"

// ---- Breakpoints

void TesseraSyntaxEditor::AddBreakpoint(qint64 row)
{
    // Before the page is ready the call does nothing at all, so the page and the local list are
    // updated together or not at all.
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.getSession().setBreakpoint(") + QString::number(row)
                  + QStringLiteral(");"),
              false);
    // The local list changes here too, because IsBreakpoint answers from mBreakpoints and never
    // asks the page.
    InternalAddBreakpoint(row);
}

void TesseraSyntaxEditor::RemoveBreakpoint(qint64 row)
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.getSession().clearBreakpoint(") + QString::number(row)
                  + QStringLiteral(");"),
              false);
    InternalRemoveBreakpoint(row);
}

void TesseraSyntaxEditor::ClearBreakpoints()
{
    if (!isReady()) {
        return;
    }
    ExecuteJS(QStringLiteral("window.editor.getSession().clearBreakpoints();"), false);
    InternalClearBreakpoints();
}

// This reads only the local list, which is fed by the calls above and by the page's
// "addBreakpoint" and "clearBreakpoint" reports.
bool TesseraSyntaxEditor::IsBreakpoint(qint64 row) const
{
    return mBreakpoints.contains(row);
}

void TesseraSyntaxEditor::InternalAddBreakpoint(qint64 row)
{
    // Each row is kept only once. A row added through AddBreakpoint can also come back from the
    // page's "addBreakpoint" report, and without this check it would be listed twice.
    if (!IsBreakpoint(row)) {
        mBreakpoints.append(row);
    }
}

void TesseraSyntaxEditor::InternalRemoveBreakpoint(qint64 row)
{
    // removeOne drops only the first match, which is enough because the list holds each row once.
    // A row that is not in the list is ignored.
    mBreakpoints.removeOne(row);
}

void TesseraSyntaxEditor::InternalClearBreakpoints()
{
    mBreakpoints.clear();
}

// ---- Annotations

void TesseraSyntaxEditor::AddAnnotation(qint64 row, const QString &text, AnnotationTypes type)
{
    // There is no duplicate check, so two annotations on the same row are both kept and both sent.
    // The type is stored as its script string.
    Annotations.append({row, text, AnnotationTypeToString(type)});
    UpdateAnnotations();
}

void TesseraSyntaxEditor::RemoveAnnotation(qint64 row)
{
    // Only the first annotation on that row is removed, and any others on it stay. The whole list
    // is sent again even when nothing matched.
    for (qsizetype i = 0; i < Annotations.size(); ++i) {
        if (Annotations.at(i).Row == row) {
            Annotations.removeAt(i);
            break;
        }
    }
    UpdateAnnotations();
}

void TesseraSyntaxEditor::ClearAnnotations()
{
    // The page is cleared with its own call rather than by sending an empty list through
    // UpdateAnnotations.
    Annotations.clear();
    ExecuteJS(QStringLiteral("window.editor.getSession().clearAnnotations();"), false);
}

// The page learns of annotations only once it is ready; until then the list
// waits for the next change.
void TesseraSyntaxEditor::UpdateAnnotations()
{
    ExecuteWhenReady(QStringLiteral("window.editor.getSession().setAnnotations(")
                     + AnnotationsToString() + QStringLiteral(");"));
}

QString TesseraSyntaxEditor::AnnotationsToString() const
{
    // This builds a script array literal by joining the pieces with spaces. For example, one Info
    // annotation on row 3 with text x gives "[ { row: 3, column: 1, text: 'x', type: 'info' } ]".
    // The text is escaped because it sits inside single quotes.
    QStringList items{QStringLiteral("[")};
    for (qsizetype i = 0; i < Annotations.size(); ++i) {
        const Annotation &entry = Annotations.at(i);
        items << QStringLiteral("{") << QStringLiteral("row: ") + QString::number(entry.Row) + ','
              << QStringLiteral("column: 1,")
              << QStringLiteral("text: '") + EscapeString(entry.Text) + QStringLiteral("',")
              << QStringLiteral("type: '") + entry.Type + '\'' << QStringLiteral("}");
        // Commas go only between entries, so the last entry has none after it.
        if (i + 1 < Annotations.size()) {
            items << QStringLiteral(",");
        }
    }
    items << QStringLiteral("]");
    return items.join(QLatin1Char(' '));
}

QString TesseraSyntaxEditor::AnnotationTypeToString(AnnotationTypes type)
{
    switch (type) {
    case AnnotationTypes::Info:
        return QStringLiteral("info");
    case AnnotationTypes::Warning:
        return QStringLiteral("warning");
    case AnnotationTypes::Error:
        return QStringLiteral("error");
    }
    // A value outside the three handled enumerators gives an empty string, which is then sent as
    // type ''.
    return {};
}
