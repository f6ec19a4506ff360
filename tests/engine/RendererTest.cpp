/*
 * Checks the clip stack of the renderer through NullRenderer, so no drawing is involved. Each push
 * narrows the clip to its overlap with the one in force, each pop brings back the previous one,
 * and getClipRect() returns null when none is left. A pop too many is logged and otherwise
 * harmless to the stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vh/base/Log.h"
#include "vh/render/NullRenderer.h"

namespace vh {
namespace {

TEST(RendererTest, NestedClipsIntersectAndEachPopRestoresTheOneBefore) {
    struct Case {
        const char* name;
        std::vector<Rect> pushes;
        Rect innermost;
    };
    // In "three deep" the first two leave x 20..100 and y 0..50, and the third cuts that to x
    // 20..30 and y 10..50. A disjoint or negative push gives an empty clip, not the absence of
    // one.
    const Case cases[] = {
        {"one", {Rect(10, 20, 30, 40)}, Rect(10, 20, 30, 40)},
        {"inner inside outer", {Rect(0, 0, 100, 100), Rect(10, 10, 20, 20)}, Rect(10, 10, 20, 20)},
        {"overlapping", {Rect(0, 0, 50, 50), Rect(30, 40, 50, 50)}, Rect(30, 40, 20, 10)},
        {"outer inside inner", {Rect(10, 10, 20, 20), Rect(0, 0, 100, 100)}, Rect(10, 10, 20, 20)},
        {"disjoint", {Rect(0, 0, 10, 10), Rect(50, 60, 10, 10)}, Rect(50, 60, 0, 0)},
        {"three deep",
         {Rect(0, 0, 100, 100), Rect(20, 0, 100, 50), Rect(0, 10, 30, 100)},
         Rect(20, 10, 10, 40)},
        {"negative width", {Rect(10, 10, -5, 5)}, Rect(10, 10, 0, 5)},
    };
    for (const Case& c : cases) {
        NullRenderer renderer;
        std::vector<Rect> inForce;
        for (const Rect& push : c.pushes) {
            renderer.pushClipRect(push);
            ASSERT_NE(renderer.getClipRect(), nullptr) << c.name;
            // Stores a copy, since the clip in force changes with the next push.
            inForce.push_back(*renderer.getClipRect());
        }
        EXPECT_EQ(inForce.back(), c.innermost) << c.name;
        // Stops at 1 so that inForce[i - 1] stays valid; the pop after the loop removes the
        // outermost clip.
        for (size_t i = inForce.size() - 1; i > 0; --i) {
            renderer.popClipRect();
            ASSERT_NE(renderer.getClipRect(), nullptr) << c.name;
            EXPECT_EQ(*renderer.getClipRect(), inForce[i - 1]) << c.name;
        }
        renderer.popClipRect();
        EXPECT_EQ(renderer.getClipRect(), nullptr) << c.name;
    }
}

TEST(RendererTest, AnUnmatchedPopLogsAndLeavesNoClip) {
    std::vector<std::string> errors;
    Log::setSink([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::ERROR) {
            errors.push_back(line);
        }
    });
    NullRenderer renderer;
    renderer.pushClipRect(Rect(0, 0, 10, 10));
    renderer.popClipRect();
    renderer.popClipRect();
    Log::resetSink();
    EXPECT_EQ(renderer.getClipRect(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"RENDERER: popClipRect without a matching pushClipRect"});
}

}  // namespace
}  // namespace vh
