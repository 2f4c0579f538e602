// The visible wait of the real dialog service: modal to the whole program,
// over once the work is done, when the person stops waiting, or at the
// time-out.
#include "framework/DialogService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestDialogServiceWait : public QObject
{
    Q_OBJECT

private slots:
    // WaitFor returns true when the condition holds before the time-out; here it turns true after
    // about 300 ms, well inside the 10000 ms limit.
    void endsWhenFinished()
    {
        QElapsedTimer clock;
        clock.start();
        bool modal = false;
        // Runs from a timer while WaitFor is still waiting: the progress dialog must then be the
        // active modal widget and modal to the whole application.
        QTimer::singleShot(100, this, [&] {
            auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            modal = dialog && dialog->windowModality() == Qt::ApplicationModal;
        });
        QVERIFY(DialogService().WaitFor(QStringLiteral("Waiting"), QStringLiteral("Stop"),
                                        [&] { return clock.elapsed() > 300; }, 10000));
        QVERIFY(modal);
        // The dialog must be gone once WaitFor returns.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void personStopsWaiting()
    {
        // A failing QVERIFY or QCOMPARE here only returns from the lambda, but the failure is
        // still recorded. Clicking the one Stop button makes WaitFor return false.
        QTimer::singleShot(100, this, [] {
            auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->labelText(), QStringLiteral("Waiting"));
            const auto buttons = dialog->findChildren<QPushButton *>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons.first()->text(), QStringLiteral("Stop"));
            buttons.first()->click();
        });
        QVERIFY(!DialogService().WaitFor(QStringLiteral("Waiting"), QStringLiteral("Stop"),
                                         [] { return false; }, 10000));
    }

    void givesUpAtTheTimeOut()
    {
        // A condition that never holds ends with false after 200 ms.
        QVERIFY(!DialogService().WaitFor(QStringLiteral("Waiting"), QStringLiteral("Stop"),
                                         [] { return false; }, 200));
        // Already done: no dialog at all.
        QVERIFY(DialogService().WaitFor(QStringLiteral("Waiting"), QStringLiteral("Stop"),
                                        [] { return true; }, 200));
    }
};

QTEST_MAIN(TestDialogServiceWait)
#include "tst_DialogServiceWait.moc"
