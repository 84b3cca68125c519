#include "commands/render/SurfaceCommands.h"

#include <cstdio>
#include <memory>

#include "app/PathTable.h"
#include "commands/GraphikInput.h"
#include "commands/SceneCommands.h"
#include "commands/UndoCommands.h"
#include "commands/render/FaceSelection.h"
#include "commands/render/RenderDialogHost.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/material_record.h"
#include "kernel/object_table.h"
#include "kernel/texture_map.h"
#include "kernel/undo_journal.h"
#include "model/AoFlaeche.h"
#include "model/ObjRef.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kFilterAreas = 46;
constexpr int32_t kFilterMaterial = 4;
constexpr int32_t kAreaClass = 5;
constexpr int32_t kRenderDisplay = 4;
constexpr int32_t kSameMaterial = 4;
constexpr int32_t kOn = 2;
constexpr int32_t kPromptWhichArea = 13534;
constexpr int32_t kPromptTakeOver = 13311;
constexpr int32_t kPromptMaterial = 13503;
constexpr int32_t kAttrAreas = 12;
constexpr int32_t kAttrMaterialIndex = 4;
constexpr int32_t kFaceListCount = 9;
constexpr int kElementSlot = 35;

// The ids of the surface parameters.
constexpr int32_t kColourNew = 5283, kTransparencyNew = 5284, kReflectionNew = 5711, kStructureNew = 5991;
constexpr int32_t kSmoothNew = 5951, kSmooth = 5950;
constexpr int32_t kRed = 5104, kTransparency = 5126, kReflection = 5710;
constexpr int32_t kStructure = 5990, kDepth = 5992, kScale = 5993;
constexpr int32_t kFacesOrElements = 5107, kDefinition = 5108;

bool On(int32_t id) { return ParInt(id) == kOn; }

// Through the kernel's parameter routines, so each value passes its range.
void Put(int32_t id, double value) { Services().PUTPAR(id - 5000, value); }

bool Rendered() { return ParInt(kParRenderMode) == kRenderDisplay; }

struct Area {
  explicit Area(int32_t number) : ref(number, 0), record(&ref) {}
  ObjRef ref;
  Ao::Flaeche record;
};

// The transparency, reflection and structure whose switches are on.
void ChangeSurface(AoPar::FlMat& m) {
  if (On(kTransparencyNew)) m.transparency = static_cast<int16_t>(ParInt(kTransparency));
  if (On(kReflectionNew)) m.reflection = static_cast<int16_t>(ParInt(kReflection));
  if (On(kStructureNew)) {
    m.structure = static_cast<int16_t>(ParInt(kStructure, 1) - 1);
    m.structureDepth = static_cast<float>(ParDouble(kDepth));
    m.structureScale = static_cast<float>(ParDouble(kScale));
  }
}

// The area's material values into the surface parameters.
void SurfaceToParameters(const AoPar::FlMat& m, int32_t smooth) {
  Put(kTransparency, m.transparency);
  Put(kReflection, m.reflection);
  Put(kStructure, m.structure + 1);
  if (m.structure > 0) {
    Put(kDepth, m.structureDepth);
    Put(kScale, m.structureScale);
  }
  Put(kSmooth, smooth == 1 ? 2 : 1);
}

}  // namespace

// ---- the selection commands

CmdR_ATTR_FCOL::CmdR_ATTR_FCOL() : CmdR_ATTR_FCOL(2221, 13531, 13532, 13533) {}

CmdR_ATTR_FCOL::CmdR_ATTR_FCOL(int32_t id, int32_t first, int32_t second, int32_t third)
    : Cmd_Select(id, kDefinition, 1) {
  filterCode = kFilterAreas;
  SetSelectionPrompts(first, second, third);
}

int32_t CmdR_ATTR_FCOL::ParameterChanged(GraphikInput& view, int32_t id, int32_t current) {
  if (id == -2) {
    if (windowState == 2) FCOLZEIG(m_face, m_second, 1);
    return 1;
  }
  if (id == kParRenderMode && windowState == 2 && Rendered()) {
    CancelPending();
    refreshPending = 1;
    if (current != 0) Resume(view);
  }
  return Cmd_Select::ParameterChanged(view, id, current);
}

void CmdR_ATTR_FCOL::GetPrompt(std::u16string& text) {
  if (windowState == 2)
    text = tirk::res::Text16(kPromptWhichArea);
  else
    Cmd_Select::GetPrompt(text);
}

void CmdR_ATTR_FCOL::AfterPoint(GraphikInput&, double x, double y) {
  if (windowState == 0) {
    if (m_face > 0 && m_second > 0) windowState = 2;
    return;
  }
  if (windowState != 2) return;
  FCOLPKTUMSCHALT(selection, x, y, m_element, m_face, m_second);
  if (m_face == 0 && m_second == 0) windowState = 0;
}

void CmdR_ATTR_FCOL::OnBackspaceState() { CancelPending(); }

void CmdR_ATTR_FCOL::CancelPending() {
  if (windowState != 2) return;
  FCOLZEIG(m_face, m_second, 0);
  m_element = m_face = m_second = 0;
  windowState = 0;
}

int32_t CmdR_ATTR_FCOL::IsEmpty() { return selection == 0 ? 1 : 0; }

void CmdR_ATTR_FCOL::PickAt(GraphikInput&, double x, double y) {
  if (Rendered()) {
    FCOLPKTFLAECHE(selection, x, y);
  } else if (ParInt(kFacesOrElements) == 2 && ParInt(kDefinition) != kSameMaterial) {
    FCOLPKTELEM(selection, x, y);
  } else {
    FCOLPICK(selection, x, y, m_element, m_face, m_second);
  }
}

void CmdR_ATTR_FCOL::SelectWindow(double x1, double y1, double x2, double y2) {
  FCOLFENSTEND(selection, clickMode, x1, y1, x2, y2);
}

void CmdR_ATTR_FCOL::ClearSelection() {
  FCOLZEIG(m_face, m_second, 2);
  int32_t taken = 0;
  NIMMMARKLIS(taken, kFaceSelectionSlot);
  DELLIS(selection);
  selection = 0;
  m_element = m_face = m_second = 0;
  if (windowState == 2) windowState = 0;
}

void CmdR_ATTR_FCOL::Change(AoPar::FlMat& m) const {
  if (On(kColourNew)) {
    m.SetColour(static_cast<int16_t>(ParInt(kRed)), static_cast<int16_t>(ParInt(kRed + 1)),
                static_cast<int16_t>(ParInt(kRed + 2)));
    m.texture = 0;
  } else {
    // The new material owns a copy of the texture map.
    m.texture = MEMCOPYI(m.texture);
  }
  ChangeSurface(m);
}

void CmdR_ATTR_FCOL::Fitted(const AoPar::FlMat&, int32_t) const {}

void CmdR_ATTR_FCOL::Finish() {
  FCOLZEIG(m_face, m_second, 2);
  m_element = m_face = m_second = 0;
  if (windowState == 2) windowState = 0;
  // The slot holds the selection itself: taken back, the faces drawn normally.
  int32_t taken = 0;
  NIMMMARKLIS(taken, kFaceSelectionSlot);
  int32_t list = selection;
  selection = 0;
  const bool rendered = Rendered();
  int32_t undo = 0, lastDrawn = 0;
  for (int32_t cursor = list, element = 0, face = 0; LISNEXT(cursor, element) != 0 && LISNEXT(cursor, face) != 0;) {
    if (face <= 0) continue;
    Area area(face);
    Ao::Flaeche& a = area.record;
    const int32_t oldMaterial = a.iflpm, oldSmooth = a.iflnor;
    AoPar::FlMat material(oldMaterial);
    Change(material);
    a.iflpm = material.Store();
    const int32_t request = On(kSmoothNew) ? ParInt(kSmooth, 1) - 1 : oldSmooth;
    a.iflnor = static_cast<int8_t>(FlSmoothFlag(element, face, request, oldSmooth));
    a.Update();
    Fitted(material, face);
    // Read back as element, area, material, flag.
    undo = LISPUSH(undo, oldSmooth);
    undo = LISPUSH(undo, oldMaterial);
    undo = LISPUSH(undo, face);
    undo = LISPUSH(undo, element);
    if (!rendered && element != lastDrawn) {
      if (lastDrawn > 0) Services().ZEIGELEM(lastDrawn, 1);
      lastDrawn = element;
    }
  }
  if (!rendered && lastDrawn > 0) Services().ZEIGELEM(lastDrawn, 1);
  DELLIS(list);
  if (undo != 0) UndoPushStep(kUndoSurfaceColour, 0, undo);
  PostUpdateScene(&undo);
}

CmdR_ATTR_MAP::CmdR_ATTR_MAP() : CmdR_ATTR_FCOL(2222, 13535, 13536, 13537) {}

void CmdR_ATTR_MAP::Change(AoPar::FlMat& m) const {
  TexturMap map;
  map.FromParameters();
  m.texture = map.name.empty() ? 0 : map.Store();
  ChangeSurface(m);
}

void CmdR_ATTR_MAP::Fitted(const AoPar::FlMat& m, int32_t area) const {
  if (m.texture > 0) FLTEXLAGE(area);
}

int32_t FlSmoothFlag(int32_t element, int32_t area, int32_t request, int32_t old) {
  if (request != 1 || ParInt(kFacesOrElements) == 1) return request;
  switch (GETTYP(element)) {
    case 2:
    case 7:
    case 19:
      return request;
    case 1:
    case 3:
    case 4: {
      // The first two areas (top and bottom) keep their flag.
      int32_t cursor = GETATT(element, kAttrAreas), value = 0;
      for (int i = 0; i < 2 && LISNEXT(cursor, value) != 0; ++i)
        if (value == area) return old;
      return request;
    }
    case 61: {
      int32_t lists[kFaceListCount] = {};
      int32_t last = 0;
      GETFLLIS(element, lists, kFaceListCount, last);
      for (int32_t i = 0; i < last && i < 2; ++i)
        if (lists[i] > 0 && FINDLIS(lists[i], area) != 0) return request;
      return old;
    }
    default:
      return old;
  }
}

// ---- the colour and texture dialogs

Cmd_DLG_ATTR_FCOL::Cmd_DLG_ATTR_FCOL() : Cmd_DLG_UEBERNAHME(kFilterAreas, kPromptTakeOver) {}

bool Cmd_DLG_ATTR_FCOL::Available() const { return GetRenderDialogHost() != nullptr; }

int32_t Cmd_DLG_ATTR_FCOL::ParameterChanged(GraphikInput&, int32_t id, int32_t) {
  if (id == -2 && (m_face > 0 || m_second > 0)) FCOLZEIG(m_face, m_second, 1);
  return 1;
}

int32_t Cmd_DLG_ATTR_FCOL::RunDialog() {
  RenderDialogHost* host = GetRenderDialogHost();
  return host ? host->RunSurfaceColour() : 2;
}

int32_t Cmd_DLG_ATTR_FCOL::TakeOver(int32_t element) {
  if (element <= 0 || ReadObj(element).cls != kAreaClass) return 0;
  Area area(element);
  const AoPar::FlMat m(area.record.iflpm);
  Put(kRed, m.red);
  Put(kRed + 1, m.green);
  Put(kRed + 2, m.blue);
  SurfaceToParameters(m, area.record.iflnor);
  return 1;
}

int32_t Cmd_DLG_ATTR_FCOL::Point(GraphikInput& view, double x, double y) {
  if (m_second > 0) {
    FCOLDLGPICK(x, y, m_face, m_second);
  } else {
    FCOLZEIG(m_face, m_second, 2);
    FCOLDLGZEIG(x, y, m_face, m_second);
  }
  if (m_face <= 0 || m_second > 0) {
    view.SetPrompt(tirk::res::Text16(m_second > 0 ? kPromptWhichArea : kPromptTakeOver));
    return 1;
  }
  const int32_t code = TakeOver(m_face) != 0 ? RunDialog() : kTakeOverButton;
  FCOLZEIG(m_face, m_second, 0);
  m_face = m_second = 0;
  view.SetPrompt(prompt);
  if (code == kTakeOverButton) return 1;
  EndPick(view);
  return 0;
}

int32_t Cmd_DLG_ATTR_FCOL::OnBackspace(GraphikInput& view) {
  if (m_face > 0 || m_second > 0) {
    FCOLZEIG(m_face, m_second, 0);
    m_face = m_second = 0;
    view.SetPrompt(prompt);
    return 1;
  }
  return Cmd_DLG_UEBERNAHME::OnBackspace(view);
}

void Cmd_DLG_ATTR_FCOL::EndPick(GraphikInput& view) {
  if (m_face > 0 || m_second > 0) FCOLZEIG(m_face, m_second, 0);
  m_face = m_second = 0;
  Cmd_DLG_UEBERNAHME::EndPick(view);
}

int32_t Cmd_DLG_ATTR_MAP::RunDialog() {
  RenderDialogHost* host = GetRenderDialogHost();
  return host ? host->RunTexture() : 2;
}

int32_t Cmd_DLG_ATTR_MAP::TakeOver(int32_t element) {
  if (element <= 0 || ReadObj(element).cls != kAreaClass) return 0;
  Area area(element);
  if (area.record.iflpm <= 0) return 0;
  const AoPar::FlMat m(area.record.iflpm);
  if (m.texture <= 0) return 0;
  TexturMap(m.texture).ToParameters();
  SurfaceToParameters(m, area.record.iflnor);
  return 1;
}

// ---- the material dialog

Cmd_DLG_MATERIAL::Cmd_DLG_MATERIAL(int32_t id)
    : Cmd_DLG_UEBERNAHME(kFilterMaterial, kPromptMaterial), m_param(id == 1661 ? 5050 : 5016) {}

bool Cmd_DLG_MATERIAL::Available() const { return GetRenderDialogHost() != nullptr; }

int32_t Cmd_DLG_MATERIAL::RunDialog() {
  RenderDialogHost* host = GetRenderDialogHost();
  return host ? host->RunMaterial(m_param) : 2;
}

int32_t Cmd_DLG_MATERIAL::TakeOver(int32_t element) {
  const int32_t index = GETATT(element, kAttrMaterialIndex);
  if (index < 0) return 0;
  if (Parameter* p = FindParameter(m_param)) p->SetInt(index);
  return 1;
}

std::vector<std::u16string> ElementCatalogue(const std::string& path) {
  std::vector<std::u16string> entries;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return entries;
  char line[513];
  while (std::fgets(line, sizeof line, file.get())) {
    std::string text(line);
    const bool whole = !text.empty() && text.back() == '\n';
    // The rest of an over-long line is no line of its own.
    if (!whole && !std::feof(file.get())) {
      int c = 0;
      while ((c = std::fgetc(file.get())) != EOF && c != '\n') {}
    }
    if (text.size() < 3 || text[0] != 'L' || text[1] != 'B' || text[2] == '*') continue;
    std::string name = text.substr(2, 12);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r' || name.back() == '\n'))
      name.pop_back();
    if (!name.empty()) entries.push_back(tirk::platform::BytesToUtf16(name, tirk::platform::kOemCodePage));
  }
  return entries;
}

std::string ElementCataloguePath() { return MakePfadFileName(kElementSlot, "ELEMENTE"); }
