// Reading back what the converter writes.
#pragma once
#include <string>
#include <vector>

namespace fixture {

// The array values of C source text: every number between braces and
// outside "//" comments.
inline std::vector<int> values_of(const std::string& text) {
  std::vector<int> out;
  bool comment = false;
  bool inside = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') comment = false;
    if (comment) continue;
    if (c == '{' || c == '}') {
      inside = c == '{';
    } else if (!inside) {
      continue;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      comment = true;
    } else if ((c >= '0' && c <= '9') || c == '-') {
      std::size_t used = 0;
      out.push_back(std::stoi(text.substr(i), &used));
      i += used - 1;
    }
  }
  return out;
}

inline std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace fixture
