// DOS names are case-blind: a name that no file has as typed, but exactly
// one file of its folder has when case is ignored (ASCII letters, as DOS
// folds them), names that file. The folders on the way are taken as typed.
#pragma once
#include <string>

namespace host {

// `path` itself when something is there or no single file matches it
// ignoring case (a new file then keeps the name as typed); else the path
// with the matching file's own name.
std::string case_blind_name(const std::string& path);

}  // namespace host
