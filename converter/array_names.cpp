#include "array_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

#include "brentavo.h"

namespace {

constexpr const char* PALETTE_SUFFIX = "_palette";
// C guarantees 63 significant characters of an identifier; the palette's
// name, the longer one, must fit them.
constexpr std::size_t SIGNIFICANT_CHARACTERS = 63;
constexpr std::size_t LONGEST_NAME = SIGNIFICANT_CHARACTERS - 8;  // less the length of PALETTE_SUFFIX
static_assert(SIGNIFICANT_CHARACTERS < ARRAY_NAME_SIZE);

// The text is C source, also compiled as C++: the keywords of both (C23 and
// C++23, with the alternative operator names).
// clang-format off
constexpr const char* KEYWORDS[] = {
  "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
  "char", "char8_t", "char16_t", "char32_t", "class", "co_await", "co_return", "co_yield", "compl", "concept",
  "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "decltype", "default", "delete", "do",
  "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend",
  "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr",
  "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires",
  "restrict", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch",
  "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "typeof",
  "typeof_unqual", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor",
  "xor_eq",
};
// clang-format on

bool IsIdentifier(const std::string& name) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  const auto letter_or_digit = [&](char c) { return letter(c) || std::isdigit(static_cast<unsigned char>(c)); };
  return !name.empty() && letter(name[0]) && std::all_of(name.begin(), name.end(), letter_or_digit);
}

// A leading underscore with a capital or a second underscore is the
// compiler's and library's own.
bool IsReserved(const std::string& name) {
  return name.size() > 1 && name[0] == '_' && (name[1] == '_' || std::isupper(static_cast<unsigned char>(name[1])));
}

}  // namespace

bool SetArrayNames(const std::string& name, std::string& problem) {
  const auto refuse = [&](const std::string& why) {
    problem = "--name takes a C identifier (letters, digits and _, not a digit first), not '" + name + "': " + why;
    return false;
  };
  if (!IsIdentifier(name)) return refuse(name.empty() ? "it is empty" : "it has other characters or a digit first");
  if (std::any_of(std::begin(KEYWORDS), std::end(KEYWORDS), [&](const char* k) { return name == k; }))
    return refuse("it is a keyword");
  if (IsReserved(name)) return refuse("names beginning with __ or _ and a capital are reserved");
  if (name.size() > LONGEST_NAME)
    return refuse("at most " + std::to_string(LONGEST_NAME) + " characters, so that " + name + PALETTE_SUFFIX +
                  " stays within C's 63 significant ones");
  std::strcpy(bitmap_array_name, name.c_str());
  std::strcpy(palette_array_name, (name + PALETTE_SUFFIX).c_str());
  return true;
}
