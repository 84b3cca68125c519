// The information of 2D figures, 2D texts, blocks and their attributes,
// placed library symbols, markers, formatted texts and single texts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "commands/info/Dlg_Info.h"
#include "commands/info/InfoRead.h"
#include "geom/Punkt3D.h"
#include "graphics/formattedtext/TextEngine.h"
#include "kernel/attributes.h"
#include "kernel/element_kinds.h"
#include "app/NumberFormat.h"
#include "model/AFigur.h"
#include "model/ALayerTabelle.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoMarker.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/LayerServices.h"
#include "model/ObjRef.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "params/ParamRegistry.h"
#include "params/WinkelParameter.h"
#include "resources/StringTable.h"
#include "store/PktMem.h"
#include "store/TextCodes.h"

using namespace info_ids;

namespace {

constexpr uint32_t kParColour = 5008;
constexpr uint32_t kParFont = 5174;
constexpr int32_t kParTextScale = 5175;
constexpr uint32_t kParTextAngle = 5176;
constexpr uint32_t kParTextHeight = 5177;
constexpr uint32_t kParSlant = 5179;
constexpr uint32_t kParSpacing = 5180;
constexpr int32_t kParAlign = 5181;
constexpr int32_t kParVertAlign = 5782;
constexpr int32_t kParAlignRef = 5783;
constexpr uint32_t kParExtent = 5313;
constexpr int32_t kParPointType = 5826;
constexpr int32_t kTextChars = 100;

std::u16string Six(double value) { return InfoFormat("%.*lf", value, 6); }

bool IsBlockAttribute(int32_t obj) {
  const ObjRef r = info_read::Object(obj);
  return r.objClass == 1 && r.typeCode == 12;
}

}  // namespace

void Dlg_Info::AddFigureInfo(int32_t objectNumber) {
  const ObjRef reference(objectNumber, 0);
  if (info_read::RecordBytes(reference.recordHandle) < RecordSizeOf(reference.objClass, reference.typeCode)) {
    AddHeading(reference.typeCode == AFigur::kLine ? kLine : kFigure);
    RecordReadable(reference.recordHandle, RecordSizeOf(reference.objClass, reference.typeCode));
    return;
  }
  // The coordinates only once the figure's points are known to be stored.
  AFigur figure(objectNumber, 0);
  const int32_t points = PktMemCount();
  for (int i = 0; i < 2; ++i)
    if (figure.pointNr[i] >= 1 && figure.pointNr[i] <= points) figure.pt[i] = Punkt3D(figure.pointNr[i]);
  AddHeading(figure.subtype == AFigur::kLine ? kLine : kFigure);
  AddColourLine(kParColour, figure.pen);
  AddLineTypeLine(figure.lineType);
  Punkt3D a = figure.pt[0], b = figure.pt[1];
  const bool swap = b.x < a.x || (b.x == a.x && (b.y < a.y || (b.y == a.y && b.z < a.z)));
  if (swap) std::swap(a, b);
  AddLine(tirk::res::Text16(static_cast<int>(kFrom)), Six(a.x));
  AddLine(u"", Six(a.y));
  AddLine(u"", Six(a.z));
  AddLine(tirk::res::Text16(static_cast<int>(kTo)), Six(b.x));
  AddLine(u"", Six(b.y));
  AddLine(u"", Six(b.z));
  const bool straight = figure.subtype == AFigur::kLine || figure.subtype == AFigur::kBogen4P;
  const double length =
      straight ? std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z))
               : figure.Length();
  const double factor = LayerTableInUse().GetFactor(infoLayer);
  AddLine(tirk::res::Text16(static_cast<int>(kLength)), Six(factor != 0.0 ? length / factor : length));
  if (std::fabs(b.x - a.x) > 1e-6 || std::fabs(b.y - a.y) > 1e-6)
    AddLine(tirk::res::Text16(static_cast<int>(kAngle)), Six(AngleToDisplay(std::atan2(b.y - a.y, b.x - a.x))));
  AddBlankLine();
}

void Dlg_Info::AddTextInfo(int32_t objectNumber) {
  ObjRef reference(objectNumber, 0);
  if (!RecordReadable(reference.recordHandle, Ao::Text::kRecordSize)) return;
  const Ao::Text text(&reference);
  AddHeading(kText);
  std::u16string edit;
  TextCodesToEdit(text.String(), edit);
  AddLine(edit, u"");
  int32_t colour = 0, font = 0, style = 0, align = 0;
  int32_t scale = ParInt(kParTextScale, 0);
  double height = 0, width = 0, slant = 0, spacing = 0;
  TEXTGEOM(reference.recordHandle, colour, font, style, align, scale, height, width, slant, spacing);
  AddColourLine(kParColour, colour);
  AddFontLines(kParFont, font, 1, style);
  AddParamValueLine(kParAlign, align);
  AddLine(tirk::res::Text16(static_cast<int>(kScale)), u"1: " + InfoInt(scale));
  AddRealLine(kParTextHeight, RoundToDecimals(&height, 0), 0);
  AddRealLine(kParExtent, width / height, 3);
  AddRealLine(kParSlant, slant, 3);
  AddRealLine(kParSpacing, spacing, 3);
}

void Dlg_Info::AddBlockAttributeLine(int32_t record, int32_t title) {
  if (!RecordReadable(record, Ao::Bat::kRecordSize)) return;
  int32_t named = 0, first = 0, third = 0, second = 0, fifth = 0;
  GETBAT(record, named, first, third, second, fifth);
  std::u16string caption, value;
  if (named != 0) {
    caption = StoredText(first);
    value = StoredText(second);
  } else {
    caption = tirk::res::Text16(static_cast<int>(title != 0 ? kMacroBlock : kType));
    value = StoredText(first);
  }
  if (!caption.empty()) AddLine(caption, value);
}

void Dlg_Info::AddBlockInfo(int32_t record) {
  if (!RecordReadable(record, Ao::VBlock::kRecordSize)) return;
  int32_t members = 0, attributes = 0, macro = 0, owner = 0, number = 0;
  GETVBLK(record, members, attributes, macro, owner, number);
  std::vector<int32_t> entries;
  if (!info_read::ListValues(attributes, entries, kMaxLines * 4)) AddUnreadableLine(kAttributes);
  std::size_t next = 0;
  if (macro > 0) {
    if (entries.empty()) {
      AddHeading(kMacroBlock);
    } else {
      const int32_t first = entries[next++];
      if (first > 0 && IsBlockAttribute(first)) AddBlockAttributeLine(info_read::Object(first).recordHandle, 1);
    }
  } else {
    AddHeading(kComposite);
  }
  AddNumberLine(number, 0);
  if (owner > 0) AddNumberLine(info_read::Attribute(owner, 9), 1);
  if (next < entries.size()) {
    AddBlankLine();
    AddHeading(kAttributes);
    for (; next < entries.size(); ++next) AddObjectInfo(entries[next]);
  }
  AddBlankLine();
  const int32_t hit = snapInfo.GetPicked3DObject(0);
  AddObjectInfo(hit > 0 ? hit : snapInfo.GetLast2DFigure());
}

void Dlg_Info::AddLibrarySymbolInfo(int32_t objectNumber) {
  ObjRef reference(objectNumber, 0);
  if (!RecordReadable(reference.recordHandle, Ao::BibQuad::kRecordSize)) return;
  const Ao::BibQuad placed(&reference);
  AddHeading(kLibrarySymbol);
  AddNumberLine(placed.number, 0);
  AddLayerLine(placed.layer);
  AddColourLine(kParColour, placed.colour);
  AddLineTypeLine(placed.lineType);
  AddBlankLine();
  if (placed.symbol != 0) {
    ObjRef symbolRef = info_read::Object(placed.symbol);
    std::u16string library, symbol;
    if (info_read::RecordBytes(symbolRef.recordHandle) >= Ao::BibSym::kRecordSize) {
      const Ao::BibSym definition(&symbolRef);
      library = StoredText(definition.name);
      symbol = StoredText(definition.description);
    }
    AddLine(tirk::res::Text16(static_cast<int>(kLibrary)), library);
    AddLine(tirk::res::Text16(static_cast<int>(kSymbol)), symbol);
  }
  if (placed.attached > 0) {
    AddBlankLine();
    AddHeading(kAttributes);
    std::vector<int32_t> entries;
    if (!info_read::ListValues(placed.attached, entries, kMaxLines * 4)) AddUnreadableLine(kAttributes);
    for (const int32_t entry : entries) AddObjectInfo(entry);
  }
  AddBlankLine();
}

void Dlg_Info::AddMarkerInfo(ObjRef& reference) {
  if (!RecordReadable(reference.recordHandle, Ao::Marker::kRecordSize)) return;
  const Ao::Marker marker(&reference);
  AddHeading(kMarker);
  AddLayerLine(marker.layer);
  AddColourLine(kParColour, marker.colour);
  AddParamValueLine(kParPointType, marker.kind);
  AddBlankLine();
  Punkt3D centre;
  if (marker.point >= 1 && marker.point <= PktMemCount()) centre = Punkt3D(marker.point);
  AddLine(tirk::res::Text16(static_cast<int>(kCentre)), Six(centre.x));
  AddLine(u"", Six(centre.y));
  AddLine(u"", Six(centre.z));
  const double factor = LayerTableInUse().GetFactor(marker.layer);
  AddLine(tirk::res::Text16(static_cast<int>(kSize)),
          Six(factor != 0.0 ? 2.0 * marker.size / factor : 2.0 * marker.size));
}

void Dlg_Info::AddExtendedTextInfo(int32_t objectNumber, int32_t record) {
  ObjRef reference(objectNumber, 0);
  if (!RecordReadable(record, FormText3D::kRecordSize)) return;
  FormText3D text(&reference);
  AddLine(Caption(kExtendedText, 0), u"");
  AddLayerLine(text.layer);
  AddViewLine(text.viewCode);
  AddBlankLine();
  TirkEditDocument& document = EngineDocument();
  text.LoadText(document);
  const int32_t shown = std::clamp(document.length, 0, kTextChars);
  AddLine(std::u16string(document.text, document.text + shown), u"");
  // An empty text has no first character: the colour and format of a new
  // character stand in for it.
  const TirkEditCharInfo first = document.length > 0 ? document.chars[0] : TirkEditCharInfo{};
  const TirkEditCharFormat format = document.CharFormatOf(first.format);
  AddColourLine(kParColour, first.colour);
  int32_t style = 0;
  if (format.style & TirkEditCharFormat::kBold) style |= 0x80;
  if (format.style & TirkEditCharFormat::kItalic) style |= 0x40;
  AddFontLines(kParFont, format.font + 10, 1, style);
  AddParamValueLine(kParAlign, text.GetHorzAlign() + 1);
  AddParamValueLine(kParVertAlign, text.GetVertAlign() + 1);
  AddParamValueLine(kParAlignRef, text.GetAlignRef() + 1);
  AddBlankLine();
  Punkt3D p0, p1, p2;
  text.GetPoints(1, p0, p1, p2);
  double scaleX = DistPunkt3D(p0, p1) * 100.0, scaleY = DistPunkt3D(p0, p2) * 100.0;
  scaleX = RoundToDecimals(&scaleX, 7);
  scaleY = RoundToDecimals(&scaleY, 7);
  AddLine(tirk::res::Text16(static_cast<int>(kScale)), InfoFormat("1:%.*lf", scaleX, 2));
  if (std::fabs(scaleX - scaleY) >= 1e-6) AddLine(u"", InfoFormat("1:%.*lf", scaleY, 2));
  AddRealLine(kParTextAngle, AngleToDisplay(std::atan2(p1.y - p0.y, p1.x - p0.x)), 3);
  double height = UnitFromTwips(format.height);
  AddRealLine(kParTextHeight, RoundToDecimals(&height, 3), 3);
}

void Dlg_Info::AddSingleTextInfo(int32_t record) {
  if (!RecordReadable(record, Ao::ETxt::kRecordSize)) return;
  int32_t layer = 0, list = 0, view = 0, own = 0, value = 0, flags = 0;
  GETETXT(record, layer, list, view, own, value, flags);
  if (own > 0) {
    std::u16string figureText;
    std::vector<int32_t> figures;
    info_read::ListValues(list, figures, 1);
    if (!figures.empty() && figures[0] > 0) {
      ObjRef reference = info_read::Object(figures[0]);
      if (info_read::RecordBytes(reference.recordHandle) >= Ao::Text::kRecordSize)
        figureText = Ao::Text(&reference).String();
    }
    AddLine(StoredText(own), figureText);
    return;
  }
  AddHeading(kSingleText);
  AddLayerLine(layer);
  AddViewLine(view);
  AddPickedFigure();
}
