// Painting a dirty region band by band.
//
// Qt's raster engine hands a fill that covers more than about a hundred
// scan lines to worker threads and waits for them. For the small, tall
// pieces a repaint is made of (a scroll bar, the strips of a frame around a
// repainted page) handing over and waking up costs far more than the fill.
// Each band here is a clip of at most kBandRows device lines, so every fill
// in it stays on the painting thread; what is drawn is the same.
#pragma once

#include <algorithm>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

namespace pw {

template <class Paint>
void PaintInBands(QPainter& painter, const QRegion& region, Paint&& paint)
{
    constexpr int kBandRows = 64;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int rows = std::max(1, int(kBandRows / std::max<qreal>(ratio, 1.0)));
    for (const QRect& r : region) {
        for (int top = r.top(); top <= r.bottom(); top += rows) {
            painter.setClipRect(QRect(r.left(), top, r.width(), std::min(rows, r.bottom() - top + 1)));
            paint();
        }
    }
    painter.setClipping(false);
}

}  // namespace pw
