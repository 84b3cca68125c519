// Reading past the object records of 2D drawings that make no model object.
// Records carry no length: each layout is read field by field, and what
// they name still counts (layers are entered, point numbers marked read).
#include <vector>

#include "app/DebugLog.h"
#include "io/Zng2d.h"
#include "io/Zng2dCodes.h"
#include "model/MatTable.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"

namespace {

using namespace zng2d;

constexpr int32_t kMaxValueBlock = 38;

}  // namespace

void Zng2d::FailCode(const char* reader, int32_t objClass, int32_t type, int32_t value) const {
  DebugLog("Fehler bei %s: %d, %d\n", reader, objClass, type);
  Fail(value);
}

void Zng2d::SkipPoints(int n) {
  for (int i = 0; i < n; ++i) {
    double x = 0, y = 0, z = 0;
    m_file->ReadPunktXYZ(x, y, z);
  }
}

void Zng2d::SkipCountedText() { m_file->SkipFixString(m_file->ReadInt()); }

void Zng2d::SkipNestedFigures() {
  for (int32_t k = m_file->ReadInt(); k != 0; k = m_file->ReadInt()) ReadSk2Objekt(1, k);
}

void Zng2d::SkipNestedClass2() {
  for (int32_t t = m_file->ReadInt(); t != 0; t = m_file->ReadInt()) ReadSk2Objekt(2, t);
}

void Zng2d::SkipNestedObjects() {
  for (int32_t c = m_file->ReadInt(); c != 0; c = m_file->ReadInt()) ReadSk2Objekt(c, m_file->ReadInt());
}

void Zng2d::ReadSk2Objekt(int32_t objClass, int32_t type) {
  if (++m_depth > kMaxNesting) Fail(kValueObject);
  struct Leave {
    int32_t& depth;
    ~Leave() { --depth; }
  } leave{m_depth};
  const int32_t version = m_file->Version();
  switch (objClass) {
    case 1:
      switch (type) {
        case 1:
        case 2:
          m_file->ReadInt();
          m_file->ReadInt();
          ReadLayer();
          SkipPoints(2);
          return;
        case 3:
        case 4:
        case 5:
        case 6:
          m_file->ReadInt();
          m_file->ReadInt();
          ReadLayer();
          SkipPoints(3);
          return;
        case 7:
        case 8:
          Sk2Text();
          return;
        case 9:
          SkipSk2Fig9();
          return;
        case 10:
          m_file->ReadInt();
          m_file->ReadInt();
          ReadLayer();
          SkipPoints(3);
          return;
        case 11: {
          m_file->ReadInt();
          m_file->ReadInt();
          ReadLayer();
          const int32_t n = m_file->ReadInt();
          m_file->CheckCount(n > 0 ? n : 0, 4);
          for (int32_t i = 0; i < n; ++i) m_file->ReadInt();
          return;
        }
        case 17:
          SkipSk2Fig17or18(true);
          return;
        case 18:
          SkipSk2Fig17or18(false);
          return;
        default:
          if ((type >= 12 && type <= 16) || (type >= 100 && type <= 110)) {
            Sk2Text();
            return;
          }
          FailCode("Sk2Objekt", objClass, type, kValueObject + 1);
      }
    case 2:
      switch (type) {
        case 1:
          ReadLayer();
          if (version >= 15) m_file->ReadInt();
          SkipNestedFigures();
          return;
        case 2:
          ReadLayer();
          m_file->SkipFixString(14);
          SkipNestedFigures();
          SkipNestedClass2();
          return;
        case 3:
        case 5:
          ReadLayer();
          SkipNestedFigures();
          if (version >= 14) SkipNestedObjects();
          return;
        case 4:
          Sk2Symbol();
          return;
        case 6:
        case 8:
          ReadLayer();
          SkipNestedFigures();
          return;
        case 7:
          ReadLayer();
          SkipValueBlock();
          SkipNestedFigures();
          return;
        case 9:
          SkipSk2Gruppe();
          return;
        case 10:
          Sk2Wand10();
          return;
        case 11:
        case 12: {
          ReadLayer();
          const int32_t n = m_file->ReadInt();
          if (n > kMaxValueBlock) Fail(kValueRecord + type);
          for (int32_t i = 0; i < n; ++i) m_file->ReadInt();
          SkipNestedFigures();
          return;
        }
        case 13:
          Sk2Typ2_13();
          return;
        case 14:
          Sk2Dib();
          return;
        case 15:
          Sk2Typ2_15();
          return;
        default:
          FailCode("Sk2Objekt", objClass, type, kValueObject + 2);
      }
    case 3:
      switch (type) {
        case 1:
          if (m_file->ReadInt() != 0) Fail(kValueRecord + 1);
          SkipNestedClass2();
          return;
        case 6:
        case 8:
          SkipNestedFigures();
          SkipNestedClass2();
          return;
        default:
          FailCode("Sk2Objekt", objClass, type, kValueObject + 3);
      }
    case 6:
      switch (type) {
        case 2:
        case 3:
          SkipBlock();
          return;
        case 4:
          Sk2Bat();
          return;
        case 5:
          ReadLayer();
          SkipNestedFigures();
          SkipCountedText();
          SkipCountedText();
          m_file->ReadInt();
          return;
        case 7: {
          ReadLayer();
          SkipNestedObjects();
          for (int i = 0; i < 3; ++i) m_file->ReadInt();
          SkipPoints(3);
          const int32_t n = m_file->ReadInt();
          m_file->SkipFixString(n);
          m_file->ReadInt();
          return;
        }
        case 8:
          Sk2Typ6_8();
          return;
        case 9:
          SkipFormText();
          return;
        default:
          FailCode("Sk2Objekt", objClass, type, kValueObject + 6);
      }
    default:
      DebugLog("Fehler bei Sk2Objekt: %d\n", objClass);
      Fail(Band(kValueObject, objClass));
  }
}

void Zng2d::Sk2Text() {
  m_file->ReadInt();
  MapFontNrCp(m_file->ReadInt());
  ReadLayer();
  SkipPoints(3);
  m_file->ReadDouble();
  m_file->ReadInt();
  m_file->ReadInt();
  SkipCountedText();
}

void Zng2d::Sk2Symbol() {
  ReadLayer();
  for (int i = 0; i < 2; ++i) m_file->SkipFixString(m_file->Version() >= 20 ? m_file->ReadInt() : 12);
  SkipNestedFigures();
  if (m_file->Version() >= 14) SkipNestedObjects();
}

void Zng2d::Sk2Typ2_13() {
  ReadLayer();
  SkipNestedFigures();
  m_file->ReadInt();
  SkipCountedText();
  double d[6];
  m_file->ReadDoubles(d, m_file->Version() >= 10 ? 6 : 4);
  int32_t ints[6];
  m_file->ReadInts(ints, 6);
  while (m_file->ReadInt() >= 0) {
  }
  if (m_file->Version() >= 21) {
    m_file->ReadInt();
    m_file->ReadInt();
  }
}

void Zng2d::Sk2Dib() {
  ReadLayer();
  SkipNestedFigures();
  SkipCountedText();
  if (m_file->ReadInt() != -1) {
    DebugLog("Fehler bei Sk2Dib)\n");
    Fail(kValueRecord + 14);
  }
}

void Zng2d::Sk2Typ2_15() {
  ReadLayer();
  SkipPoints(4);
  const int32_t kind = m_file->ReadInt();
  if (kind == 0) return;
  if (kind != 2) Fail(kValueRecord + 15);
  m_file->ReadInt();
  m_file->ReadInt();
  const uint32_t n = static_cast<uint32_t>(m_file->ReadInt());
  m_file->CheckCount(n, 1);
  std::vector<uint8_t> bytes(n);
  if (n > 0) m_file->ReadBytes(bytes.data(), static_cast<int>(n));
}

void Zng2d::Sk2Bat() {
  m_file->ReadInt();
  for (int i = 0; i < 3; ++i) SkipCountedText();
  m_file->ReadInt();
}

void Zng2d::Sk2Typ6_8() {
  m_file->ReadInt();
  SkipPoints(4);
  double d[5];
  m_file->ReadDoubles(d, 5);
  if (m_file->ReadInt() == 3) {
    int32_t ints[32];
    m_file->ReadInts(ints, 32);
  }
  const int n = m_file->ReadShort();
  m_file->CheckCount(n > 0 ? n : 0, 4);
  for (int i = 0; i < n; ++i) m_file->ReadInt();
  const int m = m_file->ReadShort();
  m_file->CheckCount(m > 0 ? m : 0, 8);
  for (int i = 0; i < m; ++i) m_file->ReadDouble();
}

int32_t Zng2d::ReadMaterialRef(const char* debugLine) {
  const int32_t n = m_file->ReadInt();
  if (n < 0) {
    DebugLog("%s", debugLine);
    Fail(kValueRecord + 10);
  }
  m_file->CheckCount(n, 4);
  std::vector<int32_t> words(static_cast<std::size_t>(n));
  if (n > 0) m_file->ReadInts(words.data(), n);
  // A name of at most 12 characters, zero-padded: bytes in the OEM code page
  // up to version 16, in the ANSI code page up to 19, UTF-16 from 20.
  constexpr std::size_t kChars = 12;
  std::u16string name;
  if (m_file->Version() >= 20) {
    for (std::size_t i = 0; i < kChars && i / 2 < words.size(); ++i) {
      const char16_t c = static_cast<char16_t>((static_cast<uint32_t>(words[i / 2]) >> (16 * (i % 2))) & 0xffff);
      if (c == 0) break;
      name += c;
    }
  } else {
    std::string bytes;
    for (std::size_t i = 0; i < kChars && i / 4 < words.size(); ++i) {
      const char c = static_cast<char>((static_cast<uint32_t>(words[i / 4]) >> (8 * (i % 4))) & 0xff);
      if (c == 0) break;
      bytes += c;
    }
    name = tirk::platform::BytesToUtf16(bytes, m_file->Version() <= 16 ? 850 : 1252);
  }
  while (!name.empty() && name.back() == u' ') name.pop_back();
  return name.empty() ? 0 : MatTable::FindOrAdd(name);
}

void Zng2d::Sk2Wand10() {
  ReadLayer();
  ReadMaterialRef("Fehler bei Sk2Wand10)\n");
  const int32_t lists = m_file->Version() >= 13 ? m_file->ReadInt() : 4;
  for (int32_t i = 0; i < lists; ++i) SkipNestedFigures();
  SkipNestedClass2();
}

void Zng2d::SkipBlock() {
  m_file->ReadInt();
  m_file->ReadInt();
  SkipNestedObjects();
  SkipNestedObjects();
  const int32_t flag = m_file->ReadInt();
  if (flag == 0) return;
  m_file->ReadInt();
  SkipCountedText();
  const int32_t p = m_file->ReadInt();
  m_file->CheckCount(p > 0 ? p : 0, 20);
  SkipPoints(p > 0 ? p : 0);
  const int32_t m = m_file->ReadInt();
  m_file->CheckCount(m > 0 ? m : 0, 4);
  for (int32_t i = 0; i < m; ++i) m_file->ReadInt();
  int32_t n = m_file->ReadInt();
  for (; n >= 0; n = m_file->ReadInt()) m_file->SkipFixString(n);
  if (n != -1) {
    DebugLog("Fehler bei R2dAtm)\n");
    Fail(Band(kValueRecord, flag));
  }
}

void Zng2d::SkipFormText() {
  ReadLayer();
  m_file->ReadInt();
  m_file->ReadByte();
  for (int i = 0; i < 7; ++i) m_file->ReadInt();
  SkipPoints(3);
  for (int i = 0; i < 7; ++i) {
    const int32_t n = m_file->ReadInt();
    m_file->CheckCount(n, 1);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(n));
    if (n > 0) m_file->ReadBytes(bytes.data(), n);
  }
  const int32_t c = m_file->ReadInt();
  m_file->CheckCount(c, 5);
  for (int32_t i = 0; i < c; ++i) {
    m_file->ReadShort();
    m_file->ReadShort();
    m_file->ReadByte();
  }
}

void Zng2d::SkipSk2Fig9() {
  m_file->ReadInt();
  m_file->ReadInt();
  ReadLayer();
  SkipPoints(1);
  for (int i = 0; i < 3; ++i) m_file->ReadInt();
  const int32_t first = m_file->ReadInt();
  if (first <= 0) return;
  ReadSk2Objekt(1, first);
  if (m_file->Version() < 9) return;
  for (int i = 0; i < 2; ++i) {
    const int32_t t = m_file->ReadInt();
    if (t > 0) ReadSk2Objekt(1, t);
  }
  m_file->ReadInt();
  m_file->ReadInt();
}

void Zng2d::SkipSk2Fig17or18(bool withPoint) {
  m_file->ReadInt();
  m_file->ReadInt();
  ReadLayer();
  if (withPoint) {
    SkipPoints(1);
    m_file->ReadInt();
  } else {
    for (int i = 0; i < 4; ++i) m_file->ReadInt();
  }
  for (int i = 0; i < 3; ++i) {
    const int32_t t = m_file->ReadInt();
    if (t > 0) ReadSk2Objekt(1, t);
  }
  m_file->ReadInt();
  m_file->ReadInt();
}

void Zng2d::SkipSk2Gruppe() {
  ReadLayer();
  m_file->SkipFixString(14);
  for (int32_t a = m_file->ReadInt(); a == 1; a = m_file->ReadInt()) {
    for (int32_t code = m_file->ReadInt(); code != 0; code = m_file->ReadInt())
      if (code == 1) ReadSk2Objekt(1, m_file->ReadInt());
  }
  SkipNestedClass2();
}

void Zng2d::SkipValueBlock() {
  if (m_file->Version() >= 4) {
    const int32_t n = m_file->ReadInt();
    if (n > kMaxValueBlock) Fail(kValueRecord + 7);
    for (int32_t i = 0; i < n; ++i) m_file->ReadInt();
    return;
  }
  int32_t block[16];
  m_file->ReadInts(block, 16);
  if ((static_cast<uint32_t>(block[1]) >> 24) != 0) m_file->ReadInt();
}
