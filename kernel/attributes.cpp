#include "kernel/attributes.h"

#include "kernel/dispatch.h"
#include "kernel/object_table.h"

int32_t GETATT(const int32_t& obj, const int32_t& code) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (code == 0) return type;
  const int32_t value = GETATTK(cls, type, rec, code);
  if (code == 18 && value <= 0) return obj;
  return value;
}

void PUTATT(const int32_t& obj, const int32_t& code, const int32_t& value) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (code != 0) {
    PUTATTK(cls, type, rec, code, value);
    return;
  }
  PUTOBJ(obj, cls, value, act, rec);
  // An arc's record keeps its own type field.
  if (cls == 1 && type >= 3 && type <= 5) PUTATTK(cls, type, rec, 0, value);
}

int32_t GETATT11(const int32_t& obj) { return GETATT(obj, 11); }
int32_t GETATT12(const int32_t& obj) { return GETATT(obj, 12); }
int32_t GETATT23(const int32_t& obj) { return GETATT(obj, 23); }
void PUTATT11(const int32_t& obj, const int32_t& value) { PUTATT(obj, 11, value); }
void PUTATT12(const int32_t& obj, const int32_t& value) { PUTATT(obj, 12, value); }
void PUTATT23(const int32_t& obj, const int32_t& value) { PUTATT(obj, 23, value); }
