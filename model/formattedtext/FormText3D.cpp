#include "model/formattedtext/FormText3D.h"

#include <cmath>
#include <vector>

#include "app/ErrorReport.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kTextOffset = 60;
constexpr int32_t kRecordTag = 64;
constexpr int32_t kEndWord = 0;
constexpr int kMsgDamagedText = 10690;
// The character formats travel as a table, so the blobs written are seven.
constexpr int kBlobsWritten = 7;

FormTextServices g_services;

[[noreturn]] void Damaged() { throw BinFile::Error{1, 0, 0}; }

bool NearlyZero(double v) { return std::fabs(v) < 1e-6; }

// A damaged text is read as it is: the user hears of it (once per read,
// beside any other message) and it is kept and written back unchanged.
void ReportDamagedText() {
  if (GetPendingErrorId() == 0) SetPendingError(kMsgDamagedText, 0);
}

// Each blob handle written by the text block, in file order.
int32_t* WrittenBlob(FormText3D::TirkTextObjekt3D& t, int i) {
  int32_t* blobs[kBlobsWritten] = {&t.hText,    &t.hLineBreaks,    &t.hParagraphs, &t.hParagraphIndices,
                                   &t.hColours, &t.hFormatIndices, &t.hEffects};
  return blobs[i];
}

void WriteBlob(CadFile& file, int32_t handle) {
  int32_t err = 0;
  MEMWRITEB(handle, file, err);
  if (err != 0) Damaged();
}

int32_t ReadBlob(CadFile& file) {
  const int32_t n = file.ReadInt();
  file.CheckCount(n, 1);
  if (n <= 0) return 0;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(n));
  file.ReadBytes(bytes.data(), n);
  return MemPutBytes(bytes.data(), n);
}

void SkipBlob(CadFile& file) {
  const int32_t n = file.ReadInt();
  file.CheckCount(n, 1);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max(n, 0)));
  if (n > 0) file.ReadBytes(bytes.data(), n);
}

void SkipFormatTable(CadFile& file) {
  const int32_t count = file.ReadInt();
  file.CheckCount(count, 5);
  for (int32_t i = 0; i < count; ++i) {
    file.ReadShort();
    file.ReadShort();
    file.ReadByte();
  }
}

Punkt3D PointOf(int32_t n, int32_t flag) {
  Punkt3D p;
  if (n <= 0) return p;
  if (flag == 1)
    GETPKTM(n, p.x, p.y, p.z);
  else
    PKTGET(n, p.x, p.y, p.z);
  return p;
}

}  // namespace

void SetFormTextServices(const FormTextServices& services) { g_services = services; }
const FormTextServices& GetFormTextServices() { return g_services; }

void FormText3D::TirkTextObjekt3D::Store(TirkEditDocument& d) {
  TirkTextObjekt::Store(d);
  if (!owner) return;
  owner->baseline = g_services.layoutFirstBaseline ? g_services.layoutFirstBaseline() : 0;
  owner->width = d.width;
}

void FormText3D::TirkTextObjekt3D::Load(TirkEditDocument& d) {
  TirkTextObjekt::Load(d);
  if (owner) d.width = owner->width;
}

FormText3D::FormText3D() { text.owner = this; }

FormText3D::FormText3D(ObjRef* r) {
  text.owner = this;
  Load(r);
}

int32_t FormText3D::Load(ObjRef* reference) {
  const int32_t n = OTyp::Load(reference);
  text.owner = this;
  return n;
}

void FormText3D::Fields(Ao::RecordIO& io) {
  io.Field<8>(viewCode, Ao::Att{5});
  io.Field<10>(layer, Ao::Att{1});
  // The colour of the first character; 1 for an empty text.
  io.Derived(Ao::Att{2}, [this] {
    TirkEditDocument& d = EngineDocument();
    LoadText(d);
    return d.length > 0 ? d.chars[0].colour : 1;
  });
  io.Field<12>(format);
  io.Field<16>(reserved);
  io.Array<20>(box);
  io.Field<36>(width);
  io.Field<40>(endY);
  io.Field<44>(baseline);
  io.Array<48>(points);
  io.Field<kTextOffset + 4>(text.hText);
  io.Field<kTextOffset + 8>(text.hLineBreaks);
  io.Field<kTextOffset + 12>(text.hParagraphs);
  io.Field<kTextOffset + 16>(text.hCharFormats);
  io.Field<kTextOffset + 20>(text.hParagraphIndices);
  io.Field<kTextOffset + 24>(text.hColours);
  io.Field<kTextOffset + 28>(text.hFormatIndices);
  io.Field<kTextOffset + 32>(text.hEffects);
}
static_assert(kTextOffset + 40 == FormText3D::kRecordSize);

void FormText3D::Dump(VisitorDump& visitor) {
  Ao::DumpLayer(visitor, *this, layer);
  if (const auto dumpFont = Ao::GetVisitorBridge().dumpFont) {
    TirkEditDocument& d = EngineDocument();
    LoadText(d);
    for (int32_t i = 0; i < d.charFormatCount; ++i) {
      int16_t number = static_cast<int16_t>(d.charFormats[i].font + 10);
      dumpFont(visitor, number);
    }
  }
  // No reference visitor of the program changes a colour, so the colour
  // blob is never written anew here.
}

void FormText3D::Draw(VisitorGraf& visitor) {
  if (g_services.draw) g_services.draw(visitor, *this);
}

void FormText3D::Snap(VisitorSnap& visitor) {
  if (g_services.snap) g_services.snap(visitor, *this);
}

void FormText3D::Write(VisitorWrite& visitor) {
  if (g_services.write) g_services.write(visitor, *this);
}

int32_t FormText3D::Delete() {
  for (int32_t& p : points)
    if (p > 0) PKTLOES(p);
  text.FreeBlobs();
  return Ao::OTyp::Delete();
}

void FormText3D::GetPoints(int32_t flag, Punkt3D& p0, Punkt3D& p1, Punkt3D& p2) const {
  p0 = PointOf(points[0], flag);
  p1 = PointOf(points[1], flag);
  p2 = PointOf(points[2], flag);
}

namespace {

// The reference along one axis for alignment step 0, 1 or 2: the near end,
// the middle or the far end of the text frame (0 to extent) or of the
// laid-out text (near to far); 0 for any other step.
double AlignedAt(int32_t step, bool frame, double extent, double nearEnd, double farEnd) {
  switch (step) {
    case 0:
      return frame ? 0 : nearEnd;
    case 1:
      return frame ? 0.5 * extent : 0.5 * (nearEnd + farEnd);
    case 2:
      return frame ? extent : farEnd;
    default:
      return 0;
  }
}

}  // namespace

void FormText3D::GetRefPoint(double& x, double& y) const {
  const bool frame = GetAlignRef() == 1;
  x = AlignedAt(GetHorzAlign(), frame, width, box[0], box[2]);
  // Vertical step 0 is the first baseline; the others count from the top.
  const int32_t vertical = GetVertAlign();
  y = vertical == 0 ? baseline : AlignedAt(vertical - 1, frame, endY, box[1], box[3]);
}

Punkt3D FormText3D::Place(const Punkt3D& p0, const Punkt3D& p1, const Punkt3D& p2, double x, double y) const {
  double rx = 0, ry = 0;
  GetRefPoint(rx, ry);
  const double u = (x - rx) * 0.001, v = (y - ry) * 0.001;
  return {p0.x + (p1.x - p0.x) * u + (p2.x - p0.x) * v, p0.y + (p1.y - p0.y) * u + (p2.y - p0.y) * v,
          p0.z + (p1.z - p0.z) * u + (p2.z - p0.z) * v};
}

void FormText3D::GetBoxCorners(int32_t flag, Punkt3D c[4]) const {
  Punkt3D p0, p1, p2;
  GetPoints(flag, p0, p1, p2);
  c[0] = Place(p0, p1, p2, box[0], box[1]);
  c[1] = Place(p0, p1, p2, box[2], box[1]);
  c[2] = Place(p0, p1, p2, box[2], box[3]);
  c[3] = Place(p0, p1, p2, box[0], box[3]);
}

void FormText3D::GetFrameCorners(int32_t flag, Punkt3D c[4]) const {
  Punkt3D p0, p1, p2;
  GetPoints(flag, p0, p1, p2);
  c[0] = Place(p0, p1, p2, 0, 0);
  c[1] = Place(p0, p1, p2, width, 0);
  c[2] = Place(p0, p1, p2, width, endY);
  c[3] = Place(p0, p1, p2, 0, endY);
}

int32_t FormText3D::StoreRecoloured(int32_t colour) {
  TirkEditDocument& d = EngineDocument();
  d.Clear();
  text.ReadText(d);
  text.ReadColours(d);
  bool differs = false;
  for (int32_t i = 0; i < d.length; ++i) differs = differs || d.chars[i].colour != colour;
  if (!differs) return 0;
  for (int32_t i = 0; i < d.length; ++i) d.chars[i].colour = static_cast<int16_t>(colour);
  return text.WriteColours(d);
}

void FormText3D::KeepReadable(int32_t mode) {
  if (mode == 0) return;
  Punkt3D q0, q1, q2;
  GetPoints(1, q0, q1, q2);
  const Punkt3D n = Cross(Punkt3D(q1.x - q0.x, q1.y - q0.y, q1.z - q0.z), Punkt3D(q2.x - q0.x, q2.y - q0.y, q2.z - q0.z));
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  const bool vertical = length <= 0 || NearlyZero(n.z / length);
  Punkt3D c[4];
  GetBoxCorners(0, c);
  Punkt3D p0, p1, p2;
  GetPoints(0, p0, p1, p2);
  Punkt3D e1(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z), e2(p2.x - p0.x, p2.y - p0.y, p2.z - p0.z);
  auto sum = [](const Punkt3D& a, const Punkt3D& b) { return Punkt3D(a.x + b.x, a.y + b.y, a.z + b.z); };
  auto diff = [](const Punkt3D& a, const Punkt3D& b) { return Punkt3D(a.x - b.x, a.y - b.y, a.z - b.z); };
  auto negated = [](const Punkt3D& a) { return Punkt3D(-a.x, -a.y, -a.z); };
  if (mode == 1 && !vertical) {
    e2 = negated(e2);
    p0 = diff(sum(c[0], c[3]), p0);
  } else if (mode == 3 && !vertical) {
    e1 = negated(e1);
    e2 = negated(e2);
    p0 = diff(sum(c[0], c[2]), p0);
  } else if (mode == 1 || mode == 2 || mode == 4) {
    e1 = negated(e1);
    p0 = sum(p0, diff(c[1], c[0]));
  } else {
    return;
  }
  p1 = sum(p0, e1);
  p2 = sum(p0, e2);
  PKTPUT(points[0], p0.x, p0.y, p0.z);
  PKTPUT(points[1], p1.x, p1.y, p1.z);
  PKTPUT(points[2], p2.x, p2.y, p2.z);
}

// --- drawing files ----------------------------------------------------------

void FormText3D::WriteFields(CadFile& file) const {
  file.WriteInt(reserved);
  file.WriteByte(format);
  file.WriteInt(box[0]);
  file.WriteInt(box[3]);
  file.WriteInt(box[2]);
  file.WriteInt(box[1]);
  file.WriteInt(width);
  file.WriteInt(endY);
  file.WriteInt(baseline);
}

void FormText3D::WriteText(CadFile& file) {
  for (int i = 0; i < kBlobsWritten; ++i) WriteBlob(file, *WrittenBlob(text, i));
  TirkEditDocument& d = EngineDocument();
  text.ReadCharFormats(d);
  file.WriteInt(d.charFormatCount);
  for (int32_t i = 0; i < d.charFormatCount; ++i) {
    file.WriteShort(static_cast<int16_t>(MapFontNr(d.charFormats[i].font + 10)));
    file.WriteShort(d.charFormats[i].height);
    file.WriteByte(d.charFormats[i].style & 0x0F);
  }
}

int32_t FormText3D::SaveRecord(CadFile& file, int32_t obj) {
  file.WriteInt(kRecordTag);
  if (SICHRECNR(CDATEI.file, obj) != 0) Damaged();
  if (Records().writeLayer(layer) != 0) Damaged();
  file.WriteInt(viewCode);
  WriteFields(file);
  for (const int32_t p : points)
    if (SICHPKT(p) != 0) Damaged();
  WriteText(file);
  file.WriteInt(kEndWord);
  return 0;
}

void FormText3D::ReadFields(CadFile& file) {
  reserved = file.ReadInt();
  format = static_cast<uint8_t>(file.ReadByte());
  box[0] = file.ReadInt();
  box[3] = file.ReadInt();
  box[2] = file.ReadInt();
  box[1] = file.ReadInt();
  width = file.ReadInt();
  endY = file.ReadInt();
  baseline = file.ReadInt();
}

bool FormText3D::ReadText(CadFile& file) {
  for (int i = 0; i < kBlobsWritten; ++i) *WrittenBlob(text, i) = ReadBlob(file);
  TirkEditDocument& d = EngineDocument();
  d.Clear();
  const int32_t count = file.ReadInt();
  file.CheckCount(count, 5);
  bool relayout = false;
  const int16_t fallbackFont = g_services.defaultFontIndex ? g_services.defaultFontIndex() : 0;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t fileFont = file.ReadShort();
    int32_t index = MapFontNrCp(fileFont) - 10;
    if (index < 0) {
      index = fallbackFont;
      relayout = true;
    }
    if (GetFileFontFlag(fileFont) != 0) relayout = true;
    TirkEditCharFormat f;
    f.font = static_cast<int16_t>(index);
    f.height = file.ReadShort();
    f.style = static_cast<uint8_t>(file.ReadByte() & 0x0F);
    if (i < TirkEditDocument::kMaxCharFormats) d.charFormats[d.charFormatCount++] = f;
  }
  text.hCharFormats = text.WriteCharFormats(d);
  return relayout;
}

void FormText3D::Relayout() {
  TirkEditDocument& d = EngineDocument();
  LoadText(d);
  if (g_services.rewrapText) g_services.rewrapText(d);
  TirkTextObjekt3D fresh;
  fresh.owner = nullptr;
  fresh.Store(d);
  const int32_t keptWidth = d.width;
  int32_t rect[4] = {box[0], box[1], box[2], box[3]};
  const bool laidOut = g_services.textBounds && g_services.textBounds(d, rect);
  std::copy(rect, rect + 4, box);
  if (laidOut) {
    width = keptWidth;
    endY = g_services.layoutEndY ? g_services.layoutEndY() : endY;
    baseline = g_services.layoutFirstBaseline ? g_services.layoutFirstBaseline() : baseline;
    text.FreeBlobs();
    text.hText = fresh.hText;
    text.hLineBreaks = fresh.hLineBreaks;
    text.hParagraphs = fresh.hParagraphs;
    text.hCharFormats = fresh.hCharFormats;
    text.hParagraphIndices = fresh.hParagraphIndices;
    text.hColours = fresh.hColours;
    text.hFormatIndices = fresh.hFormatIndices;
    text.hEffects = fresh.hEffects;
  } else {
    fresh.FreeBlobs();
  }
}

int32_t FormText3D::Finish(int32_t fileNumber) {
  int32_t obj = 0;
  Ao::PutObject(*this, kObjClass, kTypeCode, obj);
  if (fileNumber > 0) MapRecordNumber(fileNumber, obj);
  return obj;
}

int32_t FormText3D::LoadRecord(CadFile& file) {
  int32_t number = 0;
  try {
    if (ReadRecordNumber(number) != 0) Damaged();
    int32_t l = 0;
    if (Records().readLayer(l) != 0) Damaged();
    layer = static_cast<int16_t>(l);
    viewCode = static_cast<int16_t>(file.ReadInt());
    ReadBody(file, true);
  } catch (const BinFile::Error&) {
    DropRead();
    throw;
  }
  return Finish(number);
}

void FormText3D::ReadBody(CadFile& file, bool drawing3d) {
  ReadFields(file);
  for (int32_t& p : points) {
    p = 0;
    if (drawing3d) {
      if (PKTLESEN(p) < 0) Damaged();
    } else {
      p = file.ReadPunkt(0);
    }
    if (p <= 0) Damaged();
  }
  const bool relayout = ReadText(file);
  if (drawing3d && file.ReadInt() != kEndWord) Damaged();
  if (text.IsDamaged())
    ReportDamagedText();
  else if (relayout)
    Relayout();
}

// What was made before the damage goes again.
void FormText3D::DropRead() {
  for (int32_t& p : points)
    if (p > 0) PKTLOES(p);
  text.FreeBlobs();
}

void FormText3D::Skip(CadFile& file) {
  file.ReadInt();
  file.ReadInt();
  file.ReadInt();
  file.ReadInt();
  file.ReadByte();
  for (int i = 0; i < 7; ++i) file.ReadInt();
  Ao::SkipPoints3D(file, 3);
  for (int i = 0; i < kBlobsWritten; ++i) SkipBlob(file);
  SkipFormatTable(file);
  if (file.ReadInt() != kEndWord) Damaged();
}

int32_t FormText3D::LoadRecord2d(CadFile& file, int32_t l) {
  layer = static_cast<int16_t>(l);
  viewCode = 0;
  try {
    ReadBody(file, false);
  } catch (const BinFile::Error&) {
    DropRead();
    throw;
  }
  return Finish(0);
}

void FormText3D::Skip2d(CadFile& file) {
  file.ReadInt();
  file.ReadByte();
  for (int i = 0; i < 7; ++i) file.ReadInt();
  for (int i = 0; i < 3; ++i) {
    double x = 0, y = 0;
    file.SkipPunkt(x, y);
  }
  for (int i = 0; i < kBlobsWritten; ++i) SkipBlob(file);
  SkipFormatTable(file);
}

// --- kernel routines --------------------------------------------------------

void DELTXT3D(int32_t& record) {
  if (record > 0) {
    Ao::ByHandle<FormText3D> k(record);
    k.object.Delete();
  }
  record = 0;
}

int32_t GETTXT3DATT(const int32_t& record, const int32_t& code) {
  Ao::ByHandle<FormText3D> k(record);
  return k.object.GetPar(code);
}

void PUTTXT3DATT(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::ByHandle<FormText3D> k(record);
  if (k.object.SetPar(code, value)) k.object.Update();
}

int32_t KOPTXT3D(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<FormText3D> source(record);
  FormText3D copy;
  copy.viewCode = source.object.viewCode;
  copy.layer = source.object.layer;
  copy.format = source.object.format;
  copy.reserved = source.object.reserved;
  std::copy(source.object.box, source.object.box + 4, copy.box);
  copy.width = source.object.width;
  copy.endY = source.object.endY;
  copy.baseline = source.object.baseline;
  copy.text.CopyBlobs(source.object.text);
  for (int i = 0; i < 3; ++i) copy.points[i] = KOPPKTTRAF(source.object.points[i]);
  copy.KeepReadable(GETSPIEGMOD());
  int32_t made = 0;
  Ao::PutObject(copy, FormText3D::kObjClass, FormText3D::kTypeCode, made);
  IdxMemSetTag(obj, made);
  return made;
}

int32_t TRAFTXT3D(const int32_t& record) {
  Ao::ByHandle<FormText3D> k(record);
  int32_t result = 0;
  for (const int32_t p : k.object.points) {
    MANPPKTTRAF(p);
    result = p;
  }
  return result;
}

int32_t ERSTXT3D(const int32_t& record) {
  Ao::ByHandle<FormText3D> k(record);
  FormText3D& t = k.object;
  if (PKTGETTAG(t.points[0]) == 0) return 0;
  if (PKTGETTAG(t.points[1]) == 0 || PKTGETTAG(t.points[2]) == 0) {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    PKTGET(t.points[0], x0, y0, z0);
    PKTGET(PKTGETTAG(t.points[0]), x1, y1, z1);
    const double dx = x1 - x0, dy = y1 - y0, dz = z1 - z0;
    for (int i = 1; i < 3; ++i) {
      if (PKTGETTAG(t.points[i]) != 0) continue;
      PKTREF(t.points[i]);
      double x = 0, y = 0, z = 0;
      PKTGET(t.points[i], x, y, z);
      int32_t moved = 0;
      PKTNEU(x + dx, y + dy, z + dz, moved);
      SETERSPKT(t.points[i], moved);
    }
  }
  for (int32_t& p : t.points) ERSPKT(p);
  t.KeepReadable(GETSPIEGMOD());
  t.Update();
  return 1;
}

int32_t TESTERSTXT3D(const int32_t& record) {
  Ao::ByHandle<FormText3D> k(record);
  for (const int32_t p : k.object.points)
    if (PKTGETTAG(p) > 0) return 1;
  return 0;
}

int32_t ERS2TXT3D(const int32_t& record) {
  Ao::ByHandle<FormText3D> k(record);
  for (int32_t& p : k.object.points) ERSPKT(p);
  k.object.Update();
  return 1;
}

void RegisterFormText3DKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::FormText3D);
  r.delRec = [](int32_t& record, int32_t&) {
    int32_t h = record;
    DELTXT3D(h);
  };
  r.getAtt = [](int32_t& record, int32_t& code) { return GETTXT3DATT(record, code); };
  r.putAtt = [](int32_t& record, int32_t& code, int32_t& value) { PUTTXT3DATT(record, code, value); };
  r.kop = [](int32_t& obj, int32_t& record, int32_t&) { return KOPTXT3D(obj, record); };
  r.traf = [](int32_t& record) { TRAFTXT3D(record); };
  r.ers = [](int32_t&, int32_t& record) { ERSTXT3D(record); };
  r.testErs = [](int32_t& record) { return TESTERSTXT3D(record); };
  r.ers2 = [](int32_t&, int32_t& record) { ERS2TXT3D(record); };
  r.sich = [](int32_t& obj, int32_t& record, int32_t&) {
    CadFile* file = CadFileFromHandle(CDATEI.file);
    if (!file || record <= 0) return -1;
    try {
      Ao::ByHandle<FormText3D> k(record);
      return k.object.SaveRecord(*file, obj);
    } catch (const BinFile::Error&) {
      return -1;
    }
  };
  r.les = [](int32_t&, int32_t& obj) {
    CadFile* file = CadFileFromHandle(CDATEI.file);
    obj = -1;
    if (!file) return;
    try {
      FormText3D t;
      obj = t.LoadRecord(*file);
    } catch (const BinFile::Error&) {
      obj = -1;
    }
  };
  RegisterKindRoutines(ElementKind::FormText3D, r);
}
