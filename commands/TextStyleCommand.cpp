#include "commands/TextStyleCommand.h"

#include "commands/VisitorSetAttribs.h"

#include "kernel/attributes.h"
#include "kernel/object_table.h"
#include "model/AoText.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"

#include <cmath>
#include <utility>

namespace {

constexpr int32_t kPromptElement = 13311;  // "Definiere Element zur Übernahme"
constexpr int32_t kCancel = 2;
// Texts are picked as their groups: 3D texts and text blocks.
constexpr int32_t kPickTextGroups = 56;
constexpr int32_t kTypeETxt = 9;
constexpr int32_t kTypeTxtB = 10;

TextStyleDialogHost* g_host = nullptr;

}  // namespace

TextStyleDialogHost* SetTextStyleDialogHost(TextStyleDialogHost* host) { return std::exchange(g_host, host); }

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
  VisitorSetAttribs visitor(0, nullptr);
  visitor.VisitObject(line, 0);
  return 1;
}
