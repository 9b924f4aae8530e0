/*
 * Converts the object in memory to the bytes of a dot file and back. Saving, the test for unsaved
 * work and the host's copy share one encoder, so they agree on what counts as content: the dot
 * count and the whole-number coordinates, not colours, selection or angles. A successful save or
 * load records that form, and ObjectUnsaved compares a fresh encoding with it.
 */
#include "dotfile.h"

#include <cstdio>
#include <cstring>

#include "dosfile.h"

namespace talmorix {

using dot_file::DOT_BYTES;
using dot_file::put_dot;
using dot_file::put_word;
using dot_file::WORD_BYTES;

std::size_t EncodeDotObject(std::uint8_t (&bytes)[DOT_FILE_MAX]) {
  put_word(bytes, NumOfDots);
  std::uint8_t* at = bytes + WORD_BYTES;
  for (int i = 0; i < NumOfDots; ++i, at += DOT_BYTES) {
    put_dot(at, {FixedToInt(DotObject[i].ox), FixedToInt(DotObject[i].oy), FixedToInt(DotObject[i].oz)});
  }
  return static_cast<std::size_t>(at - bytes);
}

std::size_t EncodeWork(std::uint8_t* bytes, std::size_t size) {
  // Encoded in a buffer of full size first, so `bytes` stays untouched when the object does not
  // fit.
  std::uint8_t object[DOT_FILE_MAX];
  const std::size_t length = EncodeDotObject(object);
  if (length > size) return 0;
  std::memcpy(bytes, object, length);
  return length;
}

namespace {

// The object in file form as KeepObject last saw it.
std::uint8_t kept[DOT_FILE_MAX];
// Zero matches no encoding, since even the count takes a word: until the first KeepObject the
// object counts as unsaved.
std::size_t kept_size = 0;

}  // namespace

void KeepObject() { kept_size = EncodeDotObject(kept); }

bool ObjectUnsaved() {
  std::uint8_t now[DOT_FILE_MAX];
  const std::size_t size = EncodeDotObject(now);
  return size != kept_size || std::memcmp(now, kept, size) != 0;
}

SaveResult WriteDotObjectFile(const char* filename) {
  std::uint8_t bytes[DOT_FILE_MAX];
  const std::size_t size = EncodeDotObject(bytes);
  std::FILE* file = dos::fopen(filename, "wb");
  if (!file) return SaveResult::CannotOpen;
  const bool written = std::fwrite(bytes, 1, size, file) == size;
  // A full disk shows here, and the old file is then still what it was.
  const bool closed = std::fclose(file) == 0;
  // Returning before KeepObject leaves the work marked as unsaved after a failed write.
  if (!(written && closed)) return SaveResult::CannotWrite;
  KeepObject();
  return SaveResult::Saved;
}

LoadResult ReadDotObjectFile(const char* filename) {
  std::FILE* file = dos::fopen(filename, "rb");
  if (!file) return LoadResult::CannotOpen;
  std::uint8_t bytes[DOT_FILE_MAX];
  const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
  // Must be asked before fclose, which ends the stream's life.
  const bool unreadable = std::ferror(file) != 0;
  std::fclose(file);
  if (unreadable) return LoadResult::CannotOpen;
  const dot_file::Header header = dot_file::read_header(bytes, size);
  if (header.contents != dot_file::Contents::DOTS) return LoadResult::NotValid;
  const int count = header.count;

  // Only a complete file reaches the object.
  NumOfDots = count;
  const std::uint8_t* at = bytes + WORD_BYTES;
  for (int i = 0; i < count; ++i, at += DOT_BYTES) {
    const dot_file::Dot dot = dot_file::get_dot(at);
    DotObject[i].ox = IntToFixed(dot.x);
    DotObject[i].oy = IntToFixed(dot.y);
    DotObject[i].oz = IntToFixed(dot.z);
    DotObject[i].color = DOT_COLOR;
  }
  // The old selection may lie past the new count, say dot 7 when three dots were loaded.
  CurrentDot = 0;
  DotObject[0].color = CURRENT_DOT_COLOR;
  KeepObject();
  return LoadResult::Loaded;
}

}  // namespace talmorix
