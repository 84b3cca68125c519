#pragma once

#include "io/DrawingParameters.h"

// The drawing file's way to the current document's parameters: FindParameter
// and the Parameter operations, texts as UTF-16. Without a current document
// the file's values stay with the plain store of the base class.
class DocumentFileParameters : public DrawingParameters {
 public:
  bool Has(int32_t id) override;
  int32_t Kind(int32_t id) override;
  double GetDouble(int32_t id) override;
  void SetDouble(int32_t id, double value) override;
  int32_t GetInt(int32_t id) override;
  void SetInt(int32_t id, int32_t value) override;
  std::u16string GetText(int32_t id) override;
  void SetText(int32_t id, std::u16string_view text) override;
  double GetHeight(int32_t id) override;
  void SetHeight(int32_t id, double value) override;
};

// Installs the document's parameters for the drawing files (once, with the
// registration).
void InstallDocumentFileParameters();
