// Operand groups of the data-movement families (Copy, Extract, LoadIdentity):
// each group describes one matrix-array or vector-array operand as the caller
// passed it, knows the check pieces of its parameters and builds its
// accessor. A vector array is a one-row matrix array (row stride unused), so
// every family runs the one element-wise engine over (object, row, column).
#pragma once

#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "vlkm.h"

namespace vlkm {

// Runs f on a standard or pointer-per-object accessor with the contiguous
// flag set when the element stride is sizeof(T).
template <class T, class Make, class F>
decltype(auto) withContig(int elemStride, Make make, F f) {
  if (elemStride == int(sizeof(T))) return f(make(std::true_type{}));
  return f(make(std::false_type{}));
}

// ---- operand groups -------------------------------------------------------------
// Each group offers the check pieces of its parameters:
//   inner(c)        row and element strides (vectors: the element stride)
//   offsets(c)      pointer offset
//   objects(c, w)   object stride, tested only when w holds
// and visit(f), which calls f with the group's accessor.

// Standard layout: pBase, objStride, rowStride, elemStride.
template <class T, bool Vec>
struct GroupS {
  const T* p;
  int obj, row, el;
  const void* ptr() const { return p; }
  void inner(Check<T>& c) const {
    if constexpr (Vec) c.stride(el);
    else c.stride(row, el);
  }
  void offsets(Check<T>&) const {}
  void objects(Check<T>& c, bool when) const { c.strideIf(when, obj); }
  template <class F>
  decltype(auto) visit(F f) const {
    const int rowS = Vec ? 0 : row;
    return withContig<T>(el, [&](auto cf) { return matS<decltype(cf)::value>(p, obj, rowS, el); }, f);
  }
};

// Pointer-per-object layout: ppBase (count entries), ptrOffset, rowStride, elemStride.
template <class T, bool Vec>
struct GroupL {
  const T* const* pp;
  int off, row, el;
  const void* ptr() const { return pp; }
  void inner(Check<T>& c) const {
    if constexpr (Vec) c.stride(el);
    else c.stride(row, el);
  }
  void offsets(Check<T>& c) const { c.offset(off); }
  void objects(Check<T>&, bool) const {}
  template <class F>
  decltype(auto) visit(F f) const {
    const int rowS = Vec ? 0 : row;
    return withContig<T>(el, [&](auto cf) { return matL<decltype(cf)::value>(pp, off, rowS, el); }, f);
  }
};

// Pointer-per-element layout: ppBase (one entry per element position,
// row-major over `width` columns), ptrOffset, objStride.
template <class T>
struct GroupP {
  const T* const* pp;
  int off, obj, width;
  const void* ptr() const { return pp; }
  void inner(Check<T>&) const {}
  void offsets(Check<T>& c) const { c.offset(off); }
  void objects(Check<T>& c, bool when) const { c.strideIf(when, obj); }
  template <class F>
  decltype(auto) visit(F f) const {
    return f(matP(pp, off, obj, width));
  }
};

template <class T>
GroupS<T, false> groupS(const T* p, int obj, int row, int el) {
  return {p, obj, row, el};
}
template <class T>
GroupS<T, true> groupSv(const T* p, int obj, int el) {
  return {p, obj, 0, el};
}
template <class T, class PP>
GroupL<T, false> groupL(PP pp, int off, int row, int el) {
  return {ptrs(pp), off, row, el};
}
template <class T, class PP>
GroupL<T, true> groupLv(PP pp, int off, int el) {
  return {ptrs(pp), off, 0, el};
}
template <class T, class PP>
GroupP<T> groupP(PP pp, int off, int obj, int width) {
  return {ptrs(pp), off, obj, width};
}

// Dense row-major storage: `width` elements per row, objects back to back.
// The object stride saturates where no buffer could hold one object; only a
// single object is ever addressed then, and layout tests against it compare
// with the same saturating extent.
template <class T>
MatS<T, true> denseOf(T* p, idx width, idx height) {
  return MatS<T, true>{mut(p), bytesOf<T>(work(width) * height), width * idx(sizeof(T)), {}};
}

}  // namespace vlkm
