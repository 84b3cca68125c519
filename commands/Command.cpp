#include "commands/Command.h"

#include "commands/GraphikInput.h"

int32_t Command::Start(GraphikInput& view, int32_t, int32_t) {
  view.SetCursorMode(0, 1);
  return 1;
}

void Command::End(GraphikInput&, int32_t) {}

int32_t Command::AllowInterrupt(GraphikInput&, int32_t) { return 1; }

int32_t Command::Resume(GraphikInput&) { return 1; }

int32_t Command::ParameterChanged(GraphikInput&, int32_t, int32_t) { return 1; }

int32_t Command::Point(GraphikInput&, double, double) { return 1; }

int32_t Command::PointWithKeys(GraphikInput& view, double x, double y, int32_t) { return Point(view, x, y); }

int32_t Command::Key(GraphikInput&, int32_t) { return 1; }

CmdEnv& IdleCmdEnv() {
  static CmdEnv idle = [] {
    CmdEnv env;
    env.id = 0;
    env.kind = kKindIdle;
    env.prompt = u"Menuewahl:";
    return env;
  }();
  return idle;
}
