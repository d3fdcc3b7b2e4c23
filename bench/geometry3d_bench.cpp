// Fixed-size 3D math: a few representative functions against plain loops.
#include <benchmark/benchmark.h>

#include <vector>

#include "vlkcore.h"
#include "vlkm.h"

namespace {

// Measures point transforms over a packed array of xyz triples, and single 4x4 products and
// inversions. All of them take their matrix from the same helper, so a plain loop and its library
// counterpart get equal input. The transforms report points per second, while the 4x4 benchmarks
// do one operation per iteration and report only time.
constexpr int kPoints = 100000;

// Points are row vectors here, so the last row carries the translation: m[12] = 1 moves points by
// 1 along x. m[15] = 1 is the constant term of the divisor t[3] in the plain loop.
std::vector<float> matrix() {
  std::vector<float> m(16);
  vlkmRotationYawPitchRoll_m4_32f(0.3f, 0.5f, -0.2f, m.data());
  m[12] = 1;
  m[15] = 1;
  return m;
}

void BM_CoordPlainLoop(benchmark::State& state) {
  const std::vector<float> m = matrix();
  std::vector<float> src(3 * kPoints, 0.5f), dst(3 * kPoints);
  for (auto _ : state) {
    for (int k = 0; k < kPoints; ++k) {
      const float* p = &src[3 * k];
      float t[4];
      for (int c = 0; c < 4; ++c) t[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
      // Dividing by the fourth component returns the point to three coordinates; t keeps all four
      // until then because each quotient needs t[3].
      for (int c = 0; c < 3; ++c) dst[3 * k + c] = t[c] / t[3];
    }
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
void BM_CoordVlkm(benchmark::State& state) {
  const std::vector<float> m = matrix();
  std::vector<float> src(3 * kPoints, 0.5f), dst(3 * kPoints);
  for (auto _ : state) {
    // 12 is the byte step between points, three floats with no padding.
    vlkmAffineTransformCoord_m4v3a_32f(m.data(), src.data(), 12, dst.data(), 12, kPoints);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
void BM_Transform3DHVlkm(benchmark::State& state) {
  if (state.range(0) > 0) vlkcoreSetNumThreads(int(state.range(0)));  // 0: all cores
  const std::vector<float> m = matrix();
  std::vector<float> src(3 * kPoints, 0.5f), dst(3 * kPoints);
  for (auto _ : state) {
    vlkmAffineTransform3DH_mva_32f(m.data(), 16, 4, src.data(), 12, 4, dst.data(), 12, 4, kPoints);
    benchmark::DoNotOptimize(dst.data());
  }
  // Puts the thread setting back, as the benchmarks registered after this one never set it.
  vlkcoreResetNumThreads();
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_Mul4PlainLoop(benchmark::State& state) {
  std::vector<float> a = matrix(), b = matrix(), c(16);
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a[4 * i + k] * b[4 * k + j];
        // The product goes to a separate c, so a and b stay the same for the next iteration.
        c[4 * i + j] = s;
      }
    benchmark::DoNotOptimize(c.data());
  }
}
void BM_Mul4Vlkm(benchmark::State& state) {
  std::vector<float> a = matrix(), b = matrix(), c(16);
  for (auto _ : state) {
    vlkmMul_mm4x4_32f(a.data(), b.data(), c.data());
    benchmark::DoNotOptimize(c.data());
  }
}
void BM_Invert4Vlkm(benchmark::State& state) {
  std::vector<float> a = matrix(), c(16);
  float det;
  for (auto _ : state) {
    vlkmInvert_m4_32f(a.data(), &det, c.data());
    benchmark::DoNotOptimize(c.data());
  }
}

BENCHMARK(BM_CoordPlainLoop);
BENCHMARK(BM_CoordVlkm);
BENCHMARK(BM_Transform3DHVlkm)->ArgName("threads")->Arg(1)->Arg(0);
BENCHMARK(BM_Mul4PlainLoop);
BENCHMARK(BM_Mul4Vlkm);
BENCHMARK(BM_Invert4Vlkm);

}  // namespace

BENCHMARK_MAIN();
