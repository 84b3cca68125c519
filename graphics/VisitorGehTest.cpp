#include "graphics/VisitorGehTest.h"

#include "kernel/element_list.h"
#include "kernel/face_pick.h"
#include "model/AoProfil.h"

namespace {
GehTestRoutine g_gehTest = FLGEHTEST;
}  // namespace

GehTestRoutine SetGehTest(GehTestRoutine routine) {
  const GehTestRoutine previous = g_gehTest;
  g_gehTest = routine;
  return previous;
}

void VisitorGehTest::Faces(const Ao::OTyp&, const int32_t* faceLists, int32_t count, int32_t subObjects) {
  if (g_gehTest) g_gehTest(faceLists, count, subObjects);
}

void VisitorGehTest::VisitProfil(Ao::Profil& o) { VisitProfileMembers(o); }
void VisitorGehTest::VisitVBlock(Ao::OTyp& o) { VisitBlockMembers(o); }

void RunGehTest() {
  VisitorGehTest visitor;
  visitor.View().SyncFromKernel();
  visitor.VisitList(GETOBJLIS(), 0);
}
