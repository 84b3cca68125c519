#include "graphics/LinienMuster.h"

#include "geom/Box.h"
#include "graphics/CadFont.h"
#include "graphics/CadFont2D.h"
#include "graphics/TextStyle.h"
#include "platform/codepage.h"
#include "store/BinFile.h"

#include <algorithm>
#include <cmath>
#include <string>

// ---- the record

void GraphikOutput::LinienMuster::Clear() {
  for (int i = 0; i < elementCount && i < kMaxElements; ++i)
    if (elements[i].kind == 2 || elements[i].kind == 3) elements[i].symbol.Reset();
  elementCount = 0;
  period = 0.0;
  extraValue = 0.0;
}

GraphikOutput::LinienMuster& GraphikOutput::LinienMuster::Assign(const LinienMuster& other) {
  if (&other == this) return *this;
  Clear();
  elementCount = other.elementCount;
  period = other.period;
  extraValue = other.extraValue;
  for (int i = 0; i < kMaxElements; ++i) {
    elements[i].kind = other.elements[i].kind;
    elements[i].value = other.elements[i].value;
    elements[i].symbol = other.elements[i].symbol;
  }
  continuous = other.continuous;
  return *this;
}

int GraphikOutput::LinienMuster::MaxSymbolExtent(double* maxX, double* maxY) const {
  double x = 0.0, y = 0.0;
  if (maxX) *maxX = 0.0;
  if (maxY) *maxY = 0.0;
  if (continuous) return continuous;
  for (int i = 0; i < elementCount && i < kMaxElements; ++i) {
    const PatternElement& e = elements[i];
    if ((e.kind != 2 && e.kind != 3) || !e.symbol) continue;
    x = std::max(x, e.symbol->extentX);
    y = std::max(y, e.symbol->extentY);
  }
  if (maxX) *maxX = x;
  if (maxY) *maxY = y;
  return elementCount;
}

// ---- the stream form

namespace {

void WritePoint(BinFile& file) {
  double p[2];
  LMProgramGetPoint(p);
  file.WriteDouble(p[0]);
  file.WriteDouble(p[1]);
}

void WritePoints(BinFile& file, int n) {
  for (int i = 0; i < n; ++i) WritePoint(file);
}

void WritePath(BinFile& file) {
  WritePoint(file);
  for (;;) {
    const int32_t step = LMProgramGetByte();
    if (step == 1) {
      file.WriteByte(1);
      WritePoint(file);
    } else if (step == 3 || step == 4) {
      file.WriteByte(step);
      WritePoints(file, 2);
    } else {
      // The end of the path (a built program holds no other step).
      file.WriteByte(0);
      return;
    }
  }
}

void WriteText(BinFile& file, const LMFontWriter& writeFont) {
  WritePoints(file, 3);
  file.WriteByte(LMProgramGetByte());
  file.WriteByte(LMProgramGetByte());
  file.WriteDouble(LMProgramGetDouble());
  const int32_t n = LMProgramGetByte();
  file.WriteByte(n);
  char16_t chars[256];
  for (int32_t i = 0; i < n; ++i) chars[i] = static_cast<char16_t>(LMProgramGetShort());
  file.WriteWChars(chars, n);
  const int32_t font = LMProgramGetShort();
  if (writeFont) writeFont(file, font);
}

[[noreturn]] void Fault(int32_t code) { throw GraphikOutput::LMFehler{0, code}; }

// A number that is not finite makes the record unreadable.
double ReadDouble(BinFile& s) {
  const double v = s.ReadDouble();
  if (!std::isfinite(v)) Fault(-14);
  return v;
}

void ReadPoint(BinFile& s, double p[2]) {
  p[0] = ReadDouble(s);
  p[1] = ReadDouble(s);
}

void ReadPath(BinFile& s) {
  double p[2], q[2];
  ReadPoint(s, p);
  LMProgramPutByte(10);
  LMProgramPutPoint(p);
  for (;;) {
    const int step = s.ReadByte();
    switch (step) {
      case 0:
        LMProgramPutByte(0);
        return;
      case 1:
        ReadPoint(s, p);
        LMProgramPutLineTo(p);
        break;
      case 3:
        ReadPoint(s, p);
        ReadPoint(s, q);
        LMProgramPutArcTo(p, q);
        break;
      case 4:
        ReadPoint(s, p);
        ReadPoint(s, q);
        LMProgramPutArcCwTo(p, q);
        break;
      default:
        Fault(-16);
    }
  }
}

void ReadText(BinFile& s, const LMFontReader& readFont, int32_t textType) {
  double p[2], u[2], v[2];
  ReadPoint(s, p);
  ReadPoint(s, u);
  ReadPoint(s, v);
  const int32_t position = s.ReadByte();
  const int32_t flags = s.ReadByte();
  const double spacing = ReadDouble(s);
  const int32_t n = s.ReadByte();
  if (n == 0) Fault(-30);
  std::u16string text;
  std::string bytes;
  if (textType == 1 || textType == 2) {
    bytes.resize(static_cast<std::size_t>(n));
    s.ReadBytes(bytes.data(), n);
    if (textType == 1) OemTextToAnsi(bytes.data(), n);
  } else if (textType == 3) {
    text.resize(static_cast<std::size_t>(n));
    s.ReadWChars(text.data(), n);
  } else {
    Fault(-31);
  }
  int32_t charset = 0;
  const int32_t font = readFont ? readFont(s, charset) : 1;
  if (textType != 3) text = tirk::platform::BytesToUtf16(bytes, CadFontCharsetToCodePage(charset));
  if (text.empty()) Fault(-30);
  const int32_t count = static_cast<int32_t>(std::min<std::size_t>(text.size(), 255));
  int16_t chars[255];
  for (int32_t i = 0; i < count; ++i) chars[i] = static_cast<int16_t>(text[static_cast<std::size_t>(i)]);
  LMProgramPutText(p, u, v, position, flags, spacing, font, chars, count);
}

void GrowBox(Box& box, double x, double y) {
  box.xmin = std::min(box.xmin, x);
  box.ymin = std::min(box.ymin, y);
  box.xmax = std::max(box.xmax, x);
  box.ymax = std::max(box.ymax, y);
}

void GrowArc(Box& box, const double c[2], const double from[2], const double to[2]) {
  Box arc;
  ArcBox2D(arc, Vektor2(c[0], c[1]), Vektor2(from[0], from[1]), Vektor2(to[0], to[1]));
  if (arc.IsEmpty()) return;
  GrowBox(box, arc.xmin, arc.ymin);
  GrowBox(box, arc.xmax, arc.ymax);
}

void ExtentOfPath(Box& box) {
  double current[2], e[2], c[2];
  LMProgramGetPoint(current);
  GrowBox(box, current[0], current[1]);
  for (;;) {
    const int32_t step = LMProgramGetByte();
    if (step == 0) return;
    if (step == 1) {
      LMProgramGetPoint(e);
    } else if (step == 3 || step == 4) {
      LMProgramGetPoint(e);
      LMProgramGetPoint(c);
      if (step == 3)
        GrowArc(box, c, current, e);
      else
        GrowArc(box, c, e, current);
    } else {
      continue;
    }
    GrowBox(box, e[0], e[1]);
    current[0] = e[0];
    current[1] = e[1];
  }
}

void ExtentOfCircle(Box& box) {
  double c[2];
  LMProgramGetPoint(c);
  const double r = LMProgramGetDouble();
  GrowBox(box, c[0] - r, c[1] - r);
  GrowBox(box, c[0] + r, c[1] + r);
}

void ExtentOfText(Box& box) {
  double p[2], u[2], v[2];
  LMProgramGetPoint(p);
  LMProgramGetPoint(u);
  LMProgramGetPoint(v);
  TextStyle style;
  style.SetAlign(TextAlignFromPosition(LMProgramGetByte()));
  style.SetFlags(LMProgramGetByte());
  const double spacing = LMProgramGetDouble();
  const int32_t n = LMProgramGetByte();
  char16_t text[256];
  for (int32_t i = 0; i < n; ++i) text[i] = static_cast<char16_t>(LMProgramGetShort());
  text[n] = 0;
  style.SetFont(LMProgramGetShort());
  style.SetAxes(Vektor2(u[0], u[1]), Vektor2(v[0], v[1]), spacing);
  Vektor2 caps[4], extended[4];
  TextLayout(Vektor2(p[0], p[1]), n, text, style, caps, extended);
  for (const Vektor2& corner : extended) GrowBox(box, corner.x, corner.y);
}

// Walks a program record by record, calling the texts' fonts back.
void ForEachTextFont(const GraphikOutput::LMSymbol& symbol, const std::function<void(int32_t)>& fn) {
  LMProgramReset(const_cast<uint8_t*>(symbol.Program()), symbol.Size());
  double skip[2];
  auto skipPath = [&] {
    LMProgramGetPoint(skip);
    for (int32_t step = LMProgramGetByte(); step != 0; step = LMProgramGetByte()) {
      if (step == 1) LMProgramGetPoint(skip);
      if (step == 3 || step == 4) {
        LMProgramGetPoint(skip);
        LMProgramGetPoint(skip);
      }
    }
  };
  for (;;) {
    const int32_t op = LMProgramGetByte();
    if (op == 1) {
      LMProgramGetPoint(skip);
      LMProgramGetPoint(skip);
    } else if (op == 3 || op == 4) {
      for (int i = 0; i < 3; ++i) LMProgramGetPoint(skip);
    } else if (op == 5) {
      LMProgramGetPoint(skip);
      LMProgramGetDouble();
    } else if (op == 10) {
      skipPath();
    } else if (op == 11) {
      for (int32_t item = LMProgramGetByte(); item != 0; item = LMProgramGetByte()) {
        if (item == 10) skipPath();
        if (item == 5) {
          LMProgramGetPoint(skip);
          LMProgramGetDouble();
        }
        if (item == 4) {
          LMProgramGetPoint(skip);
          LMProgramGetPoint(skip);
        }
      }
    } else if (op == 12) {
      for (int i = 0; i < 3; ++i) LMProgramGetPoint(skip);
      LMProgramGetByte();
      LMProgramGetByte();
      LMProgramGetDouble();
      const int32_t n = LMProgramGetByte();
      for (int32_t i = 0; i < n; ++i) LMProgramGetShort();
      fn(LMProgramGetShort());
    } else {
      return;
    }
  }
}

}  // namespace

void LMSymbolWrite(const GraphikOutput::LMSymbol& symbol, BinFile& file, const LMFontWriter& writeFont) {
  LMProgramReset(const_cast<uint8_t*>(symbol.Program()), symbol.Size());
  try {
    for (;;) {
      const int32_t op = symbol.Program() ? LMProgramGetByte() : 0;
      switch (op) {
        case 1:
          file.WriteByte(op);
          WritePoints(file, 2);
          break;
        case 3:
        case 4:
          file.WriteByte(op);
          WritePoints(file, 3);
          break;
        case 5:
          file.WriteByte(op);
          WritePoint(file);
          file.WriteDouble(LMProgramGetDouble());
          break;
        case 10:
          file.WriteByte(op);
          WritePath(file);
          break;
        case 11:
          file.WriteByte(op);
          for (;;) {
            const int32_t item = LMProgramGetByte();
            if (item == 10) {
              file.WriteByte(10);
              WritePath(file);
            } else if (item == 5) {
              file.WriteByte(5);
              WritePoint(file);
              file.WriteDouble(LMProgramGetDouble());
            } else {
              file.WriteByte(0);
              break;
            }
          }
          break;
        case 12:
          file.WriteByte(op);
          WriteText(file, writeFont);
          break;
        default:
          // The end, or a byte a reader would not take: the stream ends here.
          file.WriteByte(0);
          return;
      }
    }
  } catch (const GraphikOutput::LMFehler&) {
    // A program without its end byte still gives a stream that ends.
    file.WriteByte(0);
  }
}

int32_t LMSymbolRead(BinFile& s, LMSymbolRef& out, const LMFontReader& readFont, int32_t textType) {
  out.Reset();
  LMProgramReset(nullptr, 0);
  double a[2], b[2], c[2];
  for (int op = s.ReadByte(); op != 0; op = s.ReadByte()) {
    switch (op) {
      case 1:
        ReadPoint(s, a);
        ReadPoint(s, b);
        LMProgramPutLine(a, b);
        break;
      case 3:
      case 4:
        ReadPoint(s, a);
        ReadPoint(s, b);
        ReadPoint(s, c);
        if (op == 3)
          LMProgramPutArc(a, b, c);
        else
          LMProgramPutArcCw(a, b, c);
        break;
      case 5: {
        ReadPoint(s, a);
        const double r = ReadDouble(s);
        LMProgramPutCircle(a, &r);
        break;
      }
      case 10:
        ReadPath(s);
        break;
      case 11:
        LMProgramPutByte(11);
        for (int item = s.ReadByte(); item != 0; item = s.ReadByte()) {
          if (item == 10) {
            ReadPath(s);
          } else if (item == 5) {
            ReadPoint(s, a);
            const double r = ReadDouble(s);
            LMProgramPutCircle(a, &r);
          } else {
            Fault(-15);
          }
        }
        LMProgramPutByte(0);
        break;
      case 12:
        ReadText(s, readFont, textType);
        break;
      default:
        Fault(-14);
    }
  }
  // Only the end byte: an empty program.
  if (LMProgramGetSize() == 0) return -8;
  LMProgramPutByte(0);
  const int32_t size = LMProgramGetSize();
  LMSymbolRef symbol(new GraphikOutput::LMSymbol(size));
  if (!symbol->Program()) return -8;
  LMProgramCopyTo(symbol->Program());
  LMSymbolExtent(*symbol);
  out = symbol;
  return 0;
}

void LMSymbolExtent(GraphikOutput::LMSymbol& symbol) {
  symbol.extentX = symbol.extentY = 0.0;
  if (!symbol.Program()) return;
  Box box(0.0, 0.0, 0.0, 0.0);
  LMProgramReset(symbol.Program(), symbol.Size());
  try {
    double a[2], b[2], c[2];
    for (bool more = true; more;) {
      switch (LMProgramGetByte()) {
        case 1:
          LMProgramGetPoint(a);
          LMProgramGetPoint(b);
          GrowBox(box, a[0], a[1]);
          GrowBox(box, b[0], b[1]);
          break;
        case 3:
          LMProgramGetPoint(c);
          LMProgramGetPoint(a);
          LMProgramGetPoint(b);
          GrowArc(box, c, a, b);
          break;
        case 4:
          LMProgramGetPoint(c);
          LMProgramGetPoint(a);
          LMProgramGetPoint(b);
          GrowArc(box, c, b, a);
          break;
        case 5:
          ExtentOfCircle(box);
          break;
        case 10:
          ExtentOfPath(box);
          break;
        case 11:
          for (int32_t item = LMProgramGetByte(); item != 0; item = LMProgramGetByte()) {
            if (item == 10) ExtentOfPath(box);
            if (item == 5) ExtentOfCircle(box);
            if (item == 4) {
              LMProgramGetPoint(a);
              LMProgramGetPoint(c);
              GrowBox(box, a[0], a[1]);
            }
          }
          break;
        case 12:
          ExtentOfText(box);
          break;
        default:
          more = false;
          break;
      }
    }
  } catch (const GraphikOutput::LMFehler&) {
    // The records read so far give the extent.
  }
  symbol.extentX = std::max(std::fabs(box.xmin), std::fabs(box.xmax));
  symbol.extentY = std::max(std::fabs(box.ymin), std::fabs(box.ymax));
}

void LMSymbolForEachFont(const GraphikOutput::LMSymbol& symbol, const std::function<void(int32_t)>& fn) {
  if (!symbol.Program() || !fn) return;
  try {
    ForEachTextFont(symbol, fn);
  } catch (const GraphikOutput::LMFehler&) {
  }
}

void OemTextToAnsi(char* text, int n) {
  if (!text || n <= 0) return;
  if (CadFontFileCharset == 0)
    for (int i = 0; i < n; ++i)
      if (static_cast<uint8_t>(text[i]) == 0xED) text[i] = static_cast<char>(0x9B);
  const std::u16string wide = tirk::platform::BytesToUtf16(std::string_view(text, static_cast<std::size_t>(n)), 850);
  const std::string ansi = tirk::platform::Utf16ToBytes(wide, 1252);
  for (int i = 0; i < n && i < static_cast<int>(ansi.size()); ++i) text[i] = ansi[static_cast<std::size_t>(i)];
}
