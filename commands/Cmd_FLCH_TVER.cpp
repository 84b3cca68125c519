#include "commands/Cmd_FLCH_TVER.h"

#include "commands/DragImage.h"
#include "commands/GraphikInput.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "kernel/KernelServices.h"
#include "kernel/object_table.h"
#include "kernel/polyline_input.h"
#include "kernel/views.h"
#include "model/AreaInput.h"
#include "model/AoText.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kBar = 1236;
constexpr int32_t kPromptPick = 13210, kPromptPlace = 13211;
// "Flächentext verschieben": 1 the picked label alone, 2 the whole block.
constexpr int32_t kParLabelMoveMode = 5486;
// A pick that finds no area.
constexpr int32_t kMsgNoArea = 126;

}  // namespace

Cmd_FLCH_TVER::Cmd_FLCH_TVER() : StepPointCommand(kBar, 2, {kPromptPick, kPromptPlace}) { cursorFlag = 1; }

void Cmd_FLCH_TVER::Begin() {
  area = 0;
  label = 0;
}

void Cmd_FLCH_TVER::ShowPrompt(GraphikInput& view) {
  StepPointCommand::ShowPrompt(view);
  // While a label is placed its box, or the boxes of the whole block,
  // follow the cross-hair.
  if (state == 1 && label > 0) ShowDragImage(view);
}

void Cmd_FLCH_TVER::Pick(double x, double y) {
  if (state == 1) {
    FLCHTVER(area, label, pick[0], pick[1], pick[2], x, y);
    state = 0;
    return;
  }
  VisitorSnap visitor;
  VisFilter1::FLCH_NEUP filter(&visitor);
  RunVisitorFiltered(visitor, &filter, Punkt3D(x, y, 0.0), ActiveWindowBox());
  const int32_t found = visitor.foundFlag == 1 ? filter.GetPickedElem() : 0;
  if (found < 1) {
    Services().MELDUNG(kMsgNoArea);
    return;
  }
  area = found;
  // The label is the text the pick went through.
  label = 0;
  for (int i = 0; i < VSnapInfo::kPathSize && label == 0; ++i) {
    const int32_t e = visitor.snapInfo.GetPathElem(i);
    if (e <= 0) continue;
    const ObjEntry entry = ReadObj(e);
    if (entry.cls == Ao::Text::kObjClass && entry.type == Ao::Text::kTypeCode) label = e;
  }
  visitor.snapInfo.GetPoint(&pick[0], &pick[1], &pick[2]);
  pickInView = Punkt3D(pick[0], pick[1], 0.0);
  RPROJPKT(pick[0], pick[1], pick[2]);
  state = 1;
  if (label > 0) {
    // The boxes come relative to the label's placement point; the labels
    // move by the way from the pick, so the image is taken relative to it.
    DragImageFromAreaText(area, label, ParInt(kParLabelMoveMode));
    ObjRef ref(label, 0);
    const Ao::Text text(&ref);
    double px = 0, py = 0;
    PKTANSICHT(text.points[4], px, py);
    DragImageStore& image = DragImage();
    for (int32_t i = 0; i < image.quadCount; ++i)
      for (int k = 0; k < 4; ++k) {
        image.quads[i][k] = {image.quads[i][k].x + px - pickInView.x, image.quads[i][k].y + py - pickInView.y};
        image.baseQuads[i][k] = image.quads[i][k];
      }
  }
}
