// LoadObject: the dot object file (common/dot_file_layout.h) into Ball and
// NumOfBalls.
//
// The whole file is checked before anything is stored, so a file the viewer
// cannot show is refused while the screen is still untouched.
#include "loader.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "balls.h"
#include "dos.h"
#include "dosfile.h"
#include "dot_file_layout.h"

namespace kuglario {

using dos::printf;

BallTYPE Ball[MAX_BALLS];
std::int16_t NumOfBalls = 0;

namespace {

using dot_file::DOT_BYTES;
using dot_file::get_word;
using dot_file::WORD_BYTES;

// Also for what opens but cannot be read as a file.
int CannotOpen() {
  printf("\n\nCannot open input file.\n");
  return LOAD_CANNOT_OPEN;
}

}  // namespace

int LoadObject(const char* filename) {
  // The name came from the host's command line; the messages show it in CP437.
  std::FILE* file = dos::fopen_host_name(filename, "rb");
  if (file == nullptr) return CannotOpen();
  const std::string shown = dos::shown_name(filename);

  unsigned char count_bytes[WORD_BYTES];
  const std::size_t count_read = std::fread(count_bytes, 1, WORD_BYTES, file);
  if (std::ferror(file)) {
    std::fclose(file);
    return CannotOpen();
  }
  if (count_read == 0) {  // an empty file is an object without balls
    std::fclose(file);
    NumOfBalls = 0;
    return LOAD_DONE;
  }
  if (count_read < WORD_BYTES) {
    std::fclose(file);
    printf("Error: '%s' ends inside its count of dots.\n", shown.c_str());
    return LOAD_REFUSED;
  }
  const int count = get_word(count_bytes);
  if (count < 0 || count > MAX_BALLS) {
    std::fclose(file);
    printf("Error: '%s' has a count of %d dots; a dot object holds 0 to %d.\n", shown.c_str(), count, MAX_BALLS);
    return LOAD_REFUSED;
  }

  unsigned char dots[MAX_BALLS * DOT_BYTES];
  const std::size_t dots_read = std::fread(dots, 1, count * DOT_BYTES, file);
  const bool unreadable = std::ferror(file) != 0;
  std::fclose(file);
  if (unreadable) return CannotOpen();
  if (dots_read < static_cast<std::size_t>(count * DOT_BYTES)) {
    printf("Error: '%s' ends after %d of its %d dots.\n", shown.c_str(), static_cast<int>(dots_read / DOT_BYTES),
           count);
    return LOAD_REFUSED;
  }

  dot_file::Dot read[MAX_BALLS];
  for (int i = 0; i < count; ++i) {
    read[i] = dot_file::get_dot(dots + i * DOT_BYTES);
    const long x = read[i].x, y = read[i].y, z = read[i].z;
    if (x * x + y * y + z * z >= EYE_DISTANCE * EYE_DISTANCE) {
      printf(
          "Error: dot %d of '%s' at (%ld, %ld, %ld) is %ld or more from the centre; "
          "the viewer cannot show it.\n",
          i + 1, shown.c_str(), x, y, z, EYE_DISTANCE);
      return LOAD_REFUSED;
    }
  }

  NumOfBalls = static_cast<std::int16_t>(count);
  for (int i = 0; i < count; ++i) {
    Ball[i].ox = IntToFixed(read[i].x);
    Ball[i].oy = IntToFixed(read[i].y);
    Ball[i].oz = IntToFixed(read[i].z);
  }
  return LOAD_DONE;
}

}  // namespace kuglario
