// Summation schemes of the dot-product and norm kernels.
//
// A reduction adds the terms t(0) .. t(n-1) (rounded products or squares) in an
// order that decides the bits of the result. Lengths 3 to 6 use one fixed
// expression per kernel (Fix); every other length one general scheme (Gen):
//   Run      Z[0, n): +0, then each term in index order
//   Blocked  eight lanes (float) or four lanes (double) with a peel count h;
//            h < 0 (an address that is no multiple of the element size) and
//            n < h + 8 fall back to Z[0, n)
//   EvenOdd  even-index and odd-index terms in two sums from +0
// Every addition is one addition in T, in exactly the order written here.
#pragma once
#include <cstdint>

#include "frame/access.h"

namespace vlkm {
namespace red {

enum class Gen { Run, Blocked, EvenOdd };

// Fixed expressions of lengths 3 to 6 (p: the terms, in index order).
enum class Fix {
  Seq,      // ((p0 + p1) + p2) + ...
  Pairs4,   // 3: sequential; 4: (p0+p1)+(p2+p3); 5, 6: sequential
  Grouped,  // 3: sequential; 4: (p0+p1)+(p2+p3); 5: ..+p4; 6: ..+(p4+p5)
  Paired,   // 3: sequential; 4: (p0+p2)+(p1+p3); 5: ..+p4; 6: (p0+(p2+p4))+(p1+(p3+p5))
  RotA,     // (p1+p2)+p0; ((p3+p1)+p2)+p0; (((p4+p2)+p3)+p0)+p1; ((((p5+p3)+p4)+p0)+p1)+p2
  RotB,     // (p1+p2)+p0; ((p2+p3)+p1)+p0; (((p3+p4)+p2)+p0)+p1; ((((p4+p5)+p3)+p0)+p1)+p2
  Strided,  // sequential; ((p3+p0)+p1)+p2; (((p3+p4)+p0)+p1)+p2; ((((p4+p5)+p0)+p1)+p2)+p3
  Rotated,  // sequential; ((p3+p0)+p1)+p2; (((p4+p0)+p1)+p2)+p3; ((((p5+p0)+p1)+p2)+p3)+p4
  Even,     // (p0+p2)+p1; (p0+p2)+(p1+p3); ((p0+p2)+p4)+(p1+p3); ((p0+p2)+p4)+((p1+p3)+p5)
  Interl5,  // 5: ((p0+p2)+(p1+p3))+p4 (other lengths: Seq)
  Grp3,     // 3: (p0+p2)+p1 (other lengths: Seq)
};

// One kernel's choice for one object.
struct Order {
  Fix fix;
  Gen gen;
  int h = 0;
};

template <class T>
T seq(const T* p, idx n) {
  T s = p[0] + p[1];
  for (idx i = 2; i < n; ++i) s = s + p[i];
  return s;
}

template <class T>
T fixed(Fix f, const T* p, idx n) {
  switch (f) {
    case Fix::Seq: return seq(p, n);
    case Fix::Pairs4: return n == 4 ? (p[0] + p[1]) + (p[2] + p[3]) : seq(p, n);
    case Fix::Grouped:
      if (n == 3) return seq(p, n);
      if (n == 4) return (p[0] + p[1]) + (p[2] + p[3]);
      if (n == 5) return ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
      return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
    case Fix::Paired:
      if (n == 3) return seq(p, n);
      if (n == 4) return (p[0] + p[2]) + (p[1] + p[3]);
      if (n == 5) return ((p[0] + p[2]) + (p[1] + p[3])) + p[4];
      return (p[0] + (p[2] + p[4])) + (p[1] + (p[3] + p[5]));
    case Fix::RotA:
      if (n == 3) return (p[1] + p[2]) + p[0];
      if (n == 4) return ((p[3] + p[1]) + p[2]) + p[0];
      if (n == 5) return (((p[4] + p[2]) + p[3]) + p[0]) + p[1];
      return ((((p[5] + p[3]) + p[4]) + p[0]) + p[1]) + p[2];
    case Fix::RotB:
      if (n == 3) return (p[1] + p[2]) + p[0];
      if (n == 4) return ((p[2] + p[3]) + p[1]) + p[0];
      if (n == 5) return (((p[3] + p[4]) + p[2]) + p[0]) + p[1];
      return ((((p[4] + p[5]) + p[3]) + p[0]) + p[1]) + p[2];
    case Fix::Strided:
      if (n == 3) return seq(p, n);
      if (n == 4) return ((p[3] + p[0]) + p[1]) + p[2];
      if (n == 5) return (((p[3] + p[4]) + p[0]) + p[1]) + p[2];
      return ((((p[4] + p[5]) + p[0]) + p[1]) + p[2]) + p[3];
    case Fix::Rotated:
      if (n == 3) return seq(p, n);
      if (n == 4) return ((p[3] + p[0]) + p[1]) + p[2];
      if (n == 5) return (((p[4] + p[0]) + p[1]) + p[2]) + p[3];
      return ((((p[5] + p[0]) + p[1]) + p[2]) + p[3]) + p[4];
    case Fix::Even:
      if (n == 3) return (p[0] + p[2]) + p[1];
      if (n == 4) return (p[0] + p[2]) + (p[1] + p[3]);
      if (n == 5) return ((p[0] + p[2]) + p[4]) + (p[1] + p[3]);
      return ((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5]);
    case Fix::Interl5: return n == 5 ? ((p[0] + p[2]) + (p[1] + p[3])) + p[4] : seq(p, n);
    case Fix::Grp3: return n == 3 ? (p[0] + p[2]) + p[1] : seq(p, n);
  }
  return seq(p, n);
}

// Z[a, b).
template <class T, class Term>
T run(const Term& t, idx a, idx b) {
  T r = T(0);
  for (idx i = a; i < b; ++i) r = r + t(i);
  return r;
}

template <class T, class Term>
T blocked(const Term& t, idx n, int h) {
  if (h < 0 || n < h + 8) return run<T>(t, 0, n);
  const idx e = n - (n - h) % 8;
  if constexpr (sizeof(T) == 4) {
    T A[4] = {run<T>(t, 0, h), T(0), T(0), T(0)};
    T B[4] = {T(0), T(0), T(0), T(0)};
    for (idx j = h; j < e; j += 8)
      for (int k = 0; k < 4; ++k) {
        A[k] = A[k] + t(j + k);
        B[k] = B[k] + t(j + 4 + k);
      }
    T r = ((A[0] + B[0]) + (A[1] + B[1])) + ((A[2] + B[2]) + (A[3] + B[3]));
    for (idx i = e; i < n; ++i) r = r + t(i);
    return r;
  } else {
    T A[2] = {run<T>(t, 0, h), T(0)};
    T B[2] = {T(0), T(0)};
    for (idx j = h; j < e; j += 8)
      for (int k = 0; k < 2; ++k) {
        A[k] = A[k] + t(j + k);
        B[k] = B[k] + t(j + 2 + k);
        A[k] = A[k] + t(j + 4 + k);
        B[k] = B[k] + t(j + 6 + k);
      }
    T r = (A[0] + B[0]) + (A[1] + B[1]);
    for (idx i = e; i < n; ++i) r = r + t(i);
    return r;
  }
}

template <class T, class Term>
T evenOdd(const Term& t, idx n) {
  T E = T(0), O = T(0);
  for (idx k = 0; k < n / 2; ++k) {
    E = E + t(2 * k);
    O = O + t(2 * k + 1);
  }
  T r = E + O;
  if (n % 2) r = r + t(n - 1);
  return r;
}

// Peel count from an address: elements up to the next 16-byte boundary, or -1
// when the address is no multiple of the element size (no blocked sum).
template <class T>
int peel(std::uintptr_t addr) {
  const unsigned a = unsigned(addr % 16);
  if (a == 0) return 0;
  if (a % sizeof(T) != 0) return -1;
  return int((16 - a) / sizeof(T));
}
template <class T>
int peel(const void* p) {
  return peel<T>(reinterpret_cast<std::uintptr_t>(p));
}

template <class T, class Term>
T reduce(const Order& o, const Term& t, idx n) {
  if (n >= 3 && n <= 6) {
    T p[6];
    for (idx i = 0; i < n; ++i) p[i] = t(i);
    return fixed(o.fix, p, n);
  }
  switch (o.gen) {
    case Gen::Run: return run<T>(t, 0, n);
    case Gen::Blocked: return blocked<T>(t, n, o.h);
    case Gen::EvenOdd: return evenOdd<T>(t, n);
  }
  return run<T>(t, 0, n);
}

inline bool aligned16(std::uintptr_t v) { return v % 16 == 0; }
inline bool aligned16(const void* p) { return aligned16(reinterpret_cast<std::uintptr_t>(p)); }
inline bool aligned16(idx v) { return v % 16 == 0; }

}  // namespace red
}  // namespace vlkm
