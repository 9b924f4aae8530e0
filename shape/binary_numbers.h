// Numbers as binary PLY and STL files store them: unaligned, either byte
// order, converted as the model library converts them (integers through a
// 32-bit integer, then to float), so that both readers give the same values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dotshape {

enum class Scalar : std::uint8_t { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };

struct ScalarType {
  std::string_view name, other_name;  // PLY's two names for it
  Scalar scalar;
  std::size_t bytes;
  bool integer;
};

// clang-format off
inline constexpr ScalarType SCALAR_TYPES[] = {
    {"char",   "int8",    Scalar::Int8,    1, true},  {"uchar",  "uint8",   Scalar::UInt8,   1, true},
    {"short",  "int16",   Scalar::Int16,   2, true},  {"ushort", "uint16",  Scalar::UInt16,  2, true},
    {"int",    "int32",   Scalar::Int32,   4, true},  {"uint",   "uint32",  Scalar::UInt32,  4, true},
    {"float",  "float32", Scalar::Float32, 4, false}, {"double", "float64", Scalar::Float64, 8, false},
};
// clang-format on

inline const ScalarType& TypeOf(Scalar s) { return SCALAR_TYPES[static_cast<int>(s)]; }

// The unsigned integer of N bytes at `at`, in the file's byte order.
template <typename U>
U LoadBits(const std::uint8_t* at, bool big_endian) {
  U u;
  std::memcpy(&u, at, sizeof u);
  if constexpr (sizeof(U) == 2) u = big_endian ? __builtin_bswap16(u) : u;
  if constexpr (sizeof(U) == 4) u = big_endian ? __builtin_bswap32(u) : u;
  if constexpr (sizeof(U) == 8) u = big_endian ? __builtin_bswap64(u) : u;
  return u;
}

// An integer's value as the library keeps it: signed types as int32,
// unsigned as uint32; both then read as unsigned (an index of -1 is
// 4294967295, a vertex that is not there).
inline std::uint32_t LoadIndex(const std::uint8_t* at, Scalar s, bool big_endian) {
  switch (s) {
    case Scalar::Int8: return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(*at)));
    case Scalar::UInt8: return *at;
    case Scalar::Int16:
      return static_cast<std::uint32_t>(
          static_cast<std::int32_t>(static_cast<std::int16_t>(LoadBits<std::uint16_t>(at, big_endian))));
    case Scalar::UInt16: return LoadBits<std::uint16_t>(at, big_endian);
    case Scalar::Int32:
    case Scalar::UInt32: return LoadBits<std::uint32_t>(at, big_endian);
    case Scalar::Float32:
    case Scalar::Float64: break;  // not an index's type; the readers leave such files to the library
  }
  return 0;
}

// The bits of one type as another of the same size (std::bit_cast, which the
// page's C++ library, LLVM 14's, does not have yet).
template <typename To, typename From>
To BitsAs(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// A coordinate as the library's float.
inline float LoadCoordinate(const std::uint8_t* at, Scalar s, bool big_endian) {
  switch (s) {
    case Scalar::Float32: return BitsAs<float>(LoadBits<std::uint32_t>(at, big_endian));
    case Scalar::Float64: return static_cast<float>(BitsAs<double>(LoadBits<std::uint64_t>(at, big_endian)));
    case Scalar::Int8:
    case Scalar::Int16:
    case Scalar::Int32: return static_cast<float>(static_cast<std::int32_t>(LoadIndex(at, s, big_endian)));
    case Scalar::UInt8:
    case Scalar::UInt16:
    case Scalar::UInt32: return static_cast<float>(LoadIndex(at, s, big_endian));
  }
  return 0;
}

}  // namespace dotshape
