// The grid control's data: cells, their formats, spans, borders, column
// widths, frozen rows and columns and the active cell, as a table model that
// works without any window. pw::Grid (Grid.h) shows it; PaintGridPage
// (GridPrint.h) prints it.
//
// Addressing: columns and rows count from 1; row 0 holds the column headings
// (shown as the view's horizontal header) and column 0 is the row-header or
// key column (hidden while its width is 0, the default). -1 stands for every
// column or row. Reads outside the grid give "" / 0 and writes outside it are
// ignored.
//
// Cell kinds: a number kind (Float, Integer, Number) holds numbers only: a
// text written into it keeps its leading number (blank: empty). A combo box
// holds its chosen item, a check box 1 or 0. GridGetText always gives the
// stored value, never the shown rounding.
//
// Qt side: model column c is grid column c (0..GridColumnCount), model row r
// is grid row r + 1; the heading row 0 is headerData(Qt::Horizontal).
//
// Bulk writes are cheap: a written cell only widens one of a few pending
// "dirty" rectangles (rows far apart stay apart), each reported as one
// dataChanged when control returns to the event loop (or at once by
// FlushChanges). With GridRedraw(false) the model
// reports nothing at all, not even a changed row count, until
// GridRedraw(true) publishes everything in one go.
#pragma once

#include <array>
#include <cstdint>
#include <vector>
#include <QAbstractTableModel>
#include <QFont>
#include <QPaintDevice>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "base/Platform.h"

namespace pw {

enum class CellKind : uint8_t {
    Text = 1,     // plain text, editable
    Float = 2,    // decimal number (shows GridCellDecimals decimals)
    Integer = 3,  // whole number
    Static = 5,   // fixed text, never edited
    Combo = 8,    // combo box (GridComboList / GridComboIndex)
    Check = 10,   // check box (GridCellValue 1 ticked / 0)
    Number = 13,  // number with set decimals
};

// GridStyleSettings values: a set of look flags, with the presets the
// windows use.
enum GridStyleFlag : int {
    GridStyleGridLines = 0x01,    // thin grey lines between cells
    GridStyleColumnHeads = 0x02,  // the heading row 0 is shown (header strip)
    GridStyleFrame = 0x04,        // a frame around the whole grid
    GridStyleRowSelect = 0x08,    // selection shows as a whole row
    // presets
    GridStyleDisplay = GridStyleGridLines | GridStyleColumnHeads | GridStyleFrame | GridStyleRowSelect,
    GridStyleSetup = GridStyleFrame,      // no grid lines, white, no heading strips
    GridStyleCheatSheet = 0,              // no grid lines, white, no headings, no frame
    GridStyleTeamSheet = GridStyleColumnHeads,  // heading row shown, row numbers hidden
};

// Border sides of a cell (CellFormat::borders).
enum GridBorderSide : uint8_t { BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8 };

// The look and behaviour of one cell. Shared between cells: the model keeps a
// table of distinct formats and each cell holds an index into it.
struct CellFormat {
    CellKind kind = CellKind::Text;
    int8_t align = -1;       // -1 by kind (numbers right, check boxes centred, else left); 0 left, 1 right, 2 centre
    int8_t decimals = 2;     // Float / Number
    bool bold = false;
    bool locked = false;
    uint8_t borders = 0;     // GridBorderSide bits
    uint8_t borderStyle = 1; // 1 solid, 2 dashed, 3 dotted
    VbColor backColor = 0xFFFFFF;
    VbColor foreColor = 0x000000;
    VbColor borderColor = 0x000000;
    int comboList = -1;      // index into the model's combo-list table, -1 none
    int checkPictures = -1;  // index into the model's check-box picture sets, -1 none

    bool operator==(const CellFormat&) const = default;
    // The effective alignment: 0 left, 1 right, 2 centre.
    int EffectiveAlign() const;
};
size_t qHash(const CellFormat& f, size_t seed = 0) noexcept;

// Page set-up of a grid's printout. Header and footer: "/l", "/c" and "/r"
// start a left, centred or right part, "/n" starts a new line, "/p" is the
// page number, "/pc" the page count and "/d" today's date.
// The columns that say whose row it is, for the columns first..last: a
// strip of printed columns that begins inside that run repeats them at its
// left, as it repeats the frozen columns.
struct GridPrintKeys {
    int first = 0, last = 0;
    QList<int> columns;
};

struct GridPrintLayout {
    bool color = true;          // print cell colours (false: black on white)
    QString header;
    QString footer;
    int marginTop = 720;        // twips
    int marginLeft = 720;
    int marginBottom = 720;
    int marginRight = 720;
    bool showGridLines = false; // thin lines between every cell in print
    bool repeatHeadings = true; // the heading row (when shown) on every page
    // The row keys of each run of columns; none: the row heads and frozen
    // columns are the keys of every other column.
    QList<GridPrintKeys> keys;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // --- size ---------------------------------------------------------------
    int GridRowCount() const;
    void GridRowCount(int n);       // grow: blank rows with the whole-column formats; shrink: drop the last rows
    int GridColumnCount() const;
    void GridColumnCount(int n);    // columns 1..n besides column 0
    int GridLastDataRow() const;    // the last row holding any text or number (0 when none)

    // --- content ------------------------------------------------------------
    void GridSetText(int col, int row, const QString& text);
    void GridSetText(int col, int row, double value);   // keeps the full value
    void GridSetText(int col, int row, float value);    // keeps the value as single precision shows it
    void GridSetText(int col, int row, int value) { GridSetText(col, row, double(value)); }
    void GridSetText(int col, int row, const char* text) { GridSetText(col, row, QString::fromUtf8(text)); }
    // Numbers as their full value (pw::FormatDouble), never rounded to the
    // shown decimals; text as stored; a combo box its chosen item; a check
    // box "1" or "0".
    QString GridGetText(int col, int row) const;
    // What GridGetText gives, read in place where the cell stores it as
    // text; a cell that reads otherwise (numbers, combo and check boxes, or
    // outside the grid) is read into `scratch`, which is given back.
    const QString& ReadText(int col, int row, QString& scratch) const;
    double GridGetNumber(int col, int row) const;        // the stored number or the leading number of the text
    QStringList GridGetColumnText(int col, int fromRow) const;  // rows fromRow..GridRowCount
    // What the cell shows (numbers with their decimals, combo items, ...).
    QString DisplayText(int col, int row) const;
    bool CellHasNumber(int col, int row) const;
    void GridClearCell(int col, int row);               // text and number, the format stays

    // --- rows -----------------------------------------------------------------
    void GridDeleteRow(int row, int count = 1);  // rows below move up; the count stays (caller lowers GridRowCount)
    void GridInsertRow(int row, int count = 1);  // blank rows at row, the last rows drop off; the count stays
    // Rows 1..count move whole with their formats. A key column whose cells
    // hold numbers (or whose kind is a number kind) compares numerically,
    // otherwise the texts compare exactly; empty cells go last; stable.
    // order 1 ascending, 2 descending.
    void GridSortRows(int keyCol, int order = 1);

    // --- addressing and formats -----------------------------------------------
    void GridSelectCell(int col, int row);
    void GridSelectBlock(int col, int row, int col2, int row2);
    // Setters act on every cell last addressed; -1 as the column or row of an
    // address takes every column / row; a whole-column setting also holds for
    // rows appended later. Getters read the first addressed cell.
    void GridCellKind(CellKind kind);
    CellKind GridCellKind() const;
    void GridCellAlign(int align);
    int GridCellAlign() const;
    void GridCellDecimals(int decimals);
    int GridCellDecimals() const;
    void GridCellBold(bool bold);
    bool GridCellBold() const;
    void GridCellBackColor(VbColor color);
    VbColor GridCellBackColor() const;
    void GridCellForeColor(VbColor color);
    VbColor GridCellForeColor() const;
    void GridCellLocked(bool locked);
    bool GridCellLocked() const;
    // Whether a colour given to a rectangle addressed with GridSelectBlock
    // reaches every cell of it (1) or only its top left cell (0, the
    // default). It holds until it is set again. Whole columns or rows (an
    // address with -1) always take the colour whole.
    void GridBlockColorFlag(int flag);
    int GridBlockColorFlag() const { return blockColorFlag_; }
    // The grid's font (every cell, row heights and the character unit of
    // column widths). Names of fonts not installed map to a metric-compatible one.
    void GridFontSize(double points);
    double GridFontSize() const;
    void GridFontName(const QString& name);
    QString GridFontName() const;
    QFont GridFont() const;                     // the resolved font
    void GridComboList(const QString& itemsJoinedByTab);
    QString GridComboList() const;
    void GridComboIndex(int index);             // -1 none
    int GridComboIndex() const;
    // Check box: 1 ticked / 0; other cells: the value as a number.
    void GridCellValue(int value);
    int GridCellValue() const;
    // The pictures a check box shows instead of the drawn box, for the
    // addressed cells, by state: 0 clear, 1 ticked, 2 clear and 3 ticked
    // where the user cannot change it (locked, select-only); a state without
    // a picture shows that of 0 or 1, a cell without any the drawn box. A
    // picture keeps its own size (its pixels and dots per inch: 12 x 12 at
    // 96 dpi are 180 x 180 twips on any device), shrunk to fit a smaller cell.
    void GridCheckPicture(int state, const QImage& picture);
    QImage GridCheckPicture(int state) const;
    // The picture a check-box cell shows in its present state (null: the drawn box).
    QImage CheckPictureShown(int col, int row) const;

    // The same for one cell, without touching what is addressed (the view's own use).
    int CellValue(int col, int row) const;
    void SetCellValue(int col, int row, int value);
    int CellComboIndex(int col, int row) const;
    void SetCellComboIndex(int col, int row, int index);

    // Format of one cell (the shared default outside the grid).
    const CellFormat& Format(int col, int row) const;
    QStringList ComboItems(int col, int row) const;

    // --- layout -----------------------------------------------------------------
    void GridColumnWidth(int col, double chars);  // 0 hides; col -1 every column
    double GridColumnWidth(int col) const;        // 0 for a hidden column
    void GridHideColumn(int col, bool hide);      // keeps the width for when it shows again
    bool GridColumnHidden(int col) const;
    void GridRowHeight(int row, double points);   // extra: one row taller (points); 0 = the grid's default
    double GridRowHeight(int row) const;          // 0 = default
    void GridFrozenColumns(int n);                // columns 1..n (and column 0) do not scroll
    int GridFrozenColumns() const;
    void GridFrozenRows(int n);                   // rows 1..n do not scroll
    int GridFrozenRows() const;
    // type 15: every side of every cell; 16: the outline of the rectangle.
    // style 0 removes the lines.
    void GridSetBorder(int col, int row, int col2, int row2, int type, VbColor color = 0, int style = 1);
    void GridSpanCells(int col, int row, int cols, int rows);
    struct Span {
        int col, row, cols, rows;
        bool operator==(const Span&) const = default;
    };
    const std::vector<Span>& Spans() const { return spans_; }
    // The span covering a cell, or nullptr.
    const Span* SpanAt(int col, int row) const;
    void GridRedraw(bool on);
    bool GridRedraw() const;
    void GridSelectionMode(int mode);  // 3: select only (no cell is edited)
    int GridSelectionMode() const;
    void GridStyleSettings(int style); // GridStyleFlag bits
    int GridStyleSettings() const;
    bool ShowsColumnHeads() const { return (style_ & GridStyleColumnHeads) != 0; }

    // --- active cell ------------------------------------------------------------
    int GridActiveCol() const;
    int GridActiveRow() const;   // 0 = none
    void GridSetActiveCell(int col, int row);  // clamped to the grid; the view follows and shows it
    // Whether a user may edit the cell (not locked, not static, mode not 3).
    bool CellEditable(int col, int row) const;

    // --- printing -----------------------------------------------------------------
    GridPrintLayout& PrintLayout() { return printLayout_; }
    const GridPrintLayout& PrintLayout() const { return printLayout_; }

    // A number that changes with every change to what the cells hold or how
    // they read (texts, numbers, rows, columns, order, formats); no two
    // models, and no two states of one, share a value. Lets a reader keep
    // what it worked out of the cells until they change.
    uint64_t ContentRevision() const;

    // Reports pending cell changes now (normally done on the next event-loop turn).
    void FlushChanges();

    // Makes this model hold what `source` holds: its cells (texts, numbers,
    // formats), sizes, column widths, row heights, frozen panes, spans, font,
    // look and active cell. Only what differs is reported, so a view of this
    // model repaints the cells that changed, not the whole grid. The page
    // set-up and the addressed cells stay this model's own.
    void Mirror(const GridModel& source);

    // --- Qt model -----------------------------------------------------------------
    enum Roles { FormatRole = Qt::UserRole + 1, NumberRole, EditTextRole };
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // A user edit (from the view): stores the typed text by the cell's kind
    // (number kinds keep the leading number, whole numbers rounded half to
    // even). A number beyond a double's range (1e400) is not turned into 0:
    // the cell keeps the text as typed, shows it, and reads as 0 by
    // GridGetNumber, so that a check of the text can refuse it.
    void UserSetText(int col, int row, const QString& text);

signals:
    void ActiveCellChanged(int col, int row);   // GridSetActiveCell from code or view
    void LayoutChanged();                        // widths, frozen, spans, style, font (when redraw is on)
    void RedrawChanged(bool on);
    // GridDeleteRow moved rows row + count .. GridRowCount up by count rows:
    // a view shows the new content of those rows by moving what it shows of
    // them (their cells are not reported as changed).
    void RowsMovedUp(int row, int count);

private:
    struct Cell {
        QString text;
        double num = 0;
        uint32_t fmt = 0;
        bool hasNum = false;
    };
    struct Column {
        double width = 9;
        bool hidden = false;
        uint32_t fmt = 0;    // whole-column format for appended rows
    };
    Cell* cellAt(int col, int row);
    const Cell* cellAt(int col, int row) const;
    uint32_t intern(const CellFormat& f);
    // The formats one kind of change (one setting to one value) made of
    // others, kept for the grid's life: a format, once made, never changes.
    struct FormatChanges {
        using Map = QHash<uint64_t, uint32_t>;
        Map to;          // (format << 32 | value) -> format
        uint32_t value = 0;
        uint64_t Key(uint32_t from) const { return uint64_t(from) << 32 | value; }
        const uint32_t* Find(uint32_t from) const
        {
            const auto it = to.constFind(Key(from));
            return it == to.constEnd() ? nullptr : &it.value();
        }
    };
    template <class F> void applyFormat(F&& change, FormatChanges* known = nullptr);
    template <class F> void applyColour(F&& change, FormatChanges* known = nullptr);
    void addressRange(int& c1, int& r1, int& c2, int& r2) const;
    const Cell* firstAddressed() const;
    void touch(int col, int row);
    void touchRect(int c1, int r1, int c2, int r2);
    void scheduleFlush();
    void layoutTouched();
    void publishStructure();
    void resizeRows(int n);

    std::vector<std::vector<Cell>> rows_;   // rows_[0] = headings; each row GridColumnCount + 1 cells
    std::vector<Column> cols_;              // 0..GridColumnCount
    std::vector<CellFormat> formats_;       // formats_[0] = default
    QHash<CellFormat, uint32_t> formatIndex_;
    FormatChanges backColors_;  // GridCellBackColor's
    QStringList comboLists_;
    std::vector<Span> spans_;
    std::vector<double> rowHeights_;        // per row, points (0 default)
    int selC1_ = 1, selR1_ = 1, selC2_ = 1, selR2_ = 1;
    int activeCol_ = 0, activeRow_ = 0;
    int frozenCols_ = 0, frozenRows_ = 0;
    int selectionMode_ = 0;
    int style_ = GridStyleDisplay;
    int blockColorFlag_ = 0;
    bool blockAddressed_ = false;   // the address is a rectangle of cells (GridSelectBlock)
    std::vector<std::array<QImage, 4>> checkPictureSets_;
    QString fontName_;
    double fontSize_ = 8.25;
    mutable QFont font_;
    mutable bool fontValid_ = false;
    // The revision is numbered when it is asked for: a change only marks
    // it stale, so bulk writes cost nothing for it.
    mutable uint64_t revision_ = 0;
    mutable bool revisionStale_ = true;
    void changed() { revisionStale_ = true; }
    // Rows 1..rows are known to stand in order by column `col` (compared as
    // numbers or as texts, ascending or descending): the order check of the
    // next sort by the same key starts there. Every change to the column's
    // cells at or above it, and every row put in or taken out there, cuts it.
    struct SortedPrefix {
        int col = -1;
        int order = 0;
        bool numeric = false;
        int rows = 0;
    };
    SortedPrefix sorted_;
    void cutSorted(int col1, int row, int col2)
    {
        if (sorted_.col >= col1 && sorted_.col <= col2 && row <= sorted_.rows) sorted_.rows = std::max(row, 1) - 1;
    }
    bool redraw_ = true;
    // What the views were last told.
    int shownRows_ = 0, shownCols_ = 1;
    bool flushPosted_ = false;
    struct DirtyRect {
        int c1, r1, c2, r2;
    };
    void addDirty(DirtyRect d);
    std::vector<DirtyRect> dirty_;  // changed cells not yet reported
    bool headerDirty_ = false;
    bool layoutDirty_ = false;
    GridPrintLayout printLayout_;
};

// Column widths in characters to pixels of a device and back (the grid's
// font, its average character width, plus a small cell padding).
double GridCharsToPixels(double chars, const QFont& font, const QPaintDevice* device = nullptr);
// GridCharsToPixels for many widths in one font on one device: the font's
// measures are taken once.
struct GridCharPixels {
    double avg = 0, pad = 0;
    double operator()(double chars) const { return chars > 0 ? chars * avg + 2 * pad : 0; }
};
GridCharPixels GridCharsToPixelsIn(const QFont& font, const QPaintDevice* device = nullptr);
double GridPixelsToChars(double pixels, const QFont& font, const QPaintDevice* device = nullptr);
// The fixed height of one row in pixels of a device.
double GridRowPixels(const QFont& font, const QPaintDevice* device = nullptr);

// The font the grid uses for a font name the windows give (maps names that
// are not installed to a metric-compatible family).
QString GridFontFamily(const QString& name);

}  // namespace pw
