#pragma once
// The four style lists of a drawing (texts, dimension chains, height marks,
// angles) emptied, and filled with one style each.

#include "styles/Stil_Bema.h"
#include "styles/Stil_Text.h"

#include <cstdint>

inline void EmptyStyleLists() {
  TextStilListe().Reset();
  MkStilListe().Reset();
  HkStilListe().Reset();
  WkStilListe().Reset();
}

// The lists emptied, then "Beschriftung", "Plan", "Höhe" and "Winkel" in
// them; the text and chain styles in their fonts (0: the style's own).
inline void OneStyleInEachList(int16_t textFont = 0, int16_t chainFont = 0) {
  EmptyStyleLists();
  Stil_Text text;
  text.name = u"Beschriftung";
  if (textFont != 0) text.font = textFont;
  TextStilListe().Add(text);
  Stil_MK chain;
  chain.name = u"Plan";
  if (chainFont != 0) chain.font = chainFont;
  MkStilListe().Add(chain);
  Stil_HK height;
  height.name = u"Höhe";
  HkStilListe().Add(height);
  Stil_WK angle;
  angle.name = u"Winkel";
  WkStilListe().Add(angle);
}
