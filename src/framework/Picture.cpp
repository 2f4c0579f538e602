/*
 * Holds a normal image and an optional double one, and picks between them by the pixel ratio where
 * the picture is drawn. Both loaders make a missing normal image by halving the double one, so
 * Width and Height come from mNormal either way.
 */
#include "framework/Picture.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <cmath>

Picture::Picture(QImage normal, QImage doubled)
    : mNormal(std::move(normal)), mDoubled(std::move(doubled))
{
    if (!mDoubled.isNull()) {
        // With ratio 2, a 200x100 image lays out and draws at 100x50 device-independent pixels,
        // like the normal one.
        mDoubled.setDevicePixelRatio(2.0);
    }
}

Picture::Ref Picture::FromFiles(const QStringList &paths)
{
    if (paths.isEmpty()) {
        return nullptr;
    }
    QImage normal(paths.at(0));
    QImage doubled;
    if (paths.size() > 1) {
        doubled = QImage(paths.at(1));
    }
    if (normal.isNull()) {
        if (doubled.isNull()) {
            return nullptr;
        }
        // Only the sharp image exists: derive the normal one from it.
        normal = doubled.scaled(doubled.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return std::make_shared<Picture>(std::move(normal), std::move(doubled));
}

Picture::Ref Picture::FromBase64(const QByteArray &normalBase64, const QByteArray &doubledBase64)
{
    QImage normal;
    QImage doubled;
    if (!normalBase64.isEmpty()) {
        normal.loadFromData(QByteArray::fromBase64(normalBase64), "PNG");
    }
    if (!doubledBase64.isEmpty()) {
        doubled.loadFromData(QByteArray::fromBase64(doubledBase64), "PNG");
    }
    if (normal.isNull() && doubled.isNull()) {
        return nullptr;
    }
    if (normal.isNull()) {
        // As in FromFiles: a 200x100 double image gives a 100x50 normal one.
        normal = doubled.scaled(doubled.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return std::make_shared<Picture>(std::move(normal), std::move(doubled));
}

int Picture::Width() const
{
    return mNormal.width();
}

int Picture::Height() const
{
    return mNormal.height();
}

const QImage &Picture::ImageFor(qreal devicePixelRatio) const
{
    // Any ratio above 1, 1.25 and 1.5 among them, takes the double image.
    if (devicePixelRatio > 1.0 && !mDoubled.isNull()) {
        return mDoubled;
    }
    return mNormal;
}

void Picture::Draw(QPainter &painter, const QRectF &target) const
{
    const QImage &image = ImageFor(DeviceScale(painter));
    painter.drawImage(target, image, QRectF(image.rect()));
}

qreal Picture::DeviceScale(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    // (m11, m12) is where a unit step along x lands, so its length is the scale whatever the
    // rotation: scale 2 turned 90 degrees gives m11 0, m12 2 and hypot 2.
    return std::hypot(t.m11(), t.m12());
}
