/*
 * Checks the DOS-style directory search, file attributes and file opening against real files made
 * in each test. Each test first sets up a CurrentDir, since the names that follow are relative to
 * it. The search tests go through Find, which turns a findfirst and findnext walk into a list, so
 * a comparison covers both which names match and their order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "current_dir.h"
#include "dosdir.h"
#include "dosfile.h"
#include "file_contents.h"

namespace {

using test_support::write_bytes;

std::vector<std::string> Find(const char* pattern, unsigned attrib = 0) {
  std::vector<std::string> names;
  dos::ffblk found;
  // A nonzero result ends the walk, so a pattern without a match and a folder that does not exist
  // both give an empty list.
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
  EXPECT_EQ(Find("*.DOT", dos::FA_DIREC | dos::FA_HIDDEN),
            (std::vector<std::string>{".hidden.dot", "A.DOT", "b.dot", "c.Dot", "sub.dot"}));
  // The folder in the pattern is not part of the name found: inner/deep.dot comes back as
  // deep.dot.
  EXPECT_EQ(Find("inner/*.dot"), (std::vector<std::string>{"deep.dot"}));
  EXPECT_EQ(Find("?.txt"), (std::vector<std::string>{}));
  EXPECT_EQ(Find("*.pcx"), (std::vector<std::string>{}));
  EXPECT_EQ(Find("nowhere/*.dot"), (std::vector<std::string>{}));

  dos::ffblk found;
  ASSERT_EQ(dos::findfirst("b.*", &found, 0), 0);
  EXPECT_EQ(found.ff_fsize, 3);
  EXPECT_EQ(found.ff_attrib & dos::FA_DIREC, 0u);
  EXPECT_EQ(dos::findnext(&found), -1);
}

TEST(DosDir, FileAttributesTellFilesFromDirectoriesDevicesAndLinks) {
  test_support::CurrentDir dir;
  write_bytes("plain.dot", {});
  std::filesystem::create_directory("sub");
  // The link points at a plain file, yet its row below expects FA_LINK: the link itself is
  // described, not its target.
  ASSERT_EQ(symlink("plain.dot", "link.dot"), 0);
  struct Case {
    const char* path;
    int result;
    unsigned kind;
  } cases[] = {
      {"plain.dot", 0, 0},           {"sub", 0, dos::FA_DIREC}, {"/dev/full", 0, dos::FA_DEVICE},
      {"link.dot", 0, dos::FA_LINK}, {"missing.dot", -1, 0},    {"", -1, 0},
      {"PLAIN.DOT", 0, 0},           {"SUB", 0, dos::FA_DIREC},
  };
  for (const Case& c : cases) {
    unsigned attrib = 0;
    EXPECT_EQ(dos::_dos_getfileattr(c.path, &attrib), c.result) << c.path;
    // Only the three kind bits are compared, so other attribute bits may be set without failing a
    // row.
    EXPECT_EQ(attrib & (dos::FA_DIREC | dos::FA_DEVICE | dos::FA_LINK), c.kind) << c.path;
  }
}

// DOS names are case-blind: the one file that matches ignoring case is read
// and replaced under its own name; a new file keeps the name as typed; two
// spellings of one name leave the name as typed.
TEST(DosFile, NamesMatchOneFileIgnoringCase) {
  test_support::CurrentDir dir;
  std::filesystem::create_directory("sub");
  write_bytes("cube.dot", {1});
  write_bytes("sub/TORUS.DOT", {2});
  write_bytes("ab", {3});
  // This needs a file system that tells case apart. Then AB opens by its exact name, while aB
  // matches two files and neither exactly, so it fails.
  write_bytes("AB", {4});
  // A folder whose names take many reads of its entries: the matches come
  // from any of them.
  std::filesystem::create_directory("many");
  write_bytes("many/Twice.dot", {6});
  for (int i = 0; i < 400; ++i) write_bytes("many/a-file-with-a-rather-long-name-" + std::to_string(i), {0});
  write_bytes("many/Last.Dot", {5});
  write_bytes("many/TWICE.DOT", {7});
  const struct {
    const char* typed;
    // Only the last part of a path is case-blind here: sub/torus.dot finds TORUS.DOT, but
    // SUB/torus.dot fails on the folder.
    std::vector<unsigned char> read;  // empty: the open fails
  } reads[] = {{"CUBE.DOT", {1}}, {"cube.dot", {1}}, {"sub/torus.dot", {2}}, {"SUB/torus.dot", {}}, {"aB", {}},
               {"AB", {4}},       {"none.dot", {}},  {"many/LAST.DOT", {5}}, {"many/twice.dot", {}}};
  for (const auto& r : reads) {
    std::FILE* file = dos::fopen(r.typed, "rb");
    std::vector<unsigned char> bytes;
    if (file != nullptr) {
      for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
      std::fclose(file);
    }
    EXPECT_EQ(bytes, r.read) << r.typed;
  }
  for (const char* typed : {"CUBE.DOT", "New.Dot"}) {
    std::FILE* file = dos::fopen(typed, "wb");
    ASSERT_NE(file, nullptr) << typed;
    std::fputc(9, file);
    ASSERT_EQ(std::fclose(file), 0) << typed;
  }
  EXPECT_EQ(test_support::read_bytes("cube.dot"), (std::vector<unsigned char>{9}));
  // Order ignores case too: by byte value N (78) would come before c (99).
  EXPECT_EQ(Find("*.dot"), (std::vector<std::string>{"cube.dot", "New.Dot"}));
}

}  // namespace
