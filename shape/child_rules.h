// What the model library's child process may do, once its rules are in
// place (child_process.h puts them there, in this order):
// - Landlock, where the kernel has it: read only the model and what lies
//   beneath its folder, write, make, remove or run nothing anywhere; from
//   ABI 4 bind and connect no TCP port, from ABI 6 signal no process and
//   reach no abstract socket outside itself;
// - a seccomp filter (libseccomp) of the calls the import makes, every
//   other one failing with EPERM: reading files opened for reading, memory,
//   writing to its pipe and standard streams, signals to itself, the end.
//   No file opened for writing or created, no program started, no socket,
//   no io_uring, no change of a file's mode, owner, times or attributes.
#pragma once
#include <string>

namespace dotshape {

// The Landlock ABI this kernel offers, 0 where it has none.
int LandlockAbi();

// Landlock's rules for this process for good: reading beneath `folder` and
// of `file` (either may be missing: nothing to read there). Sets
// no_new_privs, which Landlock needs. The ABI in force, or 0 where the
// kernel has none (nothing is then enforced).
int KeepToFolder(const std::string& folder, const std::string& file);

// The seccomp filter for good: writes go to `pipe` and the standard
// streams only. openat2 is allowed when `landlocked` (Landlock refuses what
// its flags might ask), else refused as not there. False where Linux does
// not allow a filter; the child then runs with its other rules alone.
bool RestrictToReading(int pipe, bool landlocked);

// What the child may do on this kernel, in a sentence (dotshape --verbose).
std::string WhatTheChildMayDo();

}  // namespace dotshape
