#pragma once
// The model's records for the benchmarks that read and write them: the
// kernel's services with the model's 2D figure creator (repairs of walls
// read), the record kinds and the model's kinds.
#include "kernel/KernelServices.h"
#include "kernel/element_records.h"
#include "kernel/startup.h"
#include "model/ModelStartup.h"

namespace tirk::bench {

class ModelRecordServices : public KernelServices {
 public:
  int32_t PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points, int32_t count) override {
    if (typeCode != 1 || count < 2) return 0;
    return Records().putLine(pen, lineType, points);
  }
};

inline void StartModelRecords() {
  static ModelRecordServices services;
  SetKernelServices(&services);
  SATZARTINIT();
  InitModelKinds();
}

}  // namespace tirk::bench
