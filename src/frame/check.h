// Argument checks as a chain that stops at the first failure. An entry point
// states its own order, one call per status group:
//
//   if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(order)
//                                    .stride(objS, rowS, elemS))
//     return st;
//
// Departures from the usual order are just a different order of the same calls.
//
// The same chain read as a single yes or no: `Accept<T>` runs the same group
// tests and only says whether every one passed, without keeping a status,
// so that an entry can take its common call at once and leave every other
// call to the ordered chain. An entry states its chain once, on either:
//
//   template <class C> static C checks(C c, ...) { return c.null(...).size(...); }
//   if (checks(Accept<T>(), ...).ok()) ...fast road...
//   if (VlkStatusCode st = checks(Check<T>(), ...)) return st;
#pragma once

#include <cstddef>
#include <type_traits>

#include "vlkm.h"

namespace vlkm {

// The test of each status group: true when the group passes. Element sizes
// are powers of two, so a multiple is a value whose low bits are clear.
namespace passes {

template <class T>
constexpr unsigned kLowBits = unsigned(sizeof(T) - 1);
static_assert((sizeof(double) & kLowBits<double>) == 0 && (sizeof(float) & kLowBits<float>) == 0,
              "element sizes are powers of two");

// Every pointer given.
template <class... P>
inline bool given(const P&... p) {
  return ((p != nullptr) && ...);
}
// count >= 1.
inline bool counted(int c) { return c >= 1; }
// Every size >= 1.
template <class... I>
inline bool sized(I... s) {
  return ((s >= 1) && ...);
}
// Every stride >= 1 and a multiple of sizeof(T).
template <class T, class... I>
inline bool strided(I... s) {
  return ((s >= 1 && (unsigned(s) & kLowBits<T>) == 0) && ...);
}
// Every offset >= 0 and a multiple of sizeof(T): no sign bit, no low bit.
template <class T, class... I>
inline bool offset(I... o) {
  return ((0u | ... | unsigned(o)) & (0x80000000u | kLowBits<T>)) == 0;
}

}  // namespace passes

// What a chain keeps of its groups: the status of the first that fails, or
// only whether all of them pass.
struct FirstFailure {
  static constexpr bool stops = false;
  VlkStatusCode st = vlkStatusOk;
  bool ok() const { return st == vlkStatusOk; }
  void group(bool pass, VlkStatusCode code) {
    if (ok() && !pass) st = code;
  }
};
// The yes or no stops at the first group that fails: the groups after it are
// not tested, so that the accept compiles to one branch per test to the
// caller's other road rather than to a flag gathered from all of them.
struct AllPass {
  static constexpr bool stops = true;
  bool all = true;
  bool ok() const { return all; }
  void group(bool pass, VlkStatusCode) {
    if (__builtin_expect(!pass, 0)) all = false;
  }
};

// T: the element type whose size strides and offsets must be multiples of.
template <class T, class Rec>
class Chain {
 public:
  // vlkStatusNullPointer: any of the pointers is null.
  template <class... P>
  Chain& null(const P&... p) {
    if constexpr (Rec::stops)
      if (!rec_.ok()) return *this;
    rec_.group(passes::given(p...), vlkStatusNullPointer);
    return *this;
  }
  // vlkStatusBadCount: count < 1.
  Chain& count(int c) {
    if constexpr (Rec::stops)
      if (!rec_.ok()) return *this;
    rec_.group(passes::counted(c), vlkStatusBadCount);
    return *this;
  }
  // vlkStatusBadSize: any size < 1.
  template <class... I>
  Chain& size(I... s) {
    if constexpr (Rec::stops)
      if (!rec_.ok()) return *this;
    rec_.group(passes::sized(s...), vlkStatusBadSize);
    return *this;
  }
  // vlkStatusSizeMismatch: the family's size relation does not hold.
  Chain& relation(bool holds) {
    if constexpr (Rec::stops)
      if (!rec_.ok()) return *this;
    rec_.group(holds, vlkStatusSizeMismatch);
    return *this;
  }
  // vlkStatusBadStride: a stride < 1 or not a multiple of sizeof(T).
  template <class... I>
  Chain& stride(I... s) {
    if constexpr (Rec::stops)
      if (!rec_.ok()) return *this;
    rec_.group(passes::strided<T>(s...), vlkStatusBadStride);
    return *this;
  }
  // The same test, made only when `when` holds (object strides of count > 1).
  template <class... I>
  Chain& strideIf(bool when, I... s) {
    return when ? stride(s...) : *this;
  }
  // vlkStatusBadPtrOffset: an offset < 0 or not a multiple of sizeof(T).
  template <class... I>
  Chain& offset(I... o) {
    if constexpr (Rec::stops)
      if (!rec_.ok()) return *this;
    rec_.group(passes::offset<T>(o...), vlkStatusBadPtrOffset);
    return *this;
  }
  // A family's own test with its own status.
  Chain& fail(bool failed, VlkStatusCode st) {
    if constexpr (Rec::stops)
      if (!rec_.ok()) return *this;
    rec_.group(!failed, st);
    return *this;
  }

  bool ok() const { return rec_.ok(); }
  template <class R = Rec, std::enable_if_t<std::is_same_v<R, FirstFailure>, int> = 0>
  operator VlkStatusCode() const {
    return rec_.st;
  }

 private:
  Rec rec_;
};

template <class T>
using Check = Chain<T, FirstFailure>;
template <class T>
using Accept = Chain<T, AllPass>;

}  // namespace vlkm
