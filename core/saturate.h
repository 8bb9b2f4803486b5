// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Double to integer by truncation toward zero, limited to [lo, hi], without the undefined
// behaviour of a plain cast: NaN gives 0 (or the limit nearest to it) and values beyond
// the limits, infinities included, give the nearest limit. Every value the controls can
// hold lies inside the limits, so for them this is the plain truncating conversion.
inline int32_t saturatingTrunc(
    double v, int32_t lo = std::numeric_limits<int32_t>::min(), int32_t hi = std::numeric_limits<int32_t>::max())
{
    if (std::isnan(v))
        return std::clamp(int32_t(0), lo, hi);
    if (v <= double(lo))
        return lo;
    if (v >= double(hi))
        return hi;
    return static_cast<int32_t>(v);
}
