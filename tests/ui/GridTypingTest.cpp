// Values typed into every editable grid and box of the program with Tab,
// Shift+Tab, Enter and the arrow keys stand where they were typed (see
// GridTyping.h; tests/screen runs the same on a real X server).
#include "GridTyping.h"

namespace {

class GridTypingTest : public pwtest::GridTyping {};

TEST_F(GridTypingTest, TabAfterAnEditMovesOneCell) { TabAfterAnEditMovesOneCell(); }

TEST_F(GridTypingTest, ArrowKeysEndAnEditBegunByTyping) { ArrowKeysEndAnEditBegunByTyping(); }

TEST_P(GridTypingTest, EachValueStandsWhereItWasTyped) { RunCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryEditableGrid, GridTypingTest, ::testing::ValuesIn(pwtest::TypingCases()),
                         [](const testing::TestParamInfo<pwtest::TypingCase>& info) { return info.param.name; });

}  // namespace
