#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

// What the call writes to the standard error.
inline std::string CapturedStderr(const std::function<void()>& call) {
  testing::internal::CaptureStderr();
  call();
  return testing::internal::GetCapturedStderr();
}
