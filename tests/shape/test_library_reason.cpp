// What the library says, as the user reads it: one printable line, short
// quotations, and the C++ library's internals as a damaged file.
#include <gtest/gtest.h>

#include <string>

#include "library_reason.h"

namespace {

// Rows fall into three kinds: the library's own words, kept except for trimmed trailing blanks and
// unprintable bytes spelled as hex (a newline becomes the four characters \x0a); an overlong
// quotation, shortened; and C++ library exception texts, replaced whole by a sentence about
// damage.
TEST(LibraryReason, OnePrintableLineInTheUsersWords) {
  // Well over the 80 characters kept: the row expects 80 q's, an ellipsis before the closing
  // quote, and the words after it intact.
  const std::string long_quote(200, 'q');
  const struct {
    std::string said, told;
  } rows[] = {
      {"Unable to open file \"a.obj\".", "Unable to open file \"a.obj\"."},
      {"a reason ending in blanks \r\n ", "a reason ending in blanks"},
      {"line\nbreak and \033[2J escape", "line\\x0abreak and \\x1b[2J escape"},
      {"bytes \xff\xfe that are not UTF-8", "bytes \\xff\\xfe that are not UTF-8"},
      {"token \"" + long_quote + "\" unexpected", "token \"" + std::string(80, 'q') + "…\" unexpected"},
      {"vector::_M_range_check: __n (which is 1000000000) >= this->size() (which is 3)",
       "the file is damaged (a count or an index beyond what it holds)"},
      {"basic_string::substr: __pos (which is 10) > this->size() (which is 5)",
       "the file is damaged (a count or an index beyond what it holds)"},
      {"cannot create std::vector larger than max_size()", "the file is damaged (a size beyond what can be held)"},
      {"stoi", "the file is damaged (a number out of range)"},
      {"std::bad_cast", "the file is damaged (the library's reader met what it did not expect)"},
  };
  // EXPECT_EQ lets later rows run after a mismatch; the streamed input identifies the failing row.
  for (const auto& row : rows) EXPECT_EQ(dotshape::ToldReason(row.said), row.told) << row.said;
}

}  // namespace
