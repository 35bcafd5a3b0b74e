/*
 * Places a window inside the frame's MDI area, working in twips towards its callers and in pixels
 * towards Qt. Once attached, the QMdiSubWindow wrapped around the widget is what gets moved, shown
 * and measured; before that the widget itself stands in for it. MoveTwips is the one route by
 * which a placement in twips is set, and it remembers both the twips and the resulting pixels for
 * later reads. The event filter on the sub-window keeps the remembered normal placement up to date
 * when the user moves or resizes it, and StorePlacement writes that placement back to the
 * settings.
 */
#include "draft/ChildWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "base/Platform.h"

#include <algorithm>
#include <cstdint>

namespace pw {

namespace {
// Shared by every child window: while it is set, eventFilter lets close events through to the
// sub-window.
bool g_programClosing = false;
}

ChildWindow::ChildWindow(const QString& caption, FormInfo SetupData::*placement,
                         QWidget* parent)
    : QWidget(parent), placement_(placement)
{
    setWindowTitle(caption);
    // The window paints its own background, so a change inside it repaints
    // the window alone, never the frame around it.
    setAutoFillBackground(true);
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::SetProgramClosing(bool closing) { g_programClosing = closing; }
bool ChildWindow::ProgramClosing() { return g_programClosing; }

void ChildWindow::AttachTo(QMdiArea* area)
{
    // A second call does nothing, so the window keeps its first sub-window.
    if (sub_) return;
    sub_ = area->addSubWindow(this);
    sub_->setWindowTitle(windowTitle());
    // addSubWindow makes a sub-window that deletes itself on close; without this line a close that
    // goes through would destroy the contents too.
    sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    sub_->installEventFilter(this);
    EnforceMinimumSize();
}

QSize ChildWindow::FrameDecoration() const
{
    if (!sub_) return QSize(0, 0);
    const QMargins m = sub_->contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ChildWindow::KeepMinimumSize(bool on)
{
    keepMinimum_ = on;
    EnforceMinimumSize();
}

QSize ChildWindow::MinimumWindowSize() const { return minimumSize() + FrameDecoration(); }

void ChildWindow::EnforceMinimumSize()
{
    // A minimised window is small on purpose, and a maximised one takes its size from the area, so
    // neither is resized.
    if (!keepMinimum_ || !sub_ || sub_->isMinimized() || sub_->isMaximized()) return;
    const QSize need = MinimumWindowSize();
    const QSize now = sub_->size();
    // Each dimension grows on its own: 300 x 500 with a need of 400 x 300 becomes 400 x 500. The
    // resize re-enters through eventFilter, where the size now suffices and the recursion ends.
    if (now.width() < need.width() || now.height() < need.height()) sub_->resize(now.expandedTo(need));
}

double ChildWindow::Dpi() const
{
    const QWidget* w = sub_ ? static_cast<const QWidget*>(sub_.data()) : this;
    int dpi = w->logicalDpiX();
    return dpi > 0 ? dpi : 96.0;
}

void ChildWindow::MoveTwips(int left, int top, int width, int height)
{
    const double dpi = Dpi();
    QRect r(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
            TwipsToPixels(height, dpi));
    // Leaves before lastTw_ and normal_ are touched, so measuring does not disturb the real
    // placement.
    if (measuring_) {
        measured_ = r;
        return;
    }
    lastTw_[0] = left; lastTw_[1] = top; lastTw_[2] = width; lastTw_[3] = height;
    if (sub_) {
        // showNormal also shows a hidden window, so visibility has to be settled after the move,
        // as SavedView does.
        if (sub_->isMinimized() || sub_->isMaximized()) sub_->showNormal();
        sub_->setGeometry(r);
        // Read back rather than copied from r, because a minimum size can make the window larger
        // than asked.
        normal_ = sub_->geometry();
    } else {
        setGeometry(r);
        normal_ = geometry();
    }
}

void ChildWindow::MoveTwips(int left, int top)
{
    MoveTwips(left, top, WidthTwips(), HeightTwips());
}

namespace {
QRect frameRect(const QWidget* self, const QMdiSubWindow* sub)
{
    return sub ? sub->geometry() : self->geometry();
}
}  // namespace

QRect ChildWindow::NormalGeometry() const
{
    const QWidget* w = sub_ ? static_cast<const QWidget*>(sub_.data()) : this;
    if (!(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) || normal_.isNull())
        return w->geometry();
    return normal_;
}

int ChildWindow::LeftTwips() const { return PixelsToTwipsKeeping(frameRect(this, sub_).x(), lastTw_[0], Dpi()); }
int ChildWindow::TopTwips() const { return PixelsToTwipsKeeping(frameRect(this, sub_).y(), lastTw_[1], Dpi()); }
int ChildWindow::WidthTwips() const { return PixelsToTwipsKeeping(frameRect(this, sub_).width(), lastTw_[2], Dpi()); }
int ChildWindow::HeightTwips() const { return PixelsToTwipsKeeping(frameRect(this, sub_).height(), lastTw_[3], Dpi()); }

int ChildWindow::AreaWidthTwips() const
{
    if (!sub_ || !sub_->mdiArea()) return 0;
    return PixelsToTwips(sub_->mdiArea()->viewport()->width(), Dpi());
}

int ChildWindow::AreaHeightTwips() const
{
    if (!sub_ || !sub_->mdiArea()) return 0;
    return PixelsToTwips(sub_->mdiArea()->viewport()->height(), Dpi());
}

void ChildWindow::SavedView()
{
    const FormInfo& f = mdlGlobals::Setup.*placement_;
    MoveTwips(f.Left, f.Top, f.Width, f.Height);
    if (f.Visible) ShowChild(); else HideChild();
}

void ChildWindow::LoadView()
{
    // A height of 0 marks a placement that was never saved.
    if ((mdlGlobals::Setup.*placement_).Height != 0 && SavedPlacementUsable()) SavedView();
    else DefaultView();
}

QSize ChildWindow::UsableSizeTwips() const { return QSize(kUsableTwips, kUsableTwips); }

bool ChildWindow::SavedPlacementUsable() const
{
    const FormInfo& f = mdlGlobals::Setup.*placement_;
    const QSize usable = UsableSizeTwips();
    return f.Width >= usable.width() && f.Height >= usable.height();
}

QSize ChildWindow::DefaultViewSize()
{
    // DefaultView runs for real, but MoveTwips only records its rectangle and ShowChild and
    // HideChild return at once. The last placement asked for counts; a view that asks for none
    // gives an empty size.
    measuring_ = true;
    measured_ = QRect();
    DefaultView();
    measuring_ = false;
    return measured_.size();
}

void ChildWindow::KeepUsableSize()
{
    if (!sub_ || sub_->isHidden() || sub_->isMinimized() || sub_->isMaximized()) return;
    const double dpi = Dpi();
    const QSize usable = UsableSizeTwips();
    // The larger of both limits, taken for width and height separately; 1440 twips are 96 pixels
    // at 96 dpi.
    const QSize least = DefaultViewSize().expandedTo(
        QSize(TwipsToPixels(usable.width(), dpi), TwipsToPixels(usable.height(), dpi)));
    const QRect r = sub_->geometry();
    if (r.width() >= least.width() && r.height() >= least.height()) return;
    sub_->setGeometry(QRect(r.topLeft(), r.size().expandedTo(least)));
}

bool ChildWindow::SavedPlacementWouldShow() const
{
    const FormInfo& f = mdlGlobals::Setup.*placement_;
    if (!SavedPlacementUsable()) return false;
    const int areaWidth = AreaWidthTwips();
    const int areaHeight = AreaHeightTwips();
    if (areaWidth <= 0 || areaHeight <= 0) return true;  // no frame to judge by
    // In 64 bits: a stored placement may hold any 32-bit values.
    const auto seen = [](int64_t from, int64_t size, int64_t areaSize) {
        // Length of the overlap with the area. From -1000 with size 1200 in an area of 10000 gives
        // 200 - 0 = 200, below kSeenTwips; a window wholly outside gives zero or less.
        return std::min(from + size, areaSize) - std::max<int64_t>(from, 0);
    };
    return seen(f.Left, f.Width, areaWidth) >= kSeenTwips && seen(f.Top, f.Height, areaHeight) >= kSeenTwips;
}

void ChildWindow::SavedOrDefaultView()
{
    if (SavedPlacementWouldShow()) SavedView();
    else DefaultView();
}

void ChildWindow::RestoreNormalState()
{
    QWidget* w = sub_ ? static_cast<QWidget*>(sub_.data()) : this;
    const Qt::WindowStates state = w->windowState();
    // Clears just these two bits and keeps the others; unlike showNormal it does not show a hidden
    // window.
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized))
        w->setWindowState(state & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void ChildWindow::StorePlacement()
{
    FormInfo& f = mdlGlobals::Setup.*placement_;
    const QRect r = NormalGeometry();
    const double dpi = Dpi();
    // lastTw_ is ordered left, top, width, height, which differs from the order of the fields
    // here.
    f.Top = PixelsToTwipsKeeping(r.y(), lastTw_[1], dpi);
    f.Left = PixelsToTwipsKeeping(r.x(), lastTw_[0], dpi);
    f.Height = PixelsToTwipsKeeping(r.height(), lastTw_[3], dpi);
    f.Width = PixelsToTwipsKeeping(r.width(), lastTw_[2], dpi);
    f.Visible = IsChildVisible();
}

void ChildWindow::ShowChild()
{
    if (measuring_) return;
    if (sub_) {
        sub_->show();
        sub_->raise();
    }
    // The contents carry a hidden flag of their own, apart from the sub-window's.
    show();
}

void ChildWindow::HideChild()
{
    if (measuring_) return;
    if (sub_) sub_->hide();
    else hide();
}

bool ChildWindow::IsChildVisible() const
{
    // isHidden tells whether the window itself is hidden, so it still counts as visible while the
    // frame around it is not on screen.
    return sub_ ? !sub_->isHidden() : !isHidden();
}

bool ChildWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Test the event first: while the sub-window is being destroyed it is no
    // longer a QMdiSubWindow, and converting the guarded pointer would be wrong.
    if (event->type() == QEvent::Close && !g_programClosing && sub_ && watched == static_cast<QObject*>(sub_.data())) {
        // A close by the user only hides the window; it keeps its contents.
        event->ignore();
        HideChild();
        return true;
    }
    // Runs before normal_ is taken below, so the size remembered is the one already raised to the
    // minimum.
    if (event->type() == QEvent::Resize && sub_ && watched == static_cast<QObject*>(sub_.data()))
        EnforceMinimumSize();
    // the placement the window goes back to from being minimised or maximised
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && sub_ &&
        watched == static_cast<QObject*>(sub_.data()) && !sub_->isMinimized() && !sub_->isMaximized())
        normal_ = sub_->geometry();
    return QWidget::eventFilter(watched, event);
}

}  // namespace pw
