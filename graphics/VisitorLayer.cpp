#include "graphics/VisitorLayer.h"

#include "model/ALayerTabelle.h"
#include "model/AObj.h"
#include "model/AoWandDB.h"
#include "model/AoWandNische.h"

VisitorLayer::VisitorLayer() { SetLibraryFlag(0); }

void VisitorLayer::VisitOpening(Ao::OTyp& object) {
  if (openingVisits != 0) VisitOther(object);
}

void VisitorLayer::VisitWandDB(Ao::WandDB& object) { VisitOpening(object); }
void VisitorLayer::VisitWandNische(Ao::WandNische& object) { VisitOpening(object); }
void VisitorLayer::VisitLayerRef(Ao::OTyp*, int16_t&) {}

void StoreLayer(Ao::OTyp* object, int16_t& layer, int32_t value) {
  layer = static_cast<int16_t>(value);
  if (object) object->Update();
}
