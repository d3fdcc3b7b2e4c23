// Work measures at the largest sizes. Every array export of the families with
// a parallel road, called with every size, count, stride and offset at
// 2^31 - 8 (the largest int that is also a valid stride and offset of both
// element types; the one matrix of the homogeneous transform keeps small
// strides), must take the parallel road: its measure is far above every
// threshold, so it must neither wrap to the serial road nor overflow on the way
// (the sanitizer build checks the arithmetic).
//
// The road is seen without running a kernel: this program answers the core
// library's thread-count query by throwing, and the parallel wrapper asks that
// query before it touches any operand. A call that took the serial road would
// run its kernel on the tiny operands below and fault.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/measure.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace {

struct ThreadCountAsked {};

}  // namespace

// The core library's thread-count query, replaced for this program.
extern "C" int ownGetNumThreads(void) { throw ThreadCountAsked{}; }

namespace {

constexpr int kLargest = INT_MAX & ~7;

alignas(64) unsigned char g_operand[256];

template <class A>
A largest() {
  if constexpr (std::is_pointer_v<A>) {
    return reinterpret_cast<A>(g_operand);
  } else {
    static_assert(std::is_same_v<A, int>, "sizes, counts, strides and offsets only");
    return kLargest;
  }
}
template <class... A>
VlkStatusCode callWithLargest(VlkStatusCode (*f)(A...)) {
  return f(largest<A>()...);
}

struct Export {
  const char* name;
  std::function<VlkStatusCode()> call;
};
struct Family {
  std::string name;
  std::vector<Export> exports;
};

#define VLKM_ONE(f) Export{#f, [] { return callWithLargest(f); }}
#define VLKM_SIX(op) \
  VLKM_ONE(op##_32f), VLKM_ONE(op##_64f), VLKM_ONE(op##_32f_L), VLKM_ONE(op##_64f_L), VLKM_ONE(op##_32f_P), VLKM_ONE(op##_64f_P)

const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      {"Trace", {VLKM_SIX(vlkmTrace_ma)}},
      {"FrobNorm", {VLKM_SIX(vlkmFrobNorm_ma)}},
      {"MulPlain", {VLKM_SIX(vlkmMul_mam), VLKM_SIX(vlkmMul_mama), VLKM_SIX(vlkmMul_mma)}},
      {"MulPlainTransposed", {VLKM_SIX(vlkmMul_mat), VLKM_SIX(vlkmMul_mata), VLKM_SIX(vlkmMul_mta)}},
      {"MulTransposedPlain", {VLKM_SIX(vlkmMul_tam), VLKM_SIX(vlkmMul_tama), VLKM_SIX(vlkmMul_tma)}},
      {"MulTransposedTransposed", {VLKM_SIX(vlkmMul_tat), VLKM_SIX(vlkmMul_tata), VLKM_SIX(vlkmMul_tta)}},
      {"MulMatrixVector", {VLKM_SIX(vlkmMul_mav), VLKM_SIX(vlkmMul_mava), VLKM_SIX(vlkmMul_mva)}},
      {"MulTransposedVector", {VLKM_SIX(vlkmMul_tav), VLKM_SIX(vlkmMul_tava), VLKM_SIX(vlkmMul_tva)}},
      {"Gaxpy", {VLKM_SIX(vlkmGaxpy_mva), VLKM_SIX(vlkmGaxpy_mvav)}},
      {"LU", {VLKM_SIX(vlkmLUDecomp_ma), VLKM_SIX(vlkmLUBackSubst_mva), VLKM_SIX(vlkmLUBackSubst_mava)}},
      {"Cholesky",
       {VLKM_SIX(vlkmCholeskyDecomp_ma), VLKM_SIX(vlkmCholeskyBackSubst_mva), VLKM_SIX(vlkmCholeskyBackSubst_mava)}},
      {"QR", {VLKM_SIX(vlkmQRDecomp_ma), VLKM_SIX(vlkmQRBackSubst_mva), VLKM_SIX(vlkmQRBackSubst_mava)}},
      {"DetInvert", {VLKM_SIX(vlkmDet_ma), VLKM_SIX(vlkmInvert_ma)}},
      {"SymmetricEigen", {VLKM_SIX(vlkmEigenValuesSym_ma), VLKM_SIX(vlkmEigenValuesVectorsSym_ma)}},
      {"EigenValues", {VLKM_SIX(vlkmEigenValues_ma)}},
      {"VectorAlgebra",
       {VLKM_SIX(vlkmDotProduct_vav), VLKM_SIX(vlkmDotProduct_vava), VLKM_SIX(vlkmL2Norm_va),
        VLKM_SIX(vlkmCrossProduct_vav), VLKM_SIX(vlkmCrossProduct_vva), VLKM_SIX(vlkmCrossProduct_vava)}},
      // The wrapper reads the one matrix before it asks: real strides for it,
      // the count at the largest.
      {"Homogeneous3D", {Export{"vlkmAffineTransform3DH_mva_32f", [] {
         const float* m = largest<const float*>();
         return vlkmAffineTransform3DH_mva_32f(m, 16, 4, m, kLargest, kLargest, largest<float*>(), kLargest, kLargest,
                                               kLargest);
       }}}},
  };
  return all;
}

#undef VLKM_SIX
#undef VLKM_ONE

// True when the call asked for the thread count; else its status.
bool asksForThreads(const std::function<VlkStatusCode()>& call, VlkStatusCode* st) {
  try {
    *st = call();
  } catch (const ThreadCountAsked&) {
    return true;
  }
  return false;
}

class LargestSizes : public ::testing::TestWithParam<std::string> {};

TEST_P(LargestSizes, TakeTheParallelRoad) {
  for (const Family& f : families()) {
    if (f.name != GetParam()) continue;
    for (const Export& e : f.exports) {
      VlkStatusCode st = vlkStatusOk;
      EXPECT_TRUE(asksForThreads(e.call, &st)) << e.name << " returned " << st << " without asking";
    }
  }
}

std::vector<std::string> familyNames() {
  std::vector<std::string> n;
  for (const Family& f : families()) n.push_back(f.name);
  return n;
}
INSTANTIATE_TEST_SUITE_P(Families, LargestSizes, ::testing::ValuesIn(familyNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The query tells the roads apart: below the threshold the kernel runs without
// it, one object above the threshold the wrapper asks.
TEST(LargestSizesProbe, TheQueryTellsTheRoad) {
  float src[2] = {3.0f, 4.0f}, dst[2] = {0.0f, 0.0f};
  VlkStatusCode st = vlkStatusBadSize;
  EXPECT_FALSE(asksForThreads([&] { return vlkmTrace_ma_32f(src, 4, 4, 4, 1, dst, 2); }, &st));
  EXPECT_EQ(st, vlkStatusOk);
  EXPECT_EQ(dst[0], 3.0f);
  EXPECT_EQ(dst[1], 4.0f);
  EXPECT_TRUE(asksForThreads([&] { return vlkmTrace_ma_32f(src, 4, 4, 4, 1, dst, 3601); }, &st));
}

// The measure arithmetic itself: exact while the value fits in 64 bits,
// INT64_MAX beyond (against 128-bit arithmetic; every term is positive, so a
// saturated step means a saturated result).
TEST(WorkMeasure, ExactOrSaturating) {
  using vlkm::work;
  const __int128 big = INT64_MAX;
  auto sat = [&](__int128 v) { return std::int64_t(v > big ? big : v); };
  const int sizes[] = {1, 2, 3, 1000, 46341, 65536, 1 << 30, INT_MAX - 1, INT_MAX};
  for (int a : sizes)
    for (int b : sizes)
      for (int c : sizes) {
        const __int128 A = a, B = b, C = c;
        EXPECT_EQ(std::int64_t(work(a) * b * c), sat(A * B * C)) << a << " " << b << " " << c;
        EXPECT_EQ(std::int64_t((work(a) * b + a + b) * c), sat((A * B + A + B) * C)) << a << " " << b << " " << c;
        EXPECT_EQ(std::int64_t(work(a) * b + (work(a) + b) * c), sat(A * B + (A + B) * C)) << a << " " << b << " " << c;
      }
  EXPECT_EQ(vlkm::bytesOf<double>(work(INT_MAX) * INT_MAX), std::int64_t(INT64_MAX));
  EXPECT_EQ(vlkm::bytesOf<float>(work(46341) * 46341), std::int64_t(46341) * 46341 * 4);
}

}  // namespace
