// Pointer-per-element operands of a fixed small size with their pointer-array
// entries read once: for kernels written out for one order, which then reach
// element (r, c) or i of object m as entry + m * obj with no further reads of
// the caller's pointer array. Other layouts pass through unchanged.
//   auto a = listed<R, C>(matAccessor);   auto v = listed<N>(vecAccessor);
#pragma once

#include "frame/access.h"

namespace vlkm {

template <class T, int R, int C>
struct ListedMatP {
  using value_type = T;
  static constexpr bool contig = false;
  char* e[R * C];
  idx obj;
  char* addr(idx m, idx r, idx c) const { return e[r * C + c] + m * obj; }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
  ListedMatP at(idx start) const {
    ListedMatP a = *this;
    for (char*& p : a.e) p += start * obj;
    return a;
  }
};
template <class T, int N>
struct ListedVecP {
  using value_type = T;
  static constexpr bool contig = false;
  char* e[N];
  idx obj;
  char* addr(idx m, idx i) const { return e[i] + m * obj; }
  T ld(idx m, idx i) const { return load<T>(addr(m, i)); }
  void st(idx m, idx i, T v) const { store<T>(addr(m, i), v); }
  ListedVecP at(idx start) const {
    ListedVecP a = *this;
    for (char*& p : a.e) p += start * obj;
    return a;
  }
};

template <int R, int C, class A>
A listed(const A& a) {
  return a;
}
template <int R, int C, class T>
ListedMatP<T, R, C> listed(const MatP<T>& a) {
  ListedMatP<T, R, C> l;
  for (int k = 0; k < R * C; ++k) l.e[k] = a.addr(0, k / C, k % C);
  l.obj = a.obj;
  return l;
}
template <int N, class A>
A listed(const A& a) {
  return a;
}
template <int N, class T>
ListedVecP<T, N> listed(const VecP<T>& a) {
  ListedVecP<T, N> l;
  for (int k = 0; k < N; ++k) l.e[k] = a.addr(0, k);
  l.obj = a.obj;
  return l;
}

}  // namespace vlkm
