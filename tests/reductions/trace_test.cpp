// Trace: every layout and kernel against a transcription of its addition
// order, the road choice at the threshold, the checks and guard pages.
#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace {

using vt::Layout;

enum class Order { Z, N, R, Q };

template <class T>
T sumIn(Order o, const std::vector<T>& d) {
  const int n = int(d.size());
  if (n < 3 || n > 6) o = Order::Z;
  if (o == Order::Q && n != 4 && n != 5) o = Order::N;
  switch (o) {
    case Order::Z: {
      T s = T(0);
      for (T x : d) s = s + x;
      return s;
    }
    case Order::N: {
      T s = d[0];
      for (int k = 1; k < n; ++k) s = s + d[k];
      return s;
    }
    case Order::R:
      if (n == 3) return (d[1] + d[2]) + d[0];
      if (n == 4) return ((d[2] + d[3]) + d[1]) + d[0];
      if (n == 5) return (((d[3] + d[4]) + d[2]) + d[0]) + d[1];
      return ((((d[4] + d[5]) + d[3]) + d[0]) + d[1]) + d[2];
    case Order::Q:
      if (n == 4) return ((d[1] + d[0]) + d[2]) + d[3];
      return (((d[2] + d[0]) + d[1]) + d[3]) + d[4];
  }
  return T(0);
}

template <class T>
std::vector<T> diagonal(const vt::Operand<T>& a, int m) {
  std::vector<T> d;
  for (int k = 0; k < a.shape().rows; ++k) d.push_back(a.get(m, k, k));
  return d;
}

// Order used for object m of a run [0, len) by the kernel of this call.
Order orderFor(Layout l, bool contig, bool single, int n, int posInRun, int runLen) {
  if (l == Layout::P || contig) return Order::N;
  if (single || l == Layout::L || n == 6) return Order::R;
  const bool lone = (runLen % 2 == 1) && posInRun == runLen - 1;
  if (lone) return Order::R;
  return n == 3 ? Order::N : Order::Q;
}

template <class T>
VlkStatusCode callArray(const vt::Operand<T>& a, int n, T* dst, int count) {
  if constexpr (sizeof(T) == 4) {
    switch (a.shape().layout) {
      case Layout::S: return vlkmTrace_ma_32f(a.p(), a.objStride(), a.rowStride(), a.elemStride(), n, dst, count);
      case Layout::L: return vlkmTrace_ma_32f_L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), n, dst, count);
      default: return vlkmTrace_ma_32f_P(a.cpp(), a.ptrOffset(), a.objStride(), n, dst, count);
    }
  } else {
    switch (a.shape().layout) {
      case Layout::S: return vlkmTrace_ma_64f(a.p(), a.objStride(), a.rowStride(), a.elemStride(), n, dst, count);
      case Layout::L: return vlkmTrace_ma_64f_L(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), n, dst, count);
      default: return vlkmTrace_ma_64f_P(a.cpp(), a.ptrOffset(), a.objStride(), n, dst, count);
    }
  }
}

template <class T>
VlkStatusCode callSingle(const vt::Operand<T>& a, int n, T* dst) {
  const T* first = reinterpret_cast<const T*>(a.addr(0, 0, 0));  // object 0, in S and L alike
  if constexpr (sizeof(T) == 4) {
    return a.shape().layout == Layout::P ? vlkmTrace_m_32f_P(a.cpp(), a.ptrOffset(), n, dst)
                                         : vlkmTrace_m_32f(first, a.rowStride(), a.elemStride(), n, dst);
  } else {
    return a.shape().layout == Layout::P ? vlkmTrace_m_64f_P(a.cpp(), a.ptrOffset(), n, dst)
                                         : vlkmTrace_m_64f(first, a.rowStride(), a.elemStride(), n, dst);
  }
}

template <class T>
class TraceTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(TraceTest, Types);

// Random operand shapes of every layout and stride class.
std::vector<vt::Shape> shapes(int n, int count) {
  std::vector<vt::Shape> v;
  unsigned seed = 7;
  for (Layout l : {Layout::S, Layout::L, Layout::P})
    for (int elemGap : {0, 1})
      for (int rowGap : {0, 3}) {
        vt::Shape s;
        s.layout = l;
        s.rows = s.cols = n;
        s.count = count;
        s.elemGap = elemGap;
        s.rowGap = rowGap;
        s.objGap = rowGap ? 2 : 0;
        s.lead = l == Layout::S ? 0 : 1 + elemGap;
        s.shuffle = rowGap != 0;
        s.seed = seed++;
        v.push_back(s);
      }
  return v;
}

TYPED_TEST(TraceTest, SerialMatchesEachAdditionOrder) {
  using T = TypeParam;
  std::mt19937 g(11);
  this->threads(1);
  for (int n = 1; n <= 9; ++n)
    for (int count : {1, 2, 3, 5}) {
      for (const vt::Shape& s : shapes(n, count)) {
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -100, 100); });
        vt::Plain<T> dst(count);
        ASSERT_EQ(callArray(a, n, dst.data(), count), vlkStatusOk) << s.str();
        const bool contig = s.layout != Layout::P && s.elemGap == 0;
        for (int m = 0; m < count; ++m) {
          const T want = sumIn(orderFor(s.layout, contig, false, n, m, count), diagonal(a, m));
          EXPECT_TRUE(vt::sameBits(dst.get(m), want)) << s.str() << " m=" << m;
        }
        EXPECT_TRUE(a.canariesIntact());
        // The single-matrix export on object 0.
        T one;
        ASSERT_EQ(callSingle(a, n, &one), vlkStatusOk);
        EXPECT_TRUE(vt::sameBits(one, sumIn(orderFor(s.layout, contig, true, n, 0, 1), diagonal(a, 0)))) << s.str();
      }
    }
}

TYPED_TEST(TraceTest, ParallelRunsPairWithinTheirChunk) {
  using T = TypeParam;
  std::mt19937 g(5);
  for (int threads : {2, 3, 4}) {
    this->threads(threads);
    for (int n : {3, 4, 5, 6, 8}) {
      const int count = 3600 / n + 7;  // above the threshold
      for (const vt::Shape& s : shapes(n, count)) {
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -1, 1); });
        vt::Plain<T> dst(count);
        int team = 0;
        const long long q = vt::queriesDuring([&] { ASSERT_EQ(callArray(a, n, dst.data(), count), vlkStatusOk); });
        EXPECT_EQ(q, 1);
        // The runtime may give fewer threads than asked; find the split it used
        // only from the outcome when all threads were there.
#pragma omp parallel num_threads(threads)
        {
#pragma omp master
          team = omp_get_num_threads();
        }
        const bool contig = s.layout != Layout::P && s.elemGap == 0;
        const int q0 = count / team, r0 = count % team;
        for (int t = 0, start = 0; t < team; ++t) {
          const int len = q0 + (t < r0 ? 1 : 0);
          for (int i = 0; i < len; ++i) {
            const int m = start + i;
            const T want = sumIn(orderFor(s.layout, contig, false, n, i, len), diagonal(a, m));
            ASSERT_TRUE(vt::sameBits(dst.get(m), want)) << s.str() << " m=" << m << " threads=" << threads;
          }
          start += len;
        }
      }
    }
  }
}

TYPED_TEST(TraceTest, ThresholdIsExceeded) {
  using T = TypeParam;
  this->threads(4);
  for (Layout l : {Layout::S, Layout::L, Layout::P}) {
    for (auto [count, parallel] : {std::pair{1200, false}, std::pair{1201, true}}) {
      vt::Shape s;
      s.layout = l;
      s.rows = s.cols = 3;
      s.count = count;
      vt::Operand<T> a(s);
      a.fill([](int m, int r, int c) { return T(r == c ? m : 99); });
      vt::Plain<T> dst(count);
      const long long q = vt::queriesDuring([&] { EXPECT_EQ(callArray(a, 3, dst.data(), count), vlkStatusOk); });
      EXPECT_EQ(q, parallel ? 1 : 0) << vt::name(l) << " count=" << count;
      for (int m = 0; m < count; ++m) EXPECT_EQ(dst.get(m), T(3 * m));
    }
  }
}

TYPED_TEST(TraceTest, SignedZeroWitnesses) {
  using T = TypeParam;
  this->threads(1);
  // Order 1 adds to +0; order 3 contiguous starts from d0 and keeps -0.
  const T m1[1] = {-T(0)};
  T r;
  const int es = int(sizeof(T));
  if constexpr (sizeof(T) == 4) {
    ASSERT_EQ(vlkmTrace_m_32f(m1, es, es, 1, &r), vlkStatusOk);
  } else {
    ASSERT_EQ(vlkmTrace_m_64f(m1, es, es, 1, &r), vlkStatusOk);
  }
  EXPECT_TRUE(vt::sameBits(r, T(0)));
  T m3[9];
  for (T& x : m3) x = -T(0);
  if constexpr (sizeof(T) == 4) {
    ASSERT_EQ(vlkmTrace_m_32f(m3, 3 * es, es, 3, &r), vlkStatusOk);
  } else {
    ASSERT_EQ(vlkmTrace_m_64f(m3, 3 * es, es, 3, &r), vlkStatusOk);
  }
  EXPECT_TRUE(vt::sameBits(r, -T(0)));
}

TYPED_TEST(TraceTest, ChecksInBaseOrder) {
  using T = TypeParam;
  const int e = int(sizeof(T));
  T buf[16] = {};
  T out[4];
  const T* ptr[16];
  for (int i = 0; i < 16; ++i) ptr[i] = buf;
  const T** pp = ptr;
  struct Row {
    const char* what;
    VlkStatusCode got, want;
  };
  auto ma = [&](const T* p, int obj, int row, int el, int n, T* d, int c) {
    if constexpr (sizeof(T) == 4) return vlkmTrace_ma_32f(p, obj, row, el, n, d, c);
    else return vlkmTrace_ma_64f(p, obj, row, el, n, d, c);
  };
  auto maL = [&](const T** p, int off, int row, int el, int n, T* d, int c) {
    if constexpr (sizeof(T) == 4) return vlkmTrace_ma_32f_L(p, off, row, el, n, d, c);
    else return vlkmTrace_ma_64f_L(p, off, row, el, n, d, c);
  };
  auto maP = [&](const T** p, int off, int obj, int n, T* d, int c) {
    if constexpr (sizeof(T) == 4) return vlkmTrace_ma_32f_P(p, off, obj, n, d, c);
    else return vlkmTrace_ma_64f_P(p, off, obj, n, d, c);
  };
  auto m1 = [&](const T* p, int row, int el, int n, T* d) {
    if constexpr (sizeof(T) == 4) return vlkmTrace_m_32f(p, row, el, n, d);
    else return vlkmTrace_m_64f(p, row, el, n, d);
  };
  auto m1P = [&](const T** p, int off, int n, T* d) {
    if constexpr (sizeof(T) == 4) return vlkmTrace_m_32f_P(p, off, n, d);
    else return vlkmTrace_m_64f_P(p, off, n, d);
  };
  const Row rows[] = {
      {"null dst before count", ma(buf, 4 * e, 2 * e, e, 2, nullptr, 0), vlkStatusNullPointer},
      {"null src", ma(nullptr, 4 * e, 2 * e, e, 2, out, 1), vlkStatusNullPointer},
      {"count before order", ma(buf, 4 * e, 2 * e, e, 0, out, 0), vlkStatusBadCount},
      {"order before stride", ma(buf, 0, 2 * e, e, 0, out, 1), vlkStatusBadSize},
      {"zero obj stride", ma(buf, 0, 2 * e, e, 2, out, 1), vlkStatusBadStride},
      {"negative row stride", ma(buf, 4 * e, -e, e, 2, out, 1), vlkStatusBadStride},
      {"odd elem stride", ma(buf, 4 * e, 2 * e, e + 2, 2, out, 1), vlkStatusBadStride},
      {"half-size stride", ma(buf, 4 * e, 2 * e, e / 2 * (e == 8 ? 1 : 0) + (e == 8 ? 0 : 3), 2, out, 1),
       vlkStatusBadStride},
      {"L null", maL(nullptr, 0, 2 * e, e, 2, out, 1), vlkStatusNullPointer},
      {"L stride before offset", maL(pp, -e, 0, e, 2, out, 1), vlkStatusBadStride},
      {"L negative offset", maL(pp, -e, 2 * e, e, 2, out, 1), vlkStatusBadPtrOffset},
      {"L unaligned offset", maL(pp, 2, 2 * e, e, 2, out, 1), vlkStatusBadPtrOffset},
      {"L zero offset passes", maL(pp, 0, 2 * e, e, 2, out, 1), vlkStatusOk},
      {"P stride before offset", maP(pp, 3, 0, 2, out, 1), vlkStatusBadStride},
      {"P offset", maP(pp, 3, e, 2, out, 1), vlkStatusBadPtrOffset},
      {"P count", maP(pp, 0, e, 2, out, -1), vlkStatusBadCount},
      {"single null dst", m1(buf, 2 * e, e, 2, nullptr), vlkStatusNullPointer},
      {"single size before stride", m1(buf, 0, e, 0, out), vlkStatusBadSize},
      {"single stride", m1(buf, 2 * e, 0, 2, out), vlkStatusBadStride},
      {"single P offset", m1P(pp, 1, 2, out), vlkStatusBadPtrOffset},
      {"single P size", m1P(pp, 1, 0, out), vlkStatusBadSize},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  if (e == 8) {  // a stride of 4 is not a multiple of a double
    EXPECT_EQ(ma(buf, 4, 16, 8, 2, out, 1), vlkStatusBadStride);
    EXPECT_EQ(maL(pp, 4, 16, 8, 2, out, 1), vlkStatusBadPtrOffset);
  }
}

// A quiet NaN with a payload: the result of every sum it enters alone.
template <class T>
T payloadNaN() {
  if constexpr (sizeof(T) == 4) return vt::fromBits<T>(0x7fc2468au);
  else return vt::fromBits<T>(0x7ff80000002468acull);
}

// Counts ending in a partial lane group, and one past two whole groups of
// two doubles by a whole group (11).
std::vector<int> laneRoadCounts() {
  std::vector<int> v = vt::laneCounts();
  v.push_back(11);
  return v;
}

// A copy of a's objects, the call's len results written from element `shift`
// of the memory from object 0's first element on: memory as the objects taken
// one by one in order (each summed from its first diagonal element) leave it.
template <class T>
void expectOverTheArray(const vt::Operand<T>& a, int n, int shift, int len, const std::string& what) {
  const vt::Shape& s = a.shape();
  vt::Operand<T> b(s), want(s);
  b.fill([&](int m, int r, int c) { return a.get(m, r, c); });
  want.fill([&](int m, int r, int c) { return a.get(m, r, c); });
  ASSERT_EQ(callArray(b, n, reinterpret_cast<T*>(b.addr(0, 0, 0)) + shift, len), vlkStatusOk) << what;
  for (int m = 0; m < len; ++m) {
    const T r = sumIn(Order::N, diagonal(want, m));
    std::memcpy(want.addr(0, 0, 0) + std::size_t(shift + m) * sizeof(T), &r, sizeof(T));
  }
  for (int m = 0; m < s.count; ++m)
    for (int k = 0; k < n * n; ++k)
      ASSERT_TRUE(vt::sameBits(b.get(m, k / n, k % n), want.get(m, k / n, k % n)))
          << what << ", shift " << shift << " m=" << m << " k=" << k;
  EXPECT_TRUE(b.canariesIntact()) << what;
}

// The pointer layouts' arrangements (dense element planes, shuffled or padded;
// objects stored whole, padded; pointers per object in order and shuffled) at
// counts ending in a partial lane group (laneRoadCounts), every operand ending at guard pages:
// each result in its kernel's order, a NaN on one object's diagonal (inside
// the lane groups) that object's result; on dense planes and on objects stored
// whole also the results written over the first diagonal plane (on each
// object's own element, on the next object's, and further on: past two lane
// groups of planes, on the second object's first element), as objects taken
// one by one in order give.
TYPED_TEST(TraceTest, PointerLayoutArrangements) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(23);
  for (const vt::Arrangement& arr : vt::pointerArrangements())
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9})
      for (int count : laneRoadCounts()) {
        vt::Shape s;
        s.rows = s.cols = n, s.count = count, s.seed = 5;
        arr.apply(s);
        const std::string what = arr.str() + " n=" + std::to_string(n) + " count=" + std::to_string(count);
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
        a.set(count - 2, n / 2, n / 2, payloadNaN<T>());
        const bool contig = a.elemStride() == int(sizeof(T));
        vt::Plain<T> dst(count);
        ASSERT_EQ(callArray(a, n, dst.data(), count), vlkStatusOk) << what;
        for (int m = 0; m < count; ++m) {
          const T want = sumIn(orderFor(s.layout, contig, false, n, m, count), diagonal(a, m));
          ASSERT_TRUE(vt::sameBits(dst.get(m), want)) << what << " m=" << m << " got " << dst.get(m) << " want " << want;
        }
        EXPECT_TRUE(a.canariesIntact()) << what;
        // Results written from element `shift` on of the memory from object
        // 0's first element: along the first plane (dense planes in order), or
        // over the elements stored densely (objects stored whole, unpadded).
        if (!(s.layout == Layout::P && !s.shuffle && (s.adjacent || s.objGap == 0))) continue;
        const int nn = n * n, far = s.adjacent ? 2 * (16 / int(sizeof(T))) + 1 : nn;
        for (int shift : {0, 1, far}) {
          const int len = std::min(count - (s.adjacent ? shift : 0), count * nn - shift);
          if (len < 2) continue;
          expectOverTheArray(a, n, shift, len, what + " over plane");
        }
      }
}

// Standard arrays with contiguous elements, dense and padded, orders 1 to 7,
// at counts ending in a partial lane group: each result in the kernel's order;
// an object with NaNs of two payloads on its diagonal gets what a run of that
// object alone gives it; results written over a dense array (from object 0's
// first element, from its second diagonal element, from the second object's
// first element) as objects taken one by one in order give.
TYPED_TEST(TraceTest, StandardArraysInOrder) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(29);
  const T otherNaN = sizeof(T) == 4 ? vt::fromBits<T>(0xffc13579u) : vt::fromBits<T>(0xfff8000000013579ull);
  for (int rowGap : {0, 2})
    for (int n : {1, 2, 3, 4, 5, 6, 7})
      for (int count : laneRoadCounts()) {
        vt::Shape s;
        s.rows = s.cols = n, s.count = count, s.rowGap = rowGap, s.objGap = rowGap, s.seed = 9;
        const std::string what = s.str();
        vt::Operand<T> a(s);
        a.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
        a.set(count - 2, n - 1, n - 1, payloadNaN<T>());
        a.set(count - 2, 0, 0, otherNaN);
        vt::Plain<T> dst(count);
        ASSERT_EQ(callArray(a, n, dst.data(), count), vlkStatusOk) << what;
        for (int m = 0; m < count; ++m) {
          // The NaN object as the one-object call (a run of one) gives it.
          T want = sumIn(Order::N, diagonal(a, m));
          if (m == count - 2) {
            const T* obj = reinterpret_cast<const T*>(a.addr(m, 0, 0));
            if constexpr (sizeof(T) == 4)
              ASSERT_EQ(vlkmTrace_ma_32f(obj, a.objStride(), a.rowStride(), a.elemStride(), n, &want, 1), vlkStatusOk);
            else
              ASSERT_EQ(vlkmTrace_ma_64f(obj, a.objStride(), a.rowStride(), a.elemStride(), n, &want, 1), vlkStatusOk);
          }
          ASSERT_TRUE(vt::sameBits(dst.get(m), want)) << what << " m=" << m << " got " << dst.get(m) << " want " << want;
        }
        EXPECT_TRUE(a.canariesIntact()) << what;
        if (rowGap) continue;  // over the array: dense objects only (the gaps hold canaries)
        const int stride = a.objStride() / int(sizeof(T)), row = a.rowStride() / int(sizeof(T));
        for (int shift : {0, row + 1, stride}) {
          const int len = std::min(count, count * stride - stride - shift);
          if (len < 2) continue;
          expectOverTheArray(a, n, shift, len, what + " over the array");
        }
      }
}

TYPED_TEST(TraceTest, WritesExactlyCountResults) {
  using T = TypeParam;
  this->threads(1);
  vt::Shape s;
  s.rows = s.cols = 4;
  s.count = 5;
  vt::Operand<T> a(s);
  a.fill([](int m, int r, int c) { return T(r == c ? m + 1 : -7); });
  vt::Plain<T> dst(7);
  ASSERT_EQ(callArray(a, 4, dst.data(), 5), vlkStatusOk);
  for (int m = 0; m < 5; ++m) EXPECT_EQ(dst.get(m), T(4 * (m + 1)));
  // Canary bytes after the fifth value are untouched.
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(dst.data());
  for (std::size_t b = 5 * sizeof(T); b < 7 * sizeof(T); ++b) EXPECT_EQ(raw[b], vt::kCanary);
}

}  // namespace
