#include "graphics/VisitorLayerNeuTest.h"

#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "graphics/DrawServices.h"
#include "kernel/copy_move.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "model/LayerText.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kUnknownTarget = 1;
constexpr int32_t kLockedTarget = 2;
constexpr int32_t kMsgLockedOrUnknown = 10428;
constexpr int32_t kMsgLocked = 10440;
constexpr int32_t kMsgLockedHeading = 10425;
constexpr int32_t kMsgUnknownHeading = 10426;

// LayerCreateAuto: 2 (default) makes missing target layers, 1 refuses them.
int32_t LayerCreateAuto() { return IniReadAllgemeinInt("LayerCreateAuto", 2); }

// At most this many names a list; "..." stands for the rest.
constexpr std::size_t kNamesShown = 3;

void AppendNames(std::string& text, int32_t heading, const std::vector<std::u16string>& names) {
  if (names.empty()) return;
  text += "\n";
  text += tirk::res::Text(heading);
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += tirk::platform::Utf16ToUtf8(names[i]) + "\n";
  if (names.size() > kNamesShown) text += "...\n";
}

}  // namespace

VisitorLayerNeuTest::VisitorLayerNeuTest(int16_t offset) : m_offset(offset) { LayerTableInUse().ClearMarks(); }

void VisitorLayerNeuTest::VisitLayerRef(Ao::OTyp*, int16_t& layer) {
  ALayerTabelle& table = LayerTableInUse();
  const int32_t n = LayerOfStored(layer);
  if (n >= table.GetLayerCount() || table.IsMarked(n)) return;
  int32_t target = n;
  std::u16string name = table.GetName(n);
  if (m_offset != 0) {
    const int32_t shifted = ShiftLayerNumber(table.GetNumber(n), m_offset);
    name = tirk::model::NumberText(shifted);
    target = table.FindNumber(shifted);
  }
  if (target < 0) {
    if (LayerCreateAuto() == 1) {
      m_findings |= kUnknownTarget;
      m_unknown.push_back(name);
    }
  } else if (table.IsLocked(target)) {
    m_findings |= kLockedTarget;
    m_locked.push_back(name);
  }
  table.SetMarked(n, 1);
}

void VisitorLayerNeuTest::ShowMessage(int32_t id) const {
  if (id == kMsgLockedOrUnknown && LayerCreateAuto() == 2) id = kMsgLocked;
  ShowLayerListWarning(id, m_unknown, m_locked);
}

std::string LayerListWarningText(int32_t id, const std::vector<std::u16string>& unknown,
                                 const std::vector<std::u16string>& locked) {
  if (unknown.empty() && locked.empty()) return {};
  std::string text(id != 0 ? tirk::res::Text(id) : std::string_view());
  AppendNames(text, kMsgUnknownHeading, unknown);
  AppendNames(text, kMsgLockedHeading, locked);
  return text;
}

void ShowLayerListWarning(int32_t id, const std::vector<std::u16string>& unknown,
                          const std::vector<std::u16string>& locked) {
  const std::string text = LayerListWarningText(id, unknown, locked);
  if (!text.empty()) GetDrawServices().ShowMessageBox(text, std::string(tirk::res::Text(kMsgAppTitle)));
}

void TestTargetLayers(const int32_t& list, const int32_t& offset, int32_t& result) {
  VisitorLayerNeuTest visitor(static_cast<int16_t>(offset));
  visitor.Run(list, 0);
  result = visitor.Findings();
  if (result == 0) return;
  visitor.ShowMessage(kMsgLockedOrUnknown);
  result = 1;
}

void InstallTargetLayerTest() { SetTargetLayerTest(TestTargetLayers); }
