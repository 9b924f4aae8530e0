#include "core/snapshot.h"

#include <cstdio>
#include <filesystem>

#include "core/text_screen.h"
#include "file_writer.h"
#include "frame/shown_frame.h"
#include "png_file.h"

namespace pc {

bool save_snapshot(const std::string& dir, const std::string& name, const ShownFrame& screen, Existing existing) {
  const char* mode = existing == Existing::REPLACE ? "wb" : "wbx";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string base = (std::filesystem::path(dir) / name).string();
  // The text first: once the picture is there, the whole snapshot is.
  const std::string text = screen.text_mode() ? text_screen().lines_utf8() : std::string();
  bool ok = !screen.text_mode() || host::write_file((base + ".txt").c_str(), text.data(), text.size(), mode);
  // The writer's temporary file and rename mean whoever watches the folder
  // (a test, a script) never reads half a file.
  ok = ok && host::write_png_file((base + ".png").c_str(), mode, screen.width(), screen.height(),
                                  host::PngPixels::INDEXED, screen.indices(), screen.palette_bytes(), DAC_ENTRIES);
  if (!ok) std::fprintf(stderr, "DOSVGA_SNAPSHOT: cannot write the snapshot %s.png\n", base.c_str());
  return ok;
}

}  // namespace pc
