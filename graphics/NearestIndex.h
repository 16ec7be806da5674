// The nearest-neighbour index rule shared by ScaleBlit and the mask decoder
// (private to graphics/).
#pragma once

#include <cstdint>
#include <vector>

namespace zav {

// Source positions for destination positions [first, last) of a span of
// `dstSize` taken from `srcSize` source positions starting at `srcStart`:
// srcStart + trunc(0.5 + srcSize * j / dstSize) in floating point, kept
// inside the source span (the rule reaches srcStart + srcSize when enlarging
// by 2 or more) and inside [0, limit).
std::vector<int> NearestIndices(int64_t first, int64_t last, int64_t dstSize, int64_t srcStart, int64_t srcSize,
                                int limit);

} // namespace zav
