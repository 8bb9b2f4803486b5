// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Elementary functions that give the same bits on every machine the program runs on.
//
// The C library's sin, cos, exp and log are accurate but not reproducible: they differ in the
// last bit between Linux and Windows, and on Linux between processors (the library picks a
// variant with fused multiply-add where the processor has one). The equalizer's coefficients
// are truncated from such values and the fit's search branches on them, so a last bit decided
// which bands a fit chose. These are built from additions, multiplications, divisions and exact
// scalings by powers of two only, compiled without contraction into fused multiply-adds, so the
// result depends on the argument alone. Accuracy: within one to three units in the last place
// (sin and cos for |x| below 10^5; beyond, still reproducible but less accurate).
namespace portable
{

double exp(double x);
double log(double x);
double log10(double x);
double log2(double x);
double sin(double x);
double cos(double x);
// 10^x, for decibel conversions.
double pow10(double x);

// out[i] = log(x[i]) for n values (in place when out == x): the same bits as log, without a call
// per value.
void log(const double* x, double* out, std::size_t n);

} // namespace portable
