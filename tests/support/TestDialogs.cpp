/*
 * Answers dialog requests from queues the test fills, and logs what each request showed. Each
 * method records first, then takes the front of its queue. Once a queue runs dry it refuses:
 * Cancel, no text, an empty path or false. Install hands the object to the dialog service and
 * returns a pointer to it.
 */
#include "support/TestDialogs.h"

#include <QTimer>
#include <QUrl>

TestDialogs *TestDialogs::Install()
{
    auto service = std::make_unique<TestDialogs>();
    TestDialogs *raw = service.get();
    DialogService::Install(std::move(service));
    return raw;
}

void TestDialogs::ShowMessage(const QString &text)
{
    Messages.append(text);
}

DialogService::Answer TestDialogs::Ask(const QString &message, const QString &action,
                                       const QString &alternate, const QString &cancel)
{
    Asked.append(message);
    AskButtons.append({action, alternate, cancel});
    // OnAsk runs before an answer is taken, so it can still push the answer this very question
    // will get.
    if (OnAsk) {
        OnAsk(message);
    }
    return Answers.isEmpty() ? Answer::Cancel : Answers.takeFirst();
}

std::optional<QString> TestDialogs::AskText(const QString &prompt, const QString &value)
{
    Q_UNUSED(value);
    Prompts.append(prompt);
    return TextAnswers.isEmpty() ? std::nullopt : TextAnswers.takeFirst();
}

QString TestDialogs::ChooseOpenFile(const FileType &type)
{
    OpenTypes.append(type);
    return OpenFiles.isEmpty() ? QString() : OpenFiles.takeFirst();
}

QString TestDialogs::ChooseSaveFile(const FileType &type, const QString &startFolder,
                                    const QString &suggestedName, const QString &prompt,
                                    const QString &title)
{
    SaveTypes.append(type);
    SaveDialogs.append({startFolder, suggestedName, prompt, title});
    return SaveFiles.isEmpty() ? QString() : SaveFiles.takeFirst();
}

QString TestDialogs::PopupMenu(const QStringList &items, const QPoint &screenPoint)
{
    Popups.append(items);
    PopupPoints.append(screenPoint);
    return PopupChoices.isEmpty() ? QString() : PopupChoices.takeFirst();
}

bool TestDialogs::SetUpPrinter(QPrinter &printer)
{
    // A false answer, or no answer left, skips PrinterSetUp, so the printer is only configured
    // when the dialog is accepted.
    const bool answer = PrinterAnswers.isEmpty() ? false : PrinterAnswers.takeFirst();
    if (answer && PrinterSetUp) {
        PrinterSetUp(printer);
    }
    return answer;
}

void TestDialogs::OpenUrl(const QUrl &url)
{
    OpenedUrls.append(url.toString());
}

bool TestDialogs::WaitFor(const QString &text, const QString &stop,
                          const std::function<bool()> &finished, int timeoutMs)
{
    Waits.append(text);
    if (RealWaits) {
        if (OnWait) {
            // A zero timer delays OnWait until the real wait's event loop is running. OnWait is
            // checked again inside in case the test cleared it before the timer fired.
            QTimer::singleShot(0, [this] {
                if (OnWait) {
                    OnWait();
                }
            });
        }
        return DialogService::WaitFor(text, stop, finished, timeoutMs);
    }
    return finished();
}
