#include "model/AoKept.h"

#include <cstring>
#include <string>

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/kernel_lists.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace Ao {

namespace {

constexpr int32_t kCodeCameraPath = 59;
constexpr int32_t kCodeFilmSequence = 62;
constexpr int32_t kCodeCamera = 63;

// Versions that changed the records.
constexpr int32_t kBackgroundVersion = 2150;       // film settings with a background block above
constexpr int32_t kFilmSettingsTag = 155;
// Elements held by kept elements may hold kept elements again; a damaged
// file must not nest them without end.
constexpr int kMaxNesting = 64;
int g_nesting = 0;

// The kept fields: a sequence of items, each a one-byte tag and its value.
enum Item : uint8_t {
  kRaw = 'R',       // uint32 n, n bytes as the file held them
  kPoint = 'P',     // int32 point of the point store
  kLayer = 'L',     // the record's layer field
  kNumber = 'N',    // uint8 1: the element's own record number, 0: a nested one's
  kFixText = 'T',   // uint32 n, n UTF-16 units: int32 count and characters
  kString = 'S',    // uint32 n, n UTF-16 units: a string record
  kFigures = 'F',   // int32 list of figure objects
  kElements = 'E',  // int32 list of element objects
  kFont = 'O',      // int16 program font number
};

[[noreturn]] void Damaged(CadFile& file, int32_t value) {
  throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), value};
}

// Reads a record field by field; in skip mode it only reads past it.
class KeptReader {
 public:
  KeptReader(CadFile& file, bool skip) : m_file(file), m_skip(skip) {}
  KeptReader(const KeptReader&) = delete;
  KeptReader& operator=(const KeptReader&) = delete;

  void Record(int32_t code, bool top) {
    switch (code) {
      case kCodeCameraPath:
        CameraPath();
        break;
      case kCodeFilmSequence:
        FilmSequence(top);
        break;
      case kCodeCamera:
        Camera(top);
        break;
      default:
        Damaged(m_file, code);
    }
  }

  // The items read, the raw bytes still pending included.
  std::vector<uint8_t> Take() {
    Flush();
    return std::move(m_items);
  }
  int16_t layer = 0;
  int32_t recordNumber = 0;

 private:
  int32_t Version() const { return m_file.Version(); }

  void Flush() {
    if (m_raw.empty()) return;
    m_items.push_back(kRaw);
    Put(static_cast<uint32_t>(m_raw.size()));
    m_items.insert(m_items.end(), m_raw.begin(), m_raw.end());
    m_raw.clear();
  }
  template <class T>
  void Put(T value) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    m_items.insert(m_items.end(), b, b + sizeof(T));
  }
  template <class T>
  void Raw(T value) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    m_raw.insert(m_raw.end(), b, b + sizeof(T));
  }
  void Tag(Item item) {
    Flush();
    m_items.push_back(item);
  }

  int32_t Int() {
    const int32_t v = m_file.ReadInt();
    Raw(v);
    return v;
  }
  void Ints(int n) {
    for (int i = 0; i < n; ++i) Int();
  }
  void Short() { Raw(static_cast<int16_t>(m_file.ReadShort())); }
  int Byte() {
    uint8_t b = 0;
    m_file.ReadBytes(reinterpret_cast<char*>(&b), 1);
    Raw(b);
    return b;
  }
  void Bytes(int32_t n) {
    m_file.CheckCount(n, 1);
    std::vector<char> b(static_cast<std::size_t>(n));
    if (n > 0) m_file.ReadBytes(b.data(), n);
    m_raw.insert(m_raw.end(), b.begin(), b.end());
  }
  void Doubles(int n) {
    for (int i = 0; i < n; ++i) Raw(m_file.ReadDouble());
  }

  void Number(bool top) {
    if (m_skip) {
      m_file.ReadInt();
      return;
    }
    int32_t number = 0;
    if (ReadRecordNumber(number) != 0) Damaged(m_file, number);
    if (top) recordNumber = number;
    Tag(kNumber);
    m_items.push_back(top ? 1 : 0);
  }
  void Layer() {
    if (m_skip) {
      m_file.ReadInt();
      return;
    }
    int32_t l = 0;
    if (Records().readLayer(l) != 0) Damaged(m_file, l);
    layer = static_cast<int16_t>(l);
    Tag(kLayer);
  }
  void Point() {
    if (m_skip) {
      CadSkipPunkt3D(m_file);
      return;
    }
    int32_t p = 0;
    if (PKTLESEN(p) < 0 || p <= 0) Damaged(m_file, p);
    Tag(kPoint);
    Put(p);
  }
  void Text(Item item, const std::u16string& text) {
    if (m_skip) return;
    Tag(item);
    Put(static_cast<uint32_t>(text.size()));
    for (char16_t c : text) Put(static_cast<uint16_t>(c));
  }
  // int32 count n and n characters in the file's text encoding.
  void FixText() {
    const int32_t n = m_file.ReadInt();
    m_file.CheckCount(n, 1);
    std::u16string text;
    if (Version() > m_file.Utf16Above()) {
      m_file.CheckCount(n, 2);
      text.resize(static_cast<std::size_t>(n));
      if (n > 0) m_file.ReadWChars(text.data(), n);
    } else {
      m_file.ReadFixString(text, n);
    }
    Text(kFixText, text);
  }
  void String() { Text(kString, m_file.ReadString()); }
  void Font() {
    const int16_t n = static_cast<int16_t>(m_file.ReadShort());
    if (m_skip) return;
    Tag(kFont);
    Put(static_cast<int16_t>(MapFontNrCp(n)));
  }
  // Figure records up to their 0.
  void Figures() {
    if (m_skip) {
      SkipObjectList(m_file);
      return;
    }
    int32_t list = 0;
    if (LESFIGREC(list) < 0) Damaged(m_file, 0);
    Tag(kFigures);
    Put(list);
  }
  // Element records up to their 0, each an object of its own.
  void Elements() {
    if (m_skip) {
      SkipObjectList(m_file);
      return;
    }
    int32_t list = 0;
    if (g_nesting >= kMaxNesting) Damaged(m_file, kMaxNesting);
    for (int32_t code = m_file.ReadInt(); code != 0; code = m_file.ReadInt()) {
      int32_t obj = -1, error = 0;
      ++g_nesting;
      LESELE(code, obj, error);
      --g_nesting;
      if (error != 0 || obj < 0) {
        DELOBJLIS(list);
        Damaged(m_file, code);
      }
      if (obj > 0) list = LISPUSH(list, obj);
    }
    REVLIS(list);
    Tag(kElements);
    Put(list);
  }

  void Camera(bool top) {
    Number(top);
    Int();  // kind
    Point();  // eye
    Point();  // target
    Doubles(3);
  }
  void FilmSequence(bool top) {
    Number(top);
    for (int i = 0; i < 2; ++i) {
      if (Int() != kCodeCamera) Damaged(m_file, kCodeFilmSequence);
      Camera(false);
    }
    Doubles(1);
  }
  void FilmSettings() {
    if (Int() != kFilmSettingsTag) Damaged(m_file, kCodeCameraPath);
    Doubles(1);
    Ints(8);
    for (int i = 0; i < 3; ++i) Byte();
    Ints(11);
    Doubles(7);
    Ints(3);
    String();
    String();
    if (Version() > kBackgroundVersion) {
      if (Byte() != 0) {
        for (int i = 0; i < 7; ++i) Byte();
        Doubles(5);
        String();
      }
    } else {
      // Written today with its background switch off.
      Raw(uint8_t{0});
    }
  }
  void CameraPath() {
    Number(true);
    Layer();
    FixText();  // name
    FilmSettings();
    Figures();
    for (int32_t code = Int(); code != 0; code = Int()) {
      if (code != kCodeFilmSequence) Damaged(m_file, kCodeCameraPath);
      FilmSequence(false);
    }
  }
  CadFile& m_file;
  bool m_skip;
  std::vector<uint8_t> m_items;
  std::vector<uint8_t> m_raw;
};

// Walks the kept items.
class Items {
 public:
  explicit Items(const std::vector<uint8_t>& items) : m_p(items.data()), m_end(items.data() + items.size()) {}
  bool Next(Item& item) {
    if (m_p >= m_end) return false;
    item = static_cast<Item>(*m_p++);
    return true;
  }
  template <class T>
  T Get() {
    T v{};
    std::memcpy(&v, m_p, sizeof(T));
    m_p += sizeof(T);
    return v;
  }
  const uint8_t* Take(std::size_t n) {
    const uint8_t* p = m_p;
    m_p += n;
    return p;
  }

 private:
  const uint8_t* m_p;
  const uint8_t* m_end;
};

// The kept fields in the word store: their byte count, then the items.
int32_t StoreItems(const std::vector<uint8_t>& items) {
  std::vector<uint8_t> block(4 + items.size());
  const auto n = static_cast<uint32_t>(items.size());
  std::memcpy(block.data(), &n, 4);
  if (n > 0) std::memcpy(block.data() + 4, items.data(), n);
  return MemPutBytes(block.data(), static_cast<int32_t>(block.size()));
}

std::vector<uint8_t> LoadItems(int32_t handle) {
  if (handle <= 0) return {};
  uint32_t n = 0;
  if (MemGetBytes(handle, &n, 4) != 4 || n == 0) return {};
  std::vector<uint8_t> block(4 + std::size_t{n});
  MemGetBytes(handle, block.data(), static_cast<int32_t>(block.size()));
  return {block.begin() + 4, block.end()};
}

// Calls the visit for every point, every held list and every font.
template <class OnPoint, class OnList, class OnFont>
void EachHeld(const std::vector<uint8_t>& items, OnPoint onPoint, OnList onList, OnFont onFont) {
  Items it(items);
  Item item{};
  while (it.Next(item)) {
    switch (item) {
      case kRaw:
        it.Take(it.Get<uint32_t>());
        break;
      case kPoint:
        onPoint(it.Get<int32_t>());
        break;
      case kNumber:
        it.Take(1);
        break;
      case kFixText:
      case kString:
        it.Take(std::size_t{2} * it.Get<uint32_t>());
        break;
      case kFigures:
      case kElements:
        onList(it.Get<int32_t>());
        break;
      case kFont:
        onFont(it.Get<int16_t>());
        break;
      case kLayer:
        break;
    }
  }
}

void ReleaseHeld(const std::vector<uint8_t>& items) {
  EachHeld(
      items, [](int32_t p) { PktMemRelease(p, 1, 1); },
      [](int32_t list) {
        int32_t l = list;
        DELOBJLIS(l);
      },
      [](int16_t) {});
}

}  // namespace

void Kept::Fields(RecordIO& io) {
  io.Field<8>(first);
  io.Field<10>(second);
  io.Field<12>(data);
  io.Field<16>(code);
}

void Kept::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (ops.dumpLayer && code != kCodeFilmSequence && code != kCodeCamera) ops.dumpLayer(visitor, *this, LayerField());
  if (!ops.dumpPoint) return;
  EachHeld(
      LoadItems(data), [&](int32_t p) { ops.dumpPoint(visitor, p); }, [](int32_t) {}, [](int16_t) {});
}

int32_t Kept::Delete() {
  ReleaseHeld(LoadItems(data));
  if (data > 0) MemFreeBytes(data);
  data = 0;
  if (!ref || ref->recordHandle <= 0) return 0;
  MemFreeBytes(ref->recordHandle);
  ref->recordHandle = 0;
  return 1;
}

int32_t Kept::GetPar(int32_t c) const {
  if (c == 1) return LayerField();
  return -1;
}

bool Kept::SetPar(int32_t c, int32_t value) {
  if (c != 1) return false;
  LayerField() = static_cast<int16_t>(value);
  return true;
}

bool IsKeptCode(int32_t code) {
  switch (code) {
    case kCodeCameraPath:
    case kCodeFilmSequence:
    case kCodeCamera:
      return true;
    default:
      return false;
  }
}

int32_t ReadKeptRecord(int32_t code) {
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file || !IsKeptCode(code)) return -1;
  KeptReader reader(*file, false);
  try {
    reader.Record(code, true);
  } catch (const BinFile::Error&) {
    // Points and objects made before the damage go again.
    ReleaseHeld(reader.Take());
    return -1;
  }
  const std::vector<uint8_t> items = reader.Take();
  Kept k;
  k.code = code;
  k.LayerField() = reader.layer;
  k.data = StoreItems(items);
  ElementKind kind = ElementKind::None;
  int32_t typeCode = 0;
  ListLevelKindOf(code, kind, typeCode);
  int32_t obj = 0;
  PutObject(k, DescriptorOf(kind).objClass, typeCode, obj);
  MapRecordNumber(reader.recordNumber, obj);
  return obj;
}

int32_t WriteKeptRecord(int32_t obj, int32_t record) {
  CadFile* file = CadFileFromHandle(CDATEI.file);
  if (!file) return -1;
  if (record <= 0) return -1;
  ByHandle<Kept> k(record);
  if (!IsKeptCode(k.object.code)) return -1;
  const std::vector<uint8_t> items = LoadItems(k.object.data);
  file->WriteInt(k.object.code);
  Items it(items);
  Item item{};
  while (it.Next(item)) {
    switch (item) {
      case kRaw: {
        const auto n = it.Get<uint32_t>();
        file->WriteBytes(it.Take(n), static_cast<int>(n));
        break;
      }
      case kPoint:
        if (SICHPKT(it.Get<int32_t>()) != 0) return -1;
        break;
      case kLayer:
        if (Records().writeLayer(k.object.LayerField()) != 0) return -1;
        break;
      case kNumber:
        if (*it.Take(1) != 0) {
          if (SICHRECNR(CDATEI.file, obj) != 0) return -1;
        } else if (WriteRecordNumber() < 0) {
          return -1;
        }
        break;
      case kFixText:
      case kString: {
        const auto n = it.Get<uint32_t>();
        std::u16string text(n, u'\0');
        std::memcpy(text.data(), it.Take(std::size_t{2} * n), std::size_t{2} * n);
        if (item == kString) {
          file->WriteString(text);
        } else {
          file->WriteInt(static_cast<int32_t>(n));
          file->WriteWChars(text.data(), static_cast<int>(n));
        }
        break;
      }
      case kFigures:
        if (SICHFIGREC(it.Get<int32_t>()) != 0) return -1;
        break;
      case kElements: {
        int32_t cursor = it.Get<int32_t>(), held = 0;
        while (LISNEXT(cursor, held) != 0)
          if (held > 0 && SICHOBJ(held) != 0) return -1;
        file->WriteInt(0);
        break;
      }
      case kFont:
        file->WriteShort(MapFontNr(it.Get<int16_t>()));
        break;
    }
  }
  return 0;
}

void SkipKeptRecord(CadFile& file, int32_t code) {
  KeptReader reader(file, true);
  reader.Record(code, true);
}

void SkipForeground(CadFile& file) {
  file.ReadInt();
  file.ReadInt();
  SkipObjectList(file);
}

void MarkKeptFonts(int32_t list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (act <= 0 || rec <= 0 || !IsKeptCode(FileCodeOf(cls, type))) continue;
    ByHandle<Kept> k(rec);
    EachHeld(
        LoadItems(k.object.data), [](int32_t) {}, [](int32_t held) { MarkKeptFonts(held); },
        [](int16_t font) { MarkFontUsed(font); });
  }
}

}  // namespace Ao

namespace {

void EinAusKept(int32_t& record, int32_t& step) {
  Ao::ByHandle<Ao::Kept> k(record);
  const int32_t s = step;
  Ao::EachHeld(
      Ao::LoadItems(k.object.data),
      [s](int32_t p) {
        if (s == 1) PktMemAddRef(p, 0, 1);
        if (s == -1) PktMemRelease(p, 0, 1);
      },
      [s](int32_t list) {
        for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
          if (obj < 1) continue;
          int32_t cls = 0, type = 0, act = 0, rec = 0;
          GETOBJ(obj, cls, type, act, rec);
          EINAUSELE(cls, type, rec, s);
        }
      },
      [](int16_t) {});
}

template <int32_t Code>
void ReadKept(int32_t&, int32_t& obj) {
  obj = Ao::ReadKeptRecord(Code);
}

auto ReadRoutineOf(ElementKind kind) -> void (*)(int32_t&, int32_t&) {
  switch (kind) {
    case ElementKind::FPfad:
      return ReadKept<59>;
    case ElementKind::FilmSq:
      return ReadKept<62>;
    default:
      return ReadKept<63>;
  }
}

}  // namespace

void RegisterKeptKindRoutines() {
  for (ElementKind kind : {ElementKind::FPfad, ElementKind::FilmSq, ElementKind::Kamera}) {
    KindRoutines r = RegisteredKindRoutines(kind);
    r.delRec = Ao::DelRecRoutine<Ao::Kept>;
    r.getAtt = Ao::GetAttRoutine<Ao::Kept>;
    r.putAtt = Ao::PutAttRoutine<Ao::Kept>;
    r.einAus = EinAusKept;
    r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return Ao::WriteKeptRecord(obj, record); };
    r.les = ReadRoutineOf(kind);
    RegisterKindRoutines(kind, r);
  }
}
