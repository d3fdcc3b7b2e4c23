// Element access of the fixed-size 3D operands (packed floats, any address).
#pragma once

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {
namespace g3 {

inline float ld(const float* p, idx i) { return load<float>(p + i); }
inline void st(float* p, idx i, float v) { store<float>(p + i, v); }
inline const float* byteAt(const float* p, idx bytes) {
  return reinterpret_cast<const float*>(reinterpret_cast<const char*>(p) + bytes);
}
inline float* byteAt(float* p, idx bytes) {
  return reinterpret_cast<float*>(reinterpret_cast<char*>(p) + bytes);
}
// The 16 elements of a 4x4 matrix, row-major.
struct M4 {
  float m[16];
  explicit M4(const float* p) {
    for (int i = 0; i < 16; ++i) m[i] = ld(p, i);
  }
  M4() : m{} {}
  float operator[](int i) const { return m[i]; }
};

}  // namespace g3
}  // namespace vlkm
