#include "commands/formattedtext/RichTextInput.h"

#include "commands/DragImage.h"
#include "commands/GraphikInput.h"
#include "commands/TextCommands.h"
#include "commands/UndoCommands.h"
#include "commands/formattedtext/EditorParameters.h"
#include "commands/formattedtext/FormTextEditing.h"
#include "kernel/KernelServices.h"
#include "kernel/element_list.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/ObjRef.h"
#include "model/formattedtext/FormText3D.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"

#include <memory>

namespace {

constexpr int32_t kParamBar = 1226;
constexpr int32_t kUndoKind = 2;
constexpr int32_t kPromptStart = 13301;
constexpr int32_t kPromptPlace = 13302;
constexpr int32_t kMenuLayer = 5293;
constexpr int32_t kElevation = 5185;
constexpr int32_t kChoice = 5784;

bool IsPlacementParameter(int32_t id) { return id == 5175 || id == 5176 || id == 5181 || id == 5782 || id == 5783; }

}  // namespace

void ShowFormTextDragOutline(GraphikInput& view, int32_t obj) {
  if (obj <= 0) return;
  ObjRef r(obj, 0);
  FormText3D text(&r);
  Punkt3D p0;
  GETPKT(text.points[0], p0.x, p0.y, p0.z);
  PROJPKT(p0.x, p0.y, p0.z);
  Punkt3D c[4];
  if (text.GetAlignRef() == 1)
    text.GetFrameCorners(1, c);
  else
    text.GetBoxCorners(1, c);
  for (Punkt3D& p : c) PROJPKT(p.x, p.y, p.z);
  DragImageFromCorners(p0, c[0], c[1], c[2], c[3]);
  ShowDragImage(view);
}

Cmd_TIRKEDIT_EING::Cmd_TIRKEDIT_EING() : StepPointCommand(kParamBar, kUndoKind, {kPromptStart, kPromptPlace}) {
  cursorFlag = 1;
  menuLayerParam = kMenuLayer;
  heightParam1 = kElevation;
}

bool Cmd_TIRKEDIT_EING::Available() const { return GetTirkEditorHost() != nullptr; }

int32_t Cmd_TIRKEDIT_EING::Resume(GraphikInput& view) {
  if (refresh != 0) {
    refresh = 0;
    UpdateState(view);
  }
  return 1;
}

int32_t Cmd_TIRKEDIT_EING::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  StepPointCommand::ParameterChanged(view, id, current);
  if (newObject <= 0 || !IsPlacementParameter(id)) return 1;
  {
    ObjRef r(newObject, 0);
    FormText3D text(&r);
    Services().ZEIGELEM(newObject, 0);
    text.ApplyParameters();
    Services().ZEIGELEM(newObject, 1);
  }
  if (current == 1)
    UpdateState(view);
  else
    refresh = 1;
  return 1;
}

void Cmd_TIRKEDIT_EING::Begin() {
  newObject = 0;
  refresh = 0;
}

void Cmd_TIRKEDIT_EING::ShowPrompt(GraphikInput& view) {
  StepPointCommand::ShowPrompt(view);
  if (state == 1) ShowFormTextDragOutline(view, newObject);
}

void Cmd_TIRKEDIT_EING::Pick(double x, double y) {
  if (state == 0) {
    FormText3D text;
    const int32_t obj = text.CreateWithEditor(nullptr, x, y);
    if (obj == 0) return;
    ADDOBJ(obj);
    Services().ZEIGELEM(obj, 1);
    UndoPushStep(kUndoCreated, LISPUSH(0, obj), 0);
    newObject = obj;
    state = 1;
    return;
  }
  {
    ObjRef r(newObject, 0);
    FormText3D text(&r);
    double x0 = 0, y0 = 0, z0 = 0;
    GETPKT(text.points[0], x0, y0, z0);
    double px = x, py = y;
    RPROJSCHR(px, py, z0);
    if (PointsEqual2D(px, py, x0, y0) == 0) {
      Services().ZEIGELEM(newObject, 0);
      for (const int32_t p : text.points) {
        double qx = 0, qy = 0, qz = 0;
        GETPKT(p, qx, qy, qz);
        PUTPKT(p, qx + px - x0, qy + py - y0, qz);
      }
      Services().ZEIGELEM(newObject, 1);
    }
  }
  newObject = 0;
  state = 0;
}

Cmd_TIRKEDIT::Cmd_TIRKEDIT() { SetSubs<Cmd_TEXT_EING, Cmd_TIRKEDIT_EING>(kChoice); }
