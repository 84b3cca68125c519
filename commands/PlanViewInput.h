#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "commands/Cmd_EinPunkt.h"
#include "geom/Vektor2.h"

class CursorTrack;
class GraphikOutput;

// The view inputs that take a base point and then a second point in the
// plan (the perspective's eye and target, the orbit's centre and eye, the
// walk's eye and target). The base is held by a marker and read back into
// the feedback's base, from which the feedback follows the cursor while the
// second point is asked (state 1); each height field is open from the state
// it belongs to and given back when the command ends.
class PlanViewInput : public Cmd_EinPunkt {
 public:
  int32_t Point(GraphikInput& view, double x, double y) override;
  void ShowPrompt(GraphikInput& view) override;
  void UndoPoint() override;
  void End(GraphikInput& view, int32_t by) override;
  void Reset() override;

  int32_t State() const { return m_state; }

 protected:
  // A field and the first state in which it is open.
  struct Field {
    int32_t param;
    int32_t openFrom;
  };
  struct Feedback {
    double* base;
    int32_t colour;
    void (*draw)(GraphikOutput& output, CursorTrack& track, int32_t draw);
  };
  // The prompts of states 0 to lastState follow firstPrompt in the string table.
  PlanViewInput(int32_t paramBarId, int32_t firstPrompt, int32_t lastState, std::initializer_list<Field> fields,
                Feedback feedback);

  // The base point marked at (x, y): state 1.
  void TakeBase(double x, double y);
  // The base read back from its marker.
  void ReadBase();
  // The camera placed from the points: the current view's name given up,
  // the view redrawn, the base marker gone and the input closed in state.
  void CameraPlaced(int32_t state);

  Marker m_marker;
  int32_t m_state = 0;
  GraphikInput* m_view = nullptr;  // while a point is taken, for the commands it posts

 private:
  int32_t firstPrompt_;
  int32_t lastState_;
  std::vector<Field> fields_;
  Feedback feedback_;
};

// The camera's field of view in the plan, an eye looking at a target with
// the opening of 5960: left and right are the ends of its edges at the
// target.
struct ViewCone {
  Vektor2 eye, target, left, right;
};
ViewCone PlanViewCone(const Vektor2& eye, const Vektor2& target);
