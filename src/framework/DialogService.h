#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QUrl;

// Every question the program puts to the person, and every hand-off to the
// desktop (web addresses), goes through the current service. The default
// shows the real dialogs; a test installs one that answers by itself.
class DialogService
{
public:
    enum class Answer { Action, Alternate, Cancel };

    struct FileType {
        QString Name;
        QStringList Extensions; // without dots
    };

    virtual ~DialogService() = default;

    static DialogService &Current();
    // Null returns to the real dialogs.
    static void Install(std::unique_ptr<DialogService> service);

    // A modal message box with one OK button.
    virtual void ShowMessage(const QString &text);
    // A modal question with an action (default), an alternate action and a
    // cancel button; closing it any other way answers Cancel. An empty
    // alternate leaves its button out.
    virtual Answer Ask(const QString &message, const QString &action, const QString &alternate,
                       const QString &cancel);
    // A modal question for a line of text, which starts as value; nullopt
    // when cancelled.
    virtual std::optional<QString> AskText(const QString &prompt, const QString &value);
    // The chosen file's path as FileName carries it, or empty when
    // cancelled; the save dialog takes folder and name the same way.
    virtual QString ChooseOpenFile(const FileType &type);
    virtual QString ChooseSaveFile(const FileType &type, const QString &startFolder,
                                   const QString &suggestedName, const QString &prompt,
                                   const QString &title);
    // A pop-up menu at a screen point; "-" makes a separator. The chosen
    // item's text, or empty when dismissed.
    virtual QString PopupMenu(const QStringList &items, const QPoint &screenPoint);
    // The system print dialog for printer; false when cancelled.
    virtual bool SetUpPrinter(QPrinter &printer);
    // Opens a web or mail address, or a local file, with the desktop's handler.
    virtual void OpenUrl(const QUrl &url);
    // A visible wait while something slow goes on: a modal note with a
    // button to stop waiting. True once finished() holds; false when the
    // person stopped waiting or timeoutMs passed first.
    virtual bool WaitFor(const QString &text, const QString &stop,
                         const std::function<bool()> &finished, int timeoutMs);

protected:
    static QString FilterText(const FileType &type);
};
