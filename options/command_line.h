// What the host tools' command lines share: an option's value (--name VALUE
// or --name=VALUE), a whole number in a range, a word from a table, a
// file's extension.
#pragma once
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace program_options {

// Whether `name` ends in `extension` (".dot"), in any case.
inline bool has_extension(const std::string& name, const char* extension) {
  const std::size_t n = std::strlen(extension);
  if (name.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != extension[i]) return false;
  return true;
}

// "a whole number from LOW to HIGH", as the complaints say it.
inline std::string whole_number_range(long low, long high) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

// Whether `text` is a whole number from `low` to `high`; if so, `value` holds it.
template <typename Number>
bool whole_number_in(const std::string& text, long low, long high, Number& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty() && value >= low && value <= high;
}

// Whether `text` is one of the table's words; if so, `value` is its value.
template <typename Value, std::size_t N>
bool one_of(const std::string& text, const std::pair<const char*, Value> (&words)[N], Value& value) {
  for (const auto& [word, meaning] : words) {
    if (text != word) continue;
    value = meaning;
    return true;
  }
  return false;
}

// argv[i], an option, as its name and value: --name=VALUE, or --name VALUE
// for the names in `with_value` (i then moves past VALUE). False when such
// a name is the last argument.
inline bool option_and_value(int argc, char* argv[], int& i, std::initializer_list<const char*> with_value,
                             std::string& name, std::string& value) {
  const std::string arg = argv[i];
  if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
    name = arg.substr(0, equals);
    value = arg.substr(equals + 1);
    return true;
  }
  name = arg;
  value.clear();
  for (const char* taking : with_value) {
    if (name != taking) continue;
    if (i + 1 == argc) return false;
    value = argv[++i];
    break;
  }
  return true;
}

}  // namespace program_options
