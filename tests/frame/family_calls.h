// One array call of each kind of family (element-wise, products, reductions,
// vector algebra, solvers, eigenproblems, the homogeneous transform) on fixed
// operands in dense standard layout, for tests that compare the roads of the
// parallel frame. A Call makes its export's call with the caller's scratch it
// is given and returns the status and every byte it wrote.
//
// Elements mix ordinary values, whose sums and products round, with subnormal
// ones. Families that cannot fail also get objects scaled down step by step
// through the subnormal range, so that their results depend on flush-to-zero
// and denormals-are-zero as well as on the rounding mode; families that stop
// at a failure keep ordinary scales (a failing object ends a serial run but
// only its own chunk of a parallel one).
#pragma once

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vlkm.h"

namespace fc {

struct Result {
  VlkStatusCode status = 0;
  std::vector<unsigned char> bytes;
  bool operator==(const Result& o) const { return status == o.status && bytes == o.bytes; }
};

struct Call {
  std::string name;
  std::size_t bufferBytes;                     // caller's scratch of the call (0: none)
  std::function<Result(void* buffer)> run;
  bool subnormals = true;                       // results depend on subnormal handling
};

// Ordinary values in (-1, 1), one in four subnormal.
template <class T>
T mixed(std::mt19937& g) {
  const T u = T(std::uniform_real_distribution<double>(-1.0, 1.0)(g));
  if (g() % 4 == 0) return u * std::numeric_limits<T>::min() / T(16);
  return u;
}

// `count` dense n x m objects, row-major, one after another.
template <class T>
struct Dense {
  int rows, cols, count;
  std::vector<T> v;
  Dense(int r, int c, int k) : rows(r), cols(c), count(k), v(std::size_t(r) * c * k) {}
  T* p() { return v.data(); }
  int obj() const { return rows * cols * int(sizeof(T)); }
  int row() const { return cols * int(sizeof(T)); }
  T& at(int m, int i, int j) { return v[(std::size_t(m) * rows + i) * cols + j]; }
};

// spread: object m scaled by 2^-(m % E), E a little beyond the exponent range
// below 1 (subnormals included).
template <class T>
Dense<T> mixedArray(int r, int c, int count, unsigned seed, bool spread = false) {
  std::mt19937 g(seed);
  Dense<T> d(r, c, count);
  for (T& x : d.v) x = mixed<T>(g);
  const int E = std::numeric_limits<T>::digits - std::numeric_limits<T>::min_exponent + 8;
  if (spread)
    for (int m = 0; m < count; ++m)
      for (int i = 0; i < r * c; ++i) d.v[std::size_t(m) * r * c + i] = std::ldexp(d.v[std::size_t(m) * r * c + i], -(m % E));
  return d;
}
// Well-conditioned: the diagonal lifted by order + 1.
template <class T>
Dense<T> liftedArray(int n, int count, unsigned seed) {
  Dense<T> d = mixedArray<T>(n, n, count, seed);
  for (int m = 0; m < count; ++m)
    for (int i = 0; i < n; ++i) d.at(m, i, i) += T(n + 1);
  return d;
}
// Symmetric positive definite (lifted).
template <class T>
Dense<T> symmetricArray(int n, int count, unsigned seed) {
  Dense<T> d = mixedArray<T>(n, n, count, seed);
  for (int m = 0; m < count; ++m)
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < i; ++j) d.at(m, i, j) = d.at(m, j, i);
      d.at(m, i, i) += T(n + 1);
    }
  return d;
}

// Outputs start as a fixed pattern, so untouched bytes compare equal too.
template <class T>
std::vector<T> output(std::size_t n) {
  std::vector<T> v(n);
  std::memset(v.data(), 0x5c, n * sizeof(T));
  return v;
}
template <class... V>
Result collect(VlkStatusCode st, const V&... outs) {
  Result r{st, {}};
  auto add = [&](const auto& o) {
    const auto* b = reinterpret_cast<const unsigned char*>(o.data());
    r.bytes.insert(r.bytes.end(), b, b + o.size() * sizeof(o[0]));
  };
  (add(outs), ...);
  return r;
}

template <class T>
T* typed(void* p) {
  return static_cast<T*>(p);
}

// The calls on matrices of order n (QR: n wide, n + 2 high) and `count` objects.
inline std::vector<Call> familyCalls(int n, int count) {
  using F = float;
  using D = double;
  constexpr int f4 = 4, d8 = 8;
  std::vector<Call> c;
  const std::size_t nn = std::size_t(n) * n, all = nn * count;

  {
    auto a = std::make_shared<Dense<F>>(mixedArray<F>(n, n, count, 1, true));
    auto b = std::make_shared<Dense<F>>(mixedArray<F>(n, n, count, 2, true));
    c.push_back({"Add_mama_32f", 0, [=](void*) {
                   auto d = output<F>(all);
                   const VlkStatusCode st = vlkmAdd_mama_32f(a->p(), a->obj(), a->row(), f4, b->p(), b->obj(), b->row(),
                                                             f4, d.data(), a->obj(), a->row(), f4, n, n, count);
                   return collect(st, d);
                 }});
    c.push_back({"Mul_mac_32f", 0, [=](void*) {
                   auto d = output<F>(all);
                   const VlkStatusCode st = vlkmMul_mac_32f(a->p(), a->obj(), a->row(), f4, F(0.3f), d.data(), a->obj(),
                                                            a->row(), f4, n, n, count);
                   return collect(st, d);
                 }});
    c.push_back({"Add_vava_32f", 0, [=](void*) {
                   auto d = output<F>(all);
                   const VlkStatusCode st = vlkmAdd_vava_32f(a->p(), a->obj(), f4, b->p(), b->obj(), f4, d.data(),
                                                             a->obj(), f4, n * n, count);
                   return collect(st, d);
                 }});
    c.push_back({"Mul_mama_32f", 0, [=](void*) {
                   auto d = output<F>(all);
                   const VlkStatusCode st = vlkmMul_mama_32f(a->p(), a->obj(), a->row(), f4, n, n, b->p(), b->obj(),
                                                             b->row(), f4, n, n, d.data(), a->obj(), a->row(), f4, count);
                   return collect(st, d);
                 }});
    c.push_back({"FrobNorm_ma_32f", 0, [=](void*) {
                   auto d = output<F>(std::size_t(count));
                   const VlkStatusCode st = vlkmFrobNorm_ma_32f(a->p(), a->obj(), a->row(), f4, n, n, d.data(), count);
                   return collect(st, d);
                 }});
    c.push_back({"Trace_ma_32f", 0, [=](void*) {
                   auto d = output<F>(std::size_t(count));
                   const VlkStatusCode st = vlkmTrace_ma_32f(a->p(), a->obj(), a->row(), f4, n, d.data(), count);
                   return collect(st, d);
                 }});
    c.push_back({"DotProduct_vava_32f", 0, [=](void*) {
                   auto d = output<F>(std::size_t(count));
                   const VlkStatusCode st =
                       vlkmDotProduct_vava_32f(a->p(), a->obj(), f4, b->p(), b->obj(), f4, d.data(), n * n, count);
                   return collect(st, d);
                 }});
    c.push_back({"L2Norm_va_32f", 0, [=](void*) {
                   auto d = output<F>(std::size_t(count));
                   const VlkStatusCode st = vlkmL2Norm_va_32f(a->p(), a->obj(), f4, d.data(), n * n, count);
                   return collect(st, d);
                 }});
    auto m = std::make_shared<Dense<F>>(mixedArray<F>(n, n, 1, 3));
    c.push_back({"Gaxpy_mva_32f", 0, [=](void*) {
                   auto d = output<F>(std::size_t(n) * count);
                   const int vs = n * f4;
                   const VlkStatusCode st = vlkmGaxpy_mva_32f(m->p(), m->row(), f4, n, n, a->p(), vs, f4, n, b->p(), vs,
                                                              f4, n, d.data(), vs, f4, count);
                   return collect(st, d);
                 }});
    auto h = std::make_shared<Dense<F>>(liftedArray<F>(4, 1, 4));
    c.push_back({"AffineTransform3DH_mva_32f", 0, [=](void*) {
                   const int pts = int(all / 3);
                   auto d = output<F>(std::size_t(pts) * 3);
                   const VlkStatusCode st = vlkmAffineTransform3DH_mva_32f(h->p(), h->row(), f4, a->p(), 3 * f4, f4,
                                                                           d.data(), 3 * f4, f4, pts);
                   return collect(st, d);
                 }});
  }
  {
    auto m = std::make_shared<Dense<D>>(mixedArray<D>(n, n, 1, 5));
    auto x = std::make_shared<Dense<D>>(mixedArray<D>(1, n, count, 6, true));
    c.push_back({"Mul_mva_64f", 0, [=](void*) {
                   auto d = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st = vlkmMul_mva_64f(m->p(), m->row(), d8, n, n, x->p(), x->obj(), d8, n,
                                                            d.data(), x->obj(), d8, count);
                   return collect(st, d);
                 }});
  }
  {
    auto a = std::make_shared<Dense<D>>(liftedArray<D>(n, count, 7));
    auto spread = std::make_shared<Dense<D>>(mixedArray<D>(n, n, count, 7, true));
    const std::size_t work = (nn + n) * sizeof(D);
    c.push_back({"Det_ma_64f", work, [=](void* buf) {
                   auto d = output<D>(std::size_t(count));
                   const VlkStatusCode st =
                       vlkmDet_ma_64f(spread->p(), a->obj(), a->row(), d8, n, typed<D>(buf), d.data(), count);
                   return collect(st, d);
                 }});
    c.push_back({"Invert_ma_64f", work, [=](void* buf) {
                   auto d = output<D>(all);
                   const VlkStatusCode st = vlkmInvert_ma_64f(a->p(), a->obj(), a->row(), d8, typed<D>(buf), d.data(),
                                                              a->obj(), a->row(), d8, n, count);
                   return collect(st, d);
                 }});
    c.push_back({"LUDecomp_ma_64f", 0, [=](void*) {
                   auto d = output<D>(all);
                   auto piv = output<int>(std::size_t(n) * count);
                   const VlkStatusCode st = vlkmLUDecomp_ma_64f(a->p(), a->obj(), a->row(), d8, piv.data(), d.data(),
                                                                a->obj(), a->row(), d8, n, count);
                   return collect(st, d, piv);
                 }});
    auto lu = std::make_shared<std::vector<D>>(all);
    auto piv = std::make_shared<std::vector<int>>(std::size_t(n) * count);
    vlkmLUDecomp_ma_64f(a->p(), a->obj(), a->row(), d8, piv->data(), lu->data(), a->obj(), a->row(), d8, n, count);
    auto rhs = std::make_shared<Dense<D>>(mixedArray<D>(1, n, count, 8, true));
    c.push_back({"LUBackSubst_mava_64f", 0, [=](void*) {
                   auto d = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st =
                       vlkmLUBackSubst_mava_64f(lu->data(), a->obj(), a->row(), d8, piv->data(), rhs->p(), rhs->obj(),
                                                d8, d.data(), rhs->obj(), d8, n, count);
                   return collect(st, d);
                 }});
    auto s = std::make_shared<Dense<D>>(symmetricArray<D>(n, count, 9));
    c.push_back({"CholeskyDecomp_ma_64f", 0, [=](void*) {
                   auto d = output<D>(all);
                   const VlkStatusCode st = vlkmCholeskyDecomp_ma_64f(s->p(), s->obj(), s->row(), d8, d.data(), s->obj(),
                                                                      s->row(), d8, n, count);
                   return collect(st, d);
                 }});
    auto ch = std::make_shared<std::vector<D>>(all);
    vlkmCholeskyDecomp_ma_64f(s->p(), s->obj(), s->row(), d8, ch->data(), s->obj(), s->row(), d8, n, count);
    c.push_back({"CholeskyBackSubst_mava_64f", 0, [=](void*) {
                   auto d = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st = vlkmCholeskyBackSubst_mava_64f(ch->data(), s->obj(), s->row(), d8, rhs->p(),
                                                                           rhs->obj(), d8, d.data(), rhs->obj(), d8, n,
                                                                           count);
                   return collect(st, d);
                 }});
    c.push_back({"EigenValuesVectorsSym_ma_64f", nn * sizeof(D), [=](void* buf) {
                   auto d = output<D>(all);
                   auto val = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st =
                       vlkmEigenValuesVectorsSym_ma_64f(s->p(), s->obj(), s->row(), d8, typed<D>(buf), d.data(),
                                                        s->obj(), s->row(), d8, val.data(), n, count);
                   return collect(st, d, val);
                 }});
    int bytes = 0;
    vlkmEigenValuesGetBufSize_64f(n, &bytes);
    c.push_back({"EigenValues_ma_64f", std::size_t(bytes), [=](void* buf) {
                   auto re = output<D>(std::size_t(n) * count);
                   auto im = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st = vlkmEigenValues_ma_64f(a->p(), a->obj(), a->row(), d8, re.data(), im.data(),
                                                                   n, count, typed<D>(buf));
                   return collect(st, re, im);
                 }});
    vlkmEigenValuesVectorsGetBufSize_64f(n, &bytes);
    c.push_back({"EigenValuesVectors_ma_64f", std::size_t(bytes), [=](void* buf) {
                   auto right = output<D>(all);
                   auto left = output<D>(all);
                   auto re = output<D>(std::size_t(n) * count);
                   auto im = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st = vlkmEigenValuesVectors_ma_64f(
                       a->p(), a->obj(), a->row(), d8, right.data(), a->obj(), a->row(), d8, left.data(), a->obj(),
                       a->row(), d8, re.data(), im.data(), n, count, typed<D>(buf));
                   return collect(st, right, left, re, im);
                 }});
  }
  {
    auto s = std::make_shared<Dense<F>>(symmetricArray<F>(n, count, 10));
    c.push_back({"EigenValuesSym_ma_32f", nn * sizeof(F), [=](void* buf) {
                   auto val = output<F>(std::size_t(n) * count);
                   const VlkStatusCode st = vlkmEigenValuesSym_ma_32f(s->p(), s->obj(), s->row(), f4, typed<F>(buf),
                                                                      val.data(), n, count);
                   return collect(st, val);
                 },
                 false});
    const int h = n + 2;
    auto qd = std::make_shared<Dense<F>>(mixedArray<F>(h, n, count, 11));
    for (int m = 0; m < count; ++m)
      for (int i = 0; i < n; ++i) qd->at(m, i, i) += F(n + 1);
    c.push_back({"QRDecomp_ma_32f", std::size_t(h) * sizeof(F), [=](void* buf) {
                   auto d = output<F>(std::size_t(h) * n * count);
                   const VlkStatusCode st = vlkmQRDecomp_ma_32f(qd->p(), qd->obj(), qd->row(), f4, typed<F>(buf),
                                                                d.data(), qd->obj(), qd->row(), f4, n, h, count);
                   return collect(st, d);
                 }});
  }
  {
    const int h = n + 2;
    auto a = std::make_shared<Dense<D>>(mixedArray<D>(h, n, count, 12));
    for (int m = 0; m < count; ++m)
      for (int i = 0; i < n; ++i) a->at(m, i, i) += D(n + 1);
    auto qr = std::make_shared<Dense<D>>(h, n, count);
    std::vector<D> work(static_cast<std::size_t>(h));
    vlkmQRDecomp_ma_64f(a->p(), a->obj(), a->row(), d8, work.data(), qr->p(), a->obj(), a->row(), d8, n, h, count);
    auto b = std::make_shared<Dense<D>>(mixedArray<D>(1, h, count, 13, true));
    c.push_back({"QRBackSubst_mava_64f", std::size_t(h) * sizeof(D), [=](void* buf) {
                   auto d = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st =
                       vlkmQRBackSubst_mava_64f(qr->p(), qr->obj(), qr->row(), d8, typed<D>(buf), b->p(), b->obj(), d8,
                                                d.data(), n * d8, d8, n, h, count);
                   return collect(st, d);
                 }});
    c.push_back({"QRBackSubst_mva_64f", std::size_t(h) * sizeof(D), [=](void* buf) {
                   auto d = output<D>(std::size_t(n) * count);
                   const VlkStatusCode st = vlkmQRBackSubst_mva_64f(qr->p(), qr->row(), d8, typed<D>(buf), b->p(),
                                                                    b->obj(), d8, d.data(), n * d8, d8, n, h, count);
                   return collect(st, d);
                 }});
  }
  return c;
}

}  // namespace fc
