#pragma once

#include <cstddef>
#include <cstdint>

// The window icon in _NET_WM_ICON's layout: for each size, its width, its
// height and its pixels as 0xAARRGGBB, row by row. Generated from the
// desktop icons at build time.
extern const std::uint32_t iconWords[];
extern const std::size_t iconWordCount;
