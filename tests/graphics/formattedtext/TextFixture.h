#pragma once

// A text model in DejaVu Sans (a TrueType face of the CAD font table) for
// the engine's tests, and the face's file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/CadFont.h"
#include "graphics/CadFontTT.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"
#include "model/formattedtext/TirkEditDocument.h"

class TextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CadFontLoadAll(std::string(TIRK_DATA_DIR) + "/Vovu2d.fnt"), 0);
    const int32_t number = CadFontFind(u"DejaVu Sans", 0, 0);
    ASSERT_GT(number, kCadFontVectorCount);
    dejaVu = static_cast<int16_t>(FontNumberToIndex(number));
    auto* tt = dynamic_cast<CadFontTT*>(CadFontAt(number));
    ASSERT_NE(tt, nullptr);
    fontFile = tt->FileForStyle(0).path;
    ASSERT_FALSE(fontFile.empty());
  }
  void TearDown() override {
    FreeTextEngineFaces();
    CadFontShutdown();
  }

  // One paragraph format (default), one character format per call of Format.
  std::unique_ptr<TirkEditDocument> Document(const std::u16string& text, int16_t height = 1000, int32_t width = 20000) {
    auto d = std::make_unique<TirkEditDocument>();
    d->width = width;
    d->paragraphCount = 1;
    d->paragraphs[0].Clear();
    d->AddCharFormat({dejaVu, height, 0});
    d->length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < d->length; ++i) {
      d->text[i] = text[static_cast<std::size_t>(i)];
      d->chars[i] = {0, 0, 1, 0};
      if (i > 0 && (text[i - 1] == 13 || text[i - 1] == 11)) d->chars[i].flags |= TirkEditCharInfo::kLineStart;
      if (i > 0 && text[i - 1] == 13) d->chars[i].flags |= TirkEditCharInfo::kParagraphStart;
    }
    d->text[d->length] = 0;
    return d;
  }
  // The indices of the characters that begin a line after wrapping.
  static std::vector<int32_t> LineStarts(const TirkEditDocument& d) {
    std::vector<int32_t> starts;
    for (int32_t i = 1; i < d.length; ++i)
      if ((d.chars[i].flags & TirkEditCharInfo::kLineStart) && d.text[i - 1] != 13 && d.text[i - 1] != 11)
        starts.push_back(i);
    return starts;
  }

  int16_t dejaVu = 0;
  std::string fontFile;
};
