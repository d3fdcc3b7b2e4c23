// The eigen array functions in every layout and arrangement of their
// operands, at counts that end in a partial lane and at the orders with
// kernels of their own: each matrix of the array gets, bit for bit, the
// status, values and vectors the same export gives it alone (an array of one),
// the run stopping at its first failure; no byte outside the operands is read
// or written (every operand and pointer array ends at a guard page, every
// byte between elements holds a canary), and the source is left as it was.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "eigen_scale_calls.h"
#include "vt.h"

namespace {

using es::Fam;
using es::Form;
using vt::Layout;

using es::linked;

// The symmetric families' calls in the forms of one layout.
template <class T>
struct Sym;
#define SYM_API(TY, T_)                                                                                        \
  template <>                                                                                                  \
  struct Sym<T_> {                                                                                             \
    static VlkStatusCode call(bool vectors, const vt::Operand<T_>& s, const vt::Operand<T_>* z, T_* buf,       \
                              T_* values, int n, int count) {                                                  \
      switch (s.shape().layout) {                                                                              \
        case Layout::S:                                                                                        \
          return vectors ? vlkmEigenValuesVectorsSym_ma_##TY(s.p(), s.objStride(), s.rowStride(),              \
                                                             s.elemStride(), buf, z->p(), z->objStride(),      \
                                                             z->rowStride(), z->elemStride(), values, n, count) \
                         : vlkmEigenValuesSym_ma_##TY(s.p(), s.objStride(), s.rowStride(), s.elemStride(),    \
                                                      buf, values, n, count);                                  \
        case Layout::L:                                                                                        \
          return vectors ? vlkmEigenValuesVectorsSym_ma_##TY##_L(s.cpp(), s.ptrOffset(), s.rowStride(),        \
                                                                 s.elemStride(), buf, z->pp(), z->ptrOffset(), \
                                                                 z->rowStride(), z->elemStride(), values, n,   \
                                                                 count)                                        \
                         : vlkmEigenValuesSym_ma_##TY##_L(s.cpp(), s.ptrOffset(), s.rowStride(),              \
                                                          s.elemStride(), buf, values, n, count);              \
        case Layout::P:                                                                                        \
          return vectors ? vlkmEigenValuesVectorsSym_ma_##TY##_P(s.cpp(), s.ptrOffset(), s.objStride(), buf,   \
                                                                 z->pp(), z->ptrOffset(), z->objStride(),      \
                                                                 values, n, count)                             \
                         : vlkmEigenValuesSym_ma_##TY##_P(s.cpp(), s.ptrOffset(), s.objStride(), buf, values,  \
                                                          n, count);                                           \
      }                                                                                                        \
      return vlkStatusOk;                                                                                      \
    }                                                                                                          \
  };
SYM_API(32f, float)
SYM_API(64f, double)
#undef SYM_API

// The standard layout (dense and padded) and every pointer arrangement.
std::vector<vt::Arrangement> arrangements() {
  std::vector<vt::Arrangement> all = {{Layout::S, false, false, 0, 0}, {Layout::S, false, false, 2, 0}};
  for (const vt::Arrangement& a : vt::pointerArrangements()) all.push_back(a);
  return all;
}

Form formOf(Layout l) { return l == Layout::S ? Form::MA : l == Layout::L ? Form::MAL : Form::MAP; }

vt::Shape shapeOf(const vt::Arrangement& a, int n, int count, unsigned seed) {
  vt::Shape s;
  s.rows = s.cols = n;
  s.count = count;
  s.seed = seed;
  a.apply(s);
  return s;
}

// Matrix m: random (nonsymmetric families) or symmetric; now and then one
// that does not converge (a NaN on the diagonal), which ends the run there.
template <class T>
std::vector<T> matrixOf(std::mt19937& g, int n, bool symmetric, bool failing) {
  std::vector<T> a(std::size_t(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) a[r * n + c] = vt::uniform<T>(g, -2, 2);
  if (symmetric)
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < r; ++c) a[r * n + c] = a[c * n + r];
  if (failing) a[(n / 2) * n + n / 2] = std::numeric_limits<T>::quiet_NaN();
  return a;
}

// Outputs of one call: the values (one or two arrays) and the vector sets.
template <class T>
struct Outputs {
  vt::Plain<T> re, im;
  std::vector<vt::Operand<T>> sets;
  Outputs(int n, int count, int nsets, const vt::Shape& shape)
      : re(std::size_t(n) * count), im(std::size_t(n) * count) {
    sets.reserve(std::size_t(nsets));
    for (int k = 0; k < nsets; ++k) {
      vt::Shape s = shape;
      s.seed += 7 * unsigned(k + 1);
      sets.emplace_back(s);
    }
  }
};

// One family: `calls(src, out, buf, n, count)` runs it. Every arrangement,
// order and count; the array call against each matrix alone.
template <class T, class Call>
void expectArrangements(const std::string& what, bool symmetric, int nsets, bool im, Call calls) {
  std::mt19937 g(41);
  for (const vt::Arrangement& a : arrangements())
    for (int n = 3; n <= 6; ++n)
      for (int count : vt::laneCounts()) {
        const std::string where = what + " " + a.str() + " n=" + std::to_string(n) + " c=" + std::to_string(count);
        const int failAt = count % 3 == 0 ? count - 2 : -1;
        std::vector<std::vector<T>> mats;
        for (int m = 0; m < count; ++m) mats.push_back(matrixOf<T>(g, n, symmetric, m == failAt));
        const vt::Shape shape = shapeOf(a, n, count, unsigned(n * 100 + count));
        vt::Operand<T> src(shape);
        src.fill([&](int m, int r, int c) { return mats[m][r * n + c]; });
        const auto before = src.snapshot();
        Outputs<T> out(n, count, nsets, shape);
        vt::Plain<T> buf(std::size_t(es::bufElems(n)));
        const VlkStatusCode st = calls(src, out, buf.data(), n, count);
        EXPECT_TRUE(src.snapshot() == before) << where << ": source changed";
        EXPECT_TRUE(src.canariesIntact()) << where << ": source canaries";
        for (const auto& z : out.sets) EXPECT_TRUE(z.canariesIntact()) << where << ": destination canaries";

        VlkStatusCode want = vlkStatusOk;
        for (int m = 0; m < count && want == vlkStatusOk; ++m) {
          vt::Shape one = shapeOf(vt::Arrangement{a.layout, a.adjacent, false, 0, 0}, n, 1, 5);
          vt::Operand<T> s1(one);
          s1.fill([&](int, int r, int c) { return mats[m][r * n + c]; });
          Outputs<T> o1(n, 1, nsets, one);
          vt::Plain<T> b1(std::size_t(es::bufElems(n)));
          want = calls(s1, o1, b1.data(), n, 1);
          for (int j = 0; j < n; ++j) {
            ASSERT_TRUE(vt::sameBits(out.re.get(std::size_t(m) * n + j), o1.re.get(j))) << where << " m=" << m;
            if (im) {
              ASSERT_TRUE(vt::sameBits(out.im.get(std::size_t(m) * n + j), o1.im.get(j))) << where << " m=" << m;
            }
          }
          if (want != vlkStatusOk) break;  // a failed matrix's vectors: what the run had reached
          for (int k = 0; k < nsets; ++k)
            for (int r = 0; r < n; ++r)
              for (int c = 0; c < n; ++c)
                ASSERT_TRUE(vt::sameBits(out.sets[k].get(m, r, c), o1.sets[k].get(0, r, c)))
                    << where << " m=" << m << " set " << k << " (" << r << ", " << c << ")";
        }
        EXPECT_EQ(st, want) << where;
        EXPECT_EQ(want == vlkStatusOk, failAt < 0) << where << ": the matrix with a NaN should end the run";
      }
}

template <class T>
class EigenArrangements : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(EigenArrangements, Types);

TYPED_TEST(EigenArrangements, SymmetricArraysMatchEachMatrixAlone) {
  using T = TypeParam;
  this->threads(1);
  for (bool vectors : {false, true})
    expectArrangements<T>(vectors ? "EigenValuesVectorsSym" : "EigenValuesSym", true, vectors ? 1 : 0, false,
                          [&](const vt::Operand<T>& s, Outputs<T>& o, T* buf, int n, int count) {
                            return Sym<T>::call(vectors, s, vectors ? &o.sets[0] : nullptr, buf, o.re.data(), n,
                                                count);
                          });
}

TYPED_TEST(EigenArrangements, NonsymmetricArraysMatchEachMatrixAlone) {
  using T = TypeParam;
  this->threads(1);
  const es::Api<T> api = linked<T>();
  for (Fam fam : es::kFams)
    expectArrangements<T>(es::famName(fam), false, es::setsOf(fam), true,
                          [&](const vt::Operand<T>& s, Outputs<T>& o, T* buf, int n, int count) {
                            const vt::Operand<T>* d[2] = {nullptr, nullptr};
                            for (std::size_t k = 0; k < o.sets.size(); ++k) d[k] = &o.sets[k];
                            return es::call(api, fam, formOf(s.shape().layout), s, d, o.re.data(), o.im.data(), n,
                                            count, buf);
                          });
}

}  // namespace
