#pragma once

#include <QByteArray>
#include <QColor>

// The PNG file of a `side` x `side` square of one colour, for a test server to serve as an icon.
QByteArray pngBytes(const QColor &color, int side);
