// The DOS run-time's file handles (open, lseek, read, close) on host files.
#pragma once

namespace dos {

// open(filename, O_RDONLY | O_BINARY): a handle, or -1. The name is
// case-blind, as on DOS (host/case_blind_name.h).
int open_read_binary(const char* filename);
// lseek; `whence` is SEEK_SET, SEEK_CUR or SEEK_END. The new offset, or -1.
long lseek(int handle, long offset, int whence);
// read: the count read, 0 at the end of the file (also for a read error,
// which a reader cannot tell apart from data running out).
int read(int handle, void* buffer, unsigned count);
int close(int handle);

}  // namespace dos
