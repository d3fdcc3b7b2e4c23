// One matrix times one vector, shapes without a size path, on contiguous
// elements and on element pointers that step evenly: an object's results
// must not depend on where its result lies next to its sources. More than
// eight results laid right against A and x (sharing no byte) give the same
// bits as with the result far away; laid one element over x they give
// the bits of the row-by-row order, each result stored as soon as it is
// summed, x read as it then stands (a plain loop here).
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace {

template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto mv = vlkmMul_mv_32f;
  static constexpr auto tv = vlkmMul_tv_32f;
  static constexpr auto mvP = vlkmMul_mv_32f_P;
  static constexpr auto tvP = vlkmMul_tv_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto mv = vlkmMul_mv_64f;
  static constexpr auto tv = vlkmMul_tv_64f;
  static constexpr auto mvP = vlkmMul_mv_64f_P;
  static constexpr auto tvP = vlkmMul_tv_64f_P;
};

template <class T>
VlkStatusCode call(bool tr, bool ptrs, const T* a, int w, int h, const T* x, T* y) {
  const int E = sizeof(T);
  const int len = tr ? h : w, outs = tr ? w : h;
  if (!ptrs) return tr ? Api<T>::tv(a, w * E, E, w, h, x, E, len, y, E) : Api<T>::mv(a, w * E, E, w, h, x, E, len, y, E);
  std::vector<const T*> pa(std::size_t(w) * h), px(len);
  std::vector<T*> py(outs);
  for (int i = 0; i < w * h; ++i) pa[i] = a + i;
  for (int i = 0; i < len; ++i) px[i] = x + i;
  for (int i = 0; i < outs; ++i) py[i] = y + i;
  return tr ? Api<T>::tvP(pa.data(), 0, w, h, px.data(), 0, len, py.data(), 0)
            : Api<T>::mvP(pa.data(), 0, w, h, px.data(), 0, len, py.data(), 0);
}

template <class T>
class MvSingle : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MvSingle, Types);

TYPED_TEST(MvSingle, ResultsRightAgainstTheirSources) {
  using T = TypeParam;
  std::mt19937 g(11);
  struct Case {
    int w, h;
  };
  const Case cases[] = {{9, 16}, {16, 16}, {12, 20}, {20, 9}, {16, 8}, {8, 16}, {13, 13}};
  for (bool tr : {false, true})
    for (bool ptrs : {false, true})
      for (const Case& c : cases) {
        const int len = tr ? c.h : c.w, outs = tr ? c.w : c.h, na = c.w * c.h;
        const std::string what = std::string(tr ? "tv " : "mv ") + (ptrs ? "P " : "S ") + std::to_string(c.w) + "x" +
                                 std::to_string(c.h);
        std::vector<T> a(na), x(len);
        for (T& v : a) v = vt::uniform<T>(g, -4, 4);
        for (T& v : x) v = vt::uniform<T>(g, -4, 4);
        // [A][y][x] and [x][y][A]: results touching both sources.
        for (bool xFirst : {false, true}) {
          std::vector<T> buf(na + outs + len);
          T* pa = xFirst ? buf.data() + len + outs : buf.data();
          T* px = xFirst ? buf.data() : buf.data() + na + outs;
          T* py = xFirst ? buf.data() + len : buf.data() + na;
          std::memcpy(pa, a.data(), sizeof(T) * na);
          std::memcpy(px, x.data(), sizeof(T) * len);
          // Far away, x at the same place on the 16-byte grid (A^T x groups
          // its sums by it): the reference bits of this call.
          std::vector<T> far(outs), xs(len + 16 / sizeof(T));
          T* qx = xs.data();
          while ((reinterpret_cast<std::uintptr_t>(qx) - reinterpret_cast<std::uintptr_t>(px)) % 16) ++qx;
          std::memcpy(qx, x.data(), sizeof(T) * len);
          ASSERT_EQ(call(tr, ptrs, a.data(), c.w, c.h, qx, far.data()), vlkStatusOk) << what;
          ASSERT_EQ(call(tr, ptrs, pa, c.w, c.h, px, py), vlkStatusOk) << what;
          for (int i = 0; i < outs; ++i)
            ASSERT_TRUE(vt::sameBits(py[i], far[i])) << what << (xFirst ? " x first" : " A first") << " result " << i;
          EXPECT_EQ(std::memcmp(pa, a.data(), sizeof(T) * na), 0) << what;
          EXPECT_EQ(std::memcmp(px, x.data(), sizeof(T) * len), 0) << what;
        }
      }
}

// Mul_mv of more than eight rows with the result one element past the start
// of x: rows summed from +0 in ascending k on the strided kernel's order
// (pointer form), each row stored before the next is summed.
TYPED_TEST(MvSingle, PointerFormOverItsVectorStoresRowByRow) {
  using T = TypeParam;
  std::mt19937 g(5);
  for (int n : {9, 12, 16}) {
    std::vector<T> a(n * n), buf(n + 1);
    for (T& v : a) v = vt::uniform<T>(g, -4, 4);
    for (T& v : buf) v = vt::uniform<T>(g, -4, 4);
    std::vector<T> want = buf;
    for (int r = 0; r < n; ++r) {
      T s = T(0);
      for (int k = 0; k < n; ++k) s = s + a[r * n + k] * want[k];
      want[r + 1] = s;
    }
    ASSERT_EQ(call(false, true, a.data(), n, n, buf.data(), buf.data() + 1), vlkStatusOk);
    for (int i = 0; i <= n; ++i) ASSERT_TRUE(vt::sameBits(buf[i], want[i])) << n << " element " << i;
  }
}

// Whole blocks of eight results on contiguous elements, against the orders
// written out: A x rows from +0 in ascending k; A^T x columns in lane sums
// of a register's width after the products before x's next 16-byte boundary
// (from +0 when the rows are too few), the lanes added pairwise, the last
// rows one by one. x at every element offset on the 16-byte grid; products
// of -0 show a sum that starts from +0.
template <class T>
T laneColumn(const std::vector<T>& p, int peel) {
  const int S = 16 / int(sizeof(T)), n = int(p.size());
  T s = T(0);
  if (n < peel + S) {
    for (T v : p) s = s + v;
    return s;
  }
  for (int r = 0; r < peel; ++r) s = s + p[r];
  T l[4] = {s, T(0), T(0), T(0)};
  const int e = n - (n - peel) % S;
  for (int r = peel; r < e; ++r) l[(r - peel) % S] = l[(r - peel) % S] + p[r];
  T t = S == 4 ? (l[0] + l[1]) + (l[2] + l[3]) : l[0] + l[1];
  for (int r = e; r < n; ++r) t = t + p[r];
  return t;
}

TYPED_TEST(MvSingle, BlocksOfEightInTheirOrders) {
  using T = TypeParam;
  constexpr int L = 16 / int(sizeof(T));
  std::mt19937 g(23);
  struct Case {
    int w, h;
  };
  const Case cases[] = {{8, 8}, {16, 16}, {5, 8}, {8, 5}, {17, 16}, {16, 17}, {3, 24}, {24, 3}, {8, 11}, {11, 8}};
  for (bool tr : {false, true})
    for (const Case& c : cases)
      for (int off = 0; off < L; ++off)
        for (bool zeros : {false, true}) {
          const int len = tr ? c.h : c.w, outs = tr ? c.w : c.h;
          const std::string what = std::string(tr ? "tv " : "mv ") + std::to_string(c.w) + "x" + std::to_string(c.h) +
                                   " x at +" + std::to_string(off) + (zeros ? " -0 products" : "");
          std::vector<T> a(std::size_t(c.w) * c.h), xs(len + L), y(outs);
          for (T& v : a) v = zeros ? T(-0.0) : vt::uniform<T>(g, -4, 4);
          T* x = xs.data();
          while (reinterpret_cast<std::uintptr_t>(x) % 16) ++x;
          x += off;
          for (int k = 0; k < len; ++k) x[k] = vt::uniform<T>(g, 1, 4);
          ASSERT_EQ(call(tr, false, a.data(), c.w, c.h, x, y.data()), vlkStatusOk) << what;
          for (int i = 0; i < outs - outs % 8; ++i) {
            std::vector<T> p(len);
            for (int k = 0; k < len; ++k) p[k] = (tr ? a[std::size_t(k) * c.w + i] : a[std::size_t(i) * c.w + k]) * x[k];
            T want = T(0);
            if (tr) {
              want = laneColumn(p, off == 0 ? 0 : L - off);
            } else {
              for (T v : p) want = want + v;
            }
            ASSERT_TRUE(vt::sameBits(y[i], want)) << what << " result " << i;
          }
        }
}

// More than eight results through scattered element pointers, every result
// from +0 in ascending k and stored before the next result reads anything:
// with the results apart from x, over x, and x longer than the part of it
// read once for all results.
TYPED_TEST(MvSingle, ScatteredPointersResultByResult) {
  using T = TypeParam;
  std::mt19937 g(31);
  struct Case {
    int w, h;
  };
  const Case cases[] = {{9, 9}, {16, 16}, {40, 12}, {12, 40}, {33, 10}};
  for (bool tr : {false, true})
    for (const Case& c : cases)
      for (bool over : {false, true}) {
        const int len = tr ? c.h : c.w, outs = tr ? c.w : c.h, na = c.w * c.h;
        const std::string what = std::string(tr ? "tv " : "mv ") + std::to_string(c.w) + "x" + std::to_string(c.h) +
                                 (over ? " over x" : "");
        // Every element in a slot of its own, in a shuffled order.
        std::vector<T> pool(std::size_t(na + len + outs) * 2);
        for (T& v : pool) v = vt::uniform<T>(g, -4, 4);
        std::vector<int> slot(pool.size());
        for (std::size_t i = 0; i < slot.size(); ++i) slot[i] = int(i);
        std::shuffle(slot.begin(), slot.end(), g);
        std::vector<const T*> pa(na), px(len);
        std::vector<T*> py(outs);
        int next = 0;
        for (auto& p : pa) p = pool.data() + slot[next++];
        for (auto& p : px) p = pool.data() + slot[next++];
        for (int i = 0; i < outs; ++i) py[i] = over && i % 2 ? const_cast<T*>(px[(i * 5) % len]) : pool.data() + slot[next++];
        std::vector<T> want = pool;
        for (int r = 0; r < outs; ++r) {
          T s = T(0);
          for (int k = 0; k < len; ++k) {
            const T* e = tr ? pa[std::size_t(k) * c.w + r] : pa[std::size_t(r) * c.w + k];
            s = s + want[e - pool.data()] * want[px[k] - pool.data()];
          }
          want[py[r] - pool.data()] = s;
        }
        const VlkStatusCode st = tr ? Api<T>::tvP(pa.data(), 0, c.w, c.h, px.data(), 0, len, py.data(), 0)
                                    : Api<T>::mvP(pa.data(), 0, c.w, c.h, px.data(), 0, len, py.data(), 0);
        ASSERT_EQ(st, vlkStatusOk) << what;
        for (std::size_t i = 0; i < pool.size(); ++i) ASSERT_TRUE(vt::sameBits(pool[i], want[i])) << what << " slot " << i;
      }
}

}  // namespace
