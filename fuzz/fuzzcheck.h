// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// A property that must hold for every input: a violation is a finding, reported like a crash.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

// Any double, NaN and infinities included: 64 bits taken as the value's bit pattern.
inline double anyDouble(FuzzedDataProvider& in)
{
    const uint64_t bits = in.ConsumeIntegral<uint64_t>();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Up to `n` bytes from the front of the input (fewer when it runs out), as a byte array.
inline QByteArray consumeBytes(FuzzedDataProvider& in, size_t n)
{
    const std::vector<char> bytes = in.ConsumeBytes<char>(n);
    return QByteArray(bytes.data(), int(bytes.size()));
}
