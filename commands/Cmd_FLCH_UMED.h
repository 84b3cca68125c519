#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_EinPunkt.h"

// The outline editing base: the first click picks an outlined element
// (PickOutline), which is highlighted and whose pick point becomes the
// definition point; then a replacement piece is drawn from the outline back
// to the outline; F1 lets the derived command put it in. Backspace with no
// piece point gives the pick up. Unless keepPens is set, the picked
// outline's figures are drawn with pen 1 while picked and get outlinePen
// when released, like the figures of a new piece.
class Cmd_UMED : public Cmd_EinPoly {
 public:
  Cmd_UMED(int32_t paramBarId, int32_t zParam, int32_t promptPrefixId, int32_t pickPromptId);

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t IsIdle() override { return state == 0 ? 1 : 0; }
  void BuildPrompt() override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;
  void Finish() override;
  int32_t AcceptStartPoint(double x, double y) override;
  int32_t CanFinish() override;

  // 1 with the snap point when an outline lies at (x, y).
  virtual int32_t PickOutline(double x, double y, double point[2]);
  virtual void ReleaseOutline();
  // Puts the piece (input order, arcs as chords) into the outline picked,
  // the element's outline attribute following, as one undo step (6700).
  virtual void ReplaceOutline(const double definition[2], int32_t& piece);

  int32_t State() const { return state; }
  int32_t EditedElement() const { return editedElement; }

 protected:
  // Whether the point lies on a figure of the picked outline.
  bool OnOutline(double x, double y) const;
  // Every figure of the list written back with the pen and line type 1.
  static void SetPens(int32_t list, int32_t pen);
  // Every figure of the list drawn (1) or erased (0).
  static void ShowFigures(int32_t list, int32_t mode);
  // The element drawn again when its pick is given up.
  void RedrawUnchanged();
  // After the outline was replaced, before the element is drawn again.
  virtual void OutlineReplaced() {}

  int32_t state = 0;
  int32_t outline = 0;
  int32_t area = 0;
  int32_t editedElement = 0;
  double savedZ = 0.0;
  // 0: the outline's pens are changed while it is picked; 1: it is only
  // marked.
  int32_t keepPens = 0;
  int16_t outlinePen = 0;
  int32_t zParam;
  int32_t pickPromptId;
  Marker marker;
};

// Command 1233 "Flächenumriss editieren": the outline of a room or of one of
// its deductions, changed by a piece; the room's labels follow. One undo
// step (6700) restores the old outline. With outline colours on (5869) the
// released outline is drawn in the colour of 5870 and kept with pen 0.
class Cmd_FLCH_UMED : public Cmd_UMED {
 public:
  Cmd_FLCH_UMED();
  int32_t PickOutline(double x, double y, double point[2]) override;
  void ReleaseOutline() override;

 protected:
  // The room's own attributes follow its new outline.
  void OutlineReplaced() override;
};
