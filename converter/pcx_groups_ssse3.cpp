// The group decoder with the SSSE3 byte shuffle; this file alone is built
// for SSSE3, and it runs only where the processor has it.
#include <tmmintrin.h>

#include <array>

#include "pcx_groups_impl.h"

namespace {

using Vec = __m128i;

// Shuffles that gather the bytes of the set bits of an 8-bit mask to the
// front (zeros behind them), and the number of those bits. Small, so that
// they stay in the first-level cache beside the image being written.
constexpr auto GATHER = [] {
  std::array<std::array<unsigned char, 16>, 256> t{};
  for (int m = 0; m < 256; ++m) {
    int k = 0;
    for (int b = 0; b < 8; ++b)
      if ((m >> b) & 1) t[m][k++] = static_cast<unsigned char>(b);
    for (int r = k; r < 16; ++r) t[m][r] = 0x80;
  }
  return t;
}();
constexpr auto BIT_COUNT = [] {
  std::array<unsigned char, 256> t{};
  for (int m = 0; m < 256; ++m)
    for (int b = 0; b < 8; ++b) t[m] = static_cast<unsigned char>(t[m] + ((m >> b) & 1));
  return t;
}();
// Shuffles that move every byte m places up, zeros coming in.
constexpr auto SHIFT_UP = [] {
  std::array<std::array<unsigned char, 16>, 9> t{};
  for (int m = 0; m <= 8; ++m)
    for (int i = 0; i < 16; ++i) t[m][i] = i >= m ? static_cast<unsigned char>(i - m) : 0x80;
  return t;
}();

Vec Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
Vec Table(const std::array<unsigned char, 16>& index) {
  return _mm_loadu_si128(reinterpret_cast<const Vec*>(index.data()));
}
void Store(unsigned char* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }

// Lane j: the byte that code j stands for, the literal or the byte after the
// run byte; and whether it is a run byte.
Vec ByteOfEachCode(const unsigned char* g, Vec& is_run) {
  const Vec bytes = Load(g);
  const Vec flags = _mm_set1_epi8(static_cast<char>(RUN_FLAGS));
  is_run = _mm_cmpeq_epi8(_mm_and_si128(bytes, flags), flags);
  return _mm_or_si128(_mm_and_si128(is_run, Load(g + 1)), _mm_andnot_si128(is_run, bytes));
}

// The lanes of `v` at the codes' places, in order, in one vector.
Vec GatherCodes(Vec v, unsigned codes) {
  const unsigned low = codes & 0xFF, high = codes >> 8;
  const Vec front = _mm_shuffle_epi8(v, Table(GATHER[low]));
  const Vec back =
      _mm_shuffle_epi8(_mm_shuffle_epi8(_mm_srli_si128(v, 8), Table(GATHER[high])), Table(SHIFT_UP[BIT_COUNT[low]]));
  return _mm_or_si128(front, back);
}

struct Ssse3Bytes {
  static int Keep(const unsigned char* g, unsigned codes, unsigned, unsigned char* o) {
    Vec is_run;
    const Vec v = ByteOfEachCode(g, is_run);
    const unsigned low = codes & 0xFF, high = codes >> 8;
    Store(o, _mm_shuffle_epi8(v, Table(GATHER[low])));
    Store(o + BIT_COUNT[low], _mm_shuffle_epi8(_mm_srli_si128(v, 8), Table(GATHER[high])));
    return BIT_COUNT[low] + BIT_COUNT[high];
  }

  // A group of short runs, as most of a dithered picture is: each code's
  // value and copies are gathered into code order, the running sum of the
  // copies says where each code's pixels end, and one shuffle per 16 pixels
  // puts every value in its place. Groups of more than 32 pixels are left
  // to the loop.
  static int Expand(const unsigned char* g, unsigned codes, unsigned, unsigned char* o) {
    Vec is_run;
    const Vec values = GatherCodes(ByteOfEachCode(g, is_run), codes);
    const Vec bytes = Load(g);
    const Vec copies_here = _mm_or_si128(_mm_and_si128(is_run, _mm_and_si128(bytes, _mm_set1_epi8(RUN_LENGTH))),
                                         _mm_andnot_si128(is_run, _mm_set1_epi8(1)));
    const Vec copies = GatherCodes(copies_here, codes);

    // ends[c]: pixels up to and including code c (saturating, so that a
    // long run cannot wrap below 32).
    Vec ends = copies;
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 1));
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 2));
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 4));
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 8));
    const int total = _mm_extract_epi16(ends, 7) >> 8;
    if (total > 2 * GROUP) return -1;

    // Pixel k shows the value of the first code whose end lies beyond k;
    // the ends rise, so a binary search over the 16 codes finds it.
    const Vec first = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Vec second = _mm_add_epi8(first, _mm_set1_epi8(GROUP));
    Vec code_first = _mm_setzero_si128(), code_second = _mm_setzero_si128();
    for (int step = GROUP / 2; step >= 1; step /= 2) {
      const Vec s = _mm_set1_epi8(static_cast<char>(step));
      const Vec probe = _mm_set1_epi8(static_cast<char>(step - 1));
      const Vec end_first = _mm_shuffle_epi8(ends, _mm_add_epi8(code_first, probe));
      const Vec end_second = _mm_shuffle_epi8(ends, _mm_add_epi8(code_second, probe));
      code_first = _mm_add_epi8(code_first, _mm_andnot_si128(_mm_cmpgt_epi8(end_first, first), s));
      code_second = _mm_add_epi8(code_second, _mm_andnot_si128(_mm_cmpgt_epi8(end_second, second), s));
    }
    Store(o, _mm_shuffle_epi8(values, code_first));
    Store(o + GROUP, _mm_shuffle_epi8(values, code_second));
    return total;
  }
};

}  // namespace

void DecodeGroupsSsse3(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end) {
  DecodeGroupsWith<Ssse3Bytes>(data, in, end, out, out_end);
}
