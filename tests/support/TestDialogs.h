#pragma once

#include "framework/DialogService.h"

#include <QList>
#include <QStringList>
#include <functional>

// A dialog service that records every question and answers from a script
// given by the test.
class TestDialogs : public DialogService
{
public:
    // Installs a new recorder as the current service and returns it; the
    // service owns it.
    static TestDialogs *Install();

    QStringList Messages;
    QStringList Asked;
    QList<Answer> Answers;        // next answers to Ask, in order
    QStringList Prompts;          // questions for text, asked
    QList<std::optional<QString>> TextAnswers; // next answers to AskText; none cancels
    QStringList OpenFiles;        // next answers to ChooseOpenFile
    QStringList SaveFiles;        // next answers to ChooseSaveFile
    QStringList PopupChoices;     // next answers to PopupMenu
    QList<bool> PrinterAnswers;   // next answers to SetUpPrinter
    QList<QStringList> Popups;    // menus shown
    QList<QStringList> SaveDialogs; // startFolder, suggestedName, prompt, title
    QStringList OpenedUrls;
    std::function<void(QPrinter &)> PrinterSetUp; // e.g. to print into a PDF file
    QStringList Waits;            // texts of the visible waits shown; each stops waiting at once
    bool RealWaits = false;       // unless set: then the real wait shows, and runs its course
    std::function<void()> OnWait; // called inside each real wait, once it shows
    std::function<void(const QString &)> OnAsk; // called with each question before it is answered

    void ShowMessage(const QString &text) override;
    Answer Ask(const QString &message, const QString &action, const QString &alternate,
               const QString &cancel) override;
    std::optional<QString> AskText(const QString &prompt, const QString &value) override;
    QString ChooseOpenFile(const FileType &type) override;
    QString ChooseSaveFile(const FileType &type, const QString &startFolder,
                           const QString &suggestedName, const QString &prompt,
                           const QString &title) override;
    QString PopupMenu(const QStringList &items, const QPoint &screenPoint) override;
    bool SetUpPrinter(QPrinter &printer) override;
    void OpenUrl(const QUrl &url) override;
    // Stops waiting at once, or with RealWaits shows the real wait.
    bool WaitFor(const QString &text, const QString &stop, const std::function<bool()> &finished,
                 int timeoutMs) override;

    QList<QStringList> AskButtons; // action, alternate, cancel of each question
    QList<QPoint> PopupPoints;
    QList<FileType> OpenTypes;     // the filter of each open dialog
    QList<FileType> SaveTypes;     // the filter of each save dialog
};
