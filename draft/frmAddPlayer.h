// "Manually Add Player": asks for the name, position and NFL team of a player
// who is not in the Player Pool. Its result is left in mdlGlobals::ManualName,
// ManualPos and ManualTeam; an empty ManualName means the dialog was
// cancelled (Cancel, an empty name, or the window closed by its frame).
#pragma once

#include <functional>

#include "widgets/ModalWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddPlayer : public pw::ModalWindow<frmAddPlayer> {
    Q_OBJECT
public:
    // The window's load: the name from ManualName, the positions the Player
    // Pool shows (its tab captions, "WR+TE" as the two items "WR" and "TE"),
    // the NFL teams sorted, the first item of each list selected.
    explicit frmAddPlayer(QWidget* parent = nullptr);
    ~frmAddPlayer() override;

    // Shows the dialog modally and returns once it has closed.
    static void ShowModal(QWidget* owner);

    // --- controls ----------------------------------------------------------------------
    QLabel* Label1 = nullptr;  // "Name:"
    QLineEdit* txtPlayerName = nullptr;
    QLabel* Label2 = nullptr;  // "Position:"
    QComboBox* cboPos = nullptr;
    QLabel* Label3 = nullptr;  // "NFL Team:"
    QComboBox* cboNFLTeam = nullptr;
    QPushButton* cmdAdd = nullptr;     // "&Add"
    QPushButton* cmdCancel = nullptr;  // "&Cancel"

protected:
    void reject() override;

private:
    void cmdAdd_Click();
    void cmdCancel_Click();
};
