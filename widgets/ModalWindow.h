// The common frame of the program's own windows outside the draft room.
//
// pw::SingleWindow<W, Base>: a window class with at most one live instance,
// reached as W::instance() (nullptr while none exists), and placement in
// twips through Twips().
//
// pw::ModalWindow<W>: a modal dialog of that kind. W::ShowModal builds the
// window on the stack and calls RunModal(w); tests set a driver with
// W::SetModalDriver, which gets the shown window instead of a blocking run
// (see pw::RunModal).
#pragma once

#include <functional>
#include <utility>
#include <QDialog>

#include "base/Platform.h"
#include "widgets/Seams.h"

namespace pw {

template <class Derived, class Base = QDialog>
class SingleWindow : public Base {
public:
    static Derived* instance() { return static_cast<Derived*>(live_); }

protected:
    template <class... Args>
    explicit SingleWindow(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        live_ = this;
    }
    // Cleared before the base widget destroys the children, so nothing they
    // do on the way out reaches a half-destroyed window.
    ~SingleWindow() override
    {
        if (live_ == this) live_ = nullptr;
    }

    // Twips to pixels at the window's DPI.
    int Twips(int twips) const
    {
        const int dpi = this->logicalDpiX();
        return TwipsToPixels(twips, dpi > 0 ? dpi : 96);
    }

private:
    static inline Base* live_ = nullptr;
};

template <class Derived>
class ModalWindow : public SingleWindow<Derived, QDialog> {
public:
    // Tests: while a driver is set, ShowModal shows the window without
    // waiting and hands it to the driver, which works it as a user would; a
    // window still open afterwards is closed as by Cancel.
    static void SetModalDriver(std::function<void(Derived&)> driver) { driver_ = std::move(driver); }

protected:
    using SingleWindow<Derived, QDialog>::SingleWindow;

    static void RunModal(Derived& w) { pw::RunModal(w, driver_, w.metaObject()->className()); }

private:
    static inline std::function<void(Derived&)> driver_;
};

}  // namespace pw
