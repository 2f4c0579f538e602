/*
 * Appends a line to Events each time the base control calls a hook, so a test can read the order
 * of the calls. Debug messages are kept with their levels for MessagesAt to filter.
 */
#include "support/ProbeControl.h"

QStringList ProbeControl::MessagesAt(MessageLevels level) const
{
    QStringList result;
    // Keeps the order in which the messages arrived.
    for (const auto &message : Messages) {
        if (message.first == level) {
            result.append(message.second);
        }
    }
    return result;
}

QString ProbeControl::SetupJavascriptFramework()
{
    // The call is noted before Framework is handed back. Framework stays empty unless the test
    // sets it.
    Events.append(QStringLiteral("SetupJavascriptFramework"));
    return Framework;
}

void ProbeControl::ControlReady() { Events.append(QStringLiteral("ControlReady")); }
void ProbeControl::UIReady() { Events.append(QStringLiteral("UIReady")); }
void ProbeControl::Opening() { Events.append(QStringLiteral("Opening")); }
void ProbeControl::Resized() { Events.append(QStringLiteral("Resized")); }
void ProbeControl::FocusLost() { Events.append(QStringLiteral("FocusLost")); }
void ProbeControl::FocusReceived() { Events.append(QStringLiteral("FocusReceived")); }
void ProbeControl::FileDropped(const QString &url)
{
    Events.append(QStringLiteral("FileDropped ") + url);
}
void ProbeControl::ExecuteEvent(const QString &name, const JSON &content)
{
    // The content appears as the text its dump() produces, after the event name and a space.
    Events.append(QStringLiteral("ExecuteEvent ") + name + QLatin1Char(' ')
                  + QString::fromStdString(content.dump()));
}
void ProbeControl::DebugMessage(MessageLevels level, const QString &message)
{
    Messages.append({level, message});
}
