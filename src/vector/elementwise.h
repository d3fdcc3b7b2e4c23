// Element-wise kernels of Saxpy and LComb: dst(m, i) = op(src1(m, i), src2(m, i))
// for the objects in ascending order. Lengths 3 to 6 read every source element
// of an object before its first store; other lengths read the sources of each
// element just before storing it. A destination that is the same memory as a
// source (same base and strides, or same pointer array and offset) therefore
// gets the values of separate memory.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "vector/road.h"
#include "vlkm.h"

namespace vlkm {

// Elements of each object adjacent in memory.
template <class T, bool C>
bool unit(const VecS<T, C>& v) {
  return v.elemStride() == idx(sizeof(T));
}
template <class T, bool C>
bool unit(const VecL<T, C>& v) {
  return v.elemStride() == idx(sizeof(T));
}
template <class T>
bool unit(const VecP<T>&) {
  return false;
}
template <class A>
bool unit(const Single<A>& s) {
  return unit(s.a);
}

// Whether the byte ranges of n elements at p and q overlap other than exactly.
template <class T>
bool shifted(const char* p, const char* q, idx n) {
  const idx bytes = n * idx(sizeof(T));
  return p != q && p < q + bytes && q < p + bytes;
}

// One object of contiguous elements whose destination is separate from (or the
// same memory as) each source: blocks of eight, every source of a block read
// before its stores. The same two or three roundings per element as one at a time.
template <class T, class Op>
void ewBlocks(const Op& op, const char* pa, const char* pb, char* pd, idx n) {
  constexpr idx kB = 8;
  idx i = 0;
  for (; i + kB <= n; i += kB) {
    T x[kB], y[kB], r[kB];
    std::memcpy(x, pa + i * idx(sizeof(T)), sizeof x);
    std::memcpy(y, pb + i * idx(sizeof(T)), sizeof y);
    for (idx k = 0; k < kB; ++k) r[k] = op(x[k], y[k]);
    std::memcpy(pd + i * idx(sizeof(T)), r, sizeof r);
  }
  for (; i < n; ++i) store<T>(pd + i * idx(sizeof(T)), op(load<T>(pa + i * idx(sizeof(T))), load<T>(pb + i * idx(sizeof(T)))));
}

template <class T, class Op, class A, class B, class D>
VlkStatusCode ewRun(const Op& op, const A& a, const B& b, const D& d, idx n, idx count) {
  const bool blocks = n > 6 && unit(a) && unit(b) && unit(d);
  for (idx m = 0; m < count; ++m) {
    if (blocks) {
      const char *pa = a.addr(m, 0), *pb = b.addr(m, 0);
      char* pd = d.addr(m, 0);
      if (!shifted<T>(pd, pa, n) && !shifted<T>(pd, pb, n)) {
        ewBlocks<T>(op, pa, pb, pd, n);
        continue;
      }
    }
    if (n >= 3 && n <= 6) {
      T x[6], y[6];
      for (idx i = 0; i < n; ++i) {
        x[i] = a.ld(m, i);
        y[i] = b.ld(m, i);
      }
      for (idx i = 0; i < n; ++i) d.st(m, i, op(x[i], y[i]));
    } else {
      for (idx i = 0; i < n; ++i) d.st(m, i, op(a.ld(m, i), b.ld(m, i)));
    }
  }
  return vlkStatusOk;
}

// Threshold of a call by contiguity.
struct Thr {
  long long contig, strided;
  long long of(bool c) const { return c ? contig : strided; }
};

// ---- entry points shared by Saxpy and LComb ----------------------------------------
// Checks: pointers, count, size, strides, offsets. Measures: 2*n*count + n with one
// array and a single vector, 3*n*count with two arrays (exact in 64 bits).
inline std::int64_t oneArrayMeasure(int n, int count) { return 2 * std::int64_t(n) * count + n; }
inline std::int64_t twoArraysMeasure(int n, int count) { return 3 * std::int64_t(n) * count; }

template <class T, class Op>
VlkStatusCode ewVv(const Op& op, const T* p1, int es1, const T* p2, int es2, T* pd, int esd, int n) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).size(n).stride(es1, es2, esd)) return st;
  return ewRun<T>(op, vec1(p1, es1), vec1(p2, es2), vec1(pd, esd), n, 1);
}
template <class T, class Op>
VlkStatusCode ewVvP(const Op& op, const T** pp1, int off1, const T** pp2, int off2, T** ppd, int offd, int n) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).size(n).offset(off1, off2, offd)) return st;
  return ewRun<T>(op, vec1P(ptrs(pp1), off1), vec1P(ptrs(pp2), off2), vec1P(ptrs(ppd), offd), n, 1);
}

// The road of an array call over accessors a, b, d (single operands wrapped in single()).
template <class T, class Op, class A, class B, class D>
VlkStatusCode ewArray(const Op& op, std::int64_t measure, std::int64_t threshold, const A& a, const B& b, const D& d,
                      int n, int count) {
  return road(measure, threshold, count,
              [&](idx s, idx len) { return ewRun<T>(op, a.at(s), b.at(s), d.at(s), n, len); });
}

template <class T, class Op>
VlkStatusCode ewVav(const Op& op, Thr thr, const T* p1, int obj1, int es1, const T* p2, int es2, T* pd, int objd, int esd,
                    int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).size(n).stride(obj1, es1, es2, objd, esd)) return st;
  return ewArray<T>(op, oneArrayMeasure(n, count), thr.of(contiguous<T>(es1, es2, esd)), vecS(p1, obj1, es1),
                    single(vec1(p2, es2)), vecS(pd, objd, esd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVavL(const Op& op, Thr thr, const T** pp1, int off1, int es1, const T* p2, int es2, T** ppd, int offd,
                     int esd, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, p2, ppd).count(count).size(n).stride(es1, es2, esd).offset(off1, offd))
    return st;
  return ewArray<T>(op, oneArrayMeasure(n, count), thr.of(contiguous<T>(es1, es2, esd)), vecL(ptrs(pp1), off1, es1),
                    single(vec1(p2, es2)), vecL(ptrs(ppd), offd, esd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVavP(const Op& op, std::int64_t thr, const T** pp1, int off1, int obj1, const T** pp2, int off2, T** ppd,
                     int offd, int objd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(obj1, objd).offset(off1, off2, offd))
    return st;
  return ewArray<T>(op, oneArrayMeasure(n, count), thr, vecP(ptrs(pp1), off1, obj1), single(vec1P(ptrs(pp2), off2)),
                    vecP(ptrs(ppd), offd, objd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVva(const Op& op, Thr thr, const T* p1, int es1, const T* p2, int obj2, int es2, T* pd, int objd, int esd,
                    int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).size(n).stride(es1, obj2, es2, objd, esd)) return st;
  return ewArray<T>(op, oneArrayMeasure(n, count), thr.of(contiguous<T>(es1, es2, esd)), single(vec1(p1, es1)),
                    vecS(p2, obj2, es2), vecS(pd, objd, esd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVvaL(const Op& op, Thr thr, const T* p1, int es1, const T** pp2, int off2, int es2, T** ppd, int offd,
                     int esd, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, pp2, ppd).count(count).size(n).stride(es1, es2, esd).offset(off2, offd))
    return st;
  return ewArray<T>(op, oneArrayMeasure(n, count), thr.of(contiguous<T>(es1, es2, esd)), single(vec1(p1, es1)),
                    vecL(ptrs(pp2), off2, es2), vecL(ptrs(ppd), offd, esd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVvaP(const Op& op, std::int64_t thr, const T** pp1, int off1, const T** pp2, int off2, int obj2, T** ppd,
                     int offd, int objd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(obj2, objd).offset(off1, off2, offd))
    return st;
  return ewArray<T>(op, oneArrayMeasure(n, count), thr, single(vec1P(ptrs(pp1), off1)), vecP(ptrs(pp2), off2, obj2),
                    vecP(ptrs(ppd), offd, objd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVava(const Op& op, Thr thr, const T* p1, int obj1, int es1, const T* p2, int obj2, int es2, T* pd,
                     int objd, int esd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(p1, p2, pd).count(count).size(n).stride(obj1, es1, obj2, es2, objd, esd))
    return st;
  return ewArray<T>(op, twoArraysMeasure(n, count), thr.of(contiguous<T>(es1, es2, esd)), vecS(p1, obj1, es1),
                    vecS(p2, obj2, es2), vecS(pd, objd, esd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVavaL(const Op& op, Thr thr, const T** pp1, int off1, int es1, const T** pp2, int off2, int es2, T** ppd,
                      int offd, int esd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(es1, es2, esd).offset(off1, off2, offd))
    return st;
  return ewArray<T>(op, twoArraysMeasure(n, count), thr.of(contiguous<T>(es1, es2, esd)), vecL(ptrs(pp1), off1, es1),
                    vecL(ptrs(pp2), off2, es2), vecL(ptrs(ppd), offd, esd), n, count);
}
template <class T, class Op>
VlkStatusCode ewVavaP(const Op& op, std::int64_t thr, const T** pp1, int off1, int obj1, const T** pp2, int off2,
                      int obj2, T** ppd, int offd, int objd, int n, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pp1, pp2, ppd).count(count).size(n).stride(obj1, obj2, objd).offset(off1, off2, offd))
    return st;
  return ewArray<T>(op, twoArraysMeasure(n, count), thr, vecP(ptrs(pp1), off1, obj1), vecP(ptrs(pp2), off2, obj2),
                    vecP(ptrs(ppd), offd, objd), n, count);
}

}  // namespace vlkm
