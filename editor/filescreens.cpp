#include "filescreens.h"

#include <string>
#include <vector>

#include "dos.h"
#include "dosdir.h"
#include "dotfile.h"
#include "editor.h"
#include "modex.h"

namespace talmorix {

using dos::getch;
using dos::gets;
using dos::printf;

namespace {

constexpr int FILENAME_SIZE = 80;  // 79 characters and the terminating zero
// The 80x25 text screen. The listing starts below the screen's three
// heading lines, and each page keeps the last row for the pause line.
constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr int HEADING_ROWS = 3;
constexpr int PAGE_ROWS = SCREEN_ROWS - 1;
// The wide listing: names in columns of 16 characters; a longer name takes
// as many columns as it needs.
constexpr int LISTING_COLUMN = 16;

// The listing's lines: each name starts at a column boundary and has at
// least one blank after it, unless it is longer than a screen line.
std::vector<std::string> WideListing() {
  std::vector<std::string> lines;
  std::string line;
  int used = 0;  // columns taken on this line, a multiple of LISTING_COLUMN
  dos::ffblk found;
  for (int more = dos::findfirst("*.dot", &found, 0); more == 0; more = dos::findnext(&found)) {
    const std::string name = found.ff_name;
    const int width = (static_cast<int>(name.size()) / LISTING_COLUMN + 1) * LISTING_COLUMN;
    if (used > 0 && used + width > SCREEN_COLUMNS) {
      lines.push_back(line);
      line.clear();
      used = 0;
    }
    line.resize(used, ' ');
    line += name;
    used += width;
  }
  if (used > 0) lines.push_back(line);
  return lines;
}

// Screen rows a printed line takes: the console wraps at 80 characters.
int RowsOf(const std::string& line) { return static_cast<int>(line.size()) / SCREEN_COLUMNS + 1; }

// One keystroke: a key without a character gives two codes, 0 and its scan
// code, and both are taken, so the scan code is not read as the next key.
void WaitForKey(const char* prompt) {
  printf("%s", prompt);
  if (getch() == 0) getch();
}

// Reads a file name; a longer line keeps its first 79 characters.
void ReadFilename(char (&filename)[FILENAME_SIZE]) {
  printf("Enter filename: ");
  gets(filename, FILENAME_SIZE);
}

void ReportLoad(LoadResult result) {
  switch (result) {
    case LoadResult::Loaded: printf("\n\nObject loaded.\n"); break;
    case LoadResult::CannotOpen: printf("\n\nCannot open input file.\n"); break;
    case LoadResult::NotValid: printf("\n\nNot a valid dot object file.\n"); break;
  }
  WaitForKey("\n\nPress any key to return to editor");
}

}  // namespace

void ListDotFiles() {
  int room = PAGE_ROWS - HEADING_ROWS;
  for (const std::string& line : WideListing()) {
    if (RowsOf(line) > room) {
      WaitForKey("Press any key to continue . . .");
      printf("\n");
      room = PAGE_ROWS;
    }
    printf("%s\n", line.c_str());
    room -= RowsOf(line);
  }
}

void SaveObject() {
  x_text_mode();
  printf("SAVE OBJECT\n===========\n\n");
  ListDotFiles();
  char filename[FILENAME_SIZE];
  ReadFilename(filename);
  switch (WriteDotObjectFile(filename)) {
    case SaveResult::Saved: printf("\n\nObject saved.\n"); break;
    case SaveResult::CannotOpen: printf("\n\nCannot open output file.\n"); break;
    case SaveResult::CannotWrite: printf("\n\nCannot write output file.\n"); break;
  }
  WaitForKey("\n\nPress any key to return to editor");
  EnterEditorGraphics();
}

void LoadObject() {
  x_text_mode();
  printf("LOAD OBJECT\n===========\n\n");
  ListDotFiles();
  char filename[FILENAME_SIZE];
  ReadFilename(filename);
  ReportLoad(ReadDotObjectFile(filename));
  EnterEditorGraphics();
}

void LoadStartingObject(const char* filename) {
  const LoadResult result = ReadDotObjectFile(filename);
  if (result == LoadResult::Loaded) return;
  x_text_mode();
  printf("LOAD OBJECT\n===========\n\n");
  printf("Enter filename: %s", filename);
  ReportLoad(result);
}

}  // namespace talmorix
