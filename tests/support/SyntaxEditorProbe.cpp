/*
 * Turns the syntax editor's signals into text lines in Events. The test's own probeSettled report
 * is caught before the editor's handling sees it. Debug messages are kept so Problems can pick out
 * the error levels. Report lets a test feed a report as JSON text along the same path, and each
 * report first updates LargestReport.
 */
#include "support/SyntaxEditorProbe.h"

SyntaxEditorProbe::SyntaxEditorProbe(QWidget *parent) : TesseraSyntaxEditor(parent)
{
    // Each call builds a slot that captures its own copy of the event text.
    const auto note = [this](const QString &event) { return [this, event] { Events.append(event); }; };
    connect(this, &TesseraSyntaxEditor::opening, this, note(QStringLiteral("Opening")));
    connect(this, &TesseraSyntaxEditor::change, this, note(QStringLiteral("Change")));
    connect(this, &TesseraSyntaxEditor::selChange, this, note(QStringLiteral("SelChange")));
    connect(this, &TesseraSyntaxEditor::focusReceived, this, note(QStringLiteral("FocusReceived")));
    connect(this, &TesseraSyntaxEditor::focusLost, this, note(QStringLiteral("FocusLost")));
    connect(this, &TesseraSyntaxEditor::foldAdded, this, [this](qint64 start, qint64 end) {
        // A fold from row 3 to row 7 reads "FoldAdded 3 7".
        Events.append(QStringLiteral("FoldAdded %1 %2").arg(start).arg(end));
    });
    connect(this, &TesseraSyntaxEditor::foldRemoved, this, [this](qint64 start, qint64 end) {
        Events.append(QStringLiteral("FoldRemoved %1 %2").arg(start).arg(end));
    });
    connect(this, &TesseraSyntaxEditor::breakpointAdded, this,
            [this](qint64 row) { Events.append(QStringLiteral("BreakpointAdded %1").arg(row)); });
    connect(this, &TesseraSyntaxEditor::breakpointRemoved, this,
            [this](qint64 row) { Events.append(QStringLiteral("BreakpointRemoved %1").arg(row)); });
    connect(this, &TesseraSyntaxEditor::fileDropped, this,
            [this](const QString &name, const QString &contents) {
                Events.append(QStringLiteral("FileDropped ") + name + QLatin1Char(' ') + contents);
            });
}

void SyntaxEditorProbe::Report(const QString &name, const QString &contentJson)
{
    // Lets a test deliver a page report without a page. The content text is parsed as JSON first.
    ExecuteEvent(name, JSON::parse(contentJson.toStdString()));
}

void SyntaxEditorProbe::ExecuteEvent(const QString &name, const JSON &content)
{
    qsizetype size = 0;
    // Only string items count, in bytes. ["ab", 5, "cde"] gives 5.
    for (const JSON &item : content) {
        if (item.is_string()) {
            size += qsizetype(item.get_ref<const std::string &>().size());
        }
    }
    // The largest total seen over the probe's whole life, not just the last report.
    LargestReport = std::max(LargestReport, size);
    // A test's own marker (see SyntaxEditorPageFixture::HandedInput).
    if (name == QLatin1String("probeSettled")) {
        // The line reads "Settled " and then the content's dump(), the form HandedInput waits for.
        // The base editor never sees this report.
        Events.append(QStringLiteral("Settled ") + QString::fromStdString(content.dump()));
        return;
    }
    TesseraSyntaxEditor::ExecuteEvent(name, content);
}

void SyntaxEditorProbe::DebugMessage(MessageLevels level, const QString &message)
{
    Messages.append({level, message});
}

QStringList SyntaxEditorProbe::Problems() const
{
    QStringList result;
    for (const auto &message : Messages) {
        // Only these three levels count as problems, in the order they came. All other levels are
        // left out.
        if (message.first == MessageLevels::ScriptException || message.first == MessageLevels::Error
            || message.first == MessageLevels::InvalidPacket) {
            result.append(message.second);
        }
    }
    return result;
}
