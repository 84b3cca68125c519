#pragma once

// Drives the readers of BinFile and CadFile with a file whose own bytes pick
// the records to read, as a damaged file would. Shared by the fuzzers and by
// the unit test that replays what they found; every path must end in
// BinFile::Error or at the end of its steps, never in a crash.

#include "app/MessageService.h"
#include "platform/vmem.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace streamdriver {

inline constexpr int kSteps = 4096;

// Swallows the error boxes of the point reader.
class SilentMessages : public MessageService {
 public:
  int ShowBox(const BoxRequest&) override { return kBoxOk; }
  void Beep(BoxKind) override {}
};

inline void AbortOnStoreFault(std::string_view) { std::abort(); }

// Whether what Prepare installs is in place.
inline bool& Prepared() {
  static bool prepared = false;
  return prepared;
}

// Silent boxes, small stores, a fatal store error as a crash: for the rest
// of a fuzzer's process, or until the Session that a unit test holds ends.
inline void Prepare() {
  if (Prepared()) return;
  static SilentMessages silent;
  SetMessageService(&silent);
  // A small first part: the stores start afresh for every input, and
  // what they commit at their start is faulted in at once.
  static const tirk::store::StoreBudget budget{256u << 10, 8u << 20, tirk::platform::PageSize()};
  tirk::store::SetStoreBudgetOverride(&budget);
  tirk::store::SetStoreFatalHook(AbortOnStoreFault);
  Prepared() = true;
}

// For a unit test that replays inputs through the drivers: what Prepare
// installs holds while the session lives, and the message service, the
// store budget and the fatal hook found before come back when it ends, for
// the tests after it (a store fault of a later test must not abort the
// process, a later store start takes its own budget).
class Session {
 public:
  Session()
      : messages_(GetMessageService()),
        fatal_(tirk::store::SetStoreFatalHook(nullptr)),
        hadBudget_(tirk::store::StoreBudgetOverride() != nullptr),
        budget_(hadBudget_ ? *tirk::store::StoreBudgetOverride() : tirk::store::StoreBudget{}),
        prepared_(Prepared()) {
    tirk::store::SetStoreFatalHook(fatal_);
    Prepare();
  }
  ~Session() {
    SetMessageService(messages_);
    tirk::store::SetStoreFatalHook(fatal_);
    tirk::store::SetStoreBudgetOverride(hadBudget_ ? &budget_ : nullptr);
    Prepared() = prepared_;
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

 private:
  MessageService* const messages_;
  const tirk::store::StoreFatalHook fatal_;
  const bool hadBudget_;
  const tirk::store::StoreBudget budget_;
  const bool prepared_;
};

inline void DriveBinFile(const std::filesystem::path& path) {
  Prepare();
  BinFile f(path, "rb");
  if (!f.IsOpen()) return;
  try {
    for (int step = 0; step < kSteps; ++step) {
      switch (f.ReadByte() % 13) {
        case 0:
          f.ReadShort();
          break;
        case 1:
          f.ReadInt();
          break;
        case 2: {
          const int cap = f.ReadByte();
          std::vector<char16_t> b(static_cast<std::size_t>(cap));
          f.ReadStringW(b.data(), cap);
          break;
        }
        case 3: {
          const int cap = f.ReadByte();
          std::vector<char> b(static_cast<std::size_t>(cap));
          f.ReadStringA(b.data(), cap);
          break;
        }
        case 4: {
          std::u16string t;
          f.ReadCString(t, f.ReadShort());
          break;
        }
        case 5: {
          const int n = f.ReadInt();
          f.CheckCount(n, 8);
          std::vector<double> d(static_cast<std::size_t>(n));
          f.ReadDoubles(d.data(), n);
          break;
        }
        case 6:
          f.ReadFloat();
          break;
        case 7: {
          BinFile::XY xy;
          f.ReadXY(xy);
          break;
        }
        case 8:
          f.Seek(f.ReadInt());
          break;
        case 9: {
          const int n = f.ReadShort();
          f.CheckCount(n, 4);
          std::vector<int32_t> v(static_cast<std::size_t>(n));
          f.ReadInts(v.data(), n);
          break;
        }
        case 10:
          f.ReadString();
          break;
        case 11: {
          const int n = f.ReadByte();
          std::vector<char16_t> w(static_cast<std::size_t>(n));
          f.ReadWChars(w.data(), n);
          break;
        }
        default:
          f.ReadDouble();
          break;
      }
    }
  } catch (const BinFile::Error&) {
  }
}

inline void DriveCadFile(const std::filesystem::path& path) {
  Prepare();
  PktMemInit();
  PktMemNewStamp(0);
  PktMemSetCheck(0);
  CadFile f(path, "rb");
  if (!f.IsOpen()) return;
  const int32_t handle = CadFileAttach(&f);
  try {
    const int type = f.ReadByte() % 4;
    f.SetFormat(type, f.ReadInt());
    f.ResetPunktNr();
    for (int step = 0; step < kSteps; ++step) {
      switch (f.ReadByte() % 14) {
        case 0:
          f.ReadPunkt(1);
          break;
        case 1:
          f.ReadPunkt(0);
          break;
        case 2: {
          double x, y, z;
          f.ReadPunktXYZ(x, y, z);
          break;
        }
        case 3: {
          double x, y;
          f.SkipPunkt(x, y);
          break;
        }
        case 4: {
          std::u16string t;
          f.ReadFixString(t, f.ReadShort());
          break;
        }
        case 5:
        case 6: {
          const int cap = f.ReadByte();
          const int n = f.ReadShort();
          std::vector<char16_t> b(static_cast<std::size_t>(cap));
          if (step % 2) f.ReadFixStringW(b.data(), cap, n);
          else f.ReadFixStringConv(b.data(), cap, n);
          break;
        }
        case 7:
          f.SkipFixString(f.ReadShort());
          break;
        case 8:
          f.ReadShortOpt();
          break;
        case 9:
          f.ReadNumber(f.ReadByte());
          break;
        case 10: {
          const double dx = f.ReadDouble();
          f.SetOffset(dx, -dx, 1);
          f.SetPlacementOn(f.ReadByte() - 1);
          f.SetDefaultZ(dx);
          break;
        }
        case 11: {
          // Kernel reads: a declared length and a count from the file.
          const int len = f.ReadByte();
          const int32_t n = f.ReadShort();
          std::vector<char> chars(static_cast<std::size_t>(len));
          int32_t err = 0;
          CADREADC(handle, chars.data(), len, n, err);
          if (err) throw BinFile::Error{};
          break;
        }
        case 12: {
          const int32_t n = f.ReadByte();
          std::vector<int32_t> a(static_cast<std::size_t>(n));
          int32_t err = 0, v = 0;
          CADREADIA(handle, a.data(), n, err);
          CADREADI(handle, v, err);
          if (err) throw BinFile::Error{};
          break;
        }
        default:
          f.SetFormat(f.ReadByte() % 4, f.ReadInt());
          break;
      }
    }
  } catch (const BinFile::Error&) {
  }
  CadFileDetach(handle);
}

// Writes fuzzer input to a file of this process. The file stays open for
// the whole run: each input is written over the last one and, when shorter,
// cut to its size, instead of opening, writing and closing it anew.
inline std::filesystem::path InputFile(const uint8_t* data, std::size_t size) {
  static const std::filesystem::path path =
      std::filesystem::path(FuzzFolder("tirk-stream-fuzz", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr)) /
      "input.bin";
  static const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  // A longer input has already made the file its length.
  static std::size_t length = 0;
  if (size < length && ::ftruncate(fd, static_cast<off_t>(size)) != 0) std::abort();
  length = size;
  return path;
}

}  // namespace streamdriver
