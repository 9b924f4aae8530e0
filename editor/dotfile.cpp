#include "dotfile.h"

#include <cstdio>
#include <cstring>

#include "dosdir.h"

namespace talmorix {

namespace {

void PutWord(std::uint8_t* at, std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::int16_t GetWord(const std::uint8_t* at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

bool WriteAndClose(std::FILE* file, const std::uint8_t* bytes, std::size_t size) {
  const bool written = std::fwrite(bytes, 1, size, file) == size;
  const bool closed = std::fclose(file) == 0;  // a full disk shows here, at the flush
  return written && closed;
}

// Something that is not a plain disk file (a device, a link, a directory)
// is opened and written in place, as the name asks.
bool ReplaceableByRename(const char* filename) {
  unsigned attrib = 0;
  if (dos::_dos_getfileattr(filename, &attrib) != 0) return true;  // nothing there yet
  return (attrib & (dos::FA_DIREC | dos::FA_DEVICE | dos::FA_LINK)) == 0;
}

// A name beside the target that nothing holds yet ("x" exclusive create).
constexpr int TEMP_ATTEMPTS = 100;
std::FILE* CreateTempBeside(const char* filename, char (&temp)[FILENAME_MAX]) {
  for (int n = 0; n < TEMP_ATTEMPTS; ++n) {
    if (std::snprintf(temp, sizeof temp, "%s.%02d$", filename, n) >= static_cast<int>(sizeof temp)) return nullptr;
    if (std::FILE* file = std::fopen(temp, "wbx")) return file;
  }
  return nullptr;
}

}  // namespace

std::size_t EncodeDotObject(std::uint8_t (&bytes)[DOT_FILE_MAX]) {
  PutWord(bytes, NumOfDots);
  std::uint8_t* at = bytes + DOT_FILE_WORD;
  for (int i = 0; i < NumOfDots; ++i, at += DOT_FILE_DOT) {
    PutWord(at, FixedToInt(DotObject[i].ox));
    PutWord(at + 2, FixedToInt(DotObject[i].oy));
    PutWord(at + 4, FixedToInt(DotObject[i].oz));
  }
  return static_cast<std::size_t>(at - bytes);
}

SaveResult WriteDotObjectFile(const char* filename) {
  std::uint8_t bytes[DOT_FILE_MAX];
  const std::size_t size = EncodeDotObject(bytes);
  if (filename[0] == '\0') return SaveResult::CannotOpen;

  if (!ReplaceableByRename(filename)) {
    std::FILE* file = std::fopen(filename, "wb");
    if (!file) return SaveResult::CannotOpen;
    return WriteAndClose(file, bytes, size) ? SaveResult::Saved : SaveResult::CannotWrite;
  }
  char temp[FILENAME_MAX];
  std::FILE* file = CreateTempBeside(filename, temp);
  if (!file) return SaveResult::CannotOpen;
  if (!WriteAndClose(file, bytes, size) || std::rename(temp, filename) != 0) {
    std::remove(temp);
    return SaveResult::CannotWrite;
  }
  return SaveResult::Saved;
}

LoadResult ReadDotObjectFile(const char* filename) {
  std::FILE* file = std::fopen(filename, "rb");
  if (!file) return LoadResult::CannotOpen;
  std::uint8_t bytes[DOT_FILE_MAX];
  bool valid = std::fread(bytes, 1, DOT_FILE_WORD, file) == DOT_FILE_WORD;
  const std::int16_t count = valid ? GetWord(bytes) : 0;
  valid = valid && count >= 1 && count <= MAX_DOTS;
  const std::size_t dots_size = valid ? count * DOT_FILE_DOT : 0;
  valid = valid && std::fread(bytes + DOT_FILE_WORD, 1, dots_size, file) == dots_size;
  std::fclose(file);
  if (!valid) return LoadResult::NotValid;

  // Only a complete file reaches the object.
  NumOfDots = count;
  const std::uint8_t* at = bytes + DOT_FILE_WORD;
  for (int i = 0; i < count; ++i, at += DOT_FILE_DOT) {
    DotObject[i].ox = IntToFixed(GetWord(at));
    DotObject[i].oy = IntToFixed(GetWord(at + 2));
    DotObject[i].oz = IntToFixed(GetWord(at + 4));
    DotObject[i].color = DOT_COLOR;
  }
  CurrentDot = 0;
  DotObject[0].color = CURRENT_DOT_COLOR;
  return LoadResult::Loaded;
}

}  // namespace talmorix
