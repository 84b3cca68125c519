#include "model/AoBemassung.h"
#include "model/BemText.h"
#include "model/KernelAccess.h"
#include "kernel/dimension_block.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

// The dimension services the kernel's dimension text routines reach: the
// text records and the window dimension's record are the model's.
class ModelDimensionServices : public DimensionServices {
 public:
  bool OpeningDimension(int32_t obj, double line[4], int32_t& text) override {
    text = 0;
    if (obj < 1) return false;
    Ao::ByObject<Ao::FK> k(obj);
    const Ao::FK& fk = k.object;
    if (fk.fields[Ao::FK::kStyle] <= 0 || fk.fields[Ao::FK::kOwnPoints] <= 0) return false;
    int32_t own[5] = {};
    int32_t n = 0;
    MEMGETI(fk.fields[Ao::FK::kOwnPoints], own, 5, n);
    if (n < 4 || own[0] <= 0 || own[3] <= 0) return false;
    double z = 0;
    PKTGET(own[0], line[0], line[1], z);
    PKTGET(own[3], line[2], line[3], z);
    text = fk.fields[Ao::FK::kText];
    return true;
  }
  void BEMTXTGETW(int32_t text, double& a, double& b) override { ::BEMTXTGETW(text, a, b); }
  int32_t BEMTXTPUTW(int32_t text, double a, double b) override { return ::BEMTXTPUTW(text, a, b); }
  void SetOpeningText(int32_t obj, int32_t text) override {
    if (obj < 1) return;
    Ao::ByObject<Ao::FK> k(obj);
    k.object.fields[Ao::FK::kText] = text;
    k.object.Update();
  }
};

ModelDimensionServices g_services;

}  // namespace

void InstallModelDimensionServices() { SetDimensionServices(&g_services); }
