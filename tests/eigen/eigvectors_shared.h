// Cases shared by the eigenvector families: forwarders callM .. callMAP to
// the family's exports, one call of each form, the
// single-matrix outcome, order 1, scratch use and in-place calls, the
// not-converged path and the argument checks. Included inside the
// anonymous namespace of a test,
// with VLKM_EIG_SUITE naming the typed suite and kLeftFamily the orientation.
#pragma once

#define VLKM_EIG_FORWARD(T, S, F)                                                                                   \
  VlkStatusCode callM(const T* a, int ar, int ae, T* d, int dr, int de, T* re, T* im, int n, T* b) {              \
    return vlkmEigenValuesVectors##F##_m_##S(a, ar, ae, d, dr, de, re, im, n, b);                                 \
  }                                                                                                                \
  VlkStatusCode callMP(const T** a, int ao, T** d, int dO, T* re, T* im, int n, T* b) {                          \
    return vlkmEigenValuesVectors##F##_m_##S##_P(a, ao, d, dO, re, im, n, b);                                     \
  }                                                                                                                \
  VlkStatusCode callMA(const T* a, int ao, int ar, int ae, T* d, int dO, int dr, int de, T* re, T* im, int n,     \
                       int c, T* b) {                                                                              \
    return vlkmEigenValuesVectors##F##_ma_##S(a, ao, ar, ae, d, dO, dr, de, re, im, n, c, b);                     \
  }                                                                                                                \
  VlkStatusCode callMAL(const T** a, int ao, int ar, int ae, T** d, int dO, int dr, int de, T* re, T* im, int n,  \
                        int c, T* b) {                                                                             \
    return vlkmEigenValuesVectors##F##_ma_##S##_L(a, ao, ar, ae, d, dO, dr, de, re, im, n, c, b);                 \
  }                                                                                                                \
  VlkStatusCode callMAP(const T** a, int ao, int aO, T** d, int dO, int dOb, T* re, T* im, int n, int c, T* b) {  \
    return vlkmEigenValuesVectors##F##_ma_##S##_P(a, ao, aO, d, dO, dOb, re, im, n, c, b);                        \
  }
#define VLKM_EIG_FORWARD_OF(T, S, F) VLKM_EIG_FORWARD(T, S, F)
VLKM_EIG_FORWARD_OF(float, 32f, VLKM_EIG_SUITE)
VLKM_EIG_FORWARD_OF(double, 64f, VLKM_EIG_SUITE)
#undef VLKM_EIG_FORWARD_OF
#undef VLKM_EIG_FORWARD

template <class T>
int bufElems(int n) {
  return n * (3 * n + 5);
}

// One call of form f on operands laid out for it.
template <class T>
VlkStatusCode run(MatForm f, const vt::Operand<T>& a, const vt::Operand<T>& d, T* re, T* im, T* buf) {
  const int n = a.shape().rows, c = a.shape().count;
  switch (f) {
    case MatForm::M:
      return callM(a.p(), a.rowStride(), a.elemStride(), d.p(), d.rowStride(), d.elemStride(), re, im, n, buf);
    case MatForm::MP:
      return callMP(a.cpp(), a.ptrOffset(), d.pp(), d.ptrOffset(), re, im, n, buf);
    case MatForm::MA:
      return callMA(a.p(), a.objStride(), a.rowStride(), a.elemStride(), d.p(), d.objStride(), d.rowStride(),
                    d.elemStride(), re, im, n, c, buf);
    case MatForm::MAL:
      return callMAL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), d.pp(), d.ptrOffset(), d.rowStride(),
                     d.elemStride(), re, im, n, c, buf);
    default:
      return callMAP(a.cpp(), a.ptrOffset(), a.objStride(), d.pp(), d.ptrOffset(), d.objStride(), re, im, n, c, buf);
  }
}

template <class T>
using Mat = vt::Mat<T>;

// Outcome of one matrix through the plain single-matrix call.
template <class T>
struct Out {
  VlkStatusCode st;
  std::vector<T> re, im;
  Mat<T> v;
};
template <class T>
Out<T> single(const Mat<T>& a) {
  const int n = int(a.size());
  vt::Shape s;
  s.rows = s.cols = n;
  vt::Operand<T> src(s), dst(s);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) src.set(0, r, c, a[r][c]), dst.set(0, r, c, T(0));
  vt::Plain<T> re(n), im(n), buf(bufElems<T>(n));
  Out<T> o;
  o.st = run(MatForm::M, src, dst, re.data(), im.data(), buf.data());
  for (int j = 0; j < n; ++j) o.re.push_back(re.get(j)), o.im.push_back(im.get(j));
  o.v = vt::denseOf(dst, 0);
  return o;
}

template <class T>
class VLKM_EIG_SUITE : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(VLKM_EIG_SUITE, Types);

// Order 1: destination 1, the source bits as the value, +0, scratch untouched.
TYPED_TEST(VLKM_EIG_SUITE, OrderOne) {
  using T = TypeParam;
  for (T x : {T(-0.0), std::numeric_limits<T>::quiet_NaN(), T(3.5)})
    for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP}) {
      const int count = vt::single(f) ? 1 : 3;
      vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), 1, count, 1, false));
      vt::Operand<T> dst(vt::squareShape(vt::layoutOf(f), 1, count, 1, true));
      src.fill([&](int, int, int) { return x; });
      vt::Plain<T> re(count), im(count), buf(8);
      for (int e = 0; e < 8; ++e) buf.set(e, T(e + 11));
      ASSERT_EQ(run(f, src, dst, re.data(), im.data(), buf.data()), vlkStatusOk);
      for (int m = 0; m < count; ++m) {
        EXPECT_TRUE(vt::sameBits(re.get(m), x));
        EXPECT_TRUE(vt::sameBits(im.get(m), T(0)));
        EXPECT_EQ(dst.get(m, 0, 0), T(1));
      }
      for (int e = 0; e < 8; ++e) EXPECT_EQ(buf.get(e), T(e + 11));
    }
}

// Scratch: nothing at or after element 2n^2 + 3n is touched; the source may
// be the destination.
TYPED_TEST(VLKM_EIG_SUITE, ScratchAndInPlace) {
  using T = TypeParam;
  std::mt19937 g(3);
  for (int n : {2, 3, 5, 8}) {
    Mat<T> a(n, std::vector<T>(n));
    for (auto& row : a)
      for (T& x : row) x = vt::uniform<T>(g);
    const Out<T> ref = single(a);
    vt::Shape s;
    s.rows = s.cols = n;
    vt::Operand<T> m(s);
    m.fill([&](int, int r, int c) { return a[r][c]; });
    vt::Plain<T> re(n), im(n), buf(bufElems<T>(n));
    for (int e = 0; e < bufElems<T>(n); ++e) buf.set(e, T(-7));
    ASSERT_EQ(run(MatForm::M, m, m, re.data(), im.data(), buf.data()), vlkStatusOk);
    for (int e = 2 * n * n + 3 * n; e < bufElems<T>(n); ++e) EXPECT_EQ(buf.get(e), T(-7)) << n << " " << e;
    for (int r = 0; r < n; ++r)
      for (int j = 0; j < n; ++j) EXPECT_TRUE(vt::sameBits(m.get(0, r, j), ref.v[r][j])) << n;
  }
}

// A matrix that never converges (NaN entries): values only of the blocks
// that split off, destination untouched; in an array the earlier matrices are
// complete and the later ones untouched.
TYPED_TEST(VLKM_EIG_SUITE, NotConverged) {
  using T = TypeParam;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const int n = 4;
  const Mat<T> good = {{1, 2, 0, 1}, {0, 3, 1, 0}, {2, 0, 1, 1}, {1, 1, 0, 2}};
  Mat<T> bad(n, std::vector<T>(n, nan));
  const Out<T> refGood = single(good);
  for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP}) {
    const int count = vt::single(f) ? 1 : 3;
    const int failing = vt::single(f) ? 0 : 1;
    vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, 2, false));
    vt::Operand<T> dst(vt::squareShape(vt::layoutOf(f), n, count, 2, true));
    src.fill([&](int m, int r, int c) { return m == failing ? bad[r][c] : good[r][c]; });
    dst.fill([](int, int, int) { return T(9); });
    vt::Plain<T> re(n * count), im(n * count), buf(bufElems<T>(n));
    for (int e = 0; e < n * count; ++e) re.set(e, T(8)), im.set(e, T(8));
    EXPECT_EQ(run(f, src, dst, re.data(), im.data(), buf.data()), vlkStatusNotConverged) << vt::name(f);
    for (int m = 0; m < count; ++m)
      for (int j = 0; j < n; ++j) {
        if (m < failing) {
          EXPECT_TRUE(vt::sameBits(re.get(m * n + j), refGood.re[j]));
          for (int r = 0; r < n; ++r) EXPECT_TRUE(vt::sameBits(dst.get(m, r, j), refGood.v[r][j]));
        } else {
          EXPECT_EQ(re.get(m * n + j), T(8)) << vt::name(f) << " " << m;
          EXPECT_EQ(im.get(m * n + j), T(8));
          for (int r = 0; r < n; ++r) EXPECT_EQ(dst.get(m, r, j), T(9));
        }
      }
    EXPECT_TRUE(src.canariesIntact() && dst.canariesIntact());
  }
}

// Check order of every form: a failed check writes nothing.
TYPED_TEST(VLKM_EIG_SUITE, Checks) {
  using T = TypeParam;
  const int n = 2;
  T src[4] = {1, 2, 3, 4}, dst[4] = {0, 0, 0, 0}, re[2], im[2], buf[32];
  const T* sp[4] = {src, src + 1, src + 2, src + 3};
  T* dp[4] = {dst, dst + 1, dst + 2, dst + 3};
  const T* sl[1] = {src};
  T* dl[1] = {dst};
  const int es = int(sizeof(T));
  enum { NS, NB, NR, NI, ND, O, C, S1, S2, S3, S4, S5, S6, F1, F2 };
  using vt::Step;
  auto bs = [](const std::vector<int>& b, int id, int good, int k) {
    return vt::has(b, id) ? vt::badStride<T>(k) : good;
  };
  auto bo = [](const std::vector<int>& b, int id, int k) { return vt::has(b, id) ? vt::badOffset<T>(k) : 0; };
  auto ptr = [](const std::vector<int>& b, int id, auto p) { return vt::has(b, id) ? decltype(p)(nullptr) : p; };
  auto unchanged = [&] { return dst[0] == T(0) && dst[3] == T(0); };
  const std::vector<Step> common = {{NS, vlkStatusNullPointer}, {NB, vlkStatusNullPointer},
                                    {NR, vlkStatusNullPointer}, {NI, vlkStatusNullPointer},
                                    {ND, vlkStatusNullPointer}, {O, vlkStatusBadSize}};
  auto order = [&](std::vector<Step> extra, bool array) {
    std::vector<Step> v = common;
    if (array) v.push_back({C, vlkStatusBadCount});
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
  };
  auto nn = [&](const std::vector<int>& b) { return vt::has(b, O) ? 0 : n; };
  auto cc = [&](const std::vector<int>& b) { return vt::has(b, C) ? 0 : 1; };
  vt::expectOrder(order({{S1, vlkStatusBadStride}, {S2, vlkStatusBadStride}, {S3, vlkStatusBadStride},
                         {S4, vlkStatusBadStride}}, false),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callM(ptr(b, NS, (const T*)src), bs(b, S1, 2 * es, 0),
                                                   bs(b, S2, es, 1), ptr(b, ND, (T*)dst), bs(b, S3, 2 * es, 2),
                                                   bs(b, S4, es, 3), ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b),
                                                   ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "m");
  vt::expectOrder(order({{F1, vlkStatusBadPtrOffset}, {F2, vlkStatusBadPtrOffset}}, false),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callMP(ptr(b, NS, (const T**)sp), bo(b, F1, 0), ptr(b, ND, (T**)dp),
                                                    bo(b, F2, 1), ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b),
                                                    ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "m_P");
  vt::expectOrder(order({{S1, vlkStatusBadStride}, {S2, vlkStatusBadStride}, {S3, vlkStatusBadStride},
                         {S4, vlkStatusBadStride}, {S5, vlkStatusBadStride}, {S6, vlkStatusBadStride}}, true),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callMA(
                        ptr(b, NS, (const T*)src), bs(b, S1, 4 * es, 0), bs(b, S2, 2 * es, 1), bs(b, S3, es, 2),
                        ptr(b, ND, (T*)dst), bs(b, S4, 4 * es, 3), bs(b, S5, 2 * es, 0), bs(b, S6, es, 1),
                        ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b), cc(b), ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "ma");
  vt::expectOrder(order({{F1, vlkStatusBadPtrOffset}, {S1, vlkStatusBadStride}, {S2, vlkStatusBadStride},
                         {F2, vlkStatusBadPtrOffset}, {S3, vlkStatusBadStride}, {S4, vlkStatusBadStride}}, true),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callMAL(
                        ptr(b, NS, (const T**)sl), bo(b, F1, 0), bs(b, S1, 2 * es, 1), bs(b, S2, es, 2),
                        ptr(b, ND, (T**)dl), bo(b, F2, 1), bs(b, S3, 2 * es, 3), bs(b, S4, es, 0),
                        ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b), cc(b), ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "ma_L");
  vt::expectOrder(order({{F1, vlkStatusBadPtrOffset}, {S1, vlkStatusBadStride}, {F2, vlkStatusBadPtrOffset},
                         {S2, vlkStatusBadStride}}, true),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callMAP(ptr(b, NS, (const T**)sp), bo(b, F1, 0), bs(b, S1, es, 1),
                                                     ptr(b, ND, (T**)dp), bo(b, F2, 1), bs(b, S2, es, 2),
                                                     ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b), cc(b),
                                                     ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "ma_P");
}

// Largest residual of the family's eigen-equation over all columns (left:
// A u = lambda u, a pair A (x - iy) = lambda (x - iy); right: A^T v = lambda
// v, a pair A^T (x + iy) = lambda (x + iy)), relative to the matrix size, in
// long double; plus the largest deviation from unit length.
template <class T>
void expectEigen(const Mat<T>& a, const std::vector<T>& re, const std::vector<T>& im, const Mat<T>& v,
                 long double tol, const std::string& what) {
  const int n = int(a.size());
  long double norm = 0;
  for (auto& row : a)
    for (T x : row) norm += std::fabs((long double)x);
  norm = std::max(norm, 1.0L);
  for (int j = 0; j < n;) {
    const bool pair = !(std::fabs(im[j]) < std::numeric_limits<T>::min() / 2);
    if (!pair) {
      long double res = 0, len = 0;
      for (int c = 0; c < n; ++c) {
        long double s = 0;
        for (int r = 0; r < n; ++r) s += (long double)(kLeftFamily ? a[c][r] : a[r][c]) * v[r][j];
        res = std::max(res, std::fabs(s - (long double)re[j] * v[c][j]));
        len += (long double)v[c][j] * v[c][j];
      }
      EXPECT_LE(res, tol * norm) << what << " real column " << j;
      EXPECT_NEAR(double(len), 1.0, double(tol) * 10) << what << " column " << j;
      j += 1;
      continue;
    }
    ASSERT_LT(j + 1, n) << what;
    EXPECT_GT(im[j], T(0)) << what;
    EXPECT_EQ(im[j + 1], -im[j]) << what;
    EXPECT_EQ(re[j + 1], re[j]) << what;
    long double res = 0, len = 0, best = 0, smallestY = 1;
    for (int c = 0; c < n; ++c) {
      long double sx = 0, sy = 0;
      for (int r = 0; r < n; ++r) {
        const long double arc = kLeftFamily ? a[c][r] : a[r][c];
        sx += arc * v[r][j], sy += arc * v[r][j + 1];
      }
      const long double x = v[c][j], y = v[c][j + 1];
      const long double sg = kLeftFamily ? -1 : 1;
      res = std::max(res, std::fabs(sx - (re[j] * x - sg * im[j] * y)));
      res = std::max(res, std::fabs(sy - (re[j] * y + sg * im[j] * x)));
      len += x * x + y * y;
      best = std::max(best, x * x + y * y);
    }
    // The pair is turned so that a component of largest modulus (up to
    // rounding of near ties) is real.
    for (int c = 0; c < n; ++c) {
      const long double x = v[c][j], y = v[c][j + 1];
      if (x * x + y * y >= best * (1 - 64 * std::numeric_limits<T>::epsilon()))
        smallestY = std::min(smallestY, std::fabs(y));
    }
    EXPECT_LE(res, tol * norm) << what << " pair " << j;
    EXPECT_NEAR(double(len), 1.0, double(tol) * 10) << what << " pair " << j;
    EXPECT_LE(smallestY, 16 * std::numeric_limits<T>::epsilon()) << what << " pair " << j << " turned";
    j += 2;
  }
}


// Every form, layout and stride class, orders 1..12, random matrices and
// matrices with integer entries (repeated values, exact zeros): the
// eigen-equations hold, every form gives the bits of the single-matrix call,
// and nothing outside the operands is touched.
TYPED_TEST(VLKM_EIG_SUITE, EquationsAndLayoutAgreement) {
  using T = TypeParam;
  std::mt19937 g(7);
  const long double tol = sizeof(T) == 4 ? 2e-5L : 1e-13L;
  for (int n = 1; n <= 12; ++n)
    for (int kind = 0; kind < 2; ++kind) {
      std::vector<Mat<T>> mats(3, Mat<T>(n, std::vector<T>(n)));
      for (auto& m : mats)
        for (auto& row : m)
          for (T& x : row) x = kind == 0 ? vt::uniform<T>(g) : vt::smallInt<T>(g, -3, 3);
      std::vector<Out<T>> ref;
      for (auto& m : mats) {
        ref.push_back(single(m));
        ASSERT_EQ(ref.back().st, vlkStatusOk) << n;
        expectEigen(m, ref.back().re, ref.back().im, ref.back().v, tol * n, "n=" + std::to_string(n));
      }
      for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP})
        for (int variant = 0; variant < 4; ++variant) {
          const int count = vt::single(f) ? 1 : 3;
          vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, variant, false));
          vt::Operand<T> dst(vt::squareShape(vt::layoutOf(f), n, count, variant, true));
          src.fill([&](int m, int r, int c) { return mats[m][r][c]; });
          vt::Plain<T> re(n * count), im(n * count), buf(bufElems<T>(n));
          ASSERT_EQ(run(f, src, dst, re.data(), im.data(), buf.data()), vlkStatusOk);
          const std::string what = std::string(vt::name(f)) + " n=" + std::to_string(n) + " v" +
                                   std::to_string(variant);
          for (int m = 0; m < count; ++m)
            for (int j = 0; j < n; ++j) {
              EXPECT_TRUE(vt::sameBits(re.get(m * n + j), ref[m].re[j])) << what;
              EXPECT_TRUE(vt::sameBits(im.get(m * n + j), ref[m].im[j])) << what;
              for (int r = 0; r < n; ++r) EXPECT_TRUE(vt::sameBits(dst.get(m, r, j), ref[m].v[r][j])) << what;
            }
          EXPECT_TRUE(src.canariesIntact() && dst.canariesIntact()) << what;
        }
    }
}
