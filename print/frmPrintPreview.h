// "Teams - Print Preview": the team sheets, one page per team in team order,
// each the team's Team Data roster copied into the window's print grid,
// which carries the paper layout (its own widths and formats, margins, the
// team's name as page header, the date and the team's number as footer).
// "Print" asks the page dialog for all pages, the page shown or a range.
// The window only reads the rosters and the settings.
//
// File > Print > Teams:
//     mdlGlobals::PrintStartPage = frmTeams::instance()->TabTeams->TabActive();
//     frmPrintPreview::ShowModal(frame);
#pragma once

#include <cstdint>
#include <functional>

#include "widgets/ModalWindow.h"

class QLabel;
class QPushButton;

namespace pw {
class Grid;
class GridModel;
class GridPreview;
}  // namespace pw

class frmPrintPreview : public pw::ModalWindow<frmPrintPreview> {
    Q_OBJECT
public:
    // Print grid columns 0..10 take the roster's columns 0..10; column 11
    // ("Pos Rank") and the roster's sort keys are never copied.
    static constexpr int kPrintColumns = 11;
    static constexpr int kPrintRows = 40;

    // The load: maximised, the print grid laid out, the page PrintStartPage shown.
    explicit frmPrintPreview(QWidget* parent = nullptr);
    ~frmPrintPreview() override;

    // Opens the window modally and returns once "Close" has closed it.
    static void ShowModal(QWidget* owner = nullptr);

    // --- controls ----------------------------------------------------------------------
    QPushButton* cmdPreviousPage = nullptr;
    QPushButton* cmdNextPage = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblPageCount = nullptr;
    pw::GridPreview* fpSpreadPreview1 = nullptr;
    pw::Grid* gridTeamPrint = nullptr;

    int16_t CurrentPage = 0;  // the page shown (= team), from 0

    // The pages: the Team Data window's tab count (the team count).
    int PageCount() const;

    void InitGridTeamPrint();
    void UpdateGridTeamPrint(int page);

    void cmdPreviousPage_Click();
    void cmdNextPage_Click();
    // The page dialog, then all pages, the page shown or the range printed.
    void cmdPrint_Click();
    void cmdClose_Click();

    // The layout and the fill on any grid (the print request fills a grid of
    // its own per page).
    static void LayoutTeamSheet(pw::GridModel& g);
    static void FillTeamSheet(pw::GridModel& g, int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPage();
};
