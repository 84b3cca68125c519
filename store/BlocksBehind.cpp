#include "store/BlocksBehind.h"

#include <cerrno>
#include <unistd.h>

namespace {

// The blocks of the last writer, kept for the next: fresh memory costs a
// fault per page.
std::mutex g_spareMutex;
std::vector<std::unique_ptr<char[]>> g_spare;

std::unique_ptr<char[]> TakeSpare() {
  {
    std::lock_guard lock(g_spareMutex);
    if (!g_spare.empty()) {
      std::unique_ptr<char[]> block = std::move(g_spare.back());
      g_spare.pop_back();
      return block;
    }
  }
  return std::make_unique_for_overwrite<char[]>(BlocksBehind::kBlock);
}

}  // namespace

void BlocksBehind::Keep(std::unique_ptr<char[]> block) {
  std::lock_guard lock(g_spareMutex);
  if (block && g_spare.size() < static_cast<std::size_t>(kBlocks)) g_spare.push_back(std::move(block));
}

BlocksBehind::BlocksBehind(int fd, int64_t at) : m_fd(fd), m_end(at) {
  for (int i = 0; i < kBlocks; ++i) m_empty.push_back(TakeSpare());
  m_thread = std::thread([this] { Run(); });
}

BlocksBehind::~BlocksBehind() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_work.notify_one();
  m_thread.join();
  for (auto& block : m_empty) Keep(std::move(block));
}

int BlocksBehind::Hand(std::unique_ptr<char[]>& block, std::size_t n, std::size_t capacity) {
  std::unique_lock lock(m_mutex);
  if (m_error != 0) return m_error;
  if (n == 0) return 0;
  m_full.push_back(Full{std::move(block), n, m_end, capacity == kBlock});
  m_end += static_cast<int64_t>(n);
  bool wake = m_idle;
  m_idle = false;
  if (m_empty.empty()) {
    if (wake) m_work.notify_one();
    wake = false;
    m_writerWaits = true;
    m_room.wait(lock, [&] { return !m_empty.empty(); });
    m_writerWaits = false;
  }
  block = std::move(m_empty.back());
  m_empty.pop_back();
  lock.unlock();
  if (wake) m_work.notify_one();
  return 0;
}

int BlocksBehind::Finish() {
  std::unique_lock lock(m_mutex);
  m_writerWaits = true;
  m_room.wait(lock, [&] { return m_full.empty() && m_writing == 0; });
  m_writerWaits = false;
  return m_error;
}

void BlocksBehind::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    while (!m_stop && m_full.empty()) {
      m_idle = true;
      m_work.wait(lock);
    }
    m_idle = false;
    if (m_full.empty()) return;
    Full block = std::move(m_full.front());
    m_full.pop_front();
    ++m_writing;
    const bool failed = m_error != 0;
    lock.unlock();
    // After a failure nothing more is written: the file ends at a block
    // boundary before it rather than with a hole.
    const int error = failed ? 0 : WriteBlock(block);
    lock.lock();
    if (error != 0 && m_error == 0) m_error = error;
    // The writer's first block may be a smaller one: only full-sized
    // blocks go round.
    if (block.round)
      m_empty.push_back(std::move(block.data));
    --m_writing;
    if (m_writerWaits) m_room.notify_one();
  }
}

int BlocksBehind::WriteBlock(const Full& block) const {
  std::size_t done = 0;
  while (done < block.length) {
    const ssize_t put = ::pwrite(m_fd, block.data.get() + done, block.length - done, block.at + static_cast<int64_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return put < 0 && errno != 0 ? errno : EIO;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}
