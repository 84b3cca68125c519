// The information of bodies (solids, roofs, voids, meshes, walls), text
// blocks, areas of the area calculation, lights and profiles.
#include <cmath>
#include <vector>

#include "commands/info/Dlg_Info.h"
#include "commands/info/InfoRead.h"
#include "geom/Punkt3D.h"
#include "kernel/area_measure.h"
#include "kernel/attributes.h"
#include "kernel/points.h"
#include "model/AoDach.h"
#include "model/AoFBVoll.h"
#include "model/AoLeer.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoScrPar.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/FbAttrib.h"
#include "model/film/AoFilm.h"
#include "model/ObjRef.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "params/TextParameters.h"
#include "resources/StringTable.h"
#include "store/PktMem.h"
#include "store/TextCodes.h"
#include "store/ZusatzTextNames.h"

using namespace info_ids;

namespace {

constexpr uint32_t kSolidHeading = 1201;
constexpr uint32_t kVoidHeading = 1202;
constexpr uint32_t kWallHeading = 1203;
constexpr uint32_t kRoofHeading = 1204;
constexpr uint32_t kPolylineHeading = 1205;
constexpr uint32_t kProfileHeading = 1206;
constexpr uint32_t kLightHeading = 1207;
constexpr uint32_t kMeshHeading = 1208;
constexpr uint32_t kAreaLightHeading = 2305;
constexpr uint32_t kFilmPathHeading = 13451;
constexpr uint32_t kFilmPathName = 13454;

// Red, green, blue and intensity, 0 to 255 each.
void LightShares(int32_t colour, int32_t& red, int32_t& green, int32_t& blue, int32_t& intensity) {
  Ao::UnpackLightColour(colour, red, green, blue, intensity);
}

Punkt3D WorldPoint(int32_t point) {
  Punkt3D p;
  if (point >= 1 && point <= PktMemCount()) PKTGET(point, p.x, p.y, p.z);
  return p;
}

// A light's intensity and colour shares.
void AddLightColourLines(Dlg_Info& info, int32_t colour) {
  int32_t red = 0, green = 0, blue = 0, intensity = 0;
  LightShares(colour, red, green, blue, intensity);
  info.AddIntLine(5495, intensity);
  info.AddIntLine(5496, red);
  info.AddIntLine(5497, green);
  info.AddIntLine(5498, blue);
}

}  // namespace

void Dlg_Info::AddNumberLayerMaterial(int32_t number, int32_t layer, int32_t material) {
  AddNumberLine(number, 0);
  AddLayerLine(layer);
  AddMaterialLine(material);
}

void Dlg_Info::AddPickedFigure() {
  AddBlankLine();
  AddObjectInfo(snapInfo.GetLast2DFigure());
}

template <class View, class Lines>
void Dlg_Info::AddViewInfo(ObjRef reference, const std::u16string& heading, const Lines& lines) {
  AddLine(heading, u"");
  if (!RecordReadable(reference.recordHandle, View::kRecordSize)) return;
  lines(View(&reference));
  AddPickedFigure();
}

// Solids, roofs and older walls keep the same record: heading, number,
// layer, material, the volume of their faces, then the figure hit. Their
// own builders have not more to say yet.
void Dlg_Info::AddSolidBodyInfo(int32_t record, uint32_t heading) {
  static_assert(Ao::Voll::kRecordSize == Ao::SolidBody::kRecordSize);
  AddViewInfo<Ao::Voll>(ObjRef::ForRecord(record), Caption(heading, 0), [this](const Ao::Voll& body) {
    AddNumberLayerMaterial(body.number, body.layer, body.material);
    AddVolumeLine(body.faceList);
  });
}

void Dlg_Info::AddSolidInfo(int32_t record) { AddSolidBodyInfo(record, kSolidHeading); }

void Dlg_Info::AddRoofInfo(int32_t record) { AddSolidBodyInfo(record, kRoofHeading); }

void Dlg_Info::AddWall3Info(int32_t record) { AddSolidBodyInfo(record, kWallHeading); }

// Single faces: heading, number, layer, material, then the figure hit.
void Dlg_Info::AddFacesInfo(int32_t record) {
  AddViewInfo<Ao::EFl>(ObjRef::ForRecord(record), HeadingText(kSingleFaces), [this](const Ao::EFl& faces) {
    AddNumberLayerMaterial(faces.number, faces.layer, faces.material);
  });
}

// A polyline body: heading, layer, 2D view, then the figure hit.
void Dlg_Info::AddPolylineInfo(int32_t record) {
  AddViewInfo<Ao::Poly>(ObjRef::ForRecord(record), Caption(kPolylineHeading, 0), [this](const Ao::Poly& polyline) {
    AddLayerLine(polyline.layer);
    AddViewLine(polyline.viewCode);
  });
}

// A camera path: its layer and name, then the figure picked on it.
void Dlg_Info::AddFilmPathInfo(int32_t record) {
  AddViewInfo<Ao::FPfad>(ObjRef::ForRecord(record), Caption(kFilmPathHeading, 0), [this](const Ao::FPfad& path) {
    AddLayerLine(path.layer);
    AddTextLine(kFilmPathName, info_read::Text(path.name));
  });
}

// A void: its number, its host's number, layer and volume.
void Dlg_Info::AddVoidInfo(int32_t record) {
  AddViewInfo<Ao::Leer>(ObjRef::ForRecord(record), Caption(kVoidHeading, 0), [this](const Ao::Leer& hollow) {
    AddNumberLine(hollow.number, 0);
    AddNumberLine(hollow.host > 0 ? info_read::Attribute(hollow.host, 9) : 0, 1);
    AddLayerLine(hollow.layer);
    AddVolumeLine(hollow.areaList);
  });
}

void Dlg_Info::AddTextBlockInfo(int32_t record) {
  AddViewInfo<Ao::TxtB>(ObjRef::ForRecord(record), HeadingText(kTextBlock), [this](const Ao::TxtB& block) {
    AddLayerLine(block.layer);
    AddViewLine(block.viewCode);
  });
}

void Dlg_Info::AddMeshInfo(int32_t record) {
  AddViewInfo<Ao::Netz>(ObjRef::ForRecord(record), Caption(kMeshHeading, 0), [this](const Ao::Netz& mesh) {
    AddNumberLayerMaterial(mesh.number, mesh.layer, mesh.material);
  });
}

void Dlg_Info::AddWallInfo(int32_t objectNumber) {
  AddViewInfo<Ao::Wand>(ObjRef(objectNumber, 0), Caption(kWallHeading, 0), [this](const Ao::Wand& wall) {
    AddNumberLayerMaterial(wall.number, wall.layer, wall.material);
    if (FaceListsReadable(wall.faces, Ao::Wand::kLists)) AddVolumeValueLine(VOLUMENN(wall.faces[0], Ao::Wand::kLists));
  });
}

// ---- areas

void Dlg_Info::AddFBVollInfo(int32_t record) {
  AddViewInfo<Ao::FBVoll>(ObjRef::ForRecord(record), HeadingText(kArea), [this](const Ao::FBVoll& area) {
    AddLayerLine(area.layer);
    AddViewLine(area.viewCode);
    AddAreaLines(area.labels, area.attributes, area.hatch);
  });
}

// An area's hatching, its label texts, its room attributes and extra texts.
void Dlg_Info::AddAreaLines(int32_t labels, int32_t attributes, int32_t hatch) {
  AddBlankLine();

  // An area without a readable hatch record shows the hatch lines with zeros.
  AoPar::ScrPar hatching;
  if (info_read::RecordBytes(hatch) > 0) hatching.Load(&hatch);
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  const int32_t points = PktMemCount();
  if (hatching.origin >= 1 && hatching.origin <= points) GETPKT(hatching.origin, x1, y1, z1);
  if (hatching.axisX >= 1 && hatching.axisX <= points) GETPKT(hatching.axisX, x2, y2, z2);
  AddIntLine(5504, hatching.type);
  AddColourLine(5483, hatching.colour);
  AddAngleLine(5505, std::atan2(y2 - y1, x2 - x1), 3);
  AddRealLine(5506, Dist2D(x1, y1, x2, y2), 3);
  AddBlankLine();

  int32_t texts[16] = {};
  const int32_t count = info_read::IntArray(labels, texts, 16);
  for (int32_t i = 3; i < 6 && i < count; ++i) {
    if (texts[i] <= 0) continue;
    ObjRef reference = info_read::Object(texts[i]);
    std::u16string edit;
    if (info_read::RecordBytes(reference.recordHandle) >= Ao::Text::kRecordSize)
      TextCodesToEdit(Ao::Text(&reference).String(), edit);
    AddLine(edit, u"");
  }
  AddBlankLine();

  FbAttrib room;
  if (info_read::IntArrayReadable(attributes)) room.LoadFromHandle(attributes);
  AddLine(Caption(5450), room.roomNumber);
  AddLine(Caption(5451), room.topNumber);
  AddLine(Caption(5452), room.storey);
  AddLine(Caption(5453), room.house);
  AddLine(Caption(5454), room.use);
  AddTextLine(5455, room.name);
  AddTextLine(5456, room.construction);
  AddBlankLine();
  for (int32_t i = 0; i < kZusatzTexts; ++i) {
    std::u16string value = room.extraTexts[i];
    DecodeSpecialChars(value);
    AddLine(GetZusatzTextLabel(i) + u":", value);
  }
}

// ---- lights and profiles

void Dlg_Info::AddLQuSPInfo(int32_t record) {
  AddLine(Caption(kLightHeading, 0), u"");
  if (!RecordReadable(record, Ao::LQuSP::kRecordSize)) return;
  int32_t layer = 0, kind = 0, position = 0, target = 0, colour = 0, number = 0;
  double opening = 0;
  GETLQUSP(record, layer, kind, position, target, colour, opening, number);
  AddLayerLine(layer);
  AddBlankLine();
  const Punkt3D p1 = WorldPoint(position), p2 = WorldPoint(target);
  const double d = Dist3D(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z);
  const bool spot = std::abs(kind) == 1;
  AddLine(Caption(5494), Caption(spot ? 8022 : 8023, 0));
  AddAngleLine(spot ? 5499 : 5500, opening, 3);
  AddRealLine(spot ? 5509 : 5510, spot ? std::tan(opening / 2.0) * d : d, 3);
  AddRealLine(5501, p1.z, 3);
  AddAngleLine(5502, std::atan2(p2.z - p1.z, Dist2D(p1.x, p1.y, p2.x, p2.y)), 3);
  AddBlankLine();
  AddLightColourLines(*this, colour);
}

void Dlg_Info::AddLquFlachInfo(int32_t record) {
  AddLine(Caption(kAreaLightHeading, 0), u"");
  if (!RecordReadable(record, Ao::LquFlach::kRecordSize)) return;
  int32_t layer = 0, state = 0, colour = 0, corners[4] = {}, number = 0;
  GETLQUFLACH(record, layer, state, colour, corners, number);
  AddLayerLine(layer);
  AddBlankLine();
  const Punkt3D p1 = WorldPoint(corners[0]), p2 = WorldPoint(corners[1]), p3 = WorldPoint(corners[2]);
  AddRealLine(5735, DistPunkt3D(p1, p2), 3);
  AddRealLine(5736, DistPunkt3D(p2, p3), 3);
  AddRealLine(5501, (p1.z + p3.z) / 2.0, 3);
  AddBlankLine();
  AddLightColourLines(*this, colour);
}

void Dlg_Info::AddProfilInfo(int32_t objectNumber) {
  AddViewInfo<Ao::Profil>(ObjRef(objectNumber, 0), Caption(kProfileHeading, 0), [this](const Ao::Profil& profile) {
    AddNumberLayerMaterial(profile.profileNumber, profile.layer, profile.material);
    AddBlankLine();
    AddLine(Caption(5574), StoredText(profile.typeText));
    AddLine(Caption(5567), StoredText(profile.nameText));
  });
}
