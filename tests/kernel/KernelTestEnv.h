#pragma once

#include "kernel/KernelServices.h"
#include "kernel/dispatch.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "kernel/type_filter.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"
#include "support/ListValues.h"
#include "model/ALayerTabelle.h"
#include "model/ModelElementRecords.h"
#include "tests/kernel/KernelStateReset.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

// Records what the kernel asks of its neighbours.
class RecordingServices : public KernelServices {
 public:
  void Reset(KernelModule m) override { resets.push_back(m); }
  void MELDUNG(int32_t n) override { messages.push_back(n); }
  void ZEIGELEM(int32_t obj, int32_t mode) override { drawn.emplace_back(obj, mode); }
  int32_t IGTPAR(int32_t n) override {
    for (const auto& [k, v] : intParams)
      if (k == n) return v;
    return 0;
  }
  void PUTPAR(int32_t n, double value) override { params.emplace_back(n, value); }
  std::u16string GETPARTXT(int32_t n) override {
    for (const auto& [k, v] : textParams)
      if (k == n) return v;
    return {};
  }
  double GETPAR(int32_t n) override {
    for (const auto& [k, v] : doubleParams)
      if (k == n) return v;
    return 0.0;
  }
  void VisitList(Visitor3D*, int32_t list) override { visitedLists.push_back(list); }
  int32_t SNAPPKT(Visitor3D*, int32_t point) override {
    snappedPoints.push_back(point);
    return 0;
  }
  void ReleaseSymbolUse(int32_t symbol) override { releasedSymbols.push_back(symbol); }
  void KindRoutineMissing(const char* operation, const char* kind) override {
    missingRoutines.push_back(std::string(operation) + " " + kind);
  }

  std::vector<KernelModule> resets;
  std::vector<int32_t> messages;
  std::vector<std::pair<int32_t, int32_t>> drawn;
  std::vector<std::pair<int32_t, int32_t>> intParams;
  std::vector<std::pair<int32_t, double>> params;
  std::vector<std::pair<int32_t, std::u16string>> textParams;
  std::vector<std::pair<int32_t, double>> doubleParams;
  std::vector<int32_t> visitedLists;
  std::vector<int32_t> snappedPoints;
  std::vector<int32_t> releasedSymbols;
  std::vector<std::string> missingRoutines;
};

// World and view coordinates alike, as in the top view.
inline void IdentityViewTransforms() {
  KernelIdentity(CALLG.view.worldToView);
  KernelIdentity(CALLG.view.viewToWorld);
}

// For the object's life the layers go into 2D drawings under their own
// numbers: the program's records write the layer the layer table's export
// mapping gives, which maps nothing until it is set.
class LayersUnderTheirNumbers {
 public:
  LayersUnderTheirNumbers() {
    g_CurLayerTable->SetMappingMode(1);
    std::iota(std::begin(g_LayerMap), std::end(g_LayerMap), 0);
  }
  ~LayersUnderTheirNumbers() {
    g_CurLayerTable->SetMappingMode(0);
    std::fill(std::begin(g_LayerMap), std::end(g_LayerMap), 0);
  }
  LayersUnderTheirNumbers(const LayersUnderTheirNumbers&) = delete;
  LayersUnderTheirNumbers& operator=(const LayersUnderTheirNumbers&) = delete;
};

// Empty stores, every kernel state block fresh, the program's element
// records and the recorder installed as the kernel's services.
class KernelTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetKernelState();
    previousRecords_ = SetElementRecords(&ModelElementRecords());
    previousServices_ = SetKernelServices(&services);
  }
  void TearDown() override {
    SetKernelServices(previousServices_);
    SetElementRecords(previousRecords_);
    ResetKernelState();
    StoreTest::TearDown();
  }

  RecordingServices services;

 private:
  KernelServices* previousServices_ = nullptr;
  const ElementRecords* previousRecords_ = nullptr;
};
