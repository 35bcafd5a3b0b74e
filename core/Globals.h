// The program-wide league state: the settings record with its live copy and
// the snapshot taken before a setup changes, the window placements, the
// position table and the small variables through which the windows and
// dialogs hand state to each other. Everything here is plain data that the
// windows and modules read and write directly, on the one UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <QString>

namespace mdlGlobals {

// One child window's saved placement, in twips within the frame's client area.
struct FormInfo {
    int32_t Top = 0;
    int32_t Left = 0;
    int32_t Height = 0;  // 0: nothing saved, the window takes its default view
    int32_t Width = 0;
    bool Visible = false;  // shown at start-up

    bool operator==(const FormInfo&) const = default;
};

// The league settings. Only the first NumTeams entries of TeamNames,
// TeamCaps and of each round of PickOrder, and only the first NumRounds
// rounds, take part in a draft; the rest stay as they are and are saved too.
struct SetupData {
    static constexpr int kMaxTeams = 32;
    static constexpr int kMaxRounds = 40;
    // The most money a budget (a team's, the default) or the minimum bid may
    // be: what the eight-character money cells of Setup and Team Stats show
    // in full, cents included, a league's total budget in Team Stats too.
    // Amounts are never negative.
    static constexpr double kMaxMoney = 10000;
    // The auction inflation: 0 (none) to 10 (values eleven times the curve).
    static constexpr double kMaxFudgeFactor = 10;

    int16_t NumTeams = 0;     // 1..32
    int16_t NumRounds = 0;    // 1..40
    float StartersQB = 0;     // starters per team, fractions allowed, 0..20
    float StartersRB = 0;
    float StartersWR = 0;
    float StartersTE = 0;
    float StartersPK = 0;
    float StartersDef = 0;
    float StartersFlex = 0;
    float StartersDB = 0;
    float StartersLB = 0;
    float StartersDL = 0;
    float FlexRB = 0;         // per-team counts the valuation treats as started
    float FlexWR = 0;
    float FlexTE = 0;
    std::array<QString, kMaxTeams> TeamNames{};  // index = team number - 1
    std::array<double, kMaxTeams> TeamCaps{};    // auction budget per team
    // PickOrder[round - 1][pick - 1] = the team (1-based) that picks there.
    std::array<std::array<int16_t, kMaxTeams>, kMaxRounds> PickOrder{};
    int16_t TeamNumber = 0;   // the user's own team, 1-based; 0 = none
    int16_t DraftTimer = 0;   // seconds per pick, 0..30000; the clock runs only above 0
    bool ShowIDP = false;     // individual defensive players (DL, DB, LB) in use
    bool CombineTEWR = false; // tight ends listed with the wide receivers
    bool GroupByPos = false;  // rosters sorted by position instead of pick
    int16_t WarningAt = 0;    // seconds left at which the warning sounds, 0..DraftTimer
    int16_t CountDownAt = 0;  // seconds left from which the countdown sounds, 0..DraftTimer
    bool DisableSound = false;
    bool AuctionSupport = false;
    double DefTeamCap = 0;    // default team budget, 0..kMaxMoney (so is each of TeamCaps)
    double FudgeFactor = 0;   // auction inflation (all positions but DEF, PK), 0..kMaxFudgeFactor
    double MinBid = 0;        // minimum bid and rounding unit of auction values, 0..kMaxMoney
    FormInfo PlayerPool;
    FormInfo TeamData;
    FormInfo DraftStatus;
    FormInfo TeamStats;
    FormInfo DraftSummary;
    FormInfo KeeperList;

    bool operator==(const SetupData&) const = default;
};

// One entry of the position table.
struct PosInfo {
    QString Name;            // group name and Player Pool tab caption
    int16_t NumPlayers = 0;  // nominal player count (kept, not read)
    int16_t SheetCol = 0;    // first column of the group on the VBD sheet
    bool Active = false;     // the group is in use

    bool operator==(const PosInfo&) const = default;
};

// The live settings and the snapshot taken before a setup is changed (a
// plain copy: every text is copied, so later edits of Setup never show in
// PrevSetup).
inline SetupData Setup{};
inline SetupData PrevSetup{};

inline bool ShowFootball = false;  // open the hidden mini-game after About

// The team-sheet page dialog: 0 cancelled, 1 all, 2 current page, 3 range.
inline int16_t PrintMode = 0;
inline int16_t PrintFirstPage = 0;  // 1-based
inline int16_t PrintLastPage = 0;   // 1-based
inline int16_t PrintPageCount = 0;  // team pages the range is checked against
inline int16_t PrintStartPage = 0;  // 0-based page the team sheets open on

// Result of the Manually Add Player dialog; an empty name means Cancel.
inline QString ManualName;
inline QString ManualPos;
inline QString ManualTeam;

// The distinct NFL team names of the Player Pool (at most 40 in use).
inline std::array<QString, 41> NFLTeams{};
inline int16_t NFLTeamCount = 0;

// The position table, in Player Pool tab order (QB, RB, WR or "WR+TE", TE,
// PK, DL, DB, LB, DEF, Overall).
inline std::array<PosInfo, 10> PosTable{};

// The current round and pick within the round, as decimal text ("1", "12").
inline QString CurRound;
inline QString CurPick;
inline bool DraftOver = false;  // no free pick slot is left

// Where the "Move To" popup was opened: 1 the Player Pool, 2 Team Data.
inline int16_t MoveMode = 0;

// True when floor(n / 2) * 2 differs from n (1 and -1 odd, 0 and 2 not).
bool IsOddNumber(double n);

// The default (snake) pick order: in odd rounds slot s (1-based) belongs to
// team s, in even rounds to team numTeams + 1 - s. Returns 0 for a round,
// slot or team count outside the table.
int16_t SnakePick(int round, int slot, int numTeams);

// Puts the snake order for numTeams teams into slots 1..numTeams of all 40
// rounds; the other slots keep their values. numTeams is capped at 32.
void SnakeOrder(SetupData& setup, int numTeams);

// The team (1-based) that picks at the given round and pick, or 0 when the
// round or pick lies outside the table or the entry names no team between 1
// and the setup's team count.
int16_t TeamOnClock(const SetupData& setup, int round, int pick);

// The team on the clock now: Setup's entry for CurRound and CurPick (read
// as numbers), or 0 when there is none.
int16_t TeamOnClock();

}  // namespace mdlGlobals

// The records are used everywhere; both spellings name the same types.
using mdlGlobals::FormInfo;
using mdlGlobals::PosInfo;
using mdlGlobals::SetupData;
