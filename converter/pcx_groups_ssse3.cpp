// The group decoder with the SSSE3 byte shuffle; this file alone is built
// for SSSE3, and it runs only where the processor has it.
#include <tmmintrin.h>

#include <array>

#include "pcx_groups_impl.h"

namespace {

using Vec = __m128i;

// A shuffle that gathers the bytes of the set bits of an N-bit mask to the
// front, and their number.
struct Gather {
  alignas(16) unsigned char index[16];
  int count;
};
template <int N>
constexpr std::array<Gather, (1 << N)> MakeGathers() {
  std::array<Gather, (1 << N)> t{};
  for (int m = 0; m < (1 << N); ++m) {
    int k = 0;
    for (int b = 0; b < N; ++b)
      if ((m >> b) & 1) t[m].index[k++] = static_cast<unsigned char>(b);
    for (int r = k; r < 16; ++r) t[m].index[r] = 0x80;  // a zero byte
    t[m].count = k;
  }
  return t;
}
constexpr auto kGatherLow = MakeGathers<8>();   // bytes 0-7 of a vector
constexpr auto kGatherHigh = MakeGathers<9>();  // bytes 0-8 of a vector

// Shuffles that move every byte m places up, zeros coming in.
struct Shift {
  alignas(16) unsigned char index[16];
};
constexpr std::array<Shift, 17> kShiftUp = [] {
  std::array<Shift, 17> t{};
  for (int m = 0; m <= 16; ++m)
    for (int i = 0; i < 16; ++i) t[m].index[i] = i >= m ? static_cast<unsigned char>(i - m) : 0x80;
  return t;
}();

Vec Load(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
Vec Table(const unsigned char* index) { return _mm_load_si128(reinterpret_cast<const Vec*>(index)); }

// The bytes of `low` picked by the mask's low 8 bits, then those of `high`
// picked by the bits above them, in one vector.
template <const auto& kHighTable>
Vec GatherBoth(Vec low, Vec high, unsigned mask) {
  const Gather& a = kGatherLow[mask & 0xFF];
  const Gather& b = kHighTable[mask >> 8];
  const Vec front = _mm_shuffle_epi8(low, Table(a.index));
  const Vec back = _mm_shuffle_epi8(_mm_shuffle_epi8(high, Table(b.index)), Table(kShiftUp[a.count].index));
  return _mm_or_si128(front, back);
}

struct Ssse3Bytes {
  static int Keep(const unsigned char* g, unsigned kept, unsigned char* o) {
    const Gather& low = kGatherLow[kept & 0xFF];
    const Gather& high = kGatherHigh[kept >> 8];
    _mm_storeu_si128(reinterpret_cast<Vec*>(o), _mm_shuffle_epi8(Load(g), Table(low.index)));
    _mm_storeu_si128(reinterpret_cast<Vec*>(o + low.count), _mm_shuffle_epi8(Load(g + 8), Table(high.index)));
    return low.count + high.count;
  }

  // A group of short runs, as most of a dithered picture is: each code's
  // value and copies are gathered into code order, the running sum of the
  // copies says where each code's pixels end, and one shuffle per 16 pixels
  // puts every value in its place. Groups of more than 32 pixels are left
  // to the loop.
  static int Expand(const unsigned char* g, unsigned codes, unsigned runs, unsigned char* o) {
    const Vec bytes = Load(g);
    const Vec flags = _mm_set1_epi8(static_cast<char>(RUN_FLAGS));
    const Vec is_run = _mm_cmpeq_epi8(_mm_and_si128(bytes, flags), flags);
    const Vec copies_here = _mm_or_si128(_mm_and_si128(is_run, _mm_and_si128(bytes, _mm_set1_epi8(RUN_LENGTH))),
                                         _mm_andnot_si128(is_run, _mm_set1_epi8(1)));
    const Vec copies = GatherBoth<kGatherLow>(copies_here, _mm_srli_si128(copies_here, 8), codes);
    const unsigned run_codes = codes & runs;
    const Vec values = GatherBoth<kGatherHigh>(bytes, Load(g + 8), (codes & ~run_codes) | run_codes << 1);

    // ends[c]: pixels up to and including code c (saturating, so that a
    // long run cannot wrap below 32).
    Vec ends = copies;
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 1));
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 2));
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 4));
    ends = _mm_adds_epu8(ends, _mm_slli_si128(ends, 8));
    const int total = _mm_extract_epi16(ends, 7) >> 8;
    if (total > 2 * kGroup) return -1;

    // Pixel k shows the value of the first code whose end lies beyond k;
    // the ends rise, so a binary search over the 16 codes finds it.
    const Vec first = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Vec second = _mm_add_epi8(first, _mm_set1_epi8(kGroup));
    Vec code_first = _mm_setzero_si128(), code_second = _mm_setzero_si128();
    for (int step = kGroup / 2; step >= 1; step /= 2) {
      const Vec s = _mm_set1_epi8(static_cast<char>(step));
      const Vec probe = _mm_set1_epi8(static_cast<char>(step - 1));
      const Vec end_first = _mm_shuffle_epi8(ends, _mm_add_epi8(code_first, probe));
      const Vec end_second = _mm_shuffle_epi8(ends, _mm_add_epi8(code_second, probe));
      code_first = _mm_add_epi8(code_first, _mm_andnot_si128(_mm_cmpgt_epi8(end_first, first), s));
      code_second = _mm_add_epi8(code_second, _mm_andnot_si128(_mm_cmpgt_epi8(end_second, second), s));
    }
    _mm_storeu_si128(reinterpret_cast<Vec*>(o), _mm_shuffle_epi8(values, code_first));
    _mm_storeu_si128(reinterpret_cast<Vec*>(o + kGroup), _mm_shuffle_epi8(values, code_second));
    return total;
  }
};

}  // namespace

void DecodeGroupsSsse3(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end) {
  DecodeGroupsWith<Ssse3Bytes>(data, in, end, out, out_end);
}
