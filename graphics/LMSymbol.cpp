#include "graphics/LMSymbol.h"

#include "graphics/TextStyle.h"

#include <cstring>
#include <new>

GraphikOutput::LMSymbol::LMSymbol(int32_t size) {
  if (size <= 0) return;
  m_program.reset(new (std::nothrow) uint8_t[static_cast<std::size_t>(size)]);
  if (m_program) m_size = size;
}

// ---- the program buffer

namespace {

struct ProgramCursor {
  uint8_t internal[kLMProgramCapacity];
  uint8_t* array = internal;
  int32_t limit = kLMProgramCapacity;
  int32_t position = 0;
};

ProgramCursor& Cursor() {
  static ProgramCursor cursor;
  return cursor;
}

[[noreturn]] void Fail(int32_t code) { throw GraphikOutput::LMFehler{0, code}; }

// A part of k bytes fits while it ends before the internal size.
void Put(const void* data, int32_t k) {
  ProgramCursor& c = Cursor();
  if (c.position + k >= kLMProgramCapacity) Fail(-12);
  std::memcpy(c.array + c.position, data, static_cast<std::size_t>(k));
  c.position += k;
}

void PutDouble(double v) { Put(&v, 8); }

void Get(void* out, int32_t k, int32_t code) {
  ProgramCursor& c = Cursor();
  if (c.position + k > c.limit) Fail(code);
  std::memcpy(out, c.array + c.position, static_cast<std::size_t>(k));
  c.position += k;
}

}  // namespace

void LMProgramReset(uint8_t* array, int32_t size) {
  ProgramCursor& c = Cursor();
  c.position = 0;
  if (array) {
    c.array = array;
    c.limit = size;
  } else {
    c.array = c.internal;
    c.limit = kLMProgramCapacity;
  }
}

int32_t LMProgramPutByte(int32_t b) {
  const uint8_t v = static_cast<uint8_t>(b);
  Put(&v, 1);
  return v;
}

void LMProgramPutPoint(const double p[2]) {
  PutDouble(p[0]);
  PutDouble(p[1]);
}

void LMProgramPutLine(const double a[2], const double b[2]) {
  LMProgramPutByte(1);
  LMProgramPutPoint(a);
  LMProgramPutPoint(b);
}

void LMProgramPutCircle(const double c[2], const double* r) {
  LMProgramPutByte(5);
  LMProgramPutPoint(c);
  PutDouble(*r);
}

void LMProgramPutArc(const double c[2], const double s[2], const double e[2]) {
  LMProgramPutByte(3);
  LMProgramPutPoint(c);
  LMProgramPutPoint(s);
  LMProgramPutPoint(e);
}

void LMProgramPutArcCw(const double c[2], const double s[2], const double e[2]) {
  LMProgramPutByte(4);
  LMProgramPutPoint(c);
  LMProgramPutPoint(s);
  LMProgramPutPoint(e);
}

void LMProgramPutLineTo(const double q[2]) {
  LMProgramPutByte(1);
  LMProgramPutPoint(q);
}

void LMProgramPutArcTo(const double e[2], const double c[2]) {
  LMProgramPutByte(3);
  LMProgramPutPoint(e);
  LMProgramPutPoint(c);
}

void LMProgramPutArcCwTo(const double e[2], const double c[2]) {
  LMProgramPutByte(4);
  LMProgramPutPoint(e);
  LMProgramPutPoint(c);
}

int32_t LMProgramPutText(const double p[2], const double u[2], const double v[2], int32_t positionCode,
                         int32_t flags, double height, int32_t font, const int16_t* chars, int32_t n) {
  LMProgramPutByte(12);
  LMProgramPutPoint(p);
  LMProgramPutPoint(u);
  LMProgramPutPoint(v);
  LMProgramPutByte(positionCode);
  LMProgramPutByte(flags);
  PutDouble(height);
  LMProgramPutByte(n);
  for (int32_t i = 0; i < n; ++i) Put(&chars[i], 2);
  const int16_t f = static_cast<int16_t>(font);
  Put(&f, 2);
  return font;
}

int32_t LMProgramGetByte() {
  uint8_t v = 0;
  Get(&v, 1, -11);
  return v;
}

double LMProgramGetDouble() {
  double v = 0;
  Get(&v, 8, -12);
  return v;
}

void LMProgramGetPoint(double p[2]) {
  p[0] = LMProgramGetDouble();
  p[1] = LMProgramGetDouble();
}

int32_t LMProgramGetShort() {
  int16_t v = 0;
  Get(&v, 2, -12);
  return v;
}

int32_t LMProgramGetSize() { return Cursor().position; }

void LMProgramCopyTo(uint8_t* dest) {
  const ProgramCursor& c = Cursor();
  std::memcpy(dest, c.array, static_cast<std::size_t>(c.position));
}

// ---- the player

namespace {

// The player's state: nested playing is not foreseen.
struct Player {
  Trafo2D placement;
  double scale = 1.0;
  bool inArea = false;
  double current[2] = {0, 0};
};

Player& Play() {
  static Player player;
  return player;
}

void ReadPlaced(double p[2]) {
  LMProgramGetPoint(p);
  Play().placement.ApplyXY(p[0], p[1]);
}

void SetCurrent(const double p[2]) {
  Play().current[0] = p[0];
  Play().current[1] = p[1];
}

void PlayCircle(GraphikOutput* out) {
  double c[2];
  LMProgramGetPoint(c);
  const double r = LMProgramGetDouble() * Play().scale;
  Play().placement.ApplyXY(c[0], c[1]);
  if (Play().inArea)
    out->AddPolygonCircle(c, r);
  else
    out->DrawCircle(c[0], c[1], r);
}

void PlayText(GraphikOutput* out) {
  const Trafo2D& t = Play().placement;
  double p[2], u[2], v[2];
  LMProgramGetPoint(p);
  LMProgramGetPoint(u);
  LMProgramGetPoint(v);
  // The axes are placed as points and made relative again.
  u[0] += p[0];
  u[1] += p[1];
  v[0] += p[0];
  v[1] += p[1];
  t.ApplyXY(p[0], p[1]);
  t.ApplyXY(u[0], u[1]);
  t.ApplyXY(v[0], v[1]);
  const int32_t position = LMProgramGetByte();
  const int32_t flags = LMProgramGetByte();
  const double height = LMProgramGetDouble();
  const int32_t n = LMProgramGetByte();
  char16_t text[256];
  for (int32_t i = 0; i < n; ++i) text[i] = static_cast<char16_t>(LMProgramGetShort());
  text[n] = 0;
  const int32_t font = LMProgramGetShort();
  out->SetTextFont(font);
  out->SetTextAlign(TextAlignFromPosition(position));
  out->SetTextFlags(flags);
  out->SetTextAxes(Vektor2(u[0] - p[0], u[1] - p[1]), Vektor2(v[0] - p[0], v[1] - p[1]), height);
  out->DrawText(p[0], p[1], n, text);
}

void PlayArea(GraphikOutput* out) {
  Play().inArea = true;
  out->BeginPolygon();
  for (int32_t op = LMProgramGetByte(); op != 0; op = LMProgramGetByte()) {
    if (op == 10) {
      LMDrawPath(out);
    } else if (op == 5) {
      PlayCircle(out);
    } else if (op == 4) {
      double e[2], c[2];
      ReadPlaced(e);
      ReadPlaced(c);
      out->AddPolygonArcCw(c, Play().current, e);
      SetCurrent(e);
    }
  }
  out->FillPolygon(0);
  Play().inArea = false;
}

}  // namespace

void LMDrawPath(GraphikOutput* out) {
  const bool area = Play().inArea;
  double p0[2];
  ReadPlaced(p0);
  SetCurrent(p0);
  if (area) out->AddPolygonPoint(p0);
  for (;;) {
    const int32_t step = LMProgramGetByte();
    double* current = Play().current;
    if (step == 0) {
      if (area) out->EndContour();
      return;
    }
    if (step == 1) {
      double q[2];
      ReadPlaced(q);
      if (area)
        out->AddPolygonPoint(q);
      else
        out->DrawLine(current[0], current[1], q[0], q[1]);
      SetCurrent(q);
    } else if (step == 3 || step == 4) {
      double e[2], c[2];
      ReadPlaced(e);
      ReadPlaced(c);
      if (area && step == 3)
        out->AddPolygonArcCcw(c, current, e);
      else if (area)
        out->AddPolygonArcCw(c, current, e);
      else if (step == 3)
        out->DrawArcCcw(c[0], c[1], current[0], current[1], e[0], e[1]);
      else
        out->DrawArcCcw(c[0], c[1], e[0], e[1], current[0], current[1]);
      SetCurrent(e);
    }
  }
}

void GraphikOutput::LMSymbol::Draw(GraphikOutput* out, const Trafo2D* placement, const double* scale) {
  if (!out || !m_program) return;
  Player& player = Play();
  player.placement = placement ? *placement : Trafo2D();
  player.scale = scale ? *scale : 1.0;
  player.inArea = false;
  LMProgramReset(m_program.get(), m_size);
  try {
    for (;;) {
      const int32_t op = LMProgramGetByte();
      if (op == 1) {
        double a[2], b[2];
        ReadPlaced(a);
        ReadPlaced(b);
        out->DrawLine(a[0], a[1], b[0], b[1]);
      } else if (op == 3 || op == 4) {
        double c[2], s[2], e[2];
        ReadPlaced(c);
        ReadPlaced(s);
        ReadPlaced(e);
        if (op == 3)
          out->DrawArcCcw(c[0], c[1], s[0], s[1], e[0], e[1]);
        else
          out->DrawArcCcw(c[0], c[1], e[0], e[1], s[0], s[1]);
      } else if (op == 5) {
        PlayCircle(out);
      } else if (op == 10) {
        LMDrawPath(out);
      } else if (op == 11) {
        PlayArea(out);
      } else if (op == 12) {
        PlayText(out);
      } else {
        break;
      }
    }
  } catch (const GraphikOutput::LMFehler&) {
    // A program that runs past its end (only a damaged one does) stops there.
    player.inArea = false;
  }
}
