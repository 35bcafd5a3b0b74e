#include "widgets/TabStrip.h"

#include <QPaintEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QToolTip>

#include "widgets/Picture.h"

namespace pw {

namespace {

constexpr int kMaxTabs = 1000;

// Ctrl+Tab and Ctrl+Shift+Tab go to the innermost strip around the focus,
// before the focused control (a grid would take Tab for itself) and before
// any shortcut of the frame.
class TabKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            auto* strip = qobject_cast<TabStrip*>(w);
            if (!strip || !strip->isEnabled() || !strip->isVisible()) continue;
            int shown = 0;
            for (int i = 0; i < strip->TabCount(); ++i)
                if (!strip->TabHiddenOf(i) && i != strip->TabActive()) ++shown;
            if (shown == 0) continue;
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            const bool forward = key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
            strip->SwitchByUser(forward);
            return true;
        }
        return false;
    }
};

void InstallKeyFilter()
{
    static bool installed = false;
    if (installed || !QCoreApplication::instance()) return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new TabKeyFilter(QCoreApplication::instance()));
}

QString EscapeMnemonic(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A transparent picture of `area` (at `ratio` device pixels per pixel) with
// what draw(QPainter&) draws there in the strip's coordinates.
template <class Draw>
QImage Picture(const QRect& area, qreal ratio, Draw&& draw)
{
    QImage picture = PictureOf(area.size(), ratio);
    DrawPicture(picture, area.topLeft(), Qt::transparent, draw);
    return picture;
}

// Draws `region` tile by tile. Qt's raster engine hands a translucent fill
// of more than about a hundred spans to worker threads and waits for them: a
// fill more than a hundred scan lines tall, or a translucent line more than
// a hundred pixels long (a line is drawn as one span per pixel). For the
// thin strips of the page frame around a repainted page, handing over and
// waking up costs far more than the drawing. Each tile (at most kTile device
// pixels each way) is drawn whole into a transparent picture, so no fill or
// line in it is longer and a style that sets its own clip stays inside the
// picture, and copied to its place. One picture serves every tile.
template <class Draw>
void PaintInTiles(QPainter& painter, const QRegion& region, Draw&& draw)
{
    constexpr int kTile = 64;
    const qreal ratio = std::max<qreal>(painter.device() ? painter.device()->devicePixelRatioF() : 1.0, 1.0);
    const int side = std::max(1, int(kTile / ratio));
    QImage picture = PictureOf(QSize(side, side), ratio);
    for (const QRect& r : region) {
        for (int top = r.top(); top <= r.bottom(); top += side) {
            for (int left = r.left(); left <= r.right(); left += side) {
                const QRect tile(left, top, std::min(side, r.right() - left + 1), std::min(side, r.bottom() - top + 1));
                DrawPicture(picture, tile.topLeft(), Qt::transparent, draw);
                painter.setClipRect(tile);  // a plain copy, whatever the rest of the region
                painter.drawImage(tile.topLeft(), picture);
            }
        }
    }
    painter.setClipping(false);
}

}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    InstallKeyFilter();
    Relayout();
}

TabStrip::~TabStrip() = default;

// --- tabs ------------------------------------------------------------------------------

void TabStrip::TabCount(int n)
{
    n = std::clamp(n, 0, kMaxTabs);
    if (n == TabCount()) return;
    if (n < TabCount()) {
        tabs_.resize(n);
        for (int i = int(attached_.size()) - 1; i >= 0; --i) {
            if (attached_[i].tab < n) continue;
            if (attached_[i].control) attached_[i].control->hide();
            attached_.removeAt(i);
        }
    } else {
        while (TabCount() < n) tabs_.append(Tab{});
    }
    const int before = active_;
    if (n == 0) {
        active_ = 0;
    } else if (active_ >= n) {
        active_ = n - 1;
        if (tabs_[active_].hidden) {
            const int shown = NextShown(active_, -1);
            if (shown >= 0) active_ = shown;
        }
    }
    Relayout();
    ShowActiveControls();
    if (active_ != before) emit ActiveChanged(active_);
}

void TabStrip::TabActive(int tab)
{
    if (tab < 0 || tab >= TabCount()) return;
    SetActive(tab);
}

QString TabStrip::TabCaption() const { return TabCaptionOf(propertyIndex_); }

void TabStrip::TabCaption(const QString& caption)
{
    if (propertyIndex_ < 0 || propertyIndex_ >= TabCount()) return;
    if (tabs_[propertyIndex_].caption == caption) return;
    tabs_[propertyIndex_].caption = caption;
    Relayout();
}

bool TabStrip::TabHidden() const { return TabHiddenOf(propertyIndex_); }

void TabStrip::TabHidden(bool hidden)
{
    const int t = propertyIndex_;
    if (t < 0 || t >= TabCount() || tabs_[t].hidden == hidden) return;
    tabs_[t].hidden = hidden;
    if (hidden && t == active_) {
        int next = NextShown(t, +1);
        if (next < 0) next = NextShown(t, -1);
        if (next >= 0) SetActive(next);
    }
    Relayout();
}

QString TabStrip::TabCaptionOf(int tab) const
{
    return tab >= 0 && tab < TabCount() ? tabs_[tab].caption : QString();
}

bool TabStrip::TabHiddenOf(int tab) const
{
    return tab >= 0 && tab < TabCount() && tabs_[tab].hidden;
}

void TabStrip::TabRowsShare(double share)
{
    share = std::clamp(share, 0.0, 1.0);
    if (share == rowsShare_) return;
    rowsShare_ = share;
    Relayout();
}

void TabStrip::TabsPerRow(int n)
{
    n = std::max(0, n);
    if (n == tabsPerRow_) return;
    tabsPerRow_ = n;
    Relayout();
}

int TabStrip::TabRowCount() const { return rows_; }

QRect TabStrip::TabRect(int tab) const
{
    if (tab < 0 || tab >= TabCount() || tabs_[tab].hidden) return {};
    return tabs_[tab].rect;
}

int TabStrip::TabAt(const QPoint& pos) const
{
    for (int i = 0; i < TabCount(); ++i)
        if (!tabs_[i].hidden && tabs_[i].rect.contains(pos)) return i;
    return -1;
}

int TabStrip::NextShown(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < TabCount(); i += step)
        if (!tabs_[i].hidden) return i;
    return -1;
}

// --- switching ---------------------------------------------------------------------------

void TabStrip::SetActive(int tab)
{
    if (tab == active_) return;
    const int old = active_;
    active_ = tab;
    ShowActiveControls();
    // Only the tab left and the tab shown change their look (and the page's
    // edge right under them); a strip of 32 teams is not redrawn whole.
    QRect dirty;
    for (int i : {old, tab})
        if (i >= 0 && i < TabCount() && !tabs_[i].hidden) dirty |= tabs_[i].rect;
    if (dirty.isEmpty()) update();
    else update(dirty.adjusted(-4, -4, 4, 6));
    emit ActiveChanged(tab);
}

void TabStrip::UserClick(int tab)
{
    if (tab < 0 || tab >= TabCount() || tabs_[tab].hidden) return;
    emit TabClick(0, tab);
    // The click handler may already have shown the tab (a put from code).
    if (tab < TabCount() && tab != active_ && !tabs_[tab].hidden) UserSwitch(tab);
}

void TabStrip::UserSwitch(int tab)
{
    bool cancel = false;
    emit TabBeforeSwitch(tab, cancel);
    if (cancel) return;
    if (tab < 0 || tab >= TabCount() || tabs_[tab].hidden) return;
    SetActive(tab);
    int shown = tab;
    emit TabSwitch(shown);
}

bool TabStrip::SwitchByUser(bool forward)
{
    const int n = TabCount();
    if (n == 0) return false;
    const int step = forward ? 1 : -1;
    for (int i = 1; i < n; ++i) {
        const int t = ((active_ + step * i) % n + n) % n;
        if (!tabs_[t].hidden) {
            UserSwitch(t);
            return true;
        }
    }
    return false;
}

// --- attached controls -------------------------------------------------------------------------

TabStrip::Attachment* TabStrip::FindAttachment(const QWidget* control)
{
    for (Attachment& a : attached_)
        if (a.control == control) return &a;
    return nullptr;
}

int TabStrip::TabOfControl(const QWidget* control) const
{
    for (const Attachment& a : attached_)
        if (a.control && a.control == control) return std::max(a.tab, -1);
    return -1;
}

void TabStrip::TabAttachControl(QWidget* control, int tab, int left, int top)
{
    if (tab < 0 || tab >= TabCount()) return;
    Attach(control, tab, left, top);
}

void TabStrip::TabAttachToEveryTab(QWidget* control, int left, int top) { Attach(control, kEveryTab, left, top); }

void TabStrip::Attach(QWidget* control, int tab, int left, int top)
{
    if (!control || control == this || control->isAncestorOf(this)) return;
    attached_.removeIf([](const Attachment& a) { return !a.control; });
    if (control->parentWidget() != this) control->setParent(this);
    control->move(left, top);
    if (Attachment* a = FindAttachment(control))
        a->tab = tab;
    else
        attached_.append(Attachment{control, tab});
    control->setVisible(tab == kEveryTab ? TabCount() > 0 : tab == active_);
}

void TabStrip::TabSizeControl(QWidget* control, int width, int height)
{
    if (!control) return;
    control->resize(std::max(0, width), std::max(0, height));
}

void TabStrip::ShowActiveControls()
{
    attached_.removeIf([](const Attachment& a) { return !a.control; });
    // Hide first, so the page never shows two tabs' controls at once.
    const bool pages = TabCount() > 0;
    for (const Attachment& a : attached_)
        if (a.tab == kEveryTab ? !pages : a.tab != active_) a.control->hide();
    for (const Attachment& a : attached_)
        if (a.tab == kEveryTab ? pages : a.tab == active_) a.control->show();
}

void TabStrip::TabRedraw(bool on)
{
    if (on == redraw_) return;
    redraw_ = on;
    setUpdatesEnabled(on);
    if (on) {
        Relayout();
        update();
    }
}

// --- layout ------------------------------------------------------------------------------------

int TabStrip::NaturalTabWidth(const QString& caption) const
{
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = EscapeMnemonic(caption);
    const QFontMetrics fm = fontMetrics();
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    const QSize content(fm.horizontalAdvance(caption) + hspace, fm.height() + vspace);
    const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, content, this);
    return std::max(size.width(), fm.horizontalAdvance(QLatin1Char('M')) * 3);
}

int TabStrip::TabHeight() const
{
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = QStringLiteral("Xg");
    const QFontMetrics fm = fontMetrics();
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    const QSize content(fm.horizontalAdvance(opt.text) + hspace, fm.height() + vspace);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, content, this).height();
}

void TabStrip::LayoutRows(int width, int height, QList<Tab>& tabs, int* rows) const
{
    QList<int> shown;
    for (int i = 0; i < tabs.size(); ++i) {
        tabs[i].rect = QRect();
        if (!tabs[i].hidden) shown << i;
    }
    *rows = 0;
    if (shown.isEmpty()) return;
    const int h = TabHeight();
    width = std::max(width, 1);

    // n tabs of equal width in each row.
    auto equalRows = [&](int n) {
        for (int k = 0; k < shown.size(); ++k) {
            const int row = k / n, col = k % n;
            const int x0 = int(qint64(col) * width / n), x1 = int(qint64(col + 1) * width / n);
            tabs[shown[k]].rect = QRect(x0, row * h, x1 - x0, h);
        }
        *rows = int((shown.size() + n - 1) / n);
    };
    if (tabsPerRow_ >= 2) {
        equalRows(tabsPerRow_);
        return;
    }

    // As many tabs as fit in each row at their natural width.
    QList<QList<int>> lines;
    QList<int> widths(tabs.size(), 0);
    int used = 0;
    for (int i : shown) {
        const int w = std::min(NaturalTabWidth(tabs[i].caption), width);
        widths[i] = w;
        if (lines.isEmpty() || (used + w > width && !lines.last().isEmpty())) {
            lines.append(QList<int>());
            used = 0;
        }
        lines.last() << i;
        used += w;
    }
    // More rows than the strip gives its tabs: fewer rows of narrower tabs.
    if (rowsShare_ > 0) {
        const int most = std::max(1, int(std::floor(double(height) * rowsShare_ / h)));
        if (lines.size() > most) {
            equalRows(int((shown.size() + most - 1) / most));
            return;
        }
    }
    const bool justify = lines.size() > 1;
    for (int r = 0; r < lines.size(); ++r) {
        const QList<int>& line = lines[r];
        int total = 0;
        for (int i : line) total += widths[i];
        const int extra = justify ? width - total : 0;
        int x = 0;
        for (int k = 0; k < line.size(); ++k) {
            // Spread the spare width evenly, the remainder from the left.
            const int add = extra / int(line.size()) + (k < extra % int(line.size()) ? 1 : 0);
            const int w = widths[line[k]] + add;
            tabs[line[k]].rect = QRect(x, r * h, w, h);
            x += w;
        }
    }
    *rows = int(lines.size());
}

QRect TabStrip::PageRect() const
{
    const int overlap = rows_ > 0 ? style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this) : 0;
    const int top = std::max(0, rows_ * TabHeight() - overlap);
    return QRect(0, top, width(), std::max(0, height() - top));
}

QRect TabStrip::TabClientArea() const
{
    const QRect page = PageRect();
    const int m = std::max(1, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    return QRect(page.left() + m, page.top() + m, std::max(0, page.width() - 2 * m),
                 std::max(0, page.height() - 2 * m));
}

void TabStrip::Relayout()
{
    LayoutRows(width(), height(), tabs_, &rows_);
    const QRect oldClient = client_;
    const QRect newClient = TabClientArea();
    client_ = newClient;
    if (oldClient != newClient) {
        attached_.removeIf([](const Attachment& a) { return !a.control; });
        for (const Attachment& a : attached_) {
            QWidget* c = a.control;
            const bool fill = c->geometry() == oldClient;
            const QPoint pos = newClient.topLeft() + (c->pos() - oldClient.topLeft());
            if (fill)
                c->setGeometry(newClient);
            else
                c->move(pos);
        }
    }
    if (redraw_) update();
    updateGeometry();
}

QSize TabStrip::sizeHint() const
{
    int natural = 0;
    for (const Tab& t : tabs_)
        if (!t.hidden) natural += NaturalTabWidth(t.caption);
    const int w = std::clamp(natural, 240, 640);
    QList<Tab> copy = tabs_;
    int rows = 0;
    LayoutRows(w, INT_MAX, copy, &rows);
    return QSize(w, std::max(rows, 1) * TabHeight() + 160);
}

QSize TabStrip::minimumSizeHint() const
{
    return QSize(60, TabHeight() + 16);
}

// --- painting ------------------------------------------------------------------------------------

void TabStrip::InitTabOption(QStyleOptionTab* opt, int i) const
{
    const Tab& t = tabs_[i];
    opt->initFrom(this);
    opt->shape = QTabBar::RoundedNorth;
    opt->rect = t.rect;
    opt->row = 0;
    opt->text = EscapeMnemonic(t.caption);
    // Neighbours within the same row.
    int prev = -1, next = -1;
    for (int j = i - 1; j >= 0; --j)
        if (!tabs_[j].hidden) { prev = j; break; }
    for (int j = i + 1; j < TabCount(); ++j)
        if (!tabs_[j].hidden) { next = j; break; }
    const bool prevInRow = prev >= 0 && tabs_[prev].rect.top() == t.rect.top();
    const bool nextInRow = next >= 0 && tabs_[next].rect.top() == t.rect.top();
    if (!prevInRow && !nextInRow) opt->position = QStyleOptionTab::OnlyOneTab;
    else if (!prevInRow) opt->position = QStyleOptionTab::Beginning;
    else if (!nextInRow) opt->position = QStyleOptionTab::End;
    else opt->position = QStyleOptionTab::Middle;
    if (prevInRow && prev == active_) opt->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (nextInRow && next == active_) opt->selectedPosition = QStyleOptionTab::NextIsSelected;
    else opt->selectedPosition = QStyleOptionTab::NotAdjacent;
    opt->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected);
    if (i == active_) {
        opt->state |= QStyle::State_Selected;
        if (hasFocus()) opt->state |= QStyle::State_HasFocus;
    }
    if (i == hover_ && isEnabled()) opt->state |= QStyle::State_MouseOver;
    // A caption too long for its label area ends in an ellipsis (fitted
    // again only when the caption, the width or the font changes).
    const int width = LabelRect(*opt).width();
    const Tab& fit = tabs_[i];
    if (fit.fittedWidth != width || fit.fittedFrom != opt->text) {
        fit.fittedFrom = opt->text;
        fit.fittedWidth = width;
        fit.fitted = fontMetrics().elidedText(opt->text, Qt::ElideRight, width, Qt::TextShowMnemonic);
    }
    opt->text = fit.fitted;
}

const QImage& TabStrip::TabShape(const QStyleOptionTab& opt)
{
    const qreal ratio = devicePixelRatioF();
    const ShapeKey key{opt.rect.size(), int(opt.state), int(opt.position), int(opt.selectedPosition),
                       int(opt.direction), opt.palette.cacheKey(), ratio};
    auto found = shapes_.constFind(key);
    if (found != shapes_.constEnd()) return *found;
    // A strip's tabs come in a few sizes and states; a bound keeps a strip
    // resized many times from holding every size it ever had.
    if (shapes_.size() >= 512) shapes_.clear();
    return *shapes_.insert(key, Picture(opt.rect, ratio, [&](QPainter& p) {
        style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, this);
    }));
}

QRect TabStrip::LabelRect(const QStyleOptionTab& opt) const
{
    const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &opt, this);
    const int left = std::min(text.left(), opt.rect.left() + 4);
    const int right = std::max(text.right(), opt.rect.right() - 4);
    return QRect(QPoint(left, text.top()), QPoint(right, text.bottom()));
}

void TabStrip::paintEvent(QPaintEvent* event)
{
    QStylePainter p(this);
    // Only what the dirty region touches is drawn: a scroll bar or a cell
    // of a page's grid repainted over the strip needs neither the tabs nor
    // the page's frame.
    const QRegion& dirty = event->region();
    const QRect area = event->rect();

    const QRect page = PageRect();
    if (dirty.intersects(page)) {
        QStyleOptionTabWidgetFrame pane;
        pane.initFrom(this);
        pane.shape = QTabBar::RoundedNorth;
        pane.rect = page;
        pane.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        pane.tabBarSize = QSize(width(), rows_ * TabHeight());
        if (active_ >= 0 && active_ < TabCount() && !tabs_[active_].hidden)
            pane.selectedTabRect = tabs_[active_].rect;
        // Around a repainted page the dirty part of the frame is a few thin
        // strips, drawn tile by tile.
        PaintInTiles(p, dirty & page,
                     [&](QPainter& tile) { style()->drawPrimitive(QStyle::PE_FrameTabWidget, &pane, &tile, this); });
    }

    // Tabs of one row, left to right; the active tab is drawn last so that
    // it lies over its neighbours.
    auto drawTab = [&](int i) {
        const Tab& t = tabs_[i];
        QStyleOptionTab opt;
        InitTabOption(&opt, i);
        // Some styles fill below a selected tab to join it to the page: the
        // shape's picture is the tab's size, so that never covers the rows
        // under it.
        p.drawImage(t.rect.topLeft(), TabShape(opt));
        // The caption in the label area (see LabelRect).
        style()->drawItemText(&p, LabelRect(opt), Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette,
                              opt.state & QStyle::State_Enabled, opt.text, QPalette::WindowText);
        if (i == active_ && hasFocus()) {
            QStyleOptionFocusRect fr;
            fr.initFrom(this);
            fr.rect = t.rect.adjusted(3, 3, -3, -3);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
        }
    };
    for (int i = 0; i < TabCount(); ++i)
        if (!tabs_[i].hidden && i != active_ && dirty.intersects(tabs_[i].rect)) drawTab(i);
    // The active tab lies over its neighbours (and, in some styles, a little
    // beyond its own rectangle): it is drawn when it or one drawn beside it is.
    if (active_ >= 0 && active_ < TabCount() && !tabs_[active_].hidden &&
        area.intersects(tabs_[active_].rect.adjusted(-4, -4, 4, 6)))
        drawTab(active_);
}

// --- input -----------------------------------------------------------------------------------------

void TabStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int t = TabAt(event->position().toPoint());
    if (t < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    UserClick(t);
}

void TabStrip::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TabStrip::mouseMoveEvent(QMouseEvent* event)
{
    const int t = TabAt(event->position().toPoint());
    if (t != hover_) {
        hover_ = t;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TabStrip::leaveEvent(QEvent* event)
{
    if (hover_ != -1) {
        hover_ = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void TabStrip::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SwitchByUser(false);
        event->accept();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SwitchByUser(true);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TabStrip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) shapes_.clear();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (Tab& t : tabs_) t.fittedWidth = -1;
        Relayout();
    }
}

bool TabStrip::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int t = TabAt(help->pos());
        QStyleOptionTab opt;
        if (t >= 0) InitTabOption(&opt, t);
        if (t >= 0 && opt.text != EscapeMnemonic(tabs_[t].caption)) {
            QToolTip::showText(help->globalPos(), tabs_[t].caption, this, tabs_[t].rect);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace pw
