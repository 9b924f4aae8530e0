#include "model_folder_io.h"

#include <assimp/DefaultIOStream.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace dotshape {

namespace {

namespace fs = std::filesystem;

// DefaultIOStream's constructor from an open FILE is for its subclasses.
class OpenedStream : public Assimp::DefaultIOStream {
 public:
  OpenedStream(FILE* file, const std::string& name) : DefaultIOStream(file, name) {}
};

bool ForReading(const char* mode) {
  for (const char* m = mode; *m; ++m)
    if (*m == 'w' || *m == 'a' || *m == '+') return false;
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat s;
  return ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// `path` is `folder` or lies below it (both resolved).
bool Inside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (folder.back() == '/' || path[folder.size()] == '/');
}

std::string Resolved(const std::string& path) {
  std::error_code error;
  const fs::path resolved = fs::canonical(fs::absolute(path.empty() ? fs::path(".") : fs::path(path)), error);
  return error ? std::string() : resolved.string();
}

}  // namespace

ModelFolderIO::ModelFolderIO(const std::string& model) : model_(model) {
  const std::size_t slash = model.find_last_of('/');
  prefix_ = slash == std::string::npos ? std::string() : model.substr(0, slash + 1);
  folder_ = Resolved(prefix_.empty() ? std::string(".") : prefix_);
}

bool ModelFolderIO::Allowed(const std::string& file) const {
  std::error_code error;
  // The model itself, as the user named it: wherever it lies, if it is a file.
  if (file == model_) {
    if (fs::exists(file, error) && !IsRegularFile(file) && refused_.empty()) refused_ = "not a regular file";
    return IsRegularFile(file);
  }
  const std::string reference = file.compare(0, prefix_.size(), prefix_) == 0 ? file.substr(prefix_.size()) : file;
  const auto refuse = [&](const char* why) {
    if (refused_.empty()) refused_ = "its reference \"" + reference + "\" " + why;
    return false;
  };
  // A file that is not there is no risk: the library looks for a missing
  // one under several names, and says so when it needs it. An absolute
  // reference is put after the folder ("models//etc/passwd").
  if (!reference.empty() && reference.front() == '/' && fs::exists(reference, error) &&
      !fs::is_directory(reference, error))
    return refuse("is an absolute path");
  if (!fs::exists(file, error)) return false;
  const std::string resolved = Resolved(file);
  if (resolved.empty() || folder_.empty() || !Inside(resolved, folder_))
    return refuse("leads out of the model's folder");
  if (!IsRegularFile(resolved)) return refuse("is not a regular file");
  return true;
}

bool ModelFolderIO::Exists(const char* file) const { return file && Allowed(file); }

Assimp::IOStream* ModelFolderIO::Open(const char* file, const char* mode) {
  if (!file || !mode || !ForReading(mode) || !Allowed(file)) return nullptr;
  // Opened without blocking and checked again: what was checked may have
  // been swapped for a FIFO since.
  const int fd = ::open(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat s;
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    return nullptr;
  }
  return new OpenedStream(stream, file);
}

}  // namespace dotshape
