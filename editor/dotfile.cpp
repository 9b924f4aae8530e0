#include "dotfile.h"

#include <cstdio>
#include <cstring>

#include "dosfile.h"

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
  std::FILE* file = dos::fopen(filename, "wb");
  if (!file) return SaveResult::CannotOpen;
  const bool written = std::fwrite(bytes, 1, size, file) == size;
  // A full disk shows here, and the old file is then still what it was.
  const bool closed = std::fclose(file) == 0;
  return written && closed ? SaveResult::Saved : SaveResult::CannotWrite;
}

LoadResult ReadDotObjectFile(const char* filename) {
  std::FILE* file = dos::fopen(filename, "rb");
  if (!file) return LoadResult::CannotOpen;
  std::uint8_t bytes[DOT_FILE_MAX];
  bool valid = std::fread(bytes, 1, DOT_FILE_WORD, file) == DOT_FILE_WORD;
  const std::int16_t count = valid ? GetWord(bytes) : 0;
  valid = valid && count >= 1 && count <= MAX_DOTS;
  const std::size_t dots_size = valid ? count * DOT_FILE_DOT : 0;
  valid = valid && std::fread(bytes + DOT_FILE_WORD, 1, dots_size, file) == dots_size;
  const bool unreadable = std::ferror(file) != 0;
  std::fclose(file);
  if (unreadable) return LoadResult::CannotOpen;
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
