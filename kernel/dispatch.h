#pragma once

#include <cstdint>

#include "kernel/element_kinds.h"

// The dispatchers of the generic element operations: each receives an
// object's class and type code (and its record handle) and calls the routine
// of that kind, or answers its default when the kind has none (the kinds and
// their operations: kernel/element_kinds.h). The kind
// routines live in the element modules and the model-object classes, which
// sit above the kernel; each registers its routines here at start-up
// (RegisterKindRoutines). A kind that has an operation but whose routine is
// not registered is reported to the kernel's services (KindRoutineMissing),
// and the dispatcher answers the operation's default.

// Kind routines: every argument by reference, as the kernel passes them. A
// routine a kind does not need may stay null.
struct KindRoutines {
  void (*delRec)(int32_t& record, int32_t& scratch) = nullptr;
  void (*refFig)(int32_t& record) = nullptr;
  int32_t (*getAtt)(int32_t& record, int32_t& code) = nullptr;
  void (*putAtt)(int32_t& record, int32_t& code, int32_t& value) = nullptr;
  // Writes the element to the open drawing file (file handle passed on); 0 or -1.
  int32_t (*sich)(int32_t& obj, int32_t& record, int32_t& file) = nullptr;
  // Reads the record that follows the record-kind code; obj -1 on failure.
  void (*les)(int32_t& file, int32_t& obj) = nullptr;
  // The reader of the kind's last record code where it differs from the first.
  void (*lesLast)(int32_t& file, int32_t& obj) = nullptr;
  int32_t (*kop)(int32_t& obj, int32_t& record, int32_t& typeCode) = nullptr;
  void (*traf)(int32_t& record) = nullptr;
  void (*ers)(int32_t& obj, int32_t& record) = nullptr;
  int32_t (*testErs)(int32_t& record) = nullptr;
  void (*ers2)(int32_t& obj, int32_t& record) = nullptr;
  void (*dupRec)(int32_t& record) = nullptr;
  void (*revFig)(int32_t& record) = nullptr;
  void (*neuNr)(int32_t& record) = nullptr;
  void (*subObjLis)(int32_t& record, int32_t& list) = nullptr;
  void (*refPkt)(int32_t& record, int32_t& mode) = nullptr;
  void (*einAus)(int32_t& record, int32_t& step) = nullptr;
  // Dimension kinds: the export form as a new record (0 when none).
  void (*bemaExp)(int32_t& record, int32_t& newRecord) = nullptr;
  // Blocks: the record exchange for their contents.
  void (*bemaExpBlock)(int32_t& obj, int32_t& record, int32_t& listA, int32_t& listB) = nullptr;
  int32_t (*findFl)(int32_t& record, int32_t& value) = nullptr;
  void (*fbOp)(int32_t& record) = nullptr;
  void (*wahlTst)(int32_t& record, int32_t& result) = nullptr;
  void (*ersTestPrf)(int32_t& record, int32_t& flag) = nullptr;
  void (*flLisOp)(int32_t& record) = nullptr;
};

// Installs the routines of a kind (replacing earlier ones); the registered
// table of a kind, empty until one is installed.
void RegisterKindRoutines(ElementKind kind, const KindRoutines& routines);
const KindRoutines& RegisteredKindRoutines(ElementKind kind);
// Removes every registration (tests).
void ClearKindRoutines();

// The dispatchers.
void DELREC(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
void REFFIG(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
int32_t GETATTK(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& code);
void PUTATTK(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& code,
             const int32_t& value);
int32_t SICHELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
int32_t LESELE(const int32_t& code, int32_t& obj, int32_t& error);
int32_t KOPELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
void TRAFELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
void ERSELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
int32_t TESTERSELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
void ERSELE2(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
void DUPREC(const int32_t& objClass, const int32_t& typeCode, int32_t& record);
void REVFIGK(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
void NEUNRELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
void SUBOBJLIS(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, int32_t& list);
void REFPKTELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& mode);
void EINAUSELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& step);
void BEMAEXPELE(const int32_t& obj, const int32_t& objClass, const int32_t& typeCode, const int32_t& record,
                int32_t& listA, int32_t& listB);
int32_t FINDFLELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, const int32_t& value);
void FBOPELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
// Whether FBOPELE does anything for the class and type (their kind has the
// routine).
bool HasFbOp(int32_t objClass, int32_t typeCode);
void WAHLTSTELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, int32_t& result);
void ERSTESTPRF(const int32_t& objClass, const int32_t& typeCode, const int32_t& record, int32_t& flag);
void FLLISOPELE(const int32_t& objClass, const int32_t& typeCode, const int32_t& record);
