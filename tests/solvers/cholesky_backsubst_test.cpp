// CholeskyBackSubst: every export against a test-side transcription of the two
// sweeps with each kernel's grouping of the sums, bit for bit; the residual of
// A x = b; worked examples and edge cases; solutions over their right-hand
// sides; address-dependent groupings; the road choice; the argument checks.
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "checkorder.h"
#include "cholesky_reference.h"
#include "guarded.h"
#include "solver_buffer.h"
#include "vt.h"

namespace {

using vt::Layout;
using chol_ref::Group;
using chol_ref::groupSum;

// ---- transcription ------------------------------------------------------------------
struct Kernel {
  // Groupings of the products in the forward and backward sums. refSolve replaces both with the
  // sequential grouping at orders 3 to maxSmall, so they take effect at orders 1 and 2 and above
  // maxSmall.
  Group fwd, bwd;
  std::uintptr_t fwdAddr;  // alignment address of the forward float blocks
  int maxSmall;            // orders 3 .. maxSmall in sequential closed form
  bool contigOrder;        // single-vector contiguous float backward order at 4..6
};

// Backward terms of row i at orders 4..6 of the single-vector contiguous float
// kernel, in subtraction order.
std::vector<int> contigFloatOrder(int n, int i) {
  // Each list is indexed by the row and holds the columns j > i in the order their products are
  // subtracted. Row 0 of order 4 gives y0 - p2 - p1 - p3, while the ordinary order would be p3,
  // p2, p1; the two round differently.
  static const std::vector<std::vector<int>> o4 = {{2, 1, 3}, {2, 3}, {3}};
  static const std::vector<std::vector<int>> o5 = {{2, 1, 3, 4}, {2, 3, 4}, {3, 4}, {4}};
  static const std::vector<std::vector<int>> o6 = {{5, 2, 1, 3, 4}, {5, 2, 3, 4}, {5, 3, 4}, {5, 4}, {5}};
  // Any n other than 4 and 5 lands in the order 6 table, and the last row has no list, so the
  // caller must keep n within 4 to 6 and i below n - 1.
  return n == 4 ? o4[i] : n == 5 ? o5[i] : o6[i];
}

// f: factor, row-major n x n (lower triangle used).
template <class T>
std::vector<T> refSolve(const std::vector<T>& f, const std::vector<T>& b, int n, const Kernel& k) {
  // The diagonal entries are stored as reciprocals, so both sweeps multiply by F(i, i) and never
  // divide. With lower triangle 0.5, 1, 0.5 and b = (2, 3): y = (1, (3 - 1) * 0.5) = (1, 1), then
  // x1 = 0.5 and x0 = (1 - 0.5) * 0.5 = 0.25.
  auto F = [&](int i, int j) { return f[std::size_t(i) * n + j]; };
  // Orders 1 and 2 stay out of the closed form; a row has at most one product there.
  const bool closed = n >= 3 && n <= k.maxSmall;
  const Group fg = closed ? Group::Seq : k.fwd, bg = closed ? Group::Seq : k.bwd;
  std::vector<T> y(n), x(n);
  for (int i = 0; i < n; ++i) {
    std::vector<T> p;
    // The products are rounded to T one by one before they are summed, as groupSum decides only
    // how they are combined, not how they are formed.
    for (int j = 0; j < i; ++j) p.push_back(F(i, j) * y[j]);
    y[i] = groupSum(fg, b[i], p, k.fwdAddr) * F(i, i);
  }
  for (int i = n - 1; i >= 0; --i) {
    std::vector<int> ks;
    // Order 3 and the last row fall through to the descending order: the tables start at order 4,
    // and the last row has no products at all.
    if (closed && k.contigOrder && n >= 4 && i < n - 1) {
      ks = contigFloatOrder(n, i);
    } else {
      // Columns run from the last down to i + 1, so at n = 4 row 0 lists 3, 2, 1.
      for (int j = n - 1; j > i; --j) ks.push_back(j);
    }
    std::vector<T> p;
    // The transposed factor is read as F(j, i) with j > i, which stays in the lower triangle.
    // Nothing above the diagonal is ever touched, so those entries may hold anything.
    for (int j : ks) p.push_back(F(j, i) * x[j]);
    // The alignment address is 0 here because only the forward sums follow an address; the
    // backward blocks are modelled as starting at the first product.
    x[i] = groupSum(bg, y[i], p, 0) * F(i, i);
  }
  return x;
}

// ---- calling the exports ----------------------------------------------------------------
enum class Form { MV, MVP, MVA, MVAL, MVAP, MAVA, MAVAL, MAVAP };
// The strings are indexed by the enum value, so they must stay in the order in which Form declares
// its members.
const char* name(Form f) {
  static const char* n[] = {"mv", "mv_P", "mva", "mva_L", "mva_P", "mava", "mava_L", "mava_P"};
  return n[int(f)];
}
// Layout of the right-hand sides and solutions: P has one pointer per element, L one pointer per
// object, and S a base address with strides. For the factor ask factorLayout, which differs for
// MVAL.
Layout layoutOf(Form f) {
  switch (f) {
    case Form::MVP:
    case Form::MVAP:
    case Form::MAVAP: return Layout::P;
    case Form::MVAL:
    case Form::MAVAL: return Layout::L;
    default: return Layout::S;
  }
}
// These forms have no count argument, so a problem built for them must hold exactly one vector.
bool single(Form f) { return f == Form::MV || f == Form::MVP; }
// These forms bring one factor per right-hand side. The others share factor 0, which is why
// callers pick the factor with pairs(f) ? m : 0.
bool pairs(Form f) { return f == Form::MAVA || f == Form::MAVAL || f == Form::MAVAP; }
// The factor's own layout: a single factor of an _L function keeps the standard group.
Layout factorLayout(Form f) { return f == Form::MVAL ? Layout::S : layoutOf(f); }

// The primary template is declared but not defined, so using an element type other than float or
// double fails to compile.
template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto mv = vlkmCholeskyBackSubst_mv_32f;
  static constexpr auto mvP = vlkmCholeskyBackSubst_mv_32f_P;
  static constexpr auto mva = vlkmCholeskyBackSubst_mva_32f;
  static constexpr auto mvaL = vlkmCholeskyBackSubst_mva_32f_L;
  static constexpr auto mvaP = vlkmCholeskyBackSubst_mva_32f_P;
  static constexpr auto mava = vlkmCholeskyBackSubst_mava_32f;
  static constexpr auto mavaL = vlkmCholeskyBackSubst_mava_32f_L;
  static constexpr auto mavaP = vlkmCholeskyBackSubst_mava_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto mv = vlkmCholeskyBackSubst_mv_64f;
  static constexpr auto mvP = vlkmCholeskyBackSubst_mv_64f_P;
  static constexpr auto mva = vlkmCholeskyBackSubst_mva_64f;
  static constexpr auto mvaL = vlkmCholeskyBackSubst_mva_64f_L;
  static constexpr auto mvaP = vlkmCholeskyBackSubst_mva_64f_P;
  static constexpr auto mava = vlkmCholeskyBackSubst_mava_64f;
  static constexpr auto mavaL = vlkmCholeskyBackSubst_mava_64f_L;
  static constexpr auto mavaP = vlkmCholeskyBackSubst_mava_64f_P;
};

// Every argument of every form, as the caller passes them.
template <class T>
struct Args {
  // Members ending in 1 belong to the factor, those ending in 2 to the right-hand sides, and those
  // ending in d to the solutions. invoke passes on just the ones its form takes, so the rest may
  // hold values that no call sees.
  const T* p1 = nullptr;
  const T** pp1 = nullptr;
  int o1 = 0, r1 = 0, e1 = 0, f1 = 0;  // obj, row, elem strides, ptr offset
  const T* p2 = nullptr;
  const T** pp2 = nullptr;
  int o2 = 0, e2 = 0, f2 = 0;
  T* pd = nullptr;
  T** ppd = nullptr;
  int od = 0, ed = 0, fd = 0;
  int n = 0, count = 0;
};

// Turns three operands into call arguments. Passing the same operand as b and x yields an in-place
// call, which InPlaceEqualsSeparate relies on.
template <class T>
Args<T> argsOf(const vt::Operand<T>& fac, const vt::Operand<T>& b, const vt::Operand<T>& x, int n, int count) {
  Args<T> a;
  // Taken for every layout, since MVAL needs a plain factor address although its vectors come
  // through pointer arrays.
  a.p1 = reinterpret_cast<const T*>(fac.addr(0, 0, 0));
  a.pp1 = fac.cpp();
  a.o1 = fac.objStride(), a.r1 = fac.rowStride(), a.e1 = fac.elemStride(), a.f1 = fac.ptrOffset();
  // The base address exists only for the standard layout; the pointer forms get null here and use
  // pp2 instead.
  a.p2 = b.shape().layout == Layout::S ? b.p() : nullptr;
  a.pp2 = b.cpp();
  a.o2 = b.objStride(), a.e2 = b.elemStride(), a.f2 = b.ptrOffset();
  a.pd = x.shape().layout == Layout::S ? x.p() : nullptr;
  a.ppd = x.pp();
  a.od = x.objStride(), a.ed = x.elemStride(), a.fd = x.ptrOffset();
  a.n = n, a.count = count;
  return a;
}

// The argument lists differ by layout: S forms take all strides and no offsets, L forms replace
// the object stride by a pointer offset, and P forms drop row and element strides. MVAL is mixed,
// with a plain factor and pointer arrays for its vectors.
template <class T>
VlkStatusCode invoke(Form f, const Args<T>& a) {
  using A = Api<T>;
  switch (f) {
    case Form::MV: return A::mv(a.p1, a.r1, a.e1, a.p2, a.e2, a.pd, a.ed, a.n);
    case Form::MVP: return A::mvP(a.pp1, a.f1, a.pp2, a.f2, a.ppd, a.fd, a.n);
    case Form::MVA: return A::mva(a.p1, a.r1, a.e1, a.p2, a.o2, a.e2, a.pd, a.od, a.ed, a.n, a.count);
    case Form::MVAL: return A::mvaL(a.p1, a.r1, a.e1, a.pp2, a.f2, a.e2, a.ppd, a.fd, a.ed, a.n, a.count);
    case Form::MVAP: return A::mvaP(a.pp1, a.f1, a.pp2, a.f2, a.o2, a.ppd, a.fd, a.od, a.n, a.count);
    case Form::MAVA:
      return A::mava(a.p1, a.o1, a.r1, a.e1, a.p2, a.o2, a.e2, a.pd, a.od, a.ed, a.n, a.count);
    case Form::MAVAL:
      return A::mavaL(a.pp1, a.f1, a.r1, a.e1, a.pp2, a.f2, a.e2, a.ppd, a.fd, a.ed, a.n, a.count);
    default: return A::mavaP(a.pp1, a.f1, a.o1, a.pp2, a.f2, a.o2, a.ppd, a.fd, a.od, a.n, a.count);
  }
}

// The kernel a call runs, by the dispatch rules.
template <class T>
Kernel kernelOf(Form f, const Args<T>& a, int) {
  const bool isF = sizeof(T) == 4;
  const int es = int(sizeof(T));
  // Address of the destination pointer array itself, not of the solutions it points to. The float
  // P kernels group their forward sums by it, so the same data can give different last bits when
  // the array moves.
  const std::uintptr_t entry = reinterpret_cast<std::uintptr_t>(a.ppd);
  if (layoutOf(f) == Layout::P) {
    // Double MAVAP has closed forms up to order 5 only, so its order 6 already uses the block
    // grouping, while the other P kernels reach it at order 7.
    const int maxSmall = f == Form::MAVAP && !isF ? 5 : 6;
    return isF ? Kernel{Group::BlockF, Group::BlockF, entry, maxSmall, false}
               : Kernel{Group::BlockD, Group::BlockD, 0, maxSmall, false};
  }
  // One strided operand out of three is enough to lose the contiguous kernel.
  const bool contig = a.e1 == es && a.e2 == es && a.ed == es;
  if (f == Form::MV) {
    // Here the forward blocks follow the address of the solution vector itself. This is also the
    // one kernel with the special backward order at orders 4 to 6.
    if (contig && isF) return {Group::BlockF, Group::BlockF, reinterpret_cast<std::uintptr_t>(a.pd), 6, true};
    return {Group::Parity, Group::Parity, 0, 6, false};
  }
  // Array forms in S and L layout use blocks in the backward sweep alone; the forward sweep keeps
  // the parity grouping and depends on no address.
  if (contig && isF) return {Group::Parity, Group::BlockF, 0, 6, false};
  return {Group::Parity, Group::Parity, 0, 6, false};
}

// Variant 0 is tightly packed, 1 to 3 add row and object gaps and shuffling, and 3 always strides
// the elements. Variant 1 strides them for even seeds only, so the operands of one problem can
// differ.
vt::Shape shapeOf(Layout l, int rows, int cols, int count, int variant, unsigned seed) {
  vt::Shape s;
  s.layout = l;
  s.rows = rows;
  s.cols = cols;
  s.count = count;
  // Problem uses seeds 3n, 3n + 1 and 3n + 2. In variant 1 an even n therefore strides the factor
  // and the solutions, and an odd n strides the right-hand sides, so that variant is never
  // contiguous throughout.
  s.elemGap = variant == 3 || (variant == 1 && seed % 2 == 0) ? 1 : 0;
  s.rowGap = variant >= 1 ? 2 : 0;
  s.objGap = variant >= 1 ? 3 : 0;
  s.lead = l == Layout::S ? 0 : 1 + variant % 2;
  s.shuffle = variant >= 1;
  // Apart from variant 0, which passes -1, this is a multiple of 4 below 16: variant 3 with seed 7
  // gives 40 % 16 = 8.
  s.align = variant == 0 ? -1 : 4 * (variant + int(seed)) % 16;
  s.seed = seed;
  return s;
}

// One call's operands: factor(s), right-hand sides, solutions.
template <class T>
struct Problem {
  vt::Operand<T> fac, b, x;
  // Declared after the operands and so initialised after them. The operand initialisers must use
  // the parameters n_ and count_, as these members are not set yet at that point.
  int n, count;
  Problem(Form f, int n_, int count_, int variant, std::mt19937& g)
      : fac(shapeOf(factorLayout(f), n_, n_, pairs(f) ? count_ : 1, variant, 3u * unsigned(n_))),
        b(shapeOf(layoutOf(f), 1, n_, count_, variant, 3u * unsigned(n_) + 1)),
        x(shapeOf(layoutOf(f), 1, n_, count_, variant, 3u * unsigned(n_) + 2)),
        n(n_),
        count(count_) {
    // NaN above the diagonal would spread into the solution if a kernel used such an entry, and
    // the bit comparison would then fail. The diagonal stays within 0.5 to 2, so no reciprocal
    // comes near zero.
    fac.fill([&](int, int r, int c) {
      return r == c ? vt::uniform<T>(g, 0.5, 2) : r > c ? vt::uniform<T>(g, -1, 1) : std::numeric_limits<T>::quiet_NaN();
    });
    b.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
    // The destination gets contents of its own before the call, so an element the kernel skips
    // keeps them and is compared against the transcription.
    x.fill([&](int, int, int) { return vt::pattern<T>(g); });
    // Pointer entries above the diagonal are never used: make them null.
    if (factorLayout(f) == Layout::P)
      for (int r = 0; r < n; ++r)
        for (int c = r + 1; c < n; ++c) fac.pp()[r * n + c] = nullptr;
  }
  // Copies the lower triangle alone and leaves zeros above it. Reading further would go through
  // the null pointers set in the constructor. For forms that share a factor, m must be 0.
  std::vector<T> factor(int m) const {
    std::vector<T> v(std::size_t(n) * n, T(0));
    for (int r = 0; r < n; ++r)
      for (int c = 0; c <= r; ++c) v[std::size_t(r) * n + c] = fac.get(m, r, c);
    return v;
  }
  // Returns a copy, so it has to be taken before a call that overwrites b.
  std::vector<T> rhs(int m) const {
    std::vector<T> v(n);
    for (int i = 0; i < n; ++i) v[i] = b.get(m, i);
    return v;
  }
};

// Compares bits rather than values, so a wrong zero sign or a last-bit difference from another
// grouping counts as a failure. rhs must hold the right-hand sides as they were before the call.
template <class T>
::testing::AssertionResult solvedAsTranscribed(Form f, const Problem<T>& pr, const Kernel& k,
                                               const std::vector<std::vector<T>>& rhs) {
  for (int m = 0; m < pr.count; ++m) {
    const auto want = refSolve(pr.factor(pairs(f) ? m : 0), rhs[m], pr.n, k);
    for (int i = 0; i < pr.n; ++i)
      if (!vt::sameBits(pr.x.get(m, i), want[i]))
        return ::testing::AssertionFailure() << "vector " << m << " element " << i << ": " << pr.x.get(m, i)
                                             << " want " << want[i];
  }
  // Checked after the values, so a wrong element is reported first and stray writes only when
  // every solution is right.
  if (!pr.x.canariesIntact()) return ::testing::AssertionFailure() << "bytes outside the solutions written";
  return ::testing::AssertionSuccess();
}

template <class T>
std::vector<std::vector<T>> rhsAll(const Problem<T>& pr) {
  std::vector<std::vector<T>> v;
  for (int m = 0; m < pr.count; ++m) v.push_back(pr.rhs(m));
  return v;
}

// The tests reach the fixture through this->threads(...) because the base class depends on the
// type parameter and its members are not found by plain name.
template <class T>
class CholeskyBackSubstTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(CholeskyBackSubstTest, Types);

// Tests that loop over all forms take them from here, so a form missing from this list escapes
// them without any failure.
constexpr Form kForms[] = {Form::MV, Form::MVP, Form::MVA, Form::MVAL, Form::MVAP, Form::MAVA, Form::MAVAL, Form::MAVAP};

// ---- bit-exact, serial -------------------------------------------------------------------
TYPED_TEST(CholeskyBackSubstTest, SerialMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(3);
  this->threads(1);
  for (Form f : kForms)
    for (int n = 1; n <= 12; ++n)
      for (int variant = 0; variant < 4; ++variant) {
        // Nine is one more than a multiple of 2, 4 and 8, so a kernel that takes vectors in groups
        // of such a size is left with a remainder to handle.
        const int count = single(f) ? 1 : 9;
        Problem<T> pr(f, n, count, variant, g);
        const auto rhs = rhsAll(pr);
        // Taken before the call so that the whole storage of both sources, not just the elements
        // in use, can be compared afterwards.
        const auto facBytes = pr.fac.snapshot(), bBytes = pr.b.snapshot();
        const Args<T> a = argsOf(pr.fac, pr.b, pr.x, n, count);
        ASSERT_EQ(invoke(f, a), vlkStatusOk);
        EXPECT_TRUE(solvedAsTranscribed(f, pr, kernelOf(f, a, n), rhs)) << name(f) << " n=" << n << " v=" << variant;
        EXPECT_TRUE(pr.fac.snapshot() == facBytes && pr.b.snapshot() == bBytes) << "a source changed";
      }
}

// ---- bit-exact, parallel -----------------------------------------------------------------
TYPED_TEST(CholeskyBackSubstTest, ParallelMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(4);
  for (int threads : {2, 3})
    for (Form f : kForms) {
      // A single system gives no vectors to share among threads.
      if (single(f)) continue;
      this->threads(threads);
      for (int n = 1; n <= 12; ++n)
        for (int variant : {0, 3}) {
          // The extra terms lift the count over the limits listed in ThresholdsDecideTheRoad.
          // Order 3 with one factor each gives 2100 / 15 + 1 + 3 = 144, above 136; order 12 with a
          // shared factor gives 108 + 12 = 120, above 24.
          const int count = pairs(f) ? 2100 / (n * (n + 2)) + 1 + n : 1300 / n + n;  // above every threshold
          Problem<T> pr(f, n, count, variant, g);
          const auto rhs = rhsAll(pr);
          const Args<T> a = argsOf(pr.fac, pr.b, pr.x, n, count);
          // Starts as an error, so the status check below cannot pass unless the call really ran
          // and stored its result.
          VlkStatusCode st = vlkStatusBadSize;
          // Exactly one query marks the parallel road; a serial call makes none. Without this
          // check the test could pass without ever running in parallel.
          EXPECT_EQ(vt::queriesDuring([&] { st = invoke(f, a); }), 1) << name(f) << " n=" << n;
          ASSERT_EQ(st, vlkStatusOk);
          EXPECT_TRUE(solvedAsTranscribed(f, pr, kernelOf(f, a, n), rhs)) << name(f) << " n=" << n;
        }
    }
}

// ---- residual: L * L^T * x = b ----------------------------------------------------------
TYPED_TEST(CholeskyBackSubstTest, SolutionsSatisfyTheSystem) {
  using T = TypeParam;
  std::mt19937 g(9);
  this->threads(1);
  for (Form f : kForms)
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 12}) {
      const int count = single(f) ? 1 : 5;
      Problem<T> pr(f, n, count, 1, g);
      ASSERT_EQ(invoke(f, argsOf(pr.fac, pr.b, pr.x, n, count)), vlkStatusOk);
      for (int m = 0; m < count; ++m) {
        const auto F = pr.factor(pairs(f) ? m : 0);
        // Rebuilds the true Cholesky factor in double by inverting the stored diagonal. Stored
        // 0.5, 1, 0.5 becomes L = [[2, 0], [1, 2]], and L * L^T = [[4, 2], [2, 5]].
        auto L = [&](int r, int c) { return r == c ? 1.0 / double(F[r * n + r]) : r > c ? double(F[r * n + c]) : 0.0; };
        std::vector<double> z(n, 0.0), w(n, 0.0);  // L^T x, |L^T| |x|
        for (int i = 0; i < n; ++i)
          for (int k = i; k < n; ++k) {
            z[i] += L(k, i) * double(pr.x.get(m, k));
            w[i] += std::fabs(L(k, i) * double(pr.x.get(m, k)));
          }
        // Each substitution solves a system within gamma_n |L| of its own
        // (the diagonal multiplied by its stored reciprocal rounds once, as a
        // division would): (L + E1) y = b, (L^T + E2) x = y, so
        // |L L^T x - b| <= gn (|L| |z| + (1 + gn) |L| |L^T| |x|), with gn
        // gamma_n in T plus what the double evaluation here adds.
        const double gn = vt::gamma(n, std::numeric_limits<T>::epsilon() / 2) + vt::gamma(n + 2, 0x1p-53);
        for (int i = 0; i < n; ++i) {
          double s = 0, lz = 0, lw = 0;
          // s is the left-hand side of row i, while lz and lw gather |L| |z| and |L| |L^T| |x| for
          // the bound. The tolerance therefore scales with each row instead of being one fixed
          // number.
          for (int k = 0; k <= i; ++k) s += L(i, k) * z[k], lz += std::fabs(L(i, k) * z[k]), lw += std::fabs(L(i, k)) * w[k];
          EXPECT_NEAR(s, double(pr.b.get(m, i)), gn * (lz + (1 + gn) * lw)) << name(f) << " n=" << n;
        }
      }
    }
}

// ---- examples and edge cases -------------------------------------------------------------
TYPED_TEST(CholeskyBackSubstTest, ExamplesAndEdgeCases) {
  using T = TypeParam;
  this->threads(1);
  const T nan = std::numeric_limits<T>::quiet_NaN();
  struct Edge {
    const char* what;
    int n;
    std::vector<T> lower;  // factor, row-major lower triangle
    std::vector<T> b, x;   // right-hand side, expected solution (NaN: any NaN)
  };
  // In the zero-diagonal case y = (1, (1 - 1) * 0, 0), and the backward sweep gives (1, 0, 0): the
  // zero is a multiplier, so no infinity appears. In the NaN case F(1, 0) spoils y1 and y2, and
  // the backward sweep carries NaN to all three unknowns.
  const std::vector<Edge> edges = {
      {"order 1: (b*D)*D", 1, {T(0.5)}, {T(3)}, {T(0.75)}},
      {"[[4,2],[2,5]], b = (2, 3)", 2, {T(0.5), T(1), T(0.5)}, {T(2), T(3)}, {T(0.25), T(0.5)}},
      {"order 2 in the stated grouping", 2, {T(2), T(3), T(0.25)}, {T(1), T(4)},
       {(T(1) * T(2) - T(3) * ((T(4) - T(3) * T(2)) * T(0.25) * T(0.25))) * T(2),
        (T(4) - T(3) * T(2)) * T(0.25) * T(0.25)}},
      // y = (-0 * 1, (-0 - 2 * -0) * 1) = (-0, +0), x(0) = (-0 - 2 * +0) * 1
      {"order 2, b = -0", 2, {T(1), T(2), T(1)}, {-T(0), -T(0)}, {-T(0), T(0)}},
      {"zero on the diagonal", 3, {T(1), T(1), T(0), T(1), T(1), T(1)}, {T(1), T(1), T(1)}, {T(1), T(0), T(0)}},
      {"NaN in the factor", 3, {T(1), nan, T(1), T(1), T(1), T(1)}, {T(1), T(1), T(1)}, {nan, nan, nan}},
  };
  for (Form f : kForms)
    for (const Edge& e : edges) {
      std::mt19937 g(1);
      Problem<T> pr(f, e.n, single(f) ? 1 : 8, 2, g);  // (arrays: groups of vectors in lanes)
      // Only the lower triangle is replaced. The entries above it keep the NaN values or null
      // pointers of the constructor, so these examples also show that they are not used.
      for (int m = 0; m < pr.fac.shape().count; ++m) {
        int k = 0;
        for (int r = 0; r < e.n; ++r)
          for (int c = 0; c <= r; ++c) pr.fac.set(m, r, c, e.lower[k++]);
      }
      for (int m = 0; m < pr.count; ++m)
        for (int i = 0; i < e.n; ++i) pr.b.set(m, i, e.b[i]);
      ASSERT_EQ(invoke(f, argsOf(pr.fac, pr.b, pr.x, e.n, pr.count)), vlkStatusOk) << e.what;
      for (int m = 0; m < pr.count; ++m)
        for (int i = 0; i < e.n; ++i) {
          const T got = pr.x.get(m, i);
          // NaN is tested by kind because the sign and payload bits of a propagated NaN are not
          // part of the expected result.
          if (std::isnan(e.x[i])) {
            EXPECT_TRUE(std::isnan(got)) << e.what << " " << name(f);
          } else {
            // An ordinary comparison would treat -0 and +0 as equal and make the b = -0 example
            // pointless.
            EXPECT_TRUE(vt::sameBits(got, e.x[i])) << e.what << " " << name(f) << " x" << i << " " << got;
          }
        }
    }
}

// ---- in place: solutions over their right-hand sides -----------------------------------------
TYPED_TEST(CholeskyBackSubstTest, InPlaceEqualsSeparate) {
  using T = TypeParam;
  std::mt19937 g(5);
  this->threads(1);
  for (Form f : kForms)
    for (int n = 1; n <= 12; ++n) {
      const int count = single(f) ? 1 : 6;
      Problem<T> pr(f, n, count, 1, g);
      const auto rhs = rhsAll(pr);
      // The separate solve must come first, since the in-place call destroys the right-hand sides
      // that both need.
      const Args<T> sep = argsOf(pr.fac, pr.b, pr.x, n, count);
      ASSERT_EQ(invoke(f, sep), vlkStatusOk);
      Args<T> io = argsOf(pr.fac, pr.b, pr.b, n, count);
      io.ppd = pr.b.pp();
      // The pointer arrays and the base address of the solutions are now those of b; for the
      // pointer forms the base is null on both sides.
      io.pd = const_cast<T*>(io.p2);
      ASSERT_EQ(invoke(f, io), vlkStatusOk);
      for (int m = 0; m < count; ++m)
        for (int i = 0; i < n; ++i)
          EXPECT_TRUE(vt::sameBits(pr.b.get(m, i), pr.x.get(m, i))) << name(f) << " n=" << n << " m=" << m;
    }
}

// ---- arrays: the one-by-one order wherever objects overlap ------------------------------------
// Factors, right-hand sides and solutions in one buffer that ends at a guard
// page: apart, in place, each solution over the next, the second next or the
// previous right-hand side or over the next factor, or (pointer per object) every
// solution in one place, or in place but for right-hand side 71, which is
// solution 70 (pointer per object, blocks of 64 and the rest). Memory ends as
// the systems solved one after the other leave it, element for element.
TYPED_TEST(CholeskyBackSubstTest, OverlappingObjectsKeepTheOneByOneOrder) {
  using T = TypeParam;
  this->threads(1);
  const bool isF = sizeof(T) == 4;
  using vt::Over;
  std::mt19937 g(12);
  for (Form f : {Form::MVA, Form::MVAL, Form::MVAP, Form::MAVA, Form::MAVAL, Form::MAVAP})
    for (int n = 2; n <= 6; ++n)
      for (Over arr : {Over::Apart, Over::InPlace, Over::Next, Over::SecondNext, Over::Previous, Over::NextFactor,
                       Over::AllInOne})
        for (bool butOne : {false, true}) {
          const bool perObject = f == Form::MVAL || f == Form::MAVAL;
          if (butOne && (arr != Over::InPlace || !perObject)) continue;
          // Float standard-layout vectors of orders 3 to 6 go four at a time whatever they overlap.
          if (f == Form::MVA && isF && n > 2 && arr != Over::Apart && arr != Over::InPlace) continue;
          // (Order 2 takes the general steps, which write each solution before
          // they read all of its factor.)
          if (n == 2 && arr == Over::NextFactor) continue;
          // Only the L forms can send every solution to one place, by repeating a pointer.
          if (arr == Over::AllInOne && f != Form::MVAL && f != Form::MAVAL) continue;
          // With a shared factor there is no next factor to overlap.
          if (arr == Over::NextFactor && !pairs(f)) continue;
          // 139 is two blocks of 64 and 11 left over. Vectors 70 and 71 fall in the same block, 64
          // to 127, so the dependence set up by butOne lies inside a block and not across two.
          const int count = perObject ? 139 : 11, nf = pairs(f) ? count : 1;
          const bool P = layoutOf(f) == Layout::P;
          // Maps system, row and column to element indices in the shared buffer. The reference and
          // the real call both take their positions from it, so they describe the same overlap.
          const vt::SolverBuffer at(P, n, count, nf, arr);
          const int elems = at.elems(), srcFirst = at.srcFirst, dstFirst = at.dstFirst;
          vt::Guarded buf(std::size_t(elems) * sizeof(T));
          T* mem = reinterpret_cast<T*>(buf.data());
          // Everything gets a value first, and the factors are written afterwards so that their
          // diagonals keep the range 0.5 to 2.
          for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g, -4, 4);
          for (int m = 0; m < nf; ++m)
            for (int r = 0; r < n; ++r)
              for (int c = 0; c <= r; ++c)
                mem[at.fac(m, r, c)] = r == c ? vt::uniform<T>(g, 0.5, 2) : vt::uniform<T>(g, -1, 1);
          // The reference: one system after the other on a copy, each factor
          // read when its system is solved.
          std::vector<T> want(mem, mem + elems);
          // Factor and right-hand side are read from the evolving copy, not from the initial
          // memory, so a system sees whatever earlier solutions have put over its inputs.
          for (int m = 0; m < count; ++m) {
            std::vector<T> F(std::size_t(n) * n, T(0)), b(n);
            for (int r = 0; r < n; ++r)
              for (int c = 0; c <= r; ++c) F[r * n + c] = want[at.fac(pairs(f) ? m : 0, r, c)];
            for (int i = 0; i < n; ++i) b[i] = want[butOne && m == 71 ? at.dst(70, i) : at.src(m, i)];
            // Sequential grouping serves all orders tested here, 2 to 6, and the array forms do
            // not use the special contiguous backward order.
            const auto x = refSolve(F, b, n, Kernel{Group::Seq, Group::Seq, 0, 6, false});
            // Stored before the next system is read; delaying this would hide the very dependence
            // under test.
            for (int i = 0; i < n; ++i) want[at.dst(m, i)] = x[i];
          }
          const int es = int(sizeof(T));
          std::vector<const T*> pf(P ? n * n : nf), pb(P ? n : count);
          std::vector<T*> pd(P ? n : count);
          // In P layout, entry k points to matrix element k of system 0, and the object stride of
          // one element leads to the next system. In L layout each pointer leads to a whole n x n
          // factor.
          for (std::size_t k = 0; k < pf.size(); ++k) pf[k] = mem + (P ? int(k) * at.plane : int(k) * n * n);
          for (std::size_t k = 0; k < pb.size(); ++k)
            pb[k] = mem + (P ? at.src(0, int(k)) : at.src(int(k), 0)), pd[k] = mem + (P ? at.dst(0, int(k)) : at.dst(int(k), 0));
          // The same redirection as in the reference above: right-hand side 71 is read from where
          // solution 70 was written.
          if (butOne) pb[71] = pd[70];
          VlkStatusCode st;
          switch (f) {
            case Form::MVA:
              st = Api<T>::mva(mem, n * es, es, mem + srcFirst, n * es, es, mem + dstFirst, n * es, es, n, count);
              break;
            case Form::MVAL: st = Api<T>::mvaL(mem, n * es, es, pb.data(), 0, es, pd.data(), 0, es, n, count); break;
            case Form::MVAP: st = Api<T>::mvaP(pf.data(), 0, pb.data(), 0, es, pd.data(), 0, es, n, count); break;
            case Form::MAVA:
              st = Api<T>::mava(mem, n * n * es, n * es, es, mem + srcFirst, n * es, es, mem + dstFirst, n * es, es, n,
                                count);
              break;
            case Form::MAVAL:
              st = Api<T>::mavaL(pf.data(), 0, n * es, es, pb.data(), 0, es, pd.data(), 0, es, n, count);
              break;
            default: st = Api<T>::mavaP(pf.data(), 0, es, pb.data(), 0, es, pd.data(), 0, es, n, count); break;
          }
          ASSERT_EQ(st, vlkStatusOk);
          // The whole buffer is compared, so changes to factors, right-hand sides and unused
          // entries count as well as the solutions.
          for (int k = 0; k < elems; ++k)
            ASSERT_TRUE(vt::sameBits(mem[k], want[k])) << name(f) << " n=" << n << " arrangement " << int(arr)
                                                       << (butOne ? " but one" : "") << " element " << k << ": "
                                                       << mem[k] << " want " << want[k];
        }
}

// ---- float pointer-per-element groupings follow the destination pointer array -----------------
TEST(CholeskyBackSubstAddress, FloatPerElementFollowsDestinationPointers) {
  std::mt19937 g(6);
  for (Form f : {Form::MVP, Form::MVAP, Form::MAVAP, Form::MV})
    for (int n : {9, 11, 12})
      for (int shift : {0, 2, 4, 8, 12}) {
        Problem<float> pr(f, n, single(f) ? 1 : 3, 0, g);
        const auto rhs = rhsAll(pr);
        Args<float> a = argsOf(pr.fac, pr.b, pr.x, n, pr.count);
        // The same destination pointers at another address mod 16; for the
        // contiguous single-vector form, the destination itself moved.
        std::vector<unsigned char> buf(std::size_t(n) * sizeof(void*) + 32);
        // Rounds up to a multiple of 16 and adds the shift. A buffer at 4 mod 16 moves by 12, then
        // by the shift. At most 15 + 12 = 27 bytes are skipped, within the 32 spare ones.
        unsigned char* at = buf.data() + (16 - reinterpret_cast<std::uintptr_t>(buf.data()) % 16) % 16 + shift;
        // The largest shift is 12 bytes, or three floats, so the eight spare elements leave enough
        // room.
        std::vector<float> xs(n + 8);
        if (f == Form::MV) {
          // The shift moves the solution vector itself here, so it must be a whole number of
          // floats; shift 2 serves the pointer forms only.
          if (shift % 4 != 0) continue;
          a.pd = reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(xs.data()) + shift);
          a.ed = 4;
          a.e1 = 4;
          a.e2 = 4;
          if (pr.b.elemStride() != 4 || pr.fac.elemStride() != 4) continue;
        } else {
          // The pointers are copied unchanged: the solutions stay where they are and only the
          // array's address varies, so any change in grouping comes from that address.
          std::memcpy(at, pr.x.pp(), std::size_t(n) * sizeof(void*));
          a.ppd = reinterpret_cast<float**>(at);
        }
        ASSERT_EQ(invoke(f, a), vlkStatusOk);
        // Must follow the changes to a.pd and a.ppd, as the expected forward grouping is derived
        // from those addresses.
        const Kernel k = kernelOf(f, a, n);
        for (int m = 0; m < pr.count; ++m) {
          const auto want = refSolve(pr.factor(pairs(f) ? m : 0), rhs[m], n, k);
          for (int i = 0; i < n; ++i) {
            float got;
            // The moved vector lies outside pr.x, so it is read directly; the pointer forms still
            // write into pr.x.
            if (f == Form::MV) got = a.pd[i];
            else got = pr.x.get(m, i);
            EXPECT_TRUE(vt::sameBits(got, want[i])) << name(f) << " n=" << n << " shift=" << shift;
          }
        }
      }
}

// ---- road choice: measures at the thresholds ---------------------------------------------------
TYPED_TEST(CholeskyBackSubstTest, ThresholdsDecideTheRoad) {
  using T = TypeParam;
  const bool isF = sizeof(T) == 4;
  struct Road {
    Form f;
    int variant;  // 3: strided elements
    int n, serialCount;  // serialCount + 1 goes parallel
  };
  // Limits depend on form, type and stride. At order 3, float MAVA stays serial up to 136
  // contiguous systems but only 113 strided ones, and double has 113 for both. A change of the
  // library's thresholds must be carried over here and to the counts in the parallel test.
  const std::vector<Road> roads = {
      {Form::MVA, 0, isF ? 20 : 12, isF ? 20 : 24}, {Form::MVA, 3, isF ? 20 : 12, isF ? 20 : 24},
      {Form::MVAL, 0, 12, 24},                      {Form::MVAP, 0, 12, 24},
      {Form::MAVA, 0, 3, isF ? 136 : 113},          {Form::MAVA, 3, 3, 113},
      {Form::MAVAL, 0, 3, 113},                     {Form::MAVAP, 0, 3, isF ? 113 : 136},
  };
  // More than one thread is needed, or the higher count could not be expected to go parallel.
  this->threads(2);
  std::mt19937 g(8);
  for (const Road& r : roads)
    for (int count : {r.serialCount, r.serialCount + 1}) {
      Problem<T> pr(r.f, r.n, count, r.variant, g);
      const Args<T> a = argsOf(pr.fac, pr.b, pr.x, r.n, count);
      EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(invoke(r.f, a), vlkStatusOk); }), count > r.serialCount ? 1 : 0)
          << name(r.f) << " n=" << r.n << " count=" << count;
    }
}

// ---- argument checks ------------------------------------------------------------------------
TYPED_TEST(CholeskyBackSubstTest, CheckOrder) {
  using T = TypeParam;
  using vt::has;
  // One identifier per argument that can be spoiled; callBad below ties each to its member of
  // Args.
  enum Id { N1, N2, ND, CNT, ORD, SO1, SR1, SE1, SO2, SE2, SOD, SED, F1, F2, FD };
  auto nulls = std::vector<vt::Step>{{N1, vlkStatusNullPointer}, {N2, vlkStatusNullPointer}, {ND, vlkStatusNullPointer}};
  // Null pointers are checked first in every form, so each list below gives only what follows
  // them.
  auto steps = [&](std::vector<vt::Step> tail) {
    std::vector<vt::Step> v = nulls;
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  const VlkStatusCode C = vlkStatusBadCount, Z = vlkStatusBadSize, S = vlkStatusBadStride, O = vlkStatusBadPtrOffset;
  struct Order {
    Form f;
    std::vector<vt::Step> steps;
  };
  // Each list names just the arguments its form has, in the order their errors take precedence.
  // MVAL stands apart: it checks strides and offsets before order and count, while the other forms
  // look at count and order right after the pointers.
  const std::vector<Order> orders = {
      {Form::MV, steps({{ORD, Z}, {SR1, S}, {SE1, S}, {SE2, S}, {SED, S}})},
      {Form::MVP, steps({{ORD, Z}, {F1, O}, {F2, O}, {FD, O}})},
      {Form::MVA, steps({{CNT, C}, {ORD, Z}, {SR1, S}, {SE1, S}, {SO2, S}, {SE2, S}, {SOD, S}, {SED, S}})},
      {Form::MVAL, steps({{SR1, S}, {SE1, S}, {SE2, S}, {SED, S}, {F2, O}, {FD, O}, {ORD, Z}, {CNT, C}})},
      {Form::MVAP, steps({{CNT, C}, {ORD, Z}, {SO2, S}, {SOD, S}, {F1, O}, {F2, O}, {FD, O}})},
      {Form::MAVA,
       steps({{CNT, C}, {ORD, Z}, {SO1, S}, {SR1, S}, {SE1, S}, {SO2, S}, {SE2, S}, {SOD, S}, {SED, S}})},
      {Form::MAVAL, steps({{CNT, C}, {ORD, Z}, {SR1, S}, {SE1, S}, {SE2, S}, {SED, S}, {F1, O}, {F2, O}, {FD, O}})},
      {Form::MAVAP, steps({{CNT, C}, {ORD, Z}, {SO1, S}, {SO2, S}, {SOD, S}, {F1, O}, {F2, O}, {FD, O}})},
  };
  std::mt19937 g(2);
  for (const Order& o : orders) {
    Problem<T> pr(o.f, 3, single(o.f) ? 1 : 2, 0, g);
    const auto before = pr.x.snapshot();
    const Args<T> good = argsOf(pr.fac, pr.b, pr.x, 3, pr.count);
    // Spoils all listed arguments at once in a fresh copy of the good ones, so the returned status
    // shows which check came first and no damage carries over to the next call.
    auto callBad = [&](const std::vector<int>& bad) {
      Args<T> a = good;
      // Shared by strides and offsets, so each spoiled argument of a call gets the next index into
      // the bad values.
      int k = 0;
      auto st = [&](int id, int& v) {
        if (has(bad, id)) v = vt::badStride<T>(k++);
      };
      auto of = [&](int id, int& v) {
        if (has(bad, id)) v = vt::badOffset<T>(k++);
      };
      // Both the plain address and the pointer array are cleared, so the same step works for every
      // layout.
      if (has(bad, N1)) a.p1 = nullptr, a.pp1 = nullptr;
      if (has(bad, N2)) a.p2 = nullptr, a.pp2 = nullptr;
      if (has(bad, ND)) a.pd = nullptr, a.ppd = nullptr;
      if (has(bad, CNT)) a.count = 0;
      if (has(bad, ORD)) a.n = 0;
      st(SO1, a.o1), st(SR1, a.r1), st(SE1, a.e1), st(SO2, a.o2), st(SE2, a.e2), st(SOD, a.od), st(SED, a.ed);
      of(F1, a.f1), of(F2, a.f2), of(FD, a.fd);
      return invoke(o.f, a);
    };
    vt::expectOrder(o.steps, callBad, name(o.f));
    // One comparison after all the calls is enough, because any write by any of them would remain
    // visible in the solutions.
    EXPECT_TRUE(pr.x.snapshot() == before) << name(o.f) << ": a failed check wrote";
  }
}

}  // namespace
