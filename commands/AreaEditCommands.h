#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_DLG_UEBERNAHME.h"
#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Select.h"

// The area sheets as the area commands see them: the GUI runs them over the
// current parameters. Results: 1 OK, 2 Abbrechen, 4033 "Parameter
// übernehmen ...".
class AreaDialogHost {
 public:
  virtual ~AreaDialogHost() = default;
  // The parameter sheets of the dialog commands: 1638 "Flächenparameter"
  // (five pages), 1639 "Flächenparameter neu" (three), 1637 "Flächenschraffur
  // editieren" (the hatching page).
  virtual int32_t RunParameterSheet(int32_t sheet) = 0;
  // "Flächendaten editieren": the room-data page alone.
  virtual int32_t RunRoomDataSheet(int32_t readOnly) = 0;
  // "Übernahme Flächenparameter": which groups a take-over takes (bits 1
  // area parameters, 2 room data, 4 hatching); 1 for OK.
  virtual int32_t RunTakeOverChoice(int32_t& flags) = 0;
};
AreaDialogHost* SetAreaDialogHost(AreaDialogHost* host);
AreaDialogHost* GetAreaDialogHost();

// Kernel-callable: picks one room area at (x, y) and marks it (slot 4);
// list receives a one-element list of it, or 0.
void FLCHWAHL(const double& x, const double& y, int32_t& list);

// The take-overs from a picked room into the current parameters: the label
// format, text style, colours and size factors; the room data; the hatching.
// 0 for an object that is not a room.
int32_t TakeOverAreaParameters(int32_t room);
int32_t TakeOverRoomData(int32_t room);
int32_t TakeOverHatching(int32_t room);

// Command 1234 "Flächenparameter neu": the marked rooms get the current label
// parameters (new labels where their first label stood) on F1.
class Cmd_FLCH_NEUP : public SelectionRoutineCommand {
 public:
  Cmd_FLCH_NEUP();
};

// Command 1235 "Flächendaten editieren": a click on a room shows its room
// data in a sheet; OK with a change rebuilds the room with them (one undo
// step). The room-data parameters keep the user's values.
class Cmd_FLCH_EDIT : public Cmd_EinPunkt {
 public:
  Cmd_FLCH_EDIT();
  void GetPrompt(std::u16string&) override {}
  void AddPoint(double x, double y) override;
  void Finish() override {}
  bool Available() const override;
};

// The dialog commands of the area sheets (1638, 1639, 1637): each sheet's
// "Parameter übernehmen ..." asks for a room and takes its values over.
class Cmd_DLG_FLCH : public Cmd_DLG_UEBERNAHME {
 public:
  explicit Cmd_DLG_FLCH(int32_t sheet);
  int32_t RunDialog() override;
  bool Available() const override;

 protected:
  int32_t sheet;
};

class Cmd_DLG_FLCH_EING : public Cmd_DLG_FLCH {
 public:
  Cmd_DLG_FLCH_EING() : Cmd_DLG_FLCH(1638) {}
  // Asks which groups to take, then takes them.
  int32_t TakeOver(int32_t element) override;
  int32_t TakeOverFlags() const { return takeOverFlags; }

 private:
  int32_t takeOverFlags = 1;
};

class Cmd_DLG_FLCH_NEUP : public Cmd_DLG_FLCH {
 public:
  Cmd_DLG_FLCH_NEUP() : Cmd_DLG_FLCH(1639) {}
  int32_t TakeOver(int32_t element) override;
};

class Cmd_DLG_FLCH_SCHR : public Cmd_DLG_FLCH {
 public:
  Cmd_DLG_FLCH_SCHR() : Cmd_DLG_FLCH(1637) {}
  int32_t TakeOver(int32_t element) override;
};
