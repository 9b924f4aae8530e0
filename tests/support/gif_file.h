// A GIF read back as the recorder writes it: the canvas, then each stored
// image with its place, its delay, its indices and the colour table that
// applies to it (its own, or the file's).
#pragma once
#include <gif_lib.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

struct GifImage {
  int delay_cs = 0, left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // width * height, row by row
  std::vector<std::uint8_t> colours;  // red, green, blue of each entry
};

struct GifFile {
  bool read = false;  // the file was there and giflib could read all of it
  int width = 0, height = 0;
  std::vector<GifImage> images;
};

inline GifFile read_gif(const std::filesystem::path& path) {
  GifFile out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return out;
  if (DGifSlurp(gif) == GIF_OK) {
    out.read = true;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& saved = gif->SavedImages[i];
      const GifImageDesc& d = saved.ImageDesc;
      GifImage image{0, d.Left, d.Top, d.Width, d.Height, {}, {}};
      GraphicsControlBlock gcb{};
      DGifSavedExtensionToGCB(gif, i, &gcb);
      image.delay_cs = gcb.DelayTime;
      image.indices.assign(saved.RasterBits, saved.RasterBits + d.Width * d.Height);
      const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
      for (int c = 0; map && c < map->ColorCount; ++c)
        image.colours.insert(image.colours.end(), {map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue});
      out.images.push_back(std::move(image));
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

}  // namespace test_support
