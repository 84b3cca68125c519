#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Memory reservation and commit, and the positioned file I/O of the record
// stores' swap files. A reserved range holds address space only; pages become
// usable once committed, and committed pages stay put until the range goes.
namespace tirk::platform {

// The system's page size in bytes.
uint32_t PageSize();

// The size of the large pages the system can back memory with (2 MiB on
// most machines; the page size where it has none). Reserved memory asks for
// them: committed in whole large pages, it costs one page fault per large
// page where the system grants them, instead of one per page.
std::size_t LargePageSize();

// Reserves bytes of address space (nothing committed, no access), placed so
// that the address boundaryAt bytes into the range lies on a large-page
// boundary (a range committed in parts can then end its first part there).
// Null when the system refuses.
void* ReserveAddressSpace(std::size_t bytes, std::size_t boundaryAt = 0);

// Commits bytes from addr (inside a reserved range, page-aligned) for reading
// and writing; the pages read as zero at first. They are made present at
// once, in one call, rather than page by page as they are first touched.
// False when the system refuses.
bool CommitPages(void* addr, std::size_t bytes);

// CommitPages in its two halves. OpenPages makes the pages readable and
// writable only: they come as they are first touched (or by PrefaultPages).
// It changes the mapping, so it waits for other threads' work on the
// mapping and theirs for it. PrefaultPages makes pages of an opened range
// present, reading as zero where they are new; other threads keep faulting
// and prefaulting meanwhile. False when the system refuses (PrefaultPages:
// where it cannot do it, the pages still come when first touched).
bool OpenPages(void* addr, std::size_t bytes);
bool PrefaultPages(void* addr, std::size_t bytes);

// Gives a whole reserved range back.
void ReleaseAddressSpace(void* base, std::size_t bytes);

// A read-write file addressed by 64-bit byte offsets, for data that never
// outlives the process: opening truncates the file to empty and takes its
// name off the folder at once, so the file goes with the process however
// that ends (a fatal stop included).
//
// The file is mapped into memory and its bytes are copied in and out of the
// mapping, so that small records cost no system call each. It grows ahead of
// the writes in whole chunks whose disk space is allocated when they are
// added: a full disk is reported by the write that needs the room, never
// found later by a store to the mapping.
class SwapFile {
 public:
  SwapFile() = default;
  ~SwapFile();
  SwapFile(const SwapFile&) = delete;
  SwapFile& operator=(const SwapFile&) = delete;

  // Opens path for reading and writing, truncated to empty, and removes the
  // name. Returns 0 or the system error number.
  int Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }

  // Reads up to n bytes at offset; returns the byte count read (fewer at the
  // file's end) or -1 with the error number in *error.
  int64_t ReadAt(uint64_t offset, void* data, std::size_t n, int* error);
  // Writes n bytes at offset; a write past the end leaves a gap that reads as
  // zero. Returns 0 or the system error number.
  int WriteAt(uint64_t offset, const void* data, std::size_t n);

  // The file's size in bytes as the writes made it (0 when not open): the
  // end of the furthest write. The room allocated ahead is not counted.
  uint64_t Size() const { return end_; }

  // Closes the file, which deletes it.
  void CloseAndDelete();

 private:
  // Makes the file and its mapping hold at least bytes; 0 or the error number.
  int Extend(uint64_t bytes);

  int fd_ = -1;
  uint8_t* map_ = nullptr;
  uint64_t mapped_ = 0;
  uint64_t end_ = 0;
};

}  // namespace tirk::platform
