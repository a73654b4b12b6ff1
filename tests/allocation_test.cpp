// Nothing is allocated while the animation runs: every callback, in every
// camera mode, leaves the heap alone. The global operator new counts
// allocations while a test asks it to (tests/counting_new.cpp); the double
// records nothing, so that only the program's own code can allocate.

#include "tests/scene_test.h"

#include "app/control_menu.h"
#include "app/window.h"
#include "scene/frame.h"

#include "tests/counting_new.h"
#include "tests/entries.h"

#include <cstdint>
#include <vector>

using Allocation = SceneTest;

TEST_F(Allocation, CallbacksAllocateNothing)
{
    gl.recording = false;
    const std::vector<std::int32_t> modes = cameraModes(); // allocated before counting starts
    countingNew.counting = true;
    countingNew.allocations = 0;
    for (const int mode : modes) {
        handleMenuChoice(mode);
        reshapeWindow(640, 480);
        handleKey('a', 0, 0);
        for (int frame = 0; frame < 2000; ++frame) {
            drawFrame();
        }
    }
    countingNew.counting = false;
    EXPECT_EQ(countingNew.allocations, 0);
}
