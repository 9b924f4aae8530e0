// Every kind of target the editor's save and the converter's output meet,
// through the real binaries: each row prepares a folder, runs the program
// (as root, or as an unprivileged user through setpriv; under the kernel's
// protection of files in sticky folders if the row asks; stopped by a
// signal at a system call if the row says so), and then asserts the
// message, the status and the whole folder afterwards: every name, its
// kind, mode, owner, link count and bytes. A save changes the bytes of the
// file it names and nothing else; a refusal changes nothing at all; a
// signal that ends the program leaves the old file or the whole new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "file_contents.h"
#include "program_run.h"
#include "support/pcx_fixture.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;
constexpr uid_t SOMEONE_ELSE = 65533;  // owns files only; never runs anything
const std::string OLD_BYTES = "old bytes that must survive\n";

// Who runs the program: the test's own user, root (the row needs root's
// power), or uid 65534 through setpriv.
enum class Who { Tester, Root, Nobody };
enum class Result {
  Saved,
  CannotOpen,
  CannotWrite,
  EndedBeforeAnyChange,   // by the row's signal: the folder as it was
  EndedWithTheWholeFile,  // by the row's signal, once the new bytes were whole: as saved
};

struct Prepared {
  std::string skip;           // why the row cannot run here; empty when it can
  std::string target = "t";   // the name the program is given
  std::string written = "t";  // the file whose bytes change on success, relative to the folder
  long file_size_limit = -1;
  std::string mounted_file = {};  // a file mounted over a name in the folder, unmounted afterwards
  int protected_regular = -1;     // fs.protected_regular during the run; -1: as the machine has it
  std::string signal_at = {};     // a system call at whose start strace sends `signal`
  int signal = 0;
};

struct Row {
  std::string name;
  Who who;
  Result result;
  std::function<Prepared(const fs::path& work)> prepare;
  // Where the editor's few bytes make a difference (they fit where the
  // converter's text does not).
  std::optional<Result> editor_result = std::nullopt;
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// --- the folder, described ---------------------------------------------------

void Own(const fs::path& p, uid_t uid, mode_t mode) {
  if (uid != ::geteuid()) { ASSERT_EQ(::lchown(p.c_str(), uid, uid), 0) << p; }
  ASSERT_EQ(::chmod(p.c_str(), mode), 0) << p;
}

void WriteOld(const fs::path& p, uid_t uid = ::geteuid(), mode_t mode = 0644) {
  test_support::write_bytes(p, {OLD_BYTES.begin(), OLD_BYTES.end()});
  Own(p, uid, mode);
}

// Extended attributes (an access control list among them), name=hex value.
std::string Attributes(const fs::path& p) {
  char names[4096];
  const ssize_t size = ::llistxattr(p.c_str(), names, sizeof names);
  std::string all;
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    unsigned char value[1024];
    const ssize_t n = ::lgetxattr(p.c_str(), names + at, value, sizeof value);
    all += std::string(names + at) + "=";
    for (ssize_t i = 0; i < n; ++i) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", value[i]);
      all += hex;
    }
    all += " ";
  }
  return all;
}

std::string Describe(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return "missing";
  char head[96];
  std::snprintf(head, sizeof head, "mode %04o owner %u:%u links %u ", st.st_mode & 07777, st.st_uid, st.st_gid,
                static_cast<unsigned>(st.st_nlink));
  const std::string attributes = Attributes(p);
  if (S_ISLNK(st.st_mode)) return std::string("link to ") + fs::read_symlink(p).string();
  if (S_ISDIR(st.st_mode)) return std::string("folder ") + head;
  if (!S_ISREG(st.st_mode)) return std::string("special ") + head;
  return std::string("file ") + head + attributes + "bytes " + test_support::read_file(p);
}

// Every name under `dir`, as it is spelt (not where its links lead).
std::map<std::string, std::string> Listing(const fs::path& dir) {
  std::map<std::string, std::string> all;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
    all[it->path().lexically_relative(dir).string()] = Describe(it->path());
  return all;
}

// --- what the programs write ------------------------------------------------

struct Program {
  const char* name;
  std::string binary;
  std::string new_bytes;  // what a save writes
  // The program's message for each result, and its status.
  std::string saved, cannot_open, cannot_write;
  int status_saved, status_failed;
};

std::string SourcePcx(const fs::path& dir) {
  const fs::path pcx = dir / "s.pcx";
  test_support::write_bytes(pcx, fixture::pcx_file(fixture::test_picture(), fixture::test_palette()));
  return pcx.string();
}

// The converter's answers: a 4x2 linear bitmap of the picture's corner.
std::string Answers(const std::string& source, const std::string& target) {
  return source + "\n" + target + "\nL\n0\n0\n3\n1\n";
}

// The editor: past the banner, the save screen on `target`; the keys then
// run out, so the run ends on the message screen, which the PC prints.
std::string SaveKeys(const std::string& target) { return "kS" + target + "{Enter}"; }
constexpr int EDITOR_ENDS_ON_THE_MESSAGE = 124;

// The kernel's refusal of O_CREAT opens of other users' files in sticky
// folders that others may write to: 1 for world-writable ones, 2 for
// group-writable ones too.
const char PROTECTED_REGULAR[] = "/proc/sys/fs/protected_regular";

// A kernel setting for one run, put back as soon as the run is over. It is
// the whole machine's: the rows that set it, run in parallel processes,
// take turns through a lock.
class SysctlForTheRun {
 public:
  SysctlForTheRun(const char* path, int value) : path_(path) {
    if (value < 0) return;
    lock_ = ::open("/tmp/dots-kernel-setting.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) {
      problem = std::string("cannot lock /tmp/dots-kernel-setting.lock (") + std::strerror(errno) + ")";
      return;
    }
    before_ = test_support::read_file(path);
    if (std::stoi(before_) == value) return;
    if (!Write(std::to_string(value)))
      problem = std::string("cannot set ") + path + " to " + std::to_string(value) + " (" + std::strerror(errno) +
                "); the row needs root with a writable /proc/sys";
    else
      changed_ = true;
  }
  ~SysctlForTheRun() { put_back(); }
  void put_back() {
    if (changed_) Write(before_);
    changed_ = false;
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
  }
  std::string problem;

 private:
  bool Write(const std::string& value) const {
    std::FILE* f = std::fopen(path_, "w");
    if (!f) return false;
    const bool written = std::fputs(value.c_str(), f) >= 0;
    return std::fclose(f) == 0 && written;
  }
  const char* path_;
  std::string before_;
  bool changed_ = false;
  int lock_ = -1;
};

bool SwitchedUserCanRun() {
  test_support::RunOptions how;
  how.args = {"--reuid=65534", "--regid=65534", "--clear-groups", "/bin/true"};
  return test_support::run_program("/usr/bin/setpriv", how).status == 0;
}

class Targets : public testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    ::umask(022);
    // Readable by everybody: the source picture and the programs' snapshots.
    shared_ = new test_support::TempDir("dots_targets");
    ::chmod(shared_->path().c_str(), 0755);
    source_ = SourcePcx(shared_->path());
    // What a clean conversion writes, made once into a fresh file.
    const fs::path clean = shared_->path() / "clean.c";
    test_support::RunOptions how;
    how.input = Answers(source_, clean.string());
    const auto run = test_support::run_program(BRENTAVO, how);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    converted_ = test_support::read_file(clean);
    can_switch_user_ = ::geteuid() == 0 && SwitchedUserCanRun();
    test_support::RunOptions probe;
    probe.args = {"-o", "/dev/null", "/bin/true"};
    can_trace_ = test_support::run_program("/usr/bin/strace", probe).status == 0;
    // The signals that dump core end the programs without leaving one in the folder.
    const struct rlimit no_core = {0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
  }
  static void TearDownTestSuite() { delete shared_; }

  void SetUp() override {
    ::chmod(top_.path().c_str(), 0755);
    work_ = top_.path() / "work";
    fs::create_directory(work_);
  }
  void TearDown() override {
    // A row's file system goes again; a failure here leaves it lazily detached.
    if (!mounted_file_.empty()) ::umount2(mounted_file_.c_str(), MNT_DETACH);
    if (mounted_) ::umount2(work_.c_str(), MNT_DETACH);
  }

  Program Editor() const {
    return {"editor",
            TALMORIX,
            std::string("\x01\0\0\0\0\0\0\0", 8),
            "Object saved.",
            "Cannot open output file.",
            "Cannot write output file.",
            EDITOR_ENDS_ON_THE_MESSAGE,
            EDITOR_ENDS_ON_THE_MESSAGE};
  }
  Program Converter() const {
    return {"converter",
            BRENTAVO,
            converted_,
            "Enter bottom right Y coordinate of bitmap : ",
            "Sorry but I couldn't open the target file.",
            "Sorry but I couldn't write the target file.",
            0,
            1};
  }

  test_support::ProgramRun Run(const Program& program, const Prepared& p, Who who) const {
    test_support::RunOptions how;
    how.cwd = work_.string();
    how.file_size_limit = p.file_size_limit;
    std::string binary = program.binary;
    if (who == Who::Nobody) {
      how.args = {"--reuid=65534", "--regid=65534", "--clear-groups", program.binary};
      binary = "/usr/bin/setpriv";
    }
    if (program.binary == BRENTAVO) {
      how.input = Answers(source_, p.target);
    } else {
      how.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=" + SaveKeys(p.target), "DOSVGA_IDLE_LIMIT=1"};
    }
    if (p.signal != 0) {
      // The call itself goes on; the signal comes as it starts.
      const std::string inject = "inject=" + p.signal_at + ":signal=" + std::to_string(p.signal);
      std::vector<std::string> traced = {"-f", "-o", "/dev/null", "-e", "trace=" + p.signal_at, "-e", inject, binary};
      traced.insert(traced.end(), how.args.begin(), how.args.end());
      how.args = traced;
      binary = "/usr/bin/strace";
    }
    return test_support::run_program(binary, how);
  }

  void Check(const Program& program) {
    const Row& row = GetParam();
    const Result result = program.binary == TALMORIX ? row.editor_result.value_or(row.result) : row.result;
    if (row.who == Who::Nobody && !can_switch_user_)
      GTEST_SKIP() << "needs root and setpriv to run as uid 65534; here uid " << ::geteuid();
    if (row.who == Who::Root && ::geteuid() != 0) GTEST_SKIP() << "needs root; here uid " << ::geteuid();
    const Prepared p = row.prepare(work_);
    mounted_file_ = p.mounted_file;
    if (!p.skip.empty()) GTEST_SKIP() << p.skip;
    if (p.signal != 0 && !can_trace_) GTEST_SKIP() << "strace cannot trace here (no ptrace)";
    mounted_ = p.skip.empty() && is_mount_point();

    auto expected = Listing(work_);
    const bool saved = result == Result::Saved || result == Result::EndedWithTheWholeFile;
    if (saved && !p.written.empty()) {
      const fs::path written = work_ / p.written;
      if (fs::exists(written)) {
        struct stat st {};
        ::stat(written.c_str(), &st);
        const std::string before = Describe(written);
        // The same file with the new bytes: mode, owner and links as they were.
        expected[p.written] = before.substr(0, before.find("bytes ") + 6) + program.new_bytes;
        for (auto& [name, what] : expected)
          if (what == before) what = expected[p.written];  // a hard link shows the same
      } else if (row.who == Who::Nobody) {
        char head[96];
        std::snprintf(head, sizeof head, "file mode 0644 owner %u:%u links 1 bytes ", NOBODY, NOBODY);
        expected[p.written] = head + program.new_bytes;
      } else {
        // What fopen makes in this folder: its mode, owner and attributes.
        const fs::path probe = work_ / "made-by-fopen";
        std::FILE* made = std::fopen(probe.c_str(), "wb");
        ASSERT_NE(made, nullptr);
        std::fputs(program.new_bytes.c_str(), made);
        std::fclose(made);
        expected[p.written] = Describe(probe);
        const std::string::size_type bytes = expected[p.written].find("bytes ");
        expected[p.written] = expected[p.written].substr(0, bytes + 6) + program.new_bytes;
        fs::remove(probe);
      }
    }

    SysctlForTheRun protection(PROTECTED_REGULAR, p.protected_regular);
    if (!protection.problem.empty()) GTEST_SKIP() << protection.problem;
    const auto run = Run(program, p, row.who);
    protection.put_back();
    if (p.signal != 0) {
      EXPECT_EQ(run.status, 128 + p.signal) << program.name << ":\n" << run.out << run.err;
    } else {
      const std::string& message = result == Result::Saved        ? program.saved
                                   : result == Result::CannotOpen ? program.cannot_open
                                                                  : program.cannot_write;
      EXPECT_NE(run.out.find(message), std::string::npos) << program.name << " said:\n" << run.out << run.err;
      EXPECT_EQ(run.status, result == Result::Saved ? program.status_saved : program.status_failed)
          << program.name << ":\n"
          << run.out << run.err;
    }
    EXPECT_EQ(Listing(work_), expected) << program.name;
    if (p.target == "/dev/stdout" && result == Result::Saved) {
      EXPECT_NE(run.out.find(program.new_bytes), std::string::npos) << program.name << ": nothing came through";
    }
  }

  bool is_mount_point() const {
    struct stat a {
    }, b{};
    return ::stat(work_.c_str(), &a) == 0 && ::stat(top_.path().c_str(), &b) == 0 && a.st_dev != b.st_dev;
  }

  static test_support::TempDir* shared_;
  static std::string source_, converted_;
  static bool can_switch_user_;
  static bool can_trace_;
  test_support::TempDir top_{"dots_target"};
  fs::path work_;
  bool mounted_ = false;
  std::string mounted_file_;
};
test_support::TempDir* Targets::shared_ = nullptr;
std::string Targets::source_, Targets::converted_;
bool Targets::can_switch_user_ = false;
bool Targets::can_trace_ = false;

TEST_P(Targets, Editor) { Check(Editor()); }
TEST_P(Targets, Converter) { Check(Converter()); }

// The old file `t`, owned by `uid` with `mode`, in the folder owned by
// `folder_uid` with `folder_mode` (by default the tester's, 0755).
std::function<Prepared(const fs::path&)> OldFile(uid_t uid, mode_t mode, uid_t folder_uid = ::geteuid(),
                                                 mode_t folder_mode = 0755) {
  return [=](const fs::path& w) {
    Own(w, folder_uid, folder_mode);
    WriteOld(w / "t", uid, mode);
    return Prepared{};
  };
}

// An access control list that lets `uid` read and write too, in the
// kernel's form of the attribute (version 2; tag, permissions, id per entry).
std::string AccessList(uid_t uid) {
  std::string acl;
  const auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  const std::uint32_t NO_ID = 0xFFFFFFFF;
  const struct {
    std::uint16_t tag, perm;
    std::uint32_t id;
  } entries[] = {{0x01, 6, NO_ID}, {0x02, 6, uid}, {0x04, 4, NO_ID}, {0x10, 6, NO_ID}, {0x20, 4, NO_ID}};
  for (const auto& e : entries) put(e.tag, 2), put(e.perm, 2), put(e.id, 4);
  return acl;
}

// `prepare`, run under the kernel's protection `level` of files in sticky folders.
std::function<Prepared(const fs::path&)> Protected(int level, std::function<Prepared(const fs::path&)> prepare) {
  return [=](const fs::path& w) {
    Prepared p = prepare(w);
    p.protected_regular = level;
    return p;
  };
}

// l1 -> l2 -> ... -> l`links` -> new, which does not exist yet.
std::function<Prepared(const fs::path&)> LinkChain(int links) {
  return [=](const fs::path& w) {
    const auto name = [](int i) { return std::string("l").append(std::to_string(i)); };
    for (int i = 1; i <= links; ++i) fs::create_symlink(i == links ? std::string("new") : name(i + 1), w / name(i));
    return Prepared{"", "l1", "new"};
  };
}

// A small file system of its own for the folder; a reason when none can be mounted.
std::string MountSmall(const fs::path& work, const std::string& options) {
  if (::mount("tmpfs", work.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return "cannot mount a tmpfs here (" + std::string(std::strerror(errno)) + "); needs root in a mount namespace";
  return "";
}

// Fills the file system's blocks with `file`.
void FillSpace(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "ab");
  static const char block[4096] = {};
  while (f && std::fwrite(block, 1, sizeof block, f) == sizeof block && std::fflush(f) == 0) {}
  if (f) std::fclose(f);
}

// clang-format off
const Row ROWS[] = {
    {"NewFile", Who::Tester, Result::Saved, [](const fs::path&) { return Prepared{}; }},
    {"PlainFile", Who::Tester, Result::Saved, OldFile(::geteuid(), 0644)},
    {"PrivateFileKeepsItsMode", Who::Tester, Result::Saved, OldFile(::geteuid(), 0600)},
    // DOS names are case-blind: the one file whose name differs only in case is replaced under its own
    // name; with two such spellings neither is meant, and the name as typed is a new file.
    {"FileNamedInOtherCase", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       WriteOld(w / "T.DOT");
       return Prepared{"", "t.dot", "T.DOT"};
     }},
    {"TwoFilesNamedInOtherCases", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       WriteOld(w / "AB");
       WriteOld(w / "Ab");
       return Prepared{"", "ab", "ab"};
     }},
    {"OwnReadOnlyFile", Who::Nobody, Result::CannotOpen, OldFile(NOBODY, 0444, NOBODY)},
    {"AnotherUsersFileSavedByRootKeepsItsOwner", Who::Root, Result::Saved, OldFile(SOMEONE_ELSE, 0644)},
    {"AnotherUsersReadOnlyFile", Who::Nobody, Result::CannotOpen, OldFile(SOMEONE_ELSE, 0644, NOBODY)},
    {"AnotherUsersWritableFileKeepsItsOwner", Who::Nobody, Result::Saved, OldFile(SOMEONE_ELSE, 0666, NOBODY)},
    // What else the file says of itself: its access list, an attribute.
    {"AccessListAndAttributesKept", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       WriteOld(w / "t");
       const std::string acl = AccessList(SOMEONE_ELSE);
       if (::setxattr((w / "t").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
           ::setxattr((w / "t").c_str(), "user.origin", "scan", 4, 0) != 0)
         return Prepared{"no access lists or user attributes here (" + std::string(std::strerror(errno)) + ")"};
       return Prepared{};
     }},
    // A new file gets what the folder gives new files, as with fopen.
    {"NewFileInAFolderWithADefaultAccessList", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       const std::string acl = AccessList(SOMEONE_ELSE);
       if (::setxattr(w.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
         return Prepared{"no default access lists here (" + std::string(std::strerror(errno)) + ")"};
       return Prepared{};
     }},
    {"HardLinkStaysOneFile", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       WriteOld(w / "t");
       fs::create_hard_link(w / "t", w / "other");
       return Prepared{};
     }},
    {"SymbolicLinkStaysALink", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       fs::create_directory(w / "real");
       WriteOld(w / "real" / "f");
       fs::create_symlink("real/f", w / "t");
       return Prepared{"", "t", "real/f"};
     }},
    {"WritableFileInAFolderNotOurs", Who::Nobody, Result::Saved, OldFile(NOBODY, 0644)},
    {"AnotherUsersWritableFileInAStickyFolder", Who::Nobody, Result::Saved,
     Protected(0, OldFile(SOMEONE_ELSE, 0666, 0, 01777))},
    // What fopen refuses there, to root as well, when the kernel protects
    // such files; a folder only its group may write to is not protected so.
    {"AnotherUsersFileInAWorldWritableStickyFolderIsProtected", Who::Nobody, Result::CannotOpen,
     Protected(1, OldFile(SOMEONE_ELSE, 0666, 0, 01777))},
    {"AnotherUsersFileInAWorldWritableStickyFolderIsProtectedFromRoot", Who::Root, Result::CannotOpen,
     Protected(1, OldFile(SOMEONE_ELSE, 0644, 0, 01777))},
    {"AnotherUsersFileInAGroupWritableStickyFolderIsNotProtectedAtLevel1", Who::Nobody, Result::Saved,
     Protected(1,
               [](const fs::path& w) {
                 if (::chown(w.c_str(), 0, NOBODY) != 0 || ::chmod(w.c_str(), 01770) != 0)
                   return Prepared{"cannot give the folder to the group " + std::to_string(NOBODY)};
                 WriteOld(w / "t", SOMEONE_ELSE, 0666);
                 return Prepared{};
               })},
    // open(2) follows 40 links in a name, and fopen creates the file the
    // last one names; one more is too many.
    {"FortyLinksToANewFile", Who::Tester, Result::Saved, LinkChain(40)},
    {"FortyOneLinks", Who::Tester, Result::CannotOpen, LinkChain(41)},
    {"FolderInItsPlace", Who::Tester, Result::CannotOpen,
     [](const fs::path& w) {
       fs::create_directory(w / "t");
       return Prepared{};
     }},
    // Standard output, a pipe to the test: written as the bytes come.
    {"PipeThroughALink", Who::Tester, Result::Saved, [](const fs::path&) { return Prepared{"", "/dev/stdout", ""}; }},
    {"DeviceThatRefuses", Who::Tester, Result::CannotWrite,
     [](const fs::path&) { return Prepared{"", "/dev/full", ""}; }},
    {"FullFileSystem", Who::Tester, Result::CannotWrite,
     [](const fs::path& w) {
       if (std::string why = MountSmall(w, "size=64k"); !why.empty()) return Prepared{why};
       WriteOld(w / "t");
       FillSpace(w / "filler");
       return Prepared{};
     }},
    {"ReadOnlyFileSystem", Who::Tester, Result::CannotOpen,
     [](const fs::path& w) {
       if (std::string why = MountSmall(w, "size=64k"); !why.empty()) return Prepared{why};
       WriteOld(w / "t");
       if (::mount("tmpfs", w.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
         return Prepared{"cannot make the file system read-only (" + std::string(std::strerror(errno)) + ")"};
       return Prepared{};
     }},
    // No inode for a temporary file, but room in the old file's own
    // blocks: the new bytes are written over the old ones.
    {"NoInodesLeft", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       if (std::string why = MountSmall(w, "size=1m,nr_inodes=8"); !why.empty()) return Prepared{why};
       WriteOld(w / "t");
       test_support::write_bytes(w / "t", std::vector<unsigned char>(8192, 'o'));
       for (int i = 0; i < 16; ++i) {
         std::ofstream f(w / ("f" + std::to_string(i)));
         if (!f) break;
       }
       return Prepared{};
     }},
    // Neither a temporary file nor room for the converter's text: its old
    // bytes must not be overwritten in part. The editor's fit in the old block.
    {"NoInodesAndNoRoom", Who::Tester, Result::CannotWrite,
     [](const fs::path& w) {
       if (std::string why = MountSmall(w, "size=64k,nr_inodes=8"); !why.empty()) return Prepared{why};
       WriteOld(w / "t");
       std::ofstream(w / "filler").put('x');
       for (int i = 0; i < 16; ++i) {
         std::ofstream f(w / ("f" + std::to_string(i)));
         if (!f) break;
       }
       FillSpace(w / "filler");
       return Prepared{};
     },
     Result::Saved},
    // Written in place (the other link must see it), so the limit is checked first.
    {"HardLinkUnderAFileSizeLimit", Who::Tester, Result::CannotWrite,
     [](const fs::path& w) {
       WriteOld(w / "t");
       fs::create_hard_link(w / "t", w / "other");
       Prepared p;
       p.file_size_limit = 4;
       return p;
     }},
    // A file mounted on its own name (as a container has them) cannot be
    // renamed over; it is written in place, as fopen would.
    {"FileMountedOnItsName", Who::Tester, Result::Saved,
     [](const fs::path& w) {
       WriteOld(w / "t");
       const fs::path source = w.parent_path() / "mounted";
       WriteOld(source);
       if (::mount(source.c_str(), (w / "t").c_str(), nullptr, MS_BIND, nullptr) != 0)
         return Prepared{"cannot bind-mount a file here (" + std::string(std::strerror(errno)) + ")"};
       Prepared p;
       p.mounted_file = (w / "t").string();
       return p;
     }},
    {"FileSizeLimit", Who::Tester, Result::CannotWrite,
     [](const fs::path& w) {
       WriteOld(w / "t");
       Prepared p;
       p.file_size_limit = 4;
       return p;
     }},
};
// clang-format on

// The editor's save is the user's work: on the disk (fsync) before it takes
// the name, and the folder's entry after. The converter's text is not flushed.
TEST_F(Targets, EditorSavesReachTheDiskBeforeTheirNameTheConvertersTextNeedNot) {
  const fs::path trace = top_.path() / "trace";
  const auto traced = [&](const Program& program) {
    test_support::RunOptions how;
    how.cwd = work_.string();
    how.args = {
        "-f",          "-o", trace.string(), "-e", "trace=fsync,fdatasync,rename,renameat,renameat2,link,linkat",
        program.binary};
    if (program.binary == BRENTAVO) {
      how.input = Answers(source_, "t");
    } else {
      how.settings = {"DOSVGA_DISPLAY=headless", "DOSVGA_KEYS=" + SaveKeys("t"), "DOSVGA_IDLE_LIMIT=1"};
    }
    // Its status is the table's business (and a leak checker cannot run
    // under a tracer); here only the calls count.
    test_support::run_program("/usr/bin/strace", how);
    // The calls in order, one letter each: s for a sync, r for the name
    // taken (a rename, or the link of a file that had none).
    std::string calls;
    for (const std::string& line : test_support::read_lines(trace)) {
      if (line.find("sync(") != std::string::npos && line.find("= 0") != std::string::npos) calls += 's';
      if ((line.find("rename") != std::string::npos || line.find("link") != std::string::npos) &&
          line.find("= 0") != std::string::npos)
        calls += 'r';
    }
    return calls;
  };
  test_support::RunOptions probe;
  probe.args = {"-o", "/dev/null", "/bin/true"};
  if (test_support::run_program("/usr/bin/strace", probe).status != 0)
    GTEST_SKIP() << "strace cannot trace here (no ptrace)";
  EXPECT_EQ(traced(Editor()), "srs") << "the file, its new name, the folder";
  EXPECT_EQ(test_support::read_file(work_ / "t"), Editor().new_bytes);
  fs::remove(work_ / "t");
  EXPECT_EQ(traced(Converter()), "r");
  EXPECT_EQ(test_support::read_file(work_ / "t"), converted_);
}

// Every signal whose default action ends a program, as people and tools send
// them (kill, Ctrl+C, a closed terminal, timeout, a CPU limit, profilers),
// at the moment a write is under way.
struct EndingSignal {
  const char* name;
  int number;
};
// clang-format off
const EndingSignal ENDING_SIGNALS[] = {
    {"SIGHUP", SIGHUP},   {"SIGINT", SIGINT},   {"SIGQUIT", SIGQUIT}, {"SIGPIPE", SIGPIPE},
    {"SIGALRM", SIGALRM}, {"SIGTERM", SIGTERM}, {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2},
    {"SIGXCPU", SIGXCPU}, {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF}, {"SIGRTMIN", SIGRTMIN},
};
// clang-format on

// The signal at the start of `call`, with the old file `t` longer than
// either program's new bytes (a tail of old bytes would show), linked
// twice when `hard_link` (so it is written over in place).
std::function<Prepared(const fs::path&)> SignalAt(const char* call, int signal, bool hard_link) {
  return [=](const fs::path& w) {
    test_support::write_bytes(w / "t", std::vector<unsigned char>(16384, 'o'));
    if (hard_link) fs::create_hard_link(w / "t", w / "other");
    Prepared p;
    p.signal_at = call;
    p.signal = signal;
    return p;
  };
}

// The table, and for each ending signal: in the middle of a write over the
// old bytes (the new ones are whole before the signal is acted on), as a
// temporary file is being made (it goes; the old file stays) and as the
// complete one is given a name to be renamed over the old file (the rename
// comes first: no name is left behind).
std::vector<Row> AllRows() {
  std::vector<Row> rows(std::begin(ROWS), std::end(ROWS));
  for (const EndingSignal& s : ENDING_SIGNALS) {
    rows.push_back({std::string("InPlaceWriteWholeDespite") + s.name, Who::Tester, Result::EndedWithTheWholeFile,
                    SignalAt("pwrite64", s.number, true)});
    rows.push_back({std::string("TemporaryFileRemovedOn") + s.name, Who::Tester, Result::EndedBeforeAnyChange,
                    SignalAt("fchmod", s.number, false)});
    rows.push_back({std::string("NamedTemporaryRenamedDespite") + s.name, Who::Tester, Result::EndedWithTheWholeFile,
                    SignalAt("linkat", s.number, false)});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, Targets, testing::ValuesIn(AllRows()),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace
