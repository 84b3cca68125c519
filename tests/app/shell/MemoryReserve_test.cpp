// The memory reserve: one warning and a retry, then the allocation fails.
#include "app/MessageRecorder.h"
#include "app/shell/MemoryReserve.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

#include <new>

namespace {

TEST(MemoryReserve, TheFirstFailureFreesTheReserveTheSecondFails) {
  MessageRecorder messages;
  const Installed reserve([] { InstallMemoryReserve(4096); }, ReleaseMemoryReserve);
  ASSERT_TRUE(MemoryReserveHeld());
  EXPECT_NO_THROW(MemoryReserveNewHandler());
  EXPECT_FALSE(MemoryReserveHeld());
  EXPECT_THROW(MemoryReserveNewHandler(), std::bad_alloc);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0].text, "Low memory!");
  EXPECT_EQ(messages.boxes[1].text, "Not enough memory!");
}

}  // namespace
