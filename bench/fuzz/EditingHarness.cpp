/*
 * Drives a test script inside the page editor's page with real input. Load runs the script in the
 * page and must come before the other calls, which all call into EditingCases. Run asks the page
 * to begin a case by seed, then loops: each action object the page answers is carried out with
 * QTest key and mouse events or the clipboard, and the report goes back through EditingCases.next,
 * until the page answers act "end" with its findings. Settle makes sure the page has handled the
 * input before the next question. Every failure leaves its reason in Problem and returns false or
 * nullopt.
 */
#include "EditingHarness.h"

#include "editor/TesseraEditor.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QTest>
#include <QWebEngineView>

#include <utility>

namespace {

// The keys the page names, as the view takes them.
std::optional<Qt::Key> keyNamed(const QString &name)
{
    // Names outside this table are limited to single capitals A to Z. Lowercase letters and longer
    // names give nullopt, which perform reports as an unknown key.
    static const QHash<QString, Qt::Key> keys = {
        {QStringLiteral("Left"), Qt::Key_Left},         {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},             {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Home"), Qt::Key_Home},         {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("PageUp"), Qt::Key_PageUp},     {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("Enter"), Qt::Key_Return},      {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete},     {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Escape"), Qt::Key_Escape},     {QStringLiteral("Shift"), Qt::Key_Shift},
        {QStringLiteral("Control"), Qt::Key_Control},
    };
    if (keys.contains(name)) {
        return keys.value(name);
    }
    if (name.size() == 1 && name[0] >= QLatin1Char('A') && name[0] <= QLatin1Char('Z')) {
        // Letter keys are consecutive from Key_A, so "C" gives Key_A + 2, which is Key_C.
        return static_cast<Qt::Key>(Qt::Key_A + (name[0].unicode() - 'A'));
    }
    return std::nullopt;
}

// Only ctrl and shift are read. A field that is missing or not a boolean counts as false.
Qt::KeyboardModifiers modifiersOf(const QJsonObject &event)
{
    Qt::KeyboardModifiers modifiers;
    if (event.value(QStringLiteral("ctrl")).toBool()) {
        modifiers |= Qt::ControlModifier;
    }
    if (event.value(QStringLiteral("shift")).toBool()) {
        modifiers |= Qt::ShiftModifier;
    }
    return modifiers;
}

QString jsonText(const QJsonValue &value)
{
    // QJsonDocument only serialises arrays and objects, so the value is wrapped in a one-element
    // array and the brackets are cut off. For example, 3 becomes "[3]", then "3". A string keeps
    // its quotes and escapes, ready to splice into a script.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

EditingHarness::EditingHarness(TesseraEditor &editor, QString pageScript)
    : mEditor(editor), mScriptPath(std::move(pageScript))
{
}

// All input goes to the view's focus proxy, the widget that takes the engine's key and mouse
// events.
QWidget *EditingHarness::keys() const { return mEditor.WebView()->focusProxy(); }

bool EditingHarness::Load()
{
    QFile file(mScriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Problem = QStringLiteral("cannot read %1").arg(mScriptPath);
        return false;
    }
    const QString script =
        QString::fromUtf8(file.readAll()) + QStringLiteral("\ntypeof EditingCases.begin;");
    if (mEditor.ExecuteJavaScriptSync(script) != QStringLiteral("function")) {
        Problem = QStringLiteral("the editor's page did not take the harness");
        return false;
    }
    return true;
}

std::optional<QJsonObject> EditingHarness::call(const QString &script)
{
    const std::optional<QString> answer = mEditor.ExecuteJavaScriptSync(script, kStepTimeoutMs);
    const QJsonDocument read = QJsonDocument::fromJson(answer.value_or(QString()).toUtf8());
    // Any answer that is not a JSON object counts as a failure: no answer, a thrown error or a
    // plain value. The first 60 characters of the script go into Problem.
    if (!read.isObject()) {
        Problem = QStringLiteral("the page answered %1 to %2")
                      .arg(answer ? *answer : QStringLiteral("nothing"), script.left(60));
        return std::nullopt;
    }
    return read.object();
}

bool EditingHarness::Settle()
{
    // A sentinel key is sent, and mSentinels counts every sentinel over the harness's life. The
    // page's count must therefore be cumulative too: after the third Settle, it must answer at
    // least 3.
    QTest::keyClick(keys(), Qt::Key_F24);
    ++mSentinels;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStepTimeoutMs) {
        const std::optional<QString> seen = mEditor.ExecuteJavaScriptSync(
            QStringLiteral("EditingCases.settled()"), static_cast<int>(kStepTimeoutMs - waited.elapsed()));
        if (seen && seen->toInt() >= mSentinels) {
            return true;
        }
        // An answer below the count polls again at once. No answer at all ends the wait.
        if (!seen) {
            break;
        }
    }
    Problem = QStringLiteral("the page did not answer within %1 s of the input sent").arg(kStepTimeoutMs / 1000);
    return false;
}

std::optional<QJsonObject> EditingHarness::perform(const QJsonObject &action)
{
    const QString act = action.value(QStringLiteral("act")).toString();
    QJsonObject report;
    // Clicks and key lists fall through to Settle. The clipboard acts return at once because they
    // send nothing to the page. Settle alone only settles.
    if (act == QLatin1String("click")) {
        const QPoint at(action.value(QStringLiteral("x")).toInt(), action.value(QStringLiteral("y")).toInt());
        QTest::mouseClick(keys(), Qt::LeftButton, modifiersOf(action), at);
    } else if (act == QLatin1String("keys")) {
        // An entry with text is typed character by character. Any other entry names one key with
        // optional modifiers.
        for (const QJsonValue event : action.value(QStringLiteral("keys")).toArray()) {
            const QJsonObject pressed = event.toObject();
            if (pressed.contains(QStringLiteral("text"))) {
                QTest::keyClicks(keys(), pressed.value(QStringLiteral("text")).toString());
                continue;
            }
            const std::optional<Qt::Key> key = keyNamed(pressed.value(QStringLiteral("key")).toString());
            if (!key) {
                Problem = QStringLiteral("the page asked for an unknown key %1")
                              .arg(pressed.value(QStringLiteral("key")).toString());
                return std::nullopt;
            }
            QTest::keyClick(keys(), *key, modifiersOf(pressed));
        }
    } else if (act == QLatin1String("clipboard")) {
        auto *data = new QMimeData;
        data->setText(action.value(QStringLiteral("text")).toString());
        if (action.value(QStringLiteral("html")).isString()) {
            data->setHtml(action.value(QStringLiteral("html")).toString());
        }
        // The clipboard takes ownership of the mime data.
        QGuiApplication::clipboard()->setMimeData(data);
        return report;
    } else if (act == QLatin1String("readClipboard")) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        report.insert(QStringLiteral("text"), data ? data->text() : QString());
        report.insert(QStringLiteral("html"), data && data->hasHtml() ? data->html() : QString());
        return report;
    } else if (act != QLatin1String("settle")) {
        Problem = QStringLiteral("the page asked for %1").arg(act);
        return std::nullopt;
    }
    if (!Settle()) {
        return std::nullopt;
    }
    return report;
}

std::optional<QStringList> EditingHarness::Run(quint32 seed)
{
    // Returns the findings, empty when the case ended clean. It returns nullopt with Problem set
    // when the page or the input failed.
    std::optional<QJsonObject> action =
        call(QStringLiteral("EditingCases.begin(%1, %2)")
                 .arg(seed)
                 .arg(Verbose ? QStringLiteral("true") : QStringLiteral("false")));
    while (action && action->value(QStringLiteral("act")).toString() != QLatin1String("end")) {
        const std::optional<QJsonObject> report = perform(*action);
        if (!report) {
            // The case as far as it came, with the action the page did not
            // take in.
            QJsonObject stopped = *action;
            // The failed action gets a check and a detail, so Describe formats it like a finding
            // the page reported.
            stopped.insert(QStringLiteral("check"), QStringLiteral("the page answers"));
            stopped.insert(QStringLiteral("detail"), Problem);
            Problem = Describe(stopped);
            return std::nullopt;
        }
        action = call(QStringLiteral("EditingCases.next(%1)").arg(jsonText(*report)));
    }
    // A failed call has already set Problem.
    if (!action) {
        return std::nullopt;
    }
    QStringList findings;
    for (const QJsonValue finding : action->value(QStringLiteral("findings")).toArray()) {
        findings << Describe(finding.toObject());
    }
    return findings;
}

QString EditingHarness::Describe(const QJsonObject &finding)
{
    QStringList steps;
    for (const QJsonValue step : finding.value(QStringLiteral("steps")).toArray()) {
        steps << step.toString();
    }
    QString text = QStringLiteral("finding in case %1: %2\n  page:  %3\n  steps: %4\n  found: %5")
                       .arg(static_cast<qint64>(finding.value(QStringLiteral("seed")).toDouble()))
                       .arg(finding.value(QStringLiteral("check")).toString(),
                            jsonText(finding.value(QStringLiteral("page"))),
                            steps.join(QStringLiteral(" · ")),
                            finding.value(QStringLiteral("detail")).toString());
    if (finding.contains(QStringLiteral("area"))) {
        text += QStringLiteral("\n  area:  ") + jsonText(finding.value(QStringLiteral("area")));
    }
    return text;
}

bool EditingHarness::Click(const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    // Each of these single steps settles after its input. It returns false, with Problem set, when
    // the page does not confirm in time.
    QTest::mouseClick(keys(), Qt::LeftButton, modifiers, at);
    return Settle();
}

bool EditingHarness::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keys(), key, modifiers);
    return Settle();
}

bool EditingHarness::Type(const QString &text)
{
    QTest::keyClicks(keys(), text);
    return Settle();
}

QPoint EditingHarness::PointAt(const QString &text, int index, bool rightHalf)
{
    // The text is JSON-encoded, so quotes and backslashes in it reach the page intact.
    const std::optional<QString> answer = mEditor.ExecuteJavaScriptSync(
        QStringLiteral("EditingCases.pointAt(%1, %2, '%3')")
            .arg(jsonText(text))
            .arg(index)
            .arg(rightHalf ? QStringLiteral("right") : QStringLiteral("left")));
    const QJsonObject point = QJsonDocument::fromJson(answer.value_or(QString()).toUtf8()).object();
    // A missing or empty answer gives a null QPoint rather than a failure.
    return point.isEmpty() ? QPoint()
                           : QPoint(point.value(QStringLiteral("x")).toInt(),
                                    point.value(QStringLiteral("y")).toInt());
}

EditingHarness::Reading EditingHarness::Read()
{
    const std::optional<QString> answer =
        mEditor.ExecuteJavaScriptSync(QStringLiteral("EditingCases.read()"));
    const QJsonObject read = QJsonDocument::fromJson(answer.value_or(QString()).toUtf8()).object();
    Reading reading;
    reading.Text = read.value(QStringLiteral("text")).toString();
    // A missing anchor or focus reads as -1. Missing text reads as an empty string.
    reading.Anchor = read.value(QStringLiteral("anchor")).toInt(-1);
    reading.Focus = read.value(QStringLiteral("focus")).toInt(-1);
    return reading;
}
