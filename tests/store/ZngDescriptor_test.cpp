#include <gtest/gtest.h>

#include <vector>

#include "model/LayerSectionBytes.h"
#include "store/MemMem.h"
#include "store/StoreTestEnv.h"
#include "store/ZngDescriptor.h"
#include "store/kernel_lists.h"

namespace {

using Descriptors = StoreTest;

// A file record of the version, as that version stores it.
std::string Record(int version, int32_t viewKind, int32_t extra, const std::u16string& name = u"plan") {
  Bytes b;
  b.I32(static_cast<int32_t>(name.size()));
  if (version >= 2000) {
    b.Units(name);
  } else {
    b.Chars(std::string(name.begin(), name.end()));
  }
  b.I32(1).I32(2).I32(3);
  for (int i = 0; i < 40 + 16 + 16 + 3; ++i) b.F64(i);
  b.F64(7.5).F64(8.5);
  if (version >= 409) b.F64(9.5).I32(viewKind);
  b.I32(44).I32(55);
  if (version >= 2000) {
    b.I32(extra);
    for (int32_t i = 0; i < extra; ++i) b.I32(100 + i);
  }
  return b.I32(4711).Data();
}

ZngDescriptor ReadRecord(const std::string& bytes, int version) {
  TempFile file("descriptor");
  file.Put(bytes);
  auto f = Open3d(file, "rb", version);
  ZngDescriptor d;
  EXPECT_TRUE(ReadZngDescriptor(d, *f));
  EXPECT_EQ(f->ReadInt(), 4711);  // exactly the record was read
  return d;
}

TEST_F(Descriptors, VersionGatesAndDefaults) {
  const ZngDescriptor old = ReadRecord(Record(408, 0, 0), 408);
  EXPECT_EQ(old.viewKind, -1);
  EXPECT_EQ(old.viewValue3, 0.0);
  EXPECT_EQ(old.storeyHeight1, 0.0);
  EXPECT_EQ(old.tableValue2, 8.5);
  EXPECT_EQ(old.layerOption5809, 1);
  EXPECT_EQ(old.name, u"PLAN");
  EXPECT_EQ(ReadRecord(Record(1100, 16, 0), 1100).viewKind, -1);
  EXPECT_EQ(ReadRecord(Record(1300, 16, 0), 1300).viewKind, 16);
  const ZngDescriptor plan = ReadRecord(Record(1300, 5, 0), 1300);
  EXPECT_EQ(plan.representation, 3);
  EXPECT_EQ(plan.storeyIndex, 1);
  EXPECT_EQ(plan.storeyHeight2, 9.5);
  const ZngDescriptor five = ReadRecord(Record(2000, 2, 5), 2000);
  EXPECT_EQ(five.layerOption5811, 100);
  EXPECT_EQ(five.layerOption5810, 102);
  EXPECT_EQ(five.storeyIndex, 0);
  TempFile empty("descriptor_none");
  empty.Put(Bytes().I32(0).I32(4711).Data());
  auto f = Open3d(empty, "rb", 2203);
  ZngDescriptor none;
  EXPECT_FALSE(ReadZngDescriptor(none, *f));
  EXPECT_EQ(f->ReadInt(), 4711);
}

TEST_F(Descriptors, ANameThatReadsEmptyIsADamagedRecord) {
  // It would be written with the length 0 that ends the list.
  for (const int version : {1005, 2203}) {
    TempFile file("descriptor_nul");
    file.Put(Record(version, 2, 0, std::u16string(3, u'\0')));
    auto f = Open3d(file, "rb", version);
    ZngDescriptor d;
    EXPECT_THROW(ReadZngDescriptor(d, *f), BinFile::Error) << version;
  }
}

TEST_F(Descriptors, WrittenFormReadsBackAndBlobsKeepEveryField) {
  ZngDescriptor d = ReadRecord(Record(2203, 3, 12), 2203);
  d.Store();
  ZngDescriptor loaded;
  ASSERT_TRUE(loaded.Load(d.handle));
  TempFile a("descriptor_a"), b("descriptor_b");
  {
    auto f = Open3d(a, "wb", 2203);
    WriteZngDescriptor(d, *f);
  }
  {
    auto f = Open3d(b, "wb", 2203);
    WriteZngDescriptor(loaded, *f);
  }
  EXPECT_EQ(a.Get(), b.Get());
  EXPECT_EQ(a.Get() + Bytes().I32(4711).Data(), Record(2203, 3, 12, u"PLAN"));
}

TEST_F(Descriptors, ListStaysSortedByNameAndANameIsReplaced) {
  RESZNGLIS();
  auto add = [](const std::u16string& name) {
    ZngDescriptor d;
    d.name = name;
    d.Store();
    InsertZngDescriptor(d.handle);
    return d.handle;
  };
  add(u"P");
  add(u"K");
  add(u"M");
  const int32_t replacing = add(u"m");
  std::vector<std::u16string> names;
  std::vector<int32_t> handles;
  for (int32_t cursor = GETZNGLIS(), h = 0; LISNEXT(cursor, h) != 0;) {
    ZngDescriptor d;
    d.Load(h);
    names.push_back(d.name);
    handles.push_back(h);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"K", u"m", u"P"}));
  EXPECT_EQ(handles[1], replacing);
  RESZNGLIS();
}

}  // namespace
