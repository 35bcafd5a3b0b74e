// Drawing a part of a widget into a picture of its own, for painting in
// pieces: a style's drawing of the whole widget, cut to the piece.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

namespace pw {

// An empty picture of `size` pixels at `ratio` device pixels per pixel.
inline QImage PictureOf(const QSize& size, qreal ratio)
{
    QImage picture((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// Fills `picture` with `fill`, then draws into it what draw(QPainter&)
// draws in the widget's coordinates, the picture's top left standing at
// `origin`; what falls outside the picture is cut off.
template <class Draw>
void DrawPicture(QImage& picture, const QPoint& origin, const QColor& fill, Draw&& draw)
{
    picture.fill(fill);
    QPainter p(&picture);
    p.translate(-origin);
    draw(p);
}

}  // namespace pw
