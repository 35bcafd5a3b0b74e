#include "widgets/GridPrint.h"

#include <algorithm>
#include <cmath>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "base/Numbers.h"
#include "widgets/Grid.h"

namespace pw {

// --- one cell ------------------------------------------------------------------

namespace {

// Screen texts laid out once per font (bounded; dropped when full).
const QStaticText& ScreenText(const QString& text, const QFont& font)
{
    struct Cache {
        QFont font;
        QHash<QString, QStaticText> texts;
    };
    static Cache caches[2];  // plain and bold
    Cache& c = caches[font.bold() ? 1 : 0];
    if (!(c.font == font) || c.texts.size() > 40000) {
        c.texts.clear();
        c.font = font;
    }
    auto it = c.texts.find(text);
    if (it == c.texts.end()) {
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(QTransform(), font);
        it = c.texts.insert(text, st);
    }
    return it.value();
}

// A screen text cut to `room` pixels and ended in an ellipsis, worked out
// once per text, room and font (bounded; dropped when full).
const QString& ElidedScreenText(const QString& text, const QFont& font, int room)
{
    struct Cut {
        int room;
        QString shown;
    };
    struct Cache {
        QFont font;
        QHash<QString, Cut> texts;
    };
    static Cache caches[2];  // plain and bold
    Cache& c = caches[font.bold() ? 1 : 0];
    if (!(c.font == font) || c.texts.size() > 20000) {
        c.texts.clear();
        c.font = font;
    }
    auto it = c.texts.find(text);
    if (it == c.texts.end() || it->room != room) {
        // The laid-out text may come out a little wider than the metrics
        // say: the cut leaves a pixel to spare.
        const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0, room - 1));
        it = c.texts.insert(text, Cut{room, shown});
    }
    return it->shown;
}

// What a text shows on screen in `inner` (the cell less its padding and
// reserve): the laid-out text itself where it fits across, else the laid-out
// cut one.
const QStaticText& ShownScreenText(const QString& text, const QFont& font, const QRectF& inner)
{
    const QStaticText& whole = ScreenText(text, font);
    if (whole.size().width() <= inner.width()) return whole;
    return ScreenText(ElidedScreenText(text, font, int(std::floor(inner.width()))), font);
}

QRectF ScreenTextArea(const QRectF& rect, const GridCellPaint& how)
{
    return rect.adjusted(how.pad, 0, -how.pad - std::max(0.0, how.reserveRight), 0);
}

}  // namespace

QString ScreenCellText(const GridModel& m, int col, int row, const QRectF& rect, const QFont& font,
                       const GridCellPaint& how)
{
    const CellFormat& f = m.Format(col, row);
    if (f.kind == CellKind::Check) return {};
    const QString text = m.DisplayText(col, row);
    if (text.isEmpty()) return text;
    QFont cellFont = font;
    if (f.bold) cellFont.setBold(true);
    return ShownScreenText(text, cellFont, ScreenTextArea(rect, how)).text();
}

QFont FittedFont(const QFont& font, const QStringList& texts, double width, const QPaintDevice* device,
                 double minPoints)
{
    auto widest = [&](const QFont& f) {
        const QFontMetricsF fm(f, const_cast<QPaintDevice*>(device));
        double w = 0;
        for (const QString& t : texts) w = std::max(w, fm.horizontalAdvance(t));
        return w;
    };
    const double full = widest(font);
    if (full <= width || full <= 0 || width <= 0) return font;
    // Glyph widths do not scale quite linearly with the size (hinting, whole
    // pixels): start from the ratio and step down until the texts fit.
    QFont f = font;
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 8;
    const double floor = std::max(0.5, std::min(minPoints, points));
    double size = points * width / full;
    for (int i = 0; i < 40 && size > floor; ++i, size *= 0.97) {
        f.setPointSizeF(size);
        if (widest(f) <= width) return f;
    }
    f.setPointSizeF(floor);
    return f;
}

void PaintGridCell(QPainter& p, const GridModel& m, int col, int row, const QRectF& rect, const QFont& font,
                   const GridCellPaint& how)
{
    const CellFormat& f = m.Format(col, row);
    p.fillRect(rect, how.color ? ColorFromVb(f.backColor) : QColor(Qt::white));
    const QColor fore = how.color ? ColorFromVb(f.foreColor) : QColor(Qt::black);
    const int align = f.EffectiveAlign();
    const Qt::Alignment h = align == 1 ? Qt::AlignRight : align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;

    if (f.kind == CellKind::Check) {
        const QImage picture = m.CheckPictureShown(col, row);
        if (!picture.isNull()) {
            // the picture at its own size on this device, smaller only to fit the cell
            const QPaintDevice* dev = p.device();
            const double dpiX = dev ? dev->logicalDpiX() : 96, dpiY = dev ? dev->logicalDpiY() : 96;
            const double inchX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96;
            const double inchY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96;
            QSizeF size(picture.width() * dpiX / inchX, picture.height() * dpiY / inchY);
            const double fit = std::min({1.0, rect.width() / size.width(), rect.height() / size.height()});
            size *= fit;
            double x = rect.left() + how.pad;
            if (h == Qt::AlignRight) x = rect.right() - how.pad - size.width();
            if (h == Qt::AlignHCenter) x = rect.center().x() - size.width() / 2;
            x = std::max(rect.left(), std::min(x, rect.right() - size.width()));
            // whole pixels where the picture keeps its size, so it shows sharp
            QRectF target(QPointF(x, rect.center().y() - size.height() / 2), size);
            if (fit >= 1.0 && std::abs(size.width() - picture.width()) < 0.01)
                target.moveTopLeft(QPointF(std::round(target.left()), std::round(target.top())));
            p.drawImage(target, picture);
            return;
        }
        QFontMetricsF fm(font, p.device());
        const double side = std::max(4.0, std::min(rect.height() - 2 * how.pad, fm.ascent()));
        double x = rect.left() + how.pad;
        if (h == Qt::AlignRight) x = rect.right() - how.pad - side;
        if (h == Qt::AlignHCenter) x = rect.center().x() - side / 2;
        const QRectF box(x, rect.center().y() - side / 2, side, side);
        const bool ticked = m.CellValue(col, row) != 0;
        if (how.widget) {
            QStyleOptionButton opt;
            opt.initFrom(how.widget);
            opt.rect = box.toAlignedRect();
            opt.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
            how.widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, how.widget);
        } else {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(fore, how.lineWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            if (ticked) {
                QPen tick(fore, std::max(how.lineWidth * 1.5, side / 8));
                p.setPen(tick);
                const QPointF a(box.left() + side * 0.2, box.top() + side * 0.55);
                const QPointF b(box.left() + side * 0.42, box.top() + side * 0.78);
                const QPointF c(box.left() + side * 0.82, box.top() + side * 0.25);
                p.drawLine(a, b);
                p.drawLine(b, c);
            }
            p.restore();
        }
        return;
    }
    const QString text = m.DisplayText(col, row);
    if (text.isEmpty()) return;
    QFont cellFont = font;
    if (f.bold) cellFont.setBold(true);
    if (how.widget) {
        // on screen: laid-out texts are kept, so repaints and scrolling draw
        // without shaping again; a text too long for its cell is cut after
        // the last character that fits and ends in an ellipsis
        const QRectF inner = ScreenTextArea(rect, how);
        const QStaticText& st = ShownScreenText(text, cellFont, inner);
        const QSizeF size = st.size();
        double x = inner.left();
        if (h == Qt::AlignRight) x = inner.right() - size.width();
        if (h == Qt::AlignHCenter) x = inner.center().x() - size.width() / 2;
        const double y = rect.center().y() - size.height() / 2;
        const bool fits = size.width() <= inner.width() && size.height() <= rect.height();
        p.save();
        if (!fits) {
            p.setClipRect(rect, Qt::IntersectClip);
            x = std::max(x, inner.left());
        }
        p.setFont(cellFont);
        p.setPen(fore);
        p.drawStaticText(QPointF(x, y), st);
        p.restore();
        return;
    }
    // on paper a text wider than its cell is printed in a smaller font, down
    // to a size that still reads; one that does not fit even then ends in "…"
    const QRectF inner = rect.adjusted(how.pad, 0, -how.pad, 0);
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    const QFont fitted = FittedFont(cellFont, QStringList{text}, inner.width(), p.device(), how.minPoints);
    p.setFont(fitted);
    p.setPen(fore);
    const QFontMetricsF fm(fitted, p.device());
    const QString shown =
        fm.horizontalAdvance(text) > inner.width() ? fm.elidedText(text, Qt::ElideRight, inner.width()) : text;
    // the padding is the slack for a preview, whose glyphs may come out a
    // little wider on screen than on paper
    p.drawText(inner, int(h | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip), shown);
    p.restore();
}

void PaintGridCellBorders(QPainter& p, const GridModel& m, int col, int row, const QRectF& rect,
                          const GridCellPaint& how)
{
    const CellFormat& f = m.Format(col, row);
    if (!f.borders) return;
    const GridModel::Span* span = m.SpanAt(col, row);
    auto inside = [span](int c, int r) {
        return span && c >= span->col && c < span->col + span->cols && r >= span->row && r < span->row + span->rows;
    };
    QPen pen(how.color ? ColorFromVb(f.borderColor) : QColor(Qt::black), how.lineWidth);
    pen.setCapStyle(Qt::SquareCap);
    pen.setStyle(f.borderStyle == 2 ? Qt::DashLine : f.borderStyle == 3 ? Qt::DotLine : Qt::SolidLine);
    p.save();
    p.setPen(pen);
    // lines sit on the cell's edges, so neighbours' borders coincide
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    if ((f.borders & BorderLeft) && !inside(col - 1, row)) p.drawLine(QPointF(l, t), QPointF(l, b));
    if ((f.borders & BorderTop) && !inside(col, row - 1)) p.drawLine(QPointF(l, t), QPointF(r, t));
    if ((f.borders & BorderRight) && !inside(col + 1, row)) p.drawLine(QPointF(r, t), QPointF(r, b));
    if ((f.borders & BorderBottom) && !inside(col, row + 1)) p.drawLine(QPointF(l, b), QPointF(r, b));
    p.restore();
}

// --- header and footer --------------------------------------------------------------

QList<GridHeaderLine> ParseGridHeader(const QString& text, int page, int pageCount)
{
    QList<GridHeaderLine> lines;
    if (text.isEmpty()) return lines;
    lines.append(GridHeaderLine{});
    int part = 1;  // centred until a part code says otherwise
    auto add = [&](const QString& s) {
        GridHeaderLine& line = lines.last();
        (part == 0 ? line.left : part == 2 ? line.right : line.center) += s;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != QLatin1Char('/') || i + 1 >= text.size()) {
            add(QString(ch));
            continue;
        }
        const QChar code = text[i + 1].toLower();
        if (code == QLatin1Char('l')) {
            part = 0;
        } else if (code == QLatin1Char('c')) {
            part = 1;
        } else if (code == QLatin1Char('r')) {
            part = 2;
        } else if (code == QLatin1Char('n')) {
            lines.append(GridHeaderLine{});
        } else if (code == QLatin1Char('p')) {
            if (i + 2 < text.size() && text[i + 2].toLower() == QLatin1Char('c')) {
                add(FormatInt(pageCount));
                ++i;
            } else {
                add(FormatInt(page));
            }
        } else if (code == QLatin1Char('d')) {
            add(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
        } else if (code == QLatin1Char('/')) {
            add(QStringLiteral("/"));
        } else {
            add(QString(ch));
            continue;
        }
        ++i;
    }
    return lines;
}

// --- page layout ------------------------------------------------------------------------

namespace {

struct PageSetup {
    double dpiX = 96, dpiY = 96;
    QFont font;
    QRectF area;        // between the margins
    double headerH = 0; // page header block (with its gap)
    double footerH = 0;
    double scale = 1;   // table scale: 1 unless one column alone is wider than the page
    std::vector<int> cols;        // printed columns
    std::vector<double> colW;     // their widths (unscaled)
    std::vector<double> need;     // the width their widest text asks for (unscaled)
    // The columns of each strip of pages, as indexes into cols, with their
    // widths there: a strip repeats the columns that say whose rows it shows.
    struct Strip {
        std::vector<size_t> cols;
        std::vector<double> w;
    };
    std::vector<Strip> strips;
    std::vector<double> rowH;     // rows 0..count (unscaled); [0] the heading row
    bool heads = false;
    bool lines = false;
    std::vector<int> pageFirst;   // first data row of each page of a strip (then one past the end)
    GridCellPaint how;

    int RowPages() const { return int(pageFirst.size()) - 1; }
    int PageCount() const { return RowPages() * int(strips.size()); }
};

double Twips(int twips, double dpi) { return std::max(0, twips) * dpi / 1440.0; }

// The printed columns (indexes into s.cols) that say whose row printed
// column i shows: its run's keys, or the row heads and frozen columns left of
// it when the layout names no keys.
std::vector<size_t> KeysOf(const GridModel& m, const PageSetup& s, size_t i)
{
    const int col = s.cols[i];
    QList<int> keys;
    const QList<GridPrintKeys>& runs = m.PrintLayout().keys;
    if (!runs.isEmpty()) {
        for (const GridPrintKeys& run : runs)
            if (col >= run.first && col <= run.last) {
                keys = run.columns;
                break;
            }
    } else {
        const int frozen = std::min(m.GridFrozenColumns(), m.GridColumnCount());
        if (col > frozen)
            for (int c = 0; c <= frozen; ++c) keys << c;
    }
    std::vector<size_t> out;
    for (size_t j = 0; j < s.cols.size(); ++j)
        if (j != i && keys.contains(s.cols[j])) out.push_back(j);
    return out;
}

// Cuts the printed columns into strips no wider than `width`: a grid wider
// than the paper goes on over pages to the right as a long one goes on over
// pages down. A strip shows a run of columns of its own together with the
// keys of each of them, all in the grid's order of columns.
void Strips(const GridModel& m, PageSetup& s, double width)
{
    s.strips.clear();
    const size_t n = s.cols.size();
    std::vector<std::vector<size_t>> keys(n);
    for (size_t i = 0; i < n; ++i) keys[i] = KeysOf(m, s, i);
    // the columns of a strip whose own columns are first..last-1
    auto columnsOf = [&](size_t first, size_t last) {
        std::vector<size_t> cols;
        for (size_t i = first; i < last; ++i) {
            cols.push_back(i);
            cols.insert(cols.end(), keys[i].begin(), keys[i].end());
        }
        std::sort(cols.begin(), cols.end());
        cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        return cols;
    };
    auto widthOf = [&](const std::vector<size_t>& cols) {
        double w = 0;
        for (size_t i : cols) w += s.colW[i];
        return w;
    };
    for (size_t first = 0; first < n;) {
        size_t last = first + 1;
        while (last < n && widthOf(columnsOf(first, last + 1)) <= width + 0.01) ++last;
        PageSetup::Strip st;
        st.cols = columnsOf(first, last);
        for (size_t i : st.cols) st.w.push_back(s.colW[i]);
        // one column with its keys too wide for the paper: the table is
        // scaled to it
        const double w = widthOf(st.cols);
        if (w > width && w > 0) s.scale = std::min(s.scale, width / w);
        s.strips.push_back(std::move(st));
        first = last;
    }
    if (s.strips.empty()) s.strips.emplace_back();
    // ...no further than its text still reads
    const double points = s.font.pointSizeF() > 0 ? s.font.pointSizeF() : 8;
    s.scale = std::max(s.scale, std::min(1.0, kGridPrintMinPoints / points));
}

// The width each printed column's widest text asks for (check boxes left
// out; a text spanning several columns asks each of them for an even share
// of what the span lacks).
void Needs(const GridModel& m, PageSetup& s, const QPaintDevice* dev)
{
    QFont bold = s.font;
    bold.setBold(true);
    const QFontMetricsF plain(s.font, const_cast<QPaintDevice*>(dev));
    const QFontMetricsF heavy(bold, const_cast<QPaintDevice*>(dev));
    // the padding on both sides, and a pixel of slack for the preview
    const double pads = 2 * s.how.pad + s.dpiX / 96.0;
    s.need.assign(s.cols.size(), 0);
    for (size_t i = 0; i < s.cols.size(); ++i) {
        const int c = s.cols[i];
        double w = 0;
        for (int r = s.heads ? 0 : 1; r <= m.GridRowCount(); ++r) {
            if (const GridModel::Span* sp = m.SpanAt(c, r); sp && sp->cols > 1) continue;
            const CellFormat& f = m.Format(c, r);
            if (f.kind == CellKind::Check) continue;
            const QString text = m.DisplayText(c, r);
            if (text.isEmpty()) continue;
            w = std::max(w, (f.bold ? heavy : plain).horizontalAdvance(text));
        }
        s.need[i] = w > 0 ? w + pads : 0;
    }
    for (const GridModel::Span& sp : m.Spans()) {
        if (sp.cols < 2) continue;
        std::vector<size_t> in;
        double spanW = 0;
        for (size_t i = 0; i < s.cols.size(); ++i)
            if (s.cols[i] >= sp.col && s.cols[i] < sp.col + sp.cols) {
                in.push_back(i);
                spanW += s.colW[i];
            }
        if (in.empty()) continue;
        const CellFormat& f = m.Format(sp.col, sp.row);
        const QString text = m.DisplayText(sp.col, sp.row);
        if (text.isEmpty() || f.kind == CellKind::Check) continue;
        const double lack = (f.bold ? heavy : plain).horizontalAdvance(text) + pads - spanW;
        if (lack <= 0) continue;
        for (size_t i : in) s.need[i] = std::max(s.need[i], s.colW[i] + lack / double(in.size()));
    }
}

// A column whose text is wider than it takes the free width of its strip's
// page (shared out by how much each column lacks) before its text is printed
// smaller.
void Widen(PageSetup& s, double width)
{
    for (PageSetup::Strip& st : s.strips) {
        double used = 0, lack = 0;
        for (size_t j = 0; j < st.cols.size(); ++j) {
            used += st.w[j];
            lack += std::max(0.0, s.need[st.cols[j]] - st.w[j]);
        }
        const double free = width - used;
        if (free <= 0 || lack <= 0) continue;
        const double share = std::min(1.0, free / lack);
        for (size_t j = 0; j < st.cols.size(); ++j)
            st.w[j] += share * std::max(0.0, s.need[st.cols[j]] - st.w[j]);
    }
}

PageSetup Lay(const GridModel& m, const QPaintDevice* dev, const QRectF& pageRect)
{
    PageSetup s;
    if (dev) {
        s.dpiX = dev->logicalDpiX();
        s.dpiY = dev->logicalDpiY();
    }
    const GridPrintLayout& lay = m.PrintLayout();
    s.font = m.GridFont();
    s.area = pageRect.adjusted(Twips(lay.marginLeft, s.dpiX), Twips(lay.marginTop, s.dpiY),
                               -Twips(lay.marginRight, s.dpiX), -Twips(lay.marginBottom, s.dpiY));
    if (s.area.width() < 10 || s.area.height() < 10) s.area = pageRect;
    QFontMetricsF fm(s.font, const_cast<QPaintDevice*>(dev));
    const double lineH = fm.lineSpacing();
    // header and footer: the page number's width does not change their height
    const int headLines = int(ParseGridHeader(lay.header, 1, 1).size());
    const int footLines = int(ParseGridHeader(lay.footer, 1, 1).size());
    s.headerH = headLines ? headLines * lineH + lineH * 0.5 : 0;
    s.footerH = footLines ? footLines * lineH + lineH * 0.5 : 0;

    s.how.color = lay.color;
    s.how.pad = 2.0 * s.dpiX / 96.0;
    s.how.lineWidth = std::max(1.0, s.dpiX / 96.0);
    s.heads = m.ShowsColumnHeads();
    s.lines = lay.showGridLines || (m.GridStyleSettings() & GridStyleGridLines);

    for (int c = 0; c <= m.GridColumnCount(); ++c) {
        if (m.GridColumnHidden(c)) continue;
        const double w = GridCharsToPixels(m.GridColumnWidth(c), s.font, dev);
        if (w <= 0) continue;
        s.cols.push_back(c);
        s.colW.push_back(w);
    }
    Strips(m, s, s.area.width());
    // the smallest printed text, at the painter's scale
    s.how.minPoints = kGridPrintMinPoints / s.scale;
    Needs(m, s, dev);
    Widen(s, s.area.width() / s.scale);

    const double defH = GridRowPixels(s.font, dev);
    s.rowH.resize(size_t(m.GridRowCount()) + 1);
    for (int r = 0; r <= m.GridRowCount(); ++r) {
        const double pts = m.GridRowHeight(r);
        s.rowH[size_t(r)] = pts > 0 ? pts * s.dpiY / 72.0 : defH;
    }
    const double headRow = s.heads ? s.rowH[0] : 0;
    const double avail = (s.area.height() - s.headerH - s.footerH) / s.scale - headRow;
    s.pageFirst.push_back(1);
    double used = 0;
    for (int r = 1; r <= m.GridRowCount(); ++r) {
        const double h = s.rowH[size_t(r)];
        if (used > 0 && used + h > avail + 0.01) {
            s.pageFirst.push_back(r);
            used = 0;
        }
        used += h;
    }
    s.pageFirst.push_back(m.GridRowCount() + 1);
    return s;
}

void PaintHeaderLines(QPainter& p, const QList<GridHeaderLine>& lines, const QFont& font, double left, double top,
                      double width)
{
    if (lines.isEmpty()) return;
    QFontMetricsF fm(font, p.device());
    const double h = fm.lineSpacing();
    p.save();
    p.setPen(Qt::black);
    double y = top;
    for (const GridHeaderLine& line : lines) {
        // the three parts side by side, the centred one in the middle: a line
        // too long for the page is printed smaller, down to a size that still
        // reads, and then its longest part ends in "…"; never overlapping
        const double gap = fm.averageCharWidth() * 2;
        const double floor = std::min(kGridPrintMinPoints, font.pointSizeF() > 0 ? font.pointSizeF() : 8);
        QFont f = font;
        GridHeaderLine shown = line;
        double l = 0, c = 0, r = 0, need = 0;
        auto measure = [&](const QFontMetricsF& lm) {
            l = shown.left.isEmpty() ? 0 : lm.horizontalAdvance(shown.left);
            c = shown.center.isEmpty() ? 0 : lm.horizontalAdvance(shown.center);
            r = shown.right.isEmpty() ? 0 : lm.horizontalAdvance(shown.right);
            const double side = std::max(l, r);
            need = c > 0 ? c + (side > 0 ? 2 * (side + gap) : 0) : l + r + (l > 0 && r > 0 ? gap : 0);
        };
        for (int i = 0; i < 40; ++i) {
            measure(QFontMetricsF(f, p.device()));
            if (need <= width || f.pointSizeF() <= floor) break;
            f.setPointSizeF(std::max(floor, f.pointSizeF() * std::min(0.97, width / need)));
        }
        const QFontMetricsF lm(f, p.device());
        for (int i = 0; i < 3 && need > width; ++i) {
            QString* longest = c >= std::max(l, r) ? &shown.center : l >= r ? &shown.left : &shown.right;
            const double own = longest == &shown.center ? c : longest == &shown.left ? l : r;
            *longest = lm.elidedText(*longest, Qt::ElideRight, std::max(0.0, own - (need - width)));
            measure(lm);
        }
        p.setFont(f);
        const QRectF box(left, y, width, h);
        if (!shown.left.isEmpty()) p.drawText(box, int(Qt::AlignLeft | Qt::AlignVCenter), shown.left);
        if (!shown.center.isEmpty()) p.drawText(box, int(Qt::AlignHCenter | Qt::AlignVCenter), shown.center);
        if (!shown.right.isEmpty()) p.drawText(box, int(Qt::AlignRight | Qt::AlignVCenter), shown.right);
        y += h;
    }
    p.restore();
}

// Where the cells of one page lie: its columns and rows with their places
// (unscaled, from the table's top left corner).
struct PagePlaces {
    std::vector<int> cols;       // grid columns
    std::vector<double> x, w;    // their left edges and widths
    std::vector<int> rows;       // grid rows (0: the heading row)
    std::vector<double> y;       // their top edges
    double height = 0;

    // The rectangle a cell covers on this page (its span, clipped to the
    // page's rows and columns); skip when another cell of the span paints it.
    QRectF CellRect(const GridModel& m, const PageSetup& s, size_t ri, size_t ci, bool* skip) const
    {
        const int r = rows[ri], c = cols[ci];
        QRectF rect(x[ci], y[ri], w[ci], s.rowH[size_t(r)]);
        *skip = false;
        if (r == 0) return rect;
        if (const GridModel::Span* sp = m.SpanAt(c, r)) {
            // painted once: from the first column and the first row of the span on this page
            const bool leftHere = ci == 0 || cols[ci - 1] < sp->col;
            const bool topHere = ri == 0 || rows[ri - 1] == 0 || rows[ri - 1] < sp->row;
            if (!topHere || !leftHere) {
                *skip = true;
                return rect;
            }
            double sw = 0;
            for (size_t k = ci; k < cols.size() && cols[k] < sp->col + sp->cols; ++k) sw += w[k];
            double sh = 0;
            for (size_t k = ri; k < rows.size() && rows[k] < sp->row + sp->rows && rows[k] != 0; ++k)
                sh += s.rowH[size_t(rows[k])];
            rect.setWidth(sw);
            rect.setHeight(sh);
        }
        return rect;
    }
};

// Pages go down a strip of columns first, then on to the next strip.
PagePlaces Places(const PageSetup& s, int page)
{
    PagePlaces pl;
    const int rowPages = s.RowPages();
    if (page < 1 || page > s.PageCount()) return pl;
    const PageSetup::Strip& strip = s.strips[size_t((page - 1) / rowPages)];
    const int rowPage = (page - 1) % rowPages;
    double xx = 0;
    for (size_t j = 0; j < strip.cols.size(); ++j) {
        pl.cols.push_back(s.cols[strip.cols[j]]);
        pl.x.push_back(xx);
        pl.w.push_back(strip.w[j]);
        xx += strip.w[j];
    }
    double yy = 0;
    if (s.heads) {
        pl.rows.push_back(0);
        pl.y.push_back(0);
        yy = s.rowH[0];
    }
    for (int r = s.pageFirst[size_t(rowPage)]; r < s.pageFirst[size_t(rowPage) + 1]; ++r) {
        pl.rows.push_back(r);
        pl.y.push_back(yy);
        yy += s.rowH[size_t(r)];
    }
    pl.height = yy;
    return pl;
}

void PaintPage(QPainter& p, const GridModel& m, const PageSetup& s, int page, int pageCount)
{
    const GridPrintLayout& lay = m.PrintLayout();
    const auto head = ParseGridHeader(lay.header, page, pageCount);
    const auto foot = ParseGridHeader(lay.footer, page, pageCount);
    PaintHeaderLines(p, head, s.font, s.area.left(), s.area.top(), s.area.width());
    if (!foot.isEmpty()) {
        QFontMetricsF fm(s.font, p.device());
        PaintHeaderLines(p, foot, s.font, s.area.left(), s.area.bottom() - foot.size() * fm.lineSpacing(),
                         s.area.width());
    }
    const PagePlaces pl = Places(s, page);
    if (pl.cols.empty()) return;

    p.save();
    p.translate(s.area.left(), s.area.top() + s.headerH);
    p.scale(s.scale, s.scale);
    for (size_t ri = 0; ri < pl.rows.size(); ++ri)
        for (size_t ci = 0; ci < pl.cols.size(); ++ci) {
            bool skip;
            const QRectF rect = pl.CellRect(m, s, ri, ci, &skip);
            if (!skip) PaintGridCell(p, m, pl.cols[ci], pl.rows[ri], rect, s.font, s.how);
        }
    const double right = pl.x.back() + pl.w.back();
    if (s.lines) {
        QPen pen(QColor(0xC0, 0xC0, 0xC0), s.how.lineWidth);
        p.setPen(pen);
        for (double xi : pl.x) p.drawLine(QPointF(xi, 0), QPointF(xi, pl.height));
        p.drawLine(QPointF(right, 0), QPointF(right, pl.height));
        p.drawLine(QPointF(0, 0), QPointF(right, 0));
        for (size_t ri = 0; ri < pl.rows.size(); ++ri) {
            const double yb = pl.y[ri] + s.rowH[size_t(pl.rows[ri])];
            p.drawLine(QPointF(0, yb), QPointF(right, yb));
        }
    }
    if (s.heads) {
        p.setPen(QPen(Qt::black, s.how.lineWidth));
        p.drawLine(QPointF(0, s.rowH[0]), QPointF(right, s.rowH[0]));
    }
    for (size_t ri = 0; ri < pl.rows.size(); ++ri)
        for (size_t ci = 0; ci < pl.cols.size(); ++ci) {
            const QRectF rect(pl.x[ci], pl.y[ri], pl.w[ci], s.rowH[size_t(pl.rows[ri])]);
            PaintGridCellBorders(p, m, pl.cols[ci], pl.rows[ri], rect, s.how);
        }
    p.restore();
}

bool PrintPages(const QList<const GridModel*>& grids, QPrinter& printer, int fromPage, int toPage)
{
    printer.setFullPage(true);
    QPainter p;
    if (!p.begin(&printer)) return false;
    const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    bool firstPage = true;
    for (const GridModel* m : grids) {
        if (!m) continue;
        const PageSetup s = Lay(*m, &printer, paper);
        const int count = s.PageCount();
        const int from = fromPage > 0 ? fromPage : 1;
        const int to = toPage > 0 ? std::min(toPage, count) : count;
        for (int page = from; page <= to; ++page) {
            if (!firstPage) printer.newPage();
            firstPage = false;
            PaintPage(p, *m, s, page, count);
        }
    }
    return p.end();
}

}  // namespace

int GridPageCount(const GridModel& m, const QPaintDevice* device, const QRectF& pageRect)
{
    return Lay(m, device, pageRect).PageCount();
}

QRectF GridPrintCellRect(const GridModel& m, const QPaintDevice* device, const QRectF& pageRect, int col, int row,
                         int* page)
{
    const PageSetup s = Lay(m, device, pageRect);
    for (int pg = 1; pg <= s.PageCount(); ++pg) {
        const PagePlaces pl = Places(s, pg);
        const auto ci = std::find(pl.cols.begin(), pl.cols.end(), col);
        const auto ri = std::find(pl.rows.begin(), pl.rows.end(), row);
        if (ci == pl.cols.end() || ri == pl.rows.end()) continue;
        bool skip;
        const QRectF r = pl.CellRect(m, s, size_t(ri - pl.rows.begin()), size_t(ci - pl.cols.begin()), &skip);
        if (page) *page = pg;
        return QRectF(s.area.left() + r.left() * s.scale, s.area.top() + s.headerH + r.top() * s.scale,
                      r.width() * s.scale, r.height() * s.scale);
    }
    if (page) *page = 0;
    return {};
}

void PaintGridPage(QPainter& p, const GridModel& m, const QRectF& pageRect, int pageNumber, int pageCount)
{
    const PageSetup s = Lay(m, p.device(), pageRect);
    if (pageCount <= 0) pageCount = s.PageCount();
    PaintPage(p, m, s, pageNumber, pageCount);
}

bool GridPrint(const GridModel& m, QPrinter& printer, int fromPage, int toPage)
{
    return PrintPages({&m}, printer, fromPage, toPage);
}

bool GridPrint(const Grid& g, QPrinter& printer, int fromPage, int toPage)
{
    return GridPrint(g.model(), printer, fromPage, toPage);
}

bool GridPrintDocument(const QList<const GridModel*>& grids, QPrinter& printer)
{
    return PrintPages(grids, printer, 0, 0);
}

namespace {
QPrinter* g_printer = nullptr;
void DropPrinter()
{
    delete g_printer;
    g_printer = nullptr;
}
}  // namespace

QPrinter& AppPrinter()
{
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(DropPrinter);
    }
    return *g_printer;
}

// --- preview ------------------------------------------------------------------------------

GridPreview::GridPreview(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    preview_ = new QPrintPreviewWidget(&AppPrinter(), this);
    box->addWidget(preview_);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (model_) {
            PrintPages({model_.data()}, *printer, 0, 0);
        } else {
            // an empty sheet
            QPainter p(printer);
        }
    });
}

GridPreview::~GridPreview() = default;

void GridPreview::PreviewSetGrid(GridModel* m)
{
    model_ = m;
    preview_->updatePreview();
}

void GridPreview::PreviewSetGrid(Grid* g) { PreviewSetGrid(g ? &g->model() : nullptr); }

void GridPreview::PreviewZoom(int mode, int percent)
{
    if (mode == 0) {
        preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    } else if (mode == 1) {
        preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
    } else {
        preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
        preview_->setZoomFactor(std::clamp(percent, 10, 800) / 100.0);
    }
}

int GridPreview::PreviewPageCount() const { return preview_->pageCount(); }
void GridPreview::PreviewPage(int page) { preview_->setCurrentPage(page); }
int GridPreview::PreviewPage() const { return preview_->currentPage(); }

}  // namespace pw
