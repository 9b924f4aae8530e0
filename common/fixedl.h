// 16.16 fixed point and the half-degree angle tables shared by the editor and
// the viewer, for C and C++ programs alike (the routines have C linkage).
#pragma once
#include <stdint.h>

#ifdef __cplusplus
#define FIXEDL_INLINE constexpr
extern "C" {
#else
#include <stdbool.h>
#define FIXEDL_INLINE static inline
#endif

// Signed 32-bit, 16 fraction bits: the integer part is the upper 16 bits.
typedef int32_t Fixedpoint;

enum {
  FIXED_ONE = 65536,
  ANGLE_STEPS = 720  // half a degree a step
};

FIXEDL_INLINE Fixedpoint IntToFixed(int n) { return (Fixedpoint)((uint32_t)n << 16); }
// The floor of the value, as the 16-bit whole number the programs keep.
FIXEDL_INLINE int16_t FixedToInt(Fixedpoint f) { return (int16_t)(f >> 16); }
#undef FIXEDL_INLINE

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

void CreateLookupTables(void);
// The viewer's name for the same routine.
static inline void InitSinCosTables(void) { CreateLookupTables(); }

#ifdef __cplusplus
}  // extern "C"
#endif
