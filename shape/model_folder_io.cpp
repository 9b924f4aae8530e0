#include "model_folder_io.h"

#include <assimp/DefaultIOStream.h>
#include <fcntl.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>  // not in the page's C library (its files are the worker's own)
#endif
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace dotshape {

namespace {

namespace fs = std::filesystem;

// DefaultIOStream's constructor from an open FILE is for its subclasses.
// Its size is the open file's: DefaultIOStream's own looks the name up
// again, against the working folder.
class OpenedStream : public Assimp::DefaultIOStream {
 public:
  OpenedStream(FILE* file, const std::string& name) : DefaultIOStream(file, name), file_(file) {}
  size_t FileSize() const override {
    struct stat s;
    return ::fstat(::fileno(file_), &s) == 0 ? static_cast<size_t>(s.st_size) : 0;
  }

 private:
  FILE* file_;
};

bool ForReading(const char* mode) {
  for (const char* m = mode; *m; ++m)
    if (*m == 'w' || *m == 'a' || *m == '+') return false;
  return true;
}

std::string Resolved(const std::string& path) {
  std::error_code error;
  const fs::path resolved = fs::canonical(fs::absolute(path.empty() ? fs::path(".") : fs::path(path)), error);
  return error ? std::string() : resolved.string();
}

// Why a relative reference may not be read, by what it says alone; null
// when it may. Separators of both kinds count (a model made on Windows).
const char* RefusedByItsWords(const std::string& reference) {
  int depth = 0;
  for (std::size_t at = 0; at <= reference.size();) {
    const std::size_t end = std::min(reference.find_first_of("/\\", at), reference.size());
    const std::string part = reference.substr(at, end - at);
    if (part == "..") {
      if (--depth < 0) return "leads out of the model's folder";
    } else if (!part.empty() && part != ".") {
      if (part.front() == '.') return "names a hidden file or folder";
      ++depth;
    }
    at = end + 1;
  }
  return nullptr;
}

constexpr int READING = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;  // a FIFO opened so does not block

// The path of what `fd` is, or empty where /proc does not say.
std::string PathOf(int fd) {
  char self[32], path[4096];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(self, path, sizeof path - 1);
  return n <= 0 ? std::string() : std::string(path, static_cast<std::size_t>(n));
}

}  // namespace

ModelFolderIO::ModelFolderIO(const std::string& model) : model_(model) {
  const std::size_t slash = model.find_last_of('/');
  prefix_ = slash == std::string::npos ? std::string() : model.substr(0, slash + 1);
  const std::string folder = prefix_.empty() ? std::string(".") : prefix_;
  folder_ = Resolved(folder);
  folder_fd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

ModelFolderIO::~ModelFolderIO() {
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

std::string ModelFolderIO::Reference(const std::string& file) const {
  // The library puts the folder before a reference, and tries some against
  // the working folder: both are taken relative to the model's folder.
  std::string reference = file.compare(0, prefix_.size(), prefix_) == 0 ? file.substr(prefix_.size()) : file;
  while (reference.compare(0, 2, "./") == 0) reference.erase(0, 2);
  return reference;
}

bool ModelFolderIO::ComparePaths(const char* one, const char* second) const {
  return one && second && Reference(one) == Reference(second);
}

int ModelFolderIO::OpenBeneath(const std::string& reference) const {
#ifdef RESOLVE_BENEATH
  open_how how{};
  how.flags = READING;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  int fd = static_cast<int>(::syscall(SYS_openat2, folder_fd_, reference.c_str(), &how, sizeof how));
  if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return fd;
#else
  int fd;
#endif
  // A kernel without openat2 (or a filter that refuses it): opened, then
  // where it lies is checked.
  fd = ::openat(folder_fd_, reference.c_str(), READING);
  if (fd < 0) return -1;
  const std::string path = PathOf(fd);
  if (folder_.empty() || path.compare(0, folder_.size(), folder_) != 0 ||
      (path.size() > folder_.size() && folder_.back() != '/' && path[folder_.size()] != '/')) {
    ::close(fd);
    errno = EXDEV;
    return -1;
  }
  return fd;
}

int ModelFolderIO::OpenAllowed(const std::string& file) const {
  // The model itself, as the user named it: wherever it lies, if it is a file.
  if (file == model_) {
    const int fd = ::open(file.c_str(), READING);
    struct stat s;
    if (fd >= 0 && ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode)) return fd;
    if (fd >= 0) {
      ::close(fd);
      if (refused_.empty()) refused_ = "not a regular file";
    }
    return -1;
  }
  const std::string reference = Reference(file);
  const auto refuse = [&](const char* why) {
    // Raw: the reason is made printable, and its quotation cut, once, where it is told.
    if (refused_.empty()) refused_ = "its reference \"" + reference + "\" " + why;
    return -1;
  };
  // An absolute path is never looked up: taken as a file that is not there
  // (the library also puts the folder before one it made itself,
  // "models//models/x.txt", which says no more).
  if (reference.empty() || reference.front() == '/' || reference.front() == '\\') return -1;
  if (const char* why = RefusedByItsWords(reference)) return refuse(why);
  if (folder_fd_ < 0) return -1;
  const int fd = OpenBeneath(reference);
  // What is not there is no risk: the library looks for a missing file
  // under several names, and says so when it needs it.
  if (fd < 0) return errno == EXDEV || errno == ELOOP ? refuse("leads out of the model's folder") : -1;
  struct stat s;
  if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
    ::close(fd);
    return refuse("is not a regular file");
  }
  // A link inside the folder may lead to a hidden file in it.
  const std::string path = PathOf(fd);
  if (!path.empty() && path.size() > folder_.size() && RefusedByItsWords(path.substr(folder_.size() + 1))) {
    ::close(fd);
    return refuse("names a hidden file or folder");
  }
  return fd;
}

bool ModelFolderIO::Exists(const char* file) const {
  const int fd = file ? OpenAllowed(file) : -1;
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

Assimp::IOStream* ModelFolderIO::Open(const char* file, const char* mode) {
  if (!file || !mode || !ForReading(mode)) return nullptr;
  const int fd = OpenAllowed(file);
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    ::close(fd);
    return nullptr;
  }
  return new OpenedStream(stream, file);
}

}  // namespace dotshape
