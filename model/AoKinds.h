#pragma once

#include <cstdint>
#include <span>

// The table of all model-object kinds: object class and type codes, record
// size (header words included; part of the stored format), the position of
// the kind's typed visit among the visitors' typed visits, the object code of
// its records in the 3D drawing file and the pair of integers its Write
// emits first.
struct AoKindInfo {
  const char* name;   // class name without "Ao::"
  int8_t objClass;
  int8_t typeFirst;   // class 5: every type code
  int8_t typeLast;
  int16_t recordSize;
  int8_t visit;
  int8_t fileCode;      // 0: no code; for VBlock the code of type 22
  int8_t fileCodeLast;  // VBlock: the code of type 23; else as fileCode
  int8_t write1;        // 0: Write stays the default; -1: the kind's own Write
  int8_t write2;
};

inline constexpr int kAoWriteOwn = -1;

std::span<const AoKindInfo> AoKinds();
// The kind of (class, type code); null outside the table. Class 5 takes
// every type code.
const AoKindInfo* FindAoKind(int32_t objClass, int32_t typeCode);
// The record size of a kind, 0 outside the table.
int32_t AoRecordSize(int32_t objClass, int32_t typeCode);
// The object code of a kind's records in the 3D drawing file, 0 for none.
int32_t AoFileCode(int32_t objClass, int32_t typeCode);
