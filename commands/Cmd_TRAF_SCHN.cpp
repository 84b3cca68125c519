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
constexpr int32_t kRedraw = 1017;

std::u16string LoadText(int32_t id) { return tirk::platform::Utf8ToUtf16(tirk::res::Text(id)); }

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

Cmd_TRAF_SCHN::Cmd_TRAF_SCHN() {
  SetSub(1, std::make_unique<Cmd_TRAF_SCHN_Line>());
  SetSub(2, std::make_unique<Cmd_TRAF_SCHN_3P>());
  subCount = 2;
  choiceParam = kParMode;
}

Cmd_TRAF_SCHN_Line::Cmd_TRAF_SCHN_Line() : Cmd_EinPunkt(kBar, 2) { m_marker.SetZParam(kParSectionZ); }

Cmd_TRAF_SCHN_Line::~Cmd_TRAF_SCHN_Line() = default;

void Cmd_TRAF_SCHN_Line::ShowPrompt(GraphikInput& view) {
  prompt = LoadText(kFirstPrompt + std::min(m_state, 2));
  view.SetPrompt(prompt);
  if (m_state == 1) {
    view.SetCursorMode(1, 1);
    view.SetRubberBand(2, m_first[0], m_first[1], 1, 1, 1);
  } else {
    view.SetCursorMode(m_state == 0 ? 1 : 0, 1);
  }
}

void Cmd_TRAF_SCHN_Line::AddPoint(double x, double y) {
  inputActive = 1;
  if (m_state == 0) {
    const double p[2] = {x, y};
    m_marker.Set(p);
    m_marker.GetPoint(m_first[0], m_first[1]);
    m_state = 1;
  } else if (m_state == 1) {
    m_marker.GetPoint(m_first[0], m_first[1]);
    int32_t error = 1;
    SCHNLINIE(m_first[0], m_first[1], x, y, error);
    if (error != 0) return;
    m_marker.Clear();
    m_state = 2;
  } else {
    SCHNSEITE(x, y);
    FreeRearMark();
    double px = x, py = y;
    const double z = ParDouble(kParSectionZ);
    RPROJSCHR(px, py, z);
    NEWPKT(px, py, z, m_rearMark);
  }
}

void Cmd_TRAF_SCHN_Line::UndoPoint() {
  if (m_state == 1) {
    m_marker.Clear();
  } else if (m_state == 2) {
    ANSIHILFLOES();
    m_marker.Clear();
    FreeRearMark();
  }
  m_state = 0;
  inputActive = 0;
}

void Cmd_TRAF_SCHN_Line::OnF1(GraphikInput& view) {
  if (m_state != 2) return;
  if (DefineSection(view) != 0) return;
  m_state = 0;
  inputActive = 0;
  // The rear boundary gave the section its depth; its mark goes.
  FreeRearMark();
}

void Cmd_TRAF_SCHN_Line::Reset() {
  ANSIHILFLOES();
  m_marker.Clear();
  FreeRearMark();
  m_state = 0;
  Cmd_EinPunkt::Reset();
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
  const std::u16string standard = LoadText(kDefaultName);
  if (name.empty()) name = standard;
  int32_t existing = 0;
  FindSection(name, existing);
  if (existing != 0 && !SameNameIgnoringCase(name, standard) && AskYesNoId(&view, true, kAskReplace) == 0)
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
