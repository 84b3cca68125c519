#include "app/gui/CommandBars.h"

#include "app/gui/FixedBars.h"
#include "app/gui/WxIds.h"
#include "params/gui/ParamDialogBar.h"

#include "params/gui/WxTestSupport.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <fstream>
#include <sstream>
#include <string>

// Every parameter bar the program registers, laid out as the user gets it:
// its controls in their order, the pairs that wrap as one, the radio groups,
// the fields' widths. tests/data/app/command_bars.txt holds the layout; a bar
// row added to the table adds its lines there (on a difference the test
// leaves the program's layout in its temporary folder to compare or copy).

namespace {

void DumpWindow(std::ostream& out, wxWindow* w, int depth);

void DumpSizer(std::ostream& out, wxSizer* sizer, int depth) {
  const std::string indent(2 * depth, ' ');
  for (wxSizerItem* item : sizer->GetChildren()) {
    out << indent << "[" << item->GetProportion() << " " << std::hex << item->GetFlag() << std::dec << " "
        << item->GetBorder() << "] ";
    if (item->IsWindow()) {
      DumpWindow(out, item->GetWindow(), depth);
    } else if (item->IsSizer()) {
      wxSizer* s = item->GetSizer();
      out << wxString(s->GetClassInfo()->GetClassName()).utf8_string() << "\n";
      DumpSizer(out, s, depth + 1);
    } else {
      out << "space\n";
    }
  }
}

void DumpWindow(std::ostream& out, wxWindow* w, int depth) {
  out << wxString(w->GetClassInfo()->GetClassName()).utf8_string() << " " << FromWxId(w->GetId()) << " \"" << w->GetLabel().utf8_string()
      << "\"";
  if (w->HasFlag(wxRB_GROUP) && dynamic_cast<wxRadioButton*>(w)) out << " group";
  if (!w->IsShown()) out << " hidden";
  if (w->GetMinSize().x > 0) out << " w=" << w->GetMinSize().x;
  out << "\n";
  if (!w->GetSizer()) {
    for (wxWindow* child : w->GetChildren()) {
      out << std::string(2 * depth + 2, ' ') << "at " << child->GetPosition().x << "," << child->GetPosition().y
          << " ";
      DumpWindow(out, child, depth + 1);
    }
  }
}

std::string DumpBars(wxWindow* parent) {
  std::ostringstream out;
  for (int id = 1; id < 4000; ++id) {
    const ParamDialogBar::Template make = FindParamBarTemplate(id);
    if (!make) continue;
    auto* bar = new ParamDialogBar();
    bar->Create(parent, id, make);
    out << "bar " << id << "\n";
    if (bar->GetSizer()) DumpSizer(out, bar->GetSizer(), 1);
    bar->Destroy();
  }
  return out.str();
}

TEST(CommandBars, EveryBarLaysOutTheControlsItsCommandsShow) {
  StartWxApp();
  RegisterCommandBarTemplates();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bars");
  const std::string bars = DumpBars(frame);
  frame->Destroy();
  const std::string path = std::string(TIRK_TEST_DATA_DIR) + "/app/command_bars.txt";
  std::ifstream in(path);
  std::stringstream expected;
  expected << in.rdbuf();
  ASSERT_FALSE(expected.str().empty()) << path;
  if (expected.str() != bars) {
    // Kept for a look after the run, in a folder of its own.
    const std::filesystem::path kept = MakeFreshFolder("command_bars");
    const std::string made = kept.empty() ? std::string("(no folder could be made)") : (kept / "command_bars.txt").string();
    if (!kept.empty()) std::ofstream(made) << bars;
    ADD_FAILURE() << "the bars differ from " << path << "; the program's layout is in " << made;
  }
  // Line by line, so that a slip names its bar.
  std::istringstream a(expected.str()), b(bars);
  std::string want, got, bar;
  for (int line = 1; std::getline(a, want); ++line) {
    if (want.rfind("bar ", 0) == 0) bar = want;
    ASSERT_TRUE(std::getline(b, got)) << "the bars end before line " << line << " (" << bar << ")";
    ASSERT_EQ(got, want) << "line " << line << " of " << bar;
  }
  EXPECT_FALSE(std::getline(b, got)) << "more bars than the layout holds: " << got;
}

}  // namespace
