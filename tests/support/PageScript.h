#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWebEnginePage>
#include <QtTest>

#include <memory>
#include <optional>

// A plain web page's answer to a script, as text, or "<no answer>" after
// timeoutMs. An answer that comes later lands in memory of its own.
inline QString EvaluateOn(QWebEnginePage *page, const QString &script, int timeoutMs)
{
    auto answer = std::make_shared<std::optional<QString>>();
    page->runJavaScript(script, [answer](const QVariant &value) { *answer = value.toString(); });
    (void)QTest::qWaitFor([&answer] { return answer->has_value(); }, timeoutMs);
    return answer->value_or(QStringLiteral("<no answer>"));
}

// A control's page's answer to a script, as text, or "<no answer>" after
// timeoutMs: read as the program reads later, so no wait of its own shows.
template <typename Control>
QString EvaluateLater(Control &control, const QString &script, int timeoutMs)
{
    auto answer = std::make_shared<std::optional<std::optional<QString>>>();
    control.ExecuteJavaScriptLater(script, [answer](const std::optional<QString> &value) { *answer = value; });
    (void)QTest::qWaitFor([&answer] { return answer->has_value(); }, timeoutMs);
    return answer->value_or(std::nullopt).value_or(QStringLiteral("<no answer>"));
}

// The text as a script string literal.
inline QString ScriptLiteral(const QString &text)
{
    const QString array =
        QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return array.mid(1, array.size() - 2);
}

// The centre of the box of the first element the selector finds on the
// page, in the view's coordinates; a null point when none is found.
inline QPoint ElementCentre(QWebEnginePage *page, const QString &selector, int timeoutMs)
{
    const QStringList box =
        EvaluateOn(page,
                   QStringLiteral("(function (e) { if (!e) return ''; var r = e.getBoundingClientRect();"
                                  " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2);"
                                  " })(document.querySelector(%1))")
                       .arg(ScriptLiteral(selector)),
                   timeoutMs)
            .split(QLatin1Char(','));
    return box.size() == 2 ? QPoint(box[0].toInt(), box[1].toInt()) : QPoint();
}
