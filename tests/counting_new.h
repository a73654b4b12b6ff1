#pragma once

// The test binary's replacement of the global operator new counts the
// allocations made while counting is on.
struct CountingNew {
    bool counting = false;
    long allocations = 0;
};

extern CountingNew countingNew;
