#include "graphics/VisitorGehTest.h"

#include "kernel/element_list.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"

namespace {

GehTestRoutine g_gehTest = nullptr;

void GehTest(const int32_t* faceLists, int32_t count) {
  if (g_gehTest) g_gehTest(faceLists, count);
}

}  // namespace

GehTestRoutine SetGehTest(GehTestRoutine routine) {
  const GehTestRoutine previous = g_gehTest;
  g_gehTest = routine;
  return previous;
}

void VisitorGehTest::VisitVoll(Ao::Voll& object) { GehTest(&object.faceList, 1); }
void VisitorGehTest::VisitWand3(Ao::Wand3& object) { GehTest(&object.faceList, 1); }
void VisitorGehTest::VisitWand(Ao::Wand& object) { GehTest(object.faces, Ao::Wand::kLists); }

void RunGehTest() {
  VisitorGehTest visitor;
  visitor.View().SyncFromKernel();
  visitor.VisitList(GETOBJLIS(), 0);
}
