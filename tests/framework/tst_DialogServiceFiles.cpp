// The real open and save dialogs, answered as a person would: a name typed
// as it shows, also one whose bytes are no UTF-8 (shown with U+FFFD), leads
// to the file it names, and the dialog checks that file: Open takes it, Save
// asks before it replaces it.
#include "framework/DialogService.h"
#include "framework/FileName.h"
#include "support/NativeFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

const DialogService::FileType kPages{QStringLiteral("Pages"), {QStringLiteral("html")}};

// Types a name into the dialog that opens and presses Enter, answers each
// message box with reply (or its only button) and notes its text, and
// cancels the dialog should it still be open after that.
class Person : public QObject
{
public:
    Person(const QString &typed, QMessageBox::StandardButton reply)
        : mTyped(typed), mReply(reply)
    {
        connect(&mTimer, &QTimer::timeout, this, &Person::look);
        mTimer.start(50);
    }
    QStringList Boxes;

private:
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            Boxes.append(box->text());
            QAbstractButton *button = box->button(mReply);
            (button != nullptr ? button : box->buttons().constFirst())->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (mTypedIn) {
                dialog->reject();
                return;
            }
            mTypedIn = true;
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(mTyped);
            // From the loop: a question it brings waits in a loop of its
            // own, where this timer must come again to answer it.
            QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
        }
    }

    QString mTyped;
    QMessageBox::StandardButton mReply;
    QTimer mTimer;
    bool mTypedIn = false;
};

// The dialog's own texts.
QString replaceQuestion(const QString &name)
{
    return QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(name);
}
QString notFound(const QString &name)
{
    return QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
        .arg(name);
}

} // namespace

class TestDialogServiceFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<NativeTemporaryDir> dir;

    // A name typed into the dialog: the whole path, as it shows.
    QString typed(const QString &name) const { return dir->path() + QLatin1Char('/') + name; }

private slots:
    void init()
    {
        dir = std::make_unique<NativeTemporaryDir>();
        QVERIFY(dir->isValid());
        for (const char *name : {"caf\xE9.html", "page.html"}) {
            QVERIFY(NativeFiles::Write(dir->NativePath(name), "old\n"));
        }
    }

    void openTakesTheFileNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("opened"); // empty: nothing
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("UTF-8") << "page.html" << QByteArray("page.html") << QStringList();
        QTest::newRow("not UTF-8, as it shows")
            << "caf\uFFFD.html" << QByteArray("caf\xE9.html") << QStringList();
        QTest::newRow("missing") << "gone.html" << QByteArray()
                                 << QStringList{notFound("gone.html")};
    }
    void openTakesTheFileNamed()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, opened);
        QFETCH(QStringList, boxes);
        Person person(typed(name), QMessageBox::Ok);
        const QString chosen = DialogService().ChooseOpenFile(kPages);
        QCOMPARE(person.Boxes, boxes);
        QCOMPARE(FileName::Native(chosen), opened.isEmpty() ? QByteArray() : dir->NativePath(opened));
    }

    void saveAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("reply");
        QTest::addColumn<QByteArray>("saved"); // empty: nothing
        QTest::addColumn<bool>("asked");
        QTest::newRow("UTF-8, Yes") << "page.html" << int(QMessageBox::Yes)
                                    << QByteArray("page.html") << true;
        QTest::newRow("UTF-8, No") << "page.html" << int(QMessageBox::No) << QByteArray() << true;
        QTest::newRow("not UTF-8, Yes") << "caf\uFFFD.html" << int(QMessageBox::Yes)
                                        << QByteArray("caf\xE9.html") << true;
        QTest::newRow("not UTF-8, No") << "caf\uFFFD.html" << int(QMessageBox::No) << QByteArray()
                                       << true;
        QTest::newRow("a new name") << "new.html" << int(QMessageBox::No)
                                    << QByteArray("new.html") << false;
    }
    void saveAsksBeforeReplacing()
    {
        QFETCH(QString, name);
        QFETCH(int, reply);
        QFETCH(QByteArray, saved);
        QFETCH(bool, asked);
        Person person(typed(name), QMessageBox::StandardButton(reply));
        const QString chosen = DialogService().ChooseSaveFile(kPages, dir->path(), QString(),
                                                              "Save File As", "Save HTML File As");
        QCOMPARE(person.Boxes, asked ? QStringList{replaceQuestion(name)} : QStringList());
        QCOMPARE(FileName::Native(chosen), saved.isEmpty() ? QByteArray() : dir->NativePath(saved));
    }
};

QTEST_MAIN(TestDialogServiceFiles)
#include "tst_DialogServiceFiles.moc"
