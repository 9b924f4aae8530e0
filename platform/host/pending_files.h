// Files the writer has made but not yet given their names, and the steps
// that must not be cut in half. Any signal whose default action ends the
// program (signal(7): SIGINT, SIGTERM, SIGHUP, SIGALRM, SIGUSR1, SIGXCPU, a
// real-time signal, a crash, ...) first removes those files and then ends
// the program as it would have; exit removes them too. During a held step
// such a signal waits until the step is done.
#pragma once
#include <signal.h>
#include <sys/types.h>

namespace host {

// A new file of a free name made from `name_template` (its last six
// characters, XXXXXX, are replaced), opened for reading and writing with
// `mode` under the umask or the folder's default access list, as open(2)
// makes files; remembered for removal in the same step, so that no signal
// comes between them. The handle, or -1 (errno set; nothing made).
int create_pending_file(char* name_template, mode_t mode);
// A file without a name in `folder` (O_TMPFILE), opened for reading and
// writing with `mode` as open(2) makes files: nothing to remove, whenever
// the program ends. -1 (errno set) where the file system or the system has
// none.
int open_unnamed_file(const char* folder, mode_t mode);
// Gives the unnamed file `fd` the name `name`, which must be free: false
// (errno set, EEXIST when it is not) otherwise.
bool link_unnamed_file(int fd, const char* name);
// Puts the unnamed file `fd` in the place of `target`: gives it a free name
// made from `name_template` and renames that over `target`, a step no
// ending signal cuts. False (errno set; the free name is removed again)
// when it could not.
bool rename_unnamed_file(int fd, char* name_template, const char* target);
// Forgets `path` (it was renamed or removed).
void drop_pending_file(const char* path);

// While it lives, no signal that would end the program is acted on (one
// that the program handles itself still reaches its handler); one that
// came meanwhile, on any thread, ends the program when the last of these
// ends. For a write over a file's old bytes, which is whole only once
// its new length is set.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t saved_;
  bool guarded_;  // with the handlers in place for other threads
};

}  // namespace host
