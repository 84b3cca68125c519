#include "commands/Cmd_HiddenLine.h"

#include "commands/GraphikInput.h"
#include "graphics/DrawServices.h"
#include "graphics/KernelGraphics.h"
#include "graphics/RealtimeView.h"
#include "graphics/RecordingOutput.h"
#include "kernel/hidden_line_file.h"
#include "kernel/section_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HiddenLineServices : public DrawServices {
 public:
  HiddenLineServices() { previous = SetDrawServices(this); }
  ~HiddenLineServices() override { SetDrawServices(previous); }
  void SetRenderModeParams(int32_t value) override { log.push_back("mode " + std::to_string(value)); }
  void PostViewCommand(int32_t id) override { log.push_back("post " + std::to_string(id)); }
  std::vector<std::string> log;
  DrawServices* previous = nullptr;
};

class Progress : public RealtimeProgress {
 public:
  Progress() { previous = SetRealtimeProgress(this); }
  ~Progress() override { SetRealtimeProgress(previous); }
  void Open(int32_t id) override { log.push_back("open " + std::to_string(id)); }
  void Show(int32_t percent) override { log.push_back("show " + std::to_string(percent)); }
  bool KeepGoing() override { return steps-- > 0; }
  void Close() override { log.push_back("close"); }
  int32_t steps = 1000;
  std::vector<std::string> log;
  RealtimeProgress* previous = nullptr;
};

int g_faces = 0;

// The model as the walk writes it: g_faces squares, each half behind the next.
void WriteSquares() {
  for (int i = 0; i < g_faces; ++i) {
    const int32_t first = CDBUF.DBUFOFS + 1;
    const double x = i * 0.5, z = i;
    int32_t status = 0;
    DBUFANH(1, 1, x, 0, z, status);
    DBUFANH(1, 1, x + 1, 0, z, status);
    DBUFANH(1, 1, x + 1, 1, z, status);
    DBUFANH(1, 1, x, 1, z, status);
    DBUFANH(-1, 1, x, 0, z, status);
    HDLFLAECHE(first, CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1, 0.0, 0.0, 1.0);
  }
}

class CmdHiddenLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousOutput = g_curOutput;
    g_curOutput = &out;
    view.SetOutput(&out);
    previousWalk = SetHiddenLineModelWalk(WriteSquares);
  }
  void TearDown() override {
    SetHiddenLineModelWalk(previousWalk);
    g_curOutput = previousOutput;
  }
  int Lines() const {
    int n = 0;
    for (const auto& p : out.primitives) n += p.kind == "line";
    return n;
  }

  RecordingOutput out{64, 64, Box(-1, -1, 10, 2)};
  GraphikInput view;
  HiddenLineServices services;
  Progress progress;
  GraphikOutput* previousOutput = nullptr;
  HiddenLineModelWalk previousWalk = nullptr;
};

TEST_F(CmdHiddenLineTest, DrawsTheVisibleEdgesAndKeepsThePicture) {
  g_faces = 40;
  Cmd_HiddenLine command;
  EXPECT_TRUE(command.Available());
  EXPECT_EQ(command.Start(view, 0, 0), 0);
  EXPECT_EQ(services.log, (std::vector<std::string>{"mode 1"})) << "no redraw: the picture stays";
  EXPECT_EQ(progress.log,
            (std::vector<std::string>{"open 13128", "show 80", "close"}));
  // Every square but the front one loses its right half of top and bottom.
  EXPECT_GE(Lines(), 40 * 3);
  const auto& first = out.primitives.front();
  EXPECT_EQ(first.kind, "fill") << "the view is cleared first";
}

TEST_F(CmdHiddenLineTest, AnEmptyWindowOrACancelRedrawsTheNormalPicture) {
  for (const auto& [faces, steps] : {std::pair{0, 1000}, std::pair{40, 1}}) {
    g_faces = faces;
    services.log.clear();
    progress.steps = steps;
    Cmd_HiddenLine command;
    EXPECT_EQ(command.Start(view, 0, 0), 0);
    EXPECT_EQ(services.log, (std::vector<std::string>{"mode 1", "post 1017"})) << faces;
  }
}

TEST(CmdHiddenLine, IsNotOfferedWhileNoModelWalkIsInstalled) {
  const HiddenLineModelWalk previous = SetHiddenLineModelWalk(nullptr);
  EXPECT_FALSE(Cmd_HiddenLine().Available());
  SetHiddenLineModelWalk(previous);
}

}  // namespace
