#pragma once

#include <QImage>
#include <QStringList>
#include <memory>

class QPainter;
class QRectF;

// A picture with an image for normal displays and, optionally, one at twice
// the resolution for high-density displays. Shared by reference: whoever
// receives a picture holds the same object.
class Picture
{
public:
    using Ref = std::shared_ptr<Picture>;

    Picture(QImage normal, QImage doubled);

    // Loads one picture from files, normal resolution first and double
    // resolution second. No picture when the first file gives no image; a
    // missing double-resolution file leaves the normal image alone.
    static Ref FromFiles(const QStringList &paths);
    // Builds one picture from base64 PNG data; either text may be empty.
    static Ref FromBase64(const QByteArray &normalBase64, const QByteArray &doubledBase64);

    // Size in device-independent pixels (that of the normal image).
    int Width() const;
    int Height() const;

    const QImage &Normal() const { return mNormal; }
    const QImage &Doubled() const { return mDoubled; }

    // The image that suits a device with the given pixel ratio.
    const QImage &ImageFor(qreal devicePixelRatio) const;
    // Draws the picture into target (device-independent pixels).
    void Draw(QPainter &painter, const QRectF &target) const;

    // Device pixels per device-independent pixel where painter draws now.
    // Asked of the painter's transform, not of its device: a widget drawn
    // into an image (grab, render) reports its screen's ratio, not the
    // image's.
    static qreal DeviceScale(const QPainter &painter);

private:
    QImage mNormal;
    QImage mDoubled;
};
