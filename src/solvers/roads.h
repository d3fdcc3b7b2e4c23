// Group roads of the solver arrays: L objects at a time in lanes (tiles.h),
// each group reading every source element of its objects before it writes any
// result, its results written in any order. That gives the one-object-at-a-time
// bits exactly where no order of the group's reads and writes can matter:
//
//   - the elements of one object lie apart from one another (rows or columns
//     that do not overlap), and the destination objects apart from each other;
//   - no destination byte of the group is a source byte of another object of
//     the group, and an object's destination either shares no byte with its
//     own source or is the very same memory (the same address formula: in
//     place, which every one-object kernel reads before it writes);
//   - further outputs (pivot arrays, scratch) share no byte with any of them.
//
// A road answers, once per call for standard and pointer-per-element operands
// and once per group for pointer-per-object ones, whether a group may go
// there; the family runs its old one-object walk wherever it may not.
//
//   Foot<A> f = footOf(accessor, rows, cols);      // how its objects lie
//   callApart(...), groupApart(...)                 // the tests
#pragma once

#include <smmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/listed.h"
#include "frame/measure.h"
#include "frame/planes.h"
#include "frame/steps.h"
#include "solvers/tiles.h"

namespace vlkm {
namespace roads {

struct Span {
  std::uintptr_t lo, hi;
  bool meets(const Span& o) const { return lo < o.hi && o.lo < hi; }
};
inline std::uintptr_t at(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
inline Span spanAt(const void* p, idx bytes) { return Span{at(p), at(p) + std::uintptr_t(bytes)}; }

// The bytes from element (0, 0) to the end of element (rows - 1, cols - 1) of
// one object, and whether its elements lie apart: row after row, or column
// after column (strides positive, as the argument checks leave them).
struct Inner {
  idx ext = 0, row = 0, el = 0;
  bool apart = false;
  bool same(const Inner& o) const { return row == o.row && el == o.el && ext == o.ext; }
};
template <class T>
Inner innerOf(idx rows, idx cols, idx row, idx el) {
  const idx s = idx(sizeof(T));
  Inner in;
  in.ext = (rows - 1) * row + (cols - 1) * el + s;
  in.row = row, in.el = el;
  const bool byRows = (rows == 1 || row >= (cols - 1) * el + s) && (cols == 1 || el >= s);
  const bool byCols = (cols == 1 || el >= (rows - 1) * row + s) && (rows == 1 || row >= s);
  in.apart = byRows || byCols;
  return in;
}

// ---- footprints of array operands ------------------------------------------------------
// Standard layout: object m at base + m * obj, ext bytes.
struct FootS {
  std::uintptr_t base;
  idx obj;
  Inner in;
  Span of(idx m) const { return Span{base + std::uintptr_t(m * obj), base + std::uintptr_t(m * obj + in.ext)}; }
  Span all(idx count) const { return Span{base, base + std::uintptr_t((count - 1) * obj + in.ext)}; }
  bool objectsApart() const { return in.apart && obj >= in.ext; }
  bool same(const FootS& o) const { return base == o.base && obj == o.obj && in.same(o.in); }
};
// Pointer per object: object m at pp[m] + off.
struct FootL {
  const void* pp;
  idx off;
  Inner in;
  std::uintptr_t first(idx m) const { return at(entry(pp, m)) + std::uintptr_t(off); }
};
// The n entries at m of a pointer-per-object list where they step evenly by
// a bounded step (frame/steps.h): the first object's address, the step and
// the span of the n objects.
struct SteppedRun {
  std::uintptr_t first, step;
  Span span;
};
inline bool steppedRun(const FootL& f, idx m, idx n, SteppedRun& r) {
  if (!evenEntries(f.pp, m, n, r.step) || r.step >= kRunStepBound) return false;
  r.first = f.first(m);
  r.span = Span{r.first, r.first + std::uintptr_t(n - 1) * r.step + std::uintptr_t(f.in.ext)};
  return true;
}
// Sources of such a run apart from its results, or each the very same memory
// as its own (same: both have one inner layout).
inline bool runsApart(const SteppedRun& src, const SteppedRun& dst, bool same) {
  return !src.span.meets(dst.span) || (same && src.first == dst.first && src.step == dst.step);
}

// Plain values (pivots): per bytes per object.
struct FootPlain {  // FootPlain{}: no such output
  std::uintptr_t base = 0;
  idx per = 0;
  Span of(idx m, idx n) const { return Span{base + std::uintptr_t(m * per), base + std::uintptr_t((m + n) * per)}; }
};

template <class T, bool C>
FootS footOf(const MatS<T, C>& a, idx rows, idx cols) {
  return FootS{at(a.base), a.obj, innerOf<T>(rows, cols, a.row, a.elemStride())};
}
template <class T, bool C>
FootS footOf(const VecS<T, C>& a, idx, idx cols) {
  return FootS{at(a.base), a.obj, innerOf<T>(1, cols, 0, a.elemStride())};
}
template <class T, bool C>
FootL footOf(const MatL<T, C>& a, idx rows, idx cols) {
  return FootL{a.pp, a.off, innerOf<T>(rows, cols, a.row, a.elemStride())};
}
template <class T, bool C>
FootL footOf(const VecL<T, C>& a, idx, idx cols) {
  return FootL{a.pp, a.off, innerOf<T>(1, cols, 0, a.elemStride())};
}
template <class T>
FootPlain footOf(const Plain<T>& p) {
  return FootPlain{at(p.base), p.per * idx(sizeof(T))};
}

// Vector operands whose objects lie at their own pointers.
template <class V>
constexpr bool perObjectVec = false;
template <class T, bool C>
constexpr bool perObjectVec<VecL<T, C>> = true;
// The bytes of K objects from the lowest first element, first(l), to the end
// (ext bytes on) of the highest.
template <int K, class First>
[[gnu::always_inline]] inline Span hullOfFirst(const First& first, idx ext) {
  std::uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (int l = 0; l < K; ++l) {
    const std::uintptr_t p = first(l);
    lo = p < lo ? p : lo, hi = p > hi ? p : hi;
  }
  return Span{lo, hi + std::uintptr_t(ext)};
}
// The bytes from the lowest to the end of the highest of the R x C elements
// of object m.
template <int R, int C, class A>
Span hullOf(const A& a, idx m) {
  std::uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) {
      const std::uintptr_t p = at(a.addr(m, r, c));
      lo = p < lo ? p : lo, hi = p > hi ? p : hi;
    }
  return Span{lo, hi + sizeof(typename A::value_type)};
}
// Whether the vectors [0, count) of N elements share no byte with s or t
// (Span{}: none): the standard layout's span of them all, each element's
// plane of a pointer per element. (Vectors at their own pointers are tested
// group by group: hullOfFirst.)
template <int N, class T, bool C>
bool vectorsApart(const VecS<T, C>& v, idx count, const Span& s, const Span& t = Span{}) {
  const Span all = footOf(v, 1, N).all(count);
  return !all.meets(s) && !all.meets(t);
}
template <int N, class T>
bool vectorsApart(const VecP<T>& v, idx count, const Span& s, const Span& t = Span{}) {
  for (int i = 0; i < N; ++i) {
    const std::uintptr_t a = at(v.addr(0, i)), b = at(v.addr(count - 1, i));
    const Span plane{a < b ? a : b, (a < b ? b : a) + sizeof(T)};
    if (plane.meets(s) || plane.meets(t)) return false;
  }
  return true;
}

// ---- standard layout: once per call ------------------------------------------------------
// dst against src: apart, or the same memory (same base, object stride and
// inner layout); destination objects apart from one another.
inline bool callApart(const FootS& s, const FootS& d, idx count, bool inPlaceOk = true) {
  if (!d.objectsApart()) return false;
  if (!d.all(count).meets(s.all(count))) return true;
  return inPlaceOk && d.same(s) && s.objectsApart();
}
inline bool spanApart(const Span& x, const FootS& a, idx count) { return !x.meets(a.all(count)); }

// ---- pointer per object: once per group ----------------------------------------------------
// Four objects at m in the common arrangements, two pointers a register:
// destinations rising one after the other, and every source outside their
// span or each the very same memory as its own destination (`same`). True
// means groupApart's answer is true; false leaves the question to it.
// Differences of addresses are taken as signed 64-bit values (the addresses
// of one process lie far below 2^63), their signs gathered by movemask.
[[gnu::always_inline]] inline bool risingApart4(const FootL& s, const FootL& d, idx m, bool same) {
  static_assert(sizeof(void*) == 8, "64-bit pointer entries");
  const __m128i se = _mm_set1_epi64x(std::int64_t(s.in.ext)), de = _mm_set1_epi64x(std::int64_t(d.in.ext));
  auto pair = [&](const FootL& f, int k) {  // the objects m + 2k and m + 2k + 1
    const char* e = static_cast<const char*>(f.pp) + (m + 2 * k) * idx(sizeof(void*));
    return _mm_add_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e)), _mm_set1_epi64x(std::int64_t(f.off)));
  };
  auto signs = [](__m128i v) { return _mm_movemask_pd(_mm_castsi128_pd(v)); };
  const __m128i d0 = pair(d, 0), d1 = pair(d, 1), s0 = pair(s, 0), s1 = pair(s, 1);
  const __m128i d3 = _mm_unpackhi_epi64(d1, d1);
  // Each destination's end after the next one's start: not rising.
  if (signs(_mm_sub_epi64(_mm_sub_epi64(_mm_alignr_epi8(d1, d0, 8), d0), de)) |
      (signs(_mm_sub_epi64(_mm_sub_epi64(d3, d1), de)) & 1))
    return false;
  // A source meets the span [lo, hi) where it starts below hi and ends above lo.
  const __m128i lo = _mm_unpacklo_epi64(d0, d0), hi = _mm_add_epi64(d3, de);
  auto meets = [&](__m128i sp) {
    return signs(_mm_and_si128(_mm_sub_epi64(_mm_sub_epi64(lo, se), sp), _mm_sub_epi64(sp, hi)));
  };
  if (!(meets(s0) | meets(s1))) return true;
  return same && (signs(_mm_cmpeq_epi64(s0, d0)) & signs(_mm_cmpeq_epi64(s1, d1))) == 3;
}

// Whether the span s meets any of the K objects (K even) at m of the
// pointer-per-object operands fs, each f.in.ext bytes from its first: an
// object meets [lo, hi) where it starts below hi and ends above lo (the
// differences of addresses signed, as in risingApart4), two pointers a
// register, the signs of the lanes gathered (a sign set: that lane's object
// meets s).
template <int K, class... F>
[[gnu::always_inline]] inline __m128i meetsSigns(const Span& s, idx m, const F&... fs) {
  static_assert(sizeof(void*) == 8, "64-bit pointer entries");
  static_assert(K % 2 == 0, "objects in pairs");
  const __m128i hi = _mm_set1_epi64x(std::int64_t(s.hi));
  __m128i meets = _mm_setzero_si128();
  auto objects = [&](const FootL& f) {
    const __m128i below = _mm_set1_epi64x(std::int64_t(s.lo - std::uintptr_t(f.in.ext)));
    const __m128i off = _mm_set1_epi64x(std::int64_t(f.off));
    const char* e = static_cast<const char*>(f.pp) + m * idx(sizeof(void*));
    for (int k = 0; k < K; k += 2) {
      const __m128i p =
          _mm_add_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e + k * idx(sizeof(void*)))), off);
      meets = _mm_or_si128(meets, _mm_and_si128(_mm_sub_epi64(below, p), _mm_sub_epi64(p, hi)));
    }
  };
  (objects(fs), ...);
  return meets;
}
// The last of the n objects at m (n at least 1) that meets s, its index
// from m, or -1: two a step, an odd last one alone.
template <class... F>
idx lastMeeting(const Span& s, idx m, idx n, const F&... fs) {
  auto bitsAt = [&](idx k) { return _mm_movemask_pd(_mm_castsi128_pd(meetsSigns<2>(s, m + k, fs...))); };
  idx last = -1, k = 0;
  // Eight objects a test; where one meets, its pairs again.
  for (; k + 8 <= n; k += 8)
    if (_mm_movemask_pd(_mm_castsi128_pd(meetsSigns<8>(s, m + k, fs...))))
      for (idx j = k; j < k + 8; j += 2)
        if (const int bits = bitsAt(j)) last = j + (bits >> 1);
  for (; k + 2 <= n; k += 2)
    if (const int bits = bitsAt(k)) last = k + (bits >> 1);
  if (k < n) {
    auto apart = [&](const FootL& f) {
      const std::uintptr_t p = f.first(m + k);
      return !s.meets(Span{p, p + std::uintptr_t(f.in.ext)});
    };
    if (!(apart(fs) && ...)) last = k;
  }
  return last;
}

// risingApart4's test for the n objects at m (n even, at least 2), without
// branches: the destinations rising one after the other, and every source
// outside their span or every source the very same memory as its own.
[[gnu::always_inline]] inline bool risingApartN(const FootL& s, const FootL& d, idx m, idx n) {
  static_assert(sizeof(void*) == 8, "64-bit pointer entries");
  const __m128i se = _mm_set1_epi64x(std::int64_t(s.in.ext)), de = _mm_set1_epi64x(std::int64_t(d.in.ext));
  const __m128i so = _mm_set1_epi64x(std::int64_t(s.off)), dof = _mm_set1_epi64x(std::int64_t(d.off));
  const char* pd = static_cast<const char*>(d.pp) + m * idx(sizeof(void*));
  const char* ps = static_cast<const char*>(s.pp) + m * idx(sizeof(void*));
  auto pair = [](const char* e, __m128i o) {
    return _mm_add_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e)), o);
  };
  auto signs = [](__m128i v) { return _mm_movemask_pd(_mm_castsi128_pd(v)); };
  const __m128i first = pair(pd, dof), last = pair(pd + (n - 2) * idx(sizeof(void*)), dof);
  const __m128i lo = _mm_unpacklo_epi64(first, first), hi = _mm_add_epi64(_mm_unpackhi_epi64(last, last), de);
  const __m128i below = _mm_sub_epi64(lo, se);
  __m128i falling = _mm_setzero_si128(), meets = _mm_setzero_si128(), own = _mm_set1_epi64x(-1);
  __m128i prev = _mm_setzero_si128();  // (no destination before the first)
  for (idx k = 0; k < n; k += 2) {
    const __m128i dk = pair(pd + k * idx(sizeof(void*)), dof), sk = pair(ps + k * idx(sizeof(void*)), so);
    // Each destination's start less the end of the one before it.
    falling = _mm_or_si128(falling, _mm_sub_epi64(_mm_sub_epi64(dk, _mm_alignr_epi8(dk, prev, 8)), de));
    meets = _mm_or_si128(meets, _mm_and_si128(_mm_sub_epi64(below, sk), _mm_sub_epi64(sk, hi)));
    own = _mm_and_si128(own, _mm_cmpeq_epi64(sk, dk));
    prev = dk;
  }
  return signs(falling) == 0 && (signs(meets) == 0 || signs(own) == 3);
}

// The L objects at m: destination objects apart from one another; each
// destination apart from every other object's source and either apart from
// or the very same memory as its own (`same`: source and destination have
// one inner layout).
template <int L>
[[gnu::always_inline]] inline bool groupApart(const FootL& s, const FootL& d, idx m, bool same) {
  if constexpr (L == 4)
    if (risingApart4(s, d, m, same)) return true;
  std::uintptr_t sp[L], dp[L];
  #pragma GCC unroll 4
  for (int l = 0; l < L; ++l) sp[l] = s.first(m + l), dp[l] = d.first(m + l);
  const std::uintptr_t se = std::uintptr_t(s.in.ext), de = std::uintptr_t(d.in.ext);
  if constexpr (L != 4) {
    // The same arrangements, without branches (for two objects quicker than
    // in registers).
    bool rising = true;
    #pragma GCC unroll 4
    for (int l = 0; l + 1 < L; ++l) rising &= dp[l] + de <= dp[l + 1];
    if (rising) {
      const std::uintptr_t lo = dp[0], hi = dp[L - 1] + de;
      bool outside = true, own = same;
      #pragma GCC unroll 4
      for (int l = 0; l < L; ++l) {
        outside &= (sp[l] + se <= lo) | (sp[l] >= hi);
        own &= sp[l] == dp[l];
      }
      if (outside | own) return true;
    }
  }
  bool ok = true;
  #pragma GCC unroll 4
  for (int a = 0; a < L; ++a)
    #pragma GCC unroll 4
    for (int b = a + 1; b < L; ++b) ok = ok && (dp[a] + de <= dp[b] || dp[b] + de <= dp[a]);
  if (!ok) return false;
  std::uintptr_t slo = sp[0], shi = sp[0], dlo = dp[0], dhi = dp[0];
  #pragma GCC unroll 4
  for (int l = 1; l < L; ++l) {
    slo = sp[l] < slo ? sp[l] : slo, shi = sp[l] > shi ? sp[l] : shi;
    dlo = dp[l] < dlo ? dp[l] : dlo, dhi = dp[l] > dhi ? dp[l] : dhi;
  }
  if (dhi + de <= slo || shi + se <= dlo) return true;
  #pragma GCC unroll 4
  for (int a = 0; a < L; ++a)
    #pragma GCC unroll 4
    for (int b = 0; b < L; ++b) {
      const bool apart = dp[a] + de <= sp[b] || sp[b] + se <= dp[a];
      ok = ok && (apart || (a == b && same && dp[a] == sp[a]));
    }
  return ok;
}
// The same for a destination and two sources (its entries read once): true
// means the answer is true for both.
[[gnu::always_inline]] inline bool risingApart4(const FootL& s, bool sSame, const FootL& t, bool tSame,
                                                const FootL& d, idx m) {
  const __m128i de = _mm_set1_epi64x(std::int64_t(d.in.ext));
  auto pair = [&](const FootL& f, int k) {  // the objects m + 2k and m + 2k + 1
    const char* e = static_cast<const char*>(f.pp) + (m + 2 * k) * idx(sizeof(void*));
    return _mm_add_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e)), _mm_set1_epi64x(std::int64_t(f.off)));
  };
  auto signs = [](__m128i v) { return _mm_movemask_pd(_mm_castsi128_pd(v)); };
  const __m128i d0 = pair(d, 0), d1 = pair(d, 1);
  const __m128i d3 = _mm_unpackhi_epi64(d1, d1);
  if (signs(_mm_sub_epi64(_mm_sub_epi64(_mm_alignr_epi8(d1, d0, 8), d0), de)) |
      (signs(_mm_sub_epi64(_mm_sub_epi64(d3, d1), de)) & 1))
    return false;
  const __m128i lo = _mm_unpacklo_epi64(d0, d0), hi = _mm_add_epi64(d3, de);
  auto apart = [&](const FootL& f, bool same) {
    const __m128i se = _mm_set1_epi64x(std::int64_t(f.in.ext));
    const __m128i s0 = pair(f, 0), s1 = pair(f, 1);
    auto meets = [&](__m128i sp) {
      return signs(_mm_and_si128(_mm_sub_epi64(_mm_sub_epi64(lo, se), sp), _mm_sub_epi64(sp, hi)));
    };
    return !(meets(s0) | meets(s1)) || (same && (signs(_mm_cmpeq_epi64(s0, d0)) & signs(_mm_cmpeq_epi64(s1, d1))) == 3);
  };
  return apart(s, sSame) && apart(t, tSame);
}

// The same for two objects at m (double lanes): the destinations rising, and
// each source outside their span or (where `same` allows) each the very same
// memory as its own destination; also the further span x outside theirs.
[[gnu::always_inline]] inline bool risingApart2(const FootL& s, bool sSame, const FootL& t, bool tSame,
                                                const FootL& d, idx m, const Span& x) {
  auto pair = [&](const FootL& f) {
    const char* e = static_cast<const char*>(f.pp) + m * idx(sizeof(void*));
    return _mm_add_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e)), _mm_set1_epi64x(std::int64_t(f.off)));
  };
  auto signs = [](__m128i v) { return _mm_movemask_pd(_mm_castsi128_pd(v)); };
  const __m128i d01 = pair(d);
  const std::int64_t de = std::int64_t(d.in.ext), lo = _mm_cvtsi128_si64(d01), hi = _mm_extract_epi64(d01, 1) + de;
  if (hi - de - lo - de < 0 || (std::int64_t(x.lo) < hi && lo < std::int64_t(x.hi))) return false;
  const __m128i lov = _mm_set1_epi64x(lo), hiv = _mm_set1_epi64x(hi);
  auto apart = [&](const FootL& f, bool same) {
    const __m128i sp = pair(f);
    const int meets = signs(_mm_and_si128(_mm_sub_epi64(_mm_sub_epi64(lov, _mm_set1_epi64x(std::int64_t(f.in.ext))), sp),
                                          _mm_sub_epi64(sp, hiv)));
    return meets == 0 || (same && signs(_mm_cmpeq_epi64(sp, d01)) == 3);
  };
  return apart(s, sSame) & apart(t, tSame);
}

// A further output span against the L objects at m of an operand.
template <int L>
bool spanApart(const Span& x, const FootL& a, idx m) {
  bool ok = true;
  #pragma GCC unroll 4
  for (int l = 0; l < L; ++l) {
    const std::uintptr_t p = a.first(m + l);
    ok = ok && (x.hi <= p || p + std::uintptr_t(a.in.ext) <= x.lo);
  }
  return ok;
}

// ---- pointer per element: once per call ------------------------------------------------------
// The element planes of positions (r, c) of a listed operand (c <= r when
// lower), count objects.
template <int Max, class T, int R, int C>
Planes<Max> planesOf(const ListedMatP<T, R, C>& a, idx count, bool lower) {
  Planes<Max> p(std::uintptr_t((count - 1) * a.obj) + sizeof(T));
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < (lower ? r + 1 : C); ++c) p.add(a.e[r * C + c]);
  p.sort();
  return p;
}
template <int Max, class T, int N>
Planes<Max> planesOf(const ListedVecP<T, N>& a, idx count) {
  Planes<Max> p(std::uintptr_t((count - 1) * a.obj) + sizeof(T));
  for (int i = 0; i < N; ++i) p.add(a.e[i]);
  p.sort();
  return p;
}
// The same entries and object stride: the very same memory.
template <class A>
bool sameEntries(const A& s, const A& d) {
  if (s.obj != d.obj) return false;
  for (int k = 0; k < int(sizeof(s.e) / sizeof(s.e[0])); ++k)
    if (s.e[k] != d.e[k]) return false;
  return true;
}
// dst planes apart from one another and from the source planes, or the very
// same planes as a source whose planes are apart.
template <int Max, class A>
bool callApart(const A& s, const Planes<Max>& sp, const A& d, const Planes<Max>& dp) {
  if (!dp.disjoint() || d.obj < idx(sizeof(typename A::value_type))) return false;
  if (apart(sp, dp)) return true;
  return sameEntries(s, d) && sp.disjoint();
}
template <int Max>
bool spanApart(const Span& x, const Planes<Max>& p) {
  return apart(p, x.lo, x.hi);
}

// Objects a pointer-per-object group prefetches ahead of itself: far enough
// that objects scattered through main memory arrive before their group runs
// (16 left the lighter solves waiting on a third to a half of their reads).
constexpr idx kAhead = 48;
// Objects of the blocks whose groups one test lets go (vectorGroups, and the
// stepped blocks of vector and pair runs).
constexpr idx kBlock = 64;
static_assert(kBlock % 8 == 0, "blocks of whole steps of evenEntries");

// Whether a group road of `count` objects through the pointer-per-object
// operands with these footprints gives hints at all: where the objects take
// more than kHintBytes in all (frame/prefetch.h).
template <class... F>
bool hintsPay(idx count, const F&... foot) {
  return vlkm::hintsPay(count, (work(std::max<idx>(foot.in.ext, 0)) + ...));
}

// ---- where groups of N x N matrices may go -----------------------------------------------
// Destination objects apart from one another and from every other matrix's
// source, each apart from its own source or the very same memory, matrices
// whose elements lie apart, and a further plain output (`extra`: pivot
// arrays; FootPlain{} for none) apart from both. Standard and pointer-per-
// element operands answer once per call, pointer-per-object ones once per
// group; strided or mixed operands of other kinds take no groups.
//   Road<N, S, D> road(src, dst, count, extra);
//   road.any()       groups at all;   road.group(m)   the group at m;
//   road.ahead(src, dst, m)           the objects of a later group on their way into the caches
template <int N, class S, class D>
struct Road {
  Road(const S&, const D&, idx, const FootPlain&) {}
  bool any() const { return false; }
  bool group(idx) const { return false; }
  void ahead(const S&, const D&, idx) const {}
};
template <int N, class T, bool C>
struct Road<N, MatS<T, C>, MatS<T, C>> {
  bool ok;
  Road(const MatS<T, C>& src, const MatS<T, C>& dst, idx count, const FootPlain& extra) {
    const FootS s = footOf(src, N, N), d = footOf(dst, N, N);
    const Span p = extra.of(0, count);
    ok = s.in.apart && callApart(s, d, count) && spanApart(p, s, count) && spanApart(p, d, count);
  }
  bool any() const { return ok; }
  bool group(idx) const { return true; }
  void ahead(const MatS<T, C>&, const MatS<T, C>&, idx) const {}
};
template <int N, class T, bool C>
struct Road<N, MatL<T, C>, MatL<T, C>> {
  FootL s, d;
  FootPlain p;
  bool ok, same, hints;
  Road(const MatL<T, C>& src, const MatL<T, C>& dst, idx count, const FootPlain& extra)
      : s(footOf(src, N, N)), d(footOf(dst, N, N)), p(extra) {
    ok = s.in.apart && d.in.apart;
    same = s.in.same(d.in);
    hints = hintsPay(count, s, d);
  }
  bool any() const { return ok; }
  bool group(idx m) const {
    constexpr int L = tiles::kLanes<T>;
    const Span ps = p.of(m, L);
    return groupApart<L>(s, d, m, same) && spanApart<L>(ps, s, m) && spanApart<L>(ps, d, m);
  }
  void ahead(const MatL<T, C>& src, const MatL<T, C>& dst, idx m) const {
    if (!hints) return;
    tiles::prefetchGroup(src, m, s.in.ext);
    tiles::prefetchGroup(dst, m, d.in.ext);
  }
};
template <int N, class T>
struct Road<N, MatP<T>, MatP<T>> {
  bool ok;
  Road(const MatP<T>& src, const MatP<T>& dst, idx count, const FootPlain& extra) {
    MatS<T, true> ss, ds;  // objects stored whole: the standard operands they are
    if (steppedRows(src, N, N, ss) && steppedRows(dst, N, N, ds)) {
      ok = Road<N, MatS<T, true>, MatS<T, true>>(ss, ds, count, extra).any();
      return;
    }
    const auto ls = vlkm::listed<N, N>(src), ld = vlkm::listed<N, N>(dst);
    const auto sp = planesOf<N * N>(ls, count, false), dp = planesOf<N * N>(ld, count, false);
    const Span p = extra.of(0, count);
    ok = callApart(ls, sp, ld, dp) && spanApart(p, sp) && spanApart(p, dp);
  }
  bool any() const { return ok; }
  bool group(idx) const { return true; }
  void ahead(const MatP<T>&, const MatP<T>&, idx) const {}
};

// The operands a group road moves tiles through (tiles::groupOf): pointer-
// per-element operands whose entries step evenly as a standard operand
// (objects stored whole) as that operand's rows, every other operand as
// listed (frame/listed.h; with Dense, dense element planes known as such when
// compiled). f(tileSrc, tileDst) runs the road.
template <int N, bool Dense = false, class S, class D, class F>
auto withTiles(const S& src, const D& dst, F&& f) {
  if constexpr (std::is_same_v<S, D> && std::is_same_v<S, MatP<typename S::value_type>>) {
    MatS<typename S::value_type, true> ss, ds;
    if (steppedRows(src, N, N, ss) && steppedRows(dst, N, N, ds)) return f(ss, ds);
  }
  if constexpr (Dense && std::is_same_v<S, MatP<typename S::value_type>>) {
    const auto ls = vlkm::listed<N, N>(src);
    const auto ld = vlkm::listed<N, N>(dst);
    constexpr idx es = idx(sizeof(typename S::value_type));
    if (ls.obj == es && ld.obj == es)
      return f(tiles::DensePlanes<std::decay_t<decltype(ls)>>{ls}, tiles::DensePlanes<std::decay_t<decltype(ld)>>{ld});
    return f(ls, ld);
  } else {
    return f(vlkm::listed<N, N>(src), vlkm::listed<N, N>(dst));
  }
}

// ---- where groups of vectors may go --------------------------------------------------------

// The same for N-element vector operands b (sources) and d (results): standard
// and pointer-per-object operands with contiguous elements, and pointer-per-
// element ones; every other kind takes no groups.
//   VecRoad<N, B, D> road(b, d, count);   road.any(), road.group(m) as above;
//   VecRoad<N, B, D>::possible            false for kinds that never take one
template <int N, class B, class D>
struct VecRoad {
  static constexpr bool possible = false;
  VecRoad(const B&, const D&, idx) {}
  bool any() const { return false; }
  bool group(idx) const { return false; }
};
template <int N, class T>
struct VecRoad<N, VecS<T, true>, VecS<T, true>> {
  static constexpr bool possible = true;
  bool ok;
  VecRoad(const VecS<T, true>& b, const VecS<T, true>& d, idx count)
      : ok(callApart(footOf(b, 1, N), footOf(d, 1, N), count)) {}
  bool any() const { return ok; }
  bool group(idx) const { return true; }
};
template <int N, class T>
struct VecRoad<N, VecL<T, true>, VecL<T, true>> {
  static constexpr bool possible = true;
  FootL s, d;
  bool hints;
  VecRoad(const VecL<T, true>& b, const VecL<T, true>& dst, idx count)
      : s(footOf(b, 1, N)), d(footOf(dst, 1, N)), hints(hintsPay(count, s, d)) {}
  bool any() const { return true; }
  bool group(idx m) const { return groupApart<tiles::kLanes<T>>(s, d, m, true); }
  // Whether every group of the n objects at m may go (a sufficient test;
  // destinations that do not follow one another fail it at once).
  bool block(idx m, idx n) const { return followOn(d.pp, m, n, d.in.ext) && risingApartN(s, d, m, n); }
  // The same where both lists' entries step evenly over the n objects: the
  // standard arrays they address (the same bytes), into bs and ds, where the
  // destinations' step is at least a destination's bytes and every source lies
  // outside the destinations' span or is the very same memory as its own.
  bool steppedBlock(idx m, idx n, VecS<T, true>& bs, VecS<T, true>& ds) const {
    SteppedRun rs, rd;
    if (!steppedRun(d, m, n, rd) || rd.step < std::uintptr_t(d.in.ext) || !steppedRun(s, m, n, rs)) return false;
    if (!runsApart(rs, rd, true)) return false;
    bs = VecS<T, true>{reinterpret_cast<char*>(rs.first), idx(rs.step), {}};
    ds = VecS<T, true>{reinterpret_cast<char*>(rd.first), idx(rd.step), {}};
    return true;
  }
  void ahead(const VecL<T, true>& b, const VecL<T, true>& dst, idx m) const {
    if (!hints) return;
    tiles::prefetchGroup(b, m, s.in.ext);
    tiles::prefetchGroup(dst, m, d.in.ext);
  }
};
template <int N, class T>
struct VecRoad<N, VecP<T>, VecP<T>> {
  static constexpr bool possible = true;
  bool ok;
  VecRoad(const VecP<T>& b, const VecP<T>& d, idx count) {
    VecS<T, true> bs, ds;  // vectors stored whole: the standard operands they are
    if (steppedVec(b, N, bs) && steppedVec(d, N, ds)) {
      ok = VecRoad<N, VecS<T, true>, VecS<T, true>>(bs, ds, count).any();
      return;
    }
    const auto lb = vlkm::listed<N>(b), ld = vlkm::listed<N>(d);
    ok = callApart(lb, planesOf<N>(lb, count), ld, planesOf<N>(ld, count));
  }
  bool any() const { return ok; }
  bool group(idx) const { return true; }
};

// The operands the vector groups move tiles through, as withTiles does.
template <int N, class B, class D, class F>
auto withVecTiles(const B& b, const D& d, F&& f) {
  if constexpr (std::is_same_v<B, D> && std::is_same_v<B, VecP<typename B::value_type>>) {
    VecS<typename B::value_type, true> bs, ds;
    if (steppedVec(b, N, bs) && steppedVec(d, N, ds)) return f(bs, ds);
  }
  return f(vlkm::listed<N>(b), vlkm::listed<N>(d));
}

// The groups of vectorGroups from 0 on, kBlock objects at a time while the
// road's block test lets a whole block go; returns the first vector not done.
template <int N, class T, class R, class B, class D, class GB, class GD, class Lanes>
[[gnu::noinline]] idx blockGroups(const R& road, const B& b, const D& d, const GB& gb, const GD& gd, idx count,
                                  const Lanes& lanes) {
  constexpr int L = tiles::kLanes<T>;
  using V = tiles::Reg<T>;
  idx m = 0;
  while (m + kBlock <= count) {
    // Entries that step evenly: the block's groups from one base per operand.
    VecS<T, true> bs, ds;
    if (road.steppedBlock(m, kBlock, bs, ds)) {
      for (idx j = 0; j < kBlock; j += L) {
        V x[1][N], y[1][N];
        tiles::groupOf(bs, j).template load<1, N, false>(x);
        lanes(x[0], y[0]);
        tiles::groupOf(ds, j).template store<1, N, false>(y);
      }
      m += kBlock;
      continue;
    }
    if (!road.block(m, kBlock)) break;
    for (const idx end = m + kBlock; m < end; m += L) {
      if (m + kAhead + L <= count) road.ahead(b, d, m + kAhead);
      V x[1][N], y[1][N];
      tiles::groupOf(gb, m).template load<1, N, false>(x);
      lanes(x[0], y[0]);
      tiles::groupOf(gd, m).template store<1, N, false>(y);
    }
  }
  return m;
}

// A run of `count` vectors, L = kLanes<T> at a time where the road lets a
// group go: `lanes(x, y)` takes the group's sources (element i of vector m + l
// in lane l of x[i]) to its results (the same way in y); `alone(from, to)`
// does vectors from .. to-1 one after the other, for every vector no group
// takes, in order. Memory ends as one vector after the other leaves it where
// `lanes` gives each lane the bits of its vector alone. False, with nothing
// done, where the road can take no group (fewer than L vectors, or operands
// that overlap as the road does not allow).
// BlocksOnly: the vectors after the blocks all alone (false where no block
// went).
template <int N, class T, bool Blocks = false, bool BlocksOnly = false, class B, class D, class Lanes, class Alone>
[[gnu::always_inline]] inline bool vectorGroups(const B& b, const D& d, idx count, const Lanes& lanes,
                                                const Alone& alone) {
  constexpr int L = tiles::kLanes<T>;
  using V = tiles::Reg<T>;
  if constexpr (!VecRoad<N, B, D>::possible) {
    return false;
  } else {
    const VecRoad<N, B, D> road(b, d, count);
    if (!road.any() || count < L) return false;
    idx q = 0;  // the first vector not yet done
    withVecTiles<N>(b, d, [&](const auto& gb, const auto& gd) {
      if constexpr (Blocks && perObjectVec<D>) {
        // (Blocks: pointer-per-object groups, kBlock objects under one test
        // while the tests pass, then group by group.)
        q = blockGroups<N, T>(road, b, d, gb, gd, count, lanes);
      }
      if constexpr (BlocksOnly) return;
      for (idx m = Blocks ? q : 0; m + L <= count; m += L) {
        if constexpr (perObjectVec<D>)
          if (m + kAhead + L <= count) road.ahead(b, d, m + kAhead);
        if (!road.group(m)) continue;
        if (q < m) alone(q, m);
        V x[1][N], y[1][N];
        tiles::groupOf(gb, m).template load<1, N, false>(x);
        lanes(x[0], y[0]);
        tiles::groupOf(gd, m).template store<1, N, false>(y);
        q = m + L;
      }
    });
    if constexpr (BlocksOnly)
      if (q == 0) return false;
    if (q < count) alone(q, count);
    return true;
  }
}

// Vectors from 0 on, L at a time while the road lets a group go and
// `group(gb, gd, m)` takes the group at m (the tiles as withVecTiles gives
// them; false: it declines, nothing written); returns the first vector not
// done.
template <int N, class T, class B, class D, class Group>
[[gnu::always_inline]] inline idx vectorGroupsUntil(const B& b, const D& d, idx count, const Group& group) {
  constexpr int L = tiles::kLanes<T>;
  if constexpr (!VecRoad<N, B, D>::possible) {
    return 0;
  } else {
    if (count < L) return 0;
    const VecRoad<N, B, D> road(b, d, count);
    if (!road.any()) return 0;
    idx q = 0;
    withVecTiles<N>(b, d, [&](const auto& gb, const auto& gd) {
      for (; q + L <= count; q += L)
        if (!road.group(q) || !group(gb, gd, q)) break;
    });
    return q;
  }
}

// vectorGroups for kernels that read some bytes (s, t: one factor, its
// pivots) once, before the first group: groups while the road lets them go
// and no solution meets those bytes (the one-by-one order would read them
// again after such a solution), then the rest alone, one after the other.
// Standard and pointer-per-element solutions are tested once, pointer-per-
// object ones group by group. False, with nothing done, where no group goes.
template <int N, class T, class B, class D, class Lanes, class Alone>
[[gnu::always_inline]] inline bool vectorGroupsOnce(const B& b, const D& d, idx count, const Span& s, const Span& t,
                                                    const Lanes& lanes, const Alone& alone) {
  using V = tiles::Reg<T>;
  constexpr bool perObject = perObjectVec<D>;
  idx ext = 0;  // bytes of a solution
  if constexpr (perObject) ext = footOf(d, 1, N).in.ext;
  else if (!vectorsApart<N>(d, count, s, t)) return false;
  const idx q = vectorGroupsUntil<N, T>(b, d, count, [&](const auto& gb, const auto& gd, idx m) {
    if constexpr (perObject) {
      const Span h = hullOfFirst<tiles::kLanes<T>>([&](int l) { return at(d.addr(m + l, 0)); }, ext);
      if (h.meets(s) || h.meets(t)) return false;
    }
    V x[1][N], y[1][N];
    tiles::groupOf(gb, m).template load<1, N, false>(x);
    lanes(x[0], y[0]);
    tiles::groupOf(gd, m).template store<1, N, false>(y);
    return true;
  });
  if (q == 0) return false;
  if (q < count) alone(q, count);
  return true;
}

// ---- where groups of factor and vector pairs may go ------------------------------------------
// Object m: an N x N factor fac (its lower triangle read, or with Lower
// false all of it), a vector b and a result d. A group reads its factors and
// vectors whole before it writes: the results apart from one another, from
// every factor of the group, and from every other object's vector (each
// either apart from its own or the very same memory), as VecRoad says for b
// and d.
//   PairRoad<N, F, B, D, Lower> road(fac, b, d, count);   as VecRoad
template <int N, class F, class B, class D, bool Lower = true>
struct PairRoad {
  static constexpr bool possible = false;
  PairRoad(const F&, const B&, const D&, idx) {}
  bool any() const { return false; }
  bool group(idx) const { return false; }
};
template <int N, class T, bool Lower>
struct PairRoad<N, MatS<T, true>, VecS<T, true>, VecS<T, true>, Lower> {
  static constexpr bool possible = true;
  bool ok;
  PairRoad(const MatS<T, true>& fac, const VecS<T, true>& b, const VecS<T, true>& d, idx count) {
    const FootS fd = footOf(d, 1, N);
    ok = callApart(footOf(b, 1, N), fd, count) && !fd.all(count).meets(footOf(fac, N, N).all(count));
  }
  bool any() const { return ok; }
  bool group(idx) const { return true; }
};
template <int N, class T, bool Lower>
struct PairRoad<N, MatL<T, true>, VecL<T, true>, VecL<T, true>, Lower> {
  static constexpr bool possible = true;
  FootL f, s, d;
  bool hints;
  PairRoad(const MatL<T, true>& fac, const VecL<T, true>& b, const VecL<T, true>& dst, idx count)
      : f(footOf(fac, N, N)), s(footOf(b, 1, N)), d(footOf(dst, 1, N)), hints(hintsPay(count, f, s, d)) {}
  bool any() const { return true; }
  // Four objects: the common arrangements in line (the destinations'
  // entries read once), the rest out of line.
  [[gnu::always_inline]] bool group(idx m) const {
    constexpr int L = tiles::kLanes<T>;
    if constexpr (L == 4) return risingApart4(s, true, f, false, d, m) || apartOtherwise(m);
    else return groupApart<L>(s, d, m, true) && groupApart<L>(f, d, m, false);
  }
  // The same for double lanes, with a further span (the pivots a group
  // reads) apart from the group's destinations.
  [[gnu::always_inline]] bool group(idx m, const Span& x) const {
    static_assert(tiles::kLanes<T> == 2, "double lanes");
    return risingApart2(s, true, f, false, d, m, x) ||
           (apartOtherwise(m) && !x.meets(hullOfFirst<2>([&](int l) { return d.first(m + l); }, d.in.ext)));
  }
  [[gnu::noinline]] bool apartOtherwise(idx m) const {
    constexpr int L = tiles::kLanes<T>;
    return groupApart<L>(s, d, m, true) && groupApart<L>(f, d, m, false);
  }
  // VecRoad's stepped block for pairs: the factors', vectors' and results'
  // entries all step evenly over the n pairs at m, the factors' span apart
  // from the results' too; into the standard operands fs, bs and ds.
  bool steppedBlock(idx m, idx n, MatS<T, true>& fs, VecS<T, true>& bs, VecS<T, true>& ds) const {
    SteppedRun rf, rs, rd;
    if (!steppedRun(d, m, n, rd) || rd.step < std::uintptr_t(d.in.ext) || !steppedRun(s, m, n, rs) ||
        !steppedRun(f, m, n, rf))
      return false;
    if (rf.span.meets(rd.span) || !runsApart(rs, rd, true)) return false;
    fs = MatS<T, true>{reinterpret_cast<char*>(rf.first), idx(rf.step), f.in.row, {}};
    bs = VecS<T, true>{reinterpret_cast<char*>(rs.first), idx(rs.step), {}};
    ds = VecS<T, true>{reinterpret_cast<char*>(rd.first), idx(rd.step), {}};
    return true;
  }
  void ahead(const MatL<T, true>& fac, const VecL<T, true>& b, const VecL<T, true>& dst, idx m) const {
    if (!hints) return;
    tiles::prefetchGroup(fac, m, f.in.ext);
    tiles::prefetchGroup(b, m, s.in.ext);
    tiles::prefetchGroup(dst, m, d.in.ext);
  }
};
template <int N, class T, bool Lower>
struct PairRoad<N, MatP<T>, VecP<T>, VecP<T>, Lower> {
  static constexpr bool possible = true;
  bool ok;
  PairRoad(const MatP<T>& fac, const VecP<T>& b, const VecP<T>& d, idx count) {
    MatS<T, true> fs;  // objects stored whole: the standard operands they are
    VecS<T, true> bs, ds;
    if (steppedRows(fac, N, N, fs) && steppedVec(b, N, bs) && steppedVec(d, N, ds)) {
      ok = PairRoad<N, MatS<T, true>, VecS<T, true>, VecS<T, true>, Lower>(fs, bs, ds, count).any();
      return;
    }
    const auto lf = vlkm::listed<N, N>(fac);
    const auto lb = vlkm::listed<N>(b), ld = vlkm::listed<N>(d);
    const auto dp = planesOf<N>(ld, count);
    ok = callApart(lb, planesOf<N>(lb, count), ld, dp) && apart(planesOf<N * N>(lf, count, Lower), dp);
  }
  bool any() const { return ok; }
  bool group(idx) const { return true; }
};

// The operands the pair groups move tiles through, as withTiles does (with
// Dense, dense element planes known as such when compiled).
template <int N, bool Dense = true, class F, class B, class D, class Fn>
auto withPairTiles(const F& fac, const B& b, const D& d, Fn&& fn) {
  using T = typename B::value_type;
  if constexpr (std::is_same_v<F, MatP<T>>) {
    MatS<T, true> fs;
    VecS<T, true> bs, ds;
    if (steppedRows(fac, N, N, fs) && steppedVec(b, N, bs) && steppedVec(d, N, ds)) return fn(fs, bs, ds);
  }
  const auto lf = vlkm::listed<N, N>(fac);
  const auto lb = vlkm::listed<N>(b), ld = vlkm::listed<N>(d);
  if constexpr (Dense && std::is_same_v<F, MatP<T>>) {
    constexpr idx es = idx(sizeof(T));
    if (lf.obj == es && lb.obj == es && ld.obj == es)
      return fn(tiles::DensePlanes<std::decay_t<decltype(lf)>>{lf}, tiles::DensePlanes<std::decay_t<decltype(lb)>>{lb},
                tiles::DensePlanes<std::decay_t<decltype(ld)>>{ld});
  }
  return fn(lf, lb, ld);
}

// Pointer-per-object pairs from 0 on, kBlock at a time while the road's
// stepped block takes them and `apart(ds)` holds (further outputs apart from
// the block's results ds): group j of the block, pair m = its first pair, by
// `group(fs, bs, ds, j, m)` from one base per operand (false: it declines,
// nothing written), up to the first group that declines; returns the first
// pair not done.
template <class T, class R, class Apart, class Group>
[[gnu::noinline]] idx steppedPairBlocks(const R& road, idx count, const Apart& apart, const Group& group) {
  constexpr int L = tiles::kLanes<T>;
  idx m = 0;
  for (; m + kBlock <= count; m += kBlock) {
    MatS<T, true> fs;
    VecS<T, true> bs, ds;
    if (!road.steppedBlock(m, kBlock, fs, bs, ds) || !apart(ds)) break;
    for (idx j = 0; j < kBlock; j += L)
      if (!group(fs, bs, ds, j, m + j)) return m + j;
  }
  return m;
}

// A run of `count` pairs, L = kLanes<T> at a time where the road lets a group
// go and the group's results (pointer per element: factors) hold no NaN:
// `lanes(f, x, y)` takes the group's
// factors (element (r, c), c <= r, of factor m + l in lane l of f[r][c]) and
// vectors (as vectorGroups has them) to its results, every element of f and
// every value it forms reaching a result through operations that pass a NaN
// on (so a group without a NaN result met none); `alone(from, to)` does
// pairs from .. to-1 one after the other, for every pair no group takes, in
// order. False, with nothing done, where the road can take no group.
// With Read, `lanes(g, x, y)` reads the factors itself from the group's tile g
// (g.template ld<N>(r, c): element (r, c) of every lane's factor) where it
// uses them, and returns false where an element it read holds a NaN: its
// results are then dropped and its pairs left to `alone`. (Orders 5 and 6 of
// those keep the stride test of pointer-per-element tiles: without it their
// loads moved ahead of their use, and ran slower.)
template <int N, class T, bool Read = false, class F, class B, class D, class Lanes, class Alone>
[[gnu::always_inline]] inline bool pairGroups(const F& fac, const B& b, const D& d, idx count, const Lanes& lanes,
                                              const Alone& alone) {
  constexpr int L = tiles::kLanes<T>;
  using V = tiles::Reg<T>;
  if constexpr (!PairRoad<N, F, B, D>::possible) {
    return false;
  } else {
    const PairRoad<N, F, B, D> road(fac, b, d, count);
    if (!road.any() || count < L) return false;
    idx q = 0;  // the first pair not yet done
    // (Pointer-per-object pairs: first the blocks whose entries step evenly,
    // up to the first group whose results hold a NaN.)
    constexpr bool blocks = perObjectVec<D> && !Read;
    if constexpr (blocks)
      q = steppedPairBlocks<T>(
          road, count, [](const auto&) { return true; },
          [&](const auto& fs, const auto& bs, const auto& ds, idx j, idx) __attribute__((always_inline)) {
            V f[N][N], x[1][N], y[1][N];
            tiles::groupOf(fs, j).template load<N, N, true>(f);
            tiles::groupOf(bs, j).template load<1, N, false>(x);
            lanes(f, x[0], y[0]);
            if (tiles::nanLanes(y)) return false;
            tiles::groupOf(ds, j).template store<1, N, false>(y);
            return true;
          });
    withPairTiles<N, !(Read && N >= 5)>(fac, b, d, [&](const auto& gf, const auto& gb, const auto& gd) {
      for (idx m = blocks ? q : 0; m + L <= count; m += L) {
        if constexpr (perObjectVec<D>)
          if (m + kAhead + L <= count) road.ahead(fac, b, d, m + kAhead);
        if (!road.group(m)) continue;
        if (q < m) alone(q, m);
        q = m;
        V x[1][N], y[1][N];
        if constexpr (Read) {
          tiles::groupOf(gb, m).template load<1, N, false>(x);
          if (!lanes(tiles::groupOf(gf, m), x[0], y[0])) continue;
        } else {
          // (Pointer-per-element factors are tested before their lanes run:
          // the float ones of order 6 ran slower with their results tested.)
          constexpr bool factorFirst = std::is_same_v<F, MatP<T>>;
          V f[N][N];
          tiles::groupOf(gf, m).template load<N, N, true>(f);
          if (factorFirst && tiles::nanLanes<true>(f)) continue;
          tiles::groupOf(gb, m).template load<1, N, false>(x);
          lanes(f, x[0], y[0]);
          if (!factorFirst && tiles::nanLanes(y)) continue;
        }
        tiles::groupOf(gd, m).template store<1, N, false>(y);
        q = m + L;
      }
    });
    if (q < count) alone(q, count);
    return true;
  }
}

// Pairs from 0 on, L at a time while the road lets a group go and
// `group(gf, gb, gd, m)` takes the group at m (the tiles as withPairTiles
// gives them; false: it declines, nothing written); returns the first pair
// not done. Lower: the group reads its factors' lower triangles only.
template <int N, class T, bool Lower, class F, class B, class D, class Group>
[[gnu::always_inline]] inline idx pairGroupsUntil(const F& fac, const B& b, const D& d, idx count, const Group& group) {
  constexpr int L = tiles::kLanes<T>;
  if constexpr (!PairRoad<N, F, B, D, Lower>::possible) {
    return 0;
  } else {
    if (count < L) return 0;
    const PairRoad<N, F, B, D, Lower> road(fac, b, d, count);
    if (!road.any()) return 0;
    idx q = 0;
    withPairTiles<N>(fac, b, d, [&](const auto& gf, const auto& gb, const auto& gd) {
      for (; q + L <= count; q += L)
        if (!road.group(q) || !group(gf, gb, gd, q)) break;
    });
    return q;
  }
}

// An order known when the kernel is compiled: the general kernels take their
// order as `idx` or as this, and run the very same steps either way.
template <int N>
using Fixed = std::integral_constant<idx, N>;

// Whether the R x C elements of matrix m of an accessor, or the N elements of
// vector m, hold no NaN. Only where a kernel's inputs hold none do its
// results leave no room for the choice of which NaN an operation keeps: every
// NaN it makes is then the default one (no step of these kernels changes a
// sign but the magnitudes of their pivot searches).
template <int R, int C, class A>
bool orderedMat(const A& a, idx m) {
  bool ok = true;
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < C; ++c) ok = ok && !std::isnan(a.ld(m, r, c));
  return ok;
}
template <int N, class A>
bool orderedLower(const A& a, idx m) {  // the lower triangle only
  bool ok = true;
  for (int r = 0; r < N; ++r)
    for (int c = 0; c <= r; ++c) ok = ok && !std::isnan(a.ld(m, r, c));
  return ok;
}
template <int N, class A>
bool orderedVec(const A& a, idx m) {
  bool ok = true;
  for (int i = 0; i < N; ++i) ok = ok && !std::isnan(a.ld(m, i));
  return ok;
}

}  // namespace roads
}  // namespace vlkm
