#include "graphics/FontParamList.h"

#include "graphics/CadFont.h"
#include "params/DrawingParameters.h"
#include "platform/codepage.h"

namespace {

class CadFontList : public FontList {
 public:
  int32_t Count() const override { return CadFont::GetCount(); }
  std::string Name(int32_t n) const override {
    char16_t name[kCadFontNameUnits] = {};
    uint8_t charset = 0, pitchAndFamily = 0;
    CadFontGetInfo(n, name, &charset, &pitchAndFamily);
    return tirk::platform::Utf16ToUtf8(name);
  }
};

}  // namespace

void InstallFontList() {
  static const CadFontList list;
  SetFontList(&list);
}
