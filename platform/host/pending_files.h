// Files the writer has made but not yet given their names: removed at exit
// and when SIGINT, SIGQUIT, SIGTERM, SIGHUP or SIGPIPE ends the program, so
// none outlives it.
#pragma once
#include <sys/types.h>

namespace host {

// A new file of a free name made from `name_template` (its last six
// characters, XXXXXX, are replaced), opened for reading and writing with
// `mode` under the umask or the folder's default access list, as open(2)
// makes files; remembered for removal in the same step, so that no signal
// comes between them. The handle, or -1 (errno set; nothing made).
int create_pending_file(char* name_template, mode_t mode);
// Forgets `path` (it was renamed or removed).
void drop_pending_file(const char* path);

}  // namespace host
