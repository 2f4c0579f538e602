#pragma once

#include "support/EditorPageFixture.h"
#include "support/PageScript.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QWebEngineView>
#include <QtTest>

// Real clicks and keys on a page editor's page, as a person gives them,
// and what the page shows afterwards. Selectors are jQuery's.
class EditorPageInput
{
public:
    explicit EditorPageInput(EditorPageFixture &page) : mPage(page) {}

    // The widget that takes the view's keys and mouse events.
    QWidget *Keys() const { return mPage.Editor.WebView()->focusProxy(); }

    // The editing area's content as the editor holds it, its own marks and
    // all (the content handed out for saving leaves them out).
    QString Contents() const { return mPage.Eval(QStringLiteral("editor.core.getContents(true);")); }

    // The point in the view of the first element the selector finds: its
    // left edge plus dx, and its top (or bottom) plus dy.
    QPoint PointAt(const QString &selector, int dx, int dy, bool fromBottom = false) const
    {
        const QJsonArray box =
            QJsonDocument::fromJson(
                mPage
                    .Eval(QStringLiteral("(function (r) { return JSON.stringify([r.left, r.top, r.bottom]);"
                                         "})($(%1)[0].getBoundingClientRect());")
                              .arg(ScriptLiteral(selector)))
                    .toUtf8())
                .array();
        return QPoint(qRound(box.at(0).toDouble()) + dx, qRound(box.at(fromBottom ? 2 : 1).toDouble()) + dy);
    }
    // A person clicks on what the page shows: blocks just put into the page
    // are laid out (content-visibility) only once a frame has been drawn, and
    // a click before that lands at the start of a block.
    void Click(const QPoint &at) const
    {
        mPage.Eval(QStringLiteral("window.__drawn = false; requestAnimationFrame(function () {"
                                  " requestAnimationFrame(function () { window.__drawn = true; }); });"));
        QTRY_COMPARE(mPage.Eval(QStringLiteral("String(window.__drawn)")), QStringLiteral("true"));
        QTest::mouseClick(Keys(), Qt::LeftButton, {}, at);
    }
    // A click just inside the start of an element.
    void ClickIn(const QString &selector) const { Click(PointAt(selector, 3, 8)); }
    // A click inside an element, then the caret to the end of its line
    // once the click has put it there.
    void ClickToEndOf(const QString &selector) const
    {
        ClickIn(selector);
        QTRY_COMPARE(mPage.Eval(QStringLiteral("String($(%1)[0].contains(getSelection().focusNode));")
                                    .arg(ScriptLiteral(selector))),
                     QStringLiteral("true"));
        QTest::keyClick(Keys(), Qt::Key_End);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(Keys(), key, modifiers);
    }
    // A toolbar button, then the entry of the list it opens when given.
    void PressButton(const QString &command, const QString &entry = QString()) const
    {
        Click(PointAt(QStringLiteral(".se-toolbar button[data-command='%1']").arg(command), 8, 8));
        if (entry.isEmpty()) {
            return;
        }
        const QString shown = QStringLiteral(".se-list-layer:visible button") + entry;
        QTRY_COMPARE(mPage.Eval(QStringLiteral("$(%1).length").arg(ScriptLiteral(shown))), QStringLiteral("1"));
        Click(PointAt(shown, 8, 8));
    }

    // Types text and waits until the editing area shows all of it; keys
    // reach the page in order, so whatever was pressed before has been
    // handled by then too.
    void Type(const QString &text) const
    {
        QTest::keyClicks(Keys(), text);
        QTRY_VERIFY2(shownText().contains(text), qPrintable(Contents()));
    }
    // The same into whatever field of the page has the focus, read by the
    // selector of that field.
    void TypeInto(const QString &field, const QString &text) const
    {
        QTest::keyClicks(Keys(), text);
        QTRY_COMPARE(mPage.Eval(QStringLiteral("$(%1).val()").arg(ScriptLiteral(field))), text);
    }

    // Puts markup with its text, or text alone, on the clipboard, then
    // presses Ctrl+V and waits until the text shows.
    void Paste(const QString &html, const QString &text, const QString &shown) const
    {
        auto *data = new QMimeData;
        if (!html.isEmpty()) {
            data->setHtml(html);
        }
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
        Key(Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY2(shownText().contains(shown), qPrintable(Contents()));
    }

private:
    // The editing area's text, without the editor's zero-width spaces.
    QString shownText() const
    {
        return mPage.Eval(QStringLiteral("$('.sun-editor-editable').text().replace(/\\u200b/g, '')"));
    }

    EditorPageFixture &mPage;
};
