#include "commands/Cmd_TRAF_SCHN.h"

#include <cmath>
#include <memory>
#include <string>
#include <cwctype>
#include <algorithm>

#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "commands/GraphikInput.h"
#include "graphics/KernelDrawing.h"
#include "kernel/list_walkers.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/SectionDefinition.h"
#include "model/SectionStore.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kBar = 1213;
constexpr int32_t kParMode = 5320;
constexpr int32_t kParSectionZ = 5787;
constexpr int32_t kParName = 5163;
constexpr int32_t kFirstPrompt = 13321;    // ... 13323
constexpr int32_t k3PPrompts[4] = {13324, 13325, 13326, 13327};
constexpr int32_t kDefaultName = 13080;    // "SCHNITT"
constexpr int32_t kAskReplace = 13085;     // "Schnitt existiert bereits!\nÜberschreiben ?"

std::u16string Trim(const std::u16string& text) {
  const auto first = text.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  const auto last = text.find_last_not_of(u" \t");
  return text.substr(first, last - first + 1);
}

bool SameNameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

void RedrawView(GraphikInput& view) {
  ActiveViewNotify();
  view.PostCommand(kRedraw);
}

}  // namespace

Cmd_TRAF_SCHN::Cmd_TRAF_SCHN() { SetSubs<Cmd_TRAF_SCHN_Line, Cmd_TRAF_SCHN_3P>(kParMode); }

Cmd_TRAF_SCHN_Line::Cmd_TRAF_SCHN_Line() : Cmd_TRAF_ANSI_Line(kBar, kParSectionZ, kFirstPrompt) {}

Cmd_TRAF_SCHN_Line::~Cmd_TRAF_SCHN_Line() = default;

int32_t Cmd_TRAF_SCHN_Line::DefineLine(double x1, double y1, double x2, double y2) {
  int32_t error = 1;
  SCHNLINIE(x1, y1, x2, y2, error);
  return error;
}

void Cmd_TRAF_SCHN_Line::Pick(double x, double y) {
  if (state < 2) {
    Cmd_TRAF_ANSI_Line::Pick(x, y);
    return;
  }
  SCHNSEITE(x, y);
  FreeRearMark();
  double px = x, py = y;
  const double z = ParDouble(kParSectionZ);
  RPROJSCHR(px, py, z);
  NEWPKT(px, py, z, m_rearMark);
}

void Cmd_TRAF_SCHN_Line::Back() {
  FreeRearMark();
  Cmd_TRAF_ANSI_Line::Back();
}

int32_t Cmd_TRAF_SCHN_Line::Generate(GraphikInput& view) {
  if (DefineSection(view) != 0) return 1;
  // The rear boundary gave the section its depth; its mark goes.
  FreeRearMark();
  return 0;
}

void Cmd_TRAF_SCHN_Line::Reset() {
  FreeRearMark();
  Cmd_TRAF_ANSI_Line::Reset();
}

void Cmd_TRAF_SCHN_Line::FreeRearMark() {
  if (m_rearMark > 0) PKTLOES(m_rearMark);
  m_rearMark = 0;
}

Cmd_TRAF_SCHN_3P::Cmd_TRAF_SCHN_3P() : Cmd_TRAF_ANSI_3P(kBar, k3PPrompts) {}

int32_t Cmd_TRAF_SCHN_3P::Generate(GraphikInput& view) { return DefineSection(view); }

int32_t DefineSection(GraphikInput& view) {
  std::u16string name;
  if (const Parameter* p = FindParameter(kParName))
    name = Trim(tirk::platform::Utf8ToUtf16(p->GetText(0)));
  const std::u16string standard = tirk::res::Text16(kDefaultName);
  if (name.empty()) name = standard;
  int32_t existing = 0;
  FindSection(name, existing);
  if (existing != 0 && !SameNameIgnoringCase(name, standard) && AskYesNoId(view.BoxOwner(), true, kAskReplace) == 0)
    return 1;
  UNDOANF();
  if (existing != 0) DeleteSection(name);
  SCHNENDE();
  const int32_t section = CreateSectionFromView(name.c_str());
  InsertSection(section);
  UNDOPUSH(kUndoViewDefined, LISPUSH(0, section), 0);
  UNDOENDE();
  ANSNEU();
  RedrawView(view);
  SectionListChanged();
  return 0;
}
