// The editor's file screens and the viewer's file argument, through the
// real programs: the listing's pause, names outside ASCII both ways (code
// page 437 on the PC, UTF-8 on the host), and a folder given as the object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_contents.h"
#include "program_run.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string START_OBJECT("\x01\0\0\0\0\0\0\0", 8);  // one dot at the origin

class FileScreens : public testing::Test {
 protected:
  // The editor with `keys`; they run out on a text screen, which the PC
  // then prints (status 124).
  test_support::ProgramRun Editor(const std::string& keys) {
    test_support::RunOptions how;
    how.cwd = dir_.path().string();
    how.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=" + keys, "DOSVGA_IDLE_LIMIT=1"};
    return test_support::run_program(TALMORIX, how);
  }
  test_support::ProgramRun Viewer(const std::string& name) {
    test_support::RunOptions how;
    how.cwd = dir_.path().string();
    how.args = {name};
    how.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS={wait 3s}x"};
    return test_support::run_program(KUGLARIO, how);
  }
  void Make(const std::string& name, const std::string& bytes = "") { std::ofstream(dir_ / name) << bytes; }

  test_support::TempDir dir_;
};

// PgDn gives two codes, 0 and its scan code (that of "Q"): the pause takes
// both, so the name typed next is the name saved.
TEST_F(FileScreens, ListingPauseTakesAWholeKeyWithoutACharacter) {
  for (int i = 0; i < 150; ++i) Make(std::to_string(1000 + i).append(".dot"));
  const auto run = Editor("kS{PgDn}new.dot{Enter}");
  EXPECT_NE(run.out.find("Press any key to continue . . ."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Object saved."), std::string::npos) << run.out;
  EXPECT_EQ(test_support::read_file(dir_ / "new.dot"), START_OBJECT);
  EXPECT_FALSE(fs::exists(dir_ / "Qnew.dot"));
}

// A typed "é" is code page 437's 0x82 on the PC and "é" in UTF-8 on the
// disk; the listing shows host names in code page 437, a character it
// lacks and a control character as "?".
TEST_F(FileScreens, EditorNamesAreCodePage437OnThePcAndUtf8OnTheHost) {
  Make("bäd.dot");
  Make("日本.dot");
  Make("esc\x1b.dot");
  Make("line\nend.dot");
  const auto run = Editor("kScafé.dot{Enter}");
  EXPECT_NE(run.out.find("Object saved."), std::string::npos) << run.out;
  EXPECT_EQ(test_support::read_file(dir_ / "café.dot"), START_OBJECT);
  EXPECT_FALSE(fs::exists(dir_ / "caf\x82.dot"));
  for (const char* shown : {"bäd.dot", "??.dot", "esc?.dot", "line?end.dot", "Enter filename: café.dot"})
    EXPECT_NE(run.out.find(shown), std::string::npos) << shown << " in:\n" << run.out;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "a control character printed raw";

  const auto load = Editor("kLcafé.dot{Enter}");
  EXPECT_NE(load.out.find("Object loaded."), std::string::npos) << load.out;
}

// The viewer opens the host's name as given and shows it in its messages
// as the PC would, not as UTF-8 bytes read as code page 437.
TEST_F(FileScreens, ViewerOpensHostNamesAndShowsThemInItsMessages) {
  Make("bäd.dot", "\x01");
  const auto bad = Viewer("bäd.dot");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "Error: 'bäd.dot' ends inside its count of dots.\n");

  Make("日本.dot", "\x01");
  const auto foreign = Viewer("日本.dot");
  EXPECT_EQ(foreign.status, 1);
  EXPECT_EQ(foreign.out, "Error: '??.dot' ends inside its count of dots.\n");
}

// A folder is no object: both programs say they cannot open it.
TEST_F(FileScreens, FolderAsTheObjectCannotBeOpened) {
  fs::create_directory(dir_ / "folder.dot");
  const auto editor = Editor("kLfolder.dot{Enter}");
  EXPECT_NE(editor.out.find("Cannot open input file."), std::string::npos) << editor.out;

  const auto viewer = Viewer("folder.dot");
  EXPECT_EQ(viewer.status, 1);
  EXPECT_EQ(viewer.out.rfind("\n\nCannot open input file.\n", 0), 0u) << viewer.out;
}

}  // namespace
