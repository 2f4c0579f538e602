#pragma once

#include "editor/TesseraEditor.h"
#include "support/PageScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// A page editor on its real page, named as the main window names it, for
// engine tests: Show() opens it and waits until it is ready.
struct EditorPageFixture {
    static constexpr int kLoadTimeoutMs = 60000;

    TesseraEditor Editor;
    bool Ready = false;

    EditorPageFixture()
    {
        Editor.SetName(QStringLiteral("TesseraEditor1"));
        Editor.resize(900, 500);
        QObject::connect(&Editor, &TesseraEditor::ready, [this] { Ready = true; });
    }
    bool Show()
    {
        Editor.show();
        return QTest::qWaitFor([this] { return Ready; }, kLoadTimeoutMs);
    }
    // The page's answer as text, or "<no answer>". A test waits for the
    // answer as long as for the page itself, and without the program's own
    // wait, which a test's dialogs stop at once: a loaded machine can keep a
    // page that rebuilds its editor busy past the program's bound.
    QString Eval(const QString &script) { return EvaluateLater(Editor, script, kLoadTimeoutMs); }
    // How many elements match the jQuery selector.
    QString Count(const QString &selector)
    {
        return Eval(QStringLiteral("$('") + selector + QStringLiteral("').length"));
    }
    // The point in the view dx, dy inside the box of the first element that
    // matches the jQuery selector.
    QPoint PointAt(const QString &selector, int dx, int dy)
    {
        const QJsonArray box =
            QJsonDocument::fromJson(Eval(QStringLiteral("(function (r) {"
                                                         "  return JSON.stringify([r.left, r.top]);"
                                                         "})($('")
                                         + selector
                                         + QStringLiteral("')[0].getBoundingClientRect());"))
                                        .toUtf8())
                .array();
        return QPoint(qRound(box.at(0).toDouble()) + dx, qRound(box.at(1).toDouble()) + dy);
    }
};
