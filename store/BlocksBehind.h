#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Blocks a writer hands over are written to the file on a thread of its
// own, one after another from a position on, while the writer goes on with
// the next. The writer waits only when all blocks are in flight. The first
// failed write stops the writing: the blocks after it are dropped, and the
// failure (its errno) is told at every later hand-over and at Finish.
class BlocksBehind {
 public:
  // Few large blocks: each hand-over that wakes the thread costs more than
  // copying a block.
  static constexpr std::size_t kBlock = std::size_t{1} << 20;
  static constexpr int kBlocks = 3;

  // Writes to the descriptor from offset at on. Throws what std::thread or
  // the allocation throws.
  BlocksBehind(int fd, int64_t at);
  // Writes what is still handed over, then stops the thread.
  ~BlocksBehind();
  BlocksBehind(const BlocksBehind&) = delete;
  BlocksBehind& operator=(const BlocksBehind&) = delete;

  // Hands the first n bytes of block (of capacity bytes) over to be
  // written next; block gets an empty one of kBlock bytes in exchange.
  // Returns 0, or the errno of a write that failed before (the block is
  // then dropped).
  int Hand(std::unique_ptr<char[]>& block, std::size_t n, std::size_t capacity);
  // Keeps a block of kBlock bytes a writer no longer needs for the next.
  static void Keep(std::unique_ptr<char[]> block);
  // Waits until every block handed over is written; 0 or the errno of the
  // first failed write.
  int Finish();
  // The offset after the last block handed over.
  int64_t End() const { return m_end; }

 private:
  struct Full {
    std::unique_ptr<char[]> data;
    std::size_t length;
    int64_t at;
    // Of kBlock bytes: it goes round again.
    bool round;
  };
  void Run();
  // Writes the whole block at its offset; 0 or errno.
  int WriteBlock(const Full& block) const;

  int m_fd;
  int64_t m_end;
  std::mutex m_mutex;
  // The thread waits for work, the writer for an empty block or the end.
  std::condition_variable m_work, m_room;
  std::deque<Full> m_full;
  std::vector<std::unique_ptr<char[]>> m_empty;
  // Blocks taken from m_full and not yet given back.
  int m_writing = 0;
  int m_error = 0;
  bool m_stop = false;
  // Who waits: only a waiting side is woken.
  bool m_idle = false;
  bool m_writerWaits = false;
  std::thread m_thread;
};
