/*
 * Asks for a player by hand and passes the answer through three globals rather than a return
 * value. The constructor fills the lists from the open Player Pool and the NFL team table, Add
 * stores the fields and accepts, and each way of cancelling ends in reject, which empties the
 * name. ShowModal ties these together, and its caller reads the globals once it has returned.
 */
#include "draft/frmAddPlayer.h"

#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "core/StoredNames.h"
#include "draft/frmPlayers.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace {


}  // namespace

frmAddPlayer::frmAddPlayer(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmAddPlayer"));
    setWindowTitle(QStringLiteral("Manually Add Player"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Name:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtPlayerName = new QLineEdit(this);
    txtPlayerName->setObjectName(QStringLiteral("txtPlayerName"));
    Label2 = new QLabel(QStringLiteral("Position:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cboPos = new QComboBox(this);
    cboPos->setObjectName(QStringLiteral("cboPos"));
    cboPos->setEditable(false);
    Label3 = new QLabel(QStringLiteral("NFL Team:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    cboNFLTeam = new QComboBox(this);
    cboNFLTeam->setObjectName(QStringLiteral("cboNFLTeam"));
    cboNFLTeam->setEditable(false);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, 1, 2);
    fields->addWidget(txtPlayerName, 1, 0, 1, 2);
    fields->addWidget(Label2, 2, 0);
    fields->addWidget(Label3, 2, 1);
    fields->addWidget(cboPos, 3, 0);
    fields->addWidget(cboNFLTeam, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addSpacing(6);
    column->addLayout(buttons);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The load: each step goes on whatever the one before found.
    txtPlayerName->setText(mdlGlobals::ManualName);
    cboPos->clear();
    if (frmPlayers* pool = frmPlayers::instance(); pool && pool->tabPlayers) {
        // The loop stops short of tab kOverall, so that tab's caption is not offered as a
        // position. With no pool window open the list stays empty, and Add then stores an empty
        // position.
        const int tabs = std::min(pool->tabPlayers->TabCount(), frmPlayers::kOverall);
        for (int i = 0; i < tabs; ++i) {
            if (pool->tabPlayers->TabHiddenOf(i)) continue;
            const QString caption = pool->tabPlayers->TabCaptionOf(i);
            if (caption == QLatin1String("WR+TE")) {
                cboPos->addItem(QStringLiteral("WR"));
                cboPos->addItem(QStringLiteral("TE"));
            } else {
                cboPos->addItem(caption);
            }
        }
    }
    if (cboPos->count() > 0) cboPos->setCurrentIndex(0);
    QStringList teams;
    // The count is held to the size of the table, so a count that is negative or too large cannot
    // index outside it.
    const int count = std::clamp<int>(mdlGlobals::NFLTeamCount, 0, int(mdlGlobals::NFLTeams.size()));
    for (int i = 0; i < count; ++i) teams << mdlGlobals::NFLTeams[size_t(i)];
    // This sorts a copy, so a place in the combo box is not an index into NFLTeams; the choice is
    // therefore passed on as text.
    teams.sort(Qt::CaseInsensitive);
    cboNFLTeam->addItems(teams);
    if (cboNFLTeam->count() > 0) cboNFLTeam->setCurrentIndex(0);
}

frmAddPlayer::~frmAddPlayer()
{
}

void frmAddPlayer::cmdAdd_Click()
{
    // A name the league files cannot hold whole is said so; the player is
    // shown and drafted in the form the files keep.
    const QString typed = txtPlayerName->text().trimmed();
    // The three results must be stored before accept() ends the dialog. An empty name is accepted
    // too, and the caller takes it as a cancel.
    mdlGlobals::ManualName = mdlGlobals::KeepTypedName(QStringLiteral("player name"), typed);
    if (mdlGlobals::ManualName != typed) txtPlayerName->setText(mdlGlobals::ManualName);
    mdlGlobals::ManualPos = cboPos->currentText().trimmed();
    mdlGlobals::ManualTeam = cboNFLTeam->currentText().trimmed();
    accept();
}

void frmAddPlayer::cmdCancel_Click() { reject(); }

// Clears the name alone. ManualPos and ManualTeam keep what an earlier use left in them, so a
// caller has to test ManualName before using either.
void frmAddPlayer::reject()
{
    // Cancel, Escape and the window's close box all cancel.
    mdlGlobals::ManualName.clear();
    QDialog::reject();
}

void frmAddPlayer::ShowModal(QWidget* owner)
{
    // The dialog lives on the stack and is gone with its controls when this returns; the globals
    // are what remains of the input.
    frmAddPlayer w(owner);
    RunModal(w);
}

