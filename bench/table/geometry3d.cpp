// Speed-table rows of the single-object 3D helpers: one library call per object
// over an array of objects, against the plain loop a user would write for the
// same arithmetic and, where it has the operation, Eigen fixed-size.
//
// Every object owns all of its operands (vectors, matrices and scalars), so no
// contender can hoist anything out of the loop.  On construction each row runs
// the library and the loop once and reports on stderr if their bits differ.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

using vlkm_table::Instance;

// Floats per object of each operand: up to four sources, scalars, the destination.
template <int S0, int S1, int S2, int S3, int NS, int OUT>
struct Shape {
  // A count of 0 means the operand is absent: its pointer is still passed but does not advance
  // from object to object.
  static constexpr int src[4] = {S0, S1, S2, S3};
  static constexpr int scal = NS;
  static constexpr int out = OUT;
};

// Stands in where a row has no Eigen contender. It accepts any arguments, so Single::peer()
// compiles for every row, and row() checks for this type to leave the peer list empty.
struct NoPeer {
  template <class... A>
  void operator()(A...) const {}
};

// Source data: values in [-2, 2] kept away from zero, so quotients and
// normalisations stay finite; matrix sources get a dominant diagonal.
inline float value(std::size_t i) {
  // The remainder 0 to 2000 maps to [-2, 2], and the shift then moves it away from zero, so
  // results lie in [-2.25, -0.25] or [0.25, 2.25]. For i = 0 the remainder is 0, v is -2 and the
  // result is -2.25; a remainder of 1000 gives 0.25.
  const float v = float(int((i * 2654435761u) % 2001u) - 1000) / 500.0f;
  return v < 0 ? v - 0.25f : v + 0.25f;
}

// Holds the operands of one row and runs its three contenders over them through each(), so all see
// the same inputs and the same stepping. They share the destination d, and each run overwrites the
// last.
template <class Sh, class L, class P, class E>
struct Single : Instance {
  long count;
  std::vector<float> v[4], s, d;
  // The contenders are kept by value with their own types, so each() calls them directly and not
  // through a function pointer.
  L lib_;
  P loop_;
  E peer_;
  Single(long n, const std::string& name, L l, P p, E e) : count(n), lib_(l), loop_(p), peer_(e) {
    for (int j = 0; j < 4; ++j) {
      // The extra element keeps the array non-empty when the operand has 0 floats per object, so
      // there is always an element to point at.
      v[j].resize(std::size_t(n) * Sh::src[j] + 1);
      // The offset gives each of the four sources a different run of values; without it a and b
      // would be equal.
      for (std::size_t i = 0; i < v[j].size(); ++i) v[j][i] = value(i + 7919 * j);
      // Any source of 16 floats counts as a 4 x 4 matrix. Indices 0, 5, 10 and 15 get 6 added and
      // end up between 3.75 and 8.25, while the other entries stay within 2.25 of zero.
      if (Sh::src[j] == 16)
        for (long k = 0; k < n; ++k)
          for (int r = 0; r < 4; ++r) v[j][k * 16 + 5 * r] += 6.0f;
    }
    s.resize(std::size_t(n) * Sh::scal + 1);
    // Scalars lie between 0.9375 and 2.0625. They are always positive, which the builders below
    // need when they use them as widths, heights, near distances and divisors.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 1.5f + 0.25f * value(i + 104729);
    d.assign(std::size_t(n) * Sh::out + 1, 0.0f);
    lib();
    // A copy is needed because loop() writes to the same d.
    const std::vector<float> got = d;
    loop();
    // Compares bits and not values, so +0 against -0 counts as a difference, as does any change in
    // rounding. The grouping of sums and products in the plain loops therefore matters. A mismatch
    // is only reported; the row still runs.
    if (std::memcmp(got.data(), d.data(), d.size() * sizeof(float)) != 0)
      std::fprintf(stderr, "%s: library and plain loop differ\n", name.c_str());
  }
  template <class F>
  void each(const F& f) {
    // Pointers are taken once and advanced by the Shape counts, so object k starts at k times the
    // count in each operand.
    const float *a = v[0].data(), *b = v[1].data(), *c = v[2].data(), *e = v[3].data(), *sc = s.data();
    float* out = d.data();
    for (long k = 0; k < count; ++k)
      f(a + k * Sh::src[0], b + k * Sh::src[1], c + k * Sh::src[2], e + k * Sh::src[3], sc + k * Sh::scal,
        out + k * Sh::out);
    vlkm_table::keep(out);
  }
  void lib() override { each(lib_); }
  void loop() override { each(loop_); }
  void peer(int) override { each(peer_); }
};

// E defaults to NoPeer, so a row without an Eigen expression simply omits the last argument.
template <class Sh, class L, class P, class E = NoPeer>
bool row(const char* family, const char* order, L l, P p, E e = {}) {
  std::vector<std::string> peers;
#if VLKM_HAVE_EIGEN
  if (!std::is_same<E, NoPeer>::value) peers.push_back("Eigen");
#endif
  const std::string name = std::string(family) + " " + order;
  // The factory captures copies of name and the contenders, so it does not depend on the arguments
  // of this call, and each object it makes gets its own copies.
  return vlkm_table::add({family, order, "32f", peers}, [=](long n) {
    return std::make_unique<Single<Sh, L, P, E>>(n, name, l, p, e);
  });
}

// Argument lists of the contenders: sources a, b, c, e, scalars s, destination d.
#define ARGS const float *a, const float *b, const float *c, const float *e, const float *s, float *d
// All contenders need the same six parameters because each() passes all six; this silences
// warnings for those a given row does not use.
#define UNUSED (void)a, (void)b, (void)c, (void)e, (void)s, (void)d

template <int N>
using VV = Shape<N, N, 0, 0, 0, N>;  // two vectors to a vector
template <int N>
using VS = Shape<N, N, 0, 0, 0, 1>;  // two vectors to a scalar

#if VLKM_HAVE_EIGEN
template <int N>
using EV = Eigen::Matrix<float, N, 1>;
// Maps without an alignment option accept any float address, which is needed because 3-float
// objects do not start on 16-byte boundaries.
template <int N>
Eigen::Map<const EV<N>> ev(const float* p) { return Eigen::Map<const EV<N>>(p); }
// The overload is picked by constness: sources give a read-only view, d a writable one.
template <int N>
Eigen::Map<EV<N>> ev(float* p) { return Eigen::Map<EV<N>>(p); }
using EM = Eigen::Matrix<float, 4, 4, Eigen::RowMajor>;
// Row-major, to match the index 4 * row + column used by the plain loops.
inline Eigen::Map<const EM> em(const float* p) { return Eigen::Map<const EM>(p); }
inline Eigen::Map<EM> em(float* p) { return Eigen::Map<EM>(p); }
// Variadic because an Eigen expression may hold commas outside parentheses, as in topLeftCorner<3,
// 3>(), which the preprocessor would otherwise take as argument separators.
#define EIGEN_PEER(...) [](ARGS) { UNUSED; __VA_ARGS__; }
#else
// The expression is dropped before it is compiled, so ev and em need not exist without Eigen.
#define EIGEN_PEER(...) NoPeer()
#endif

// ---- vector arithmetic --------------------------------------------------------------
template <int N>
bool vectorRows(const char* order) {
  using V1 = Shape<N, 0, 0, 0, 0, N>;
  using VC = Shape<N, 0, 0, 0, 1, N>;
  using VL = Shape<N, 0, 0, 0, 0, 1>;
  constexpr bool two = N == 2, three = N == 3, four = N == 4;
  (void)two;
  // Rows are added with &= and not &&, so a false from one does not keep the later ones from being
  // registered.
  bool ok = true;
  // N is a template constant and the three exports share one signature, so the choice between them
  // is settled for each instantiation and costs nothing per object.
  ok &= row<VV<N>>(
      "Add_v", order, [](ARGS) { UNUSED; (N == 2 ? vlkmAdd_v2_32f : N == 3 ? vlkmAdd_v3_32f : vlkmAdd_v4_32f)(a, b, d); },
      [](ARGS) { UNUSED; for (int i = 0; i < N; ++i) d[i] = a[i] + b[i]; },
      EIGEN_PEER(ev<N>(d) = ev<N>(a) + ev<N>(b)));
  ok &= row<VV<N>>(
      "Sub_v", order, [](ARGS) { UNUSED; (N == 2 ? vlkmSub_v2_32f : N == 3 ? vlkmSub_v3_32f : vlkmSub_v4_32f)(a, b, d); },
      [](ARGS) { UNUSED; for (int i = 0; i < N; ++i) d[i] = a[i] - b[i]; },
      EIGEN_PEER(ev<N>(d) = ev<N>(a) - ev<N>(b)));
  ok &= row<VC>(
      "MulC_v", order,
      [](ARGS) { UNUSED; (N == 2 ? vlkmMulC_v2_32f : N == 3 ? vlkmMulC_v3_32f : vlkmMulC_v4_32f)(a, s[0], d); },
      [](ARGS) { UNUSED; for (int i = 0; i < N; ++i) d[i] = a[i] * s[0]; },
      EIGEN_PEER(ev<N>(d) = ev<N>(a) * s[0]));
  // Ties and signed zeros need no special care here: value() never returns 0, and equal inputs
  // give the same bits whichever side is taken.
  ok &= row<VV<N>>(
      "Min_v", order, [](ARGS) { UNUSED; (N == 2 ? vlkmMin_v2_32f : N == 3 ? vlkmMin_v3_32f : vlkmMin_v4_32f)(a, b, d); },
      [](ARGS) { UNUSED; for (int i = 0; i < N; ++i) d[i] = a[i] < b[i] ? a[i] : b[i]; },
      EIGEN_PEER(ev<N>(d) = ev<N>(a).cwiseMin(ev<N>(b))));
  ok &= row<VV<N>>(
      "Max_v", order, [](ARGS) { UNUSED; (N == 2 ? vlkmMax_v2_32f : N == 3 ? vlkmMax_v3_32f : vlkmMax_v4_32f)(a, b, d); },
      [](ARGS) { UNUSED; for (int i = 0; i < N; ++i) d[i] = a[i] > b[i] ? a[i] : b[i]; },
      EIGEN_PEER(ev<N>(d) = ev<N>(a).cwiseMax(ev<N>(b))));
  // The sum starts from the first product and not from 0, then runs left to right. Float addition
  // is not associative, so another order could round differently and fail the bit comparison.
  ok &= row<VS<N>>(
      "DotProduct_v", order,
      [](ARGS) { UNUSED; (N == 2 ? vlkmDotProduct_v2_32f : N == 3 ? vlkmDotProduct_v3_32f : vlkmDotProduct_v4_32f)(a, b, d); },
      [](ARGS) { UNUSED; float t = a[0] * b[0]; for (int i = 1; i < N; ++i) t += a[i] * b[i]; d[0] = t; },
      EIGEN_PEER(d[0] = ev<N>(a).dot(ev<N>(b))));
  ok &= row<VL>(
      "LenSqr_v", order, [](ARGS) { UNUSED; (N == 2 ? vlkmLenSqr_v2_32f : N == 3 ? vlkmLenSqr_v3_32f : vlkmLenSqr_v4_32f)(a, d); },
      [](ARGS) { UNUSED; float t = a[0] * a[0]; for (int i = 1; i < N; ++i) t += a[i] * a[i]; d[0] = t; },
      EIGEN_PEER(d[0] = ev<N>(a).squaredNorm()));
  ok &= row<VL>(
      "Len_v", order, [](ARGS) { UNUSED; (N == 2 ? vlkmLen_v2_32f : N == 3 ? vlkmLen_v3_32f : vlkmLen_v4_32f)(a, d); },
      [](ARGS) { UNUSED; float t = a[0] * a[0]; for (int i = 1; i < N; ++i) t += a[i] * a[i]; d[0] = std::sqrt(t); },
      EIGEN_PEER(d[0] = ev<N>(a).norm()));
  ok &= row<V1>(
      "Normalize_v", order,
      [](ARGS) { UNUSED; (N == 2 ? vlkmNormalize_v2_32f : N == 3 ? vlkmNormalize_v3_32f : vlkmNormalize_v4_32f)(a, d); },
      [](ARGS) {
        UNUSED;
        float t;
        // Four elements are summed as 1, 2, 3 and then 0, unlike the shorter vectors. The order
        // affects the last bits of the length and so of every quotient.
        if (four) t = ((a[1] * a[1] + a[2] * a[2]) + a[3] * a[3]) + a[0] * a[0];
        else { t = a[0] * a[0]; for (int i = 1; i < N; ++i) t += a[i] * a[i]; }
        const float L = std::sqrt(t);
        // Each element is divided by L. Multiplying by 1 / L would round twice and could change
        // the bits.
        for (int i = 0; i < N; ++i) d[i] = a[i] / L;
      },
      EIGEN_PEER(ev<N>(d) = ev<N>(a).normalized()));
  // An ordinary if, so the body is compiled for every N. That works because the shape and indices
  // are fixed to two elements and do not depend on N.
  if (N == 2)
    ok &= row<VS<2>>(
        "CrossProduct_v", order, [](ARGS) { UNUSED; vlkmCrossProduct_v2_32f(a, b, d); },
        [](ARGS) { UNUSED; d[0] = a[0] * b[1] - a[1] * b[0]; });
  if (three)
    ok &= row<VV<3>>(
        "CrossProduct_v", order, [](ARGS) { UNUSED; vlkmCrossProduct_v3_32f(a, b, d); },
        [](ARGS) {
          UNUSED;
          d[0] = a[1] * b[2] - a[2] * b[1];
          d[1] = a[2] * b[0] - a[0] * b[2];
          d[2] = a[0] * b[1] - a[1] * b[0];
        },
        EIGEN_PEER(ev<3>(d) = ev<3>(a).cross(ev<3>(b))));
  // The product of three 4-vectors: the result is perpendicular to a, b and c.
  if (four)
    ok &= row<Shape<4, 4, 4, 0, 0, 4>>(
        "CrossProduct_v", order, [](ARGS) { UNUSED; vlkmCrossProduct_v4_32f(a, b, c, d); },
        [](ARGS) {
          UNUSED;
          // The six 2 x 2 minors of b and c, where mij is b[i] * c[j] - b[j] * c[i]. Each is used
          // in two of the four components.
          const float m23 = b[2] * c[3] - b[3] * c[2], m13 = b[1] * c[3] - b[3] * c[1], m12 = b[1] * c[2] - b[2] * c[1];
          const float m03 = b[0] * c[3] - b[3] * c[0], m02 = b[0] * c[2] - b[2] * c[0], m01 = b[0] * c[1] - b[1] * c[0];
          d[0] = (a[1] * m23 - a[2] * m13) + a[3] * m12;
          // Subtracting from 0 differs from a plain minus sign when the bracket is 0: it gives +0
          // and not -0, which the bit comparison would see.
          d[1] = 0.0f - ((a[0] * m23 - a[2] * m03) + a[3] * m02);
          d[2] = (a[0] * m13 - a[1] * m03) + a[3] * m01;
          d[3] = 0.0f - ((a[0] * m12 - a[1] * m02) + a[2] * m01);
        });
  return ok;
}

// ---- interpolation ------------------------------------------------------------------
template <int N>
void hermiteLoop(const float* a, const float* b, const float* c, const float* e, float t, float* d) {
  const float t2 = t * t, t3 = t2 * t;
  // Terms are combined in double and rounded to float once at the end. For t = 0.5, t2 is 0.25 and
  // t3 is 0.125, which gives h1 = 0.125, k = -0.5 and h2 = -0.125.
  const float h1 = float(((double(t) - t2) - t2) + t3), k = float((double(t3) - 3.0 * t2) + t3), h2 = float(double(t3) - t2);
  // a and c are the end points, b and e their tangents. At t = 0 all weights are 0 and the result
  // is a; at t = 1, k is -1 and h1 and h2 are 0, so it is c up to rounding.
  for (int i = 0; i < N; ++i) d[i] = (a[i] - c[i]) * k + ((a[i] + b[i] * h1) + e[i] * h2);
}

template <int N>
bool interpolationRows(const char* order) {
  bool ok = true;
  // The weight comes from the scalars and reaches 2.0625, so some objects extrapolate past b. The
  // arithmetic is the same either way.
  ok &= row<Shape<N, N, 0, 0, 1, N>>(
      "InterpolationLinear_v", order,
      [](ARGS) {
        UNUSED;
        (N == 2 ? vlkmInterpolationLinear_v2_32f : N == 3 ? vlkmInterpolationLinear_v3_32f : vlkmInterpolationLinear_v4_32f)(a, b, s[0], d);
      },
      [](ARGS) { UNUSED; for (int i = 0; i < N; ++i) d[i] = a[i] + (b[i] - a[i]) * s[0]; },
      EIGEN_PEER(ev<N>(d) = ev<N>(a) + (ev<N>(b) - ev<N>(a)) * s[0]));
  // Computes a + s[0] * (b - a) + s[1] * (c - a), but adds a in the middle, which fixes the
  // rounding.
  ok &= row<Shape<N, N, N, 0, 2, N>>(
      "BaryCentric_v", order,
      [](ARGS) { UNUSED; (N == 2 ? vlkmBaryCentric_v2_32f : N == 3 ? vlkmBaryCentric_v3_32f : vlkmBaryCentric_v4_32f)(a, b, c, s[0], s[1], d); },
      [](ARGS) { UNUSED; for (int i = 0; i < N; ++i) d[i] = ((b[i] - a[i]) * s[0] + a[i]) + (c[i] - a[i]) * s[1]; });
  ok &= row<Shape<N, N, N, N, 1, N>>(
      "Hermite_v", order,
      [](ARGS) { UNUSED; (N == 2 ? vlkmHermite_v2_32f : N == 3 ? vlkmHermite_v3_32f : vlkmHermite_v4_32f)(a, b, c, e, s[0], d); },
      [](ARGS) { UNUSED; hermiteLoop<N>(a, b, c, e, s[0], d); });
  ok &= row<Shape<N, N, N, N, 1, N>>(
      "InterpolationCatmullRom_v", order,
      [](ARGS) {
        UNUSED;
        (N == 2 ? vlkmInterpolationCatmullRom_v2_32f : N == 3 ? vlkmInterpolationCatmullRom_v3_32f : vlkmInterpolationCatmullRom_v4_32f)(a, b, c, e, s[0], d);
      },
      [](ARGS) {
        UNUSED;
        float t1[N], t2[N];
        // The curve runs from b to c. The tangent at each end is half the difference of its two
        // neighbours, so the problem reduces to the Hermite form with points b and c.
        for (int i = 0; i < N; ++i) { t1[i] = (c[i] - a[i]) * 0.5f; t2[i] = (e[i] - b[i]) * 0.5f; }
        // The argument order is point, tangent, point, tangent, so c comes third and t2 fourth.
        hermiteLoop<N>(b, t1, c, t2, s[0], d);
      });
  return ok;
}

// ---- 4x4 matrices -------------------------------------------------------------------
void productLoop(const float* x, const float* y, float* z) {
  // z must not overlap x or y, because entries are written while later ones still read both
  // inputs.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float t = x[4 * i] * y[j];
      for (int k = 1; k < 4; ++k) t += x[4 * i + k] * y[4 * k + j];
      z[4 * i + j] = t;
    }
}

using MM = Shape<16, 16, 0, 0, 0, 16>;
using M1 = Shape<16, 0, 0, 0, 0, 16>;

bool matrixRows() {
  bool ok = true;
  // The one matrix row with no sources. i % 5 == 0 picks indices 0, 5, 10 and 15, the diagonal.
  ok &= row<Shape<0, 0, 0, 0, 0, 16>>(
      "Identity_m4", "4x4", [](ARGS) { UNUSED; vlkmIdentity_m4_32f(d); },
      [](ARGS) { UNUSED; for (int i = 0; i < 16; ++i) d[i] = i % 5 == 0 ? 1.0f : 0.0f; },
      EIGEN_PEER(em(d).setIdentity()));
  ok &= row<Shape<16, 0, 0, 0, 0, 1>>(
      "IsIdentity_m4", "4x4",
      [](ARGS) { UNUSED; int r; vlkmIsIdentity_m4_32f(a, &r); d[0] = float(r); },
      [](ARGS) {
        UNUSED;
        bool r = true;
        // All 16 entries are compared with no early exit. The diagonal of a is at least 3.75, so
        // the answer for this data is always 0.
        for (int i = 0; i < 16; ++i) r &= a[i] == (i % 5 == 0 ? 1.0f : 0.0f);
        d[0] = float(r);
      });
  ok &= row<M1>(
      "Transpose_m4", "4x4", [](ARGS) { UNUSED; vlkmTranspose_m4_32f(a, d); },
      [](ARGS) { UNUSED; for (int r = 0; r < 4; ++r) for (int k = 0; k < 4; ++k) d[4 * r + k] = a[4 * k + r]; },
      EIGEN_PEER(em(d) = em(a).transpose()));
  // noalias() lets Eigen write the product straight into d with no temporary, which is valid
  // because d is a separate array.
  ok &= row<MM>(
      "Mul_mm4x4", "4x4", [](ARGS) { UNUSED; vlkmMul_mm4x4_32f(a, b, d); },
      [](ARGS) { UNUSED; productLoop(a, b, d); }, EIGEN_PEER(em(d).noalias() = em(a) * em(b)));
  ok &= row<MM>(
      "MulTranspose_m4", "4x4", [](ARGS) { UNUSED; vlkmMulTranspose_m4_32f(a, b, d); },
      [](ARGS) {
        UNUSED;
        // The product goes to a temporary first, since the transpose reads entries in a different
        // order from the one in which productLoop writes them.
        float t[16];
        productLoop(a, b, t);
        for (int r = 0; r < 4; ++r) for (int k = 0; k < 4; ++k) d[4 * r + k] = t[4 * k + r];
      },
      EIGEN_PEER(em(d).noalias() = (em(a) * em(b)).transpose()));
  ok &= row<Shape<16, 0, 0, 0, 0, 1>>(
      "Det_m4", "4x4", [](ARGS) { UNUSED; vlkmDet_m4_32f(a, d); },
      [](ARGS) {
        UNUSED;
        const float *r1 = a + 4, *r2 = a + 8, *r3 = a + 12;
        // D is a 2 x 2 minor of rows 2 and 3, and M expands a 3 x 3 minor of rows 1 to 3 along row
        // 1 using D. The determinant then expands along row 0 with signs +, -, +, -.
        auto D = [&](int p, int q) { return r2[p] * r3[q] - r2[q] * r3[p]; };
        auto M = [&](int j, int k, int l) { return (r1[j] * D(k, l) - r1[k] * D(j, l)) + r1[l] * D(j, k); };
        // Summed as two pairs and not left to right, which affects rounding.
        d[0] = (a[0] * M(1, 2, 3) - a[1] * M(0, 2, 3)) + (a[2] * M(0, 1, 3) - a[3] * M(0, 1, 2));
      },
      EIGEN_PEER(d[0] = em(a).determinant()));
  return ok;
}

// ---- transform, view and projection matrices ------------------------------------------
using S3 = Shape<0, 0, 0, 0, 3, 16>;
using S1 = Shape<0, 0, 0, 0, 1, 16>;
using S4 = Shape<0, 0, 0, 0, 4, 16>;
using S6 = Shape<0, 0, 0, 0, 6, 16>;

// Clears all 16 entries, then sets the listed ones, so a builder names only its non-zero
// positions. Positions are 4 * row + column: 12, for example, is the first entry of the last row.
void fill(float* d, std::initializer_list<std::pair<int, float>> at) {
  for (int i = 0; i < 16; ++i) d[i] = 0.0f;
  for (const auto& p : at) d[p.first] = p.second;
}
struct SC {
  float s, c;
  // Sine and cosine are taken in double and rounded to float, which can differ in the last bit
  // from the float versions.
  explicit SC(float x) : s(float(std::sin(double(x)))), c(float(std::cos(double(x)))) {}
};

bool builderRows() {
  bool ok = true;
  ok &= row<S3>(
      "Scaling_m4", "4x4", [](ARGS) { UNUSED; vlkmScaling_m4_32f(s[0], s[1], s[2], d); },
      [](ARGS) { UNUSED; fill(d, {{0, s[0]}, {5, s[1]}, {10, s[2]}, {15, 1.0f}}); });
  // The offsets go to 12, 13 and 14, the last row, so these matrices apply to row vectors
  // multiplied from the left.
  ok &= row<S3>(
      "Translation_m4", "4x4", [](ARGS) { UNUSED; vlkmTranslation_m4_32f(s[0], s[1], s[2], d); },
      [](ARGS) { UNUSED; fill(d, {{0, 1.0f}, {5, 1.0f}, {10, 1.0f}, {12, s[0]}, {13, s[1]}, {14, s[2]}, {15, 1.0f}}); });
  ok &= row<S1>(
      "RotationX_m4", "4x4", [](ARGS) { UNUSED; vlkmRotationX_m4_32f(s[0], d); },
      [](ARGS) { UNUSED; const SC r(s[0]); fill(d, {{0, 1.0f}, {5, r.c}, {6, r.s}, {9, 0.0f - r.s}, {10, r.c}, {15, 1.0f}}); });
  // The signs are mirrored against the X and Z rotations: the negative sine sits above the
  // diagonal at 2 and the positive one below it at 8.
  ok &= row<S1>(
      "RotationY_m4", "4x4", [](ARGS) { UNUSED; vlkmRotationY_m4_32f(s[0], d); },
      [](ARGS) { UNUSED; const SC r(s[0]); fill(d, {{0, r.c}, {2, 0.0f - r.s}, {5, 1.0f}, {8, r.s}, {10, r.c}, {15, 1.0f}}); });
  ok &= row<S1>(
      "RotationZ_m4", "4x4", [](ARGS) { UNUSED; vlkmRotationZ_m4_32f(s[0], d); },
      [](ARGS) { UNUSED; const SC r(s[0]); fill(d, {{0, r.c}, {1, r.s}, {4, 0.0f - r.s}, {5, r.c}, {10, 1.0f}, {15, 1.0f}}); });
  ok &= row<Shape<3, 0, 0, 0, 1, 16>>(
      "RotationAxis_v3m4", "4x4", [](ARGS) { UNUSED; vlkmRotationAxis_v3m4_32f(a, s[0], d); },
      [](ARGS) {
        UNUSED;
        const SC r(s[0]);
        // The axis need not have unit length, so it is normalised first. Each component is at
        // least 0.25 in size, so L cannot be 0.
        const float t = 1.0f - r.c, L = std::sqrt((a[0] * a[0] + a[1] * a[1]) + a[2] * a[2]);
        const float x = a[0] / L, y = a[1] / L, z = a[2] / L;
        // Mirrored entries such as 1 and 4 are written out separately, as (t * y) * x and (t * x)
        // * y, because the two groupings may round differently.
        fill(d, {{0, (t * x) * x + r.c}, {1, (t * y) * x + r.s * z}, {2, (t * z) * x - r.s * y},
                 {4, (t * x) * y - r.s * z}, {5, (t * y) * y + r.c}, {6, (t * z) * y + r.s * x},
                 {8, (t * x) * z + r.s * y}, {9, (t * y) * z - r.s * x}, {10, (t * z) * z + r.c}, {15, 1.0f}});
      });
  ok &= row<S3>(
      "RotationYawPitchRoll_m4", "4x4", [](ARGS) { UNUSED; vlkmRotationYawPitchRoll_m4_32f(s[0], s[1], s[2], d); },
      [](ARGS) {
        UNUSED;
        const SC y(s[0]), p(s[1]), r(s[2]);
        // P and Q are products used twice each. With s[1] and s[2] at 0 only the first angle
        // remains, and the entries reduce to those of RotationY: c1 at 0 and 10, -s1 at 2, s1 at
        // 8.
        const float s1 = y.s, c1 = y.c, s2 = p.s, c2 = p.c, s3 = r.s, c3 = r.c, P = s1 * s2, Q = s2 * c1;
        fill(d, {{0, s3 * P + c1 * c3}, {1, s3 * c2}, {2, s3 * Q - s1 * c3}, {4, P * c3 - c1 * s3}, {5, c3 * c2},
                 {6, s1 * s3 + c3 * Q}, {8, s1 * c2}, {9, 0.0f - s2}, {10, c1 * c2}, {15, 1.0f}});
      });
  return ok;
}

// LH only decides the direction of the z axis, towards the target or away from it; the remaining
// steps are common to both.
template <bool LH>
void lookAtLoop(const float* eye, const float* at, const float* up, float* m) {
  auto norm = [](const float* v, float* o) {
    const float L = std::sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]);
    for (int i = 0; i < 3; ++i) o[i] = v[i] / L;
  };
  auto cross = [](const float* p, const float* q, float* o) {
    o[0] = p[1] * q[2] - p[2] * q[1];
    o[1] = p[2] * q[0] - p[0] * q[2];
    o[2] = p[0] * q[1] - p[1] * q[0];
  };
  float dv[3], z[3], u[3], x[3], y[3];
  for (int i = 0; i < 3; ++i) dv[i] = LH ? at[i] - eye[i] : eye[i] - at[i];
  // The order matters, as each axis is built from the one before. y needs no normalising because z
  // and x are perpendicular unit vectors. If up were parallel to z, u would be 0 and the division
  // would give NaN.
  norm(dv, z);
  cross(up, z, u);
  norm(u, x);
  cross(z, x, y);
  for (int i = 0; i < 3; ++i) {
    // The axes fill the columns of the upper 3 x 3 block, as row vectors require.
    m[4 * i] = x[i];
    m[4 * i + 1] = y[i];
    m[4 * i + 2] = z[i];
    m[4 * i + 3] = 0.0f;
  }
  const float* ax[3] = {x, y, z};
  // The last row holds minus the dot product of each axis with the eye, so the eye itself maps to
  // the origin.
  for (int c = 0; c < 3; ++c) m[12 + c] = 0.0f - ((ax[c][0] * eye[0] + ax[c][1] * eye[1]) + ax[c][2] * eye[2]);
  m[15] = 1.0f;
}

// Scalars: w, h (or -l, r, -b, t), then n and f = last + 4, so the depth range is regular.
template <VlkStatusCode (*F)(float, float, float, float, float*)>
constexpr auto sizeCall() {
  // F is a template argument, so the call is direct. Near is at most 2.0625 and far at least
  // 4.9375, so f - n is never 0. The plain loops must add the same 4 to far.
  return [](ARGS) { UNUSED; F(s[0], s[1], s[2], s[3] + 4.0f, d); };
}
template <VlkStatusCode (*F)(float, float, float, float, float, float, float*)>
constexpr auto boundsCall() {
  // The scalars are positive, so negating the first and third puts left and bottom below 0 and
  // right and top above it. Neither r - l nor t - b can then be 0.
  return [](ARGS) { UNUSED; F(-s[0], s[1], -s[2], s[3], s[4], s[5] + 4.0f, d); };
}
template <bool LH>
void orthoLoop(const float* s, float* d) {
  const float n = s[2], f = s[3] + 4.0f;
  // Maps depth n to 0 and f to 1. With n = 1 and f = 5 in the LH case, entry 10 is 0.25 and entry
  // 14 is -0.25, so z = 1 gives 0 and z = 5 gives 1. RH flips entry 10 only.
  fill(d, {{0, 2.0f / s[0]}, {5, 2.0f / s[1]}, {10, 1.0f / (LH ? f - n : n - f)}, {14, n / (n - f)}, {15, 1.0f}});
}
template <bool LH>
void orthoOffCenterLoop(const float* s, float* d) {
  // Must repeat the signs and the added 4 of boundsCall, or the bit comparison would report a
  // difference.
  const float l = -s[0], r = s[1], bo = -s[2], t = s[3], n = s[4], f = s[5] + 4.0f;
  fill(d, {{0, 2.0f / (r - l)}, {5, 2.0f / (t - bo)}, {10, 1.0f / (LH ? f - n : n - f)}, {12, (l + r) / (l - r)},
           {13, (bo + t) / (bo - t)}, {14, n / (n - f)}, {15, 1.0f}});
}
template <bool LH>
void perspectiveFovLoop(const float* s, float* d) {
  // k is the cotangent of half the angle s[0], and s[1] is the ratio that divides it for x. Half
  // the angle lies between about 0.47 and 1.03, so the sine is never 0.
  const float h = 0.5f * s[0], k = std::cos(h) / std::sin(h), n = s[2], f = s[3] + 4.0f;
  if (LH) fill(d, {{0, k / s[1]}, {5, k}, {10, f / (f - n)}, {11, 1.0f}, {14, (0.0f - n * f) / (f - n)}});
  else fill(d, {{0, k / s[1]}, {5, k}, {10, f / (n - f)}, {11, -1.0f}, {14, (n * f) / (n - f)}});
}
template <bool LH>
void perspectiveLoop(const float* s, float* d) {
  const float n = s[2], f = s[3] + 4.0f;
  // Entry 11 copies z, or -z for RH, into w, and entry 15 stays 0. With n = 1 and f = 5 in LH,
  // entries 10 and 14 are 1.25 and -1.25: z = 1 gives 0 / 1 = 0 and z = 5 gives 5 / 5 = 1.
  fill(d, {{0, (n + n) / s[0]}, {5, (n + n) / s[1]}, {10, f / (LH ? f - n : n - f)}, {11, LH ? 1.0f : -1.0f},
           {14, (n * f) / (n - f)}});
}
template <bool LH>
void perspectiveOffCenterLoop(const float* s, float* d) {
  const float l = -s[0], r = s[1], bo = -s[2], t = s[3], n = s[4], f = s[5] + 4.0f;
  // The off-centre shift sits in entries 8 and 9, which multiply z, so it survives the later
  // division by w. Its sign therefore flips with the hand.
  fill(d, {{0, (n + n) / (r - l)}, {5, (n + n) / (t - bo)}, {8, LH ? (l + r) / (l - r) : (l + r) / (r - l)},
           {9, LH ? (bo + t) / (bo - t) : (bo + t) / (t - bo)}, {10, f / (LH ? f - n : n - f)}, {11, LH ? 1.0f : -1.0f},
           {14, (n * f) / (n - f)}});
}

bool viewRows() {
  bool ok = true;
  using L3 = Shape<3, 3, 3, 0, 0, 16>;
  // The sources are eye, target and up vector, in that order.
  ok &= row<L3>("LookAtLH_m4", "4x4", [](ARGS) { UNUSED; vlkmLookAtLH_m4_32f(a, b, c, d); },
                [](ARGS) { UNUSED; lookAtLoop<true>(a, b, c, d); });
  ok &= row<L3>("LookAtRH_m4", "4x4", [](ARGS) { UNUSED; vlkmLookAtRH_m4_32f(a, b, c, d); },
                [](ARGS) { UNUSED; lookAtLoop<false>(a, b, c, d); });
  // The export is passed as a template argument and sizeCall returns the contender, so every row
  // with four scalars shares one argument mapping.
  ok &= row<S4>("OrthoLH_m4", "4x4", sizeCall<vlkmOrthoLH_m4_32f>(), [](ARGS) { UNUSED; orthoLoop<true>(s, d); });
  ok &= row<S4>("OrthoRH_m4", "4x4", sizeCall<vlkmOrthoRH_m4_32f>(), [](ARGS) { UNUSED; orthoLoop<false>(s, d); });
  ok &= row<S6>("OrthoOffCenterLH_m4", "4x4", boundsCall<vlkmOrthoOffCenterLH_m4_32f>(),
                [](ARGS) { UNUSED; orthoOffCenterLoop<true>(s, d); });
  ok &= row<S6>("OrthoOffCenterRH_m4", "4x4", boundsCall<vlkmOrthoOffCenterRH_m4_32f>(),
                [](ARGS) { UNUSED; orthoOffCenterLoop<false>(s, d); });
  ok &= row<S4>("PerspectiveFovLH_m4", "4x4", sizeCall<vlkmPerspectiveFovLH_m4_32f>(),
                [](ARGS) { UNUSED; perspectiveFovLoop<true>(s, d); });
  ok &= row<S4>("PerspectiveFovRH_m4", "4x4", sizeCall<vlkmPerspectiveFovRH_m4_32f>(),
                [](ARGS) { UNUSED; perspectiveFovLoop<false>(s, d); });
  ok &= row<S4>("PerspectiveLH_m4", "4x4", sizeCall<vlkmPerspectiveLH_m4_32f>(),
                [](ARGS) { UNUSED; perspectiveLoop<true>(s, d); });
  ok &= row<S4>("PerspectiveRH_m4", "4x4", sizeCall<vlkmPerspectiveRH_m4_32f>(),
                [](ARGS) { UNUSED; perspectiveLoop<false>(s, d); });
  ok &= row<S6>("PerspectiveOffCenterLH_m4", "4x4", boundsCall<vlkmPerspectiveOffCenterLH_m4_32f>(),
                [](ARGS) { UNUSED; perspectiveOffCenterLoop<true>(s, d); });
  ok &= row<S6>("PerspectiveOffCenterRH_m4", "4x4", boundsCall<vlkmPerspectiveOffCenterRH_m4_32f>(),
                [](ARGS) { UNUSED; perspectiveOffCenterLoop<false>(s, d); });
  return ok;
}

// ---- affine transforms of single vectors, Project and Unproject -------------------------
bool affineRows() {
  bool ok = true;
  // Treats the input as (x, y, 0, 1), so row 2 drops out and row 3 is added whole. It is added
  // before the y term, which affects rounding.
  ok &= row<Shape<16, 2, 0, 0, 0, 4>>(
      "AffineTransform_m4v2", "4x4", [](ARGS) { UNUSED; vlkmAffineTransform_m4v2_32f(a, b, d); },
      [](ARGS) { UNUSED; for (int k = 0; k < 4; ++k) d[k] = (b[0] * a[k] + a[12 + k]) + b[1] * a[4 + k]; });
  ok &= row<Shape<16, 3, 0, 0, 0, 4>>(
      "AffineTransform_m4v3", "4x4", [](ARGS) { UNUSED; vlkmAffineTransform_m4v3_32f(a, b, d); },
      [](ARGS) { UNUSED; for (int k = 0; k < 4; ++k) d[k] = ((b[0] * a[k] + a[12 + k]) + b[1] * a[4 + k]) + b[2] * a[8 + k]; });
  ok &= row<Shape<16, 4, 0, 0, 0, 4>>(
      "AffineTransform_m4v4", "4x4", [](ARGS) { UNUSED; vlkmAffineTransform_m4v4_32f(a, b, d); },
      [](ARGS) { UNUSED; for (int k = 0; k < 4; ++k) d[k] = (b[0] * a[k] + b[1] * a[4 + k]) + (b[2] * a[8 + k] + b[3] * a[12 + k]); },
      EIGEN_PEER(Eigen::Map<Eigen::RowVector4f>(d).noalias() = Eigen::Map<const Eigen::RowVector4f>(b) * em(a)));
  ok &= row<Shape<16, 2, 0, 0, 0, 2>>(
      "AffineTransformCoord_m4v2", "4x4", [](ARGS) { UNUSED; vlkmAffineTransformCoord_m4v2_32f(a, b, d); },
      [](ARGS) {
        UNUSED;
        // w comes from column 3 of the matrix. The third row plays no part because z counts as 0.
        const float w = (b[0] * a[3] + a[15]) + b[1] * a[7];
        for (int k = 0; k < 2; ++k) d[k] = ((b[0] * a[k] + a[12 + k]) + b[1] * a[4 + k]) / w;
      });
  ok &= row<Shape<16, 3, 0, 0, 0, 3>>(
      "AffineTransformCoord_m4v3", "4x4", [](ARGS) { UNUSED; vlkmAffineTransformCoord_m4v3_32f(a, b, d); },
      [](ARGS) {
        UNUSED;
        float t[4];
        // All four sums are formed before the division, since t[3] is the divisor. The grouping
        // differs from the two-element form above.
        for (int k = 0; k < 4; ++k) t[k] = (a[12 + k] + b[2] * a[8 + k]) + (b[0] * a[k] + b[1] * a[4 + k]);
        for (int k = 0; k < 3; ++k) d[k] = t[k] / t[3];
      });
  // Directions ignore the translation row and are not divided by w.
  ok &= row<Shape<16, 2, 0, 0, 0, 2>>(
      "AffineTransformNormal_m4v2", "4x4", [](ARGS) { UNUSED; vlkmAffineTransformNormal_m4v2_32f(a, b, d); },
      [](ARGS) { UNUSED; for (int k = 0; k < 2; ++k) d[k] = b[0] * a[k] + b[1] * a[4 + k]; });
  ok &= row<Shape<16, 3, 0, 0, 0, 3>>(
      "AffineTransformNormal_m4v3", "4x4", [](ARGS) { UNUSED; vlkmAffineTransformNormal_m4v3_32f(a, b, d); },
      [](ARGS) { UNUSED; for (int k = 0; k < 3; ++k) d[k] = (b[0] * a[k] + b[1] * a[4 + k]) + b[2] * a[8 + k]; },
      EIGEN_PEER(Eigen::Map<Eigen::RowVector3f>(d).noalias() =
                     Eigen::Map<const Eigen::RowVector3f>(b) * em(a).topLeftCorner<3, 3>()));
  // Three matrices and a point per object; viewport 640 x 480, depth [0.25, 1].
  ok &= row<Shape<16, 16, 16, 3, 0, 3>>(
      "Project_m4v3", "4x4", [](ARGS) { UNUSED; vlkmProject_m4v3_32f(a, b, c, e, 640, 480, 0.25f, 1, d); },
      [](ARGS) {
        UNUSED;
        float t[4], u[4], q[4];
        // The point passes through c, then b, then a, each time as a row vector. The fourth
        // component starts as 1, so row 3 of c is added without a product.
        for (int k = 0; k < 4; ++k) t[k] = (c[12 + k] + e[2] * c[8 + k]) + (e[0] * c[k] + e[1] * c[4 + k]);
        for (int k = 0; k < 4; ++k) u[k] = (t[0] * b[k] + t[1] * b[4 + k]) + (t[2] * b[8 + k] + t[3] * b[12 + k]);
        for (int k = 0; k < 4; ++k) q[k] = (u[0] * a[k] + u[1] * a[4 + k]) + (u[2] * a[8 + k] + u[3] * a[12 + k]);
        // Division by w comes after all three matrices. hw is 320 and hh is 240.
        const float x = q[0] / q[3], y = q[1] / q[3], z = q[2] / q[3], hw = 640 * 0.5f, hh = 480 * 0.5f;
        d[0] = hw + hw * x;
        // y is flipped: 1 maps to 0 and -1 to 480, while x runs from 0 at -1 to 640 at 1.
        d[1] = hh + (0.0f - hh) * y;
        // Depth 0 maps to 0.25 and depth 1 to 1.
        d[2] = 0.25f + (1.0f - 0.25f) * z;
      });
  return ok;
}

// Registration runs during static initialisation. Each function adds all its own rows, but a false
// from one stops the functions after it.
const bool reg = vectorRows<2>("2") && vectorRows<3>("3") && vectorRows<4>("4") && interpolationRows<2>("2") &&
                 interpolationRows<3>("3") && interpolationRows<4>("4") && matrixRows() && builderRows() &&
                 viewRows() && affineRows();

}  // namespace
