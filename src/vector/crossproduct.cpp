// Cross products of 3-vectors: d0 = a1*b2 - a2*b1, d1 = a2*b0 - a0*b2,
// d2 = a0*b1 - a1*b0, each product and difference rounded to the element type.
// A single vector of an array call is read once before the first object; each
// object's six source values are read before its three results are written
// (d0, d1, d2), so a destination over its own sources gives the true product.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "frame/simd.h"
#include "vector/lanes.h"
#include "vector/road.h"
#include "vlkm.h"

namespace vlkm {
namespace {

template <class T>
struct V3 {
  T x[3];
};

template <class T>
V3<T> cross(const V3<T>& a, const V3<T>& b) {
  return {{T(a.x[1] * b.x[2]) - T(a.x[2] * b.x[1]), T(a.x[2] * b.x[0]) - T(a.x[0] * b.x[2]),
           T(a.x[0] * b.x[1]) - T(a.x[1] * b.x[0])}};
}

template <class T, class A>
V3<T> read3(const A& a, idx m) {
  return {{a.ld(m, 0), a.ld(m, 1), a.ld(m, 2)}};
}
template <class D, class T>
void write3(const D& d, idx m, const V3<T>& v) {
  d.st(m, 0, v.x[0]);
  d.st(m, 1, v.x[1]);
  d.st(m, 2, v.x[2]);
}

// Objects one at a time in ascending order; `pairs` objects (a multiple of 4)
// first in pairs, both objects of a pair read before either is written.
template <class T, class A, class B, class D>
VlkStatusCode crossRun(const A& a, const B& b, const D& d, idx count, idx pairs = 0) {
  const bool sa = isSingle<A>, sb = isSingle<B>;
  const V3<T> a0 = sa ? read3<T>(a, 0) : V3<T>{}, b0 = sb ? read3<T>(b, 0) : V3<T>{};
  auto src = [&](idx m) { return cross(sa ? a0 : read3<T>(a, m), sb ? b0 : read3<T>(b, m)); };
  idx m = 0;
  for (; m < pairs; m += 2) {
    const V3<T> r0 = src(m), r1 = src(m + 1);
    write3(d, m, r0);
    write3(d, m + 1, r1);
  }
  for (; m < count; ++m) write3(d, m, src(m));
  return vlkStatusOk;
}

// ---- lanes of objects ------------------------------------------------------------------
// The rule on element vectors of L objects, every lane the scalar rule.
template <class V>
inline void crossOf(const V (&a)[3], const V (&b)[3], V (&d)[3]) {
  d[0] = a[1] * b[2] - a[2] * b[1];
  d[1] = a[2] * b[0] - a[0] * b[2];
  d[2] = a[0] * b[1] - a[1] * b[0];
}
// The rule on one object's vector (v0, v1, v2, -) in a register: with
// rot(v) = (v1, v2, v0, -), a * rot(b) - rot(a) * b is (d2, d0, d1, -) with
// every product and difference of the rule, and rot of it is d.
inline lanes::F4 rot(lanes::F4 v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 2, 1)); }
inline lanes::F4 crossOf(lanes::F4 a, lanes::F4 b) { return rot(a * rot(b) - rot(a) * b); }

// The raw registers of a gang of kind G for the objects at m, or the pattern
// of a single vector beside it.
template <class G, class S, class V, int R>
inline void rawOf(const S& s, idx m, V (&r)[R]) {
  if constexpr (S::kind == lanes::Kind::Any) s.template pattern<G::kind>(r);
  else s.raw(m, r);
}

// Objects [0, count) of a run, L at a time: the sources of L objects are read
// before their results are written; the rest one at a time. Past: the results
// of L objects at a time stored past the caches (storePast).
template <class T, bool Past = false, class GA, class GB, class GD>
VlkStatusCode crossGang(const GA& ga0, const GB& gb0, const GD& gd0, idx count) {
  using V = lanes::Vec<T>;
  // Local copies: the stores cannot reach them, so their addresses stay in registers.
  const GA ga = ga0;
  const GB gb = gb0;
  const GD gd = gd0;
  constexpr int L = lanes::kL<T>;
  idx m = 0;
  if constexpr (GD::kind == lanes::Kind::Whole && L == 4) {
    // Whole float vectors: each object in its own register, no transposes.
    V pa[4], pb[4];
    if constexpr (GA::kind == lanes::Kind::Any) rawOf<GD>(ga, 0, pa);
    if constexpr (GB::kind == lanes::Kind::Any) rawOf<GD>(gb, 0, pb);
    for (; m + L <= count; m += L) {
      V ra[4], rb[4], rd[4];
      if constexpr (GA::kind == lanes::Kind::Any) for (int l = 0; l < 4; ++l) ra[l] = pa[l];
      else ga.raw(m, ra);
      if constexpr (GB::kind == lanes::Kind::Any) for (int l = 0; l < 4; ++l) rb[l] = pb[l];
      else gb.raw(m, rb);
      #pragma GCC unroll 16
      for (int l = 0; l < 4; ++l) rd[l] = crossOf(ra[l], rb[l]);
      gd.storeRaw(m, rd);
    }
  } else {
    for (; m + L <= count; m += L) {
      V x[3], y[3], d[3];
      lanes::loadLanes(ga, m, x);
      lanes::loadLanes(gb, m, y);
      crossOf(x, y, d);
      if constexpr (Past) gd.storePast(m, d);
      else gd.store(m, d);
    }
  }
  for (; m < count; ++m) {
    T x[3], y[3], d[3];
    ga.load1(m, x);
    gb.load1(m, y);
    crossOf(x, y, d);
    gd.store1(m, d);
  }
  if constexpr (Past) streamFence();
  return vlkStatusOk;
}

// Runs of more than kStreamBytes in all (frame/simd.h) whose results are
// densely packed double or float 3-vectors from a 16-byte boundary, or double
// 3-vectors each at its own pointer (pairs that lie next to each other).
template <class T, class GA, class GB, class GD>
bool storesPast(const GA&, const GB&, const GD& gd, idx count) {
  using lanes::Kind;
  const idx arrays = 1 + idx(GA::kind != Kind::Any) + idx(GB::kind != Kind::Any);
  if (arrays * count * 3 * idx(sizeof(T)) <= kStreamBytes) return false;
  if constexpr (GD::kind == Kind::Packed) return reinterpret_cast<std::uintptr_t>(gd.a.base) % 16 == 0;
  else return GD::kind == Kind::Whole && sizeof(T) == 8;
}

// ---- where lanes keep the object-by-object order -----------------------------------------
// L objects read before any of them is written give every object the values
// of the one-at-a-time order when no destination element lies on a source
// element of another object: the destination apart from the array sources, or
// the very same elements as one of them with objects that do not overlap.
struct Span {
  std::uintptr_t lo, hi;  // [lo, hi)
  bool meets(const Span& o) const { return lo < o.hi && o.lo < hi; }
};
inline std::uintptr_t at(const char* p) { return reinterpret_cast<std::uintptr_t>(p); }

template <class T, bool C>
Span span(const VecS<T, C>& v, idx count) {
  return {at(v.base), at(v.base) + std::uintptr_t((count - 1) * v.obj + 2 * v.el.get() + idx(sizeof(T)))};
}
template <class T, bool C>
bool sameElems(const VecS<T, C>& d, const VecS<T, C>& s) {
  return d.base == s.base && d.obj == s.obj && d.el.get() == s.el.get();
}
template <class T, bool C>
bool apartObjects(const VecS<T, C>& v, idx) {
  return v.obj >= 2 * v.el.get() + idx(sizeof(T));
}
// Pointer-per-element: one span per element position.
template <class T>
Span span(const ListedVecP<T, 3>& v, idx count, int i) {
  return {at(v.e[i]), at(v.e[i]) + std::uintptr_t((count - 1) * v.obj + idx(sizeof(T)))};
}
template <class T>
bool sameElems(const ListedVecP<T, 3>& d, const ListedVecP<T, 3>& s) {
  return d.e[0] == s.e[0] && d.e[1] == s.e[1] && d.e[2] == s.e[2] && d.obj == s.obj;
}
template <class T>
bool apartObjects(const ListedVecP<T, 3>& v, idx count) {
  const std::uintptr_t lo = std::min({at(v.e[0]), at(v.e[1]), at(v.e[2])});
  const std::uintptr_t hi = std::max({at(v.e[0]), at(v.e[1]), at(v.e[2])}) + sizeof(T);
  if (idx(hi - lo) <= v.obj) return true;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (span(v, count, i).meets(span(v, count, j))) return false;
  return true;
}
template <class T, bool C>
bool apart(const VecS<T, C>& d, const VecS<T, C>& s, idx count) {
  return !span(d, count).meets(span(s, count));
}
template <class T>
bool apart(const ListedVecP<T, 3>& d, const ListedVecP<T, 3>& s, idx count) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (span(d, count, i).meets(span(s, count, j))) return false;
  return true;
}
// The test for one array source; single vectors are read before any object.
template <class D, class S>
bool keepsOrder(const D& d, const S& s, idx count) {
  if constexpr (isSingle<S>) return true;
  else if constexpr (std::is_same_v<D, S> && !std::is_same_v<D, VecL<typename D::value_type, D::contig>>)
    return apart(d, s, count) || (sameElems(d, s) && apartObjects(d, count));
  else return true;  // pointer-per-object arrays: their objects are read in lanes as they come
}

// An operand whose element stride is the element size, seen as contiguous.
template <class T>
VecS<T, true> contig(const VecS<T, false>& v) {
  return {v.base, v.obj, {}};
}
template <class T>
VecL<T, true> contig(const VecL<T, false>& v) {
  return {v.pp, v.off, {}};
}
template <class A>
Single<decltype(contig(std::declval<A>()))> contig(const Single<A>& v) {
  return {contig(v.a)};
}
template <class A>
A contig(const A& v) {
  return v;
}
template <class A>
bool unitStride(const A& v) {
  if constexpr (isSingle<A>) return unitStride(v.a);
  else if constexpr (std::is_same_v<A, VecS<typename A::value_type, false>> ||
                     std::is_same_v<A, VecL<typename A::value_type, false>>)
    return v.el.get() == idx(sizeof(typename A::value_type));
  else return false;
}

template <class T, class A, class B, class D>
VlkStatusCode crossLanes(const A& a, const B& b, const D& d, idx count, idx pairs) {
  const auto la = listed<3>(a);
  const auto lb = listed<3>(b);
  const auto ld = listed<3>(d);
  if (!keepsOrder(ld, la, count) || !keepsOrder(ld, lb, count)) return crossRun<T>(a, b, d, count, pairs);
  return lanes::withGangs<T, 3>(
      [&](const auto& ga, const auto& gb, const auto& gd) {
        using GD = std::decay_t<decltype(gd)>;
        if constexpr (GD::kind == lanes::Kind::Packed || (GD::kind == lanes::Kind::Whole && sizeof(T) == 8))
          if (storesPast<T>(ga, gb, gd, count)) return crossGang<T, true>(ga, gb, gd, count);
        return crossGang<T>(ga, gb, gd, count);
      },
      la, lb, ld);
}
// Objects [0, count): in lanes where that keeps every object's values, else
// one at a time (and the float contiguous pairs of `pairs` objects).
template <class T, class A, class B, class D>
VlkStatusCode crossAny(const A& a, const B& b, const D& d, idx count, idx pairs) {
  if (unitStride(a) && unitStride(b) && unitStride(d)) return crossLanes<T>(contig(a), contig(b), contig(d), count, pairs);
  return crossLanes<T>(a, b, d, count, pairs);
}

constexpr std::int64_t kOneArrayThreshold = 2999;  // measure 2 * count
constexpr std::int64_t kTwoArraysThreshold = 3000;  // measure 3 * count

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode crossVv(const T* p1, int es1, const T* p2, int es2, T* pDst, int esd) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pDst).stride(es1, es2, esd)) return st;
  return crossRun<T>(vec1(p1, es1), vec1(p2, es2), vec1(pDst, esd), 1);
}
template <class T>
VlkStatusCode crossVvP(const T** pp1, int off1, const T** pp2, int off2, T** ppd, int offd) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).offset(off1, off2, offd)) return st;
  return crossRun<T>(vec1P(ptrs(pp1), off1), vec1P(ptrs(pp2), off2), vec1P(ptrs(ppd), offd), 1);
}

// One array with a single vector: `single1` tells which source is the single one.
template <class T, bool Single1, class Make>
VlkStatusCode crossOne(idx count, const Make& make) {
  return road(work(2) * count, kOneArrayThreshold, count, [&](idx s, idx len) {
    return make([&](auto a, auto b, auto d) {
      if constexpr (Single1) return crossAny<T>(single(a), b.at(s), d.at(s), len, 0);
      else return crossAny<T>(a.at(s), single(b), d.at(s), len, 0);
    });
  });
}

template <class T>
VlkStatusCode crossVav(const T* p1, int obj1, int es1, const T* p2, int es2, T* pd, int objd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).stride(obj1, es1, es2, objd, esd).count(count)) return st;
  return crossOne<T, false>(count, [&](auto k) { return k(vecS(p1, obj1, es1), vec1(p2, es2), vecS(pd, objd, esd)); });
}
template <class T>
VlkStatusCode crossVavL(const T** pp1, int off1, int es1, const T* p2, int es2, T** ppd, int offd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, p2, ppd).stride(es1, es2, esd).offset(off1, offd).count(count)) return st;
  return crossOne<T, false>(count, [&](auto k) {
    return k(vecL(ptrs(pp1), off1, es1), vec1(p2, es2), vecL(ptrs(ppd), offd, esd));
  });
}
template <class T>
VlkStatusCode crossVavP(const T** pp1, int off1, int obj1, const T** pp2, int off2, T** ppd, int offd, int objd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).stride(obj1, objd).count(count).offset(off1, off2, offd)) return st;
  return crossOne<T, false>(count, [&](auto k) {
    return k(vecP(ptrs(pp1), off1, obj1), vec1P(ptrs(pp2), off2), vecP(ptrs(ppd), offd, objd));
  });
}
template <class T>
VlkStatusCode crossVva(const T* p1, int es1, const T* p2, int obj2, int es2, T* pd, int objd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).stride(es1, obj2, es2, objd, esd)) return st;
  return crossOne<T, true>(count, [&](auto k) { return k(vec1(p1, es1), vecS(p2, obj2, es2), vecS(pd, objd, esd)); });
}
template <class T>
VlkStatusCode crossVvaL(const T* p1, int es1, const T** pp2, int off2, int es2, T** ppd, int offd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, pp2, ppd).count(count).stride(es1, es2, esd).offset(off2, offd)) return st;
  return crossOne<T, true>(count, [&](auto k) {
    return k(vec1(p1, es1), vecL(ptrs(pp2), off2, es2), vecL(ptrs(ppd), offd, esd));
  });
}
template <class T>
VlkStatusCode crossVvaP(const T** pp1, int off1, const T** pp2, int off2, int obj2, T** ppd, int offd, int objd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).stride(obj2, objd).offset(off1, off2, offd)) return st;
  return crossOne<T, true>(count, [&](auto k) {
    return k(vec1P(ptrs(pp1), off1), vecP(ptrs(pp2), off2, obj2), vecP(ptrs(ppd), offd, objd));
  });
}

template <class T, class A, class B, class D>
VlkStatusCode crossTwo(idx count, const A& a, const B& b, const D& d, bool pairs) {
  return road(work(3) * count, kTwoArraysThreshold, count, [&](idx s, idx len) {
    return crossAny<T>(a.at(s), b.at(s), d.at(s), len, pairs ? len / 4 * 4 : 0);
  });
}
template <class T>
VlkStatusCode crossVava(const T* p1, int obj1, int es1, const T* p2, int obj2, int es2, T* pd, int objd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pd).count(count).stride(obj1, es1, obj2, es2, objd, esd)) return st;
  // Float contiguous arrays take their first objects in pairs (groups of four).
  const bool pairs = isF<T> && contiguous<T>(es1, es2, esd);
  return crossTwo<T>(count, vecS(p1, obj1, es1), vecS(p2, obj2, es2), vecS(pd, objd, esd), pairs);
}
template <class T>
VlkStatusCode crossVavaL(const T** pp1, int off1, int es1, const T** pp2, int off2, int es2, T** ppd, int offd, int esd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).stride(es1, es2, esd).offset(off1, off2, offd)) return st;
  return crossTwo<T>(count, vecL(ptrs(pp1), off1, es1), vecL(ptrs(pp2), off2, es2), vecL(ptrs(ppd), offd, esd), false);
}
template <class T>
VlkStatusCode crossVavaP(const T** pp1, int off1, int obj1, const T** pp2, int off2, int obj2, T** ppd, int offd, int objd, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, ppd).count(count).stride(obj1, obj2, objd).offset(off1, off2, offd)) return st;
  return crossTwo<T>(count, vecP(ptrs(pp1), off1, obj1), vecP(ptrs(pp2), off2, obj2), vecP(ptrs(ppd), offd, objd), false);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmCrossProduct_vv_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride) { return crossVv(pSrc1, src1ElemStride, pSrc2, src2ElemStride, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmCrossProduct_vv_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride) { return crossVv(pSrc1, src1ElemStride, pSrc2, src2ElemStride, pDst, dstElemStride); }
VLKM_API VlkStatusCode vlkmCrossProduct_vv_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset) { return crossVvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmCrossProduct_vv_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset) { return crossVvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count) { return crossVav(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count) { return crossVav(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float* pSrc2, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavL(ppSrc1, src1PtrOffset, src1ElemStride, pSrc2, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double* pSrc2, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavL(ppSrc1, src1PtrOffset, src1ElemStride, pSrc2, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count) { return crossVva(pSrc1, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count) { return crossVva(pSrc1, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f_L(const float* pSrc1, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVvaL(pSrc1, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f_L(const double* pSrc1, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVvaL(pSrc1, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVvaP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVvaP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count) { return crossVava(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count) { return crossVava(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavaL(ppSrc1, src1PtrOffset, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count) { return crossVavaL(ppSrc1, src1PtrOffset, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int count) { return crossVavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, count); }
}
