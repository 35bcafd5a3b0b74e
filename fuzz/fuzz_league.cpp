// The league file (".pwf"): any bytes as the file, checked and read into
// the draft room's grids as File > Open reads it. A file that is refused
// changes nothing; one that is read leaves the settings within what the
// program relies on and every roster Id confirmed by the player table; and
// the league written out again passes the checks again and reads back into
// the same grids and settings (the program reads whatever it writes, names
// of any text included).
#include <memory>

#include "FuzzSupport.h"
#include "base/Numbers.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"

using mdlGlobals::SetupData;

namespace {

std::unique_ptr<pwfuzz::DraftGrids> g_grids;
SetupData g_start;

// The draft room as File > Open leaves it before the read: a 12-team league,
// empty grids, nobody drafted.
void Reset()
{
    mdlGlobals::Setup = g_start;
    mdlInput::Scoring = mdlInput::DefaultScoring();
    for (int s = 0; s < mdlPlayers::PlayerCount; ++s) mdlPlayers::Players[size_t(s)].DraftedBy = 0;
    g_grids->Reset(g_start.NumTeams);
}

struct Read {
    SetupData setup;
    mdlInput::ScoringSettings scoring;
    QString round, pick;
    QStringList cells;
    std::vector<bool> drafted;
};

Read Take(const QString& round, const QString& pick)
{
    Read r{mdlGlobals::Setup, mdlInput::Scoring, round, pick, g_grids->Cells(), {}};
    // Drafted or not (two rosters naming one player leave him with the
    // team read last, and the writer puts the teams in their order).
    for (int s = 0; s < mdlPlayers::PlayerCount; ++s) r.drafted.push_back(mdlPlayers::Players[size_t(s)].DraftedBy != 0);
    return r;
}

void CheckRosters()
{
    for (int t = 0; t < g_grids->Teams(); ++t) {
        const pw::GridModel& g = g_grids->rosters[size_t(t)];
        PW_FUZZ_CHECK(g.GridRowCount() <= SetupData::kMaxTeams * SetupData::kMaxRounds, QString::number(t));
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            // An Id that ties the row to the table names the row's own player.
            const double id = pw::LeadingNumber(g.GridGetText(0, r));
            if (id < 1 || id > 998 || id != int(id)) continue;
            PW_FUZZ_CHECK(int(id) <= mdlPlayers::PlayerCount, g.GridGetText(0, r));
            const QString key = mdlPlayers::MakePlayerKey(g.GridGetText(3, r), frmMain::PosRank2Pos(g.GridGetText(2, r)),
                                                          g.GridGetText(4, r));
            PW_FUZZ_CHECK(mdlPlayers::GetPlayerKey(mdlPlayers::Players[size_t(id - 1)]) == key, key);
        }
    }
}

void ExpectSame(const Read& a, const Read& b)
{
    pwfuzz::ExpectSameSetup(a.setup, b.setup, true);
    for (int k = 0; k < mdlInput::kScoringFields; ++k)
        PW_FUZZ_CHECK(pwfuzz::SameSingle(mdlInput::ScoringValue(a.scoring, k), mdlInput::ScoringValue(b.scoring, k)),
                      QString::number(k));
    PW_FUZZ_CHECK(a.round == b.round && a.pick == b.pick, a.round + QLatin1Char('.') + a.pick);
    if (a.cells != b.cells) {
        QString diff;
        for (qsizetype i = 0; i < std::max(a.cells.size(), b.cells.size()); ++i) {
            const QString x = a.cells.value(i), y = b.cells.value(i);
            if (x != y) {
                diff = x + QStringLiteral("\n") + y;
                break;
            }
        }
        pwfuzz::Fail("the grids read back differ", diff);
    }
    PW_FUZZ_CHECK(a.drafted == b.drafted, QString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pwfuzz::Init();
    pwfuzz::SmallTable();
    g_start = mdlGlobals::DefaultSetup();
    mdlGlobals::Setup = g_start;
    frmMain::BuildPosTable();
    g_grids = std::make_unique<pwfuzz::DraftGrids>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reset();
    QString error;
    const QString text = mdlGlobals::CheckLeagueBytes(pwfuzz::Bytes(data, size), &error);
    // The checks change nothing.
    PW_FUZZ_CHECK(mdlGlobals::Setup == g_start, QString());
    if (text.isEmpty()) {
        PW_FUZZ_CHECK(!error.isEmpty(), QString());
        pwfuzz::EndInput();
        return 0;
    }
    QString round = QStringLiteral("1"), pick = QStringLiteral("1");
    QString readError;
    PW_FUZZ_CHECK(mdlGlobals::ReadLeagueText(text, round, pick, g_grids->View(), &readError), readError);
    pwfuzz::CheckSetup(mdlGlobals::Setup);
    CheckRosters();

    // The settings are applied before any row is read, wherever the file
    // places them: the rosters are laid out for the file's own team count.
    // A file that was read is whole and agrees with itself, so what the
    // writer makes of it reads back (the checks of every row included) into
    // the same grids and settings.
    PW_FUZZ_CHECK(g_grids->Teams() == mdlGlobals::Setup.NumTeams, QString::number(g_grids->Teams()));
    {
        const Read first = Take(round, pick);
        const QByteArray written = mdlGlobals::LeagueFileBytes(round, pick, g_grids->View());
        Reset();
        QString again;
        const QString back = mdlGlobals::CheckLeagueBytes(written, &again);
        PW_FUZZ_CHECK(!back.isEmpty(), again);
        QString round2 = QStringLiteral("1"), pick2 = QStringLiteral("1");
        PW_FUZZ_CHECK(mdlGlobals::ReadLeagueText(back, round2, pick2, g_grids->View(), &again), again);
        ExpectSame(first, Take(round2, pick2));
    }
    pwfuzz::EndInput();
    return 0;
}
