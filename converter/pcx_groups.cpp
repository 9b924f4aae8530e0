#include "pcx_groups.h"

#include "pcx_groups_impl.h"

#if defined(CONVERTER_HAVE_SSSE3_GROUPS)
#include <sys/platform/x86.h>
#endif

namespace {

struct PortableBytes {
  // Every byte is stored; the kept ones advance the output.
  static int Keep(const unsigned char* g, unsigned codes, unsigned runs, unsigned char* o) {
    const unsigned run_codes = codes & runs;
    // A run byte passes its mark to the value after it: C1 05 07 has codes 101, runs 001, so kept
    // is 110 and 05, 07 stay.
    const unsigned kept = (codes & ~run_codes) | run_codes << 1;
    int k = 0;
    // Goes one past the group, since a run byte at 15 has its value at 16.
    for (int j = 0; j <= GROUP; ++j) {
      o[k] = g[j];
      k += static_cast<int>((kept >> j) & 1);
    }
    return k;
  }
  // Always declines, so groups with other run lengths take the shared loop.
  static int Expand(const unsigned char*, unsigned, unsigned, unsigned char*) { return -1; }
};

}  // namespace

void DecodeGroupsPortable(const unsigned char* data, int& in, int end, unsigned char*& out,
                          const unsigned char* out_end) {
  DecodeGroupsWith<PortableBytes>(data, in, end, out, out_end);
}

#if defined(CONVERTER_HAVE_SSSE3_GROUPS)
void DecodeGroupsSsse3(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end);

void DecodeGroups(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end) {
  // The C library's own record of the processor: the compiler's would ask
  // the processor again at every start, which a virtual machine makes slow.
  if (CPU_FEATURE_ACTIVE(SSSE3))
    DecodeGroupsSsse3(data, in, end, out, out_end);
  else
    DecodeGroupsPortable(data, in, end, out, out_end);
}
#else
void DecodeGroups(const unsigned char* data, int& in, int end, unsigned char*& out, const unsigned char* out_end) {
  DecodeGroupsPortable(data, in, end, out, out_end);
}
#endif
