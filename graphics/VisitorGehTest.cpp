#include "graphics/VisitorGehTest.h"

#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/face_pick.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoProfil.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "store/MemMem.h"

namespace {

GehTestRoutine g_gehTest = FLGEHTEST;

void GehTest(const int32_t* faceLists, int32_t count, int32_t subObjects) {
  if (g_gehTest) g_gehTest(faceLists, count, subObjects);
}

int32_t Own(const Ao::OTyp& object) { return object.ref ? object.ref->objectNumber : 0; }

}  // namespace

GehTestRoutine SetGehTest(GehTestRoutine routine) {
  const GehTestRoutine previous = g_gehTest;
  g_gehTest = routine;
  return previous;
}

void VisitorGehTest::VisitVoll(Ao::Voll& o) { GehTest(&o.faceList, 1, o.attachedList); }
void VisitorGehTest::VisitDach(Ao::Dach& o) { GehTest(&o.faceList, 1, o.attachedList); }
void VisitorGehTest::VisitWand3(Ao::Wand3& o) { GehTest(&o.faceList, 1, o.attachedList); }
void VisitorGehTest::VisitEFl(Ao::EFl& o) { GehTest(&o.faceList, 1, o.attachedList); }
void VisitorGehTest::VisitNetz(Ao::Netz& o) { GehTest(&o.areaList, 1, o.voidList); }
void VisitorGehTest::VisitWand(Ao::Wand& o) { GehTest(o.faces, Ao::Wand::kLists, o.attachedList); }

void VisitorGehTest::VisitProfil(Ao::Profil& o) {
  for (int32_t cursor = o.bodyLists, bodies = 0; LISNEXT(cursor, bodies) != 0;) VisitList(bodies, Own(o));
}

void VisitorGehTest::VisitMZug(Ao::OTyp& o) { VisitList(static_cast<Ao::MZug&>(o).wallList, Own(o)); }

void VisitorGehTest::VisitVBlock(Ao::OTyp& o) {
  if (const int32_t own = Own(o); own != 0) VisitList(GETATT(own, 17), own);
}

void RunGehTest() {
  VisitorGehTest visitor;
  visitor.View().SyncFromKernel();
  visitor.VisitList(GETOBJLIS(), 0);
}
