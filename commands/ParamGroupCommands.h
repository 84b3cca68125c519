#pragma once

#include <cstdint>
#include <string>

#include "commands/Command.h"

class VSnapInfo;

// The commands that fill a parameter from the drawing: started by F7 in a
// layer, line-type or colour control of the parameter bar (the control's
// parameter id as the start argument) or by F8 and Ctrl+F8, they wait for
// one pick (Escape picks at the cross-hair), copy the picked object's
// attribute into the parameter and end; the interrupted input command then
// resumes with the new value.

// The base: waits for the value of one parameter. Backspace cancels, F1
// keeps waiting; a change of the parameter from its bar ends the command.
class Cmd_EinParam : public Command {
 public:
  Cmd_EinParam(int32_t undoInputKind, int32_t promptId) : undoInputKind(undoInputKind), promptId(promptId) {}

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  virtual void ShowPrompt(GraphikInput& view);
  // 0 ends the command at once; by default the prompt is set and the
  // command waits.
  virtual int32_t Begin(GraphikInput& view);
  // 0 ends the command after the point.
  virtual int32_t OnPoint(GraphikInput& view, double x, double y) = 0;
  virtual int32_t OnBackspace(GraphikInput&) { return 0; }
  virtual int32_t OnF1(GraphikInput&) { return 1; }
  virtual void Finish();
  virtual int32_t IsValueUnchanged();

  int32_t ParamId() const { return paramId; }
  const std::u16string& Prompt() const { return prompt; }

 protected:
  int32_t undoInputKind = 4;
  int32_t promptId = 0;
  int32_t paramId = 0;
  int32_t cursorMode = 1;
  std::u16string prompt;
  double startValue = 0.0;
};

// What can be taken over from a picked object: flags 1 layer, 2 colour,
// 4 line type, with their values.
struct AttributeTakeOver {
  int32_t flags = 0;
  int32_t layer = 0, colour = 0, lineType = 0;

  void Clear() { *this = AttributeTakeOver{}; }
  // From the picked path: the layer of the 3D object, colour and line type
  // of the last 2D figure where the object's kind has them.
  void Compute(const VSnapInfo& picked);
  // Sets the current layer, colour and line type (5007 to 5009) for the
  // parts both in the mask and in the flags.
  void Apply(int32_t mask) const;
  // 1 and the layer when it was taken over, else 0.
  int32_t GetLayer(int32_t& out) const;
};

// F7 in a layer control (1998): the picked object's layer.
class Cmd_PG_LAYER : public Cmd_EinParam {
 public:
  Cmd_PG_LAYER() : Cmd_EinParam(4, 13500) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// F7 in a line-type control (1996): the picked figure's line type.
class Cmd_PG_LTYP : public Cmd_EinParam {
 public:
  Cmd_PG_LTYP() : Cmd_EinParam(4, 13501) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// F7 in a colour control (1997): the picked figure's colour, else the object's.
class Cmd_PG_FARBE : public Cmd_EinParam {
 public:
  Cmd_PG_FARBE() : Cmd_EinParam(4, 13502) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
};

// F7 in a material control (1995): the picked object's material; choosing
// another material in the control while it waits ends it too.
class Cmd_PG_MATERIAL : public Cmd_EinParam {
 public:
  Cmd_PG_MATERIAL() : Cmd_EinParam(4, 13503) {}
  int32_t Begin(GraphikInput& view) override;
  int32_t OnPoint(GraphikInput& view, double x, double y) override;
  int32_t IsValueUnchanged() override;

 private:
  std::string startName;
};

// Ctrl+F8 (1092): layer, colour and line type of the picked object; F8
// (1093): colour and line type.
class Cmd_PG_EFL : public Cmd_EinParam {
 public:
  explicit Cmd_PG_EFL(int32_t id) : Cmd_EinParam(4, id == 1092 ? 13605 : 13604), takeOverMask(id == 1092 ? 7 : 6) {}
  int32_t OnPoint(GraphikInput& view, double x, double y) override;

 private:
  int32_t takeOverMask = 6;
};
