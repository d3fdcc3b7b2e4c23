// Inverses of arrays: every array against the matrices taken one at a time,
// in place, the float contiguous kernels of orders 4 to 6 against their
// transcription, the pointer-per-element arrangements, overlapping
// destinations, and the placement of the group kernels.
#include <cstring>

#include "invert_cases.h"

namespace {

// An array gives every matrix the bits of the matrices taken one at a time
// (4x4 float pairs two at a time), in every layout: also across a singular
// matrix, NaN, a determinant that overflows or whose reciprocal is out of
// range, in place, and with a destination one object on in the source's
// memory (each result then overwrites the next source before it is read).
TYPED_TEST(InvertTest, ArraysMatchOneAtATime) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(8);
  const int count = 11;
  for (int n = 2; n <= 6; ++n)
    for (const vt::Shape& base : shapes(n, count + 1, 60 + n))
      for (int variant = 0; variant < 4; ++variant) {  // 0 separate, 1 singular at 5, 2 in place, 3 shifted
        const bool inPlace = variant >= 2, shifted = variant == 3;
        if (shifted && base.layout == Layout::P) continue;
        vt::Shape ds = dstShape(base, true);
        vt::Operand<T> a(base), x(ds), a2(base), x2(ds);
        // Regular, with the large element of each row at a random column, so
        // that the matrices of a group choose different pivots.
        std::vector<std::vector<int>> at(count + 1, std::vector<int>(n));
        for (auto& p : at) {
          for (int r = 0; r < n; ++r) p[r] = r;
          std::shuffle(p.begin(), p.end(), g);
        }
        a.fill([&](int m, int r, int c) { return vt::uniform<T>(g, -1, 1) + T(at[m][r] == c ? n : 0); });
        const T big = std::ldexp(T(1), sizeof(T) == 4 ? 40 : 300), tiny = std::ldexp(T(1), -20);
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) {
            a.set(4, r, c, a.get(4, r, c) * big);   // det overflows
            a.set(6, r, c, a.get(6, r, c) * tiny);  // float: the refinement's square overflows
            if (variant == 1) a.set(5, r, c, T(0));
          }
        a.set(9, 1, 1, std::numeric_limits<T>::quiet_NaN());
        for (int m = 0; m <= count; ++m)
          for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) a2.set(m, r, c, a.get(m, r, c));
        x.fill([](int, int, int) { return T(-7); });
        x2.fill([](int, int, int) { return T(-7); });
        const vt::Operand<T>& out = inPlace ? a : x;
        const vt::Operand<T>& out2 = inPlace ? a2 : x2;
        std::vector<T> buf(n * n + n, T(-3)), buf2 = buf;
        const VlkStatusCode st = callArray(a, out, n, buf.data(), count, 0, shifted ? 1 : 0);
        // The serial order, matrix by matrix (pairs where the float pair path takes them).
        const bool pairs = sizeof(T) == 4 && n == 4 && base.layout == Layout::S && base.elemGap == 0 &&
                           (reinterpret_cast<std::uintptr_t>(a.p()) % 16 | std::uintptr_t(a.objStride()) % 16 |
                            reinterpret_cast<std::uintptr_t>(out.p()) % 16 | std::uintptr_t(out.objStride()) % 16) == 0 &&
                           (a.rowStride() | out.rowStride()) == 16;
        VlkStatusCode want = vlkStatusOk;
        for (int m = 0; m < count && want == vlkStatusOk;) {
          const int len = pairs && m + 1 < count ? 2 : 1;
          want = callArray(a2, out2, n, buf2.data(), len, m, shifted ? 1 : 0);
          m += len;
        }
        const std::string what = base.str() + " variant " + std::to_string(variant);
        EXPECT_EQ(st, want) << what;
        EXPECT_TRUE(out.snapshot() == out2.snapshot()) << what;
        EXPECT_TRUE(a.snapshot() == a2.snapshot()) << what;
        // The general orders leave the buffer as their last matrix leaves it.
        if (n == 2) {
          EXPECT_EQ(std::memcmp(buf.data(), buf2.data(), buf.size() * sizeof(T)), 0) << what;
        }
      }
}

// Every order reads the whole matrix before the first store: in place (same
// memory, same strides) gives the result of separate memory.
TYPED_TEST(InvertTest, InPlaceEveryOrder) {
  using T = TypeParam;
  std::mt19937 g(12);
  for (int how = 0; how < kForms; ++how) {
    const std::vector<T> a = {3, 1, 2, 5};
    EXPECT_EQ(invertDense(a, 2, how).second, invertDense(a, 2, how, T(-7), true).second) << how;
  }
  for (int n = 1; n <= 12; ++n)
    for (const vt::Shape& s : shapes(n, 3, 90)) {
      vt::Operand<T> a(s), x(s), y(s);
      fillRegular(a, g);
      a.set(1, 0, n - 1, T(9));  // a pivot away from column 0
      y.fill([&](int m, int r, int c) { return a.get(m, r, c); });
      std::vector<T> buf(n * n + n);
      for (int array : {0, 1}) {
        ASSERT_EQ(array ? callArray(a, x, n, buf.data(), 3) : callSingle(a, x, n, buf.data()), vlkStatusOk);
        vt::Operand<T> z(s);
        z.fill([&](int m, int r, int c) { return y.get(m, r, c); });
        ASSERT_EQ(array ? callArray(z, z, n, buf.data(), 3) : callSingle(z, z, n, buf.data()), vlkStatusOk);
        for (int m = 0; m < (array ? 3 : 1); ++m) {
          const std::vector<T> want = x.dense(m), got = z.dense(m);
          for (int k = 0; k < n * n; ++k) EXPECT_TRUE(vt::sameBits(got[k], want[k])) << s.str() << " m=" << m;
        }
      }
    }
}

// ---- float contiguous orders 4 to 6, transcribed on four-float arrays ----------------
using V4 = std::array<float, 4>;
V4 vS(V4 x) { return {x[1], x[0], x[3], x[2]}; }
V4 vH(V4 x) { return {x[2], x[3], x[0], x[1]}; }
V4 operator*(V4 x, V4 y) { return {x[0] * y[0], x[1] * y[1], x[2] * y[2], x[3] * y[3]}; }
V4 operator+(V4 x, V4 y) { return {x[0] + y[0], x[1] + y[1], x[2] + y[2], x[3] + y[3]}; }
V4 operator-(V4 x, V4 y) { return {x[0] - y[0], x[1] - y[1], x[2] - y[2], x[3] - y[3]}; }
// The refined reciprocal where the estimate's square is a normal number, else
// the quotient.
float recipOrQuotient(float x) {
  const float e = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x))), ee = std::fabs(e * e);
  const bool inRange = ee >= std::numeric_limits<float>::min() && ee <= std::numeric_limits<float>::max();
  return inRange || !std::isfinite(x) ? recipRef(x) : 1.0f / x;
}
// Adjugate rows of a 4x4 block and its determinant.
float cofactors4(const float (&a)[4][4], V4 (&M)[4]) {
  V4 C0 = {a[0][0], a[1][0], a[2][0], a[3][0]}, C1 = {a[2][1], a[3][1], a[0][1], a[1][1]};
  V4 C2 = {a[0][2], a[1][2], a[2][2], a[3][2]}, C3 = {a[2][3], a[3][3], a[0][3], a[1][3]};
  V4 t = vS(C2 * C3);
  M[0] = C1 * vH(t) - C1 * t;
  M[1] = vH(C0 * vH(t) - C0 * t);
  t = vS(C1 * C2);
  M[0] = (C3 * t + M[0]) - C3 * vH(t);
  M[3] = vH(C0 * vH(t) - C0 * t);
  C2 = vH(C2);
  t = vS(vH(C1) * C3);
  M[0] = (C2 * t + M[0]) - C2 * vH(t);
  M[2] = vH(C0 * vH(t) - C0 * t);
  t = vS(C0 * C1);
  M[2] = C3 * vH(t) - (C3 * t + M[2]);
  M[3] = (C2 * t - M[3]) - C2 * vH(t);
  t = vS(C0 * C3);
  M[1] = (M[1] - C2 * t) + C2 * vH(t);
  M[2] = (C1 * t + M[2]) - C1 * vH(t);
  t = vS(C0 * C2);
  M[1] = (C3 * t + M[1]) - C3 * vH(t);
  M[3] = (M[3] - C1 * t) + C1 * vH(t);
  const V4 d = C0 * M[0];
  return (d[1] + d[3]) + (d[0] + d[2]);
}
bool singular32(float x, int n) { return double(2 * n * n * n) * 1.1754943508222875e-38 > std::fabs(double(x)); }

bool ref32Contig(const Mat<float>& A, Mat<float>& X) {
  const int n = int(A.size());
  X.assign(n, std::vector<float>(n));
  float B[6][6];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) B[i][j] = A[i][j];
  auto inv4 = [&](const float (&S)[4][4], float (&N)[4][4]) {
    V4 M[4];
    const float det = cofactors4(S, M);
    if (singular32(det, n)) return false;
    const float q = recipOrQuotient(det);
    for (int k = 0; k < 4; ++k)
      for (int l = 0; l < 4; ++l) N[k][l] = M[k][l] * q;
    return true;
  };
  auto mag = [](float x) { return std::fabs(x); };
  auto mx = [](float x, float y) { return x > y ? x : y; };
  if (n == 4) {
    float S[4][4], N[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) S[i][j] = B[i][j];
    if (!inv4(S, N)) return false;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) X[i][j] = N[i][j];
    return true;
  }
  float Y[6][6];
  if (n == 5) {
    const float Mx = mx(mx(mx(mag(B[0][0]), mag(B[0][2])), mx(mag(B[0][1]), mag(B[0][3]))), mag(B[0][4]));
    int c = 4;
    for (int j = 0; j < 4; ++j)
      if (mag(B[0][j]) == Mx) c = j;
    if (singular32(B[0][c], 5)) return false;
    for (int i = 0; i < 5; ++i) std::swap(B[i][0], B[i][c]);
    const float r = recipOrQuotient(B[0][0]);
    float m[5], S[4][4], N[4][4], w[4], z[4];
    for (int i = 1; i < 5; ++i) m[i] = r * B[i][0];
    for (int i = 1; i < 5; ++i)
      for (int j = 1; j < 5; ++j) S[i - 1][j - 1] = B[i][j] - B[0][j] * m[i];
    if (!inv4(S, N)) return false;
    const float* u = B[0];
    for (int k = 0; k < 4; ++k) w[k] = ((N[k][0] * -m[1] + N[k][1] * -m[2]) + N[k][2] * -m[3]) + N[k][3] * -m[4];
    for (int l = 0; l < 4; ++l) z[l] = ((u[1] * N[0][l] + u[2] * N[1][l]) + u[3] * N[2][l]) + u[4] * N[3][l];
    const float sv = ((u[1] * w[0] + u[2] * w[1]) + u[3] * w[2]) + u[4] * w[3];
    Y[0][0] = r - sv * r;
    for (int l = 0; l < 4; ++l) Y[0][l + 1] = -(z[l] * r);
    for (int k = 0; k < 4; ++k) {
      Y[k + 1][0] = w[k];
      for (int l = 0; l < 4; ++l) Y[k + 1][l + 1] = N[k][l];
    }
    for (int j = 0; j < 5; ++j) std::swap(Y[0][j], Y[c][j]);
  } else {
    const float M1 = mx(mx(mx(mag(B[0][2]), mag(B[0][3])), mx(mag(B[0][0]), mag(B[0][4]))),
                        mx(0.0f, mx(mag(B[0][1]), mag(B[0][5]))));
    int c1 = 0;
    for (int j = 0; j < 6; ++j)
      if (mag(B[0][j]) == M1) c1 = j;
    if (singular32(B[0][c1], 6)) return false;
    for (int i = 0; i < 6; ++i) std::swap(B[i][0], B[i][c1]);
    const float r1 = recipOrQuotient(B[0][0]);
    float m[6], b[6], u[6];
    for (int j = 1; j < 6; ++j) u[j] = B[0][j];
    for (int i = 1; i < 6; ++i) m[i] = B[i][0] * r1;
    for (int j = 1; j < 6; ++j) b[j] = B[1][j] - u[j] * m[1];
    for (int i = 2; i < 6; ++i)
      for (int j = 1; j < 6; ++j) B[i][j] = B[i][j] - u[j] * m[i];
    const float M2 = mx(mx(mx(mag(b[1]), mag(b[4])), mx(mag(b[2]), 0.0f)), mx(mx(0.0f, mag(b[5])), mx(mag(b[3]), 0.0f)));
    int c2 = 1;
    for (int j = 1; j < 6; ++j)
      if (mag(b[j]) == M2) c2 = j;
    if (singular32(b[c2], 6)) return false;
    std::swap(u[1], u[c2]);
    std::swap(b[1], b[c2]);
    for (int i = 2; i < 6; ++i) std::swap(B[i][1], B[i][c2]);
    const float r2 = recipOrQuotient(b[1]);
    float mp[6], S[4][4], N[4][4], L[6][2], P[4][2];
    for (int i = 2; i < 6; ++i) mp[i] = r2 * B[i][1];
    for (int i = 2; i < 6; ++i)
      for (int j = 2; j < 6; ++j) S[i - 2][j - 2] = B[i][j] - b[j] * mp[i];
    for (int i = 2; i < 6; ++i) L[i][0] = -(m[i] - m[1] * mp[i]), L[i][1] = -mp[i];
    if (!inv4(S, N)) return false;
    for (int k = 0; k < 4; ++k)
      for (int t = 0; t < 2; ++t)
        P[k][t] = k % 2 == 0 ? ((N[k][0] * L[2][t] + N[k][1] * L[3][t]) + N[k][2] * L[4][t]) + N[k][3] * L[5][t]
                             : ((N[k][1] * L[3][t] + N[k][2] * L[4][t]) + N[k][3] * L[5][t]) + N[k][0] * L[2][t];
    for (int l = 0; l < 4; ++l)
      Y[1][l + 2] = ((((-(b[2] * N[0][l])) - b[3] * N[1][l]) - b[4] * N[2][l]) - b[5] * N[3][l]) * r2;
    Y[1][0] = (((((0.0f - P[0][0] * b[2]) - P[1][0] * b[3]) - P[2][0] * b[4]) - P[3][0] * b[5]) - m[1]) * r2;
    Y[1][1] = ((((1.0f - P[0][1] * b[2]) - P[1][1] * b[3]) - P[2][1] * b[4]) - P[3][1] * b[5]) * r2;
    for (int l = 0; l < 4; ++l)
      Y[0][l + 2] =
          (((((-(u[1] * Y[1][l + 2])) - u[2] * N[0][l]) - u[3] * N[1][l]) - u[4] * N[2][l]) - u[5] * N[3][l]) * r1;
    Y[0][0] = (((((1.0f - Y[1][0] * u[1]) - P[0][0] * u[2]) - P[1][0] * u[3]) - P[2][0] * u[4]) - P[3][0] * u[5]) * r1;
    Y[0][1] = (((((0.0f - Y[1][1] * u[1]) - P[0][1] * u[2]) - P[1][1] * u[3]) - P[2][1] * u[4]) - P[3][1] * u[5]) * r1;
    for (int k = 0; k < 4; ++k) {
      Y[k + 2][0] = P[k][0], Y[k + 2][1] = P[k][1];
      for (int l = 0; l < 4; ++l) Y[k + 2][l + 2] = N[k][l];
    }
    for (int j = 0; j < 6; ++j) std::swap(Y[1][j], Y[c2][j]);
    for (int j = 0; j < 6; ++j) std::swap(Y[0][j], Y[c1][j]);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) X[i][j] = Y[i][j];
  return true;
}

TEST(InvertFloatContig, OrdersFourToSixMatchTranscription) {
  std::mt19937 g(44);
  for (int n = 4; n <= 6; ++n)
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<float> a(n * n);
      for (float& v : a) v = vt::uniform<float>(g, -1, 1);
      if (trial % 3 == 0) a[g() % (n * n)] = 0.0f;        // ties and zero pivots candidates
      if (trial % 5 == 0) a[g() % n] = a[g() % n];        // equal magnitudes in row 0
      Mat<float> A(n, std::vector<float>(n)), want;
      for (int k = 0; k < n * n; ++k) A[k / n][k % n] = a[k];
      const bool ok = ref32Contig(A, want);
      auto [st, x] = invertDense(a, n, trial % 2 ? 0 : 3);  // single and array (no pairs) kernels
      ASSERT_EQ(st, ok ? vlkStatusOk : vlkStatusSingular) << "n=" << n << " trial=" << trial;
      if (!ok) continue;
      for (int k = 0; k < n * n; ++k)
        ASSERT_TRUE(vt::sameBits(x[k], want[k / n][k % n])) << "n=" << n << " trial=" << trial << " k=" << k;
    }
}
// Pointer-per-element arrays in every arrangement of their entries: matrices
// one after the other (dense, with an element gap, columns first), each
// position's objects side by side, and entries that do not step evenly
// (reversed, shuffled); destinations apart, in another arrangement, in
// place, one object on from the source (each result overwrites the next
// matrix's source first) and with two positions on one element. One memory
// model replays the serial order: matrix by matrix, its source read from the
// model as it stands, the array-form transcription's results stored there in
// row-major order; the run stops at the singular matrix. The whole memory
// must then match the model bit for bit (NaN: a NaN where the model has one).
TYPED_TEST(InvertTest, PointerPerElementArrangementsKeepTheSerialResults) {
  using T = TypeParam;
  this->threads(1);
  constexpr int es = int(sizeof(T));
  std::mt19937 g(77);
  const int count = 9;
  // Entry k's element index (before the offset) and the object stride, in elements.
  enum class Arr { Dense, Gapped, ColumnsFirst, SideBySide, Reversed, Shuffled };
  auto arrange = [&](Arr how, int n, std::size_t from, std::vector<std::size_t>& at) {
    const int nn = n * n;
    std::vector<int> perm(nn);
    for (int k = 0; k < nn; ++k) perm[k] = k;
    std::shuffle(perm.begin(), perm.end(), g);
    int obj = nn;
    for (int k = 0; k < nn; ++k) {
      const int r = k / n, c = k % n;
      switch (how) {
        case Arr::Dense: at[k] = from + k; break;
        case Arr::Gapped: at[k] = from + 2 * k, obj = 2 * nn + 1; break;
        case Arr::ColumnsFirst: at[k] = from + c * n + r; break;
        case Arr::SideBySide: at[k] = from + std::size_t(k) * (count + 1), obj = 1; break;
        case Arr::Reversed: at[k] = from + (nn - 1 - k); break;
        case Arr::Shuffled: at[k] = from + perm[k]; break;
      }
    }
    return obj;
  };
  enum class Out { Apart, Other, InPlace, OneOn, SharedPosition };
  struct Case {
    Arr src;
    Out out;
  };
  const Case cases[] = {
      {Arr::Dense, Out::Apart},        {Arr::Dense, Out::Other},          {Arr::Dense, Out::InPlace},
      {Arr::Dense, Out::OneOn},        {Arr::Dense, Out::SharedPosition}, {Arr::Gapped, Out::Apart},
      {Arr::Gapped, Out::InPlace},     {Arr::ColumnsFirst, Out::Apart},   {Arr::ColumnsFirst, Out::InPlace},
      {Arr::SideBySide, Out::Apart},   {Arr::SideBySide, Out::InPlace},   {Arr::SideBySide, Out::OneOn},
      {Arr::Reversed, Out::Apart},     {Arr::Reversed, Out::InPlace},     {Arr::Shuffled, Out::Other},
      {Arr::Shuffled, Out::InPlace},
  };
  for (int n = 3; n <= 6; ++n)
    for (const Case& cs : cases)
      for (int variant = 0; variant < 3; ++variant) {  // 0 regular, 1 NaN in matrix 2, 2 singular matrix 5
        const int nn = n * n, lead = 1 + variant;
        const std::size_t span = std::size_t(nn) * (count + 1) * 3 + 16;
        std::vector<std::size_t> sAt(nn), dAt(nn);
        const int sObj = arrange(cs.src, n, lead, sAt);
        int dObj = sObj, dLead = lead;
        if (cs.out == Out::InPlace || cs.out == Out::OneOn) {
          for (int k = 0; k < nn; ++k) dAt[k] = sAt[k];
          if (cs.out == Out::OneOn) dLead = lead + sObj;
        } else {
          dObj = arrange(cs.out == Out::Other ? Arr::Gapped : cs.src, n, span + lead, dAt);
          if (cs.out == Out::SharedPosition) dAt[nn - 1] = dAt[1];
        }
        std::vector<T> mem(2 * span + std::size_t(nn) * (count + 2) * 3, T(-7));
        for (int m = 0; m < count; ++m)
          for (int k = 0; k < nn; ++k)
            mem[sAt[k] + std::size_t(m) * sObj] = vt::uniform<T>(g, -1, 1) + T(k / n == (k % n + 1) % n ? n : 0);
        if (variant == 1) mem[sAt[n + 1] + 2 * std::size_t(sObj)] = std::numeric_limits<T>::quiet_NaN();
        if (variant == 2)
          for (int c = 0; c < n; ++c) mem[sAt[n + c] + 5 * std::size_t(sObj)] = mem[sAt[c] + 5 * std::size_t(sObj)];
        // The model, in the serial order.
        std::vector<T> model = mem;
        VlkStatusCode want = vlkStatusOk;
        for (int m = 0; m < count && want == vlkStatusOk; ++m) {
          Mat<T> a(n, std::vector<T>(n)), x;
          for (int k = 0; k < nn; ++k) a[k / n][k % n] = model[sAt[k] + std::size_t(m) * sObj];
          if (!refClosed(a, true, x)) {
            want = vlkStatusSingular;
            break;
          }
          for (int k = 0; k < nn; ++k) model[dAt[k] + std::size_t(dLead - lead) + std::size_t(m) * dObj] = x[k / n][k % n];
        }
        // The entries point `lead` elements before each element (the offset).
        std::vector<const T*> ps(nn);
        std::vector<T*> pd(nn);
        for (int k = 0; k < nn; ++k) ps[k] = mem.data() + sAt[k] - lead, pd[k] = mem.data() + dAt[k] - lead;
        std::vector<T> buf(nn + n);
        const VlkStatusCode st =
            sizeof(T) == 4
                ? vlkmInvert_ma_32f_P((const float**)ps.data(), lead * es, sObj * es, (float*)buf.data(),
                                      (float**)pd.data(), dLead * es, dObj * es, n, count)
                : vlkmInvert_ma_64f_P((const double**)ps.data(), lead * es, sObj * es, (double*)buf.data(),
                                      (double**)pd.data(), dLead * es, dObj * es, n, count);
        const std::string what = "n=" + std::to_string(n) + " src " + std::to_string(int(cs.src)) + " out " +
                                 std::to_string(int(cs.out)) + " variant " + std::to_string(variant);
        EXPECT_EQ(st, want) << what;
        int bad = 0;
        for (std::size_t k = 0; k < mem.size(); ++k) {
          const bool same = vt::sameBits(mem[k], model[k]) || (std::isnan(mem[k]) && std::isnan(model[k]));
          if (!same && bad++ < 3) ADD_FAILURE() << what << " element " << k << ": " << mem[k] << " vs " << model[k];
        }
      }
}


// Destinations that overlap from one matrix to the next (and, pointer per
// element, two positions of one matrix on the same element): the grouped
// closed forms store matrix after matrix, each in row-major order, so every
// shared element keeps the value the serial order writes last. Reference: each
// matrix inverted alone, its results written in that order into a model of the
// destination memory.
TYPED_TEST(InvertTest, OverlappingDestinationsKeepTheSerialStoreOrder) {
  using T = TypeParam;
  this->threads(1);
  constexpr int es = int(sizeof(T));
  std::mt19937 g(21);
  const int count = 9, step = 3;  // matrix m + 1 starts `step` elements after matrix m
  struct Case {
    const char* name;
    bool perElement;
  };
  for (const Case& cs : {Case{"strided", false}, Case{"pointer per element", true}})
    for (int n = 2; n <= 6; ++n) {
      const int nn = n * n;
      // Sources: count separate dense matrices, regular.
      std::vector<T> src(std::size_t(count) * nn * 2);
      for (int m = 0; m < count; ++m)
        for (int k = 0; k < nn; ++k)
          src[std::size_t(m) * nn * 2 + 2 * k] = vt::uniform<T>(g, -1, 1) + T(k / n == (k % n + 1) % n ? n : 0);
      // Destination element k of matrix m at model[off[k] + m * step].
      std::vector<int> off(nn);
      for (int k = 0; k < nn; ++k) off[k] = k;
      if (cs.perElement) off[nn - 1] = off[1];  // two positions on one element
      std::vector<T> dst(std::size_t(nn + count * step + 4), T(-7)), model = dst;
      // Each matrix alone (strided source, separate dense destination), then
      // its results into the model in the serial order.
      VlkStatusCode want = vlkStatusOk;
      std::vector<T> buf(nn + n);
      for (int m = 0; m < count; ++m) {
        std::vector<T> x(nn);
        const T* a = src.data() + std::size_t(m) * nn * 2;
        VlkStatusCode st;
        if (cs.perElement) {
          std::vector<const T*> pa(nn);
          std::vector<T*> px(nn);
          for (int k = 0; k < nn; ++k) pa[k] = a + 2 * k, px[k] = x.data() + k;
          st = sizeof(T) == 4 ? vlkmInvert_ma_32f_P((const float**)pa.data(), 0, es, (float*)buf.data(),
                                                    (float**)px.data(), 0, es, n, 1)
                              : vlkmInvert_ma_64f_P((const double**)pa.data(), 0, es, (double*)buf.data(),
                                                    (double**)px.data(), 0, es, n, 1);
        } else {
          st = sizeof(T) == 4 ? vlkmInvert_ma_32f((const float*)a, nn * 2 * es, 2 * n * es, 2 * es, (float*)buf.data(),
                                                  (float*)x.data(), nn * es, n * es, es, n, 1)
                              : vlkmInvert_ma_64f((const double*)a, nn * 2 * es, 2 * n * es, 2 * es,
                                                  (double*)buf.data(), (double*)x.data(), nn * es, n * es, es, n, 1);
        }
        ASSERT_EQ(st, vlkStatusOk) << cs.name << " n=" << n << " m=" << m;
        for (int k = 0; k < nn; ++k) model[off[k] + m * step] = x[k];
      }
      // The whole array at once.
      VlkStatusCode st;
      if (cs.perElement) {
        std::vector<const T*> pa(nn);
        std::vector<T*> px(nn);
        for (int k = 0; k < nn; ++k) pa[k] = src.data() + 2 * k, px[k] = dst.data() + off[k];
        st = sizeof(T) == 4 ? vlkmInvert_ma_32f_P((const float**)pa.data(), 0, nn * 2 * es, (float*)buf.data(),
                                                  (float**)px.data(), 0, step * es, n, count)
                            : vlkmInvert_ma_64f_P((const double**)pa.data(), 0, nn * 2 * es, (double*)buf.data(),
                                                  (double**)px.data(), 0, step * es, n, count);
      } else {
        st = sizeof(T) == 4 ? vlkmInvert_ma_32f((const float*)src.data(), nn * 2 * es, 2 * n * es, 2 * es,
                                                (float*)buf.data(), (float*)dst.data(), step * es, n * es, es, n, count)
                            : vlkmInvert_ma_64f((const double*)src.data(), nn * 2 * es, 2 * n * es, 2 * es,
                                                (double*)buf.data(), (double*)dst.data(), step * es, n * es, es, n,
                                                count);
      }
      EXPECT_EQ(st, want) << cs.name << " n=" << n;
      for (std::size_t k = 0; k < dst.size(); ++k)
        ASSERT_TRUE(vt::sameBits(dst[k], model[k])) << cs.name << " n=" << n << " element " << k;
    }
}

// The double group kernels and the array loops that call them start on
// 64-byte boundaries, whatever code lies before them.
TEST(InvertPlacement, DoubleGroupKernelsStartOn64ByteBoundaries) {
  namespace c = vlkm::closed;
  namespace w = vlkm::walk;
  using D2 = vlkm::lanes::D2;
  using Dense = w::Stepped<double, true>;
  using Div = c::DivideLanes<double>;
  using List = c::Via<w::ListP<double>, Dense>;
  const std::uintptr_t at[] = {
      reinterpret_cast<std::uintptr_t>(&c::invertGroup<c::kForm<6, true>, D2, Dense, Dense, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertGroup<c::kForm<6, false>, D2, vlkm::MatS<double, true>,
                                                        vlkm::MatS<double, true>, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertGroup<c::kForm<5, true>, D2, Dense, Dense, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertArray<c::kForm<6, true>, D2, List, List, c::Divide<double>, Div>),
      reinterpret_cast<std::uintptr_t>(&c::invertArray<c::kForm<3, true>, D2, List, List, c::Divide<double>, Div>),
  };
  for (std::size_t k = 0; k < sizeof at / sizeof at[0]; ++k) EXPECT_EQ(at[k] % 64, 0u) << "function " << k;
}

}  // namespace

namespace {
// Every pointer arrangement at counts that end in a partial group or pair,
// operands ending at guard pages: the array gives the bits of the matrices
// taken one at a time, the same status, and no byte outside the operands
// changes. Among the matrices: a NaN, a determinant that overflows, and a
// singular last matrix.
TYPED_TEST(InvertTest, PointerArrangementsMatchOneAtATimeInsideTheOperands) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(91);
  for (int n : {2, 3, 4, 5, 6, 7, 8})
    for (const vt::Arrangement& ar : vt::pointerArrangements())
      for (int count : vt::laneCounts()) {
        if (n > 6 && count > 9) continue;
        vt::Shape s;
        s.rows = s.cols = n;
        s.count = count;
        ar.apply(s);
        vt::Shape ds = s;
        ds.seed = s.seed + 7;
        vt::Operand<T> a(s), x(ds), x1(ds);
        const T big = std::ldexp(T(1), sizeof(T) == 4 ? 40 : 300);
        a.fill([&](int m, int r, int c) {
          const T v = vt::uniform<T>(g, -1, 1) + T((r + m) % n == c ? n : 0);
          return m == count - 1 ? T(0) : m == 5 ? v * big : m == 3 && r == 1 && c == n - 1 ? std::numeric_limits<T>::quiet_NaN() : v;
        });
        std::vector<T> buf(n * n + n);
        const VlkStatusCode st = callArray(a, x, n, buf.data(), count);
        VlkStatusCode want = vlkStatusOk;
        for (int m = 0; m < count && want == vlkStatusOk; ++m) want = callArray(a, x1, n, buf.data(), 1, m);
        const std::string what = ar.str() + " n=" + std::to_string(n) + " count=" + std::to_string(count);
        EXPECT_EQ(st, want) << what;
        EXPECT_TRUE(x.snapshot() == x1.snapshot()) << what;
        EXPECT_TRUE(a.canariesIntact() && x.canariesIntact()) << what;
      }
}
}  // namespace

namespace {
// Order 2 on element planes (object stride one element): destination planes
// that overlap one another get the serial order's last store, as the matrices
// one at a time give it.
TYPED_TEST(InvertTest, Order2PlanesThatOverlapKeepTheSerialStoreOrder) {
  using T = TypeParam;
  this->threads(1);
  constexpr int es = int(sizeof(T));
  std::mt19937 g(23);
  const int count = 37;
  for (int shift : {0, 1, 5}) {  // plane (1, 0) starts `shift` elements before plane (0, 1)
    std::vector<T> src(4 * count);
    for (int m = 0; m < count; ++m)
      for (int k = 0; k < 4; ++k)
        src[std::size_t(k) * count + m] = vt::uniform<T>(g, -1, 1) + T(k == 1 || k == 2 ? 3 : 0);
    std::vector<T> dst(6 * count, T(-7)), model = dst, buf(6), one(4);
    const int at[4] = {0, 2 * count, 2 * count - shift, 4 * count};  // element k's plane in dst
    std::vector<const T*> ps(4);
    std::vector<T*> pd(4), p1(4);
    for (int k = 0; k < 4; ++k) ps[k] = src.data() + std::size_t(k) * count, pd[k] = dst.data() + at[k];
    for (int m = 0; m < count; ++m) {  // each matrix alone, its results into the model in the serial order
      std::vector<const T*> pm(4);
      for (int k = 0; k < 4; ++k) pm[k] = ps[k] + m, p1[k] = one.data() + k;
      const VlkStatusCode st =
          sizeof(T) == 4
              ? vlkmInvert_ma_32f_P((const float**)pm.data(), 0, es, (float*)buf.data(), (float**)p1.data(), 0, es, 2,
                                    1)
              : vlkmInvert_ma_64f_P((const double**)pm.data(), 0, es, (double*)buf.data(), (double**)p1.data(), 0, es,
                                    2, 1);
      ASSERT_EQ(st, vlkStatusOk);
      for (int k : {0, 2, 1, 3}) model[at[k] + m] = one[k];  // (0,0), (1,0), (0,1), (1,1): the order of the stores
    }
    const VlkStatusCode st =
        sizeof(T) == 4
            ? vlkmInvert_ma_32f_P((const float**)ps.data(), 0, es, (float*)buf.data(), (float**)pd.data(), 0, es, 2,
                                  count)
            : vlkmInvert_ma_64f_P((const double**)ps.data(), 0, es, (double*)buf.data(), (double**)pd.data(), 0, es, 2,
                                  count);
    ASSERT_EQ(st, vlkStatusOk);
    for (std::size_t k = 0; k < dst.size(); ++k)
      ASSERT_TRUE(vt::sameBits(dst[k], model[k])) << "shift " << shift << " element " << k;
  }
}
}  // namespace
