// The nonsymmetric eigen families at every scale: a matrix whose largest
// magnitude M lies in (0, 1) is solved as 4^k A (k >= 1 the smallest with
// 4^k M >= 1), its values multiplied by 4^-k.
//  - For A with M in [1, 4) (random, tridiagonal, repeated values, complex
//    pairs, nearly defective, order 2) and several k up to the last one that
//    keeps every element normal, the call on 4^-k A gives A's status and
//    vectors and A's values times 4^-k, bit for bit: every family, form and
//    layout, arrays mixing scales (and matrices that are not scaled), arrays
//    on the parallel road; matrices of subnormal elements.
//  - Matrices of small scale (float entries of 1e-6 and 1e-9, double norms of
//    1e-30 and 1e-137): the values against LAPACK's geev, the eigen-equation
//    residual ratios ||op V - V Lambda|| / (n ||op|| ulp) below 30.
//  - Matrices with M >= 1, M = 0 or an element that is not finite keep the
//    bits of the former build: corpus hashes recorded from it, per export.
#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "eigen_scale_calls.h"
#include "square.h"
#include "vt.h"

namespace {

using es::Fam;
using es::Form;
template <class T>
using Mat = vt::Mat<T>;

template <class T>
class EigenScale : public ::testing::Test {
 protected:
  void TearDown() override { vlkcoreResetNumThreads(); }
};
using FloatAndDouble = ::testing::Types<float, double>;
TYPED_TEST_SUITE(EigenScale, FloatAndDouble);

using es::linked;

vt::Layout layoutOf(Form f) {
  return f == Form::MP || f == Form::MAP ? vt::Layout::P : f == Form::MAL ? vt::Layout::L : vt::Layout::S;
}

template <class T>
T largest(const Mat<T>& a) {
  T m = 0;
  for (const auto& row : a)
    for (T x : row) m = std::max(m, std::fabs(x));
  return m;
}
template <class T>
Mat<T> scaled(const Mat<T>& a, int e) {
  Mat<T> b = a;
  for (auto& row : b)
    for (T& x : row) x = std::ldexp(x, e);
  return b;
}
// The largest k for which every nonzero element of a times 4^-k is normal.
template <class T>
int lastNormalK(const Mat<T>& a) {
  T small = std::numeric_limits<T>::max();
  for (const auto& row : a)
    for (T x : row)
      if (x != 0) small = std::min(small, std::fabs(x));
  int k = 0;
  while (std::fabs(std::ldexp(small, -2 * (k + 1))) >= std::numeric_limits<T>::min()) ++k;
  return k;
}
// a times a power of two with its largest magnitude in [1, 4).
template <class T>
Mat<T> intoOneToFour(Mat<T> a) {
  while (largest(a) >= T(4)) a = scaled(a, -1);
  while (largest(a) < T(1)) a = scaled(a, 1);
  return a;
}

// Matrices of scale 1 by structure.
enum class Kind { Random, Tridiagonal, Repeated, Pairs, NearlyDefective };
constexpr Kind kKinds[] = {Kind::Random, Kind::Tridiagonal, Kind::Repeated, Kind::Pairs, Kind::NearlyDefective};
const char* kindName(Kind k) {
  static const char* n[] = {"random", "tridiagonal", "repeated", "pairs", "nearly defective"};
  return n[int(k)];
}
template <class T>
Mat<T> matrixOf(Kind kind, int n, std::mt19937& g) {
  Mat<T> a(n, std::vector<T>(n, T(0)));
  const T delta = sizeof(T) == 4 ? T(0x1p-18) : T(0x1p-40);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      switch (kind) {
        case Kind::Random: a[r][c] = vt::uniform<T>(g, -4, 4); break;
        case Kind::Tridiagonal: a[r][c] = std::abs(r - c) <= 1 ? vt::uniform<T>(g, -2, 2) : T(0); break;
        case Kind::Repeated:  // values 2 (n - n/2 times) and -1 of a similarity by small integers
          a[r][c] = r == c ? T(r % 2 ? -1 : 2) : c == r + 1 ? T(1) : r == c + 2 ? T(-1) : T(0);
          break;
        case Kind::Pairs: {  // blocks (d, w; -1.5, d) on the diagonal (0.5 last for odd n), dense below
          const bool odd = n % 2 && (r == n - 1 || c == n - 1);
          if (r / 2 == c / 2 && !odd)
            a[r][c] = r == c ? T(r / 2 % 2 ? -1 : 1) : T(r < c ? 0.75 + 0.25 * (r / 2) : -1.5);
          else if (r == c)
            a[r][c] = T(0.5);
          else if (r > c)
            a[r][c] = vt::uniform<T>(g, -1, 1);
          break;
        }
        case Kind::NearlyDefective:  // a Jordan block of 1.5 perturbed by delta in the corner
          a[r][c] = r == c ? T(1.5) : c == r + 1 ? T(1) : (r == n - 1 && c == 0) ? delta : T(0);
          break;
      }
    }
  return intoOneToFour(a);
}

// One call's outputs.
template <class T>
struct Result {
  VlkStatusCode st = vlkStatusOk;
  std::vector<T> re, im;
  std::vector<Mat<T>> sets;  // sets[s * count + m]
};

// Runs (fam, f) on the matrices `mats` (one, or an array) in operand shape
// variant `variant`; outputs start from a fixed pattern.
template <class T>
Result<T> run(const es::Api<T>& api, Fam fam, Form f, const std::vector<Mat<T>>& mats, int variant) {
  const int count = int(mats.size()), n = int(mats[0].size());
  vt::Operand<T> src(vt::squareShape(layoutOf(f), n, count, variant, false));
  src.fill([&](int m, int r, int c) { return mats[m][r][c]; });
  std::vector<vt::Operand<T>> dst;
  for (int s = 0; s < es::setsOf(fam); ++s) dst.emplace_back(vt::squareShape(layoutOf(f), n, count, variant + s, true));
  for (auto& d : dst) d.fill([](int, int, int) { return T(-6); });
  const vt::Operand<T>* d[2] = {dst.empty() ? nullptr : &dst[0], dst.size() > 1 ? &dst[1] : nullptr};
  vt::Plain<T> re(std::size_t(n) * count), im(std::size_t(n) * count), buf(std::size_t(es::bufElems(n)));
  for (std::size_t e = 0; e < re.size(); ++e) re.set(e, T(-5)), im.set(e, T(-5));
  Result<T> out;
  out.st = es::call(api, fam, f, src, d, re.data(), im.data(), n, count, buf.data());
  for (std::size_t e = 0; e < re.size(); ++e) out.re.push_back(re.get(e)), out.im.push_back(im.get(e));
  for (const auto& o : dst) {
    EXPECT_TRUE(o.canariesIntact());
    for (int m = 0; m < count; ++m) out.sets.push_back(vt::denseOf(o, m));
  }
  return out;
}

// `got` (the call on matrix m scaled by 4^-k[m]) against `base` (the call on
// the matrices themselves): status, values times 4^-k, vectors bit for bit.
template <class T>
void expectScaledOf(const Result<T>& base, const Result<T>& got, const std::vector<int>& k, const std::string& what) {
  ASSERT_EQ(got.st, base.st) << what;
  const int count = int(k.size()), n = int(base.re.size()) / count;
  for (int m = 0; m < count; ++m)
    for (int j = 0; j < n; ++j) {
      const std::size_t e = std::size_t(m) * n + j;
      EXPECT_TRUE(vt::sameBits(got.re[e], std::ldexp(base.re[e], -2 * k[m])))
          << what << " matrix " << m << " re " << j << ": " << got.re[e] << " vs " << base.re[e];
      EXPECT_TRUE(vt::sameBits(got.im[e], std::ldexp(base.im[e], -2 * k[m])))
          << what << " matrix " << m << " im " << j << ": " << got.im[e] << " vs " << base.im[e];
    }
  for (std::size_t s = 0; s < base.sets.size(); ++s)
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        ASSERT_TRUE(vt::sameBits(got.sets[s][r][c], base.sets[s][r][c]))
            << what << " set/matrix " << s << " (" << r << ", " << c << ")";
}

// The k of a table row: 1, 2, a middle one and the last that keeps every
// element normal.
template <class T>
std::vector<int> ksOf(const Mat<T>& a) {
  const int last = lastNormalK(a);
  std::vector<int> ks = {1, 2, last / 2, last};
  ks.erase(std::remove_if(ks.begin(), ks.end(), [&](int k) { return k < 1 || k > last; }), ks.end());
  ks.erase(std::unique(ks.begin(), ks.end()), ks.end());
  return ks;
}

// Single matrices and arrays of three: the call on 4^-k A is the call on A
// scaled; in an array the middle matrix keeps its scale and the last is
// scaled by another power.
TYPED_TEST(EigenScale, ScaledCallIsTheCallScaled) {
  using T = TypeParam;
  const es::Api<T> api = linked<T>();
  std::mt19937 g(11);
  for (Kind kind : kKinds)
    for (int n : {2, 3, 4, 5, 6, 8, 9}) {
      const Mat<T> a = matrixOf<T>(kind, n, g), b = matrixOf<T>(Kind::Random, n, g), c = matrixOf<T>(kind, n, g);
      const int lastC = lastNormalK(c);
      for (Fam fam : es::kFams)
        for (Form f : es::kForms)
          for (int variant : {0, 1}) {
            const bool one = es::singleForm(f);
            const Result<T> base = one ? run(api, fam, f, {a}, variant) : run(api, fam, f, {a, b, c}, variant);
            for (int k : ksOf(a)) {
              const int kc = std::max(1, std::min(lastC, lastC - k + 1));
              const std::string what = std::string(es::famName(fam)) + " " + es::formName(f) + " " + kindName(kind) +
                                       " n=" + std::to_string(n) + " k=" + std::to_string(k) + " variant " +
                                       std::to_string(variant) + " " + vt::typeName<T>();
              if (one)
                expectScaledOf(base, run(api, fam, f, {scaled(a, -2 * k)}, variant), {k}, what);
              else
                expectScaledOf(base, run(api, fam, f, {scaled(a, -2 * k), b, scaled(c, -2 * kc)}, variant),
                               {k, 0, kc}, what);
              if (::testing::Test::HasFatalFailure()) return;
            }
          }
    }
}

// Matrices of subnormal elements (small integers times 4^-k, exact): the
// same rule down to the smallest subnormal, where 4^-k itself is subnormal
// in double.
TYPED_TEST(EigenScale, SubnormalMatrices) {
  using T = TypeParam;
  const es::Api<T> api = linked<T>();
  const int kMax = (std::numeric_limits<T>::digits - std::numeric_limits<T>::min_exponent) / 2;  // 74, 537
  std::mt19937 g(17);
  for (int n : {2, 3, 5}) {
    Mat<T> a(n, std::vector<T>(n));
    for (auto& row : a)
      for (T& x : row) x = vt::smallInt<T>(g, -3, 3);
    a[0][n - 1] = T(3);
    for (Fam fam : es::kFams)
      for (Form f : {Form::M, Form::MA}) {
        const Result<T> base = run(api, fam, f, {a}, 0);
        for (int k : {kMax - 12, kMax - 1, kMax})
          expectScaledOf(base, run(api, fam, f, {scaled(a, -2 * k)}, 0), {k},
                         std::string(es::famName(fam)) + " " + es::formName(f) + " n=" + std::to_string(n) +
                             " k=" + std::to_string(k));
      }
  }
}

// Order 2 through its closed forms: real pairs, complex pairs, equal
// diagonals, a zero off-diagonal, a block at the real-or-complex threshold.
TYPED_TEST(EigenScale, OrderTwoClosedForms) {
  using T = TypeParam;
  const es::Api<T> api = linked<T>();
  const T e4 = sizeof(T) == 4 ? T(0x1p-21) : T(0x1p-50);
  const std::vector<Mat<T>> cases = {
      {{1, 2}, {3, 3.5}}, {{1, -2}, {3, 1}},       {{2, 1}, {0, -3}}, {{1.5, 0}, {-2, 1.5}},
      {{1, 1}, {-1, 1}},  {{1, 1}, {e4 / 4, 1}}, {{3, -1}, {1, 1}}, {{-3.75, 1.25}, {-0.5, 2}}};
  for (const Mat<T>& a : cases)
    for (int k : {1, 7, lastNormalK(a)})
      for (Fam fam : es::kFams)
        for (Form f : {Form::M, Form::MP, Form::MA}) {
          const std::string what =
              std::string(es::famName(fam)) + " " + es::formName(f) + " k=" + std::to_string(k) + " a00 " +
              std::to_string(double(a[0][0]));
          expectScaledOf(run(api, fam, f, {a}, 0), run(api, fam, f, {scaled(a, -2 * k)}, 0), {k}, what);
        }
}

// Arrays with a matrix that fails: a cyclic permutation (its iteration needs
// the exceptional shifts) scaled like any other, and a NaN matrix, which is
// not scaled and ends a serial run with vlkStatusNotConverged after a scaled
// matrix that is complete.
TYPED_TEST(EigenScale, ArraysWithFailingAndCyclicMatrices) {
  using T = TypeParam;
  const es::Api<T> api = linked<T>();
  std::mt19937 g(5);
  const int n = 4;
  Mat<T> cyc(n, std::vector<T>(n, T(0)));
  for (int r = 0; r < n; ++r) cyc[r][(r + 1) % n] = T(1);
  Mat<T> nan = matrixOf<T>(Kind::Random, n, g);
  nan[1][2] = std::numeric_limits<T>::quiet_NaN();
  for (Fam fam : es::kFams)
    for (Form f : {Form::MA, Form::MAL, Form::MAP}) {
      const std::string what = std::string(es::famName(fam)) + " " + es::formName(f);
      const Mat<T> a = matrixOf<T>(Kind::Random, n, g);
      expectScaledOf(run(api, fam, f, {a, cyc}, 0), run(api, fam, f, {scaled(a, -6), scaled(cyc, -10)}, 0), {3, 5},
                     what + " cyclic");
      const Result<T> base = run(api, fam, f, {a, nan, a}, 0);
      EXPECT_EQ(base.st, vlkStatusNotConverged) << what;
      expectScaledOf(base, run(api, fam, f, {scaled(a, -6), nan, scaled(a, -6)}, 0), {3, 0, 0}, what + " NaN");
    }
}

// The parallel road: EigenValues and EigenValuesVectors arrays above their
// work measure on a team of four, a mix of scales (zero and large matrices
// among them), against the same road on the unscaled array.
TYPED_TEST(EigenScale, ParallelRoad) {
  using T = TypeParam;
  const es::Api<T> api = linked<T>();
  vt::ThreadCount threads(4);
  std::mt19937 g(9);
  const int n = 6, count = 24;
  std::vector<Mat<T>> base, small;
  std::vector<int> k;
  for (int m = 0; m < count; ++m) {
    Mat<T> a = matrixOf<T>(kKinds[m % 5], n, g);
    int km = m % 4 == 3 ? 0 : 1 + (m * 7) % std::max(1, lastNormalK(a));
    if (m == 5) a = Mat<T>(n, std::vector<T>(n, T(0))), km = 0;
    if (m == 9) a = scaled(a, 40), km = 0;
    base.push_back(a);
    small.push_back(scaled(a, -2 * km));
    k.push_back(km);
  }
  for (Fam fam : {Fam::Values, Fam::Both})
    for (Form f : {Form::MA, Form::MAL, Form::MAP}) {
      const std::string what = std::string(es::famName(fam)) + " " + es::formName(f) + " parallel";
      Result<T> b, s;
      EXPECT_GT(vt::queriesDuring([&] { b = run(api, fam, f, base, 0); }), 0) << what;
      EXPECT_GT(vt::queriesDuring([&] { s = run(api, fam, f, small, 0); }), 0) << what;
      EXPECT_EQ(b.st, vlkStatusOk) << what;
      expectScaledOf(b, s, k, what);
    }
}

// ---- small scales against LAPACK ------------------------------------------------

// The values and both vector sets of A (row-major, in double) from LAPACK.
struct Geev {
  std::vector<std::complex<double>> w;
};
Geev geevOf(const Mat<double>& a) {
  const int n = int(a.size());
  std::vector<double> m(std::size_t(n) * n), wr(n), wi(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) m[std::size_t(r) * n + c] = a[r][c];
  EXPECT_EQ(LAPACKE_dgeev(LAPACK_ROW_MAJOR, 'N', 'N', n, m.data(), n, wr.data(), wi.data(), nullptr, 1, nullptr, 1), 0);
  Geev g;
  for (int j = 0; j < n; ++j) g.w.emplace_back(wr[j], wi[j]);
  return g;
}

// Residual ratio of the vectors of one set: the largest over columns of
// ||op v - lambda v||_1 / (n ||op||_1 ulp) in long double, op = A for the
// left set (a pair: A (x - iy) = lambda (x - iy)) and A^T for the right one
// (A^T (x + iy) = lambda (x + iy)).
template <class T>
long double residualRatio(const Mat<T>& a, const std::vector<T>& re, const std::vector<T>& im, const Mat<T>& v,
                          bool left) {
  using C = std::complex<long double>;
  const int n = int(a.size());
  auto op = [&](int r, int c) -> long double { return left ? a[r][c] : a[c][r]; };
  long double norm = 0;
  for (int c = 0; c < n; ++c) {
    long double s = 0;
    for (int r = 0; r < n; ++r) s += std::fabs(op(r, c));
    norm = std::max(norm, s);
  }
  long double worst = 0;
  for (int j = 0; j < n; ++j) {
    const bool pair = im[j] != 0;
    const int first = pair && im[j] < 0 ? j - 1 : j;
    const long double sign = left ? -1 : 1;
    const C lambda(re[j], im[j]);
    auto comp = [&](int r) {
      if (!pair) return C(v[r][j], 0);
      const C z(v[r][first], sign * v[r][first + 1]);
      return im[j] > 0 ? z : std::conj(z);
    };
    long double res = 0;
    for (int r = 0; r < n; ++r) {
      C s = 0;
      for (int c = 0; c < n; ++c) s += op(r, c) * comp(c);
      res += std::abs(s - lambda * comp(r));
    }
    worst = std::max(worst, res / (n * norm * std::numeric_limits<T>::epsilon()));
  }
  return worst;
}

// Random matrices of orders 4 to 8 with entries in +-4 times `scale` (float:
// 1e-6 and 1e-9; double: 1e-30 and a norm of 1e-137): every value within
// 1e-3 (float) or 1e-8 (double) of ||A|| of LAPACK's, every eigen-equation
// residual ratio below 30, every form.
TYPED_TEST(EigenScale, SmallScalesAgainstLapack) {
  using T = TypeParam;
  const es::Api<T> api = linked<T>();
  const bool f32 = sizeof(T) == 4;
  const double tol = f32 ? 1e-3 : 1e-8;
  std::mt19937 g(21);
  for (double scale : f32 ? std::vector<double>{1e-6, 1e-9} : std::vector<double>{1e-30, 0})
    for (int n : {4, 5, 6, 8})
      for (int trial = 0; trial < 4; ++trial) {
        Mat<T> a(n, std::vector<T>(n));
        double norm = 0;
        for (auto& row : a)
          for (T& x : row) x = vt::uniform<T>(g, -4, 4);
        for (int c = 0; c < n; ++c) {
          double s = 0;
          for (int r = 0; r < n; ++r) s += std::fabs(double(a[r][c]));
          norm = std::max(norm, s);
        }
        const double sc = scale != 0 ? scale : 1e-137 / norm;
        for (auto& row : a)
          for (T& x : row) x = T(double(x) * sc);
        Mat<double> ad(n, std::vector<double>(n));
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) ad[r][c] = a[r][c];
        const Geev ref = geevOf(ad);
        const double anorm = norm * sc;
        for (Fam fam : es::kFams)
          for (Form f : es::kForms) {
            const std::string what = std::string(es::famName(fam)) + " " + es::formName(f) + " n=" +
                                     std::to_string(n) + " scale " + std::to_string(std::log10(sc)) + " trial " +
                                     std::to_string(trial);
            const Result<T> out = run(api, fam, f, {a}, 0);
            ASSERT_EQ(out.st, vlkStatusOk) << what;
            for (int j = 0; j < n; ++j) {
              double best = std::numeric_limits<double>::infinity();
              for (const auto& w : ref.w)
                best = std::min(best, std::abs(std::complex<double>(out.re[j], out.im[j]) - w));
              EXPECT_LE(best, tol * anorm) << what << " value " << j;
            }
            for (int s = 0; s < es::setsOf(fam); ++s) {
              const bool left = fam == Fam::Left || (fam == Fam::Both && s == 1);
              EXPECT_LT(residualRatio(a, out.re, out.im, out.sets[s], left), 30.0L) << what << " set " << s;
            }
          }
      }
}

// ---- the bits of the former build ------------------------------------------------

// Corpus hashes of the build before small matrices were scaled, per export in
// the order of ES_EXPORTS (EigenValues, Right, Left, Both; m, m_P, ma, ma_L,
// ma_P).
constexpr std::uint64_t kFormer[2][es::kExportsPerType] = {
    {// float: EigenValues, Right, Left, Both
     0xf6234cd548774515ull, 0xf6234cd548774515ull, 0x1cd6e26d1d0af24cull, 0x1cd6e26d1d0af24cull, 0x1cd6e26d1d0af24cull,
     0xdf671a54d9c496fdull, 0xdf671a54d9c496fdull, 0xbb6a608810024ed7ull, 0xbb6a608810024ed7ull, 0xbb6a608810024ed7ull,
     0x971c0dcfa9fd87abull, 0x971c0dcfa9fd87abull, 0x2dba7acd41908a63ull, 0x2dba7acd41908a63ull, 0x6295d953f41b7762ull,
     0xa551dcdb06792a8aull, 0xa551dcdb06792a8aull, 0xf8204fcb1cd17a3dull, 0xf8204fcb1cd17a3dull, 0xf8204fcb1cd17a3dull,},
    {// double
     0xdcc558f0e17a69a6ull, 0xdcc558f0e17a69a6ull, 0x81a6f91a8f2f9846ull, 0x81a6f91a8f2f9846ull, 0x81a6f91a8f2f9846ull,
     0x04d70a0beaf8a06full, 0x04d70a0beaf8a06full, 0xd368a2c204744bb7ull, 0xd368a2c204744bb7ull, 0xd368a2c204744bb7ull,
     0xe7634cee57dfca82ull, 0xe7634cee57dfca82ull, 0x0bdd4d4c33bb93f7ull, 0x0bdd4d4c33bb93f7ull, 0x0bdd4d4c33bb93f7ull,
     0x545ceb6597ea1e76ull, 0x545ceb6597ea1e76ull, 0xef5705b610a376d2ull, 0x927ee0374a6aea11ull, 0x927ee0374a6aea11ull,},
};

TYPED_TEST(EigenScale, FormerBitsForScaleOneAndAbove) {
  using T = TypeParam;
  if (!vt::kOptimisedPayloads) GTEST_SKIP() << "the corpus was recorded from the optimised build";
  const es::Api<T> api = linked<T>();
  vt::ThreadCount threads(1);
  const std::uint64_t* former = kFormer[sizeof(T) == 4 ? 0 : 1];
  int e = 0;
  for (Fam fam : es::kFams)
    for (Form f : es::kForms) {
      const std::uint64_t h = es::corpusHash<T>(api, fam, f);
      EXPECT_EQ(h, former[e]) << es::famName(fam) << " " << es::formName(f) << " " << vt::typeName<T>();
      ++e;
    }
}

}  // namespace
