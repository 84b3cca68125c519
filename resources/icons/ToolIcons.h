#pragma once

#include <cstddef>
#include <string_view>

// The tool-bar pictures: one SVG text per command id.
namespace tirk::res {

struct IconRow {
  int id;
  const char* svg;
};

extern const IconRow kIconRows[];
extern const std::size_t kIconRowCount;

// The picture of a command id; empty when there is none.
std::string_view Icon(int id);

}  // namespace tirk::res
