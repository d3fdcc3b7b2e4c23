// Square products through pointer-per-element arrays whose objects lie next to
// each other (each element position its own array, ObjStride the element
// size), which the kernels take several objects at a time: every array
// product of the four transposition families against the same values in an
// interleaved, shuffled pointer-per-element layout (each element's sum pinned
// by the family tests), against a naive loop on integers, written over a
// source, and with every array ending at a guard page.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace {

// ---- the twelve array products, pointer-per-element layout ---------------------------
// Which source is an array (A, B or both) and which is read transposed.
struct Form {
  const char* name;
  bool arrA, arrB, ta, tb;
};
const Form kForms[] = {
    {"mam", true, false, false, false},  {"mama", true, true, false, false}, {"mma", false, true, false, false},
    {"mat", true, false, false, true},   {"mata", true, true, false, true},  {"mta", false, true, false, true},
    {"tam", true, false, true, false},   {"tama", true, true, true, false},  {"tma", false, true, true, false},
    {"tat", true, false, true, true},    {"tata", true, true, true, true},   {"tta", false, true, true, true},
};

// Parameters of one P call: pointer arrays, offsets, object strides, count.
template <class T>
struct PCall {
  const T** a;
  int offA, objA;
  const T** b;
  int offB, objB;
  T** c;
  int offC, objC;
  int n, count;
};

template <class T>
VlkStatusCode callP(int form, const PCall<T>& k) {
  const int n = k.n;
#define VT_P(nm, args) \
  if constexpr (sizeof(T) == 4) return vlkmMul_##nm##_32f_P args; else return vlkmMul_##nm##_64f_P args;
#define VT_AS (k.a, k.offA, k.objA, n, n, k.b, k.offB, n, n, k.c, k.offC, k.objC, k.count)
#define VT_AA (k.a, k.offA, k.objA, n, n, k.b, k.offB, k.objB, n, n, k.c, k.offC, k.objC, k.count)
#define VT_SA (k.a, k.offA, n, n, k.b, k.offB, k.objB, n, n, k.c, k.offC, k.objC, k.count)
  switch (form) {
    case 0: { VT_P(mam, VT_AS) }
    case 1: { VT_P(mama, VT_AA) }
    case 2: { VT_P(mma, VT_SA) }
    case 3: { VT_P(mat, VT_AS) }
    case 4: { VT_P(mata, VT_AA) }
    case 5: { VT_P(mta, VT_SA) }
    case 6: { VT_P(tam, VT_AS) }
    case 7: { VT_P(tama, VT_AA) }
    case 8: { VT_P(tma, VT_SA) }
    case 9: { VT_P(tat, VT_AS) }
    case 10: { VT_P(tata, VT_AA) }
    default: { VT_P(tta, VT_SA) }
  }
#undef VT_P
#undef VT_AS
#undef VT_AA
#undef VT_SA
}

// One operand as element arrays: position q (row-major over the stored n x n
// matrix) is its own array of `count` values, ending at a guard page.
template <class T>
struct Columns {
  std::vector<vt::Plain<T>> pos;
  std::vector<T*> ptrs;
  int count;
  Columns(int n, int cnt) : count(cnt) {
    for (int q = 0; q < n * n; ++q) pos.emplace_back(std::size_t(cnt));
    for (auto& p : pos) ptrs.push_back(p.data());
  }
  T get(int m, int q) const { return pos[q].get(std::size_t(m)); }
  void set(int m, int q, T v) { pos[q].set(std::size_t(m), v); }
  const T** cpp() { return const_cast<const T**>(ptrs.data()); }
};

// The same values as interleaved objects: ObjStride n*n+1 elements, the
// positions shuffled inside each object.
template <class T>
struct Interleaved {
  std::vector<T> mem;
  std::vector<T*> ptrs;
  int stride;
  Interleaved(int n, int count, unsigned seed) : stride(n * n + 1) {
    mem.assign(std::size_t(stride) * count + 1, T(-7));
    std::vector<int> perm(n * n);
    for (int q = 0; q < n * n; ++q) perm[q] = q;
    std::mt19937 g(seed);
    std::shuffle(perm.begin(), perm.end(), g);
    for (int q = 0; q < n * n; ++q) ptrs.push_back(mem.data() + 1 + perm[q]);
  }
  T get(int m, int q) const { return ptrs[q][std::size_t(m) * stride]; }
  void set(int m, int q, T v) { ptrs[q][std::size_t(m) * stride] = v; }
  const T** cpp() { return const_cast<const T**>(ptrs.data()); }
  int obj() const { return stride * int(sizeof(T)); }
};

template <class T>
class ProductSquareTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ProductSquareTest, Types);

// Random values with zeros of both signs, and one object of all -0 in A
// against positive B (the sign of a zero sum tells the sums apart).
template <class T>
T valueAt(std::mt19937& g, bool ints, int m, bool a) {
  if (m == 2) return a ? -T(0) : T(1 + int(g() % 4));
  if (ints) return T(1 + int(g() % 7));
  const unsigned r = g() % 10;
  if (r == 0) return T(0);
  if (r == 1) return -T(0);
  return vt::uniform<T>(g, -8, 8);
}

TYPED_TEST(ProductSquareTest, AdjacentObjectsGiveTheBitsOfTheInterleavedLayout) {
  using T = TypeParam;
  const int e = sizeof(T);
  unsigned seed = 1;
  for (int f = 0; f < 12; ++f)
    for (int n = 3; n <= 6; ++n)
      for (int count : {1, 2, 3, 5, 8})
        for (bool ints : {false, true}) {
          const Form& fm = kForms[f];
          const int ca = fm.arrA ? count : 1, cb = fm.arrB ? count : 1;
          Columns<T> a(n, ca), b(n, cb), c(n, count);
          Interleaved<T> ia(n, ca, seed), ib(n, cb, seed + 1), ic(n, count, seed + 2);
          std::mt19937 g(seed += 3);
          for (int m = 0; m < ca; ++m)
            for (int q = 0; q < n * n; ++q) {
              const T v = valueAt<T>(g, ints, m, true);
              a.set(m, q, v);
              ia.set(m, q, v);
            }
          for (int m = 0; m < cb; ++m)
            for (int q = 0; q < n * n; ++q) {
              const T v = valueAt<T>(g, ints, m, false);
              b.set(m, q, v);
              ib.set(m, q, v);
            }
          const std::string what = std::string(fm.name) + " n=" + std::to_string(n) +
                                   " count=" + std::to_string(count) + (ints ? " ints" : "");
          ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, c.ptrs.data(), 0, e, n, count}), vlkStatusOk)
              << what;
          ASSERT_EQ(callP<T>(f, {ia.cpp(), 0, ia.obj(), ib.cpp(), 0, ib.obj(), ic.ptrs.data(), 0, ic.obj(), n,
                                 count}),
                    vlkStatusOk)
              << what;
          for (int m = 0; m < count; ++m)
            for (int i = 0; i < n; ++i)
              for (int j = 0; j < n; ++j) {
                const T got = c.get(m, i * n + j);
                ASSERT_TRUE(vt::sameBits(got, ic.get(m, i * n + j))) << what << " m=" << m << " (" << i << "," << j
                                                                     << ") got " << got;
                if (!ints) continue;
                // Small positive integers: exact under any grouping.
                T want = 0;
                for (int k = 0; k < n; ++k) {
                  const int ma = fm.arrA ? m : 0, mb = fm.arrB ? m : 0;
                  const T x = a.get(ma, fm.ta ? k * n + i : i * n + k);
                  const T y = b.get(mb, fm.tb ? j * n + k : k * n + j);
                  want += x * y;
                }
                if (m != 2) {
                  ASSERT_EQ(got, want) << what << " m=" << m << " (" << i << "," << j << ")";
                }
              }
        }
}

// Every source of a group of objects is read before its first result is
// stored, so a result written over A or B (the same element arrays) is the
// product of the sources as they were.
TYPED_TEST(ProductSquareTest, AdjacentObjectsMayBeWrittenOverASource) {
  using T = TypeParam;
  const int e = sizeof(T);
  for (int f : {1, 4, 7, 10})  // the array-times-array forms
    for (int n = 3; n <= 6; ++n)
      for (bool overB : {false, true}) {
        const int count = 5;
        Columns<T> a(n, count), b(n, count), want(n, count);
        std::mt19937 g(unsigned(40 * f + n + overB));
        for (int m = 0; m < count; ++m)
          for (int q = 0; q < n * n; ++q) {
            a.set(m, q, vt::uniform<T>(g, -4, 4));
            b.set(m, q, vt::uniform<T>(g, -4, 4));
          }
        ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, want.ptrs.data(), 0, e, n, count}), vlkStatusOk);
        Columns<T>& over = overB ? b : a;
        ASSERT_EQ(callP<T>(f, {a.cpp(), 0, e, b.cpp(), 0, e, over.ptrs.data(), 0, e, n, count}), vlkStatusOk);
        for (int m = 0; m < count; ++m)
          for (int q = 0; q < n * n; ++q)
            ASSERT_TRUE(vt::sameBits(over.get(m, q), want.get(m, q)))
                << kForms[f].name << " n=" << n << (overB ? " over B" : " over A") << " m=" << m << " q=" << q;
      }
}

// ---- a result written over a transposed A ---------------------------------------------
// The products with A read transposed read the A of an object whole before its
// first result when the result overlaps it (row i of C then overwrites column
// i of the A read), and read it as needed otherwise: both give the bits of a
// separate result. Single products in every layout and element stride, and
// arrays (standard and pointer-per-object) in place of A or of B.
template <class T>
using Single = VlkStatusCode (*)(const T*, int, int, int, int, const T*, int, int, int, int, T*, int, int);
template <class T>
using SingleP = VlkStatusCode (*)(const T**, int, int, int, const T**, int, int, int, T**, int);
template <class T>
using ArrayS = VlkStatusCode (*)(const T*, int, int, int, int, int, const T*, int, int, int, int, int, T*, int, int,
                                 int, int);
template <class T>
using ArrayL = VlkStatusCode (*)(const T**, int, int, int, int, int, const T**, int, int, int, int, int, T**, int,
                                 int, int, int);
template <class T>
struct TransposedA {
  const char* name;
  Single<T> s;
  SingleP<T> p;
  ArrayS<T> as;
  ArrayL<T> al;
};
template <class T>
std::vector<TransposedA<T>> transposedA() {
  if constexpr (sizeof(T) == 4)
    return {{"tm/tama", vlkmMul_tm_32f, vlkmMul_tm_32f_P, vlkmMul_tama_32f, vlkmMul_tama_32f_L},
            {"tt/tata", vlkmMul_tt_32f, vlkmMul_tt_32f_P, vlkmMul_tata_32f, vlkmMul_tata_32f_L}};
  else
    return {{"tm/tama", vlkmMul_tm_64f, vlkmMul_tm_64f_P, vlkmMul_tama_64f, vlkmMul_tama_64f_L},
            {"tt/tata", vlkmMul_tt_64f, vlkmMul_tt_64f_P, vlkmMul_tata_64f, vlkmMul_tata_64f_L}};
}

TYPED_TEST(ProductSquareTest, TransposedAMayBeWrittenOver) {
  using T = TypeParam;
  const int e = sizeof(T);
  std::mt19937 g(91);
  auto fill = [&](std::vector<T>& v) {
    for (T& x : v) x = vt::uniform<T>(g, -4, 4);
  };
  for (const auto& f : transposedA<T>())
    for (int n = 3; n <= 6; ++n)
      for (int over : {0, 1}) {  // the result overwrites A (0) or B (1)
        const std::string what = std::string(f.name) + " n=" + std::to_string(n) + (over ? " over B" : " over A");
        for (int step : {1, 2}) {
          const std::size_t len = std::size_t(n) * n * step;
          std::vector<T> a(len), b(len), want(len);
          fill(a);
          fill(b);
          const int row = n * step * e, el = step * e;
          ASSERT_EQ(f.s(a.data(), row, el, n, n, b.data(), row, el, n, n, want.data(), row, el), vlkStatusOk);
          std::vector<T>& dst = over ? b : a;
          ASSERT_EQ(f.s(a.data(), row, el, n, n, b.data(), row, el, n, n, dst.data(), row, el), vlkStatusOk);
          for (std::size_t i = 0; i < len; i += std::size_t(step))
            ASSERT_TRUE(vt::sameBits(dst[i], want[i])) << what << " step=" << step << " i=" << i;
        }
        {  // pointer per element: the result pointers are those of the source
          const std::size_t nn = std::size_t(n) * n;
          std::vector<T> a(nn), b(nn), want(nn);
          fill(a);
          fill(b);
          std::vector<const T*> qa(nn), qb(nn);
          std::vector<T*> qw(nn), qd(nn);
          for (std::size_t k = 0; k < nn; ++k) {
            qa[k] = &a[k];
            qb[k] = &b[k];
            qw[k] = &want[k];
            qd[k] = over ? &b[k] : &a[k];
          }
          ASSERT_EQ(f.p(qa.data(), 0, n, n, qb.data(), 0, n, n, qw.data(), 0), vlkStatusOk);
          ASSERT_EQ(f.p(qa.data(), 0, n, n, qb.data(), 0, n, n, qd.data(), 0), vlkStatusOk);
          for (std::size_t k = 0; k < nn; ++k) ASSERT_TRUE(vt::sameBits(*qd[k], want[k])) << what << " P k=" << k;
        }
        {  // three objects, standard and pointer-per-object layouts
          const int count = 3, obj = n * n * e, row = n * e;
          std::vector<T> a(std::size_t(count) * n * n), b(a.size()), want(a.size());
          fill(a);
          fill(b);
          const std::vector<T> a0 = a, b0 = b;
          ASSERT_EQ(f.as(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, want.data(), obj, row, e, count),
                    vlkStatusOk);
          std::vector<T>& dst = over ? b : a;
          ASSERT_EQ(f.as(a.data(), obj, row, e, n, n, b.data(), obj, row, e, n, n, dst.data(), obj, row, e, count),
                    vlkStatusOk);
          for (std::size_t k = 0; k < a.size(); ++k) ASSERT_TRUE(vt::sameBits(dst[k], want[k])) << what << " S";
          a = a0;
          b = b0;
          std::vector<const T*> pa, pb;
          std::vector<T*> pd;
          for (int m = count - 1; m >= 0; --m) {  // objects in reverse order
            pa.push_back(a.data() + std::size_t(m) * n * n);
            pb.push_back(b.data() + std::size_t(m) * n * n);
            pd.push_back((over ? b : a).data() + std::size_t(m) * n * n);
          }
          ASSERT_EQ(f.al(pa.data(), 0, row, e, n, n, pb.data(), 0, row, e, n, n, pd.data(), 0, row, e, count),
                    vlkStatusOk);
          for (int m = 0; m < count; ++m)
            for (int q = 0; q < n * n; ++q)
              ASSERT_TRUE(vt::sameBits(pd[std::size_t(count - 1 - m)][q], want[std::size_t(m) * n * n + q]))
                  << what << " L m=" << m;
        }
      }
}

}  // namespace
