// "Print Dialog": the page range of a team-sheet printout. The caller sets
// mdlGlobals::PrintPageCount, opens the dialog and then reads PrintMode
// (0 cancelled, 1 all pages, 2 the page shown, 3 the pages PrintFirstPage to
// PrintLastPage, counted from 1). The dialog opens on the choice made last
// time ("Pages" with its range, "All Pages", else "Current Page"). A page
// number outside 1..PrintPageCount, or a first page after the last, is
// refused with a message and the dialog stays open.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "widgets/ModalWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPrintDialog;
class QPushButton;
class QRadioButton;

class frmPrintDialog : public pw::ModalWindow<frmPrintDialog> {
    Q_OBJECT
public:
    // The load: the last choice restored.
    explicit frmPrintDialog(QWidget* parent = nullptr);
    ~frmPrintDialog() override;

    // Opens the dialog modally and returns once it has closed; the result is
    // in mdlGlobals::PrintMode (and the range globals).
    static void ShowModal(QWidget* owner = nullptr);
    // Tests: stands in for the printer set-up dialog while set.
    static inline std::function<void()> OnPrintSetup;
    // The printer set-up dialog "Print Setup" opens (on the program's
    // printer): the printer and its settings, accepted with "OK".
    static std::unique_ptr<QPrintDialog> PrintSetupDialog(QWidget* parent);

    // --- controls ----------------------------------------------------------------
    QGroupBox* Frame2 = nullptr;                 // "Page Range"
    std::array<QRadioButton*, 3> optPrint{};     // "All Pages", "Current Page", "Pages"
    QLineEdit* txtPage1 = nullptr;
    QLabel* Label1 = nullptr;                    // "to"
    QLineEdit* txtPage2 = nullptr;
    QPushButton* cmdPrint = nullptr;             // default button
    QPushButton* cmdPrintSetup = nullptr;
    QPushButton* cmdCancel = nullptr;            // Esc

    void cmdPrint_Click();
    void cmdPrintSetup_Click();
    void cmdCancel_Click();

public slots:
    // Esc and the window manager's close: as Cancel.
    void reject() override;

private:
    void optPrint_Click();
};
