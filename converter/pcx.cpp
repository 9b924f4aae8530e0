#include "pcx.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "file_handles.h"
#include "pcx_groups.h"

namespace {

constexpr int BUFLEN = 5120;  // bytes asked of one read
constexpr int BYTEMODE = 0;   // the next pixel comes from the next file byte
constexpr int RUNMODE = 1;    // the next pixel repeats the run value

unsigned char buffer[BUFLEN];
unsigned char outbyte;    // the pixel about to be stored
unsigned char bytecount;  // copies of the run value still due

}  // namespace

int Pcx::load(const char* filename, pcx_struct* pcx) {
  infile = dos::open_read_binary(filename);
  if (infile < 0) return -1;
  dos::lseek(infile, 0, SEEK_SET);
  dos::read(infile, &pcx->header, sizeof pcx->header);
  if (!load_image(infile, pcx)) {
    dos::close(infile);
    return -1;
  }
  load_palette(infile, pcx);
  dos::close(infile);
  return 0;
}

int Pcx::load_image(int pcxfile, pcx_struct* pcx) {
  pcx->image = new (std::nothrow) unsigned char[IMAGE_SIZE];
  if (pcx->image == nullptr) return 0;
  int bufptr = 0;
  int readlen = 0;
  int mode = BYTEMODE;
  unsigned char* image_ptr = pcx->image;
  unsigned char* const image_end = pcx->image + IMAGE_SIZE;

  // The next file byte into outbyte; false at the end of the data.
  const auto fetch = [&]() {
    if (bufptr >= readlen) {
      bufptr = 0;
      readlen = dos::read(pcxfile, buffer, BUFLEN);
      if (readlen <= 0) return false;
    }
    outbyte = buffer[bufptr++];
    return true;
  };

  while (image_ptr < image_end) {
    if (mode == BYTEMODE) {
      // Most of the data goes in groups, for speed; this loop takes the
      // bytes at the ends of blocks and of the image.
      DecodeGroups(buffer, bufptr, readlen, image_ptr, image_end);
      if (image_ptr == image_end) break;
      if (!fetch()) return 0;
      if ((outbyte & RUN_FLAGS) == RUN_FLAGS) {
        bytecount = outbyte & RUN_LENGTH;
        if (!fetch()) return 0;
        // A run of no copies (never written by encoders) stores nothing.
        if (bytecount == 0) continue;
        if (--bytecount != 0) mode = RUNMODE;
      }
    } else {
      // The rest of the run in one go: the same bytes as one step per copy.
      long copies = bytecount;
      if (copies > image_end - image_ptr) copies = image_end - image_ptr;
      std::memset(image_ptr, outbyte, static_cast<std::size_t>(copies));
      image_ptr += copies;
      mode = BYTEMODE;
      continue;
    }
    *image_ptr++ = outbyte;
  }
  return 1;
}

void Pcx::load_palette(int pcxfile, pcx_struct* pcx) {
  dos::lseek(pcxfile, -PALETTE_SIZE, SEEK_END);
  dos::read(pcxfile, pcx->palette, sizeof pcx->palette);
  for (unsigned char& value : pcx->palette) value = static_cast<unsigned char>(value >> 2);
}
