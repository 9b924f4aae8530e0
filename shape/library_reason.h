// What the model library (or the folder's reader) says about a file, as one
// line for the user: no control character or broken UTF-8 (the reasons
// quote the file), at most QUOTED characters of the file in a quotation,
// and no C++ library internals ("vector::_M_range_check: __n (which is
// ...)"), which say only that the file is damaged.
#pragma once
#include <cstddef>
#include <string>

namespace dotshape {

constexpr std::size_t QUOTED = 80;

std::string ToldReason(const std::string& reason);

}  // namespace dotshape
