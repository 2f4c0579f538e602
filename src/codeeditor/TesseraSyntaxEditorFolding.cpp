// The code editor's folding: commands, and the folds read back from the page.
#include "codeeditor/TesseraSyntaxEditor.h"
#include "webhost/TesseraPacket.h"

#include <QScopeGuard>

void TesseraSyntaxEditor::Fold()
{
    ExecuteJS(QStringLiteral("editor.session.toggleFold(true);"), false);
}

void TesseraSyntaxEditor::Unfold()
{
    ExecuteJS(QStringLiteral("editor.session.toggleFold(false);"), false);
}

void TesseraSyntaxEditor::FoldAll()
{
    ExecuteJS(QStringLiteral("editor.session.foldAll();"), false);
}

void TesseraSyntaxEditor::UnfoldAll()
{
    ExecuteJS(QStringLiteral("editor.session.unfold();"), false);
}

std::optional<QList<TesseraSyntaxEditor::FoldRecord>> TesseraSyntaxEditor::GetFolds()
{
    const std::optional<QString> answer = ExecuteJavaScriptSync(QStringLiteral(
        "var folds = editor.session.getAllFolds();"
        "var result = [];"
        "folds.forEach(function(fold, index) {"
        "  result[index] = {start:fold.start,end:fold.end};"
        "});"
        "JSON.stringify(result);"));
    if (!answer) {
        return std::nullopt;
    }
    // Any answer that does not read as a list of folds gives none.
    const std::optional<JSON> folds = TesseraPacket::Parse(answer->toStdString());
    if (!folds || !folds->is_array() || folds->empty()) {
        return std::nullopt;
    }
    QList<FoldRecord> result;
    for (const JSON &fold : *folds) {
        if (!fold.is_object()) {
            return std::nullopt;
        }
        const auto start = IntegerMember(fold.value("start", JSON()), "row");
        const auto end = IntegerMember(fold.value("end", JSON()), "row");
        if (!start || !end) {
            return std::nullopt;
        }
        result.append({*start, *end + 1});
    }
    return result;
}

bool TesseraSyntaxEditor::IsRowFolded(qint64 row)
{
    // Reports that came in before the query are not the query's doing.
    HandleWaitingRequests();
    isCheckingFold = true;
    const auto clearFlag = qScopeGuard([this] { isCheckingFold = false; });
    const std::optional<QString> answer = ExecuteJavaScriptSync(
        QStringLiteral("editor.session.isRowFolded(") + QString::number(row)
        + QStringLiteral(") ? '1' : '0';"));
    // What the page sent while it answered is handled now, with the flag
    // still set, so its selection reports are dropped.
    HandleWaitingRequests();
    return answer == QStringLiteral("1");
}
