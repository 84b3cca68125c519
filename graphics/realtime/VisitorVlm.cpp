#include "graphics/realtime/VisitorVlm.h"

#include "app/DebugLog.h"
#include "engine/APIs/Vlm.h"
#include "graphics/library/PlacedSymbolDraw.h"
#include "graphics/realtime/LightmapBridge.h"
#include "graphics/realtime/VlmInfo.h"
#include "kernel/element_list.h"
#include "model/AoBat.h"
#include "model/AoVBlock.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Blocks beyond this many groups in the list light with the common group.
constexpr int32_t kBlockGroupLimit = 8;

// (r, g, b) scaled by the square root of a tenth of the intensity.
Punkt3D PowerOf(int32_t colourWord) {
  int32_t r = 0, g = 0, b = 0, i = 0;
  Ao::UnpackLightColour(colourWord, r, g, b, i);
  const double s = std::sqrt(i / 10.0);
  return Punkt3D(s * r / 255.0, s * g / 255.0, s * b / 255.0);
}

// The block's name: the text of its first attribute numbered 0.
std::u16string BlockName(const Ao::VBlock& block) {
  std::u16string name;
  int32_t cursor = block.attributes, obj = 0;
  while (MemListNext(cursor, obj) != 0) {
    if (obj <= 0) continue;
    ObjRef ref(obj, 0);
    if (ref.objClass != Ao::Bat::kObjClass || ref.typeCode != Ao::Bat::kTypeCode || ref.recordHandle <= 0) continue;
    Ao::Bat attribute(&ref);
    if (attribute.first != 0) continue;
    MemGetCString(attribute.texts[0], name);
    break;
  }
  if (name.empty()) {
    char text[32];
    std::snprintf(text, sizeof text, "# %d", block.value);
    for (const char* c = text; *c; ++c) name.push_back(static_cast<char16_t>(*c));
  }
  return name;
}

}  // namespace

VisitorVlm::VisitorVlm() { View().SyncFromKernel(); }

Punkt3D VisitorVlm::Placed(int32_t point) const {
  Punkt3D p, out;
  PktMemGetPunkt(point, p);
  modelMatrix.TransformPunkt(p, out);
  return out;
}

int32_t VisitorVlm::GroupOfLight() {
  if (!name.empty()) {
    if (blockGroup == -1) {
      if (VexaDll::vlmInfo.count < kBlockGroupLimit) {
        blockGroup = vlmCreateLightGroup();
        VexaDll::vlmInfo.AddGroup(blockGroup, VexaDll::VlmInfo::kBlock, name, 100);
      } else {
        if (commonGroup == -1) commonGroup = vlmCreateLightGroup();
        blockGroup = commonGroup;
      }
    }
    return blockGroup;
  }
  if (commonGroup == -1) commonGroup = vlmCreateLightGroup();
  return commonGroup;
}

void VisitorVlm::VisitBibQuad(Ao::OTyp& object) { VisitSymbolInstance(*this, static_cast<Ao::BibQuad&>(object)); }

void VisitorVlm::VisitBibSym(Ao::OTyp& object) { VisitList(static_cast<Ao::BibSym&>(object).members, 0); }

void VisitorVlm::VisitVBlock(Ao::OTyp& object) {
  auto& block = static_cast<Ao::VBlock&>(object);
  const bool topLevel = depth == 1;
  if (topLevel) name = BlockName(block);
  VisitList(block.members, 0);
  if (topLevel) {
    name.clear();
    blockGroup = -1;
  }
}

void VisitorVlm::VisitLQuSP(Ao::OTyp& object) {
  const auto& light = static_cast<const Ao::LQuSP&>(object);
  Punkt3D test;
  PktMemGetPunkt(light.IsSpot() ? light.second : light.position, test);
  if (PointInRange(test) == 0) return;
  if (light.kind != 1 && light.kind != 2) return;
  const Punkt3D power = PowerOf(light.colour);
  const Punkt3D p1 = Placed(light.position), p2 = Placed(light.second);
  const int32_t group = GroupOfLight();
  if (light.kind == 1)
    VlmSpotLight(group, p1, p2, light.angle, power);
  else
    VlmPointLight(group, p1, (p2 - p1).Length(), power);
}

void VisitorVlm::VisitLquFlach(Ao::OTyp& object) {
  const auto& light = static_cast<const Ao::LquFlach&>(object);
  if (light.state < 0) return;
  for (int32_t corner : light.corners) {
    Punkt3D q;
    PktMemGetPunkt(corner, q);
    if (PointInRange(q) == 0) return;
  }
  const Punkt3D power = PowerOf(light.colour);
  const Punkt3D c1 = Placed(light.corners[0]), c2 = Placed(light.corners[1]), c4 = Placed(light.corners[3]);
  VlmAreaLight(GroupOfLight(), c1, c2 - c1, c4 - c1, power);
}

void VlmCollectLights() {
  VisitorVlm visitor;
  visitor.VisitList(GETOBJLIS(), 0);
  if (visitor.CommonGroup() >= 0)
    VexaDll::vlmInfo.AddGroup(visitor.CommonGroup(), VexaDll::VlmInfo::kOthers, std::u16string(), 100);
}

void VlmPointLight(int32_t group, const Punkt3D& position, double radius, const Punkt3D& power) {
  DebugLog("\nVlmPointLight\n");
  DebugLog("v: %lf, %lf, %lf\n", position.x, position.y, position.z);
  vlmSet(0x5101, static_cast<int>(group), true);
  const int light = vlmCreateLight(0x2001);
  vlmAddLightToGroup(group, light);
  DebugLog("lid: %d\n", light);
  DebugLog("VLM_LIGHT_POSITION: %lf, %lf, %lf\n", position.x, position.y, position.z);
  vlmSet(0x2100, light, position.x, position.y, position.z);
  DebugLog("VLM_LIGHT_RENDER_RADIUS: %lf\n", radius);
  vlmSet(0x2110, light, radius);
  const Punkt3D p = power * 100.0;
  DebugLog("VLM_LIGHT_POWER: %lf, %lf, %lf\n", p.x, p.y, p.z);
  vlmSet(0x2101, light, p.x, p.y, p.z);
  LightmapBridge::CountLight();
}

void VlmSpotLight(int32_t group, const Punkt3D& a, const Punkt3D& e, double w, const Punkt3D& power) {
  DebugLog("\nVlmSpotLight\n");
  DebugLog("va: %lf, %lf, %lf\n", a.x, a.y, a.z);
  DebugLog("ve: %lf, %lf, %lf\n", e.x, e.y, e.z);
  DebugLog("owi: %lf\n", w);
  vlmSet(0x5101, static_cast<int>(group), true);
  const int light = vlmCreateLight(0x2004);
  vlmAddLightToGroup(group, light);
  DebugLog("VLM_LIGHT_POSITION: %lf, %lf, %lf\n", e.x, e.y, e.z);
  vlmSet(0x2100, light, e.x, e.y, e.z);
  const double radius = std::tan(w / 2) * (e - a).Length();
  Punkt3D x(radius, 0, 0), y(0, radius, 0);
  if (a.IsEqualTol2D(e) == 0) {
    const Punkt3D d = e - a;
    Cross3D(d.x, d.y, d.z, 0, 0, 1, x.x, x.y, x.z);
    const Punkt3D back = a - e;
    Cross3D(back.x, back.y, back.z, x.x, x.y, x.z, y.x, y.y, y.z);
    NormalizePunkt3D(x);
    NormalizePunkt3D(y);
    x = x * radius;
    y = y * radius;
  }
  DebugLog("VLM_LIGHT_X: %lf, %lf, %lf\n", x.x, x.y, x.z);
  DebugLog("VLM_LIGHT_Y: %lf, %lf, %lf\n", y.x, y.y, y.z);
  vlmSet(0x2103, light, x.x, x.y, x.z);
  vlmSet(0x2104, light, y.x, y.y, y.z);
  DebugLog("VLM_LIGHT_RENDER_RADIUS: %lf\n", radius);
  vlmSet(0x2110, light, radius);
  Punkt3D direction = e - a;
  NormalizePunkt3D(direction);
  DebugLog("VLM_LIGHT_DIRECTION: %lf, %lf, %lf\n", direction.x, direction.y, direction.z);
  vlmSet(0x2105, light, direction.x, direction.y, direction.z);
  vlmSet(0x2200, light, 0x2203);
  const double angle = w * 180.0 / std::numbers::pi;
  DebugLog("VLM_LIGHT_MIN/MAX_ANGLE: %lf, %lf\n", angle - 1, angle);
  vlmSet(0x2107, light, angle - 1);
  vlmSet(0x2108, light, angle);
  vlmSet(0x2109, light, angle <= 90.0);
  const Punkt3D p = power * 100.0;
  DebugLog("VLM_LIGHT_POWER: %lf, %lf, %lf\n", p.x, p.y, p.z);
  vlmSet(0x2101, light, p.x, p.y, p.z);
  LightmapBridge::CountLight();
}

void VlmAreaLight(int32_t group, const Punkt3D& corner, const Punkt3D& edgeX, const Punkt3D& edgeY,
                  const Punkt3D& power) {
  DebugLog("\nVlmAreaLight\n");
  DebugLog("vm: %lf, %lf, %lf\n", corner.x, corner.y, corner.z);
  DebugLog("vx: %lf, %lf, %lf\n", edgeX.x, edgeX.y, edgeX.z);
  DebugLog("vy: %lf, %lf, %lf\n", edgeY.x, edgeY.y, edgeY.z);
  vlmSet(0x5101, static_cast<int>(group), true);
  const int light = vlmCreateLight(0x2003);
  vlmAddLightToGroup(group, light);
  DebugLog("VLM_LIGHT_POSITION: %lf, %lf, %lf\n", corner.x, corner.y, corner.z);
  DebugLog("VLM_LIGHT_X: %lf, %lf, %lf\n", edgeX.x, edgeX.y, edgeX.z);
  DebugLog("VLM_LIGHT_Y: %lf, %lf, %lf\n", edgeY.x, edgeY.y, edgeY.z);
  vlmSet(0x2100, light, corner.x, corner.y, corner.z);
  vlmSet(0x2103, light, edgeX.x, edgeX.y, edgeX.z);
  vlmSet(0x2104, light, edgeY.x, edgeY.y, edgeY.z);
  const Punkt3D p = power * 100.0;
  DebugLog("VLM_LIGHT_POWER: %lf, %lf, %lf\n", p.x, p.y, p.z);
  vlmSet(0x2101, light, p.x, p.y, p.z);
  LightmapBridge::CountLight();
}
