// The PCX loader: run-length decoding, block boundaries, the palette, and
// what makes a load fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "file_contents.h"
#include "pcx.h"
#include "pcx_groups.h"
#include "support/netpbm_picture.h"
#include "support/pcx_fixture.h"
#include "temp_dir.h"

namespace {

using fixture::Bytes;

// No case uses 9 in the data it tests, so the first pixel of FILL shows exactly where that data
// ended.
constexpr unsigned char FILL = 9;  // the colour that completes a case's image

// Pixel data that stores `pixels` more pixels of FILL, in runs of 63.
void fill(Bytes& data, long pixels) {
  // 0xFF is a run byte whose low six bits give 63, the longest run. For 64000 pixels this makes
  // 1015 runs, and 55 single bytes follow.
  for (; pixels >= 63; pixels -= 63) data.insert(data.end(), {0xFF, FILL});
  // A single byte stands for itself only below 0xC0, which FILL is.
  for (; pixels > 0; --pixels) data.push_back(FILL);
}

// One stream and what loading it should give. The check looks at the decoded picture and runs only
// after a successful load, so failing cases leave it null.
struct DecodeCase {
  const char* name;
  std::function<Bytes()> data;  // everything behind the header
  bool loads;
  std::function<void(const pcx_struct&)> check;
};

// The count is in pixels stored and not in bytes: {0xC5, 0xC3, 0x02} is three bytes but six
// pixels. With a wrong count the picture would end short or run over.
Bytes prefix_then_fill(Bytes prefix, long prefix_pixels) {
  fill(prefix, fixture::PIXELS - prefix_pixels);
  const Bytes pal = fixture::palette_block(fixture::test_palette());
  prefix.insert(prefix.end(), pal.begin(), pal.end());
  return prefix;
}

void expect_run(const pcx_struct& p, long from, long count, unsigned char value) {
  // The assertion leaves this helper only; checks that follow in the caller still run.
  for (long i = from; i < from + count; ++i) ASSERT_EQ(p.image[i], value) << "pixel " << i;
}

// clang-format off
const DecodeCase CASES[] = {
    {"RunOfOne", [] { return prefix_then_fill({0xC1, 0x07}, 1); }, true,
     [](const pcx_struct& p) {
       // 0xC1 is 0xC0 plus a count of one, so the pair stores a single 7.
       expect_run(p, 0, 1, 7);
       EXPECT_EQ(p.image[1], FILL);
     }},
    {"RunOf63", [] { return prefix_then_fill({0xFF, 0x07}, 63); }, true,
     [](const pcx_struct& p) {
       expect_run(p, 0, 63, 7);
       EXPECT_EQ(p.image[63], FILL);
     }},
    {"RunValueIsNeverARunByte", [] { return prefix_then_fill({0xC5, 0xC3, 0x02}, 6); }, true,
     [](const pcx_struct& p) {
       // 0xC5 announces five copies of the next byte. That byte is 0xC3, which would be a run byte
       // in any other place but is plain data here.
       expect_run(p, 0, 5, 0xC3);
       EXPECT_EQ(p.image[5], 2);
       EXPECT_EQ(p.image[6], FILL);
     }},
    {"ByteBFIsALiteral", [] { return prefix_then_fill({0xBF, 0x00}, 2); }, true,
     [](const pcx_struct& p) {
       // 0xBF is 191, the highest byte below 0xC0, so it is one pixel and the 0x00 after it is the
       // next.
       EXPECT_EQ(p.image[0], 191);
       EXPECT_EQ(p.image[1], 0);
     }},
    {"RunOfNoneStoresNothing", [] { return prefix_then_fill({0xC0, 0x07, 0x05}, 1); }, true,
     [](const pcx_struct& p) {
       // 0xC0 has a count of zero. Its value byte 7 is still consumed, so the first pixel is the 5
       // behind it.
       EXPECT_EQ(p.image[0], 5);
       EXPECT_EQ(p.image[1], FILL);
     }},
    {"RunPairSplitAcrossBlocks",
     [] {
       // The first read takes 5120 bytes behind the header: the run byte is
       // its last, the value the first of the next block.
       Bytes d(5119, 1);
       d.insert(d.end(), {0xC4, 0x02});
       return prefix_then_fill(d, 5119 + 4);
     },
     true,
     [](const pcx_struct& p) {
       expect_run(p, 0, 5119, 1);
       expect_run(p, 5119, 4, 2);
       EXPECT_EQ(p.image[5123], FILL);
     }},
    {"RunCrossesARowEnd",
     [] {
       Bytes d(319, 1);
       // The picture is filled as one stretch of pixels, so a run carries on into the next row.
       d.insert(d.end(), {0xC3, 0x05});
       return prefix_then_fill(d, 322);
     },
     true,
     [](const pcx_struct& p) {
       EXPECT_EQ(p.image[318], 1);
       expect_run(p, 319, 3, 5);  // (319, 0), (0, 1), (1, 1)
       EXPECT_EQ(p.image[322], FILL);
     }},
    {"RunBeyondTheLastPixelIsCut",
     [] {
       Bytes d;
       fill(d, fixture::PIXELS - 10);
       // The run asks for 63 pixels where 10 are left: 10 are stored, 53 are dropped, and the load
       // still succeeds.
       d.insert(d.end(), {0xFF, 0x07});
       const Bytes pal = fixture::palette_block(fixture::test_palette());
       d.insert(d.end(), pal.begin(), pal.end());
       return d;
     },
     true, [](const pcx_struct& p) { expect_run(p, fixture::PIXELS - 10, 10, 7); }},
    {"OnePixelShortFails",
     [] {
       Bytes d;
       // No palette is appended, because its bytes would be decoded as the missing pixel.
       fill(d, fixture::PIXELS - 1);
       return d;
     },
     false, nullptr},
    {"EndBetweenRunByteAndValueFails",
     [] {
       Bytes d;
       fill(d, fixture::PIXELS - 1);
       // A run of two is announced for the last pixel, but the data stops before its value.
       d.push_back(0xC2);
       return d;
     },
     false, nullptr},
    {"SurplusDataIsNotUsed",
     [] {
       Bytes d;
       fill(d, fixture::PIXELS);
       // These bytes lie between the last pixel and the palette. A loader that took the palette
       // right behind the pixels would find 0x33 >> 2 = 12 there.
       d.insert(d.end(), 3000, 0x33);
       Bytes pal(768, 0);
       pal[0] = 255, pal[1] = 4, pal[2] = 3;
       // The very last byte of the file: 252 >> 2 = 63 shows that the shift reaches the end of the
       // palette.
       pal[767] = 0xFC;
       const Bytes block = fixture::palette_block(pal);
       d.insert(d.end(), block.begin(), block.end());
       return d;
     },
     true,
     [](const pcx_struct& p) {
       expect_run(p, 0, fixture::PIXELS, FILL);
       // The palette shift: 255, 4, 3 become 63, 1, 0.
       EXPECT_EQ(p.palette[0], 63);
       EXPECT_EQ(p.palette[1], 1);
       EXPECT_EQ(p.palette[2], 0);
       EXPECT_EQ(p.palette[767], 63);
     }},
    {"LastBytesAreThePaletteWhateverTheyAre",
     [] {
       Bytes d;
       // The values run from 0x10 to 0x4F, all below 0xC0, so each byte is one pixel. With no
       // palette block added, the last 768 bytes serve as pixels and as palette.
       for (long i = 0; i < fixture::PIXELS; ++i) d.push_back(static_cast<unsigned char>(0x10 + i % 0x40));
       return d;
     },
     true,
     [](const pcx_struct& p) {
       EXPECT_EQ(p.image[0], 0x10);
       // 63999 % 64 is 63, so the last pixel is 0x10 + 63 = 0x4F.
       EXPECT_EQ(p.image[fixture::PIXELS - 1], 0x10 + (fixture::PIXELS - 1) % 0x40);
       // The last 768 data bytes, divided by four.
       for (int i = 0; i < 768; ++i)
         ASSERT_EQ(p.palette[i], (0x10 + (fixture::PIXELS - 768 + i) % 0x40) >> 2) << "palette byte " << i;
     }},
};
// clang-format on

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, Case) {
  const DecodeCase& c = GetParam();
  test_support::TempDir dir;
  Bytes file = fixture::header();
  const Bytes data = c.data();
  file.insert(file.end(), data.begin(), data.end());
  test_support::write_bytes(dir / "case.pcx", file);

  Pcx loader;
  // The empty braces set the image pointer to null, so the delete at the end does no harm when a
  // load fails before it has stored a picture.
  pcx_struct pcx{};
  const int result = loader.load((dir / "case.pcx").c_str(), &pcx);
  EXPECT_EQ(result, c.loads ? 0 : -1);
  // The picture is examined only when the load was meant to succeed and did; otherwise there may
  // be none to look at.
  if (c.loads && result == 0 && c.check) c.check(pcx);
  // The loader does not free the picture: it belongs to the caller, who releases it with delete[].
  delete[] pcx.image;
}

INSTANTIATE_TEST_SUITE_P(Pcx, Decode, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<DecodeCase>& i) { return std::string(i.param.name); });

TEST(Pcx, HeaderIsKeptAsReadAndNotConsulted) {
  test_support::TempDir dir;
  Bytes file = fixture::header();
  // A header that claims 640x480 in four 1-bit planes.
  file[3] = 1;
  // Low byte first: 0x027F is 639 and 0x01DF is 479, the last column and row of a 640x480 picture.
  file[8] = 0x7F, file[9] = 0x02, file[10] = 0xDF, file[11] = 0x01;
  file[65] = 4;
  file[66] = 80, file[67] = 0;
  const Bytes pixels = fixture::test_picture();
  const Bytes data = fixture::encode(pixels);
  file.insert(file.end(), data.begin(), data.end());
  const Bytes pal = fixture::palette_block(fixture::test_palette());
  file.insert(file.end(), pal.begin(), pal.end());
  test_support::write_bytes(dir / "liar.pcx", file);

  Pcx loader;
  pcx_struct pcx{};
  ASSERT_EQ(loader.load((dir / "liar.pcx").c_str(), &pcx), 0);
  EXPECT_EQ(0, std::memcmp(&pcx.header, file.data(), 128));
  EXPECT_EQ(pcx.header.xmax, 639);
  EXPECT_EQ(pcx.header.color_planes, 4);
  // The pixels come out as 320x200 bytes in spite of the header's claims.
  EXPECT_EQ(Bytes(pcx.image, pcx.image + fixture::PIXELS), pixels);
  delete[] pcx.image;
}

TEST(Pcx, MissingOrTinyFileFails) {
  test_support::TempDir dir;
  // 100 bytes are fewer than the 128 of the header.
  test_support::write_bytes(dir / "tiny.pcx", Bytes(100, 0x0A));
  Pcx loader;
  pcx_struct pcx{};
  EXPECT_EQ(loader.load((dir / "absent.pcx").c_str(), &pcx), -1);
  EXPECT_EQ(loader.load((dir / "tiny.pcx").c_str(), &pcx), -1);
  delete[] pcx.image;
}

// The decoder as the format defines it, one pixel per step; -1 when the
// data ends first.
int reference_decode(const Bytes& data, Bytes& image) {
  // Fills up the image from the start of the data. Bytes left over once it is full are ignored,
  // and a run that reaches past the end is cut.
  image.assign(fixture::PIXELS, 0);
  std::size_t in = 0;
  for (std::size_t i = 0; i < image.size();) {
    if (in >= data.size()) return -1;
    unsigned char b = data[in++];
    int copies = 1;
    if (b >= 0xC0) {
      copies = b & 0x3F;
      if (in >= data.size()) return -1;
      b = data[in++];
    }
    // With a count of zero this loop does nothing, and decoding goes on with the byte after the
    // value.
    for (; copies > 0 && i < image.size(); --copies) image[i++] = b;
  }
  return 0;
}

// Streams of every kind of byte mixed at random, runs of none included:
// whatever way the loader goes through them, it stores what the format says.
TEST(Pcx, RandomStreamsDecodeAsOnePixelPerStep) {
  test_support::TempDir dir;
  std::uint32_t h = 99;
  // A fixed seed makes the streams the same on each run, so a failing trial can be repeated. The
  // top eight bits are taken because the low bits of such a generator repeat after short periods.
  const auto next = [&] { return h = h * 1664525u + 1013904223u, h >> 24; };
  for (int trial = 0; trial < 40; ++trial) {
    Bytes data;
    // 0, 40, 80 or 120 draws in 256 add a run pair. The single bytes drawn otherwise may also be
    // 0xC0 or more and then act as run bytes.
    const unsigned run_share = trial % 4 * 40;  // from all literals to mostly runs
    // Apart from runs of none, a pixel takes at most two bytes, so 64000 pixels need up to 128000.
    // The rest is room for the empty runs.
    while (data.size() < 140000) {
      const unsigned r = next();
      if (r < run_share)
        data.insert(data.end(),
                    {static_cast<unsigned char>(0xC0 | (next() & 0x3F)), static_cast<unsigned char>(next())});
      else
        data.push_back(static_cast<unsigned char>(next()));
    }
    Bytes want;
    ASSERT_EQ(reference_decode(data, want), 0);
    // Cut the data at a random place: some trials end short.
    data.resize(data.size() - next() * 500);
    // The cut removes up to 255 * 500 = 127500 bytes and so leaves at least 12500, more than the
    // 768 the loader takes as palette.
    Bytes cut_want;
    const int want_result = reference_decode(data, cut_want);
    Bytes file = fixture::header();
    file.insert(file.end(), data.begin(), data.end());
    test_support::write_bytes(dir / "random.pcx", file);
    Pcx loader;
    pcx_struct pcx{};
    ASSERT_EQ(loader.load((dir / "random.pcx").c_str(), &pcx), want_result) << "trial " << trial;
    if (want_result == 0) { ASSERT_EQ(Bytes(pcx.image, pcx.image + fixture::PIXELS), cut_want) << "trial " << trial; }
    delete[] pcx.image;
  }
}

// The group decoder with and without the processor's byte shuffle: the same
// pixels, the same place to go on from, as the one-pixel-per-step decoder.
TEST(Pcx, GroupDecodersAgree) {
  std::uint32_t h = 7;
  const auto next = [&] { return h = h * 1664525u + 1013904223u, h >> 24; };
  for (int trial = 0; trial < 20; ++trial) {
    Bytes data;
    while (data.size() < 6000) {
      const unsigned r = next();
      // The share of drawn pairs grows from 0 to 228 in 256 over the trials, with counts of 0 to
      // 4, so short runs and single bytes mix in many patterns.
      if (r < static_cast<unsigned>(trial * 12))
        data.insert(data.end(), {static_cast<unsigned char>(0xC0 | (next() % 5)), static_cast<unsigned char>(next())});
      else
        data.push_back(static_cast<unsigned char>(next()));
    }
    Bytes image_a(fixture::PIXELS, 0), image_b(fixture::PIXELS, 0);
    int in_a = 0, in_b = 0;
    unsigned char* out_a = image_a.data();
    unsigned char* out_b = image_b.data();
    // The input position and the output pointer are passed in at the start and come back moved
    // past what was decoded.
    DecodeGroups(data.data(), in_a, static_cast<int>(data.size()), out_a, image_a.data() + image_a.size());
    DecodeGroupsPortable(data.data(), in_b, static_cast<int>(data.size()), out_b, image_b.data() + image_b.size());
    // Equal pixels are not enough: decoding goes on from this position, so both versions must stop
    // at the same byte.
    ASSERT_EQ(in_a, in_b) << "trial " << trial;
    const long stored = out_a - image_a.data();
    ASSERT_EQ(stored, out_b - image_b.data()) << "trial " << trial;
    // Without this, two decoders that gave up at once would agree and pass. Some bytes at the end
    // may be left untaken.
    ASSERT_GT(in_a, 5000);
    // What the stored pixels must be: the reference decoding of the bytes taken.
    Bytes want;
    Bytes taken(data.begin(), data.begin() + in_a);
    // The reference reports failure unless the whole image is filled, so filler is added to the
    // bytes taken. It is more than needed, the surplus is dropped, and only the pixels stored by
    // the group decoders are compared.
    fill(taken, fixture::PIXELS);
    ASSERT_EQ(reference_decode(taken, want), 0);
    ASSERT_TRUE(std::equal(image_a.begin(), image_a.begin() + stored, want.begin())) << "trial " << trial;
    ASSERT_TRUE(std::equal(image_b.begin(), image_b.begin() + stored, want.begin())) << "trial " << trial;
  }
}

// A file from a real encoder decodes to the picture it was made from.
TEST(Pcx, DecodesWhatNetpbmWrites) {
  if (!fixture::have_ppmtopcx()) GTEST_SKIP() << "netpbm's ppmtopcx is not installed";
  test_support::TempDir dir;
  const Bytes picture = fixture::test_picture();
  ASSERT_TRUE(fixture::write_netpbm_pcx(picture, dir / "in.pcx"));

  Pcx loader;
  pcx_struct pcx{};
  ASSERT_EQ(loader.load((dir / "in.pcx").c_str(), &pcx), 0);
  for (int i = 0; i < fixture::PIXELS; ++i) {
    // The pixel is an index into three-byte entries. Comparing the colour found there leaves the
    // encoder free to order its palette as it likes.
    const unsigned char* entry = &pcx.palette[3 * pcx.image[i]];
    const Bytes got{static_cast<unsigned char>(entry[0] << 2), static_cast<unsigned char>(entry[1] << 2),
                    static_cast<unsigned char>(entry[2] << 2)};
    ASSERT_EQ(got, fixture::rgb_of(picture[static_cast<std::size_t>(i)])) << "pixel " << i;
  }
  delete[] pcx.image;
}

}  // namespace
