// Float 4x4 inverses on contiguous rows: the single 3D call, one matrix of
// Invert_m, and the standard and pointer-per-object arrays (groups of four,
// pairs and tails), every byte of the operands against a loop in the test
// that follows the four-lane cofactor scheme with the same estimate
// instruction.
#include <gtest/gtest.h>
#include <smmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "invert4f_calls.h"
#include "vlkm.h"

namespace {

// The scheme on one matrix, lane by lane: S swaps within pairs (k ^ 1), H the
// halves (k ^ 2). False where the matrix is singular or the plain refinement
// or a result leaves the normal or finite range (those take the rescaling
// road, not modelled here).
bool refInverse(const float (&a)[16], float (&x)[16], float& det) {
  using V = float[4];
  auto A = [&](int i, int j) { return a[4 * i + j]; };
  V C0 = {A(0, 0), A(1, 0), A(2, 0), A(3, 0)}, C1 = {A(2, 1), A(3, 1), A(0, 1), A(1, 1)};
  V C2 = {A(0, 2), A(1, 2), A(2, 2), A(3, 2)}, C3 = {A(2, 3), A(3, 3), A(0, 3), A(1, 3)};
  V M0, M1, M2, M3, t, p;
  auto pairS = [&](const V& u, const V& v) {
    for (int k = 0; k < 4; ++k) p[k] = u[k] * v[k];
    for (int k = 0; k < 4; ++k) t[k] = p[k ^ 1];
  };
  // m = H(x * H(t) - x * t) where swap, else x * H(t) - x * t.
  auto open = [&](V& m, const V& c, bool swap) {
    V q;
    for (int k = 0; k < 4; ++k) q[k] = c[k] * t[k ^ 2] - c[k] * t[k];
    for (int k = 0; k < 4; ++k) m[k] = swap ? q[k ^ 2] : q[k];
  };
  pairS(C2, C3);
  open(M0, C1, false);
  open(M1, C0, true);
  pairS(C1, C2);
  for (int k = 0; k < 4; ++k) M0[k] = (C3[k] * t[k] + M0[k]) - C3[k] * t[k ^ 2];
  open(M3, C0, true);
  V C2h = {C2[2], C2[3], C2[0], C2[1]}, C1h = {C1[2], C1[3], C1[0], C1[1]};
  pairS(C1h, C3);
  for (int k = 0; k < 4; ++k) M0[k] = (C2h[k] * t[k] + M0[k]) - C2h[k] * t[k ^ 2];
  open(M2, C0, true);
  pairS(C0, C1);
  for (int k = 0; k < 4; ++k) {
    M2[k] = C3[k] * t[k ^ 2] - (C3[k] * t[k] + M2[k]);
    M3[k] = (C2h[k] * t[k] - M3[k]) - C2h[k] * t[k ^ 2];
  }
  pairS(C0, C3);
  for (int k = 0; k < 4; ++k) {
    M1[k] = (M1[k] - C2h[k] * t[k]) + C2h[k] * t[k ^ 2];
    M2[k] = (C1[k] * t[k] + M2[k]) - C1[k] * t[k ^ 2];
  }
  pairS(C0, C2h);
  for (int k = 0; k < 4; ++k) {
    M1[k] = (C3[k] * t[k] + M1[k]) - C3[k] * t[k ^ 2];
    M3[k] = (M3[k] - C1[k] * t[k]) + C1[k] * t[k ^ 2];
  }
  det = (C0[1] * M0[1] + C0[3] * M0[3]) + (C0[0] * M0[0] + C0[2] * M0[2]);
  if (!(std::fabs(double(det)) >= 0x1p-119)) return false;
  const float e = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(det))), ee = e * e;
  if (!std::isnormal(ee)) return false;
  const float r = (e + e) - det * ee;
  const float* M[4] = {M0, M1, M2, M3};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      x[4 * i + j] = M[i][j] * r;
      if (!std::isfinite(x[4 * i + j])) return false;
    }
  return true;
}

struct M16 {
  float a[16];
};
M16 randomMatrix(std::mt19937& g) {
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  M16 m;
  for (int k = 0; k < 16; ++k) m.a[k] = u(g) + ((k / 4) == (k % 4 + 1) % 4 ? 3.0f : 0.0f);
  return m;
}
// Finite results whose sum overflows: row 0 of the inverse is four times 1/t.
M16 bigRowInverse() {
  const float t = 1.5f * 0x1p-127f, K = 0x1p21f;
  return {{t, -K, -K, -K, 0, K, 0, 0, 0, 0, K, 0, 0, 0, 0, K}};
}
M16 singularMatrix() { return {{1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 1, 0}}; }

std::vector<M16> singleCases() {
  std::mt19937 g(41);
  std::vector<M16> c;
  for (int k = 0; k < 6; ++k) c.push_back(randomMatrix(g));
  c.push_back({{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
  c.push_back(bigRowInverse());
  return c;
}

void put(std::vector<unsigned char>& pool, std::size_t at, std::size_t row, const M16& m) {
  for (int i = 0; i < 4; ++i) std::memcpy(&pool[at + i * row], m.a + 4 * i, 16);
}

TEST(Invert4f, BigRowCaseHasFiniteResultsWhoseSumOverflows) {
  float x[16], det;
  ASSERT_TRUE(refInverse(bigRowInverse().a, x, det));
  float sum = 0;
  for (float v : x) sum += v;
  EXPECT_TRUE(std::isinf(sum));
}

// One matrix at any byte address and row stride, in place or not, with and
// without the determinant: the scheme's bits, the determinant as computed,
// nothing else written.
TEST(Invert4f, SingleCallsFollowTheScheme) {
  for (const M16& m : singleCases())
    for (int shift = 0; shift < 4; ++shift)
      for (int inPlace = 0; inPlace < 2; ++inPlace)
        for (int api = 0; api < 3; ++api) {  // m4, m4 without det, Invert_m with row stride 20
          SCOPED_TRACE(::testing::Message() << "shift " << shift << " inPlace " << inPlace << " api " << api);
          const std::size_t row = api == 2 ? 20 : 16;
          std::vector<unsigned char> pool(400, 0xA5);
          const std::size_t src = 8 + shift, dst = inPlace ? src : 200 + (3 - shift);
          put(pool, src, row, m);
          std::vector<unsigned char> want = pool;
          float x[16], det;
          ASSERT_TRUE(refInverse(m.a, x, det));
          for (int i = 0; i < 4; ++i) std::memcpy(&want[dst + i * row], x + 4 * i, 16);
          float gotDet = -7;
          auto* s = reinterpret_cast<float*>(&pool[src]);
          auto* d = reinterpret_cast<float*>(&pool[dst]);
          VlkStatusCode st;
          if (api == 2) {
            float buf[32];
            st = vlkmInvert_m_32f(s, int(row), 4, buf, d, int(row), 4, 4);
          } else {
            st = vlkmInvert_m4_32f(s, api == 0 ? &gotDet : nullptr, d);
          }
          ASSERT_EQ(st, vlkStatusOk);
          EXPECT_TRUE(pool == want);
          if (api == 0) {
            EXPECT_EQ(std::memcmp(&gotDet, &det, 4), 0);
          }
        }
}

// A regular det (2^59) with an adjugate entry past the float range (2^129 at (3, 3)):
// the results of the plain scheme are not finite, the rescaling road gives
// the inverse, diag(2^-43, 2^-43, 2^-43, 2^70).
TEST(Invert4f, AdjugateOverflowTakesTheRescalingRoad) {
  const M16 m = {{0x1p43f, 0, 0, 0, 0, 0x1p43f, 0, 0, 0, 0, 0x1p43f, 0, 0, 0, 0, 0x1p-70f}};
  const float want[4] = {0x1p-43f, 0x1p-43f, 0x1p-43f, 0x1p70f};
  for (int api = 0; api < 3; ++api) {
    SCOPED_TRACE(api);
    float x[4][16], buf[32];
    for (int l = 0; l < 4; ++l) std::memset(x[l], 0, sizeof x[l]);
    if (api == 0) {
      ASSERT_EQ(vlkmInvert_m4_32f(m.a, nullptr, x[0]), vlkStatusOk);
    } else if (api == 1) {
      ASSERT_EQ(vlkmInvert_m_32f(m.a, 16, 4, buf, x[0], 16, 4, 4), vlkStatusOk);
    } else {
      const M16 four[4] = {m, m, m, m};  // a group of four, then its matrices one at a time
      ASSERT_EQ(vlkmInvert_ma_32f(four[0].a, 64, 16, 4, buf, x[0], 64, 16, 4, 4, 4), vlkStatusOk);
    }
    for (int l = 0; l < (api == 2 ? 4 : 1); ++l)
      for (int k = 0; k < 16; ++k) {
        const int i = k / 4, j = k % 4;
        if (i != j) {
          EXPECT_EQ(x[l][k], 0.0f) << k;
        } else {
          EXPECT_NEAR(x[l][k] / want[i], 1.0f, 1e-6f) << k;
        }
      }
  }
}

TEST(Invert4f, SingularSingleCallsWriteNothing) {
  const M16 m = singularMatrix();
  float dst[16], det = -7, buf[32];
  std::memset(dst, 0x5A, sizeof dst);
  EXPECT_EQ(vlkmInvert_m4_32f(m.a, &det, dst), vlkStatusSingular);
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(vlkmInvert_m_32f(m.a, 16, 4, buf, dst, 16, 4, 4), vlkStatusSingular);
  for (int k = 0; k < 16; ++k) {
    std::uint32_t u;
    std::memcpy(&u, &dst[k], 4);
    EXPECT_EQ(u, 0x5A5A5A5Au);
  }
}

// Arrays of count matrices (groups of four, pairs where aligned and dense,
// tails), a singular matrix at every position or none: the run stops there,
// the matrices before it hold the scheme's bits and the others are untouched.
// A pair of the standard layout leaves both its matrices unwritten when the
// second one is singular.
TEST(Invert4f, ArraysStopAtTheFirstSingularMatrix) {
  std::mt19937 g(7);
  for (int layout = 0; layout < 2; ++layout)      // S, L
    for (int shift = 0; shift < 3; ++shift)       // 0: pairs apply; 1: odd address; 2: row stride 20
      for (int mode = 0; mode < 3; ++mode)        // apart, in place, results over the next matrix's source
        for (int count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13})
          for (int sing = -1; sing < count; ++sing) {
            if (layout == 1 && mode == 2) continue;
            SCOPED_TRACE(::testing::Message() << "layout " << layout << " shift " << shift << " mode " << mode
                                              << " count " << count << " singular " << sing);
            const std::size_t row = shift == 2 ? 20 : 16, obj = 4 * row, base = 64 + (shift == 1 ? 3 : 0);
            std::vector<unsigned char> pool(base + obj * (2 * count + 2) + 64, 0xA5);
            std::vector<M16> ms(count);
            for (int k = 0; k < count; ++k) {
              ms[k] = k == sing ? singularMatrix() : randomMatrix(g);
              put(pool, base + k * obj, row, ms[k]);
            }
            // mode 2: destination k is source k + 1, so each result lands on a
            // source read later.
            const std::size_t dst = mode == 0 ? base + obj * (count + 1) : mode == 1 ? base : base + obj;
            // The expected memory, matrix after matrix (a pair of the
            // standard layout reads both sources, then writes both); the
            // run stops at the first singular matrix, the whole pair with it.
            std::vector<unsigned char> want = pool;
            const bool pairs = layout == 0 && shift == 0;
            bool stopped = false;
            for (int k = 0; k < count && !stopped;) {
              const int n = pairs && k + 1 < count ? 2 : 1;
              float x[2][16];
              for (int q = 0; q < n; ++q) {
                float a[16], det;
                for (int i = 0; i < 4; ++i) std::memcpy(a + 4 * i, &want[base + (k + q) * obj + i * row], 16);
                if (!refInverse(a, x[q], det)) {
                  ASSERT_LT(std::fabs(det), 0x1p-119f);
                  stopped = true;
                }
              }
              for (int q = 0; q < n && !stopped; ++q)
                for (int i = 0; i < 4; ++i) std::memcpy(&want[dst + (k + q) * obj + i * row], x[q] + 4 * i, 16);
              k += n;
            }
            const VlkStatusCode st = invertPool4f(pool, base, dst, obj, row, count, layout == 1);
            EXPECT_EQ(st, stopped ? vlkStatusSingular : vlkStatusOk);
            EXPECT_TRUE(pool == want);
          }
}

// The singularity border in arrays: |det| = 2^-119 is inverted (its
// refinement is out of range, so the rescaling road gives the results) and
// the next float below is singular, at every position of an array of six in
// pairs (aligned dense rows), in groups (row stride 20) and one pointer per
// matrix. Inverted matrices hold the single call's bits; a singular one stops
// the run there (its whole pair with it), the rest untouched.
TEST(Invert4f, ArraysKeepTheSingularityBorder) {
  std::mt19937 g(11);
  const int count = 6;
  for (int layout = 0; layout < 3; ++layout)  // S pairs, S row stride 20, L
    for (int below = 0; below < 2; ++below)
      for (int at = 0; at < count; ++at) {
        SCOPED_TRACE(::testing::Message() << "layout " << layout << " below " << below << " at " << at);
        const float d = below ? std::nextafter(0x1p-119f, 0.0f) : 0x1p-119f;
        const std::size_t row = layout == 1 ? 20 : 16, obj = 4 * row, base = 64, dst = base + count * obj;
        std::vector<unsigned char> pool(base + 2 * count * obj + 64, 0xA5);
        std::vector<M16> ms(count);
        for (int k = 0; k < count; ++k) {
          ms[k] = k == at ? M16{{d, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}} : randomMatrix(g);
          put(pool, base + k * obj, row, ms[k]);
        }
        std::vector<unsigned char> want = pool;
        const int stop = !below ? count : layout == 0 ? at - at % 2 : at;
        for (int k = 0; k < stop; ++k) {
          M16 x;
          ASSERT_EQ(vlkmInvert_m4_32f(ms[k].a, nullptr, x.a), vlkStatusOk);
          put(want, dst + k * obj, row, x);
        }
        EXPECT_EQ(invertPool4f(pool, base, dst, obj, row, count, layout == 2),
                  below ? vlkStatusSingular : vlkStatusOk);
        EXPECT_TRUE(pool == want);
      }
}

}  // namespace
