#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// Reading and shaping the pictures the prints place on their forms (the stamp, the signature, the
// backgrounds of the election notices).
namespace PictureFile {

// The horizontal resolution a bitmap file states: its pixels per metre ÷ 39.370079, rounded;
// 0 when the header is too short.
int bmpHorzDpi(const QByteArray &bytes);
// The horizontal density of the first JFIF segment when its units are dots per inch, else 0.
int jfifHorzDpi(const QByteArray &bytes);
// The quality (1-100) the file was written with, estimated from its luminance quantisation
// table against the standard table; 0 when the file has none.
int jpegQuality(const QByteArray &bytes);
// The picture scaled into a box of exactly width × height keeping its aspect ratio (a landscape
// picture to the box's width, any other to its height), centred along the other axis on the
// background colour; what lies beyond the box is cut.
QImage resizeIntoBox(const QImage &picture, int width, int height, const QColor &background);
// "%s x %s cm": the size printed at 96 DPI, each rounded to one decimal.
QString printedSize(int widthPx, int heightPx);

}
