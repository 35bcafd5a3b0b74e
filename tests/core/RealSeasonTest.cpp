// The real season's statistics valued under a standard league: every
// player's points follow from his own columns of the input, and the top of
// each position is where the input says it should be.
#include <gtest/gtest.h>
#include <QFile>
#include <QHash>

#include "Fixtures.h"
#include "PlayerFixture.h"
#include "core/PlayerCsv.h"

using namespace mdlPlayers;

namespace {

// Loads and values the season anew for each test. Rows and Col read the same input separately from
// the program's reader, so expected values don't pass through the code under test.
class RealSeason : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        LeagueStateTest::SetUp();
        dir_ = pwtest::SharedDataDir();
        // A skip in SetUp also keeps the test body from running, so a checkout without the data
        // reports skipped tests, not failed ones.
        if (dir_.isEmpty()) GTEST_SKIP() << "no real-season data beside the project";
        QString error;
        ASSERT_TRUE(ReadPlayerCsv(dir_ + "/players-2025.csv", dir_ + "/kicker-bands-2025.csv", &error))
            << error.toStdString();

        auto& s = mdlGlobals::Setup;
        s.NumTeams = 12;
        s.StartersQB = 1;
        s.StartersRB = 2;
        s.StartersWR = 2;
        s.StartersTE = 1;
        s.StartersPK = 1;
        s.StartersDef = 1;
        s.StartersFlex = 1;
        s.FlexRB = 2.4f;
        s.FlexWR = 2.5f;
        s.FlexTE = 1.1f;
        s.DefTeamCap = 200;
        s.MinBid = 1;
        auto& r = mdlInput::Scoring;
        r.DEFSack = 1;
        r.DEFInt = 2;
        r.DEFFumble = 2;
        r.DEFSafety = 2;
        r.DEFTD = 6;
        const float pointsAllowed[12] = {10, 7, 7, 4, 1, 0, 0, -1, -1, -4, -4, -4};
        std::copy(std::begin(pointsAllowed), std::end(pointsAllowed), r.DefPoints);
        // Integer division gives a falling curve: 400 at k = 0, 200 at k = 10, 19 at k = 199, then
        // 1 for the rest.
        for (int k = 0; k < 1500; ++k) AuctionCurve[k] = int16_t(k < 200 ? 4000 / (k + 10) : 1);
        // Comes last because the values depend on the players, settings, scoring and curve put in
        // place above.
        mdlCalc::Revalue();
    }

    // The input's own rows, by "last|first|pos|team".
    QHash<QString, QStringList> Rows() const
    {
        QFile f(dir_ + "/players-2025.csv");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QHash<QString, QStringList> rows;
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        // Col finds its columns through this header, so a test must call Rows before Col.
        header_ = lines[0].trimmed().split(',');
        for (int i = 1; i < lines.size(); ++i) {
            // Splits on every comma, so the input must have none inside a field. Trimming takes
            // off the carriage return of a Windows line end.
            const QStringList f = lines[i].trimmed().split(',');
            rows.insert(f[0] + '|' + f[1] + '|' + f[2] + '|' + f[3], f);
        }
        return rows;
    }
    // An unknown column or an empty row gives 0 and no failure, because value() returns an empty
    // string for an index out of range.
    double Col(const QStringList& row, const char* name) const
    {
        return row.value(int(header_.indexOf(QLatin1String(name)))).toDouble();
    }
    // PointsOrder runs from most points to fewest, so the first player met at a position is its
    // best.
    const PlayerData& Best(const char* pos) const
    {
        for (int k = 0; k < PlayerCount; ++k) {
            const PlayerData& p = Players[PointsOrder[k]];
            if (FieldTrimmed(p.Pos) == QLatin1String(pos)) return p;
        }
        ADD_FAILURE() << "no " << pos;
        // A reference has to refer to something; the failure is already recorded.
        return Players[0];
    }

    QString dir_;
    // Mutable because Rows is const and still has to store the header.
    mutable QStringList header_;
};

TEST_F(RealSeason, PointsFollowEachPlayersOwnColumns)
{
    EXPECT_EQ(PlayerCount, 664);
    const auto rows = Rows();
    int checked = 0;
    for (int i = 0; i < PlayerCount; ++i) {
        const PlayerData& p = Players[i];
        const QString pos = FieldTrimmed(p.Pos);
        // Defences and individual defenders are passed over; the formulas below cover the other
        // five positions.
        if (pos == "DEF" || pos == "DB" || pos == "LB" || pos == "DL") continue;
        // Must join the parts in the same order as Rows does: last, first, position, team.
        const QStringList row = rows.value(FieldTrimmed(p.Last) + '|' + FieldTrimmed(p.First) + '|' + pos
                                           + '|' + FieldTrimmed(p.Team));
        ASSERT_FALSE(row.isEmpty()) << FieldTrimmed(p.Last).toStdString();
        // SetUp sets only the defence's scoring, so the weights written out below also pin the
        // values that the other positions start with.
        double expected = 0;
        if (pos == "QB")
            expected = Col(row, "pass_yds") * 0.05 + Col(row, "pass_td") * 4 - Col(row, "pass_int")
                       + Col(row, "rush_yds") * 0.1 + Col(row, "rush_td") * 6;
        else if (pos == "RB" || pos == "WR")
            expected = Col(row, "rush_yds") * 0.1 + Col(row, "rush_td") * 6 + Col(row, "rec_yds") * 0.1
                       + Col(row, "rec_td") * 6;
        else if (pos == "TE")
            expected = Col(row, "rec_yds") * 0.1 + Col(row, "rec_td") * 6;
        else if (pos == "PK")
            expected = Col(row, "fg_made") * 3 + Col(row, "xp_made");
        // Points is a float and the expected sum a double, hence the small tolerance.
        EXPECT_NEAR(p.Points, expected, 0.01) << FieldTrimmed(p.Last).toStdString() << " " << pos.toStdString();
        ++checked;
    }
    // 332 of the 664 players. Without this count, a loop that skipped everyone would pass.
    EXPECT_EQ(checked, 40 + 90 + 120 + 50 + 32);
}

TEST_F(RealSeason, TheTopOfEachPositionIsPlausible)
{
    const auto rows = Rows();
    auto rowOf = [&](const PlayerData& p) {
        return rows.value(FieldTrimmed(p.Last) + '|' + FieldTrimmed(p.First) + '|' + FieldTrimmed(p.Pos) + '|'
                          + FieldTrimmed(p.Team));
    };
    struct Range { const char* pos; double lo, hi; };
    // Wide bands: they catch a wrong scale or a column mix-up, not small changes in scoring.
    const Range ranges[] = {{"QB", 250, 500}, {"RB", 200, 450}, {"WR", 180, 400},
                            {"TE", 120, 300}, {"PK", 100, 220}, {"DEF", 60, 300}};
    for (const Range& r : ranges) {
        const PlayerData& best = Best(r.pos);
        EXPECT_GE(best.Points, r.lo) << r.pos;
        EXPECT_LE(best.Points, r.hi) << r.pos;
        EXPECT_EQ(best.PosRank, 1) << r.pos;
        EXPECT_EQ(best.BaselineRank, 1) << r.pos;
        EXPECT_GT(best.VBD, 0) << r.pos;
    }
    // The leaders are leaders of the input too.
    EXPECT_GE(Col(rowOf(Best("QB")), "pass_yds"), 3500);
    // Rushing and receiving yards are added because both score for a running back.
    EXPECT_GE(Col(rowOf(Best("RB")), "rush_yds") + Col(rowOf(Best("RB")), "rec_yds"), 1500);
    EXPECT_GE(Col(rowOf(Best("WR")), "rec_yds"), 1200);
    EXPECT_GE(Col(rowOf(Best("TE")), "rec_yds"), 800);
    EXPECT_GE(Col(rowOf(Best("PK")), "fg_made"), 30);

    // The overall order: numbered without gaps over the shown positions,
    // priced from the best down to the minimum bid, individual defenders
    // (not in use) left out.
    int16_t expect = 0;
    // Higher than any price, so the first player compared always passes.
    float lastAuction = 1e9f;
    for (int k = 0; k < PlayerCount; ++k) {
        const PlayerData& p = Players[OverallOrder[k]];
        if (k > 0) {
            // Checked before defenders are skipped, so the falling order holds over the whole
            // index.
            EXPECT_LE(p.VBD, Players[OverallOrder[k - 1]].VBD);
        }
        const QString pos = FieldTrimmed(p.Pos);
        if (pos == "DB" || pos == "LB" || pos == "DL") {
            EXPECT_LT(p.VBD, -1000);  // no starters: baseline 2000
            continue;
        }
        // The counter moves only for shown positions: the first gets 1, and a skipped defender
        // uses up no number.
        EXPECT_EQ(p.Overall, ++expect);
        EXPECT_GE(p.Auction, 1.0f);
        // Defences and kickers may be priced out of line with their place, so they are neither
        // compared nor taken as the next upper limit.
        if (pos != "DEF" && pos != "PK") {
            EXPECT_LE(p.Auction, lastAuction);
            lastAuction = p.Auction;
        }
    }
    const PlayerData& first = Players[OverallOrder[0]];
    EXPECT_GE(first.Auction, 30.0f);
    EXPECT_LE(first.Auction, 80.0f);
    EXPECT_LE(Best("DEF").Auction, 12.0f);
}

}  // namespace
