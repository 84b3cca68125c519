// The kernel's GET/PUT/SET routines of the element records: each pair puts
// distinct values, the stored bytes are the record layout the files and the
// undo copies rely on, and the GET routine hands every value back.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/AoAtm.h"
#include "model/AoDach.h"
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

// The record or object a PUT routine made of the values.
template <class... In>
int32_t Made(int32_t (*put)(int32_t&, const In&...), const std::type_identity_t<In>&... values) {
  int32_t made = 0;
  put(made, values...);
  return made;
}

// What a GET routine hands out of the record, in its argument order.
template <class... Out>
std::vector<double> Got(void (*get)(const int32_t&, Out&...), int32_t record) {
  std::tuple<Out...> out{};
  std::apply([&](Out&... v) { get(record, v...); }, out);
  return std::apply([](const Out&... v) { return std::vector<double>{double(v)...}; }, out);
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
       [] { return Made(PUTLEER, 3, 11, 12, 13, 41); },
       [](int32_t r) { return Got(GETLEER, r); },
       {3, 11, 12, 13, 41, 0},
       "0000000000000000030000000b0000000c0000000d0000002900000000000000"},
      {"Netz",
       [] { return Made(PUTNETZ, 3, 7, 11, 12, 13, 42); },
       [](int32_t r) { return Got(GETNETZ, r); },
       {3, 7, 11, 12, 13, 42},
       "0000000000000000030007000b0000000c0000000d0000002a000000"},
      {"Dach",
       [] { return Made(PUTDACH, 3, 7, 11, 12, 13, 43); },
       [](int32_t r) { return Got(GETDACH, r); },
       {3, 7, 11, 12, 13, 43, 0},
       "0000000000000000030007000b0000000c0000000d0000002b00000000000000"},
      {"EFl",
       [] { return Made(PUTEFL, 3, 7, 11, 12, 13, 44); },
       [](int32_t r) { return Got(GETEFL, r); },
       {3, 7, 11, 12, 13, 44},
       "0000000000000000030007000b0000000c0000000d0000002c000000"},
      {"FBVoll",
       [] { return Made(PUTFBVOLL, 3, 5, 11, 12, 13, 14, 15); },
       [](int32_t r) { return Got(GETFBVOLL, r); },
       {3, 5, 11, 12, 13, 14, 15},
       "0000000000000000030005000b0000000c0000000d0000000e0000000f000000"},
      {"FBLeer",
       [] { return Made(PUTFBLEER, 11, 12); },
       [](int32_t r) { return Got(GETFBLEER, r); },
       {11, 12},
       "00000000000000000b0000000c000000"},
      {"Profil",
       [] { return Made(PUTPROFIL, 3, 7, 11, 12, 13, 14, 15, 43, 16, 17); },
       [](int32_t r) { return Got(GETPROFIL, r); },
       {3, 7, 11, 12, 13, 14, 15, 43, 16, 17},
       "0000000000000000030007000b0000000c0000000d0000000e0000000f0000002b0000001000000011000000"},
      {"LQuSP",
       [] { return Made(PUTLQUSP, 3, 2, 11, 12, 13, 0.75, 44); },
       [](int32_t r) { return Got(GETLQUSP, r); },
       {3, 2, 11, 12, 13, 0.75, 44},
       "0000000000000000030002000b0000000c0000000d000000000000000000e83f2c00000000000000"},
      {"Kamera",
       [] { return Made(PUTKAMERAREC, 2, 11, 12, 250.5, 0.5, -0.25); },
       [](int32_t r) { return Got(GETKAMERA, r); },
       {2, 11, 12, 250.5, 0.5, -0.25},
       "0000000000000000020000000b0000000c000000000000000000000000506f40000000000000e03f000000000000d0bf"},
      {"Atm",
       [] { return Made(PUTATM, 41, 11, 12, 13, 14); },
       [](int32_t r) { return Got(GETATM, r); },
       {41, 11, 12, 13, 14},
       "00000000290000000b0000000c0000000d0000000e000000"},
      {"ScrPar",
       [] { return Made(PUTSCRPAR, 11, 12, 13, 2, 5); },
       [](int32_t r) { return Got(GETSCRPAR, r); },
       {11, 12, 13, 2, 5},
       "00000000050002000b0000000c0000000d000000"},
      {"VBlock",
       [] { return Made(PUTVBLK, 11, 12, 13, 14, 15); },
       [](int32_t r) { return Got(GETVBLK, RecordOf(r)); },
       {11, 12, 13, 14, 15},
       "6/23 00000000000000000b0000000c0000000d0000000e0000000f000000",
       ObjectHex},
      {"Wand10",
       [] { return Made(PUTWAND10, 3, 11, 12, 13); },
       [](int32_t r) { return Got(GETWAND10, RecordOf(r)); },
       {3, 11, 12, 13},
       "2/24 0000000000000000030000000c0000000d0000000b000000",
       ObjectHex},
      {"TxtB",
       [] { return Made(PUTTXTB, 3, 11, 5); },
       [](int32_t r) { return Got(GETTXTB, RecordOf(r)); },
       {3, 11, 5},
       "2/10 0000000000000000030005000b000000",
       ObjectHex},
      {"FilmSq",
       [] { return Made(PUTFILMSQ, 11, 12, 2.5); },
       [](int32_t r) { return Got(GETFILMSQ, RecordOf(r)); },
       {11, 12, 2.5},
       "6/62 00000000000000000b0000000c0000000000000000000440",
       ObjectHex},
      {"FPfad",
       [] { return Made(PUTFPFAD, 3, 11, 12, 13, 14); },
       [](int32_t r) { return Got(GETFPFAD, RecordOf(r)); },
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
