// The exports: every roster as one comma-separated file, and the Player
// Pool's overall list as the handheld edition's PocketPC text file and Palm
// database, checked byte by byte on small grids and through the File > Save
// commands.
#include "DraftRoomFixture.h"

#include <sys/stat.h>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include "core/Exports.h"
#include "draft/frmAddPlayer.h"

namespace {

// A file that cannot be opened comes back as an empty array, the same as an empty file, so the
// tests compare the result with text or a size that is not empty.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads four bytes with the highest first. Each byte goes through uint8_t because a plain char may
// be signed: the low byte 0xCD of the time stamp used below would otherwise widen to 0xFFFFFFCD
// and spoil the upper bits. The caller makes sure that at + 3 lies inside the array.
uint32_t U32(const QByteArray& b, int at)
{
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
// Two bytes, highest first, widened to 32 bits so that the result compares with unsigned literals
// such as 3u.
uint32_t U16(const QByteArray& b, int at) { return (uint32_t(uint8_t(b[at])) << 8) | uint32_t(uint8_t(b[at + 1])); }

// A roster grid with its headings and the given rows (columns 0..12).
void FillRoster(pw::GridModel& g, const QList<QStringList>& rows)
{
    static const QStringList headings = {"Id",  "Pick",    "Pos",      "Player",  "Team",     "Points",  "VBD",
                                         "ADP", "Auction", "Amt Paid", "Overall", "Pos_Index", "Pos_Rank"};
    // The counts leave out column 0 and row 0: 12 makes columns 0..12 usable, and three given rows
    // land in rows 1..3 below the headings. Both counts are set before the first cell is written.
    g.GridColumnCount(12);
    g.GridRowCount(int(rows.size()));
    for (int c = 0; c <= 12; ++c) g.GridSetText(c, 0, headings[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g.GridSetText(c, r + 1, rows[r][c]);
}

// An overall pool grid (columns 0..8) with rows of Pos, Player, Team, VBD.
void FillOverall(pw::GridModel& g, const QList<QStringList>& rows)
{
    // No headings are written here. Filling the same grid again with fewer rows lowers the row
    // count, which the handheld test relies on when it exports a shorter list.
    g.GridColumnCount(8);
    g.GridRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        g.GridSetText(0, r + 1, QString::number(r + 1));
        // Columns 0, 1 and 5 get filler that no expected export line contains, so an export that
        // picked a wrong column would show a row number or 100.
        g.GridSetText(1, r + 1, QString::number(r + 1));
        g.GridSetText(2, r + 1, rows[r][0]);
        g.GridSetText(3, r + 1, rows[r][1]);
        g.GridSetText(4, r + 1, rows[r][2]);
        g.GridSetText(5, r + 1, "100");
        // The fourth given value skips a column: Pos, Player and Team go to 2, 3 and 4, VBD to 6.
        g.GridSetText(6, r + 1, rows[r][3]);
    }
}

// --- teams CSV --------------------------------------------------------------------------------

TEST(TeamsCsv, OneBlockPerTeamWithTheTenVisibleColumns)
{
    pw::GridModel a, b;
    // Id, Pos_Index and Pos_Rank (columns 0, 11 and 12) are filled but must not reach the file.
    // The second row adds a name with a comma and empty cells, which have to keep their places
    // between the commas.
    FillRoster(a, {{"5", "01.01", "RB1", "Bo Beta", "BBB", "301.5", "80", "01.02", "45", "0", "1", "1", "1"},
                   {"999", "02.02", "QB12", "Smith, Jr.", "AAA", "0", "0", "", "", "3", "", "0", "12"},
                   {"7", "03.01", "DEF3", "Crows", "CRO", "120", "5.5", "09.01", "1", "0", "44", "8", "3"}});
    // A roster without players still has its grid, so its block keeps the heading line.
    FillRoster(b, {});
    const QByteArray bytes = mdlGlobals::TeamsCsvBytes(
        2, [](int t) { return t == 0 ? QStringLiteral("Gr\u00fcn") : QStringLiteral("Blue"); },
        [&](int t) -> const pw::GridModel* { return t == 0 ? &a : &b; });
    const QByteArray head = "Pick,Pos,Player,Team,Points,VBD,ADP,Auction,Amt Paid,Overall\r\n";
    // The u-umlaut must be the single byte FC of the Windows code page, where UTF-8 would give two
    // bytes. Only the name with the comma is quoted.
    EXPECT_EQ(bytes, "Gr\xfcn\r\n" + head +
                         "01.01,RB1,Bo Beta,BBB,301.5,80,01.02,45,0,1\r\n"
                         "02.02,QB12,\"Smith, Jr.\",AAA,0,0,,,3,\r\n"
                         "03.01,DEF3,Crows,CRO,120,5.5,09.01,1,0,44\r\n"
                         "\r\n"
                         "Blue\r\n" + head + "\r\n");
    // Six line ends for the first team (name, headings, three players, blank line) and three for
    // the second (name, headings, blank line).
    EXPECT_EQ(bytes.count("\r\n"), 9);
}

// What a spreadsheet program makes of the file, as Python's csv module
// reads it: every name whole in its field, ten fields on every roster line.
TEST(TeamsCsv, ASpreadsheetReaderGetsEveryNameWholeInItsField)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "no python3";
    pw::GridModel a;
    FillRoster(a, {{"5", "01.01", "RB1", "Bob \"Hat\" Co", "BBB", "301.5", "80", "01.02", "45", "0", "1", "1", "1"},
                   {"999", "02.02", "QB12", "Smith, Jr.", "A&B", "0", "0", "", "", "3", "", "0", "12"},
                   {"7", "03.01", "DEF3", "\"Quoted\", too", "CRO", "120", "5.5", "09.01", "1", "0", "44", "8", "3"}});
    const QStringList names = {"Smith, Jones", "Bob \"Hat\" Co"};
    const QString path = pwtest::FreshProgramFolder() + "/teams.csv";
    // The second team has no grid at all, unlike the empty one in the test above: its block is the
    // name and a blank line, without headings.
    ASSERT_TRUE(mdlGlobals::WriteTeamsCsv(
        path, 2, [&](int t) { return names[t]; }, [&](int t) -> const pw::GridModel* { return t == 0 ? &a : nullptr; }));

    QProcess p;
    // newline='' leaves the line ends to the csv module, which needs them untouched. The rows come
    // back as JSON, so that commas and quotes inside a field cannot be mistaken for field borders
    // on the way.
    p.start(python, {"-c", "import csv, json, sys\n"
                           "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='cp1252')))\n"
                           "print(json.dumps(rows))",
                     path});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    QList<QStringList> got;
    for (const QJsonValue& row : rows) {
        QStringList fields;
        for (const QJsonValue& f : row.toArray()) fields << f.toString();
        got << fields;
    }
    const QStringList head = {"Pick", "Pos", "Player", "Team", "Points", "VBD", "ADP", "Auction", "Amt Paid", "Overall"};
    // The csv module returns a blank line as a row with no fields, hence the {} that closes each
    // team's block.
    const QList<QStringList> want = {
        {"Smith, Jones"}, head,
        {"01.01", "RB1", "Bob \"Hat\" Co", "BBB", "301.5", "80", "01.02", "45", "0", "1"},
        {"02.02", "QB12", "Smith, Jr.", "A&B", "0", "0", "", "", "3", ""},
        {"03.01", "DEF3", "\"Quoted\", too", "CRO", "120", "5.5", "09.01", "1", "0", "44"},
        {},
        {"Bob \"Hat\" Co"}, {}};
    EXPECT_EQ(got, want);
}

// Every start a spreadsheet runs as a formula, a tab and a carriage return
// included (which no name typed in the program holds, but an imported file
// may), in a roster cell and in a team's name.
TEST(TeamsCsv, ATextThatBeginsAFormulaIsWrittenAsText)
{
    pw::GridModel a;
    // Signed and exponent numbers stand beside texts that start alike: -12, -3.5, +2 and 1e5 must
    // pass unchanged, while a lone sign, -x and = are no numbers and must get the apostrophe.
    FillRoster(a, {{"5", "01.01", "RB1", "\tTab", "=CRO", "-12", "-3.5", "+2", "1e5", "0", "1", "1", "1"},
                   {"6", "01.02", "RB2", "\rReturn", "@A", "-", "+", "-x", "=", "0", "2", "1", "2"}});
    const QByteArray bytes = mdlGlobals::TeamsCsvBytes(
        1, [](int) { return QStringLiteral("=1+1"); }, [&](int) -> const pw::GridModel* { return &a; });
    const QByteArray head = "Pick,Pos,Player,Team,Points,VBD,ADP,Auction,Amt Paid,Overall\r\n";
    // The apostrophe comes before the quoting: the carriage return forces quotes, and the
    // apostrophe stands inside them. A tab alone needs no quotes.
    EXPECT_EQ(bytes, "'=1+1\r\n" + head +
                         "01.01,RB1,'\tTab,'=CRO,-12,-3.5,+2,1e5,0,1\r\n"
                         "01.02,RB2,\"'\rReturn\",'@A,'-,'+,'-x,'=,0,2\r\n"
                         "\r\n");
}

class Exports : public pwtest::DraftRoom {
protected:
    QString PathIn(const QString& name) const { return QDir(pw::ProgramFolder()).filePath(name); }
    // The path has to be queued before the trigger, since the file dialog takes its answer from
    // it. It serves one dialog: a later trigger without a new path counts as cancelled. Clearing
    // first leaves only this command's messages in Shown().
    void SaveWith(QAction* command, const QString& path)
    {
        pw::Msg::ClearShown();
        pw::FileDialogs::SetNextFileName(path);
        command->trigger();
    }
};

TEST_F(Exports, SaveTeamsWritesEveryTeamOfTheLeagueAndReplacesAnOldFile)
{
    StartUp();
    const int n = mdlGlobals::Setup.NumTeams;
    ASSERT_GT(n, 1);
    const QString path = PathIn("teams.csv");
    {
        // The inner block closes the old file, and so flushes it, before the command writes to the
        // same path. Any x left afterwards would be old content.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    SaveWith(frame->mnuSaveTeams, path);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"File " + path + " saved successfully"}));
    EXPECT_EQ(pw::FileDialogs::Requests().last().filter, "CSV Files (*.csv)|*.csv");
    const QByteArray bytes = FileBytes(path);
    const QByteArray head = "Pick,Pos,Player,Team,Points,VBD,ADP,Auction,Amt Paid,Overall\r\n";
    EXPECT_TRUE(bytes.startsWith(pw::ToCodePage(mdlGlobals::Setup.TeamNames[0]) + "\r\n" + head + "\r\n"));
    // No one is drafted yet, so each team takes three lines: name, headings and a blank one.
    EXPECT_EQ(bytes.count("\r\n"), 3 * n);
    EXPECT_FALSE(bytes.contains('x'));

    // Cancelled: nothing written, nothing shown.
    QFile::remove(path);
    pw::Msg::ClearShown();
    frame->mnuSaveTeams->trigger();
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

// A name that a spreadsheet would run as a formula (typed for a hand-added
// player, or a team's name) is written as text: with the leading apostrophe
// spreadsheets take for "this is text". Numbers, negative ones included,
// stay numbers.
TEST_F(Exports, SaveTeamsWritesANameASpreadsheetWouldRunAsText)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    SetupData s = mdlGlobals::DefaultSetup();
    s.NumTeams = 2;
    s.NumRounds = 3;
    s.TeamNames[0] = "@Bosses";
    s.TeamNames[1] = "-5";
    mdlGlobals::SnakeOrder(s, 2);
    // The setup file has to be on disk before StartUp(), so that the program starts with these two
    // teams.
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
    StartUp();
    // A modal window holds up the trigger until it closes, so the click that closes it is
    // installed beforehand and taken away afterwards.
    frmSetup::SetModalDriver([](frmSetup& w) { w.cmdCancel->click(); });
    frame->mnuSetup->trigger();
    frmSetup::SetModalDriver(nullptr);
    for (const char* name : {"=HYPERLINK(\"x\")", "+1+1", "-Bob", "@SUM(A1)"}) {
        // The driver runs while the dialog is open, types the name and presses Add. The move click
        // that follows puts the new player on a roster, which the count of four picks after the
        // loop confirms.
        frmAddPlayer::SetModalDriver([name](frmAddPlayer& d) {
            d.txtPlayerName->setText(QString::fromLatin1(name));
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        });
        QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
        frmAddPlayer::SetModalDriver(nullptr);
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    }
    ASSERT_EQ(summary()->Summary().GridRowCount(), 4);
    // A negative value on a roster: a number, not a formula.
    teams()->Roster(0).GridSetText(frmTeams::kColVBD, 1, QStringLiteral("-3.5"));
    const QString path = PathIn("teams.csv");
    SaveWith(frame->mnuSaveTeams, path);
    ASSERT_EQ(pw::Msg::Shown(), QStringList({"File " + path + " saved successfully"}));
    const QByteArray bytes = FileBytes(path);
    EXPECT_TRUE(bytes.startsWith("'@Bosses\r\n")) << bytes.left(200).toStdString();
    EXPECT_TRUE(bytes.contains("\r\n-5\r\n")) << "a name that is a number stays as it is";
    // The name holds quotes, so the field is quoted and each inner quote doubled, with the
    // apostrophe as the first character inside.
    EXPECT_TRUE(bytes.contains(",\"'=HYPERLINK(\"\"x\"\")\",")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(",'+1+1,"));
    EXPECT_TRUE(bytes.contains(",'-Bob,"));
    EXPECT_TRUE(bytes.contains(",'@SUM(A1),"));
    EXPECT_TRUE(bytes.contains(",-3.5,"));
    // Both forms are looked for, since a field may start directly after the comma or after an
    // opening quote.
    EXPECT_FALSE(bytes.contains(",=")) << "no field begins a formula";
    EXPECT_FALSE(bytes.contains(",\"=")) << "no field begins a formula";
}

TEST_F(Exports, AFileThatCannotBeWrittenIsReported)
{
    StartUp();
    const QString path = PathIn("no/such/folder/out");
    struct Case {
        QAction* command;
        const char* message;
    } cases[] = {{frame->mnuSaveTeams, "Error Writing Team Data - "},
                 {frame->mnuPWLiteFile, "Error Writing PWLite File - "},
                 {frame->mnuPWLiteFilePalm, "Error Writing PWLite Palm File - "},
                 {frame->mnuSaveDraft, "Error Putting Draft Data - "}};
    for (const Case& c : cases) {
        SaveWith(c.command, path);
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << c.message;
        // Only the start is compared, because the rest of the text depends on the reason for the
        // failure.
        EXPECT_TRUE(pw::Msg::Shown()[0].startsWith(QLatin1String(c.message))) << pw::Msg::Shown()[0].toStdString();
    }
    // A name that is no regular file (a pipe, reached through a link) is
    // refused and stays as it is.
    const QString pipe = PathIn("pipe");
    // Opening a pipe for writing normally waits until someone reads from it, so a command that
    // simply opened the path would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, PathIn("out.pwf")));
    for (const Case& c : cases) {
        SaveWith(c.command, PathIn("out.pwf"));
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << c.message;
        // The message names the pipe and not the link, so the link has been followed before the
        // check.
        EXPECT_EQ(pw::Msg::Shown()[0], QLatin1String(c.message) + "Not a regular file: " + pipe);
        struct stat st;
        // lstat does not follow links: it shows that the pipe itself is still there and was not
        // replaced by a regular file.
        ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
}

// --- handheld exports --------------------------------------------------------------------------

const QList<QStringList> kThree = {
    {"RB12", "Abcdefghij Klmnopqrst Uvwxyz12", "AAA", "123.45"},  // a 30-character name
    {"QB1", "Al Ab", "BB", "7"},
    {"DEF10", "Crows", "CRO", "-3.5"}};

TEST(Handheld, PocketPCLinesCarryTheFourColumnsUnchanged)
{
    pw::GridModel g;
    FillOverall(g, kThree);
    // No padding, cutting or rounding here: the 30-character name and 123.45 stay whole, unlike in
    // the Palm records below. Each line starts with a field holding one space.
    EXPECT_EQ(mdlGlobals::PocketPCBytes(g), QByteArray(" ,RB12,Abcdefghij Klmnopqrst Uvwxyz12,AAA,123.45\r\n"
                                                       " ,QB1,Al Ab,BB,7\r\n"
                                                       " ,DEF10,Crows,CRO,-3.5\r\n"));
    pw::GridModel empty;
    FillOverall(empty, {});
    EXPECT_TRUE(mdlGlobals::PocketPCBytes(empty).isEmpty());
}

TEST(Handheld, PalmDatabaseLayout)
{
    // The width counts the closing zero byte: width 6 leaves five characters, so RB12 gets one
    // space. Longer text is simply cut, which would turn 123.45 into "123." and is why numbers are
    // fitted first.
    EXPECT_EQ(mdlGlobals::PadString("RB12", 6), QByteArray("RB12 \0", 6));
    EXPECT_EQ(mdlGlobals::PadString("123.45", 5), QByteArray("123.\0", 5));
    // A VBD that does not fit the field is the nearest value that does.
    struct Fit { const char* text; const char* want; } fits[] = {
        {"7", "7"}, {"-3.5", "-3.5"}, {"123.45", "123"}, {"312.4", "312"}, {"-12.75", "-13"}, {"-1840", "-999"},
        {"12345", "9999"}, {"9999.6", "9999"}, {"-999.5", "-999"}, {"0.0001", "0"}, {"-0.0001", "0"}, {"1E+20", "9999"},
        {"Keeper", "Keep"}};
    // Rounding comes before the limits: 9999.6 would become 10000, five characters, and so ends at
    // 9999. A tiny negative value gives 0 without a minus sign, and text that is no number keeps
    // its first four characters.
    for (const Fit& f : fits) EXPECT_EQ(mdlGlobals::FitNumberText(f.text, 4), f.want) << f.text;

    pw::GridModel g;
    FillOverall(g, kThree);
    // A fixed time stamp makes the output the same on each run.
    const uint32_t when = 1735689600u + 3661u;
    const QByteArray b = mdlGlobals::PalmBytes(g, when);
    // 78 bytes of header, 3 x 8 of record list and 3 x 43 of records make 231.
    ASSERT_EQ(b.size(), 231);
    // The name field is 32 bytes: ten letters, a zero byte, twenty spaces and a last zero byte.
    QByteArray name("PWLiteFile", 10);
    name.append('\0');
    name.append(QByteArray(20, ' '));
    name.append('\0');
    EXPECT_EQ(b.left(32), name);
    EXPECT_EQ(U16(b, 32), 0u);
    EXPECT_EQ(U16(b, 34), 0u);
    EXPECT_EQ(U32(b, 36), when);
    EXPECT_EQ(U32(b, 40), when);
    for (int at = 44; at < 60; at += 4) EXPECT_EQ(U32(b, at), 0u) << at;
    EXPECT_EQ(b.mid(60, 4), "data");
    EXPECT_EQ(b.mid(64, 4), "PKW1");
    EXPECT_EQ(U32(b, 68), 0u);
    EXPECT_EQ(U32(b, 72), 0u);
    EXPECT_EQ(U16(b, 76), 3u);
    // The records follow the list without a gap: 78 + 3 x 8 = 102, then 43 bytes further each
    // time.
    const uint32_t offsets[3] = {102, 145, 188};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(U32(b, 78 + 8 * i), offsets[i]);
        EXPECT_EQ(U32(b, 82 + 8 * i), 0u);
    }
    // The lengths are given because the zero bytes would otherwise end the literals early. The
    // fields take 2 + 6 + 23 + 7 + 5 = 43 bytes; the name is cut to 22 characters and 123.45
    // becomes 123 with a space.
    const QByteArray first = QByteArray(" \0", 2) + QByteArray("RB12 \0", 6) +
                             QByteArray("Abcdefghij Klmnopqrst \0", 23) + QByteArray("AAA   \0", 7) +
                             QByteArray("123 \0", 5);
    EXPECT_EQ(b.mid(102, 43), first);
    const QByteArray second = QByteArray(" \0", 2) + QByteArray("QB1  \0", 6) +
                              QByteArray("Al Ab                 \0", 23) + QByteArray("BB    \0", 7) +
                              QByteArray("7   \0", 5);
    EXPECT_EQ(b.mid(145, 43), second);

    pw::GridModel empty;
    FillOverall(empty, {});
    const QByteArray none = mdlGlobals::PalmBytes(empty, when);
    // An empty list leaves the bare header, with no filler after it.
    EXPECT_EQ(none.size(), 78);
    EXPECT_EQ(U16(none, 76), 0u);
}

TEST_F(Exports, HandheldCommandsWriteTheOverallTab)
{
    StartUp();
    // This is a reference to the grid that the commands export, so filling it changes what they
    // write.
    pw::GridModel& overall = pool()->Pool(frmPlayers::kOverall);
    FillOverall(overall, kThree);

    const QString pwl = PathIn("lite.pwl");
    SaveWith(frame->mnuPWLiteFile, pwl);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"File Save Successful"}));
    EXPECT_EQ(pw::FileDialogs::Requests().last().filter, "Pickwright Lite Files (*.pwl)|*.pwl");
    EXPECT_EQ(FileBytes(pwl), mdlGlobals::PocketPCBytes(overall));

    const QString pdb = PathIn("lite.pdb");
    // Taken before the command runs, so the stamp in the file cannot be earlier; the check below
    // allows five seconds for a slow run.
    const QDateTime before = QDateTime::currentDateTime();
    SaveWith(frame->mnuPWLiteFilePalm, pdb);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"File Save Successful"}));
    EXPECT_EQ(pw::FileDialogs::Requests().last().filter, "Pickwright Lite Palm Files (*.pdb)|*.pdb");
    QByteArray b = FileBytes(pdb);
    ASSERT_EQ(b.size(), 231);
    // Seconds on the local clock since 1970.
    const qint64 local = before.toSecsSinceEpoch() + before.offsetFromUtc();
    EXPECT_EQ(U32(b, 36), U32(b, 40));
    EXPECT_GE(qint64(U32(b, 36)), local);
    EXPECT_LE(qint64(U32(b, 36)), local + 5);
    // The stamp is read back from the file and passed in again; the comparison covers the record
    // list and the records, from byte 78 to the end.
    EXPECT_EQ(b.mid(78), mdlGlobals::PalmBytes(overall, U32(b, 36)).mid(78));

    // Exported again with one player left: no trace of the longer file.
    FillOverall(overall, {kThree[1]});
    SaveWith(frame->mnuPWLiteFilePalm, pdb);
    // One list entry of 8 bytes and one record of 43: 129 bytes in place of the former 231.
    EXPECT_EQ(FileBytes(pdb).size(), 78 + 51);

    // Cancelled: nothing written, nothing shown.
    pw::Msg::ClearShown();
    // No path is queued for these two triggers, so both dialogs end as cancelled.
    frame->mnuPWLiteFile->trigger();
    frame->mnuPWLiteFilePalm->trigger();
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

}  // namespace
