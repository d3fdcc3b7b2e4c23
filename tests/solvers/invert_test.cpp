// Inverses: the general adjugate path and the closed forms against test-side
// transcriptions, every export against the identity X*A = I, the kernels
// that must agree bit for bit, the singular cases and what they leave
// written, the road choice, the parallel status merge and the checks.
#include "invert_cases.h"

namespace {

TYPED_TEST(InvertTest, KernelsMatchTheirTranscriptionAndInvert) {
  using T = TypeParam;
  std::mt19937 g(31);
  this->threads(1);
  for (int n = 1; n <= 8; ++n)
    for (int count : {1, 3}) {
      for (const vt::Shape& s : shapes(n, count, 40 + n))
        for (bool same : {true, false}) {
          vt::Operand<T> a(s), x(dstShape(s, same));
          fillRegular(a, g);
          vt::WorkBuffer<T> buf(n);
          for (int array : {0, 1}) {
            const int cnt = array ? count : 1;
            ASSERT_EQ(array ? callArray(a, x, n, buf.data(), cnt) : callSingle(a, x, n, buf.data()), vlkStatusOk)
                << s.str();
            const Kind k = kindOf<T>(s, x.shape(), n, array);
            for (int m = 0; m < cnt; ++m) {
              const Mat<T> A = denseOf(a, m), X = denseOf(x, m);
              Mat<T> want;
              if (n == 1) {
                EXPECT_TRUE(vt::sameBits(X[0][0], T(1) / A[0][0]));
              } else if (k != Kind::Other) {
                ASSERT_TRUE(reference(k, A, want));
                for (int i = 0; i < n; ++i)
                  for (int j = 0; j < n; ++j)
                    ASSERT_TRUE(vt::sameBits(X[i][j], want[i][j]))
                        << s.str() << " array=" << array << " kind=" << int(k) << " m=" << m << " (" << i << "," << j
                        << ") " << X[i][j] << " vs " << want[i][j];
              }
              // X * A = I within a modest error.
              for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                  long double acc = 0;
                  for (int k2 = 0; k2 < n; ++k2) acc += (long double)X[i][k2] * A[k2][j];
                  EXPECT_NEAR(double(acc), i == j ? 1.0 : 0.0, 200.0 * n * std::numeric_limits<T>::epsilon())
                      << s.str() << " array=" << array << " (" << i << "," << j << ")";
                }
            }
            EXPECT_TRUE(a.canariesIntact() && x.canariesIntact()) << s.str();
          }
        }
    }
}

// Kernels that compute the same expressions give the same bits.
TYPED_TEST(InvertTest, SharedFormsAgreeBitForBit) {
  using T = TypeParam;
  std::mt19937 g(5);
  this->threads(1);
  for (int n = 2; n <= 8; ++n) {
    vt::Shape s;
    s.rows = s.cols = n;
    s.count = 4;
    s.align = 0;
    vt::Operand<T> a(s);
    fillRegular(a, g);
    std::vector<T> buf(n * n + n);
    auto run = [&](Layout l, int gap, bool array) {
      vt::Shape d = s;
      d.layout = l;
      d.elemGap = gap;
      vt::Operand<T> src(d), dst(d);
      for (int m = 0; m < 4; ++m)
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) src.set(m, r, c, a.get(m, r, c));
      EXPECT_EQ(array ? callArray(src, dst, n, buf.data(), 4) : callSingle(src, dst, n, buf.data()), vlkStatusOk);
      std::vector<T> out;
      for (int m = 0; m < (array ? 4 : 1); ++m)
        for (T v : dst.dense(m)) out.push_back(v);
      return out;
    };
    auto same = [](const std::vector<T>& x, const std::vector<T>& y) {
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (!vt::sameBits(x[i], y[i])) return false;
      return true;
    };
    EXPECT_TRUE(same(run(Layout::S, 1, false), run(Layout::P, 0, false))) << "single strided vs P, n=" << n;
    EXPECT_TRUE(same(run(Layout::S, 1, true), run(Layout::L, 1, true))) << "array strided S vs L, n=" << n;
    EXPECT_TRUE(same(run(Layout::S, 1, true), run(Layout::P, 0, true))) << "array strided vs P, n=" << n;
    if (sizeof(T) == 4 && n == 3) {
      // Contiguous float order 3 in the standard layout: the array's own
      // closed form (one division), the strided array form's expressions;
      // the pointer-per-object layout takes the one-matrix kernel.
      EXPECT_TRUE(same(run(Layout::S, 0, true), run(Layout::S, 1, true))) << "array contiguous vs strided, n=3";
      std::vector<T> one;
      for (int m = 0; m < 4; ++m) {
        vt::Shape d = s;
        d.count = 1;
        vt::Operand<T> src(d), dst(d);
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) src.set(0, r, c, a.get(m, r, c));
        EXPECT_EQ(callSingle(src, dst, n, buf.data()), vlkStatusOk);
        for (T v : dst.dense(0)) one.push_back(v);
      }
      EXPECT_TRUE(same(run(Layout::L, 0, true), one)) << "array contiguous L vs one matrix at a time, n=3";
    } else {
      EXPECT_TRUE(same(run(Layout::S, 0, true), run(Layout::L, 0, true))) << "array contiguous S vs L, n=" << n;
    }
    if (sizeof(T) == 8 && n >= 5 && n <= 6) {
      EXPECT_TRUE(same(run(Layout::S, 0, false), run(Layout::S, 1, false))) << "double contiguous vs strided";
    }
    if (n == 3) {
      std::vector<T> arr = run(Layout::S, 1, true);
      arr.resize(std::size_t(n) * n);
      EXPECT_TRUE(same(run(Layout::S, 1, false), arr)) << "order 3 single vs array form";
    }
  }
}


TYPED_TEST(InvertTest, NumericCases) {
  using T = TypeParam;
  const bool f32 = sizeof(T) == 4;
  const T mn = std::numeric_limits<T>::min(), nan = std::numeric_limits<T>::quiet_NaN();
  const T inf = std::numeric_limits<T>::infinity(), U = T(-7), z = -T(0);
  const VlkStatusCode OK = vlkStatusOk, SG = vlkStatusSingular;
  struct Case {
    int n, how;
    std::vector<T> a;
    VlkStatusCode st;
    std::vector<T> want;  // empty: not checked here; NaN entries: any NaN
  };
  // Order 2: a zero minor is a zero cofactor, (0 * rdet) * -1 = -0 off the diagonal.
  std::vector<Case> cases = {
      {1, 0, {T(-4)}, OK, {T(-0.25)}},
      {1, 2, {2 * mn}, SG, {U}},
      {1, 3, {nan}, SG, {U}},
      {1, 4, {inf}, OK, {T(0)}},
      {2, 0, diagM<T>({2, 4}), OK, {T(0.5), z, z, T(0.25)}},
      {2, 1, {0, 1, 1, 0}, OK, {z, 1, 1, z}},
      {2, 2, diagM<T>({1, 1}), OK, {1, z, z, 1}},
      {2, 3, {1, 2, 2, 4}, SG, {U, U, U, U}},
      {3, 1, diagM<T>({1, 1, 1}), OK, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {3, 2, diagM<T>({54 * mn, 1, 1}), OK, {}},
      {3, 4, diagM<T>({52 * mn, 1, 1}), SG, std::vector<T>(9, U)},
      {3, 0, diagM<T>({52 * mn, 1, 1}), SG, std::vector<T>(9, U)},
  };
  if (f32) {
    const T p61 = std::ldexp(T(1), -61), p62 = std::ldexp(T(1), -62), p122 = std::ldexp(T(1), -122);
    cases.push_back({2, 0, diagM<T>({p61, p61}), SG, {U, U, U, U}});
    cases.push_back({2, 0, diagM<T>({p62, p62}), SG, {U, U, U, U}});
    // The pivot 2^-122 equals the tolerance and passes; the minor 2^-122 keeps its value.
    for (int how : {0, 2, 4})
      cases.push_back({2, how, diagM<T>({p122, 2}), OK, {std::ldexp(T(1), 122), z, z, T(0.5)}});
    cases.push_back({2, 1, diagM<T>({p61, 2 * p61}), OK, {std::ldexp(T(1), 61), z, z, std::ldexp(T(1), 60)}});
  } else {
    // Contiguous double order 3 and 4 use 4n^3; the other kernels 2n^3.
    cases.push_back({3, 0, diagM<T>({100 * mn, 1, 1}), SG, std::vector<T>(9, U)});
    cases.push_back({3, 1, diagM<T>({100 * mn, 1, 1}), OK, {}});
    cases.push_back({3, 2, diagM<T>({100 * mn, 1, 1}), OK, {}});
    cases.push_back({4, 0, diagM<T>({200 * mn, 1, 1, 1}), SG, std::vector<T>(16, U)});
    cases.push_back({4, 1, diagM<T>({200 * mn, 1, 1, 1}), OK, {}});
    cases.push_back({4, 0, diagM<T>({1, 1, 1, 1}), OK, {1, -T(0), 0, -T(0), -T(0), 1, -T(0), 0, 0, -T(0), 1, -T(0), -T(0), 0, -T(0), 1}});
  }
  for (std::size_t ci = 0; ci < cases.size(); ++ci) {
    const Case& c = cases[ci];
    auto [st, x] = invertDense(c.a, c.n, c.how);
    EXPECT_EQ(st, c.st) << "case " << ci;
    std::string where;
    EXPECT_TRUE(sameResult(x, c.want, &where)) << "case " << ci << " " << where;
  }
  // Identities of orders 3..6 through every closed form but the float
  // contiguous ones: exact, +0 off the diagonal (double contiguous 4: -0 at odd i+j).
  for (int n = 3; n <= 6; ++n)
    for (int how = 0; how < kForms; ++how) {
      const bool contig = how == 0 || how == 3 || how == 5;
      if (f32 && contig && !(how == 3 && n == 3)) continue;
      std::vector<T> id = diagM<T>(std::vector<T>(n, T(1)));
      auto [st, x] = invertDense(id, n, how);
      ASSERT_EQ(st, OK);
      for (int k = 0; k < n * n; ++k) {
        const bool diag = k / n == k % n, odd = (k / n + k % n) % 2;
        const T want = diag ? T(1) : (!f32 && contig && n == 4 && odd) ? -T(0) : T(0);
        EXPECT_TRUE(vt::sameBits(x[k], want)) << "n=" << n << " how=" << how << " k=" << k;
      }
      // A NaN anywhere: accepted, every result NaN.
      id[n + 2] = nan;
      auto [st2, y] = invertDense(id, n, how);
      EXPECT_EQ(st2, OK);
      for (T v : y) EXPECT_TRUE(std::isnan(v)) << "n=" << n << " how=" << how;
    }
  // Order 7 in every form: two equal rows are singular; a NaN determinant
  // passes and makes every result NaN.
  std::vector<T> id7 = diagM<T>(std::vector<T>(7, T(1)));
  for (int how = 0; how < kForms; ++how) {
    std::vector<T> eq = id7;
    for (int c = 0; c < 7; ++c) eq[7 + c] = eq[c] = T(c + 1);
    EXPECT_EQ(invertDense(eq, 7, how), singularWith(std::vector<T>(49, U))) << how;
    std::vector<T> nan7 = id7;
    nan7[48] = nan;
    auto [stn, xn] = invertDense(nan7, 7, how);
    EXPECT_EQ(stn, OK) << how;
    for (T v : xn) EXPECT_TRUE(std::isnan(v)) << how;
  }
}


// 2^k * I and 2^k * R (R well conditioned), orders 3..6, every form and the
// float 4x4 pairs, at every k with finite entries: where the inverse is a
// normal number and the determinant clears every tolerance, Ok, finite, and a
// small residual; elsewhere Singular or the same quality.
TYPED_TEST(InvertTest, EveryScaleWithANormalInverse) {
  using T = TypeParam;
  using L = std::numeric_limits<T>;
  std::mt19937 g(123);
  for (int n = 3; n <= 6; ++n) {
    std::vector<double> R(n * n), Rinv(n * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        R[i * n + j] = double(vt::uniform<T>(g, -1, 1) + T(i == (j + 1) % n ? n : 0));
    std::vector<int> piv(n);
    Rinv = R;
    ASSERT_EQ(LAPACKE_dgetrf(LAPACK_ROW_MAJOR, n, n, Rinv.data(), n, piv.data()), 0);
    ASSERT_EQ(LAPACKE_dgetri(LAPACK_ROW_MAJOR, n, Rinv.data(), n, piv.data()), 0);
    long double detR = 1;  // |det R| from the LU factors
    {
      std::vector<double> lu = R;
      LAPACKE_dgetrf(LAPACK_ROW_MAJOR, n, n, lu.data(), n, piv.data());
      for (int i = 0; i < n; ++i) detR *= std::fabs(lu[i * n + i]);
    }
    const bool f32 = sizeof(T) == 4;
    const long double tolMax = 4.0L * n * n * n * L::min();
    for (int form = 0; form < kForms + (f32 && n == 4 ? 1 : 0); ++form) {
      const bool pair = form == kForms;  // two aligned dense 4x4 floats
      vt::Shape s;
      s.rows = s.cols = n;
      s.count = pair ? 2 : 1;
      s.layout = (form == 2 || form == 4) ? Layout::P : (form == 5 || form == 7) ? Layout::L : Layout::S;
      s.elemGap = (form == 1 || form == 6 || form == 7) ? 1 : 0;
      if (pair) s.align = 0;
      vt::Operand<T> src(s), dst(s);
      std::vector<T> buf(n * n + n);
      for (int kind = 0; kind < 2; ++kind)
        for (int k = L::min_exponent - 1; k <= L::max_exponent - 4; ++k) {
          std::vector<T> a(n * n);
          for (int i = 0; i < n * n; ++i) a[i] = kind ? T(std::ldexp(R[i], k)) : T(i % (n + 1) == 0 ? std::ldexp(1.0L, k) : 0);
          src.fill([&](int, int r, int c) { return a[r * n + c]; });
          dst.fill([](int, int, int) { return T(-7); });
          const VlkStatusCode st = form <= 2 ? callSingle(src, dst, n, buf.data())
                                             : callArray(src, dst, n, buf.data(), s.count);
          // The inverse 2^-k R^-1 (or 2^-k I): every nonzero element normal?
          bool normalInverse = true;
          for (int i = 0; i < n * n; ++i) {
            const long double v = std::fabs(kind ? std::ldexp((long double)Rinv[i], -k) : (i % (n + 1) == 0 ? std::ldexp(1.0L, -k) : 0));
            if (v != 0 && (v < 4.0L * L::min() || v > L::max() / 4)) normalInverse = false;
          }
          const long double det = std::ldexp(kind ? detR : 1.0L, n * k);
          const bool mustInvert = normalInverse && det > 4096 * tolMax;
          const std::string what = "n=" + std::to_string(n) + " form=" + std::to_string(form) +
                                   (kind ? " 2^k R" : " 2^k I") + " k=" + std::to_string(k);
          if (st == vlkStatusSingular) {
            ASSERT_FALSE(mustInvert) << what;
            continue;
          }
          ASSERT_EQ(st, vlkStatusOk) << what;
          if (!normalInverse) continue;
          for (int m = 0; m < s.count; ++m) {
            const std::vector<T> x = dst.dense(m);
            for (T v : x) ASSERT_TRUE(std::isfinite(v)) << what;
            ASSERT_LT(residualRatio(a, x, n), 30.0) << what;
          }
        }
    }
  }
}

// Every layout makes the determinant test tol >= |det| at orders 7+: these
// diagonal matrices pass every pivot test but not that one.
TYPED_TEST(InvertTest, SameVerdictInEveryLayout) {
  using T = TypeParam;
  const std::vector<int> exps = sizeof(T) == 4 ? std::vector<int>{-20, -25} : std::vector<int>{-150, -180};
  for (int e : exps)
    for (int how = 0; how < kForms; ++how) {
      auto [st, x] = invertDense(diagM<T>(std::vector<T>(7, std::ldexp(T(1), e))), 7, how);
      EXPECT_EQ(st, vlkStatusSingular) << "2^" << e << " how=" << how;
      EXPECT_EQ(x, std::vector<T>(49, T(-7))) << "2^" << e << " how=" << how;
    }
}

// Orders 2 and 7+: a minor eliminated to its end keeps its value and one
// whose pivot fails is 0, so matrices with exact inverses invert exactly.
TYPED_TEST(InvertTest, GeneralPathExactInverses) {
  using T = TypeParam;
  std::mt19937 g(77);
  const T vals[] = {1, -1, 2, -2, T(0.5), T(-0.5)};
  for (int n : {2, 7, 8, 9, 10, 11, 12})
    for (int trial = 0; trial < 4; ++trial) {
      // trial 0: identity; 1: a permutation of ones; 2, 3: signed permutations of +-1, +-2, +-1/2.
      std::vector<int> perm(n);
      for (int i = 0; i < n; ++i) perm[i] = i;
      if (trial) std::shuffle(perm.begin(), perm.end(), g);
      std::vector<T> a(n * n, T(0)), want(n * n, T(0));
      for (int i = 0; i < n; ++i) {
        const T v = trial < 2 ? T(1) : vals[g() % 6];
        a[i * n + perm[i]] = v;
        want[perm[i] * n + i] = T(1) / v;
      }
      for (int how = 0; how < kForms; ++how) {
        auto [st, x] = invertDense(a, n, how);
        ASSERT_EQ(st, vlkStatusOk) << "n=" << n << " trial=" << trial << " how=" << how;
        EXPECT_EQ(x, want) << "n=" << n << " trial=" << trial << " how=" << how;  // -0 == 0
      }
    }
  // A minor whose last element is below the tolerance keeps that value: the
  // inverse of diag(1, .., big, tiny) is exact.
  const int e = sizeof(T) == 4 ? 117 : 1013;
  std::vector<T> d(7, T(1)), inv(7, T(1));
  d[5] = std::ldexp(T(1), sizeof(T) == 4 ? 20 : 600), d[6] = std::ldexp(T(1), -e);
  for (int i = 0; i < 7; ++i) inv[i] = T(1) / d[i];
  for (int how = 0; how < kForms; ++how) {
    auto [st, x] = invertDense(diagM(d), 7, how);
    ASSERT_EQ(st, vlkStatusOk) << how;
    EXPECT_EQ(x, diagM(inv)) << how;
  }
}

TEST(InvertFloatContig, RefinedReciprocalCases) {
  const float U = -7.0f, mn = std::numeric_limits<float>::min();
  // Identity: every diagonal element is the refined reciprocal of 1.
  for (int n = 3; n <= 4; ++n) {
    auto [st, x] = invertDense(diagM<float>(std::vector<float>(n, 1.0f)), n, 0);
    ASSERT_EQ(st, vlkStatusOk);
    const float e = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(1.0f)));
    const float r = n == 3 ? (e + e) - ((1.0f * e) * e) : recipRef(1.0f);
    for (int k = 0; k < n * n; ++k) EXPECT_TRUE(vt::sameBits(x[k], k / n == k % n ? r : 0.0f)) << n << " " << k;
  }
  // Tolerances 2n^3 * 2^-126, strict: |det| equal to it passes.
  EXPECT_EQ(invertDense(diagM<float>({54 * mn, 1, 1}), 3, 0).first, vlkStatusOk);
  EXPECT_EQ(invertDense(diagM<float>({std::nextafter(54 * mn, 0.0f), 1, 1}), 3, 0).first, vlkStatusSingular);
  EXPECT_EQ(invertDense(diagM<float>({128 * mn, 1, 1, 1}), 4, 0).first, vlkStatusOk);
  EXPECT_EQ(invertDense(diagM<float>({std::nextafter(128 * mn, 0.0f), 1, 1, 1}), 4, 0).first, vlkStatusSingular);
  EXPECT_EQ(invertDense(std::vector<float>(16, 0.0f), 4, 0).second, std::vector<float>(16, U));
  // A tiny or huge determinant whose refined reciprocal is infinite or zero:
  // the quotient takes its place, so the result stays finite and nonzero.
  for (float t : {std::ldexp(1.0f, -65), std::ldexp(1.0f, 127), 250 * mn}) {
    for (int n = 3; n <= 6; ++n) {
      if (t == 250 * mn && n < 5) continue;
      std::vector<float> d(n, 1.0f);
      d[0] = t == 250 * mn ? float(2 * n * n * n) * mn : t;  // the pivot tolerance itself
      auto [st, x] = invertDense(diagM<float>(d), n, 0);
      ASSERT_EQ(st, vlkStatusOk) << "n=" << n << " t=" << t;
      EXPECT_NEAR(x[0] * d[0], 1.0f, 1e-6f) << "n=" << n << " t=" << t;
      EXPECT_NEAR(x[n + 1], 1.0f, 1e-3f);
    }
  }
  // Orders 5 and 6 store nothing of a matrix that fails any of its tests:
  // a pivot below the tolerance, the determinant of the 4x4 block (order 5,
  // row 0 = (2, 0, 0, -2, 2): pivot column 3; order 6: rows 4 and 5 equal),
  // the second pivot (order 6, row 0 = (2, -2, 0, 0, 0, 2): first pivot
  // column 5, then nothing left in row 1).
  std::vector<std::vector<float>> fail5 = {diagM<float>({std::nextafter(250 * mn, 0.0f), 1, 1, 1, 1}),
                                           std::vector<float>(25, 0.0f)};
  fail5[1][0] = 2, fail5[1][3] = -2, fail5[1][4] = 2;
  std::vector<std::vector<float>> fail6 = {diagM<float>({std::nextafter(432 * mn, 0.0f), 1, 1, 1, 1, 1}),
                                           std::vector<float>(36, 0.0f), diagM<float>({1, 1, 1, 1, 1, 1})};
  fail6[1][0] = 2, fail6[1][1] = -2, fail6[1][5] = 2;
  fail6[2][35] = 0, fail6[2][34] = 1;
  for (int how : {0, 3, 5}) {
    for (const auto& a : fail5) EXPECT_EQ(invertDense(a, 5, how), singularWith(std::vector<float>(25, U)));
    for (const auto& a : fail6) EXPECT_EQ(invertDense(a, 6, how), singularWith(std::vector<float>(36, U)));
    // In place: the source stays as it was.
    for (const auto& a : fail6) EXPECT_EQ(invertDense(a, 6, how, U, true), singularWith(a));
  }
  // Orders 5 and 6 in place, for every pivot column: the result of separate memory.
  std::mt19937 g(3);
  for (int n : {5, 6})
    for (int c = 0; c < n; ++c) {
      std::vector<float> a(n * n);
      for (float& v : a) v = vt::uniform<float>(g, -1, 1);
      a[c] = 9;
      for (int i = 1; i < n; ++i) a[i * (n + 1)] += 4;
      a[n + (c + 1) % n] = 8;  // second pivot of order 6 away from column 1
      EXPECT_EQ(invertDense(a, n, 0).second, invertDense(a, n, 0, -7.0f, true).second) << n << " pivot column " << c;
    }
}

// Serial runs stop at the first singular matrix; the pair path leaves both
// of a failing pair unwritten.
TYPED_TEST(InvertTest, SerialRunStopsAtFirstSingular) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(9);
  for (int n : {1, 2, 3, 4, 5, 6, 7})
    for (const vt::Shape& s : shapes(n, 4, 70)) {
      vt::Shape ds = s;
      ds.seed += 100;
      vt::Operand<T> a(s), x(ds);
      fillRegular(a, g);
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) a.set(1, r, c, T(0));
      x.fill([](int, int, int) { return T(-7); });
      vt::WorkBuffer<T> buf(n);
      ASSERT_EQ(callArray(a, x, n, buf.data(), 4), vlkStatusSingular) << s.str();
      const bool contig = s.layout != Layout::P && s.elemGap == 0;
      const bool pair = sizeof(T) == 4 && n == 4 && s.layout == Layout::S && contig && s.rowGap == 0 &&
                        s.objGap == 0;
      for (int m = 0; m < 4; ++m) {
        const std::vector<T> d = x.dense(m);
        const bool untouched = std::all_of(d.begin(), d.end(), [](T v) { return v == T(-7); });
        EXPECT_EQ(untouched, m >= 1 || pair) << s.str() << " m=" << m;
      }
      EXPECT_TRUE(x.canariesIntact());
    }
}

// Above the threshold every chunk runs to its own first singular matrix; the
// status is singular whenever any chunk failed. Serial results = parallel.
TYPED_TEST(InvertTest, ParallelChunksAndThresholds) {
  using T = TypeParam;
  std::mt19937 g(17);
  for (auto [n, count] : {std::pair{2, 1400}, std::pair{4, 454}, std::pair{7, 260}, std::pair{3, 700}})
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (int gap : {0, 1}) {
        if (l == Layout::P && gap) continue;
        vt::Shape s;
        s.layout = l;
        s.rows = s.cols = n;
        s.count = count;
        s.elemGap = gap;
        s.align = 0;
        vt::Operand<T> a(s), ref(s);
        fillRegular(a, g);
        std::vector<T> buf(n * n + n);
        this->threads(1);
        ASSERT_EQ(callArray(a, ref, n, buf.data(), count), vlkStatusOk);
        const int bad[] = {count / 2, count / 2 + 3};
        for (int m : bad)
          for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) a.set(m, r, c, T(0));
        for (int threads : {2, 3}) {
          this->threads(threads);
          vt::Operand<T> x(s);
          x.fill([](int, int, int) { return T(-7); });
          const std::vector<T> bufBefore = buf;
          const long long q = vt::queriesDuring(
              [&] { EXPECT_EQ(callArray(a, x, n, buf.data(), count), vlkStatusSingular) << s.str(); });
          EXPECT_EQ(q, 1);
          EXPECT_TRUE(buf == bufBefore) << "caller buffer untouched";
          int team = 1;
#pragma omp parallel num_threads(threads)
          {
#pragma omp master
            team = omp_get_num_threads();
          }
          const bool pair = sizeof(T) == 4 && n == 4 && l == Layout::S && gap == 0;
          const int q0 = count / team, r0 = count % team;
          for (int t = 0, start = 0; t < team; ++t) {
            const int len = q0 + (t < r0 ? 1 : 0);
            int stop = len;  // first position of the chunk left unwritten
            for (int m : bad)
              if (m >= start && m < start + len) stop = std::min(stop, m - start);
            if (pair && stop < len) stop -= stop % 2;
            for (int i = 0; i < len; ++i) {
              const int m = start + i;
              const std::vector<T> d = x.dense(m), want = ref.dense(m);
              if (i < stop) {
                for (int k = 0; k < n * n; ++k) ASSERT_TRUE(vt::sameBits(d[k], want[k])) << s.str() << " m=" << m;
              } else {
                ASSERT_TRUE(std::all_of(d.begin(), d.end(), [](T v) { return v == T(-7); })) << s.str() << " m=" << m;
              }
            }
            start += len;
          }
          EXPECT_TRUE(x.canariesIntact());
        }
      }
}

TYPED_TEST(InvertTest, RoadByWorkMeasure) {
  using T = TypeParam;
  this->threads(4);
  struct Case {
    Layout l;
    int gap, n, count;
    bool parallel;
  };
  const bool f32 = sizeof(T) == 4;
  const std::vector<Case> cases = {
      {Layout::S, 0, 2, 900, !f32 ? true : false}, {Layout::S, 0, 2, 901, true},
      {Layout::S, 1, 2, 625, false},               {Layout::S, 1, 2, 626, true},
      {Layout::L, 0, 2, 625, false},               {Layout::L, 0, 2, 626, true},
      {Layout::P, 0, 2, 625, false},               {Layout::P, 0, 2, 626, true},
      {Layout::S, 0, 1, 5000, false},
  };
  for (const Case& c : cases) {
    vt::Shape s;
    s.layout = c.l;
    s.rows = s.cols = c.n;
    s.count = c.count;
    s.elemGap = c.gap;
    vt::Operand<T> a(s), x(s);
    a.fill([](int, int r, int q) { return T(r == q ? 2 : 0); });
    std::vector<T> buf(c.n * c.n + c.n);
    const long long q =
        vt::queriesDuring([&] { EXPECT_EQ(callArray(a, x, c.n, buf.data(), c.count), vlkStatusOk); });
    EXPECT_EQ(q, c.parallel ? 1 : 0) << s.str();
  }
}

enum Bad { kSrc, kDst, kBuf, kCount, kOrder, kSObj, kSRow, kSEl, kDObj, kDRow, kDEl, kSOff, kDOff };

TYPED_TEST(InvertTest, ChecksInOrderAndWriteNothing) {
  using T = TypeParam;
  T a[16] = {}, d[16];
  for (int i = 0; i < 4; ++i) a[i * 5] = T(1);
  std::fill(d, d + 16, T(5));
  T* pa[16];
  T* pd[16];
  for (int i = 0; i < 16; ++i) pa[i] = a + i, pd[i] = d + i;
  T buf[20];
  const int es = int(sizeof(T));
  using vt::has;
  auto call = [&](const std::vector<int>& b, int lay) {  // 0 m, 1 m_P, 2 ma, 3 ma_L, 4 ma_P
    const int order = has(b, kOrder) ? 0 : 4, count = has(b, kCount) ? 0 : 1;
    T* bb = has(b, kBuf) ? nullptr : buf;
    auto st = [&](int which, int good, int k) { return has(b, which) ? vt::badStride<T>(k) : good; };
    auto off = [&](int which, int k) { return has(b, which) ? vt::badOffset<T>(k) : 0; };
    const T* s = has(b, kSrc) ? nullptr : a;
    T* dd = has(b, kDst) ? nullptr : d;
    const T** ps = has(b, kSrc) ? nullptr : const_cast<const T**>(pa);
    T** pdd = has(b, kDst) ? nullptr : pd;
    const int so = st(kSObj, 16 * es, 0), sr = st(kSRow, 4 * es, 1), se = st(kSEl, es, 2);
    const int dob = st(kDObj, 16 * es, 3), dr = st(kDRow, 4 * es, 0), de = st(kDEl, es, 1);
    const int sof = off(kSOff, 0), dof = off(kDOff, 1);
    VlkStatusCode r;
    if constexpr (sizeof(T) == 4) {
      if (lay == 0) r = vlkmInvert_m_32f(s, sr, se, bb, dd, dr, de, order);
      else if (lay == 1) r = vlkmInvert_m_32f_P(ps, sof, bb, pdd, dof, order);
      else if (lay == 2) r = vlkmInvert_ma_32f(s, so, sr, se, bb, dd, dob, dr, de, order, count);
      else if (lay == 3) r = vlkmInvert_ma_32f_L(ps, sof, sr, se, bb, pdd, dof, dr, de, order, count);
      else r = vlkmInvert_ma_32f_P(ps, sof, so, bb, pdd, dof, dob, order, count);
    } else {
      if (lay == 0) r = vlkmInvert_m_64f(s, sr, se, bb, dd, dr, de, order);
      else if (lay == 1) r = vlkmInvert_m_64f_P(ps, sof, bb, pdd, dof, order);
      else if (lay == 2) r = vlkmInvert_ma_64f(s, so, sr, se, bb, dd, dob, dr, de, order, count);
      else if (lay == 3) r = vlkmInvert_ma_64f_L(ps, sof, sr, se, bb, pdd, dof, dr, de, order, count);
      else r = vlkmInvert_ma_64f_P(ps, sof, so, bb, pdd, dof, dob, order, count);
    }
    EXPECT_TRUE(std::all_of(d, d + 16, [](T v) { return v == T(5); }));
    return r;
  };
  const VlkStatusCode N = vlkStatusNullPointer, C = vlkStatusBadCount, Z = vlkStatusBadSize, S = vlkStatusBadStride,
                      O = vlkStatusBadPtrOffset;
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kOrder, Z}, {kSRow, S}, {kSEl, S}, {kDRow, S}, {kDEl, S}},
                  [&](auto b) { return call(b, 0); }, "m");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kOrder, Z}, {kSOff, O}, {kDOff, O}},
                  [&](auto b) { return call(b, 1); }, "m_P");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kSObj, S}, {kSRow, S}, {kSEl, S},
                   {kDObj, S}, {kDRow, S}, {kDEl, S}},
                  [&](auto b) { return call(b, 2); }, "ma");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kSRow, S}, {kSEl, S}, {kDRow, S},
                   {kDEl, S}, {kSOff, O}, {kDOff, O}},
                  [&](auto b) { return call(b, 3); }, "ma_L");
  vt::expectOrder({{kSrc, N}, {kDst, N}, {kBuf, N}, {kCount, C}, {kOrder, Z}, {kSObj, S}, {kDObj, S}, {kSOff, O},
                   {kDOff, O}},
                  [&](auto b) { return call(b, 4); }, "ma_P");
}

}  // namespace
