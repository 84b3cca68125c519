#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/ErrorReport.h"
#include "kernel/object_table.h"
#include "model/formattedtext/FormText3D.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "support/FlatFormText.h"
#include "tests/io/DrawingTestEnv.h"
#include "tests/io/formattedtext/FormTextRecordDriver.h"
#include "tests/model/formattedtext/MemoryTextObjekt.h"

// The formatted text's record in the 3D drawing: written and read back
// byte for byte, a damaged text kept as it was, a damaged record refused.
// Its records are the seeds of the record reader's fuzzer: with
// TIRK_WRITE_CORPUS=1 in the environment they are written into the kept
// corpus (tests/data/formattedtext) as well.

namespace {

const std::filesystem::path kCorpus = std::filesystem::path(TIRK_TEST_DATA_DIR) / "formattedtext";

// Two paragraphs, two formats, colours and effects.
std::unique_ptr<TirkEditDocument> SampleText() {
  auto d = std::make_unique<TirkEditDocument>();
  const std::u16string text = u"Wohnen 24 m²\rKüche\tNord";
  d->length = static_cast<int32_t>(text.size());
  d->paragraphCount = 2;
  d->paragraphs[1].startIndent = 500;
  d->paragraphs[1].tabCount = 1;
  d->paragraphs[1].tabs[0] = 3000;
  d->AddCharFormat({0, 500, 0});
  d->AddCharFormat({0, 350, TirkEditCharFormat::kBold});
  for (int32_t i = 0; i < d->length; ++i) {
    d->text[i] = text[static_cast<std::size_t>(i)];
    d->chars[i] = {static_cast<int16_t>(i < 6 ? 1 : 0), static_cast<int16_t>(i > 12 ? 1 : 0), 1, 0};
    if (i > 0 && text[static_cast<std::size_t>(i - 1)] == u'\r')
      d->chars[i].flags |= TirkEditCharInfo::kLineStart | TirkEditCharInfo::kParagraphStart;
  }
  d->chars[7].colour = 4;
  d->chars[8].flags |= TirkEditCharInfo::kUnderline;
  return d;
}

// The rest of a type-64 record of the document, its text blob replaced
// when given.
std::string RecordBytes(TirkEditDocument& d, const std::string* textBlob = nullptr, int32_t endWord = 0) {
  MemoryTextObjekt t;
  t.Store(d);
  Bytes b;
  b.I32(1).I32(0).I32(0).I32(0).Chars("\x01");
  for (const int32_t v : {0, -600, 4000, 0, 20000, -900, -400}) b.I32(v);
  for (int i = 0; i < 3; ++i) b.I32(i + 1).F64(i == 1 ? 1.0 : 0.0).F64(i == 2 ? 1.0 : 0.0).F64(0.0);
  for (const int32_t h : {t.hText, t.hLineBreaks, t.hParagraphs, t.hParagraphIndices, t.hColours, t.hFormatIndices,
                          t.hEffects}) {
    const std::string blob = textBlob && h == t.hText ? *textBlob : t.Blob(h);
    b.I32(static_cast<int32_t>(blob.size())).Chars(blob);
  }
  b.I32(d.charFormatCount);
  for (int32_t i = 0; i < d.charFormatCount; ++i)
    b.I16(10).I16(d.charFormats[i].height).Chars(std::string(1, static_cast<char>(d.charFormats[i].style)));
  b.I32(endWord);
  return b.Data();
}

class FormTextRecords : public DrawingFileTest {
 protected:
  static std::string Drawing(const std::string& record) {
    return formtextdriver::Drawing(reinterpret_cast<const uint8_t*>(record.data()), record.size());
  }
  static int32_t CountTexts() {
    int32_t n = 0;
    for (int32_t obj : ListValues(GETOBJLIS())) {
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      n += cls == FormText3D::kObjClass && type == FormText3D::kTypeCode;
    }
    return n;
  }
  static void Keep(const std::string& name, const std::string& record) {
    const char* corpus = std::getenv("TIRK_WRITE_CORPUS");
    if (!corpus || std::string(corpus) != "1") return;
    std::ofstream(kCorpus / name, std::ios::binary) << record;
  }
};

TEST_F(FormTextRecords, ATextMadeInTheModelIsWrittenBackByteForByte) {
  auto d = SampleText();
  FormText3D t;
  t.StoreText(*d);
  t.layer = 0;
  t.format = 1 | (2 << 3);
  LayOut(t, {0, 0, 4000, -900}, 20000, -900, -400);
  const int32_t obj = PutFlat(t, 1, 2);
  ADDOBJ(obj);
  TempFile first("formtext_a"), second("formtext_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  ResetDrawingDocument();
  ASSERT_TRUE(OpenDrawingFile(first.Path()));
  ASSERT_EQ(CountTexts(), 1);
  ASSERT_TRUE(SaveDrawingFile(second.Path()));
  EXPECT_EQ(Slurp(second.Path()), Slurp(first.Path()));
  // What was read is the text that was written.
  for (int32_t o : ListValues(GETOBJLIS())) {
    ObjRef r(o, 0);
    if (r.typeCode != FormText3D::kTypeCode) continue;
    FormText3D read(&r);
    EXPECT_EQ(read.format, t.format);
    EXPECT_EQ(read.box[3], -900);
    auto back = std::make_unique<TirkEditDocument>();
    read.LoadText(*back);
    ASSERT_EQ(back->length, d->length);
    EXPECT_EQ(std::u16string(back->text, static_cast<std::size_t>(back->length)),
              std::u16string(d->text, static_cast<std::size_t>(d->length)));
    EXPECT_EQ(back->chars[7].colour, 4);
    EXPECT_EQ(back->paragraphs[1].tabs[0], 3000);
    EXPECT_EQ(back->charFormats[1].style, TirkEditCharFormat::kBold);
  }
  Keep("seed-two-paragraphs.bin", RecordBytes(*d));
  auto empty = std::make_unique<TirkEditDocument>();
  Keep("seed-empty.bin", RecordBytes(*empty));
}

TEST_F(FormTextRecords, ADamagedTextIsReportedKeptAndWrittenBackUnchanged) {
  auto d = SampleText();
  const std::string unended = "\x01" "Wohnen";
  const std::string record = RecordBytes(*d, &unended);
  Keep("seed-damaged-text.bin", record);
  TempFile in("formtext_damaged"), out("formtext_damaged_out");
  in.Put(Drawing(record));
  ClearPendingError();
  ASSERT_TRUE(OpenDrawingFile(in.Path()));
  EXPECT_EQ(GetPendingErrorId(), 10690);
  EXPECT_EQ(CountTexts(), 1);
  ASSERT_TRUE(SaveDrawingFile(out.Path()));
  // The record goes out as it came in (its object number and points are
  // the writer's, the same here).
  EXPECT_NE(Slurp(out.Path()).find(record.substr(4 + 4 + 4)), std::string::npos);
}

TEST_F(FormTextRecords, ARecordWithoutItsEndWordIsRefused) {
  auto d = SampleText();
  const std::string record = RecordBytes(*d, nullptr, 1);
  TempFile in("formtext_end");
  in.Put(Drawing(record));
  EXPECT_FALSE(OpenDrawingFile(in.Path()));
}

// Every record the fuzzer kept ends in a read error or in texts that load
// within the model.
TEST_F(FormTextRecords, EveryKeptRecordEndsInAReadErrorOrALoadableText) {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(kCorpus)) {
    if (!e.is_regular_file()) continue;
    const std::string bytes = Slurp(e.path());
    formtextdriver::Drive(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  EXPECT_GE(files, 3);
}

}  // namespace
