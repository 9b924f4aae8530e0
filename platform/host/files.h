// Host files as the DOS run-time's file handles give them, and file identity.
#pragma once
#include <sys/types.h>

namespace host {

// open(2), again when a signal interrupts it, never inherited by a child nor
// making a terminal the controlling one: a handle, or -1 (errno set).
int retry_open(const char* path, int flags, mode_t mode = 0);

// open(filename, O_RDONLY | O_BINARY): a handle, or -1.
int open_read_binary(const char* filename);
// lseek; `whence` is SEEK_SET, SEEK_CUR or SEEK_END. The new offset, or -1.
long lseek(int handle, long offset, int whence);
// read: the count read, 0 at the end of the file (also for a read error,
// which a reader cannot tell apart from data running out).
int read(int handle, void* buffer, unsigned count);
int close(int handle);

// Whether the two names lead to one and the same existing file (links,
// different spellings of the path).
bool same_file(const char* a, const char* b);

}  // namespace host
