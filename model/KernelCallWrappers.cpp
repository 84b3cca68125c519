#include "model/KernelCallWrappers.h"

#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/export2d_writers.h"
#include "kernel/list_walkers.h"
#include "kernel/module_line.h"
#include "kernel/kernel_state.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "model/AoDach.h"
#include "model/AoFlaeche.h"
#include "model/AoPoly.h"
#include "store/FontNumbers.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

void CadWriteElementNumber(CadFile& file, int32_t obj) {
  ++CELEM.recordCounter;
  file.WriteInt(CELEM.recordCounter);
  if (obj > 0) IdxMemSetTag(obj, CELEM.recordCounter);
}

int32_t CadReadElementNumber(CadFile& file, int32_t& isNew) {
  const int32_t n = file.ReadInt();
  isNew = n > CELEM.recordCounter ? 1 : 0;
  if (isNew) CELEM.recordCounter = n;
  return n;
}

void CadSkipPunkt3D(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n <= CDATEI.pointCounter) return;
  CDATEI.pointCounter = n;
  double xyz[3];
  file.ReadDoubles(xyz, 3);
}

namespace {

[[noreturn]] void Fail() { throw BinFile::Error{1, 0, 0}; }

// The stream as the kernel's current drawing file for the length of a call:
// the kernel's readers read CDATEI.file.
class CurrentKernelFile {
 public:
  explicit CurrentKernelFile(CadFile& file) : m_previous(CDATEI.file) {
    if (CadFileFromHandle(CDATEI.file) == &file) return;
    m_own = CadFileAttach(&file);
    CDATEI.file = m_own;
  }
  ~CurrentKernelFile() {
    if (m_own == 0) return;
    CadFileDetach(m_own);
    CDATEI.file = m_previous;
  }
  CurrentKernelFile(const CurrentKernelFile&) = delete;
  CurrentKernelFile& operator=(const CurrentKernelFile&) = delete;
  int32_t Handle() const { return CDATEI.file; }

 private:
  int32_t m_previous;
  int32_t m_own = 0;
};

}  // namespace

int32_t KernelPutPoly(int32_t layer, int32_t figureList, int16_t second) {
  int32_t obj = 0;
  const int32_t view = second, extra = 0;
  PUTPOLY(obj, layer, figureList, view, extra);
  return obj;
}

int32_t KernelPutArea(int32_t figureList) {
  int32_t obj = 0;
  const int32_t type = 3, material = 0;
  PUTFLCH(type, figureList, material, obj);
  return obj;
}

void KernelAreaFigures(int32_t areas, int32_t& figures) {
  figures = 0;
  figures = FLCHFIGLIS(areas);
}

int32_t KernelPutEFl(int32_t a, int32_t b, int32_t c, int32_t d) {
  int32_t record = 0;
  const int32_t dependents = 0, number = 0;
  PUTEFL(record, a, b, c, d, dependents, number);
  return record;
}

int32_t KernelNewObj(int32_t objClass, int32_t typeCode, int8_t flags, int32_t record) {
  int32_t obj = 0;
  const int32_t activity = flags;
  NEWOBJ(obj, objClass, typeCode, activity, record);
  return obj;
}

void KernelRefObj(int32_t obj) { REFOBJ(obj); }
void KernelPktRef(int32_t point) { PKTREF(point); }
void KernelPktLoes(int32_t point) { PKTLOES(point); }

int32_t KernelPutText(const char16_t* text) {
  if (!text) return 0;
  int32_t handle = 0;
  MemPutWString(handle, text);
  return handle;
}

void KernelPktGet(int32_t point, double xyz[3]) { PKTGET(point, xyz[0], xyz[1], xyz[2]); }

void CadWriteBlob(CadFile& file, int32_t blob) {
  int32_t err = 0;
  MEMWRITEB(blob, file, err);
  if (err != 0) Fail();
}

int32_t CadReadBlob(CadFile& file) {
  const int32_t blob = MEMREADB(file);
  if (blob < 0) Fail();
  return blob;
}

int32_t CadReadFontNr(CadFile& file) { return MapFontNrCp(file.ReadInt()); }

int32_t CadReadPunkt3D() {
  int32_t n = 0;
  if (PKTLESEN(n) <= 0) Fail();
  return n;
}

int32_t CadReadPunkt3DOpt() {
  int32_t n = 0;
  if (PKTLESEN0(n) < 0) Fail();
  return n;
}

int32_t CadReadInt(CadFile& file) { return file.ReadInt(); }

int64_t CadSkipBlock(CadFile& file) {
  const int32_t n = file.ReadInt();
  const int64_t at = file.Tell();
  return n > 0 ? file.Seek(at + n) : at;
}

int32_t CadReadIntOrZero(CadFile& file) {
  const CurrentKernelFile current(file);
  int32_t value = 0, error = 0;
  CADREADENR(current.Handle(), value, error);
  if (error != 0) Fail();
  return value;
}

int32_t KernelReadObjects(CadFile& file) {
  const CurrentKernelFile current(file);
  int32_t list = 0;
  try {
    for (;;) {
      const int32_t code = file.ReadInt();
      if (code == kEndTag) {
        REVLIS(list);
        return list;
      }
      int32_t obj = 0;
      if (code == kCodeLine) {
        int32_t handle = current.Handle();
        LESLIN(handle, obj);
      } else if (code == kCodeArc4P || code == kCodePoint || code == kCodeText) {
        Records().readFigure(code, obj);
      } else {
        Fail();
      }
      if (obj > 0) list = LISPUSH(list, obj);
    }
  } catch (const BinFile::Error&) {
    // The objects made stay; only the list of them goes.
    DELLIS(list);
    throw;
  }
}

void CadWriteExportAttribs(CadFile&, int32_t kind, int32_t layer, int32_t pen, int32_t lineType) {
  int32_t status = 0;
  ZNGATTRIB(kind, layer, pen, lineType, status);
  if (status > 0) Fail();
}

void CadWriteExportPosition(CadFile&, double x, double y, int32_t value, int32_t relative) {
  int32_t error = 0;
  EXPPOSSCHREIB(x, y, value, relative, error);
  if (error > 0) Fail();
}

void CadWriteFigureList(CadFile&, int32_t list) {
  if (SICHFIGREC(list) != 0) Fail();
}
