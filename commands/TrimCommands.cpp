#include "commands/TrimCommands.h"

#include <memory>

#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "kernel/KernelServices.h"
#include "kernel/trim.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParTrimMode = 6009;
constexpr int32_t kParWallEndForm = 5739;
constexpr int32_t kPromptTrim = 13596;    // "Verschneiden: 1. Figur", then 13597
constexpr int32_t kPromptCorner = 13598;  // "Ecke: 1. Figur", then 13599
constexpr int32_t kPromptWallEnd = 13609; // "Definiere Wandende"

void SnapPick(int32_t kind, double x, double y, TrimPick& found) {
  auto pick = kind == 1 ? KernelTrimPick1 : kind == 2 ? KernelTrimPick2 : KernelTrimPickWallEnd;
  pick(x, y, found.point[0], found.point[1], found.point[2], found.figure, found.element, found.group);
}

TrimPickFn g_picker = nullptr;

TrimPick Pick(int32_t kind, double x, double y) {
  TrimPick found;
  (g_picker != nullptr ? g_picker : SnapPick)(kind, x, y, found);
  return found;
}

std::u16string Text(int32_t id) {
  return tirk::res::HasText(id) ? tirk::platform::Utf8ToUtf16(tirk::res::Text(id)) : std::u16string();
}

// A mode whose work is not built: never offered.
class NotBuilt : public Command {
 public:
  bool Available() const override { return false; }
};

}  // namespace

TrimPickFn SetTrimPicker(TrimPickFn picker) {
  const TrimPickFn previous = g_picker;
  g_picker = picker;
  return previous;
}

Cmd_TRIM_VERS::Cmd_TRIM_VERS() {
  choiceParam = kParTrimMode;
  subCount = 2;
  SetSub(1, std::make_unique<Cmd_TRIM_VERS_Pkt>());
  SetSub(2, std::make_unique<NotBuilt>());
}

Cmd_TRIM_Picks::Cmd_TRIM_Picks(int32_t bar, int32_t prompt, bool isCorner)
    : Cmd_EinPunkt(bar, 2), firstPrompt(prompt), corner(isCorner) {
  cursorFlag = 1;
}

Cmd_TRIM_Picks::~Cmd_TRIM_Picks() = default;

void Cmd_TRIM_Picks::ShowPrompt(GraphikInput& view) {
  if (state == 0 || state == 1) prompt = Text(firstPrompt + state);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_TRIM_Picks::Unmark() {
  if (first.element > 0) Services().ZEIGELEM(first.element, 1);
}

void Cmd_TRIM_Picks::AddPoint(double x, double y) {
  if (state == 0) {
    TrimPick found = Pick(1, x, y);
    if (found.figure <= 0 || found.element <= 0) return;
    first = found;
    Services().ZEIGELEM(first.element, 2);
    state = 1;
    inputActive = 1;
    return;
  }
  const TrimPick second = Pick(corner ? 1 : 2, x, y);
  if (second.figure <= 0) return;
  const int32_t group = 0;
  int32_t status = 1;
  Unmark();
  if (corner)
    ECKELINE(first.point, first.figure, first.element, group, second.point, second.figure, second.element, group,
             status);
  else
    VERSLINE(first.point, first.figure, first.element, group, second.point, second.figure, second.element, group,
             status);
  if (status == 0) {
    first = TrimPick();
    state = 0;
    inputActive = 0;
    pointCount = 0;
  } else {
    // The first figure stays chosen for another second pick.
    Services().ZEIGELEM(first.element, 2);
  }
}

void Cmd_TRIM_Picks::Reset() {
  if (state == 1) Unmark();
  first = TrimPick();
  state = 0;
  Cmd_EinPunkt::Reset();
}

Cmd_TRIM_VERS_Pkt::Cmd_TRIM_VERS_Pkt() : Cmd_TRIM_Picks(1361, kPromptTrim, false) {}

Cmd_TRIM_ECKE::Cmd_TRIM_ECKE() : Cmd_TRIM_Picks(1362, kPromptCorner, true) {}

Cmd_TRIM_WEND::Cmd_TRIM_WEND() {
  choiceParam = kParWallEndForm;
  subCount = 2;
  SetSub(1, std::make_unique<NotBuilt>());
  SetSub(2, std::make_unique<Cmd_TRIM_WEND_RW>());
}

Cmd_TRIM_WEND_RW::Cmd_TRIM_WEND_RW() : Cmd_EinPunkt(1542, 2) { cursorFlag = 1; }

void Cmd_TRIM_WEND_RW::ShowPrompt(GraphikInput& view) {
  prompt = Text(kPromptWallEnd);
  Cmd_EinPunkt::ShowPrompt(view);
}

void Cmd_TRIM_WEND_RW::AddPoint(double x, double y) {
  const TrimPick found = Pick(3, x, y);
  pointCount = 0;
  if (found.figure <= 0 || found.element <= 0) return;
  int32_t status = 1;
  WENDERW(found.point, found.figure, found.element, status);
}
