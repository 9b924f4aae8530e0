// Host names in the host's messages: characters as they are, controls and
// broken UTF-8 never reach the terminal raw.
#include <gtest/gtest.h>

#include "printable_name.h"

TEST(PrintableName, KeepsCharactersAndEscapesControlsAndBrokenBytes) {
  const struct {
    std::string name, shown;
  } rows[] = {
      {"plain.pcx", "plain.pcx"},
      {"bäd 日本.pcx", "bäd 日本.pcx"},
      {"esc\x1b[2J.pcx", "esc\\x1b[2J.pcx"},
      {"line\nend\r.pcx", "line\\x0aend\\x0d.pcx"},
      {"del\x7f c1\xc2\x9b.pcx", "del\\x7f c1\\xc2\\x9b.pcx"},
      {"latin1 caf\xe9.pcx", "latin1 caf\\xe9.pcx"},
      {"cut \xe6\x97", "cut \\xe6\\x97"},
      {"back\\slash \\x41", "back\\\\slash \\\\x41"},
  };
  for (const auto& row : rows) EXPECT_EQ(host::printable_name(row.name), row.shown) << row.name;
}
