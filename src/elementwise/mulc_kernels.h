// Multiplication by a constant: the serial kernels, written once on accessors.
//
// Every destination element is one multiplication in T of its source element
// by the constant of its object (vector lanes do the same IEEE multiplication).
// Objects run in order; within an object the destination is written row by
// row, left to right, and each source element is read before the destination
// element of the same position is stored and never again, so a destination
// that coincides with its source (same memory, same strides) gets the exact
// products.
#pragma once

#include <immintrin.h>

#include "frame/access.h"
#include "vlkm.h"

namespace vlkm {

// Operands whose rows (vectors) lie element after element in memory; a
// transposed source is read down its stored columns and never counts.
template <class A>
struct RowsContig {
  static constexpr bool value = A::contig;
};
template <class A>
struct RowsContig<Trans<A>> {
  static constexpr bool value = false;
};

// One contiguous row of n elements: 16-byte unaligned vector steps while a
// whole step fits in the row, then single elements. Each step loads its
// elements before it stores their products, so in place stays exact.
template <class T>
inline void ownMulC_row(const char* s, char* d, T v, idx n) {
  idx i = 0;
  if constexpr (sizeof(T) == 4) {
    const __m128 vv = _mm_set1_ps(v);
    for (; i + 4 <= n; i += 4)
      _mm_storeu_ps(reinterpret_cast<float*>(d + 4 * i),
                    _mm_mul_ps(_mm_loadu_ps(reinterpret_cast<const float*>(s + 4 * i)), vv));
  } else {
    const __m128d vv = _mm_set1_pd(v);
    for (; i + 2 <= n; i += 2)
      _mm_storeu_pd(reinterpret_cast<double*>(d + 8 * i),
                    _mm_mul_pd(_mm_loadu_pd(reinterpret_cast<const double*>(s + 8 * i)), vv));
  }
  for (; i < n; ++i) store<T>(d + i * idx(sizeof(T)), T(load<T>(s + i * idx(sizeof(T))) * v));
}

// Matrices (or transposed matrices): dst_m(r, c) = src_m(r, c) * val_m.
template <class S, class D, class V>
VlkStatusCode ownMulC_m(const S& src, const D& dst, const V& val, idx rows, idx cols, idx count) {
  using T = typename D::value_type;
  for (idx m = 0; m < count; ++m) {
    const T v = val.ld(m);
    for (idx r = 0; r < rows; ++r) {
      if constexpr (RowsContig<S>::value && RowsContig<D>::value) {
        ownMulC_row<T>(src.addr(m, r, 0), dst.addr(m, r, 0), v, cols);
      } else {
        for (idx c = 0; c < cols; ++c) dst.st(m, r, c, T(src.ld(m, r, c) * v));
      }
    }
  }
  return vlkStatusOk;
}

// Vectors: dst_m[i] = src_m[i] * val_m (a Single source serves Mul_vca).
template <class S, class D, class V>
VlkStatusCode ownMulC_v(const S& src, const D& dst, const V& val, idx length, idx count) {
  using T = typename D::value_type;
  for (idx m = 0; m < count; ++m) {
    const T v = val.ld(m);
    if constexpr (RowsContig<S>::value && RowsContig<D>::value) {
      ownMulC_row<T>(src.addr(m, 0), dst.addr(m, 0), v, length);
    } else {
      for (idx i = 0; i < length; ++i) dst.st(m, i, T(src.ld(m, i) * v));
    }
  }
  return vlkStatusOk;
}

}  // namespace vlkm
