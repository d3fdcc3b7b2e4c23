// Roads of the Trace and FrobNorm arrays (roads.h).
//
//   Trace, standard layout, elements side by side, and pointer per object:
//     every object (through its pointer) with the kernel's summation order
//     written out for its order (1 to 6), nothing per object but the loads;
//     pointer per object in blocks with hints for matrices scattered through
//     memory (frame/prefetch.h) where no result lands on the pointer array.
//   Trace, pointer per element, orders up to kTraceListed: the diagonal's
//     entries read once; dense element planes (object stride one element)
//     blocks of four lane groups of objects, then single groups; other object
//     strides four objects at a time where no result lands on a diagonal
//     plane, else one object at a time.
//   FrobNorm, pointer per object, elements side by side, square orders 3 to 6:
//     the kernel's rule for its matrices (sums.h: rowRuleSum) a lane group at a
//     time, each matrix's rows loaded whole and transposed into lanes.
//   FrobNorm, pointer per element, up to kFrobListed elements: the kernel's
//     rule (3 x 3: chainSum; else pairSum) a lane group at a time, each element
//     pointer read once; dense element planes load a group's elements of a
//     plane at once, pointers that step evenly (objects stored whole) load
//     each matrix's rows and transpose them, other strides gather.
//
// Bits: every lane does its object's operations of the kernel in the kernel's
// order, so each result that is not a NaN is the kernel's. Which of two NaN
// operands an addition passes on is the compiled code's choice, so an object
// whose result is a NaN (and a matrix whose sum of squares is at the range
// limits, norm_range.h) is done again by the kernel: the export with a count
// of one, its result taken in place of the road's. Every rule taken here
// depends on nothing but the object (not on its place in the run or its
// address), so the kernel gives that object alone what it gives it in a run.
//
// Reads and writes: the Trace list road keeps the kernel's order (each object
// read right before its result is stored). The others read ahead: pointer
// entries once for the run (taken only where the results do not touch the
// pointer array), and a group's objects (a lane group, a block of lane groups,
// or four objects) before the group's results (taken only where no result of
// a group lands on an object of the group read after it: for object pointers,
// group by group, the rest of the run going to the kernel object by object
// from the first group where it does; for element planes, for the whole run
// at once). Loads stay inside each object's rows and before the last object.
//
// Parallel: the roads take the kernel's road (the same work measure and
// threshold) and run on each thread's chunk; an object handed to the kernel
// goes with a count of one, on the thread that meets it.
#include "reductions/roads.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "frame/planes.h"
#include "reductions/lanes.h"
#include "reductions/sums.h"
#include "reductions/thresholds.h"

namespace vlkm {
namespace red {
namespace {

constexpr idx kTraceListed = 16;  // orders whose diagonal entries a road reads once
constexpr idx kFrobListed = 64;   // elements whose entries a road reads once

// A call's pointer-per-object operand and its ints, for handing object m to
// the kernel the call would have run (traceKernelL, frobKernelL).
template <class T>
struct CallL {
  const T** pp;
  int off, row, el;
  bool parallel;
  T trace(idx m, int n) const {
    T r;
    traceKernelL(parallel, pp + m, off, row, el, n, &r, 1);
    return r;
  }
  T frob(idx m, int w, int h) const {
    T r;
    frobKernelL(parallel, pp + m, off, row, el, w, h, &r, 1);
    return r;
  }
};
// The same for a standard operand with contiguous elements (traceKernelS).
template <class T>
struct CallS {
  const T* p;
  int obj, row;
  bool parallel;
  T trace(idx m, int n) const {
    T r;
    traceKernelS(parallel, reinterpret_cast<const T*>(reinterpret_cast<const char*>(p) + m * idx(obj)), obj, row, n,
                 &r, 1);
    return r;
  }
};
// A pointer-per-element operand whose entries (offset included) a road holds:
// object m handed to the kernel through entries of its own that address it.
template <class T>
struct CallP {
  const char* const* e;  // entry k plus the offset, for the positions the kernel reads
  int obj;
  bool parallel;
  T trace(idx m, int n) const {
    const T* p[kTraceListed * kTraceListed] = {};
    for (int k = 0; k < n; ++k) p[k * n + k] = reinterpret_cast<const T*>(e[k] + m * idx(obj));
    T r;
    traceKernelP(parallel, p, 0, obj, n, &r, 1);
    return r;
  }
  T frob(idx m, int w, int h) const {
    const T* p[kFrobListed];
    for (int k = 0; k < w * h; ++k) p[k] = reinterpret_cast<const T*>(e[k] + m * idx(obj));
    T r;
    frobKernelP(parallel, p, 0, obj, w, h, &r, 1);
    return r;
  }
};

// The lanes of `mask` done by the kernel (cold).
template <class T, class One>
[[gnu::noinline, gnu::cold]] Vals<T> byKernel(int mask, Vals<T> r, const One& one) {
  for (int l = 0; l < Lane<T>::n; ++l)
    if (mask & (1 << l)) r = Lane<T>::with(r, l, one(l));
  return r;
}
template <class T, class One>
[[gnu::noinline, gnu::cold]] T byKernel(const One& one) {
  return one();
}

// The serial road of a call, or its parallel road over chunks, as the kernel.
template <class Run>
VlkStatusCode road(bool parallel, idx count, const Run& run) {
  if (!parallel) return run(idx(0), count);
  return runChunks(count, {}, [&](idx start, idx len, void*) { return run(start, len); });
}
// The same with hints for scattered objects (frame/prefetch.h): the runs in
// blocks where the call has hints.
template <class Run>
VlkStatusCode road(bool parallel, idx count, const Ahead& ahead, const Run& run) {
  if (!ahead.block) return road(parallel, count, run);
  const auto chunk = [&](idx start, idx len, void*) { return run(start, len); };
  if (!parallel) return runAhead(count, nullptr, ahead, chunk);
  return runChunksAhead(count, {}, ahead, chunk);
}

// f(order) with the orders 1 to 6 as compile-time constants, 0 for the others.
template <class F>
[[gnu::always_inline]] inline void byOrder(idx n, F&& f) {
  switch (n) {
    case 1: return f(std::integral_constant<int, 1>{});
    case 2: return f(std::integral_constant<int, 2>{});
    case 3: return f(std::integral_constant<int, 3>{});
    case 4: return f(std::integral_constant<int, 4>{});
    case 5: return f(std::integral_constant<int, 5>{});
    case 6: return f(std::integral_constant<int, 6>{});
    default: return f(std::integral_constant<int, 0>{});
  }
}

// ---- Trace ------------------------------------------------------------------------------
// Objects [0, count) one by one: order N for elements side by side, else R
// (the kernels' orders).
template <int N, Sum S, class A, class Call, class T>
void traceList(const A a, const Plain<T> dst, const Call call, idx n, idx count) {
  char* const d = dst.base;
  for (idx m = 0; m < count; ++m) {
    T s = traceSum<S, N>([&](idx k) { return a.ld(m, k, k); }, n);
    if (s != s) s = byKernel<T>([call, m, n] { return call.trace(m, int(n)); });
    store<T>(d + m * idx(sizeof(T)), s);
  }
}

// Pointer per element: the diagonal's entries e[k] (offset included) held in
// registers. Dense element planes a block of four lane groups at a time (one
// NaN test for the block) where no result lands on a later object of its
// block, then single lane groups; other object strides four objects at a time
// where no result lands on a diagonal plane (`apart`, for the whole run); the
// rest one object at a time in the kernel's order.
template <int N, class T>
void tracePlanes(const char* const* e, const idx obj, const Plain<T> dst, const CallP<T> call, idx n, idx count,
                 bool apart) {
  using L = Lane<T>;
  using V = Vals<T>;
  constexpr int K = N > 0 ? N : int(kTraceListed), G = 4;
  constexpr idx es = idx(sizeof(T)), step = L::n * es;
  const char* p[K];
  for (idx k = 0; k < (N > 0 ? idx(N) : n); ++k) p[k] = e[k];
  char* const d = dst.base;
  idx m = 0;
  if (obj == es && (apart || planesLaneSafe<T>(e, n, d, L::n))) {
    if (apart || planesLaneSafe<T>(e, n, d, G * L::n))
      for (; m + G * L::n <= count; m += G * L::n) {
        const idx at = m * es;
        V s[G];
        for (int j = 0; j < G; ++j)
          s[j] = traceSum<Sum::N, N>([&](idx k) { return L::load(p[k] + at + j * step); }, n);
        if (L::unordered(s[0], s[1]) | L::unordered(s[2], s[3])) [[unlikely]] {
          for (int j = 0; j < G; ++j)
            if (const int mask = L::nan(s[j]))
              s[j] = byKernel<T>(mask, s[j], [call, m, j, n](int l) { return call.trace(m + j * L::n + l, int(n)); });
        }
        for (int j = 0; j < G; ++j) L::store(d + at + j * step, s[j]);
      }
    for (; m + L::n <= count; m += L::n) {
      V s = traceSum<Sum::N, N>([&](idx k) { return L::load(p[k] + m * es); }, n);
      if (const int mask = L::nan(s)) s = byKernel<T>(mask, s, [call, m, n](int l) { return call.trace(m + l, int(n)); });
      L::store(d + m * es, s);
    }
  }
  if (obj != es && apart) {
    for (; m + G <= count; m += G) {
      T s[G];
      for (int j = 0; j < G; ++j) {
        const idx at = (m + j) * obj;
        s[j] = traceSum<Sum::N, N>([&](idx k) { return load<T>(p[k] + at); }, n);
      }
      if (std::isunordered(s[0], s[1]) | std::isunordered(s[2], s[3])) [[unlikely]] {
        for (int j = 0; j < G; ++j)
          if (s[j] != s[j]) s[j] = byKernel<T>([call, m, j, n] { return call.trace(m + j, int(n)); });
      }
      for (int j = 0; j < G; ++j) store<T>(d + (m + j) * es, s[j]);
    }
  }
  for (; m < count; ++m) {
    const idx at = m * obj;
    T s = traceSum<Sum::N, N>([&](idx k) { return load<T>(p[k] + at); }, n);
    if (s != s) s = byKernel<T>([call, m, n] { return call.trace(m, int(n)); });
    store<T>(d + m * es, s);
  }
}

// ---- FrobNorm ---------------------------------------------------------------------------
// The roots of a lane group's sums stored at d; lanes whose sums are NaN or at
// the range limits take the kernel's results.
template <class T, class One>
[[gnu::always_inline]] inline void storeRoots(char* d, Vals<T> s, const One& one) {
  using L = Lane<T>;
  Vals<T> r = L::sqrt(s);
  if (const int mask = L::nanOrOffRange(s)) r = byKernel<T>(mask, r, one);
  L::store(d, r);
}

// Pointer per object, square order W, the kernel's rule R: groups from the
// chunk's first matrix while no result of a group lands on a matrix of the
// group; returns the first matrix not done.
template <RowRule R, int W, class T>
idx frobListLanes(const MatL<T, true> a, const Plain<T> dst, const CallL<T> call, idx count) {
  using L = Lane<T>;
  constexpr int n = L::n;
  constexpr idx es = idx(sizeof(T));
  const idx objBytes = (W - 1) * a.row + W * es;
  idx m = 0;
  for (; m + n <= count; m += n) {
    const char* o[n];
    for (int l = 0; l < n; ++l) o[l] = a.addr(m + l, 0, 0);
    const Span d = spanOf(dst.addr(m), n * es);
    bool fits = true;
    for (int l = 0; l < n; ++l) fits &= apart(d, spanOf(o[l], objBytes));
    if (!fits) break;
    Vals<T> x[W * W];
    rowsOf<T, W, W>(o, a.row, x);
    const Vals<T> s = rowRuleSum<R>([&](idx j, idx i) { return x[j * W + i] * x[j * W + i]; }, W, W);
    storeRoots<T>(dst.addr(m), s, [&](int l) { return call.frob(m + l, W, W); });
  }
  return m;
}

template <int W, class T>
void frobList(const MatL<T, true> a, const Plain<T> dst, const CallL<T> call, RowRule rule, idx count) {
  idx m = 0;
  if (rule == RowRule::RowMajor) m = frobListLanes<RowRule::RowMajor, W>(a, dst, call, count);
  if constexpr (W == 4) {
    if (rule == RowRule::Sums4) m = frobListLanes<RowRule::Sums4, 4>(a, dst, call, count);
  }
  if constexpr (W > 4) {
    if (rule == RowRule::LastFirst) m = frobListLanes<RowRule::LastFirst, W>(a, dst, call, count);
  }
  for (; m < count; ++m) dst.st(m, call.frob(m, W, W));
}

// The squares of a lane group's elements k, for pairSum and chainSum.
template <class F>
struct GroupElems {
  F t;
  idx len;
};

// Pointer per element, N x N when compiled (N = 0: w x h), the group from
// matrix m: dense planes, rows of objects stored whole (`rows`), or gathered.
template <int N, class T>
[[gnu::always_inline]] inline Vals<T> frobGroupSum(const char* const* e, idx obj, const MatS<T, true>* rows,
                                                  idx w, idx h, idx m) {
  using L = Lane<T>;
  using V = Vals<T>;
  const idx len = N > 0 ? N * N : w * h;
  auto rule = [&](const auto& el) { return w == 3 && h == 3 ? chainSum(el) : pairSum(el); };
  if constexpr (N > 0) {
    if (rows) {
      const char* o[L::n];
      for (int l = 0; l < L::n; ++l) o[l] = rows->addr(m + l, 0, 0);
      V x[N * N];
      rowsOf<T, N, N>(o, rows->row, x);
      auto t = [&](idx k) { return x[k] * x[k]; };
      return rule(GroupElems<decltype(t)>{t, len});
    }
  }
  const idx at = m * obj;
  auto t = [&](idx k) {
    V y;
    if (obj == idx(sizeof(T))) {
      y = L::load(e[k] + at);
    } else {
      const char* p[L::n];
      for (int l = 0; l < L::n; ++l) p[l] = e[k] + at + l * obj;
      y = L::gather(p);
    }
    return y * y;
  };
  return rule(GroupElems<decltype(t)>{t, len});
}

template <int N, class T>
void frobPlanes(const char* const* e, const idx obj, const MatS<T, true>* rows, const Plain<T> dst,
                const CallP<T> call, idx w, idx h, idx count) {
  using L = Lane<T>;
  idx m = 0;
  for (; m + L::n <= count; m += L::n)
    storeRoots<T>(dst.addr(m), frobGroupSum<N, T>(e, obj, rows, w, h, m),
                  [&](int l) { return call.frob(m + l, int(w), int(h)); });
  for (; m < count; ++m) dst.st(m, call.frob(m, int(w), int(h)));
}

}  // namespace

// ---- the roads ----------------------------------------------------------------------------
template <class T>
bool traceRoadL(const T** pp, int off, int row, int el, int order, T* dst, int count, VlkStatusCode& st) {
  if (!Accept<T>().null(pp, dst).count(count).size(order).stride(row, el).offset(off).ok()) return false;
  if (count < 2) return false;
  const bool parallel = goesParallel(traceMeasure(order, count), kTraceThreshold);
  const auto list = plain(dst);
  // Hints where no result lands on the pointer array, for matrices of at most
  // a line a diagonal element (a larger one's hints would ask for lines its
  // diagonal does not touch).
  const bool apartDst = apart(spanOf(pp, count * idx(sizeof(void*))), spanOf(dst, count * idx(sizeof(T))));
  const auto hintsOf = [&](const auto& a) {
    const AheadOf o = aheadOf(a, order, order);
    return apartDst && o.bytes <= 64 * idx(order) ? Ahead(count, o) : Ahead();
  };
  byOrder(order, [&](auto N) {
    if (contiguous<T>(el)) {
      const auto a = matL<true>(ptrs(pp), off, row);
      st = road(parallel, count, hintsOf(a), [&](idx s, idx len) {
        traceList<N(), Sum::N>(a.at(s), list.at(s), CallL<T>{pp + s, off, row, el, parallel}, order, len);
        return vlkStatusOk;
      });
    } else {
      const auto a = matL(ptrs(pp), off, row, el);
      st = road(parallel, count, hintsOf(a), [&](idx s, idx len) {
        traceList<N(), Sum::R>(a.at(s), list.at(s), CallL<T>{pp + s, off, row, el, parallel}, order, len);
        return vlkStatusOk;
      });
    }
  });
  return true;
}

template <class T>
bool traceRoadS(const T* p, int obj, int row, int el, int order, T* dst, int count, VlkStatusCode& st) {
  if (!Accept<T>().null(p, dst).count(count).size(order).stride(obj, row, el).ok()) return false;
  if (count < 2 || order > 6 || !contiguous<T>(el)) return false;
  const bool parallel = goesParallel(traceMeasure(order, count), kTraceThreshold);
  const auto a = matS<true>(p, obj, row);
  const auto list = plain(dst);
  byOrder(order, [&](auto N) {
    st = road(parallel, count, [&](idx s, idx len) {
      const T* ps = reinterpret_cast<const T*>(reinterpret_cast<const char*>(p) + s * idx(obj));
      traceList<N(), Sum::N>(a.at(s), list.at(s), CallS<T>{ps, obj, row, parallel}, order, len);
      return vlkStatusOk;
    });
  });
  return true;
}

template <class T>
bool traceRoadP(const T** pp, int off, int obj, int order, T* dst, int count, VlkStatusCode& st) {
  if (!Accept<T>().null(pp, dst).count(count).size(order).stride(obj).offset(off).ok()) return false;
  if (order > kTraceListed || count < 2) return false;
  const idx es = idx(sizeof(T));
  if (!apart(spanOf(pp, idx(order) * order * idx(sizeof(void*))), spanOf(dst, count * es))) return false;
  const char* e[kTraceListed];
  for (int k = 0; k < order; ++k) e[k] = entry(pp, idx(k) * order + k) + off;
  // No result on a diagonal plane: objects may be read ahead of the results
  // before them.
  Planes<kTraceListed> planes(std::uintptr_t((count - 1) * idx(obj) + es));
  for (int k = 0; k < order; ++k) planes.add(e[k]);
  planes.sort();
  const bool apartAll = apart(planes, uaddr(dst), uaddr(dst) + std::uintptr_t(count * es));
  const bool parallel = goesParallel(traceMeasure(order, count), kTraceThreshold);
  const auto list = plain(dst);
  byOrder(order, [&](auto N) {
    st = road(parallel, count, [&](idx s, idx len) {
      const char* es0[kTraceListed] = {};
      for (int k = 0; k < order; ++k) es0[k] = e[k] + s * obj;
      tracePlanes<N()>(es0, obj, list.at(s), CallP<T>{es0, obj, parallel}, order, len, apartAll);
      return vlkStatusOk;
    });
  });
  return true;
}

template <class T>
bool frobRoadL(const T** pp, int off, int row, int el, int w, int h, T* dst, int count, VlkStatusCode& st) {
  if (!Accept<T>().null(pp, dst).count(count).size(w, h).stride(row, el).offset(off).ok()) return false;
  if (w != h || w < 3 || w > 6 || !contiguous<T>(el) || count < Lane<T>::n) return false;
  const idx es = idx(sizeof(T));
  if (!apart(spanOf(pp, count * idx(sizeof(void*))), spanOf(dst, count * es))) return false;
  const RowRule rule = rowRuleOf<false>(w, h, row == w * es);
  const bool parallel = goesParallel(frobMeasure(w, h, count), kFrobLimitsL.contig);
  const auto a = matL<true>(ptrs(pp), off, row);
  const auto list = plain(dst);
  const Ahead ahead(count, aheadOf(a, h, w));
  auto run = [&](auto W) {
    st = road(parallel, count, ahead, [&](idx s, idx len) {
      frobList<W()>(a.at(s), list.at(s), CallL<T>{pp + s, off, row, el, parallel}, rule, len);
      return vlkStatusOk;
    });
  };
  switch (w) {
    case 3: run(std::integral_constant<int, 3>{}); break;
    case 4: run(std::integral_constant<int, 4>{}); break;
    case 5: run(std::integral_constant<int, 5>{}); break;
    default: run(std::integral_constant<int, 6>{}); break;
  }
  return true;
}

template <class T>
bool frobRoadP(const T** pp, int off, int obj, int w, int h, T* dst, int count, VlkStatusCode& st) {
  if (!Accept<T>().null(pp, dst).count(count).size(w, h).stride(obj).offset(off).ok()) return false;
  const idx n = idx(w) * h, es = idx(sizeof(T));
  if (n > kFrobListed || count < Lane<T>::n) return false;
  const Span out = spanOf(dst, count * es);
  if (!apart(spanOf(pp, n * idx(sizeof(void*))), out)) return false;
  const char* e[kFrobListed];
  for (idx k = 0; k < n; ++k) e[k] = entry(pp, k) + off;
  // Dense planes: no result on a later matrix of its group; other strides: no
  // result on any plane.
  if (obj == es) {
    if (!planesLaneSafe<T>(e, n, dst)) return false;
  } else {
    Planes<kFrobListed> planes(std::uintptr_t((count - 1) * idx(obj) + es));
    for (idx k = 0; k < n; ++k) planes.add(e[k]);
    planes.sort();
    if (!apart(planes, out.lo, out.hi)) return false;
  }
  const bool square = w == h && w >= 2 && w <= 6;
  MatS<T, true> rows{};
  const bool stepped = square && obj != es && steppedRows(matP(ptrs(pp), off, obj, w), h, w, rows);
  const bool parallel = goesParallel(frobMeasure(w, h, count), kFrobLimitP<T>);
  const auto list = plain(dst);
  auto run = [&](auto N) {
    st = road(parallel, count, [&](idx s, idx len) {
      const char* es0[kFrobListed];
      for (idx k = 0; k < n; ++k) es0[k] = e[k] + s * obj;
      const MatS<T, true> r = stepped ? rows.at(s) : rows;
      frobPlanes<N()>(es0, obj, stepped ? &r : nullptr, list.at(s), CallP<T>{es0, obj, parallel}, w, h, len);
      return vlkStatusOk;
    });
  };
  if (!square) {
    run(std::integral_constant<int, 0>{});
    return true;
  }
  switch (w) {
    case 2: run(std::integral_constant<int, 2>{}); break;
    case 3: run(std::integral_constant<int, 3>{}); break;
    case 4: run(std::integral_constant<int, 4>{}); break;
    case 5: run(std::integral_constant<int, 5>{}); break;
    default: run(std::integral_constant<int, 6>{}); break;
  }
  return true;
}

template bool traceRoadS(const float*, int, int, int, int, float*, int, VlkStatusCode&);
template bool traceRoadS(const double*, int, int, int, int, double*, int, VlkStatusCode&);
template bool traceRoadL(const float**, int, int, int, int, float*, int, VlkStatusCode&);
template bool traceRoadL(const double**, int, int, int, int, double*, int, VlkStatusCode&);
template bool traceRoadP(const float**, int, int, int, float*, int, VlkStatusCode&);
template bool traceRoadP(const double**, int, int, int, double*, int, VlkStatusCode&);
template bool frobRoadL(const float**, int, int, int, int, int, float*, int, VlkStatusCode&);
template bool frobRoadL(const double**, int, int, int, int, int, double*, int, VlkStatusCode&);
template bool frobRoadP(const float**, int, int, int, int, float*, int, VlkStatusCode&);
template bool frobRoadP(const double**, int, int, int, int, double*, int, VlkStatusCode&);

}  // namespace red
}  // namespace vlkm
