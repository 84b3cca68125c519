#include "kernel/element_file.h"

#include "kernel/dispatch.h"
#include "kernel/element_records.h"
#include "kernel/file_points.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/type_filter.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ReaderMaps.h"

#include <algorithm>

KernelElementFile CELEM{};

namespace {
constexpr int32_t kReadError = 92;
constexpr int32_t kFileError = 90;
constexpr int32_t kCodeElementList = 1, kCodeSecondList = 57;
constexpr int32_t kModeAllButDimensions = 37;
constexpr int32_t kModeDimensionsAndBlocks = 38;
}  // namespace

int32_t NEUFLCHNR(const int32_t& number) {
  if (number == 0) return CALLG.runningFace < INT32_MAX ? ++CALLG.runningFace : INT32_MAX;
  if (number > CALLG.runningFace) CALLG.runningFace = number;
  return number;
}

void BeginKernelDataWrite() {
  CELEM.recordCounter = 0;
  CDATEI.pointCounter = 0;
  ForgetUnwritablePoint();
  IDXSETTAG(-1, 0);
  PKTSETTAG(0, 0);
}

void BeginKernelDataRead(const int32_t& version) {
  CELEM.recordCounter = 0;
  CELEM.highestMapped = 0;
  CELEM.earlierElements = 0;
  CDATEI.pointCounter = 0;
  CDATEI.oldFile = 0;
  SETZNGVERS(version);
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
}

int32_t SICHRECNR(const int32_t& file, const int32_t& obj) {
  int32_t err = 0;
  ++CELEM.recordCounter;
  CADWRITEI(file, CELEM.recordCounter, err);
  if (err != 0) return -1;
  if (obj >= 1) IDXSETTAG(obj, CELEM.recordCounter);
  return 0;
}

void LESRECNR(const int32_t& file, int32_t& number, int32_t& counter, int32_t& error) {
  error = 1;
  counter = CELEM.recordCounter;
  int32_t n = 0, err = 0;
  CADREADI(file, n, err);
  if (err != 0) return;
  number = n;
  if (n > CELEM.recordCounter) CELEM.recordCounter = n;
  error = 0;
}

int32_t WriteRecordNumber() {
  int32_t err = 0;
  ++CELEM.recordCounter;
  CADWRITEI(CDATEI.file, CELEM.recordCounter, err);
  return err != 0 ? -1 : CELEM.recordCounter;
}

int32_t ReadRecordNumber(int32_t& number) {
  int32_t err = 0;
  number = 0;
  CADREADI(CDATEI.file, number, err);
  if (err != 0) return -1;
  // The number will index the object table as the read's map.
  if (number < 1 || !IdxMemTagNumberOk(number)) return -1;
  return 0;
}

int32_t CADREADENR(const int32_t& file, int32_t& number, int32_t& error) {
  error = 0;
  CADREADI(file, number, error);
  if (error != 0) return -1;
  if (CDATEI.oldFile != 0) number = 0;
  return number;
}

int32_t MappedObject(const int32_t& number) { return IdxMemMappedObject(number); }

bool MapRecordNumber(const int32_t& number, const int32_t& obj) {
  if (!IdxMemMapNumber(number, obj)) return false;
  if (number > CELEM.highestMapped) CELEM.highestMapped = number;
  return true;
}

bool FigureOfEarlierElement(const int32_t& number) { return number <= CELEM.earlierElements; }

int32_t WriteLayerNumber(int32_t layer) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, layer < 0 ? ~layer : layer, err);
  return err != 0 ? 1 : 0;
}

int32_t ReadLayerNumber(int32_t& layer) {
  int32_t err = 0;
  CADREADI(CDATEI.file, layer, err);
  return err != 0 ? 1 : 0;
}

int32_t SICHMAT(const int32_t& index) { return Records().writeMaterial(index) != 0 ? -1 : 0; }

int32_t LESMAT(int32_t& index) {
  index = 0;
  return Records().readMaterial(index) != 0 ? -1 : 0;
}

int32_t SICHFIGLIS(const int32_t& list) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kCodeFigureList, err);
  if (err != 0) return -1;
  int32_t cursor = list, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    const int32_t number = fig >= 1 ? IDXGETTAG(fig) : 0;
    // A figure not written in this record has no number; a 0 here would end the list.
    if (number < 1) continue;
    CADWRITEI(CDATEI.file, number, err);
    if (err != 0) return -1;
  }
  CADWRITEI(CDATEI.file, kEndTag, err);
  return err != 0 ? -1 : 0;
}

namespace {
// A list built in file order that a failed read gives up: its cells are
// freed last one first, as they would go from the list pushed backwards.
void DropBuiltList(int32_t& list) {
  REVLIS(list);
  DELLIS(list);
}
}  // namespace

int32_t LESFIGLIS(int32_t& list) {
  list = 0;
  int32_t tail = 0;
  // One number: 1 for a figure appended, 0 at the end, -1 for a bad one
  // (also one that names a record other than a figure: not written as a
  // figure, it had no number of its own when the list was written again).
  const auto figure = [&](int32_t number) {
    if (number == kEndTag) return 0;
    if (FigureOfEarlierElement(number)) return -1;
    int32_t record = 0, word = 0;
    const int32_t obj = IdxMemMappedEntry(number, record, word);
    if (obj < 1) return -1;
    int32_t cls = 0, type = 0, act = 0;
    UnpackObjType(word, cls, type, act);
    if (cls != 1) return -1;
    MemListAppendAfter(list, tail, obj);
    return 1;
  };
  int32_t step = 1;
  if (CadReadRun run(CDATEI.file, 4); run)
    while (step == 1 && run.Left() >= 4) step = figure(run.Int());
  while (step == 1) {
    int32_t number = 0, err = 0;
    CADREADI(CDATEI.file, number, err);
    step = err != 0 ? -1 : figure(number);
  }
  if (step < 0) {
    DropBuiltList(list);
    list = -1;
    return -1;
  }
  return list;
}

int32_t SICHFIGREC(const int32_t& list) {
  int32_t cursor = list, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    if (fig < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(fig, cls, type, act, rec);
    if (act <= 0 || cls != 1) continue;
    // Arcs (3 to 5) go as the four-point arcs they are.
    if (type < 1 || (type > 5 && type != 9 && type != 10 && type != 11)) continue;
    if (Records().writeFigure(fig, cls, type, rec) != 0) return -1;
  }
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kEndTag, err);
  return err != 0 ? -1 : 0;
}

int32_t LESFIGREC(int32_t& list) {
  list = 0;
  constexpr std::size_t kLineWithCode = 4 + kLineMostBytes;
  for (int32_t tail = 0;;) {
    // Line records with their codes, taken whole one after another from the
    // block at hand while it holds a line's largest size; the end of the
    // list too when it is at hand.
    if (CadReadRun run(CDATEI.file, 4); run) {
      bool failed = false;
      while (run.Left() >= kLineWithCode && run.PeekInt() == kCodeLine) {
        run.Int();
        int32_t obj = -1;
        ReadLineFrom(run, obj);
        // The stream stands inside a record that could not be read.
        if (obj < 1) {
          failed = true;
          break;
        }
        MemListAppendAfter(list, tail, obj);
      }
      if (failed) break;
      if (run.Left() >= 4 && run.PeekInt() == kEndTag) {
        run.Int();
        return list;
      }
    }
    int32_t obj = -1;
    int32_t code = 0, err = 0;
    CADREADI(CDATEI.file, code, err);
    if (err != 0) break;
    if (code == kEndTag) return list;
    if (code == kCodeLine) {
      int32_t file = CDATEI.file;
      LESLIN(file, obj);
    } else if (code == kCodePoint || code == kCodeArc4P || code == kCodeText) {
      Records().readFigure(code, obj);
    } else {
      break;
    }
    // The stream stands inside a record that could not be read.
    if (obj < 1) break;
    MemListAppendAfter(list, tail, obj);
  }
  DropBuiltList(list);
  list = -1;
  return -1;
}

namespace {

// Figures that only figure lists hold: points, arcs, four-point arcs.
bool ListOnlyFigure(int32_t cls, int32_t type) {
  return cls == 1 && (type == 2 || (type >= 3 && type <= 5) || type == 10);
}

// The polygon record of the one figure, as SICHOBJ writes an element: a new
// object stamp, so that it is written in full; its points keep the stamp the
// section's writer started, so that a point it shares with another element
// (the end of a line) is written by its number and read back as one point.
int32_t WriteFigureAsPolygon(int32_t fig) {
  IDXSETTAG(0, 0);
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kCodePoly, err);
  if (err != 0 || WriteRecordNumber() < 0 || Records().writeLayer(0) != 0) return -1;
  // View code 0 and the value 0.
  for (int i = 0; i < 2 && err == 0; ++i) CADWRITEI(CDATEI.file, 0, err);
  if (err != 0) return -1;
  int32_t one = LISPUSH(0, fig);
  const int32_t result = SICHFIGREC(one);
  DELLIS(one);
  return result;
}

}  // namespace

int32_t SICHKERNDATEN(const int32_t& list) {
  IDXSETTAG(-1, 0);
  int32_t result = 0;
  // The second pass writes the dimensions, then the blocks' dimension
  // records: a block comes back ahead of the dimensions (its own record is
  // in the first pass), so in list order a drawing read would not be
  // written again as it was read.
  for (const int32_t pass : {0, 1, 2}) {
    const int32_t mode = pass == 0 ? kModeAllButDimensions : kModeDimensionsAndBlocks;
    SETTYPMOD(mode);
    int32_t cursor = list, obj = 0;
    while (result == 0 && LISNEXT(cursor, obj) != 0) {
      if (obj < 1) continue;
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      // Figures and others outside the filter's classes go in the first pass only.
      if (mode == kModeDimensionsAndBlocks && cls != 2 && cls != 3 && cls != 6) continue;
      if (pass != 0 && (cls == 6) != (pass == 2)) continue;
      if (ListOnlyFigure(cls, type)) {
        if (act > 0) result = WriteFigureAsPolygon(obj);
        continue;
      }
      result = SICHOBJ(obj);
    }
    if (result != 0) break;
  }
  if (result == 0) {
    int32_t err = 0;
    CADWRITEI(CDATEI.file, kEndTag, err);
    if (err != 0) result = -1;
  }
  RESTYPMOD();
  return result;
}

void SICHELEMLIS(const int32_t& file, const int32_t& list, int32_t& error) {
  error = kFileError;
  // The section numbers its records and points from 1 again: what the
  // sections before it wrote is not referred to.
  PKTSETTAG(0, 0);
  IDXSETTAG(-1, 0);
  CDATEI.pointCounter = 0;
  CELEM.recordCounter = 0;
  CDATEI.file = file;
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kCodeElementList, err);
  if (err != 0) return;
  if (SICHKERNDATEN(list) == 0) error = 0;
}

void SICHLIS57(const int32_t& file, const int32_t& list, int32_t& error) {
  error = kFileError;
  CDATEI.file = file;
  if (list <= 0) {
    error = 0;
    return;
  }
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kCodeSecondList, err);
  if (err != 0) return;
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (obj > 0 && SICHOBJ(obj) < 0) return;
  CADWRITEI(CDATEI.file, kEndTag, err);
  if (err == 0) error = 0;
}

void BeginElementListRead() { CDATEI.pointCounter = 0; }

void BeginPartialElementListRead() {
  CELEM.recordCounter = 0;
  CELEM.highestMapped = 0;
  CELEM.earlierElements = 0;
  CDATEI.pointCounter = 0;
  IDXSETTAG(0, 0);
  PKTSETTAG(0, 0);
}

int32_t ReadKernelDataSection(int32_t& list) {
  int32_t read = 0;
  int32_t result = kReadError;
  // A read that throws leaves the bound as it found it too.
  struct KeepBound {
    const int32_t outer = CELEM.earlierElements;
    ~KeepBound() { CELEM.earlierElements = outer; }
  } keep;
  for (;;) {
    // What the elements read so far numbered names no figure of the next.
    CELEM.earlierElements = std::max(CELEM.recordCounter, CELEM.highestMapped);
    int32_t code = 0, err = 0;
    CADREADI(CDATEI.file, code, err);
    if (err != 0) break;
    if (code == kEndTag) {
      result = 0;
      break;
    }
    int32_t obj = -1, error = kReadError;
    if (code == kCodeLine) {
      int32_t file = CDATEI.file;
      LESLIN(file, obj);
      if (obj >= 0) error = 0;
    } else {
      LESELE(code, obj, error);
    }
    if (error != 0 || obj < 0) break;
    if (obj <= 0) continue;
    read = LISPUSH(read, obj);
    int32_t dependents = 0;
    SUBOBJ(obj, dependents);
    for (int32_t cursor = dependents, sub = 0; LISNEXT(cursor, sub) != 0;)
      if (sub > 0) read = LISPUSH(read, sub);
    DELLIS(dependents);
  }
  REVLIS(read);
  if (list < 1) {
    list = read;
  } else {
    // The objects read go behind the list's last cell in one step, not
    // one walk of the list per object.
    int32_t last = list;
    for (int32_t next = LISREST(last); next > 0; next = LISREST(last)) last = next;
    LISSPLICE(last, read);
  }
  return result;
}
