/*
 * Checks the import of players from a CSV file, with an optional second file that splits field
 * goals by distance. Each test writes its files into a fresh folder, calls ReadPlayerCsv and looks
 * at the shared Players and PlayerCount. A good file fills the table in file order and makes it
 * searchable by name; a bad one must give a reason and leave the table as it was. The base fixture
 * empties the table beforehand and restores it afterwards.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "Fixtures.h"
#include "PlayerFixture.h"
#include "core/PlayerCsv.h"
#include "base/Platform.h"

using namespace mdlPlayers;

namespace {

const char* kHeader =
    "last,first,pos,team,pass_comp,pass_att,pass_yds,pass_300,pass_td,pass_int,rush_att,rush_yds,"
    "rush_100,rush_td,rec,rec_yds,rec_100,rec_td,fum_lost,fg_made,fg_miss,xp_made,xp_miss,def_td,"
    "def_fumrec,def_sacks,def_safeties,def_pts_allowed,def_int,def_yds_allowed,idp_int,idp_pd,"
    "idp_tkl,idp_ast,idp_sacks,idp_fum,adp\n";

class PlayerCsv : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        // Has to run: it saves the state that TearDown puts back, and TearDown dereferences the
        // saved table.
        LeagueStateTest::SetUp();
        folder_ = pwtest::FreshProgramFolder();
    }
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = QDir(folder_).filePath(name);
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a path.
        EXPECT_TRUE(pw::WriteWholeFile(path, text));
        return path;
    }
    QString folder_;
};

TEST_F(PlayerCsv, ColumnsLandInTheirFields)
{
    // The rows cover one kind of player each, plus special cases: a quoted name with a comma, a
    // second kicker who is not in the bands file, and a UTF-8 name on a line ending in \r\n while
    // the others end in \n.
    const QString players = Write(
        "p.csv", QByteArray(kHeader)
                     + "Allen,Josh,QB,BUF,319,460,3668,4,25,10,112,579,0,14,0,0,0,0,3,,,,,,,,,,,,,,,,,,12\n"
                     + "Texans,Houston,DEF,HOU,,,,,,,,,,,,,,,,,,,,1,10,48,1,277,19,4577,,,,,,,\n"
                     + "Myers,Jason,PK,SEA,,,,,,,,,,,,,,,,41,7,48,2,,,,,,,,,,,,,,\n"
                     + "Boot,Other,PK,NYJ,,,,,,,,,,,,,,,,10,0,20,0,,,,,,,,,,,,,,\n"
                     + "\"Crosby, Jr.\",Maxx,DL,LV,,,,,,,,,,,,,,,,,,,,,,,,,,,1,6,42,28,10.5,0,\n"
                     + "Estim\xC3\xA9,Audric,RB,NO,0,0,0,0,0,0,46,198,0,1,12,103,0,0,0,,,,,,,,,,,,,,,,,,\r\n");
    // The first kicker's bands add up to his totals above: 5 + 14 + 13 + 9 = 41 made and 1 + 1 + 2
    // + 3 = 7 missed. The second name has no row in the player file.
    const QString bands = Write("k.csv",
                                "last,first,team,fg_made_1_29,fg_miss_1_29,fg_made_30_39,fg_miss_30_39,"
                                "fg_made_40_49,fg_miss_40_49,fg_made_50p,fg_miss_50p\n"
                                "Myers,Jason,SEA,5,1,14,1,13,2,9,3\n"
                                "Else,Some,DAL,5,0,6,0,0,0,9,1\n");
    QString error;
    ASSERT_TRUE(ReadPlayerCsv(players, bands, &error)) << error.toStdString();
    ASSERT_EQ(PlayerCount, 6);

    const PlayerData& qb = Players[0];
    EXPECT_EQ(qb.Id, 1);
    EXPECT_EQ(FieldTrimmed(qb.Last), "Allen");
    EXPECT_EQ(FieldTrimmed(qb.First), "Josh");
    EXPECT_EQ(FieldTrimmed(qb.Pos), "QB");
    EXPECT_EQ(FieldTrimmed(qb.Team), "BUF");
    EXPECT_EQ(qb.PassComp, 319.0f);
    EXPECT_EQ(qb.PassAtt, 460.0f);
    EXPECT_EQ(qb.PassYards, 3668.0f);
    EXPECT_EQ(qb.Pass300, 4.0f);
    EXPECT_EQ(qb.PassTD, 25.0f);
    EXPECT_EQ(qb.PassInt, 10.0f);
    EXPECT_EQ(qb.RushAtt, 112.0f);
    EXPECT_EQ(qb.RushYards, 579.0f);
    EXPECT_EQ(qb.RushTD, 14.0f);
    EXPECT_EQ(qb.FumblesLost, 3.0f);
    EXPECT_EQ(qb.ADP, 12);
    // The file has no columns for touchdown distances, so the reader fills in these shares itself.
    // They add up to 1 even for receiving, where this player has no touchdowns.
    for (const float* dist : {qb.PassTDDist, qb.RushTDDist, qb.RecTDDist}) {
        double sum = 0;
        for (int k = 0; k < 6; ++k) sum += dist[k];
        EXPECT_NEAR(sum, 1.0, 1e-6);
    }

    const PlayerData& def = Players[1];
    // A defence gets first and last name joined into Last, and First is left empty.
    EXPECT_EQ(FieldTrimmed(def.Last), "Houston Texans");
    EXPECT_EQ(FieldTrimmed(def.First), "");
    EXPECT_EQ(def.DefTD, 1.0f);
    EXPECT_EQ(def.DefFumRec, 10.0f);
    EXPECT_EQ(def.DefSacks, 48.0f);
    EXPECT_EQ(def.DefSafeties, 1.0f);
    EXPECT_EQ(def.DefPtsAllowed, 277.0f);
    EXPECT_EQ(def.DefInt, 19.0f);
    EXPECT_EQ(def.DefYdsAllowed, 4577.0f);

    const PlayerData& pk = Players[2];
    EXPECT_EQ(pk.FieldGoalsMade, 41.0f);
    EXPECT_EQ(pk.FieldGoalsMissed, 7.0f);
    EXPECT_EQ(pk.ExtraPointsMade, 48.0f);
    EXPECT_EQ(pk.ExtraPointsMissed, 2.0f);
    const float made[4] = {5 / 41.0f, 14 / 41.0f, 13 / 41.0f, 9 / 41.0f};
    const float missed[4] = {1 / 7.0f, 1 / 7.0f, 2 / 7.0f, 3 / 7.0f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(pk.FGMadeDist[k], made[k]) << k;
        EXPECT_FLOAT_EQ(pk.FGMissDist[k], missed[k]) << k;
    }
    // A kicker missing from the bands file gets the shares of all of them.
    const float allMade[4] = {10 / 61.0f, 20 / 61.0f, 13 / 61.0f, 18 / 61.0f};
    // Made kicks are summed per band over both rows of the bands file: 5 + 5, 14 + 6, 13 + 0 and 9
    // + 9, which is 10, 20, 13 and 18 out of 61. The kicker without a player row counts too.
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(Players[3].FGMadeDist[k], allMade[k]) << k;

    const PlayerData& dl = Players[4];
    EXPECT_EQ(FieldTrimmed(dl.Last), "Crosby, Jr.");
    EXPECT_EQ(dl.IDPInt, 1.0f);
    EXPECT_EQ(dl.IDPPassDeflect, 6.0f);
    EXPECT_EQ(dl.IDPTackles, 42.0f);
    EXPECT_EQ(dl.IDPAssists, 28.0f);
    EXPECT_EQ(dl.IDPSacks, 10.5f);

    const PlayerData& rb = Players[5];
    EXPECT_EQ(FieldTrimmed(rb.Last), QString::fromUtf8("Estim\u00E9"));
    EXPECT_EQ(rb.RecAtt, 12.0f);
    EXPECT_EQ(rb.RecYards, 103.0f);

    // The name index is ready for searches.
    int16_t slot = -1;
    // The key is first name, last name, team and position. A defence is found by its joined name,
    // with no blank in front for the empty first name.
    EXPECT_TRUE(FindPlayerKey(Players, "Houston Texans, HOU, DEF", &slot));
    EXPECT_EQ(slot, 1);
    EXPECT_TRUE(FindPlayerKey(Players, "Josh Allen, BUF, QB", &slot));
    EXPECT_EQ(slot, 0);
}

TEST_F(PlayerCsv, BadInputChangesNothing)
{
    // A player already in the table, to show whether a refused file touched it.
    Add("QB", "Before");
    struct Case { const char* what; QByteArray text; const char* says; };
    const Case cases[] = {
        {"no position column", "last,first,team\nA,B,C\n", "pos"},
        {"a word for a number", QByteArray(kHeader) + "A,B,QB,BUF,1,2,lots,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n", "line 2"},
        {"an unknown position", QByteArray(kHeader) + "A,B,K,BUF\n", "K"},
        {"an empty file", "", "empty"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(ReadPlayerCsv(Write("bad.csv", c.text), QString(), &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(PlayerCount, 1) << c.what;
        EXPECT_EQ(FieldTrimmed(Players[0].Last), "Before") << c.what;
    }
    QString error;
    EXPECT_FALSE(ReadPlayerCsv(QDir(folder_).filePath("missing.csv"), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    QByteArray many = kHeader;
    // One row more than the table takes. The first 1500 are good, yet none may remain in the table
    // once the file is refused.
    for (int i = 0; i < 1501; ++i) many += "P,Q,RB,AAA\n";
    EXPECT_FALSE(ReadPlayerCsv(Write("many.csv", many), QString(), &error));
    EXPECT_TRUE(error.contains("1500"));
    EXPECT_EQ(PlayerCount, 1);
    // Without a bands file the kickers get a usual spread.
    ASSERT_TRUE(ReadPlayerCsv(Write("k.csv", QByteArray(kHeader) + "Boot,Al,PK,NYJ,,,,,,,,,,,,,,,,10,1,20,0\n"),
                              QString(), &error));
    // The row ends after its kicking columns, so columns at the end may be left out. Slot 0 now
    // holds the kicker: a good file replaces the table and does not add to it.
    double sum = 0;
    for (float v : Players[0].FGMadeDist) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-6);
}

}  // namespace
