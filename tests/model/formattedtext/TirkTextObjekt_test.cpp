#include "model/formattedtext/TirkTextObjekt.h"
#include "tests/support/MemoryTextObjekt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The blobs kept as byte vectors.
using ByteBlobObjekt = MemoryTextObjektOf<Bytes>;

std::unique_ptr<TirkEditDocument> Document(const std::u16string& text) {
  auto d = std::make_unique<TirkEditDocument>();
  d->length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < d->length; ++i) {
    d->text[i] = text[static_cast<size_t>(i)];
    d->chars[i] = {0, 0, 1, 0};
    if (i > 0 && (text[i - 1] == 13 || text[i - 1] == 11)) d->chars[i].flags |= TirkEditCharInfo::kLineStart;
    if (i > 0 && text[i - 1] == 13) d->chars[i].flags |= TirkEditCharInfo::kParagraphStart;
  }
  d->text[d->length] = 0;
  d->paragraphCount = 1;
  d->paragraphs[0].Clear();
  d->AddCharFormat({0, 300, 0});
  return d;
}

TEST(TirkTextObjekt, EmptyModelStoresTheSmallestBlobs) {
  auto d = std::make_unique<TirkEditDocument>();
  d->paragraphCount = 1;
  ByteBlobObjekt t;
  t.Store(*d);
  EXPECT_EQ(t.Blob(t.hText), (Bytes{1, 0}));
  EXPECT_EQ(t.hLineBreaks, 0);
  EXPECT_EQ(t.hParagraphs, 0);
  EXPECT_EQ(t.hParagraphIndices, 0);
  EXPECT_EQ(t.Blob(t.hCharFormats), (Bytes{0, 0}));
  EXPECT_EQ(t.Blob(t.hColours), (Bytes{1, 1, 0}));
  EXPECT_EQ(t.Blob(t.hFormatIndices), (Bytes{1, 0xFF, 0xFF}));  // the slot's default -1
  EXPECT_EQ(t.Blob(t.hEffects), (Bytes{1, 0}));
}

TEST(TirkTextObjekt, TextBlobTakesTheShorterForm) {
  struct Case {
    std::u16string text;
    Bytes blob;
  };
  const Case cases[] = {
      {u"AB\u20AC", {1, 0x41, 0x42, 0xFF, 0xAC, 0x20, 0}},
      {u"\u03B1\u03B2\u03B3", {2, 0xB1, 0x03, 0xB2, 0x03, 0xB3, 0x03, 0, 0}},
      {u"aa\u00FF", {1, 0x61, 0x61, 0xFF, 0xFF, 0x00, 0}},
      {u"\u00FF", {2, 0xFF, 0x00, 0, 0}},
  };
  for (const Case& c : cases) {
    auto d = Document(c.text);
    ByteBlobObjekt t;
    EXPECT_EQ(t.Blob(t.WriteText(*d)), c.blob);
  }
}

TEST(TirkTextObjekt, ArraysAreUniformRawOrRuns) {
  auto d = Document(u"abcdefgh");
  const int16_t colours[] = {1, 1, 2, 2, 2, 2, 2, 2};
  for (int i = 0; i < 8; ++i) d->chars[i].colour = colours[i];
  ByteBlobObjekt t;
  EXPECT_EQ(t.Blob(t.WriteColours(*d)), (Bytes{3, 0, 0, 1, 0, 2, 0, 2, 0, 0xFF, 0xFF}));
  d->length = 2;
  d->chars[1].colour = 2;
  EXPECT_EQ(t.Blob(t.WriteColours(*d)), (Bytes{2, 1, 0, 2, 0}));
}

TEST(TirkTextObjekt, TwoParagraphsGiveTheirIndices) {
  auto d = Document(u"ab\rcd");
  d->paragraphCount = 2;
  d->paragraphs[1].Clear();
  d->paragraphs[1].flags = TirkEditParaFormat::kCentred;
  for (int i = 3; i < 5; ++i) d->chars[i].paragraph = 1;
  ByteBlobObjekt t;
  EXPECT_EQ(t.Blob(t.WriteParagraphIndices(*d)), (Bytes{12, 2, 0, 0, 0, 1, 0}));
}

TEST(TirkTextObjekt, StoreAndLoadGiveTheTextBack) {
  auto d = Document(u"Erste Zeile lang\rZweite\u000BZeile \u20AC");
  d->AddCharFormat({3, 450, TirkEditCharFormat::kBold | TirkEditCharFormat::kItalic});
  d->paragraphCount = 2;
  d->paragraphs[1].Clear();
  d->paragraphs[1].startIndent = 500;
  d->paragraphs[1].tabCount = 2;
  d->paragraphs[1].tabs[0] = 1000;
  d->paragraphs[1].tabs[1] = 2500 | (2 << 24);
  for (int i = 17; i < d->length; ++i) d->chars[i].paragraph = 1;
  d->chars[6].flags |= TirkEditCharInfo::kLineStart;  // wrapped after "Erste "
  d->chars[2].flags |= TirkEditCharInfo::kUnderline | TirkEditCharInfo::kSpareEffect;
  d->chars[20].colour = -1;
  d->chars[21].colour = -3;
  d->chars[22].format = 1;
  d->width = 12345;

  ByteBlobObjekt t;
  t.Store(*d);
  auto back = std::make_unique<TirkEditDocument>();
  t.Load(*back);
  ASSERT_EQ(back->length, d->length);
  EXPECT_EQ(back->width, TirkEditDocument::kDefaultWidth);  // the width is the text object's
  for (int i = 0; i < d->length; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back->text[i], d->text[i]);
    EXPECT_EQ(back->chars[i].format, d->chars[i].format);
    EXPECT_EQ(back->chars[i].paragraph, d->chars[i].paragraph);
    EXPECT_EQ(back->chars[i].colour, d->chars[i].colour);
    EXPECT_EQ(back->chars[i].flags & 0x3F, d->chars[i].flags & 0x3F);
  }
  ASSERT_EQ(back->paragraphCount, 2);
  EXPECT_EQ(back->paragraphs[1].startIndent, 500);
  EXPECT_EQ(back->paragraphs[1].tabs[1], 2500 | (2 << 24));
  ASSERT_EQ(back->charFormatCount, 2);
  EXPECT_EQ(back->charFormats[1].font, 3);
  EXPECT_EQ(back->charFormats[1].style, TirkEditCharFormat::kBold | TirkEditCharFormat::kItalic);

  // Stored again, the blobs are the same bytes.
  ByteBlobObjekt again;
  again.Store(*back);
  for (auto [a, b] : {std::pair{t.hText, again.hText}, {t.hLineBreaks, again.hLineBreaks},
                      {t.hParagraphs, again.hParagraphs}, {t.hCharFormats, again.hCharFormats},
                      {t.hParagraphIndices, again.hParagraphIndices}, {t.hColours, again.hColours},
                      {t.hFormatIndices, again.hFormatIndices}, {t.hEffects, again.hEffects}})
    EXPECT_EQ(t.Blob(a), again.Blob(b));
}

TEST(TirkTextObjekt, OneNonDefaultParagraphIsStored) {
  auto d = Document(u"x");
  d->paragraphs[0].flags = TirkEditParaFormat::kRight;
  ByteBlobObjekt t;
  const Bytes blob = t.Blob(t.WriteParagraphs(*d));
  ASSERT_GE(blob.size(), 2u);
  EXPECT_EQ(blob[0], 1);
  EXPECT_EQ(blob[1], 0);
}

TEST(TirkTextObjekt, NoBlobsLoadAnEmptyTextWithOneDefaultParagraph) {
  auto d = Document(u"old text");
  ByteBlobObjekt t;
  t.Load(*d);
  EXPECT_EQ(d->length, 0);
  EXPECT_EQ(d->charFormatCount, 0);
  ASSERT_EQ(d->paragraphCount, 1);
  EXPECT_TRUE(d->paragraphs[0].IsDefault());
  EXPECT_EQ(d->paragraphs[0].tabCount, 0);
}

TEST(TirkTextObjekt, DamagedBlobsStayWithinTheModel) {
  // Runs whose starts go backwards and beyond the text, counts beyond the
  // tables, a text without its end: read without leaving the model.
  ByteBlobObjekt t;
  const Bytes text = {1, 'a', 'b', 'c', 'd'};
  const Bytes runs = {3, 2, 0, 7, 0, 0, 0, 9, 0, 1, 0, 5, 0, 0x30, 0x75, 4, 0};
  const Bytes formats = {0xFF, 0xFF, 1, 0, 2, 0};
  const Bytes indices = {13, 0xFF, 0xFF, 5, 0, 1, 0};
  t.hText = t.WriteBlob(text.data(), 5);
  t.hColours = t.WriteBlob(runs.data(), static_cast<int32_t>(runs.size()));
  t.hCharFormats = t.WriteBlob(formats.data(), 6);
  t.hParagraphIndices = t.WriteBlob(indices.data(), 7);
  auto d = std::make_unique<TirkEditDocument>();
  t.Load(*d);
  ASSERT_EQ(d->length, 4);
  // Each run fills to the end; a later one overwrites from its own start.
  EXPECT_EQ(d->chars[0].colour, 9);
  EXPECT_EQ(d->chars[1].colour, 5);
  EXPECT_EQ(d->chars[3].colour, 5);
  EXPECT_EQ(d->charFormatCount, TirkEditDocument::kMaxCharFormats);
  EXPECT_EQ(d->charFormats[0].height, 2);
  EXPECT_EQ(d->chars[3].paragraph, 0);
}

}  // namespace
