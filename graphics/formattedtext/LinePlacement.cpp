// Line placement: where every run and glyph of a shaped text goes.
#include <unicode/ubidi.h>

#include <algorithm>
#include <cmath>

#include "graphics/formattedtext/TextEngine.h"
#include "graphics/formattedtext/TextLayout.h"

namespace {

constexpr char16_t kLineBreak = 11, kParagraphEnd = 13, kSpace = 32;

// The state, found once.
TextLayoutState& L() {
  static TextLayoutState& state = Layout();
  return state;
}

const TirkEditFormatMetrics& MetricsOf(const TirkEditDocument& d, int32_t run) {
  static const TirkEditFormatMetrics kNone;
  const int32_t format = RunFormat(d, run);
  return format >= 0 && format < TirkEditDocument::kMaxCharFormats ? L().metrics[format] : kNone;
}

// The line's runs in visual order, from ICU's reordering of their levels.
int32_t VisualOrder(int32_t first, int32_t end, int32_t* order) {
  TextLayoutState& s = L();
  const int32_t n = end - first;
  for (int32_t i = 0; i < n; ++i) s.runLevels[i] = s.runs[first + i].analysis.bidiLevel;
  ubidi_reorderVisual(s.runLevels.get(), n, order);
  for (int32_t i = 0; i < n; ++i) order[i] += first;
  return n;
}

int RunClass(const TirkEditDocument& d, const TirkEditRun& run) {
  if (run.flags & TirkEditRun::kTab) return 2;
  if (run.Kind() != TirkEditRun::kText) return 0;
  if (d.text[run.first] == kParagraphEnd) return 1;
  for (int32_t c = run.first; c <= run.last; ++c)
    if (d.text[c] != kSpace) return 0;
  return 2;
}

}  // namespace

int32_t LayoutLine(TirkEditDocument& d, int32_t first, int32_t paragraph, int32_t left, int32_t right) {
  TextLayoutState& s = L();
  int32_t end = first;
  NextLine(first, end);
  static int32_t order[TextLayoutState::kMaxRuns];
  const int32_t n = VisualOrder(first, end, order);
  const TirkEditParaFormat& pf = d.ParaFormatOf(paragraph);
  const bool paragraphFirstLine = (s.runs[first].flags & TirkEditRun::kParagraphStart) != 0;
  int32_t ascent[3] = {0, 0, 0}, descent[3] = {0, 0, 0};
  int32_t x = left;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t r = order[k];
    TirkEditRun& run = s.runs[r];
    run.x = x;
    const int c = RunClass(d, run);
    const TirkEditFormatMetrics& m = MetricsOf(d, r);
    ascent[c] = std::max(ascent[c], AscentUnits(m) + BaselineShiftUnits(m));
    descent[c] = std::max(descent[c], DescentUnits(m) - BaselineShiftUnits(m));
    if (run.flags & TirkEditRun::kTab) {
      int32_t target = -1;
      int kind = TirkEditParaFormat::kTabLeft;
      for (int t = 0; t < pf.tabCount; ++t) {
        const int32_t stop = TirkEditParaFormat::TabPosition(pf.tabs[t]);
        if (stop > right) break;
        if (stop > x) {
          target = stop;
          kind = TirkEditParaFormat::TabKind(pf.tabs[t]);
          break;
        }
      }
      if (target < 0) {
        target = x / kDefaultTabInterval * kDefaultTabInterval + kDefaultTabInterval;
        kind = TirkEditParaFormat::kTabLeft;
      }
      const int32_t hanging = pf.startIndent + pf.offset;
      if (paragraphFirstLine && hanging > x && hanging < target) {
        target = hanging;
        kind = TirkEditParaFormat::kTabLeft;
      }
      run.abcA = run.abcB = run.abcC = 0;
      if (target < right) {
        int32_t to = target;
        if (kind == TirkEditParaFormat::kTabCentre || kind == TirkEditParaFormat::kTabRight) {
          int32_t following = 0;
          for (int32_t j = k + 1; j < n; ++j) {
            const TirkEditRun& next = s.runs[order[j]];
            if (next.flags & (TirkEditRun::kTab | TirkEditRun::kLineStart)) break;
            following += RunWidth(d, order[j]);
          }
          to = kind == TirkEditParaFormat::kTabCentre ? target - following / 2 : target - following;
        }
        run.abcB = std::max(0, ToDesignUnits(m, to - x));
      }
    }
    x += RunWidth(d, r);
  }
  const int cls = ascent[0] != 0 ? 0 : ascent[1] != 0 ? 1 : 2;
  const int32_t natural = ascent[cls] + descent[cls];
  int32_t height = natural;
  switch (pf.LineSpacingRule()) {
    case 1:
      height = natural * 3 / 2;
      break;
    case 2:
      height = natural * 2;
      break;
    case 3:
      height = std::max(pf.lineSpacing, natural);
      break;
    case 4:
      height = pf.lineSpacing;
      break;
    case 5:
      height = pf.lineSpacing * natural / 20;
      break;
    default:
      break;
  }
  const int32_t baseline = height >= natural ? s.cursorY - ascent[cls] : s.cursorY - height + descent[cls];
  s.cursorY -= height;

  int32_t shift = 0;
  const int alignment = pf.flags & TirkEditParaFormat::kAlignMask;
  if (alignment & TirkEditParaFormat::kCentred) {
    shift = (left + right - (x - left)) / 2 - left;
  } else if (alignment & TirkEditParaFormat::kRight) {
    shift = right - x;
  } else if (alignment & TirkEditParaFormat::kJustified) {
    const int32_t free = right - x;
    const TirkEditRun& lastRun = s.runs[end - 1];
    const bool closes = lastRun.Kind() == TirkEditRun::kText &&
                        (d.text[lastRun.first] == kLineBreak || d.text[lastRun.first] == kParagraphEnd);
    if (free > 0 && !closes && end < s.runCount) {
      int32_t afterTab = 0;
      for (int32_t k = 0; k < n; ++k)
        if (s.runs[order[k]].flags & TirkEditRun::kTab) afterTab = k + 1;
      int32_t blanks = 0;
      for (int32_t k = afterTab; k < n; ++k) {
        const TirkEditRun& run = s.runs[order[k]];
        if (run.Kind() != TirkEditRun::kText) continue;
        for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g)
          if (s.logicalAttrs[s.glyphChars[g]] & TextLayoutState::kWhiteSpace) ++blanks;
      }
      if (blanks > 0) {
        const int32_t share = free / blanks;
        for (int32_t k = afterTab; k < n; ++k) {
          TirkEditRun& run = s.runs[order[k]];
          if (run.Kind() != TirkEditRun::kText) continue;
          const int32_t more = ToDesignUnits(MetricsOf(d, order[k]), share);
          for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
            if (!(s.logicalAttrs[s.glyphChars[g]] & TextLayoutState::kWhiteSpace)) continue;
            s.advances[g] += more;
            run.abcB += more;
          }
        }
        int32_t at = left;
        for (int32_t k = 0; k < n; ++k) {
          s.runs[order[k]].x = at;
          at += RunWidth(d, order[k]);
        }
      }
    }
  }

  for (int32_t k = 0; k < n; ++k) {
    const int32_t r = order[k];
    TirkEditRun& run = s.runs[r];
    const TirkEditFormatMetrics& m = MetricsOf(d, r);
    run.x += shift;
    run.baseline = baseline;
    int32_t pen = run.x;
    for (int32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount; ++g) {
      const int32_t gx = pen + ToTextUnits(m, s.positions[2 * g]);
      const int32_t gy = ToTextUnits(m, s.positions[2 * g + 1]) + BaselineShiftUnits(m) + baseline;
      s.positions[2 * g] = gx;
      s.positions[2 * g + 1] = gy;
      pen += ToTextUnits(m, s.advances[g]);
    }
    if (!s.measureGlyphs) {
      run.top = ascent[cls];
      run.bottom = descent[cls];
    }
    int32_t box[4];
    if (s.firstBaseline == 0 && RunBox(d, r, box, true)) s.firstBaseline = run.baseline;
  }
  return end;
}

void PlaceLines(TirkEditDocument& d) {
  TextLayoutState& s = L();
  s.cursorY = 0;
  s.firstBaseline = 0;
  int32_t r = 0;
  const TirkEditParaFormat* previous = nullptr;
  while (r < s.runCount) {
    const int32_t paragraph = d.chars[s.runs[r].first].paragraph;
    const TirkEditParaFormat& pf = d.ParaFormatOf(paragraph);
    if (previous) s.cursorY -= previous->spaceAfter;
    s.cursorY -= pf.spaceBefore;
    bool firstLine = true;
    do {
      const int32_t left = firstLine ? pf.startIndent : pf.startIndent + pf.offset;
      r = LayoutLine(d, r, paragraph, left, d.width - pf.rightIndent);
      firstLine = false;
    } while (r < s.runCount && !(s.runs[r].flags & TirkEditRun::kParagraphStart));
    previous = &pf;
  }
}

void PlaceSingleLine(TirkEditDocument& d, double spacing, int32_t cellWidth) {
  TextLayoutState& s = L();
  const int32_t lastGlyph = s.glyphCount - 1;
  for (int32_t r = 0; r < s.runCount; ++r) {
    const TirkEditRun& run = s.runs[r];
    const int32_t a = run.firstGlyph, b = run.firstGlyph + run.glyphCount;
    for (int32_t g = a; g < b; ++g) {
      uint16_t& v = s.visualAttrs[g];
      v = static_cast<uint16_t>(v & ~0x0380);
      const bool starts = (v & TextLayoutState::kClusterStart) != 0;
      const bool justify = (v & TextLayoutState::kJustifyCharacter) != 0;
      bool mark;
      if (run.analysis.RightToLeft())
        mark = starts || justify;
      else
        mark = g == b - 1 || (s.visualAttrs[g + 1] & TextLayoutState::kClusterStart) || (!starts && justify);
      if (mark) v |= TextLayoutState::kSpacingMark;
    }
  }
  static int32_t order[TextLayoutState::kMaxRuns];
  const int32_t n = VisualOrder(0, s.runCount, order);
  int32_t ascent = 0, descent = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t r = order[k];
    TirkEditRun& run = s.runs[r];
    const TirkEditFormatMetrics& m = MetricsOf(d, r);
    ascent = std::max(ascent, AscentUnits(m) + BaselineShiftUnits(m));
    descent = std::max(descent, DescentUnits(m) - BaselineShiftUnits(m));
    run.x = d.width;
    const int32_t a = run.firstGlyph, b = run.firstGlyph + run.glyphCount;
    const int32_t extra =
        spacing != 0 ? static_cast<int32_t>(spacing * ToDesignUnits(m, d.CharFormatOf(RunFormat(d, r)).height)) : 0;
    if (cellWidth > 0 && m.maxCharWidth > 0) {
      const int32_t cell = ToDesignUnits(m, cellWidth);
      const double factor = static_cast<double>(cell) / m.maxCharWidth;
      int64_t widthB = 0;
      for (int32_t g = a; g < b;) {
        int32_t h = g;
        while (h < b - 1 && !(s.visualAttrs[h] & TextLayoutState::kSpacingMark)) ++h;
        int64_t unscaled = 0;
        for (int32_t i = g; i <= h; ++i) {
          unscaled += s.advances[i];
          s.advances[i] = static_cast<int32_t>(s.advances[i] * factor);
          s.positions[2 * i] = static_cast<int32_t>(s.positions[2 * i] * factor);
        }
        const int32_t room = cell - static_cast<int32_t>(static_cast<double>(unscaled) * factor);
        const int32_t half = room / 2;
        for (int32_t i = g; i <= h; ++i) s.positions[2 * i] += half;
        s.advances[h] += room + (h != lastGlyph ? extra : 0);
        for (int32_t i = g; i <= h; ++i) widthB += s.advances[i];
        g = h + 1;
      }
      run.abcA = 0;
      run.abcB = static_cast<int32_t>(std::clamp<int64_t>(widthB, INT32_MIN, INT32_MAX));
      run.abcC = 0;
    } else {
      for (int32_t g = a; g < b; ++g)
        if ((s.visualAttrs[g] & TextLayoutState::kSpacingMark) && g != lastGlyph) {
          s.advances[g] += extra;
          run.abcB += extra;
        }
    }
    if (run.abcB < 0) {
      run.abcA += run.abcB - 1;
      run.abcB = 1;
    }
    int32_t pen = run.x;
    for (int32_t g = a; g < b; ++g) {
      s.positions[2 * g] = pen + ToTextUnits(m, s.positions[2 * g]);
      s.positions[2 * g + 1] = ToTextUnits(m, s.positions[2 * g + 1]) + BaselineShiftUnits(m);
      pen += ToTextUnits(m, s.advances[g]);
    }
    d.width += RunWidth(d, r);
  }
  s.firstBaseline = -ascent;
  s.cursorY = -(ascent + descent);
  for (int32_t r = 0; r < s.runCount; ++r) {
    s.runs[r].baseline = -ascent;
    s.runs[r].top = ascent;
    s.runs[r].bottom = descent;
  }
  for (int32_t g = 0; g < s.glyphCount; ++g) s.positions[2 * g + 1] -= ascent;
}
