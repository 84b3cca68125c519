#pragma once

// A texture-map file ("AMIP") of one level of w x h pixels of the type (1
// 24 bits, 2 32 bits; rows bottom first), as the texture folder holds them:
// enough for the readers of level 0.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

inline void WriteAmip(const std::filesystem::path& path, int32_t type, int32_t w, int32_t h,
                      const std::vector<uint8_t>& px, double tile = 1.0) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto put = [&](const void* p, std::size_t n) {
    out.write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
  };
  const int32_t arrangement = 1;
  put("AMIP", 4);
  put(&type, 4);
  put(&w, 4);
  put(&h, 4);
  put(&tile, 8);
  put(&tile, 8);
  put(&arrangement, 4);
  put(px.data(), px.size());
  put("AMIP", 4);
}
