#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The group writer of the DXF export: group codes with their values as the
// text lines of a DXF file, in the C locale, names in the ANSI code page.
// The line-type table writes its LTYPE entries through this; the DXF
// writer (commands/dxf/DxfExport.h) takes those entries into its TABLES
// section.
class DxfGroups {
 public:
  // format: the writer's format setting, 1 and above; above 1 adds handles,
  // subclass markers and the line types' group 74.
  explicit DxfGroups(int32_t format = 1, uint32_t firstHandle = 1) : m_format(format), m_handle(firstHandle) {}

  // "%3d\n%6d\n".
  void DxfWriteInt(int32_t group, int32_t value);
  // "%3d\n%lf\n".
  void DxfWriteReal(int32_t group, double value);
  void DxfWriteString(int32_t group, std::string_view text);
  void DxfWriteString(int32_t group, std::u16string_view text);
  // Group 0 with the entry type; above format 1 also group 5 with the next
  // handle (hexadecimal) and groups 100 "AcDbSymbolTableRecord" and 100
  // with the subclass; then group 2 with the name.
  void DxfWriteTableEntry(std::string_view type, std::string_view subclass, std::u16string_view name);

  int32_t DxfFormat() const { return m_format; }
  const std::string& Text() const { return m_text; }

 private:
  void Code(int32_t group);

  int32_t m_format;
  uint32_t m_handle;
  std::string m_text;
};
