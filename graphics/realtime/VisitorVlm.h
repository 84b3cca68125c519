#pragma once

// The model's light sources turned into the engine's lights of a light-map
// computation: every switched-on spot, point and area light becomes one
// engine light, placed where the symbols around it put it, in a light group
// of its own top-level block (named after the block) or in the common group
// of all other lights. The groups are listed in the settings block
// (VexaDll::vlmInfo), the values written to the debug log.

#include "geom/Punkt3D.h"
#include "graphics/VisitorView.h"

#include <cstdint>
#include <string>

class VisitorVlm : public VisitorView {
 public:
  VisitorVlm();

  void VisitBibQuad(Ao::OTyp& object) override;
  void VisitBibSym(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
  void VisitLQuSP(Ao::OTyp& object) override;
  void VisitLquFlach(Ao::OTyp& object) override;

  // The common group once made (its entry in the list follows the walk).
  int32_t CommonGroup() const { return commonGroup; }

 private:
  // The group of a light in the current block, made at its first light.
  int32_t GroupOfLight();
  Punkt3D Placed(int32_t point) const;

  std::u16string name;
  int32_t commonGroup = -1;
  int32_t blockGroup = -1;
};

// Walks the model with VisitorVlm; the common group is listed last.
void VlmCollectLights();

// One engine light each in the group; each adds one to the light count of
// the light-map bridge. Power is red, green, blue.
void VlmPointLight(int32_t group, const Punkt3D& position, double radius, const Punkt3D& power);
// The spot sits at its second point e and shines from a towards e with
// the full opening angle (radians).
void VlmSpotLight(int32_t group, const Punkt3D& a, const Punkt3D& e, double angle, const Punkt3D& power);
void VlmAreaLight(int32_t group, const Punkt3D& corner, const Punkt3D& edgeX, const Punkt3D& edgeY,
                  const Punkt3D& power);
