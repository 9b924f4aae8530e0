// The group decoder, shared by the portable build and the one that uses the
// SSSE3 byte shuffle. Everything here has internal linkage: each of the two
// files compiles its own copy with its own instruction set.
//
// Why groups: decoding byte by byte, where the next byte is a pixel or a run
// byte depends on the byte before, a chain of dependent loads that makes a
// busy picture slow. Here the run bytes of a group are found at once, which
// of them are run bytes proper and which the values of a pair comes from a
// little carry arithmetic, and the bytes are then stored without a branch on
// their kind.
#pragma once
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pcx.h"

namespace {

constexpr unsigned char RUN_OF_ONE = RUN_FLAGS | 1;
constexpr int GROUP = 16;
constexpr int LOOKAHEAD = 1;   // bytes past a group that may be read
constexpr int RUN_STORE = 64;  // a run is stored as 64 copies, the surplus overwritten later

// Which bytes of a group are codes (literals or run bytes proper) rather
// than the values of pairs, from the group's run-flag bits and whether its
// first byte is the value of a pair begun before it; `value_follows` is then
// set for the next group. A run byte takes the byte after it as its value,
// as an escape character takes the next one in a string, and the same carry
// arithmetic finds them: in a row of run-flag bytes every other one is a
// run byte, counted from where the row starts.
inline unsigned FindCodes(unsigned runs, unsigned& value_follows) {
  constexpr unsigned EVEN_BITS = 0x5555;
  const unsigned run_bytes = runs & ~value_follows;
  const unsigned after_run = (run_bytes << 1) | value_follows;
  const unsigned odd_starts = run_bytes & ~EVEN_BITS & ~after_run;
  const unsigned sum = odd_starts + run_bytes;
  value_follows = (sum >> GROUP) & 1;
  const unsigned values = (EVEN_BITS ^ (sum << 1)) & after_run;
  return ~values & 0xFFFF;
}

// Bit i set where byte i of the group has both top bits (`runs`) or is
// exactly a run of one (`ones`).
inline void ClassifyGroup(const unsigned char* g, unsigned& runs, unsigned& ones) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g));
  const __m128i flags = _mm_set1_epi8(static_cast<char>(RUN_FLAGS));
  runs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(x, flags), flags)));
  ones = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(RUN_OF_ONE)))));
#else
  runs = ones = 0;
  for (int i = 0; i < GROUP; ++i) {
    runs |= static_cast<unsigned>((g[i] & RUN_FLAGS) == RUN_FLAGS) << i;
    ones |= static_cast<unsigned>(g[i] == RUN_OF_ONE) << i;
  }
#endif
}

// What a build brings of its own:
//   Bytes::Keep(g, codes, runs, o) stores the pixels of a group of literals
//     and runs of one, the byte of each code (the literal, or the byte after
//     a run byte, which may be the first of the next group), in order from o
//     on (it may store up to 32 bytes), and returns their number;
//   Bytes::Expand(g, codes, runs, o) stores the pixels of a group with runs
//     in it and returns their number (it may store up to 32 bytes), or -1
//     when it leaves the group to the loop below.
template <typename Bytes>
void DecodeGroupsWith(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end) {
  int pos = in;
  unsigned char* o = out;
  unsigned value_follows = 0;
  // Keep and Expand store at most 32 bytes and give at most 32 pixels; the
  // loop below needs room for the longest runs.
  while (pos + GROUP + LOOKAHEAD <= end && out_end - o >= 3 * GROUP) {
    const unsigned char* g = data + pos;
    unsigned runs, ones;
    ClassifyGroup(g, runs, ones);
    unsigned follows = value_follows;
    const unsigned codes = FindCodes(runs, follows);
    const unsigned run_codes = codes & runs;

    if ((run_codes & ~ones) == 0) {
      o += Bytes::Keep(g, codes, runs, o);
    } else if (const int stored = Bytes::Expand(g, codes, runs, o); stored >= 0) {
      o += stored;
    } else if (out_end - o >= GROUP * RUN_LENGTH + RUN_STORE) {
      for (unsigned c = codes; c != 0; c &= c - 1) {
        const int j = __builtin_ctz(c);
        const int is_run = static_cast<int>((runs >> j) & 1);
        const unsigned char value = g[j + is_run];
        // A run of none stores nothing.
        const int copies = is_run * (g[j] & RUN_LENGTH) + (1 - is_run);
        std::memset(o, value, RUN_STORE);
        o += copies;
      }
    } else {
      break;  // near the end of the image: the caller goes on step by step
    }
    value_follows = follows;
    pos += GROUP;
  }
  in = pos + static_cast<int>(value_follows);
  out = o;
}

}  // namespace
