// The program's tab control: a strip of tabs in one or more rows above a
// page. Controls are attached to tabs and show only while their tab is the
// active one; a strip can itself be attached to a tab of another strip.
//
// Rows: TabsPerRow(n) with n of 2 or more puts n tabs of equal width in each
// row (the last row may hold fewer); with n of 0 or 1 each row takes as many
// tabs as fit the strip's width at their natural size, unless that needs
// more rows than TabRowsShare leaves them: then the tabs share as many rows
// as fit in equal widths. A caption cut by its tab's width ends in an
// ellipsis (the whole caption is the tab's tool tip). Rows keep their order
// (tab 0 in the top row): picking a tab never moves the rows. Hidden tabs
// take no place in the strip.
//
// Events. A user switch (a click on another tab, Ctrl+Tab / Ctrl+Shift+Tab
// with the focus inside the strip, or the arrow keys on the focused strip):
//   1. TabClick(0, tab) for a click (also on the active tab), while TabActive
//      still gives the tab shown; a handler may switch there itself;
//   2. when the clicked tab is still not the active one: TabBeforeSwitch(tab,
//      cancel), TabActive still the tab being left; cancel = true vetoes;
//   3. the switch: the controls of the new tab show, the others hide;
//   4. TabSwitch(tab), TabActive now the new tab; a handler may put
//      TabActive back.
// A put of TabActive from code (including one made inside these handlers)
// switches at once and raises no event.
//
// Units: TabClientArea and the places and sizes given to TabAttachControl and
// TabSizeControl are pixels of the strip; callers pass back what
// TabClientArea gives. A control that fills the client area, or sits at an
// offset from its top left, keeps doing so when the strip is resized or its
// number of rows changes.
//
// The signals pass references: connect them directly (the default within the
// one UI thread).
#pragma once

#include <QHash>
#include <QList>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QStyleOptionTab;

namespace pw {

class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    ~TabStrip() override;

    // Tabs 0 .. n - 1; new tabs have an empty caption and are shown. Controls
    // attached to tabs that go away are hidden and belong to no tab.
    int TabCount() const { return int(tabs_.size()); }
    void TabCount(int n);

    // The tab shown (0 while there are no tabs). A put of a tab outside the
    // strip is ignored; a put of a hidden tab shows its page. Hiding the
    // active tab makes the next shown tab (else the one before) active.
    int TabActive() const { return active_; }
    void TabActive(int tab);

    // The tab that TabCaption and TabHidden address.
    void TabPropertyIndex(int tab) { propertyIndex_ = tab; }
    int TabPropertyIndex() const { return propertyIndex_; }
    QString TabCaption() const;
    void TabCaption(const QString& caption);
    bool TabHidden() const;
    void TabHidden(bool hidden);

    void TabsPerRow(int n);
    int TabsPerRow() const { return tabsPerRow_; }
    // The share of the strip's height (0 to 1; 0, the default: no limit)
    // that tabs of their natural size may take; at least one row.
    void TabRowsShare(double share);
    double TabRowsShare() const { return rowsShare_; }

    // The page area under the tabs, in pixels of the strip.
    QRect TabClientArea() const;

    // The control becomes a child of the strip at (left, top), belongs to the
    // tab and shows only while that tab is active (a tab outside the strip:
    // ignored). Attaching it again moves it to the new tab.
    void TabAttachControl(QWidget* control, int tab, int left, int top);
    // The same for a control on every tab's page: it shows while the strip
    // has tabs, and the tabs switching neither hides nor shows it (its
    // owner changes what it shows, on ActiveChanged).
    void TabAttachToEveryTab(QWidget* control, int left, int top);
    void TabSizeControl(QWidget* control, int width, int height);

    // Off: nothing is drawn until it is back on.
    void TabRedraw(bool on);
    bool TabRedraw() const { return redraw_; }

    // Accepted and kept; the strip has one look.
    void TabStyleSettings(int value) { styleSettings_ = value; }
    int TabStyleSettings() const { return styleSettings_; }

    // --- beyond the control's own roles ------------------------------------------
    QString TabCaptionOf(int tab) const;
    bool TabHiddenOf(int tab) const;
    // The tab a control is attached to, or -1 (also for one on every tab).
    int TabOfControl(const QWidget* control) const;
    int TabRowCount() const;
    // Where a tab is drawn (an empty rect for a hidden tab or one outside).
    QRect TabRect(int tab) const;
    // The shown tab at a point of the strip, or -1.
    int TabAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The user's switch to the next (or previous) shown tab, with its events,
    // as Ctrl+Tab and Ctrl+Shift+Tab do; false when there is no other tab.
    bool SwitchByUser(bool forward);

signals:
    void TabBeforeSwitch(int tab, bool& cancel);
    void TabSwitch(int& tab);
    void TabClick(int unused, int tab);
    // The active tab changed, by the user or from code (after the tab's
    // controls were shown).
    void ActiveChanged(int tab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Tab {
        QString caption;
        bool hidden = false;
        QRect rect;  // laid out; empty while hidden
        // The caption as last fitted to its label area: what was fitted, to
        // what width, and the result (the font's changes clear it).
        mutable QString fittedFrom, fitted;
        mutable int fittedWidth = -1;
    };
    struct Attachment {
        QPointer<QWidget> control;
        int tab = 0;  // kEveryTab: on every page
    };
    static constexpr int kEveryTab = -1;

    void UserClick(int tab);
    void UserSwitch(int tab);
    void SetActive(int tab);
    void Relayout();
    void LayoutRows(int width, int height, QList<Tab>& tabs, int* rows) const;
    void ShowActiveControls();
    // The control on tab `tab` (kEveryTab: on every page) at (left, top).
    void Attach(QWidget* control, int tab, int left, int top);
    Attachment* FindAttachment(const QWidget* control);
    int TabHeight() const;
    int NaturalTabWidth(const QString& caption) const;
    int NextShown(int from, int step) const;
    QRect PageRect() const;
    void InitTabOption(QStyleOptionTab* opt, int tab) const;
    // Where a tab's caption goes: the style's text area, widened to the tab
    // but for a small margin, so narrow tabs (many in a row) keep their text.
    QRect LabelRect(const QStyleOptionTab& opt) const;
    // The style's drawing of a tab's shape (no caption) for these options,
    // made once per look and kept: a switch redraws two tabs at every pick.
    const QImage& TabShape(const QStyleOptionTab& opt);

    QList<Tab> tabs_;
    QList<Attachment> attached_;
    int active_ = 0;
    int propertyIndex_ = 0;
    int tabsPerRow_ = 0;
    double rowsShare_ = 0;
    int rows_ = 0;
    int hover_ = -1;
    bool redraw_ = true;
    int styleSettings_ = 0;
    // The client area as last laid out: when it changes, each attached
    // control keeps its offset from its top left, and one that filled it
    // fills the new one.
    QRect client_;
    // Tab shapes drawn so far, by size, state, place in the row and look
    // (emptied when the style or palette changes).
    struct ShapeKey {
        QSize size;
        int state = 0, position = 0, selectedPosition = 0, direction = 0;
        qint64 palette = 0;
        qreal ratio = 1;
        bool operator==(const ShapeKey&) const = default;
        friend size_t qHash(const ShapeKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.size.width(), k.size.height(), k.state, k.position, k.selectedPosition,
                              k.direction, k.palette, k.ratio);
        }
    };
    QHash<ShapeKey, QImage> shapes_;
};

}  // namespace pw
