/*
 * Turns the pick labels of the two lists into a table of flags, one for each round and pick. It is
 * a snapshot: a pick added or removed afterwards shows up only in a newly built object.
 */
#include "draft/PickSlots.h"

#include <QStringList>

#include "draft/DraftGrids.h"
#include "draft/frmDraftSummary.h"
#include "teams/frmKeeperList.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"

namespace frmMain {

namespace {
constexpr int kSide = 100;
}

TakenSlots::TakenSlots() : taken_(size_t(kSide * kSide), false)
{
    // A label is "RR.PP": two digits, a point, two digits.
    auto mark = [this](const pw::GridModel& list, int col) {
        QString read;
        for (int row = 1; row <= list.GridRowCount(); ++row) {
            const QString& l = list.ReadText(col, row, read);
            if (l.size() != 5 || l[2] != QLatin1Char('.')) continue;
            bool digits = true;
            for (int i : {0, 1, 3, 4}) digits = digits && l[i] >= QLatin1Char('0') && l[i] <= QLatin1Char('9');
            if (!digits) continue;
            const int r = (l[0].unicode() - '0') * 10 + (l[1].unicode() - '0');
            const int p = (l[3].unicode() - '0') * 10 + (l[4].unicode() - '0');
            // Label "03.07" gives r = 3 and p = 7, so entry 307; two digits each keep the index at
            // 9999 or below.
            taken_[size_t(r * kSide + p)] = true;
        }
    };
    if (const pw::GridModel* summary = pw::SummaryGrid()) mark(*summary, frmDraftSummary::kColPick);
    if (const pw::GridModel* keepers = pw::KeeperGrid()) mark(*keepers, frmKeeperList::kColPick);
}

bool TakenSlots::Taken(int Round, int Pick) const
{
    // Without the range test, round 2, pick 100 would read entry 300, which is round 3, pick 0.
    return Round >= 0 && Round < kSide && Pick >= 0 && Pick < kSide && taken_[size_t(Round * kSide + Pick)];
}

}  // namespace frmMain
