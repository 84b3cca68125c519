#include "commands/info/Dlg_Info.h"

#include <cmath>
#include <cstdio>

#include "commands/info/InfoRead.h"
#include "geom/Punkt3D.h"
#include "graphics/CadFont.h"
#include "kernel/area_measure.h"
#include "kernel/object_table.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "model/MatTable.h"
#include "model/ObjRef.h"
#include "params/DrawingParameters.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/SwitchParameters.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/IdxMem.h"

using namespace info_ids;

namespace {

constexpr int32_t kParView = 5161;
constexpr int32_t kParDimDirection = 5322;
constexpr uint32_t kByLayerText = 13354;   // "E"
constexpr uint32_t kStandardText = 13821;  // "S"
constexpr double kDegrees = 57.29577951308232;
// Nested descriptions (attributes, the element hit inside) never go deeper
// than a block's attribute inside a body inside a block; a damaged drawing
// whose lists lead back to the element itself stops here.
constexpr int32_t kMaxDepth = 8;

}  // namespace

// ---- the table

void Dlg_Info::Clear() {
  for (int32_t i = 0; i < kTableSize; ++i) {
    infoCaptions[static_cast<std::size_t>(i)].clear();
    infoValues[static_cast<std::size_t>(i)].clear();
  }
  lineCount = 0;
  infoLayer = ParInt(kParCurrentLayer, 0);
  depth = 0;
}

int32_t Dlg_Info::ChosenElement(const VSnapInfo& picked) {
  // Object groups (a wall run, a storey's group), symbol definitions and
  // faces only hold what is described: the first element past them counts.
  for (int i = 0; i < VSnapInfo::kPathSize; ++i) {
    const int32_t e = picked.GetPathElem(i);
    if (e <= 0) break;
    const int32_t cls = ObjRef(e, 0).objClass;
    if (cls == 1 || cls == 2 || cls == 6) return e;
  }
  return 0;
}

void Dlg_Info::ShowObject(const VSnapInfo& picked, double x, double y) {
  snapInfo = picked;
  Clear();
  pickX = x;
  pickY = y;
  AddObjectInfo(ChosenElement(snapInfo));
}

void Dlg_Info::AddLine(const std::u16string& caption, const std::u16string& value) {
  if (lineCount >= kMaxLines) return;
  infoCaptions[static_cast<std::size_t>(lineCount)] = caption;
  infoValues[static_cast<std::size_t>(lineCount)] = value;
  ++lineCount;
}

void Dlg_Info::LoadCaption(uint32_t id, std::u16string& text, int32_t colon) {
  const std::string_view stored = tirk::res::Text(static_cast<int>(id));
  if (stored.empty()) {
    text = InfoWide("par " + std::to_string(id));
    return;
  }
  text = InfoWide(std::string(stored));
  const std::size_t feed = text.find(u'\n');
  if (feed == std::u16string::npos) return;
  text.erase(0, feed + 1);
  if (colon != 0) text += u":";
}

std::u16string Dlg_Info::Caption(uint32_t id, int32_t colon) {
  std::u16string text;
  LoadCaption(id, text, colon);
  return text;
}

std::u16string Dlg_Info::HeadingText(uint32_t id) { return tirk::res::Text16(static_cast<int>(id)); }

void Dlg_Info::AddNumberLine(int32_t number, int32_t solid) {
  AddLine(tirk::res::Text16(static_cast<int>(solid == 0 ? kNumber : kSolidNumber)), InfoInt(number));
}

void Dlg_Info::AddVolumeValueLine(double volume) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3lf ", std::fabs(volume));
  AddLine(tirk::res::Text16(static_cast<int>(kVolume)),
          InfoWide(text) + tirk::res::Text16(static_cast<int>(kCubicMetres)));
}

void Dlg_Info::AddVolumeLine(int32_t faceList) {
  if (!FaceListsReadable(&faceList, 1)) return;
  AddVolumeValueLine(VOLUMEN(faceList));
}

void Dlg_Info::AddLineTypeLine(int32_t lineType) {
  std::u16string value;
  if (lineType == -1) {
    value = tirk::res::Text16(static_cast<int>(kByLayerText)) + u" (" +
            InfoInt(LayerTableInUse().GetLType(infoLayer)) + u")";
  } else if (lineType == -3) {
    value = tirk::res::Text16(static_cast<int>(kStandardText));
  } else {
    value = InfoInt(lineType);
  }
  AddLine(Caption(kParCurrentLineType), value);
}

void Dlg_Info::AddLayerLine(int32_t layer) {
  AddLine(Caption(kParCurrentLayer), LayerTableInUse().GetDisplayName(layer));
  infoLayer = layer;
}

void Dlg_Info::AddViewLine(int32_t view) { AddLine(Caption(kParView), Ans2DValueText(view)); }

void Dlg_Info::AddMaterialLine(int32_t material) {
  std::u16string name;
  if (const MatEntry* entry = GetMatEntry(material)) name = entry->name;
  AddLine(Caption(kParMaterial), name);
}

void Dlg_Info::AddUnreadableLine(uint32_t what) {
  AddLine(tirk::res::Text16(static_cast<int>(kUnreadable)), tirk::res::Text16(static_cast<int>(what)));
}

bool Dlg_Info::RecordReadable(int32_t record, int32_t bytes) {
  const int32_t held = info_read::RecordBytes(record);
  if (held >= bytes) return true;
  char text[128];
  std::snprintf(text, sizeof text, std::string(tirk::res::Text(static_cast<int>(kRecordPart))).c_str(),
                static_cast<int>(held < 0 ? 0 : held), static_cast<int>(bytes));
  AddLine(tirk::res::Text16(static_cast<int>(kUnreadable)), InfoWide(text));
  return false;
}

bool Dlg_Info::FaceListsReadable(const int32_t* lists, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (!info_read::FaceListReadable(lists[i])) {
      AddUnreadableLine(kFaceListsPart);
      return false;
    }
  }
  return true;
}

std::u16string Dlg_Info::StoredText(int32_t handle) { return info_read::Text(handle); }

// ---- the common adders

void Dlg_Info::AddIntLine(uint32_t id, int32_t value) { AddLine(Caption(id), InfoInt(value)); }

void Dlg_Info::AddRealLine(uint32_t id, double value, int32_t decimals) {
  AddLine(Caption(id), InfoFormat("%.*lf", value, decimals));
}

void Dlg_Info::AddAngleLine(uint32_t id, double radians, int32_t decimals) {
  AddLine(Caption(id), InfoFormat("%.*lf", radians * kDegrees, decimals));
}

void Dlg_Info::AddTextLine(uint32_t id, const std::u16string& text) { AddLine(Caption(id), text); }

void Dlg_Info::AddCheckboxLine(int32_t parameterId, int32_t value) {
  bool oneMeansChecked = true;
  if (auto* box = dynamic_cast<CheckboxParameter*>(FindParameter(parameterId)))
    oneMeansChecked = box->CheckedIsOne() != 0;
  const bool checked = oneMeansChecked ? value == 1 : value == 2;
  AddLine(Caption(static_cast<uint32_t>(parameterId)), tirk::res::Text16(static_cast<int>(checked ? kYes : kNo)));
}

void Dlg_Info::AddParamValueLine(int32_t parameterId, int32_t value) {
  std::u16string text;
  if (Parameter* p = FindParameter(parameterId)) text = InfoWide(p->GetText(value));
  AddLine(Caption(static_cast<uint32_t>(parameterId)), text);
}

void Dlg_Info::AddColourLine(uint32_t id, int32_t colour) {
  std::u16string value;
  if (colour == -1) {
    value = tirk::res::Text16(static_cast<int>(kByLayerText)) + u" (" +
            InfoInt(LayerTableInUse().GetColour(infoLayer)) + u")";
  } else if (colour == -3) {
    value = tirk::res::Text16(static_cast<int>(kStandardText));
  } else {
    value = InfoInt(colour);
  }
  AddLine(Caption(id), value);
}

void Dlg_Info::AddFontLines(uint32_t id, int32_t font, int32_t withStyle, int32_t style) {
  char16_t name[kCadFontNameUnits] = {};
  uint8_t charset = 0, pitch = 0;
  CadFontGetInfo(font, name, &charset, &pitch);
  name[kCadFontNameUnits - 1] = 0;
  AddLine(Caption(id), std::u16string(name));
  if (withStyle == 0) return;
  uint32_t styleText = 0;
  if (font >= 10) {
    const bool bold = (style & 0x80) != 0, italic = (style & 0x40) != 0;
    styleText = bold && italic ? kBoldItalic : bold ? kBold : italic ? kItalic : 0;
  }
  AddLine(u"", styleText != 0 ? tirk::res::Text16(static_cast<int>(styleText)) : std::u16string());
}

void Dlg_Info::AddDimOrientationLine(double radians) {
  const double halfPi = 2.0 * std::atan(1.0);
  const int32_t choice = std::fabs(radians) < 1e-6 ? 1 : std::fabs(radians - halfPi) < 1e-6 ? 2 : 3;
  std::u16string caption;
  if (Parameter* p = FindParameter(kParDimDirection)) caption = InfoWide(p->GetText(choice));
  AddLine(caption, choice == 3 ? InfoFormat("%.*lf", radians * kDegrees, 3) : std::u16string());
}

// ---- the dispatcher

void Dlg_Info::AddObjectInfo(int32_t objectNumber) {
  if (objectNumber < 1 || objectNumber > IdxMemCount()) return;
  if (depth >= kMaxDepth) return;
  ++depth;
  ObjRef reference(objectNumber, 0);
  int32_t cls = 0, type = 0, activity = 0, record = 0;
  GETOBJ(objectNumber, cls, type, activity, record);
  switch (cls * 100 + type) {
    case 101:
    case 110:
      AddFigureInfo(objectNumber);
      break;
    case 111:
      AddTextInfo(objectNumber);
      break;
    case 112:
      AddBlockAttributeLine(record, 0);
      break;
    case 201:
      AddSolidInfo(record);
      break;
    case 202:
      AddRoofInfo(record);
      break;
    case 203:
      AddWall3Info(record);
      break;
    case 204:
      AddVoidInfo(record);
      break;
    case 205:
      AddPolylineInfo(record);
      break;
    case 206:
      AddLibrarySymbolInfo(objectNumber);
      break;
    case 207:
      AddFacesInfo(record);
      break;
    case 209:
      AddSingleTextInfo(record);
      break;
    case 210:
      AddTextBlockInfo(record);
      break;
    case 211:
      AddDimChainInfo(objectNumber);
      break;
    case 212:
      AddHeightMarkInfo(objectNumber);
      break;
    case 213:
      AddAngleMarkInfo(record);
      break;
    case 214:
      AddBKInfo(record);
      break;
    case 215:
      AddFKInfo(record);
      break;
    case 216:
      AddFBVollInfo(record);
      break;
    case 218:
      AddLQuSPInfo(record);
      break;
    case 219:
      AddMeshInfo(record);
      break;
    case 220:
      AddProfilInfo(objectNumber);
      break;
    case 260:
      AddLquFlachInfo(record);
      break;
    case 261:
      AddWallInfo(objectNumber);
      break;
    case 264:
      AddExtendedTextInfo(objectNumber, record);
      break;
    case 269:
      AddMarkerInfo(reference);
      break;
    case 622:
    case 623:
      AddBlockInfo(record);
      break;
    case 659:
      AddFilmPathInfo(record);
      break;
    default:
      break;  // the other kinds have no information of their own
  }
  --depth;
}
