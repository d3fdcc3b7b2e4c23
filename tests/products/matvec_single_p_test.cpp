// Single-object products with one pointer per element (Mul_mv_P, Mul_tv_P,
// Gaxpy_mv_P) on square shapes of order 3 to 6: elements scattered through a
// pool in any order and at any byte address, pointer offsets, and the
// destination over a source. Each result is checked bit for bit against a
// loop in the test that adds in the bracketing of the strided square path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "vlkm.h"

namespace {

enum class Fn { Mv, Tv, Gaxpy };
enum class Over { None, X, Y, A };  // the destination's elements are those of this source

template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto mv = vlkmMul_mv_32f_P;
  static constexpr auto tv = vlkmMul_tv_32f_P;
  static constexpr auto gaxpy = vlkmGaxpy_mv_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto mv = vlkmMul_mv_64f_P;
  static constexpr auto tv = vlkmMul_tv_64f_P;
  static constexpr auto gaxpy = vlkmGaxpy_mv_64f_P;
};

template <class T>
T get(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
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
          if (!isDst[b]) ASSERT_EQ(pool[b], before[b]) << what << " byte " << b;
        }
      }
}

}  // namespace
