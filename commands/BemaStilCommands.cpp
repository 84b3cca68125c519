#include "commands/BemaStilCommands.h"

#include <utility>

#include "commands/VisitorSetAttribs.h"

#include "model/ObjRef.h"
#include "params/ParamRegistry.h"

namespace {

constexpr int32_t kParDimensionKind = 5321;
constexpr int32_t kPromptElement = 13121;      // "Definiere Element zur Übernahme "
constexpr int32_t kPromptHeightMark = 13122;   // "Definiere Höhenkote zur Übernahme "
constexpr int32_t kPromptAngle = 13123;        // "Definiere Winkelkote zur Übernahme "

BemaStyleDialogHost* g_host = nullptr;

}  // namespace

BemaStyleDialogHost* SetBemaStyleDialogHost(BemaStyleDialogHost* host) { return std::exchange(g_host, host); }

BemaStyleCommand::BemaStyleCommand(int32_t templateId, int32_t changeFlag, int32_t pickFilter, int32_t promptId)
    : Cmd_DLG_UEBERNAHME(pickFilter, promptId), m_template(templateId), m_changeFlag(changeFlag) {}

bool BemaStyleCommand::Available() const { return g_host != nullptr; }

int32_t BemaStyleCommand::RunDialog() { return g_host ? g_host->Run(m_template, m_changeFlag) : 2; }

int32_t BemaStyleCommand::TakeOver(int32_t element) {
  if (element <= 0) return 0;
  ObjRef r(element, 0);
  if (r.objClass != 2 || !Accepts(r.typeCode)) return 0;
  VisitorSetAttribs visitor(0, nullptr);
  visitor.VisitObject(element, 0);
  return 1;
}

Cmd_DLG_MK_STIL::Cmd_DLG_MK_STIL(int32_t id) : BemaStyleCommand(1623, id == 1626 ? 1 : 0, 14, kPromptElement) {}

void Cmd_DLG_MK_STIL::Prepare() {
  if (ChangeFlag() == 0) m_dimensionKind = ParInt(kParDimensionKind, 0);
  switch (m_dimensionKind) {
    case 1:
    case 2:
    case 3:
    case 4: pickFilter = 11; break;
    case 7: pickFilter = 23; break;
    case 8: pickFilter = 24; break;
    default: pickFilter = 14; break;
  }
}

bool Cmd_DLG_MK_STIL::Accepts(int32_t typeCode) const {
  if (m_dimensionKind >= 1 && m_dimensionKind <= 4) return typeCode == 11;
  if (m_dimensionKind == 7) return typeCode == 14;
  if (m_dimensionKind == 8) return typeCode == 15;
  return typeCode == 11 || typeCode == 14 || typeCode == 15;
}

Cmd_DLG_HK_STIL::Cmd_DLG_HK_STIL(int32_t id) : BemaStyleCommand(1624, id == 1627 ? 1 : 0, 12, kPromptHeightMark) {}

Cmd_DLG_WK_STIL::Cmd_DLG_WK_STIL(int32_t id) : BemaStyleCommand(1625, id == 1628 ? 1 : 0, 13, kPromptAngle) {}
