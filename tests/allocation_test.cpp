// Nothing is allocated while the animation runs: every callback, in every
// camera mode, leaves the heap alone. The global operator new is replaced
// here to count allocations while a test asks it to; the double records
// nothing, so that only the program's own code can allocate.

#include "tests/scene_test.h"

#include "app/control_menu.h"
#include "app/window.h"
#include "scene/frame.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long allocations = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }

using Allocation = SceneTest;

TEST_F(Allocation, CallbacksAllocateNothing)
{
    gl.recording = false;
    counting = true;
    allocations = 0;
    for (int mode : {BodiesOnly, OrbitStill, OrbitMoving, FollowTeapot}) {
        handleMenuChoice(mode);
        reshapeWindow(640, 480);
        handleKey('a', 0, 0);
        for (int frame = 0; frame < 2000; ++frame) {
            drawFrame();
        }
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}
