// BRENTAVO: a rectangle of a 320x200 256-colour PCX picture as C source.
#include "brentavo.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "line_input.h"
#include "target_files.h"
#include "terminal.h"

namespace {

// The banner's frame, in code page 437's single-line box characters.
#define BANNER_INDENT "                    "
#define FRAME_RULE                                                                                           \
  "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4" \
  "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
#define CREDIT_LINE "    by the dot-object tool chain  "
static_assert(sizeof FRAME_RULE - 1 == 34 && sizeof CREDIT_LINE - 1 == 34, "the frame is 34 columns inside");

void ShowBanner() {
  dos::printf(BANNER_INDENT "\xDA" FRAME_RULE "\xBF\n");
  dos::printf(BANNER_INDENT "\xB3 PCX to C++ Source Code Converter \xB3\n");
  dos::printf(BANNER_INDENT "\xB3 for use with PCX files and XLIB  \xB3\n");
  dos::printf(BANNER_INDENT "\xB3" CREDIT_LINE "\xB3\n");
  dos::printf(BANNER_INDENT "\xC0" FRAME_RULE "\xD9\n\n\n");
}

[[noreturn]] void Refuse(const char* message) {
  dos::printf("%s", message);
  std::exit(1);
}

// The end of the input is no answer: nothing is done with a part of them.
[[noreturn]] void InputEnded() { Refuse("\n\nSorry but the input ended before all five answers were given.\n"); }

// A name that does not fit the 80-byte buffer is refused, not cut.
void ReadFilename(char* filename) {
  const int read = dos::scanf_string(filename, FILENAME_SIZE);
  if (read < 0) InputEnded();
  if (read == 0) Refuse("\n\nSorry but a filename must be shorter than 80 characters.\n");
}

// A coordinate: text that is not a number leaves it as it is.
void ReadCoordinate(std::int16_t* coordinate) {
  if (dos::scanf_int(coordinate) < 0) InputEnded();
}

// The writers read every pixel between the corners; each must be in the image.
bool RectangleInsideImage() {
  const auto inside = [](int v, int size) { return v >= 0 && v < size; };
  return inside(top_left_x, IMAGE_WIDTH) && inside(bottom_right_x, IMAGE_WIDTH) && inside(top_left_y, IMAGE_HEIGHT) &&
         inside(bottom_right_y, IMAGE_HEIGHT);
}

// A picture in three planes is red, green and blue rows, not colour indexes:
// its "conversion" would be noise, so it is refused, saying how to make one
// the converter reads. (The header is otherwise left alone: older files may
// hold anything in it.)
constexpr int TRUE_COLOUR_PLANES = 3;

void RefuseTrueColour() {
  const pcx_header& h = pcxbuf.header;
  if (static_cast<unsigned char>(h.color_planes) != TRUE_COLOUR_PLANES) return;
  const int bits = static_cast<unsigned char>(h.bits_per_pixel);
  const std::string name = dos::printable_name(source_filename);
  const std::string kind = bits == 8 ? "a 24-bit PCX picture (8 bits in 3 planes)"
                                     : "a PCX picture of " + std::to_string(bits) + " bits in 3 planes";
  std::fprintf(stderr, "Sorry but %s is %s, not 256 colours in one plane; make one with: pcxshape %s PICTURE.pcx\n",
               name.c_str(), kind.c_str(), name.c_str());
  std::exit(1);
}

// The loader takes every picture for 320x200 in 256 colours, as it must; one
// whose header says otherwise is converted all the same, into little of use,
// so the user hears of it first. Fields the loader has no use for stay unread.
void WarnOfAnotherPicture() {
  const pcx_header& h = pcxbuf.header;
  const int across = h.xmax - h.xmin + 1, down = h.ymax - h.ymin + 1;
  const int bits = static_cast<unsigned char>(h.bits_per_pixel), planes = static_cast<unsigned char>(h.color_planes);
  if (across == IMAGE_WIDTH && down == IMAGE_HEIGHT && bits == 8 && planes == 1) return;
  std::fprintf(stderr, "Warning: %s is %dx%d with %d bit%s in %d plane%s; it is read as %dx%d in 256 colours.\n",
               dos::printable_name(source_filename).c_str(), across, down, bits, bits == 1 ? "" : "s", planes,
               planes == 1 ? "" : "s", IMAGE_WIDTH, IMAGE_HEIGHT);
}

}  // namespace

int Brentavo() {
  ShowBanner();

  dos::printf("Enter the filename of the source PCX file\n");
  dos::printf("(filename.ext) : ");
  ReadFilename(source_filename);

  dos::printf("\nEnter the filename of the target source code file\n");
  dos::printf("(filename.ext) : ");
  ReadFilename(target_filename);

  dos::printf("\nDo you want to do a Mode-X planar bitmap or Linear bitmap?\n");
  dos::printf("[X/L] : ");
  const int key = dos::getche();
  if (key < 0) InputEnded();
  which_mode = static_cast<char>(key);
  if (which_mode == 'x' || which_mode == 'X') {
    which_mode = 'X';
    dos::printf("\n\nNote you must make sure that the width of your bitmap is\n");
    dos::printf("divisible by four.\n\n");
  }

  dos::printf("\n\nEnter top left X coordinate of bitmap : ");
  ReadCoordinate(&top_left_x);
  dos::printf("\nEnter top left Y coordinate of bitmap : ");
  ReadCoordinate(&top_left_y);
  dos::printf("\nEnter bottom right X coordinate of bitmap : ");
  ReadCoordinate(&bottom_right_x);
  dos::printf("\nEnter bottom right Y coordinate of bitmap : ");
  ReadCoordinate(&bottom_right_y);

  if (!RectangleInsideImage())
    Refuse("\n\nSorry but the corners must lie inside the picture: X 0 to 319, Y 0 to 199.\n");
  if (dos::same_file(source_filename, target_filename))
    Refuse("\n\nSorry but the target file is the source PCX file itself.\n");

  if (pcxloader.load(source_filename, &pcxbuf) != 0) {
    dos::puts("Sorry but couldn't load PCX file.\n");
    return 1;
  }
  RefuseTrueColour();
  WarnOfAnotherPicture();

  fp = dos::fopen_target(target_filename, "w");
  if (fp == nullptr) Refuse("\nSorry but I couldn't open the target file.");

  if (which_mode == 'X')
    WriteBitmapXData();
  else
    WriteBitmapLData();
  WritePaletteData();

  if (std::fclose(fp) != 0) Refuse("\nSorry but I couldn't write the target file.\n");
  return 0;
}
