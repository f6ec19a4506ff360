/*
 * Checks how a FrameRange expands into image names and then into sprite frames. Names come from
 * the prefix and a zero-padded counter. Loading appends one list slot per name, even for a missing
 * image, and the list owns a reference to each frame until releaseAll gives them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FrameRange.h"
#include "data/GeneratedResources.h"

namespace {

struct NamesCase {
    FrameRange range;
    std::vector<std::string> names;
};

// After first and last come the step and the digit count, which default to 1 and 2. From 9 to 16
// in steps of 3 gives 9, 12 and 15, as 18 is past the end. A last below first, or a step of 0,
// gives an empty list.
const NamesCase NAMES_CASES[] = {
    {{"mouseRun", 1, 3}, {"mouseRun01.png", "mouseRun02.png", "mouseRun03.png"}},
    {{"shocked_", 1, 2, 1, 3}, {"shocked_001.png", "shocked_002.png"}},
    {{"play", 9, 16, 3, 1}, {"play9.png", "play12.png", "play15.png"}},
    {{"beAttack", 9, 10, 1, 1}, {"beAttack9.png", "beAttack10.png"}},
    {{"twine0_", 0, 0}, {"twine0_00.png"}},
    {{"none", 1, 0}, {}},
    {{"none", 0, 5, 0}, {}},
};

TEST(FrameRangeNames, NumbersRunFromFirstToLastZeroPadded) {
    for (const NamesCase& c : NAMES_CASES) {
        EXPECT_EQ(c.range.getNames(), c.names)
            << c.range.prefix << " " << c.range.first << ".." << c.range.last;
    }
}

class FrameRangeLoad : public GeneratedResources {};

// A missing image leaves a hole rather than shifting the frames after it.
TEST_F(FrameRangeLoad, MissingImageLeavesANullFrameAndALogLine) {
    std::vector<vh::SpriteFrame*> list;
    FrameRange{"mouseRun", 10, 12}.appendTo(list);

    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(showsImage(list[0], "mouseRun10.png"));
    EXPECT_TRUE(showsImage(list[1], "mouseRun11.png"));
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(countLogLines("FRAMES: [mouseRun12.png] not found"), 1);
    EXPECT_EQ(countLogLines("FRAMES: "), 1);

    // This count already includes the list's own reference. The extra retain adds one and
    // releaseAll takes one away, so the count must end where it began.
    const unsigned int held = list[0]->getReferenceCount();
    vh::SpriteFrame* kept = list[0];
    kept->retain();
    // The list still contains the null from the missing image, which releaseAll has to get past.
    FrameRange::releaseAll(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(kept->getReferenceCount(), held) << "releaseAll did not drop the list's reference";
    kept->release();
}

}  // namespace
