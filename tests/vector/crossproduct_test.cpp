// Cross products of arrays that the kernels take several objects at a time:
// every arrangement moved in whole registers (densely packed 3-vectors,
// vectors in pointer order, consecutive element pointers, side-by-side
// objects) or element by element, runs that end inside a group, destinations
// over their own sources, and a destination one object above its source,
// which keeps the object-by-object order of reads and writes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "vt.h"

namespace {

using vt::Layout;

enum class Shp { VAV, VVA, VAVA };

// The export for T: the float one or the double one.
template <class T, class F32, class F64>
auto pick(F32 f32, F64 f64) {
  if constexpr (sizeof(T) == 4) return f32;
  else return f64;
}

// d = a x b through the export of shape s in layout l (a single source in S).
template <class T>
VlkStatusCode cross(Shp s, Layout l, vt::Operand<T>& a, vt::Operand<T>& b, vt::Operand<T>& d, int c) {
  // clang-format off
  if (s == Shp::VAV) {
    if (l == Layout::S) return pick<T>(vlkmCrossProduct_vav_32f, vlkmCrossProduct_vav_64f)(a.p(), a.objStride(), a.elemStride(), b.p(), b.elemStride(), d.p(), d.objStride(), d.elemStride(), c);
    if (l == Layout::L) return pick<T>(vlkmCrossProduct_vav_32f_L, vlkmCrossProduct_vav_64f_L)(a.cpp(), a.ptrOffset(), a.elemStride(), b.p(), b.elemStride(), d.pp(), d.ptrOffset(), d.elemStride(), c);
    return pick<T>(vlkmCrossProduct_vav_32f_P, vlkmCrossProduct_vav_64f_P)(a.cpp(), a.ptrOffset(), a.objStride(), b.cpp(), b.ptrOffset(), d.pp(), d.ptrOffset(), d.objStride(), c);
  }
  if (s == Shp::VVA) {
    if (l == Layout::S) return pick<T>(vlkmCrossProduct_vva_32f, vlkmCrossProduct_vva_64f)(a.p(), a.elemStride(), b.p(), b.objStride(), b.elemStride(), d.p(), d.objStride(), d.elemStride(), c);
    if (l == Layout::L) return pick<T>(vlkmCrossProduct_vva_32f_L, vlkmCrossProduct_vva_64f_L)(a.p(), a.elemStride(), b.cpp(), b.ptrOffset(), b.elemStride(), d.pp(), d.ptrOffset(), d.elemStride(), c);
    return pick<T>(vlkmCrossProduct_vva_32f_P, vlkmCrossProduct_vva_64f_P)(a.cpp(), a.ptrOffset(), b.cpp(), b.ptrOffset(), b.objStride(), d.pp(), d.ptrOffset(), d.objStride(), c);
  }
  if (l == Layout::S) return pick<T>(vlkmCrossProduct_vava_32f, vlkmCrossProduct_vava_64f)(a.p(), a.objStride(), a.elemStride(), b.p(), b.objStride(), b.elemStride(), d.p(), d.objStride(), d.elemStride(), c);
  if (l == Layout::L) return pick<T>(vlkmCrossProduct_vava_32f_L, vlkmCrossProduct_vava_64f_L)(a.cpp(), a.ptrOffset(), a.elemStride(), b.cpp(), b.ptrOffset(), b.elemStride(), d.pp(), d.ptrOffset(), d.elemStride(), c);
  return pick<T>(vlkmCrossProduct_vava_32f_P, vlkmCrossProduct_vava_64f_P)(a.cpp(), a.ptrOffset(), a.objStride(), b.cpp(), b.ptrOffset(), b.objStride(), d.pp(), d.ptrOffset(), d.objStride(), c);
  // clang-format on
}

template <class T>
T component(const std::vector<T>& x, const std::vector<T>& y, int i) {
  const int j = (i + 1) % 3, k = (i + 2) % 3;
  return T(T(x[j] * y[k]) - T(x[k] * y[j]));
}

struct Arrangement {
  const char* what;
  int gap;  // elements after each object
  bool ordered, adjacent, strided;
};
const Arrangement kArrangements[] = {
    {"packed", 0, true, false, false},      {"gapped", 1, true, false, false},
    {"shuffled", 1, false, false, false},   {"adjacent", 0, false, true, false},
    {"strided", 0, true, false, true},
};

vt::Shape shapeOf(Layout l, bool single, int count, const Arrangement& ar, unsigned seed) {
  vt::Shape sh;
  sh.layout = single && l == Layout::L ? Layout::S : l;
  sh.cols = 3;
  sh.count = single ? 1 : count;
  sh.elemGap = ar.strided ? 1 : 0;
  sh.objGap = ar.gap;
  sh.lead = sh.layout == Layout::S ? 0 : 1;
  sh.shuffle = !ar.ordered;
  sh.adjacent = ar.adjacent;
  sh.align = int(seed % 4) * 4;
  sh.seed = seed;
  return sh;
}

// inPlace: 0 separate, 1 destination over src1, 2 over src2 (an array source).
template <class T>
void checkArrangement(Shp s, Layout l, const Arrangement& ar, int count, int inPlace, unsigned seed) {
  const bool single1 = s == Shp::VVA, single2 = s == Shp::VAV;
  vt::Operand<T> a(shapeOf(l, single1, count, ar, seed));
  vt::Operand<T> b(shapeOf(l, single2, count, ar, seed + 1));
  vt::Operand<T> dsep(shapeOf(l, false, count, ar, seed + 2));
  std::mt19937 g(seed);
  auto val = [&](int, int, int) { return T(vt::uniform<T>(g) * T(std::ldexp(1.0, int(g() % 20) - 10))); };
  a.fill(val);
  b.fill(val);
  dsep.fill([](int, int, int) { return T(-777); });
  vt::Operand<T>& d = inPlace == 1 ? a : inPlace == 2 ? b : dsep;
  std::vector<std::vector<T>> x, y;
  for (int m = 0; m < count; ++m) {
    x.push_back(a.dense(single1 ? 0 : m));
    y.push_back(b.dense(single2 ? 0 : m));
  }
  vt::ThreadCount tc(1);
  ASSERT_EQ(cross<T>(s, l, a, b, d, count), vlkStatusOk);
  for (int m = 0; m < count; ++m)
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(vt::sameBits(d.get(m, i), component(x[std::size_t(m)], y[std::size_t(m)], i)))
          << vt::typeName<T>() << " shape " << int(s) << " layout " << vt::name(l) << " " << ar.what << " count "
          << count << " inPlace " << inPlace << " m " << m << " i " << i;
  EXPECT_TRUE(a.canariesIntact());
  EXPECT_TRUE(b.canariesIntact());
  EXPECT_TRUE(dsep.canariesIntact());
}

template <class T>
void arrangementSweep() {
  unsigned seed = 40;
  for (Shp s : {Shp::VAV, Shp::VVA, Shp::VAVA})
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (const Arrangement& ar : kArrangements) {
        if ((ar.adjacent && l != Layout::P) || (ar.strided && l == Layout::P)) continue;
        for (int count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13})
          for (int ip = 0; ip < 3; ++ip) {
            if ((ip == 1 && s == Shp::VVA) || (ip == 2 && s == Shp::VAV)) continue;
            checkArrangement<T>(s, l, ar, count, ip, seed++);
          }
      }
}
TEST(CrossProduct, ArrangementsInLanes32f) { arrangementSweep<float>(); }
TEST(CrossProduct, ArrangementsInLanes64f) { arrangementSweep<double>(); }

// A quiet NaN of payload p, negative where asked.
template <class T>
T nanWith(unsigned p, bool negative) {
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  const U bits = (sizeof(T) == 4 ? U(0x7fc00000u) : U(0x7ff8000000000000ull)) | U(p) |
                 (negative ? U(1) << (8 * sizeof(T) - 1) : U(0));
  T v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// Runs of more than 24 MiB in all store their results past the caches
// (densely packed 3-vectors from a 16-byte boundary; double vectors each at
// its own pointer, pairs next to each other from a boundary): every object
// gets what runs of a few thousand objects give it, NaNs of distinct payloads
// included. Buffers at a boundary and one element past it; standard layout,
// pointers in order and shuffled; separate and in place.
template <class T>
void pastTheCaches() {
  vt::ThreadCount tc(1);
  const int count = int((std::size_t(24) << 20) / (3 * 3 * sizeof(T))) + 5, e = int(sizeof(T)), obj = 3 * e;
  const std::size_t elems = std::size_t(3) * count + 1;
  std::vector<T> a0(elems), b0(elems);
  std::mt19937 g(71);
  for (std::size_t i = 0; i < elems; ++i) a0[i] = vt::uniform<T>(g, -2, 2), b0[i] = vt::uniform<T>(g, -2, 2);
  for (int q = 0; q < 64; ++q) (q % 2 ? a0 : b0)[g() % elems] = nanWith<T>(unsigned(q + 1), q % 3 == 0);
  std::vector<int> order(std::size_t(count), 0);
  for (int m = 0; m < count; ++m) order[std::size_t(m)] = m;
  std::shuffle(order.begin(), order.end(), g);
  for (int lead : {0, 1})
    for (int form = 0; form < 3; ++form)  // standard, pointers in order, shuffled
      for (bool inPlace : {false, true}) {
        auto result = [&](bool sliced) {
          std::vector<T> a = a0, b = b0, d(elems, T(-777));
          T* pa = a.data() + lead;
          T* pb = b.data() + lead;
          T* pd = inPlace ? pa : d.data() + lead;
          std::vector<const T*> la, lb;
          std::vector<T*> ld;
          for (int k = 0; k < count; ++k) {
            const std::size_t at = 3 * std::size_t(form == 2 ? order[std::size_t(k)] : k);
            la.push_back(pa + at), lb.push_back(pb + at), ld.push_back(pd + at);
          }
          const int step = sliced ? 4096 : count;
          for (int m0 = 0; m0 < count; m0 += step) {
            const int n = std::min(step, count - m0);
            const std::size_t at = 3 * std::size_t(m0);
            VlkStatusCode st;
            if (form == 0) {
              if constexpr (sizeof(T) == 4) st = vlkmCrossProduct_vava_32f(pa + at, obj, e, pb + at, obj, e, pd + at, obj, e, n);
              else st = vlkmCrossProduct_vava_64f(pa + at, obj, e, pb + at, obj, e, pd + at, obj, e, n);
            } else {
              if constexpr (sizeof(T) == 4) st = vlkmCrossProduct_vava_32f_L(&la[std::size_t(m0)], 0, e, &lb[std::size_t(m0)], 0, e, &ld[std::size_t(m0)], 0, e, n);
              else st = vlkmCrossProduct_vava_64f_L(&la[std::size_t(m0)], 0, e, &lb[std::size_t(m0)], 0, e, &ld[std::size_t(m0)], 0, e, n);
            }
            EXPECT_EQ(st, vlkStatusOk);
          }
          return inPlace ? a : d;
        };
        const std::vector<T> whole = result(false), parts = result(true);
        EXPECT_EQ(std::memcmp(whole.data(), parts.data(), elems * sizeof(T)), 0)
            << vt::typeName<T>() << " lead " << lead << " form " << form << " in place " << inPlace;
      }
}
TEST(CrossProduct, RunsPastTheCachesAsShortRuns32f) { pastTheCaches<float>(); }
TEST(CrossProduct, RunsPastTheCachesAsShortRuns64f) { pastTheCaches<double>(); }

// The destination one object above src1 (same strides): each object reads
// what the objects before it left, in the kernel's order of reads and writes;
// the float contiguous kernel reads its first 4 * (count / 4) objects in pairs.
template <class T>
void shiftedDestination(bool strided, int count) {
  const int e = int(sizeof(T)), es = strided ? 2 * e : e, obj = 3 * es;
  std::vector<unsigned char> mem(std::size_t(obj) * (count + 1) + 64), want;
  std::vector<T> b(std::size_t(3) * count);
  std::mt19937 g(unsigned(count + 10 * strided));
  for (std::size_t i = 0; i + e <= mem.size(); i += e) {
    const T v = vt::uniform<T>(g, -2, 2);
    std::memcpy(&mem[i], &v, sizeof v);
  }
  for (T& v : b) v = vt::uniform<T>(g, -2, 2);
  want = mem;
  auto at = [&](std::vector<unsigned char>& buf, int m, int i) { return buf.data() + 16 + m * obj + i * es; };
  auto get = [&](std::vector<unsigned char>& buf, int m) {
    std::vector<T> v(3);
    for (int i = 0; i < 3; ++i) std::memcpy(&v[std::size_t(i)], at(buf, m, i), sizeof(T));
    return v;
  };
  auto put = [&](int m, const std::vector<T>& r) {  // destination object m is source object m + 1
    for (int i = 0; i < 3; ++i) std::memcpy(at(want, m + 1, i), &r[std::size_t(i)], sizeof(T));
  };
  auto result = [&](int m) {
    const std::vector<T> x = get(want, m), y(b.begin() + 3 * m, b.begin() + 3 * m + 3);
    return std::vector<T>{component(x, y, 0), component(x, y, 1), component(x, y, 2)};
  };
  int m = 0;
  if (sizeof(T) == 4 && !strided)
    for (; m < count / 4 * 4; m += 2) {
      const auto r0 = result(m), r1 = result(m + 1);
      put(m, r0);
      put(m + 1, r1);
    }
  for (; m < count; ++m) put(m, result(m));
  T* a = reinterpret_cast<T*>(mem.data() + 16);
  T* d = reinterpret_cast<T*>(mem.data() + 16 + obj);
  VlkStatusCode st;
  if constexpr (sizeof(T) == 4) st = vlkmCrossProduct_vava_32f(a, obj, es, b.data(), 3 * e, e, d, obj, es, count);
  else st = vlkmCrossProduct_vava_64f(a, obj, es, b.data(), 3 * e, e, d, obj, es, count);
  ASSERT_EQ(st, vlkStatusOk);
  EXPECT_TRUE(mem == want) << vt::typeName<T>() << " strided " << strided << " count " << count;
}
TEST(CrossProduct, DestinationOneObjectAboveItsSource) {
  vt::ThreadCount tc(1);
  for (bool strided : {false, true})
    for (int count : {1, 4, 5, 8, 9}) {
      shiftedDestination<float>(strided, count);
      shiftedDestination<double>(strided, count);
    }
}

}  // namespace
