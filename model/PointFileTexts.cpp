#include "model/PointFileTexts.h"

#include "kernel/object_table.h"
#include "model/AoBat.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoText.h"
#include "model/AoTxtB.h"
#include "model/AoVBlock.h"
#include "model/KernelAccess.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"

#include <string>

namespace {

constexpr int32_t kMsgWriteFailed = 10090;
constexpr int kTypeText = 13070;
constexpr size_t kMostBytes = 1023;
constexpr int32_t kSymbolBracket = 1001;
constexpr int32_t kGroupBracket = 1002;
constexpr int32_t kMacroBracket = 1003;
// Nesting of blocks deeper than this is a damaged drawing: its inner
// blocks are left out rather than run the stack down.
constexpr int kDeepest = 64;

struct WriteFailed {};

class TextWriter {
 public:
  explicit TextWriter(CadFile& file) : file_(file) {}

  void Walk(int32_t list, int depth) {
    for (int32_t cursor = list, obj = 0; MemListNext(cursor, obj) != 0;) {
      if (obj < 1) continue;
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(obj, cls, type, act, rec);
      if (act <= 0) continue;
      if (cls == Ao::Bat::kObjClass && type == Ao::Bat::kTypeCode)
        WriteBatTexts(rec);
      else if (cls == Ao::BibQuad::kObjClass && type == Ao::BibQuad::kTypeCode)
        WriteSymbolTexts(rec, depth);
      else if (cls == Ao::ETxt::kObjClass && type == Ao::ETxt::kTypeCode)
        WriteETxtTexts(rec);
      else if (cls == Ao::VBlock::kObjClass && (type == Ao::VBlock::kTypeCode || type == Ao::VBlock::kTypeOwned))
        WriteBlockTexts(rec, depth);
    }
  }
  void Int(int32_t value) {
    if (file_.WriteInt(value) != 1) throw WriteFailed{};
  }

 private:
  static std::string Narrow(const std::u16string& text) {
    std::string bytes = tirk::platform::Utf16ToBytes(text, tirk::platform::kAnsiCodePage);
    if (const size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
    if (bytes.size() > kMostBytes) bytes.resize(kMostBytes);
    return bytes;
  }
  static std::string Stored(int32_t handle) {
    std::u16string text;
    if (handle > 0) MemGetCString(handle, text);
    return Narrow(text);
  }
  static std::string TypeWord() { return Narrow(tirk::platform::Utf8ToUtf16(tirk::res::Text(kTypeText))); }

  void Text(const std::string& bytes) {
    Int(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty() && file_.WriteBytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw WriteFailed{};
  }
  void Triple(const std::string& a, const std::string& b, const std::string& c) {
    Text(a);
    Text(b);
    Text(c);
  }

  void WriteBatTexts(int32_t record) {
    int32_t form = 0, t1 = 0, t2 = 0, t3 = 0, last = 0;
    GETBAT(record, form, t1, t2, t3, last);
    const std::string first = form != 0 ? Stored(t1) : TypeWord();
    const std::string second = form != 0 ? Stored(t2) : TypeWord();
    const std::string third = form != 0 ? Stored(t3) : Stored(t1);
    if (!first.empty() && !third.empty()) Triple(first, second, third);
  }

  void WriteETxtTexts(int32_t record) {
    int32_t layer = 0, elements = 0, storey = 0, name = 0, value = 0, flags = 0;
    GETETXT(record, layer, elements, storey, name, value, flags);
    const std::string first = Stored(name);
    if (first.empty()) return;
    int32_t cursor = elements, shown = 0;
    if (MemListNext(cursor, shown) == 0 || shown < 1) return;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(shown, cls, type, act, rec);
    if (cls != Ao::Text::kObjClass || type != Ao::Text::kTypeCode) return;
    Ao::ByHandle<Ao::Text> text(rec);
    const std::string third = Narrow(text.object.String());
    if (!third.empty()) Triple(first, Stored(value), third);
  }

  // A placed library symbol: its number, the type word twice and the
  // symbol's name (library and name), then the texts of what is attached.
  void WriteSymbolTexts(int32_t record, int depth) {
    int32_t layer = 0, symbol = 0, corners[8] = {}, attached = 0, value = 0, refPoint = 0;
    GETBIBQUAD(record, layer, symbol, corners, attached, value, refPoint);
    int32_t name = 0, description = 0, members = 0, second = 0;
    GETBSYMA(symbol, name, description, members, second);
    std::u16string first, rest;
    if (name > 0) MemGetCString(name, first);
    if (description > 0) MemGetCString(description, rest);
    Int(kSymbolBracket);
    Int(value);
    const std::string type = TypeWord();
    Triple(type, type, Narrow(first + u" " + rest));
    if (depth < kDeepest) Walk(attached, depth + 1);
    Int(0);
  }

  void WriteBlockTexts(int32_t record, int depth) {
    int32_t members = 0, attributes = 0, macro = 0, owner = 0, value = 0;
    GETVBLK(record, members, attributes, macro, owner, value);
    if (attributes <= 0 || depth >= kDeepest) return;
    Int(macro > 0 ? kMacroBracket : kGroupBracket);
    Int(value);
    Walk(attributes, depth + 1);
    Int(0);
  }

  CadFile& file_;
};

}  // namespace

int32_t WritePointFileTexts(const int32_t& file, const int32_t& list, int32_t& error) {
  error = 0;
  CadFile* stream = CadFileFromHandle(file);
  if (!stream) {
    error = kMsgWriteFailed;
    return 0;
  }
  try {
    TextWriter writer(*stream);
    writer.Walk(list, 0);
    writer.Int(0);
    return 1;
  } catch (...) {
    error = kMsgWriteFailed;
    return 0;
  }
}
