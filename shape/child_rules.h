// What the model library's child process may do, enforced by a seccomp
// filter (libseccomp): read files, use memory, write to the descriptors it
// has (its pipe to the parent); no file opened for writing or created,
// renamed, removed or changed; no programs started; no sockets.
#pragma once

namespace dotshape {

// Installs the filter on this process for good. False where Linux does not
// allow it (no seccomp); the child then runs with its limits alone.
bool RestrictToReading();

}  // namespace dotshape
