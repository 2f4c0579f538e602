// Drops of files on the control's view: each goes to the page, to the
// control, or is refused, as the control decides when the drag enters.
#include "webhost/TesseraDesktopControl.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWebEngineView>

namespace {

// The local files a drag carries; none for a drag of text, markup or web
// addresses, which always goes to the page.
QList<QUrl> localFiles(const QMimeData *data)
{
    QList<QUrl> files;
    if (data != nullptr && data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile()) {
                files.append(url);
            }
        }
    }
    return files;
}

} // namespace

TesseraDesktopControl::FileDrop TesseraDesktopControl::FileDropFor(const QList<QUrl> &)
{
    return FileDrop::ToPage;
}

void TesseraDesktopControl::FilesDropped(const QList<QUrl> &) {}

void TesseraDesktopControl::watchDrops()
{
    mView->installEventFilter(this);
    for (QObject *child : mView->children()) {
        child->installEventFilter(this);
    }
}

bool TesseraDesktopControl::takeDrag(QEvent *event, bool inWidget)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        if (inWidget) {
            const QList<QUrl> files = localFiles(static_cast<QDropEvent *>(event)->mimeData());
            mDrag = files.isEmpty() ? FileDrop::ToPage : FileDropFor(files);
        }
        break;
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    if (mDrag == FileDrop::ToPage) {
        return false;
    }
    // The page never hears of a drag that is not its own.
    if (event->type() == QEvent::DragLeave) {
        return true;
    }
    auto *drop = static_cast<QDropEvent *>(event);
    if (mDrag == FileDrop::Refused) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        FilesDropped(localFiles(drop->mimeData()));
    }
    return true;
}
