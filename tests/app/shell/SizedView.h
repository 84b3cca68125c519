#pragma once

#include "app/shell/OrvEingabe.h"

#include <cstdint>

// A view without a window whose client area has the given size in pixels
// (200 x 100 unless told).
class SizedView : public OrvEingabe {
 public:
  explicit SizedView(int32_t w = 200, int32_t h = 100) : m_w(w), m_h(h) {}
  void ClientSize(int32_t& w, int32_t& h) override {
    w = m_w;
    h = m_h;
  }

 private:
  int32_t m_w, m_h;
};
