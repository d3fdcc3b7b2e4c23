// Data movement shared by Copy, Extract and LoadIdentity: raw element moves,
// the element loop they all use, and operand groups that know their own
// argument checks and build their accessor.
//
// Elements travel as integer bit patterns of sizeof(T) bytes, never through a
// floating-point register, so NaN payloads, signalling NaNs, -0 and subnormals
// arrive unchanged.
//
// A group describes one matrix-array or vector-array operand as the caller
// passed it. A vector array is a one-row matrix array (row stride unused), so
// every family runs one loop over (object, row, column).
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "vlkm.h"

namespace vlkm {

template <class T>
using RawBits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// Reads the element at `from`, then writes its pattern to `to`.
template <class T>
inline void moveElem(char* to, const char* from) {
  store<RawBits<T>>(to, load<RawBits<T>>(from));
}

// Element (r, c) of every object, object by object, row by row, two columns
// per pass and then the last column of an odd row. Each element is read and
// written before the next one is read, so overlapping operands see exactly
// that order. The accessors are taken by value: the stores cannot reach them,
// so their fields stay in registers.
template <class T, class Src, class Dst>
void moveObjects(const Src src, const Dst dst, idx width, idx height, idx count) {
  for (idx m = 0; m < count; ++m)
    for (idx r = 0; r < height; ++r) {
      idx c = 0;
      for (; c + 1 < width; c += 2) {
        moveElem<T>(dst.addr(m, r, c), src.addr(m, r, c));
        moveElem<T>(dst.addr(m, r, c + 1), src.addr(m, r, c + 1));
      }
      if (c < width) moveElem<T>(dst.addr(m, r, c), src.addr(m, r, c));
    }
}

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
template <class T>
MatS<T, true> denseOf(T* p, idx width, idx height) {
  return MatS<T, true>{mut(p), width * height * idx(sizeof(T)), width * idx(sizeof(T)), {}};
}

}  // namespace vlkm
