// Tiles: element (r, c) of L consecutive objects of an array side by side in
// one SSE register (four floats or two doubles, object m + l in lane l), moved
// between an operand and registers with moves that stay inside the operand: a
// row is read and written in pieces of at most its own length, a dense
// element plane L elements at a time, anything else element by element.
//
//   auto g = groupOf(accessor, m);     // the L objects at m (see below)
//   g.template load<R, C, Lower>(x);   // x: Reg<T>[R][C]; Lower: only c <= r
//   g.template store<R, C, Lower>(x);
//
// Registers are raw __m128 / __m128d, so that either lane type of the solvers
// wraps them. The moves of one group touch every element once; a store of a
// group interleaves its objects (callers take a group road only where the
// group's destination objects are apart from one another).
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/access.h"
#include "frame/listed.h"
#include "frame/prefetch.h"

namespace vlkm {
namespace tiles {

typedef float F4 __attribute__((vector_size(16)));
typedef double D2 __attribute__((vector_size(16)));
template <class T>
using Reg = std::conditional_t<sizeof(T) == 4, F4, D2>;
template <class T>
constexpr int kLanes = int(16 / sizeof(T));

// ---- lane operations beyond + - * / (comparisons give all-ones lanes) ---------------
template <class T>
inline Reg<T> splat(T x) {
  if constexpr (sizeof(T) == 4) return _mm_set1_ps(x);
  else return _mm_set1_pd(x);
}
inline __m128 absOf(__m128 x) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), x); }
inline __m128d absOf(__m128d x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }
inline __m128 greater(__m128 a, __m128 b) { return _mm_cmpgt_ps(a, b); }
inline __m128d greater(__m128d a, __m128d b) { return _mm_cmpgt_pd(a, b); }
inline __m128 less(__m128 a, __m128 b) { return _mm_cmplt_ps(a, b); }
inline __m128d less(__m128d a, __m128d b) { return _mm_cmplt_pd(a, b); }
inline __m128 lessEq(__m128 a, __m128 b) { return _mm_cmple_ps(a, b); }
inline __m128d lessEq(__m128d a, __m128d b) { return _mm_cmple_pd(a, b); }
inline __m128 equal(__m128 a, __m128 b) { return _mm_cmpeq_ps(a, b); }
inline __m128d equal(__m128d a, __m128d b) { return _mm_cmpeq_pd(a, b); }
inline __m128 unordered(__m128 a, __m128 b) { return _mm_cmpunord_ps(a, b); }
inline __m128d unordered(__m128d a, __m128d b) { return _mm_cmpunord_pd(a, b); }
inline __m128 either(__m128 a, __m128 b) { return _mm_or_ps(a, b); }
inline __m128d either(__m128d a, __m128d b) { return _mm_or_pd(a, b); }
// m ? x : y lane by lane.
inline __m128 select(__m128 m, __m128 x, __m128 y) { return _mm_blendv_ps(y, x, m); }
inline __m128d select(__m128d m, __m128d x, __m128d y) { return _mm_blendv_pd(y, x, m); }
inline unsigned bitsOf(__m128 m) { return unsigned(_mm_movemask_ps(m)); }
inline unsigned bitsOf(__m128d m) { return unsigned(_mm_movemask_pd(m)); }
// Lane l of a register.
inline float laneOf(__m128 v, int l) {
  alignas(16) float t[4];
  _mm_store_ps(t, v);
  return t[l];
}
inline double laneOf(__m128d v, int l) { return l == 0 ? _mm_cvtsd_f64(v) : _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

// Lanes of a tile holding a NaN: inputs that lane roads leave to the
// one-object kernels, whose choice between the payloads of two NaN operands
// depends on how each operation was compiled.
template <bool Lower = false, class V, int R, int C>
inline unsigned nanLanes(const V (&x)[R][C]) {
  V u = unordered(x[0][0], x[0][0]);
  #pragma GCC unroll 8
  for (int r = 0; r < R; ++r)
    #pragma GCC unroll 8
    for (int c = 0; c < (Lower ? (r + 1 < C ? r + 1 : C) : C); ++c) u = either(u, unordered(x[r][c], x[r][c]));
  return bitsOf(u);
}

// ---- pieces of a row ---------------------------------------------------------------
// K consecutive elements (float: 1 to 4, double: 1 or 2) into the low lanes
// of a register (the others zero), and back.
template <int K>
inline __m128 rowF(const char* p) {
  if constexpr (K == 4) {
    return _mm_loadu_ps(reinterpret_cast<const float*>(p));
  } else if constexpr (K == 1) {
    return _mm_set_ss(vlkm::load<float>(p));
  } else {
    // The pair as one integer (see the element-wise lanes' load2).
    const __m128 lo = _mm_castsi128_ps(_mm_cvtsi64_si128(vlkm::load<long long>(p)));
    if constexpr (K == 2) return lo;
    else return _mm_insert_ps(lo, _mm_set_ss(vlkm::load<float>(p + 8)), 0x20);
  }
}
template <int K>
inline void putF(char* p, __m128 v) {
  if constexpr (K == 4) {
    _mm_storeu_ps(reinterpret_cast<float*>(p), v);
  } else if constexpr (K == 1) {
    vlkm::store<float>(p, _mm_cvtss_f32(v));
  } else {
    vlkm::store<long long>(p, _mm_cvtsi128_si64(_mm_castps_si128(v)));
    if constexpr (K == 3) vlkm::store<float>(p + 8, _mm_cvtss_f32(_mm_movehl_ps(v, v)));
  }
}
template <int K>
inline __m128d rowD(const char* p) {
  if constexpr (K == 2) return _mm_loadu_pd(reinterpret_cast<const double*>(p));
  else return _mm_set_sd(vlkm::load<double>(p));
}
template <int K>
inline void putD(char* p, __m128d v) {
  if constexpr (K == 2) _mm_storeu_pd(reinterpret_cast<double*>(p), v);
  else vlkm::store<double>(p, _mm_cvtsd_f64(v));
}

// Four registers, one per object, to four registers, one per element (and back:
// the same transpose).
inline void transpose4(__m128& a, __m128& b, __m128& c, __m128& d) {
  const __m128 t0 = _mm_unpacklo_ps(a, b), t1 = _mm_unpacklo_ps(c, d);
  const __m128 t2 = _mm_unpackhi_ps(a, b), t3 = _mm_unpackhi_ps(c, d);
  a = _mm_movelh_ps(t0, t1);
  b = _mm_movehl_ps(t1, t0);
  c = _mm_movelh_ps(t2, t3);
  d = _mm_movehl_ps(t3, t2);
}

// Columns [C0, C0 + K) of row r have K elements in a tile of C columns,
// fewer under the diagonal-inclusive lower-triangle rule.
template <int C, bool Lower>
constexpr int rowLength(int r) {
  return Lower ? (r + 1 < C ? r + 1 : C) : C;
}

// One element of each of the L objects, at(l) its address, into a register.
template <class T, class At>
[[gnu::always_inline]] inline Reg<T> lanesAt(const At& at) {
  if constexpr (sizeof(T) == 4)
    return _mm_setr_ps(vlkm::load<float>(at(0)), vlkm::load<float>(at(1)), vlkm::load<float>(at(2)),
                       vlkm::load<float>(at(3)));
  else
    return _mm_setr_pd(vlkm::load<double>(at(0)), vlkm::load<double>(at(1)));
}

// Four float 3-vectors one after the other (48 bytes from p) as their element
// vectors, and back: the same bytes in three whole moves.
inline void packed3In(const char* p, Reg<float> (&x)[3]) {
  const __m128 a = _mm_loadu_ps(reinterpret_cast<const float*>(p));       // x0 y0 z0 x1
  const __m128 b = _mm_loadu_ps(reinterpret_cast<const float*>(p + 16));  // y1 z1 x2 y2
  const __m128 c = _mm_loadu_ps(reinterpret_cast<const float*>(p + 32));  // z2 x3 y3 z3
  x[0] = _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
  x[1] = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)),
                        _MM_SHUFFLE(2, 0, 2, 0));
  x[2] = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)),
                        _MM_SHUFFLE(2, 0, 2, 0));
}
inline void packed3Out(char* p, const Reg<float> (&x)[3]) {
  const __m128 a = _mm_shuffle_ps(_mm_unpacklo_ps(x[0], x[1]), _mm_shuffle_ps(x[2], x[0], _MM_SHUFFLE(1, 1, 0, 0)),
                                  _MM_SHUFFLE(2, 0, 1, 0));
  const __m128 b = _mm_shuffle_ps(_mm_shuffle_ps(x[1], x[2], _MM_SHUFFLE(1, 1, 1, 1)),
                                  _mm_shuffle_ps(x[0], x[1], _MM_SHUFFLE(2, 2, 2, 2)), _MM_SHUFFLE(2, 0, 2, 0));
  const __m128 c = _mm_shuffle_ps(_mm_shuffle_ps(x[2], x[0], _MM_SHUFFLE(3, 3, 2, 2)),
                                  _mm_shuffle_ps(x[1], x[2], _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
  _mm_storeu_ps(reinterpret_cast<float*>(p), a);
  _mm_storeu_ps(reinterpret_cast<float*>(p + 16), b);
  _mm_storeu_ps(reinterpret_cast<float*>(p + 32), c);
}

// ---- contiguous rows: one base pointer per object ----------------------------------
template <class T>
struct Rows {
  static constexpr int L = kLanes<T>;
  char* o[L];
  idx row;

  // Float 3-vectors (one-row tiles) of the group one after the other.
  template <int R, int C, bool Lower>
  static constexpr bool mayPack3 = L == 4 && R == 1 && C == 3 && !Lower;
  bool packed3() const {
    constexpr idx v = 3 * idx(sizeof(float));
    return o[1] - o[0] == v && o[2] - o[1] == v && o[3] - o[2] == v;
  }

  template <int R, int C, bool Lower>
  [[gnu::always_inline]] inline void load(Reg<T> (&x)[R][C]) const {
    if constexpr (mayPack3<R, C, Lower>) {
      if (packed3()) {
        packed3In(o[0], x[0]);
        return;
      }
    }
    #pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
      const int n = rowLength<C, Lower>(r);
      if constexpr (L == 4) {
        #pragma GCC unroll 4
        for (int b = 0; b < (C + 3) / 4; ++b) {
          const int k = n - 4 * b;
          if (k <= 0) break;
          __m128 q[4];
          #pragma GCC unroll 4
          for (int l = 0; l < 4; ++l) {
            const char* p = o[l] + r * row + 16 * b;
            q[l] = k >= 4 ? rowF<4>(p) : k == 3 ? rowF<3>(p) : k == 2 ? rowF<2>(p) : rowF<1>(p);
          }
          transpose4(q[0], q[1], q[2], q[3]);
          #pragma GCC unroll 4
          for (int j = 0; j < 4 && j < k; ++j) x[r][4 * b + j] = q[j];
        }
      } else {
        #pragma GCC unroll 4
        for (int b = 0; b < (C + 1) / 2; ++b) {
          const int k = n - 2 * b;
          if (k <= 0) break;
          const char* p0 = o[0] + r * row + 16 * b;
          const char* p1 = o[1] + r * row + 16 * b;
          const __m128d a = k >= 2 ? rowD<2>(p0) : rowD<1>(p0);
          const __m128d c = k >= 2 ? rowD<2>(p1) : rowD<1>(p1);
          x[r][2 * b] = _mm_unpacklo_pd(a, c);
          if (k >= 2) x[r][2 * b + 1] = _mm_unpackhi_pd(a, c);
        }
      }
    }
  }

  // Element (r, c) of the group's objects alone.
  template <int C>
  [[gnu::always_inline]] inline Reg<T> ld(int r, int c) const {
    return lanesAt<T>([&](int l) { return o[l] + r * row + c * idx(sizeof(T)); });
  }
  template <int R, int C, bool Lower>
  [[gnu::always_inline]] inline void store(const Reg<T> (&x)[R][C]) const {
    if constexpr (mayPack3<R, C, Lower>) {
      if (packed3()) {
        packed3Out(o[0], x[0]);
        return;
      }
    }
    #pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
      const int n = rowLength<C, Lower>(r);
      if constexpr (L == 4) {
        #pragma GCC unroll 4
        for (int b = 0; b < (C + 3) / 4; ++b) {
          const int k = n - 4 * b;
          if (k <= 0) break;
          __m128 q[4];
          #pragma GCC unroll 4
          for (int j = 0; j < 4; ++j) q[j] = j < k ? x[r][4 * b + j] : _mm_setzero_ps();
          transpose4(q[0], q[1], q[2], q[3]);
          #pragma GCC unroll 4
          for (int l = 0; l < 4; ++l) {
            char* p = o[l] + r * row + 16 * b;
            if (k >= 4) putF<4>(p, q[l]);
            else if (k == 3) putF<3>(p, q[l]);
            else if (k == 2) putF<2>(p, q[l]);
            else putF<1>(p, q[l]);
          }
        }
      } else {
        #pragma GCC unroll 4
        for (int b = 0; b < (C + 1) / 2; ++b) {
          const int k = n - 2 * b;
          if (k <= 0) break;
          const __m128d a = x[r][2 * b];
          const __m128d c = k >= 2 ? x[r][2 * b + 1] : _mm_setzero_pd();
          char* p0 = o[0] + r * row + 16 * b;
          char* p1 = o[1] + r * row + 16 * b;
          if (k >= 2) {
            putD<2>(p0, _mm_unpacklo_pd(a, c));
            putD<2>(p1, _mm_unpackhi_pd(a, c));
          } else {
            putD<1>(p0, a);
            putD<1>(p1, _mm_unpackhi_pd(a, a));
          }
        }
      }
    }
  }
};

// ---- anything else: element by element ------------------------------------------------
// Element (r, c) of object l at o[l] + r * row + c * el.
template <class T>
struct Elems {
  static constexpr int L = kLanes<T>;
  char* o[L];
  idx row, el;

  char* at(int l, int r, int c) const { return o[l] + r * row + c * el; }
  template <int C>
  [[gnu::always_inline]] inline Reg<T> ld(int r, int c) const {
    return lanesAt<T>([&](int l) { return at(l, r, c); });
  }
  template <int R, int C, bool Lower>
  [[gnu::always_inline]] inline void load(Reg<T> (&x)[R][C]) const {
    #pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
      const int n = rowLength<C, Lower>(r);
      #pragma GCC unroll 8
      for (int c = 0; c < n; ++c) {
        if constexpr (L == 4)
          x[r][c] = _mm_setr_ps(vlkm::load<float>(at(0, r, c)), vlkm::load<float>(at(1, r, c)), vlkm::load<float>(at(2, r, c)),
                                vlkm::load<float>(at(3, r, c)));
        else
          x[r][c] = _mm_setr_pd(vlkm::load<double>(at(0, r, c)), vlkm::load<double>(at(1, r, c)));
      }
    }
  }
  template <int R, int C, bool Lower>
  [[gnu::always_inline]] inline void store(const Reg<T> (&x)[R][C]) const {
    #pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
      const int n = rowLength<C, Lower>(r);
      #pragma GCC unroll 8
      for (int c = 0; c < n; ++c) {
        if constexpr (L == 4) {
          alignas(16) float v[4];
          _mm_store_ps(v, x[r][c]);
          #pragma GCC unroll 4
          for (int l = 0; l < 4; ++l) vlkm::store<float>(at(l, r, c), v[l]);
        } else {
          vlkm::store<double>(at(0, r, c), _mm_cvtsd_f64(x[r][c]));
          vlkm::store<double>(at(1, r, c), _mm_cvtsd_f64(_mm_unpackhi_pd(x[r][c], x[r][c])));
        }
      }
    }
  }
};

// ---- pointer per element ---------------------------------------------------------------
// Element (r, c) of object m + l at e[r * C + c] + (m + l) * obj: with dense
// element planes (obj = sizeof(T); Dense: known when compiled) L elements in
// one move, else one by one.
template <class T, int N, bool Dense = false>
struct Entries {
  static constexpr int L = kLanes<T>;
  const char* const* e;  // N entries, the pointer offset added
  idx off, obj;          // byte offset of object m, object stride

  char* at(int k, int l) const { return const_cast<char*>(e[k]) + off + l * obj; }
  template <int C>
  [[gnu::always_inline]] inline Reg<T> ld(int r, int c) const {
    const int k = r * C + c;
    if (Dense || obj == idx(sizeof(T))) {
      if constexpr (L == 4) return _mm_loadu_ps(reinterpret_cast<const float*>(at(k, 0)));
      else return _mm_loadu_pd(reinterpret_cast<const double*>(at(k, 0)));
    }
    return lanesAt<T>([&](int l) { return at(k, l); });
  }
  template <int R, int C, bool Lower>
  [[gnu::always_inline]] inline void load(Reg<T> (&x)[R][C]) const {
    static_assert(R * C <= N, "entries of the tile");
    #pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
      const int n = rowLength<C, Lower>(r);
      #pragma GCC unroll 8
      for (int c = 0; c < n; ++c) {
        const int k = r * C + c;
        if (Dense || obj == idx(sizeof(T))) {
          if constexpr (L == 4) x[r][c] = _mm_loadu_ps(reinterpret_cast<const float*>(at(k, 0)));
          else x[r][c] = _mm_loadu_pd(reinterpret_cast<const double*>(at(k, 0)));
        } else if constexpr (L == 4) {
          x[r][c] = _mm_setr_ps(vlkm::load<float>(at(k, 0)), vlkm::load<float>(at(k, 1)), vlkm::load<float>(at(k, 2)),
                                vlkm::load<float>(at(k, 3)));
        } else {
          x[r][c] = _mm_setr_pd(vlkm::load<double>(at(k, 0)), vlkm::load<double>(at(k, 1)));
        }
      }
    }
  }
  template <int R, int C, bool Lower>
  [[gnu::always_inline]] inline void store(const Reg<T> (&x)[R][C]) const {
    #pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
      const int n = rowLength<C, Lower>(r);
      #pragma GCC unroll 8
      for (int c = 0; c < n; ++c) {
        const int k = r * C + c;
        if (Dense || obj == idx(sizeof(T))) {
          if constexpr (L == 4) _mm_storeu_ps(reinterpret_cast<float*>(at(k, 0)), x[r][c]);
          else _mm_storeu_pd(reinterpret_cast<double*>(at(k, 0)), x[r][c]);
        } else if constexpr (L == 4) {
          alignas(16) float v[4];
          _mm_store_ps(v, x[r][c]);
          #pragma GCC unroll 4
          for (int l = 0; l < 4; ++l) vlkm::store<float>(at(k, l), v[l]);
        } else {
          vlkm::store<double>(at(k, 0), _mm_cvtsd_f64(x[r][c]));
          vlkm::store<double>(at(k, 1), _mm_cvtsd_f64(_mm_unpackhi_pd(x[r][c], x[r][c])));
        }
      }
    }
  }
};

// ---- the group of an accessor ------------------------------------------------------------
// Matrices and vectors (a vector is a one-row tile) of every layout; the
// pointer-per-element ones listed first (frame/listed.h).
template <class T>
Rows<T> groupOf(const MatS<T, true>& a, idx m) {
  Rows<T> g;
  #pragma GCC unroll 4
  for (int l = 0; l < kLanes<T>; ++l) g.o[l] = a.base + (m + l) * a.obj;
  g.row = a.row;
  return g;
}
template <class T>
Rows<T> groupOf(const MatL<T, true>& a, idx m) {
  Rows<T> g;
  #pragma GCC unroll 4
  for (int l = 0; l < kLanes<T>; ++l) g.o[l] = entry(a.pp, m + l) + a.off;
  g.row = a.row;
  return g;
}
template <class T>
Elems<T> groupOf(const MatS<T, false>& a, idx m) {
  Elems<T> g;
  #pragma GCC unroll 4
  for (int l = 0; l < kLanes<T>; ++l) g.o[l] = a.base + (m + l) * a.obj;
  g.row = a.row, g.el = a.el.get();
  return g;
}
template <class T>
Elems<T> groupOf(const MatL<T, false>& a, idx m) {
  Elems<T> g;
  #pragma GCC unroll 4
  for (int l = 0; l < kLanes<T>; ++l) g.o[l] = entry(a.pp, m + l) + a.off;
  g.row = a.row, g.el = a.el.get();
  return g;
}
template <class T, bool C>
Rows<T> groupOf(const VecS<T, C>& a, idx m) {
  static_assert(C, "contiguous vectors");
  Rows<T> g;
  #pragma GCC unroll 4
  for (int l = 0; l < kLanes<T>; ++l) g.o[l] = a.base + (m + l) * a.obj;
  g.row = 0;
  return g;
}
template <class T, bool C>
Rows<T> groupOf(const VecL<T, C>& a, idx m) {
  static_assert(C, "contiguous vectors");
  Rows<T> g;
  #pragma GCC unroll 4
  for (int l = 0; l < kLanes<T>; ++l) g.o[l] = entry(a.pp, m + l) + a.off;
  g.row = 0;
  return g;
}
template <class T, int R, int C>
Entries<T, R * C> groupOf(const ListedMatP<T, R, C>& a, idx m) {
  return Entries<T, R * C>{const_cast<const char* const*>(a.e), m * a.obj, a.obj};
}
template <class T, int N>
Entries<T, N> groupOf(const ListedVecP<T, N>& a, idx m) {
  return Entries<T, N>{const_cast<const char* const*>(a.e), m * a.obj, a.obj};
}
// Listed operands whose element planes are dense (object stride one element),
// as a road found them once per call: their groups move L elements at a time
// without testing the stride.
template <class A>
struct DensePlanes {
  A a;
};
template <class T, int R, int C>
Entries<T, R * C, true> groupOf(const DensePlanes<ListedMatP<T, R, C>>& d, idx m) {
  return Entries<T, R * C, true>{const_cast<const char* const*>(d.a.e), m * idx(sizeof(T)), idx(sizeof(T))};
}
template <class T, int N>
Entries<T, N, true> groupOf(const DensePlanes<ListedVecP<T, N>>& d, idx m) {
  return Entries<T, N, true>{const_cast<const char* const*>(d.a.e), m * idx(sizeof(T)), idx(sizeof(T))};
}

// ---- prefetch of the objects of a later group (pointer-per-object operands) -------------
// The cache lines of the L objects at m, `bytes` from each object's first
// element: a hint only, for objects that lie anywhere in memory (none where
// they follow one another, frame/prefetch.h).
template <class A>
inline void prefetchGroup(const A&, idx, idx) {}
template <class T, bool C>
inline void prefetchGroup(const MatL<T, C>& a, idx m, idx bytes) {
  prefetchEntries(a.pp, a.off, m, kLanes<T>, bytes);
}
template <class T, bool C>
inline void prefetchGroup(const VecL<T, C>& a, idx m, idx bytes) {
  prefetchEntries(a.pp, a.off, m, kLanes<T>, bytes);
}

}  // namespace tiles
}  // namespace vlkm
