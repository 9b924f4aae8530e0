// The machine's clock counts nanoseconds (backend.h's now_ns).
#pragma once
#include <cstdint>

namespace pc {

constexpr std::int64_t NS_PER_SECOND = 1'000'000'000;
constexpr std::int64_t NS_PER_MS = 1'000'000;

}  // namespace pc
