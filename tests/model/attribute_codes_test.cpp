// Every attribute code of the body kinds, the void, the mesh, the wall, the
// profile, the room-area kinds, the symbol box and definition, the
// polyline, the text blocks, the marker, the wall of openings, the
// foreground object, the film path, the lights, the block, the wall chain,
// the formatted text, the text line, the dimensions and the curved
// figures: which field each code reads and writes,
// which codes only read, and that any other code neither reads nor changes
// a byte of the record.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "model/AoBemassung.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoDach.h"
#include "model/AoFBVoll.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoMarker.h"
#include "model/AoPoly.h"
#include "model/AoProfil.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/AoVGrd.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/ModelObjectEnv.h"
#include "model/film/AoFilm.h"
#include "model/formattedtext/FormText3D.h"
#include "model/formattedtext/TirkEditDocument.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"

namespace {

constexpr int32_t kHighestCode = 40;
// Wider than 16 bits, so that a short field shows its truncation.
constexpr int32_t kProbe = 0x7B0C5;

// kDerived: a value worked out from a list or text the pattern leaves
// empty, so it reads emptyValue; it is never written. kWriteOnly: written,
// never read (it reads -1).
enum class Access { kReadWrite, kReadOnly, kZero, kDerived, kWriteOnly };

struct Attr {
  int32_t code;
  int32_t offset;  // of the field the code reaches (unused for kZero)
  int32_t size;    // its width in bytes
  Access access = Access::kReadWrite;
  int32_t emptyValue = -1;
};

struct KindCase {
  const char* name;
  int32_t recordSize;
  int32_t (*store)();
  int32_t (*get)(int32_t record, int32_t code);
  void (*set)(int32_t record, int32_t code, int32_t value);
  std::vector<Attr> attrs;
  // Fields the pattern leaves 0 because the kind follows them on a write.
  std::vector<int32_t> zeroOffsets = {};
};

template <class Kind>
KindCase Case(const char* name, std::vector<Attr> attrs, std::vector<int32_t> zeroOffsets = {}) {
  return {name,
          Kind::kRecordSize,
          [] {
            Kind k;
            return k.Store();
          },
          [](int32_t record, int32_t code) { return Ao::GetPar<Kind>(record, code); },
          [](int32_t record, int32_t code, int32_t value) { Ao::SetPar<Kind>(record, code, value); },
          std::move(attrs),
          std::move(zeroOffsets)};
}

// A kind whose kernel accessors of attribute codes are its own routines.
template <class Kind, int32_t (*Get)(const int32_t&, const int32_t&), class SetResult,
          SetResult (*Set)(const int32_t&, const int32_t&, const int32_t&)>
KindCase AccessorCase(const char* name, std::vector<Attr> attrs) {
  KindCase c = Case<Kind>(name, std::move(attrs));
  c.get = [](int32_t record, int32_t code) { return Get(record, code); };
  c.set = [](int32_t record, int32_t code, int32_t value) { Set(record, code, value); };
  return c;
}

// A record image whose every 16-bit word after the header holds its own
// offset plus one, so that the value a code reads names the field it read.
std::vector<uint8_t> Pattern(int32_t record, const KindCase& c) {
  std::vector<uint8_t> bytes(c.recordSize);
  EXPECT_EQ(MemGetBytes(record, bytes.data(), c.recordSize), c.recordSize) << c.name;
  for (int32_t offset = 8; offset + 2 <= c.recordSize; offset += 2) {
    const int16_t word = static_cast<int16_t>(offset + 1);
    std::memcpy(&bytes[offset], &word, 2);
  }
  for (int32_t offset : c.zeroOffsets) std::memset(&bytes[offset], 0, 4);
  return bytes;
}

int32_t FieldValue(const std::vector<uint8_t>& bytes, const Attr& a) {
  if (a.size == 2) {
    int16_t v = 0;
    std::memcpy(&v, &bytes[a.offset], 2);
    return v;
  }
  int32_t v = 0;
  std::memcpy(&v, &bytes[a.offset], 4);
  return v;
}

const Attr* Find(const KindCase& c, int32_t code) {
  for (const Attr& a : c.attrs)
    if (a.code == code) return &a;
  return nullptr;
}

std::vector<KindCase> Kinds() {
  const std::vector<Attr> solid = {{1, 8, 2}, {4, 10, 2}, {6, 20, 4}, {9, 24, 4}, {11, 12, 4}, {12, 16, 4}};
  std::vector<Attr> solidWithLabel = solid;
  solidWithLabel.push_back({13, 28, 4});
  const std::vector<Attr> dimension = {{1, 8, 2}, {5, 10, 2}};
  return {
      Case<Ao::Voll>("solid", solidWithLabel),
      Case<Ao::Dach>("roof", solidWithLabel),
      Case<Ao::EFl>("single face", solid),
      Case<Ao::Leer>("void", {{1, 8, 2}, {8, 20, 4}, {9, 24, 4}, {11, 12, 4}, {12, 16, 4}, {13, 28, 4}}),
      Case<Ao::Netz>("mesh", {{1, 8, 2}, {4, 10, 2}, {6, 20, 4}, {9, 24, 4}, {11, 12, 4}, {12, 16, 4}}),
      Case<Ao::Wand>("wall", {{1, 8, 2},
                              {4, 10, 2},
                              {6, 92, 4},
                              {9, 12, 4},
                              {11, 0, 4, Access::kZero},
                              {12, 0, 4, Access::kZero},
                              {13, 16, 4},
                              {23, 96, 4}}),
      // The profile hands a layer or material change on to its bodies:
      // its body list stays empty here.
      Case<Ao::Profil>("profile",
                       {{1, 8, 2}, {4, 10, 2}, {9, 32, 4}, {11, 12, 4}, {21, 20, 4, Access::kReadOnly}}, {20}),
      Case<Ao::FBVoll>("room area", {{1, 8, 2}, {5, 10, 2}, {6, 16, 4}, {11, 12, 4}, {14, 28, 4}}),
      Case<Ao::FBLeer>("deduction area", {{8, 12, 4}, {11, 8, 4}}),
      // The symbol's number in the drawing is given by the library.
      Case<Ao::BibQuad>("symbol box", {{1, 8, 2},
                                       {2, 10, 2},
                                       {3, 12, 2},
                                       {9, 24, 4, Access::kReadOnly},
                                       {10, 16, 4},
                                       {13, 28, 4},
                                       {19, 20, 4}}),
      // A polyline's and a text block's figures or members are their own.
      Case<Ao::Poly>("polyline", {{1, 8, 2}, {5, 10, 2}, {11, 12, 4, Access::kReadOnly}}),
      Case<Ao::TxtB>("text block", {{1, 8, 2}, {5, 10, 2}, {11, 12, 4, Access::kReadOnly}}),
      Case<Ao::ETxt>("element text", {{1, 8, 2}, {5, 10, 2}, {11, 12, 4}}),
      // The four bytes before the size are no field: a write leaves them 0.
      Case<Ao::Marker>("marker", {{1, 8, 2}, {2, 12, 2}, {5, 10, 2}}, {20}),
      // The wall of openings and the symbol definition only read.
      Case<Ao::Wand10>("opening wall", {{1, 8, 2, Access::kReadOnly},
                                        {4, 20, 4, Access::kReadOnly},
                                        {6, 16, 4, Access::kReadOnly},
                                        {25, 20, 4, Access::kReadOnly}}),
      Case<Ao::BibSym>("symbol definition", {{17, 36, 4, Access::kReadOnly}}),
      Case<Ao::VGrd>("foreground object", {{11, 12, 4}}),
      Case<Ao::FPfad>("film path", {{1, 8, 2}, {11, 16, 4}}),
      // The four bytes after the light number are no field: a write leaves them 0.
      Case<Ao::LQuSP>("point light", {{1, 8, 2}, {22, 10, 2}}, {36}),
      Case<Ao::LquFlach>("area light", {{1, 8, 2}, {22, 10, 2}}),
      // The block's first member and the wall chain's layer are read
      // through their lists (left empty here).
      Case<Ao::VBlock>("block",
                       {{8, 20, 4}, {9, 24, 4, Access::kReadOnly}, {17, 8, 4}, {18, 0, 4, Access::kDerived}, {19, 12, 4}},
                       {8}),
      Case<Ao::MZug>("wall chain", {{1, 0, 4, Access::kDerived}, {17, 8, 4}}, {8}),
      // The colour is the first character's; the text's blobs are left
      // empty, and the bytes beside the format byte and around the blobs
      // are no fields (the format byte is left 0 with them).
      Case<FormText3D>("formatted text", {{1, 10, 2}, {2, 0, 4, Access::kDerived, 1}, {5, 8, 2}},
                       {12, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96}),
      // The bytes after the font, before the spacing and after the points
      // are no fields (the font is left 0 with them).
      Case<Ao::Text>("text line", {{2, 8, 2}}, {12, 20, 68}),
      // Every dimension kind has its layer and attribute 5 and no more.
      Case<Ao::MK>("dimension chain", dimension),
      Case<Ao::BK>("arc-length chain", dimension),
      Case<Ao::HK>("height marks", dimension),
      Case<Ao::WK>("angle dimension", dimension),
      Case<Ao::FK>("opening dimension", dimension),
      // Code 0 sets the arc's type.
      AccessorCase<Ao::Arc, GETARCPAR, int32_t, SETARCPAR>("arc",
                                                           {{0, 36, 4, Access::kWriteOnly}, {2, 8, 2}, {3, 10, 2}}),
      AccessorCase<Ao::Bogen4P, GETB4PPAR, void, SETB4PPAR>("four-point arc", {{2, 8, 2}, {3, 10, 2}}),
  };
}

class AttributeCodesTest : public ModelObjectTest {};

TEST_F(AttributeCodesTest, EachCodeReadsItsFieldAndOtherCodesNone) {
  for (const KindCase& c : Kinds()) {
    const int32_t record = c.store();
    const std::vector<uint8_t> pattern = Pattern(record, c);
    MemSetBytes(record, pattern.data(), c.recordSize);
    for (int32_t code = 0; code <= kHighestCode; ++code) {
      const Attr* a = Find(c, code);
      const int32_t expected = !a || a->access == Access::kWriteOnly ? -1
                               : a->access == Access::kDerived ? a->emptyValue
                               : a->access == Access::kZero    ? 0
                                                               : FieldValue(pattern, *a);
      EXPECT_EQ(c.get(record, code), expected) << c.name << " code " << code;
    }
  }
}

TEST_F(AttributeCodesTest, EachWritableCodeChangesItsFieldOnlyAndOtherCodesNothing) {
  for (const KindCase& c : Kinds()) {
    const int32_t record = c.store();
    const std::vector<uint8_t> pattern = Pattern(record, c);
    for (int32_t code = -1; code <= kHighestCode; ++code) {
      MemSetBytes(record, pattern.data(), c.recordSize);
      c.set(record, code, kProbe);
      std::vector<uint8_t> after(c.recordSize);
      MemGetBytes(record, after.data(), c.recordSize);
      std::vector<uint8_t> expected = pattern;
      const Attr* a = Find(c, code);
      if (a && (a->access == Access::kReadWrite || a->access == Access::kWriteOnly))
        std::memcpy(&expected[a->offset], &kProbe, a->size);
      if (a && a->access == Access::kReadWrite) {
        EXPECT_EQ(c.get(record, code), a->size == 2 ? static_cast<int16_t>(kProbe) : kProbe)
            << c.name << " code " << code;
      }
      EXPECT_EQ(after, expected) << c.name << " code " << code;
    }
  }
}

TEST_F(AttributeCodesTest, TheBlocksFirstMemberIsReadThroughItsMemberList) {
  Ao::VBlock block;
  block.members = List({41, 42});
  const int32_t record = block.Store();
  EXPECT_EQ(Ao::GetPar<Ao::VBlock>(record, 18), 41);
  EXPECT_EQ(Ao::GetPar<Ao::VBlock>(record, 17), block.members);
}

TEST_F(AttributeCodesTest, TheFormattedTextsColourIsItsFirstCharacters) {
  auto d = std::make_unique<TirkEditDocument>();
  d->paragraphCount = 1;
  d->AddCharFormat({0, 300, 0});
  d->length = 2;
  d->text[0] = u'A';
  d->text[1] = u'B';
  d->chars[0] = {0, 0, 6, 0};
  d->chars[1] = {0, 0, 9, 0};
  FormText3D t;
  t.StoreText(*d);
  const int32_t record = t.Store();
  EXPECT_EQ(Ao::GetPar<FormText3D>(record, 2), 6);
}

}  // namespace
