/*
 * Turns the tallies in a ModelPoints into the phrases told to the user, and settles from them the
 * up axis and the one-dot case.
 */
#include "import_summary.h"

namespace dotshape {

std::string WithThousands(long n) {
  std::string digits = std::to_string(n), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: in 1176 the comma falls at i = 1, with three left.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string Counted(long n, const char* one, const char* many) {
  return WithThousands(n) + " " + (n == 1 ? one : many);
}

std::string WhatWasRead(const ModelPoints& m) {
  if (m.triangles > 0 && m.lines > 0)
    return Counted(m.triangles, "triangle", "triangles") + " and " + Counted(m.lines, "line", "lines");
  if (m.triangles > 0) return Counted(m.triangles, "triangle", "triangles");
  if (m.lines > 0) return Counted(m.lines, "line", "lines");
  return Counted(m.points, "point", "points");
}

UpAxis ModelUp(const ModelPoints& m, const std::string& name, UpAxis asked, bool up_asked) {
  // An axis the user gave wins even over the file's own metadata.
  if (!up_asked && (m.z_up || IsZUpFormatName(name))) return UpAxis::Z;
  return asked;
}

std::string NoDotsReason(const ModelPoints& m, const std::string& name) {
  if (m.vertices > 0 && m.finite_vertices == 0)
    return name + " has no finite vertices (all are infinite or not numbers)";
  return name + " has no vertices";
}

bool AllAtOnePlace(const ModelPoints& m, std::size_t dots, int asked) {
  // One dot is no surprise when only one was asked for or the input was a single point.
  return dots == 1 && asked > 1 && (m.triangles + m.lines > 0 || m.points > 1);
}

}  // namespace dotshape
