#include "kernel/module_foreground.h"

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kCodeForeground = 58;

int32_t SICHVGRD(int32_t&, int32_t& record, int32_t&) {
  int32_t value = 0, figures = 0, err = 0;
  Records().getForeground(record, value, figures);
  CADWRITEI(CDATEI.file, kCodeForeground, err);
  if (err != 0 || WriteRecordNumber() < 0) return -1;
  CADWRITEI(CDATEI.file, value, err);
  if (err != 0) return -1;
  return SICHFIGREC(figures) != 0 ? -1 : 0;
}

// obj 0 for an empty figure list (nothing made), -1 on failure.
void LESVGRD(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0, value = 0, err = 0, figures = 0;
  if (ReadRecordNumber(number) != 0) return;
  CADREADI(CDATEI.file, value, err);
  if (err != 0) return;
  if (LESFIGREC(figures) < 0) return;
  if (figures == 0) {
    obj = 0;
    return;
  }
  obj = Records().putForeground(value, figures);
  MapRecordNumber(number, obj);
}

int32_t Figures(int32_t record) {
  int32_t value = 0, figures = 0;
  Records().getForeground(record, value, figures);
  return figures;
}

void TRAFVGRD(int32_t& record) { TRAFOBJLIS(Figures(record)); }
void ERSVGRD(int32_t&, int32_t& record) { ERSOBJLIS(Figures(record)); }
int32_t TESTERSVGRD(int32_t& record) { return TESTERSLIS(Figures(record)); }
void ERS2VGRD(int32_t&, int32_t& record) { ERSOBJLIS2(Figures(record)); }

void EINAUSVGRD(int32_t& record, int32_t& change) { ChangeListActivity(Figures(record), change); }

}  // namespace

void EBFARBLT(int32_t& colour, int32_t& lineType) {
  if (colour == -1) colour = Records().layerColour(CBEFEHL.currentLayer);
  if (lineType == -1) lineType = Records().layerLineType(CBEFEHL.currentLayer);
  if (colour == -3) colour = 1;
  if (lineType == -3) lineType = 1;
}

KindRoutines ForegroundModuleRoutines() {
  KindRoutines r;
  r.sich = SICHVGRD;
  r.les = LESVGRD;
  r.traf = TRAFVGRD;
  r.ers = ERSVGRD;
  r.testErs = TESTERSVGRD;
  r.ers2 = ERS2VGRD;
  r.einAus = EINAUSVGRD;
  return r;
}
