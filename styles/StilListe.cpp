#include "styles/StilListe.h"

#include "model/LayerText.h"

int32_t StyleRecordVersion(int32_t word) {
  if (word == 0) return 0;
  if (word < 2) return 1;
  return word > kStyleRecordVersion ? kStyleRecordVersion : word;
}

bool StyleNamesEqual(std::u16string_view a, std::u16string_view b) { return tirk::model::EqualNoCase(a, b); }
