// What every fuzz target shares: the process set-up, the checks that turn a
// broken promise of a reader into a finding, and the draft room's grids as
// plain grid models for the readers that fill them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/Globals.h"
#include "core/LeagueFile.h"
#include "widgets/GridModel.h"

namespace pwfuzz {

// Once per process: a core application (grid models post their change
// notices to it), message boxes in test mode (shown boxes are recorded, none
// opens), and a scratch program folder, so nothing of the user's is touched.
void Init();
// After each input: what the seams recorded and the posted events go.
void EndInput();

// A finding: prints what was broken and aborts, so the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what, const QString& detail = QString());

// The input as bytes.
inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Checks what the program relies on in a settings record after any read:
// 1..32 teams, 1..40 rounds, the user's team within the league, a clock of
// 0..30000 seconds with its warning and countdown within it, budgets, the
// minimum bid and the fudge factor within their bounds, a team of the
// league at every used slot.
void CheckSetup(const mdlGlobals::SetupData& s);

// Two values equal as far as their written form allows: singles to their
// seven digits, doubles to their fifteen.
bool SameSingle(float a, float b);
bool SameDouble(double a, double b);

// Checks that two settings records read from files hold the same league:
// every field but the window placements; the team names, budgets and pick
// order of the league's teams and rounds only (leagueOnly, as a league file
// is read), or of all 32 teams and 40 rounds with the placements too.
void ExpectSameSetup(const mdlGlobals::SetupData& a, const mdlGlobals::SetupData& b, bool leagueOnly);

// A small table of valued players on every position (some without a first
// name), the name index sorted: what the league file's players are found in.
void SmallTable();

// The grids of the draft room (as the windows lay them out: pool 8 columns,
// rosters 12, Team Stats 13, Draft Summary 7, Keeper List 6) behind the
// league file's LeagueGrids. Applying a setup with another team count
// empties the rosters (the players' drafted marks go too) and lays out Team
// Stats anew, as the draft room does.
class DraftGrids {
public:
    DraftGrids();
    // Empty grids for a league of `teams` teams.
    void Reset(int teams);
    mdlGlobals::LeagueGrids View();
    int Teams() const { return teams_; }
    // Every cell of every grid in use, for comparing two reads.
    QStringList Cells() const;

    std::array<pw::GridModel, 10> pool;
    std::array<pw::GridModel, mdlGlobals::SetupData::kMaxTeams> rosters;
    pw::GridModel stats, summary, keepers;

private:
    int teams_ = 0;
};

}  // namespace pwfuzz

#define PW_FUZZ_CHECK(cond, detail)                    \
    do {                                               \
        if (!(cond)) ::pwfuzz::Fail(#cond, (detail)); \
    } while (0)
