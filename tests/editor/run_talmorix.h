// Runs build/bin/talmorix headless in a directory with a key script, and
// reads back what it left: standard output, snapshots, text screens.
#pragma once
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace talmorix {

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `dir` is the current directory of the program; snapshots go to dir/snap.
inline ProgramRun RunTalmorix(const std::filesystem::path& dir, const std::string& keys,
                       std::vector<std::string> extra_env = {}) {
  const auto snap = dir / "snap";
  std::filesystem::create_directories(snap);
  const auto out = snap / "stdout.txt", err = snap / "stderr.txt";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(99);
    std::freopen(out.c_str(), "w", stdout);
    std::freopen(err.c_str(), "w", stderr);
    std::vector<std::string> env = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=" + keys,
                                    "DOSVGA_SNAPSHOT=" + snap.string(), "DOSVGA_IDLE_LIMIT=5"};
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    execle(TALMORIX_BINARY, TALMORIX_BINARY, static_cast<char*>(nullptr), envp.data());
    _exit(98);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

// The 25 lines of a text-mode snapshot.
inline std::vector<std::string> TextScreen(const std::filesystem::path& txt) {
  std::vector<std::string> lines;
  std::ifstream in(txt);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A graphics-mode snapshot: 320x240 palette indices.
struct Picture {
  int width = 0, height = 0;
  bool palettized = false;
  std::vector<unsigned char> index;
  int at(int x, int y) const { return index[static_cast<std::size_t>(y) * width + x]; }
};

inline Picture ReadPicture(const std::filesystem::path& png) {
  Picture pic;
  std::FILE* f = std::fopen(png.c_str(), "rb");
  if (!f) throw std::runtime_error("no snapshot " + png.string());
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_read_struct(&p, &info, nullptr);
    std::fclose(f);
    throw std::runtime_error("bad png " + png.string());
  }
  png_init_io(p, f);
  png_read_info(p, info);
  pic.width = static_cast<int>(png_get_image_width(p, info));
  pic.height = static_cast<int>(png_get_image_height(p, info));
  pic.palettized = png_get_color_type(p, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(p, info) == 8;
  if (!pic.palettized) {
    png_destroy_read_struct(&p, &info, nullptr);
    std::fclose(f);
    return pic;
  }
  pic.index.resize(static_cast<std::size_t>(pic.width) * pic.height);
  std::vector<png_bytep> rows(pic.height);
  for (int y = 0; y < pic.height; ++y) rows[y] = pic.index.data() + static_cast<std::size_t>(y) * pic.width;
  png_read_image(p, rows.data());
  png_destroy_read_struct(&p, &info, nullptr);
  std::fclose(f);
  return pic;
}

}  // namespace talmorix
