#include "framework/DialogService.h"

#include "framework/FileName.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// Keys typed while a wait shows, kept for the control that had the keyboard
// before it and handed to it once the wait is over: the person typing on
// while a long Open or Save holds the window loses nothing, and a space or
// Return meant for the page never stops the wait. Escape still stops it.
class KeysForLater : public QObject
{
public:
    KeysForLater() : mTarget(QApplication::focusWidget()) { qApp->installEventFilter(this); }
    ~KeysForLater() override
    {
        qApp->removeEventFilter(this);
        QWidget *target = mTarget ? mTarget.data() : QApplication::focusWidget();
        for (auto &key : mKeys) {
            if (target != nullptr) {
                QCoreApplication::postEvent(target, key.release());
            }
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease
            && type != QEvent::ShortcutOverride) {
            return QObject::eventFilter(watched, event);
        }
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            return QObject::eventFilter(watched, event);
        }
        // Taken, so that it goes no further: a key, not a shortcut of the
        // window behind the wait.
        event->accept();
        if (type != QEvent::ShortcutOverride) {
            mKeys.emplace_back(static_cast<QKeyEvent *>(key->clone()));
        }
        return true;
    }

private:
    QPointer<QWidget> mTarget;
    std::vector<std::unique_ptr<QKeyEvent>> mKeys;
};

std::unique_ptr<DialogService> &installed()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

// The file dialog, checking the file the program will take. Qt's own dialog
// reads names as UTF-8: it lists no name that is not, and the name typed as
// another program shows it, with U+FFFD, is no file to it. FileName matches
// such a name to the folder's entry; the dialog's own checks (Open: that the
// file exists; Save: whether to replace it) are made on that entry, so that
// the file checked is the file opened or replaced.
class FileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // The chosen file as FileName carries it, or empty when cancelled.
    QString Run()
    {
        if (exec() != QDialog::Accepted) {
            return QString();
        }
        // An answer that did not come through accept is the dialog's own.
        return mChosen ? *mChosen : FileName::FromDialog(selectedUrls().value(0));
    }

protected:
    void accept() override
    {
        const QUrl url = selectedUrls().value(0);
        const QString chosen = FileName::FromDialog(url);
        mChosen = chosen;
        // Where the dialog's checks see the same file, or no file to take
        // is found, they stand.
        struct stat info {};
        if (chosen == FileName::FromUrl(url)
            || ::stat(FileName::Native(chosen).constData(), &info) != 0 || S_ISDIR(info.st_mode)) {
            QFileDialog::accept();
            return;
        }
        if (acceptMode() == AcceptSave && !testOption(DontConfirmOverwrite)) {
            const QString shown = FileName::ForDialog(chosen).section(QLatin1Char('/'), -1);
            if (QMessageBox::warning(this, windowTitle(),
                                     QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                         .arg(shown),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes) {
                return;
            }
        }
        // Past the dialog's own checks, which would look for another name.
        QDialog::accept();
    }

private:
    std::optional<QString> mChosen;
};

} // namespace

DialogService &DialogService::Current()
{
    auto &service = installed();
    if (!service) {
        service = std::make_unique<DialogService>();
    }
    return *service;
}

void DialogService::Install(std::unique_ptr<DialogService> service)
{
    installed() = std::move(service);
}

void DialogService::ShowMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.exec();
}

DialogService::Answer DialogService::Ask(const QString &message, const QString &action,
                                         const QString &alternate, const QString &cancel)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), message);
    QPushButton *actionButton = box.addButton(action, QMessageBox::AcceptRole);
    QPushButton *alternateButton =
        alternate.isEmpty() ? nullptr : box.addButton(alternate, QMessageBox::DestructiveRole);
    QPushButton *cancelButton = box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(actionButton);
    box.setEscapeButton(cancelButton);
    box.exec();
    if (box.clickedButton() == actionButton) {
        return Answer::Action;
    }
    if (alternateButton != nullptr && box.clickedButton() == alternateButton) {
        return Answer::Alternate;
    }
    return Answer::Cancel;
}

std::optional<QString> DialogService::AskText(const QString &prompt, const QString &value)
{
    QInputDialog dialog;
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

QString DialogService::FilterText(const FileType &type)
{
    QStringList patterns;
    for (const QString &extension : type.Extensions) {
        patterns.append(QStringLiteral("*.") + extension);
    }
    return type.Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString DialogService::ChooseOpenFile(const FileType &type)
{
    FileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(FilterText(type));
    return dialog.Run();
}

QString DialogService::ChooseSaveFile(const FileType &type, const QString &startFolder,
                                      const QString &suggestedName, const QString &prompt,
                                      const QString &title)
{
    FileDialog dialog(nullptr, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FilterText(type));
    // A name typed without an extension gets the type's first one.
    if (!type.Extensions.isEmpty()) {
        dialog.setDefaultSuffix(type.Extensions.constFirst());
    }
    if (!prompt.isEmpty()) {
        dialog.setLabelText(QFileDialog::FileName, prompt);
    }
    if (!startFolder.isEmpty()) {
        dialog.setDirectory(FileName::ForDialog(startFolder));
    }
    if (!suggestedName.isEmpty()) {
        dialog.selectFile(FileName::ForDialog(suggestedName));
    }
    return dialog.Run();
}

QString DialogService::PopupMenu(const QStringList &items, const QPoint &screenPoint)
{
    QMenu menu;
    for (const QString &item : items) {
        if (item == QLatin1String("-")) {
            menu.addSeparator();
        } else {
            menu.addAction(item);
        }
    }
    QAction *chosen = menu.exec(screenPoint);
    return chosen != nullptr ? chosen->text() : QString();
}

bool DialogService::SetUpPrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void DialogService::OpenUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

bool DialogService::WaitFor(const QString &text, const QString &stop,
                            const std::function<bool()> &finished, int timeoutMs)
{
    if (finished()) {
        return true;
    }
    const KeysForLater keys;
    // Modal to the whole program: while it shows, only its button takes
    // input, and only by the mouse or Escape.
    QProgressDialog dialog(text, stop, 0, 0);
    dialog.setWindowTitle(QApplication::applicationDisplayName());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    QEventLoop loop;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished()) {
            loop.quit();
        }
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    dialog.show();
    poll.start(50);
    timeout.start(timeoutMs);
    loop.exec();
    return finished();
}
