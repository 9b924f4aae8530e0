#include <gtest/gtest.h>

#include "cp437.h"

TEST(Cp437, BoxCharactersAndGlyphsBecomeUtf8) {
  EXPECT_EQ(host::cp437_to_utf8("\xDA\xC4\xBF\n\xB3 A \xB3\r\n\xC0\xD9"), "┌─┐\n│ A │\r\n└┘");
  EXPECT_EQ(host::cp437_to_unicode(0x01), U'\u263A');
  EXPECT_EQ(host::cp437_to_unicode(0xE1), U'\u00DF');
  EXPECT_EQ(host::unicode_to_cp437(U'\u2500'), 0xC4);
  EXPECT_EQ(host::unicode_to_cp437(U'é'), 0x82);
  EXPECT_EQ(host::unicode_to_cp437(U'a'), 'a');
  EXPECT_EQ(host::unicode_to_cp437(U'\u4E00'), -1);
}
