/*
 * Hands the page's executeInHost calls to the desktop control and builds the script that defines
 * executeInHost in the page. The shim looks up the channel object tesseraHost and sends each call
 * through call, which only queues the method and its text parameters on the control for later
 * handling.
 */
#include "webhost/TesseraHostBridge.h"

#include "webhost/TesseraDesktopControl.h"

#include <QFile>

TesseraHostBridge::TesseraHostBridge(TesseraDesktopControl *control)
    : QObject(control), mControl(control)
{
}

void TesseraHostBridge::call(const QString &method, const QStringList &parameters)
{
    // mControl is a QPointer, so once the control is destroyed, calls are dropped rather than
    // reaching a dangling pointer.
    if (mControl) {
        mControl->enqueueRequest(method, parameters);
    }
}

QString TesseraHostBridge::PageShim()
{
    // Built on the first call from the bundled channel script plus the shim, then the same text is
    // returned every time.
    static const QString sShim = [] {
        QFile channelScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        channelScript.open(QIODevice::ReadOnly);
        // Calls made before the channel is up wait, in order, and go once it
        // is.
        return QString::fromUtf8(channelScript.readAll())
               + QStringLiteral(
                   "\n(function(){"
                   "var pending=[];var host=null;"
                   "window.executeInHost=function(method){"
                   "var params=Array.prototype.slice.call(arguments,1).map(function(v){return String(v);});"
                   "if(host){host.call(String(method),params);}else{pending.push([String(method),params]);}"
                   "return '';};"
                   "new QWebChannel(qt.webChannelTransport,function(channel){"
                   "host=channel.objects.tesseraHost;"
                   "for(var i=0;i<pending.length;i++){host.call(pending[i][0],pending[i][1]);}"
                   "pending=[];});"
                   "})();");
    }();
    return sShim;
}
