// Multiplication by a constant: the serial kernels, written once on accessors.
//
// Every destination element is one multiplication in T of its source element
// by the constant of its object. Objects run in order; within an object the
// destination is written row by row, left to right, and each source element is
// read just before the destination element of the same position is stored, so
// a destination that coincides with its source (same memory, same strides)
// gets the exact products.
#pragma once

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {

// Matrices (or transposed matrices): dst_m(r, c) = src_m(r, c) * val_m.
template <class S, class D, class V>
VlkStatusCode ownMulC_m(const S& src, const D& dst, const V& val, idx rows, idx cols, idx count) {
  using T = typename D::value_type;
  for (idx m = 0; m < count; ++m) {
    const T v = val.ld(m);
    for (idx r = 0; r < rows; ++r)
      for (idx c = 0; c < cols; ++c) dst.st(m, r, c, T(src.ld(m, r, c) * v));
  }
  return vlkStatusOk;
}

// Vectors: dst_m[i] = src_m[i] * val_m (a Single source serves Mul_vca).
template <class S, class D, class V>
VlkStatusCode ownMulC_v(const S& src, const D& dst, const V& val, idx length, idx count) {
  using T = typename D::value_type;
  for (idx m = 0; m < count; ++m) {
    const T v = val.ld(m);
    for (idx i = 0; i < length; ++i) dst.st(m, i, T(src.ld(m, i) * v));
  }
  return vlkStatusOk;
}

}  // namespace vlkm
