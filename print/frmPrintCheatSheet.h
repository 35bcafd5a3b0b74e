// "Cheat Sheets - Print Preview": the cheat sheets, six pages each laid out
// for paper on a grid of its own, shown one at a time in the print preview
// and printed page by page.
//   page 1 (gridCheatSheet[0]): quarterbacks, running backs, wide receivers ranked 1-55
//   page 2 (gridCheatSheet[1]): the same ranked 56-70; tight ends, kickers, defences 1-35
//   page 3 (gridCheatSheet[2]): overall ranks 1-100
//   page 4 (gridCheatSheet[3]): overall ranks 101-200
//   page 5 (gridCheatSheet[4]): defensive backs, linemen, linebackers ranked 1-55
//   page 6 (gridCheatSheet[5]): the same ranked 56-110
// Every page is built when the window opens, from the player table and the
// settings as they stand; pages 5 and 6 can be reached only while individual
// defensive players are in use. The window changes nothing outside itself.
//
// File > Print > Cheat Sheets: frmPrintCheatSheet::ShowModal(frame);
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "base/Platform.h"
#include "widgets/ModalWindow.h"

class QLabel;
class QPushButton;

namespace pw {
class Grid;
class GridModel;
class GridPreview;
}  // namespace pw

class frmPrintCheatSheet : public pw::ModalWindow<frmPrintCheatSheet> {
    Q_OBJECT
public:
    static constexpr int kPages = 6;

    // The load: maximised, every page built, page 1 shown.
    explicit frmPrintCheatSheet(QWidget* parent = nullptr);
    ~frmPrintCheatSheet() override;

    // Opens the window modally and returns once "Close" has closed it.
    static void ShowModal(QWidget* owner = nullptr);

    // --- controls ------------------------------------------------------------------
    QPushButton* cmdPreviousPage = nullptr;
    QPushButton* cmdNextPage = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblPageCount = nullptr;
    pw::GridPreview* fpSpreadPreview1 = nullptr;
    std::array<pw::Grid*, kPages> gridCheatSheet{};  // index = page - 1

    // --- state -------------------------------------------------------------------------
    int16_t CurrentPage = 0;  // the page shown, from 0
    int16_t PageCount = 0;    // 6 with individual defensive players, else 4

    void cmdPreviousPage_Click();
    void cmdNextPage_Click();
    // Prints the page shown, alone, on the program's printer.
    void cmdPrint_Click();
    void cmdClose_Click();

    // --- the pages (each on its own grid) ------------------------------------------------
    void InitGridOffense1();
    void UpdateGridOffense1();
    void InitGridOffense2();
    void UpdateGridOffense2();
    void InitGridOverall1();
    void UpdateGridOverall1();
    void InitGridOverall2();
    void UpdateGridOverall2();
    void InitGridIDP1();
    void UpdateGridIDP1();
    void InitGridIDP2();
    void UpdateGridIDP2();

    // Colours of the pages.
    static constexpr pw::VbColor kNavy = 0x800000;
    static constexpr pw::VbColor kBand = 0xC0FFFF;      // light yellow
    static constexpr pw::VbColor kOddRound = 0xFFFFC0;  // light cyan
    static constexpr pw::VbColor kEvenRound = 0xC0FFFF; // light yellow

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPage();
    pw::GridModel& Page(int index) const;
};
