#include "kernel/element_records.h"

namespace {

constexpr ElementRecords kNone{};
const ElementRecords* g_records = &kNone;

}  // namespace

const ElementRecords& Records() { return *g_records; }

const ElementRecords* SetElementRecords(const ElementRecords* records) {
  const ElementRecords* previous = g_records == &kNone ? nullptr : g_records;
  g_records = records ? records : &kNone;
  return previous;
}
