#include "commands/AreaEditCommands.h"

#include "commands/KernelSnapServices.h"
#include "graphics/DrawServices.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoFBVoll.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "model/AreaEdit.h"
#include "model/FbAttrib.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kOk = 1, kCancel = 2;
// The pick and selection filter of room areas.
constexpr int32_t kAreas = 15;
constexpr int32_t kMarkSlot = 4;
constexpr int32_t kPromptTakeOver = 13215;

AreaDialogHost* g_host = nullptr;

bool IsRoom(int32_t obj) {
  if (obj <= 0) return false;
  const ObjEntry e = ReadObj(obj);
  return e.act > 0 && e.cls == Ao::FBVoll::kObjClass && e.type == Ao::FBVoll::kTypeCode;
}

RoomAreaFields Fields(int32_t room) { return LoadRoomAreaFields(ReadObj(room).rec); }

void SetInt(int32_t id, int32_t value) {
  if (Parameter* p = FindParameter(id)) p->SetInt(value);
}

void SetDouble(int32_t id, double value) {
  if (Parameter* p = FindParameter(id)) p->SetDouble(value);
}

double Round(double value, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(value * f) / f;
}

// The colour and the size factor parameter of each label position (0 for
// positions without a factor).
constexpr int32_t kColourParam[Ao::FBVoll::kLabelSlots] = {5458, 5459, 5477, 5462, 5465, 5517, 5530, 5531,
                                                            5532, 5533, 5534, 5535, 5536, 5537, 5538, 5539};
constexpr int32_t kFactorParam[Ao::FBVoll::kLabelSlots] = {5474, 5475, 5476, 0,    0,    0,    5540, 5541,
                                                            5542, 5543, 5544, 5545, 5546, 5547, 5548, 5549};

}  // namespace

AreaDialogHost* SetAreaDialogHost(AreaDialogHost* host) { return std::exchange(g_host, host); }

AreaDialogHost* GetAreaDialogHost() { return g_host; }

void FLCHWAHL(const double& x, const double& y, int32_t& list) {
  list = 0;
  const int32_t room = SnapElementOfKind(x, y, kAreas);
  if (!IsRoom(room)) return;
  list = LISPUSH(0, room);
  PUTMARKLIS(list, kMarkSlot);
  ZEIGMARKLIS(kMarkSlot, 1);
}

int32_t TakeOverAreaParameters(int32_t room) {
  if (!IsRoom(room)) return 0;
  const RoomAreaFields r = Fields(room);
  FbAttrib a;
  a.LoadFromHandle(r.attributes);
  a.FormatToParameters();
  int32_t n = 0;
  const std::vector<int32_t> slots = RoomLabelSlots(r.labels, &n);
  const auto present = [&](int32_t i) {
    if (i >= n || slots[i] <= 0) return false;
    const ObjEntry e = ReadObj(slots[i]);
    return e.act > 0 && e.cls == Ao::Text::kObjClass && e.type == Ao::Text::kTypeCode;
  };
  struct Geometry {
    int32_t colour = 0, font = 0, style = 0, justification = 0, scale = 0;
    double height = 0, width = 0, slant = 0, spacing = 0;
  };
  const int32_t scale = ParInt(5467, 100);
  const auto geometry = [&](int32_t i) {
    Geometry g;
    g.scale = scale;
    TEXTGEOM(ReadObj(slots[i]).rec, g.colour, g.font, g.style, g.justification, g.scale, g.height, g.width,
             g.slant, g.spacing);
    return g;
  };
  // The text style comes from the area label, else the perimeter's, else
  // the volume's.
  int32_t format = -1;
  for (int32_t i : {3, 4, 5})
    if (format < 0 && present(i)) format = i;
  double formatHeight = 0.0;
  if (format >= 0) {
    const Geometry g = geometry(format);
    SetInt(5466, g.font);
    SetInt(5481, g.style);
    SetInt(5473, g.justification);
    SetDouble(5467, g.scale);
    const double height = Round(g.height, 0);
    SetDouble(5469, height);
    SetDouble(5471, Round(g.slant, 0));
    SetDouble(5472, Round(g.spacing, 2));
    SetDouble(5480, height != 0.0 ? g.width / height : 1.0);
    formatHeight = g.height;
  }
  for (int32_t i = 0; i < Ao::FBVoll::kLabelSlots; ++i) {
    if (!present(i)) continue;
    const Geometry g = geometry(i);
    SetInt(kColourParam[i], g.colour);
    if (kFactorParam[i] != 0 && format >= 0)
      SetDouble(kFactorParam[i], formatHeight != 0.0 ? Round(g.height / formatHeight, 2) : 1.0);
  }
  return 1;
}

int32_t TakeOverRoomData(int32_t room) {
  if (!IsRoom(room)) return 0;
  FbAttrib a;
  a.LoadFromHandle(Fields(room).attributes);
  a.RoomDataToParameters();
  return 1;
}

int32_t TakeOverHatching(int32_t room) {
  if (!IsRoom(room)) return 0;
  const int32_t hatch = Fields(room).hatch;
  if (hatch <= 0) return 1;
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(hatch, origin, axisX, axisY, type, colour);
  double ox = 0, oy = 0, oz = 0, xx = 0, xy = 0, xz = 0;
  PktMemGet(origin, ox, oy, oz);
  PktMemGet(axisX, xx, xy, xz);
  SetInt(5504, type);
  SetInt(5483, colour);
  const double length = std::hypot(xx - ox, xy - oy);
  if (length > 0.0) {
    SetDouble(5505, std::atan2(xy - oy, xx - ox));
    SetDouble(5506, length);
  }
  return 1;
}

// ---- 1234

Cmd_FLCH_NEUP::Cmd_FLCH_NEUP() : SelectionRoutineCommand({1234, 5482, 13205, 13206, 13207, kAreas, FLCHNEUP}) {}

// ---- 1235

Cmd_FLCH_EDIT::Cmd_FLCH_EDIT() : Cmd_EinPunkt(1235, 2) {
  cursorFlag = 1;
  prompt = tirk::res::Text16(13208);
}

bool Cmd_FLCH_EDIT::Available() const { return g_host != nullptr; }

void Cmd_FLCH_EDIT::AddPoint(double x, double y) {
  int32_t list = 0;
  FLCHWAHL(x, y, list);
  if (list <= 0 || g_host == nullptr) {
    DELLIS(list);
    return;
  }
  FbAttrib saved;
  saved.RoomDataFromParameters();
  const int32_t room = LISVAL(list);
  FbAttrib current;
  current.LoadFromHandle(Fields(room).attributes);
  const FbAttrib before = current;
  current.RoomDataToParameters();
  int32_t made = 0;
  if (g_host->RunRoomDataSheet(0) == kOk) {
    current.RoomDataFromParameters();
    bool changed = current.volumeFactor != before.volumeFactor;
    for (const auto field : {&FbAttrib::roomNumber, &FbAttrib::topNumber, &FbAttrib::storey, &FbAttrib::house,
                             &FbAttrib::use, &FbAttrib::name, &FbAttrib::construction})
      changed = changed || current.*field != before.*field;
    for (int i = 0; i < 10; ++i) changed = changed || current.extraTexts[i] != before.extraTexts[i];
    if (changed) made = FBVOLLNEUATTR(ReadObj(room).rec, 2);
  }
  saved.RoomDataToParameters();
  int32_t marked = 0;
  NIMMMARKLIS(marked, kMarkSlot);
  if (marked != list) DELLIS(marked);
  DELLIS(list);
  if (made <= 0) return;
  KernelServices& k = Services();
  k.ZEIGELEM(room, 0);
  TAUSCHOBJ(room, made);
  k.ZEIGELEM(room, 1);
  UNDOPUSH(kUndoAreasExchanged, LISPUSH(0, room), LISPUSH(0, made));
  // The room drawn alone lies over the texts and lines around it: the view
  // is drawn whole, in the order of every redraw.
  GetDrawServices().RedrawActiveView();
}

// ---- 1637, 1638, 1639

Cmd_DLG_FLCH::Cmd_DLG_FLCH(int32_t sheet) : Cmd_DLG_UEBERNAHME(kAreas, kPromptTakeOver), sheet(sheet) {}

int32_t Cmd_DLG_FLCH::RunDialog() { return g_host ? g_host->RunParameterSheet(sheet) : kCancel; }

bool Cmd_DLG_FLCH::Available() const { return g_host != nullptr; }

int32_t Cmd_DLG_FLCH_EING::TakeOver(int32_t element) {
  if (element <= 0) return 0;
  int32_t flags = takeOverFlags;
  if (g_host == nullptr || g_host->RunTakeOverChoice(flags) != kOk) return 1;
  takeOverFlags = flags;
  if (flags & 1) TakeOverAreaParameters(element);
  if (flags & 2) TakeOverRoomData(element);
  if (flags & 4) TakeOverHatching(element);
  return 1;
}

int32_t Cmd_DLG_FLCH_NEUP::TakeOver(int32_t element) {
  if (element <= 0) return 0;
  TakeOverAreaParameters(element);
  return 1;
}

int32_t Cmd_DLG_FLCH_SCHR::TakeOver(int32_t element) {
  if (element <= 0) return 0;
  TakeOverHatching(element);
  return 1;
}
