// EigenValuesSym and EigenValuesVectorsSym at every scale: a matrix whose
// largest read element M is below 1 is solved as 4^k A (M 4^k >= 1, k
// smallest) with the values scaled back by 4^-k. Tables over every export and
// layout: for A with M in [1, 4) the call on 4^-k A returns A's status and
// vectors and A's values times 4^-k, bit for bit; arrays mixing scales, serial
// and on the parallel road; an element the order does not read changes
// nothing; accuracy against LAPACK at scales far below 1; and the results for
// M >= 1, M = 0 and non-finite matrices are those of the library before the
// scaling, through hashes of a fixed corpus.
#include <lapacke.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "symeig_calls.h"
#include "vt.h"

namespace {

using symcalls::Fns;
using symcalls::kVars;
using symcalls::Result;
using symcalls::run;
using symcalls::varName;

// The exports of the library under test by name (it is linked statically, so
// not through the dynamic symbol table).
void* exportNamed(const char* name) {
#define VLKM_EXPORT(f) {#f, reinterpret_cast<void*>(&f)}
  static const std::map<std::string, void*> table = {
      VLKM_EXPORT(vlkmEigenValuesSym_m_32f),         VLKM_EXPORT(vlkmEigenValuesSym_m_32f_P),
      VLKM_EXPORT(vlkmEigenValuesSym_ma_32f),        VLKM_EXPORT(vlkmEigenValuesSym_ma_32f_L),
      VLKM_EXPORT(vlkmEigenValuesSym_ma_32f_P),      VLKM_EXPORT(vlkmEigenValuesVectorsSym_m_32f),
      VLKM_EXPORT(vlkmEigenValuesVectorsSym_m_32f_P),  VLKM_EXPORT(vlkmEigenValuesVectorsSym_ma_32f),
      VLKM_EXPORT(vlkmEigenValuesVectorsSym_ma_32f_L), VLKM_EXPORT(vlkmEigenValuesVectorsSym_ma_32f_P),
      VLKM_EXPORT(vlkmEigenValuesSym_m_64f),         VLKM_EXPORT(vlkmEigenValuesSym_m_64f_P),
      VLKM_EXPORT(vlkmEigenValuesSym_ma_64f),        VLKM_EXPORT(vlkmEigenValuesSym_ma_64f_L),
      VLKM_EXPORT(vlkmEigenValuesSym_ma_64f_P),      VLKM_EXPORT(vlkmEigenValuesVectorsSym_m_64f),
      VLKM_EXPORT(vlkmEigenValuesVectorsSym_m_64f_P),  VLKM_EXPORT(vlkmEigenValuesVectorsSym_ma_64f),
      VLKM_EXPORT(vlkmEigenValuesVectorsSym_ma_64f_L), VLKM_EXPORT(vlkmEigenValuesVectorsSym_ma_64f_P),
  };
#undef VLKM_EXPORT
  const auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

template <class T>
const Fns<T>& fns() {
  static const Fns<T> f = symcalls::fnsFrom<T>(exportNamed);
  return f;
}

TEST(SymEigScale, EveryExportFound) {
  EXPECT_TRUE(fns<float>().complete());
  EXPECT_TRUE(fns<double>().complete());
}

template <class T>
std::string what(int var, bool vectors, int n, const std::string& more) {
  return std::string(vectors ? "vectors " : "values ") + varName(var) + " " + vt::typeName<T>() +
         " n=" + std::to_string(n) + " " + more;
}

// ---- former bits -----------------------------------------------------------------------
// Hashes of the corpus (symeig_calls.h) from the library before the scaling
// rule, recorded with symeig_corpus_record.cpp; per type and operation, one
// per variant in the order of symcalls::Var.
const std::uint64_t kFormer[4][kVars] = {
    {0x5a2a5fd186622bfdull, 0x0b6d87debfa2e7a5ull, 0x0b6d87debfa2e7a5ull, 0xca3ed1ec7bace9e6ull,
     0xca3ed1ec7bace9e6ull, 0xca3ed1ec7bace9e6ull, 0xca3ed1ec7bace9e6ull, 0xca3ed1ec7bace9e6ull},  // values 32f
    {0xe7356572aaa38665ull, 0xe7356572aaa38665ull, 0xe7356572aaa38665ull, 0x5a3fa758631b14feull,
     0x5a3fa758631b14feull, 0x8b48b84c8f7b1ce2ull, 0x5a3fa758631b14feull, 0x5a3fa758631b14feull},  // vectors 32f
    {0xd3c4e6444107021bull, 0xd3c4e6444107021bull, 0xd3c4e6444107021bull, 0xc091a87faa56e01aull,
     0xc091a87faa56e01aull, 0xc091a87faa56e01aull, 0xc091a87faa56e01aull, 0xc091a87faa56e01aull},  // values 64f
    {0x30286dd3955646d2ull, 0x30286dd3955646d2ull, 0x30286dd3955646d2ull, 0xf74d9487784b27d4ull,
     0xf74d9487784b27d4ull, 0xf74d9487784b27d4ull, 0xf74d9487784b27d4ull, 0xf74d9487784b27d4ull},  // vectors 64f
};

template <class T>
void formerBits() {
  const int t = sizeof(T) == 4 ? 0 : 2;
  for (bool vectors : {false, true})
    for (int v = 0; v < kVars; ++v)
      EXPECT_EQ(symcalls::corpusHash(fns<T>(), v, vectors), kFormer[t + vectors][v]) << what<T>(v, vectors, 0, "");
}

TEST(SymEigScale, FormerBitsAtScaleOneAndAbove32f) { formerBits<float>(); }
TEST(SymEigScale, FormerBitsAtScaleOneAndAbove64f) { formerBits<double>(); }

// ---- matrices with M in [1, 4) ----------------------------------------------------------
enum class Kind { Dense, Tridiagonal, Repeated, Singular, SmallBesideOne, Count };
const char* name(Kind k) {
  static const char* n[] = {"dense", "tridiagonal", "a I + b J", "singular diagonal", "1e-3 beside 1"};
  return n[int(k)];
}

// Elements on a grid of 2^-12 (|x| >= 2^-10 or 0), so 4^-k A is exact while
// 2^-12 4^-k stays normal; the largest magnitude is in [1, 4).
template <class T>
std::vector<T> matrixOf(Kind kind, int n, std::mt19937& g) {
  auto grid = [](double x) {
    x = std::round(x * 4096) / 4096;
    return std::fabs(x) < 0x1p-10 ? 0.0 : std::min(x, 3.99);
  };
  std::vector<double> a(std::size_t(n) * n, 0.0);
  const double p = grid(vt::uniform<double>(g, -2, 2)), q = grid(vt::uniform<double>(g, 0.5, 1.5));
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) {
      double x = 0;
      switch (kind) {
        case Kind::Dense: x = grid(vt::uniform<double>(g, -4, 4)); break;
        case Kind::Tridiagonal: x = j <= i + 1 ? grid(vt::uniform<double>(g, -4, 4)) : 0.0; break;
        case Kind::Repeated: x = q + (i == j ? p : 0.0); break;
        case Kind::Singular: x = i == j ? double((i * 5) % 3) : 0.0; break;
        default: x = i == j ? 1.0 + i % 2 : grid(vt::uniform<double>(g, -2e-3, 2e-3));
      }
      a[std::size_t(i) * n + j] = a[std::size_t(j) * n + i] = x;
    }
  double m = 0;
  for (double x : a) m = std::max(m, std::fabs(x));
  if (m < 1) a[0] = a[0] < 0 ? -1.5 : 1.5;
  return std::vector<T>(a.begin(), a.end());
}

template <class T>
std::vector<T> scaled(const std::vector<T>& a, int e) {
  std::vector<T> b(a);
  for (T& x : b) x = T(std::ldexp(double(x), e));
  return b;
}

// v * 2^-e rounded once to T.
template <class T>
T down(T v, int e) {
  return T(std::ldexp(double(v), -e));
}

// The call on 4^-k A against the call on A: same status and vectors, the
// values times 4^-k where values were written, bit for bit.
template <class T>
void expectScaled(const Result<T>& base, const Result<T>& got, int n, int e, const std::string& w) {
  ASSERT_EQ(got.st, base.st) << w;
  const bool wrote = base.st == vlkStatusOk || (base.st == vlkStatusSingular && n > 2);
  for (std::size_t i = 0; i < base.vals.size(); ++i) {
    if (base.st == vlkStatusNotConverged) break;
    const T want = wrote ? down(base.vals[i], e) : base.vals[i];
    ASSERT_TRUE(vt::sameBits(got.vals[i], want)) << w << " value " << i << ": " << got.vals[i] << " want " << want;
  }
  for (std::size_t i = 0; i < base.z.size(); ++i)
    ASSERT_TRUE(vt::sameBits(got.z[i], base.z[i])) << w << " Z[" << i << "]: " << got.z[i] << " want " << base.z[i];
}

template <class T>
std::vector<int> exponents() {
  // 2k for several k up to the normal limit of the grid above.
  if (sizeof(T) == 4) return {2, 4, 14, 40, 80, 114};
  return {2, 10, 80, 400, 800, 1010};
}

template <class T>
void scaledMatricesGiveScaledValues() {
  const vt::ThreadCount serial(1);
  std::mt19937 g(41);
  for (int kind = 0; kind < int(Kind::Count); ++kind)
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 16})
      for (int rep = 0; rep < 2; ++rep) {
        const std::vector<T> a = matrixOf<T>(Kind(kind), n, g);
        for (bool vectors : {false, true})
          for (int v = 0; v < kVars; ++v) {
            const Result<T> base = run(fns<T>(), v, vectors, {a}, n);
            for (int e : exponents<T>()) {
              const Result<T> got = run(fns<T>(), v, vectors, {scaled(a, -e)}, n);
              expectScaled(base, got, n, e,
                           what<T>(v, vectors, n, std::string(name(Kind(kind))) + " 4^-" + std::to_string(e / 2)));
              if (::testing::Test::HasFatalFailure()) return;
            }
          }
      }
}

TEST(SymEigScale, ScaledMatricesGiveScaledValues32f) { scaledMatricesGiveScaledValues<float>(); }
TEST(SymEigScale, ScaledMatricesGiveScaledValues64f) { scaledMatricesGiveScaledValues<double>(); }

// Matrix m of an array call, with the array's status.
template <class T>
Result<T> slice(const Result<T>& r, int m, int n) {
  const std::size_t nn = std::size_t(n) * n;
  Result<T> s{r.st, {r.vals.begin() + std::size_t(m) * n, r.vals.begin() + std::size_t(m + 1) * n}, {}, {}};
  if (!r.z.empty()) s.z.assign(r.z.begin() + m * nn, r.z.begin() + (m + 1) * nn);
  return s;
}

// ---- arrays -----------------------------------------------------------------------------------
// Arrays whose matrices lie at different scales (4^-k A for several k, A
// itself, 16 A) give each matrix the result it gets alone: serially in every
// array layout, and on the parallel road.
template <class T>
void arraysMixScales() {
  std::mt19937 g(43);
  const std::vector<int> es = {0, 2, -4, exponents<T>()[3], 6, exponents<T>().back(), 0, 12};
  for (int n : {2, 3, 4, 7}) {
    std::vector<std::vector<T>> base, mats;
    std::vector<int> scale;
    while (base.size() < es.size()) {
      const std::vector<T> a = matrixOf<T>(Kind::Dense, n, g);
      if (run(fns<T>(), symcalls::kMA, false, {a}, n).st != vlkStatusOk) continue;  // no failing matrix
      const int e = es[base.size()];
      base.push_back(a);
      mats.push_back(scaled(a, -e));
      scale.push_back(std::max(e, 0));
    }
    for (bool vectors : {false, true})
      for (int v = symcalls::kMA; v < kVars; ++v) {
        const vt::ThreadCount serial(1);
        const Result<T> got = run(fns<T>(), v, vectors, mats, n);
        ASSERT_EQ(got.st, vlkStatusOk) << what<T>(v, vectors, n, "mixed array");
        for (std::size_t m = 0; m < mats.size(); ++m) {
          // 16 A and A stand as they are; the others are A's call scaled.
          const Result<T> alone = run(fns<T>(), v, vectors, {scale[m] ? base[m] : mats[m]}, n);
          expectScaled(alone, slice(got, int(m), n), n, scale[m],
                       what<T>(v, vectors, n, "matrix " + std::to_string(m)));
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
  }
}

TEST(SymEigScale, ArraysMixScales32f) { arraysMixScales<float>(); }
TEST(SymEigScale, ArraysMixScales64f) { arraysMixScales<double>(); }

// 300 matrices of order 4 (measures 6000 and 10800, above both thresholds) at
// scales cycling through 4^0 .. 4^-40 on four threads: each matrix as alone,
// and the thread count asked once (the parallel road).
template <class T>
void parallelArray() {
  const int n = 4, count = 300;
  std::mt19937 g(47);
  std::vector<std::vector<T>> base, mats;
  std::vector<int> scale;
  while (int(base.size()) < count) {
    const std::vector<T> a = matrixOf<T>(Kind::Dense, n, g);
    if (run(fns<T>(), symcalls::kMA, false, {a}, n).st != vlkStatusOk) continue;  // no failing matrix
    const int e = 2 * (int(base.size()) % 21);
    base.push_back(a);
    mats.push_back(scaled(a, -e));
    scale.push_back(e);
  }
  for (bool vectors : {false, true})
    for (int v = symcalls::kMA; v < kVars; ++v) {
      std::vector<Result<T>> alone;
      {
        const vt::ThreadCount serial(1);
        for (const auto& a : base) alone.push_back(run(fns<T>(), v, vectors, {a}, n));
      }
      const vt::ThreadCount four(4);
      Result<T> got;
      EXPECT_EQ(vt::queriesDuring([&] { got = run(fns<T>(), v, vectors, mats, n); }), 1);
      ASSERT_EQ(got.st, vlkStatusOk) << what<T>(v, vectors, n, "parallel");
      for (int m = 0; m < count; ++m) {
        expectScaled(alone[m], slice(got, m, n), n, scale[m],
                     what<T>(v, vectors, n, "parallel matrix " + std::to_string(m)));
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
}

TEST(SymEigScale, ParallelArray32f) { parallelArray<float>(); }
TEST(SymEigScale, ParallelArray64f) { parallelArray<double>(); }

// ---- the elements that count ------------------------------------------------------------------
// Order 2 reads a00, a01, a11: a10 of any size (or NaN) neither decides the
// scale nor changes a result, at scale 1 and far below.
template <class T>
void unreadElement() {
  const T inf = std::numeric_limits<T>::infinity(), nan = std::numeric_limits<T>::quiet_NaN();
  for (double s : {1.0, 1e-6, 1e-30}) {
    const T a00 = T(0.75 * s), a01 = T(-0.5 * s), a11 = T(0.25 * s);
    if (a11 == T(0)) continue;
    const std::vector<T> plain = {a00, a01, a01, a11};
    for (T a10 : {T(1e30), inf, nan, T(0), T(-1)})
      for (bool vectors : {false, true})
        for (int v = 0; v < kVars; ++v) {
          const Result<T> want = run(fns<T>(), v, vectors, {plain}, 2);
          const Result<T> got = run(fns<T>(), v, vectors, {{a00, a01, a10, a11}}, 2);
          expectScaled(want, got, 2, 0, what<T>(v, vectors, 2, "a10 " + std::to_string(double(a10))));
          if (::testing::Test::HasFatalFailure()) return;
        }
  }
}

TEST(SymEigScale, UnreadElementChangesNothing32f) { unreadElement<float>(); }
TEST(SymEigScale, UnreadElementChangesNothing64f) { unreadElement<double>(); }

// A diagonal of subnormals, the bottom of the range: values exact, Ok (the
// product of the scaled values is far above eps), vectors of the diagonal.
template <class T>
void subnormalDiagonal() {
  const T tiny = std::numeric_limits<T>::denorm_min();
  const std::vector<T> a = {T(3 * tiny), 0, 0, 0, tiny, 0, 0, 0, T(2 * tiny)};
  for (bool vectors : {false, true})
    for (int v = 0; v < kVars; ++v) {
      const Result<T> r = run(fns<T>(), v, vectors, {a}, 3);
      EXPECT_EQ(r.st, vlkStatusOk) << what<T>(v, vectors, 3, "subnormal diagonal");
      const T want[] = {T(3 * tiny), T(2 * tiny), tiny};
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(vt::sameBits(r.vals[i], want[i])) << what<T>(v, vectors, 3, "value");
      if (vectors) {
        EXPECT_EQ(r.z, (std::vector<T>{1, 0, 0, 0, 0, 1, 0, 1, 0})) << what<T>(v, vectors, 3, "vectors");
      }
    }
}

TEST(SymEigScale, SubnormalDiagonal32f) { subnormalDiagonal<float>(); }
TEST(SymEigScale, SubnormalDiagonal64f) { subnormalDiagonal<double>(); }

// ---- accuracy far below scale 1 ---------------------------------------------------------------
// Ratios to the backward-stable bound with dsyev on the widened matrix as the
// reference: eigenvalue differences and residuals ||A z - lambda z|| over
// n eps ||A||, ||Z^T Z - I|| over n eps; each below 30.
constexpr double kMaxRatio = 30;

template <class T>
void expectAccurate(const std::vector<T>& a, int n, const std::string& w) {
  std::vector<double> ad(a.begin(), a.end()), ref(n);
  ASSERT_EQ(LAPACKE_dsyev(LAPACK_ROW_MAJOR, 'N', 'U', n, ad.data(), n, ref.data()), 0);
  std::sort(ref.begin(), ref.end(), std::greater<double>());
  double norm = 0;
  for (double x : ref) norm = std::max(norm, std::fabs(x));
  const double eps = std::numeric_limits<T>::epsilon(), bound = n * eps * norm;
  for (bool vectors : {false, true})
    for (int v = 0; v < kVars; ++v) {
      const Result<T> r = run(fns<T>(), v, vectors, {a}, n);
      const std::string c = what<T>(v, vectors, n, w);
      ASSERT_EQ(r.st, vlkStatusOk) << c;
      std::vector<double> got(r.vals.begin(), r.vals.end());
      std::sort(got.begin(), got.end(), std::greater<double>());
      for (int i = 0; i < n; ++i)
        EXPECT_LT(std::fabs(got[i] - ref[i]) / bound, kMaxRatio) << c << " value " << i << " " << got[i];
      if (!vectors) continue;
      auto Z = [&](int i, int j) { return double(r.z[std::size_t(i) * n + j]); };
      for (int j = 0; j < n; ++j) {
        double sq = 0;
        for (int i = 0; i < n; ++i) {
          double x = -double(r.vals[j]) * Z(i, j);
          for (int k = 0; k < n; ++k) x += double(a[std::size_t(i) * n + k]) * Z(k, j);
          sq += x * x;
        }
        EXPECT_LT(std::sqrt(sq) / bound, kMaxRatio) << c << " residual " << j;
        for (int k = 0; k < n; ++k) {
          double dot = j == k ? -1.0 : 0.0;
          for (int i = 0; i < n; ++i) dot += Z(i, j) * Z(i, k);
          EXPECT_LT(std::fabs(dot) / (n * eps), kMaxRatio) << c << " orthogonality " << j << "," << k;
        }
      }
    }
}

template <class T>
void accurateAtSmallScales() {
  // A matrix of ordinary entries, with the values (1.32419, 0.24483, -1.16902) s.
  const std::vector<double> report = {.3, -.7, .2, -.7, .5, .9, .2, .9, -.4};
  const std::vector<double> scales =
      sizeof(T) == 4 ? std::vector<double>{0.5, 1e-3, 1e-9, 1e-20, 1e-30, 1e-35}
                     : std::vector<double>{0.5, 1e-9, 1e-30, 1e-100, 1e-200, 1e-290};
  std::mt19937 g(53);
  for (double s : scales) {
    std::vector<T> a;
    for (double x : report) a.push_back(T(x * s));
    expectAccurate(a, 3, "report matrix at " + std::to_string(s));
    if (s == (sizeof(T) == 4 ? 1e-9 : 1e-30)) {
      const Result<T> r = run(fns<T>(), symcalls::kM, false, {a}, 3);
      const double want[] = {1.32419, 0.24483, -1.16902};
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(double(r.vals[i]) / s, want[i], 1e-4) << "report value " << i;
    }
    for (int n : {2, 4, 6, 9})
      for (Kind k : {Kind::Dense, Kind::Tridiagonal, Kind::SmallBesideOne}) {
        std::vector<T> b = matrixOf<T>(k, n, g);
        for (T& x : b) x = T(double(x) * s);
        expectAccurate(b, n, std::string(name(k)) + " at " + std::to_string(s));
      }
  }
}

TEST(SymEigScale, AccurateAtSmallScales32f) { accurateAtSmallScales<float>(); }
TEST(SymEigScale, AccurateAtSmallScales64f) { accurateAtSmallScales<double>(); }

}  // namespace
