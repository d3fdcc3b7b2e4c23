// Speed-up of the parallel road: array calls of the families below at 10^6
// objects, with the core library's thread count set to 1, 2, 4, 8 and all
// threads, timed in the same run (thread counts interleaved batch by batch, so
// they see the same machine) and printed as time per call and speed-up over one
// thread. The wait policy of the OpenMP runtime (OMP_WAIT_POLICY) is printed
// with the table: it is read once at start-up.
//
// Options: --count=N               objects per call (default 1000000)
//          --threads=1,2,4,8,15    thread counts (default 1, 2, 4, 8 and all)
//          --batches=N             timed batches per thread count (median taken)
//          words                   only the rows whose family contains a word
#include <omp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "table.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace {

// One library call over a whole array, with the operands it owns.
using Call = std::function<VlkStatusCode()>;

struct Row {
  std::string family, order, type;
  long count;  // 0: the --count value
  std::function<Call(long count)> make;
};

// `count` objects of `n` elements: `pool` distinct random objects repeated.
template <class T, class Gen>
std::shared_ptr<std::vector<T>> objects(long count, int n, Gen&& gen) {
  constexpr int pool = 97;
  std::mt19937 g(7);
  std::vector<T> distinct(std::size_t(pool) * n);
  for (int k = 0; k < pool; ++k) gen(g, distinct.data() + std::size_t(k) * n);
  auto v = std::make_shared<std::vector<T>>(std::size_t(count) * n);
  for (long m = 0; m < count; ++m)
    std::copy_n(distinct.data() + std::size_t(m % pool) * n, n, v->data() + std::size_t(m) * n);
  return v;
}
template <class T>
T unit(std::mt19937& g) {
  return T(std::uniform_real_distribution<double>(-1.0, 1.0)(g));
}
// General, symmetric and symmetric positive definite n x n matrices.
template <class T>
auto general(int n) {
  return [n](std::mt19937& g, T* a) {
    for (int i = 0; i < n * n; ++i) a[i] = unit<T>(g);
    for (int i = 0; i < n; ++i) a[i * n + i] += T(n);
  };
}
template <class T>
auto symmetric(int n) {
  return [n](std::mt19937& g, T* a) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) a[i * n + j] = a[j * n + i] = unit<T>(g) + (i == j ? T(n) : T(0));
  };
}

template <int N>
Row qr() {
  return {"QRDecomp_ma", std::to_string(N), "64f", 0, [](long count) -> Call {
            auto a = objects<double>(count, N * N, general<double>(N));
            auto d = std::make_shared<std::vector<double>>(a->size());
            auto buf = std::make_shared<std::vector<double>>(N);
            return [=] {
              constexpr int e = 8, row = N * e, obj = N * row;
              return vlkmQRDecomp_ma_64f(a->data(), obj, row, e, buf->data(), d->data(), obj, row, e, N, N,
                                         int(count));
            };
          }};
}
template <int N>
Row invert() {
  return {"Invert_ma", std::to_string(N), "64f", 0, [](long count) -> Call {
            auto a = objects<double>(count, N * N, general<double>(N));
            auto d = std::make_shared<std::vector<double>>(a->size());
            auto buf = std::make_shared<std::vector<double>>(N * N + N);
            return [=] {
              constexpr int e = 8, row = N * e, obj = N * row;
              return vlkmInvert_ma_64f(a->data(), obj, row, e, buf->data(), d->data(), obj, row, e, N, int(count));
            };
          }};
}
template <int N>
Row cholesky() {
  return {"CholeskyDecomp_ma", std::to_string(N), "64f", 0, [](long count) -> Call {
            auto a = objects<double>(count, N * N, symmetric<double>(N));
            auto d = std::make_shared<std::vector<double>>(a->size());
            return [=] {
              constexpr int e = 8, row = N * e, obj = N * row;
              return vlkmCholeskyDecomp_ma_64f(a->data(), obj, row, e, d->data(), obj, row, e, N, int(count));
            };
          }};
}
template <int N>
Row eigenSym() {
  return {"EigenValuesSym_ma", std::to_string(N), "64f", 0, [](long count) -> Call {
            auto a = objects<double>(count, N * N, symmetric<double>(N));
            auto val = std::make_shared<std::vector<double>>(std::size_t(count) * N);
            auto buf = std::make_shared<std::vector<double>>(N * N);
            return [=] {
              constexpr int e = 8, row = N * e, obj = N * row;
              return vlkmEigenValuesSym_ma_64f(a->data(), obj, row, e, buf->data(), val->data(), N, int(count));
            };
          }};
}
template <int N>
Row eigen() {
  return {"EigenValues_ma", std::to_string(N), "64f", 0, [](long count) -> Call {
            auto a = objects<double>(count, N * N, general<double>(N));
            auto re = std::make_shared<std::vector<double>>(std::size_t(count) * N);
            auto im = std::make_shared<std::vector<double>>(std::size_t(count) * N);
            int bytes = 0;
            vlkmEigenValuesGetBufSize_64f(N, &bytes);
            auto buf = std::make_shared<std::vector<double>>(std::size_t(bytes) / sizeof(double));
            return [=] {
              constexpr int e = 8, row = N * e, obj = N * row;
              return vlkmEigenValues_ma_64f(a->data(), obj, row, e, re->data(), im->data(), N, int(count),
                                            buf->data());
            };
          }};
}
// Float N x N rows with two sources: `f(a, b, d, count)` makes the call; the
// second source has `count` objects, or one where `oneB`.
template <int N, class F>
Row floatPair(const char* family, long fixedCount, bool oneB, F f) {
  return {family, std::to_string(N), "32f", fixedCount, [=](long count) -> Call {
            auto a = objects<float>(count, N * N, general<float>(N));
            auto b = objects<float>(oneB ? 1 : count, N * N, general<float>(N));
            auto d = std::make_shared<std::vector<float>>(a->size());
            return [=] { return f(a->data(), b->data(), d->data(), int(count)); };
          }};
}
constexpr int kE = 4, kRow = 4 * kE, kObj = 4 * kRow;  // float 4 x 4, dense
VlkStatusCode mulMama(const float* a, const float* b, float* d, int count) {
  return vlkmMul_mama_32f(a, kObj, kRow, kE, 4, 4, b, kObj, kRow, kE, 4, 4, d, kObj, kRow, kE, count);
}
VlkStatusCode mulMam(const float* a, const float* b, float* d, int count) {
  return vlkmMul_mam_32f(a, kObj, kRow, kE, 4, 4, b, kRow, kE, 4, 4, d, kObj, kRow, kE, count);
}
VlkStatusCode addMama(const float* a, const float* b, float* d, int count) {
  return vlkmAdd_mama_32f(a, kObj, kRow, kE, b, kObj, kRow, kE, d, kObj, kRow, kE, 4, 4, count);
}

std::vector<Row> rows() {
  return {qr<4>(),
          invert<4>(),
          cholesky<6>(),
          eigenSym<4>(),
          eigen<4>(),
          floatPair<4>("Mul_mama", 0, false, mulMama),
          floatPair<4>("Add_mama", 0, false, addMama),
          floatPair<4>("Mul_mam", 200000, true, mulMam)};
}

std::vector<int> list(char* p) {
  std::vector<int> v;
  while (*p) {
    v.push_back(int(std::strtol(p, &p, 10)));
    if (*p != ',') break;
    ++p;
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  using vlkm_table::batch;
  using vlkm_table::median;
  long count = 1000000;
  int batches = 3;
  vlkcoreResetNumThreads();
  const int all = ownGetNumThreads();
  std::vector<int> threads{1, 2, 4, 8, all};
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--count=", 8) == 0) count = std::atol(argv[i] + 8);
    else if (std::strncmp(argv[i], "--threads=", 10) == 0) threads = list(argv[i] + 10);
    else if (std::strncmp(argv[i], "--batches=", 10) == 0) batches = std::max(1, std::atoi(argv[i] + 10));
    else words.emplace_back(argv[i]);
  }
  if (threads.empty() || threads[0] != 1) threads.insert(threads.begin(), 1);  // the serial reference
  const char* policy = std::getenv("OMP_WAIT_POLICY");
  std::printf("parallel road, OMP_WAIT_POLICY=%s, runtime maximum %d threads, median of %d batches\n",
              policy ? policy : "(default)", omp_get_max_threads(), batches);
  std::printf("%-18s %-5s %-4s %8s %10s", "family", "order", "type", "count", "1 thr ms");
  for (std::size_t k = 1; k < threads.size(); ++k)
    std::printf(" %10s %5s", (std::to_string(threads[k]) + " thr ms").c_str(), "x");
  std::printf("\n");
  for (const Row& r : rows()) {
    bool pick = words.empty();
    for (const auto& w : words) pick = pick || r.family.find(w) != std::string::npos;
    if (!pick) continue;
    const long n = r.count ? r.count : count;
    const Call call = r.make(n);
    std::vector<std::vector<double>> t(threads.size());
    VlkStatusCode st = vlkStatusOk;
    for (int b = 0; b < batches; ++b)
      for (std::size_t k = 0; k < threads.size(); ++k) {
        vlkcoreSetNumThreads(threads[k]);
        t[k].push_back(batch([&] {
          const VlkStatusCode s = call();
          if (s != vlkStatusOk) st = s;
        }));
      }
    const double serial = median(t[0]);
    std::printf("%-18s %-5s %-4s %8ld %10.2f", r.family.c_str(), r.order.c_str(), r.type.c_str(), n, serial * 1e3);
    for (std::size_t k = 1; k < threads.size(); ++k) {
      const double s = median(t[k]);
      std::printf(" %10.2f %5.2f", s * 1e3, serial / s);
    }
    if (st != vlkStatusOk) std::printf("  (status %d)", st);
    std::printf("\n");
    std::fflush(stdout);
  }
  vlkcoreResetNumThreads();
  return 0;
}
