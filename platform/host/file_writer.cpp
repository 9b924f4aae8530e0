#include "file_writer.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>  // fopencookie
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/xattr.h>) && !defined(__EMSCRIPTEN__)
#include <sys/xattr.h>
#define HAVE_XATTR 1
#else
#define HAVE_XATTR 0
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "files.h"
#include "pending_files.h"

namespace host {
namespace {

// Where the bytes go until fclose.
enum class Way {
  TEMPORARY,  // a temporary file beside the target, renamed over it at the end
  HELD,       // in memory, then over the old bytes once they are sure to fit
  DIRECT,     // straight to the file: a device, a pipe, an appended file
};

// What goes out in one write. Each of its pages is new memory for a
// short-lived program, each write a call: 32 KiB was the quickest for the
// converter's 260 KB.
constexpr std::size_t PIECE = 1 << 15;

struct Writer {
  Way way = Way::DIRECT;
  int fd = -1;
  int old_fd = -1;  // Temporary over an existing file: that file, for a rename it refuses
  bool text = false;
  Durability durability = Durability::ORDINARY;
  bool exclusive = false;  // "x": the name is taken only if nothing has it meanwhile
  bool failed = false;
  int error = 0;          // errno of the first failure
  bool unnamed = false;   // Temporary: a file without a name until fclose (O_TMPFILE)
  std::string temporary;  // Temporary: its name, once it has one
  std::string target;     // the name that takes the content in the end
  std::string held;       // Held: the whole content
  // The bytes on their way out, a text's line ends as CR LF. Where nobody
  // sees them before fclose (a temporary file, held bytes), they gather
  // here and the stream has no buffer of its own: one copy fewer, fewer new
  // pages. Else they go out at the end of each of the stream's writes.
  char piece[PIECE];
  std::size_t gathered = 0;
  // The stream's buffer where it has one: glibc gives a buffer it allocates
  // itself only its own size, whatever setvbuf asks.
  char stream_buffer[PIECE];

  void fail(int e) {
    if (!failed) error = e;
    failed = true;
  }
};

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool pwrite_all(int fd, const char* data, std::size_t size) {
  off_t at = 0;
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// As many links as the kernel follows in one name (its MAXSYMLINKS); one
// more is ELOOP.
constexpr int MAX_LINKS_FOLLOWED = 40;

// The name a chain of symbolic links ends at (it may not exist yet, as
// fopen creates the file a dangling link names). Empty for a loop or a
// chain longer than open(2) follows.
std::string follow_links(const char* filename) {
  std::string path = filename;
  for (int hop = 0;; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hop == MAX_LINKS_FOLLOWED) break;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
    if (n < 0) return path;
    link[n] = '\0';
    if (link[0] == '/' || path.find('/') == std::string::npos)
      path = link;
    else
      path = directory_of(path) + "/" + link;
  }
  errno = ELOOP;
  return {};
}

// The old file's extended attributes (its access control list among them)
// on the new one, and none that the old one lacks (a folder's default list
// gives a new file one). False when one cannot be given: then only writing
// in place keeps the file as it was.
bool copy_attributes(int from, int to) {
#if HAVE_XATTR
  const auto names_of = [](int fd, std::string& names) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without them
    names.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, names.data(), names.size());
    names.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return got >= 0;
  };
  std::string old_names, new_names;
  if (!names_of(from, old_names) || !names_of(to, new_names)) return false;
  for (std::size_t at = 0; at < new_names.size(); at += std::strlen(&new_names[at]) + 1)
    ::fremovexattr(to, &new_names[at]);
  for (std::size_t at = 0; at < old_names.size(); at += std::strlen(&old_names[at]) + 1) {
    const char* name = &old_names[at];
    const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
    if (size < 0) return false;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
    if (got < 0 || ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) != 0) return false;
  }
#else
  (void)from, (void)to;
#endif
  return true;
}

// A temporary file beside `w.target`, made to look as the target does
// (`existing`, open as `existing_fd`) or as a new file would. False when
// none can be made so: then only writing in place keeps what fopen would keep.
bool open_temporary(Writer& w, const struct stat* existing = nullptr, int existing_fd = -1) {
  const std::string dir = directory_of(w.target);
  std::string base = w.target.substr(w.target.rfind('/') + 1);
  base.resize(std::min<std::size_t>(base.size(), NAME_MAX - 9));
  std::string name = dir + "/." + base + ".XXXXXX";
  // A new file is made as open(2) makes one (the umask, or the folder's
  // default access list); one that stands for an old file starts private.
  // Without a name where the file system allows it, so that a program
  // killed meanwhile leaves nothing; else known for removal from its first
  // moment.
  const mode_t mode = existing ? 0600 : 0666;
  int fd = open_unnamed_file(dir.c_str(), mode);
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = create_pending_file(name.data(), mode);
  if (fd < 0) return false;
  bool same = true;
  if (existing) {
    struct stat mine;
    same = ::fstat(fd, &mine) == 0;
    // The owner first: a change of owner clears set-id bits.
    if (same && (mine.st_uid != existing->st_uid || mine.st_gid != existing->st_gid))
      same = ::fchown(fd, existing->st_uid, existing->st_gid) == 0;
    same = same && copy_attributes(existing_fd, fd) && ::fchmod(fd, existing->st_mode & 07777) == 0;
  }
  if (!same) {
    ::close(fd);
    if (!unnamed) {
      ::unlink(name.c_str());
      drop_pending_file(name.c_str());
    }
    return false;
  }
  w.fd = fd;
  w.unnamed = unnamed;
  if (!unnamed) w.temporary = name;
  w.way = Way::TEMPORARY;
  return true;
}

// Opens what fopen(filename, "w") opens, by the way that keeps the old
// content safest. False (errno set) where fopen would fail.
bool open_replacing(Writer& w, const char* filename) {
  struct stat st;
  if (::stat(filename, &st) != 0) {
    if (errno != ENOENT) return false;
    // A new file (perhaps where a dangling link points): the directory must
    // take it, as it must for fopen.
    w.target = follow_links(filename);
    return !w.target.empty() && open_temporary(w);
  }
  // Opening it as fopen does is the test of whether this user may write it:
  // with O_CREAT, which also brings the kernel's protection of other users'
  // files and pipes in sticky folders anyone may write to
  // (fs.protected_regular, fs.protected_fifos). Its truncation waits.
  const int fd = retry_open(filename, O_WRONLY | O_CREAT, 0666);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    // A device or a pipe: written as the bytes come.
    w.fd = fd;
    w.way = Way::DIRECT;
    return true;
  }
  // The name of the file itself, in its own directory, when the links lead
  // to one (a link of /proc may name what has no path).
  w.target = follow_links(filename);
  struct stat there;
  const bool found = !w.target.empty() && ::stat(w.target.c_str(), &there) == 0 && there.st_dev == st.st_dev &&
                     there.st_ino == st.st_ino;
  if (found && st.st_nlink == 1 && open_temporary(w, &st, fd)) {
    w.old_fd = fd;
    return true;
  }
  w.fd = fd;
  w.way = Way::HELD;
  return true;
}

// "x": a name nothing has yet, which appears whole at fclose.
bool open_new(Writer& w, const char* filename) {
  struct stat st;
  if (::lstat(filename, &st) == 0) {
    errno = EEXIST;
    return false;
  }
  w.target = filename;
  w.exclusive = true;
  return open_temporary(w);
}

bool open_appending(Writer& w, const char* filename) {
  w.target = filename;
  w.fd = retry_open(filename, O_WRONLY | O_CREAT | O_APPEND, 0666);
  w.way = Way::DIRECT;
  return w.fd >= 0;
}

void put(Writer& w, const char* data, std::size_t size) {
  if (w.failed) return;
  if (w.way == Way::HELD)
    w.held.append(data, size);
  else if (!write_all(w.fd, data, size))
    w.fail(errno);
}

void put_gathered(Writer& w) {
  put(w, w.piece, w.gathered);
  w.gathered = 0;
}

void gather(Writer& w, const char* data, std::size_t size) {
  if (w.gathered + size > sizeof w.piece) {
    put_gathered(w);
    if (size > sizeof w.piece) return put(w, data, size);
  }
  std::memcpy(w.piece + w.gathered, data, size);
  w.gathered += size;
}

ssize_t write_cookie(void* cookie, const char* data, std::size_t size) {
  Writer& w = *static_cast<Writer*>(cookie);
  if (!w.text) {
    gather(w, data, size);
  } else {
    const char* const end = data + size;
    for (const char* p = data; p < end;) {
      const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
      const char* line_end = found ? static_cast<const char*>(found) : end;
      gather(w, p, static_cast<std::size_t>(line_end - p));
      if (found) gather(w, "\r\n", 2);
      p = found ? line_end + 1 : end;
    }
  }
  if (w.way == Way::DIRECT) put_gathered(w);
  if (w.failed) {
    errno = w.error;
    return -1;
  }
  return static_cast<ssize_t>(size);
}

// Room for `size` bytes from the start of the file, without touching a
// byte that is there: false when they could not all be written.
bool reserve(int fd, std::size_t size) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) {
    errno = EFBIG;
    return false;
  }
  if (size == 0) return true;
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return true;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // glibc's fallback writes only into blocks that hold nothing yet.
  struct stat st;
  if (::fstat(fd, &st) != 0) return false;
  const int e = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  if (e == 0) return true;
  if (::ftruncate(fd, st.st_size) != 0) {
    // The old length could not be put back; the reservation's error says more.
  }
  errno = e;
  return false;
}

void sync_directory(const std::string& dir) {
  const int fd = retry_open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The temporary file takes the name that nothing else may have taken
// meanwhile: atomically where the file system can, else by a second link.
bool give_new_name(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// Over the old bytes, once the room for all of them is sure. From the first
// byte written to the new length the file is neither the old nor the new
// one, so a signal that would end the program waits for the end of it.
void write_held_in_place(Writer& w, int fd) {
  {
    EndingSignalsHeld held;
    if (!w.failed && !reserve(fd, w.held.size())) w.fail(errno);
    if (!w.failed && !pwrite_all(fd, w.held.data(), w.held.size())) w.fail(errno);
    if (!w.failed && ::ftruncate(fd, static_cast<off_t>(w.held.size())) != 0) w.fail(errno);
  }
  if (!w.failed && w.durability == Durability::FLUSHED && ::fsync(fd) != 0) w.fail(errno);
}

// A name that cannot be replaced, though the file can be written: a file
// mounted on its own (a container's), another file system under the name.
bool rename_refused(int e) { return e == EBUSY || e == EXDEV || e == EPERM || e == EACCES; }

// The complete temporary file, written over the old one in place.
void write_temporary_in_place(Writer& w) {
  const int fd = w.unnamed ? w.fd : retry_open(w.temporary.c_str(), O_RDONLY);
  char buffer[1 << 16];
  ssize_t n = 0;
  off_t at = 0;
  while (fd >= 0 && (n = ::pread(fd, buffer, sizeof buffer, at)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    w.held.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  if (fd < 0 || n < 0) w.fail(errno);
  if (fd >= 0 && !w.unnamed) ::close(fd);
  write_held_in_place(w, w.old_fd);
}

// The unnamed temporary file takes its name: at once where the name is
// free (a new file; "x" demands it), else under a free name beside it that
// is then renamed over the old one. False (errno set) when it could not.
bool name_unnamed(Writer& w) {
  if (w.old_fd < 0 && link_unnamed_file(w.fd, w.target.c_str())) return true;
  if (w.exclusive || (w.old_fd < 0 && errno != EEXIST)) return false;
  // A file took the new name meanwhile, or an old one is replaced.
  const std::string dir = directory_of(w.target);
  std::string base = w.target.substr(w.target.rfind('/') + 1);
  base.resize(std::min<std::size_t>(base.size(), NAME_MAX - 9));
  std::string name = dir + "/." + base + ".XXXXXX";
  return rename_unnamed_file(w.fd, name.data(), w.target.c_str());
}

void finish_temporary(Writer& w) {
  if (!w.failed && w.durability == Durability::FLUSHED && ::fsync(w.fd) != 0) w.fail(errno);
  // A named one is closed first (a file system may report a lost write
  // only then); an unnamed one is named through its handle.
  if (!w.unnamed && ::close(w.fd) != 0) w.fail(errno);
  bool named = false;
  if (!w.failed) {
    named = w.unnamed     ? name_unnamed(w)
            : w.exclusive ? give_new_name(w.temporary, w.target)
                          : ::rename(w.temporary.c_str(), w.target.c_str()) == 0;
    if (!named && w.old_fd >= 0 && rename_refused(errno))
      write_temporary_in_place(w);
    else if (!named)
      w.fail(errno);
    else if (w.durability == Durability::FLUSHED)
      sync_directory(directory_of(w.target));
  }
  if (w.unnamed && ::close(w.fd) != 0) w.fail(errno);
  if (!w.temporary.empty()) {
    if (!named) ::unlink(w.temporary.c_str());
    drop_pending_file(w.temporary.c_str());
  }
  if (w.old_fd >= 0 && ::close(w.old_fd) != 0) w.fail(errno);
}

void finish_held(Writer& w) {
  write_held_in_place(w, w.fd);
  if (::close(w.fd) != 0) w.fail(errno);
}

void finish_direct(Writer& w) {
  if (!w.failed && w.durability == Durability::FLUSHED && ::fsync(w.fd) != 0 && errno != EINVAL && errno != EROFS)
    w.fail(errno);  // EINVAL: a pipe or a device that keeps nothing
  if (::close(w.fd) != 0) w.fail(errno);
}

int close_cookie(void* cookie) {
  Writer* w = static_cast<Writer*>(cookie);
  put_gathered(*w);
  switch (w->way) {
    case Way::TEMPORARY: finish_temporary(*w); break;
    case Way::HELD: finish_held(*w); break;
    case Way::DIRECT: finish_direct(*w); break;
  }
  const bool failed = w->failed;
  const int error = w->error;
  delete w;
  if (!failed) return 0;
  errno = error;
  return -1;
}

}  // namespace

std::FILE* fopen_write(const char* filename, const char* mode, Durability durability) {
  // The file-size limit is a write error to report, not the end of the program.
  ::signal(SIGXFSZ, SIG_IGN);
  if (filename[0] == '\0') {
    errno = ENOENT;
    return nullptr;
  }
  const std::string m = mode;
  Writer* w = new Writer;
  w->text = m.find('b') == std::string::npos;
  w->durability = durability;
  const bool opened = m[0] == 'a'                        ? open_appending(*w, filename)
                      : m.find('x') != std::string::npos ? open_new(*w, filename)
                                                         : open_replacing(*w, filename);
  if (!opened) {
    const int e = errno;
    delete w;
    errno = e;
    return nullptr;
  }
  std::FILE* stream = ::fopencookie(w, "w", cookie_io_functions_t{nullptr, write_cookie, nullptr, close_cookie});
  if (stream == nullptr) {
    w->fail(ENOMEM);
    close_cookie(w);
    errno = ENOMEM;
    return nullptr;
  }
  // fclose is done with the buffer before it closes the cookie, which frees
  // it with the writer.
  if (w->way == Way::DIRECT)
    std::setvbuf(stream, w->stream_buffer, _IOFBF, sizeof w->stream_buffer);
  else
    std::setvbuf(stream, nullptr, _IONBF, 0);
  return stream;
}

bool write_file(const char* filename, const void* data, std::size_t size, const char* mode) {
  std::FILE* file = fopen_write(filename, mode);
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  const int write_error = errno;
  if (std::fclose(file) != 0) return false;
  errno = write_error;
  return written;
}

}  // namespace host
