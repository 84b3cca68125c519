#include "io/DxfGroups.h"

#include "platform/codepage.h"

#include <cstdio>

void DxfGroups::Code(int32_t group) {
  char line[16];
  std::snprintf(line, sizeof line, "%3d\n", group);
  m_text += line;
}

void DxfGroups::DxfWriteInt(int32_t group, int32_t value) {
  Code(group);
  char line[16];
  std::snprintf(line, sizeof line, "%6d\n", value);
  m_text += line;
}

void DxfGroups::DxfWriteReal(int32_t group, double value) {
  Code(group);
  char line[400];
  std::snprintf(line, sizeof line, "%lf\n", value);
  m_text += line;
}

void DxfGroups::DxfWriteString(int32_t group, std::string_view text) {
  Code(group);
  m_text += text;
  m_text += '\n';
}

void DxfGroups::DxfWriteString(int32_t group, std::u16string_view text) {
  DxfWriteString(group, std::string_view(tirk::platform::Utf16ToBytes(text, 1252)));
}

void DxfGroups::DxfWriteTableEntry(std::string_view type, std::string_view subclass, std::u16string_view name) {
  DxfWriteString(0, type);
  if (m_format > 1) {
    char handle[16];
    std::snprintf(handle, sizeof handle, "%X", m_handle++);
    DxfWriteString(5, std::string_view(handle));
    DxfWriteString(100, std::string_view("AcDbSymbolTableRecord"));
    DxfWriteString(100, subclass);
  }
  DxfWriteString(2, name);
}
