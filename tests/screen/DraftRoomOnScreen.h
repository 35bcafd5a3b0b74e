#pragma once
// The draft room's windows on a real X screen: skipped elsewhere, message
// boxes answered by the test as on the offscreen platform.
#include "../ui/DraftRoomFixture.h"

#include "Screen.h"
#include "widgets/Seams.h"

namespace pwtest {

class DraftRoomOnScreen : public DraftRoom {
protected:
    void SetUp() override
    {
        if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
        pw::Seams::SetTestMode(true);
        DraftRoom::SetUp();
    }
};

}  // namespace pwtest
