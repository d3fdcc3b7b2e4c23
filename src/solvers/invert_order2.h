// The inverse of order 2 by its own road (the declarations: invert_runs.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/access.h"
#include "frame/simd.h"
#include "solvers/det_walk.h"
#include "solvers/order2.h"
#include "vlkm.h"

namespace vlkm {
namespace order2 {

// Order 2 with the order known. The determinant's elimination is one step
// and each minor one element, so result (j, i) is (A(1 - i, 1 - j) * rdet)
// times the cofactor sign. A matrix takes this road where these steps give
// a pivot and a determinant that pass the tests, a finite determinant and
// four results that are finite and not zero: there the general run's own
// tests pass and it mends nothing, so the same operations give its bits.
// Every other matrix (a NaN among them, whose payload follows how the
// compiler laid out that run) goes to the general run alone, as does one
// whose elements meet the work buffer. The buffer is left as the general
// run leaves it: the matrix as the determinant's step left it, but for
// W[0][0], which the last minor set back to A(0, 0), and the row order 0, 1.
// In flush-to-zero and denormals-are-zero modes every matrix goes to the
// general run (below).
//
// The steps run on a register of matrices at once, a lane each (V: a
// register of T, or T itself for one matrix); each lane's operations are
// one matrix's.

template <class V, class T>
struct Inverse2 {
  V a00, a01, a10, a11;
  V v[4];  // results (0, 0), (1, 0), (0, 1), (1, 1), in the general run's order of stores
  V last;  // the updated element of the row below the pivot
  decltype(V{} > V{}) swap;
  int taken;  // bit l: lane l's matrix takes this road
  [[gnu::always_inline]] void run() {
    constexpr T tol = T(16) * std::numeric_limits<T>::min();
    constexpr T big = std::numeric_limits<T>::max();
    swap = magnitude(a10) > magnitude(a00);
    const V p = swap ? a10 : a00, pr = swap ? a11 : a01;
    const V q = swap ? a00 : a10, qr = swap ? a01 : a11;
    const V f = q * (T(1) / p);
    last = qr - pr * f;
    const V pl = p * last;
    const V det = swap ? -pl : pl;
    const V rdet = T(1) / det;
    v[0] = a11 * rdet;
    v[1] = -(a10 * rdet);
    v[2] = -(a01 * rdet);
    v[3] = a00 * rdet;
    V least = magnitude(v[0]), most = least;
    for (int k = 1; k < 4; ++k) {
      const V e = magnitude(v[k]);
      least = e < least ? e : least;
      most = e > most ? e : most;
    }
    const V d = magnitude(det);
    // (Each test's lanes to bits, then the bits combined: no lane masks
    // through the integer registers.)
    taken = bitsOf(magnitude(p) >= tol) & bitsOf(d > tol) & bitsOf(d <= big) & bitsOf(least > T(0)) &
            bitsOf(most <= big);
  }
};
// What the buffer is left with after one matrix.
template <class T>
struct Left2 {
  T a00, a01, a10, a11, last;
  bool swap;
};
template <class T>
void leave2(void* buffer, const Left2<T>& x) {
  // W row-major with rows of two, then the two row positions.
  char* b = static_cast<char*>(buffer);
  store<T>(b, x.a00);
  store<T>(b + sizeof(T), x.swap ? x.last : x.a01);
  store<T>(b + 2 * sizeof(T), x.a10);
  store<T>(b + 3 * sizeof(T), x.swap ? x.a11 : x.last);
  store<int>(b + 4 * sizeof(T), 0);
  store<int>(b + 4 * sizeof(T) + sizeof(int), 1);
}
// Matrix m alone where it takes the road (its results stored, what the
// buffer is owed in `left`), else false with nothing written.
template <class S, class Dst, class T = typename S::value_type>
[[gnu::always_inline]] inline bool inverse2At(const S& src, const Dst& dst, idx m, walk::Span buf, Left2<T>& left) {
  auto apart = [&](const auto& a) {
    bool ok = true;
    for (idx k = 0; k < 4; ++k) {
      const std::uintptr_t p = walk::at(a.addr(m, k / 2, k % 2));
      ok &= !buf.meets({p, p + sizeof(T)});
    }
    return ok;
  };
  if (!apart(src) || !apart(dst)) return false;
  Inverse2<T, T> x;
  x.a00 = src.ld(m, 0, 0), x.a01 = src.ld(m, 0, 1), x.a10 = src.ld(m, 1, 0), x.a11 = src.ld(m, 1, 1);
  x.run();
  if (!x.taken) return false;
  dst.st(m, 0, 0, x.v[0]);
  dst.st(m, 1, 0, x.v[1]);
  dst.st(m, 0, 1, x.v[2]);
  dst.st(m, 1, 1, x.v[3]);
  left = {x.a00, x.a01, x.a10, x.a11, x.last, x.swap};
  return true;
}
// Whether K matrices from m may be read before any of them is written: no
// destination meets the source of a later one, and none meets the buffer.
// `whole`: the operands' spans already show it for every group.
template <int K, class S, class Dst>
[[gnu::always_inline]] inline bool group2Apart(const View2<S>& src, const View2<Dst>& dst, idx m, walk::Span buf,
                                               bool whole) {
  if (whole) return true;
  if constexpr (!walk::perGroup<S>) {
    return false;
  } else {
    // The hulls of the objects' first elements, then each object's extent.
    std::uintptr_t slo = UINTPTR_MAX, shi = 0, dlo = UINTPTR_MAX, dhi = 0;
    for (int l = 0; l < K; ++l) {
      const std::uintptr_t sp = walk::at(src.object(m + l)), dp = walk::at(dst.object(m + l));
      slo = sp < slo ? sp : slo, shi = sp > shi ? sp : shi;
      dlo = dp < dlo ? dp : dlo, dhi = dp > dhi ? dp : dhi;
    }
    const std::uintptr_t se = src.extent(), de = dst.extent();
    const walk::Span sh{slo, shi + se}, dh{dlo, dhi + de};
    if (buf.meets(sh) || buf.meets(dh)) return false;
    if (!sh.meets(dh)) return true;
    bool ok = true;
    for (int l = 0; l < K; ++l)
      for (int q = l + 1; q < K; ++q) ok &= !dst.bytes(dst.object(m + l)).meets(src.bytes(src.object(m + q)));
    return ok;
  }
}
// Whether both pointer-per-element operands hold each position's values of
// the objects [m, count) side by side, and the destination's four planes
// are apart from one another.
template <class T>
bool sideBySide2(const View2<MatP<T>>& src, const View2<MatP<T>>& dst, idx m, idx count) {
  constexpr idx es = idx(sizeof(T));
  if (src.obj != es || dst.obj != es) return false;
  for (int k = 0; k < 4; ++k)
    for (int j = k + 1; j < 4; ++j) {
      const walk::Span a{walk::at(dst.e[k] + m * es), walk::at(dst.e[k] + count * es)};
      const walk::Span b{walk::at(dst.e[j] + m * es), walk::at(dst.e[j] + count * es)};
      if (a.meets(b)) return false;
    }
  return true;
}

// The matrices from m on that the road takes, up to the first it declines
// (returned; count where it takes them all), G registers of lanes at a time
// where their reads may all come first, else one at a time; the buffer then
// holds what the last one taken leaves.
template <class S, class Dst, class T = typename S::value_type>
idx until2(const S& srcRef, const Dst& dstRef, idx m, idx count, void* buffer) {
  static_assert(std::is_same_v<S, Dst>);
  // The general run multiplies by a cofactor sign, a row order's sign and a
  // product of pivots that start as 1; this road leaves out the products
  // by 1 and negates instead of multiplying by -1, which gives the same
  // bits unless subnormal values are flushed or read as zero.
  if (_mm_getcsr() & (kFlushToZero | kDenormalsAreZero)) return m;
  const auto src = view2(srcRef);
  const auto dst = view2(dstRef);
  using R = Simd<T>;
  // Four registers of lanes a group in the standard layout, one where each
  // matrix's elements come through pointers (the lanes' values of more would
  // wait on the stack).
  constexpr int L = R::lanes, G = isStdMat<S> ? 4 : 1, K = G * L;
  const walk::Span buf = buffer2<T>(buffer);
  walk::Span ss{}, ds{};
  const bool whole = span2(srcRef, m, count, ss) && span2(dstRef, m, count, ds) && !buf.meets(ss) &&
                     !buf.meets(ds) && (!ss.meets(ds) || walk::inPlaceApart(srcRef, dstRef, 2));
  // Pointer-per-element operands whose positions' values lie side by side
  // (object stride one element), the destination's planes apart from one
  // another: a register of lanes in one move (no byte is stored twice or
  // read after a store, so the order of the stores cannot matter).
  bool planes = false;
  if constexpr (std::is_same_v<S, MatP<T>>) planes = whole && sideBySide2(src, dst, m, count);
  Left2<T> left{};
  bool owed = false;
  while (m < count) {
    if (m + K <= count && group2Apart<K>(src, dst, m, buf, whole)) {
      using V = typename Reg2<T>::V;
      Inverse2<V, T> x[G];
      int bits = 0;
      for (int g = 0; g < G; ++g) {
        lanesOf<T>(src, m + g * L, planes, x[g]);
        x[g].run();
        bits |= x[g].taken << (g * L);
      }
      const int taken = __builtin_ctz(~unsigned(bits));  // the lanes before the first declined one
      // Every index a constant once the loops unroll, so that the lanes stay
      // in registers.
      auto put = [&](int g, int l) {
        const auto h = dst.object(m + g * L + l);
        store<T>(dst.at(h, 0, 0), x[g].v[0][l]);
        store<T>(dst.at(h, 1, 0), x[g].v[1][l]);
        store<T>(dst.at(h, 0, 1), x[g].v[2][l]);
        store<T>(dst.at(h, 1, 1), x[g].v[3][l]);
      };
      auto keep = [&](int g, int l) {
        left = {x[g].a00[l], x[g].a01[l], x[g].a10[l], x[g].a11[l], x[g].last[l], x[g].swap[l] != 0}, owed = true;
      };
      if (taken == K && planes) {
        for (int g = 0; g < G; ++g) {
          const auto h = dst.object(m + g * L);
          R::store(dst.at(h, 0, 0), L, typename R::V(x[g].v[0]));
          R::store(dst.at(h, 1, 0), L, typename R::V(x[g].v[1]));
          R::store(dst.at(h, 0, 1), L, typename R::V(x[g].v[2]));
          R::store(dst.at(h, 1, 1), L, typename R::V(x[g].v[3]));
        }
        keep(G - 1, L - 1);
      } else if (taken == K) {
        for (int g = 0; g < G; ++g)
          for (int l = 0; l < L; ++l) put(g, l);
        keep(G - 1, L - 1);
      } else {
        for (int g = 0; g < G; ++g)
          for (int l = 0; l < L; ++l) {
            if (g * L + l < taken) put(g, l);
            if (g * L + l == taken - 1) keep(g, l);
          }
      }
      m += taken;
      if (taken < K) break;
      continue;
    }
    if (!inverse2At(srcRef, dstRef, m, buf, left)) break;
    owed = true, ++m;
  }
  if (owed) leave2(buffer, left);
  return m;
}

}  // namespace order2
}  // namespace vlkm
