// The common behaviour of the six draft-room windows that live inside the
// frame: placement in twips within the frame's client area, the default and
// the saved view, hiding instead of closing when the user closes one, and
// storing the placement into the settings record when the program closes.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/Globals.h"

#include <QMdiSubWindow>

class QMdiArea;

namespace pw {

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    // `placement` names the window's FormInfo field of SetupData.
    ChildWindow(const QString& caption, FormInfo SetupData::*placement,
                QWidget* parent = nullptr);
    ~ChildWindow() override;

    // Puts the window into the frame's MDI area (once, before it is shown).
    void AttachTo(QMdiArea* area);
    QMdiSubWindow* subWindow() const { return sub_; }

    // Placement of the window (its frame included) in twips within the
    // frame's client area.
    void MoveTwips(int left, int top, int width, int height);
    void MoveTwips(int left, int top);
    int LeftTwips() const;
    int TopTwips() const;
    int WidthTwips() const;
    int HeightTwips() const;
    // Client size of the frame's MDI area in twips.
    int AreaWidthTwips() const;
    int AreaHeightTwips() const;

    // The window's default view (each window has its own).
    virtual void DefaultView() = 0;
    // Normal state, the saved placement and the saved visibility.
    virtual void SavedView();
    // The view a window opens with: its saved view when a placement was
    // saved (a height other than 0) at a size the window can be used at,
    // else its default view.
    void LoadView();
    // Window > Saved View for this window: its saved view when the saved
    // placement can be used (SavedPlacementUsable) and would be seen in the
    // frame (a part of at least kSeenTwips each way inside the frame's client
    // area), else its default view, so a window is never lost as a speck, a
    // bare title bar or off the frame.
    void SavedOrDefaultView();
    bool SavedPlacementWouldShow() const;
    static constexpr int kSeenTwips = 300;
    // The saved size is one the window can be used at: at least
    // UsableSizeTwips() each way.
    bool SavedPlacementUsable() const;
    // The smallest size (frame included, in twips) at which a window shows
    // more than its title bar: an inch each way.
    QSize UsableSizeTwips() const;
    static constexpr int kUsableTwips = 1440;
    // The size (frame included, in pixels) the window's default view gives
    // it in the frame as it is now; the window itself does not move.
    QSize DefaultViewSize();
    // After the platform arranged the windows: a window it left smaller than
    // its default view's size (or than UsableSizeTwips()) grows to that size
    // where it stands.
    void KeepUsableSize();
    // Normal state (neither minimised nor maximised), shown or hidden as it
    // is: the first step of the Window menu's views, before any window is
    // placed or shown, so that no window takes over another one's maximised
    // state when it is shown or activated.
    void RestoreNormalState();
    // Stores Top, Left, Height, Width and Visible into the settings record
    // (called when the program closes). A minimised or maximised window
    // stores the placement it has in its normal state.
    void StorePlacement();
    // The window's placement (frame included, in pixels of the frame's
    // client area) in its normal state: where it is, or where it goes back
    // to from being minimised or maximised.
    QRect NormalGeometry() const;

    void ShowChild();
    void HideChild();
    bool IsChildVisible() const;

    // While the program closes, children close for real; otherwise a close
    // by the user only hides the window.
    static void SetProgramClosing(bool closing);
    static bool ProgramClosing();

    // The space the window's frame (title bar and borders) takes around its
    // contents, in pixels; 0 before the window is in the frame.
    QSize FrameDecoration() const;

protected:
    // From now on the window, unless minimised or maximised, never gets
    // smaller than MinimumWindowSize(): a smaller size is raised to it.
    void KeepMinimumSize(bool on);
    // The smallest window (frame included) in pixels: by default the
    // contents' minimum size plus the frame's decoration.
    virtual QSize MinimumWindowSize() const;
    double Dpi() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormInfo SetupData::*placement_;
    QPointer<QMdiSubWindow> sub_;
    // The last placement set in twips and the pixels it gave, so reading the
    // placement back gives the same twips when the window did not move.
    int lastTw_[4] = {0, 0, 0, 0};
    // The last placement the window had in its normal state.
    QRect normal_;
    // While set, MoveTwips only notes the placement asked for and the window
    // is neither shown nor hidden (DefaultViewSize).
    bool measuring_ = false;
    QRect measured_;
    bool keepMinimum_ = false;
    void EnforceMinimumSize();
};

}  // namespace pw
