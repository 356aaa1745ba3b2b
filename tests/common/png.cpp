/*
 * Encodes a filled square as PNG in memory, and ends the test run if Qt cannot write it.
 */
#include "png.h"

#include <QBuffer>
#include <QImage>

QByteArray pngBytes(const QColor &color, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        qFatal("pngBytes: the image could not be written");
    return bytes;
}
