// Grid speed: the Player Pool's refill (1500 rows x 20 columns, one row
// appended at a time, each row coloured) into a bare model and into a shown
// grid, and sorting 1500 rows by a number and by a text column.
#include <random>
#include <benchmark/benchmark.h>
#include <QApplication>

#include "widgets/Grid.h"

namespace {

constexpr int kRows = 1500;
constexpr int kCols = 20;

void Layout(pw::GridModel& m)
{
    m.GridRedraw(false);
    m.GridStyleSettings(pw::GridStyleDisplay);
    m.GridSelectionMode(3);
    m.GridColumnCount(kCols);
    m.GridFrozenColumns(3);
    m.GridRowCount(0);
    for (int c = 1; c <= kCols; ++c) {
        m.GridSetText(c, 0, QStringLiteral("Head%1").arg(c));
        m.GridColumnWidth(c, 6);
        m.GridSelectCell(c, -1);
        m.GridCellKind(c % 3 == 0 ? pw::CellKind::Number : c % 3 == 1 ? pw::CellKind::Integer : pw::CellKind::Static);
    }
    m.GridRedraw(true);
}

// One refill as the Player Pool does it: rows appended one at a time, each
// cell written, the row painted in its position's colour.
void Refill(pw::GridModel& m, const QStringList& names)
{
    m.GridRedraw(false);
    m.GridRowCount(0);
    for (int r = 1; r <= kRows; ++r) {
        m.GridRowCount(m.GridRowCount() + 1);
        for (int c = 1; c <= kCols; ++c) {
            if (c % 3 == 2)
                m.GridSetText(c, r, names[(r + c) % names.size()]);
            else
                m.GridSetText(c, r, r * 1.25 + c);
        }
        m.GridSelectBlock(0, r, kCols, r);
        m.GridBlockColorFlag(1);
        m.GridCellBackColor(r % 4 == 0 ? 0xC0FFC0 : 0xFFFFFF);
    }
    m.GridRedraw(true);
}

QStringList Names()
{
    QStringList names;
    for (int i = 0; i < 97; ++i) names << QStringLiteral("Player Name %1").arg(i * 7919 % 1000);
    return names;
}

void BM_RefillModel(benchmark::State& state)
{
    pw::GridModel m;
    Layout(m);
    const QStringList names = Names();
    for (auto _ : state) {
        Refill(m, names);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_RefillModel)->Unit(benchmark::kMillisecond);

// The same into a grid on screen (its deferred repaint included).
void BM_RefillShownGrid(benchmark::State& state)
{
    pw::Grid g;
    g.resize(900, 600);
    Layout(g.model());
    g.show();
    QCoreApplication::processEvents();
    const QStringList names = Names();
    for (auto _ : state) {
        Refill(g.model(), names);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}
BENCHMARK(BM_RefillShownGrid)->Unit(benchmark::kMillisecond);

// Rows appended with drawing left on (as the draft transactions add rows).
void BM_AppendRowsRedrawOn(benchmark::State& state)
{
    pw::Grid g;
    g.resize(900, 600);
    Layout(g.model());
    g.show();
    QCoreApplication::processEvents();
    pw::GridModel& m = g.model();
    for (auto _ : state) {
        m.GridRowCount(0);
        for (int r = 1; r <= kRows; ++r) {
            m.GridRowCount(r);
            m.GridSetText(2, r, QStringLiteral("row"));
        }
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AppendRowsRedrawOn)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state)
{
    const bool numeric = state.range(0) != 0;
    pw::GridModel m;
    Layout(m);
    Refill(m, Names());
    std::mt19937 rng(7);
    for (int r = 1; r <= kRows; ++r) m.GridSetText(1, r, double(rng() % 100000));
    int order = 1;
    for (auto _ : state) {
        m.GridSortRows(numeric ? 1 : 2, order);
        order = 3 - order;  // alternate so that every sort moves rows
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Sort)->Arg(1)->Arg(0)->ArgNames({"numeric"})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
