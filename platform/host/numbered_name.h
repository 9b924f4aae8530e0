// The names of the files a window key or the page makes beside the program:
// "<stem>-NNN" from the program's title, numbered from 001, so screenshots
// and recordings of one program sort together and never replace each other.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace host {

constexpr int MAX_NUMBERED = 999;  // three digits in the name

// The program's title as the names' stem: in lower case.
std::string name_stem(std::string_view title);

// "<stem>-NNN" for `number`, in three digits or more; the stem is cut to
// 50 bytes.
std::string numbered_name(const std::string& stem, int number);

// Offers "<stem>-001", "-002" ... to `take`, which returns false when that
// name is taken (the next is offered) and true when the search ends there.
// Returns the name it ended at, or "" when all MAX_NUMBERED were taken.
std::string first_numbered_name(const std::string& stem, const std::function<bool(const std::string& name)>& take);

}  // namespace host
