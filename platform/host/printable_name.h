// A host file name as a host terminal may show it: characters as they are,
// but no control character (an escape sequence would act on the terminal, a
// line end would break the line) and no bytes that are not UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace host {

// `name` with the bytes of each control character and of each broken UTF-8
// sequence as "\xNN", and a backslash as "\\".
std::string printable_name(std::string_view name);

}  // namespace host
