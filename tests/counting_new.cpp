// The replaced global operator new and delete, in a file of their own: where
// GCC sees them beside code that news and deletes, it inlines them there and
// then warns (-Wmismatched-new-delete) that free() meets a pointer from new.

#include "tests/counting_new.h"

#include <cstdlib>
#include <new>

CountingNew countingNew;

void* operator new(std::size_t size)
{
    if (countingNew.counting) {
        ++countingNew.allocations;
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
