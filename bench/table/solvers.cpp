// Speed-table rows of the determinant and inverse of matrix arrays.
//
// The plain loops run the closed-form arithmetic of the library's kernel of
// that order and type as a user would write it, one matrix after the other:
// adjugate from 2x2 cofactors (order 3), the six-term rule with shared
// two-factor products (double order 4), the column-pivoted block inverse
// (float order 6), the nested-minor expansion (double order 6) and the
// trailing-rows expansion of the determinants (float in double). Float order
// 4, which the library computes four cofactors per vector operation, is
// compared with the scalar adjugate from shared 2x2 minors. The peer is
// Eigen's fixed-size inverse() and determinant(). Rows in the L and P layouts
// name the S-layout library call as their peer ("lib S"), so the last ratio is
// the layout's cost.
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

using vlkm_table::Instance;

// ---- plain loops ---------------------------------------------------------------------
template <class T>
void plainInv3(const T* a, T* x) {
  const T c00 = a[4] * a[8] - a[5] * a[7], c01 = a[2] * a[7] - a[1] * a[8], c02 = a[1] * a[5] - a[2] * a[4];
  const T c10 = a[5] * a[6] - a[3] * a[8], c11 = a[0] * a[8] - a[2] * a[6], c12 = a[2] * a[3] - a[0] * a[5];
  const T c20 = a[3] * a[7] - a[4] * a[6], c21 = a[1] * a[6] - a[0] * a[7], c22 = a[0] * a[4] - a[1] * a[3];
  const T det = (a[0] * c00 + a[3] * c01) + a[6] * c02;
  const T r = T(1) / det;
  x[0] = c00 * r, x[1] = c01 * r, x[2] = c02 * r;
  x[3] = c10 * r, x[4] = c11 * r, x[5] = c12 * r;
  x[6] = c20 * r, x[7] = c21 * r, x[8] = c22 * r;
}

template <class T>
void plainInv4(const T* a, T* x) {
  const T s0 = a[0] * a[5] - a[4] * a[1], s1 = a[0] * a[6] - a[4] * a[2], s2 = a[0] * a[7] - a[4] * a[3];
  const T s3 = a[1] * a[6] - a[5] * a[2], s4 = a[1] * a[7] - a[5] * a[3], s5 = a[2] * a[7] - a[6] * a[3];
  const T c5 = a[10] * a[15] - a[14] * a[11], c4 = a[9] * a[15] - a[13] * a[11], c3 = a[9] * a[14] - a[13] * a[10];
  const T c2 = a[8] * a[15] - a[12] * a[11], c1 = a[8] * a[14] - a[12] * a[10], c0 = a[8] * a[13] - a[12] * a[9];
  const T det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  const T r = T(1) / det;
  x[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * r;
  x[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * r;
  x[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * r;
  x[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * r;
  x[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * r;
  x[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * r;
  x[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * r;
  x[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * r;
  x[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * r;
  x[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * r;
  x[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * r;
  x[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * r;
  x[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * r;
  x[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * r;
  x[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * r;
  x[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * r;
}

// The k-element subsets of {0 .. N-1} as lists, and for each the position in
// the (k-1)-element list of the subset without its q-th element: the index
// tables a user would write for expansions over shared minors.
template <int N>
struct Subsets {
  int count[N + 1] = {};
  int member[N + 1][20][6] = {};
  int drop[N + 1][20][6] = {};
  constexpr Subsets() {
    int at[1 << N] = {};
    for (int k = 1; k <= N; ++k)
      for (unsigned m = 0; m < (1u << N); ++m) {
        int bits = 0;
        for (int b = 0; b < N; ++b) bits += (m >> b) & 1;
        if (bits != k) continue;
        const int x = count[k]++;
        at[m] = x;
        for (int b = 0, q = 0; b < N; ++b)
          if ((m >> b) & 1) {
            member[k][x][q] = b;
            drop[k][x][q++] = at[m & ~(1u << b)];
          }
      }
  }
};
template <int N>
constexpr Subsets<N> kSets{};

// Determinant by the trailing-rows expansion: every minor of the bottom rows
// over every column set once, expanded along its top row.
template <class T, int N>
T plainDet(const T* a) {
  constexpr const Subsets<N>& z = kSets<N>;
  T R[N + 1][20];
  for (int x = 0; x < z.count[2]; ++x) {
    const int c0 = z.member[2][x][0], c1 = z.member[2][x][1];
    R[2][x] = a[(N - 2) * N + c0] * a[(N - 1) * N + c1] - a[(N - 2) * N + c1] * a[(N - 1) * N + c0];
  }
  for (int k = 3; k <= N; ++k)
    for (int x = 0; x < z.count[k]; ++x) {
      const T* row = a + (N - k) * N;
      T s = row[z.member[k][x][0]] * R[k - 1][z.drop[k][x][0]];
      for (int q = 1; q < k; ++q) {
        const T t = row[z.member[k][x][q]] * R[k - 1][z.drop[k][x][q]];
        s = q % 2 ? s - t : s + t;
      }
      R[k][x] = s;
    }
  return R[N][0];
}

// Double order 4: the six-term rule, every cofactor from its 3x3 minor with
// the two-factor products of columns 2, 3 (output rows 0, 1) or 0, 1 shared.
void plainInv4d(const double* a, double* x) {
  double pr[4][4], pl[4][4], e[4][4];
  for (int r = 0; r < 4; ++r)
    for (int q = 0; q < 4; ++q) pr[r][q] = a[r * 4 + 2] * a[q * 4 + 3], pl[r][q] = a[r * 4] * a[q * 4 + 1];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      int r[3], c[3];
      for (int k = 0, u = 0, v = 0; k < 4; ++k) {
        if (k != j) r[u++] = k;
        if (k != i) c[v++] = k;
      }
      auto t = [&](int p, int q, int w) {
        return i < 2 ? a[r[p] * 4 + c[0]] * pr[r[q]][r[w]] : pl[r[p]][r[q]] * a[r[w] * 4 + c[2]];
      };
      const double s = ((((t(0, 1, 2) - t(0, 2, 1)) - t(1, 0, 2)) + t(1, 2, 0)) + t(2, 0, 1)) - t(2, 1, 0);
      e[i][j] = (i + j) % 2 ? -s : s;
    }
  const double det = (a[0] * e[0][0] + a[8] * e[0][2]) + (a[4] * e[0][1] + a[12] * e[0][3]);
  const double r = 1.0 / det;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) x[i * 4 + j] = e[i][j] * r;
}

// Double order 6: nested minors over row sets, each family built once from a
// smaller one by an expansion along one column and shared by the cofactors
// that use it.
struct Minors6 {
  static constexpr const Subsets<6>& z = kSets<6>;
  const double* a;
  double at(int r, int c) const { return a[r * 6 + c]; }
  void two(int c, int c2, double* X) const {
    for (int x = 0; x < z.count[2]; ++x) {
      const int p = z.member[2][x][0], q = z.member[2][x][1];
      X[x] = at(p, c) * at(q, c2) - at(p, c2) * at(q, c);
    }
  }
  double step(int k, int x, int c, const double* Y) const {
    double s = at(z.member[k][x][0], c) * Y[z.drop[k][x][0]];
    for (int q = 1; q < k; ++q) {
      const double t = at(z.member[k][x][q], c) * Y[z.drop[k][x][q]];
      s = q % 2 ? s - t : s + t;
    }
    return s;
  }
  void family(int k, int c, const double* Y, double* X) const {
    for (int x = 0; x < z.count[k]; ++x) X[x] = step(k, x, c, Y);
  }
};
void plainInv6d(const double* a, double* x) {
  const Minors6 m{a};
  double D[20], E[20], T3[20], V[20], F[20], G[20], H[20], K[20];
  m.two(4, 5, D), m.two(0, 1, E);
  m.family(3, 3, D, T3), m.family(3, 2, E, V);
  m.family(4, 2, T3, F), m.family(4, 1, T3, G), m.family(4, 4, V, H), m.family(4, 3, V, K);
  const double* fam[6] = {F, F, G, H, K, K};
  const int col[6] = {1, 0, 0, 5, 5, 4};
  double s[6][6];
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) s[i][j] = m.step(5, 5 - j, col[i], fam[i]);  // rows other than j
  double det = 0;
  for (int p = 0; p < 6; ++p) det = p % 2 ? det - a[p * 6] * s[0][p] : det + a[p * 6] * s[0][p];
  const double r = 1.0 / det;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) x[i * 6 + j] = ((i + j + (i >= 3)) % 2 ? -s[i][j] : s[i][j]) * r;  // H, K along their last column
}

// Float order 6: two column-pivoted elimination steps on rows 0 and 1, the
// inverse of the 4x4 Schur complement, block back-substitution.
void plainInv6f(const float* a, float* x) {
  float B[6][6], Y[6][6];
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) B[i][j] = a[i * 6 + j];
  int c1 = 0;
  for (int j = 1; j < 6; ++j)
    if (std::fabs(B[0][j]) >= std::fabs(B[0][c1])) c1 = j;
  for (int i = 0; i < 6; ++i) std::swap(B[i][0], B[i][c1]);
  const float r1 = 1.0f / B[0][0];
  float m[6], u[6], b[6];
  for (int j = 1; j < 6; ++j) u[j] = B[0][j];
  for (int i = 1; i < 6; ++i) m[i] = B[i][0] * r1;
  for (int i = 1; i < 6; ++i)
    for (int j = 1; j < 6; ++j) B[i][j] -= u[j] * m[i];
  for (int j = 1; j < 6; ++j) b[j] = B[1][j];
  int c2 = 1;
  for (int j = 2; j < 6; ++j)
    if (std::fabs(b[j]) >= std::fabs(b[c2])) c2 = j;
  std::swap(u[1], u[c2]);
  std::swap(b[1], b[c2]);
  for (int i = 2; i < 6; ++i) std::swap(B[i][1], B[i][c2]);
  const float r2 = 1.0f / b[1];
  float mp[6], S[4][4], N[4][4], L[6][2], P[4][2];
  for (int i = 2; i < 6; ++i) mp[i] = r2 * B[i][1];
  for (int i = 2; i < 6; ++i)
    for (int j = 2; j < 6; ++j) S[i - 2][j - 2] = B[i][j] - b[j] * mp[i];
  for (int i = 2; i < 6; ++i) L[i][0] = -(m[i] - m[1] * mp[i]), L[i][1] = -mp[i];
  float s4[16], n4[16];
  for (int k = 0; k < 16; ++k) s4[k] = S[k / 4][k % 4];
  plainInv4(s4, n4);
  for (int k = 0; k < 16; ++k) N[k / 4][k % 4] = n4[k];
  for (int k = 0; k < 4; ++k)
    for (int t = 0; t < 2; ++t)
      P[k][t] = ((N[k][0] * L[2][t] + N[k][1] * L[3][t]) + N[k][2] * L[4][t]) + N[k][3] * L[5][t];
  for (int l = 0; l < 4; ++l)
    Y[1][l + 2] = -(((b[2] * N[0][l] + b[3] * N[1][l]) + b[4] * N[2][l]) + b[5] * N[3][l]) * r2;
  Y[1][0] = -((((P[0][0] * b[2] + P[1][0] * b[3]) + P[2][0] * b[4]) + P[3][0] * b[5]) + m[1]) * r2;
  Y[1][1] = ((((1.0f - P[0][1] * b[2]) - P[1][1] * b[3]) - P[2][1] * b[4]) - P[3][1] * b[5]) * r2;
  for (int l = 0; l < 4; ++l)
    Y[0][l + 2] = -((((u[1] * Y[1][l + 2] + u[2] * N[0][l]) + u[3] * N[1][l]) + u[4] * N[2][l]) + u[5] * N[3][l]) * r1;
  Y[0][0] = (((((1.0f - Y[1][0] * u[1]) - P[0][0] * u[2]) - P[1][0] * u[3]) - P[2][0] * u[4]) - P[3][0] * u[5]) * r1;
  Y[0][1] = -((((Y[1][1] * u[1] + P[0][1] * u[2]) + P[1][1] * u[3]) + P[2][1] * u[4]) + P[3][1] * u[5]) * r1;
  for (int k = 0; k < 4; ++k) {
    Y[k + 2][0] = P[k][0], Y[k + 2][1] = P[k][1];
    for (int l = 0; l < 4; ++l) Y[k + 2][l + 2] = N[k][l];
  }
  for (int j = 0; j < 6; ++j) std::swap(Y[1][j], Y[c2][j]);
  for (int j = 0; j < 6; ++j) std::swap(Y[0][j], Y[c1][j]);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) x[i * 6 + j] = Y[i][j];
}

template <class T, int N>
void plainInvert(const T* a, T* x) {
  if constexpr (N == 3) plainInv3(a, x);
  else if constexpr (N == 4 && std::is_same_v<T, double>) plainInv4d(a, x);
  else if constexpr (N == 4) plainInv4(a, x);
  else if constexpr (std::is_same_v<T, double>) plainInv6d(a, x);
  else plainInv6f(a, x);
}

// ---- operands ---------------------------------------------------------------------------
// count matrices of order N, row-major and packed, well conditioned; the
// pointer arrays of the L layout (one per matrix) and of the P layout (one
// per element position, objects one matrix apart).
template <class T, int N>
struct Operands {
  static constexpr int kObj = N * N, kE = int(sizeof(T));
  long count;
  std::vector<T> a, x, d, buf;
  std::vector<const T*> la;
  std::vector<T*> lx;
  std::vector<const T*> pa;
  std::vector<T*> px;
  explicit Operands(long n) : count(n), a(n * kObj), x(n * kObj), d(n), buf(kObj + N) {
    std::uint32_t s = 12345;
    for (std::size_t k = 0; k < a.size(); ++k) {
      s = s * 1664525u + 1013904223u;
      const int i = int(k % kObj) / N, j = int(k % kObj) % N;
      a[k] = T(double(s >> 8) / double(1 << 24) * 2 - 1) + T(i == (j + 1) % N ? 3 : 0);
    }
    for (long m = 0; m < n; ++m) la.push_back(a.data() + m * kObj), lx.push_back(x.data() + m * kObj);
    for (int k = 0; k < kObj; ++k) pa.push_back(a.data() + k), px.push_back(x.data() + k);
  }
};

enum class Lay { S, L, P };

// The exports by element type: dense matrices of order n, count of them.
// clang-format off
void invMa(const float* a, int obj, int row, float* b, float* x, int n, int c) { vlkmInvert_ma_32f(a, obj, row, 4, b, x, obj, row, 4, n, c); }
void invMa(const double* a, int obj, int row, double* b, double* x, int n, int c) { vlkmInvert_ma_64f(a, obj, row, 8, b, x, obj, row, 8, n, c); }
void invMaL(const float** a, int row, float* b, float** x, int n, int c) { vlkmInvert_ma_32f_L(a, 0, row, 4, b, x, 0, row, 4, n, c); }
void invMaL(const double** a, int row, double* b, double** x, int n, int c) { vlkmInvert_ma_64f_L(a, 0, row, 8, b, x, 0, row, 8, n, c); }
void invMaP(const float** a, int obj, float* b, float** x, int n, int c) { vlkmInvert_ma_32f_P(a, 0, obj, b, x, 0, obj, n, c); }
void invMaP(const double** a, int obj, double* b, double** x, int n, int c) { vlkmInvert_ma_64f_P(a, 0, obj, b, x, 0, obj, n, c); }
void detMa(const float* a, int obj, int row, float* b, float* d, int n, int c) { vlkmDet_ma_32f(a, obj, row, 4, n, b, d, c); }
void detMa(const double* a, int obj, int row, double* b, double* d, int n, int c) { vlkmDet_ma_64f(a, obj, row, 8, n, b, d, c); }
void detMaL(const float** a, int row, float* b, float* d, int n, int c) { vlkmDet_ma_32f_L(a, 0, row, 4, n, b, d, c); }
void detMaL(const double** a, int row, double* b, double* d, int n, int c) { vlkmDet_ma_64f_L(a, 0, row, 8, n, b, d, c); }
void detMaP(const float** a, int obj, float* b, float* d, int n, int c) { vlkmDet_ma_32f_P(a, 0, obj, n, b, d, c); }
void detMaP(const double** a, int obj, double* b, double* d, int n, int c) { vlkmDet_ma_64f_P(a, 0, obj, n, b, d, c); }
// clang-format on

// The two families: the library call in each layout, the plain loop, Eigen.
struct Inverse {
  template <class T, int N, int R = N * int(sizeof(T))>
  static void S(Operands<T, N>& o) { invMa(o.a.data(), N * R, R, o.buf.data(), o.x.data(), N, int(o.count)); }
  template <class T, int N, int R = N * int(sizeof(T))>
  static void L(Operands<T, N>& o) { invMaL(o.la.data(), R, o.buf.data(), o.lx.data(), N, int(o.count)); }
  template <class T, int N, int R = N * int(sizeof(T))>
  static void P(Operands<T, N>& o) { invMaP(o.pa.data(), N * R, o.buf.data(), o.px.data(), N, int(o.count)); }
  template <class T, int N>
  static void loop(Operands<T, N>& o) {
    for (long m = 0; m < o.count; ++m) plainInvert<T, N>(o.a.data() + m * N * N, o.x.data() + m * N * N);
    vlkm_table::keep(o.x.data());
  }
  template <class T, int N>
  static void eigen([[maybe_unused]] Operands<T, N>& o) {
#if VLKM_HAVE_EIGEN
    using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
    for (long m = 0; m < o.count; ++m)
      Eigen::Map<M>(o.x.data() + m * N * N) = Eigen::Map<const M>(o.a.data() + m * N * N).inverse();
    vlkm_table::keep(o.x.data());
#endif
  }
};
struct Determinant {
  template <class T, int N, int R = N * int(sizeof(T))>
  static void S(Operands<T, N>& o) { detMa(o.a.data(), N * R, R, o.buf.data(), o.d.data(), N, int(o.count)); }
  template <class T, int N, int R = N * int(sizeof(T))>
  static void L(Operands<T, N>& o) { detMaL(o.la.data(), R, o.buf.data(), o.d.data(), N, int(o.count)); }
  template <class T, int N, int R = N * int(sizeof(T))>
  static void P(Operands<T, N>& o) { detMaP(o.pa.data(), N * R, o.buf.data(), o.d.data(), N, int(o.count)); }
  template <class T, int N>
  static void loop(Operands<T, N>& o) {
    for (long m = 0; m < o.count; ++m) {
      if constexpr (sizeof(T) == 4) {
        // float: the expansion in double, rounded once
        double w[N * N];
        for (int k = 0; k < N * N; ++k) w[k] = o.a[m * N * N + k];
        o.d[m] = T(plainDet<double, N>(w));
      } else {
        o.d[m] = plainDet<T, N>(o.a.data() + m * N * N);
      }
    }
    vlkm_table::keep(o.d.data());
  }
  template <class T, int N>
  static void eigen([[maybe_unused]] Operands<T, N>& o) {
#if VLKM_HAVE_EIGEN
    using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
    for (long m = 0; m < o.count; ++m) o.d[m] = Eigen::Map<const M>(o.a.data() + m * N * N).determinant();
    vlkm_table::keep(o.d.data());
#endif
  }
};

// A row: the family in layout Y against its plain loop, and against Eigen
// (S layout) or the S-layout library call (L, P).
template <class F, class T, int N, Lay Y>
struct ArrayRow : Instance {
  Operands<T, N> o;
  explicit ArrayRow(long n) : o(n) {}
  template <Lay Z>
  void call() {
    if constexpr (Z == Lay::S) F::S(o);
    else if constexpr (Z == Lay::L) F::L(o);
    else F::P(o);
    vlkm_table::keep(o.x.data());
    vlkm_table::keep(o.d.data());
  }
  void lib() override { call<Y>(); }
  void loop() override { F::loop(o); }
  void peer(int) override {
    if constexpr (Y != Lay::S) call<Lay::S>();
    else F::eigen(o);
  }
};

// The Eigen peer where the build has Eigen.
std::vector<std::string> eigenPeer() {
#if VLKM_HAVE_EIGEN
  return {"Eigen"};
#else
  return {};
#endif
}

template <class F, class T, int N>
bool addRows(const char* family, const char* type) {
  const std::vector<std::string> peers = eigenPeer();
  const std::string order = std::to_string(N);
  vlkm_table::add({family, order, type, peers, "S", {}},
                  [](long n) { return std::make_unique<ArrayRow<F, T, N, Lay::S>>(n); });
  vlkm_table::add({family, order, type, {"lib S"}, "L", {}},
                  [](long n) { return std::make_unique<ArrayRow<F, T, N, Lay::L>>(n); });
  vlkm_table::add({family, order, type, {"lib S"}, "P", {}},
                  [](long n) { return std::make_unique<ArrayRow<F, T, N, Lay::P>>(n); });
  return true;
}

template <class F>
bool addFamily(const char* family) {
  return addRows<F, float, 3>(family, "32f") && addRows<F, float, 4>(family, "32f") &&
         addRows<F, float, 6>(family, "32f") && addRows<F, double, 3>(family, "64f") &&
         addRows<F, double, 4>(family, "64f") && addRows<F, double, 6>(family, "64f");
}

// The 3D single 4x4 inverse, called once per matrix over an array: against
// the same plain loop as the float 4x4 array inverse, and Eigen.
struct InvertM4 : Instance {
  Operands<float, 4> o;
  explicit InvertM4(long n) : o(n) {}
  void lib() override {
    for (long m = 0; m < o.count; ++m) vlkmInvert_m4_32f(o.a.data() + 16 * m, nullptr, o.x.data() + 16 * m);
    vlkm_table::keep(o.x.data());
  }
  void loop() override { Inverse::loop(o); }
  void peer(int) override { Inverse::eigen(o); }
};
bool addInvertM4() {
  const std::vector<std::string> peers = eigenPeer();
  return vlkm_table::add({"Invert_m4", "4x4", "32f", peers, "S", {}},
                         [](long n) { return std::make_unique<InvertM4>(n); });
}

const bool reg = addFamily<Inverse>("Invert_ma") && addFamily<Determinant>("Det_ma") && addInvertM4();

}  // namespace
