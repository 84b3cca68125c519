#pragma once

#include "store/FontNumbers.h"

// The CAD font table's answers to the drawing files' font-number mapping.
class CadFontTableServices final : public FontTableServices {
 public:
  int32_t Count() override;
  int32_t PermanentCount() override;
  std::u16string Name(int32_t font) override;
  bool IsTrueType(int32_t font) override;
  int32_t Charset(int32_t font) override;
  int32_t Style(int32_t font) override;
  int32_t AddTrueType(std::u16string_view name, int32_t charset, int32_t style) override;
  // Through fontconfig: the full names of the scalable faces of the family.
  std::vector<std::u16string> InstalledFullNames(std::u16string_view family) override;
  int32_t VectorCharset() override;
  int32_t CodePageOfCharset(int32_t charset) override;
};

// Installs the table's answers for the mapping (after the fonts are loaded).
void InstallCadFontTable();
void RemoveCadFontTable();
