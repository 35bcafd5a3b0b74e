// "Classic Football Help": the game's instructions in a window of their own,
// opened modeless (no owner) by the game's Help command; the game goes on
// meanwhile. Closing it destroys it; the next Help creates it anew.
#pragma once

#include <QString>
#include <QWidget>

#include "widgets/ModalWindow.h"

class QPlainTextEdit;

class frmFootballHelp : public pw::SingleWindow<frmFootballHelp, QWidget> {
    Q_OBJECT
public:
    // The window's load: fills Text1.
    explicit frmFootballHelp(QWidget* parent = nullptr);
    ~frmFootballHelp() override;

    // Shows the window, creating and filling it unless it is already open.
    static frmFootballHelp* ShowHelp();

    // The instructions: the title, six paragraphs and "Enjoy.", each but the
    // last followed by a line break (CR LF) and an empty line.
    static QString HelpText();

    static constexpr int kClientWidth = 4680;
    static constexpr int kClientHeight = 5220;

    QPlainTextEdit* Text1 = nullptr;
};
