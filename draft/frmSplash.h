// The splash window and the About box: one window, shown modeless at the end
// of start-up (it closes itself after 3 seconds, on a click or on a key) and
// modally from Help > About (it stays until a click or a key). A hidden
// three-letter sequence typed into it sets mdlGlobals::ShowFootball; when
// the About box then closes, the frame opens the mini-game.
#pragma once

#include <functional>

#include <QString>

#include "widgets/Seams.h"
#include "widgets/ModalWindow.h"

class QFrame;
class QLabel;

class frmSplash : public pw::ModalWindow<frmSplash> {
    Q_OBJECT
public:
    // The program's version as the About box shows it.
    static constexpr int kVersionMajor = 0;
    static constexpr int kVersionMinor = 1;
    static constexpr int kVersionRevision = 0;
    // The hidden sequence.
    static inline const QString kSequence = QStringLiteral("KQZ");

    // The window's load: clears ShowFootball, fills the labels, and runs the
    // 3-second timer when Splash is set.
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // Set by the caller before the window opens: true for the start-up
    // splash, false for the About box.
    static inline bool Splash = false;
    // The letters of the hidden sequence typed so far; kept for the life of
    // the program.
    static inline QString KeySequence;

    // Start-up: the splash, modeless, centred on the screen; it deletes itself
    // when it closes.
    static frmSplash* ShowSplash(QWidget* owner);
    // Help > About: the About box, modal; returns once it has closed.
    static void ShowAbout(QWidget* owner);

    // --- controls ----------------------------------------------------------------------
    QFrame* Frame1 = nullptr;
    QLabel* Image1 = nullptr;     // the artwork: the ball
    QLabel* Image2 = nullptr;     // the artwork: the name
    QLabel* Label1 = nullptr;     // credit line
    QLabel* lblVersion = nullptr;
    QLabel* lblNotice = nullptr;  // the maker's notice (foot, left)
    QLabel* lblEmail = nullptr;   // contact line (foot, right); takes no click
    pw::Timer Timer1;

    // "Version  0.1 Beta 0a".
    static QString VersionText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Stops the timer and closes the window.
    void CloseSplash();
    // One typed character (upper-cased); true when the window stays open.
    bool KeyTyped(QChar c);
    void CentreOnScreen();
};
