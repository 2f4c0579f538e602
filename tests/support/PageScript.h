#pragma once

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
    QTest::qWaitFor([&answer] { return answer->has_value(); }, timeoutMs);
    return answer->value_or(QStringLiteral("<no answer>"));
}
