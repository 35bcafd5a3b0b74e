/*
 * Checks reading and writing of INI files against real files on disk. The tests lay down exact
 * bytes or call WriteINIString, then compare either the value read back or the whole file, so line
 * ends, blanks and order count as much as values. The free functions take a path on each call,
 * while pw::IniFile loads once, is changed in memory and reaches the disk when saved. The path
 * comes from SetUp, and a test that writes nothing starts with no file there.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "Fixtures.h"
#include "core/IniFile.h"
#include "base/Platform.h"

using mdlINIFile::ReadINIString;
using mdlINIFile::WriteINIString;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = QDir(pwtest::FreshProgramFolder()).filePath("test.ini"); }

    void writeRaw(const QByteArray& bytes)
    {
        // Opened without the Text flag, so the bytes land as given and a test can mix \n and \r\n.
        // The ASSERT leaves this helper, not the calling test, which runs on with a failure noted.
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray readRaw() const
    {
        // A missing file and an empty one both come back as an empty array; tests that care use
        // QFile::exists.
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString path_;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(ReadINIString(path_, "Setup", "NumTeams", "12"), "12");
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(path_));

    writeRaw("[Setup]\r\nNumTeams=10\r\nEmpty=\r\n");
    EXPECT_EQ(ReadINIString(path_, "Setup", "NumTeams", "12"), "10");
    EXPECT_EQ(ReadINIString(path_, "Setup", "NumRounds", "16"), "16");
    EXPECT_EQ(ReadINIString(path_, "Other", "NumTeams", "12"), "12");
    // A key that is present with no value is not missing.
    EXPECT_EQ(ReadINIString(path_, "Setup", "Empty", "x"), "");
}

TEST_F(IniFileTest, WritingCreatesFileSectionAndKeyWithCrlf)
{
    WriteINIString(path_, "Setup", "NumTeams", "12");
    WriteINIString(path_, "Pick Order", "Round 1", "1, 2, 3");
    WriteINIString(path_, "Setup", "NumRounds", "16");
    // NumRounds was written last but stands under [Setup], ahead of [Pick Order]: a new key joins
    // its section, not the end of the file.
    EXPECT_EQ(readRaw(), QByteArray("[Setup]\r\nNumTeams=12\r\nNumRounds=16\r\n"
                                    "[Pick Order]\r\nRound 1=1, 2, 3\r\n"));
    EXPECT_EQ(ReadINIString(path_, "Pick Order", "Round 1", ""), "1, 2, 3");
}

TEST_F(IniFileTest, WritingKeepsEverythingElseAndMatchesNamesWithoutCase)
{
    writeRaw("; league settings\n"
             "[Other]\n"
             "NumTeams = 99\n"
             "\n"
             "[SETUP]\n"
             "  numteams = 8   \n"
             "; a note\n"
             "Keep=this, that\n"
             "\n"
             "[Tail]\n"
             "x=1");
    // [Other] comes first and also has a NumTeams, so a search that ignored sections would give 99
    // here.
    EXPECT_EQ(ReadINIString(path_, "setup", "NUMTEAMS", ""), "8");
    EXPECT_EQ(ReadINIString(path_, "Setup", "Keep", ""), "this, that");

    WriteINIString(path_, "Setup", "NumTeams", "12");  // replaced in place
    WriteINIString(path_, "setup", "New Key", " a, b ");  // added at the end of its section
    // Saving ends each line with \r\n, the unfinished last one too. On the replaced line the text
    // up to the equals sign stays, with its indent and odd case, and what follows it is swapped
    // whole: "  numteams = 8   " becomes "  numteams =12". The new key goes in before the blank
    // line that closes the section.
    EXPECT_EQ(readRaw(), QByteArray("; league settings\r\n"
                                    "[Other]\r\n"
                                    "NumTeams = 99\r\n"
                                    "\r\n"
                                    "[SETUP]\r\n"
                                    "  numteams =12\r\n"
                                    "; a note\r\n"
                                    "Keep=this, that\r\n"
                                    "New Key= a, b \r\n"
                                    "\r\n"
                                    "[Tail]\r\n"
                                    "x=1\r\n"));
    // Blanks round a value are dropped on reading, as stored they stay.
    EXPECT_EQ(ReadINIString(path_, "Setup", "new key", ""), "a, b");
    EXPECT_EQ(ReadINIString(path_, "Other", "NumTeams", ""), "99");
}

TEST_F(IniFileTest, AStoredNotFoundIsAValueAndLongValuesAreCut)
{
    // A team may be called "Not Found": only a missing key gives the default.
    writeRaw("[S]\r\nA=not FOUND\r\nB=Not found really\r\nC=" + QByteArray(1500, 'x') + "\r\n");
    EXPECT_EQ(ReadINIString(path_, "S", "A", "dflt"), "not FOUND");
    EXPECT_EQ(ReadINIString(path_, "S", "B", "dflt"), "Not found really");
    EXPECT_EQ(ReadINIString(path_, "S", "C", "").size(), mdlINIFile::kMaxValueLength);
    // A missing key gives its default whole, however long.
    EXPECT_EQ(ReadINIString(path_, "S", "D", QString(1200, 'd')).size(), 1200);
}

TEST_F(IniFileTest, TextsTravelInTheProgramCodePageAndStayOneLine)
{
    WriteINIString(path_, "Team Names", "Team1", QString::fromUtf8("Caf\u00e9 \u20ac"));
    WriteINIString(path_, "Team Names", "Team2", "two\r\nlines");
    EXPECT_EQ(readRaw(), QByteArray("[Team Names]\r\nTeam1=Caf\xe9 \x80\r\nTeam2=two  lines\r\n"));
    EXPECT_EQ(ReadINIString(path_, "Team Names", "Team1", ""), QString::fromUtf8("Caf\u00e9 \u20ac"));
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysWins)
{
    writeRaw("[S]\r\nk=1\r\nk=2\r\n[S]\r\nk=3\r\nj=4\r\n");
    EXPECT_EQ(ReadINIString(path_, "S", "k", ""), "1");
    // j exists, but in the second [S]; the search ends with the first section of that name.
    EXPECT_EQ(ReadINIString(path_, "S", "j", "none"), "none");
    pw::IniFile ini;
    ASSERT_TRUE(ini.Load(path_));
    // Changes the k that reading finds. The second k and the later [S] stay as they are, so
    // duplicates are neither merged nor removed.
    ini.SetValue("S", "k", "9");
    EXPECT_EQ(ini.ToBytes(), QByteArray("[S]\r\nk=9\r\nk=2\r\n[S]\r\nk=3\r\nj=4\r\n"));
}

TEST_F(IniFileTest, BatchFormWritesOnceAndReportsFailure)
{
    pw::IniFile ini;
    ASSERT_TRUE(ini.Load(path_));  // missing: empty
    for (int r = 1; r <= 40; ++r) ini.SetValue("Pick Order", QString("Round %1").arg(r), "1, 2");
    EXPECT_FALSE(QFile::exists(path_));
    QString error;
    // Save without a path writes to the one given to Load, which remembers it even though no file
    // was there.
    ASSERT_TRUE(ini.Save(&error)) << error.toStdString();
    EXPECT_EQ(ReadINIString(path_, "pick order", "ROUND 40", ""), "1, 2");

    // Saving into a folder that does not exist fails with a reason.
    EXPECT_FALSE(ini.Save(path_ + ".d/none/x.ini", &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
