#include "child_rules.h"

#include <fcntl.h>
#include <seccomp.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace dotshape {

namespace {

// System calls that change files or folders, start programs or reach out.
// clang-format off
constexpr int FORBIDDEN[] = {
    SCMP_SYS(creat),      SCMP_SYS(truncate),  SCMP_SYS(unlink),    SCMP_SYS(unlinkat),   SCMP_SYS(rename),
    SCMP_SYS(renameat),   SCMP_SYS(renameat2), SCMP_SYS(mkdir),     SCMP_SYS(mkdirat),    SCMP_SYS(rmdir),
    SCMP_SYS(link),       SCMP_SYS(linkat),    SCMP_SYS(symlink),   SCMP_SYS(symlinkat),  SCMP_SYS(mknod),
    SCMP_SYS(mknodat),    SCMP_SYS(chmod),     SCMP_SYS(fchmodat),  SCMP_SYS(chown),      SCMP_SYS(fchownat),
    SCMP_SYS(lchown),     SCMP_SYS(utimensat), SCMP_SYS(utimes),    SCMP_SYS(setxattr),   SCMP_SYS(lsetxattr),
    SCMP_SYS(removexattr), SCMP_SYS(lremovexattr), SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(socket),
    SCMP_SYS(socketpair), SCMP_SYS(ptrace),    SCMP_SYS(process_vm_writev), SCMP_SYS(open_by_handle_at),
};
// clang-format on

// Opening flags that would write: write access, creating, truncating.
constexpr unsigned WRITING_FLAGS[][2] = {
    {O_ACCMODE, O_WRONLY}, {O_ACCMODE, O_RDWR}, {O_CREAT, O_CREAT}, {O_TRUNC, O_TRUNC}, {O_APPEND, O_APPEND}};

}  // namespace

bool RestrictToReading() {
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
  if (!filter) return false;
  const std::uint32_t refuse = SCMP_ACT_ERRNO(EACCES);
  bool ok = true;
  for (int call : FORBIDDEN) ok = ok && seccomp_rule_add(filter, refuse, call, 0) == 0;
  // The flags are open's second argument and openat's third.
  for (const auto& [call, flags] : {std::pair{SCMP_SYS(open), 1u}, std::pair{SCMP_SYS(openat), 2u}})
    for (const auto& [mask, value] : WRITING_FLAGS) {
      const scmp_arg_cmp writing{flags, SCMP_CMP_MASKED_EQ, mask, value};
      ok = ok && seccomp_rule_add_array(filter, refuse, call, 1, &writing) == 0;
    }
  // openat2's flags lie in memory a filter cannot read: refused as not
  // there, so that the C library falls back on openat.
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(openat2), 0) == 0;
  ok = ok && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return ok;
}

}  // namespace dotshape
