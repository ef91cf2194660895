#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// The I-th of N parts of a suite (1-based). A scenario belongs to the part its name hashes to,
// so the machines of a CI matrix split a suite alike whatever order they list it in, and each
// scenario runs in exactly one part.
struct Shard {
  int index = 1;
  int count = 1;

  // "I/N" with 1 <= I <= N, in plain digits; nothing for any other text.
  static std::optional<Shard> parse(std::string_view text);
  // The part, 1 to `count`, that the name belongs to.
  static int of(std::string_view name, int count);
  bool holds(std::string_view name) const { return of(name, count) == index; }
};

// 64-bit FNV-1a of the bytes, then mixed so that every bit of the result depends on every bit
// of them: the same on every machine and in every build.
std::uint64_t stable_hash(std::string_view bytes);

}  // namespace app
