#pragma once

#include <cstdint>

#include "graphics/Visitor3D.h"

class VSnapInfo;

// Copies the attributes of one picked object into the current parameters,
// so that the next input is made like it: layer, pen, line type, material,
// heights, text settings, dimension styles. Run on a single object
// (VisitObject with the object number and 0).
//
// With the layer flag the layer and the values that depend on where the
// object lies (heights, elevation, text and dimension direction) are taken
// too; without it only style values. The snap information of the pick, when
// given, names the 2D figure or the 3D object the user actually hit: its pen
// and line type override the layer's defaults, and a wall chain or block
// hands on to the member that was hit.
class VisitorSetAttribs : public Visitor3D {
 public:
  VisitorSetAttribs(int32_t layerFlag, const VSnapInfo* snapInfo);

  void VisitLine(Ao::Line& object) override;
  void VisitPoint(Ao::Point& object) override;
  void VisitArc(Ao::Arc& object) override;
  void VisitBogen4P(Ao::Bogen4P& object) override;
  void VisitText(Ao::Text& object) override;
  void VisitVoll(Ao::Voll& object) override;
  void VisitWand3(Ao::Wand3& object) override;
  void VisitEFl(Ao::EFl& object) override;
  void VisitDach(Ao::Dach& object) override;
  void VisitWand(Ao::Wand& object) override;
  void VisitLeer(Ao::Leer& object) override;
  void VisitPoly(Ao::Poly& object) override;
  void VisitBibQuad(Ao::OTyp& object) override;
  void VisitETxt(Ao::ETxt& object) override;
  void VisitTxtB(Ao::TxtB& object) override;
  void VisitMK(Ao::MK& object) override;
  void VisitHK(Ao::HK& object) override;
  void VisitWK(Ao::WK& object) override;
  void VisitBK(Ao::BK& object) override;
  void VisitFK(Ao::FK& object) override;
  void VisitFBVoll(Ao::FBVoll& object) override;
  void VisitFBLeer(Ao::FBLeer& object) override;
  void VisitNetz(Ao::Netz& object) override;
  void VisitProfil(Ao::Profil& object) override;
  void VisitMZug(Ao::OTyp& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
  void VisitMarker(Ao::OTyp& object) override;
  // Kinds that have nothing to take.
  void VisitOther(Ao::OTyp&) override {}

  // The current layer 5007 with the layer's factor, pen and line type.
  void TakeLayer(int32_t layer);
  // The figure of the pick, when there is one, is visited.
  void VisitPickedFigure();
  // The style records of the dimension kinds, as stored (32, 32, 32, 19
  // and 15 words), into the style dialogs' parameters.
  void TakeMKStyle(const int32_t* words);
  void TakeBKStyle(const int32_t* words);
  void TakeFKStyle(const int32_t* words);
  void TakeHKStyle(const int32_t* words);
  void TakeWKStyle(const int32_t* words);

  int32_t layerFlag = 0;
  const VSnapInfo* snapInfo = nullptr;

 private:
  void VisitFigure(int16_t pen, int16_t lineType);
  void VisitSolid(int16_t layer, int16_t material, int32_t list, int32_t lowId, int32_t highId);
  void VisitTextElement(int16_t layer, int32_t list);
  // A dimension's layer and the height of its own points (with direction:
  // the direction they give), when the layer is taken.
  void TakeDimensionPlace(int16_t layer, int32_t ownPoints, bool direction);
  void VisitContainer(int32_t self);
  // The linear style rows shared by chains, arc-length chains and window dimensions.
  void TakeLinearStyle(const int32_t* words, bool withProjection, bool withFlush);
};

// The profile dialog's parameters from a profile (shape values, type, name).
void TakeOverProfileParameters(const Ao::Profil& profile);
// Sets the parameter and notifies, when it exists.
void SetParamDouble(int32_t id, double value);
// The parameter becomes the z of the point (1 or more) in the current
// view's coordinates, notified.
void SetParamHeightOfPoint(int32_t id, int32_t point);
