#include "widgets/ElidedText.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace pw {

namespace {
// Shows the whole text as tool tip where the box shows it cut.
bool ShowWholeText(QWidget* w, QEvent* event, const QString& whole, bool elided)
{
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    if (elided) QToolTip::showText(help->globalPos(), whole, w);
    else QToolTip::hideText();
    return true;
}
}  // namespace

// --- label -----------------------------------------------------------------------------

QString ElidedLabel::ShownText() const
{
    const int room = contentsRect().width() - 2 * margin() - std::max(indent(), 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0));
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize full = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    const int dots = fontMetrics().horizontalAdvance(QStringLiteral("M\u2026"));
    return QSize(std::max(minimumWidth(), dots + m.left() + m.right() + 2 * margin()), full.height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    if (indent() > 0) r.setLeft(r.left() + indent());
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event)
{
    // The tool tip the label has of its own, if any, goes first.
    if (toolTip().isEmpty() && ShowWholeText(this, event, text(), IsElided())) return true;
    return QLabel::event(event);
}

// --- drop-down list ---------------------------------------------------------------------

QRect ElidedComboBox::TextRect() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

QString ElidedComboBox::ShownText() const
{
    // The style draws the text one pixel in from each side of its field.
    const int room = TextRect().width() - 4;
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, std::max(room, 0));
}

void ElidedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = ShownText();
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

bool ElidedComboBox::event(QEvent* event)
{
    if (toolTip().isEmpty() && ShowWholeText(this, event, currentText(), ShownText() != currentText()))
        return true;
    return QComboBox::event(event);
}

void ElidedComboBox::showPopup()
{
    // The list as wide as its longest entry (plus its scroll bar and
    // margins), at least the box's own width and at most the screen's.
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(i)));
    const int extra = 2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    int width = std::max(widest + extra, this->width());
    if (const QScreen* s = screen()) width = std::min(width, s->availableGeometry().width());
    view()->setMinimumWidth(width);
    QComboBox::showPopup();
}

}  // namespace pw
