// The child's Landlock rules (child_rules.h). The installed <linux/landlock.h>
// may be older than the kernel: what it lacks of later ABIs is given here,
// with the values of the kernel's own header (include/uapi/linux/landlock.h).
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "child_rules.h"

namespace dotshape {

namespace {

// Rights over files, by the ABI that brought them.
constexpr std::uint64_t FS_ABI_1 = (1ULL << 13) - 1;  // EXECUTE .. MAKE_SYM
constexpr std::uint64_t FS_REFER = 1ULL << 13;        // ABI 2
constexpr std::uint64_t FS_TRUNCATE = 1ULL << 14;     // ABI 3
constexpr std::uint64_t FS_IOCTL_DEV = 1ULL << 15;    // ABI 5
// Network rights (ABI 4) and scopes (ABI 6).
constexpr std::uint64_t NET_BIND_TCP = 1ULL << 0, NET_CONNECT_TCP = 1ULL << 1;
constexpr std::uint64_t SCOPE_ABSTRACT_UNIX_SOCKET = 1ULL << 0, SCOPE_SIGNAL = 1ULL << 1;

// struct landlock_ruleset_attr as ABI 6 has it; an older kernel is given
// only the fields it knows (it refuses a longer one with E2BIG).
struct RulesetAttr {
  std::uint64_t handled_access_fs, handled_access_net, scoped;
};
constexpr std::size_t RULESET_BYTES_FS = 8, RULESET_BYTES_NET = 16, RULESET_BYTES_SCOPED = 24;

constexpr std::uint64_t READING = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;

// Reading of `path` (and, for a folder, of all beneath it) allowed; what is
// not there needs no rule.
bool AllowReading(int ruleset, const char* path, std::uint64_t rights) {
  const int fd = ::open(path, O_PATH | O_CLOEXEC);
  if (fd < 0) return true;
  landlock_path_beneath_attr beneath{};
  beneath.allowed_access = rights;
  beneath.parent_fd = fd;
  const bool added = ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) == 0;
  ::close(fd);
  return added;
}

}  // namespace

int LandlockAbi() {
  const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  return abi < 0 ? 0 : static_cast<int>(abi);
}

int KeepToFolder(const std::string& folder, const std::string& file) {
  const int abi = LandlockAbi();
  if (abi < 1) return 0;
  RulesetAttr attr{FS_ABI_1, 0, 0};
  std::size_t size = RULESET_BYTES_FS;
  if (abi >= 2) attr.handled_access_fs |= FS_REFER;
  if (abi >= 3) attr.handled_access_fs |= FS_TRUNCATE;
  if (abi >= 4) attr.handled_access_net = NET_BIND_TCP | NET_CONNECT_TCP, size = RULESET_BYTES_NET;
  if (abi >= 5) attr.handled_access_fs |= FS_IOCTL_DEV;
  if (abi >= 6) attr.scoped = SCOPE_ABSTRACT_UNIX_SOCKET | SCOPE_SIGNAL, size = RULESET_BYTES_SCOPED;
  const int ruleset = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attr, size, 0));
  if (ruleset < 0) return 0;
  // The folder and all beneath it; the file itself wherever it leads (a
  // link to a model elsewhere).
  bool ok = AllowReading(ruleset, folder.c_str(), READING);
  ok = ok && AllowReading(ruleset, file.c_str(), LANDLOCK_ACCESS_FS_READ_FILE);
  ok = ok && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
  ok = ok && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
  ::close(ruleset);
  return ok ? abi : 0;
}

std::string WhatTheChildMayDo() {
  const int abi = LandlockAbi();
  const std::string filter = "its seccomp filter refuses writing, programs, sockets and signals to others";
  if (abi < 1)
    return "the kernel has no Landlock: the model library's process may read every file you may (its reader "
           "opens only the model's folder), " +
           filter;
  std::string told = "Landlock ABI " + std::to_string(abi) +
                     ": the model library's process may read only the model and its folder, and write nowhere";
  if (abi < 4) told += "; TCP is refused by the seccomp filter alone";
  if (abi < 6) told += "; signals to others by the seccomp filter alone";
  return told + "; " + filter;
}

}  // namespace dotshape
