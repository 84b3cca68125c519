#pragma once

#include <cstdint>
#include <type_traits>

#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "model/AObj.h"
#include "store/MemMem.h"

// The pattern of the kernel-callable accessors: the kernel reaches model
// objects only through routines of the kinds (GET<kind>, PUT<kind>,
// DEL<kind>, GET<kind>PAR, SET<kind>PAR), which build a temporary object on
// the stack, load it by record handle, use it and drop it. These templates
// are the shared bodies; a kind supplies
//   int32_t GetPar(int32_t code)              -1 for a code it does not have
//   bool SetPar(int32_t code, int32_t value)  false (nothing changed) for such a code
// and its class and type code, and writes its GET/PUT routines on them.
namespace Ao {

// A temporary object of a kind loaded from a record by handle (object
// number and type word of the reference 0), with the reference it needs.
template <class Kind>
struct ByHandle {
  explicit ByHandle(int32_t handle) : reference(ObjRef::ForRecord(handle)) { object.Load(&reference); }
  ByHandle(const ByHandle&) = delete;
  ByHandle& operator=(const ByHandle&) = delete;
  // Writes the object back over its record.
  void Rewrite() { object.Update(); }
  ObjRef reference;
  Kind object;
};

// A parameter record (a hatch's, a macro's) loaded by its handle alone.
template <class Kind>
struct ParByHandle {
  explicit ParByHandle(int32_t h) : handle(h), object(&handle) {}
  ParByHandle(const ParByHandle&) = delete;
  ParByHandle& operator=(const ParByHandle&) = delete;
  void Rewrite() { object.Update(&handle); }
  int32_t handle;
  Kind object;
};

// The same by object number (the reference filled from the object table).
template <class Kind>
struct ByObject {
  ByObject(int32_t obj, int32_t extra = 0) : reference(obj, extra) { object.Load(&reference); }
  ByObject(const ByObject&) = delete;
  ByObject& operator=(const ByObject&) = delete;
  ObjRef reference;
  Kind object;
};

template <class Kind>
int32_t GetPar(int32_t handle, int32_t code) {
  ByHandle<Kind> k(handle);
  return k.object.GetPar(code);
}

// Sets one field and rewrites the record; an unknown code leaves it byte for byte.
template <class Kind>
void SetPar(int32_t handle, int32_t code, int32_t value) {
  ByHandle<Kind> k(handle);
  if (k.object.SetPar(code, value)) k.object.Update();
}

// Stores the object as a new record and enters it in the object table with
// activity 1; the new object number goes to obj and is returned.
template <class Kind>
int32_t PutObject(Kind& object, int32_t objClass, int32_t typeCode, int32_t& obj) {
  const int32_t record = object.Store();
  NEWOBJ(obj, objClass, typeCode, 1, record);
  return obj;
}

// A kind's accessor field order, written once for its GET, PUT and update
// routines: the kernel's arguments match the fields one for one, in order,
// and each value goes in with its field's own type (layers and codes are
// int16). A creator that numbers its element passes NEUELEMNR(number).
template <class Kind, auto... Members>
struct Fields {
  // Parameter records are opened by handle alone, element records through a reference.
  using Opened = std::conditional_t<std::is_constructible_v<Kind, int32_t*>, ParByHandle<Kind>, ByHandle<Kind>>;

  // The same order with fields after it that only the reader hands out.
  template <auto... More>
  using And = Fields<Kind, Members..., More...>;

  template <class... Out>
  static void Get(int32_t record, Out&... out) {
    static_assert(sizeof...(Out) == sizeof...(Members));
    const Opened k(record);
    ((out = k.object.*Members), ...);
  }
  // Stores a new record of the values; its handle goes to record and is returned.
  template <class... In>
  static int32_t Put(int32_t& record, const In&... in) {
    Kind object;
    SetAll(object, in...);
    record = object.Store();
    return record;
  }
  // The same entered in the object table under the kind's class and the
  // type code given, with activity 1 (PutObject); the object number.
  template <class... In>
  static int32_t NewObject(int32_t& obj, int32_t typeCode, const In&... in) {
    Kind object;
    SetAll(object, in...);
    return PutObject(object, Kind::kObjClass, typeCode, obj);
  }
  // Sets the fields of the stored record and rewrites it; the others stay.
  template <class... In>
  static void Update(int32_t record, const In&... in) {
    Opened k(record);
    SetAll(k.object, in...);
    k.Rewrite();
  }

 private:
  template <class... In>
  static void SetAll(Kind& object, const In&... in) {
    static_assert(sizeof...(In) == sizeof...(Members));
    ((object.*Members = static_cast<std::remove_reference_t<decltype(object.*Members)>>(in)), ...);
  }
};

// Loads the record, frees what it owns and the record, and clears the handle.
template <class Kind>
void DelRecord(int32_t& handle) {
  if (handle > 0) {
    ByHandle<Kind> k(handle);
    k.object.Delete();
  }
  handle = 0;
}

// Deletes a figure record for one of its holders: the figure gives up that
// hold and is freed when no holder is left. kept 1 when it stays; 1 when freed.
template <class Kind>
int32_t DelFigure(int32_t handle, int32_t& kept) {
  ByHandle<Kind> k(handle);
  const int32_t freed = k.object.Delete();
  kept = freed ? 0 : 1;
  return freed;
}

// Kind routines for the kernel's dispatchers (RegisterKindRoutines).
template <class Kind>
int32_t GetAttRoutine(int32_t& record, int32_t& code) {
  return GetPar<Kind>(record, code);
}
template <class Kind>
void PutAttRoutine(int32_t& record, int32_t& code, int32_t& value) {
  SetPar<Kind>(record, code, value);
}
template <class Kind>
void DelRecRoutine(int32_t& record, int32_t&) {
  int32_t handle = record;
  DelRecord<Kind>(handle);
}

// The record routines that the stored kinds register alike: deleting the
// record, reading and writing an attribute code.
template <class Kind>
void AddRecordRoutines(KindRoutines& r) {
  r.delRec = DelRecRoutine<Kind>;
  r.getAtt = GetAttRoutine<Kind>;
  r.putAtt = PutAttRoutine<Kind>;
}

}  // namespace Ao
