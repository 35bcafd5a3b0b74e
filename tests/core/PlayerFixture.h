// Small helpers for the tests of the player table and the valuation: a
// fresh table, players made from a few fields, and the shared state put
// back after each test.
#pragma once

#include <gtest/gtest.h>
#include <QString>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "widgets/Seams.h"

namespace pwtest {

// Saves the league state a test may change and puts it back afterwards.
class LeagueStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSetup_ = mdlGlobals::Setup;
        savedPosTable_ = mdlGlobals::PosTable;
        savedPlayers_ = std::make_unique<mdlPlayers::PlayerTable>(mdlPlayers::Players);
        savedCount_ = mdlPlayers::PlayerCount;
        savedCurve_ = mdlPlayers::AuctionCurve;
        savedScoring_ = mdlInput::Scoring;
        ClearTable();
        mdlGlobals::Setup = mdlGlobals::SetupData{};
        mdlInput::Scoring = mdlInput::DefaultScoring();
        pw::Msg::ClearShown();
    }
    void TearDown() override
    {
        mdlGlobals::Setup = savedSetup_;
        mdlGlobals::PosTable = savedPosTable_;
        mdlPlayers::Players = *savedPlayers_;
        mdlPlayers::PlayerCount = savedCount_;
        mdlPlayers::AuctionCurve = savedCurve_;
        mdlInput::Scoring = savedScoring_;
        mdlCalc::RefreshPlayerPool = nullptr;
        mdlCalc::RefreshTeamData = nullptr;
        pw::Msg::ClearShown();
    }

    static void ClearTable()
    {
        mdlPlayers::Players.fill(mdlPlayers::PlayerData{});
        mdlPlayers::PlayerCount = 0;
        mdlPlayers::AuctionCurve.fill(0);
    }

    // Appends a player (Id = slot + 1) and returns his record.
    static mdlPlayers::PlayerData& Add(const QString& pos, const QString& last,
                                       const QString& first = QString(),
                                       const QString& team = QStringLiteral("AAA"))
    {
        const int slot = mdlPlayers::PlayerCount++;
        mdlPlayers::PlayerData& p = mdlPlayers::Players[slot];
        p = mdlPlayers::PlayerData{};
        p.Id = int16_t(slot + 1);
        mdlPlayers::SetField(p.Pos, pos);
        mdlPlayers::SetField(p.Last, last);
        mdlPlayers::SetField(p.First, first);
        mdlPlayers::SetField(p.Team, team);
        return p;
    }

    // A player whose points under the default rules are `points` (yards or
    // extra points); a defence or an individual defender scores through its
    // sack rule, which the test sets.
    static mdlPlayers::PlayerData& AddWithPoints(const QString& pos, float points, const QString& last)
    {
        mdlPlayers::PlayerData& p = Add(pos, last);
        if (pos == QLatin1String("QB") || pos == QLatin1String("RB") || pos == QLatin1String("WR")) {
            p.RushYards = points * 10;
        } else if (pos == QLatin1String("TE")) {
            p.RecYards = points * 10;
        } else if (pos == QLatin1String("PK")) {
            p.ExtraPointsMade = points;  // 1 point each
        } else {
            // DEF and the individual defenders score through their sack rule.
            p.DefSacks = points;
            p.IDPSacks = points;
        }
        return p;
    }

private:
    mdlGlobals::SetupData savedSetup_;
    std::array<mdlGlobals::PosInfo, 10> savedPosTable_;
    std::unique_ptr<mdlPlayers::PlayerTable> savedPlayers_;
    int16_t savedCount_ = 0;
    mdlPlayers::AuctionCurveTable savedCurve_{};
    mdlInput::ScoringSettings savedScoring_;
};

}  // namespace pwtest
