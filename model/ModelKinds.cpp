#include "model/ModelKinds.h"

#include "model/AoArc.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoBemassung.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoEMau.h"
#include "model/AoFlaeche.h"
#include "model/AoFBVoll.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoMarker.h"
#include "model/AoPoint.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/AoVGrd.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/AoWand3.h"
#include "model/AoWandDB.h"
#include "model/BodyShared.h"
#include "model/formattedtext/FormText3D.h"
#include "model/ElementSkip.h"
#include "model/film/AoFilm.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"

#include <algorithm>
#include <iterator>

namespace {

using K = ElementKind;

template <class Kind>
void SkipAs(CadFile& file) {
  Kind().Skip(file);
}

// Some registrations serve a family of kinds at once.
constexpr ModelKind kModelKinds[] = {
    {K::Line, RegisterLineKindRoutines, SkipAs<Ao::Line>},
    {K::Point, RegisterPointKindRoutines, SkipAs<Ao::Point>},
    {K::Arc, RegisterArcKindRoutines, nullptr},
    {K::Bogen4P, RegisterArcKindRoutines, SkipAs<Ao::Bogen4P>},
    {K::Text, RegisterTextKindRoutines, SkipAs<Ao::Text>},
    {K::Bat, RegisterBatKindRoutines, SkipAs<Ao::Bat>},
    {K::Voll, RegisterVollKindRoutines, Ao::body::SkipBody},
    {K::Dach, RegisterRoofFamilyKinds, Ao::body::SkipBody},
    {K::Wand3, RegisterWand3KindRoutines, Ao::body::SkipBody},
    {K::Leer, RegisterRoofFamilyKinds, SkipAs<Ao::Leer>},
    {K::Poly, RegisterPolyKindRoutines, SkipAs<Ao::Poly>},
    {K::BibQuad, RegisterBibQuadKindRoutines, SkipAs<Ao::BibQuad>},
    {K::EFl, RegisterRoofFamilyKinds, Ao::body::SkipBody},
    {K::EMau, RegisterEMauKindRoutines, nullptr},
    {K::ETxt, RegisterTextGroupKindRoutines, SkipAs<Ao::ETxt>},
    {K::TxtB, RegisterTextGroupKindRoutines, SkipAs<Ao::TxtB>},
    {K::MK, RegisterDimensionKindRoutines, Ao::SkipMK},
    {K::HK, RegisterDimensionKindRoutines, Ao::SkipHK},
    {K::WK, RegisterDimensionKindRoutines, Ao::SkipWK},
    {K::BK, RegisterDimensionKindRoutines, Ao::SkipBK},
    {K::FK, RegisterDimensionKindRoutines, Ao::SkipFK},
    {K::FBVoll, RegisterFBVollKindRoutines, SkipAs<Ao::FBVoll>},
    {K::FBLeer, RegisterFBVollKindRoutines, SkipAs<Ao::FBLeer>},
    {K::LQuSP, RegisterLQuSPKindRoutines, SkipAs<Ao::LQuSP>},
    {K::Netz, RegisterRoofFamilyKinds, Ao::body::SkipBody},
    {K::Profil, RegisterProfilKindRoutines, SkipAs<Ao::Profil>},
    {K::Wand10, RegisterWand10KindRoutines, nullptr},
    {K::WandDB, RegisterWandDBKindRoutines, nullptr},
    {K::LquFlach, RegisterLquFlachKindRoutines, SkipAs<Ao::LquFlach>},
    {K::Wand, RegisterWandKindRoutines, SkipAs<Ao::Wand>},
    {K::FormText3D, RegisterFormText3DKindRoutines, FormText3D::Skip},
    {K::WandNische, RegisterWandDBKindRoutines, nullptr},
    {K::Marker, RegisterMarkerKindRoutines, SkipAs<Ao::Marker>},
    {K::MZug, RegisterMZugKindRoutines, SkipAs<Ao::MZug>},
    {K::BibSym, RegisterBibSymKindRoutines, nullptr},
    {K::Flaeche, RegisterFlaecheKindRoutines, Ao::SkipArea},
    {K::VBlock, RegisterVBlockKindRoutines, SkipAs<Ao::VBlock>, [](CadFile& file) { Ao::VBlock().SkipShort(file); }},
    // The kernel's foreground module has the file and list routines of foreground objects.
    {K::VGrd, RegisterVGrdKindRoutines, Ao::SkipForeground},
    {K::FPfad, RegisterFilmKindRoutines, Ao::FPfad::Skip},
    {K::FilmSq, RegisterFilmKindRoutines, Ao::FilmSq::Skip},
    {K::Kamera, RegisterFilmKindRoutines, Ao::Kamera::Skip},
};

// One row for every kind, in the order of the kinds: a kind without its row
// would have none of its routines registered.
constexpr bool RowForEveryKind() {
  if (std::size(kModelKinds) != static_cast<std::size_t>(kElementKinds)) return false;
  for (std::size_t i = 0; i < std::size(kModelKinds); ++i)
    if (static_cast<std::size_t>(kModelKinds[i].kind) != i) return false;
  return true;
}
static_assert(RowForEveryKind(), "every ElementKind needs its row here, in the order of ElementKind");

}  // namespace

std::span<const ModelKind> ModelKinds() { return kModelKinds; }

const ModelKind* FindModelKind(ElementKind kind) {
  for (const ModelKind& m : kModelKinds)
    if (m.kind == kind) return &m;
  return nullptr;
}

void RegisterModelKinds() {
  void (*done[std::size(kModelKinds)])() = {};
  std::size_t n = 0;
  for (const ModelKind& m : kModelKinds) {
    if (!m.registerRoutines) continue;
    if (std::find(done, done + n, m.registerRoutines) != done + n) continue;
    m.registerRoutines();
    done[n++] = m.registerRoutines;
  }
}
