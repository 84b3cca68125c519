#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"

// Command 1211: a general view onto a plane. The mode parameter 5320
// chooses the input: "Linie" (a line of two points at height 5786, the plane
// tilted by 5036 when the line is drawn in the plan) or "3 Punkte" (three
// point elements of the model: the plane through them). F1 makes the view
// current; the command stays for the next one.
class Cmd_TRAF_ANSI : public Cmd_Multi {
 public:
  Cmd_TRAF_ANSI();
};

class Cmd_TRAF_ANSI_Line : public Cmd_EinPunkt {
 public:
  Cmd_TRAF_ANSI_Line();
  ~Cmd_TRAF_ANSI_Line() override;

  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void OnF1(GraphikInput& view) override;
  void Reset() override;

  int32_t State() const { return m_state; }

 private:
  Marker m_marker;
  int32_t m_state = 0;
  double m_first[2] = {};
};

// The view onto the plane through three picked point elements: states 0 to
// 2 pick, state 3 waits for F1. The section by three points takes the same
// input with its own bar, prompts and generation.
class Cmd_TRAF_ANSI_3P : public Cmd_EinPunkt {
 public:
  Cmd_TRAF_ANSI_3P();

  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void OnF1(GraphikInput& view) override;
  void Reset() override;

  int32_t State() const { return m_state; }

 protected:
  // The prompts of states 0 to 3.
  Cmd_TRAF_ANSI_3P(int32_t bar, const int32_t (&prompts)[4]);
  // Makes the defined plane's view current: 0 done, else the input stays.
  virtual int32_t Generate(GraphikInput& view);

 private:
  int32_t m_prompts[4];
  int32_t m_state = 0;
};
