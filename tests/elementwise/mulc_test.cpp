// Multiplication by a constant: every form and layout against a reference
// loop bit for bit, the road at each threshold, the check orders, guard pages,
// canaries and in-place use.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "checkorder.h"
#include "groups.h"
#include "vt.h"

namespace {

using vt::Layout;

// The eight operations; Mat: mc/mac, Tr: tc/tac, Vec: vc/vac, Vca, Vaca.
enum class Op { Mat, Tr, Vec, Vca, Vaca };
struct Form {
  Op op;
  bool array;  // mac, tac, vac (vca and vaca are always arrays)
  Layout l;
};
std::string str(const Form& f) {
  static const char* n[] = {"m", "t", "v", "vca", "vaca"};
  std::string s = n[int(f.op)];
  if (f.op != Op::Vca && f.op != Op::Vaca) s += f.array ? "ac" : "c";
  return s + "_" + vt::name(f.l);
}

// Every argument an export may take; the call below picks its own.
template <class T>
struct Args {
  vt::Group<T> s, v, d;  // source, constants (object stride, offset), destination
  T val = T(0);
  int w = 1, h = 1, count = 1;  // vectors: length in w
};

#define VLKM_CALL(desc, sfx, ...)                          \
  do {                                                     \
    if constexpr (sizeof(T) == 4)                          \
      return vlkmMul_##desc##_32f##sfx(__VA_ARGS__);       \
    else                                                   \
      return vlkmMul_##desc##_64f##sfx(__VA_ARGS__);       \
  } while (0)

// The matrix exports of Mul_mc/mac or of Mul_tc/tac: the same parameter lists.
template <class T>
struct MatrixExports {
  VlkStatusCode (*one)(const T*, int, int, T, T*, int, int, int, int);
  VlkStatusCode (*oneP)(const T**, int, T, T**, int, int, int);
  VlkStatusCode (*arr)(const T*, int, int, int, T, T*, int, int, int, int, int, int);
  VlkStatusCode (*arrL)(const T**, int, int, int, T, T**, int, int, int, int, int, int);
  VlkStatusCode (*arrP)(const T**, int, int, T, T**, int, int, int, int, int);
};
#define VLKM_MATRIX(x, E) \
  MatrixExports<T> { vlkmMul_##x##c_##E, vlkmMul_##x##c_##E##_P, vlkmMul_##x##ac_##E, vlkmMul_##x##ac_##E##_L, vlkmMul_##x##ac_##E##_P }
template <class T>
MatrixExports<T> matrixExports(bool transposed) {
  if constexpr (sizeof(T) == 4) return transposed ? VLKM_MATRIX(t, 32f) : VLKM_MATRIX(m, 32f);
  else return transposed ? VLKM_MATRIX(t, 64f) : VLKM_MATRIX(m, 64f);
}
#undef VLKM_MATRIX

template <class T>
VlkStatusCode call(const Form& f, const Args<T>& a) {
  const bool S = f.l == Layout::S, L = f.l == Layout::L;
  switch (f.op) {
    case Op::Mat:
    case Op::Tr: {
      const MatrixExports<T> x = matrixExports<T>(f.op == Op::Tr);
      if (!f.array) {
        if (S) return x.one(a.s.p, a.s.row, a.s.el, a.val, a.d.p, a.d.row, a.d.el, a.w, a.h);
        return x.oneP(a.s.cpp(), a.s.off, a.val, a.d.pp, a.d.off, a.w, a.h);
      }
      if (S) return x.arr(a.s.p, a.s.obj, a.s.row, a.s.el, a.val, a.d.p, a.d.obj, a.d.row, a.d.el, a.w, a.h, a.count);
      if (L) return x.arrL(a.s.cpp(), a.s.off, a.s.row, a.s.el, a.val, a.d.pp, a.d.off, a.d.row, a.d.el, a.w, a.h, a.count);
      return x.arrP(a.s.cpp(), a.s.off, a.s.obj, a.val, a.d.pp, a.d.off, a.d.obj, a.w, a.h, a.count);
    }
    case Op::Vec:
      if (!f.array) {
        if (S) VLKM_CALL(vc, , a.s.p, a.s.el, a.val, a.d.p, a.d.el, a.w);
        VLKM_CALL(vc, _P, a.s.cpp(), a.s.off, a.val, a.d.pp, a.d.off, a.w);
      }
      if (S) VLKM_CALL(vac, , a.s.p, a.s.obj, a.s.el, a.val, a.d.p, a.d.obj, a.d.el, a.w, a.count);
      if (L) VLKM_CALL(vac, _L, a.s.cpp(), a.s.off, a.s.el, a.val, a.d.pp, a.d.off, a.d.el, a.w, a.count);
      VLKM_CALL(vac, _P, a.s.cpp(), a.s.off, a.s.obj, a.val, a.d.pp, a.d.off, a.d.obj, a.w, a.count);
    case Op::Vca:
      if (S) VLKM_CALL(vca, , a.s.p, a.s.el, a.v.p, a.v.obj, a.d.p, a.d.obj, a.d.el, a.w, a.count);
      if (L) VLKM_CALL(vca, _L, a.s.p, a.s.el, a.v.cpp(), a.v.off, a.d.pp, a.d.off, a.d.el, a.w, a.count);
      VLKM_CALL(vca, _P, a.s.cpp(), a.s.off, a.v.p, a.v.obj, a.d.pp, a.d.off, a.d.obj, a.w, a.count);
    case Op::Vaca:
      if (S) VLKM_CALL(vaca, , a.s.p, a.s.obj, a.s.el, a.v.p, a.v.obj, a.d.p, a.d.obj, a.d.el, a.w, a.count);
      if (L) VLKM_CALL(vaca, _L, a.s.cpp(), a.s.off, a.s.el, a.v.cpp(), a.v.off, a.d.pp, a.d.off, a.d.el, a.w, a.count);
      VLKM_CALL(vaca, _P, a.s.cpp(), a.s.off, a.s.obj, a.v.p, a.v.obj, a.d.pp, a.d.off, a.d.obj, a.w, a.count);
  }
  return vlkStatusOk;
}

bool isArray(const Form& f) { return f.array || f.op == Op::Vca || f.op == Op::Vaca; }

// The IEEE product x * c. Of two NaN operands it carries the element's NaN,
// quieted; the compiler may order the operands of x * c either way, and the
// NaN it returns with them, so that case is written out.
template <class T>
T product(T x, T c) {
  if (std::isnan(x) && std::isnan(c)) return vt::fromBits<T>(vt::bits(x) | (vt::Bits<T>(1) << (sizeof(T) == 4 ? 22 : 51)));
  return T(x * c);
}

// Operands of one call: source, destination (height x width) and constants.
template <class T>
struct Call {
  Form f;
  int w, h, count;
  vt::Operand<T> src, dst, vals;
  T val;
  static vt::Shape srcShape(const Form& f, int w, int h, int count, vt::Shape s) {
    s.rows = f.op == Op::Tr ? w : f.op == Op::Mat ? h : 1;
    s.cols = f.op == Op::Tr ? h : w;
    s.count = f.op == Op::Vca ? 1 : count;
    // The one source vector of Mul_vca: standard group in S and L.
    if (f.op == Op::Vca && f.l == Layout::L) s.layout = Layout::S;
    return s;
  }
  static vt::Shape dstShape(const Form& f, int w, int h, int count, vt::Shape s) {
    s.rows = (f.op == Op::Mat || f.op == Op::Tr) ? h : 1;
    s.cols = w;
    s.count = count;
    return s;
  }
  static vt::Shape valShape(const Form& f, int count, int gap) {
    vt::Shape s;
    s.layout = f.l == Layout::L ? Layout::L : Layout::S;
    s.count = count;
    s.objGap = gap;
    s.lead = f.l == Layout::L ? 2 : 0;
    s.shuffle = true;
    s.seed = 7;
    return s;
  }
  Call(const Form& form, int w_, int h_, int count_, vt::Shape ss, vt::Shape ds, int valGap = 0)
      : f(form), w(w_), h(h_), count(count_), src(srcShape(form, w_, h_, count_, ss)),
        dst(dstShape(form, w_, h_, count_, ds)), vals(valShape(form, count_, valGap)), val(T(0)) {}
  Args<T> args() const { return argsOf(src, dst); }
  Args<T> argsOf(const vt::Operand<T>& s, const vt::Operand<T>& d) const {
    Args<T> a;
    a.s = vt::groupOf(s);
    if (f.op == Op::Vca && f.l == Layout::S) a.s.obj = 0;
    a.v = vt::groupOf(vals);
    a.d = vt::groupOf(d);
    a.val = val;
    a.w = w;
    a.h = h;
    a.count = isArray(f) ? count : 1;
    return a;
  }
  T constantOf(int m) const { return (f.op == Op::Vca || f.op == Op::Vaca) ? vals.get(m, 0, 0) : val; }
  // Reference: element (r, c) of destination m from the one source element it uses.
  T expected(const vt::Operand<T>& s, int m, int r, int c) const {
    const int sm = f.op == Op::Vca ? 0 : m;
    const T x = f.op == Op::Tr ? s.get(sm, c, r) : s.get(sm, r, c);
    return product(x, constantOf(m));
  }
};

template <class T>
void fillRandom(vt::Operand<T>& o, unsigned seed) {
  std::mt19937 g(seed);
  o.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
}

// The call over its own source (same memory, strides, offsets and pointer
// arrays): every element the product of the source element it uses as it was
// on entry (`orig`, a copy of the source made before the call).
template <class T>
::testing::AssertionResult inPlaceMatches(const Call<T>& k, const vt::Operand<T>& orig, int h, int w) {
  for (int m = 0; m < k.count; ++m)
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        if (!vt::sameBits(k.src.get(m, r, c), k.expected(orig, m, r, c)))
          return ::testing::AssertionFailure() << "m " << m << " r " << r << " c " << c;
  if (!k.src.canariesIntact()) return ::testing::AssertionFailure() << "source canaries";
  return ::testing::AssertionSuccess();
}

template <class T>
::testing::AssertionResult matches(const Call<T>& k, const vt::Operand<T>& src, const vt::Operand<T>& dst) {
  for (int m = 0; m < k.count; ++m)
    for (int r = 0; r < dst.shape().rows; ++r)
      for (int c = 0; c < dst.shape().cols; ++c) {
        const T want = k.expected(src, m, r, c), got = dst.get(m, r, c);
        if (!vt::sameBits(want, got))
          return ::testing::AssertionFailure() << "m " << m << " r " << r << " c " << c << ": " << got << " want "
                                               << want;
      }
  if (!dst.canariesIntact()) return ::testing::AssertionFailure() << "destination canaries";
  if (!src.canariesIntact()) return ::testing::AssertionFailure() << "source canaries";
  return ::testing::AssertionSuccess();
}

std::vector<Form> allForms() {
  std::vector<Form> v;
  for (Op op : {Op::Mat, Op::Tr, Op::Vec}) {
    v.push_back({op, false, Layout::S});
    v.push_back({op, false, Layout::P});
    for (Layout l : {Layout::S, Layout::L, Layout::P}) v.push_back({op, true, l});
  }
  for (Op op : {Op::Vca, Op::Vaca})
    for (Layout l : {Layout::S, Layout::L, Layout::P}) v.push_back({op, true, l});
  return v;
}

// Stride classes of the S and L layouts: contiguous, one side strided, both
// strided with row and object gaps, unaligned bases.
struct Lay {
  int sGap, dGap, rowGap, objGap, sAlign, dAlign;
};
const Lay kLays[] = {{0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 4, 0}, {0, 2, 0, 3, 8, 12}, {1, 1, 2, 1, -1, -1}};

vt::Shape shapeFor(const Form& f, int gap, const Lay& y, int align, unsigned seed) {
  vt::Shape s;
  s.layout = f.l;
  s.elemGap = f.l == Layout::P ? 0 : gap;
  s.rowGap = y.rowGap;
  s.objGap = y.objGap;
  s.lead = f.l == Layout::S ? 0 : int(seed % 2);  // offsets 0 and one element
  s.shuffle = f.l != Layout::S;
  s.align = align;
  s.seed = seed;
  return s;
}

class MulC : public vt::ThreadsFixture {};

template <class T>
void runAllShapes(int threads, int count) {
  vt::ThreadCount tc(threads);
  const int sizes[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {3, 4}, {4, 3}, {6, 5}, {1, 5}, {5, 1}, {9, 2}};
  unsigned seed = 1;
  for (const Form& f : allForms())
    for (const Lay& y : kLays) {
      if (f.l == Layout::P && &y != &kLays[0]) continue;
      for (auto& wh : sizes) {
        const int w = wh[0], h = (f.op == Op::Mat || f.op == Op::Tr) ? wh[1] : 1;
        if (h == 1 && wh[1] != 1 && f.op != Op::Mat && f.op != Op::Tr) continue;
        const int n = isArray(f) ? count : 1;
        Call<T> k(f, w, h, n, shapeFor(f, y.sGap, y, y.sAlign, seed), shapeFor(f, y.dGap, y, y.dAlign, seed + 1), y.objGap);
        ++seed;
        fillRandom(k.src, seed);
        fillRandom(k.vals, seed + 7);
        k.val = T(-1.25) + T(seed % 5);
        const auto before = k.src.snapshot();
        ASSERT_EQ(call(f, k.args()), vlkStatusOk) << str(f);
        ASSERT_TRUE(matches(k, k.src, k.dst)) << str(f) << " " << vt::typeName<T>() << " " << w << "x" << h;
        ASSERT_EQ(before, k.src.snapshot()) << str(f) << ": source changed";
      }
    }
}

TEST_F(MulC, EveryFormLayoutAndShapeSerial) {
  runAllShapes<float>(1, 3);
  runAllShapes<double>(1, 3);
}
// Counts large enough to pass every threshold: the parallel road's chunks.
TEST_F(MulC, EveryFormLayoutAndShapeParallel) {
  runAllShapes<float>(3, 173);
  runAllShapes<double>(4, 173);
}

// Special constants and special source values: the IEEE product, bit for bit.
template <class T>
void specialsCase() {
  const auto sp = vt::specials<T>();
  const int n = int(sp.size());
  for (const Form& f : allForms()) {
    for (int vi = 0; vi < 2 * n; ++vi) {  // contiguous (vector steps) and strided destinations
      vt::Shape s = shapeFor(f, 0, kLays[0], -1, 3), d = shapeFor(f, vi / n, kLays[0], -1, 4);
      Call<T> k(f, n, 1, isArray(f) ? 2 : 1, s, d);
      k.src.fill([&](int m, int, int c) { return sp[(c + m) % n]; });
      k.vals.fill([&](int m, int, int) { return sp[(vi + m) % n]; });
      k.val = sp[vi % n];
      ASSERT_EQ(call(f, k.args()), vlkStatusOk);
      ASSERT_TRUE(matches(k, k.src, k.dst)) << str(f) << " val " << k.val;
    }
  }
}
TEST_F(MulC, SpecialValues) {
  specialsCase<float>();
  specialsCase<double>();
  // 0 * inf is NaN; a subnormal constant keeps its exact product.
  float d = 1;
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(vlkmMul_vc_32f(&inf, 4, 0.0f, &d, 4, 1), vlkStatusOk);
  EXPECT_TRUE(std::isnan(d));
  const double sub = std::numeric_limits<double>::denorm_min(), two = 2;
  double e = 0;
  EXPECT_EQ(vlkmMul_vc_64f(&two, 8, sub, &e, 8, 1), vlkStatusOk);
  EXPECT_EQ(e, 2 * sub);
}

// In place: the destination is the source (same memory, strides, offsets and
// pointer arrays). Not for the transposing forms; Mul_vca only with count 1.
template <class T>
void inPlace(int threads) {
  vt::ThreadCount tc(threads);
  for (const Form& f : allForms()) {
    if (f.op == Op::Tr) continue;
    for (const Lay& y : kLays) {
      if (f.l == Layout::P && &y != &kLays[0]) continue;
      for (int w : {1, 3, 4, 6, 7, 12}) {
        const int h = f.op == Op::Mat ? (w % 5) + 1 : 1;
        const int n = f.op == Op::Vca ? 1 : isArray(f) ? 211 : 1;
        Call<T> k(f, w, h, n, shapeFor(f, y.sGap, y, y.sAlign, 5), shapeFor(f, y.sGap, y, y.sAlign, 5), y.objGap);
        if (f.op == Op::Vca && f.l == Layout::L) continue;  // plain source, L destination: never the same memory
        fillRandom(k.src, 11 + w);
        fillRandom(k.vals, 12 + w);
        k.val = T(0.7);
        vt::Operand<T> orig(Call<T>::srcShape(f, w, h, n, shapeFor(f, y.sGap, y, y.sAlign, 5)));
        fillRandom(orig, 11 + w);
        Args<T> a = k.argsOf(k.src, k.src);
        a.d.p = k.src.p();
        a.d.pp = k.src.pp();
        ASSERT_EQ(call(f, a), vlkStatusOk);
        ASSERT_TRUE(inPlaceMatches(k, orig, h, w)) << str(f) << " w " << w;
      }
    }
  }
}
TEST_F(MulC, InPlace) {
  inPlace<float>(1);
  inPlace<double>(3);
}

// The transposing forms in place on square matrices: each result is the
// product of the source element at its mirror position as it was on entry.
template <class T>
void inPlaceTransposed(int threads) {
  vt::ThreadCount tc(threads);
  for (const Form& f : allForms()) {
    if (f.op != Op::Tr) continue;
    for (const Lay& y : {kLays[0], kLays[3]}) {
      if (f.l == Layout::P && &y != &kLays[0]) continue;
      for (int n = 1; n <= 8; ++n) {
        const int count = f.array ? 97 : 1;
        const vt::Shape sh = shapeFor(f, y.sGap, y, y.sAlign, 9);
        Call<T> k(f, n, n, count, sh, sh);
        fillRandom(k.src, 20 + n);
        k.val = T(-1.75);
        vt::Operand<T> orig(Call<T>::srcShape(f, n, n, count, sh));
        fillRandom(orig, 20 + n);
        ASSERT_EQ(call(f, k.argsOf(k.src, k.src)), vlkStatusOk);
        ASSERT_TRUE(inPlaceMatches(k, orig, n, n)) << str(f) << " n " << n;
      }
    }
  }
}
TEST_F(MulC, InPlaceTransposedSquare) {
  inPlaceTransposed<float>(1);
  inPlaceTransposed<double>(4);
}

// Arrays of the pointer layouts as callers keep them (vt::pointerArrangements),
// counts that end in a partial lane; in place over the source (square, for
// the transposing forms too).
template <class T>
void arrangements() {
  vt::ThreadCount tc(1);
  const int sizes[][2] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {9, 9}, {3, 4}, {1, 5}};
  unsigned seed = 3;
  for (const Form& f : allForms()) {
    if (!isArray(f)) continue;
    for (const vt::Arrangement& a : vt::pointerArrangements()) {
      if (a.layout != f.l) continue;
      vt::Shape sh;
      a.apply(sh);
      for (auto& wh : sizes)
        for (int count : vt::laneCounts()) {
          const bool mat = f.op == Op::Mat || f.op == Op::Tr;
          const int w = wh[0], h = mat ? wh[1] : 1;
          if (!mat && wh[1] != wh[0]) continue;
          vt::Shape ss = sh, ds = sh;
          ss.seed = ++seed, ds.seed = ++seed;
          Call<T> k(f, w, h, count, ss, ds);
          fillRandom(k.src, seed);
          fillRandom(k.vals, seed + 7);
          k.val = T(-1.25) + T(seed % 5);
          ASSERT_EQ(call(f, k.args()), vlkStatusOk) << str(f);
          ASSERT_TRUE(matches(k, k.src, k.dst)) << str(f) << " " << a.str() << " " << w << "x" << h;
          if (f.op == Op::Vca || w != h) continue;
          vt::Operand<T> orig(Call<T>::srcShape(f, w, h, count, ss));
          fillRandom(orig, seed);
          ASSERT_EQ(call(f, k.argsOf(k.src, k.src)), vlkStatusOk);
          ASSERT_TRUE(inPlaceMatches(k, orig, h, w)) << str(f) << " in place " << a.str() << " " << w << "x" << h;
        }
    }
  }
}
TEST_F(MulC, PointerLayoutArrangements) {
  arrangements<float>();
  arrangements<double>();
}

// The road: the measure at the threshold stays serial (no thread-count query),
// one more object goes to the wrapper (one query).
struct Road {
  Form f;
  bool dbl, strided;
  int w, h, serialCount;
};
const Road kRoads[] = {
    {{Op::Mat, true, Layout::S}, false, false, 5, 5, 70},  {{Op::Mat, true, Layout::S}, false, true, 5, 5, 70},
    {{Op::Mat, true, Layout::L}, false, false, 5, 5, 70},  {{Op::Mat, true, Layout::L}, false, true, 5, 5, 30},
    {{Op::Mat, true, Layout::L}, true, true, 5, 5, 70},    {{Op::Mat, true, Layout::P}, true, false, 5, 5, 34},
    {{Op::Tr, true, Layout::S}, false, false, 5, 5, 70},   {{Op::Tr, true, Layout::L}, false, true, 5, 5, 30},
    {{Op::Tr, true, Layout::L}, false, false, 5, 5, 70},   {{Op::Tr, true, Layout::P}, false, false, 5, 5, 34},
    {{Op::Tr, true, Layout::L}, true, true, 5, 5, 70},     {{Op::Vec, true, Layout::S}, false, false, 5, 1, 250},
    {{Op::Vec, true, Layout::S}, false, true, 1, 1, 720},  {{Op::Vec, true, Layout::S}, true, false, 6, 1, 300},
    {{Op::Vec, true, Layout::L}, false, false, 6, 1, 300}, {{Op::Vec, true, Layout::L}, true, true, 1, 1, 720},
    {{Op::Vec, true, Layout::P}, false, false, 1, 1, 720}, {{Op::Vaca, true, Layout::S}, false, false, 3, 1, 300},
    {{Op::Vaca, true, Layout::S}, false, true, 3, 1, 300}, {{Op::Vaca, true, Layout::L}, true, false, 1, 1, 400},
    {{Op::Vaca, true, Layout::P}, false, false, 2, 1, 130}, {{Op::Vca, true, Layout::S}, false, false, 10, 1, 190},
    {{Op::Vca, true, Layout::L}, true, true, 4, 1, 239},   {{Op::Vca, true, Layout::P}, true, false, 2, 1, 216},
};

template <class T>
long long queriesFor(const Road& r, int count) {
  vt::Shape s = shapeFor(r.f, r.strided ? 1 : 0, kLays[0], -1, 2), d = shapeFor(r.f, 0, kLays[0], -1, 3);
  Call<T> k(r.f, r.w, r.h, count, s, d);
  fillRandom(k.src, 5);
  fillRandom(k.vals, 6);
  k.val = T(3);
  VlkStatusCode st = vlkStatusOk;
  const long long q = vt::queriesDuring([&] { st = call(r.f, k.args()); });
  EXPECT_EQ(st, vlkStatusOk);
  EXPECT_TRUE(matches(k, k.src, k.dst)) << str(r.f);
  return q;
}

TEST_F(MulC, ThresholdsByQueryCount) {
  threads(2);
  for (const Road& r : kRoads) {
    const std::string what = str(r.f) + (r.dbl ? " 64f" : " 32f") + (r.strided ? " strided" : " contig");
    const long long atT = r.dbl ? queriesFor<double>(r, r.serialCount) : queriesFor<float>(r, r.serialCount);
    const long long above = r.dbl ? queriesFor<double>(r, r.serialCount + 1) : queriesFor<float>(r, r.serialCount + 1);
    EXPECT_EQ(atT, 0) << what;
    EXPECT_EQ(above, 1) << what;
  }
  // Fewer objects than threads above the threshold: the wrapper asks once and
  // runs the whole array itself.
  threads(4);
  const Road few{{Op::Mat, true, Layout::L}, false, false, 30, 30, 1};
  EXPECT_EQ(queriesFor<float>(few, 2), 1);
  const Road fewV{{Op::Vca, true, Layout::P}, true, false, 400, 1, 2};
  EXPECT_EQ(queriesFor<double>(fewV, 3), 1);
  // Single forms never ask, whatever their size.
  const Form singles[] = {{Op::Mat, false, Layout::S}, {Op::Tr, false, Layout::P}, {Op::Vec, false, Layout::S}};
  for (const Form& f : singles) {
    Call<float> k(f, 64, f.op == Op::Vec ? 1 : 64, 1, shapeFor(f, 0, kLays[0], -1, 1), shapeFor(f, 0, kLays[0], -1, 2));
    EXPECT_EQ(vt::queriesDuring([&] { call(f, k.args()); }), 0) << str(f);
  }
}

// Check orders: every bad argument alone gives its status, with an earlier one
// the earlier's; a failed call writes nothing.
enum Arg { PSrc, PVals, PDst, Count, W, H, SObj, SRow, SEl, VStr, DObj, DRow, DEl, SOff, VOff, DOff };

template <class T>
void setBad(Args<T>& a, int id) {
  switch (id) {
    case PSrc: a.s.p = nullptr; a.s.pp = nullptr; break;
    case PVals: a.v.p = nullptr; a.v.pp = nullptr; break;
    case PDst: a.d.p = nullptr; a.d.pp = nullptr; break;
    case Count: a.count = 0; break;
    case W: a.w = 0; break;
    case H: a.h = -1; break;
    case SObj: a.s.obj = vt::badStride<T>(0); break;
    case SRow: a.s.row = vt::badStride<T>(1); break;
    case SEl: a.s.el = vt::badStride<T>(2); break;
    case VStr: a.v.obj = vt::badStride<T>(3); break;
    case DObj: a.d.obj = vt::badStride<T>(2); break;
    case DRow: a.d.row = vt::badStride<T>(0); break;
    case DEl: a.d.el = vt::badStride<T>(1); break;
    case SOff: a.s.off = vt::badOffset<T>(0); break;
    case VOff: a.v.off = vt::badOffset<T>(1); break;
    case DOff: a.d.off = vt::badOffset<T>(1); break;
  }
}

struct Order {
  Form f;
  std::vector<int> args;
};

std::vector<vt::Step> steps(const std::vector<int>& ids) {
  std::vector<vt::Step> v;
  for (int id : ids) {
    VlkStatusCode st = id <= PDst ? vlkStatusNullPointer : id == Count ? vlkStatusBadCount
                     : id <= H ? vlkStatusBadSize : id <= DEl ? vlkStatusBadStride : vlkStatusBadPtrOffset;
    v.push_back({id, st});
  }
  return v;
}

template <class T>
void checkOrders() {
  const Order orders[] = {
      {{Op::Mat, false, Layout::S}, {PSrc, PDst, W, H, SRow, SEl, DRow, DEl}},
      {{Op::Mat, false, Layout::P}, {PSrc, PDst, W, H, SOff, DOff}},
      {{Op::Mat, true, Layout::S}, {PSrc, PDst, Count, W, H, SObj, SRow, SEl, DObj, DRow, DEl}},
      {{Op::Mat, true, Layout::L}, {PSrc, PDst, Count, W, H, SRow, SEl, DRow, DEl, SOff, DOff}},
      {{Op::Mat, true, Layout::P}, {PSrc, PDst, Count, W, H, SObj, DObj, SOff, DOff}},
      {{Op::Tr, false, Layout::S}, {PSrc, PDst, W, H, SRow, SEl, DRow, DEl}},
      {{Op::Tr, false, Layout::P}, {PSrc, PDst, W, H, SOff, DOff}},
      {{Op::Tr, true, Layout::S}, {PSrc, PDst, Count, W, H, SObj, SRow, SEl, DObj, DRow, DEl}},
      {{Op::Tr, true, Layout::L}, {PSrc, PDst, Count, W, H, SRow, SEl, DRow, DEl, SOff, DOff}},
      {{Op::Tr, true, Layout::P}, {PSrc, PDst, Count, W, H, SObj, DObj, SOff, DOff}},
      {{Op::Vec, false, Layout::S}, {PSrc, PDst, W, SEl, DEl}},
      {{Op::Vec, false, Layout::P}, {PSrc, PDst, W, SOff, DOff}},
      {{Op::Vec, true, Layout::S}, {PSrc, PDst, Count, W, SObj, SEl, DObj, DEl}},
      {{Op::Vec, true, Layout::L}, {PSrc, PDst, Count, W, SEl, DEl, SOff, DOff}},
      {{Op::Vec, true, Layout::P}, {PSrc, PDst, Count, W, SObj, DObj, SOff, DOff}},
      {{Op::Vaca, true, Layout::S}, {PSrc, PVals, PDst, Count, W, SObj, SEl, VStr, DObj, DEl}},
      {{Op::Vaca, true, Layout::L}, {PSrc, PVals, PDst, Count, W, SEl, DEl, SOff, VOff, DOff}},
      {{Op::Vaca, true, Layout::P}, {PSrc, PVals, PDst, Count, W, SObj, VStr, DObj, SOff, DOff}},
      {{Op::Vca, true, Layout::S}, {PSrc, PVals, PDst, Count, W, SEl, VStr, DObj, DEl}},
      {{Op::Vca, true, Layout::L}, {PSrc, PVals, PDst, Count, W, SEl, DEl, VOff, DOff}},
      {{Op::Vca, true, Layout::P}, {PSrc, PVals, PDst, Count, W, VStr, DObj, SOff, DOff}},
  };
  for (const Order& o : orders) {
    Call<T> k(o.f, 3, o.f.op == Op::Mat || o.f.op == Op::Tr ? 2 : 1, 2, shapeFor(o.f, 0, kLays[0], -1, 1),
              shapeFor(o.f, 0, kLays[0], -1, 2));
    fillRandom(k.src, 1);
    fillRandom(k.vals, 2);
    const auto dstBefore = k.dst.snapshot();
    vt::expectOrder(steps(o.args), [&](const std::vector<int>& bad) {
      Args<T> a = k.args();
      for (int id : bad) setBad(a, id);
      const VlkStatusCode st = call(o.f, a);
      EXPECT_EQ(dstBefore, k.dst.snapshot()) << str(o.f) << ": a failed call wrote";
      return st;
    }, str(o.f) + " " + vt::typeName<T>());
  }
}
TEST_F(MulC, CheckOrders) {
  checkOrders<float>();
  checkOrders<double>();
  // A stride of 6 in a double form, an offset of 2 in a float form.
  double d[4] = {1, 2, 3, 4};
  EXPECT_EQ(vlkmMul_mc_64f(d, 16, 6, 2.0, d, 16, 8, 2, 2), vlkStatusBadStride);
  const float* pf[1] = {nullptr};
  float* qf[1] = {nullptr};
  EXPECT_EQ(vlkmMul_mc_32f_P(pf, 2, 1.0f, qf, 0, 1, 1), vlkStatusBadPtrOffset);
}

// The fourth float of 16-byte rows of a 3 x 3 matrix, and the memory between
// spread-out constants, are neither read nor written (canaries); parallel and
// serial runs of a strided array agree with the reference.
TEST_F(MulC, GapsUntouched) {
  for (int t : {1, 4}) {
    vt::ThreadCount tc(t);
    const Form f{Op::Mat, true, Layout::S};
    vt::Shape s = shapeFor(f, 0, {0, 0, 1, 0, 0, 0}, 0, 1);
    Call<float> k(f, 3, 3, 400, s, s);
    fillRandom(k.src, 3);
    k.val = 1.5f;
    ASSERT_EQ(k.src.rowStride(), 16);
    ASSERT_EQ(call(f, k.args()), vlkStatusOk);
    EXPECT_TRUE(matches(k, k.src, k.dst));
    const Form g{Op::Vaca, true, Layout::S};
    Call<double> v(g, 5, 1, 500, shapeFor(g, 0, kLays[0], 0, 1), shapeFor(g, 0, kLays[0], 0, 2), 1);
    fillRandom(v.src, 4);
    fillRandom(v.vals, 5);
    ASSERT_EQ(v.vals.objStride(), 16);
    ASSERT_EQ(call(g, v.args()), vlkStatusOk);
    EXPECT_TRUE(matches(v, v.src, v.dst));
    EXPECT_TRUE(v.vals.canariesIntact());
  }
}

}  // namespace
