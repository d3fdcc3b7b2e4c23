// CholeskyDecomp: every export against a test-side transcription of the row-by-
// row factorisation (sum groupings, thresholds, reciprocal square roots, what
// a failing call leaves in memory), bit for bit; a reconstruction L*L^T = A;
// worked examples and edge cases; in-place use; the road choice; the parallel
// status merge; the argument checks.
#include <omp.h>
#include <smmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "checkorder.h"
#include "cholesky_reference.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;
using Form = vt::MatForm;
using vt::denseAll;
using vt::layoutOf;
using vt::name;
using vt::single;
using chol_ref::Group;
using chol_ref::groupSum;
using vt::chunksOf;
using vt::teamFor;

// ---- transcription ----------------------------------------------------------------
float estimate(float d) { return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(d))); }
// Reciprocal square roots: Newton forms of the single-matrix and four-matrix
// kernels, with a square root and division where the estimate leaves no finite
// value for a finite positive pivot.
float rsqrtOf(float d, bool quad) {
  // The hardware estimate carries only about 12 good bits. The two Newton expressions on the next
  // line are equal algebraically but round differently, so the reference must pick the form of the
  // kernel under test or the last bits differ.
  const float y = estimate(d);
  const float r = quad ? (y * (3.0f - (y * y) * d)) * 0.5f : (y * ((d * y) * y - 3.0f)) * -0.5f;
  // Three cases meet here. A NaN pivot fails d > 0 and returns the NaN in r. For +inf the estimate
  // is 0, 0 * inf gives NaN, and isfinite(d) keeps it. For a subnormal d the estimate is infinite,
  // so r is not finite and 1/sqrt(d) is returned instead.
  return d > 0 && std::isfinite(d) && !std::isfinite(r) ? 1.0f / std::sqrt(d) : r;
}
double rsqrtOf(double d, bool) { return 1.0 / std::sqrt(d); }

// When elements reach memory: the number of lower-triangle elements (row-major)
// written when row r fails.
enum class Sched { Stored, ByRow, Paired, Quad };
// Position of (i, j) in the row-major lower triangle, for example lin(2, 1) = 3 + 1 = 4. It also
// serves as a count: lin(r, 0) elements lie in the rows before r, and lin(r, r) lie before the
// diagonal of row r.
int lin(int i, int j) { return i * (i + 1) / 2 + j; }
// For a failure in row 2, Stored gives lin(2, 2) = 5, because the two elements left of the
// diagonal are already out, while the other three give lin(2, 0) = 3. For row 1 they give 2
// (Stored), 1 (ByRow), 0 (Paired) and 0 (Quad).
int extentAt(Sched s, int r) {
  switch (s) {
    case Sched::Stored: return lin(r, r);
    case Sched::ByRow: return lin(r, 0);
    case Sched::Paired: return r <= 1 ? 0 : lin(r, 0);
    // In the four-matrix schedule row 3 is the exception: its three off-diagonal elements are in
    // memory before its pivot is tested, so the count is 9 and not 6. Rows 4 and 5 are held back
    // until their test passes, giving 10 and 15.
    default: return r <= 1 ? 0 : r == 3 ? lin(3, 3) : lin(r, 0);
  }
}

template <class T>
struct Kernel {
  // Order in which the products are subtracted from the source element. Floating-point sums depend
  // on it in the last bits.
  Group g;
  // A pivot s fails when thr >= s, so a pivot equal to the threshold fails too.
  T thr;
  Sched sched;
  // Selects the Newton form in rsqrtOf and, in expected(), the handling of whole groups of four.
  bool quad;
  // Zero for the other layouts. refFactor passes groupSum an address derived from it, so a kernel
  // has to be built from the same destination operand that the call under test writes.
  std::uintptr_t pp;  // destination pointer array (pointer-per-element)
};

template <class T>
struct Ref {
  // Kept per matrix even when a group of four fails together; expected() combines the rows of a
  // group.
  int failRow = -1;    // first failing row, -1 on success
  std::vector<T> f;    // row-major n x n, lower triangle valid up to the failure
};

// The diagonal of the result holds 1/L(i,i), not L(i,i). For [[4, 2], [2, 5]]: F(0,0) = 1/sqrt(4)
// = 0.5, F(1,0) = 2 * 0.5 = 1, the next pivot is 5 - 1 * 1 = 4, and F(1,1) = 0.5.
template <class T>
Ref<T> refFactor(const std::vector<T>& a, int n, const Kernel<T>& k) {
  Ref<T> r;
  r.f.assign(std::size_t(n) * n, T(0));
  auto F = [&](int i, int j) -> T& { return r.f[std::size_t(i) * n + j]; };
  // Orders 3 to 6 sum strictly in sequence whatever group the kernel names, so k.g matters only
  // for orders 1, 2 and from 7 up.
  const Group g = n >= 3 && n <= 6 ? Group::Seq : k.g;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j) {
      // The products are gathered first and summed afterwards, so that one loop can serve all the
      // groupings.
      std::vector<T> p;
      for (int q = 0; q < j; ++q) p.push_back(F(i, q) * F(j, q));
      const T s = groupSum(g, a[std::size_t(i) * n + j], p, k.pp + 4u * std::uintptr_t(j) * n);
      if (j < i) {
        // F(j, j) is already a reciprocal and row j was finished earlier, so the division by the
        // pivot becomes a multiplication. A true division here would round differently.
        F(i, j) = s * F(j, j);
      } else {
        // The comparison is written this way round for NaN: thr >= NaN is false, so a NaN pivot
        // passes and spreads through the factor. Testing !(s > thr) would turn those cases into
        // failures.
        if (k.thr >= s) {
          // The off-diagonal elements of the failing row are already in f at this point. The
          // Stored schedule relies on that, since it expects them in memory; the rows below stay
          // zero.
          r.failRow = i;
          return r;
        }
        F(i, i) = rsqrtOf(s, k.quad);
      }
    }
  }
  return r;
}

// ---- calling the exports ------------------------------------------------------------
template <class T>
struct Api;
// The two specialisations let the typed tests name an export by form alone and get the one for T.
template <>
struct Api<float> {
  static constexpr auto m = vlkmCholeskyDecomp_m_32f;
  static constexpr auto mP = vlkmCholeskyDecomp_m_32f_P;
  static constexpr auto ma = vlkmCholeskyDecomp_ma_32f;
  static constexpr auto maL = vlkmCholeskyDecomp_ma_32f_L;
  static constexpr auto maP = vlkmCholeskyDecomp_ma_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto m = vlkmCholeskyDecomp_m_64f;
  static constexpr auto mP = vlkmCholeskyDecomp_m_64f_P;
  static constexpr auto ma = vlkmCholeskyDecomp_ma_64f;
  static constexpr auto maL = vlkmCholeskyDecomp_ma_64f_L;
  static constexpr auto maP = vlkmCholeskyDecomp_ma_64f_P;
};

// Sends one pair of operands to the export for the form, with strides, offsets and pointer arrays
// taken from the operands. The two single-matrix forms ignore count, so callers pass 1 for them.
template <class T>
VlkStatusCode call(Form f, const vt::Operand<T>& s, const vt::Operand<T>& d, int n, int count) {
  using A = Api<T>;
  switch (f) {
    case Form::M:
      return A::m(reinterpret_cast<const T*>(s.addr(0, 0, 0)), s.rowStride(), s.elemStride(),
                  reinterpret_cast<T*>(d.addr(0, 0, 0)), d.rowStride(), d.elemStride(), n);
    case Form::MP: return A::mP(s.cpp(), s.ptrOffset(), d.pp(), d.ptrOffset(), n);
    case Form::MA:
      return A::ma(s.p(), s.objStride(), s.rowStride(), s.elemStride(), d.p(), d.objStride(), d.rowStride(),
                   d.elemStride(), n, count);
    case Form::MAL:
      return A::maL(s.cpp(), s.ptrOffset(), s.rowStride(), s.elemStride(), d.pp(), d.ptrOffset(), d.rowStride(),
                    d.elemStride(), n, count);
    default: return A::maP(s.cpp(), s.ptrOffset(), s.objStride(), d.pp(), d.ptrOffset(), d.objStride(), n, count);
  }
}

// The kernel a call runs, by the dispatch rules.
template <class T>
Kernel<T> kernelOf(Form f, const vt::Operand<T>& s, const vt::Operand<T>& d, int n) {
  // The element size stands for the type here: 4 bytes is float, anything else double.
  const bool isF = sizeof(T) == 4;
  // Pointer-per-element kernels do not look at strides. Order 3 uses FLT_EPSILON as its threshold
  // for double as well as float, which is why a pivot of 2^-23 fails there in both types. Orders
  // 3, 5 and 6 store rows 0 and 1 together, order 4 stores row by row, and other orders store
  // elements as computed.
  if (layoutOf(f) == Layout::P)
    return {isF ? Group::BlockF : Group::BlockD, n == 3 ? T(FLT_EPSILON) : T(0),
            n < 3 || n > 6 ? Sched::Stored : n == 4 ? Sched::ByRow : Sched::Paired, false,
            reinterpret_cast<std::uintptr_t>(d.pp())};
  // Both operands must have adjacent elements. A gap in either one moves the call to the
  // parity-grouped kernel below.
  const bool contig = s.elemStride() == int(sizeof(T)) && d.elemStride() == int(sizeof(T));
  if (contig) {
    // This flag depends on form and order but not on count: the leftover matrices after the last
    // full group still use the four-matrix Newton form and storage schedule, one at a time.
    const bool quad = isF && f == Form::MA && n >= 3 && n <= 6;
    return {Group::Seq, T(0), quad ? Sched::Quad : Sched::Stored, quad, 0};
  }
  // Only double strided standard arrays have a nonzero threshold here, and only at orders 1, 2 and
  // from 6 up; orders 3 to 5 compare against zero.
  const bool eps = !isF && f == Form::MA && (n <= 2 || n >= 6);
  return {Group::Parity, eps ? T(DBL_EPSILON) : T(0), Sched::Stored, false, 0};
}

// Per matrix: reference and number of lower-triangle elements written (-1:
// untouched). Runs [start, start+len) stop at their first failure; the four-
// matrix path fails whole groups of four.
template <class T>
struct Want {
  // One entry per matrix, including those a run does not reach, so matches() can index it by
  // matrix number.
  std::vector<Ref<T>> ref;
  // Both -1 and 0 tell matches() to expect nothing written. -1 stays on matrices after the failure
  // in their run; 0 comes from a schedule that had stored nothing yet.
  std::vector<int> extent;
  VlkStatusCode st = vlkStatusOk;
};
// The lengths in runs split the array into consecutive stretches: one of length count for a serial
// call, one per chunk for a parallel one. Example: order 3, five matrices in one run on the
// four-matrix kernel, matrix 1 failing at row 2. Matrices 0 to 3 get extent lin(2, 0) = 3 and
// matrix 4 keeps -1.
template <class T>
Want<T> expected(const vt::Operand<T>& src, int n, const Kernel<T>& k, const std::vector<int>& runs) {
  Want<T> w;
  const int count = src.shape().count;
  // The source is read here, so src must still hold the values the call gets. An in-place call
  // would need its reference built beforehand.
  for (int m = 0; m < count; ++m) w.ref.push_back(refFactor(src.dense(m), n, k));
  w.extent.assign(count, -1);
  const int full = lin(n - 1, n - 1) + 1;
  int start = 0;
  for (int len : runs) {
    for (int m = start; m < start + len;) {
      // A group must fit inside its run and does not reach into the next one, so a run of 6 is
      // taken as 4, 1, 1.
      const int group = k.quad && m + 4 <= start + len ? 4 : 1;
      int r = -1;
      for (int l = 0; l < group; ++l) {
        const int fr = w.ref[m + l].failRow;
        // The group stops at the earliest failing row of its members. If one matrix fails at row 2
        // and another at row 1, r is 1.
        if (fr >= 0 && (r < 0 || fr < r)) r = fr;
      }
      // Members that would pass alone get the same cut-off extent as the one that failed, because
      // the four are stored together.
      for (int l = 0; l < group; ++l) w.extent[m + l] = r < 0 ? full : extentAt(k.sched, r);
      m += group;
      // The break leaves only the current run. The status stays set while the next run starts
      // afresh, which is how a later chunk can be complete after an earlier one failed.
      if (r >= 0) {
        w.st = vlkStatusNotPositiveDefinite;
        break;
      }
    }
    start += len;
  }
  return w;
}

// Checks all n * n elements of each matrix: those within the extent against the reference, the
// rest, including everything above the diagonal, against the contents before the call.
template <class T>
::testing::AssertionResult matches(const vt::Operand<T>& dst, const std::vector<std::vector<T>>& before,
                                   const Want<T>& w, int n) {
  for (std::size_t m = 0; m < w.extent.size(); ++m)
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        const bool written = c <= r && lin(r, c) < w.extent[m];
        const T exp = written ? w.ref[m].f[std::size_t(r) * n + c] : before[m][std::size_t(r) * n + c];
        const T got = dst.get(int(m), r, c);
        // A comparison with == would reject matching NaNs, which several tests expect in the
        // factor.
        if (!vt::sameBits(got, exp))
          return ::testing::AssertionFailure() << "matrix " << m << " (" << r << "," << c << ") " << got << " want "
                                               << exp << (written ? " (written)" : " (untouched)");
      }
  if (!dst.canariesIntact()) return ::testing::AssertionFailure() << "bytes outside the elements written";
  return ::testing::AssertionSuccess();
}

// SPD matrices B*B^T + n*I with NaN above the diagonal; with probability
// `failP` one diagonal element is made negative (that row's pivot fails).
template <class T>
void fillSpd(vt::Operand<T>& a, std::mt19937& g, double failP = 0.0) {
  const int n = a.shape().rows;
  for (int m = 0; m < a.shape().count; ++m) {
    std::vector<double> b(std::size_t(n) * n);
    // B is drawn in double for both element types, and rounding to T happens once, when the
    // element is stored.
    for (double& v : b) v = vt::uniform<double>(g, -1, 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        // B * B^T has no negative eigenvalue, so adding n to the diagonal lifts them all to at
        // least n. The pivots then stay far above each threshold, and an unspoilt matrix does not
        // fail by rounding.
        double s = i == j ? n : 0;
        for (int k = 0; k < n; ++k) s += b[std::size_t(i) * n + k] * b[std::size_t(j) * n + k];
        // A kernel that used an element above the diagonal would carry the NaN into its results,
        // where the comparison shows it.
        a.set(m, i, j, j <= i ? T(s) : std::numeric_limits<T>::quiet_NaN());
      }
    if (std::uniform_real_distribution<double>(0, 1)(g) < failP) {
      const int r = int(g() % unsigned(n));
      // Pivots only shrink as squares are subtracted, so row r ends at -1 or below and fails.
      // Earlier rows do not involve this element, so they still pass.
      a.set(m, r, r, T(-1));
    }
  }
}
// Gives the destination known contents before a call, so that elements a call must leave alone can
// be told from those it wrote.
template <class T>
void fillPattern(vt::Operand<T>& a, std::mt19937& g) {
  a.fill([&](int, int, int) { return vt::pattern<T>(g); });
}

template <class T>
class CholeskyDecompTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(CholeskyDecompTest, Types);

constexpr Form kForms[] = {Form::M, Form::MP, Form::MA, Form::MAL, Form::MAP};

// ---- bit-exact runs, serial: successes and failures at any row ---------------------------
TYPED_TEST(CholeskyDecompTest, SerialMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(3);
  this->threads(1);
  for (Form f : kForms)
    for (int n = 1; n <= 12; ++n)
      for (int variant = 0; variant < 4; ++variant)
        for (double failP : {0.0, 0.15}) {
          // Nine matrices make two full groups of four and one left over, so the four-matrix
          // kernel and its single step both run.
          const int count = single(f) ? 1 : 9;
          const Layout l = layoutOf(f);
          vt::Operand<T> src(vt::squareShape(l, n, count, variant, false)), dst(vt::squareShape(l, n, count, variant, true));
          fillSpd(src, g, failP);
          fillPattern(dst, g);
          // The copy has to be taken after the pattern fill and before the call, since it is the
          // reference for untouched elements.
          const auto before = denseAll(dst);
          const auto want = expected(src, n, kernelOf(f, src, dst, n), {count});
          const auto srcBytes = src.snapshot();
          ASSERT_EQ(call(f, src, dst, n, count), want.st) << name(f) << " n=" << n << " v=" << variant;
          EXPECT_TRUE(matches(dst, before, want, n)) << name(f) << " n=" << n << " " << dst.shape().str();
          EXPECT_TRUE(src.snapshot() == srcBytes) << "source changed";
        }
}

// ---- parallel: every chunk runs to its own first failure, statuses merged ------------------
TYPED_TEST(CholeskyDecompTest, ParallelChunksMatchTranscription) {
  using T = TypeParam;
  std::mt19937 g(4);
  for (int threads : {2, 3}) {
    this->threads(threads);
    const int team = teamFor(threads);
    for (Form f : {Form::MA, Form::MAL, Form::MAP})
      for (int n = 1; n <= 12; ++n)
        for (int variant : {0, 3})
          for (double failP : {0.0, 0.05}) {
            // The work shrinks with n * n to keep the run time level. Order 10 gives 75 + 1 + 20 =
            // 96 matrices, above its limits of 75 (float) and 20 (double) in the road test below;
            // order 1 gives 7503.
            const int count = 7500 / (n * n) + 1 + 2 * n;  // above every threshold
            const Layout l = layoutOf(f);
            vt::Operand<T> src(vt::squareShape(l, n, count, variant, false)), dst(vt::squareShape(l, n, count, variant, true));
            fillSpd(src, g, failP);
            fillPattern(dst, g);
            const auto before = denseAll(dst);
            // The reference must be cut exactly where the call cuts its work: a chunk boundary
            // decides which matrices are still written after a failure and how groups of four
            // fall.
            const auto want = expected(src, n, kernelOf(f, src, dst, n), chunksOf(count, team));
            VlkStatusCode st = vlkStatusOk;
            // A count of 1 is what the road test below expects of a parallel call, so this shows
            // that the chunked path really ran.
            EXPECT_EQ(vt::queriesDuring([&] { st = call(f, src, dst, n, count); }), 1);
            ASSERT_EQ(st, want.st) << name(f) << " n=" << n;
            EXPECT_TRUE(matches(dst, before, want, n)) << name(f) << " n=" << n << " threads=" << threads;
          }
  }
}

// ---- reconstruction: L * L^T = A within a few ulps of the type -------------------------
TYPED_TEST(CholeskyDecompTest, FactorReconstructsSource) {
  using T = TypeParam;
  std::mt19937 g(9);
  this->threads(1);
  for (Form f : kForms)
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 12}) {
      const int count = single(f) ? 1 : 6;
      vt::Operand<T> src(vt::squareShape(layoutOf(f), n, count, 1, false)), dst(vt::squareShape(layoutOf(f), n, count, 1, true));
      fillSpd(src, g);
      ASSERT_EQ(call(f, src, dst, n, count), vlkStatusOk);
      for (int m = 0; m < count; ++m)
        for (int i = 0; i < n; ++i)
          for (int j = 0; j <= i; ++j) {
            // The factor stores reciprocals on its diagonal, so they are inverted back before
            // multiplying.
            auto L = [&](int r, int c) { return r == c ? 1.0 / double(dst.get(m, r, r)) : double(dst.get(m, r, c)); };
            double s = 0;
            // Stopping at k = j is enough, because L(j, k) is zero beyond the diagonal.
            for (int k = 0; k <= j; ++k) s += L(i, k) * L(j, k);
            // The bound grows with n * n, once for the number of rounded terms and once for the
            // size of the entries, whose diagonal is at least n. At order 3 in float it is 576 *
            // 2^-23, about 6.9e-5.
            EXPECT_NEAR(s, double(src.get(m, i, j)), 64 * n * std::numeric_limits<T>::epsilon() * n)
                << name(f) << " n=" << n << " (" << i << "," << j << ")";
          }
    }
}

// ---- examples and edge cases ---------------------------------------------------------------
struct Edge {
  const char* what;
  Form f;
  // Chooses between shape variant 3 (gaps) and variant 0 (adjacent elements), which decides the
  // kernel and thus the threshold.
  bool strided;  // element gaps in both operands
  int n;
  // Holds n * (n + 1) / 2 values in the order of lin(); the upper triangle is filled with NaN by
  // the test.
  std::vector<double> lower;  // row-major lower triangle
  VlkStatusCode st;
};

TYPED_TEST(CholeskyDecompTest, EdgeCases) {
  using T = TypeParam;
  const bool isF = sizeof(T) == 4;
  // 2^-23 is exactly FLT_EPSILON, so it fails by equality where that is the threshold. 2^-60 lies
  // below DBL_EPSILON (2^-52) yet is a normal float, so it separates a zero threshold from an
  // epsilon one in both types.
  const double eps23 = std::ldexp(1.0, -23), tiny = std::ldexp(1.0, -60);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The order 3 failure at row 2 works out as follows: row 1 gives L = 1 and pivot 2 - 1 = 1; row
  // 2 gives 1 and (1 - 1 * 1) * 1 = 0; its pivot is 0.5 - 1 - 0 = -0.5. Most of the small-pivot
  // cases come in neighbouring forms or orders, where the same matrix changes status with the
  // threshold.
  std::vector<Edge> edges = {
      {"order 1", Form::M, false, 1, {4}, vlkStatusOk},
      {"order 1 zero pivot", Form::M, false, 1, {0}, vlkStatusNotPositiveDefinite},
      {"order 1 negative pivot, P", Form::MP, false, 1, {-2}, vlkStatusNotPositiveDefinite},
      {"[[4,2],[2,5]]", Form::M, false, 2, {4, 2, 5}, vlkStatusOk},
      {"negative pivot at row 2", Form::M, true, 3, {1, 1, 2, 1, 1, 0.5}, vlkStatusNotPositiveDefinite},
      {"NaN below the diagonal passes", Form::M, false, 3, {4, nan, 4, 1, 1, 4}, vlkStatusOk},
      {"order 3 pivot 2^-23, standard", Form::M, false, 3, {1, 0, 1, 0, 0, eps23}, vlkStatusOk},
      {"order 3 pivot 2^-23, strided", Form::M, true, 3, {1, 0, 1, 0, 0, eps23}, vlkStatusOk},
      {"order 3 pivot 2^-23, P", Form::MP, false, 3, {1, 0, 1, 0, 0, eps23}, vlkStatusNotPositiveDefinite},
      {"order 3 pivot 2^-23, P array", Form::MAP, false, 3, {1, 0, 1, 0, 0, eps23}, vlkStatusNotPositiveDefinite},
      {"order 4 pivot 2^-23, P", Form::MP, false, 4, {1, 0, 1, 0, 0, eps23, 0, 0, 0, 1}, vlkStatusOk},
      {"order 1 pivot 2^-60, strided array", Form::MA, true, 1, {tiny},
       isF ? vlkStatusOk : vlkStatusNotPositiveDefinite},
      {"order 1 pivot 2^-60, contiguous array", Form::MA, false, 1, {tiny}, vlkStatusOk},
      {"order 1 pivot 2^-60, L strided", Form::MAL, true, 1, {tiny}, vlkStatusOk},
      {"order 3 pivot 2^-60, strided array", Form::MA, true, 3, {1, 0, 1, 0, 0, tiny}, vlkStatusOk},
      {"order 6 pivot 2^-60, strided array", Form::MA, true, 6,
       {1, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, tiny},
       isF ? vlkStatusOk : vlkStatusNotPositiveDefinite},
  };
  this->threads(1);
  for (const Edge& e : edges) {
    vt::Shape s = vt::squareShape(layoutOf(e.f), e.n, 1, e.strided ? 3 : 0, false);
    vt::Operand<T> src(s), dst(vt::squareShape(layoutOf(e.f), e.n, 1, e.strided ? 3 : 0, true));
    // Advances only for elements on or below the diagonal, so it walks e.lower in step with the
    // row-major triangle.
    int k = 0;
    for (int i = 0; i < e.n; ++i)
      for (int j = 0; j < e.n; ++j) src.set(0, i, j, j <= i ? T(e.lower[k++]) : std::numeric_limits<T>::quiet_NaN());
    dst.fill([](int, int, int) { return T(-7); });
    const auto before = denseAll(dst);
    EXPECT_EQ(call(e.f, src, dst, e.n, 1), e.st) << e.what;
    const auto want = expected(src, e.n, kernelOf(e.f, src, dst, e.n), {1});
    // The table is checked against the transcription as well as the export, so a mistake in the
    // reference cannot hide behind a matching mistake in the expectations.
    EXPECT_EQ(want.st, e.st) << e.what << " (transcription)";
    EXPECT_TRUE(matches(dst, before, want, e.n)) << e.what;
  }
}

TYPED_TEST(CholeskyDecompTest, WorkedExample) {
  using T = TypeParam;
  this->threads(1);
  // [[4, 2], [2, 5]]: 0.5; 1, 0.5 (double exactly; float to the estimate's refinement).
  T a[4] = {4, std::numeric_limits<T>::quiet_NaN(), 2, 5}, d[4] = {-7, -7, -7, -7};
  // Strides are in bytes: for double the rows are 16 bytes apart and the elements 8.
  ASSERT_EQ(Api<T>::m(a, 2 * sizeof(T), sizeof(T), d, 2 * sizeof(T), sizeof(T), 2), vlkStatusOk);
  EXPECT_NEAR(double(d[0]), 0.5, 1e-6);
  // The element above the diagonal is neither copied from the source, where it is NaN, nor zeroed.
  EXPECT_EQ(d[1], T(-7));
  EXPECT_NEAR(double(d[2]), 1.0, 1e-6);
  EXPECT_NEAR(double(d[3]), 0.5, 1e-6);
  if (sizeof(T) == 8) {
    // Exact equality is fair in double, since sqrt(4), 1/2, 2 * 0.5 and 5 - 1 are all without
    // rounding.
    EXPECT_TRUE(d[0] == T(0.5) && d[2] == T(1) && d[3] == T(0.5));
  }
}

// A last pivot of +inf or a subnormal one, in every form and kernel (unrolled
// orders, general paths, four-matrix groups): +inf gives NaN (float: the
// estimate is 0) or +0 (double); a subnormal pivot d gives 1/sqrt(d) within 2
// ulps. The whole factor follows the transcription bit for bit.
TYPED_TEST(CholeskyDecompTest, InfiniteAndSubnormalLastPivot) {
  using T = TypeParam;
  this->threads(1);
  // Five times the smallest subnormal is still subnormal, so the float estimate is infinite and
  // the fallback in rsqrtOf has to supply the value.
  const T sub = std::numeric_limits<T>::denorm_min() * T(5);
  const T inf = std::numeric_limits<T>::infinity();
  for (Form f : kForms)
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9})
      for (int variant : {0, 3})
        for (T p : {inf, sub}) {
          // Five matrices give one group of four and one single step.
          const int count = single(f) ? 1 : 5;
          const Layout l = layoutOf(f);
          vt::Operand<T> src(vt::squareShape(l, n, count, variant, false)), dst(vt::squareShape(l, n, count, variant, true));
          // An identity matrix with only the last diagonal element replaced: the off-diagonal
          // products are zero, so p reaches the last pivot test unchanged.
          src.fill([&](int, int r, int c) {
            return c > r ? std::numeric_limits<T>::quiet_NaN() : r != c ? T(0) : r == n - 1 ? p : T(1);
          });
          dst.fill([](int, int, int) { return T(-7); });
          const auto before = denseAll(dst);
          const auto want = expected(src, n, kernelOf(f, src, dst, n), {count});
          ASSERT_EQ(call(f, src, dst, n, count), want.st) << name(f) << " n=" << n;
          EXPECT_TRUE(matches(dst, before, want, n)) << name(f) << " n=" << n << " v=" << variant;
          // A subnormal pivot fails where the kernel's threshold is above it.
          if (want.st != vlkStatusOk) {
            // +inf is above any threshold, so only the subnormal pivot can fail, for instance at
            // order 3 with a pointer per element.
            EXPECT_TRUE(p == sub);
            continue;
          }
          for (int m = 0; m < count; ++m) {
            const T d = dst.get(m, n - 1, n - 1);
            if (p == inf) {
              if (sizeof(T) == 4) EXPECT_TRUE(std::isnan(d)) << name(f) << " n=" << n << " " << d;
              else EXPECT_TRUE(vt::sameBits(d, T(0))) << name(f) << " n=" << n << " " << d;
            } else {
              const long double exact = 1.0L / std::sqrt((long double)p);
              // Spacing of T at the exact value: 2^(exponent - digits + 1). For float, with 24
              // digits, a value in [1, 2) gives 2^-23.
              const long double ulp = std::ldexp(1.0L, std::ilogb(T(exact)) - std::numeric_limits<T>::digits + 1);
              EXPECT_LE(std::fabs((long double)d - exact), 2 * ulp) << name(f) << " n=" << n << " " << d;
            }
          }
        }
}

// What a failing run leaves: lower-triangle elements written per matrix
// (row-major count), with the diagonal of matrix m, row r set to -1 (a failing
// pivot) or NaN (a passing one). Contiguous float arrays of orders 3 to 6 fail
// whole groups of four; pointer-per-element kernels of those orders store a row
// after its test (rows 0 and 1 together but at order 4).
TEST(CholeskyDecompFailure, WhatAFailingRunLeaves) {
  struct Mark {
    int m, r;
    // A NaN mark makes a pivot that passes, which tests that the NaN alone does not end the run.
    bool nan;
  };
  struct Case {
    Form f;
    int n, count;
    std::vector<Mark> marks;
    VlkStatusCode st;
    // One count per matrix, in lin() order: 9 at order 4 means all but the last diagonal element.
    std::vector<int> written;
  };
  const VlkStatusCode bad = vlkStatusNotPositiveDefinite;
  // Two traces. Order 3 with failures at rows 1 and 2 in one group stops at row 1, before anything
  // is stored, hence four zeros. Order 5 with six matrices: the first group is complete (15 each),
  // matrix 4 runs alone and fails at row 4 after 10 elements, and matrix 5 is not reached.
  const std::vector<Case> cases = {
      {Form::MA, 3, 4, {{2, 1, false}, {0, 2, false}}, bad, {0, 0, 0, 0}},
      {Form::MA, 4, 4, {{3, 3, false}}, bad, {9, 9, 9, 9}},
      {Form::MA, 5, 6, {{4, 4, false}}, bad, {15, 15, 15, 15, 10, 0}},
      {Form::MA, 3, 5, {{1, 2, false}}, bad, {3, 3, 3, 3, 0}},
      {Form::MA, 3, 5, {{2, 1, false}}, bad, {0, 0, 0, 0, 0}},
      {Form::MA, 3, 5, {{4, 1, false}}, bad, {6, 6, 6, 6, 0}},
      {Form::MA, 6, 4, {{0, 5, false}}, bad, {15, 15, 15, 15}},
      {Form::MA, 4, 4, {{1, 2, true}}, vlkStatusOk, {10, 10, 10, 10}},
      {Form::MP, 3, 1, {{0, 1, false}}, bad, {0}},
      {Form::MP, 4, 1, {{0, 1, false}}, bad, {1}},
      {Form::MP, 5, 1, {{0, 3, false}}, bad, {6}},
      {Form::MAP, 6, 3, {{1, 2, false}}, bad, {21, 3, 0}},
      // Groups of four of objects stored whole: a failing group, and one with
      // a NaN pivot that passes, go one matrix after the other.
      {Form::MAP, 4, 9, {{5, 2, false}}, bad, {10, 10, 10, 10, 10, 3, 0, 0, 0}},
      {Form::MAP, 4, 9, {{1, 2, true}, {6, 3, false}}, bad, {10, 10, 10, 10, 10, 10, 6, 0, 0}},
      {Form::MP, 7, 1, {{0, 2, false}}, bad, {5}},
      {Form::M, 4, 1, {{0, 2, false}}, bad, {5}},
      {Form::MAL, 5, 3, {{1, 0, false}}, bad, {15, 0, 0}},
      // Order 2, arrays in groups of four: a failure inside the second group,
      // at the first row, and after a NaN pivot that passes.
      {Form::MA, 2, 11, {{6, 1, false}}, bad, {3, 3, 3, 3, 3, 3, 2, 0, 0, 0, 0}},
      {Form::MAL, 2, 9, {{1, 0, false}}, bad, {3, 0, 0, 0, 0, 0, 0, 0, 0}},
      {Form::MAP, 2, 10, {{4, 1, true}, {8, 1, false}}, bad, {3, 3, 3, 3, 3, 3, 3, 3, 2, 0}},
  };
  std::mt19937 g(12);
  for (const Case& c : cases) {
    vt::Operand<float> src(vt::squareShape(layoutOf(c.f), c.n, c.count, 0, false)),
        dst(vt::squareShape(layoutOf(c.f), c.n, c.count, 0, true));
    fillSpd(src, g);
    // The marks go in after fillSpd, which would otherwise overwrite them.
    for (const Mark& k : c.marks) src.set(k.m, k.r, k.r, k.nan ? std::numeric_limits<float>::quiet_NaN() : -1.0f);
    fillPattern(dst, g);
    const auto before = denseAll(dst);
    Want<float> w;
    // The extents come from the table and not from expected(), so this test checks the storage
    // rules independently; only the element values come from refFactor.
    w.extent = c.written;
    for (int m = 0; m < c.count; ++m) w.ref.push_back(refFactor(src.dense(m), c.n, kernelOf(c.f, src, dst, c.n)));
    EXPECT_EQ(call(c.f, src, dst, c.n, c.count), c.st) << name(c.f) << " n=" << c.n << " count=" << c.count;
    EXPECT_TRUE(matches(dst, before, w, c.n)) << name(c.f) << " n=" << c.n << " count=" << c.count;
  }
}

// Groups of four and single steps give the same factor for the same matrix.
TEST(CholeskyDecompFourMatrix, GroupsAndSingleStepsAgree) {
  std::mt19937 g(21);
  // These are the orders at which contiguous float arrays use the four-matrix kernel.
  for (int n = 3; n <= 6; ++n)
    for (int count : {1, 2, 3, 4, 5, 9}) {
      vt::Operand<float> src(vt::squareShape(Layout::S, n, count, 0, false)), dst(vt::squareShape(Layout::S, n, count, 0, true));
      fillSpd(src, g);
      // Every matrix equal to matrix 0.
      src.fill([&](int, int r, int c) { return src.get(0, r, c); });
      ASSERT_EQ(call(Form::MA, src, dst, n, count), vlkStatusOk);
      // With 5 or 9 matrices the last one is a single step compared with matrix 0 from a group.
      // Counts below 4 compare single steps with each other, and a count of 1 compares nothing.
      for (int m = 1; m < count; ++m)
        for (int r = 0; r < n; ++r)
          for (int c = 0; c <= r; ++c) EXPECT_TRUE(vt::sameBits(dst.get(m, r, c), dst.get(0, r, c)));
    }
}

// Float groups of four outside the contiguous standard layout: a matrix with
// two NaN payloads that meet in one product gets the bits the same matrix gets
// alone, whatever group it is in.
TEST(CholeskyDecompFourMatrix, NaNPayloadsAsTheMatrixAlone) {
  std::mt19937 g(23);
  // A quiet NaN with a recognisable payload. When two NaNs meet in an SSE operation the first
  // operand's payload survives, so swapped operands show up in the result bits.
  const float nanA = vt::fromBits<float>(0x7fc01234u);
  for (Form f : {Form::MAL, Form::MAP})
    for (int n = 3; n <= 6; ++n)
      for (int variant = 0; variant < 2; ++variant) {
        // Matrix 1 falls in the first group of four, matrix 5 in the second, and matrix 8 is left
        // over.
        const int count = 9;
        const Layout l = layoutOf(f);
        vt::Operand<float> src(vt::squareShape(l, n, count, variant, false)),
            dst(vt::squareShape(l, n, count, variant, true));
        fillSpd(src, g);
        // Matrix 1: one payload; matrix 5: a payload per element below the
        // diagonal, so that every product of the sums meets two.
        for (int r = 1; r < n; ++r)
          for (int c = 0; c < r; ++c) {
            src.set(1, r, c, nanA);
            // With c below 16 the payload names its element: (2, 1) gives 33. The sign alternates
            // with r + c, so (2, 1) becomes 0x7fc00021 and (2, 0) becomes 0xffc00020.
            const unsigned payload = unsigned(16 * r + c);
            src.set(5, r, c, vt::fromBits<float>(((r + c) % 2 ? 0x7fc00000u : 0xffc00000u) + payload));
          }
        // The call succeeds although pivots become NaN, since a NaN does not satisfy the failure
        // test.
        ASSERT_EQ(call(f, src, dst, n, count), vlkStatusOk);
        for (int m : {1, 5}) {
          // The same layout and variant as the array, with a count of 1, so that grouping is the
          // only difference between the two results.
          vt::Operand<float> one(vt::squareShape(l, n, 1, variant, false)), oneDst(vt::squareShape(l, n, 1, variant, true));
          one.fill([&](int, int r, int c) { return src.get(m, r, c); });
          ASSERT_EQ(call(f, one, oneDst, n, 1), vlkStatusOk);
          for (int r = 0; r < n; ++r)
            for (int c = 0; c <= r; ++c)
              EXPECT_TRUE(vt::sameBits(dst.get(m, r, c), oneDst.get(0, r, c)))
                  << name(f) << " n=" << n << " matrix " << m << " (" << r << "," << c << ")";
        }
      }
}

// ---- in place (pointer-per-element: with null entries above the diagonal) -----------------
TYPED_TEST(CholeskyDecompTest, InPlaceEqualsSeparate) {
  using T = TypeParam;
  std::mt19937 g(5);
  this->threads(1);
  for (Form f : kForms)
    for (int n = 1; n <= 9; ++n) {
      const int count = single(f) ? 1 : 6;
      const vt::Shape s = vt::squareShape(layoutOf(f), n, count, 1, false);
      vt::Operand<T> src(s), dst(vt::squareShape(layoutOf(f), n, count, 1, true)), io(s);
      fillSpd(src, g);
      io.fill([&](int m, int r, int c) { return src.get(m, r, c); });
      // Pointer entries above the diagonal are never used: make them null.
      if (layoutOf(f) == Layout::P)
        for (vt::Operand<T>* o : {&src, &dst, &io})
          for (int r = 0; r < n; ++r)
            for (int c = r + 1; c < n; ++c) o->pp()[r * n + c] = nullptr;
      ASSERT_EQ(call(f, src, dst, n, count), vlkStatusOk);
      // One operand is both source and destination. This works as long as a source element is read
      // before its factor entry replaces it, and later sums use finished factor entries only.
      ASSERT_EQ(call(f, io, io, n, count), vlkStatusOk);
      // Only the lower triangle is compared; in the pointer-per-element layout the entries above
      // it have just been made null.
      for (int m = 0; m < count; ++m)
        for (int r = 0; r < n; ++r)
          for (int c = 0; c <= r; ++c)
            EXPECT_TRUE(vt::sameBits(io.get(m, r, c), dst.get(m, r, c))) << name(f) << " n=" << n;
    }
}

// ---- road choice: measures at the thresholds -------------------------------------------------
TYPED_TEST(CholeskyDecompTest, ThresholdsDecideTheRoad) {
  using T = TypeParam;
  const bool isF = sizeof(T) == 4;
  struct Road {
    Form f;
    bool strided;
    int n, serialCount;  // serialCount + 1 goes parallel
  };
  // The limits depend on type, form, order and element gaps: the contiguous pointer-per-object row
  // at order 6 has 55 for float and 20 for double, while its strided row at order 10 has 20 for
  // both.
  const std::vector<Road> roads = {
      {Form::MA, false, 10, isF ? 75 : 20},  {Form::MA, true, 10, isF ? 75 : 20},
      {Form::MAL, false, 6, isF ? 55 : 20},  {Form::MAL, true, 10, 20},
      {Form::MAP, false, 10, 20},
  };
  // More than one thread is required, or the parallel road would not be open at any count.
  this->threads(2);
  std::mt19937 g(8);
  for (const Road& r : roads)
    for (int count : {r.serialCount, r.serialCount + 1}) {
      const int variant = r.strided ? 3 : 0;
      vt::Operand<T> src(vt::squareShape(layoutOf(r.f), r.n, count, variant, false)),
          dst(vt::squareShape(layoutOf(r.f), r.n, count, variant, true));
      fillSpd(src, g);
      // The status is checked inside the counted call, so one call proves both the result and the
      // road: for float at order 10, 75 matrices expect 0 queries and 76 expect 1.
      EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(call(r.f, src, dst, r.n, count), vlkStatusOk); }),
                count > r.serialCount ? 1 : 0)
          << name(r.f) << " n=" << r.n << " count=" << count;
    }
}

// ---- argument checks ---------------------------------------------------------------------
TYPED_TEST(CholeskyDecompTest, CheckOrder) {
  using T = TypeParam;
  using vt::has;
  const int n = 3, count = 2;
  for (Form f : kForms) {
    const Layout l = layoutOf(f);
    vt::Operand<T> src(vt::squareShape(l, n, count, 0, false)), dst(vt::squareShape(l, n, count, 0, true));
    std::mt19937 g(1);
    fillSpd(src, g);
    fillPattern(dst, g);
    const auto before = dst.snapshot();
    // ids: 0 null src, 1 null dst, 2 count, 3 order, 4.. strides, 20.. offsets
    std::vector<vt::Step> order = {{0, vlkStatusNullPointer}, {1, vlkStatusNullPointer}};
    // The single-matrix forms have no count argument, so that step is left out of their order.
    if (!single(f)) order.push_back({2, vlkStatusBadCount});
    order.push_back({3, vlkStatusBadSize});
    // Number of stride arguments in the signature of each form; the pointer-per-element single
    // form has none.
    const int strides = f == Form::M ? 4 : f == Form::MA ? 6 : f == Form::MAL ? 4 : f == Form::MAP ? 2 : 0;
    for (int k = 0; k < strides; ++k) order.push_back({4 + k, vlkStatusBadStride});
    if (l != Layout::S)
      for (int k = 0; k < 2; ++k) order.push_back({20 + k, vlkStatusBadPtrOffset});
    // Builds a call in which the listed arguments are bad and the others valid. Several can be bad
    // at once, and the status returned then tells which check comes first.
    auto callBad = [&](const std::vector<int>& bad) {
      using A = Api<T>;
      // k counts only the strides of a signature, from left to right, and matches id 4 + k pushed
      // above. A changed argument list needs both places changed together.
      auto st = [&](int k, int v) { return has(bad, 4 + k) ? vt::badStride<T>(k) : v; };
      auto of = [&](int k, int v) { return has(bad, 20 + k) ? vt::badOffset<T>(k) : v; };
      // Zero is the bad value for count and for order.
      const int cnt = has(bad, 2) ? 0 : count, ord = has(bad, 3) ? 0 : n;
      const T* ps = has(bad, 0) ? nullptr : src.p();
      T* pd = has(bad, 1) ? nullptr : dst.p();
      const T** pps = has(bad, 0) ? nullptr : src.cpp();
      T** ppd = has(bad, 1) ? nullptr : dst.pp();
      switch (f) {
        case Form::M:
          return A::m(ps, st(0, src.rowStride()), st(1, src.elemStride()), pd, st(2, dst.rowStride()),
                      st(3, dst.elemStride()), ord);
        case Form::MP: return A::mP(pps, of(0, src.ptrOffset()), ppd, of(1, dst.ptrOffset()), ord);
        case Form::MA:
          return A::ma(ps, st(0, src.objStride()), st(1, src.rowStride()), st(2, src.elemStride()), pd,
                       st(3, dst.objStride()), st(4, dst.rowStride()), st(5, dst.elemStride()), ord, cnt);
        case Form::MAL:
          return A::maL(pps, of(0, src.ptrOffset()), st(0, src.rowStride()), st(1, src.elemStride()), ppd,
                        of(1, dst.ptrOffset()), st(2, dst.rowStride()), st(3, dst.elemStride()), ord, cnt);
        default:
          return A::maP(pps, of(0, src.ptrOffset()), st(0, src.objStride()), ppd, of(1, dst.ptrOffset()),
                        st(1, dst.objStride()), ord, cnt);
      }
    };
    // The steps in order run from the check expected first to the one expected last, with null
    // pointers ahead of count, order, strides and offsets.
    vt::expectOrder(order, callBad, name(f));
    EXPECT_TRUE(dst.snapshot() == before) << name(f) << ": a failed check wrote";
  }
}

}  // namespace
