// The block attribute table with its backup slots and the type name, and
// its definition file read and written.
#include "model/attributes/BlockAttrTable.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/ErrorReport.h"
#include "kernel/KernelServices.h"
#include "model/attributes/BlockAttrFile.h"
#include "platform/codepage.h"
#include "platform/tempname.h"
#include "support/TempFile.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;

// The document's text parameters as the kernel reaches them.
class TextServices : public KernelServices {
 public:
  void PUTPARTXT(int32_t n, std::u16string_view text) override { texts[n] = std::u16string(text); }
  std::u16string GETPARTXT(int32_t n) override { return texts[n]; }
  std::map<int32_t, std::u16string> texts;
};

BlockAttrDef Def(std::u16string_view name, std::u16string_view prompt = u"", std::u16string_view value = u"",
                 int32_t flags = 0) {
  BlockAttrDef d;
  d.Clear();
  d.SetName(name);
  d.SetPrompt(prompt);
  d.SetValue(value);
  d.flags = flags;
  return d;
}

std::u16string Name(int32_t i) {
  BlockAttrDef d;
  BlockAttrGet(i, d);
  return d.name;
}

class BlockAttrTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = SetKernelServices(&services);
    BlockAttrSetCount(0);
    ClearPendingError();
    dir = tmp.Path();
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override {
    SetKernelServices(previous);
    BlockAttrSetCount(0);
    ClearPendingError();
  }
  std::u16string File(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return tirk::platform::Utf8ToUtf16((dir / name).string());
  }
  std::string Bytes(const std::string& name) const {
    return FileBytes(dir / name);
  }
  TextServices services;
  KernelServices* previous = nullptr;
  TempDir tmp{"block_attr"};
  fs::path dir;
};

TEST_F(BlockAttrTableTest, SettingGettingAndTheEdgesOfTheTable) {
  BlockAttrSet(0, Def(u"A"));
  BlockAttrSet(1, Def(u"B"));
  EXPECT_EQ(BlockAttrSet(5, Def(u"F", u"Frage", u"1")), 6);
  EXPECT_EQ(BlockAttrCount(), 6);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(Name(i), u"") << i;
  EXPECT_EQ(Name(5), u"F");
  BlockAttrSet(100, Def(u"X"));
  BlockAttrSet(-1, Def(u"X"));
  EXPECT_EQ(BlockAttrCount(), 6);
  BlockAttrDef out = Def(u"voll", u"voll", u"voll", 3);
  out.textObject = 9;
  EXPECT_EQ(BlockAttrGet(6, out), 0);
  EXPECT_TRUE(out.name[0] == 0 && out.prompt[0] == 0 && out.value[0] == 0 && out.flags == 0 && out.textObject == 0);
  // A failed file read leaves -1, an empty table to every operation.
  BlockAttrSetCount(-1);
  EXPECT_EQ(BlockAttrGet(0, out), 0);
  EXPECT_EQ(BlockAttrCheckNames(), 1);
  EXPECT_EQ(BlockAttrSet(3, Def(u"D")), 4);
  EXPECT_EQ(BlockAttrCount(), 4);
  EXPECT_EQ(Name(0), u"");
  // Long texts keep their first 255 characters.
  const std::u16string longText(300, u'x');
  BlockAttrSetValue(3, longText);
  BlockAttrGet(3, out);
  EXPECT_EQ(std::u16string(out.value), longText.substr(0, 255));
  EXPECT_EQ(std::u16string(Def(longText).name).size(), 255u);
}

TEST_F(BlockAttrTableTest, EqualNamesInOtherLettersAreRefused) {
  EXPECT_EQ(BlockAttrCheckNames(), 1);
  BlockAttrSet(0, Def(u"Raum"));
  EXPECT_EQ(BlockAttrCheckNames(), 1) << "one record";
  BlockAttrSet(1, Def(u""));
  BlockAttrSet(2, Def(u""));
  EXPECT_EQ(BlockAttrCheckNames(), 1) << "empty names never clash";
  BlockAttrSet(3, Def(u"RAUM"));
  EXPECT_EQ(BlockAttrCheckNames(), 0);
  EXPECT_EQ(GetPendingErrorId(), 10060);
  EXPECT_EQ(GetPendingMessage().text, "Raum");
  ClearPendingError();
  BlockAttrSet(0, Def(u"Tür"));
  BlockAttrSet(3, Def(u"TÜR"));
  EXPECT_EQ(BlockAttrCheckNames(), 0) << "umlauts compare without case too";
}

TEST_F(BlockAttrTableTest, SlotsAndTheKernelsSaveGiveBackWhatTheyFound) {
  BlockAttrSet(0, Def(u"EINS"));
  BlockAttrSet(1, Def(u"ZWEI"));
  BlockAttrSaveSlot(1);
  BlockAttrSet(0, Def(u"ANDERS"));
  BlockAttrSaveSlot(2);
  BlockAttrSetCount(0);
  BlockAttrSaveSlot(0);
  BlockAttrSet(4, Def(u"FUENF"));
  BlockAttrRestoreSlot(1);
  EXPECT_EQ(BlockAttrCount(), 2);
  EXPECT_EQ(Name(0), u"EINS");
  EXPECT_EQ(Name(1), u"ZWEI");

  BlockAttrSetTypeName(u"Fenster");
  BATSAVE();
  BlockAttrSet(0, Def(u"GEAENDERT"));
  BlockAttrSet(7, Def(u"ACHT"));
  BlockAttrSetTypeName(u"Tueren");
  BATRESTORE();
  EXPECT_EQ(BlockAttrCount(), 2);
  EXPECT_EQ(Name(0), u"EINS");
  EXPECT_EQ(BlockAttrTypeName(), u"Fenster");
  EXPECT_EQ(services.texts[600], u"Fenster") << "parameter 5600";

  BATCLEAR();
  EXPECT_EQ(BlockAttrTypeName(), u"");
  BlockAttrDef out;
  EXPECT_EQ(BlockAttrGet(0, out), 0);
  BlockAttrSetCount(1);
  EXPECT_EQ(Name(0), u"EINS") << "the records stay";
}

TEST_F(BlockAttrTableTest, TheDefinitionFileIsWrittenAndReadBack) {
  BlockAttrSet(0, Def(u"Breite", u"Breite in m", u"1,01", kBlockAttrConstant));
  BlockAttrSet(1, Def(u"Leer", u""));
  BlockAttrSet(2, Def(u"Hersteller", u"Hersteller"));
  BlockAttrSet(3, Def(u"Größe", u"Größe", u"ü"));
  const std::u16string path = tirk::platform::Utf8ToUtf16((dir / "Fenster.AVD").string());
  ASSERT_EQ(WriteBlockAttrFile(path, u"Fenster"), 1);
  EXPECT_EQ(BlockAttrCount(), 0);
  EXPECT_EQ(Bytes("Fenster.AVD"),
            "Fenster\r\nN:Breite\r\nA:Breite in m\r\nW:1,01\r\nF:\r\nN:Hersteller\r\nA:Hersteller\r\nW:\r\nF:\r\n"
            "N:Gr\xF6\xDF" "e\r\nA:Gr\xF6\xDF" "e\r\nW:\xFC\r\nF:\r\n");
  ASSERT_EQ(ReadBlockAttrFile(path), 1);
  ASSERT_EQ(BlockAttrCount(), 3);
  BlockAttrDef d;
  BlockAttrGet(0, d);
  EXPECT_EQ(std::u16string(d.prompt), u"Breite in m");
  EXPECT_EQ(std::u16string(d.value), u"1,01");
  EXPECT_EQ(d.flags, 0) << "flags are not in the file";
  EXPECT_EQ(Name(1), u"Hersteller");
  BlockAttrGet(2, d);
  EXPECT_EQ(std::u16string(d.name), u"Größe");
  EXPECT_EQ(std::u16string(d.value), u"ü");
  // Writing with an empty or failed table gives the header alone.
  BlockAttrSetCount(-1);
  ASSERT_EQ(WriteBlockAttrFile(path, u"Leer"), 1);
  EXPECT_EQ(Bytes("Fenster.AVD"), "Leer\r\n");
  ASSERT_EQ(ReadBlockAttrFile(path), 1);
  EXPECT_EQ(BlockAttrCount(), 0);
}

// Another user swaps the new working file's name for a link to a file of
// the user's between its making and its writing: the writer writes the file
// it made, never the one the link names.
TEST_F(BlockAttrTableTest, ALinkPutInPlaceOfTheWorkingFileIsNotWrittenThrough) {
  File("mein.txt", "meins");
  const fs::path victim = dir / "mein.txt";
  std::string swapped;
  tirk::platform::SetUniqueTempFileHook([&](const std::string& made) {
    swapped = made;
    fs::remove(made);
    fs::create_symlink(victim, made);
  });
  BlockAttrSet(0, Def(u"Breite", u"Breite in m"));
  const std::u16string path = tirk::platform::Utf8ToUtf16((dir / "Fenster.AVD").string());
  WriteBlockAttrFile(path, u"Fenster");
  tirk::platform::SetUniqueTempFileHook(nullptr);
  ASSERT_FALSE(swapped.empty()) << "the writer makes its working file";
  EXPECT_EQ(Bytes("mein.txt"), "meins");
  EXPECT_EQ(fs::file_size(victim), 5u);
}

TEST_F(BlockAttrTableTest, DamagedFilesReadWhatTheyHoldByPosition) {
  const struct {
    const char* bytes;
    int32_t result;
    std::vector<std::u16string> names;
  } cases[] = {
      {"", 0, {}},
      {"   \r\nN:A\r\nA:B\r\n", 0, {}},
      {"\nN:A\nA:B\n", 0, {}},
      // Blanks after the key go; blanks before it take the key's place.
      {"T\nN:   Name\nA:Frage\nW:\nF:\n  N:Zwei\nA:Frage\n\nF:\n", 1, {u"Name", u"N:Zwei"}},
      // A name line without a name ends the reading.
      {"T\rN:\rA:x\rW:\rF:\rN:Nie\rA:x\r", 1, {}},
      // A cut-off file: a missing value keeps the definition, a missing
      // prompt drops it.
      {"T\r\nN:Eins\r\nA:Frage\r\nN:Zwei\r\n", 1, {u"Eins"}},
      {"T\r\nN:Eins\r\nA:Frage\r\n", 1, {u"Eins"}},
  };
  for (const auto& c : cases) {
    const std::u16string path = File("t.avd", c.bytes);
    EXPECT_EQ(ReadBlockAttrFile(path), c.result) << c.bytes;
    EXPECT_EQ(BlockAttrCount(), c.result == 0 ? -1 : static_cast<int32_t>(c.names.size())) << c.bytes;
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(Name(static_cast<int32_t>(i)), c.names[i]) << c.bytes;
  }
  std::string many = "Viele\n";
  for (int i = 0; i < 101; ++i) many += "N:n" + std::to_string(i) + "\nA:a\nW:w\nF:\n";
  many += "N:" + std::string(2000, 'y') + "\nA:a\n";
  EXPECT_EQ(ReadBlockAttrFile(File("viele.avd", many)), 1);
  EXPECT_EQ(BlockAttrCount(), 100);
  EXPECT_EQ(Name(99), u"n99");
  EXPECT_EQ(ReadBlockAttrFile(tirk::platform::Utf8ToUtf16((dir / "fehlt.avd").string())), 0);
  EXPECT_EQ(BlockAttrCount(), -1);
}

TEST_F(BlockAttrTableTest, AFailedWriteKeepsThePreviousFileAndTheTable) {
  File("Alt.AVD", "Alt\r\n");
  BlockAttrSet(0, Def(u"A", u"B"));
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const bool canWrite = ::access(dir.c_str(), W_OK) == 0;  // root writes anyway
  const std::u16string path = tirk::platform::Utf8ToUtf16((dir / "Alt.AVD").string());
  if (!canWrite) {
    EXPECT_EQ(WriteBlockAttrFile(path, u"Neu"), 0);
    EXPECT_EQ(GetPendingErrorId(), kMsgFileWrite);
    EXPECT_EQ(BlockAttrCount(), 1);
    EXPECT_EQ(Bytes("Alt.AVD"), "Alt\r\n");
  }
  fs::permissions(dir, fs::perms::owner_all);
  const std::u16string nowhere = tirk::platform::Utf8ToUtf16((dir / "fehlt" / "X.AVD").string());
  EXPECT_EQ(WriteBlockAttrFile(nowhere, u"X"), 0);
  EXPECT_EQ(GetPendingErrorId(), kMsgFileWrite);
  EXPECT_EQ(BlockAttrCount(), 1);
  // A read-only file, for the superuser too: kept, and nothing beside it.
  fs::permissions(dir / "Alt.AVD", fs::perms::owner_read);
  ClearPendingError();
  EXPECT_EQ(WriteBlockAttrFile(path, u"Neu"), 0);
  EXPECT_EQ(GetPendingErrorId(), kMsgFileWrite);
  EXPECT_EQ(BlockAttrCount(), 1);
  EXPECT_EQ(Bytes("Alt.AVD"), "Alt\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  // A disk that fills up (here the file-size limit, which fails a write as
  // a full disk does): told as a failed write with its cause, and the
  // previous file stays whole with nothing beside it.
  fs::permissions(dir / "Alt.AVD", fs::perms::owner_all);
  for (int i = 0; i < 100; ++i) BlockAttrSet(i, Def(u"Name" + std::u16string(100, u'n'), u"Frage"));
  ClearPendingError();
  {
    FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Set());
    EXPECT_EQ(WriteBlockAttrFile(path, u"Neu"), 0);
  }
  std::string told;
  FormatErrorMessage(told, GetPendingMessage().id, GetPendingMessage().value, GetPendingMessage().text);
  EXPECT_EQ(told, "Fehler beim Schreiben auf Datei " + (dir / "Alt.AVD").string() + " [" + std::to_string(EFBIG) + "] !");
  EXPECT_EQ(BlockAttrCount(), 100);
  EXPECT_EQ(Bytes("Alt.AVD"), "Alt\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  ClearPendingError();
}

TEST_F(BlockAttrTableTest, TypeFilesAreFoundInTheirFolderOnly) {
  File("Fenster.AVD", "Fenster\r\n");
  File("tuer.avd", "Tuer\r\n");
  File("notiz.txt", "x");
  const std::vector<std::u16string> types = ListBlockAttrTypes(dir.string());
  EXPECT_EQ(types, (std::vector<std::u16string>{u"Fenster", u"tuer"}));
  EXPECT_EQ(BlockAttrFilePath(dir.string(), u"TUER"), (dir / "tuer.avd").string());
  EXPECT_EQ(BlockAttrFilePath(dir.string() + "/", u"Neu"), (dir / "Neu.AVD").string());
  for (const char16_t* bad : {u"../Fenster", u"a/b", u""})
    EXPECT_EQ(BlockAttrFilePath(dir.string(), bad), "") << tirk::platform::Utf16ToUtf8(bad);
}

}  // namespace
