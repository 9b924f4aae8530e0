// Host files: opens that a signal does not interrupt, and file identity.
#pragma once
#include <sys/types.h>

namespace host {

// open(2), again when a signal interrupts it, never inherited by a child nor
// making a terminal the controlling one: a handle, or -1 (errno set).
int retry_open(const char* path, int flags, mode_t mode = 0);

// Whether the two names lead to one and the same existing file (links,
// different spellings of the path).
bool same_file(const char* a, const char* b);

}  // namespace host
