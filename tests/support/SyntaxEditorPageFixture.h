#pragma once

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
    // The page's answer as text, or "<no answer>".
    QString Eval(const QString &script)
    {
        return Editor.ExecuteJavaScriptSync(script).value_or(QStringLiteral("<no answer>"));
    }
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
    // Page errors, console errors and bad packets, which the editor drops.
    QStringList Problems() const { return Editor.Problems(); }
};
