// Names with characters the settings and league files cannot hold (they keep
// one 8-bit code page): typed into the Setup grid's team names or the Manually
// Add Player dialog, drafted from the Keeper List, or read from a VBD import.
// The program says which characters cannot be kept and what will be, before
// the name is kept, and from then on shows what the files hold: the session,
// Pickwright.ini and a league saved and opened again all agree.
#include "DraftRoomFixture.h"

#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Settings.h"
#include "draft/frmAddPlayer.h"
#include "XlsFixture.h"

namespace {

using pwtest::DraftRoom;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An edit ends on the next turn of the event loop, and the cells it changed
// are shown on the one after.
void Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Types text into the widget (by default the focused one), one key per
// character, as a keyboard layout that has the characters sends them
// (QTest::keyClicks knows only Latin-1).
void TypeText(const QString& text, QWidget* to = nullptr)
{
    for (QChar ch : text) {
        QWidget* target = to ? to : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

void Key(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
    Settle();
}

void ClickCell(pw::Grid* g, int col, int row)
{
    QTableView* v = g->ViewForCell(col, row);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
    g->setFocus();
    Settle();
}

class StoredNames : public DraftRoom {
protected:
    void TearDown() override
    {
        frmAddPlayer::SetModalDriver(nullptr);
        DraftRoom::TearDown();
    }

    // File > Setup: team names typed into the Team Names grid, each ended
    // with Enter and then left by a click on the next team's name (the last
    // one left open to OK), and OK.
    void TypeTeamNames(const QList<QPair<int, QString>>& names)
    {
        frmSetup::SetModalDriver([&names](frmSetup& w) {
            w.activateWindow();
            QTest::mouseClick(w.tabSetup, Qt::LeftButton, {}, w.tabSetup->TabRect(frmSetup::kPageTeamNames).center());
            Settle();
            for (const auto& [team, name] : names) {
                ClickCell(w.gridTeamNames, 3, team + 2);
                TypeText(name);
                Key(Qt::Key_Return);
                if (team != names.last().first) ClickCell(w.gridTeamNames, 3, team + 3);
            }
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            Settle();
        });
        frame->mnuSetup->trigger();
        frmSetup::SetModalDriver(nullptr);
    }

    // "Manually &Add Player": the name typed into the dialog's empty name box, "&Add".
    void AddByHand(const QString& name)
    {
        pool()->txtLookupName->clear();
        frmAddPlayer::SetModalDriver([&name](frmAddPlayer& d) {
            TypeText(name, d.txtPlayerName);
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        });
        QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
        frmAddPlayer::SetModalDriver(nullptr);
    }

    void Save(const QString& path)
    {
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuSaveDraft->trigger();
    }
    void Open(const QString& path, int item)
    {
        pw::Msg::SetNextAnswers({true});  // "This will reset everything!" when asked
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuFileOpen[size_t(item)]->trigger();
        frame->tmrReadExcel.Fire();
    }

    QStringList RosterNames(int team)
    {
        QStringList out;
        pw::GridModel& r = teams()->Roster(team);
        for (int row = 1; row <= r.GridRowCount(); ++row) out << r.GridGetText(frmTeams::kColPlayer, row);
        return out;
    }
};

TEST_F(StoredNames, TeamNamesTypedInSetupAreShownAsThePickwrightIniKeepsThem)
{
    StartWithDefaultPool();
    pw::Msg::ClearShown();
    TypeTeamNames({{4, U("Команда")}, {6, U("Señor € Œuvre")}, {5, U("Łódź Dragons")}});

    // Each name the files cannot hold is named with its characters and the
    // form kept, before it is kept (when its cell is left, or on OK); a name
    // they can hold passes in silence.
    EXPECT_EQ(pw::Msg::Shown(),
              QStringList({U("The league files cannot hold the characters К, о, м, а, н, д of the team name "
                             "\"Команда\".\n\nThe team name is kept as the files will store it: \"???????\"."),
                           U("The league files cannot hold the characters Ł, ź of the team name \"Łódź Dragons\"."
                             "\n\nThe team name is kept as the files will store it: \"?ód? Dragons\".")}));
    EXPECT_EQ(mdlGlobals::Setup.TeamNames[3], U("???????"));
    EXPECT_EQ(mdlGlobals::Setup.TeamNames[4], U("?ód? Dragons"));
    EXPECT_EQ(mdlGlobals::Setup.TeamNames[5], U("Señor € Œuvre"));
    // What the windows show is what the settings file holds.
    EXPECT_EQ(teams()->TabTeams->TabCaptionOf(3), U("???????"));
    EXPECT_EQ(status->cboMoveTo->itemText(4), U("?ód? Dragons"));
    SetupData back = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFile(back));
    for (int t = 0; t < mdlGlobals::Setup.NumTeams; ++t)
        EXPECT_EQ(back.TeamNames[size_t(t)], mdlGlobals::Setup.TeamNames[size_t(t)]) << t;

    // Setup opened again shows the stored form and asks nothing more.
    pw::Msg::ClearShown();
    QString shown;
    frmSetup::SetModalDriver([&shown](frmSetup& w) {
        shown = w.gridTeamNames->model().GridGetText(3, 6);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    frame->mnuSetup->trigger();
    frmSetup::SetModalDriver(nullptr);
    EXPECT_EQ(shown, U("???????"));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('|').toStdString();
}

TEST_F(StoredNames, AHandAddedPlayerDraftedFromTheKeeperListOpensAgainAsShown)
{
    StartWithDefaultPool();
    TypeTeamNames({{4, U("Команда")}});
    pw::Msg::ClearShown();
    AddByHand(U("  Ни Хао  "));
    EXPECT_EQ(pw::Msg::Shown(),
              QStringList({U("The league files cannot hold the characters Н, и, Х, а, о of the player name "
                             "\"Ни Хао\".\n\nThe player name is kept as the files will store it: \"?? ???\".")}));
    EXPECT_EQ(mdlGlobals::ManualName, U("?? ???"));
    EXPECT_EQ(status->lblName->text(), U("?? ???"));
    EXPECT_EQ(keepers()->lblName->text(), U("?? ???"));
    ASSERT_TRUE(keepers()->ManFlag);

    // The Keeper List's "&Add Player" drafts him to team 4 at the current pick.
    status->cboMoveTo->setCurrentIndex(3);
    frame->mnuView[5]->trigger();
    QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    ASSERT_EQ(RosterNames(3), QStringList({U("?? ???")}));
    pw::GridModel& s = summary()->Summary();
    ASSERT_EQ(s.GridRowCount(), 1);
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColPlayer, 1), U("?? ???"));
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColSelectedBy, 1), U("???????"));

    // A name that fits asks nothing and is kept as typed.
    pw::Msg::ClearShown();
    AddByHand(U("Zoë Ångström"));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    EXPECT_EQ(status->lblName->text(), U("Zoë Ångström"));

    // Saved and opened again, the league shows what the session showed.
    const QString path = PathIn("names.pwf");
    Save(path);
    Open(path, 0);
    EXPECT_EQ(RosterNames(3), QStringList({U("?? ???")}));
    EXPECT_EQ(mdlGlobals::Setup.TeamNames[3], U("???????"));
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColSelectedBy, 1), U("???????"));
}

TEST_F(StoredNames, AVbdImportSaysHowManyNamesItChanged)
{
    StartUp();
    // Players with names and a team beyond the code page, in a UTF-8 text
    // file (its byte order mark says so) and in a spreadsheet.
    struct Line {
        const char *pos, *player, *team;
    };
    const Line lines[] = {{"RB", "Ни Хао", "ŁÓD"},
                          {"QB", "Quinn Arm", "BBB"},
                          {"WR", "Zoë Ångström", "ŁÓD"},
                          {"TE", "Łukasz Żak", "BBB"}};
    QByteArray text = "\xEF\xBB\xBFRank,Pos,Player,Team,Points,VBD\r\n";
    pwtest::XlsBuilder book;
    const int in = book.AddSheet(QStringLiteral("Input"));
    const int a = mdlGlobals::PosTable[frmPlayers::kOverall].SheetCol;
    for (int i = 0; i < 4; ++i) {
        text += QStringLiteral("%1,%2,%3,%4,100,10\r\n").arg(i + 1).arg(lines[i].pos, U(lines[i].player),
                                                                        U(lines[i].team)).toUtf8();
        book.Text(in, 3 + i, a, QString::fromLatin1(lines[i].pos));
        book.Text(in, 3 + i, a + 1, U(lines[i].player));
        book.Text(in, 3 + i, a + 2, U(lines[i].team));
        book.Number(in, 3 + i, a + 3, 100);
        book.Number(in, 3 + i, a + 4, 10);
    }
    struct Kind {
        const char* file;
        int item;
        QByteArray bytes;
    };
    const Kind kinds[] = {{"vbd.txt", 2, text}, {"vbd.xls", 1, book.File()}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.file);
        const QString path = PathIn(QString::fromLatin1(k.file));
        WriteBytes(path, k.bytes);
        pw::Msg::ClearShown();
        Open(path, k.item);
        QStringList shown = pw::Msg::Shown();
        shown.removeAll(QStringLiteral("Are you sure you want to read in new file?\n\nThis will reset everything!"));
        // Two player names and one NFL team (however many players it has).
        EXPECT_EQ(shown, QStringList({U("3 names in this file hold the characters Н, и, Х, а, о, Ł, Ż, which the "
                                        "league files cannot hold.\n\nThey were imported as the files will store "
                                        "them, with \"?\" in place of each such character (\"Ни Хао\" as \"?? ???\").")}));
        QStringList rows;
        pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
        for (int r = 1; r <= ov.GridRowCount(); ++r)
            rows << ov.GridGetText(frmPlayers::kColPlayer, r) + " | " + ov.GridGetText(frmPlayers::kColTeam, r);
        EXPECT_EQ(rows, QStringList({U("?? ??? | ?ÓD"), U("Quinn Arm | BBB"), U("Zoë Ångström | ?ÓD"),
                                     U("?ukasz ?ak | BBB")}));
        EXPECT_EQ(mdlGlobals::NFLTeams[0], U("?ÓD"));
    }

    // A file whose names all fit says nothing.
    const QString path = PathIn("fits.txt");
    WriteBytes(path, U("1,RB,Zoë Ångström,AAA,301.5,88.25\r\n").toUtf8().prepend("\xEF\xBB\xBF"));
    pw::Msg::ClearShown();
    Open(path, 2);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Are you sure you want to read in new file?\n\nThis will reset everything!"}));
    EXPECT_EQ(pool()->Pool(frmPlayers::kOverall).GridGetText(frmPlayers::kColPlayer, 1), U("Zoë Ångström"));
}

}  // namespace
