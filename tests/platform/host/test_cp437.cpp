#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "cp437.h"

TEST(Cp437, BoxCharactersAndGlyphsBecomeUtf8) {
  EXPECT_EQ(host::cp437_to_utf8("\xDA\xC4\xBF\n\xB3 A \xB3\r\n\xC0\xD9"), "┌─┐\n│ A │\r\n└┘");
  // A single code 0x01 gives its glyph, while CR and LF in the string above stay line ends.
  EXPECT_EQ(host::cp437_to_unicode(0x01), U'\u263A');
  EXPECT_EQ(host::cp437_to_unicode(0xE1), U'\u00DF');
  EXPECT_EQ(host::unicode_to_cp437(U'\u2500'), 0xC4);
  EXPECT_EQ(host::unicode_to_cp437(U'é'), 0x82);
  EXPECT_EQ(host::unicode_to_cp437(U'a'), 'a');
  // No byte stands for this character; -1 lies outside 0 to 255, so it cannot be mistaken for one.
  EXPECT_EQ(host::unicode_to_cp437(U'\u4E00'), -1);
}

// The upper half as the C library's own IBM437 converter has it, byte by
// byte, and each of the 256 back to its byte.
TEST(Cp437, TableAgreesWithTheCLibrarysCodePageAndGoesBothWays) {
  iconv_t cd = iconv_open("UTF-32LE", "IBM437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int c = 0x80; c < 0x100; ++c) {
    char in = static_cast<char>(c);
    unsigned char out[4] = {};
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inleft = 1, outleft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inleft, &outp, &outleft), static_cast<std::size_t>(-1));
    EXPECT_EQ(host::cp437_to_unicode(static_cast<std::uint8_t>(c)),
              static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24))
        << "byte " << c;
  }
  iconv_close(cd);
  for (int c = 1; c < 0x100; ++c)
    EXPECT_EQ(host::unicode_to_cp437(host::cp437_to_unicode(static_cast<std::uint8_t>(c))), c) << c;
}

TEST(Utf8, DecodesWellFormedAndRefusesBrokenSequences) {
  struct Case {
    std::string_view bytes;
    std::optional<char32_t> first;
    // Bytes passed over even when nothing decodes: after E2 followed by "A" it is 1, so the next
    // read starts at "A".
    std::size_t consumed;
  };
  // clang-format off
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA9", U'é', 2},
      {"\xE2\x94\x80", U'\u2500', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"\xC1\x81", std::nullopt, 1},          // overlong "A": 0xC1 starts nothing
      {"\xE0\x81\x81", std::nullopt, 3},      // overlong in three bytes
      {"\xF0\x80\x81\x81", std::nullopt, 4},  // overlong in four bytes
      {"\xED\xA0\x80", std::nullopt, 3},      // a surrogate
      {"\xF4\x90\x80\x80", std::nullopt, 4},  // above U+10FFFF
      {"\xF5\x80\x80\x80", std::nullopt, 1},
      {"\x80", std::nullopt, 1},              // a stray continuation byte
      {"\xE2\x94", std::nullopt, 2},          // cut off
      {"\xE2" "A", std::nullopt, 1},          // cut off by a character, which stays
  };
  // clang-format on
  for (const Case& c : cases) {
    std::size_t at = 0;
    EXPECT_EQ(host::next_utf8(c.bytes, at), c.first) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(at, c.consumed) << testing::PrintToString(std::string(c.bytes));
  }
}

// The values sit where the encoded length changes (7F/80, 7FF/800, FFFF/10000) and on both sides
// of the surrogate range.
TEST(Utf8, EveryCharacterComesBackAsEncoded) {
  for (char32_t u : {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000', U'\uFFFF', U'\U00010000'}) {
    std::string bytes;
    host::append_utf8(bytes, u);
    std::size_t at = 0;
    EXPECT_EQ(host::next_utf8(bytes, at), u);
    EXPECT_EQ(at, bytes.size());
  }
}
