#pragma once

#include <cstdint>

#include "commands/Cmd_EinPoly.h"
#include "commands/Cmd_Multi.h"
#include "commands/TwoOutlineInput.h"

// A solid between a base area and a top area: the base outline at the
// bottom height (5012), then with mode 5519 = 1 the top at once as the base
// repeated at the top height (5013), with mode 2 the top drawn (figures, a
// single apex point, or nothing for a prism).
class Cmd_EING_VOLL_1 : public TwoOutlineInput {
 public:
  Cmd_EING_VOLL_1();
  explicit Cmd_EING_VOLL_1(int32_t paramBarId, int32_t layerParam);

  // Makes the element of the base and the top area.
  void CreateElement() override;

 protected:
  void CloseOutline() override;
  // In mode 1 the base makes the element at once.
  void LowerOutlineClosed() override;
  void UpperOutlineDone() override;
};

// A void: first its host (a solid or a wall) is picked, then the outlines
// as for the solid input it extends, under the void's prompts; the void is
// cut into the host, which stays for the next void. Backspace before the
// first outline lets the host go.
template <class Solid>
class VoidInput : public Solid {
 public:
  using Solid::Solid;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t IsIdle() override;
  void BuildPrompt() override;
  void ClearPolygon() override;
  void AddPoint(double x, double y) override;
  void UndoPoint() override;

  int32_t Host() const { return host; }

 protected:
  // The void's outlines entered so far; 0 before the first.
  virtual int32_t Entered() const = 0;

  int32_t host = 0;
};

// The void of base and top.
class Cmd_EING_LEER_1 : public VoidInput<Cmd_EING_VOLL_1> {
 public:
  Cmd_EING_LEER_1();
  void CreateElement() override;

 private:
  int32_t Entered() const override { return areaList; }
};

// A body through a stack of layers, each an outline drawn at the height of
// 5028; neighbouring layers are joined by side faces whose connecting lines
// take the colour (5033) and line type (5034) of each segment. F1 on an
// empty step closes the body.
class Cmd_EING_VOLL_2 : public Cmd_EinPoly {
 public:
  Cmd_EING_VOLL_2();
  Cmd_EING_VOLL_2(int32_t paramBarId, int32_t layerParam);

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void Reset(int32_t showBar) override;
  int32_t IsIdle() override;
  void ClearPolygon() override;
  void UndoPoint() override;
  void Finish() override;
  // The faces of the layers entered so far.
  void RedrawKept() override;
  int32_t AcceptStartPoint(double x, double y) override;
  int32_t SegmentsAdded(int32_t count) override;
  void RemoveLastSegment(int32_t& last) override;
  // Closes, counts and flattens the figures of one layer; both the figure
  // list and the link attributes are empty when the layer is refused.
  void PrepareLayer(int32_t& figures);
  // A figure of the new layer that repeats one of the previous layer (same
  // kind, pen, line type and points) is replaced by that figure, and the
  // new layer's other figures are moved onto its points: neighbouring
  // layers share their common edges.
  static void MergeLayer(int32_t previous, int32_t& figures);
  virtual void CreateElement();

  int32_t FaceList() const { return faceList; }

 protected:
  int32_t faceList = 0;
  // (colour, line type) of the connecting lines, newest first, colour at the head.
  int32_t linkAttrList = 0;
};

// The layered void: first the host, then the layers.
class Cmd_EING_LEER_2 : public VoidInput<Cmd_EING_VOLL_2> {
 public:
  Cmd_EING_LEER_2();
  explicit Cmd_EING_LEER_2(int32_t paramBarId);

  void CreateElement() override;
  // An edge that belongs to two faces of type 7 of the void gets pen 0.
  static void HideSharedEdges(int32_t obj);

 private:
  int32_t Entered() const override { return faceList; }
};

// A 2D polygon element of the figures drawn at the height of 5029.
class Cmd_EING_POLY : public Cmd_EinPoly {
 public:
  Cmd_EING_POLY();
  void ClearPolygon() override;
  void Finish() override;
};

// Command 1539: the free body, solid or void by parameter 5015; parameter
// 5519 reads "Schichten" while it runs.
class Cmd_EING_FREI : public Cmd_Multi {
 public:
  Cmd_EING_FREI();
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;

 private:
  int32_t savedMode = 0;
};

// Commands 1201 and 1202: parameter 5519 chooses the way of input.
class Cmd_EING_VOLL : public Cmd_Multi {
 public:
  Cmd_EING_VOLL();
};
class Cmd_EING_LEER : public Cmd_Multi {
 public:
  Cmd_EING_LEER();
};
