/*
 * Checks the scoring rules on their three paths: the shared Scoring record to and from
 * Scoring.dat, the record to and from the cells of a grid, and the text of one cell to a number.
 * LoadScoring fills Scoring from the file or the defaults, UpdateGridScoring copies Scoring into a
 * grid, and SaveScoring reads the grid back into Scoring and the file. Because these calls meet in
 * the one Scoring record, the tests reset it between steps, so that a match proves the last call
 * filled it. Comparisons are by bits, not by closeness.
 */
#include <cstring>
#include <set>
#include <gtest/gtest.h>
#include <QFile>
#include <QtEndian>

#include "Fixtures.h"
#include "PlayerFixture.h"
#include "base/Platform.h"
#include "widgets/GridModel.h"

using namespace mdlInput;

namespace {

class ScoringRules : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        LeagueStateTest::SetUp();
        pwtest::FreshProgramFolder();
        // Zeroed, so a load that changes nothing cannot pass for one that gave the defaults, 55 of
        // which are not zero.
        Scoring = ScoringSettings{};
    }
    static QString File() { return pw::ProgramFile("Scoring.dat"); }
    static QByteArray ReadFile()
    {
        QFile f(File());
        // A file that cannot be opened reads as empty, so a missing file fails the later size or
        // content check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A record whose every value is distinct and not a short decimal.
    static ScoringSettings Distinct()
    {
        ScoringSettings s;
        // Index 0 gives -11.1 and index 10 gives 3.7 - 11.1 = -7.4, so two fields swapped on the
        // way through the file or grid show up as a difference.
        for (int i = 0; i < kScoringFields; ++i) SetScoringValue(s, i, float(i) * 0.37f - 11.1f);
        return s;
    }
    static bool Same(const ScoringSettings& a, const ScoringSettings& b)
    {
        // Comparing bytes is stricter than comparing floats, as 0 and -0 differ here. It works
        // because the record is floats only, with no padding between them.
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(ScoringRules, WithoutAFileTheDefaultsApply)
{
    LoadScoring();
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    EXPECT_TRUE(Same(Scoring, DefaultScoring()));
    const ScoringSettings& d = Scoring;
    // The f suffix matters: 0.05 as a double is not equal to the nearest float, and EXPECT_EQ
    // allows no tolerance.
    EXPECT_EQ(d.QBPassYard, 0.05f);
    EXPECT_EQ(d.QBPassInt, -1.0f);
    EXPECT_EQ(d.EPMade, 1.0f);
    int nonZero = 0;
    // Each comparison adds 0 or 1. The total catches a default that turns up in a field not
    // checked by name.
    for (int i = 0; i < kScoringFields; ++i) nonZero += ScoringValue(d, i) != 0;
    // 1 + 1 + 6 passing, 6 yard rules, 36 touchdown bands, 4 field goals, 1 extra point.
    EXPECT_EQ(nonZero, 55);
    for (float v : d.RBRecTD) EXPECT_EQ(v, 6.0f);
    for (float v : d.FGMade) EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(d.TERecYard, 0.1f);
}

TEST_F(ScoringRules, FileIsTheRecordBitForBit)
{
    const ScoringSettings s = Distinct();
    ASSERT_TRUE(WriteScoringFile(File(), s));
    const QByteArray file = ReadFile();
    ASSERT_EQ(file.size(), 496);
    struct Field { int offset; float value; };
    // Each offset is the field's index times 4: QBPassTD[0] is value 4 at byte 16, and EPMiss is
    // value 123 at byte 492, the last of the 496.
    const Field fields[] = {{0, s.QBPassAtt}, {16, s.QBPassTD[0]}, {76, s.QBRushBonus},
                            {152, s.RBRecBonus}, {276, s.DEFSack}, {368, s.DefPoints[0]},
                            {416, s.DefYards[0]}, {456, s.FGMade[0]}, {472, s.FGMiss[0]},
                            {488, s.EPMade}, {492, s.EPMiss}};
    for (const Field& f : fields) {
        // The file is little-endian whatever the machine. Comparing whole numbers instead of
        // floats keeps the check exact to the bit.
        const uint32_t bits = qFromLittleEndian<uint32_t>(file.constData() + f.offset);
        uint32_t want;
        std::memcpy(&want, &f.value, 4);
        EXPECT_EQ(bits, want) << f.offset;
    }
    LoadScoring();
    EXPECT_TRUE(Same(Scoring, s));

    // A file of zeros gives all rules 0, no defaults mixed in.
    ASSERT_TRUE(pw::WriteWholeFile(File(), QByteArray(496, '\0')));
    LoadScoring();
    EXPECT_TRUE(Same(Scoring, ScoringSettings{}));
}

TEST_F(ScoringRules, AShortFileIsReportedAndGivesTheDefaults)
{
    // An empty file, a partial one and one a single byte short of 496. An empty file is an error,
    // while a missing one quietly gives the defaults.
    for (int size : {0, 100, 495}) {
        // The pass before left the defaults in Scoring, which would hide a load that failed
        // without setting them.
        Scoring = ScoringSettings{};  // as at start-up
        ASSERT_TRUE(pw::WriteWholeFile(File(), QByteArray(size, '\x01')));
        pw::Msg::ClearShown();
        LoadScoring();
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << size;
        EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Reading Scoring File - ")) << size;
        EXPECT_TRUE(Same(Scoring, DefaultScoring())) << size;
    }
}

TEST_F(ScoringRules, CellMapCoversEveryRuleOnce)
{
    // Sets drop repeats, so with one cell per rule otherwise, two rules sharing a cell would leave
    // 123 places, and a rule shown in two cells would make 125.
    std::set<int> indexes;
    std::set<std::pair<int, int>> cells;
    for (const ScoringCell& c : ScoringCells()) {
        indexes.insert(c.index);
        cells.insert({c.col, c.row});
    }
    EXPECT_EQ(indexes.size(), 124u);
    EXPECT_EQ(cells.size(), 124u);
    struct Spot { int col, row; float ScoringSettings::*field; };
    const Spot spots[] = {{3, 3, &ScoringSettings::QBPassAtt},   {3, 13, &ScoringSettings::QBPassBonus},
                          {3, 32, &ScoringSettings::QBFumbles},  {4, 23, &ScoringSettings::RBRecRec},
                          {6, 31, &ScoringSettings::TERecBonus}, {3, 38, &ScoringSettings::DEFSafety},
                          {3, 42, &ScoringSettings::DEFTD},      {4, 39, &ScoringSettings::DLPassDef},
                          {6, 41, &ScoringSettings::DBFumbles},  {9, 37, &ScoringSettings::EPMade},
                          {9, 38, &ScoringSettings::EPMiss}};
    ScoringSettings probe;
    for (const Spot& s : spots) {
        probe = ScoringSettings{};
        // Only the named field is 1, so reading 1 through the index found at that cell proves that
        // cell, index and field belong together.
        probe.*(s.field) = 1;
        int found = -1;
        for (const ScoringCell& c : ScoringCells())
            if (c.col == s.col && c.row == s.row) found = c.index;
        // Stops the test before -1, the mark for no cell found, is used as an index.
        ASSERT_GE(found, 0) << s.col << "," << s.row;
        EXPECT_EQ(ScoringValue(probe, found), 1.0f) << s.col << "," << s.row;
    }
}

TEST_F(ScoringRules, GridRoundTripIsBitForBit)
{
    pw::GridModel grid;
    LayoutScoringGrid(grid);
    EXPECT_EQ(grid.GridColumnCount(), 10);
    EXPECT_EQ(grid.GridRowCount(), 43);
    int unlocked = 0;
    for (int row = 1; row <= 43; ++row)
        for (int col = 1; col <= 10; ++col) {
            // GridCellLocked tells about the selected cell, so the selection has to come first. Of
            // the 430 cells, 124 are open for typing.
            grid.GridSelectCell(col, row);
            unlocked += !grid.GridCellLocked();
        }
    EXPECT_EQ(unlocked, 124);
    EXPECT_EQ(grid.GridGetText(2, 31), "Bonus for 100 yard receiving game ");

    Scoring = Distinct();
    UpdateGridScoring(grid);
    // Cells of a position without that rule get nothing.
    EXPECT_EQ(grid.GridGetText(4, 3), "");
    EXPECT_EQ(grid.GridGetText(3, 23), "");
    EXPECT_EQ(grid.GridGetText(3, 35), "");
    EXPECT_EQ(grid.GridGetText(4, 38), "");

    // Cleared after the grid was filled, so the values can only come back from the cell texts. A
    // float survives this exactly only if its text keeps enough digits, up to nine significant
    // ones.
    Scoring = ScoringSettings{};
    EXPECT_TRUE(SaveScoring(grid));
    EXPECT_TRUE(Same(Scoring, Distinct()));
    EXPECT_EQ(ReadFile(), ScoringFileBytes(Distinct()));
    Scoring = ScoringSettings{};
    LoadScoring();
    EXPECT_TRUE(Same(Scoring, Distinct()));

    // Typed values read as numbers.
    grid.GridSetText(9, 38, QStringLiteral(" -2.5 "));
    grid.GridSetText(3, 5, QStringLiteral("1e-1"));
    // SaveScoring reads the whole grid again, so the other cells must still hold valid numbers for
    // these two changes to be stored.
    EXPECT_TRUE(SaveScoring(grid));
    EXPECT_EQ(Scoring.EPMiss, -2.5f);
    EXPECT_EQ(Scoring.QBPassYard, 0.1f);
}

TEST_F(ScoringRules, ACellThatHoldsNoNumberStoresNothing)
{
    pw::GridModel grid;
    LayoutScoringGrid(grid);
    Scoring = DefaultScoring();
    UpdateGridScoring(grid);
    // Puts a good file in place, against which the file is compared after each failed save.
    ASSERT_TRUE(SaveScoring(grid));
    const QByteArray fileBefore = ReadFile();

    // A bad cell late in the order: every earlier cell was already read. An
    // emptied number cell holds no number; a text cell may hold anything.
    const char* bad[] = {"", "abc", "1.5x", "1,5", "--1", "1e", "1e99", "."};
    // Form and range both count: 1e99 is well formed but exceeds the largest float, about 3.4e38.
    for (const char* text : bad) {
        pw::GridModel g;
        LayoutScoringGrid(g);
        Scoring = DefaultScoring();
        UpdateGridScoring(g);
        // A valid change in the first cell read. A save that stored cells one by one would leave 7
        // in QBPassAtt before it met the bad cell.
        g.GridSetText(3, 3, QStringLiteral("7"));  // read first
        // The empty text stays in a number cell; for the others the cell is selected and turned
        // into a text cell first.
        if (*text) {
            g.GridSelectCell(9, 33);
            g.GridCellKind(pw::CellKind::Text);
        }
        g.GridSetText(9, 33, QString::fromLatin1(text));
        Scoring = DefaultScoring();
        pw::Msg::ClearShown();
        EXPECT_FALSE(SaveScoring(g)) << text;
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << text;
        EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Writing Scoring File - ")) << text;
        EXPECT_TRUE(pw::Msg::Shown()[0].contains("Field Goals Missed (1-29 yards)")) << text;
        EXPECT_TRUE(Same(Scoring, DefaultScoring())) << text;  // nothing stored, not even QBPassAtt
        EXPECT_EQ(ReadFile(), fileBefore) << text;
    }
}

TEST_F(ScoringRules, CellTextConversion)
{
    struct Case { const char* text; bool ok; float value; };
    const Case cases[] = {
        {"0", true, 0},      {"-1", true, -1},   {"+2", true, 2},       {" 0.05 ", true, 0.05f},
        {".5", true, 0.5f},  {"5.", true, 5},    {"2E3", true, 2000},   {"0.0500000007450581", true, 0.05f},
        {"", false, 0},      {"x", false, 0},    {"1 2", false, 0},     {"inf", false, 0},
        {"nan", false, 0},   {"0x10", false, 0}, {"1e50", false, 0},
    };
    for (const Case& c : cases) {
        // The long decimal is 0.05f written to 15 digits and must give the same float back. 1e50
        // fits a double but not a float, so it gives no value.
        const auto v = CellTextToSingle(QString::fromLatin1(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // The value is read only if there is one, so a wrong result fails the check above without
        // reading an empty optional.
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

}  // namespace
