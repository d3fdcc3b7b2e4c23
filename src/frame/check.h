// Argument checks as a chain that stops at the first failure. An entry point
// states its own order, one call per status group:
//
//   if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(order)
//                                    .stride(objS, rowS, elemS))
//     return st;
//
// Departures from the usual order are just a different order of the same calls.
#pragma once

#include <cstddef>

#include "vlkm.h"

namespace vlkm {

// T: the element type whose size strides and offsets must be multiples of.
template <class T>
class Check {
 public:
  // vlkStatusNullPointer: any of the pointers is null.
  template <class... P>
  Check& null(const P&... p) {
    if (ok() && ((p == nullptr) || ...)) st_ = vlkStatusNullPointer;
    return *this;
  }
  // vlkStatusBadCount: count < 1.
  Check& count(int c) {
    if (ok() && c < 1) st_ = vlkStatusBadCount;
    return *this;
  }
  // vlkStatusBadSize: any size < 1.
  template <class... I>
  Check& size(I... s) {
    if (ok() && ((s < 1) || ...)) st_ = vlkStatusBadSize;
    return *this;
  }
  // vlkStatusSizeMismatch: the family's size relation does not hold.
  Check& relation(bool holds) {
    if (ok() && !holds) st_ = vlkStatusSizeMismatch;
    return *this;
  }
  // vlkStatusBadStride: a stride < 1 or not a multiple of sizeof(T).
  template <class... I>
  Check& stride(I... s) {
    if (ok() && ((s < 1 || s % int(sizeof(T)) != 0) || ...)) st_ = vlkStatusBadStride;
    return *this;
  }
  // The same test, made only when `when` holds (object strides of count > 1).
  template <class... I>
  Check& strideIf(bool when, I... s) {
    return when ? stride(s...) : *this;
  }
  // vlkStatusBadPtrOffset: an offset < 0 or not a multiple of sizeof(T).
  template <class... I>
  Check& offset(I... o) {
    if (ok() && ((o < 0 || o % int(sizeof(T)) != 0) || ...)) st_ = vlkStatusBadPtrOffset;
    return *this;
  }
  // A family's own test with its own status.
  Check& fail(bool failed, VlkStatusCode st) {
    if (ok() && failed) st_ = st;
    return *this;
  }

  bool ok() const { return st_ == vlkStatusOk; }
  operator VlkStatusCode() const { return st_; }

 private:
  VlkStatusCode st_ = vlkStatusOk;
};

}  // namespace vlkm
