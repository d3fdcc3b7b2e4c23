// Single-object products on square shapes of order 3 to 6.
// Pointer per element (Mul_mv_P, Mul_tv_P, Gaxpy_mv_P): elements scattered
// through a pool in any order and at any byte address, pointer offsets, and
// the destination over a source; each result is checked bit for bit against a
// loop in the test that adds in the bracketing of the strided square path.
// Contiguous elements (Mul_mv, Mul_tv, Gaxpy_mv): any base address, padded
// rows, the destination over a source, and the calls next to the common one
// that must fail their checks and write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "values.h"
#include "vlkm.h"

namespace {

enum class Fn { Mv, Tv, Gaxpy };
enum class Over { None, X, Y, A };  // the destination's elements are those of this source

// The exports of one element type, named alike for both.
template <class T>
struct Api;
#define SINGLE_API(T, t)                                 \
  template <>                                            \
  struct Api<T> {                                        \
    static constexpr auto mv = vlkmMul_mv_##t##_P;       \
    static constexpr auto tv = vlkmMul_tv_##t##_P;       \
    static constexpr auto gaxpy = vlkmGaxpy_mv_##t##_P;  \
  };                                                     \
  template <>                                            \
  struct ApiS<T> {                                       \
    static constexpr auto mv = vlkmMul_mv_##t;           \
    static constexpr auto tv = vlkmMul_tv_##t;           \
    static constexpr auto gaxpy = vlkmGaxpy_mv_##t;      \
  };
template <class T>
struct ApiS;
SINGLE_API(float, 32f)
SINGLE_API(double, 64f)
#undef SINGLE_API

template <class T>
T get(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

// Reference of the contiguous square kernels, row r of the products p:
//   Mul_mv   float: sequential from p0; double: pairs, ((p0 + p1) + (p2 + p3)) + (p4 + p5);
//   Mul_tv   sequential from p0;
//   Gaxpy    float: even and odd columns first, ((p0 + p2) + p4) + ((p1 + p3) + p5), at order 5
//            ((p0 + p1) + p4) + (p2 + p3) but the last row ((p0 + p2) + p4) + (p1 + p3);
//            double: pairs as Mul_mv; y added last.
template <class T>
T contigRow(Fn fn, int n, const T* p, int r, T y) {
  const bool f32 = sizeof(T) == 4;
  auto seq = [&] {
    T s = p[0];
    for (int k = 1; k < n; ++k) s = s + p[k];
    return s;
  };
  auto pairs = [&] {
    if (n == 3) return (p[0] + p[1]) + p[2];
    if (n == 4) return (p[0] + p[1]) + (p[2] + p[3]);
    if (n == 5) return ((p[0] + p[1]) + (p[2] + p[3])) + p[4];
    return ((p[0] + p[1]) + (p[2] + p[3])) + (p[4] + p[5]);
  };
  if (fn == Fn::Tv) return seq();
  if (fn == Fn::Mv) return f32 ? seq() : pairs();
  if (!f32) return pairs() + y;
  if (n == 3) return ((p[0] + p[1]) + p[2]) + y;
  if (n == 4) return ((p[0] + p[2]) + (p[1] + p[3])) + y;
  if (n == 5) return (r == 4 ? ((p[0] + p[2]) + p[4]) + (p[1] + p[3]) : ((p[0] + p[1]) + p[4]) + (p[2] + p[3])) + y;
  return (((p[0] + p[2]) + p[4]) + ((p[1] + p[3]) + p[5])) + y;
}

// Reference: products p(k) = A(r, k) x(k) (A^T for Tv); Mul: ((p0 + p1) + p2) ...;
// Gaxpy order 3: ((p0 + p1) + p2) + y; orders 4 to 6: (p0 + p(N-1)) + p1 + ...
// + p(N-2), then + y, except the last row: p0 + (p(N-1) + y), then p1 ... p(N-2).
template <class T>
std::vector<T> reference(Fn fn, int n, const std::vector<T>& a, const std::vector<T>& x, const std::vector<T>& y) {
  std::vector<T> out(n);
  for (int r = 0; r < n; ++r) {
    std::vector<T> p(n);
    for (int k = 0; k < n; ++k) p[k] = (fn == Fn::Tv ? a[k * n + r] : a[r * n + k]) * x[k];
    if (fn != Fn::Gaxpy) {
      T s = p[0];
      for (int k = 1; k < n; ++k) s = s + p[k];
      out[r] = s;
    } else if (n == 3) {
      out[r] = ((p[0] + p[1]) + p[2]) + y[r];
    } else {
      const bool last = r == n - 1;
      T s = last ? p[0] + (p[n - 1] + y[r]) : p[0] + p[n - 1];
      for (int k = 1; k < n - 1; ++k) s = s + p[k];
      out[r] = last ? s : s + y[r];
    }
  }
  return out;
}

template <class T>
class SingleP : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SingleP, Types);

TYPED_TEST(SingleP, ScatteredElementsInEveryBracketing) {
  using T = TypeParam;
  std::mt19937 g(2026);
  struct Row {
    Fn fn;
    Over over;
    bool unaligned;  // element addresses off their natural alignment
    int offset;      // pointer offset in elements
  };
  const Row rows[] = {
      {Fn::Mv, Over::None, false, 0}, {Fn::Mv, Over::None, true, 3},  {Fn::Mv, Over::X, false, 1},
      {Fn::Mv, Over::A, true, 0},     {Fn::Tv, Over::None, false, 2}, {Fn::Tv, Over::None, true, 0},
      {Fn::Tv, Over::X, true, 1},     {Fn::Tv, Over::A, false, 0},    {Fn::Gaxpy, Over::None, false, 0},
      {Fn::Gaxpy, Over::None, true, 2}, {Fn::Gaxpy, Over::X, false, 0}, {Fn::Gaxpy, Over::Y, true, 1},
      {Fn::Gaxpy, Over::A, false, 3},
  };
  std::uniform_real_distribution<double> mant(-1, 1);
  std::uniform_int_distribution<int> expo(-12, 12);
  for (const Row& row : rows)
    for (int n = 3; n <= 6; ++n)
      for (int rep = 0; rep < 4; ++rep) {
        const std::string what = "fn " + std::to_string(int(row.fn)) + " over " + std::to_string(int(row.over)) +
                                 " unaligned " + std::to_string(row.unaligned) + " n " + std::to_string(n) +
                                 " rep " + std::to_string(rep);
        // Slots of the pool: A, x, y, dst, each element in a slot of its own,
        // the slots shuffled; a slot is 3 elements wide, the element at byte 1
        // of it when unaligned, and the offset moves every element further on.
        const int na = n * n, total = na + 3 * n;
        std::vector<int> slot(total);
        std::iota(slot.begin(), slot.end(), 0);
        std::shuffle(slot.begin(), slot.end(), g);
        const std::size_t es = sizeof(T), width = 3 * es + 8;
        const std::size_t off = std::size_t(row.offset) * es;
        std::vector<unsigned char> pool(width * total + off + 16, 0xA5);
        unsigned char* base = pool.data() + (row.unaligned ? 1 : 0);
        auto at = [&](int i) { return base + slot[i] * width; };  // the pointer; the element is at + off
        std::vector<T> av(na), xv(n), yv(n);
        auto value = [&] { return T(std::ldexp(mant(g), expo(g))); };
        for (int i = 0; i < na; ++i) av[i] = value();
        for (int i = 0; i < n; ++i) xv[i] = value(), yv[i] = value();
        std::vector<const T*> pa(na), px(n), py(n);
        std::vector<T*> pd(n);
        for (int i = 0; i < na; ++i) {
          pa[i] = reinterpret_cast<const T*>(at(i));
          std::memcpy(at(i) + off, &av[i], es);
        }
        for (int i = 0; i < n; ++i) {
          px[i] = reinterpret_cast<const T*>(at(na + i));
          py[i] = reinterpret_cast<const T*>(at(na + n + i));
          pd[i] = reinterpret_cast<T*>(at(na + 2 * n + i));
          std::memcpy(at(na + i) + off, &xv[i], es);
          std::memcpy(at(na + n + i) + off, &yv[i], es);
        }
        if (row.over == Over::X)
          for (int i = 0; i < n; ++i) pd[i] = const_cast<T*>(px[i]);
        if (row.over == Over::Y)
          for (int i = 0; i < n; ++i) pd[i] = const_cast<T*>(py[i]);
        if (row.over == Over::A)  // the destination over the last row of A
          for (int i = 0; i < n; ++i) pd[i] = const_cast<T*>(pa[(n - 1) * n + i]);
        const std::vector<unsigned char> before = pool;
        const std::vector<T> want = reference(row.fn, n, av, xv, yv);
        const int o = row.offset * int(es);
        VlkStatusCode st;
        if (row.fn == Fn::Mv)
          st = Api<T>::mv(pa.data(), o, n, n, px.data(), o, n, pd.data(), o);
        else if (row.fn == Fn::Tv)
          st = Api<T>::tv(pa.data(), o, n, n, px.data(), o, n, pd.data(), o);
        else
          st = Api<T>::gaxpy(pa.data(), o, n, n, px.data(), o, n, py.data(), o, n, pd.data(), o);
        ASSERT_EQ(st, vlkStatusOk) << what;
        // Every result bit, and no other byte of the pool changed.
        std::vector<bool> isDst(pool.size(), false);
        for (int i = 0; i < n; ++i) {
          const auto* e = reinterpret_cast<const unsigned char*>(pd[i]) + off;
          const T got = get<T>(e);
          EXPECT_EQ(std::memcmp(&got, &want[i], es), 0) << what << " result " << i << ": " << got << " vs " << want[i];
          for (std::size_t b = 0; b < es; ++b) isDst[std::size_t(e - pool.data()) + b] = true;
        }
        for (std::size_t b = 0; b < pool.size(); ++b) {
          if (!isDst[b]) {
            ASSERT_EQ(pool[b], before[b]) << what << " byte " << b;
          }
        }
      }
}

TYPED_TEST(SingleP, ContiguousSquaresAtAnyAddressAndOverTheirSources) {
  using T = TypeParam;
  const int es = int(sizeof(T));
  std::mt19937 g(77);
  std::uniform_real_distribution<double> mant(-1, 1);
  std::uniform_int_distribution<int> expo(-12, 12);
  struct Row {
    Fn fn;
    Over over;
    int shift;  // bytes past the buffer start (1: off every natural alignment)
    int pad;    // elements between rows
  };
  const Row rows[] = {
      {Fn::Mv, Over::None, 0, 0},    {Fn::Mv, Over::None, 1, 1},  {Fn::Mv, Over::X, 0, 0},
      {Fn::Mv, Over::A, 1, 2},       {Fn::Tv, Over::None, 0, 0},  {Fn::Tv, Over::None, 1, 3},
      {Fn::Tv, Over::X, 1, 0},       {Fn::Tv, Over::A, 0, 1},     {Fn::Gaxpy, Over::None, 0, 0},
      {Fn::Gaxpy, Over::None, 1, 1}, {Fn::Gaxpy, Over::X, 0, 2},  {Fn::Gaxpy, Over::Y, 1, 0},
      {Fn::Gaxpy, Over::A, 0, 0},
  };
  for (const Row& row : rows)
    for (int n = 3; n <= 6; ++n)
      for (int rep = 0; rep < 4; ++rep) {
        const std::string what = "fn " + std::to_string(int(row.fn)) + " over " + std::to_string(int(row.over)) +
                                 " shift " + std::to_string(row.shift) + " n " + std::to_string(n);
        const int rs = n + row.pad;  // row stride in elements
        // One buffer: A, x, y, dst one after another, guard bytes around.
        const std::size_t bytes = std::size_t(rs * n + 3 * n) * es + 32;
        std::vector<unsigned char> pool(bytes, 0x5A);
        unsigned char* a = pool.data() + 8 + row.shift;
        unsigned char *x = a + rs * n * es, *y = x + n * es, *d = y + n * es;
        std::vector<T> av(n * n), xv(n), yv(n);
        auto value = [&] { return T(std::ldexp(mant(g), expo(g))); };
        for (int r = 0; r < n; ++r)
          for (int k = 0; k < n; ++k) {
            av[r * n + k] = value();
            std::memcpy(a + (r * rs + k) * es, &av[r * n + k], es);
          }
        for (int i = 0; i < n; ++i) {
          xv[i] = value(), yv[i] = value();
          std::memcpy(x + i * es, &xv[i], es);
          std::memcpy(y + i * es, &yv[i], es);
        }
        if (row.over == Over::X) d = x;
        if (row.over == Over::Y) d = y;
        if (row.over == Over::A) d = a + (n - 1) * rs * es;  // over the last row of A
        std::vector<T> want(n);
        for (int r = 0; r < n; ++r) {
          T p[6];
          for (int k = 0; k < n; ++k) p[k] = (row.fn == Fn::Tv ? av[k * n + r] : av[r * n + k]) * xv[k];
          want[r] = contigRow(row.fn, n, p, r, yv[r]);
        }
        const std::vector<unsigned char> before = pool;
        const T* A = reinterpret_cast<const T*>(a);
        const T* X = reinterpret_cast<const T*>(x);
        const T* Y = reinterpret_cast<const T*>(y);
        T* D = reinterpret_cast<T*>(d);
        VlkStatusCode st;
        if (row.fn == Fn::Mv) st = ApiS<T>::mv(A, rs * es, es, n, n, X, es, n, D, es);
        else if (row.fn == Fn::Tv) st = ApiS<T>::tv(A, rs * es, es, n, n, X, es, n, D, es);
        else st = ApiS<T>::gaxpy(A, rs * es, es, n, n, X, es, n, Y, es, n, D, es);
        ASSERT_EQ(st, vlkStatusOk) << what;
        for (int i = 0; i < n; ++i) {
          const T got = get<T>(d + i * es);
          EXPECT_EQ(std::memcmp(&got, &want[i], es), 0) << what << " result " << i << ": " << got << " vs " << want[i];
        }
        const std::size_t d0 = std::size_t(d - pool.data()), d1 = d0 + std::size_t(n * es);
        for (std::size_t b = 0; b < pool.size(); ++b) {
          if (b < d0 || b >= d1) {
            ASSERT_EQ(pool[b], before[b]) << what << " byte " << b;
          }
        }
      }
}

// Pointer calls one argument away from the common square (every array given,
// order 3 to 6, lengths matching, offsets non-negative multiples of the
// element size): each fails its check with its status and writes nothing;
// the offsets that pass (0 and large multiples) and the orders next to the
// range give the reference results.
TYPED_TEST(SingleP, NearlyCommonPointerCalls) {
  using T = TypeParam;
  const int es = int(sizeof(T));
  struct Call {
    const char* what;
    int nulls;  // bit 0 A, 1 x, 2 y, 3 dst
    int n, w, h, lenX, lenY, offA, offX, offY, offD;
    VlkStatusCode mv, tv, gaxpy;
  };
  const VlkStatusCode ok = vlkStatusOk, np = vlkStatusNullPointer, bs = vlkStatusBadSize,
                      sm = vlkStatusSizeMismatch, bo = vlkStatusBadPtrOffset;
  const int e = es;
  const Call calls[] = {
      {"common", 0, 4, 4, 4, 4, 4, 0, 0, 0, 0, ok, ok, ok},
      {"large offsets", 0, 5, 5, 5, 5, 5, 40 * e, 7 * e, 3 * e, 9 * e, ok, ok, ok},
      {"null A", 1, 4, 4, 4, 4, 4, 0, 0, 0, 0, np, np, np},
      {"null x", 2, 3, 3, 3, 3, 3, 0, 0, 0, 0, np, np, np},
      {"null y", 4, 6, 6, 6, 6, 6, 0, 0, 0, 0, ok, ok, np},
      {"null dst", 8, 4, 4, 4, 4, 4, 0, 0, 0, 0, np, np, np},
      {"width 0", 0, 4, 0, 4, 4, 4, 0, 0, 0, 0, bs, bs, bs},
      {"x length 0", 0, 4, 4, 4, 0, 4, 0, 0, 0, 0, bs, bs, bs},
      {"x length", 0, 4, 4, 4, 5, 4, 0, 0, 0, 0, sm, sm, sm},
      {"y length", 0, 4, 4, 4, 4, 3, 0, 0, 0, 0, ok, ok, sm},
      {"A offset negative", 0, 4, 4, 4, 4, 4, -e, 0, 0, 0, bo, bo, bo},
      {"x offset odd", 0, 6, 6, 6, 6, 6, 0, e + 1, 0, 0, bo, bo, bo},
      {"y offset half", 0, 3, 3, 3, 3, 3, 0, 0, e / 2, 0, ok, ok, bo},
      {"dst offset negative", 0, 5, 5, 5, 5, 5, 0, 0, 0, -2 * e, bo, bo, bo},
      {"dst offset odd", 0, 4, 4, 4, 4, 4, 0, 0, 0, 3, bo, bo, bo},
      {"most negative offset", 0, 4, 4, 4, 4, 4, 0, 0, 0, int(0x80000000u), bo, bo, bo},
  };
  std::mt19937 g(5);
  std::uniform_int_distribution<int> small(-8, 8);
  for (const Call& c : calls) {
    const int n = c.n;
    // Elements 64 apart in one array; every operand's entries point into it.
    std::vector<T> pool(std::size_t(64) * (n * n + 3 * n) + 64);
    for (T& v : pool) v = T(small(g)) / T(4);
    std::vector<const T*> pa(n * n), px(n), py(n);
    std::vector<T*> pd(n);
    for (int i = 0; i < n * n; ++i) pa[i] = pool.data() + 64 * i;
    for (int i = 0; i < n; ++i) {
      px[i] = pool.data() + 64 * (n * n + i);
      py[i] = pool.data() + 64 * (n * n + n + i);
      pd[i] = pool.data() + 64 * (n * n + 2 * n + i);
    }
    auto el = [&](const T* p, int off) { return get<T>(reinterpret_cast<const unsigned char*>(p) + off); };
    for (int fn = 0; fn < 3; ++fn) {
      const std::vector<T> before = pool;
      const T** A = c.nulls & 1 ? nullptr : pa.data();
      const T** X = c.nulls & 2 ? nullptr : px.data();
      const T** Y = c.nulls & 4 ? nullptr : py.data();
      T** D = c.nulls & 8 ? nullptr : pd.data();
      VlkStatusCode st, want;
      if (fn == 0) st = Api<T>::mv(A, c.offA, c.w, c.h, X, c.offX, c.lenX, D, c.offD), want = c.mv;
      else if (fn == 1) st = Api<T>::tv(A, c.offA, c.w, c.h, X, c.offX, c.lenX, D, c.offD), want = c.tv;
      else st = Api<T>::gaxpy(A, c.offA, c.w, c.h, X, c.offX, c.lenX, Y, c.offY, c.lenY, D, c.offD), want = c.gaxpy;
      ASSERT_EQ(st, want) << c.what << " fn " << fn;
      if (want != vlkStatusOk) {
        ASSERT_TRUE(pool == before) << c.what << " fn " << fn;
        continue;
      }
      std::vector<T> av(n * n), xv(n), yv(n);
      for (int i = 0; i < n * n; ++i) av[i] = el(pa[i], c.offA);
      for (int i = 0; i < n; ++i) xv[i] = el(px[i], c.offX), yv[i] = el(py[i], c.offY);
      const std::vector<T> ref = reference(Fn(fn), n, av, xv, yv);
      for (int i = 0; i < n; ++i) {
        const T got = el(pd[i], c.offD);
        EXPECT_EQ(std::memcmp(&got, &ref[i], sizeof(T)), 0) << c.what << " fn " << fn << " result " << i;
      }
      pool = before;
    }
  }
}

// Results whose destination entries repeat are stored in ascending row
// order (the later row stays), and an infinite x(k) gives infinite results
// without the invalid flag: no lane multiplies a spare +0 by it.
TYPED_TEST(SingleP, RepeatedDestinationsAndInfiniteTerms) {
  using T = TypeParam;
  const T inf = std::numeric_limits<T>::infinity();
  for (int fn = 0; fn < 3; ++fn)
    for (int n = 3; n <= 6; ++n) {
      std::vector<T> av(n * n), xv(n), yv(n);
      for (int i = 0; i < n * n; ++i) av[i] = T(1 + i % 5) * (i % 2 ? T(-1) : T(1)) / T(8);
      for (int i = 0; i < n; ++i) xv[i] = T(i + 1) / T(2), yv[i] = T(3 - i);
      std::vector<const T*> pa(n * n), px(n), py(n);
      for (int i = 0; i < n * n; ++i) pa[i] = &av[i];
      for (int i = 0; i < n; ++i) px[i] = &xv[i], py[i] = &yv[i];
      auto call = [&](T** D) {
        if (fn == 0) return Api<T>::mv(pa.data(), 0, n, n, px.data(), 0, n, D, 0);
        if (fn == 1) return Api<T>::tv(pa.data(), 0, n, n, px.data(), 0, n, D, 0);
        return Api<T>::gaxpy(pa.data(), 0, n, n, px.data(), 0, n, py.data(), 0, n, D, 0);
      };
      // Rows 0 and n-1 into one element; from order 4 on rows 1 and 2 into another.
      std::vector<T> dv(n, T(0));
      std::vector<T*> pd(n);
      for (int i = 0; i < n; ++i) pd[i] = &dv[i];
      pd[n - 1] = &dv[0];
      if (n > 3) pd[2] = &dv[1];
      ASSERT_EQ(call(pd.data()), vlkStatusOk);
      std::vector<T> ref = reference(Fn(fn), n, av, xv, yv);
      EXPECT_EQ(dv[0], ref[n - 1]) << "fn " << fn << " n " << n;
      EXPECT_EQ(dv[1], ref[n > 3 ? 2 : 1]) << "fn " << fn << " n " << n;
      // x(0) infinite: every result +-inf (no product is 0 * inf, no two
      // infinities of opposite sign meet), and the invalid flag stays clear.
      for (int i = 0; i < n * n; ++i) av[i] = std::fabs(av[i]);
      xv[0] = inf;
      for (int i = 0; i < n; ++i) pd[i] = &dv[i];
      std::feclearexcept(FE_ALL_EXCEPT);
      ASSERT_EQ(call(pd.data()), vlkStatusOk);
      EXPECT_FALSE(std::fetestexcept(FE_INVALID)) << "fn " << fn << " n " << n;
      for (int i = 0; i < n; ++i) EXPECT_EQ(dv[i], inf) << "fn " << fn << " n " << n << " result " << i;
    }
}

// A sanitizer build (compiled at -O1) chooses other operand orders on the
// element road than the optimised build, so there a NaN that two NaNs meet
// in has only to stay a NaN.
using vt::kOptimisedPayloads;

// Pointers that describe a stored matrix (the elements of a row side by side,
// the rows evenly apart) and stored vectors, as a user hands the elements of
// stored operands over: every result bit as the reference loop adds it, the
// destination over x or a row of A too. With NaNs among the values (random
// payloads, so that two NaNs meet), each result equals bit for bit what the
// same values give through entries that step nowhere evenly (the element
// road), on every pattern of rows.
TYPED_TEST(SingleP, StoredOperandsAsPointers) {
  using T = TypeParam;
  using U = vt::Bits<T>;
  const int es = int(sizeof(T));
  struct Rows {
    const char* what;
    int gap;    // bytes between one row's end and the next row's start (rows below: a negative step)
    bool down;  // row r + 1 before row r in memory
    int shift;  // bytes of the buffer start past its alignment
    int moved;  // 1: A's last entry, 2: x's last entry points at a copy elsewhere (the stored place holds junk)
  };
  const Rows patterns[] = {
      {"dense", 0, false, 0, 0},
      {"dense at an odd byte", 0, false, 3, 0},
      {"rows an element apart", int(sizeof(T)), false, 0, 0},
      {"rows 5 bytes apart", 5, false, 1, 0},
      {"rows stepping down", 2 * int(sizeof(T)), true, 0, 0},
      {"dense, A's last entry elsewhere", 0, false, 0, 1},
      {"rows apart, x's last entry elsewhere", int(sizeof(T)), false, 0, 2},
  };
  std::mt19937 g(909);
  std::uniform_real_distribution<double> mant(-1, 1);
  std::uniform_int_distribution<int> expo(-10, 10);
  auto nanOf = [&] {
    U u = U(g()) | (U(g()) << 16 << 16);
    u = (u & ~(U(1) << (sizeof(T) * 8 - 1))) | (sizeof(T) == 4 ? U(0x7fc00000u) : U(0x7ff8000000000000ull));
    u ^= U(g() & 1) << (sizeof(T) * 8 - 1);
    return vt::fromBits<T>(u);
  };
  for (const Rows& pat : patterns)
    for (int fn = 0; fn < 3; ++fn)
      for (int n = 3; n <= 6; ++n)
        for (int over = 0; over < 3; ++over)  // the destination apart, over x, over row 1 of A
          for (int nans = 0; nans < 3; ++nans) {
            const std::string what = std::string(pat.what) + " fn " + std::to_string(fn) + " n " +
                                     std::to_string(n) + " over " + std::to_string(over) + " nans " +
                                     std::to_string(nans);
            std::vector<T> av(n * n), xv(n), yv(n);
            auto value = [&] { return T(std::ldexp(mant(g), expo(g))); };
            for (T& v : av) v = value();
            for (int i = 0; i < n; ++i) xv[i] = value(), yv[i] = value();
            // nans 1: one NaN in A and one in x; nans 2: a third of all values NaN.
            if (nans == 1) av[g() % av.size()] = nanOf(), xv[g() % n] = nanOf();
            if (nans == 2) {
              for (T& v : av) v = g() % 3 ? v : nanOf();
              for (int i = 0; i < n; ++i) xv[i] = g() % 3 ? xv[i] : nanOf(), yv[i] = g() % 3 ? yv[i] : nanOf();
            }
            // The stored operands: A's rows `row` bytes apart, x, y and dst after A.
            const int row = n * es + pat.gap;
            const int aBytes = (n - 1) * row + n * es;
            std::vector<unsigned char> pool(std::size_t(aBytes + 3 * n * es + 64), 0x3C);
            unsigned char* a0 = pool.data() + 16 + pat.shift + (pat.down ? (n - 1) * row : 0);
            auto rowAt = [&](int r) { return a0 + (pat.down ? -r : r) * std::ptrdiff_t(row); };
            unsigned char* xs = pool.data() + 16 + pat.shift + aBytes + 8;
            unsigned char *ys = xs + n * es, *ds = ys + n * es;
            for (int r = 0; r < n; ++r) std::memcpy(rowAt(r), &av[r * n], std::size_t(n) * es);
            std::memcpy(xs, xv.data(), std::size_t(n) * es);
            std::memcpy(ys, yv.data(), std::size_t(n) * es);
            if (over == 1) ds = xs;
            if (over == 2) ds = rowAt(1);
            std::vector<const T*> pa(n * n), px(n), py(n);
            std::vector<T*> pd(n);
            for (int r = 0; r < n; ++r)
              for (int k = 0; k < n; ++k) pa[r * n + k] = reinterpret_cast<const T*>(rowAt(r) + k * es);
            for (int i = 0; i < n; ++i) {
              px[i] = reinterpret_cast<const T*>(xs + i * es);
              py[i] = reinterpret_cast<const T*>(ys + i * es);
              pd[i] = reinterpret_cast<T*>(ds + i * es);
            }
            // A moved entry: its value at the end of the pool, junk where it was.
            unsigned char* copy = pool.data() + pool.size() - 8 - es;
            const unsigned char junk[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x40};  // no operand's value
            if (pat.moved == 1) {
              std::memcpy(copy, &av[n * n - 1], std::size_t(es));
              std::memcpy(rowAt(n - 1) + (n - 1) * es, junk, std::size_t(es));
              pa[n * n - 1] = reinterpret_cast<const T*>(copy);
            }
            if (pat.moved == 2) {
              std::memcpy(copy, &xv[n - 1], std::size_t(es));
              std::memcpy(xs + (n - 1) * es, junk, std::size_t(es));
              px[n - 1] = reinterpret_cast<const T*>(copy);
            }
            // The same values element by element: every element in a slot of
            // its own, the slots in a shuffled order.
            const int slots = n * n + 3 * n;
            std::vector<int> slot(slots);
            std::iota(slot.begin(), slot.end(), 0);
            std::shuffle(slot.begin(), slot.end(), g);
            std::vector<T> spool(std::size_t(2 * slots));
            auto sAt = [&](int i) { return &spool[std::size_t(2 * slot[i])]; };
            std::vector<const T*> qa(n * n), qx(n), qy(n);
            std::vector<T*> qd(n);
            for (int i = 0; i < n * n; ++i) *sAt(i) = av[i], qa[i] = sAt(i);
            for (int i = 0; i < n; ++i) {
              *sAt(n * n + i) = xv[i], qx[i] = sAt(n * n + i);
              *sAt(n * n + n + i) = yv[i], qy[i] = sAt(n * n + n + i);
              qd[i] = sAt(n * n + 2 * n + i);
            }
            auto call = [&](const T** A, const T** X, const T** Y, T** D) {
              if (fn == 0) return Api<T>::mv(A, 0, n, n, X, 0, n, D, 0);
              if (fn == 1) return Api<T>::tv(A, 0, n, n, X, 0, n, D, 0);
              return Api<T>::gaxpy(A, 0, n, n, X, 0, n, Y, 0, n, D, 0);
            };
            const std::vector<unsigned char> before = pool;
            ASSERT_EQ(call(pa.data(), px.data(), py.data(), pd.data()), vlkStatusOk) << what;
            ASSERT_EQ(call(qa.data(), qx.data(), qy.data(), qd.data()), vlkStatusOk) << what;
            const std::vector<T> want = reference(Fn(fn), n, av, xv, yv);
            for (int i = 0; i < n; ++i) {
              const T got = get<T>(ds + i * es), elem = *qd[i];
              if (nans == 0) {
                EXPECT_EQ(std::memcmp(&got, &want[i], sizeof(T)), 0) << what << " result " << i << ": " << got
                                                                      << " vs " << want[i];
              }
              const bool same = std::memcmp(&got, &elem, sizeof(T)) == 0;
              EXPECT_TRUE(same || (!kOptimisedPayloads && std::isnan(got) && std::isnan(elem)))
                  << what << " result " << i << ": " << got << " vs the element road's " << elem;
            }
            // No byte but the results changed.
            for (std::size_t b = 0; b < pool.size(); ++b) {
              const bool result = pool.data() + b >= ds && pool.data() + b < ds + n * es;
              if (!result) {
                ASSERT_EQ(pool[b], before[b]) << what << " byte " << b;
              }
            }
          }
}

// Calls one argument away from the common contiguous square: each fails its
// check with its status and leaves the destination as it was.
TYPED_TEST(SingleP, NearlyCommonCallsFailTheirChecks) {
  using T = TypeParam;
  const int es = int(sizeof(T));
  std::vector<T> a(64, T(1)), x(8, T(2)), y(8, T(3)), d(8, T(-7));
  struct Bad {
    const char* what;
    bool nullA, nullX, nullY, nullD;
    int row, ela, elx, ely, eld, w, h, lenX, lenY;
    VlkStatusCode mv, gaxpy;  // Mul_mv and Mul_tv alike; Gaxpy_mv
  };
  const int n = 4, r = 4 * es;
  const Bad bads[] = {
      {"null A", true, false, false, false, r, es, es, es, es, n, n, n, n, vlkStatusNullPointer, vlkStatusNullPointer},
      {"null x", false, true, false, false, r, es, es, es, es, n, n, n, n, vlkStatusNullPointer, vlkStatusNullPointer},
      {"null y", false, false, true, false, r, es, es, es, es, n, n, n, n, vlkStatusOk, vlkStatusNullPointer},
      {"null dst", false, false, false, true, r, es, es, es, es, n, n, n, n, vlkStatusNullPointer, vlkStatusNullPointer},
      {"row stride 0", false, false, false, false, 0, es, es, es, es, n, n, n, n, vlkStatusBadStride, vlkStatusBadStride},
      {"row stride odd", false, false, false, false, r + 1, es, es, es, es, n, n, n, n, vlkStatusBadStride,
       vlkStatusBadStride},
      {"row stride negative", false, false, false, false, -r, es, es, es, es, n, n, n, n, vlkStatusBadStride,
       vlkStatusBadStride},
      {"x length", false, false, false, false, r, es, es, es, es, n, n, n - 1, n, vlkStatusSizeMismatch,
       vlkStatusSizeMismatch},
      {"y length", false, false, false, false, r, es, es, es, es, n, n, n, n + 1, vlkStatusOk, vlkStatusSizeMismatch},
      {"width 0", false, false, false, false, r, es, es, es, es, 0, n, n, n, vlkStatusBadSize, vlkStatusBadSize},
      {"element stride half", false, false, false, false, r, es, es / 2, es, es, n, n, n, n, vlkStatusBadStride,
       vlkStatusBadStride},
      {"element stride 0", false, false, false, false, r, es, es, es, 0, n, n, n, n, vlkStatusBadStride,
       vlkStatusBadStride},
      {"y stride 0", false, false, false, false, r, es, es, 0, es, n, n, n, n, vlkStatusOk, vlkStatusBadStride},
  };
  for (const Bad& b : bads) {
    const T* A = b.nullA ? nullptr : a.data();
    const T* X = b.nullX ? nullptr : x.data();
    const T* Y = b.nullY ? nullptr : y.data();
    for (int fn = 0; fn < 3; ++fn) {
      std::fill(d.begin(), d.end(), T(-7));
      T* D = b.nullD ? nullptr : d.data();
      VlkStatusCode st;
      if (fn == 0) st = ApiS<T>::mv(A, b.row, b.ela, b.w, b.h, X, b.elx, b.lenX, D, b.eld);
      else if (fn == 1) st = ApiS<T>::tv(A, b.row, b.ela, b.w, b.h, X, b.elx, b.lenX, D, b.eld);
      else st = ApiS<T>::gaxpy(A, b.row, b.ela, b.w, b.h, X, b.elx, b.lenX, Y, b.ely, b.lenY, D, b.eld);
      const VlkStatusCode want = fn == 2 ? b.gaxpy : b.mv;
      EXPECT_EQ(st, want) << b.what << " fn " << fn;
      if (want != vlkStatusOk) {
        for (T v : d) ASSERT_EQ(v, T(-7)) << b.what << " fn " << fn;
      }
    }
  }
}

// Every order next to and inside the square paths (2 to 7, and n x (n + 1)),
// both layouts, every family: calls with one or two faulty arguments return
// the status of the first fault in check order (null pointers, sizes, the
// size relation, strides or pointer offsets) and write nothing; the valid
// calls, contiguous and with element strides, give the exact sums of a plain
// loop on small integers.
TYPED_TEST(SingleP, EveryOrderChecksInTheirOrder) {
  using T = TypeParam;
  const int e = int(sizeof(T));
  const VlkStatusCode ok = vlkStatusOk, np = vlkStatusNullPointer, bs = vlkStatusBadSize,
                      sm = vlkStatusSizeMismatch, bt = vlkStatusBadStride, bo = vlkStatusBadPtrOffset;
  // One call's arguments; the pointers are chosen by `nulls` (bit 0 A, 1 x, 2 y, 3 dst).
  struct Args {
    int nulls = 0, w = 0, h = 0, lenX = 0, lenY = 0;
    int row = 0, elA = 0, elX = 0, elY = 0, elD = 0;  // standard layout
    int offA = 0, offX = 0, offY = 0, offD = 0;       // pointer per element
  };
  struct Fault {
    const char* what;
    void (*apply)(Args&, int e);
    VlkStatusCode mul, gaxpy;  // Mul_mv and Mul_tv alike; Gaxpy_mv
    bool s, p;                 // taken in the standard layout, in the pointer layout
  };
  const Fault faults[] = {
      {"valid", [](Args&, int) {}, ok, ok, true, true},
      {"element strides doubled", [](Args& a, int e) { a.elA = a.elX = a.elY = a.elD = 2 * e, a.row *= 2; }, ok, ok,
       true, false},
      {"x stride doubled", [](Args& a, int e) { a.elX = 2 * e; }, ok, ok, true, false},
      {"offsets of one element", [](Args& a, int e) { a.offA = a.offX = a.offY = a.offD = e; }, ok, ok, false, true},
      {"null A", [](Args& a, int) { a.nulls = 1; }, np, np, true, true},
      {"null x, width 0", [](Args& a, int) { a.nulls = 2, a.w = 0; }, np, np, true, true},
      {"null y, x length 0", [](Args& a, int) { a.nulls = 4, a.lenX = 0; }, bs, np, true, true},
      {"null dst, row stride 0", [](Args& a, int) { a.nulls = 8, a.row = 0; }, np, np, true, false},
      {"null dst, offset -1", [](Args& a, int) { a.nulls = 8, a.offD = -1; }, np, np, false, true},
      {"width 0, lengths off", [](Args& a, int) { a.w = 0, a.lenX += 1, a.lenY += 1; }, bs, bs, true, true},
      {"height 0", [](Args& a, int) { a.h = 0; }, bs, bs, true, true},
      {"x length 0", [](Args& a, int) { a.lenX = 0; }, bs, bs, true, true},
      {"y length 0", [](Args& a, int) { a.lenY = 0; }, ok, bs, true, true},
      {"x length + 1, row stride odd", [](Args& a, int) { a.lenX += 1, a.row += 1; }, sm, sm, true, false},
      {"x length - 1, offset odd", [](Args& a, int) { a.lenX -= 1, a.offX = 1; }, sm, sm, true, true},
      {"y length + 1", [](Args& a, int) { a.lenY += 1; }, ok, sm, true, true},
      {"row stride 0", [](Args& a, int) { a.row = 0; }, bt, bt, true, false},
      {"row stride negative", [](Args& a, int) { a.row = -a.row; }, bt, bt, true, false},
      {"row stride half an element off", [](Args& a, int e) { a.row += e / 2; }, bt, bt, true, false},
      {"A element stride 0", [](Args& a, int) { a.elA = 0; }, bt, bt, true, false},
      {"x element stride odd", [](Args& a, int) { a.elX += 1; }, bt, bt, true, false},
      {"y element stride negative", [](Args& a, int) { a.elY = -a.elY; }, ok, bt, true, false},
      {"dst element stride 0", [](Args& a, int) { a.elD = 0; }, bt, bt, true, false},
      {"A offset negative", [](Args& a, int e) { a.offA = -e; }, bo, bo, false, true},
      {"x offset half an element", [](Args& a, int e) { a.offX = e / 2; }, bo, bo, false, true},
      {"y offset odd", [](Args& a, int) { a.offY = 3; }, ok, bo, false, true},
      {"dst offset most negative", [](Args& a, int) { a.offD = int(0x80000000u); }, bo, bo, false, true},
  };
  std::mt19937 g(11);
  std::uniform_int_distribution<int> small(-6, 6);
  for (int n = 2; n <= 7; ++n)
    for (int wide = 0; wide < 2; ++wide)
      for (int fn = 0; fn < 3; ++fn) {
        const int w = n + wide, h = n;  // A is h x w
        const int nx = fn == 1 ? h : w, nd = fn == 1 ? w : h;
        // A, x, y and the destination in one array, every element stride room for two.
        const int aAt = 4, xAt = aAt + 2 * w * h + 4, yAt = xAt + 2 * nx + 4, dAt = yAt + 2 * h + 4, size = dAt + 2 * nd + 8;
        std::vector<T> pool(size);
        for (T& v : pool) v = T(small(g));
        for (int pointers = 0; pointers < 2; ++pointers)
          for (const Fault& f : faults) {
            if (!(pointers ? f.p : f.s)) continue;
            Args a;
            a.w = w, a.h = h, a.lenX = nx, a.lenY = h;
            a.row = w * e, a.elA = a.elX = a.elY = a.elD = e;
            f.apply(a, e);
            const VlkStatusCode want = fn == 2 ? f.gaxpy : f.mul;
            const std::string what = std::string(f.what) + " fn " + std::to_string(fn) + " " + std::to_string(h) + "x" +
                                     std::to_string(w) + (pointers ? " P" : " S");
            // Element (i) of an operand at pool index `at`, `step` elements apart.
            auto stepOf = [&](int el) { return el > 0 && el % e == 0 ? el / e : 1; };
            const int sA = stepOf(a.elA), sX = stepOf(a.elX), sY = stepOf(a.elY), sD = stepOf(a.elD);
            const int rowStep = a.row > 0 && a.row % e == 0 ? a.row / e : w;
            auto elemA = [&](int r, int k) { return aAt + r * rowStep + k * sA; };
            // The pointer layout: every element its own entry, `off` bytes before the element meant.
            const unsigned char* base = reinterpret_cast<const unsigned char*>(pool.data());
            auto entry = [&](int i, int off) { return reinterpret_cast<const T*>(base + std::ptrdiff_t(i) * e - off); };
            std::vector<const T*> pa(std::size_t(w) * h), px(nx), py(h);
            std::vector<T*> pd(nd);
            const int oA = a.offA >= 0 && a.offA % e == 0 ? a.offA : 0, oX = a.offX >= 0 && a.offX % e == 0 ? a.offX : 0,
                      oY = a.offY >= 0 && a.offY % e == 0 ? a.offY : 0, oD = a.offD >= 0 && a.offD % e == 0 ? a.offD : 0;
            for (int r = 0; r < h; ++r)
              for (int k = 0; k < w; ++k) pa[std::size_t(r) * w + k] = entry(elemA(r, k), oA);
            for (int i = 0; i < nx; ++i) px[i] = entry(xAt + i * sX, oX);
            for (int i = 0; i < h; ++i) py[i] = entry(yAt + i * sY, oY);
            for (int i = 0; i < nd; ++i) pd[i] = const_cast<T*>(entry(dAt + i * sD, oD));
            const std::vector<T> before = pool;
            VlkStatusCode st;
            if (pointers) {
              const T** A = a.nulls & 1 ? nullptr : pa.data();
              const T** X = a.nulls & 2 ? nullptr : px.data();
              const T** Y = a.nulls & 4 ? nullptr : py.data();
              T** D = a.nulls & 8 ? nullptr : pd.data();
              if (fn == 0) st = Api<T>::mv(A, a.offA, a.w, a.h, X, a.offX, a.lenX, D, a.offD);
              else if (fn == 1) st = Api<T>::tv(A, a.offA, a.w, a.h, X, a.offX, a.lenX, D, a.offD);
              else st = Api<T>::gaxpy(A, a.offA, a.w, a.h, X, a.offX, a.lenX, Y, a.offY, a.lenY, D, a.offD);
            } else {
              const T* A = a.nulls & 1 ? nullptr : pool.data() + aAt;
              const T* X = a.nulls & 2 ? nullptr : pool.data() + xAt;
              const T* Y = a.nulls & 4 ? nullptr : pool.data() + yAt;
              T* D = a.nulls & 8 ? nullptr : pool.data() + dAt;
              if (fn == 0) st = ApiS<T>::mv(A, a.row, a.elA, a.w, a.h, X, a.elX, a.lenX, D, a.elD);
              else if (fn == 1) st = ApiS<T>::tv(A, a.row, a.elA, a.w, a.h, X, a.elX, a.lenX, D, a.elD);
              else st = ApiS<T>::gaxpy(A, a.row, a.elA, a.w, a.h, X, a.elX, a.lenX, Y, a.elY, a.lenY, D, a.elD);
            }
            ASSERT_EQ(st, want) << what;
            if (want != vlkStatusOk) {
              ASSERT_TRUE(pool == before) << what << " wrote";
              continue;
            }
            // Small integers: every order of the sums gives the exact result.
            for (int i = 0; i < nd; ++i) {
              T s = 0;
              for (int k = 0; k < nx; ++k)
                s += (fn == 1 ? before[elemA(k, i)] : before[elemA(i, k)]) * before[xAt + k * sX];
              if (fn == 2) s += before[yAt + i * sY];
              EXPECT_EQ(pool[dAt + i * sD], s) << what << " result " << i;
            }
            for (int i = 0; i < size; ++i) {
              const bool result = i >= dAt && (i - dAt) % sD == 0 && (i - dAt) / sD < nd;
              if (!result) {
                ASSERT_EQ(pool[i], before[i]) << what << " element " << i << " not a result";
              }
            }
            pool = before;
          }
      }
}

}  // namespace
