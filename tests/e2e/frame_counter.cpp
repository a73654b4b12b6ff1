// Counts the frames a GLUT program draws, without touching the program:
// preloaded (LD_PRELOAD), it stands in for glutSwapBuffers, passes each call
// on to GLUT's own, and keeps the count in the first 8 bytes of the file that
// ORBITKA_FRAME_COUNTER names, mapped into memory so that another process can
// read it at any time.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

using SwapBuffers = void (*)();

std::atomic<std::uint64_t>* counter = nullptr;
SwapBuffers realSwapBuffers = nullptr;

__attribute__((constructor)) void mapCounter()
{
    const char* path = std::getenv("ORBITKA_FRAME_COUNTER");
    if (path == nullptr) {
        return;
    }
    const int fd = open(path, O_RDWR | O_CREAT, 0600);
    if (fd < 0) {
        return;
    }
    if (ftruncate(fd, sizeof(std::uint64_t)) == 0) {
        void* mapped = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (mapped != MAP_FAILED) {
            counter = static_cast<std::atomic<std::uint64_t>*>(mapped);
        }
    }
    close(fd);
}

} // namespace

extern "C" void glutSwapBuffers()
{
    if (realSwapBuffers == nullptr) {
        realSwapBuffers = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    }
    realSwapBuffers();
    if (counter != nullptr) {
        counter->fetch_add(1, std::memory_order_relaxed);
    }
}
