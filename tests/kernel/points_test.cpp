#include "KernelTestEnv.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

class PointsTest : public KernelTest {
 protected:
  // Side view looking along +y: view (x, y, z) = world (x, z, -y).
  void SideView() {
    double* m = CALLG.view.worldToView;
    double* mi = CALLG.view.viewToWorld;
    KernelIdentity(m);
    KernelIdentity(mi);
    m[1 + 4 * 1] = 0, m[1 + 4 * 2] = 1, m[2 + 4 * 1] = -1, m[2 + 4 * 2] = 0;
    mi[1 + 4 * 1] = 0, mi[1 + 4 * 2] = -1, mi[2 + 4 * 1] = 1, mi[2 + 4 * 2] = 0;
    CALLG.view.kind = 1;
  }
  int32_t Refs(int32_t p) { return PKTGETREF(p); }

  // A drawing file in a temporary folder, attached as the context's file.
  void OpenFile(int mode) {
    file_ = CadFileOpen(path_, mode);
    ASSERT_TRUE(file_);
    CDATEI.file = CadFileAttach(file_.get());
  }
  // Readers switch the point store's index check off while they read.
  void OpenForReading() {
    OpenFile(0);
    PKTSETCHECK(0);
    PKTSETTAG(0, 0);
    CDATEI.pointCounter = 0;
  }
  void CloseFile() {
    PKTSETCHECK(1);
    CadFileDetach(CDATEI.file);
    CDATEI.file = 0;
    file_.reset();
  }
  void TearDown() override {
    if (file_) CloseFile();
    std::filesystem::remove(path_);
    KernelTest::TearDown();
  }
  std::filesystem::path path_ = storetest::SwapFolder() / "points.3d";
  std::unique_ptr<CadFile> file_;
};

TEST_F(PointsTest, SideViewMapsAndRoundsSmallDepth) {
  SideView();
  int32_t p = 0;
  NEWPKT(1.0, 2.0, 3.0, p);
  double x, y, z;
  PKTGET(p, x, y, z);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, -3.0);
  EXPECT_DOUBLE_EQ(z, 2.0);
  PKTPUT(p, 5.0, -4e-7, 6.0);
  GETPKT(p, x, y, z);
  EXPECT_EQ(z, 0.0);
  EXPECT_DOUBLE_EQ(y, 6.0);
  CALLG.view.kind = 0;
  GETPKT(p, x, y, z);
  EXPECT_EQ(y, -4e-7);
}

TEST_F(PointsTest, SharedPointIsCopiedOncePerOperation) {
  int32_t p = 0;
  PKTNEU(1, 1, 0, p);
  double m[16];
  KernelIdentity(m);
  m[12] = 10;  // translation x
  CALLG.manip.mode = 4;
  std::memcpy(CALLG.manip.matrix, m, sizeof m);
  PKTSETTAG(0, 0);
  const int32_t a = KOPPKTTRAF(p);
  const int32_t b = KOPPKTTRAF(p);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Refs(a), 2);
  double x, y, z;
  PKTGET(a, x, y, z);
  EXPECT_DOUBLE_EQ(x, 11);
  MANPINIT();  // mode 1: a plain copy, in a new operation
  const int32_t c = KOPPKTTRAF(p);
  EXPECT_NE(c, a);
  PKTGET(c, x, y, z);
  EXPECT_DOUBLE_EQ(x, 1);
}

TEST_F(PointsTest, ReplacementIsMadeOnceAndFollowed) {
  int32_t p = 0;
  PKTNEU(0, 0, 0, p);
  CALLG.manip.mode = 3;
  const double plane[9] = {1, 0, 0, 0, 1, 0, 2, 3, 0};
  std::memcpy(CALLG.manip.plane, plane, sizeof plane);
  PKTSETTAG(0, 0);
  MANPPKTTRAF(p);
  MANPPKTTRAF(p);
  EXPECT_EQ(LENLIS(CALLG.manip.journal), 2);
  EXPECT_EQ(Refs(p), 2);
  int32_t other = 0;
  PKTNEU(9, 9, 9, other);
  int32_t unchanged = other;
  ERSPKT(unchanged);
  EXPECT_EQ(unchanged, other);
  EXPECT_EQ(Refs(other), 1);
  int32_t q = p;
  ERSPKT(q);
  EXPECT_NE(q, p);
  EXPECT_EQ(Refs(p), 1);  // the journal's hold stays
  double x, y, z;
  PKTGET(q, x, y, z);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, 3);
  EXPECT_EQ(LISVAL(CALLG.manip.journal), q);
}

TEST_F(PointsTest, LengthScale) {
  MANPINIT();
  EXPECT_EQ(MANPFAKTOR(), 1.0);
  double m[16], mi[16];
  DREHMATRIX(m, mi, 0.0, 0.0, 0.7);
  CALLG.manip.mode = 4;
  std::memcpy(CALLG.manip.matrix, m, sizeof m);
  EXPECT_NEAR(MANPFAKTOR(), 1.0, 1e-12);
  for (double& v : CALLG.manip.matrix) v *= 3;
  EXPECT_NEAR(MANPFAKTOR(), 3.0, 1e-12);
  EXPECT_EQ(MirrorModeOf(m), 0);
  m[0] = -m[0], m[1] = -m[1], m[2] = -m[2];
  EXPECT_EQ(MirrorModeOf(m), 4);
}

TEST_F(PointsTest, PointRecordsWrittenOnceAndReadBack) {
  OpenFile(1);
  int32_t p = 0, q = 0;
  PKTNEU(1.5, 2.5, 3.5, p);
  PKTNEU(4, 5, 6, q);
  PKTSETTAG(0, 0);
  CDATEI.pointCounter = 0;
  EXPECT_EQ(SICHPKT(p), 0);
  EXPECT_EQ(file_->Tell(), 28);
  EXPECT_EQ(SICHPKT(p), 0);
  EXPECT_EQ(file_->Tell(), 32);
  EXPECT_EQ(SICHPKT(q), 0);
  // A number above the counter introduces a point, gaps allowed: 5 (new), then 1 again.
  const int32_t five = 5;
  int32_t err = 0;
  CADWRITEI(CDATEI.file, five, err);
  const double xyz[3] = {7, 8, 9};
  CADWRITEDA(CDATEI.file, xyz, 3, err);
  CADWRITEI(CDATEI.file, 1, err);
  CADWRITEI(CDATEI.file, 0, err);
  CloseFile();

  PktMemInit();
  OpenForReading();
  CDATEI.offset[0] = 100;
  std::vector<int32_t> read;
  for (int i = 0; i < 5; ++i) {
    int32_t n = 0;
    read.push_back(PKTLESEN(n));
  }
  ASSERT_EQ(read.size(), 5u);
  EXPECT_EQ(read[1], read[0]);
  EXPECT_EQ(read[4], read[0]);
  EXPECT_EQ(PktMemCount(), 3);
  EXPECT_EQ(CDATEI.pointCounter, 5);
  EXPECT_EQ(Refs(read[0]), 3);
  double x, y, z;
  PKTGET(read[3], x, y, z);
  EXPECT_DOUBLE_EQ(x, 107);
  int32_t zero = 9;
  EXPECT_EQ(PKTLESEN0(zero), 0);
  EXPECT_EQ(zero, 0);
  int32_t end = 0;
  EXPECT_EQ(PKTLESEN(end), -1);  // past the end
}

TEST_F(PointsTest, DamagedPointRecordsAreRefused) {
  OpenFile(1);
  int32_t err = 0;
  const double xyz[3] = {1, 2, 3};
  const double bad[3] = {1, NAN, 3};
  // 4 (new), 2 (never introduced), -7, 9 with a NaN, 2000000000 (beyond any store), 6 truncated.
  CADWRITEI(CDATEI.file, 4, err);
  CADWRITEDA(CDATEI.file, xyz, 3, err);
  CADWRITEI(CDATEI.file, 2, err);
  CADWRITEI(CDATEI.file, -7, err);
  CADWRITEI(CDATEI.file, 9, err);
  CADWRITEDA(CDATEI.file, bad, 3, err);
  CADWRITEI(CDATEI.file, 2000000000, err);
  CADWRITEI(CDATEI.file, 10, err);
  CADWRITED(CDATEI.file, 1.0, err);
  CloseFile();
  OpenForReading();
  int32_t n = 0;
  EXPECT_GT(PKTLESEN(n), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PKTLESEN(n), -1) << i;
  int32_t skipErr = 0;
  PKTSKIP(skipErr);
  EXPECT_EQ(skipErr, -1);
}

}  // namespace
