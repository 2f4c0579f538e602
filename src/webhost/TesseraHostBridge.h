#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class TesseraDesktopControl;

// The object the page reaches through the web channel as executeInHost.
// Calls are handed to the control, which handles them later from the event
// loop: a synchronous evaluation inside a channel call would never return.
class TesseraHostBridge : public QObject
{
    Q_OBJECT

public:
    explicit TesseraHostBridge(TesseraDesktopControl *control);

    // The page side: the channel shim that defines executeInHost, to be run
    // at document creation.
    static QString PageShim();

public slots:
    void call(const QString &method, const QStringList &parameters);

private:
    QPointer<TesseraDesktopControl> mControl;
};
