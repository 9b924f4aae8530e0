// A real client: the converter's text compiled by the system's compilers,
// its arrays checked against the picture that netpbm encoded.
#include <gtest/gtest.h>

#include <cstdlib>

#include "file_contents.h"
#include "planar_bitmap.h"
#include "program_run.h"
#include "support/netpbm_picture.h"
#include "support/pcx_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

// Writes the two arrays' bytes to standard output.
const char CLIENT[] =
    "#include <stdio.h>\n"
    "#include \"picture.c\"\n"
    "int main(void) {\n"
    "  fwrite(name_of_bitmap, 1, sizeof name_of_bitmap, stdout);\n"
    "  fwrite(name_of_palette, 1, sizeof name_of_palette, stdout);\n"
    "  return 0;\n"
    "}\n";

struct ClientCase {
  const char* name;
  char mode;
  const char* compile;  // {src} and {exe} are filled in
};
void PrintTo(const ClientCase& c, std::ostream* os) { *os << c.name; }

// Width 320 does not fit in a char, so the linear case silences the warning with -w. C++ refuses
// constants in braces that do not fit their type, so that case needs unsigned char for values up
// to 255 and is planar only. The -x c++ makes the compiler take the .c file as C++.
const ClientCase CLIENTS[] = {
    {"PlanarAsC", 'X', "cc -std=c99 -o {exe} {src}.c"},
    {"LinearAsC", 'L', "cc -std=c99 -w -o {exe} {src}.c"},  // its width 320 fits no char: wraps, as always
    {"PlanarAsCxxWithUnsignedChar", 'X', "c++ -funsigned-char -Wall -Werror -x c++ -o {exe} {src}.c"},
};

std::string fill(std::string cmd, const std::string& src, const std::string& exe) {
  // Each key is searched again from the start until it is gone, so a value must not contain its
  // own key or the loop would not end.
  for (auto [key, value] : {std::pair{std::string("{src}"), src}, std::pair{std::string("{exe}"), exe}})
    for (std::size_t at; (at = cmd.find(key)) != std::string::npos;) cmd.replace(at, key.size(), value);
  return cmd;
}

class Client : public testing::TestWithParam<ClientCase> {};

TEST_P(Client, ArraysHoldThePicture) {
  if (!fixture::have_ppmtopcx()) GTEST_SKIP() << "netpbm's ppmtopcx is not installed";
  const ClientCase& c = GetParam();
  test_support::TempDir dir;
  const Bytes picture = fixture::test_picture();
  ASSERT_TRUE(fixture::write_netpbm_pcx(picture, dir / "picture.pcx"));
  test_support::RunOptions conversion;
  conversion.cwd = dir.path();
  conversion.input = std::string("picture.pcx\npicture.c\n") + c.mode + "\n0\n0\n319\n199\n";
  const auto r = test_support::run_program(BRENTAVO, conversion);
  ASSERT_EQ(r.status, 0) << r.out;
  // The size less one leaves out the string's terminating zero. The quoted include finds picture.c
  // because both files lie in the same directory.
  test_support::write_bytes(dir / "client.c", Bytes(CLIENT, CLIENT + sizeof CLIENT - 1));
  ASSERT_EQ(std::system(fill(c.compile, dir / "client", dir / "client").c_str()), 0);
  const auto run = test_support::run_program(dir / "client");
  ASSERT_EQ(run.status, 0);
  const Bytes out(run.out.begin(), run.out.end());

  // Linear data is two size bytes and one byte for each of the 64000 pixels.
  const std::size_t bitmap_size = c.mode == 'X' ? planar::bitmap_bytes(80, 200) : 2 + 64000;
  ASSERT_EQ(out.size(), bitmap_size + 3 * 256);
  const unsigned char* bitmap = out.data();
  const unsigned char* palette = out.data() + bitmap_size;
  if (c.mode == 'X') {
    EXPECT_EQ(bitmap[0], 80);
  } else {
    // The char keeps the low byte of the width: 320 - 256 = 64.
    EXPECT_EQ(bitmap[0], 320 & 0xFF);
  }
  EXPECT_EQ(bitmap[1], 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // In linear data, pixel (5, 1) lies at 2 + 320 + 5 = 327.
      const std::size_t at = c.mode == 'X' ? planar::pixel_offset(80, 200, x, y) : 2 + std::size_t(y) * 320 + x;
      const unsigned char* entry = palette + 3 * bitmap[at];
      // Palette values have six bits, so shifting left by two gives at most 252 and stays within a
      // byte.
      ASSERT_LE(entry[0], 63);
      const Bytes got{static_cast<unsigned char>(entry[0] << 2), static_cast<unsigned char>(entry[1] << 2),
                      static_cast<unsigned char>(entry[2] << 2)};
      // Colours are compared, not indices, since an encoder may number its palette differently.
      // The two low bits are lost on the way, so equality needs picture colours that are multiples
      // of four.
      ASSERT_EQ(got, fixture::rgb_of(picture[std::size_t(y) * 320 + x])) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Converter, Client, testing::ValuesIn(CLIENTS),
                         [](const testing::TestParamInfo<ClientCase>& i) { return std::string(i.param.name); });

}  // namespace
