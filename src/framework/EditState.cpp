/*
 * Turns a control's abilities into the set of Edit menu item names that would act, and reads a
 * page's JSON answer into such a state; FromPage fills three flags and Select All, and leaves
 * CanPaste false.
 */
#include "framework/EditState.h"

#include <QJsonArray>
#include <QJsonDocument>

QSet<QString> EditState::Items() const
{
    QSet<QString> items;
    if (Editable && CanUndo) {
        items << QStringLiteral("EditUndo");
    }
    if (Editable && Selected) {
        items << QStringLiteral("EditCut") << QStringLiteral("EditClear");
    }
    if (Selected) {
        items << QStringLiteral("EditCopy");
    }
    if (Editable && CanPaste) {
        items << QStringLiteral("EditPaste");
    }
    if (CanSelectAll) {
        items << QStringLiteral("EditSelectAll");
    }
    return items;
}

std::optional<EditState> EditState::FromPage(const QString &answer)
{
    // Malformed text or a JSON object gives an empty array here, which the size check then
    // rejects.
    const QJsonArray values = QJsonDocument::fromJson(answer.toUtf8()).array();
    if (values.size() != 3 || !values.at(0).isBool() || !values.at(1).isBool()
        || !values.at(2).isBool()) {
        return std::nullopt;
    }
    EditState state;
    state.Editable = values.at(0).toBool();
    state.Selected = values.at(1).toBool();
    state.CanUndo = values.at(2).toBool();
    state.CanSelectAll = true;
    return state;
}
