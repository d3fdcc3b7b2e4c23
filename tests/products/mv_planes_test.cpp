// Matrix-vector products and Gaxpy through pointer-per-element arrays as
// callers keep them (vt::pointerArrangements): dense element planes in
// order, shuffled and padded, and objects stored whole; counts that end in a
// partial lane, the unrolled orders and the general shapes around them.
// Every result against a loop in the test (square orders 3 to 6 from the
// first product, every other shape from +0 in ascending k, Gaxpy's y where
// its bracketing puts it), every byte outside the results unchanged, the
// last element plane of every operand ending at a guard page. NaN payloads:
// a whole call against the same objects one call each (too few for a road
// across objects). Results over a source: against the sources as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "matvec_cases.h"
#include "vlkm.h"
#include "vt.h"

namespace {

using vt::Layout;

enum class Form { mav, mava, mva, tav, tava, tva, gmva, gmvav };
struct Info {
  const char* name;
  bool matArray, xArray, trans, gaxpy, yArray;
};
Info info(Form f) {
  switch (f) {
    case Form::mav: return {"Mul_mav", true, false, false, false, false};
    case Form::mava: return {"Mul_mava", true, true, false, false, false};
    case Form::mva: return {"Mul_mva", false, true, false, false, false};
    case Form::tav: return {"Mul_tav", true, false, true, false, false};
    case Form::tava: return {"Mul_tava", true, true, true, false, false};
    case Form::tva: return {"Mul_tva", false, true, true, false, false};
    case Form::gmva: return {"Gaxpy_mva", false, true, false, true, true};
    default: return {"Gaxpy_mvav", false, true, false, true, false};
  }
}
const Form kForms[] = {Form::mav, Form::mava, Form::mva, Form::tav, Form::tava, Form::tva, Form::gmva, Form::gmvav};

template <class T>
struct Api;
#define VT_PLANES_API(t, T)                                                                    \
  template <>                                                                                  \
  struct Api<T> {                                                                              \
    static constexpr auto mav = vlkmMul_mav_##t##_P, mava = vlkmMul_mava_##t##_P;              \
    static constexpr auto mva = vlkmMul_mva_##t##_P, tav = vlkmMul_tav_##t##_P;                \
    static constexpr auto tava = vlkmMul_tava_##t##_P, tva = vlkmMul_tva_##t##_P;              \
    static constexpr auto gmva = vlkmGaxpy_mva_##t##_P, gmvav = vlkmGaxpy_mvav_##t##_P;        \
  };
VT_PLANES_API(32f, float)
VT_PLANES_API(64f, double)
#undef VT_PLANES_API

// One call: A stored h x w (read transposed by the t forms), x of the read
// width, y (Gaxpy's addend), the result d. d's objects from `first` on.
template <class T>
struct Call {
  Form form;
  int w, h, count;
  vt::Operand<T> a, x, y, d;
  int xLen() const { return info(form).trans ? h : w; }
  int dLen() const { return info(form).trans ? w : h; }
};

template <class T>
vt::Shape shapeOf(const vt::Arrangement& arr, bool array, int rows, int cols, int count, unsigned seed) {
  vt::Shape s;
  s.rows = rows;
  s.cols = cols;
  s.count = array ? count : 1;
  s.seed = seed;
  if (array) {
    arr.apply(s);
  } else {
    s.layout = Layout::P;
    s.shuffle = true;
    s.lead = 1;
  }
  return s;
}

template <class T>
Call<T> make(Form f, const vt::Arrangement& arr, int w, int h, int count, unsigned seed) {
  const Info i = info(f);
  const int xl = i.trans ? h : w, dl = i.trans ? w : h;
  return Call<T>{f,
                 w,
                 h,
                 count,
                 vt::Operand<T>(shapeOf<T>(arr, i.matArray, h, w, count, seed)),
                 vt::Operand<T>(shapeOf<T>(arr, i.xArray, 1, xl, count, seed + 1)),
                 vt::Operand<T>(shapeOf<T>(arr, i.yArray, 1, dl, i.gaxpy ? count : 1, seed + 2)),
                 vt::Operand<T>(shapeOf<T>(arr, true, 1, dl, count, seed + 3))};
}

// The call on objects [m, m + n) (the pointer offsets moved by m objects),
// its result into `d` (d may be x's memory: in place).
template <class T>
VlkStatusCode run(const Call<T>& c, int m, int n, T** dpp, int doff, int dobj) {
  using A = Api<T>;
  const auto &a = c.a, &x = c.x, &y = c.y;
  const Info i = info(c.form);
  const int ao = a.ptrOffset() + (i.matArray ? m * a.objStride() : 0);
  const int xo = x.ptrOffset() + (i.xArray ? m * x.objStride() : 0);
  const int yo = y.ptrOffset() + (i.yArray ? m * y.objStride() : 0);
  const int dof = doff + m * dobj;
  switch (c.form) {
    case Form::mav:
      return A::mav(a.cpp(), ao, a.objStride(), c.w, c.h, x.cpp(), xo, c.xLen(), dpp, dof, dobj, n);
    case Form::mava:
      return A::mava(a.cpp(), ao, a.objStride(), c.w, c.h, x.cpp(), xo, x.objStride(), c.xLen(), dpp, dof, dobj, n);
    case Form::mva:
      return A::mva(a.cpp(), ao, c.w, c.h, x.cpp(), xo, x.objStride(), c.xLen(), dpp, dof, dobj, n);
    case Form::tav:
      return A::tav(a.cpp(), ao, a.objStride(), c.w, c.h, x.cpp(), xo, c.xLen(), dpp, dof, dobj, n);
    case Form::tava:
      return A::tava(a.cpp(), ao, a.objStride(), c.w, c.h, x.cpp(), xo, x.objStride(), c.xLen(), dpp, dof, dobj, n);
    case Form::tva:
      return A::tva(a.cpp(), ao, c.w, c.h, x.cpp(), xo, x.objStride(), c.xLen(), dpp, dof, dobj, n);
    case Form::gmva:
      return A::gmva(a.cpp(), ao, c.w, c.h, x.cpp(), xo, x.objStride(), c.w, y.cpp(), yo, y.objStride(), c.h, dpp, dof,
                     dobj, n);
    default:
      return A::gmvav(a.cpp(), ao, c.w, c.h, x.cpp(), xo, x.objStride(), c.w, y.cpp(), yo, c.h, dpp, dof, dobj, n);
  }
}
template <class T>
VlkStatusCode run(const Call<T>& c) {
  return run(c, 0, c.count, c.d.pp(), c.d.ptrOffset(), c.d.objStride());
}

// The sum of one result: p[k] the products in ascending k, y Gaxpy's addend,
// `square`: an order of 3 to 6 (last: the call's last result).
template <class T>
T sumOf(Form f, bool square, const std::vector<T>& p, T y, bool last) {
  const std::size_t n = p.size();
  if (!info(f).gaxpy) return square ? vt::mv::seqFirst(p) : vt::mv::seqZero(p);
  if (!square) return vt::mv::seqZero(p) + y;
  T s;
  if (f == Form::gmvav) {  // from the last product and y, then p0, p1, ...; order 3 from p0 and y
    if (n == 3) return ((p[0] + y) + p[1]) + p[2];
    s = p[n - 1] + y;
    for (std::size_t k = 0; k + 1 < n; ++k) s = s + p[k];
    return s;
  }
  if (n == 3) return ((p[0] + p[1]) + p[2]) + y;
  if (last) {  // p0 + (p[n-1] + y), then p1, ...
    s = p[0] + (p[n - 1] + y);
  } else {
    s = p[0] + p[n - 1];
  }
  for (std::size_t k = 1; k + 1 < n; ++k) s = s + p[k];
  return last ? s : s + y;
}

template <class T>
std::vector<T> expected(const Call<T>& c) {
  const Info i = info(c.form);
  const bool square = c.w == c.h && c.w >= 3 && c.w <= 6;
  std::vector<T> want;
  for (int m = 0; m < c.count; ++m)
    for (int r = 0; r < c.dLen(); ++r) {
      std::vector<T> p;
      for (int k = 0; k < c.xLen(); ++k) {
        const T av = i.trans ? c.a.get(i.matArray ? m : 0, k, r) : c.a.get(i.matArray ? m : 0, r, k);
        p.push_back(av * c.x.get(i.xArray ? m : 0, k));
      }
      const T y = i.gaxpy ? c.y.get(i.yArray ? m : 0, r) : T(0);
      want.push_back(sumOf(c.form, square, p, y, r == c.dLen() - 1));
    }
  return want;
}

// Spread magnitudes, so that another order rounds otherwise; row 0 of A all
// -0 and x positive: a sum from +0 and one from the first product differ in
// the sign.
template <class T>
void fill(Call<T>& c, std::mt19937& g) {
  const bool trans = info(c.form).trans;
  c.a.fill([&](int, int r, int k) { return (trans ? k : r) == 0 ? -T(0) : vt::mv::spread<T>(g); });
  c.x.fill([&](int, int, int) { return vt::mv::spread<T>(g, true); });
  c.y.fill([&](int, int, int) { return vt::mv::spread<T>(g); });
}

// A quiet NaN of payload p, negative for odd p.
template <class T>
T nanWith(unsigned p) {
  if constexpr (sizeof(T) == 4)
    return vt::fromBits<T>((p % 2 ? 0xffc00000u : 0x7fc00000u) | p);
  else
    return vt::fromBits<T>((p % 2 ? 0xfff8000000000000ull : 0x7ff8000000000000ull) | p);
}

std::string what(Form f, const vt::Arrangement& arr, int w, int h, int count) {
  return std::string(info(f).name) + " " + arr.str() + " " + std::to_string(h) + "x" + std::to_string(w) +
         " n=" + std::to_string(count);
}

const std::pair<int, int> kSizes[] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {4, 3}, {3, 5}, {9, 2}};

template <class T>
class MvPlanes : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MvPlanes, Types);

TYPED_TEST(MvPlanes, PointerLayoutArrangementsMatchTheLoop) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(31);
  unsigned seed = 1;
  for (const vt::Arrangement& arr : vt::pointerArrangements()) {
    if (arr.layout != Layout::P) continue;
    for (Form f : kForms)
      for (auto [w, h] : kSizes)
        for (int count : vt::laneCounts()) {
          const std::string ctx = what(f, arr, w, h, count);
          Call<T> c = make<T>(f, arr, w, h, count, seed += 4);
          fill(c, g);
          const std::vector<T> want = expected(c);
          ASSERT_EQ(run(c), vlkStatusOk) << ctx;
          for (int m = 0, i = 0; m < count; ++m)
            for (int r = 0; r < c.dLen(); ++r, ++i)
              ASSERT_TRUE(vt::sameBits(c.d.get(m, r), want[std::size_t(i)]))
                  << ctx << " m=" << m << " r=" << r << " got " << c.d.get(m, r) << " want " << want[std::size_t(i)];
          ASSERT_TRUE(c.a.canariesIntact() && c.x.canariesIntact() && c.y.canariesIntact() && c.d.canariesIntact())
              << ctx;
        }
  }
}

// The whole call c against the same objects one call each (dense planes of
// results of their own): every result's bits.
template <class T>
void expectAsOneByOne(Call<T>& c, Form f, int w, int h, int count, const std::string& ctx) {
  ASSERT_EQ(run(c), vlkStatusOk) << ctx;
  Call<T> one = make<T>(f, vt::Arrangement{Layout::P, true, false, 0, 0}, w, h, count, 0);
  for (int m = 0; m < count; ++m)
    ASSERT_EQ(run(c, m, 1, one.d.pp(), one.d.ptrOffset(), one.d.objStride()), vlkStatusOk) << ctx;
  for (int m = 0; m < count; ++m)
    for (int r = 0; r < c.dLen(); ++r)
      ASSERT_TRUE(vt::sameBits(c.d.get(m, r), one.d.get(m, r)))
          << ctx << " m=" << m << " r=" << r << " got " << c.d.get(m, r) << " alone " << one.d.get(m, r);
}

// NaNs of distinct payloads, infinities of both signs: a whole call gives
// every object what a call on that object alone gives it.
TYPED_TEST(MvPlanes, NaNPayloadsAsObjectByObject) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(47);
  const vt::Arrangement planes{Layout::P, true, false, 0, 0};
  unsigned seed = 500;
  for (Form f : kForms)
    for (auto [w, h] : {std::pair{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {4, 3}, {9, 2}})
      for (int count : {13, 33}) {
        const std::string ctx = what(f, planes, w, h, count);
        Call<T> c = make<T>(f, planes, w, h, count, seed += 4);
        fill(c, g);
        // A few sources of a few objects NaN (payload by place) or infinite.
        for (int q = 0; q < 6; ++q) {
          const int m = int(g() % unsigned(count)), k = int(g() % unsigned(c.xLen()));
          T v = nanWith<T>(unsigned(1 + q * 7 + m));
          if (q == 5) v = (g() % 2 ? 1 : -1) * std::numeric_limits<T>::infinity();
          if (q % 2 == 0) c.x.set(info(f).xArray ? m : 0, k, v);
          else c.a.set(info(f).matArray ? m : 0, g() % unsigned(h), g() % unsigned(w), v);
        }
        expectAsOneByOne(c, f, w, h, count, ctx);
      }
}

// A matrix per object goes in blocks of thousands of objects: several blocks
// and a partial one, NaNs meeting in a sum in the second block and in the
// last, against the same objects one call each.
TYPED_TEST(MvPlanes, BlocksOfMatricesPerObject) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(61);
  const vt::Arrangement planes{Layout::P, true, false, 0, 0};
  const int count = 20007;
  unsigned seed = 700;
  for (Form f : {Form::mav, Form::mava, Form::tav, Form::tava}) {
    const std::string ctx = what(f, planes, 4, 4, count);
    Call<T> c = make<T>(f, planes, 4, 4, count, seed += 4);
    fill(c, g);
    for (int m : {8000, count - 2})  // two NaNs that meet in one sum
      for (int k : {0, 2}) c.a.set(m, 1, k, nanWith<T>(unsigned(3 + k + m % 7)));
    expectAsOneByOne(c, f, 4, 4, count, ctx);
  }
}

// More than 24 MiB of planes in all, the results' planes at 16-byte
// boundaries: the results are stored past the caches, blocks with NaNs among
// their results done again after them; against the same objects one call each.
TYPED_TEST(MvPlanes, ResultsPastTheCaches) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(67);
  const vt::Arrangement planes{Layout::P, true, false, 0, 0};
  // 16 planes of A and 4 of the result; a multiple of four objects keeps the
  // planes at the buffer's alignment.
  const int count = int(((std::size_t(1) << 25) / (20 * sizeof(T)) / 4 + 1) * 4);
  unsigned seed = 800;
  for (Form f : {Form::mav, Form::tava}) {
    const std::string ctx = what(f, planes, 4, 4, count);
    Call<T> c = make<T>(f, planes, 4, 4, count, seed += 4);
    fill(c, g);
    for (int m : {9000, count - 3})
      for (int k : {1, 3}) c.a.set(m, 2, k, nanWith<T>(unsigned(5 + k + m % 5)));
    expectAsOneByOne(c, f, 4, 4, count, ctx);
  }
}

// Results written over x (the same element planes, in order and exchanged),
// objects of up to eight results: against the sources as they were.
TYPED_TEST(MvPlanes, ResultsOverTheirVector) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(53);
  unsigned seed = 900;
  for (Form f : {Form::mava, Form::mva, Form::tava, Form::tva, Form::gmva, Form::gmvav})
    for (int n : {2, 3, 4, 5, 6, 7})
      for (bool exchanged : {false, true})
        for (int count : {9, 13}) {
          const vt::Arrangement planes{Layout::P, true, exchanged, 0, 0};
          const std::string ctx = what(f, planes, n, n, count) + (exchanged ? " exchanged" : "");
          Call<T> c = make<T>(f, planes, n, n, count, seed += 4);
          fill(c, g);
          const std::vector<T> want = expected(c);
          std::vector<T*> dpp(c.x.pp(), c.x.pp() + n);
          if (exchanged) std::swap(dpp[0], dpp[std::size_t(n - 1)]);
          ASSERT_EQ(run(c, 0, count, dpp.data(), c.x.ptrOffset(), c.x.objStride()), vlkStatusOk) << ctx;
          for (int m = 0, i = 0; m < count; ++m)
            for (int r = 0; r < n; ++r, ++i) {
              T got;
              std::memcpy(&got, reinterpret_cast<char*>(dpp[std::size_t(r)]) + c.x.ptrOffset() + m * c.x.objStride(),
                          sizeof(T));
              ASSERT_TRUE(vt::sameBits(got, want[std::size_t(i)]))
                  << ctx << " m=" << m << " r=" << r << " got " << got << " want " << want[std::size_t(i)];
            }
          ASSERT_TRUE(c.x.canariesIntact()) << ctx;
        }
}

}  // namespace
