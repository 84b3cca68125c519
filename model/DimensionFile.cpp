// The drawing-file records of the dimension kinds (codes 40 to 44): record
// number, layer, view code, then the kind's fields; every array as an int32
// count and its values, own points as point records, measured points as the
// file point numbers their elements gave them, texts as dimension text
// records. Dimensions are written after the elements they measure.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/AoBemassung.h"
#include "model/DimensionArrays.h"
#include "model/DimensionBuild.h"
#include "model/AoFlaeche.h"
#include "model/ElementSkip.h"
#include "model/BemText.h"
#include "model/DimensionStyle.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMaxOwnPoints = 5;
constexpr int32_t kMaxPoints = 500;
constexpr int32_t kMaxTexts = 500;
constexpr int32_t kMaxReals = 500;
constexpr double kSame = 1e-6;

// Raised on a damaged record while reading; caught at the reader's edge.
struct Damaged {};


std::vector<double> Reals(int32_t handle) {
  const std::vector<int32_t> w = StoredInts(handle, 2 * kMaxReals);
  std::vector<double> v(w.size() / 2);
  if (!v.empty()) std::memcpy(v.data(), w.data(), v.size() * sizeof(double));
  return v;
}


CadFile& File() {
  CadFile* f = CadFileFromHandle(CDATEI.file);
  if (!f) throw BinFile::Error{BinFile::kDamaged, 0, 0};
  return *f;
}

// ---------------------------------------------------------------- writing

// The file point number of every measured point; false when one has none
// yet (its element was not written into this file). A measured point of 0
// (read under a number its file had not introduced) is written as 0 and
// reads back as 0: the dimension is kept as it was read.
bool FileNumbers(const std::vector<int32_t>& points, std::vector<int32_t>& numbers) {
  numbers.clear();
  for (int32_t p : points) {
    if (p < 0) return false;
    if (p == 0) {
      numbers.push_back(0);
      continue;
    }
    const int32_t n = PKTGETTAGX(p);
    if (n <= 0) return false;
    numbers.push_back(n);
  }
  return true;
}

// Each step throws BinFile::Error on a failed write.
struct Writer {
  CadFile& f = File();

  void Int(int32_t v) { f.WriteInt(v); }
  void Head(int32_t code, int32_t obj, int16_t layer, int16_t view) {
    Int(code);
    if (SICHRECNR(CDATEI.file, obj) != 0) Fail();
    if (Records().writeLayer(layer) != 0) Fail();
    Int(view);
  }
  void Style(int32_t handle, int32_t words) {
    if (WriteStyleBlock(f, handle, words) != 0) Fail();
  }
  void OwnPoints(int32_t handle, int32_t asPointRecords = kMaxOwnPoints) {
    const std::vector<int32_t> points = StoredInts(handle, kMaxOwnPoints);
    Int(static_cast<int32_t>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (static_cast<int32_t>(i) < asPointRecords) {
        if (SICHPKT(points[i]) != 0) Fail();
      } else {
        // Points of another element, written with it before.
        const int32_t n = points[i] > 0 ? PKTGETTAGX(points[i]) : 0;
        if (n <= 0) Writer::Fail();
        Int(n);
      }
    }
  }
  void RealArray(const std::vector<double>& v) {
    Int(static_cast<int32_t>(v.size()));
    if (!v.empty()) f.WriteDoubles(v.data(), static_cast<int>(v.size()));
  }
  void IntArray(const std::vector<int32_t>& v) {
    Int(static_cast<int32_t>(v.size()));
    if (!v.empty()) f.WriteInts(v.data(), static_cast<int>(v.size()));
  }
  void Text(int32_t handle) {
    BemText t;
    t.Load(handle, false);
    t.Write(f);
  }
  void Texts(int32_t handle) {
    const std::vector<int32_t> texts = StoredInts(handle, kMaxTexts);
    Int(static_cast<int32_t>(texts.size()));
    for (int32_t t : texts) Text(t);
  }
  [[noreturn]] static void Fail() { throw BinFile::Error{BinFile::kDamaged, 0, 0}; }
};

template <class Body>
int32_t Guarded(Body body) {
  try {
    body();
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

// Whether a chain is written, with the file numbers of its points and its
// positions: not when it has no style, fewer than two points, a point not
// written yet, or no length.
template <class Kind>
bool ChainWritten(const Kind& d, std::vector<int32_t>& numbers, std::vector<double>& positions) {
  if (d.fields[Kind::kStyle] <= 0) return false;
  const std::vector<int32_t> points = StoredInts(d.fields[Kind::kPoints], kMaxPoints);
  if (points.size() < 2 || !FileNumbers(points, numbers)) return false;
  positions = Reals(d.fields[Kind::kPositions]);
  if (positions.size() < 2) return false;
  return !std::all_of(positions.begin(), positions.end(),
                      [&](double p) { return std::fabs(p - positions[0]) <= kSame; });
}

template <class Kind>
int32_t WriteChain(int32_t obj, int32_t record, int32_t asPointRecords) {
  Ao::ByHandle<Kind> k(record);
  const Kind& d = k.object;
  std::vector<int32_t> numbers;
  std::vector<double> positions;
  if (!ChainWritten(d, numbers, positions)) return 0;
  return Guarded([&] {
    Writer w;
    w.Head(Kind::kFileCode, obj, d.layer, d.attribute5);
    if (SICHFIGREC(d.fields[Kind::kFigures]) != 0) Writer::Fail();
    w.Style(d.fields[Kind::kStyle], BemPar::kWords);
    w.OwnPoints(d.fields[Kind::kOwnPoints], asPointRecords);
    w.RealArray(positions);
    w.IntArray(numbers);
    w.Texts(d.fields[Kind::kTexts]);
  });
}

// Whether a dimension of points and a style (a height dimension, a single
// text) is written, with the file numbers of its points: not when it has no
// style, fewer points than its kind needs, or a point not written yet.
template <class Kind>
bool PointsWritten(const Kind& d, std::size_t minPoints, std::vector<int32_t>& numbers) {
  if (d.fields[Kind::kStyle] <= 0) return false;
  const std::vector<int32_t> points = StoredInts(d.fields[Kind::kPoints], kMaxPoints);
  return points.size() >= minPoints && FileNumbers(points, numbers);
}

// As PointsWritten for an angle dimension, whose vertex may stand for the
// centre of an arc through four points: such a measured point is written
// with the dimension's own points, so its number (0 here, its place in
// ownAt) is known only after them.
int32_t OwnVertex(const Ao::WK& d) {
  const std::vector<int32_t> own = StoredInts(d.fields[Ao::WK::kOwnPoints], 1);
  return own.empty() ? 0 : own.front();
}

bool AnglePointsWritten(const Ao::WK& d, std::vector<int32_t>& numbers, std::vector<std::size_t>& ownAt) {
  ownAt.clear();
  if (d.fields[Ao::WK::kStyle] <= 0) return false;
  std::vector<int32_t> points = StoredInts(d.fields[Ao::WK::kPoints], kMaxPoints);
  const int32_t vertex = points.size() == 3 ? OwnVertex(d) : 0;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (vertex > 0 && points[i] == vertex) {
      points[i] = 0;
      ownAt.push_back(i);
    }
  return !points.empty() && FileNumbers(points, numbers);
}

// The fewest points a dimension of each of these kinds is written with.
constexpr std::size_t kFKPoints = 2, kHKPoints = 1;

template <class Kind>
int32_t WriteSingleText(int32_t obj, int32_t record, int32_t styleWords, std::size_t minPoints) {
  Ao::ByHandle<Kind> k(record);
  const Kind& d = k.object;
  std::vector<int32_t> numbers;
  if (!PointsWritten(d, minPoints, numbers)) return 0;
  return Guarded([&] {
    Writer w;
    w.Head(Kind::kFileCode, obj, d.layer, d.attribute5);
    w.Style(d.fields[Kind::kStyle], styleWords);
    w.OwnPoints(d.fields[Kind::kOwnPoints]);
    w.IntArray(numbers);
    w.Text(d.fields[Kind::kText]);
  });
}

// ---------------------------------------------------------------- reading

// What a reader made so far, given back when the record turns out damaged.
struct Made {
  std::vector<int32_t> arrays;
  std::vector<int32_t> texts;
  std::vector<int32_t> points;
  int32_t figures = 0;
  bool kept = false;

  ~Made() {
    if (kept) return;
    for (int32_t t : texts)
      if (t > 0) MEMLOESI(t);
    for (int32_t h : arrays)
      if (h > 0) MEMLOESI(h);
    for (int32_t p : points) PktMemRelease(p, 1, 1);
    if (figures > 0) ReleaseFigurList(figures);
  }
  int32_t Keep(int32_t handle) {
    if (handle < 0) throw Damaged{};
    if (handle > 0) arrays.push_back(handle);
    return handle;
  }
};

struct Reader {
  CadFile& f = File();
  Made made;
  int32_t number = 0;
  int32_t layer = 0;
  int32_t view = 0;

  int32_t Count(int32_t max) {
    const int32_t n = f.ReadInt();
    if (n < 0 || n > max) throw Damaged{};
    return n;
  }
  void Head() {
    if (ReadRecordNumber(number) != 0) throw Damaged{};
    if (Records().readLayer(layer) != 0) throw Damaged{};
    view = f.ReadInt();
  }
  int32_t Style(int32_t minWords, int32_t words) { return made.Keep(ReadStyleBlock(f, minWords, words)); }
  // Points from `held` on belong to another element: no reference is kept on them.
  int32_t OwnPoints(int32_t held = kMaxOwnPoints) {
    const int32_t n = Count(kMaxOwnPoints);
    std::vector<int32_t> points;
    for (int32_t i = 0; i < n; ++i) {
      int32_t p = 0;
      if (PKTLESEN(p) < 0 || p <= 0) throw Damaged{};
      if (i < held)
        made.points.push_back(p);
      else
        PktMemRelease(p, 1, 0);
      points.push_back(p);
    }
    return StoreInts(points);
  }
  int32_t RealArray() {
    const int32_t n = Count(kMaxReals);
    std::vector<double> v(static_cast<std::size_t>(n));
    if (n > 0) f.ReadDoubles(v.data(), n);
    std::vector<int32_t> w(2 * v.size());
    if (n > 0) std::memcpy(w.data(), v.data(), v.size() * sizeof(double));
    return StoreInts(w);
  }
  // A count of at most max, then as many words.
  std::vector<int32_t> Ints(int32_t max) {
    const int32_t n = Count(max);
    std::vector<int32_t> v(static_cast<std::size_t>(n));
    if (n > 0) f.ReadInts(v.data(), n);
    return v;
  }
  int32_t IntArray(int32_t max) { return StoreInts(Ints(max)); }
  // File point numbers to the points read under them; 0 for a number this
  // file has not introduced.
  int32_t MeasuredPoints() {
    std::vector<int32_t> v = Ints(kMaxPoints);
    for (int32_t& p : v)
      p = p >= 1 && p <= CDATEI.pointCounter && PktMemTagNumberOk(p) ? std::max(PKTGETTAG(p), 0) : 0;
    return StoreInts(v);
  }
  int32_t Text() {
    BemText t;
    t.Read(f);
    const int32_t h = t.Store();
    if (h > 0) made.texts.push_back(h);
    return h;
  }
  int32_t Texts() {
    const int32_t n = Count(kMaxTexts);
    std::vector<int32_t> v;
    for (int32_t i = 0; i < n; ++i) v.push_back(Text());
    return StoreInts(v);
  }
  int32_t StoreInts(const std::vector<int32_t>& v) {
    int32_t h = 0;
    if (!v.empty()) MEMPUTI(h, v.data(), static_cast<int32_t>(v.size()));
    return made.Keep(h);
  }
  int32_t Create(int32_t objClass, int32_t typeCode, int32_t record) {
    made.kept = true;
    int32_t obj = 0;
    NEWOBJ(obj, objClass, typeCode, 1, record);
    MapRecordNumber(number, obj);
    return obj;
  }
};

template <class Body>
int32_t GuardedRead(Body body) {
  try {
    return body();
  } catch (const Damaged&) {
    return -1;
  } catch (const BinFile::Error&) {
    return -1;
  }
}

template <class Kind, int32_t (*Put)(int32_t&, const int32_t&, const int32_t&, const int32_t&, const int32_t&,
                                     const int32_t&, const int32_t&, const int32_t&, const int32_t&)>
int32_t ReadChain(int32_t held) {
  return GuardedRead([held] {
    Reader r;
    r.Head();
    int32_t figures = 0;
    if (LESFIGREC(figures) < 0) throw Damaged{};
    r.made.figures = figures;
    const int32_t style = r.Style(28, BemPar::kWords);
    const int32_t own = r.OwnPoints(held);
    const int32_t positions = r.RealArray();
    const int32_t points = r.MeasuredPoints();
    const int32_t texts = r.Texts();
    // A chain whose lines came back empty is dropped.
    if (figures == 0) return 0;
    int32_t record = 0;
    Put(record, r.layer, r.view, figures, style, own, positions, points, texts);
    return r.Create(Kind::kObjClass, Kind::kTypeCode, record);
  });
}

// Skips: the same reads with nothing kept.
void SkipPointRecords(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n < 0 || n > kMaxOwnPoints) throw BinFile::Error{BinFile::kDamaged, static_cast<int32_t>(file.Tell()), n};
  Ao::SkipPoints3D(file, n);
}

void SkipReals(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n <= 0) return;
  file.CheckCount(n, 8);
  for (int32_t i = 0; i < n; ++i) file.ReadDouble();
}

void SkipTexts(CadFile& file) {
  const int32_t n = file.ReadInt();
  for (int32_t i = 0; i < n; ++i) BemText::Skip(file);
}

void SkipHead(CadFile& file) {
  int32_t isNew = 0;
  CadReadElementNumber(file, isNew);
  file.ReadInt();  // layer
  file.ReadInt();  // view code
}

void SkipChain(CadFile& file) {
  SkipHead(file);
  Ao::SkipObjectList(file);
  SkipIntArray(file);
  SkipPointRecords(file);
  SkipReals(file);
  SkipIntArray(file);
  SkipTexts(file);
}

void SkipSingleText(CadFile& file) {
  SkipHead(file);
  SkipIntArray(file);
  SkipPointRecords(file);
  SkipIntArray(file);
  BemText::Skip(file);
}

}  // namespace

namespace Ao {
void SkipMK(CadFile& file) { SkipChain(file); }
void SkipBK(CadFile& file) { SkipChain(file); }
void SkipWK(CadFile& file) { SkipSingleText(file); }
void SkipFK(CadFile& file) { SkipSingleText(file); }
void SkipHK(CadFile& file) {
  SkipHead(file);
  SkipIntArray(file);
  SkipPointRecords(file);
  SkipReals(file);
  SkipIntArray(file);
  SkipTexts(file);
  SkipReals(file);
  SkipIntArray(file);
}
}  // namespace Ao

int32_t SICHMK(const int32_t& obj, const int32_t& record) { return WriteChain<Ao::MK>(obj, record, 5); }
// The arc-length chain's last two reference points belong to its arc.
int32_t SICHBK(const int32_t& obj, const int32_t& record) {
  return WriteChain<Ao::BK>(obj, record, Ao::BK::kHeldOwnPoints);
}
int32_t SICHWK(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::WK> k(record);
  const Ao::WK& d = k.object;
  std::vector<int32_t> numbers;
  std::vector<std::size_t> ownAt;
  if (!AnglePointsWritten(d, numbers, ownAt)) return 0;
  return Guarded([&] {
    Writer w;
    w.Head(Ao::WK::kFileCode, obj, d.layer, d.attribute5);
    w.Style(d.fields[Ao::WK::kStyle], BemParWK::kWords);
    w.OwnPoints(d.fields[Ao::WK::kOwnPoints]);
    if (!ownAt.empty()) {
      const int32_t n = PKTGETTAGX(OwnVertex(d));
      if (n <= 0) Writer::Fail();
      for (std::size_t i : ownAt) numbers[i] = n;
    }
    w.IntArray(numbers);
    w.Text(d.fields[Ao::WK::kText]);
  });
}
int32_t SICHFK(const int32_t& obj, const int32_t& record) {
  return WriteSingleText<Ao::FK>(obj, record, BemPar::kWords, kFKPoints);
}

int32_t SICHHK(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::HK> k(record);
  const Ao::HK& d = k.object;
  std::vector<int32_t> numbers;
  if (!PointsWritten(d, kHKPoints, numbers)) return 0;
  return Guarded([&] {
    Writer w;
    w.Head(Ao::HK::kFileCode, obj, d.layer, d.attribute5);
    w.Style(d.fields[Ao::HK::kStyle], BemParHK::kWords);
    w.OwnPoints(d.fields[Ao::HK::kOwnPoints]);
    w.RealArray(Reals(d.fields[Ao::HK::kHeights]));
    w.IntArray(numbers);
    w.Texts(d.fields[Ao::HK::kTexts]);
    w.RealArray(Reals(d.fields[Ao::HK::kOffsets]));
    w.IntArray(StoredInts(d.fields[Ao::HK::kEntryCodes], kMaxPoints));
  });
}

bool DimensionWritten(int32_t typeCode, int32_t record) {
  std::vector<int32_t> numbers;
  std::vector<double> positions;
  constexpr int32_t kDimensionClass = 2;
  switch (KindOf(kDimensionClass, typeCode)) {
    case ElementKind::MK:
      return ChainWritten(Ao::ByHandle<Ao::MK>(record).object, numbers, positions);
    case ElementKind::BK:
      return ChainWritten(Ao::ByHandle<Ao::BK>(record).object, numbers, positions);
    case ElementKind::HK:
      return PointsWritten(Ao::ByHandle<Ao::HK>(record).object, kHKPoints, numbers);
    case ElementKind::WK: {
      std::vector<std::size_t> ownAt;
      return AnglePointsWritten(Ao::ByHandle<Ao::WK>(record).object, numbers, ownAt);
    }
    case ElementKind::FK:
      return PointsWritten(Ao::ByHandle<Ao::FK>(record).object, kFKPoints, numbers);
    default:
      return true;
  }
}

int32_t LESMK() { return ReadChain<Ao::MK, PUTMK>(kMaxOwnPoints); }
int32_t LESBK() { return ReadChain<Ao::BK, PUTBK>(Ao::BK::kHeldOwnPoints); }

int32_t LESHK() {
  return GuardedRead([] {
    Reader r;
    r.Head();
    const int32_t style = r.Style(17, BemParHK::kWords);
    const int32_t own = r.OwnPoints();
    const int32_t heights = r.RealArray();
    const int32_t points = r.MeasuredPoints();
    const int32_t texts = r.Texts();
    const int32_t offsets = r.RealArray();
    const int32_t codes = r.IntArray(kMaxPoints);
    int32_t record = 0;
    PUTHK(record, r.layer, r.view, style, own, heights, points, texts, offsets, codes);
    return r.Create(Ao::HK::kObjClass, Ao::HK::kTypeCode, record);
  });
}

namespace {
template <class Kind, int32_t (*Put)(int32_t&, const int32_t&, const int32_t&, const int32_t&, const int32_t&,
                                     const int32_t&, const int32_t&)>
int32_t ReadSingleText(int32_t minWords, int32_t words) {
  return GuardedRead([&] {
    Reader r;
    r.Head();
    const int32_t style = r.Style(minWords, words);
    const int32_t own = r.OwnPoints();
    const int32_t points = r.MeasuredPoints();
    const int32_t text = r.Text();
    int32_t record = 0;
    Put(record, r.layer, r.view, style, own, points, text);
    return r.Create(Kind::kObjClass, Kind::kTypeCode, record);
  });
}
}  // namespace

int32_t LESWK() { return ReadSingleText<Ao::WK, PUTWK>(13, BemParWK::kWords); }
int32_t LESFK() { return ReadSingleText<Ao::FK, PUTFK>(28, BemPar::kWords); }

// ------------------------------------------------------------ editing

namespace {

// What each handle of a kind's record is, for copies and moves.
enum class Role { Figures, Array, Own, Points, Texts, Text, Cache };

template <class Kind>
constexpr auto Roles() {
  using R = Role;
  if constexpr (Kind::kFields == 7)
    return std::array<R, 7>{R::Figures, R::Array, R::Own, R::Array, R::Points, R::Texts, R::Cache};
  else if constexpr (Kind::kFields == 8)
    return std::array<R, 8>{R::Array, R::Own, R::Array, R::Points, R::Texts, R::Array, R::Array, R::Cache};
  else
    return std::array<R, 5>{R::Array, R::Own, R::Points, R::Text, R::Cache};
}

template <class Kind>
constexpr int32_t HeldOwnPoints() {
  if constexpr (Kind::kFields == 7)
    return Kind::kHeldOwnPoints;
  else
    return kMaxOwnPoints;
}

template <class Kind>
int32_t OwnPointsHandle(const Kind& d) {
  constexpr auto roles = Roles<Kind>();
  for (std::size_t i = 0; i < roles.size(); ++i)
    if (roles[i] == Role::Own) return d.fields[i];
  return 0;
}

// A point follows its replacement of the current operation.
int32_t Followed(int32_t p) {
  int32_t q = p;
  if (q > 0) ERSPKT(q);
  return q;
}

template <class Kind>
void MovePoints(int32_t record) {
  Ao::ByHandle<Kind> k(record);
  const std::vector<int32_t> own = StoredInts(OwnPointsHandle(k.object), kMaxOwnPoints);
  for (std::size_t i = 0; i < own.size() && static_cast<int32_t>(i) < HeldOwnPoints<Kind>(); ++i)
    if (own[i] > 0) MANPPKTTRAF(own[i]);
}

// The own points follow their replacements; the points of other elements
// (the measured ones, an arc's) stay as they are.
template <class Kind>
void FollowReplacements(int32_t record) {
  Ao::ByHandle<Kind> k(record);
  const int32_t handle = OwnPointsHandle(k.object);
  std::vector<int32_t> own = StoredInts(handle, kMaxOwnPoints);
  for (std::size_t i = 0; i < own.size() && static_cast<int32_t>(i) < HeldOwnPoints<Kind>(); ++i)
    own[i] = Followed(own[i]);
  if (!own.empty()) MEMSETI(handle, own.data(), static_cast<int32_t>(own.size()));
}

template <class Kind>
int32_t ReplacedTest(int32_t record) {
  Ao::ByHandle<Kind> k(record);
  const std::vector<int32_t> own = StoredInts(OwnPointsHandle(k.object), 1);
  return !own.empty() && own[0] > 0 && PKTGETTAG(own[0]) > 0 ? 1 : 0;
}

}  // namespace

// ------------------------------------------------------------ registration

namespace {

using SichFn = int32_t (*)(const int32_t&, const int32_t&);
using LesFn = int32_t (*)();
using KopFn = int32_t (*)(const int32_t&, const int32_t&);
using ExpFn = void (*)(const int32_t&, int32_t&);

template <class Kind, SichFn Sich, LesFn Les, KopFn Kop, ExpFn Exp>
KindRoutines Routines() {
  KindRoutines r = RegisteredKindRoutines(Kind::kKind);
  Ao::AddRecordRoutines<Kind>(r);
  r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return Sich(obj, record); };
  r.les = [](int32_t&, int32_t& obj) { obj = Les(); };
  r.kop = [](int32_t& obj, int32_t& record, int32_t&) { return Kop(obj, record); };
  r.traf = [](int32_t& record) { MovePoints<Kind>(record); };
  r.ers = [](int32_t&, int32_t& record) { FollowReplacements<Kind>(record); };
  r.ers2 = [](int32_t&, int32_t& record) { FollowReplacements<Kind>(record); };
  r.testErs = [](int32_t& record) { return ReplacedTest<Kind>(record); };
  r.bemaExp = [](int32_t& record, int32_t& newRecord) { Exp(record, newRecord); };
  return r;
}

}  // namespace

void RegisterDimensionKindRoutines() {
  RegisterKindRoutines(ElementKind::MK, Routines<Ao::MK, SICHMK, LESMK, KOPMK, BEMAEXPMK>());
  RegisterKindRoutines(ElementKind::HK, Routines<Ao::HK, SICHHK, LESHK, KOPHK, BEMAEXPHK>());
  RegisterKindRoutines(ElementKind::WK, Routines<Ao::WK, SICHWK, LESWK, KOPWK, BEMAEXPWK>());
  RegisterKindRoutines(ElementKind::BK, Routines<Ao::BK, SICHBK, LESBK, KOPBK, BEMAEXPBK>());
  RegisterKindRoutines(ElementKind::FK, Routines<Ao::FK, SICHFK, LESFK, KOPFK, BEMAEXPFK>());
}
