#pragma once

#include "support/PageSettled.h"
#include "support/SyntaxEditorProbe.h"

#include <QWebEngineView>
#include <QtTest>

// A code editor on its real page for engine tests: Show() opens it and waits
// until it is ready; the rest reads the page and finds where to click.
struct SyntaxEditorPageFixture {
    static constexpr int kLoadTimeoutMs = 30000;

    SyntaxEditorProbe Editor;

    bool Show(const QSize &size)
    {
        Editor.resize(size);
        Editor.show();
        return QTest::qWaitFor([this] { return Editor.isReady(); }, kLoadTimeoutMs);
    }
    // The page's answer as text, or "<no answer>", waited for as long as
    // the page itself (see EditorPageFixture::Eval).
    QString Eval(const QString &script) { return EvaluateLater(Editor, script, kLoadTimeoutMs); }
    // Where the page takes mouse and drag input.
    QWidget *Input()
    {
        QWebEngineView *view = Editor.WebView();
        return view->focusProxy() ? view->focusProxy() : view;
    }
    // The point a script answers as "x,y", in the view.
    QPoint Point(const QString &script)
    {
        const QStringList xy = Eval(script).split(QLatin1Char(','));
        return xy.size() == 2 ? QPoint(xy.at(0).toInt(), xy.at(1).toInt()) : QPoint();
    }
    // The middle of the element a script names.
    QPoint Center(const QString &element)
    {
        return Point(QStringLiteral("var r = ") + element
                     + QStringLiteral(".getBoundingClientRect();"
                                      "Math.round(r.left + r.width / 2) + ',' + "
                                      "Math.round(r.top + r.height / 2);"));
    }
    // Waits until the page has been handed the input events sent before (a
    // Shift key sent after them, which it sees last), has run the tasks they
    // set, and its reports have reached the editor: a report of its own
    // comes after them.
    bool HandedInput()
    {
        if (!PageSettled::handedInput(Editor.WebView(), [this](const QString &script) { return Eval(script); },
                                      kLoadTimeoutMs)) {
            return false;
        }
        static int lastMark = 0;
        const QString mark = QString::number(++lastMark);
        Editor.ExecuteJavaScript(QStringLiteral("setTimeout(function () {"
                                                " triggerServerEvent('probeSettled', [%1]); }, 0);")
                                     .arg(mark));
        return QTest::qWaitFor(
            [&] { return Editor.Events.contains(QStringLiteral("Settled [") + mark + QLatin1Char(']')); },
            kLoadTimeoutMs);
    }
    // Page errors, console errors and bad packets, which the editor drops.
    QStringList Problems() const { return Editor.Problems(); }
};
