// Files the writer has made but not yet given their names: removed at exit
// and when SIGINT, SIGTERM or SIGHUP ends the program, so none outlives it.
#pragma once

namespace host {

// Remembers `path` for removal; false when it is too long or too many are
// pending (the caller then does without the file).
bool add_pending_file(const char* path);
// mkostemp(name_template) and add_pending_file in one step, so that no
// signal comes between them: the handle, or -1 (errno set; nothing made).
int create_pending_file(char* name_template);
// Forgets `path` (it was renamed or removed).
void drop_pending_file(const char* path);

}  // namespace host
