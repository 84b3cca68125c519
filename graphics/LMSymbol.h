#pragma once

#include "graphics/GraphikOutput.h"

#include <cstdint>
#include <memory>
#include <utility>

// The small drawings that a line pattern places along a line: each is a
// reference-counted symbol holding a compact drawing program (opcodes with
// their operands, in the symbol's own coordinates: x along the line, y to
// its left, the origin at the symbol's place on the line).
//
// Program commands (points are two doubles, lengths one double, all
// little-endian without padding):
//   0                  end of the program
//   1  a b             line
//   3  c s e           counter-clockwise arc about c from s to e
//   4  c s e           clockwise arc
//   5  c r             circle
//   10 p0 steps 0      path; steps 1 q (line to), 3 e c (counter-clockwise
//                      arc to e about c), 4 e c (clockwise arc to)
//   11 items 0         filled area of paths (10 ...), circles (5 c r) and
//                      clockwise arc steps (4 e c)
//   12 p u v pos flags height n chars[n] font   text (int16 characters and
//                      font number; u and v are the axes relative to p)
// Any other byte at command level ends the program.

// Base of reference-counted objects: holders take and give back uses; the
// last use given back destroys the object.
class SmartPtrRefCount {
 public:
  SmartPtrRefCount() = default;
  SmartPtrRefCount(const SmartPtrRefCount&) = delete;
  SmartPtrRefCount& operator=(const SmartPtrRefCount&) = delete;
  virtual ~SmartPtrRefCount() = default;

  void AddRef() { ++m_refCount; }
  void Release() {
    if (--m_refCount <= 0) delete this;
  }
  int32_t RefCount() const { return m_refCount; }

 private:
  int32_t m_refCount = 0;
};

// A holder of one use of a reference-counted object.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  explicit RefPtr(T* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
  RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  RefPtr& operator=(const RefPtr& o) {
    RefPtr(o).Swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    RefPtr(std::move(o)).Swap(*this);
    return *this;
  }
  ~RefPtr() {
    if (m_p) m_p->Release();
  }
  void Reset() { RefPtr().Swap(*this); }
  void Swap(RefPtr& o) noexcept { std::swap(m_p, o.m_p); }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};

// The fault of symbol program code: (0, code).
struct GraphikOutput::LMFehler {
  int32_t zero = 0;
  int32_t code = 0;
};

class GraphikOutput::LMSymbol : public SmartPtrRefCount {
 public:
  // A program of size bytes; none for a size not above 0 or when the bytes
  // cannot be had.
  explicit LMSymbol(int32_t size);

  int32_t Size() const { return m_size; }
  uint8_t* Program() { return m_program.get(); }
  const uint8_t* Program() const { return m_program.get(); }

  // Plays the program through the output with the placement (which carries
  // the scale; radii are scaled by the scale given).
  void Draw(GraphikOutput* out, const Trafo2D* placement, const double* scale);

  // Half-extents along and across the line (LMSymbolExtent).
  double extentX = 0.0;
  double extentY = 0.0;

 private:
  std::unique_ptr<uint8_t[]> m_program;
  int32_t m_size = 0;
};

using LMSymbolRef = RefPtr<GraphikOutput::LMSymbol>;

// The program buffer: one global cursor over a caller's program (reading)
// or over the internal buffer of 16000 bytes (building). Writing is bounded
// by the internal size (a built program holds at most 15999 bytes), reading
// by the limit; both throw GraphikOutput::LMFehler (-11 a command byte past
// the limit, -12 an operand past it or a write that does not fit).
inline constexpr int32_t kLMProgramCapacity = 16000;
void LMProgramReset(uint8_t* array, int32_t size);
int32_t LMProgramPutByte(int32_t b);
void LMProgramPutPoint(const double p[2]);
void LMProgramPutLine(const double a[2], const double b[2]);
void LMProgramPutCircle(const double c[2], const double* r);
void LMProgramPutArc(const double c[2], const double s[2], const double e[2]);
void LMProgramPutArcCw(const double c[2], const double s[2], const double e[2]);
void LMProgramPutLineTo(const double q[2]);
void LMProgramPutArcTo(const double e[2], const double c[2]);
void LMProgramPutArcCwTo(const double e[2], const double c[2]);
int32_t LMProgramPutText(const double p[2], const double u[2], const double v[2], int32_t positionCode,
                         int32_t flags, double height, int32_t font, const int16_t* chars, int32_t n);
int32_t LMProgramGetByte();
double LMProgramGetDouble();
void LMProgramGetPoint(double p[2]);
int32_t LMProgramGetShort();
int32_t LMProgramGetSize();
void LMProgramCopyTo(uint8_t* dest);
// Plays one path (the operands of opcode 10) from the cursor.
void LMDrawPath(GraphikOutput* out);
