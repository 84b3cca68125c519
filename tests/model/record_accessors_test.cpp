// The kernel's GET/PUT/SET routines of the element records: each pair puts
// distinct values, the stored bytes are the record layout the files and the
// undo copies rely on, and the GET routine hands every value back.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/AoAtm.h"
#include "model/AoFBVoll.h"
#include "model/AoLeer.h"
#include "model/AoProfil.h"
#include "model/AoScrPar.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/AoWand10.h"
#include "model/ModelObjectEnv.h"
#include "model/film/AoFilm.h"
#include "model/light/AoLQuSP.h"

namespace {

std::string RecordHex(int32_t record) {
  uint8_t bytes[128];
  const int32_t size = MemGetBytes(record, bytes, sizeof bytes);
  std::string hex;
  char cell[3];
  for (int32_t i = 0; i < size; ++i) {
    std::snprintf(cell, sizeof cell, "%02x", bytes[i]);
    hex += cell;
  }
  return hex;
}

// The record of an object the routine entered in the object table, with
// its class and type code in front ("2/10 ").
std::string ObjectHex(int32_t obj) {
  int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
  GETOBJ(obj, objClass, typeCode, activity, record);
  return std::to_string(objClass) + "/" + std::to_string(typeCode) + " " + RecordHex(record);
}

int32_t RecordOf(int32_t obj) {
  int32_t objClass = 0, typeCode = 0, activity = 0, record = 0;
  GETOBJ(obj, objClass, typeCode, activity, record);
  return record;
}

// One routine pair: put stores a record from fixed values and returns it;
// get reads it back and lists what came out, in the order put took them.
struct AccessorCase {
  const char* name;
  std::function<int32_t()> put;
  std::function<std::vector<double>(int32_t)> get;
  std::vector<double> expected;
  const char* bytes;
  // What the bytes are of: the record put returned, or the object's.
  std::string (*dump)(int32_t) = RecordHex;
};

std::vector<AccessorCase> Cases() {
  return {
      {"Leer",
       [] {
         int32_t r = 0;
         return PUTLEER(r, 3, 11, 12, 13, 41);
       },
       [](int32_t r) {
         int32_t a, b, c, d, e, f;
         GETLEER(r, a, b, c, d, e, f);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e), double(f)};
       },
       {3, 11, 12, 13, 41, 0},
       "0000000000000000030000000b0000000c0000000d0000002900000000000000"},
      {"Netz",
       [] {
         int32_t r = 0;
         return PUTNETZ(r, 3, 7, 11, 12, 13, 42);
       },
       [](int32_t r) {
         int32_t a, b, c, d, e, f;
         GETNETZ(r, a, b, c, d, e, f);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e), double(f)};
       },
       {3, 7, 11, 12, 13, 42},
       "0000000000000000030007000b0000000c0000000d0000002a000000"},
      {"FBVoll",
       [] {
         int32_t r = 0;
         return PUTFBVOLL(r, 3, 5, 11, 12, 13, 14, 15);
       },
       [](int32_t r) {
         int32_t a, b, c, d, e, f, g;
         GETFBVOLL(r, a, b, c, d, e, f, g);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e), double(f), double(g)};
       },
       {3, 5, 11, 12, 13, 14, 15},
       "0000000000000000030005000b0000000c0000000d0000000e0000000f000000"},
      {"FBLeer",
       [] {
         int32_t r = 0;
         return PUTFBLEER(r, 11, 12);
       },
       [](int32_t r) {
         int32_t a, b;
         GETFBLEER(r, a, b);
         return std::vector<double>{double(a), double(b)};
       },
       {11, 12},
       "00000000000000000b0000000c000000"},
      {"Profil",
       [] {
         int32_t r = 0;
         return PUTPROFIL(r, 3, 7, 11, 12, 13, 14, 15, 43, 16, 17);
       },
       [](int32_t r) {
         int32_t a, b, c, d, e, f, g, h, i, j;
         GETPROFIL(r, a, b, c, d, e, f, g, h, i, j);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e),
                                    double(f), double(g), double(h), double(i), double(j)};
       },
       {3, 7, 11, 12, 13, 14, 15, 43, 16, 17},
       "0000000000000000030007000b0000000c0000000d0000000e0000000f0000002b0000001000000011000000"},
      {"LQuSP",
       [] {
         int32_t r = 0;
         return PUTLQUSP(r, 3, 2, 11, 12, 13, 0.75, 44);
       },
       [](int32_t r) {
         int32_t a, b, c, d, e, g;
         double f;
         GETLQUSP(r, a, b, c, d, e, f, g);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e), f, double(g)};
       },
       {3, 2, 11, 12, 13, 0.75, 44},
       "0000000000000000030002000b0000000c0000000d000000000000000000e83f2c00000000000000"},
      {"Kamera",
       [] {
         int32_t r = 0;
         return PUTKAMERAREC(r, 2, 11, 12, 250.5, 0.5, -0.25);
       },
       [](int32_t r) {
         int32_t a, b, c;
         double d, e, f;
         GETKAMERA(r, a, b, c, d, e, f);
         return std::vector<double>{double(a), double(b), double(c), d, e, f};
       },
       {2, 11, 12, 250.5, 0.5, -0.25},
       "0000000000000000020000000b0000000c000000000000000000000000506f40000000000000e03f000000000000d0bf"},
      {"Atm",
       [] {
         int32_t r = 0;
         return PUTATM(r, 41, 11, 12, 13, 14);
       },
       [](int32_t r) {
         int32_t a, b, c, d, e;
         GETATM(r, a, b, c, d, e);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e)};
       },
       {41, 11, 12, 13, 14},
       "00000000290000000b0000000c0000000d0000000e000000"},
      {"ScrPar",
       [] {
         int32_t r = 0;
         return PUTSCRPAR(r, 11, 12, 13, 2, 5);
       },
       [](int32_t r) {
         int32_t a, b, c, d, e;
         GETSCRPAR(r, a, b, c, d, e);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e)};
       },
       {11, 12, 13, 2, 5},
       "00000000050002000b0000000c0000000d000000"},
      {"VBlock",
       [] {
         int32_t obj = 0;
         PUTVBLK(obj, 11, 12, 13, 14, 15);
         return obj;
       },
       [](int32_t r) {
         int32_t a, b, c, d, e;
         GETVBLK(RecordOf(r), a, b, c, d, e);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e)};
       },
       {11, 12, 13, 14, 15},
       "6/23 00000000000000000b0000000c0000000d0000000e0000000f000000",
       ObjectHex},
      {"Wand10",
       [] {
         int32_t obj = 0;
         PUTWAND10(obj, 3, 11, 12, 13);
         return obj;
       },
       [](int32_t r) {
         int32_t a, b, c, d;
         GETWAND10(RecordOf(r), a, b, c, d);
         return std::vector<double>{double(a), double(b), double(c), double(d)};
       },
       {3, 11, 12, 13},
       "2/24 0000000000000000030000000c0000000d0000000b000000",
       ObjectHex},
      {"TxtB",
       [] {
         int32_t obj = 0;
         PUTTXTB(obj, 3, 11, 5);
         return obj;
       },
       [](int32_t r) {
         int32_t a, b, c;
         GETTXTB(RecordOf(r), a, b, c);
         return std::vector<double>{double(a), double(b), double(c)};
       },
       {3, 11, 5},
       "2/10 0000000000000000030005000b000000",
       ObjectHex},
      {"FilmSq",
       [] {
         int32_t obj = 0;
         PUTFILMSQ(obj, 11, 12, 2.5);
         return obj;
       },
       [](int32_t r) {
         int32_t a, b;
         double c;
         GETFILMSQ(RecordOf(r), a, b, c);
         return std::vector<double>{double(a), double(b), c};
       },
       {11, 12, 2.5},
       "6/62 00000000000000000b0000000c0000000000000000000440",
       ObjectHex},
      {"FPfad",
       [] {
         int32_t obj = 0;
         PUTFPFAD(obj, 3, 11, 12, 13, 14);
         return obj;
       },
       [](int32_t r) {
         int32_t a, b, c, d, e;
         GETFPFAD(RecordOf(r), a, b, c, d, e);
         return std::vector<double>{double(a), double(b), double(c), double(d), double(e)};
       },
       {3, 11, 12, 13, 14},
       "6/59 0000000000000000030000000b0000000c0000000d0000000e000000",
       ObjectHex},
  };
}

class RecordAccessorTest : public ModelObjectTest {};

TEST_F(RecordAccessorTest, PutStoresTheLayoutAndGetHandsEveryValueBack) {
  for (const AccessorCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const int32_t record = c.put();
    ASSERT_GT(record, 0);
    EXPECT_EQ(c.dump(record), c.bytes);
    EXPECT_EQ(c.get(record), c.expected);
  }
}

// The rewriting routines change the fields they take and keep the rest.
TEST_F(RecordAccessorTest, UpdateRoutinesRewriteTheirFieldsInPlace) {
  int32_t light = 0;
  PUTLQUSP(light, 3, 2, 11, 12, 13, 0.75, 44);
  SETLQUSP(light, 4, 1, 21, 22, 23, -1.5);
  EXPECT_EQ(RecordHex(light), "000000000000000004000100150000001600000017000000000000000000f8bf2c00000000000000");
  int32_t camera = 0;
  int32_t path = 0;
  PUTFPFAD(path, 3, 11, 12, 13, 14);
  UPDFPFAD(RecordOf(path), 4, 21, 22, 23, 24);
  EXPECT_EQ(ObjectHex(path), "6/59 00000000000000000400000015000000160000001700000018000000");
  PUTKAMERAREC(camera, 2, 11, 12, 250.5, 0.5, -0.25);
  UPDKAMERA(camera, 1, 21, 22, 10.0, -0.5, 0.125);
  int32_t hatch = 0;
  PUTSCRPAR(hatch, 11, 12, 13, 2, 5);
  SETSCRPAR(hatch, 21, 22, 23, 1, 7);
  EXPECT_EQ(RecordHex(hatch), "0000000007000100150000001600000017000000");
  EXPECT_EQ(RecordHex(camera),
            "0000000000000000010000001500000016000000000000000000000000002440000000000000e0bf000000000000c03f");
}

}  // namespace
