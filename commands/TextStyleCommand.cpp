#include "commands/TextStyleCommand.h"

#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "model/AoText.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"

#include <cmath>

namespace {

constexpr int32_t kPromptElement = 13311;  // "Definiere Element zur Übernahme"
constexpr int32_t kCancel = 2;
// Texts are picked as their groups: 3D texts and text blocks.
constexpr int32_t kPickTextGroups = 56;
constexpr int32_t kTypeETxt = 9;
constexpr int32_t kTypeTxtB = 10;

TextStyleDialogHost* g_host = nullptr;

}  // namespace

TextStyleDialogHost* SetTextStyleDialogHost(TextStyleDialogHost* host) {
  TextStyleDialogHost* previous = g_host;
  g_host = host;
  return previous;
}

Cmd_DLG_TEXT_STIL::Cmd_DLG_TEXT_STIL(int32_t id)
    : Cmd_DLG_UEBERNAHME(kPickTextGroups, kPromptElement), m_withChecks(id == 1629 ? 1 : 0) {}

bool Cmd_DLG_TEXT_STIL::Available() const { return g_host != nullptr; }

int32_t Cmd_DLG_TEXT_STIL::RunDialog() { return g_host ? g_host->Run(m_withChecks) : kCancel; }

int32_t Cmd_DLG_TEXT_STIL::TakeOver(int32_t element) { return TakeOverTextSettings(element); }

int32_t TakeOverTextSettings(int32_t group) {
  if (group <= 0) return 0;
  const ObjEntry g = ReadObj(group);
  if (g.cls != 2 || (g.type != kTypeETxt && g.type != kTypeTxtB)) return 0;
  int32_t line = 0;
  for (int32_t cursor = GETATT11(group), obj = 0; line == 0 && LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.act > 0 && e.cls == Ao::Text::kObjClass && e.type == Ao::Text::kTypeCode) line = obj;
  }
  if (line == 0) return 0;
  int32_t colour = 0, font = 0, style = 0, justification = 0;
  int32_t scale = ParInt(5175, 50);
  double height = 0, width = 0, slant = 0, spacing = 0;
  TEXTGEOM(ReadObj(line).rec, colour, font, style, justification, scale, height, width, slant, spacing);
  const auto setInt = [](int32_t id, int32_t v) {
    if (Parameter* p = FindParameter(id)) p->SetInt(v);
  };
  const auto setDouble = [](int32_t id, double v) {
    if (Parameter* p = FindParameter(id)) p->SetDouble(v);
  };
  setInt(5181, justification);
  setInt(5314, colour);
  setInt(5174, font);
  setInt(5315, style);
  height = std::round(height);
  slant = std::round(slant);
  spacing = std::round(spacing * 100.0) / 100.0;
  setDouble(5175, scale);
  setDouble(5177, height);
  setDouble(5179, slant);
  setDouble(5180, spacing);
  setDouble(5313, height != 0.0 ? width / height : 1.0);
  if (Parameter* p = FindParameter(5318)) p->SetText("-");
  return 1;
}
