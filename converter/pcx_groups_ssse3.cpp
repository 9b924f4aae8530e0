// The group decoder with the SSSE3 byte shuffle; this file alone is built
// for SSSE3, and it runs only where the processor has it.
#include <tmmintrin.h>

#include "pcx_groups_impl.h"

namespace {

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
constexpr auto kGatherLow = MakeGathers<8>();   // bytes 0-7 of the group
constexpr auto kGatherHigh = MakeGathers<9>();  // bytes 8-16

int KeepBytes(const unsigned char* g, unsigned kept, unsigned char* o) {
  const Gather& low = kGatherLow[kept & 0xFF];
  const Gather& high = kGatherHigh[kept >> 8];
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + 8));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                   _mm_shuffle_epi8(a, _mm_load_si128(reinterpret_cast<const __m128i*>(low.index))));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o + low.count),
                   _mm_shuffle_epi8(b, _mm_load_si128(reinterpret_cast<const __m128i*>(high.index))));
  return low.count + high.count;
}

}  // namespace

void DecodeGroupsSsse3(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end) {
  DecodeGroupsWith(KeepBytes, data, in, end, out, out_end);
}
