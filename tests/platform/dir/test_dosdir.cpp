/*
 * Runs the DOS-style directory search and attribute lookup on files the tests mostly create
 * themselves. Search results pass through one helper that drains findfirst and findnext into a
 * list, so a comparison covers order as well as content. The attribute test instead walks a table
 * of paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "current_dir.h"
#include "dosdir.h"
#include "file_contents.h"

namespace {

using test_support::write_bytes;

// A nonzero return ends the loop, so a pattern without matches and a folder that does not exist
// both give an empty list.
std::vector<std::string> Find(const char* pattern, unsigned attrib = 0) {
  std::vector<std::string> names;
  dos::ffblk found;
  for (int r = dos::findfirst(pattern, &found, attrib); r == 0; r = dos::findnext(&found))
    names.push_back(found.ff_name);
  return names;
}

TEST(DosDir, FindsMatchingPlainFilesIgnoringCaseInNameOrder) {
  test_support::CurrentDir dir;
  for (const char* name : {"b.dot", "A.DOT", "c.Dot", "notes.txt", "x.dotx", ".hidden.dot"})
    write_bytes(name, {1, 2, 3});
  std::filesystem::create_directory("sub.dot");
  std::filesystem::create_directory("inner");
  write_bytes("inner/deep.dot", {});

  EXPECT_EQ(Find("*.dot"), (std::vector<std::string>{"A.DOT", "b.dot", "c.Dot"}));
  // The attribute bits widen the search: plain files still come back, joined by the hidden file
  // and the directory.
  EXPECT_EQ(Find("*.DOT", dos::FA_DIREC | dos::FA_HIDDEN),
            (std::vector<std::string>{".hidden.dot", "A.DOT", "b.dot", "c.Dot", "sub.dot"}));
  EXPECT_EQ(Find("inner/*.dot"), (std::vector<std::string>{"deep.dot"}));
  EXPECT_EQ(Find("?.txt"), (std::vector<std::string>{}));
  EXPECT_EQ(Find("*.pcx"), (std::vector<std::string>{}));
  EXPECT_EQ(Find("nowhere/*.dot"), (std::vector<std::string>{}));

  dos::ffblk found;
  ASSERT_EQ(dos::findfirst("b.*", &found, 0), 0);
  EXPECT_EQ(found.ff_fsize, 3);
  EXPECT_EQ(found.ff_attrib & dos::FA_DIREC, 0u);
  // Only b.dot fits the pattern, so the second step already reports the end.
  EXPECT_EQ(dos::findnext(&found), -1);
}

TEST(DosDir, FileAttributesTellFilesFromDirectoriesDevicesAndLinks) {
  test_support::CurrentDir dir;
  write_bytes("plain.dot", {});
  std::filesystem::create_directory("sub");
  ASSERT_EQ(symlink("plain.dot", "link.dot"), 0);
  struct Case {
    const char* path;
    int result;
    unsigned kind;
  } cases[] = {
      {"plain.dot", 0, 0},           {"sub", 0, dos::FA_DIREC}, {"/dev/full", 0, dos::FA_DEVICE},
      {"link.dot", 0, dos::FA_LINK}, {"missing.dot", -1, 0},    {"", -1, 0},
  };
  for (const Case& c : cases) {
    unsigned attrib = 0;
    EXPECT_EQ(dos::_dos_getfileattr(c.path, &attrib), c.result) << c.path;
    // Other attribute bits may vary; a link must show as a link, not as its target's kind.
    EXPECT_EQ(attrib & (dos::FA_DIREC | dos::FA_DEVICE | dos::FA_LINK), c.kind) << c.path;
  }
}

}  // namespace
