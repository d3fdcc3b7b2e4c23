// Matrix-vector arrays whose objects go through register lanes one pointer
// per object (Mul_mva, Mul_tva: one matrix, vectors and results through
// pointer arrays) and Gaxpy_mva on element pointers (in step or not).
// Objects lie anywhere in one byte pool, at any byte address; results apart
// from the sources, written over their own vector or addend, repeated
// pointers, pointer offsets, runs of 1 to 9 and 13 objects. Every byte of
// the pool is checked against a loop in the test that takes the objects one
// after another, each result element summed in the order its kernel gives
// it, on values where the order and the sign of a zero sum both show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "byte_pool.h"
#include "matvec_cases.h"
#include "values.h"
#include "vlkm.h"

namespace {

using vt::mv::evenOdd;
using vt::mv::lanes;
using vt::mv::pairwise;
using vt::mv::peelAt;
using vt::mv::seqZero;

template <class T>
struct Api;
#define LANES_API(T, t)                                      \
  template <>                                                \
  struct Api<T> {                                            \
    static constexpr auto mvaL = vlkmMul_mva_##t##_L;        \
    static constexpr auto tvaL = vlkmMul_tva_##t##_L;        \
    static constexpr auto gaxpyP = vlkmGaxpy_mva_##t##_P;    \
    static constexpr auto gaxpyL = vlkmGaxpy_mva_##t##_L;    \
    static constexpr auto gaxpyOneL = vlkmGaxpy_mvav_##t##_L; \
  };
LANES_API(float, 32f)
LANES_API(double, 64f)
#undef LANES_API

using Pool = vt::BytePool;

// Magnitudes that round differently under another order, some zeros of
// either sign (a vector of zeros gives products of both signs of zero).
template <class T>
T value(std::mt19937& g) {
  const int k = int(g() % 8);
  if (k == 0) return T(0);
  if (k == 1) return -T(0);
  return vt::mv::spread<T>(g);
}
template <class T>
void fill(Pool& p, std::size_t at, int n, std::mt19937& g, bool zeros) {
  for (int i = 0; i < n; ++i) p.st<T>(at + std::size_t(i) * sizeof(T), zeros ? ((g() & 1) ? T(0) : -T(0)) : value<T>(g));
}

// How the per-object vectors and results are placed.
enum class Place { Apart, OverX, RepeatedX, RepeatedD, Reversed };
const char* name(Place p) {
  switch (p) {
    case Place::Apart: return "apart";
    case Place::OverX: return "over x";
    case Place::RepeatedX: return "repeated x";
    case Place::RepeatedD: return "repeated d";
    default: return "reversed";
  }
}

// Order of result element r (of h) of object m in a run of `count`, for the
// pointer-per-object kernels. Objects go in pairs, a last object of an odd
// run alone.
//   Mul_mva float: pairs from +0, a remainder row by the even/odd split (the
//     last of one; the last two of a three-row remainder of the second of a
//     pair); alone: blocks of eight from +0, a remainder of 1-3 rows split.
//   Mul_mva double: pairwise for every object.
//   Mul_tva: pairs in four-lane steps (float; step eight for a one-column
//     remainder and the last two of a three-column remainder of the second)
//     or from +0 with the same columns split (double); alone: lanes peeled to
//     the 16-byte boundary of its vector, a remainder of 1-3 columns in steps
//     of eight (two accumulators for one).
template <class T>
T mvaOrder(const std::vector<T>& p, int m, int count, int r, int h) {
  if (sizeof(T) == 8) return pairwise(p);
  const bool paired = m < count / 2 * 2, second = m % 2 == 1;
  if (paired) {
    const int rem = h % 4;
    const bool split = (rem == 1 && r == h - 1) || (rem == 3 && second && r >= h - 2);
    return split ? evenOdd(p) : seqZero(p);
  }
  const int rem = h % 8;
  return r >= h - rem && rem <= 3 ? evenOdd(p) : seqZero(p);
}
// (Not inlined: the compiler would otherwise guess a length for p's lanes and warn.)
template <class T>
[[gnu::noinline]] T tvaOrder(const std::vector<T>& p, int m, int count, int c, int w, std::uintptr_t x0) {
  const bool paired = m < count / 2 * 2, second = m % 2 == 1;
  if (paired) {
    const int k = w % 4;
    const bool rem = c >= w - k, lastTwo = rem && k == 3 && second && c > w - 3;
    const bool wide = (rem && k == 1) || lastTwo;
    if (sizeof(T) == 4) return lanes(p, 0, wide ? 8 : 4, false);
    return wide ? evenOdd(p) : seqZero(p);
  }
  const int q = peelAt<T>(x0);
  if (q < 0) return seqZero(p);
  const int k = w % 8;
  const bool rem = c >= w - k;
  if (rem && k <= 3) return lanes(p, q, 8, k == 1);
  return lanes(p, q, int(16 / sizeof(T)), false);
}

template <class T>
class MatvecLanes : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MatvecLanes, Types);

// One matrix times vectors through pointers, as stored and transposed:
// orders 3 to 6, every placement, counts 1-9 and 13, any byte address.
TYPED_TEST(MatvecLanes, OneMatrixVectorsThroughPointers) {
  using T = TypeParam;
  constexpr int es = int(sizeof(T));
  std::mt19937 g(2027);
  const std::vector<int> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
  for (bool trans : {false, true})
    for (int n = 3; n <= 6; ++n)
      for (Place place : {Place::Apart, Place::OverX, Place::RepeatedX, Place::RepeatedD, Place::Reversed})
        for (int count : counts) {
          const int vec = n * es, slot = vec + 16;  // each vector in its own slot, at a byte offset
          Pool pool(std::size_t(n * n * es + 64 + 2 * count * slot + 64));
          const std::size_t aAt = 3, row = std::size_t(n * es + es);  // rows padded by one element
          const std::size_t xBase = aAt + row * std::size_t(n) + 8, dBase = xBase + std::size_t(count * slot);
          for (std::size_t i = 0; i < pool.b.size(); ++i) pool.b[i] = static_cast<unsigned char>(g());
          for (int r = 0; r < n; ++r) fill<T>(pool, aAt + std::size_t(r) * row, n, g, false);
          std::vector<std::size_t> xs(static_cast<std::size_t>(count)), ds(static_cast<std::size_t>(count));
          for (int m = 0; m < count; ++m) {
            xs[std::size_t(m)] = xBase + std::size_t(m * slot) + g() % 16;
            ds[std::size_t(m)] = dBase + std::size_t(m * slot) + g() % 16;
            fill<T>(pool, xs[std::size_t(m)], n, g, m % 3 == 2);  // every third vector of zeros
          }
          if (place == Place::OverX) ds = xs;
          if (place == Place::RepeatedX)
            for (int m = 1; m < count; m += 2) xs[std::size_t(m)] = xs[std::size_t(m - 1)];
          if (place == Place::RepeatedD)
            for (int m = 1; m < count; m += 3) ds[std::size_t(m)] = ds[std::size_t(m - 1)];
          if (place == Place::Reversed) {
            std::reverse(xs.begin(), xs.end());
            std::reverse(ds.begin(), ds.end());
          }

          Pool want = pool;
          for (int m = 0; m < count; ++m) {
            std::vector<T> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k) x[std::size_t(k)] = want.ld<T>(xs[std::size_t(m)] + std::size_t(k * es));
            for (int r = 0; r < n; ++r) {
              std::vector<T> p(static_cast<std::size_t>(n));
              for (int k = 0; k < n; ++k) {
                const std::size_t e = trans ? std::size_t(k) * row + std::size_t(r * es) : std::size_t(r) * row + std::size_t(k * es);
                p[std::size_t(k)] = want.ld<T>(aAt + e) * x[std::size_t(k)];
              }
              const std::uintptr_t x0 = reinterpret_cast<std::uintptr_t>(pool.b.data() + xs[std::size_t(m)]);
              y[std::size_t(r)] = trans ? tvaOrder(p, m, count, r, n, x0) : mvaOrder(p, m, count, r, n);
            }
            for (int r = 0; r < n; ++r) want.st<T>(ds[std::size_t(m)] + std::size_t(r * es), y[std::size_t(r)]);
          }

          // Pointer offsets: none, on x only, on the results only, by the count.
          const int offX = count % 3 == 1 ? 2 * es : 0, offD = count % 3 == 2 ? es : 0;
          std::vector<const T*> px;
          std::vector<T*> pd;
          for (int m = 0; m < count; ++m) {
            px.push_back(pool.ptr<T>(xs[std::size_t(m)] - std::size_t(offX)));
            pd.push_back(pool.ptr<T>(ds[std::size_t(m)] - std::size_t(offD)));
          }
          const auto f = trans ? Api<T>::tvaL : Api<T>::mvaL;
          ASSERT_EQ(f(pool.ptr<T>(aAt), int(row), es, n, n, px.data(), offX, es, n, pd.data(), offD, es, count),
                    vlkStatusOk);
          for (std::size_t i = 0; i < pool.b.size(); ++i)
            ASSERT_EQ(pool.b[i], want.b[i]) << (trans ? "Mul_tva" : "Mul_mva") << " order " << n << " count " << count
                                            << " offsets " << offX << "/" << offD << " " << name(place) << " byte " << i;
        }
}

// The bracketing of the element-pointer Gaxpy kernels, y added to the row
// sums: order 3 ((p0 + p1) + p2) + y; above, from p0 + p[N-1], the other
// products in ascending k, y last, except the last row, whose y joins its
// last product first: p0 + (p[N-1] + y).
template <class T>
T far(const std::vector<T>& p, T y, bool last) {
  const std::size_t n = p.size();
  if (n == 3) return ((p[0] + p[1]) + p[2]) + y;
  T s = last ? p[0] + (p[n - 1] + y) : p[0] + p[n - 1];
  for (std::size_t k = 1; k + 1 < n; ++k) s = s + p[k];
  return last ? s : s + y;
}

// Gaxpy_mva on element pointers that step evenly (the lanes of the standard
// form) or not: orders 3 to 6, counts 1-9 and 13, objects at any byte
// address, the result apart, over the addend, over x; the addends include
// zeros of both signs so that where y joins each row shows.
TYPED_TEST(MatvecLanes, GaxpyElementPointers) {
  using T = TypeParam;
  constexpr int es = int(sizeof(T));
  std::mt19937 g(7);
  const std::vector<int> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
  enum class Over { None, Y, X };
  for (bool even : {true, false})
    for (int n = 3; n <= 6; ++n)
      for (Over over : {Over::None, Over::Y, Over::X})
        for (int count : counts) {
          const int obj = n * es + int(g() % 3) * es;  // objects side by side or with gaps
          const std::size_t span = std::size_t(count * obj) + 32;
          Pool pool(std::size_t(n * n) * 16 + 4 * span + 64);
          for (std::size_t i = 0; i < pool.b.size(); ++i) pool.b[i] = static_cast<unsigned char>(g());
          const std::size_t aAt = 5, xAt = aAt + std::size_t(n * n) * 16 + 3, yAt = xAt + span, dAt = yAt + span;
          // Entries of A: in step, rows side by side; else scattered over A's
          // region (16 bytes per element leaves room for both).
          std::vector<std::size_t> ea(static_cast<std::size_t>(n * n)), ex(static_cast<std::size_t>(n)), ey(static_cast<std::size_t>(n)), ed(static_cast<std::size_t>(n));
          std::vector<int> perm(static_cast<std::size_t>(n * n));
          for (int i = 0; i < n * n; ++i) perm[std::size_t(i)] = i;
          if (!even) std::shuffle(perm.begin(), perm.end(), g);
          for (int i = 0; i < n * n; ++i)
            ea[std::size_t(i)] = aAt + (even ? std::size_t(i * es) : std::size_t(perm[std::size_t(i)] * 16 + int(g() % 8)));
          for (int k = 0; k < n; ++k) {
            const std::size_t step = even ? std::size_t(k * es) : std::size_t((n - 1 - k) * es);  // reversed when not in step
            ex[std::size_t(k)] = xAt + step;
            ey[std::size_t(k)] = yAt + step;
            ed[std::size_t(k)] = dAt + step;
          }
          if (over == Over::Y) ed = ey;
          if (over == Over::X) ed = ex;
          for (int i = 0; i < n * n; ++i) pool.st<T>(ea[std::size_t(i)], value<T>(g));
          for (int m = 0; m < count; ++m)
            for (int k = 0; k < n; ++k) {
              const std::size_t o = std::size_t(m * obj);
              pool.st<T>(ex[std::size_t(k)] + o, m % 4 == 3 ? ((g() & 1) ? T(0) : -T(0)) : value<T>(g));
              pool.st<T>(ey[std::size_t(k)] + o, (g() % 3 == 0) ? -T(0) : value<T>(g));
            }

          Pool want = pool;
          for (int m = 0; m < count; ++m) {
            const std::size_t o = std::size_t(m * obj);
            std::vector<T> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k) {
              x[std::size_t(k)] = want.ld<T>(ex[std::size_t(k)] + o);
              y[std::size_t(k)] = want.ld<T>(ey[std::size_t(k)] + o);
            }
            for (int r = 0; r < n; ++r) {
              std::vector<T> p(static_cast<std::size_t>(n));
              for (int k = 0; k < n; ++k) p[std::size_t(k)] = want.ld<T>(ea[std::size_t(r * n + k)]) * x[std::size_t(k)];
              out[std::size_t(r)] = far(p, y[std::size_t(r)], r == n - 1);
            }
            for (int r = 0; r < n; ++r) want.st<T>(ed[std::size_t(r)] + o, out[std::size_t(r)]);
          }

          std::vector<const T*> pa, px, py;
          std::vector<T*> pd;
          for (int i = 0; i < n * n; ++i) pa.push_back(pool.ptr<T>(ea[std::size_t(i)]));
          for (int k = 0; k < n; ++k) {
            px.push_back(pool.ptr<T>(ex[std::size_t(k)]));
            py.push_back(pool.ptr<T>(ey[std::size_t(k)]));
            pd.push_back(pool.ptr<T>(ed[std::size_t(k)]));
          }
          ASSERT_EQ(Api<T>::gaxpyP(pa.data(), 0, n, n, px.data(), 0, obj, n, py.data(), 0, obj, n, pd.data(), 0, obj, count),
                    vlkStatusOk);
          for (std::size_t i = 0; i < pool.b.size(); ++i)
            ASSERT_EQ(pool.b[i], want.b[i]) << "order " << n << " count " << count << (even ? " in step" : " scattered")
                                            << " over " << int(over) << " byte " << i;
        }
}

// A sum from +0 of products that are all zeros is +0 whatever their signs;
// a sum from the first product keeps -0 when every product is -0. Pairs of
// float vectors through pointers sum from +0, so each of their results is +0.
TYPED_TEST(MatvecLanes, ZeroSumsFromPlusZero) {
  using T = TypeParam;
  constexpr int es = int(sizeof(T));
  for (bool trans : {false, true})
    for (int n = 3; n <= 6; ++n) {
      if (!trans && sizeof(T) == 8) continue;  // double Mul_mva pointers add pairwise from p0
      std::vector<T> a(std::size_t(n * n), T(1)), x(std::size_t(4 * n), -T(0)), d(std::size_t(4 * n), T(7));
      std::vector<const T*> px;
      std::vector<T*> pd;
      for (int m = 0; m < 4; ++m) {
        px.push_back(x.data() + m * n);
        pd.push_back(d.data() + m * n);
      }
      const auto f = trans ? Api<T>::tvaL : Api<T>::mvaL;
      ASSERT_EQ(f(a.data(), n * es, es, n, n, px.data(), 0, es, n, pd.data(), 0, es, 4), vlkStatusOk);
      for (int i = 0; i < 4 * n; ++i)
        EXPECT_TRUE(vt::sameBits(d[std::size_t(i)], T(0))) << (trans ? "Mul_tva" : "Mul_mva") << " order " << n << " element " << i;
    }
}

// NaN payloads of the float runs of orders 3 and 4 of one matrix over
// vectors through pointers (Mul_mva; Mul_tva at order 3; Gaxpy_mva; Gaxpy_mvav
// at order 4): every product is x(k) * A(r, k) and every sum adds its right
// operand to its left, so where both operands are NaN the result carries the
// payload of x, and of the left operand of a sum. The reference below forms
// each operation with that rule written out; the values are mostly NaNs of
// distinct payloads and signs, with infinities and zeros that make NaNs of
// their own (inf * 0, inf - inf).
namespace nan_runs {

enum class Call { Mva, Tva, Gaxpy, GaxpyOne };
float leftFirst(float a, float b, bool mul) {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  return mul ? a * b : a + b;
}
float add(float a, float b) { return leftFirst(a, b, false); }
float value(std::mt19937& g, int& payload) {
  const int k = int(g() % 10);
  if (k < 5) {
    const std::uint32_t bits = 0x7fc00000u | (std::uint32_t(++payload) * 2654435761u & 0x3fffffu) | ((g() & 1) ? 0x80000000u : 0u);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  if (k == 5) return (g() & 1) ? INFINITY : -INFINITY;
  if (k == 6) return (g() & 1) ? 0.0f : -0.0f;
  return float(int(g() % 9) - 4) / 4.0f;
}
// Result r of one object: Mul sums from +0 ((p0 + p1) + p2 ..., then + 0),
// Gaxpy by the even/odd split at order 4, y last.
float reference(Call c, int n, const std::vector<float>& a, const float* x, const float* y, int r) {
  float p[4] = {};
  for (int k = 0; k < n; ++k) p[k] = leftFirst(x[k], c == Call::Tva ? a[std::size_t(k * n + r)] : a[std::size_t(r * n + k)], true);
  if (c == Call::Mva || c == Call::Tva) {
    float s = add(p[0], p[1]);
    for (int k = 2; k < n; ++k) s = add(s, p[k]);
    return add(s, 0.0f);
  }
  const float s = n == 3 ? add(add(p[0], p[1]), p[2]) : add(add(p[0], p[2]), add(p[1], p[3]));
  return add(s, y[r]);
}

}  // namespace nan_runs

TEST(MatvecLanesNan, FloatRunsThroughPointersKeepTheirOperandOrder) {
  using nan_runs::Call;
  constexpr int es = 4;
  std::mt19937 g(99);
  int payload = 0;
  struct Case {
    Call call;
    int n;
    const char* name;
  };
  const Case cases[] = {{Call::Mva, 3, "Mul_mva"},     {Call::Mva, 4, "Mul_mva"},
                        {Call::Tva, 3, "Mul_tva"},     {Call::Gaxpy, 3, "Gaxpy_mva"},
                        {Call::Gaxpy, 4, "Gaxpy_mva"}, {Call::GaxpyOne, 4, "Gaxpy_mvav"}};
  for (const Case& c : cases)
    for (int off : {0, es})
      for (int count = 1; count <= 8; ++count) {
        const bool mul = c.call == Call::Mva || c.call == Call::Tva;
        // A last object of an odd Mul run is summed apart from the pairs: only
        // whole pairs are compared.
        if (mul && count % 2) continue;
        const int n = c.n, slot = n + 3;  // vectors in slots of n + 3 elements, in reverse order
        std::vector<float> a(std::size_t(n * n)), x(std::size_t(count * slot)), y(std::size_t(count * slot)),
            d(std::size_t(count * slot), 5.0f);
        for (float& v : a) v = nan_runs::value(g, payload);
        for (float& v : x) v = nan_runs::value(g, payload);
        for (float& v : y) v = nan_runs::value(g, payload);
        std::vector<const float*> px, py;
        std::vector<float*> pd;
        auto at = [&](int m) { return std::size_t((count - 1 - m) * slot + 1); };
        for (int m = 0; m < count; ++m) {
          px.push_back(x.data() + at(m) - off / es);
          py.push_back(y.data() + at(m) - off / es);
          pd.push_back(d.data() + at(m) - off / es);
        }
        std::vector<float> want = d;
        for (int m = 0; m < count; ++m)
          for (int r = 0; r < n; ++r)
            want[at(m) + std::size_t(r)] =
                nan_runs::reference(c.call, n, a, x.data() + at(m), c.call == Call::GaxpyOne ? y.data() : y.data() + at(m), r);
        VlkStatusCode st = vlkStatusOk;
        switch (c.call) {
          case Call::Mva:
            st = vlkmMul_mva_32f_L(a.data(), n * es, es, n, n, px.data(), off, es, n, pd.data(), off, es, count);
            break;
          case Call::Tva:
            st = vlkmMul_tva_32f_L(a.data(), n * es, es, n, n, px.data(), off, es, n, pd.data(), off, es, count);
            break;
          case Call::Gaxpy:
            st = vlkmGaxpy_mva_32f_L(a.data(), n * es, es, n, n, px.data(), off, es, n, py.data(), off, es, n, pd.data(),
                                     off, es, count);
            break;
          case Call::GaxpyOne:
            st = vlkmGaxpy_mvav_32f_L(a.data(), n * es, es, n, n, px.data(), off, es, n, y.data(), es, n, pd.data(), off,
                                      es, count);
            break;
        }
        ASSERT_EQ(st, vlkStatusOk);
        for (std::size_t i = 0; i < d.size(); ++i)
          ASSERT_TRUE(vt::sameBits(d[i], want[i]))
              << c.name << " order " << n << " offset " << off << " count " << count << " element " << i;
      }
}

// The same rule for the float order-4 runs of one matrix over standard
// vectors: Mul_mva, every product x(k) * A(r, k), the even and odd columns'
// sums (p0 + p2) + (p1 + p3); Mul_tva, x(k) * A(k, r), (p0 + p1) + (p2 + p3);
// vectors dense and in slots of seven elements, the results apart and over x.
TEST(MatvecLanesNan, FloatStandardRunsOfOrderFourKeepTheirOperandOrder) {
  using nan_runs::add;
  using nan_runs::leftFirst;
  constexpr int es = 4, n = 4;
  std::mt19937 g(101);
  int payload = 0;
  for (bool tr : {false, true})
    for (int slot : {4, 7})
      for (bool over : {false, true})
        for (int count = 1; count <= 9; ++count) {
          std::vector<float> a(std::size_t(n * n)), x(std::size_t(count * slot)), d(x.size(), 5.0f);
          for (float& v : a) v = nan_runs::value(g, payload);
          for (float& v : x) v = nan_runs::value(g, payload);
          std::vector<float> want = over ? x : d;
          for (int m = 0; m < count; ++m)
            for (int r = 0; r < n; ++r) {
              float p[n];
              for (int k = 0; k < n; ++k)
                p[k] = leftFirst(x[std::size_t(m * slot + k)], a[std::size_t(tr ? k * n + r : r * n + k)], true);
              want[std::size_t(m * slot + r)] =
                  tr ? add(add(p[0], p[1]), add(p[2], p[3])) : add(add(p[0], p[2]), add(p[1], p[3]));
            }
          float* dst = over ? x.data() : d.data();
          const auto mul = tr ? vlkmMul_tva_32f : vlkmMul_mva_32f;
          ASSERT_EQ(mul(a.data(), n * es, es, n, n, x.data(), slot * es, es, n, dst, slot * es, es, count), vlkStatusOk);
          const std::vector<float>& got = over ? x : d;
          for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_TRUE(vt::sameBits(got[i], want[i]))
                << (tr ? "Mul_tva" : "Mul_mva") << " slot " << slot << (over ? " over x" : "") << " count " << count
                << " element " << i;
        }
}

}  // namespace
