#include "commands/library/Cmd_BIBL_INB.h"

#include "app/ErrorReport.h"
#include "commands/GraphikInput.h"
#include "commands/library/LibrarySymbols.h"
#include "io/library/Bibliothek.h"
#include "kernel/list_walkers.h"
#include "store/MemMem.h"
#include "kernel/marker_lists.h"
#include "model/library/LibraryBackEnds.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kParamBar = 1281;
constexpr int32_t kModeParam = 5056;
constexpr int32_t kParWithAttributes = 5605;
constexpr int32_t kElementsFilter = 6;
constexpr int32_t kMsgExists = 10032;
constexpr int32_t kSlotSelection = 4;
enum State : int32_t { kMarking = 0, kCorner = 1, kReference = 2, kAttributes = 3, kAttributeCorner = 4 };

}  // namespace

Cmd_BIBL_INB::Cmd_BIBL_INB() : Cmd_Select(kParamBar, kModeParam, 1) {
  filterCode = kElementsFilter;
  SetSelectionPrompts(13356, 13357, 13358);
  for (int i = 0; i < 4; ++i) m_statePrompts[i] = tirk::res::Text16(13359 + i);
}

int32_t Cmd_BIBL_INB::Start(GraphikInput& view, int32_t previous, int32_t restart) {
  selection = 0;
  m_attributeTexts = m_attributeDefinitions = m_frame = m_marker = 0;
  m_attributeFilter = 41;
  return Cmd_Select::Start(view, previous, restart);
}

void Cmd_BIBL_INB::End(GraphikInput& view, int32_t by) {
  Reset();
  Cmd_Select::End(view, by);
}

void Cmd_BIBL_INB::Reset() {
  BIBLABBR(selection, m_attributeTexts, m_attributeDefinitions, m_frame, m_marker);
  windowState = kMarking;
}

int32_t Cmd_BIBL_INB::PointWithKeys(GraphikInput& view, double x, double y, int32_t keys) {
  if (windowState == kAttributes) m_attributeMode = keys == 2 ? 2 : keys == 1 ? 3 : ModeValue();
  return Cmd_Select::PointWithKeys(view, x, y, keys);
}

void Cmd_BIBL_INB::GetPrompt(std::u16string& text) {
  switch (windowState) {
    case kReference:
      text = m_statePrompts[0];
      break;
    case kAttributes:
      text = (m_attributeMode == 2 || m_attributeMode == 3) ? m_statePrompts[2] : m_statePrompts[1];
      break;
    case kAttributeCorner:
      text = m_statePrompts[3];
      break;
    default:
      Cmd_Select::GetPrompt(text);
  }
}

void Cmd_BIBL_INB::ShowCursor(GraphikInput& view) {
  if (windowState == kAttributes)
    view.SetCursorMode(1, 1);
  else if (windowState == kAttributeCorner)
    view.SetRubberBand(3, m_attributeCorner[0], m_attributeCorner[1], 1, 1, 1);
  else
    Cmd_Select::ShowCursor(view);
}

void Cmd_BIBL_INB::AfterPoint(GraphikInput&, double x, double y) {
  switch (windowState) {
    case kReference:
      BIBLREFPKT(m_marker, x, y);
      break;
    case kAttributes:
      if (m_attributeMode == 2 || m_attributeMode == 3) {
        m_attributeCorner[0] = x;
        m_attributeCorner[1] = y;
        windowState = kAttributeCorner;
      } else {
        int32_t found = 0;
        KernelSelectPick(m_attributeFilter, modeIndex, m_attributeTexts, x, y, found);
        if (found > 0) KernelSelectAdd(m_attributeTexts, found, kSlotSelection);
      }
      break;
    case kAttributeCorner:
      WAHLFENSTERMARK(m_attributeFilter, m_attributeMode, m_attributeTexts, m_attributeCorner[0], m_attributeCorner[1],
                      x, y);
      windowState = kAttributes;
      break;
    default:
      break;
  }
}

void Cmd_BIBL_INB::OnBackspaceState() {
  if (windowState == kReference) {
    Reset();
  } else if (windowState == kAttributes) {
    if (m_attributeTexts > 0)
      RESWAHL(m_attributeTexts);
    else
      Reset();
  } else if (windowState == kAttributeCorner) {
    windowState = kAttributes;
  }
}

void Cmd_BIBL_INB::Finish() {
  switch (windowState) {
    case kMarking:
      FilterDependentDimensions(selection);
      if (ParInt(kParWithAttributes, 1) == 2) {
        if (selection > 0) {
          BIBLWAHLAUS();
          m_attributeMode = ModeValue();
          windowState = kAttributes;
        }
      } else {
        BIBLBOXNEU(selection, 0, m_frame, m_marker);
        if (m_marker > 0) windowState = kReference;
      }
      break;
    case kAttributes:
      BIBLATTRAUSW(selection, m_attributeTexts);
      if (selection <= 0) {
        windowState = kMarking;
        break;
      }
      BIBLATTRDEF(m_attributeTexts, m_attributeDefinitions);
      BIBLBOXNEU(selection, m_attributeDefinitions, m_frame, m_marker);
      if (m_marker > 0) windowState = kReference;
      break;
    case kReference: {
      std::u16string library, symbol;
      if (GetLibrarySymbolNames(library, symbol) != 0) {
        ShowPendingError();
        break;
      }
      if (g_Bibliothek->FindSymbol(library, symbol, 1) != 0) {
        ShowError(nullptr, kMsgExists, 0, tirk::platform::Utf16ToUtf8(symbol));
        break;
      }
      BIBLERST(selection, m_attributeDefinitions, m_frame, m_marker);
      if (m_marker == 0) windowState = kMarking;
      break;
    }
    default:
      Reset();
  }
}
