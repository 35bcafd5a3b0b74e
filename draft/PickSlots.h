// The pick slots that are taken: a slot is taken when its pick label stands
// in the Draft Summary or in the Keeper List. Both lists are read once, so
// a walk over every slot of the draft costs one look-up per slot.
#pragma once

#include <vector>

namespace frmMain {

class TakenSlots {
public:
    // Reads the "Pick" columns of the Draft Summary and the Keeper List as
    // they stand now (either window may be missing).
    TakenSlots();
    // Round and pick counted from 1; a slot no label can name is never taken.
    bool Taken(int Round, int Pick) const;

private:
    std::vector<bool> taken_;  // 100 x 100: "RR.PP" names rounds and picks 0..99
};

}  // namespace frmMain
