// 16.16 fixed point and the half-degree angle tables shared by the editor and the viewer.
#pragma once
#include <cstdint>

// Signed 32-bit, 16 fraction bits: the integer part is the upper 16 bits.
using Fixedpoint = std::int32_t;

constexpr Fixedpoint FIXED_ONE = 65536;
constexpr int ANGLE_STEPS = 720;  // half a degree a step

constexpr Fixedpoint IntToFixed(int n) { return static_cast<Fixedpoint>(static_cast<std::uint32_t>(n) << 16); }
// The floor of the value, as the 16-bit whole number the programs keep.
constexpr std::int16_t FixedToInt(Fixedpoint f) { return static_cast<std::int16_t>(f >> 16); }

// Product rounded towards minus infinity; a result outside the range wraps.
Fixedpoint FixedMul(Fixedpoint m1, Fixedpoint m2);

// Quotient truncated towards zero. A divisor of 0 or a quotient outside the
// range has no true answer: the result is then saturated (INT32_MAX for a
// non-negative true quotient or 0/0, INT32_MIN for a negative one) and
// FixedDivFits() tells the caller beforehand.
Fixedpoint FixedDiv(Fixedpoint dividend, Fixedpoint divisor);
bool FixedDivFits(Fixedpoint dividend, Fixedpoint divisor);

extern Fixedpoint cosine[ANGLE_STEPS];
extern Fixedpoint sine[ANGLE_STEPS];

void CreateLookupTables();
// The viewer's name for the same routine.
inline void InitSinCosTables() { CreateLookupTables(); }
