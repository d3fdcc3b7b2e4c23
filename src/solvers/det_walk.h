// Walk of a matrix array for the determinant and inverse closed forms: groups
// of as many matrices as a value type has lanes, where that keeps the order
// of the array's reads and writes, and one matrix at a time otherwise.
//
// A group reads all its matrices before it writes any result, and writes the
// results matrix after matrix. That is the serial order's effect exactly when
// no destination byte of the group is a source byte of a later matrix of the
// group: here, when the whole source and the whole destination of the call
// occupy disjoint address ranges, or when the call is in place (the same
// standard-layout operand) on matrices that do not overlap one another.
#pragma once

#include <cstdint>

#include "frame/access.h"
#include "frame/steps.h"
#include "vlkm.h"

namespace vlkm {
namespace walk {

// A pointer-per-element operand of a closed-form run: the n*n pointer entries
// are read once per call (element (r, c) at a[6r + c]); object m lies m*obj
// beyond.
template <class T>
struct ListP {
  using value_type = T;
  static constexpr bool contig = false;
  char* a[36];
  idx obj;
  char* addr(idx m, idx r, idx c) const { return a[r * 6 + c] + m * obj; }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
};
template <class A>
A listed(const A& a, int) {
  return a;
}
template <class T>
ListP<T> listed(const MatP<T>& a, int n) {
  ListP<T> l;
  for (int k = 0; k < n * n; ++k) l.a[k / n * 6 + k % n] = a.addr(0, k / n, k % n);
  l.obj = a.obj;
  return l;
}

// Element (i, j) of one matrix of an operand, its address formula taken
// apart once: a base and two strides, or the listed element pointers and an
// offset. Kernels that store through a view do not reread the operand.
struct StridedView {
  char* p;
  idx row, el;
  char* at(idx i, idx j) const { return p + i * row + j * el; }
};
template <class T, bool C>
StridedView viewOf(const MatS<T, C>& a, idx m) {
  return {a.addr(m, 0, 0), a.row, a.elemStride()};
}
template <class T, bool C>
StridedView viewOf(const MatL<T, C>& a, idx m) {
  return {a.addr(m, 0, 0), a.row, a.elemStride()};
}
template <class T>
struct ListView {
  const ListP<T>* l;
  idx off;
  char* at(idx i, idx j) const { return l->a[i * 6 + j] + off; }
};
template <class T>
ListView<T> viewOf(const ListP<T>& a, idx m) {
  return {&a, m * a.obj};
}

// Byte range [lo, hi) that an operand's elements occupy.
struct Span {
  std::uintptr_t lo, hi;
  bool meets(const Span& o) const { return lo < o.hi && o.lo < hi; }
};
inline std::uintptr_t at(const char* p) { return reinterpret_cast<std::uintptr_t>(p); }

// A listed operand whose entries step evenly, entry (r, c) at entry (0, 0) +
// r * row + c * el with row, el >= 0 (matrices stored one after the other,
// or each position's values side by side), addresses exactly what the
// standard-layout operand of those strides and the list's object stride
// addresses; stepped() gives it, false where the entries do not step so.
// Kernels then reach every element from one base in a register instead of
// reading an entry of the list for every element of every group.
template <class T>
bool stepped(const ListP<T>& l, int n, MatS<T>& s) {
  const auto entryAt = [&](idx r, idx c) { return at(l.a[r * 6 + c]); };
  const Steps st = stepsOf(entryAt, n, n);
  if (idx(st.el) < 0 || idx(st.row) < 0 || !stepsEvenly(entryAt, n, n, st)) return false;
  s = MatS<T>{l.a[0], l.obj, idx(st.row), {idx(st.el)}};
  return true;
}
// The view as a type of its own (a standard-layout operand to every
// accessor), so that kernels instantiated for it stay apart from, and do not
// change the inlining of, those of the standard layout; `dense`: the element
// stride fixed at sizeof(T).
template <class T, bool C>
struct Stepped : MatS<T, C> {};
template <class T>
Stepped<T, false> strided(const MatS<T>& s) {
  return Stepped<T, false>{s};
}
template <class T>
Stepped<T, true> dense(const MatS<T>& s) {
  return Stepped<T, true>{MatS<T, true>{s.base, s.obj, s.row, {}}};
}

// Stepped entries whose objects lie side by side (object stride sizeof(T):
// each element position's values one after the other): a group's values of
// one element position are one register's worth of adjacent values.
template <class T>
struct Adjacent : MatS<T, false> {};
template <class T>
Adjacent<T> adjacent(const MatS<T>& s) {
  return Adjacent<T>{s};
}
template <class A>
constexpr bool sideBySide = false;
template <class T>
constexpr bool sideBySide<Adjacent<T>> = true;

// Matrices of order n, count objects (strides positive, as the checks require).
template <class T, bool C>
Span spanOf(const MatS<T, C>& a, idx n, idx count) {
  const char* first = a.addr(0, 0, 0);
  return {at(first), at(a.addr(count - 1, n - 1, n - 1)) + sizeof(T)};
}
template <class T>
Span spanOf(const ListP<T>& a, idx n, idx count) {
  std::uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (idx k = 0; k < n * n; ++k) {
    const std::uintptr_t p = at(a.addr(0, k / n, k % n));
    lo = p < lo ? p : lo;
    hi = p > hi ? p : hi;
  }
  return {lo, hi + std::uintptr_t((count - 1) * a.obj) + sizeof(T)};
}
// Scalar results, one per matrix.
template <class T>
Span spanOf(const Plain<T>& d, idx count) {
  return {at(d.addr(0)), at(d.addr(count - 1)) + sizeof(T)};
}

// The same standard-layout operand, its matrices apart from one another.
template <class T, bool C>
bool inPlaceApart(const MatS<T, C>& s, const MatS<T, C>& d, idx n) {
  return s.base == d.base && s.obj == d.obj && s.row == d.row && s.elemStride() == d.elemStride() &&
         s.obj >= (n - 1) * s.row + (n - 1) * s.elemStride() + idx(sizeof(T));
}
template <class T, bool C>
bool inPlaceApart(const Stepped<T, C>& s, const Stepped<T, C>& d, idx n) {
  return inPlaceApart(static_cast<const MatS<T, C>&>(s), static_cast<const MatS<T, C>&>(d), n);
}
template <class S, class D>
bool inPlaceApart(const S&, const D&, idx) {
  return false;
}

// Pointer-per-object operands: the whole span would take a pass over the
// pointer array, so a group tests its own matrices instead.
template <class A>
constexpr bool perGroup = false;
template <class T, bool C>
constexpr bool perGroup<MatL<T, C>> = true;

// Group test for pointer-per-object operands: no destination matrix of the
// group meets the source of a later one (dst: the first bytes of each
// destination, dstExtent bytes each; src likewise).
template <int L, class V>
bool apart(const V (&src)[L], idx srcExtent, const V (&dst)[L], idx dstExtent) {
  // First the hull of each side: disjoint hulls are the common case.
  std::uintptr_t slo = at(src[0].at(0, 0)), shi = slo, dlo = at(dst[0].at(0, 0)), dhi = dlo;
  for (int k = 1; k < L; ++k) {
    const std::uintptr_t sp = at(src[k].at(0, 0)), dp = at(dst[k].at(0, 0));
    slo = sp < slo ? sp : slo, shi = sp > shi ? sp : shi;
    dlo = dp < dlo ? dp : dlo, dhi = dp > dhi ? dp : dhi;
  }
  if (!Span{slo, shi + std::uintptr_t(srcExtent)}.meets(Span{dlo, dhi + std::uintptr_t(dstExtent)})) return true;
  bool ok = true;
  for (int k = 0; k < L; ++k)
    for (int q = k + 1; q < L; ++q) {
      const Span d{at(dst[k].at(0, 0)), at(dst[k].at(0, 0)) + std::uintptr_t(dstExtent)};
      const Span s{at(src[q].at(0, 0)), at(src[q].at(0, 0)) + std::uintptr_t(srcExtent)};
      ok = ok && !d.meets(s);
    }
  return ok;
}
// Bytes from element (0, 0) to the end of element (n - 1, n - 1).
template <class V>
idx extentOf(const V& v, idx n, idx elemSize) {
  return (n - 1) * v.row + (n - 1) * v.el + elemSize;
}

// Runs group(m) for matrices [m, m + L) while `grouped`, one(m) for the
// rest and for every group that declines (group returns false having
// written nothing); stops at the first status one() returns.
template <int L, class Group, class One>
VlkStatusCode run(idx count, bool grouped, Group&& group, One&& one) {
  idx m = 0;
  if (grouped)
    for (; m + L <= count; m += L)
      if (!group(m))
        for (idx k = m; k < m + L; ++k)
          if (VlkStatusCode st = one(k)) return st;
  for (; m < count; ++m)
    if (VlkStatusCode st = one(m)) return st;
  return vlkStatusOk;
}

}  // namespace walk
}  // namespace vlkm
