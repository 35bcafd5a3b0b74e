// The default data set that pwdata writes into the program folder, and the
// player table it builds from a projections CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "Fixtures.h"
#include "core/Calc.h"
#include "core/Globals.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"
#include "tools/DataSet.h"
#include "tools/DefaultRules.h"
#include "tools/Import.h"
#include "tools/Names.h"
#include "tools/PlayerPool.h"
#include "tools/Sounds.h"
#include "widgets/Seams.h"

using mdlPlayers::FieldTrimmed;
using mdlPlayers::PlayerData;
using mdlPlayers::PlayerCount;
using mdlPlayers::Players;

namespace {

QString pos(const PlayerData& p) { return FieldTrimmed(p.Pos); }

// A file that cannot be opened reads as empty, the same as a file with no bytes.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Blanks the global table, its count and the auction curve, which outlive a single test. Called
// just before a load, so that whatever is found afterwards came from the file and not from an
// earlier test.
void clearTable()
{
    std::fill(Players.begin(), Players.end(), PlayerData());
    PlayerCount = 0;
    mdlPlayers::AuctionCurve.fill(0);
}

// Writes the default set into a fresh program folder and loads it back with
// the program's own start-up routines.
QString writeAndLoadDefaults()
{
    const QString folder = pwtest::FreshProgramFolder();
    QString error;
    // EXPECT and not ASSERT here and below: gtest's fatal assertions return without a value, so
    // they do not compile in a function that returns a QString.
    EXPECT_TRUE(pwdata::WriteDefaultSet(folder, &error)) << error.toStdString();
    clearTable();
    mdlInput::Scoring = mdlInput::ScoringSettings();
    // Emptied right before the two loads, so the check below sees only messages that the loading
    // itself raised.
    pw::Msg::ClearShown();
    mdlPlayers::LoadPlayerTable();
    mdlInput::LoadScoring();
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(u'\n').toStdString();
    return folder;
}

// Taking the array by reference keeps its length in the type, so one function serves distributions
// of different sizes. Adding up in double keeps the summing from adding float rounding of its own.
template <std::size_t N>
double shareSum(const float (&a)[N])
{
    double s = 0;
    for (float v : a) s += v;
    return s;
}

// The points of the best players of one position under the live scoring,
// best first.
std::vector<float> bestPoints(const QString& code, int n)
{
    // Reads Points as they stand in the table, so the tests run Revalue first. The result is
    // shorter than n when the position has fewer players; callers check the size or use at(),
    // which throws on an empty result.
    std::vector<float> pts;
    for (int i = 0; i < PlayerCount; ++i)
        if (pos(Players[std::size_t(i)]) == code) pts.push_back(Players[std::size_t(i)].Points);
    std::sort(pts.begin(), pts.end(), std::greater<float>());
    if (int(pts.size()) > n) pts.resize(std::size_t(n));
    return pts;
}

// --- an independent WAVE reader -----------------------------------------------------------
struct WavFacts {
    // The header numbers are kept as the file states them, for the test to judge. The samples are
    // read as 16-bit values whatever bits says, so they mean something only when bits is 16.
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks of a WAVE file from byte 12 on and collects the format and the samples. It
// shares no code with the writer, so a mistake there is not repeated here. On failure it returns
// nothing and puts the reason in *why, which must not be null; on success *why is left alone.
std::optional<WavFacts> parseWav(const QByteArray& b, std::string* why)
{
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<uint32_t>(b.constData() + at); };
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<uint16_t>(b.constData() + at); };
    // The length is tested first because u32 and u16 read raw memory without a bounds check; a
    // file shorter than 12 bytes must not reach them.
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") {
        *why = "no RIFF/WAVE header";
        return std::nullopt;
    }
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: a file of 1044
    // bytes must state 1036.
    if (u32(4) != uint32_t(b.size() - 8)) {
        *why = "RIFF size does not match the file";
        return std::nullopt;
    }
    WavFacts w;
    bool haveFmt = false, haveData = false;
    // A chunk starts with a 4-byte id and a 4-byte size, so the loop goes on only while 8 bytes
    // are left to read. Chunks of other kinds are stepped over.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = qsizetype(u32(at + 4));
        // Must come before the body is read, since the size is whatever the file claims.
        if (at + 8 + size > b.size()) {
            *why = "chunk runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16) {
                *why = "short fmt chunk";
                return std::nullopt;
            }
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = int(u32(at + 12));
            const uint32_t byteRate = u32(at + 16);
            const int align = u16(at + 20);
            w.bits = u16(at + 22);
            // Both values follow from the other fields. Mono with 16 bits gives an align of 1 * 16
            // / 8 = 2, and at 8000 samples a second a byte rate of 16000.
            if (align != w.channels * w.bits / 8 || byteRate != uint32_t(w.rate * align)) {
                *why = "inconsistent block align or byte rate";
                return std::nullopt;
            }
            haveFmt = true;
        } else if (id == "data") {
            // Takes whole pairs of bytes only; with an odd size the last byte is left out.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                w.samples.push_back(qFromLittleEndian<int16_t>(b.constData() + at + 8 + i));
            haveData = true;
        }
        // Chunks start on even offsets, so an odd size is followed by one pad byte that the size
        // does not count: a chunk of size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // Tested after the walk, so the two chunks may come in either order.
    if (!haveFmt || !haveData) {
        *why = "fmt or data chunk missing";
        return std::nullopt;
    }
    return w;
}

}  // namespace

// --- the default player table -----------------------------------------------------------------

TEST(DefaultData, BuildWritesTheNineFilesAndTheProgramLoadsThem)
{
    const QString folder = writeAndLoadDefaults();
    const QStringList names = pwdata::DefaultFileNames();
    EXPECT_EQ(names,
              (QStringList{"Players.dat", "Auction.dat", "Scoring.dat", "TimeWarning.wav",
                           "TimeCountDown.wav", "TimeExpired.wav", "TouchDown.wav", "Whistle.wav",
                           "Tick.wav"}));
    for (const QString& n : names) EXPECT_TRUE(QFile::exists(QDir(folder).filePath(n))) << n.toStdString();
    EXPECT_EQ(QFile(QDir(folder).filePath("Players.dat")).size(),
              qint64(mdlPlayers::kTableRecords) * mdlPlayers::kRecordSize);
    EXPECT_EQ(QFile(QDir(folder).filePath("Auction.dat")).size(), 3000);

    // Positions as the pool is planned, in blocks, with Ids 1..N.
    ASSERT_EQ(PlayerCount, pwdata::DefaultPoolSize());
    // Ids are the slot plus one, so this also keeps the highest Id at 998 or below, the limit that
    // the CSV import holds to as well.
    EXPECT_LE(PlayerCount, 998);
    std::map<QString, int> counts;
    for (int i = 0; i < PlayerCount; ++i) {
        EXPECT_EQ(Players[std::size_t(i)].Id, i + 1);
        ++counts[pos(Players[std::size_t(i)])];
    }
    // A position that is missing from the table reads as 0 from the map and so fails here too.
    for (const pwdata::PositionCount& pc : pwdata::kDefaultPositions)
        EXPECT_EQ(counts[QString::fromLatin1(pc.pos)], pc.count) << pc.pos;
    // The record right after the last player must still be blank. The index is in range, because
    // the table has room for far more than 998 records.
    EXPECT_EQ(Players[std::size_t(PlayerCount)].Id, 0);

    // The scoring file is the standard scoring, bit for bit.
    const mdlInput::ScoringSettings standard = pwdata::StandardScoring();
    EXPECT_EQ(std::memcmp(&mdlInput::Scoring, &standard, sizeof standard), 0);
    // The comparison above would also pass if StandardScoring() itself were wrong, so three of its
    // values are pinned to plain numbers.
    EXPECT_FLOAT_EQ(mdlInput::Scoring.QBPassYard, 0.04f);
    EXPECT_FLOAT_EQ(mdlInput::Scoring.FGMade[3], 5.0f);
    EXPECT_FLOAT_EQ(mdlInput::Scoring.DefPoints[0], 10.0f);
}

TEST(DefaultData, IsTheSameOnEveryBuild)
{
    const QString a = pwtest::FreshProgramFolder();
    QString error;
    ASSERT_TRUE(pwdata::WriteDefaultSet(a, &error)) << error.toStdString();
    // The first build is kept in memory because the next call of FreshProgramFolder deletes its
    // folder.
    std::map<QString, QByteArray> first;
    for (const QString& n : pwdata::DefaultFileNames()) first[n] = readAll(QDir(a).filePath(n));
    const QString b = pwtest::FreshProgramFolder();
    ASSERT_TRUE(pwdata::WriteDefaultSet(b, &error)) << error.toStdString();
    for (const QString& n : pwdata::DefaultFileNames())
        EXPECT_TRUE(readAll(QDir(b).filePath(n)) == first[n]) << n.toStdString();
}

TEST(DefaultData, PlayersAreInventedAndOnRealClubs)
{
    writeAndLoadDefaults();
    std::set<QString> clubs;
    for (const pwdata::NflClub& c : pwdata::NflClubs()) clubs.insert(QString::fromLatin1(c.abbrev));
    ASSERT_EQ(clubs.size(), 32u);

    std::set<QString> seenClubs, names, defences;
    // The order DL, LB, DB must match the index picked in the loop below.
    const std::set<QString> idpRoles[3] = {{"DE", "DT"}, {"ILB", "OLB", "MLB"}, {"CB", "FS", "SS"}};
    for (int i = 0; i < PlayerCount; ++i) {
        const PlayerData& p = Players[std::size_t(i)];
        const QString team = FieldTrimmed(p.Team), code = pos(p);
        EXPECT_TRUE(clubs.count(team)) << team.toStdString();
        seenClubs.insert(team);
        if (code == "DEF") {
            EXPECT_TRUE(FieldTrimmed(p.First).isEmpty());
            EXPECT_TRUE(FieldTrimmed(p.Last).contains(u' ')) << FieldTrimmed(p.Last).toStdString();
            // insert() reports false for a club already in the set, which is how a second defence
            // shows up; the player names below are tested the same way.
            EXPECT_TRUE(defences.insert(team).second) << "two defences for " << team.toStdString();
        } else {
            EXPECT_FALSE(FieldTrimmed(p.First).isEmpty());
            EXPECT_FALSE(FieldTrimmed(p.Last).isEmpty());
            EXPECT_TRUE(names.insert(FieldTrimmed(p.First) + ' ' + FieldTrimmed(p.Last)).second)
                << "name used twice: " << FieldTrimmed(p.Last).toStdString();
        }
        // Gives -1 for positions outside the three defensive groups; those players must have no
        // IDP role at all.
        const int idp = code == "DL" ? 0 : code == "LB" ? 1 : code == "DB" ? 2 : -1;
        if (idp >= 0) {
            EXPECT_TRUE(idpRoles[idp].count(FieldTrimmed(p.IDPPosition))) << code.toStdString();
        } else {
            EXPECT_TRUE(FieldTrimmed(p.IDPPosition).isEmpty());
        }
    }
    // The sets must be equal both ways: no unknown club, and no club without a player. For the
    // defences, together with the duplicate test above, this means exactly one for each of the 32
    // clubs.
    EXPECT_EQ(seenClubs, clubs);
    EXPECT_EQ(defences, clubs);

    // No invented player shares his whole name with a player of the real season.
    const QString shared = pwtest::SharedDataDir();
    // A plain return and not a skip, since the checks on the pool itself have already run and
    // should count.
    if (shared.isEmpty()) return;
    const QStringList lines = QString::fromUtf8(readAll(shared + "/players-2025.csv")).split(u'\n');
    int real = 0;
    for (const QString& line : lines.mid(1)) {
        const QStringList f = line.split(u',');
        // The newline at the end of the file leaves an empty last line, which splits into a single
        // field.
        if (f.size() < 2) continue;
        ++real;
        // The CSV has the last name first; the names in the set were put together as first name,
        // then last name.
        EXPECT_FALSE(names.count(f[1].trimmed() + ' ' + f[0].trimmed())) << line.toStdString();
    }
    // Without this, an empty or badly split file would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(real, 600);
}

TEST(DefaultData, ProjectionsAreConsistent)
{
    writeAndLoadDefaults();
    for (int i = 0; i < PlayerCount; ++i) {
        const PlayerData& p = Players[std::size_t(i)];
        const QString code = pos(p);
        // Names the player in any failure below, since the checks themselves show only numbers.
        SCOPED_TRACE(code.toStdString() + " Id " + std::to_string(p.Id));
        if (code == "QB") {
            EXPECT_GT(p.PassAtt, 0);
            EXPECT_LT(p.PassComp, p.PassAtt);
            EXPECT_GT(p.PassYards, p.PassComp);
            EXPECT_LE(p.Pass300, 16);
        } else {
            EXPECT_EQ(p.PassAtt, 0);
            EXPECT_EQ(p.PassComp, 0);
        }
        // These two flags say which groups of numbers a position may have. A QB runs but does not
        // catch, a TE catches but does not run, and the numbers of a group that does not apply
        // must be zero.
        const bool runs = code == "QB" || code == "RB" || code == "WR";
        const bool catches = code == "RB" || code == "WR" || code == "TE";
        // The shares are stored as floats, so a full distribution adds up to 1 only within
        // rounding, hence the tolerance.
        if (code == "QB") { EXPECT_NEAR(shareSum(p.PassTDDist), 1.0, 1e-5); }
        if (runs) { EXPECT_NEAR(shareSum(p.RushTDDist), 1.0, 1e-5); }
        if (catches) { EXPECT_NEAR(shareSum(p.RecTDDist), 1.0, 1e-5); }
        if (!runs) { EXPECT_EQ(p.RushAtt, 0); }
        if (!catches) { EXPECT_EQ(p.RecAtt, 0); }
        if (code == "PK") {
            EXPECT_GT(p.FieldGoalsMade, 0);
            EXPECT_NEAR(shareSum(p.FGMadeDist), 1.0, 1e-5);
            EXPECT_NEAR(shareSum(p.FGMissDist), 1.0, 1e-5);
        } else {
            EXPECT_EQ(p.FieldGoalsMade, 0);
        }
        if (code == "DEF") {
            EXPECT_GE(p.DefPtsAllowed, 250);
            EXPECT_LE(p.DefPtsAllowed, 420);
            EXPECT_GE(p.DefYdsAllowed, 4300);
            EXPECT_LE(p.DefYdsAllowed, 6000);
            EXPECT_GT(p.DefSacks, 0);
        } else {
            EXPECT_EQ(p.DefPtsAllowed, 0);
        }
        for (const float* v : {&p.PassYards, &p.RushYards, &p.RecYards, &p.FumblesLost, &p.IDPTackles})
            EXPECT_GE(*v, 0);
        if (code == "RB" || code == "WR" || code == "TE") { EXPECT_LE(p.RecYards, 2100); }
        EXPECT_EQ(p.DraftedBy, 0);
    }
}

TEST(DefaultData, AdpCoversTheDraftedPlayersOnce)
{
    writeAndLoadDefaults();
    std::map<int, int> byPick;
    std::map<QString, int> drafted;
    // Start values above any pick, for std::min to lower. If no kicker or defence were drafted
    // they would stay at 999 and pass the limit of 110, but the counts of at least 12 rule that
    // out.
    int firstKicker = 999, firstDefence = 999;
    for (int i = 0; i < PlayerCount; ++i) {
        const PlayerData& p = Players[std::size_t(i)];
        if (p.ADP == pwdata::kNoAdp) continue;
        EXPECT_GE(p.ADP, 1);
        EXPECT_LE(p.ADP, 240);
        // Each pick may be counted once. With all picks between 1 and 240 and 240 different ones
        // found below, every pick is used exactly once.
        EXPECT_EQ(++byPick[p.ADP], 1) << "pick " << p.ADP << " twice";
        ++drafted[pos(p)];
        if (pos(p) == "PK") firstKicker = std::min(firstKicker, int(p.ADP));
        if (pos(p) == "DEF") firstDefence = std::min(firstDefence, int(p.ADP));
    }
    EXPECT_EQ(byPick.size(), 240u);
    EXPECT_EQ(drafted["DL"] + drafted["LB"] + drafted["DB"], 0);
    EXPECT_GE(drafted["QB"], 14);
    EXPECT_GE(drafted["RB"], 50);
    EXPECT_GE(drafted["WR"], 60);
    EXPECT_GE(drafted["TE"], 12);
    EXPECT_GE(drafted["PK"], 12);
    EXPECT_GE(drafted["DEF"], 12);
    EXPECT_GT(firstKicker, 110);
    EXPECT_GT(firstDefence, 110);
    // The first picks are running backs and receivers, as in most drafts.
    int early = 0;
    for (int i = 0; i < PlayerCount; ++i) {
        const PlayerData& p = Players[std::size_t(i)];
        if (p.ADP <= 12 && (pos(p) == "RB" || pos(p) == "WR")) ++early;
    }
    EXPECT_GE(early, 9);
}

// --- values the program computes from the default set -----------------------------------------

TEST(DefaultData, ValuationGivesBelievableLeaders)
{
    writeAndLoadDefaults();
    // The setup is global and may have been changed by an earlier test, so it is set here before
    // the values are computed.
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    mdlCalc::Revalue();

    // One expected span of points for the player at a given place of a position; both ends are
    // allowed.
    struct Range {
        const char* pos;
        int place;  // 0 = the best of the position
        float lo, hi;
    };
    const Range ranges[] = {
        {"QB", 0, 340, 450}, {"QB", 11, 240, 310}, {"QB", 31, 150, 230},
        {"RB", 0, 260, 360}, {"RB", 23, 130, 190}, {"RB", 59, 40, 110},
        {"WR", 0, 210, 300}, {"WR", 35, 100, 160}, {"TE", 0, 130, 210},
        {"TE", 11, 65, 110}, {"PK", 0, 135, 185}, {"PK", 31, 80, 135},
        {"DEF", 0, 140, 230}, {"DEF", 31, 10, 110}, {"LB", 0, 140, 230},
        {"DL", 0, 80, 160}, {"DB", 0, 90, 170},
    };
    for (const Range& r : ranges) {
        // Asks for just enough players that the last one is the one at the wanted place. Place 11
        // of QB asks for 12, and back() is then the twelfth best, expected between 240 and 310.
        const std::vector<float> pts = bestPoints(QString::fromLatin1(r.pos), r.place + 1);
        // Has to stop the test: with too few players back() would be a better-placed player, or
        // not exist at all.
        ASSERT_EQ(int(pts.size()), r.place + 1) << r.pos;
        EXPECT_GE(pts.back(), r.lo) << r.pos << " #" << r.place + 1;
        EXPECT_LE(pts.back(), r.hi) << r.pos << " #" << r.place + 1;
    }

    // The top of the overall order is mostly backs and receivers, and the
    // auction prices the best player like a usual 12-team, 200-budget league.
    int backsAndReceivers = 0;
    float topPrice = 0;
    for (int k = 0; k < 24; ++k) {
        // OverallOrder holds zero-based table slots, best player first, so each rank takes two
        // lookups.
        const PlayerData& p = Players[std::size_t(mdlPlayers::OverallOrder[std::size_t(k)])];
        if (pos(p) == "RB" || pos(p) == "WR") ++backsAndReceivers;
        topPrice = std::max(topPrice, p.Auction);
    }
    EXPECT_GE(backsAndReceivers, 16);
    EXPECT_GE(topPrice, 45);
    EXPECT_LE(topPrice, 80);
    double spent = 0;
    for (int k = 0; k < 192; ++k) spent += Players[std::size_t(mdlPlayers::OverallOrder[std::size_t(k)])].Auction;
    // Twelve budgets of 200 make 2400, so the 192 best players together must cost more than 1920
    // and less than 2880.
    EXPECT_GT(spent, 0.8 * 12 * 200);
    EXPECT_LT(spent, 1.2 * 12 * 200);
}

// --- auction curve ------------------------------------------------------------------------------

TEST(DefaultData, AuctionCurveFallsAndItsFirst200EntriesCarryTheMoney)
{
    writeAndLoadDefaults();
    const auto& c = mdlPlayers::AuctionCurve;
    const auto expected = pwdata::DefaultAuctionCurve();
    long long money = 0, all = 0;
    for (int k = 0; k < mdlPlayers::kTableRecords; ++k) {
        EXPECT_EQ(c[std::size_t(k)], expected[std::size_t(k)]) << k;
        EXPECT_GT(c[std::size_t(k)], 0) << k;
        // Strictly falling through entry 199, so no two of the first 200 ranks share a value. From
        // entry 200 on equal neighbours are allowed, but a rise never is.
        if (k > 0 && k < 200) { EXPECT_LT(c[std::size_t(k)], c[std::size_t(k - 1)]) << k; }
        if (k > 0) { EXPECT_LE(c[std::size_t(k)], c[std::size_t(k - 1)]) << k; }
        all += c[std::size_t(k)];
        if (k < 200) money += c[std::size_t(k)];
    }
    EXPECT_GT(double(money) / double(all), 0.85);
    // After entry 199 an entry is worth less than a dollar in a 12 x 200 league.
    EXPECT_LT(double(c[200]) * 2400.0 / double(money), 1.0);
}

// --- sounds -------------------------------------------------------------------------------------

TEST(DefaultData, SoundsAreShortPcmMonoWaves)
{
    const QString folder = pwtest::FreshProgramFolder();
    QString error;
    ASSERT_TRUE(pwdata::WriteDefaultSet(folder, &error)) << error.toStdString();
    const std::vector<pwdata::SoundFile> sounds = pwdata::DefaultSounds();
    ASSERT_EQ(sounds.size(), 6u);
    for (const pwdata::SoundFile& s : sounds) {
        SCOPED_TRACE(s.name.toStdString());
        const QByteArray bytes = readAll(QDir(folder).filePath(s.name));
        // The file must hold the bytes that the generator gives; the parsing below then checks
        // that those bytes are a proper WAVE file.
        EXPECT_TRUE(bytes == s.bytes);
        std::string why;
        const std::optional<WavFacts> w = parseWav(bytes, &why);
        ASSERT_TRUE(w) << why;
        EXPECT_EQ(w->format, 1);  // PCM
        EXPECT_EQ(w->channels, 1);
        EXPECT_EQ(w->bits, 16);
        EXPECT_EQ(w->rate, pwdata::kSampleRate);
        // With one channel each sample is one moment in time, so the count over the rate is the
        // length in seconds.
        const double seconds = double(w->samples.size()) / w->rate;
        EXPECT_GT(seconds, 0.01);
        EXPECT_LT(seconds, 1.5);
        int peak = 0;
        // Worked out in int, where -32768 becomes 32768 and so fails the upper limit just as 32767
        // does.
        for (int16_t v : w->samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000);   // clearly audible
        EXPECT_LT(peak, 32767);  // never clipped
        // It starts and ends at silence, without a click.
        EXPECT_LT(std::abs(int(w->samples.front())), 500);
        EXPECT_LT(std::abs(int(w->samples.back())), 500);
    }
    // The countdown sound plays every second; it must be over well before the next.
    EXPECT_LT(pwdata::TimeCountDownSamples().size(), std::size_t(pwdata::kSampleRate / 2));
}

// --- a player table from a projections CSV -------------------------------------------------------

TEST(CsvImport, RealSeasonGivesAPlausibleTable)
{
    const QString shared = pwtest::SharedDataDir();
    if (shared.isEmpty()) GTEST_SKIP() << "no real-season data beside the project";
    const QString csv = shared + "/players-2025.csv", bands = shared + "/kicker-bands-2025.csv";
    const QString folder = pwtest::FreshProgramFolder();
    // Written under this name into the current program folder because ReadPlayerTable takes no
    // path and looks there.
    const QString out = QDir(folder).filePath("Players.dat");
    int count = 0;
    QString error;
    ASSERT_TRUE(pwdata::ConvertCsv(csv, bands, out, &count, &error)) << error.toStdString();

    // Rows per position, counted from the file itself.
    std::map<QString, int> expected;
    int rows = 0;
    // A plain split, apart from the importer's own parsing, so the two counts check each other.
    // The header is left out, and so are lines with fewer than four fields, such as the empty one
    // at the end.
    for (const QString& line : QString::fromUtf8(readAll(csv)).split(u'\n').mid(1)) {
        const QStringList f = line.split(u',');
        if (f.size() < 4) continue;
        ++expected[f[2].trimmed()];
        ++rows;
    }
    EXPECT_EQ(count, rows);

    clearTable();
    pw::Msg::ClearShown();
    mdlPlayers::ReadPlayerTable();
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    // Fatal, because the loop below relies on the count to know which slots hold players.
    ASSERT_EQ(PlayerCount, rows);
    std::map<QString, int> counts;
    for (int i = 0; i < PlayerCount; ++i) {
        const PlayerData& p = Players[std::size_t(i)];
        EXPECT_EQ(p.Id, i + 1);
        ++counts[pos(p)];
        EXPECT_TRUE(p.ADP == pwdata::kNoAdp || p.ADP > 0);
        // A real season can have a QB without a single attempt, and 0 < 0 would fail. In the same
        // way a kicker with no field goal made has no shares to add up.
        if (pos(p) == "QB" && p.PassAtt > 0) { EXPECT_LT(p.PassComp, p.PassAtt); }
        if (pos(p) == "PK" && p.FieldGoalsMade > 0) { EXPECT_NEAR(shareSum(p.FGMadeDist), 1.0, 1e-5); }
        if (pos(p) == "DEF") { EXPECT_TRUE(FieldTrimmed(p.Last).contains(u' ')); }
    }
    // Compares the positions as well as their counts. It comes before the lookup of DEF, because
    // operator[] would add a missing key to the map.
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(counts["DEF"], 32);

    // A real season scores like one under the standard scoring.
    mdlInput::Scoring = pwdata::StandardScoring();
    mdlPlayers::AuctionCurve = pwdata::DefaultAuctionCurve();
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    mdlCalc::Revalue();
    const float qb = bestPoints("QB", 1).at(0), rb = bestPoints("RB", 1).at(0), pk = bestPoints("PK", 1).at(0);
    EXPECT_GT(qb, 250);
    EXPECT_LT(qb, 450);
    EXPECT_GT(rb, 200);
    EXPECT_LT(rb, 450);
    EXPECT_GT(pk, 100);
    EXPECT_LT(pk, 230);
}

TEST(CsvImport, RefusesWhatATableCannotHoldAndKeepsTheOldFile)
{
    const QString folder = pwtest::FreshProgramFolder();
    const QString out = QDir(folder).filePath("Players.dat");
    // A known text in the place of the table. After each refused import it must read back
    // unchanged, which shows that nothing is written before the input is accepted.
    ASSERT_TRUE(pw::WriteWholeFile(out, "old table"));
    const QString header =
        "last,first,pos,team,pass_comp,pass_att,pass_yds,pass_300,pass_td,pass_int,rush_att,"
        "rush_yds,rush_100,rush_td,rec,rec_yds,rec_100,rec_td,fum_lost,fg_made,fg_miss,xp_made,"
        "xp_miss,def_td,def_fumrec,def_sacks,def_safeties,def_pts_allowed,def_int,"
        "def_yds_allowed,idp_int,idp_pd,idp_tkl,idp_ast,idp_sacks,idp_fum,adp\n";
    // Writes p.csv anew on each call, with the given number of running backs told apart by their
    // last names, Runner0, Runner1 and so on. The last column, adp, is left empty on purpose for
    // the check at the end.
    auto writeCsv = [&](int players) {
        QByteArray text = header.toLatin1();
        for (int i = 0; i < players; ++i)
            text += "Runner" + QByteArray::number(i) + ",Sam,RB,BUF,,,,,,,120,500,0,4,10,80,0,1,1,,,,,,,,,,,,,,,,,,\n";
        const QString path = QDir(folder).filePath("p.csv");
        EXPECT_TRUE(pw::WriteWholeFile(path, text));
        return path;
    };
    int count = -1;
    QString error;

    // 999 players: Id 999 would be taken for a hand-added player.
    EXPECT_FALSE(pwdata::ConvertCsv(writeCsv(999), QString(), out, &count, &error));
    // The message has to name the limit, so that the user learns how many players fit.
    EXPECT_TRUE(error.contains("998")) << error.toStdString();
    EXPECT_EQ(readAll(out), "old table");

    // A missing file.
    error.clear();
    EXPECT_FALSE(pwdata::ConvertCsv(QDir(folder).filePath("none.csv"), QString(), out, &count, &error));
    // The text was emptied before this call; otherwise the message of the first refusal would
    // satisfy the check.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(out), "old table");

    // 998 players fit; an empty ADP is stored as "not drafted".
    ASSERT_TRUE(pwdata::ConvertCsv(writeCsv(998), QString(), out, &count, &error)) << error.toStdString();
    EXPECT_EQ(count, 998);
    clearTable();
    mdlPlayers::ReadPlayerTable();
    EXPECT_EQ(PlayerCount, 998);
    // The last player sits in slot 997, as slots count from 0 and Ids from 1.
    EXPECT_EQ(Players[997].Id, 998);
    EXPECT_EQ(Players[0].ADP, pwdata::kNoAdp);
}
