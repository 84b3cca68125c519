#pragma once

#include <cstdint>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Cmd_Multi.h"

// "Kamerapfad neu" (2262): edits a drawn camera path in the mode of
// parameter 5591: 1 inserts a key point into a segment, 2 removes picked
// key points (F1), 3 moves a key point, 4 sets the camera values at a key
// point through "Pfadparameter", 5 stores the name (5142) and the film
// settings with a picked path. A geometric edit replaces the path by a new
// one in one undo step; mode 5 changes the path in place without undo.
class CmdR_FILM_PNEU : public Cmd_Multi {
 public:
  CmdR_FILM_PNEU();
};

// What modes 1 and 3 differ in: the prompts of the pick and of the place,
// the pick (the path and the item of it picked at the point, the two points
// the rubber band starts from and the picked point; false for no pick) and
// the key point of the pick placed at (x, y, z) in one undo step.
struct KeyPointEdit {
  int32_t pickPrompt, placePrompt;
  bool (*pick)(double x, double y, int32_t& path, int32_t& item, int32_t ends[2], double at[3]);
  void (*place)(int32_t path, int32_t item, double x, double y, double z);
};

// Modes 1 and 3: a pick on a path, then a key point's place at the height
// of 5581 (which the pick sets to the picked point's height), with a rubber
// band from the two points beside the pick to the cursor.
class FilmKeyPointPlacing : public Cmd_EinPunkt {
 public:
  explicit FilmKeyPointPlacing(const KeyPointEdit& edit);
  void GetPrompt(std::u16string& text) override;
  void ShowPrompt(GraphikInput& view) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override { Reset(); }
  void Reset() override;
  int32_t Path() const { return m_path; }

 private:
  void Drop();

  KeyPointEdit m_edit;
  Marker m_marker;
  int32_t m_path = 0, m_item = 0;
};

// Mode 1, "P Einfügen": a point on a segment, then the new key point's
// place.
class CmdR_FILM_PNEU_1 : public FilmKeyPointPlacing {
 public:
  CmdR_FILM_PNEU_1();
};

// Mode 2, "P Löschen": key points picked one by one (Backspace takes the
// last back), F1 removes them.
class CmdR_FILM_PNEU_2 : public Cmd_EinPunkt {
 public:
  CmdR_FILM_PNEU_2();
  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  void Reset() override;
  int32_t Count() const { return m_count; }

 private:
  int32_t m_path = 0, m_list = 0, m_count = 0;
};

// Mode 3, "P Verschieben": a key point, then its new place.
class CmdR_FILM_PNEU_3 : public FilmKeyPointPlacing {
 public:
  CmdR_FILM_PNEU_3();
};

// Mode 4, "P Parameter": a key point's camera values shown in
// "Pfadparameter"; OK gives them to that key point (or every one, 5756 =
// 2). The parameters keep their values either way.
class CmdR_FILM_PNEU_4 : public Cmd_EinPunkt {
 public:
  CmdR_FILM_PNEU_4();
  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override { Cmd_EinPunkt::Reset(); }
  void Finish() override { inputActive = 0; }
};

// Mode 5, "Bild-Parameter": a picked path's name and film settings go into
// the parameters and the path is highlighted; F1 stores the parameters'
// name and settings with it.
class CmdR_FILM_PNEU_5 : public Cmd_EinPunkt {
 public:
  CmdR_FILM_PNEU_5();
  void GetPrompt(std::u16string& text) override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override { Reset(); }
  void Finish() override;
  void Reset() override;
  int32_t Path() const { return m_path; }

 private:
  int32_t m_path = 0, m_sequence = 0, m_markers = 0;
};
