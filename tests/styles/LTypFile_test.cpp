#include "styles/LTypFile.h"
#include "styles/LTypFonts.h"
#include "styles/LTypServices.h"

#include "app/MessageRecorder.h"
#include "app/PathTable.h"
#include "kernel/line_types.h"
#include "store/BinFile.h"

#include "support/TempFile.h"
#include "tests/styles/NamedPattern.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The line-type file: its three versions, the old text form, the damaged
// files the reader refuses and what a written file reads back as. The files
// are put together byte by byte here, apart from the program's writer.

namespace {

struct Bytes {
  std::string b;
  Bytes& Byte(int v) {
    b.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& Short(int v) { return Byte(v).Byte(v >> 8); }
  Bytes& Int(int32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<int>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& Double(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) Byte(static_cast<int>(u >> (8 * i)));
    return *this;
  }
  Bytes& Text(const std::string& s) {
    b += s;
    return *this;
  }
  // A version 3 name: a UTF-16 string record.
  Bytes& Name(const std::string& s) {
    Short(-2 * static_cast<int>(s.size()));
    for (char c : s) Short(c);
    return *this;
  }
  Bytes& Points(std::initializer_list<double> v) {
    for (double d : v) Double(d);
    return *this;
  }
};

Bytes Header(int version = 3) { return Bytes().Text("TirkLTP ").Int(version); }

// A pattern record of version 3 with dash and gap lengths.
Bytes& Simple(Bytes& f, const std::string& name, std::initializer_list<double> lengths) {
  f.Byte(1).Name(name).Short(static_cast<int>(lengths.size()));
  int i = 0;
  for (double l : lengths) f.Byte(i++ % 2 == 0 ? 1 : 0).Double(l);
  return f;
}

class LTypFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    GetLTypTable().InitBuiltins();
  }
  std::string Put(const std::string& bytes, const std::string& name = "VOVU2D.LTP") {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  static std::vector<double> Lengths(const LTypTable& t, int number) {
    std::vector<double> out;
    const LinienMuster* p = t.At(number - 1);
    for (int i = 0; p && i < p->elementCount; ++i) out.push_back(p->elements[i].value);
    return out;
  }
  TempDir temp{"ltyp"};
  const std::filesystem::path folder = temp.Path();
};

TEST_F(LTypFileTest, AMissingFileLeavesTheTableAsItWas) {
  EXPECT_EQ(LTypFileRead(GetLTypTable(), (folder / "nichts.ltp").string(), 1), 0);
  EXPECT_EQ(GetLTypTable().count, 32);
}

TEST_F(LTypFileTest, StartUpTakesOnlyFixedSlotsTheDialogTakesEveryPattern) {
  Bytes f = Header();
  Simple(f, "2", {0.5, 0.2});
  Simple(f, "Kante", {0.5, 0.1, 0.1, 0.1});
  Simple(f, "Zaun", {0.4, 0.1});
  // The slot's number spelt with a leading zero is the slot too.
  Simple(f, "009", {0.3, 0.3});
  f.Byte(0);
  const std::string path = Put(f.b, "vovu2d.ltp");
  // Found in another letter case, as the program's data files are.
  LTypTable& t = GetLTypTable();
  EXPECT_EQ(LTypFileRead(t, (folder / "VOVU2D.LTP").string(), 0), 0);
  EXPECT_EQ(t.count, 32);
  EXPECT_EQ(Lengths(t, 2), (std::vector<double>{0.5, 0.2}));
  EXPECT_EQ(Lengths(t, 9), (std::vector<double>{0.3, 0.3}));
  EXPECT_EQ(t.At(8)->Name(), u"9");
  LTypTable load;
  EXPECT_EQ(LTypFileRead(load, path, 1), 0);
  ASSERT_EQ(load.count, 4);
  EXPECT_EQ(load.At(1)->Name(), u"Kante");
  EXPECT_EQ(load.At(3)->Name(), u"009");
  EXPECT_EQ(Lengths(load, 2), (std::vector<double>{0.5, 0.1, 0.1, 0.1}));
}

TEST_F(LTypFileTest, DamagedFilesAreRefusedWithTheirCode) {
  auto named = [](int version, int length) {
    Bytes f = Header(version);
    f.Byte(1).Short(length).Text(std::string(static_cast<std::size_t>(std::max(length, 0)), 'A')).Short(0);
    return f.Byte(0).b;
  };
  auto elements = [](auto add) {
    Bytes f = Header();
    Simple(f, "Vorher", {0.5, 0.1});
    f.Byte(1).Name("Kaputt");
    add(f);
    return f.Byte(0).b;
  };
  const struct {
    const char* what;
    std::string bytes;
    int32_t code;
  } cases[] = {
      {"version 4", Header(4).Byte(0).b, -5},
      {"version 0", Header(0).Byte(0).b, -5},
      {"a version 1 name of no length", named(1, 0), -9},
      {"a version 2 name of 32 bytes", named(2, 32), -9},
      {"21 elements", elements([](Bytes& f) { f.Short(21); }), -10},
      {"a negative count", elements([](Bytes& f) { f.Short(-1); }), -10},
      {"an element of kind 5", elements([](Bytes& f) { f.Short(1).Byte(5).Double(0.1); }), -13},
      {"a negative dash", elements([](Bytes& f) { f.Short(2).Byte(1).Double(-0.3).Byte(0).Double(0.1); }), -13},
      {"lengths beyond any number together",
       elements([](Bytes& f) { f.Short(2).Byte(1).Double(1e308).Byte(0).Double(1e308); }), -13},
      // Finite but beyond any sheet: stroked, they would leave the numbers.
      {"a dash of 4e155", elements([](Bytes& f) { f.Short(2).Byte(1).Double(4e155).Byte(0).Double(0.1); }), -13},
      {"a symbol of extent 9e298", elements([](Bytes& f) {
         f.Short(3).Byte(1).Double(0.2).Byte(2).Byte(1).Points({0, 0, 9e298, 1}).Byte(0).Byte(0).Double(0.1);
       }),
       -13},
      {"an upright symbol circle of radius 5e200", elements([](Bytes& f) {
         f.Short(2).Byte(1).Double(0.2).Byte(3).Byte(5).Points({0, 0, 5e200}).Byte(0);
       }),
       -13},
      {"an unknown symbol record", elements([](Bytes& f) { f.Short(1).Byte(2).Byte(7); }), -14},
      {"a symbol point that is no number", elements([](Bytes& f) {
         f.Short(1).Byte(2).Byte(1).Points({std::nan(""), 0, 1, 1}).Byte(0);
       }),
       -14},
      {"a line inside a group", elements([](Bytes& f) {
         f.Short(1).Byte(2).Byte(11).Byte(1).Points({0, 0, 1, 1}).Byte(0).Byte(0);
       }),
       -15},
      {"a circle inside a path", elements([](Bytes& f) {
         f.Short(1).Byte(2).Byte(10).Points({0, 0}).Byte(5).Points({0, 0, 1});
       }),
       -16},
      {"a text of no characters", elements([](Bytes& f) {
         f.Short(1).Byte(3).Byte(12).Points({0, 0, 1, 0, 0, 1}).Byte(5).Byte(0).Double(0).Byte(0);
       }),
       -30},
      {"a font name of no length", elements([](Bytes& f) {
         f.Short(1).Byte(3).Byte(12).Points({0, 0, 1, 0, 0, 1}).Byte(5).Byte(0).Double(0).Byte(1).Short('G');
         f.Short(0).Byte(0);
       }),
       -31},
      {"a symbol of nothing", elements([](Bytes& f) { f.Short(1).Byte(2).Byte(0); }), -8},
      {"a symbol beyond the program buffer", elements([](Bytes& f) {
         f.Short(1).Byte(2).Byte(10).Points({0, 0});
         for (int i = 0; i < 1000; ++i) f.Byte(1).Points({i * 0.001, 0});
         f.Byte(0).Byte(0);
       }),
       -12},
      {"a file that ends in a record", Header().Byte(1).Name("Kurz").Short(2).Byte(1).b, -2},
  };
  for (const auto& c : cases) {
    LTypTable t;
    EXPECT_EQ(LTypFileRead(t, Put(c.bytes), 1), c.code) << c.what;
    // What came before the damage stays; nothing of the damaged record.
    EXPECT_EQ(t.Find(u"Kaputt"), -17) << c.what;
    if (c.bytes.find(std::string("V\0o\0r", 5)) != std::string::npos) {
      EXPECT_EQ(t.Find(u"Vorher"), 0) << c.what;
    }
  }
}

TEST_F(LTypFileTest, TheOldTextFormRedefinesTheSlotsFromThree) {
  // Line 1 stands for line type 2 and changes nothing; line 2 is line type 3.
  const std::string text = "  2  0.5  0.1\n  4  0.3  0.1  0.0  0.1\n  3  0.2  0.1\n  1  0.7\n";
  LTypTable& t = GetLTypTable();
  EXPECT_EQ(LTypFileRead(t, Put(text), 0), 0);
  EXPECT_EQ(Lengths(t, 2), (std::vector<double>{0.3, 0.1}));
  EXPECT_EQ(Lengths(t, 3), (std::vector<double>{0.3, 0.1, 0.0, 0.1}));
  EXPECT_EQ(t.At(2)->Name(), u"3");
  // A line that announces three elements but holds two ends the reading.
  EXPECT_EQ(Lengths(t, 5), (std::vector<double>{0.2, 0.1, 0, 0.1, 0, 0.1}));
  EXPECT_EQ(Lengths(t, 6), (std::vector<double>{0, 0.1}));
}

TEST_F(LTypFileTest, AWrittenFileReadsBackPatternForPattern) {
  // Every kind of symbol record, in both symbol elements.
  Bytes f = Header();
  Simple(f, "Kante", {0.5, 0.1});
  f.Byte(1).Name("Alles").Short(5).Byte(1).Double(0.4).Byte(0).Double(0.1);
  f.Byte(2);
  f.Byte(1).Points({0, 0, 0.1, 0.1});
  f.Byte(3).Points({0, 0, 0.1, 0, 0, 0.1});
  f.Byte(4).Points({0, 0, 0, 0.1, 0.1, 0});
  f.Byte(5).Points({0, 0, 0.05});
  f.Byte(10).Points({0, 0}).Byte(1).Points({0.1, 0}).Byte(3).Points({0.2, 0.1, 0.2, 0}).Byte(4).Points({0.3, 0, 0.3, 0.1});
  f.Byte(0);
  f.Byte(11).Byte(10).Points({0, 0}).Byte(1).Points({0.1, 0}).Byte(1).Points({0, 0.1}).Byte(0);
  f.Byte(5).Points({0, 0, 0.02}).Byte(0);
  f.Byte(0);
  f.Byte(0).Double(0.1);
  f.Byte(3).Byte(12).Points({0, 0, 0.1, 0, 0, 0.1}).Byte(5).Byte(0).Double(0).Byte(2).Short('A').Short('B').Short(1);
  f.Byte(0);
  f.Byte(0);
  LTypTable first;
  ASSERT_EQ(LTypFileRead(first, Put(f.b, "in.ltp"), 1), 0);
  ASSERT_EQ(first.count, 2);
  const LinienMuster* alles = first.At(1);
  EXPECT_EQ(alles->continuous, 0);
  EXPECT_GT(alles->extraValue, 0.09);

  const std::string out = (folder / "out.ltp").string();
  ASSERT_EQ(LTypFileWrite(first, out), 0);
  LTypTable second;
  ASSERT_EQ(LTypFileRead(second, out, 1), 0);
  ASSERT_EQ(second.count, first.count);
  for (int i = 0; i < first.count; ++i) {
    EXPECT_EQ(second.At(i)->Name(), first.At(i)->Name());
    EXPECT_EQ(PatternsEqual(first.At(i), second.At(i)), 1) << i;
  }
  // Written again, the file is the same to the byte, and it is the file the
  // test put together.
  const std::string again = (folder / "again.ltp").string();
  ASSERT_EQ(LTypFileWrite(second, again), 0);
  std::ifstream a(out, std::ios::binary), b(again, std::ios::binary);
  const std::string bytesA((std::istreambuf_iterator<char>(a)), {}), bytesB((std::istreambuf_iterator<char>(b)), {});
  EXPECT_EQ(bytesA, bytesB);
  EXPECT_EQ(bytesA, f.b);
}

TEST_F(LTypFileTest, TheSolidLineIsNeverStored) {
  const std::string out = (folder / "fixed.ltp").string();
  ASSERT_EQ(LTypFileWrite(GetLTypTable(), out), 0);
  LTypTable back;
  ASSERT_EQ(LTypFileRead(back, out, 1), 0);
  EXPECT_EQ(back.count, 31);
  EXPECT_EQ(back.Find(u"1"), -17);
  EXPECT_EQ(back.At(0)->Name(), u"2");
  // A folder that is not there: nothing is written.
  EXPECT_EQ(LTypFileWrite(GetLTypTable(), (folder / "fehlt" / "x.ltp").string()), kLTypWriteError);
  EXPECT_FALSE(std::filesystem::exists(folder / "fehlt"));
  // A read-only file, for the superuser too: it stays as it was.
  const std::string locked = (folder / "locked.ltp").string();
  { std::ofstream(locked, std::ios::binary) << "alt"; }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  const auto before = std::distance(std::filesystem::directory_iterator(folder), {});
  EXPECT_EQ(LTypFileWrite(GetLTypTable(), locked), kLTypWriteError);
  std::ifstream in(locked, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alt");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), before);
}

// The file the program ships, and the same cut short at every length.
TEST_F(LTypFileTest, TheShippedFileReadsAndADamagedCopyKeepsTheBuiltIns) {
  const std::string shipped = std::string(TIRK_DATA_DIR) + "/VOVU2D.LTP";
  LTypTable load;
  ASSERT_EQ(LTypFileRead(load, shipped, 1), 0);
  EXPECT_GE(load.count, 8);
  const int grenze = load.Find(u"Grenze");
  ASSERT_GE(grenze, 0);
  EXPECT_EQ(load.At(grenze)->continuous, 0);
  EXPECT_GE(load.Find(u"Gasleitung"), 0);
  // No shipped pattern replaces a built-in one at start-up.
  LTypTable& t = GetLTypTable();
  EXPECT_EQ(LTypFileRead(t, shipped, 0), 0);
  EXPECT_EQ(t.count, 32);
  EXPECT_EQ(Lengths(t, 2), (std::vector<double>{0.3, 0.1}));

  std::ifstream in(shipped, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  int refused = 0;
  for (std::size_t n = 12; n < bytes.size(); n += 3) {
    LTypTable cut;
    const int32_t r = LTypFileRead(cut, Put(bytes.substr(0, n), "cut.ltp"), 1);
    EXPECT_LE(r, 0);
    refused += r < 0;
  }
  EXPECT_GT(refused, 0);

  // At start-up a damaged file is told, and the fixed slots stay.
  MessageRecorder messages;
  LTypTableStart(Put(Header(9).b, "kaputt.ltp"));
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("kaputt.ltp"), std::string::npos);
  EXPECT_EQ(t.count, 32);
  EXPECT_EQ(Lengths(t, 2), (std::vector<double>{0.3, 0.1}));
}

}  // namespace

// A new drawing starts from the line-type file as it stands then: a file
// written anew, one of the name in another case, and none at all are each
// taken at the next new drawing, also where the file's times lie far back
// (the table a reload made is kept while the file stands as it did).
TEST_F(LTypFileTest, EveryNewDrawingStartsFromTheFileAsItStandsNow) {
  const std::string start = GetPfad(kPfadStart);
  ASSERT_TRUE(SetPfad(kPfadStart, folder.string()));
  LTypTable& t = GetLTypTable();
  // Times an hour and more back, so that the reload keeps what it made.
  int age = 3600;
  auto settle = [&age](const std::filesystem::path& path) {
    timespec times[2] = {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= age;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    age += 60;
  };
  auto put = [&](const std::string& name, std::initializer_list<double> lengths) {
    Bytes f = Header();
    Simple(f, "5", lengths).Byte(0);
    settle(Put(f.b, name));
    settle(folder);
  };
  put("VOVU2D.LTP", {0.9, 0.3});
  LTYPRELOAD();
  EXPECT_EQ(Lengths(t, 5), (std::vector<double>{0.9, 0.3}));
  // What a drawing did to the table goes again.
  t.Add(NamedPattern(u"5", {0.1, 0.1}));
  t.Add(NamedPattern(u"Fremd", {0.2, 0.2}));
  t.entries[6].flags = 1;
  LTYPRELOAD();
  EXPECT_EQ(Lengths(t, 5), (std::vector<double>{0.9, 0.3}));
  EXPECT_EQ(t.count, 32);
  EXPECT_EQ(t.Find(u"Fremd"), -17);
  EXPECT_EQ(t.entries[6].flags, 0);
  put("VOVU2D.LTP", {0.7, 0.2});
  LTYPRELOAD();
  EXPECT_EQ(Lengths(t, 5), (std::vector<double>{0.7, 0.2}));
  std::filesystem::remove(folder / "VOVU2D.LTP");
  put("vovu2d.ltp", {0.4, 0.4, 0.1, 0.4});
  LTYPRELOAD();
  EXPECT_EQ(Lengths(t, 5), (std::vector<double>{0.4, 0.4, 0.1, 0.4}));
  std::filesystem::remove(folder / "vovu2d.ltp");
  settle(folder);
  LTYPRELOAD();
  LinienMuster builtin;
  MakeBuiltinPattern(5, builtin);
  EXPECT_EQ(t.At(4)->period, builtin.period);
  EXPECT_EQ(t.At(4)->elementCount, builtin.elementCount);
  SetPfad(kPfadStart, start);
}

// A symbol text's font named in the file that no table knows: beyond the 256
// names a process remembers it is the first font, as an unknown font is
// kept and written, never 0, which a written file read back (an unknown
// font written as the first) would turn into another pattern.
TEST(LTypFonts, EveryNameGivesAFontAlsoBeyondTheRememberedOnes) {
  for (int i = 0; i < 300; ++i) {
    const std::string name = "Keine Schrift " + std::to_string(i);
    const int32_t font = LTypFontByName(std::u16string(name.begin(), name.end()), 0, 0);
    EXPECT_GE(font, 1) << name;
  }
}
