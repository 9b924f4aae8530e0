// The numbered names of screenshots and recordings: the format, and a
// search that goes past taken names, stops where told and gives up at 999.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbered_name.h"

// Three digits are a minimum width, so 1000 keeps all four. The cut applies to the stem alone: 60
// x's become 50, and "-007" follows whole.
TEST(NumberedName, ThreeDigitsAndAStemCutTo50Bytes) {
  const std::string long_stem(60, 'x');
  const struct {
    std::string stem;
    int number;
    std::string name;
  } rows[] = {
      {"talmorix", 1, "talmorix-001"},
      {"talmorix", 999, "talmorix-999"},
      {"talmorix", 1000, "talmorix-1000"},
      {long_stem, 7, std::string(50, 'x') + "-007"},
  };
  for (const auto& row : rows) EXPECT_EQ(host::numbered_name(row.stem, row.number), row.name) << row.number;
}

// The callback's true accepts the name just offered. It records before it tests the size, so the
// third call, with k-003, ends the search.
TEST(NumberedName, SearchSkipsTakenNamesAndEndsWhereTold) {
  std::vector<std::string> offered;
  const std::string name = host::first_numbered_name("k", [&](const std::string& n) {
    offered.push_back(n);
    return offered.size() == 3;
  });
  EXPECT_EQ(name, "k-003");
  EXPECT_EQ(offered, (std::vector<std::string>{"k-001", "k-002", "k-003"}));
}

// The callback refuses every name, so the search runs to its limit; the empty string then tells
// the caller that no number was free.
TEST(NumberedName, AllTakenGivesNoName) {
  int offered = 0;
  std::string last;
  EXPECT_EQ(host::first_numbered_name("k",
                                      [&](const std::string& n) {
                                        ++offered, last = n;
                                        return false;
                                      }),
            "");
  EXPECT_EQ(offered, host::MAX_NUMBERED);
  EXPECT_EQ(last, "k-999");
}
