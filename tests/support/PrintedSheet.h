// A sheet of paper for tests that keeps what is printed on it: every text
// with the size in points it comes out at on paper (the painter's scale
// included) and the box it stands in. Everything else painted is dropped.
#pragma once

#include <cmath>
#include <vector>
#include <QPageSize>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextItem>

namespace pwtest {

// A QPainter opened on the sheet asks metric() for the page's size and resolution and sends its
// drawing to the engine, whose drawTextItem() appends to texts. The engine points back at its
// sheet, so it is a member and lives exactly as long.
class PrintedSheet : public QPaintDevice {
public:
    struct Text {
        QString text;
        double points = 0;
        QRectF box;  // device pixels
    };

    // The page size becomes whole pixels at dpi: Letter at 300 dpi is 2550 x 3300.
    PrintedSheet(QPageSize::PageSizeId size, int dpi)
        : dpi_(dpi), pixels_(QPageSize(size).sizePixels(dpi)), engine_(this)
    {
    }
    ~PrintedSheet() override = default;

    QRectF Rect() const { return QRectF(QPointF(0, 0), QSizeF(pixels_)); }
    // In painting order, and never cleared here. One drawText call can add several entries, since
    // Qt may split a text into items by line or font.
    std::vector<Text> texts;

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return pixels_.width();
        case PdmHeight: return pixels_.height();
        // Worked back from the pixels, so size and resolution agree: 2550 * 25.4 / 300 = 215.9,
        // reported as 216.
        case PdmWidthMM: return int(std::lround(pixels_.width() * 25.4 / dpi_));
        case PdmHeightMM: return int(std::lround(pixels_.height() * 25.4 / dpi_));
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return dpi_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Claiming all features makes the painter pass its calls on rather than emulate what an
        // engine lacks.
        explicit Engine(PrintedSheet* sheet) : QPaintEngine(AllFeatures), sheet_(sheet) {}
        // A false here would keep the painter from becoming active, and nothing would be recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            const QTransform t = painter()->combinedTransform();
            // The determinant is the factor by which areas grow, so its root is the scale of
            // lengths: scale(2, 2) gives 4, then 2, and a 10 point font counts as 20. Rotation
            // leaves it at 1; uneven scaling gives the geometric mean of both directions.
            const double scale = std::sqrt(std::abs(t.determinant()));
            const QFont f = item.font();
            // pointSizeF() is -1 for a font set in pixels; its size is then worked out from the
            // resolution, so 50 pixels at 300 dpi are 12 points.
            const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / sheet_->dpi_;
            // `at` lies on the baseline, so the box starts one ascent above it. For rotated text,
            // mapRect() below gives the upright rectangle around it.
            const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            sheet_->texts.push_back({item.text(), points * scale, t.mapRect(box)});
        }

    private:
        PrintedSheet* sheet_;
    };

    int dpi_;
    QSize pixels_;
    // Mutable because paintEngine() is const but must return a pointer the painter can change.
    mutable Engine engine_;
};

}  // namespace pwtest
