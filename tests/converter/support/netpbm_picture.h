// The test picture as a PCX file written by a real encoder, netpbm's
// ppmtopcx, from a PPM whose colours survive the palette's shift to 6 bits.
#pragma once
#include <cstdlib>
#include <string>

#include "file_contents.h"
#include "pcx_fixture.h"

namespace fixture {

// The colour that picture index i stands for: 8-bit values, multiples of 4.
inline Bytes rgb_of(unsigned char i) {
  return Bytes{static_cast<unsigned char>((i & 0x3F) << 2), static_cast<unsigned char>(((i * 7) & 0x3F) << 2),
               static_cast<unsigned char>((i >> 2) << 2)};
}

inline bool have_ppmtopcx() { return std::system("command -v ppmtopcx >/dev/null") == 0; }

// Writes `picture` through ppmtopcx to `pcx_path`; false when that fails.
inline bool write_netpbm_pcx(const Bytes& picture, const std::string& pcx_path) {
  std::string ppm = "P6\n320 200\n255\n";
  for (unsigned char i : picture)
    for (unsigned char c : rgb_of(i)) ppm += static_cast<char>(c);
  const std::string ppm_path = pcx_path + ".ppm";
  test_support::write_bytes(ppm_path, Bytes(ppm.begin(), ppm.end()));
  const std::string cmd = "ppmtopcx -8bit '" + ppm_path + "' > '" + pcx_path + "' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

}  // namespace fixture
