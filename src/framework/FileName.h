#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// File names as the file system holds them. A name is bytes, not always
// UTF-8; the program carries it as a QString in which each byte that is not
// part of valid UTF-8 stands as the lone surrogate U+DC80 + byte, so that
// any name goes from the dialog to the disk and back unchanged.
class FileName
{
public:
    // The bytes the system knows the name by.
    static QByteArray Native(const QString &name);
    // The name for the program; Native gives the same bytes back.
    static QString FromNative(const QByteArray &bytes);

    // The name as a file dialog lists it: bytes that are not UTF-8 show as
    // U+FFFD.
    static QString ForDialog(const QString &name);
    // The file a dialog's address names, byte for byte: a dialog that hands
    // over the name's bytes (percent-encoded) gives them as they are.
    static QString FromUrl(const QUrl &url);
    // The file a dialog chose: FromUrl, where a name that a dialog showing
    // undecodable bytes as U+FFFD gave is matched against the folder's own
    // entries, and taken when exactly one entry lists so.
    static QString FromDialog(const QUrl &chosen);
};
