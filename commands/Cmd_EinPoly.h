#pragma once

#include <cstdint>
#include <string>

#include "commands/Cmd_EinPunkt.h"
#include "commands/Command.h"
#include "params/ParamIds.h"

class CursorTrack;
class GraphikOutput;

// What the rubber-band callbacks of the polygon inputs draw from: the input
// state and the current end of the outline and the auxiliary point (arc
// centre or arc end), in view coordinates, as the command that last set its
// feedback left them.
struct PolyFeedback {
  int32_t inputState = 0;
  double basePoint[2] = {0.0, 0.0};
  double auxPoint[2] = {0.0, 0.0};
};
PolyFeedback& PolyFeedbackValues();

// The base of the commands that let the user draw an open or closed outline
// of lines, arcs, a rectangle or a circle before they act on it. The segments
// are temporary kernel elements in a kernel list, newest first; the figure
// form (parameter 5072) chooses what the next points make.
class Cmd_EinPoly : public Command {
 public:
  // The input states; the figure form chooses among them.
  enum State : int32_t {
    kNoStart = 0,
    kLineEnd = 1,
    kArcCentre = 2,
    kArcEndCcw = 3,
    kArcStartCw = 4,
    kArc3End = 5,
    kArc3Through = 6,
    kRectCorner = 7,
    kCircleDiameter = 8,
    kCircleRadius = 9,
  };

  // What an outline input sets before it starts: the text in front of its
  // prompts, the menu layer it draws on, the height its points take (a
  // height pick fills the same parameter), whether that height stays
  // editable while points are entered, and whether a point on the last one
  // is refused.
  struct Setup {
    int32_t promptText = 0;
    int32_t menuLayerParam = 0;
    int32_t heightParam = 0;
    int32_t heightWhileInput = 0;
    int32_t rejectDuplicate = 1;
  };

  explicit Cmd_EinPoly(int32_t paramBarId);
  Cmd_EinPoly(int32_t paramBarId, const Setup& setup);
  ~Cmd_EinPoly() override = default;

  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  void End(GraphikInput& view, int32_t by) override;
  int32_t Resume(GraphikInput& view) override;
  int32_t ParameterChanged(GraphikInput& view, int32_t id, int32_t current) override;
  int32_t Point(GraphikInput& view, double x, double y) override;
  int32_t Key(GraphikInput& view, int32_t code) override;

  virtual void Reset(int32_t showBar);
  virtual int32_t IsIdle();
  virtual void BuildPrompt();
  virtual void ShowCursor(GraphikInput& view);
  virtual void ClearPolygon();
  virtual void AddPoint(double x, double y);
  virtual void UndoPoint();
  virtual void OnBackspace(GraphikInput& view);
  virtual void Finish();
  virtual void ClearExtra() {}
  // After the view painted itself anew from the drawing: what the input
  // showed besides its path (the areas it already closed) drawn again;
  // nothing by default.
  virtual void RedrawKept() {}
  virtual int32_t AcceptStartPoint(double x, double y);
  virtual int32_t SegmentsAdded(int32_t count);
  virtual void RemoveLastSegment(int32_t& last);
  virtual int32_t AddLine(int32_t& last, double x, double y);
  virtual int32_t AddArc(int32_t counterClockwise, int32_t& last, int32_t second, double x, double y);
  virtual int32_t AddArc3(int32_t& last, int32_t end, double x, double y);
  virtual int32_t AddRectangle(int32_t& last, double x, double y);
  virtual int32_t AddCircle(double x, double y, double radius);
  virtual int32_t CanFinish();

  void SetForm(GraphikInput& view, int32_t f);
  void ShowFormControls(int32_t f);
  void Refresh(GraphikInput& view);
  static void DeleteMarker(int32_t& slot);
  static void MarkerPoint(int32_t slot, double& x, double& y);

  int32_t InputState() const { return inputState; }
  int32_t Form() const { return form; }
  int32_t SegmentList() const { return segmentList; }
  int32_t LastPoint() const { return lastPoint; }
  const std::u16string& Prompt() const { return prompt; }

 protected:
  // A marker at the picked point, taken back from the picture plane at the
  // input height.
  int32_t SetMarkerAt(double x, double y);
  double InputHeight() const;
  int32_t KernelHeightParam() const { return heightParam > 0 ? heightParam - 5000 : 0; }
  // Whether the points entered so far (the figures' and the start point)
  // span an area: three of them not on one line, or an arc or a circle.
  bool EnclosesArea() const;
  // F1 on an outline of points that span no area (a start point, points on
  // one line) is refused with message 10105: the points stay for more.
  int32_t RefuseOutlineWithoutArea();

  int32_t paramBarId = 0;
  std::u16string prompt;
  std::u16string promptPrefix;
  int32_t segmentList = 0;
  int32_t rejectDuplicate = 1;
  int32_t lastPoint = 0;
  double auxPoint[2] = {0.0, 0.0};
  int32_t heightParam = 0;
  int32_t heightWhileInput = 0;
  int32_t formCount = 7;
  int32_t menuLayerParam = 0;
  int32_t heightPickParam1 = 0;
  int32_t heightPickParam2 = 0;
  int32_t startMarkerSlot = 0;
  int32_t auxMarkerSlot = 0;
  LayerCheck layerCheck;
  int32_t formParam = kParInputForm;
  int32_t form = 1;
  int32_t refreshPending = 0;
  int32_t inputState = 0;
  // The view of the running input, for the parameter bar of Reset.
  GraphikInput* view_ = nullptr;
};

// The centre of the circle through three points: 0 when they are collinear,
// else -1 when p3 lies left of or on the line p1 to p2 and 1 otherwise.
int32_t ArcSide3P(const double p1[2], const double p2[2], const double p3[2], double centre[2]);

// The rubber band of the arc and circle states, drawn from PolyFeedbackValues.
void FigureRubberBand(GraphikOutput& output, CursorTrack& track, int32_t draw);
