/*
 * Holds a grid's cells, formats, sizes and active cell, and presents them to Qt views as a table
 * model. Row 0 is the heading strip and column 0 the key column, so grid row r is model row r - 1.
 * Cells carry an index into a table of shared formats, and the format setters work on the address
 * chosen before by GridSelectCell or GridSelectBlock. Changed cells are gathered as dirty
 * rectangles and reported later from the event loop, or held back while GridRedraw is off. Views
 * see shownRows_ and shownCols_, which publishStructure brings up to the real sizes.
 */
#include "widgets/GridModel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <QBrush>
#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>
#include <QGuiApplication>
#include <QMetaObject>

#include "base/Numbers.h"

namespace pw {

namespace {

// Counts asked for are clamped to these limits, those of the frozen panes included. The heading
// row and the key column come on top: a full grid has 1048576 data rows and 1048577 entries in
// rows_.
constexpr int kMaxColumns = 4096;
constexpr int kMaxRows = 1 << 20;

// Cells of these kinds turn text set into them into a number and stand to the right unless an
// alignment is set; the sort counts them as numeric even when they are empty.
bool IsNumberKind(CellKind k)
{
    return k == CellKind::Float || k == CellKind::Integer || k == CellKind::Number;
}

}  // namespace

// A negative align means that none was set, and the kind decides: numbers give 1 (right in
// data()), check boxes 2 (centre), the rest 0 (left). GridCellAlign clamps to 0..2, so it cannot
// bring the unset state back.
int CellFormat::EffectiveAlign() const
{
    if (align >= 0) return align;
    if (IsNumberKind(kind)) return 1;
    if (kind == CellKind::Check) return 2;
    return 0;
}

// Hash for formatIndex_. Formats that compare equal must hash alike, so a field that equality
// leaves out must not be mixed in here; one that equality compares but the hash lacks would merely
// cost more collisions. Each step takes the result so far as its seed.
size_t qHash(const CellFormat& f, size_t seed) noexcept
{
    size_t h = seed;
    h = ::qHash(int(f.kind), h) ^ (h << 1);
    h = ::qHash((int(f.align) << 16) | (int(f.decimals) << 8) | (f.bold ? 1 : 0) | (f.locked ? 2 : 0) |
                    (int(f.borders) << 24) | (int(f.borderStyle) << 4),
                h);
    h = ::qHash(quint64(f.backColor) | (quint64(f.foreColor) << 32), h);
    h = ::qHash(quint64(f.borderColor) | (quint64(uint32_t(f.comboList)) << 32), h);
    h = ::qHash(f.checkPictures, h);
    return h;
}

// Finds an installed family for the name asked for: the name itself if installed, else the first
// installed candidate listed for it, else the first installed of a general sans-serif list. If
// none is found the name comes back trimmed but otherwise unchanged, and Qt makes its own choice.
// Results are cached under the trimmed, lower-case name, so spellings that differ in case or outer
// blanks share one entry.
QString GridFontFamily(const QString& name)
{
    struct Choice { const char* asked; const char* candidates[5]; };
    static const Choice choices[] = {
        {"arial", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", nullptr}},
        {"ms sans serif", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", nullptr}},
        {"microsoft sans serif", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", nullptr}},
        {"tahoma", {"DejaVu Sans", "Liberation Sans", "Nimbus Sans", nullptr, nullptr}},
        {"verdana", {"DejaVu Sans", "Liberation Sans", "Nimbus Sans", nullptr, nullptr}},
        {"times new roman", {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif", nullptr}},
        {"courier new", {"Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono", nullptr}},
    };
    static QHash<QString, QString> cache;
    const QString key = name.trimmed().toLower();
    if (auto it = cache.constFind(key); it != cache.constEnd()) return it.value();
    QStringList installed;
    // The font database needs a QGuiApplication. Without one the list stays empty, and neither the
    // candidates nor the fallback below can match.
    if (QGuiApplication::instance()) installed = QFontDatabase::families();
    QString result = name.trimmed().isEmpty() ? QStringLiteral("Nimbus Sans") : name.trimmed();
    bool mapped = false;
    if (installed.contains(result, Qt::CaseInsensitive)) {
        mapped = true;
    } else {
        for (const Choice& c : choices) {
            // The first entry for the name ends the search, whether or not one of its candidates
            // is installed. A null pointer marks the end of a candidate list.
            if (key != QLatin1String(c.asked)) continue;
            for (const char* cand : c.candidates) {
                if (!cand) break;
                if (installed.contains(QLatin1String(cand), Qt::CaseInsensitive)) {
                    result = QLatin1String(cand);
                    mapped = true;
                    break;
                }
            }
            break;
        }
    }
    // Reached by names without an entry above and by those whose candidates are all absent. With
    // no families known at all, the name is kept as asked.
    if (!mapped && !installed.isEmpty()) {
        for (const char* cand : {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}) {
            if (installed.contains(QLatin1String(cand), Qt::CaseInsensitive)) {
                result = QLatin1String(cand);
                break;
            }
        }
    }
    cache.insert(key, result);
    return result;
}

// --- units ----------------------------------------------------------------------

namespace {
// Without a device, the resolution is the one Qt uses for the default font.
double DpiX(const QPaintDevice* d) { return d ? d->logicalDpiX() : QFontMetricsF(QFont()).fontDpi(); }
QFontMetricsF Metrics(const QFont& font, const QPaintDevice* d)
{
    // Qt's constructor takes a non-const device, while the callers here hold a const one; hence
    // the cast.
    return d ? QFontMetricsF(font, const_cast<QPaintDevice*>(d)) : QFontMetricsF(font);
}
}  // namespace

double GridCharsToPixels(double chars, const QFont& font, const QPaintDevice* device)
{
    // Negated so that NaN, like zero and negative widths, gives 0 pixels. A column without width
    // gets no padding either.
    if (!(chars > 0)) return 0;
    return GridCharsToPixelsIn(font, device)(chars);
}

GridCharPixels GridCharsToPixelsIn(const QFont& font, const QPaintDevice* device)
{
    // The font is measured once here, so a caller with many columns can convert each width without
    // measuring again. The second value is the padding: 2 pixels at 96 dpi, 4 at 192.
    return {Metrics(font, device).averageCharWidth(), 2.0 * DpiX(device) / 96.0};
}

// Takes the padding off both sides and divides the rest by the average character width. At 96 dpi
// with characters 6 pixels wide, 40 pixels make (40 - 4) / 6 = 6 characters. A width used up by
// the padding gives 0, and so does a font whose average width is not positive, which also avoids
// the division by zero.
double GridPixelsToChars(double pixels, const QFont& font, const QPaintDevice* device)
{
    const double pad = 2.0 * DpiX(device) / 96.0;
    const double avg = Metrics(font, device).averageCharWidth();
    if (pixels <= 2 * pad || avg <= 0) return 0;
    return (pixels - 2 * pad) / avg;
}

double GridRowPixels(const QFont& font, const QPaintDevice* device)
{
    const double pad = 2.0 * DpiX(device) / 96.0;
    // Rounded up to whole pixels so that the full height of the text fits: a font 13.2 pixels high
    // at 96 dpi needs ceil(13.2 + 4) = 18.
    return std::ceil(Metrics(font, device).height() + 2 * pad);
}

// ---------------------------------------------------------------------------

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The default format must have number 0: Format() falls back on it for addresses outside the
    // grid, and cells of new columns are given that number. Row 0 and column 0 exist from here on,
    // so rows_ and cols_ are not empty and both counts start at 0.
    formats_.push_back(CellFormat{});
    formatIndex_.insert(CellFormat{}, 0);
    fontName_ = QStringLiteral("MS Sans Serif");
    cols_.resize(1);
    cols_[0].width = 0;  // the key column is hidden until given a width
    rows_.resize(1);
    rows_[0].resize(1);
    rowHeights_.resize(1, 0.0);
}

GridModel::~GridModel() = default;

uint64_t GridModel::ContentRevision() const
{
    // One count for every model: a revision never repeats, not even in a
    // model made where a deleted one was.
    static std::atomic<uint64_t> revisions{0};
    // A number is drawn only when someone asks after a change, so a long run of edits costs a
    // single step of the counter, and asking again without a change gives the same number.
    if (revisionStale_) {
        revision_ = ++revisions;
        revisionStale_ = false;
    }
    return revision_;
}

// --- cells ---------------------------------------------------------------------

GridModel::Cell* GridModel::cellAt(int col, int row)
{
    // An address outside the grid gives null, which callers turn into doing nothing or an empty
    // answer. Row 0 and column 0 are inside. The pointer holds only until rows_ is resized or its
    // rows are moved, so it must not be kept across such a call.
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= int(cols_.size())) return nullptr;
    return &rows_[size_t(row)][size_t(col)];
}

const GridModel::Cell* GridModel::cellAt(int col, int row) const
{
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= int(cols_.size())) return nullptr;
    return &rows_[size_t(row)][size_t(col)];
}

// Gives the number of a format, adding it to the table when it is new. Entries stay in place once
// added, so the numbers stored in cells and columns remain good; changing a cell's look means
// pointing it to another number, since editing an entry would change all cells that share it.
uint32_t GridModel::intern(const CellFormat& f)
{
    auto it = formatIndex_.constFind(f);
    if (it != formatIndex_.constEnd()) return it.value();
    const uint32_t idx = uint32_t(formats_.size());
    formats_.push_back(f);
    formatIndex_.insert(f, idx);
    return idx;
}

const CellFormat& GridModel::Format(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    return c ? formats_[c->fmt] : formats_[0];
}

QStringList GridModel::ComboItems(int col, int row) const
{
    const CellFormat& f = Format(col, row);
    // A list is one string with its items separated by tabs, and formats hold the number of the
    // list. An item's position after the split is what a combo cell stores as its number.
    if (f.comboList < 0 || f.comboList >= comboLists_.size()) return {};
    return comboLists_[f.comboList].split(QLatin1Char('\t'));
}

// --- change reporting -------------------------------------------------------------

void GridModel::touch(int col, int row)
{
    // These two come before the redraw test because they concern the content, not the painting:
    // the revision must move on, and the sort's record of rows known to be in order must hear of
    // the change, even while drawing is off. Otherwise GridSortRows could take changed rows for
    // sorted ones.
    changed();
    cutSorted(col, row, col);
    if (!redraw_) return;
    // The heading row is not among the model rows, so it is reported through headerDataChanged
    // instead of a dirty rectangle.
    if (row == 0) {
        headerDirty_ = true;
        scheduleFlush();
        return;
    }
    addDirty({col, row, col, row});
}

void GridModel::touchRect(int c1, int r1, int c2, int r2)
{
    changed();
    if (r2 >= r1) cutSorted(c1, r1, c2);
    if (!redraw_ || c2 < c1 || r2 < r1) return;
    // A rectangle that starts at the heading is split: the heading sets its flag and the rest goes
    // on from row 1. For rows 0..5 the flag is set and rows 1..5 become dirty; for row 0 alone the
    // flag is all there is to report.
    if (r1 == 0) {
        headerDirty_ = true;
        r1 = 1;
        if (r2 < 1) {
            scheduleFlush();
            return;
        }
    }
    addDirty({c1, r1, c2, r2});
}

// Changed cells are kept as a few rectangles, each joined with one that
// shares or touches its rows, so that changes in rows far apart (a team's
// row and the totals) are reported, and repainted, apart.
void GridModel::addDirty(DirtyRect d)
{
    for (size_t i = 0; i < dirty_.size(); ++i) {
        DirtyRect& e = dirty_[i];
        // Rectangles are joined if their rows overlap or are neighbours, whatever their columns.
        // Cells (1, 5) and (9, 6) become columns 1..9 of rows 5..6, while rows 5 and 8 stay apart
        // because row 8 lies beyond 5 + 1. The new rectangle joins the first match and the search
        // stops there.
        if (d.r1 > e.r2 + 1 || d.r2 < e.r1 - 1) continue;
        e.c1 = std::min(e.c1, d.c1);
        e.c2 = std::max(e.c2, d.c2);
        e.r1 = std::min(e.r1, d.r1);
        e.r2 = std::max(e.r2, d.r2);
        scheduleFlush();
        return;
    }
    // The limit keeps both this search and the number of signals small. A ninth separate rectangle
    // folds all of them into one that encloses them, at the price of repainting cells that did not
    // change.
    constexpr size_t kMaxDirty = 8;
    if (dirty_.size() < kMaxDirty) {
        dirty_.push_back(d);
    } else {
        // Changes all over: one rectangle round them.
        for (const DirtyRect& e : dirty_) {
            d.c1 = std::min(d.c1, e.c1);
            d.c2 = std::max(d.c2, e.c2);
            d.r1 = std::min(d.r1, e.r1);
            d.r2 = std::max(d.r2, e.r2);
        }
        dirty_.assign(1, d);
    }
    scheduleFlush();
}

// Posts one FlushChanges for the next turn of the event loop, however many cells change before it,
// so filling a grid does not signal cell by cell. The model is the context object of the queued
// call, so Qt drops the call if the model is destroyed first.
void GridModel::scheduleFlush()
{
    if (flushPosted_) return;
    flushPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the flush, so that a change made by a slot during it can post the
            // next one.
            flushPosted_ = false;
            FlushChanges();
        },
        Qt::QueuedConnection);
}

// Layout changes are reported at once, along with the cell changes waiting at that time, since
// callers may ask for geometry right after. While drawing is off the flag stays set, and
// GridRedraw reads it when drawing resumes.
void GridModel::layoutTouched()
{
    layoutDirty_ = true;
    if (redraw_) FlushChanges();
}

// Reports what is pending in a fixed order: cells, heading, layout. Each record is emptied before
// its signals go out, so changes made by a slot are recorded afresh instead of being lost.
void GridModel::FlushChanges()
{
    if (!redraw_) return;
    if (!dirty_.empty()) {
        // Moved to a local list because slots may change cells and so add to dirty_ while this
        // loop runs.
        const std::vector<DirtyRect> changed = std::move(dirty_);
        dirty_.clear();
        for (const DirtyRect& d : changed) {
            // dirty rows are grid rows 1.., model rows 0..
            const int r1 = d.r1 - 1, r2 = std::min(d.r2, shownRows_) - 1;
            const int c1 = d.c1, c2 = std::min(d.c2, shownCols_ - 1);
            if (r1 <= r2 && c1 <= c2) emit dataChanged(index(r1, c1), index(r2, c2));
        }
    }
    if (headerDirty_) {
        headerDirty_ = false;
        if (shownCols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
    }
    if (layoutDirty_) {
        layoutDirty_ = false;
        emit LayoutChanged();
    }
}

// Makes this model equal to src while touching as little as it can, so that views repaint just the
// cells that differ. Settings come first, then the sizes, then the cells one by one, and the
// active cell last. Format numbers of the two models are unrelated and are translated on the way.
void GridModel::Mirror(const GridModel& src)
{
    if (&src == this) return;
    bool layout = false;
    // Copies a setting if it differs and notes that the layout must be reported; the result tells
    // the caller whether it did. The report itself comes once, near the end.
    auto take = [&layout](auto& mine, const auto& theirs) {
        if (mine == theirs) return false;
        mine = theirs;
        layout = true;
        return true;
    };
    // The source's formats by this model's numbers, made as they are met.
    std::vector<uint32_t> formats(src.formats_.size(), UINT32_MAX);
    // UINT32_MAX marks a source format not met yet. Each one is looked up or added once, however
    // many cells use it.
    auto format = [&](uint32_t f) {
        uint32_t& mine = formats[f];
        if (mine == UINT32_MAX) mine = intern(src.formats_[f]);
        return mine;
    };
    take(selectionMode_, src.selectionMode_);
    take(style_, src.style_);
    take(frozenCols_, src.frozenCols_);
    take(frozenRows_, src.frozenRows_);
    take(spans_, src.spans_);
    // A single | on purpose: with || a changed name would skip copying the size.
    const bool font = take(fontName_, src.fontName_) | take(fontSize_, src.fontSize_);
    if (font) fontValid_ = false;
    // Combo items and check-box pictures are looked up by the formats' numbers.
    bool looks = font;
    // Formats refer to lists and picture sets by position, and interned source formats bring the
    // source's positions with them. Both tables are therefore taken over whole, not merged.
    if (comboLists_ != src.comboLists_) {
        comboLists_ = src.comboLists_;
        looks = true;
    }
    if (checkPictureSets_ != src.checkPictureSets_) {
        checkPictureSets_ = src.checkPictureSets_;
        looks = true;
    }
    // Both sizes must match before the loops below, which use the same row and column numbers in
    // the two models.
    GridColumnCount(src.GridColumnCount());
    for (size_t c = 0; c < cols_.size(); ++c) {
        take(cols_[c].width, src.cols_[c].width);
        take(cols_[c].hidden, src.cols_[c].hidden);
        cols_[c].fmt = format(src.cols_[c].fmt);
    }
    // resizeRows instead of GridRowCount(n), so that the views hear of new rows from
    // publishStructure below, when these already hold their contents.
    if (GridRowCount() != src.GridRowCount()) resizeRows(src.GridRowCount());
    take(rowHeights_, src.rowHeights_);
    for (size_t r = 0; r < rows_.size(); ++r) {
        std::vector<Cell>& mine = rows_[r];
        const std::vector<Cell>& theirs = src.rows_[r];
        for (size_t c = 0; c < mine.size(); ++c) {
            Cell& a = mine[c];
            const Cell& b = theirs[c];
            const uint32_t f = format(b.fmt);
            // The numbers are compared bit by bit. With == a NaN would differ from itself, and its
            // cell would be touched on each call although nothing had changed.
            if (a.fmt == f && a.hasNum == b.hasNum && std::memcmp(&a.num, &b.num, sizeof a.num) == 0 &&
                a.text == b.text)
                continue;
            a = Cell{b.text, b.num, f, b.hasNum};
            touch(int(c), int(r));
        }
    }
    // With another font, list or picture set a cell can look different although its text and
    // format number are the same, which the comparison above cannot see. So the whole grid is
    // repainted, heading included.
    if (looks) touchRect(0, 0, GridColumnCount(), GridRowCount());
    publishStructure();
    if (layout) layoutTouched();
    // Comes last because GridSetActiveCell clamps to the current sizes.
    if (activeCol_ != src.activeCol_ || activeRow_ != src.activeRow_)
        GridSetActiveCell(src.activeCol_, src.activeRow_);
}

// Tells the views about a changed row or column count (only while redraw is on).
void GridModel::publishStructure()
{
    if (!redraw_) return;
    // What is pending was recorded against the old counts, so it is reported before they change.
    FlushChanges();
    const int cols = int(cols_.size());
    const int rows = int(rows_.size()) - 1;
    if (cols > shownCols_) {
        beginInsertColumns({}, shownCols_, cols - 1);
        // rowCount() and columnCount() answer from the shown counts, so these must change between
        // Qt's begin and end calls. Growing from 10 rows to 12 announces model rows 10..11. When
        // shrinking, rows_ is already shorter at this point; cellAt gives null for the cells that
        // are gone, and data() then answers with nothing.
        shownCols_ = cols;
        endInsertColumns();
    } else if (cols < shownCols_) {
        beginRemoveColumns({}, cols, shownCols_ - 1);
        shownCols_ = cols;
        endRemoveColumns();
    }
    if (rows > shownRows_) {
        beginInsertRows({}, shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows({}, rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
}

// --- size ----------------------------------------------------------------------------

int GridModel::GridRowCount() const { return int(rows_.size()) - 1; }
int GridModel::GridColumnCount() const { return int(cols_.size()) - 1; }

// Changes the row count without telling the views; the caller must follow up with
// publishStructure. rows_ and rowHeights_ keep the same length, one longer than the count because
// of the heading row.
void GridModel::resizeRows(int n)
{
    changed();
    n = std::clamp(n, 0, kMaxRows);
    sorted_.rows = std::min(sorted_.rows, n);
    const size_t want = size_t(n) + 1;
    const size_t old = rows_.size();
    if (want < old) {
        rows_.resize(want);
        rowHeights_.resize(want);
        // spans lying wholly below the grid go
        spans_.erase(std::remove_if(spans_.begin(), spans_.end(), [n](const Span& s) { return s.row > n; }),
                     spans_.end());
    } else if (want > old) {
        for (size_t r = old; r < want; ++r) {
            std::vector<Cell>& row = rows_.emplace_back(cols_.size());
            // New rows take the formats of their columns, which is how a format set for a whole
            // column reaches rows added later.
            for (size_t c = 0; c < cols_.size(); ++c) row[c].fmt = cols_[c].fmt;
        }
        rowHeights_.resize(want, 0.0);
    }
    // The active row is pulled inside without a signal of its own.
    if (activeRow_ > n) activeRow_ = n;
}

void GridModel::GridRowCount(int n)
{
    if (n == GridRowCount()) return;
    resizeRows(n);
    publishStructure();
}

void GridModel::GridColumnCount(int n)
{
    n = std::clamp(n, 0, kMaxColumns);
    const size_t want = size_t(n) + 1;
    if (want == cols_.size()) return;
    changed();
    // The record of sorted rows is dropped, as its key column may be among those removed.
    sorted_ = SortedPrefix{};
    const size_t old = cols_.size();
    cols_.resize(want);
    for (auto& row : rows_) {
        row.resize(want);
        // Cells of an added column start with the default format, as the column itself does, and
        // not with that of a neighbouring column.
        for (size_t c = old; c < want; ++c) row[c].fmt = 0;
    }
    if (want < old) {
        spans_.erase(std::remove_if(spans_.begin(), spans_.end(), [n](const Span& s) { return s.col > n; }),
                     spans_.end());
    }
    if (activeCol_ > n) activeCol_ = n;
    publishStructure();
    layoutTouched();
}

// Searches upwards from the end for a row with a number or text in any column, the key column
// included. Formats do not count, but a stored 0 does, and so does a check box that was set and
// cleared again. 0 means no data.
int GridModel::GridLastDataRow() const
{
    for (int r = GridRowCount(); r >= 1; --r) {
        for (const Cell& c : rows_[size_t(r)])
            if (c.hasNum || !c.text.isEmpty()) return r;
    }
    return 0;
}

// --- content -----------------------------------------------------------------------------

void GridModel::GridSetText(int col, int row, const QString& text)
{
    Cell* c = cellAt(col, row);
    if (!c) return;
    const CellKind kind = formats_[c->fmt].kind;
    // Number and check cells drop the text and keep its number. Blank text empties the cell, which
    // is not the same as 0: an empty number cell displays nothing and sorts last.
    if (IsNumberKind(kind) || kind == CellKind::Check) {
        // number cells hold numbers: the text's leading number, or nothing
        if (text.trimmed().isEmpty()) {
            c->text.clear();
            c->hasNum = false;
            c->num = 0;
        } else {
            c->num = LeadingNumber(text);
            c->hasNum = true;
            c->text.clear();
        }
    } else if (kind == CellKind::Combo) {
        const QStringList items = ComboItems(col, row);
        // A combo cell keeps the text and, when it is one of the items, that item's position as
        // well. With items A, B, C the text "B" is stored with number 1. Other text stays readable
        // but gives no index, and CellComboIndex then answers -1.
        const int i = items.indexOf(text);
        c->text = text;
        c->hasNum = i >= 0;
        c->num = i;
    } else {
        c->text = text;
        c->hasNum = false;
        c->num = 0;
    }
    touch(col, row);
}

// Stores the number whatever the kind of cell and without rounding: an Integer cell keeps 2.7 and
// merely displays it without decimals. In a combo cell the number is read back as an item's
// position.
void GridModel::GridSetText(int col, int row, double value)
{
    Cell* c = cellAt(col, row);
    if (!c) return;
    c->num = value;
    c->hasNum = true;
    c->text.clear();
    touch(col, row);
}

void GridModel::GridSetText(int col, int row, float value)
{
    // a single-precision value keeps the digits it shows, not its binary tail
    GridSetText(col, row, LeadingNumber(FormatSingle(value)));
}

// Reads the value, not the look: numbers come without regard to the cell's decimals. A check box
// gives "1" or "0", the latter also when empty. A combo cell with a stored position gives that
// item, or its stored text if the position lies outside the list.
QString GridModel::GridGetText(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    if (!c) return {};
    const CellKind kind = formats_[c->fmt].kind;
    if (kind == CellKind::Combo) {
        if (!c->hasNum) return c->text;
        const QStringList items = ComboItems(col, row);
        const int i = int(c->num);
        return (i >= 0 && i < items.size()) ? items[i] : c->text;
    }
    if (kind == CellKind::Check) return c->hasNum && c->num != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (c->hasNum) return FormatDouble(c->num);
    return c->text;
}

// GridGetText without copying where the cell's stored text is already the answer; otherwise the
// text is built in scratch and that is returned. The reference holds only as long as the cell is
// unchanged and scratch lives. Callers can compare the address with &scratch to learn which it
// was, as GridSortRows does.
const QString& GridModel::ReadText(int col, int row, QString& scratch) const
{
    if (const Cell* c = cellAt(col, row); c && !c->hasNum) {
        const CellKind kind = formats_[c->fmt].kind;
        if (kind != CellKind::Combo && kind != CellKind::Check) return c->text;
    }
    scratch = GridGetText(col, row);
    return scratch;
}

double GridModel::GridGetNumber(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    if (!c) return 0;
    if (c->hasNum) return c->num;
    return LeadingNumber(c->text);
}

bool GridModel::CellHasNumber(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    return c && c->hasNum;
}

// Entry i belongs to row fromRow + i, since empty cells are kept as empty strings. Starting at 0
// includes the heading; a negative start counts as 0.
QStringList GridModel::GridGetColumnText(int col, int fromRow) const
{
    QStringList out;
    if (col < 0 || col > GridColumnCount()) return out;
    for (int r = std::max(fromRow, 0); r <= GridRowCount(); ++r) out.append(GridGetText(col, r));
    return out;
}

// The text as painted. Unlike GridGetText it applies the decimals, none for Integer, and gives
// nothing for a check box, whose state goes through CheckStateRole. An empty number cell shows
// nothing instead of 0.
QString GridModel::DisplayText(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    if (!c) return {};
    const CellFormat& f = formats_[c->fmt];
    switch (f.kind) {
    case CellKind::Check:
        return {};
    case CellKind::Combo:
        return GridGetText(col, row);
    case CellKind::Float:
    case CellKind::Number:
    case CellKind::Integer: {
        const int dec = f.kind == CellKind::Integer ? 0 : std::clamp(int(f.decimals), 0, 15);
        if (c->hasNum) return FormatFixed(c->num, dec);
        if (c->text.trimmed().isEmpty()) return {};
        // A number typed beyond a double's range shows as typed.
        const std::optional<double> v = LeadingNumberInRange(c->text);
        return v ? FormatFixed(*v, dec) : c->text;
    }
    default:
        if (c->hasNum) return FormatDouble(c->num);
        return c->text;
    }
}

void GridModel::GridClearCell(int col, int row)
{
    Cell* c = cellAt(col, row);
    if (!c) return;
    c->text.clear();
    c->num = 0;
    c->hasNum = false;
    touch(col, row);
}

// The path for what the user typed, reached from setData. It differs from GridSetText in two ways:
// a number too large for a double is kept as typed, and Integer cells round what they store.
void GridModel::UserSetText(int col, int row, const QString& text)
{
    Cell* c = cellAt(col, row);
    if (!c) return;
    const CellKind kind = formats_[c->fmt].kind;
    // Kept as text with no number, which DisplayText then shows unchanged. This test must come
    // before the kinds below, which would convert the text.
    if (IsNumberKind(kind) && !text.trimmed().isEmpty() && !LeadingNumberInRange(text)) {
        c->text = text;
        c->num = 0;
        c->hasNum = false;
        touch(col, row);
    } else if (kind == CellKind::Integer) {
        if (text.trimmed().isEmpty()) {
            GridClearCell(col, row);
        } else {
            // Half values go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
            GridSetText(col, row, RoundHalfEven(LeadingNumber(text)));
        }
    } else if (kind == CellKind::Float || kind == CellKind::Number) {
        if (text.trimmed().isEmpty())
            GridClearCell(col, row);
        else
            GridSetText(col, row, LeadingNumber(text));
    } else {
        GridSetText(col, row, text);
    }
}

// --- rows ------------------------------------------------------------------------------------

void GridModel::GridDeleteRow(int row, int count)
{
    // The row count does not change: the rows below move up and blank ones fill the end. With 10
    // rows, deleting 2 from row 3 moves rows 5..10 to 3..8 and leaves 9 and 10 blank. A count
    // reaching past the end is cut, and the heading cannot be deleted.
    const int n = GridRowCount();
    if (row < 1 || row > n || count < 1) return;
    count = std::min(count, n - row + 1);
    sorted_.rows = std::min(sorted_.rows, row - 1);
    // Rows of their own height shift their heights too, and spans stay at
    // their rows while the rows move: the views are then told of every
    // changed row instead of moving pixels.
    const bool uniform = spans_.empty() && std::all_of(rowHeights_.begin() + 1, rowHeights_.end(), [](double h) { return h == 0; });
    // What was changed before is reported first, at the rows it was made in.
    if (redraw_ && uniform) FlushChanges();
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    rowHeights_.erase(rowHeights_.begin() + row, rowHeights_.begin() + row + count);
    std::vector<Cell> blank(cols_.size());
    // Like rows made by resizeRows, the blanks take the formats of their columns, not those of the
    // rows deleted.
    for (size_t c = 0; c < cols_.size(); ++c) blank[c].fmt = cols_[c].fmt;
    for (int i = 0; i < count; ++i) rows_.push_back(blank);
    rowHeights_.resize(rows_.size(), 0.0);
    if (redraw_ && uniform) {
        // The views move what they show of the rows below up; only the rows
        // that came free at the end are new.
        emit RowsMovedUp(row, count);
        // Starts at the first row that came free: with 10 rows and 2 deleted, 10 - 2 + 1 = 9.
        touchRect(0, n - count + 1, GridColumnCount(), n);
    } else {
        touchRect(0, row, GridColumnCount(), n);
    }
}

// The counterpart of GridDeleteRow, again with a fixed row count: rows pushed past the end are
// lost. With 10 rows, inserting 2 at row 3 moves rows 3..8 to 5..10 and drops the old 9 and 10. A
// caller that needs those must raise the count first.
void GridModel::GridInsertRow(int row, int count)
{
    const int n = GridRowCount();
    if (row < 1 || row > n || count < 1) return;
    count = std::min(count, n - row + 1);
    sorted_.rows = std::min(sorted_.rows, row - 1);
    std::vector<Cell> blank(cols_.size());
    for (size_t c = 0; c < cols_.size(); ++c) blank[c].fmt = cols_[c].fmt;
    rows_.insert(rows_.begin() + row, size_t(count), blank);
    rows_.resize(size_t(n) + 1);
    rowHeights_.insert(rowHeights_.begin() + row, size_t(count), 0.0);
    rowHeights_.resize(size_t(n) + 1);
    touchRect(0, row, GridColumnCount(), n);
}

// Sorts the data rows by one column; order 2 is descending, any other value ascending. Whole rows
// move together with their heights and formats, equal keys keep their order, and the heading
// stays. The column is compared as numbers or as text throughout, never a mixture.
void GridModel::GridSortRows(int keyCol, int order)
{
    const int n = GridRowCount();
    if (keyCol < 0 || keyCol > GridColumnCount() || n < 2) return;
    struct Key {
        int row;
        bool empty;
        double num;
        const QString* text;
    };
    // numeric when the column's cells are number kinds or every filled cell holds a number
    bool numeric = true;
    // One filled text cell without a number makes the whole column text. Empty cells do not
    // decide, so a column with nothing in it counts as numeric.
    for (int r = 1; r <= n && numeric; ++r) {
        const Cell& c = rows_[size_t(r)][size_t(keyCol)];
        const CellKind k = formats_[c.fmt].kind;
        if (c.hasNum || IsNumberKind(k) || k == CellKind::Check) continue;
        if (!c.text.isEmpty()) numeric = false;
    }
    // A text cell's key is its stored text, read in place; cells that read
    // otherwise (numbers, combo boxes, check boxes) keep what they read in
    // `read`.
    auto keyOf = [&](int r, QString& read) {
        const Cell& c = rows_[size_t(r)][size_t(keyCol)];
        Key k{r, false, 0, nullptr};
        if (numeric) {
            k.empty = !c.hasNum && c.text.trimmed().isEmpty();
            k.num = c.hasNum ? c.num : LeadingNumber(c.text);
        } else {
            // The key points either into the cell or to `read`, so both must outlive the
            // comparison.
            k.text = &ReadText(keyCol, r, read);
            k.empty = k.text->isEmpty();
        }
        return k;
    };
    const bool desc = order == 2;
    const auto before = [numeric, desc](const Key& a, const Key& b) {
        // Tested before the direction is applied, so empty cells come last both ways: 5, empty, 3
        // gives 3, 5, empty ascending and 5, 3, empty descending. Two empty cells count as equal.
        if (a.empty != b.empty) return b.empty;  // empty cells last
        if (a.empty) return false;
        if (numeric) return desc ? a.num > b.num : a.num < b.num;
        const int cmp = a.text->compare(*b.text, Qt::CaseSensitive);
        return desc ? cmp > 0 : cmp < 0;
    };
    // Rows already in order stay as they are (a stable sort moves none of
    // them): the usual case of a row added at the end of a sorted list,
    // checked pair by pair before any key table is made, from where the rows
    // were last known to be in order by this key. Only where the keys are
    // ordered as the sort assumes (no NaN).
    const SortedPrefix key{keyCol, desc ? 2 : 1, numeric, 0};
    const bool known = sorted_.col == key.col && sorted_.order == key.order && sorted_.numeric == key.numeric;
    {
        // Starting at the last row known to be in order gives the first new row something to
        // compare with. With rows 1..50 known and 51 rows in all, only row 51 is compared, with
        // row 50.
        const int start = known ? std::max(1, sorted_.rows) : 1;
        QString readPrev, readCur;
        Key prev{};
        bool inOrder = true;
        for (int r = start; r <= n && inOrder; ++r) {
            const Key cur = keyOf(r, readCur);
            if (numeric && std::isnan(cur.num)) inOrder = false;
            else if (r > start && before(cur, prev)) inOrder = false;
            prev = cur;
            // The swap hands the text of this row to readPrev, where prev points, before the next
            // row overwrites readCur. Keys that point into cells need no such care.
            if (cur.text == &readCur) {
                std::swap(readPrev, readCur);
                prev.text = &readPrev;
            }
        }
        // Nothing moved, so there is no signal and no new revision; only the record is extended to
        // the whole grid.
        if (inOrder) {
            sorted_ = key;
            sorted_.rows = n;
            return;
        }
    }
    std::vector<Key> keys;
    keys.reserve(size_t(n));
    std::vector<QString> read;
    // Room for all rows is reserved at once because the keys point to these strings: if the vector
    // grew, those pointers would dangle.
    if (!numeric) read.reserve(size_t(n));
    for (int r = 1; r <= n; ++r) {
        QString scratch;
        const Key k = keyOf(r, scratch);
        keys.push_back(k);
        if (k.text == &scratch) keys.back().text = &read.emplace_back(std::move(scratch));
    }
    std::stable_sort(keys.begin(), keys.end(), before);
    bool moved = false;
    for (int i = 0; i < n; ++i)
        if (keys[size_t(i)].row != i + 1) {
            moved = true;
            break;
        }
    if (!moved) return;
    changed();
    if (redraw_) {
        // Pending rectangles name rows by their old places, so they are reported before any row
        // moves.
        FlushChanges();
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    std::vector<std::vector<Cell>> sorted;
    sorted.reserve(rows_.size());
    sorted.push_back(std::move(rows_[0]));
    std::vector<double> heights;
    heights.reserve(rows_.size());
    heights.push_back(rowHeights_[0]);
    for (const Key& k : keys) {
        // Rows are moved, not copied, and each appears once among the keys, so no row is taken
        // twice. k.row is the old place and the position in the list the new one. The text
        // pointers of the keys are not used after this.
        sorted.push_back(std::move(rows_[size_t(k.row)]));
        heights.push_back(rowHeights_[size_t(k.row)]);
    }
    rows_ = std::move(sorted);
    rowHeights_ = std::move(heights);
    // Sorted keys stand in order, unless a NaN among them orders nothing.
    if (!numeric || std::none_of(keys.begin(), keys.end(), [](const Key& k) { return std::isnan(k.num); })) {
        sorted_ = key;
        sorted_.rows = n;
    }
    if (redraw_) emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// --- addressing and formats ------------------------------------------------------------------

void GridModel::GridSelectCell(int col, int row)
{
    // The address is stored as given and checked when used. -1 stands for all columns or all rows.
    // A single cell is not a block, so its colour is set whatever the block colour flag.
    selC1_ = selC2_ = col;
    selR1_ = selR2_ = row;
    blockAddressed_ = false;
}

void GridModel::GridSelectBlock(int col, int row, int col2, int row2)
{
    // One negative end makes the whole direction open, and corners may come in either order. The
    // address counts as a block only if both directions are bounded.
    if (col < 0 || col2 < 0) {
        selC1_ = selC2_ = -1;
    } else {
        selC1_ = std::min(col, col2);
        selC2_ = std::max(col, col2);
    }
    if (row < 0 || row2 < 0) {
        selR1_ = selR2_ = -1;
    } else {
        selR1_ = std::min(row, row2);
        selR2_ = std::max(row, row2);
    }
    blockAddressed_ = selC1_ >= 0 && selR1_ >= 0;
}

// The cells of the address, clipped to the grid. Whole columns cover the
// data rows 1..count; whole rows cover columns 0..count.
void GridModel::addressRange(int& c1, int& r1, int& c2, int& r2) const
{
    // Only the upper ends are clipped. An address beyond the grid thus comes out with its start
    // behind its end, for example column 9 of 5 gives 9..5, and callers' loops run zero times.
    if (selC1_ < 0) {
        c1 = 0;
        c2 = GridColumnCount();
    } else {
        c1 = selC1_;
        c2 = std::min(selC2_, GridColumnCount());
    }
    if (selR1_ < 0) {
        r1 = 1;
        r2 = GridRowCount();
    } else {
        r1 = selR1_;
        r2 = std::min(selR2_, GridRowCount());
    }
}

template <class F>
void GridModel::applyFormat(F&& change, FormatChanges* known)
{
    // formats shared by many cells: map each old index once (a few kept
    // at hand, the rest in a list)
    std::array<std::pair<uint32_t, uint32_t>, 8> near;
    // Many cells usually share few formats, so the change is worked out once for each old number
    // and then looked up. The first eight pairs sit in `near`, further ones in `memo`; both last
    // for this call only, while `known` may outlive it.
    size_t nearCount = 0;
    std::vector<std::pair<uint32_t, uint32_t>> memo;
    auto mapped = [&](uint32_t old) {
        for (size_t i = 0; i < nearCount; ++i)
            if (near[i].first == old) return near[i].second;
        for (const auto& [from, to] : memo)
            if (from == old) return to;
        uint32_t to = 0;
        if (const uint32_t* seen = known ? known->Find(old) : nullptr) {
            to = *seen;
        } else {
            // A copy, as the table's entry is shared with other cells and intern may add to the
            // table.
            CellFormat f = formats_[old];
            change(f);
            to = intern(f);
            if (known) known->to.insert(known->Key(old), to);
        }
        if (nearCount < near.size()) near[nearCount++] = {old, to};
        else memo.emplace_back(old, to);
        return to;
    };
    int c1, r1, c2, r2;
    addressRange(c1, r1, c2, r2);
    // An address of whole columns also changes the columns' own formats, so that rows added later
    // match. This comes before the return below, so it works in a grid that has no rows yet.
    if (selR1_ < 0) {
        for (int c = c1; c <= c2; ++c) cols_[size_t(c)].fmt = mapped(cols_[size_t(c)].fmt);
    }
    if (c1 > c2 || r1 > r2) return;
    for (int r = r1; r <= r2; ++r) {
        auto& row = rows_[size_t(r)];
        for (int c = c1; c <= c2; ++c) row[size_t(c)].fmt = mapped(row[size_t(c)].fmt);
    }
    touchRect(c1, r1, c2, r2);
}

template <class F>
void GridModel::applyColour(F&& change, FormatChanges* known)
{
    // Single cells and whole rows or columns are not blocks and are coloured in full. For a
    // bounded block the flag must be 1 to colour all of it.
    if (!blockAddressed_ || blockColorFlag_ == 1) {
        applyFormat(change, known);
        return;
    }
    // without the flag a rectangle's colour goes to its first cell alone
    const int c2 = selC2_, r2 = selR2_;
    // The address is narrowed to its first corner for this one call and then put back, since the
    // caller may go on to set other formats for the same block.
    selC2_ = selC1_;
    selR2_ = selR1_;
    applyFormat(change, known);
    selC2_ = c2;
    selR2_ = r2;
}

const GridModel::Cell* GridModel::firstAddressed() const
{
    // With an open direction the answer comes from the first data row or from column 1, not from
    // the heading or the key column.
    const int c = selC1_ < 0 ? 1 : selC1_;
    const int r = selR1_ < 0 ? 1 : selR1_;
    return cellAt(c, r);
}

namespace {
// Static, so that the getters can return a reference to it when the address lies outside the grid.
const CellFormat& DefaultFormat()
{
    static const CellFormat f;
    return f;
}
}  // namespace

// The format that the getters report for an address. Whole columns answer from the column's own
// format, which exists even without rows; other addresses answer from their first cell, so a mixed
// block reads as its first corner.
#define PW_ADDRESSED_FORMAT()                                                                   \
    ([this]() -> const CellFormat& {                                                            \
        if (selR1_ < 0 && selC1_ >= 0 && selC1_ < int(cols_.size()))                           \
            return formats_[cols_[size_t(selC1_)].fmt];                                         \
        const Cell* c = firstAddressed();                                                       \
        return c ? formats_[c->fmt] : DefaultFormat();                                          \
    }())

void GridModel::GridCellKind(CellKind kind)
{
    applyFormat([kind](CellFormat& f) { f.kind = kind; });
}
CellKind GridModel::GridCellKind() const { return PW_ADDRESSED_FORMAT().kind; }

void GridModel::GridCellAlign(int align)
{
    const int8_t a = int8_t(std::clamp(align, 0, 2));
    applyFormat([a](CellFormat& f) { f.align = a; });
}
int GridModel::GridCellAlign() const { return PW_ADDRESSED_FORMAT().EffectiveAlign(); }

void GridModel::GridCellDecimals(int decimals)
{
    const int8_t d = int8_t(std::clamp(decimals, 0, 15));
    applyFormat([d](CellFormat& f) { f.decimals = d; });
}
int GridModel::GridCellDecimals() const { return PW_ADDRESSED_FORMAT().decimals; }

void GridModel::GridCellBold(bool bold)
{
    applyFormat([bold](CellFormat& f) { f.bold = bold; });
}
bool GridModel::GridCellBold() const { return PW_ADDRESSED_FORMAT().bold; }

void GridModel::GridCellBackColor(VbColor color)
{
    color &= 0xFFFFFF;
    // The table is given the colour before applyFormat consults it. It is a member and so outlasts
    // the call: a format already mapped to its coloured counterpart needs no new search when the
    // colour is set again.
    backColors_.value = color;
    applyColour([color](CellFormat& f) { f.backColor = color; }, &backColors_);
}
VbColor GridModel::GridCellBackColor() const { return PW_ADDRESSED_FORMAT().backColor; }

void GridModel::GridCellForeColor(VbColor color)
{
    color &= 0xFFFFFF;
    applyColour([color](CellFormat& f) { f.foreColor = color; });
}
VbColor GridModel::GridCellForeColor() const { return PW_ADDRESSED_FORMAT().foreColor; }

void GridModel::GridCellLocked(bool locked)
{
    applyFormat([locked](CellFormat& f) { f.locked = locked; });
}
bool GridModel::GridCellLocked() const { return PW_ADDRESSED_FORMAT().locked; }

void GridModel::GridBlockColorFlag(int flag) { blockColorFlag_ = flag; }

void GridModel::GridFontSize(double points)
{
    // Written so that NaN is refused along with zero and negative sizes. A refused size leaves the
    // font as it was.
    if (!(points > 0) || points > 200) return;
    fontSize_ = points;
    fontValid_ = false;
    // Both are needed: the layout report makes the views measure again, and touching the grid
    // marks every cell and heading for repainting.
    layoutTouched();
    touchRect(0, 0, GridColumnCount(), GridRowCount());
}
double GridModel::GridFontSize() const { return fontSize_; }

void GridModel::GridFontName(const QString& name)
{
    if (name.trimmed().isEmpty()) return;
    // The name is kept as asked for, and GridFontName returns it so; the installed substitute is
    // looked up in GridFont.
    fontName_ = name.trimmed();
    fontValid_ = false;
    layoutTouched();
    touchRect(0, 0, GridColumnCount(), GridRowCount());
}
QString GridModel::GridFontName() const { return fontName_; }

QFont GridModel::GridFont() const
{
    // Built at the first use after a change of name or size, because data() asks for the font for
    // each painted cell.
    if (!fontValid_) {
        font_ = QFont(GridFontFamily(fontName_));
        font_.setPointSizeF(fontSize_);
        fontValid_ = true;
    }
    return font_;
}

void GridModel::GridComboList(const QString& items)
{
    // The same list of items is stored once and shared by number, which also keeps the formats
    // that use it equal.
    int idx = int(comboLists_.indexOf(items));
    if (idx < 0) {
        idx = int(comboLists_.size());
        comboLists_.append(items);
    }
    applyFormat([idx](CellFormat& f) { f.comboList = idx; });
}

void GridModel::GridCheckPicture(int state, const QImage& picture)
{
    if (state < 0 || state > 3) return;
    // Copies of one image share a cache key, so the pixels are compared only where the keys
    // differ.
    auto same = [](const std::array<QImage, 4>& a, const std::array<QImage, 4>& b) {
        for (size_t i = 0; i < 4; ++i)
            if (a[i].cacheKey() != b[i].cacheKey() && a[i] != b[i]) return false;
        return true;
    };
    applyFormat([&](CellFormat& f) {
        std::array<QImage, 4> set;
        // Begins with the cell's present set, so setting one state keeps the other three. The set
        // is then looked up or added, never altered in place, as other formats may refer to it.
        // applyFormat runs this once for each distinct format, not for each cell.
        if (f.checkPictures >= 0) set = checkPictureSets_[size_t(f.checkPictures)];
        set[size_t(state)] = picture;
        int idx = -1;
        for (size_t i = 0; i < checkPictureSets_.size() && idx < 0; ++i)
            if (same(checkPictureSets_[i], set)) idx = int(i);
        if (idx < 0) {
            idx = int(checkPictureSets_.size());
            checkPictureSets_.push_back(set);
        }
        f.checkPictures = idx;
    });
}

QImage GridModel::GridCheckPicture(int state) const
{
    const int i = PW_ADDRESSED_FORMAT().checkPictures;
    if (i < 0 || state < 0 || state > 3) return {};
    return checkPictureSets_[size_t(i)][size_t(state)];
}

QImage GridModel::CheckPictureShown(int col, int row) const
{
    const CellFormat& f = Format(col, row);
    if (f.kind != CellKind::Check || f.checkPictures < 0) return {};
    const auto& set = checkPictureSets_[size_t(f.checkPictures)];
    const int ticked = CellValue(col, row) ? 1 : 0;
    // Pictures 0 and 1 are for clear and ticked, 2 and 3 for the same states in a cell the user
    // cannot change. Without a picture of the latter sort, the ordinary one is used.
    const QImage& fixed = set[size_t(ticked + 2)];
    if (!CellEditable(col, row) && !fixed.isNull()) return fixed;
    return set[size_t(ticked)];
}

QString GridModel::GridComboList() const
{
    const int i = PW_ADDRESSED_FORMAT().comboList;
    return (i >= 0 && i < comboLists_.size()) ? comboLists_[i] : QString();
}

void GridModel::GridComboIndex(int index)
{
    int c1, r1, c2, r2;
    addressRange(c1, r1, c2, r2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            Cell* cell = cellAt(c, r);
            if (!cell) continue;
            // The text is dropped because the item is read through its position from now on. A
            // negative index empties the cell. The position is not checked against the list; one
            // beyond its end reads as empty text.
            cell->text.clear();
            cell->hasNum = index >= 0;
            cell->num = index >= 0 ? index : 0;
        }
    touchRect(c1, r1, c2, r2);
}

int GridModel::GridComboIndex() const
{
    const Cell* c = firstAddressed();
    if (!c || !c->hasNum) return -1;
    return int(c->num);
}

void GridModel::GridCellValue(int value)
{
    int c1, r1, c2, r2;
    addressRange(c1, r1, c2, r2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            Cell* cell = cellAt(c, r);
            if (!cell) continue;
            const bool check = formats_[cell->fmt].kind == CellKind::Check;
            cell->text.clear();
            cell->hasNum = true;
            // A check box stores 0 or 1, so any nonzero value ticks it; other kinds keep the value
            // itself.
            cell->num = check ? (value != 0 ? 1 : 0) : value;
        }
    touchRect(c1, r1, c2, r2);
}

int GridModel::GridCellValue() const
{
    const Cell* c = firstAddressed();
    if (!c) return 0;
    if (formats_[c->fmt].kind == CellKind::Check) return c->hasNum && c->num != 0 ? 1 : 0;
    const double v = c->hasNum ? c->num : LeadingNumber(c->text);
    // Limited to the range of an int, since a cell may hold a larger double.
    return ClampInt32(v);
}

int GridModel::CellValue(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    if (!c) return 0;
    if (formats_[c->fmt].kind == CellKind::Check) return c->hasNum && c->num != 0 ? 1 : 0;
    return ClampInt32(c->hasNum ? c->num : LeadingNumber(c->text));
}

void GridModel::SetCellValue(int col, int row, int value)
{
    Cell* c = cellAt(col, row);
    if (!c) return;
    const bool check = formats_[c->fmt].kind == CellKind::Check;
    c->text.clear();
    c->hasNum = true;
    c->num = check ? (value != 0 ? 1 : 0) : value;
    touch(col, row);
}

int GridModel::CellComboIndex(int col, int row) const
{
    const Cell* c = cellAt(col, row);
    if (!c || !c->hasNum) return -1;
    return int(c->num);
}

void GridModel::SetCellComboIndex(int col, int row, int index)
{
    Cell* c = cellAt(col, row);
    if (!c) return;
    c->text.clear();
    c->hasNum = index >= 0;
    c->num = index >= 0 ? index : 0;
    touch(col, row);
}

// --- layout ------------------------------------------------------------------------------------

void GridModel::GridColumnWidth(int col, double chars)
{
    // NaN and negative widths become 0, which GridColumnHidden treats as hidden.
    if (!(chars >= 0)) chars = 0;
    chars = std::min(chars, 1000.0);
    // A width that stays as it is lays nothing out again (the windows set
    // theirs on every change of the league's settings).
    bool differs = false;
    auto set = [&](Column& c) {
        differs = differs || c.width != chars;
        c.width = chars;
    };
    if (col == -1) {
        // -1 means all columns except the key column, which is set by its own number.
        for (size_t c = 1; c < cols_.size(); ++c) set(cols_[c]);
    } else {
        if (col < 0 || col >= int(cols_.size())) return;
        set(cols_[size_t(col)]);
    }
    if (differs) layoutTouched();
}

double GridModel::GridColumnWidth(int col) const
{
    if (col < 0 || col >= int(cols_.size())) return 0;
    const Column& c = cols_[size_t(col)];
    // A hidden column reads as 0 but keeps its width, so showing it again restores the former
    // size.
    return c.hidden ? 0 : c.width;
}

void GridModel::GridHideColumn(int col, bool hide)
{
    if (col == -1) {
        for (size_t c = 1; c < cols_.size(); ++c) cols_[c].hidden = hide;
    } else {
        if (col < 0 || col >= int(cols_.size())) return;
        cols_[size_t(col)].hidden = hide;
    }
    layoutTouched();
}

bool GridModel::GridColumnHidden(int col) const
{
    if (col < 0 || col >= int(cols_.size())) return true;
    return cols_[size_t(col)].hidden || cols_[size_t(col)].width <= 0;
}

void GridModel::GridRowHeight(int row, double points)
{
    if (!(points >= 0)) points = 0;
    if (row == -1) {
        // 0 stands for a row without a height of its own. -1 sets the data rows and leaves the
        // heading alone.
        std::fill(rowHeights_.begin() + 1, rowHeights_.end(), points);
    } else {
        if (row < 0 || row >= int(rowHeights_.size())) return;
        rowHeights_[size_t(row)] = points;
    }
    layoutTouched();
}

double GridModel::GridRowHeight(int row) const
{
    if (row < 0 || row >= int(rowHeights_.size())) return 0;
    return rowHeights_[size_t(row)];
}

void GridModel::GridFrozenColumns(int n)
{
    // Clamped to the general limit, not to the present count, so the panes may be set before the
    // grid is filled; the value can therefore exceed the number of columns.
    frozenCols_ = std::clamp(n, 0, kMaxColumns);
    layoutTouched();
}
int GridModel::GridFrozenColumns() const { return frozenCols_; }

void GridModel::GridFrozenRows(int n)
{
    frozenRows_ = std::clamp(n, 0, kMaxRows);
    layoutTouched();
}
int GridModel::GridFrozenRows() const { return frozenRows_; }

void GridModel::GridSetBorder(int col, int row, int col2, int row2, int type, VbColor color, int style)
{
    // A negative column takes in the key column as well, while a negative row starts at 1 and
    // leaves the heading out.
    if (col < 0) {
        col = 0;
        col2 = GridColumnCount();
    }
    if (row < 0) {
        row = 1;
        row2 = GridRowCount();
    }
    const int c1 = std::max(0, std::min(col, col2)), c2 = std::min(GridColumnCount(), std::max(col, col2));
    const int r1 = std::max(0, std::min(row, row2)), r2 = std::min(GridRowCount(), std::max(row, row2));
    if (c1 > c2 || r1 > r2) return;
    color &= 0xFFFFFF;
    std::vector<std::pair<uint64_t, uint32_t>> memo;  // (old index, sides) -> new index
    auto setSides = [&](Cell& cell, uint8_t sides) {
        if (!sides) return;
        // The new format depends on the old one and on the sides set, so both form the key. The
        // sides fill the low 8 bits.
        const uint64_t key = (uint64_t(cell.fmt) << 8) | sides;
        for (const auto& [k, to] : memo)
            if (k == key) {
                cell.fmt = to;
                return;
            }
        CellFormat f = formats_[cell.fmt];
        if (style <= 0) {
            f.borders &= uint8_t(~sides);
        } else {
            f.borders |= sides;
            // A cell has one colour and style for all its borders, so adding a side also restyles
            // those it already had. Removing sides leaves both as they are.
            f.borderColor = color;
            f.borderStyle = uint8_t(std::clamp(style, 1, 3));
        }
        const uint32_t to = intern(f);
        memo.emplace_back(key, to);
        cell.fmt = to;
    };
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            uint8_t sides = 0;
            // Type 16 draws an outline: in columns 2..4 and rows 3..5, cell (2, 3) gets left and
            // top and (3, 4) gets nothing. Any other type gives each cell all four sides.
            if (type == 16) {
                if (c == c1) sides |= BorderLeft;
                if (c == c2) sides |= BorderRight;
                if (r == r1) sides |= BorderTop;
                if (r == r2) sides |= BorderBottom;
            } else {
                sides = BorderLeft | BorderTop | BorderRight | BorderBottom;
            }
            setSides(rows_[size_t(r)][size_t(c)], sides);
        }
    touchRect(c1, r1, c2, r2);
}

void GridModel::GridSpanCells(int col, int row, int cols, int rows)
{
    if (col < 0 || row < 0 || col > GridColumnCount() || row > GridRowCount()) return;
    // Cut to what fits between the start cell and the grid's edge, and at least one cell either
    // way.
    cols = std::max(1, std::min(cols, GridColumnCount() - col + 1));
    rows = std::max(1, std::min(rows, GridRowCount() - row + 1));
    // a new span replaces the spans it overlaps
    spans_.erase(std::remove_if(spans_.begin(), spans_.end(),
                                [&](const Span& s) {
                                    // Two spans overlap if each starts before the other ends, in
                                    // both directions. One covering columns 2..4 ends at 5, so a
                                    // new one starting at column 5 leaves it alone.
                                    return s.col < col + cols && col < s.col + s.cols && s.row < row + rows &&
                                           row < s.row + s.rows;
                                }),
                 spans_.end());
    // A 1 by 1 span is not stored: asking for one simply dissolves the spans over that cell.
    if (cols > 1 || rows > 1) spans_.push_back({col, row, cols, rows});
    layoutTouched();
}

const GridModel::Span* GridModel::SpanAt(int col, int row) const
{
    for (const Span& s : spans_)
        if (col >= s.col && col < s.col + s.cols && row >= s.row && row < s.row + s.rows) return &s;
    return nullptr;
}

// Turning drawing off stops the reports; turning it on again reports the whole grid once instead
// of each change made in between. Calling it with true while already on flushes what is pending at
// once. Calls do not nest: one true ends the pause however many times false was given.
void GridModel::GridRedraw(bool on)
{
    if (on == redraw_) {
        if (on) FlushChanges();
        return;
    }
    // Set first, because publishStructure and FlushChanges return early while drawing is off.
    redraw_ = on;
    emit RedrawChanged(on);
    if (!on) {
        // what was pending is reported in full when drawing resumes
        dirty_.clear();
        return;
    }
    // Everything is reported in full below; the views are laid out again
    // only when the layout changed meanwhile (widths, fonts, frozen panes,
    // spans, ...), or rows of their own height may have moved.
    const bool relayout =
        layoutDirty_ || std::any_of(rowHeights_.begin() + 1, rowHeights_.end(), [](double h) { return h != 0; });
    // Emptied before publishStructure, whose own flush would otherwise send parts of what is
    // reported in full below. The new counts must then be announced before dataChanged, which has
    // to name rows the views know.
    dirty_.clear();
    headerDirty_ = false;
    layoutDirty_ = false;
    publishStructure();
    if (shownRows_ > 0 && shownCols_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, shownCols_ - 1));
    if (shownCols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
    headerDirty_ = false;
    layoutDirty_ = false;
    if (relayout) emit LayoutChanged();
    emit ActiveCellChanged(activeCol_, activeRow_);
}
bool GridModel::GridRedraw() const { return redraw_; }

void GridModel::GridSelectionMode(int mode)
{
    selectionMode_ = mode;
    layoutTouched();
}
int GridModel::GridSelectionMode() const { return selectionMode_; }

void GridModel::GridStyleSettings(int style)
{
    style_ = style;
    layoutTouched();
}
int GridModel::GridStyleSettings() const { return style_; }

// --- active cell -----------------------------------------------------------------------------

int GridModel::GridActiveCol() const { return activeCol_; }
int GridModel::GridActiveRow() const { return activeRow_; }

void GridModel::GridSetActiveCell(int col, int row)
{
    // An address outside is pulled to the nearest cell, not refused. The signal goes out even if
    // the cell is the same as before.
    activeCol_ = std::clamp(col, 0, GridColumnCount());
    activeRow_ = std::clamp(row, 0, GridRowCount());
    emit ActiveCellChanged(activeCol_, activeRow_);
}

bool GridModel::CellEditable(int col, int row) const
{
    // Selection mode 3 makes the whole grid read-only for the user, and the heading row is never
    // editable. Setters called from code do not ask here.
    if (selectionMode_ == 3 || row < 1) return false;
    const Cell* c = cellAt(col, row);
    if (!c) return false;
    const CellFormat& f = formats_[c->fmt];
    return !f.locked && f.kind != CellKind::Static;
}

// --- Qt model ----------------------------------------------------------------------------------

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }
// Answers from the shown counts, not from the real sizes, as Qt requires that counts change only
// between its begin and end calls. Cells have no children, so a valid parent gives 0.
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownCols_; }

QVariant GridModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid()) return {};
    // Model rows leave the heading out, hence the 1 added here and in the other functions that
    // take an index.
    const int col = idx.column(), row = idx.row() + 1;
    const Cell* c = cellAt(col, row);
    if (!c) return {};
    const CellFormat& f = formats_[c->fmt];
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(col, row);
    case Qt::EditRole:
        return GridGetText(col, row);
    case Qt::CheckStateRole:
        if (f.kind != CellKind::Check) return {};
        return (c->hasNum && c->num != 0) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        const int a = f.EffectiveAlign();
        Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(Qt::Alignment(h | Qt::AlignVCenter));
    }
    case Qt::BackgroundRole:
        return QBrush(ColorFromVb(f.backColor));
    case Qt::ForegroundRole:
        return QBrush(ColorFromVb(f.foreColor));
    case Qt::FontRole: {
        QFont font = GridFont();
        font.setBold(f.bold);
        return font;
    }
    case FormatRole:
        return int(c->fmt);
    case NumberRole:
        // An invalid value tells an empty cell or plain text apart from a stored 0.
        return c->hasNum ? QVariant(c->num) : QVariant();
    case EditTextRole:
        return GridGetText(col, row);
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& idx, const QVariant& value, int role)
{
    if (!idx.isValid()) return false;
    const int col = idx.column(), row = idx.row() + 1;
    if (!cellAt(col, row)) return false;
    if (role == Qt::EditRole) {
        // A committed edit takes the user's path, with its rounding and its care for numbers out
        // of range. The result is true even if the text was the same as before.
        UserSetText(col, row, value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole && Format(col, row).kind == CellKind::Check) {
        Cell* c = cellAt(col, row);
        c->hasNum = true;
        c->num = value.toInt() == Qt::Checked ? 1 : 0;
        touch(col, row);
        return true;
    }
    return false;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& idx) const
{
    if (!idx.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int col = idx.column(), row = idx.row() + 1;
    if (CellEditable(col, row)) {
        const CellKind k = Format(col, row).kind;
        // Check boxes are not given the editable flag, so that no text editor opens on them; their
        // state changes through CheckStateRole or SetCellValue.
        if (k != CellKind::Check) fl |= Qt::ItemIsEditable;
    }
    return fl;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= int(cols_.size())) return {};
        switch (role) {
        case Qt::DisplayRole:
            // The heading strip is row 0 of the cells, so it follows the same formats as the rest,
            // though it is centred whatever its cells' alignment.
            return DisplayText(section, 0);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::FontRole: {
            QFont font = GridFont();
            font.setBold(Format(section, 0).bold);
            return font;
        }
        default:
            return {};
        }
    }
    // Row heads count from 1, which makes them equal to the grid's own row numbers.
    if (role == Qt::DisplayRole && section >= 0 && section < shownRows_) return section + 1;
    return {};
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // Lets Qt's sorting calls use the same path; 2 is the descending order of GridSortRows.
    GridSortRows(column, order == Qt::AscendingOrder ? 1 : 2);
}

#undef PW_ADDRESSED_FORMAT

}  // namespace pw
