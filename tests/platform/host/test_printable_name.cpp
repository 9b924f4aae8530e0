// Host names in the host's messages: characters as they are, controls and
// broken UTF-8 never reach the terminal raw.
#include <gtest/gtest.h>

#include "printable_name.h"

TEST(PrintableName, KeepsCharactersAndShowsControlsAndBrokenBytesAsQuestionMarks) {
  const struct {
    std::string name, shown;
  } rows[] = {
      {"plain.pcx", "plain.pcx"},
      {"bäd 日本.pcx", "bäd 日本.pcx"},
      {"esc\x1b[2J.pcx", "esc?[2J.pcx"},
      {"line\nend\r.pcx", "line?end?.pcx"},
      {"del\x7f c1\xc2\x9b.pcx", "del? c1?.pcx"},
      {"latin1 caf\xe9.pcx", "latin1 caf?.pcx"},
      {"cut \xe6\x97", "cut ?"},
  };
  for (const auto& row : rows) EXPECT_EQ(host::printable_name(row.name), row.shown) << row.name;
}
