#include "widgets/Grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QWheelEvent>

#include "widgets/GridPrint.h"
#include "widgets/Picture.h"

namespace pw {

// --- what a change repaints ----------------------------------------------------------

namespace {

// The part of a view's viewport that shows model rows r1..r2 across columns
// c1..c2 (all columns when c1 < 0); empty when none of it is on screen.
QRect CellsArea(const QTableView* v, int r1, int r2, int c1 = -1, int c2 = -1)
{
    const QRect port = v->viewport()->rect();
    const int rows = v->model() ? v->model()->rowCount() : 0;
    r1 = std::max(r1, 0);
    if (r2 < r1 || rows == 0) return {};
    // Rows past the last one are blank space below it.
    const int lastRow = std::min(r2, rows - 1);
    const int top = r1 < rows ? v->rowViewportPosition(r1)
                              : v->rowViewportPosition(rows - 1) + v->rowHeight(rows - 1);
    const int bottom = r2 < rows ? v->rowViewportPosition(lastRow) + v->rowHeight(lastRow) : port.bottom() + 1;
    int left = port.left(), right = port.right() + 1;
    if (c1 >= 0) {
        const int cols = v->model()->columnCount();
        c2 = std::min(c2, cols - 1);
        int l = right, r = left;
        for (int c = std::max(c1, 0); c <= c2; ++c) {
            if (v->isColumnHidden(c)) continue;
            const int x = v->columnViewportPosition(c);
            l = std::min(l, x);
            r = std::max(r, x + v->columnWidth(c));
        }
        if (r <= l) return {};
        left = l;
        right = r;
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(port);
}

// An item view repaints its whole viewport when more than one cell changes
// and lays out and repaints everything when the row count changes. The
// grid's rows come and go at the end (a deleted row moves the rows below it
// up as a change of their cells), so these repaint only the cells that
// changed and the rows between the old and the new count. False when the
// view's own handling is needed: a cell being edited, spans, accessibility.
bool RepaintChangedCells(QTableView* v, const GridModel& m, bool editing, const QModelIndex& topLeft,
                         const QModelIndex& bottomRight)
{
    if (editing || !m.Spans().empty() || QAccessible::isActive() || !topLeft.isValid() || !bottomRight.isValid())
        return false;
    if (!v->isVisible()) return true;
    const QRect area = CellsArea(v, topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
    if (!area.isEmpty()) v->viewport()->update(area);
    return true;
}

// Row count changes of a view reach `handler` instead of the item view's
// own handling.
void TakeOverRowCount(QTableView* v, std::function<void(int, int)> handler)
{
    QObject::disconnect(v->verticalHeader(), &QHeaderView::sectionCountChanged, v, nullptr);
    QObject::connect(v->verticalHeader(), &QHeaderView::sectionCountChanged, v, std::move(handler));
}

// The items layout of a view: `layOut` the table view's own, `geometries`
// its geometry update. An item view lays its items out again a moment after
// rows are added or taken away at the end (many rows added at once are laid
// out once): its geometries, then a repaint of everything. Here only the
// rows added or taken away are repainted after the geometries (a scroll they
// bring moves the pixels as any scroll does), unless something else asked
// for a whole layout meanwhile.
template <class LayOut, class Geometries>
void LayOutItems(QTableView* v, Grid::PendingRows& pending, LayOut layOut, Geometries geometries)
{
    const Grid::PendingRows p = std::exchange(pending, Grid::PendingRows{});
    QWidget* port = v->viewport();
    if (p.whole || p.from == INT_MAX || !port->updatesEnabled()) {
        layOut();
        return;
    }
    geometries();
    // With no row left there is nothing to place the blank space by.
    if (v->model()->rowCount() == 0) port->update();
    else port->update(CellsArea(v, p.from, p.to));
}

// A heading strip whose sections' size hints are worked out once per
// heading text and font: an item view asks for them at every layout (a row
// added, a grid shown on its tab), and laying out every heading's text
// again each time was most of the cost of those steps.
class GridHeader : public QHeaderView {
public:
    // As a table view's own heading strip starts.
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    // The width a section needs to show its heading whole (also while the
    // section is hidden).
    int WholeHeadingWidth(int logicalIndex) const { return sectionSizeFromContents(logicalIndex).width(); }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QAbstractItemModel* m = model();
        if (!m) return QHeaderView::sectionSizeFromContents(logicalIndex);
        const QVariant fontValue = m->headerData(logicalIndex, orientation(), Qt::FontRole);
        const QFont f = fontValue.isValid() ? qvariant_cast<QFont>(fontValue) : font();
        if (!(f == cachedFont_)) {
            cachedSizes_.clear();
            cachedFont_ = f;
        }
        const QString text = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        auto it = cachedSizes_.constFind(text);
        if (it != cachedSizes_.constEnd()) return it.value();
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        cachedSizes_.insert(text, size);
        return size;
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) cachedSizes_.clear();
        QHeaderView::changeEvent(e);
    }
    // Without highlighted sections the headings look the same whatever is
    // selected, so a new selection repaints none of them (a selected row
    // spans every section: the whole strip would be drawn again).
    QRegion visualRegionForSelection(const QItemSelection& selection) const override
    {
        if (!highlightSections()) return {};
        return QHeaderView::visualRegionForSelection(selection);
    }

private:
    mutable QFont cachedFont_;
    mutable QHash<QString, QSize> cachedSizes_;
};

// A scroll bar whose size hint is worked out once for its style: the item
// view lays its scroll bars out again at every change of its geometry (each
// row added or taken away), and asking the style each time was a tenth of
// the cost of a pick.
//
// A new range, value or page step repaints only where the slider was and
// where it is now: a row added or taken away, or a scroll by a row, moves
// the slider by a pixel or not at all, and drawing the whole bar (a tall
// groove) each time was a large part of the painting of a pick. The groove
// and the arrow buttons look the same wherever the slider stands in the
// style the program draws with, also at either end of the range; in any
// other style, with no range, or while the user holds or points at the bar,
// the whole bar is drawn again.
class GridScrollBar : public QScrollBar {
public:
    GridScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}
    QSize sizeHint() const override
    {
        if (!hint_.isValid()) hint_ = QScrollBar::sizeHint();
        return hint_;
    }

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) hint_ = QSize();
        shown_ = Look{};
        QScrollBar::changeEvent(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        if (!PaintInBands(e->region())) QScrollBar::paintEvent(e);
        shown_ = CurrentLook();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        shown_ = Look{};
        QScrollBar::resizeEvent(e);
    }
    void sliderChange(SliderChange change) override
    {
        const Look was = shown_;
        const Look now = CurrentLook();
        const bool moves = change == SliderRangeChange || change == SliderValueChange || change == SliderStepsChange;
        if (!moves || !was.valid || !now.valid || was.empty != now.empty || !isVisible() || !updatesEnabled()) {
            shown_ = Look{};
            QScrollBar::sliderChange(change);
            return;
        }
        shown_ = now;
        if (was.slider == now.slider) return;
        // The slider's outline reaches a pixel past its rectangle.
        const QRect around = (was.slider | now.slider).adjusted(-2, -2, 2, 2);
        if (was.slider.intersects(now.slider))
            update(around);
        else {
            update(was.slider.adjusted(-2, -2, 2, 2));
            update(now.slider.adjusted(-2, -2, 2, 2));
        }
    }

private:
    // Fusion fills a bar's groove and slider with gradients; Qt's raster
    // engine hands a fill of more than about a hundred scan lines to worker
    // threads and waits for them, several times for every tall bar drawn. A
    // vertical bar is drawn here in bands of rows, each across its whole
    // width: no fill in a band is that tall, and every pixel comes out as the
    // bar draws it in one go (its gradients run across the bar and its first
    // fill covers it, so a band begins as the whole bar would). A horizontal
    // bar is not cut (its ends would not come out the same). Only for the
    // plain look, neither hovered nor pressed (whose state the bar keeps to
    // itself): false when the bar is to paint itself.
    bool PaintInBands(const QRegion& region)
    {
        QStyle* s = style();
        if (orientation() != Qt::Vertical) return false;
        if (!s || s->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return false;
        if (underMouse() || isSliderDown() || QWidget::mouseGrabber() == this) return false;
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        if (s->styleHint(QStyle::SH_ScrollBar_Transient, &opt, this)) return false;
        opt.subControls = QStyle::SC_All;
        opt.activeSubControls = QStyle::SC_None;
        const qreal ratio = std::max<qreal>(devicePixelRatioF(), 1.0);
        constexpr int kBandRows = 64;
        const int step = std::max(1, int(kBandRows / ratio));
        QPainter painter(this);
        for (const QRect& r : region) {
            for (int at = r.top(); at <= r.bottom(); at += step) {
                const QRect band(0, at, width(), std::min(step, r.bottom() - at + 1));
                QImage picture = PictureOf(band.size(), ratio);
                DrawPicture(picture, band.topLeft(), palette().color(QPalette::Window),
                            [&](QPainter& p) { s->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this); });
                painter.setClipRect(r & band);
                painter.drawImage(band.topLeft(), picture);
            }
        }
        return true;
    }

    // What the bar shows that depends on its range and value.
    struct Look {
        bool valid = false;
        QRect slider;
        bool empty = false;  // no range: nothing to scroll
    };
    Look CurrentLook() const
    {
        Look l;
        QStyle* s = style();
        if (!s || s->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return l;
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        if (s->styleHint(QStyle::SH_ScrollBar_Transient, &opt, this) || isSliderDown() ||
            opt.activeSubControls != QStyle::SC_None || (opt.state & QStyle::State_Sunken))
            return l;
        l.valid = true;
        l.slider = s->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
        l.empty = minimum() >= maximum();
        return l;
    }

    mutable QSize hint_;
    Look shown_;  // as last drawn or asked to be drawn
};

// Gives a view the grid's own heading strip and scroll bars.
void UseGridParts(QTableView* v)
{
    v->setHorizontalHeader(new GridHeader(v));
    v->setVerticalScrollBar(new GridScrollBar(Qt::Vertical, v));
    v->setHorizontalScrollBar(new GridScrollBar(Qt::Horizontal, v));
    // Every cell fills its own background and PaintBeyondCells the rest:
    // the cells are not first filled with the background as well.
    v->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Fills what a view's viewport shows beyond its last column and row (the
// table view paints its cells and grid lines alone) with the viewport's
// background, where the region to paint reaches there.
void PaintBeyondCells(QTableView* v, const QRegion& region)
{
    QWidget* port = v->viewport();
    const int width = std::max(0, v->horizontalHeader()->length() - v->horizontalHeader()->offset());
    const int height = std::max(0, v->verticalHeader()->length() - v->verticalHeader()->offset());
    const QRect cells(v->isRightToLeft() ? port->width() - width : 0, 0, width, height);
    const QRegion beyond = region - cells;
    if (beyond.isEmpty()) return;
    QPainter p(port);
    const QBrush background = port->palette().brush(port->backgroundRole());
    for (const QRect& r : beyond) p.fillRect(r, background);
}

// Whether an editor is one that view v opened (an editor lies on the
// viewport of the view that opened it).
bool OwnsEditor(const QTableView* v, const QWidget* editor)
{
    return editor && editor->parentWidget() == v->viewport();
}

}  // namespace

// --- frozen overlays ---------------------------------------------------------------

// A view over the same model and selection as the grid, laid over its
// leading columns and/or rows; input goes to the grid.
class FrozenGridView : public QTableView {
public:
    FrozenGridView(Grid* grid) : QTableView(grid), grid_(grid)
    {
        UseGridParts(this);
        // Its heading and cells cover it whole: what lies under it on the
        // grid is never painted for it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setAutoScroll(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        setFrameShape(QFrame::NoFrame);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setHighlightSections(false);
        // Keys reach it only through the grid (Grid::handleKey), which opens
        // an editable frozen cell with the key typed, as it does its own.
        setEditTriggers(AnyKeyPressed);
        setTabKeyNavigation(false);
        setCornerButtonEnabled(false);
        setWordWrap(false);
        TakeOverRowCount(this, [this](int oldCount, int newCount) {
            rows_.Add(oldCount, newCount);
            scheduleDelayedItemsLayout();
        });
        connect(grid->model_, &QAbstractItemModel::layoutChanged, this, [this] { rows_.whole = true; });
        connect(grid->model_, &QAbstractItemModel::modelReset, this, [this] { rows_.whole = true; });
    }
    void doItemsLayout() override
    {
        LayOutItems(this, rows_, [this] { QTableView::doItemsLayout(); }, [this] { updateGeometries(); });
    }
    Grid::PendingRows rows_;
    // The grid's views share its delegate, and so hear of every editor; each
    // commits and closes only the editors it opened, and the one that closes
    // an edit hands its end (Tab, Shift+Tab) to the grid once.
    void commitData(QWidget* editor) override
    {
        if (OwnsEditor(this, editor)) QTableView::commitData(editor);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (!OwnsEditor(this, editor)) return;
        const bool hadFocus = editor->hasFocus();
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        grid_->editClosed(hint, hadFocus);
    }
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        grid_->editOpening(trigger);
        return QTableView::edit(index, trigger, event);
    }
    using QTableView::edit;

protected:
    void keyPressEvent(QKeyEvent* e) override { grid_->handleKey(e); }
    void focusInEvent(QFocusEvent*) override { grid_->setFocus(); }
    void scrollTo(const QModelIndex&, ScrollHint) override {}
    void keyboardSearch(const QString&) override {}
    void paintEvent(QPaintEvent* e) override
    {
        PaintBeyondCells(this, e->region());
        QTableView::paintEvent(e);
        grid_->paintBorders(this);
    }
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override
    {
        if (!RepaintChangedCells(this, grid_->model(), grid_->IsEditing(), topLeft, bottomRight))
            QTableView::dataChanged(topLeft, bottomRight, roles);
    }

private:
    Grid* grid_;
};

// --- delegate ------------------------------------------------------------------------

GridDelegate::GridDelegate(Grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

namespace {

// The drop-down mark of an editable combo box cell: its half width, and the
// pixels at the cell's right it covers (with a gap before it); 0 for any
// other cell.
double ComboMarkHalfWidth(const QRect& cell) { return std::min(cell.height() * 0.3, 6.0); }
double ComboMarkReserve(const GridModel& m, int col, int row, const QRect& cell)
{
    if (m.Format(col, row).kind != CellKind::Combo || !m.CellEditable(col, row)) return 0;
    return 2 * ComboMarkHalfWidth(cell) + 4;
}

GridCellPaint ScreenCellPaint(const Grid* grid, const GridModel& m, int col, int row, const QRect& cell)
{
    GridCellPaint how;
    how.widget = grid;
    how.reserveRight = ComboMarkReserve(m, col, row, cell);
    return how;
}

}  // namespace

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel& m = grid_->model();
    const int col = index.column(), row = index.row() + 1;
    const GridCellPaint how = ScreenCellPaint(grid_, m, col, row, option.rect);
    const QRectF rect(option.rect);
    PaintGridCell(*p, m, col, row, rect, m.GridFont(), how);
    const bool rowSelect = m.GridSelectionMode() == 3 || (m.GridStyleSettings() & GridStyleRowSelect);
    if (rowSelect && (option.state & QStyle::State_Selected)) {
        // the active row: the cell's own look under a translucent highlight
        QColor hl = option.palette.color(QPalette::Active, QPalette::Highlight);
        hl.setAlpha(110);
        p->fillRect(option.rect, hl);
    }
    if (!rowSelect && m.GridActiveRow() == row && m.GridActiveCol() == col) {
        p->save();
        QPen pen(QColor(0, 0, 0), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        p->restore();
    }
    if (how.reserveRight > 0) {
        // a small drop-down mark at the right
        p->save();
        const double s = ComboMarkHalfWidth(option.rect);
        const QPointF c(option.rect.right() - s - 2, option.rect.center().y());
        QPolygonF tri;
        tri << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() + s, c.y() - s / 2) << QPointF(c.x(), c.y() + s / 2);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(80, 80, 80));
        p->drawPolygon(tri);
        p->restore();
    }
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // A text the cell shows cut is offered whole as its tool tip.
    const GridModel& m = grid_->model();
    const int col = index.column(), row = index.row() + 1;
    const QString whole = m.Format(col, row).kind == CellKind::Check ? QString() : m.DisplayText(col, row);
    const QString shown =
        ScreenCellText(m, col, row, QRectF(option.rect), m.GridFont(), ScreenCellPaint(grid_, m, col, row, option.rect));
    if (!whole.isEmpty() && shown != whole)
        QToolTip::showText(event->globalPos(), whole, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const GridModel& m = grid_->model();
    const int col = index.column(), row = index.row() + 1;
    const CellFormat& f = m.Format(col, row);
    QFont font = m.GridFont();
    font.setBold(f.bold);
    if (f.kind == CellKind::Combo) {
        auto* box = new QComboBox(parent);
        box->setFont(font);
        box->addItems(m.ComboItems(col, row));
        box->setCurrentIndex(m.CellComboIndex(col, row));
        connect(box, &QComboBox::activated, grid_, [this, box, col, row](int i) {
            grid_->comboChosen(col, row, i);
            emit const_cast<GridDelegate*>(this)->closeEditor(box, QAbstractItemDelegate::NoHint);
        });
        editor_ = box;
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setFont(font);
    const int a = f.EffectiveAlign();
    edit->setAlignment((a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    editor_ = edit;
    return edit;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const GridModel& m = grid_->model();
    const int col = index.column(), row = index.row() + 1;
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(m.CellComboIndex(col, row));
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // A change report that arrives while the user is typing must not
        // throw away what was typed: only an untouched editor is refreshed.
        if (edit->isModified()) return;
        edit->setText(m.GridGetText(col, row));
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    const int col = index.column(), row = index.row() + 1;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        GridModel& m = grid_->model();
        const QString before = m.GridGetText(col, row);
        m.UserSetText(col, row, edit->text());
        grid_->editCommitted(col, row, before);
    }
    // a combo box's choice is taken when it is made (comboChosen)
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // the arrow keys, before the editor acts on them
    if (event->type() == QEvent::KeyPress && object == editor_ && grid_->editKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor_ == editor) editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// --- the grid ---------------------------------------------------------------------------

Grid::Grid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)), delegate_(new GridDelegate(this))
{
    UseGridParts(this);
    // The scroll bars paint all their pixels: a change of their range or
    // position repaints them alone, not the window under them.
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    setModel(model_);
    setItemDelegate(delegate_);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
    setEditTriggers(EditKeyPressed | AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAutoScroll(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    connect(model_, &GridModel::LayoutChanged, this, &Grid::applyLayout);
    TakeOverRowCount(this, [this](int oldCount, int newCount) {
        pendingRows_.Add(oldCount, newCount);
        scheduleDelayedItemsLayout();
    });
    connect(model_, &GridModel::RowsMovedUp, this, &Grid::rowsMovedUp);
    connect(model_, &GridModel::ActiveCellChanged, this, [this] {
        if (inLeave_) redirected_ = true;
        // The view follows once control returns to the event loop (before
        // anything is painted, and before any input that reads it): a move
        // that sets the cursor several times moves the view once.
        if (cursorPosted_) return;
        cursorPosted_ = true;
        QMetaObject::invokeMethod(this, [this] { followCursor(); }, Qt::QueuedConnection);
    });
    connect(model_, &GridModel::RedrawChanged, this, [this](bool on) { setUpdatesEnabled(on); });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { pendingRows_.whole = true; });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { pendingRows_.whole = true; });
    auto structural = [this] {
        if (!model_->Spans().empty()) {
            applySpans(this);
            for (QTableView* v : {frozenLeft_, frozenTop_, frozenCorner_})
                if (v) applySpans(v);
        }
        syncCurrent();
        updateFrozenGeometry();
    };
    connect(model_, &QAbstractItemModel::rowsInserted, this, structural);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, structural);
    connect(model_, &QAbstractItemModel::columnsInserted, this, structural);
    connect(model_, &QAbstractItemModel::columnsRemoved, this, structural);
    connect(model_, &QAbstractItemModel::layoutChanged, this, structural);
    connect(model_, &QAbstractItemModel::modelReset, this, structural);

    auto headerClick = [this](int section) { emit GridClick(section, 0); };
    auto headerResize = [this](int section, int, int newSize) {
        if (applying_) return;
        model_->GridColumnWidth(section, GridPixelsToChars(newSize, model_->GridFont(), viewport()));
        emit GridColWidthChange(section);
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, headerClick);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, headerResize);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // whole rows at the top (a row under frozen rows is never cut),
        // whatever the rows' heights
        QScrollBar* sb = verticalScrollBar();
        QHeaderView* rows = verticalHeader();
        const int top = rows->logicalIndexAt(v - rows->offset());
        if (top >= 0 && v < sb->maximum()) {
            const int start = rows->sectionPosition(top);
            if (v != start) {
                sb->setValue(std::min(sb->maximum(), start + rows->sectionSize(top)));
                return;
            }
        }
        syncFrozenScroll();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncFrozenScroll(); });
    connect(qApp, &QApplication::focusChanged, this, &Grid::onFocusChanged);
    viewport()->setMouseTracking(true);  // the row-edge cursor
    applyLayout();
}

Grid::~Grid()
{
    disconnect(qApp, &QApplication::focusChanged, this, &Grid::onFocusChanged);
}

// --- layout -------------------------------------------------------------------------------

int Grid::frozenWidth() const
{
    const int fc = std::min(model_->GridFrozenColumns(), model_->GridColumnCount());
    if (fc <= 0) return 0;
    int w = 0;
    for (int c = 0; c <= fc; ++c)
        if (!isColumnHidden(c)) w += columnWidth(c);
    return w;
}

int Grid::frozenHeight() const
{
    const int fr = std::min(model_->GridFrozenRows(), model_->rowCount());
    if (fr <= 0) return 0;
    int h = 0;
    for (int r = 0; r < fr; ++r) h += rowHeight(r);
    return h;
}

void Grid::applySpans(QTableView* v)
{
    v->clearSpans();
    const int rows = model_->rowCount(), cols = model_->columnCount();
    for (const GridModel::Span& s : model_->Spans()) {
        if (s.row < 1 || s.row > rows || s.col >= cols) continue;
        const int rs = std::min(s.rows, rows - s.row + 1), cs = std::min(s.cols, cols - s.col);
        if (rs > 1 || cs > 1) v->setSpan(s.row - 1, s.col, rs, cs);
    }
}

void Grid::applyLayout()
{
    applying_ = true;
    pendingRows_.whole = true;
    const QFont font = model_->GridFont();
    setFont(font);
    rowPixels_ = int(GridRowPixels(font, viewport()));
    const int style = model_->GridStyleSettings();
    const int fc = std::min(model_->GridFrozenColumns(), model_->GridColumnCount());
    const int fr = model_->GridFrozenRows();

    // overlays as needed
    auto ensure = [this](QTableView*& v, bool wanted) {
        if (wanted && !v) {
            v = new FrozenGridView(this);
            v->setModel(model_);
            v->setSelectionModel(selectionModel());
            v->setItemDelegate(delegate_);
            v->setPalette(palette());
            v->viewport()->installEventFilter(this);
            v->viewport()->setMouseTracking(true);  // the row-edge cursor
            connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int section) { emit GridClick(section, 0); });
            // An overlay lays its rows out later than the grid: a value set
            // before its range has grown is cut to the old end, so each new
            // range takes the grid's position again.
            connect(v->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Grid::syncFrozenScroll);
            connect(v->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &Grid::syncFrozenScroll);
            connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
                if (applying_) return;
                model_->GridColumnWidth(section, GridPixelsToChars(size, model_->GridFont(), viewport()));
                emit GridColWidthChange(section);
            });
            v->show();
        } else if (!wanted && v) {
            // later: this may run inside one of the overlay's own events
            v->hide();
            v->viewport()->removeEventFilter(this);
            v->deleteLater();
            v = nullptr;
        }
    };
    ensure(frozenLeft_, fc > 0);
    ensure(frozenTop_, fr > 0);
    ensure(frozenCorner_, fc > 0 && fr > 0);

    const bool rowSelect = model_->GridSelectionMode() == 3 || (style & GridStyleRowSelect);
    setSelectionBehavior(rowSelect ? SelectRows : SelectItems);
    setFrameShape((style & GridStyleFrame) ? QFrame::StyledPanel : QFrame::NoFrame);
    horizontalHeader()->setVisible(style & GridStyleColumnHeads);
    horizontalHeader()->setFixedHeight(rowPixels_ + 2);

    // rows of their own height
    std::vector<int> custom;
    for (int r = 1; r <= model_->GridRowCount(); ++r)
        if (model_->GridRowHeight(r) > 0) custom.push_back(r);

    // Column widths in pixels; under a heading strip a shown column is at
    // least as wide as its heading, so that no heading is cut.
    const GridCharPixels pixels = GridCharsToPixelsIn(font, viewport());
    const bool heads = style & GridStyleColumnHeads;
    std::vector<int> widths(size_t(std::max(0, std::min(model_->GridColumnCount() + 1, model_->columnCount()))), 0);
    for (int c = 0; c < int(widths.size()); ++c) {
        if (model_->GridColumnHidden(c)) continue;
        int px = int(std::lround(pixels(model_->GridColumnWidth(c))));
        if (heads && px > 0 && !model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
            px = std::max(px, static_cast<GridHeader*>(horizontalHeader())->WholeHeadingWidth(c));
        widths[size_t(c)] = px;
    }
    for (QTableView* v : {static_cast<QTableView*>(this), frozenLeft_, frozenTop_, frozenCorner_}) {
        if (!v) continue;
        v->setFont(font);
        v->setShowGrid(style & GridStyleGridLines);
        v->setSelectionBehavior(rowSelect ? SelectRows : SelectItems);
        v->verticalHeader()->setMinimumSectionSize(1);
        if (v->verticalHeader()->defaultSectionSize() != rowPixels_) v->verticalHeader()->setDefaultSectionSize(rowPixels_);
        v->horizontalHeader()->setMinimumSectionSize(1);
        for (int c = 0; c < int(widths.size()); ++c) {
            const bool hidden = model_->GridColumnHidden(c);
            if (v->isColumnHidden(c) != hidden) v->setColumnHidden(c, hidden);
            if (!hidden && v->columnWidth(c) != widths[size_t(c)]) v->setColumnWidth(c, widths[size_t(c)]);
        }
        for (int r : customRows_)
            if (r - 1 < model_->rowCount()) v->setRowHeight(r - 1, rowPixels_);
        for (int r : custom)
            if (r - 1 < model_->rowCount())
                v->setRowHeight(r - 1, int(std::lround(model_->GridRowHeight(r) * viewport()->logicalDpiY() / 72.0)));
        applySpans(v);
    }
    customRows_ = std::move(custom);
    if (frozenLeft_) {
        frozenLeft_->horizontalHeader()->setVisible(style & GridStyleColumnHeads);
        frozenLeft_->horizontalHeader()->setFixedHeight(rowPixels_ + 2);
    }
    for (QTableView* v : {frozenTop_, frozenCorner_})
        if (v) v->horizontalHeader()->hide();
    applying_ = false;
    updateFrozenGeometry();
    syncCurrent();
    viewport()->update();
}

void Grid::updateFrozenGeometry()
{
    if (!frozenLeft_ && !frozenTop_) return;
    const int f = frameWidth();
    const int hh = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    const int fw = frozenWidth(), fh = frozenHeight();
    const QRect vp = viewport()->geometry();
    if (frozenLeft_) frozenLeft_->setGeometry(f, f, std::min(fw, vp.width()), vp.height() + hh);
    if (frozenTop_) frozenTop_->setGeometry(vp.left(), vp.top(), vp.width(), std::min(fh, vp.height()));
    if (frozenCorner_)
        frozenCorner_->setGeometry(vp.left(), vp.top(), std::min(fw, vp.width()), std::min(fh, vp.height()));
    raiseOverlays();
    syncFrozenScroll();
}

void Grid::raiseOverlays()
{
    // The overlays lie above every part of the grid they cover, the corner
    // on top. Raising a widget repaints all of it (and the item view raises
    // its scroll bars at every layout, which the overlays do not cover), so
    // they are raised only when a part they cover has come over them.
    const QTableView* overlays[] = {frozenLeft_, frozenTop_, frozenCorner_};
    bool covered = false;
    const QObjectList& kids = children();
    for (const QTableView* o : overlays) {
        if (!o || covered) continue;
        const qsizetype at = kids.indexOf(const_cast<QTableView*>(o));
        for (qsizetype k = at + 1; k < kids.size() && !covered; ++k) {
            if (!kids[k]->isWidgetType()) continue;
            const QWidget* w = static_cast<const QWidget*>(kids[k]);
            if (std::find(std::begin(overlays), std::end(overlays), w) != std::end(overlays)) continue;
            covered = !w->isHidden() && w->geometry().intersects(o->geometry());
        }
    }
    // The overlays among themselves: left, top, corner.
    qsizetype last = -1;
    for (const QTableView* o : overlays) {
        if (!o) continue;
        const qsizetype at = kids.indexOf(const_cast<QTableView*>(o));
        if (at < last) covered = true;
        last = at;
    }
    if (!covered) return;
    for (QTableView* v : {frozenLeft_, frozenTop_, frozenCorner_})
        if (v) v->raise();
}

void Grid::syncFrozenScroll()
{
    // frozen columns follow the grid up and down, frozen rows left and right
    if (frozenLeft_) {
        frozenLeft_->verticalScrollBar()->setValue(verticalScrollBar()->value());
        frozenLeft_->horizontalScrollBar()->setValue(0);
    }
    if (frozenTop_) {
        frozenTop_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
        frozenTop_->verticalScrollBar()->setValue(0);
    }
    if (frozenCorner_) {
        frozenCorner_->verticalScrollBar()->setValue(0);
        frozenCorner_->horizontalScrollBar()->setValue(0);
    }
}

void Grid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    updateFrozenGeometry();
}

namespace {

// Every layout of a scroll area raises its two scroll-bar holders, one after
// the other (at once, and again a moment after a scroll range changed), and a
// raise repaints the widget raised whole: with both bars shown, both were
// drawn again at every row added, though neither changed (a bar repaints what
// moves on it by itself). While one of these is held, the raise does not mark
// the holders for repainting; one that moved, changed size or was shown or
// hidden meanwhile is repainted.
class HeldBarHolders {
public:
    explicit HeldBarHolders(QAbstractScrollArea* area)
    {
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            QWidget* w = bar ? bar->parentWidget() : nullptr;
            if (!w || w == area || !w->isVisible() || !w->updatesEnabled()) continue;
            holders_[size_t(held_++)] = Holder{w, w->geometry()};
            w->setAttribute(Qt::WA_UpdatesDisabled, true);
        }
    }
    ~HeldBarHolders()
    {
        for (int i = 0; i < held_; ++i) {
            const Holder& h = holders_[size_t(i)];
            if (!h.widget) continue;
            h.widget->setAttribute(Qt::WA_UpdatesDisabled, false);
            if (h.widget->geometry() != h.geometry || !h.widget->isVisible()) h.widget->update();
        }
    }
    HeldBarHolders(const HeldBarHolders&) = delete;
    HeldBarHolders& operator=(const HeldBarHolders&) = delete;

private:
    struct Holder {
        QPointer<QWidget> widget;
        QRect geometry;
    };
    std::array<Holder, 2> holders_{};
    int held_ = 0;
};

}  // namespace

void Grid::updateGeometries()
{
    {
        const HeldBarHolders held(this);
        QTableView::updateGeometries();
    }
    updateFrozenGeometry();
}

bool Grid::event(QEvent* e)
{
    // The scroll area's own relayout after a range change comes as a queued call.
    std::optional<HeldBarHolders> held;
    if (e->type() == QEvent::MetaCall) held.emplace(this);
    return QTableView::event(e);
}

void Grid::rowsMovedUp(int row, int count)
{
    // The rows below a deleted one show their new content where it was
    // already drawn, one row higher: their pixels move up, and only the
    // rows that come into view at the bottom are painted. Where a pane lies
    // over the rows or rows are frozen, they are repainted.
    const int fw = frozenLeft_ ? std::min(frozenWidth(), viewport()->width()) : 0;
    const bool frozenRows = model_->GridFrozenRows() > 0;
    for (QTableView* v : {static_cast<QTableView*>(this), frozenLeft_, frozenTop_, frozenCorner_}) {
        if (!v || !v->isVisible()) continue;
        const int first = row - 1;  // model row of the first deleted row
        if (first < 0 || first >= model_->rowCount()) continue;
        QRect area = v->viewport()->rect();
        area.setTop(std::max(area.top(), v->rowViewportPosition(first)));
        if (v == this) area.setLeft(fw);
        if (area.isEmpty()) continue;
        const int shift = v->rowHeight(first) * count;
        if (frozenRows || IsEditing()) {
            v->viewport()->update(area);
            continue;
        }
        v->viewport()->scroll(0, -shift, area);
        // The active row's look moved with its pixels: the rows it left and
        // the row it stands on are drawn again.
        const int active = model_->GridActiveRow();
        if (active >= 1) v->viewport()->update(CellsArea(v, active - 1 - count, active - 1));
    }
}

void Grid::scrollContentsBy(int dx, int dy)
{
    const int fw = frozenLeft_ ? std::min(frozenWidth(), viewport()->width()) : 0;
    const int fh = frozenTop_ ? std::min(frozenHeight(), viewport()->height()) : 0;
    // The table view draws a grid line across a strip as a line from its
    // left to its right edge (or top to bottom): across a strip one pixel
    // wide that line has no length and is not drawn, so a scroll by one
    // pixel would leave gaps in the lines where the new pixels came in.
    // Those strips are drawn two pixels wide.
    const auto widenStrips = [this, fw, fh, dx, dy] {
        if (!showGrid() || isRightToLeft()) return;
        // (Both edges: which one the pixels came in at depends on how the
        // scroll was asked for.)
        const QRect port = viewport()->rect().adjusted(fw, fh, 0, 0);
        if (dx == 1 || dx == -1) {
            viewport()->update(QRect(port.left(), port.top(), 2, port.height()));
            viewport()->update(QRect(port.right() - 1, port.top(), 2, port.height()));
        }
        if (dy == 1 || dy == -1) {
            viewport()->update(QRect(port.left(), port.top(), port.width(), 2));
            viewport()->update(QRect(port.left(), port.bottom() - 1, port.width(), 2));
        }
    };
    if ((fw <= 0 && fh <= 0) || isRightToLeft()) {
        QTableView::scrollContentsBy(dx, dy);
        widenStrips();
        return;
    }
    // As the table view scrolls pixel by pixel, but the viewport's pixels are
    // moved only where no frozen pane lies over them: a pane overlapping the
    // viewport would otherwise make every scroll repaint it whole.
    if (dx) horizontalHeader()->setOffset(horizontalScrollBar()->value());
    if (dy) verticalHeader()->setOffset(verticalScrollBar()->value());
    scrollDirtyRegion(dx, dy);
    viewport()->scroll(dx, dy, viewport()->rect().adjusted(fw, fh, 0, 0));
    widenStrips();
    // Only a whole-viewport scroll moves the editors with it.
    updateEditorGeometries();
}

void Grid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid()) return;
    const int fc = std::min(model_->GridFrozenColumns(), model_->GridColumnCount());
    const int fr = model_->GridFrozenRows();
    if (fc <= 0 && fr <= 0) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // keep the cell out from under the frozen overlays
    const QRect r = visualRect(index);
    if (r.isEmpty()) return;
    const QRect vp = viewport()->rect();
    if (!(fc > 0 && index.column() <= fc)) {
        const int left = frozenWidth();
        QScrollBar* sb = horizontalScrollBar();
        if (r.left() < left)
            sb->setValue(sb->value() - (left - r.left()));
        else if (r.right() > vp.right())
            sb->setValue(sb->value() + std::min(r.right() - vp.right(), r.left() - left));
    }
    if (!(fr > 0 && index.row() < fr)) {
        const int top = frozenHeight();
        QScrollBar* sb = verticalScrollBar();
        if (r.top() < top)
            sb->setValue(sb->value() - (top - r.top()));
        else if (r.bottom() > vp.bottom())
            sb->setValue(sb->value() + std::min(r.bottom() - vp.bottom(), r.top() - top));
    }
}

void Grid::paintBorders(QTableView* v)
{
    // the cells' own borders, over all the cells (neighbours share their lines)
    const GridModel& m = *model_;
    const QRect area = v->viewport()->rect();
    const int r0 = std::max(0, v->rowAt(area.top())), r1raw = v->rowAt(area.bottom());
    const int r1 = r1raw < 0 ? m.rowCount() - 1 : r1raw;
    const int c0 = std::max(0, v->columnAt(area.left())), c1raw = v->columnAt(area.right());
    const int c1 = c1raw < 0 ? m.columnCount() - 1 : c1raw;
    if (r1 < r0 || c1 < c0) return;
    QPainter p(v->viewport());
    GridCellPaint how;
    how.widget = this;
    for (int r = r0; r <= r1; ++r) {
        if (v->isRowHidden(r)) continue;
        const int y = v->rowViewportPosition(r), h = v->rowHeight(r);
        for (int c = c0; c <= c1; ++c) {
            if (v->isColumnHidden(c)) continue;
            if (!m.Format(c, r + 1).borders) continue;
            const int x = v->columnViewportPosition(c), w = v->columnWidth(c);
            // lines on the pixel rows/columns that end the cell
            PaintGridCellBorders(p, m, c, r + 1, QRectF(x, y, w - 1, h - 1), how);
        }
    }
}

void Grid::doItemsLayout()
{
    LayOutItems(this, pendingRows_, [this] { QTableView::doItemsLayout(); }, [this] { updateGeometries(); });
}

void Grid::paintEvent(QPaintEvent* e)
{
    PaintBeyondCells(this, e->region());
    QTableView::paintEvent(e);
    paintBorders(this);
}

void Grid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (!RepaintChangedCells(this, *model_, IsEditing(), topLeft, bottomRight))
        QTableView::dataChanged(topLeft, bottomRight, roles);
}

// --- active cell ---------------------------------------------------------------------------

void Grid::syncCurrent()
{
    if (syncing_) return;
    syncing_ = true;
    const int col = model_->GridActiveCol(), row = model_->GridActiveRow();
    QModelIndex idx;
    if (row >= 1 && row <= model_->rowCount() && col >= 0 && col < model_->columnCount()) idx = model_->index(row - 1, col);
    const bool rowSelect = model_->GridSelectionMode() == 3 || (model_->GridStyleSettings() & GridStyleRowSelect);
    if (!idx.isValid()) {
        if (currentIndex().isValid() || selectionModel()->hasSelection())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    } else {
        QItemSelectionModel::SelectionFlags fl = QItemSelectionModel::ClearAndSelect;
        if (rowSelect) fl |= QItemSelectionModel::Rows;
        const bool same = currentIndex() == idx &&
                          (rowSelect ? selectionModel()->isRowSelected(idx.row(), {}) : selectionModel()->isSelected(idx));
        if (!same) selectionModel()->setCurrentIndex(idx, fl);
    }
    syncing_ = false;
}

void Grid::followCursor()
{
    if (!cursorPosted_) return;
    cursorPosted_ = false;
    syncCurrent();
    const QModelIndex idx = currentIndex();
    if (idx.isValid() && model_->GridRedraw()) scrollTo(idx);
    // The row left and the row shown as active change their look.
    const int row = model_->GridActiveRow();
    const int left = std::exchange(shownActiveRow_, row);
    for (QTableView* v : {static_cast<QTableView*>(this), frozenLeft_, frozenTop_, frozenCorner_}) {
        if (!v) continue;
        for (int r : {left, row})
            if (r >= 1) v->viewport()->update(CellsArea(v, r - 1, r - 1));
    }
}

QPoint Grid::ScrollPosition() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void Grid::ScrollToPosition(const QPoint& scroll)
{
    executeDelayedItemsLayout();
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
}

void Grid::ScrollToActiveCell()
{
    followCursor();
    const QModelIndex idx = currentIndex();
    if (idx.isValid()) scrollTo(idx);
}

void Grid::requestMove(int newCol, int newRow)
{
    if (inLeave_) {
        model_->GridSetActiveCell(newCol, newRow);
        return;
    }
    const int col = model_->GridActiveCol(), row = model_->GridActiveRow();
    bool cancel = false;
    inLeave_ = true;
    redirected_ = false;
    emit GridLeaveCell(col, row, newCol, newRow, cancel);
    inLeave_ = false;
    if (redirected_) return;  // the handler chose where the cursor lands
    if (cancel) {
        syncCurrent();
        return;
    }
    model_->GridSetActiveCell(newCol, newRow);
}

void Grid::onFocusChanged(QWidget* old, QWidget* now)
{
    if (!old || !now || inLeave_) return;
    const bool wasIn = old == this || isAncestorOf(old);
    const bool isIn = now == this || isAncestorOf(now);
    if (!wasIn || isIn || now->window() != window()) return;
    CommitEdit();
    bool cancel = false;
    inLeave_ = true;
    redirected_ = false;
    emit GridLeaveCell(model_->GridActiveCol(), model_->GridActiveRow(), -1, -1, cancel);
    inLeave_ = false;
}

// --- editing -----------------------------------------------------------------------------------

bool Grid::IsEditing() const { return delegate_->OpenEditor() != nullptr; }

void Grid::CommitEdit()
{
    QWidget* editor = delegate_->OpenEditor();
    if (!editor) return;
    emit delegate_->commitData(editor);
    emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Grid::editCommitted(int col, int row, const QString& before)
{
    if (model_->GridGetText(col, row) != before) emit GridChange(col, row);
}

void Grid::comboChosen(int col, int row, int index)
{
    if (index == model_->CellComboIndex(col, row)) return;
    model_->SetCellComboIndex(col, row, index);
    emit GridComboSelChange(col, row);
}

void Grid::commitData(QWidget* editor)
{
    if (OwnsEditor(this, editor)) QTableView::commitData(editor);
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!OwnsEditor(this, editor)) return;  // an overlay's: that overlay closes it
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    editClosed(hint, false);
}

bool Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    editOpening(trigger);
    return QTableView::edit(index, trigger, event);
}

void Grid::editOpening(EditTrigger trigger)
{
    // an open edit keeps the way it was begun
    if (!IsEditing()) editTyped_ = trigger == AnyKeyPressed;
}

void Grid::editClosed(QAbstractItemDelegate::EndEditHint hint, bool overlayHadFocus)
{
    // An overlay takes no focus: an edit that had the focus there gives it
    // back to the grid (the grid's own editor does so by itself).
    if (overlayHadFocus) setFocus();
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        // one move, as the key would make without an edit
        QKeyEvent key(QEvent::KeyPress, hint == QAbstractItemDelegate::EditNextItem ? Qt::Key_Tab : Qt::Key_Backtab,
                      Qt::NoModifier);
        handleKey(&key);
    }
}

bool Grid::editKey(QKeyEvent* e)
{
    const int key = e->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return false;
    if (!qobject_cast<QLineEdit*>(delegate_->OpenEditor())) return false;
    if (!editTyped_) {
        // An edit opened with F2, Enter or a double click keeps the arrows:
        // left and right move in the text, up and down do not leave it.
        return key == Qt::Key_Up || key == Qt::Key_Down;
    }
    // An edit begun by typing over the cell ends at a plain arrow key, with
    // what was typed, and the cursor moves (with Shift or Ctrl the arrows
    // work in the text).
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    handleKey(e);
    return true;
}

void Grid::toggleCheck(int col, int row)
{
    const int v = model_->CellValue(col, row) ? 0 : 1;
    model_->SetCellValue(col, row, v);
    emit GridButtonClicked(col, row, v);
}

void Grid::openComboEditor(QTableView* v, int col, int row)
{
    const QModelIndex idx = model_->index(row - 1, col);
    if (!idx.isValid()) return;
    v->edit(idx);
    if (auto* box = qobject_cast<QComboBox*>(delegate_->OpenEditor())) box->showPopup();
}

QTableView* Grid::ViewForCell(int col, int row) const
{
    const int fc = std::min(model_->GridFrozenColumns(), model_->GridColumnCount());
    const bool inCols = fc > 0 && col <= fc;
    const bool inRows = model_->GridFrozenRows() > 0 && row >= 1 && row <= model_->GridFrozenRows();
    if (inCols && inRows && frozenCorner_) return frozenCorner_;
    if (inCols && frozenLeft_) return frozenLeft_;
    if (inRows && frozenTop_) return frozenTop_;
    return const_cast<Grid*>(this);
}

QString Grid::ShownText(int col, int row) const
{
    const QRect cell = CellRect(col, row);
    if (cell.isEmpty()) return {};
    return ScreenCellText(*model_, col, row, QRectF(cell), model_->GridFont(),
                          ScreenCellPaint(this, *model_, col, row, cell));
}

QRect Grid::CellRect(int col, int row) const
{
    // Where the cell is shown once the views follow the active cell.
    const_cast<Grid*>(this)->followCursor();
    const QModelIndex idx = model_->index(row - 1, col);
    if (!idx.isValid()) return {};
    return ViewForCell(col, row)->visualRect(idx);
}

// --- keys ---------------------------------------------------------------------------------------

void Grid::keyPressEvent(QKeyEvent* e) { handleKey(e); }

void Grid::handleKey(QKeyEvent* e)
{
    followCursor();  // input reads what the views show
    if (IsEditing() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)) {
        // the editor's own Enter (committed by the delegate) or Escape
        e->accept();
        return;
    }
    CursorAction action;
    bool nav = true;
    switch (e->key()) {
    case Qt::Key_Up: action = MoveUp; break;
    case Qt::Key_Down: action = MoveDown; break;
    case Qt::Key_Left: action = MoveLeft; break;
    case Qt::Key_Right: action = MoveRight; break;
    case Qt::Key_Tab: action = (e->modifiers() & Qt::ShiftModifier) ? MovePrevious : MoveNext; break;
    case Qt::Key_Backtab: action = MovePrevious; break;
    case Qt::Key_PageUp: action = MovePageUp; break;
    case Qt::Key_PageDown: action = MovePageDown; break;
    case Qt::Key_Home: action = MoveHome; break;
    case Qt::Key_End: action = MoveEnd; break;
    default: nav = false; action = MoveUp; break;
    }
    const int col = model_->GridActiveCol(), row = model_->GridActiveRow();
    if (nav) {
        e->accept();
        CommitEdit();
        QModelIndex t = moveCursor(action, e->modifiers());
        if (!currentIndex().isValid() && model_->rowCount() > 0) {
            // nothing active yet: the first visible cell
            int c = 0;
            while (c < model_->columnCount() && isColumnHidden(c)) ++c;
            t = model_->index(0, std::min(c, model_->columnCount() - 1));
        }
        if (t.isValid() && (t.column() != col || t.row() + 1 != row)) requestMove(t.column(), t.row() + 1);
        return;
    }
    const bool editable = model_->CellEditable(col, row);
    const CellKind kind = model_->Format(col, row).kind;
    if (e->key() == Qt::Key_Space && editable && kind == CellKind::Check) {
        e->accept();
        toggleCheck(col, row);
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        e->accept();
        if (editable && kind == CellKind::Combo) {
            openComboEditor(ViewForCell(col, row), col, row);
        } else if (editable && kind != CellKind::Check) {
            ViewForCell(col, row)->edit(currentIndex());
        }
        return;
    }
    if (e->key() == Qt::Key_F2 && editable && kind != CellKind::Check) {
        e->accept();
        if (IsEditing()) {
            // F2 in an edit begun by typing: the arrows work in the text from now on
            editTyped_ = false;
            return;
        }
        if (kind == CellKind::Combo)
            openComboEditor(ViewForCell(col, row), col, row);
        else
            ViewForCell(col, row)->edit(currentIndex());
        return;
    }
    if (editable && kind != CellKind::Check && !e->text().isEmpty() && e->text().at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // typing starts an edit with the key typed (in the view that shows the cell)
        QTableView* v = ViewForCell(col, row);
        if (v == this) {
            QTableView::keyPressEvent(e);
        } else if (kind == CellKind::Combo) {
            openComboEditor(v, col, row);
        } else {
            static_cast<FrozenGridView*>(v)->edit(currentIndex(), AnyKeyPressed, e);
        }
        return;
    }
    e->ignore();
}

// --- mouse ----------------------------------------------------------------------------------------

bool Grid::handleMousePress(QTableView* v, QMouseEvent* e)
{
    followCursor();  // input reads what the views show
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        const int edge = rowEdgeAt(v, pos);
        if (edge >= 0) {
            // the lower edge of a row head: the user drags the row's height
            resizingRow_ = edge;
            resizeStartY_ = pos.y();
            resizeStartHeight_ = v->rowHeight(edge);
            return true;
        }
    }
    const QModelIndex idx = v->indexAt(pos);
    if (!idx.isValid()) {
        if (e->button() == Qt::LeftButton) setFocus(Qt::MouseFocusReason);
        return true;
    }
    const int col = idx.column(), row = idx.row() + 1;
    if (e->button() == Qt::RightButton) {
        const QPoint p = v->viewport()->mapTo(this, pos);
        emit GridRightClick(1, col, row, p.x(), p.y());
        return true;
    }
    if (e->button() != Qt::LeftButton) return true;
    setFocus(Qt::MouseFocusReason);
    CommitEdit();
    if (col != model_->GridActiveCol() || row != model_->GridActiveRow()) requestMove(col, row);
    const bool landed = col == model_->GridActiveCol() && row == model_->GridActiveRow();
    emit GridClick(col, row);
    if (landed && model_->CellEditable(col, row)) {
        const CellKind kind = model_->Format(col, row).kind;
        if (kind == CellKind::Check) {
            toggleCheck(col, row);
        } else if (kind == CellKind::Combo) {
            openComboEditor(v, col, row);
        }
    }
    return true;
}

bool Grid::handleMouseDoubleClick(QTableView* v, QMouseEvent* e)
{
    followCursor();  // input reads what the views show
    if (rowEdgeAt(v, e->position().toPoint()) >= 0) return true;  // on a row's edge: no cell is meant
    const QModelIndex idx = v->indexAt(e->position().toPoint());
    if (!idx.isValid() || e->button() != Qt::LeftButton) return true;
    const int col = idx.column(), row = idx.row() + 1;
    emit GridDblClick(col, row);
    if (col == model_->GridActiveCol() && row == model_->GridActiveRow() && model_->CellEditable(col, row)) {
        const CellKind kind = model_->Format(col, row).kind;
        if (kind == CellKind::Check)
            toggleCheck(col, row);  // the second click of a double click ticks again
        else if (kind != CellKind::Combo && !IsEditing())
            v->edit(idx);
    }
    return true;
}

// --- row heights by the user -------------------------------------------------------------------

int Grid::rowEdgeAt(QTableView* v, const QPoint& pos) const
{
    // rows are resized on their heads, column 0, where the grid shows it
    if (v->isColumnHidden(0) || v->columnWidth(0) <= 0) return -1;
    const int x0 = v->columnViewportPosition(0);
    if (pos.x() < x0 || pos.x() >= x0 + v->columnWidth(0)) return -1;
    constexpr int kGrip = 3;
    for (int y : {pos.y() - kGrip, pos.y(), pos.y() + kGrip}) {
        const int r = v->rowAt(y);
        if (r < 0) continue;
        const int bottom = v->rowViewportPosition(r) + v->rowHeight(r);
        if (std::abs(pos.y() - bottom) <= kGrip) return r;
    }
    return -1;
}

bool Grid::handleMouseMove(QTableView* v, QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (resizingRow_ >= 0) {
        const int px = std::max(2, resizeStartHeight_ + pos.y() - resizeStartY_);
        const double dpi = viewport()->logicalDpiY();
        model_->GridRowHeight(resizingRow_ + 1, px * 72.0 / (dpi > 0 ? dpi : 96));
        return true;
    }
    if (e->buttons() == Qt::NoButton) {
        if (rowEdgeAt(v, pos) >= 0)
            v->viewport()->setCursor(Qt::SplitVCursor);
        else
            v->viewport()->unsetCursor();
    }
    return true;
}

bool Grid::handleMouseRelease(QTableView*, QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) resizingRow_ = -1;
    return true;
}

void Grid::mousePressEvent(QMouseEvent* e) { handleMousePress(this, e); }
void Grid::mouseDoubleClickEvent(QMouseEvent* e) { handleMouseDoubleClick(this, e); }
void Grid::mouseReleaseEvent(QMouseEvent* e) { handleMouseRelease(this, e); }
void Grid::mouseMoveEvent(QMouseEvent* e) { handleMouseMove(this, e); }

void Grid::focusInEvent(QFocusEvent* e)
{
    // no automatic choice of a current cell: the cursor is the model's
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

bool Grid::eventFilter(QObject* watched, QEvent* e)
{
    for (QTableView* v : {frozenLeft_, frozenTop_, frozenCorner_}) {
        if (!v || watched != v->viewport()) continue;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            return handleMousePress(v, static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonDblClick:
            return handleMouseDoubleClick(v, static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonRelease:
            return handleMouseRelease(v, static_cast<QMouseEvent*>(e));
        case QEvent::MouseMove:
            return handleMouseMove(v, static_cast<QMouseEvent*>(e));
        case QEvent::Wheel:
            QApplication::sendEvent(viewport(), e);
            return true;
        default:
            return false;
        }
    }
    return QTableView::eventFilter(watched, e);
}

}  // namespace pw
