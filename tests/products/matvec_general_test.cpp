// Matrix-vector arrays on the general path (shapes other than the unrolled
// squares of order 3 to 6): Mul_mva, Mul_tva and Mul_tav in the standard
// layout, every array form through pointers per object, and Mul_mva,
// Mul_tva, Mul_mava, Mul_tava through pointers per element, in step (the
// standard form's lanes) or scattered. Squares of order 7, 8, 9, 12, 16, 17 and shapes that are not
// square; runs of 1 to 9 and 13 objects; vectors at every address modulo 16
// (and off their element size); results apart from the sources, over their
// own vector, over the operand that serves every object, or repeated. Every byte of a pool is checked against a loop in
// the test that takes the objects one after another, each result summed in
// the order its kernel gives it. The values have full significands and
// magnitudes 2^-12 to 2^13, so that a sum in any other order, with a term
// dropped or a lane misplaced, rounds otherwise; matrices of negative zeros
// catch a sum that loses its +0 start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "byte_pool.h"
#include "matvec_cases.h"
#include "threads.h"
#include "vlkm.h"

namespace {

using vt::mv::evenOdd;
using vt::mv::peelAt;
using vt::mv::seqZero;

template <class T>
struct Api;
#define GENERAL_API(T, t)                                  \
  template <>                                              \
  struct Api<T> {                                          \
    static constexpr auto mva = vlkmMul_mva_##t;           \
    static constexpr auto tva = vlkmMul_tva_##t;           \
    static constexpr auto tav = vlkmMul_tav_##t;           \
    static constexpr auto tvaL = vlkmMul_tva_##t##_L;      \
    static constexpr auto tavL = vlkmMul_tav_##t##_L;      \
    static constexpr auto mavaL = vlkmMul_mava_##t##_L;    \
    static constexpr auto mavL = vlkmMul_mav_##t##_L;      \
    static constexpr auto mvaL = vlkmMul_mva_##t##_L;      \
    static constexpr auto tavaL = vlkmMul_tava_##t##_L;    \
    static constexpr auto mvaP = vlkmMul_mva_##t##_P;      \
    static constexpr auto tvaP = vlkmMul_tva_##t##_P;      \
    static constexpr auto mavaP = vlkmMul_mava_##t##_P;    \
    static constexpr auto tavaP = vlkmMul_tava_##t##_P;    \
  };
GENERAL_API(float, 32f)
GENERAL_API(double, 64f)
#undef GENERAL_API

// ---- the orders ------------------------------------------------------------------
// Four lanes along a row: q products into lane 0, then four consecutive
// products per step into the four lanes (split: the second four of each block
// of eight into a second set of lanes, added lane by lane at the end) up to
// the last whole block of `block` products; the lanes combined (L0 + L1) +
// (L2 + L3) (cross: (L0 + L2) + (L1 + L3)), then the products left one by
// one. Fewer than q + block products: from +0 in order.
template <class T>
[[gnu::noinline]] T fourLanes(const std::vector<T>& p, int q, int block, bool split, bool cross) {
  const int n = int(p.size());
  if (q < 0 || n < q + block) return seqZero(p);
  T l[4] = {seqZero(p, 0, std::size_t(q)), T(0), T(0), T(0)}, l2[4] = {T(0), T(0), T(0), T(0)};
  const int e = n - (n - q) % block;
  for (int k = q; k < e; k += split ? 8 : 4)
    for (int i = 0; i < 4; ++i) {
      l[i] = l[i] + p[std::size_t(k + i)];
      if (split) l2[i] = l2[i] + p[std::size_t(k + 4 + i)];
    }
  if (split)
    for (int i = 0; i < 4; ++i) l[i] = l[i] + l2[i];
  T s = cross ? (l[0] + l[2]) + (l[1] + l[3]) : (l[0] + l[1]) + (l[2] + l[3]);
  for (int k = e; k < n; ++k) s = s + p[std::size_t(k)];
  return s;
}
// A last object of an odd run alone: rows in blocks of eight from +0, a
// remainder of one to three rows by the even/odd split.
template <class T>
T blocksOfEight(const std::vector<T>& p, int r, int h) {
  const int rem = h % 8;
  return r >= h - rem && rem <= 3 ? evenOdd(p) : seqZero(p);
}

enum class Fam { MvaS, TvaS, MavaL, TavS, TvaL, TavL, MavL, MvaL, TavaL, MvaP, TvaP, MavaP, TavaP };
const char* name(Fam f) {
  switch (f) {
    case Fam::MvaS: return "Mul_mva";
    case Fam::TvaS: return "Mul_tva";
    case Fam::MavaL: return "Mul_mava_L";
    case Fam::TavS: return "Mul_tav";
    case Fam::TvaL: return "Mul_tva_L";
    case Fam::TavL: return "Mul_tav_L";
    case Fam::MavL: return "Mul_mav_L";
    case Fam::MvaL: return "Mul_mva_L";
    case Fam::TavaL: return "Mul_tava_L";
    case Fam::MvaP: return "Mul_mva_P";
    case Fam::TvaP: return "Mul_tva_P";
    case Fam::MavaP: return "Mul_mava_P";
    default: return "Mul_tava_P";
  }
}
constexpr bool transposed(Fam f) {
  return f == Fam::TvaS || f == Fam::TavS || f == Fam::TvaL || f == Fam::TavL || f == Fam::TavaL || f == Fam::TvaP ||
         f == Fam::TavaP;
}
constexpr bool oneMatrix(Fam f) {
  return f == Fam::MvaS || f == Fam::TvaS || f == Fam::TvaL || f == Fam::MvaL || f == Fam::MvaP || f == Fam::TvaP;
}
constexpr bool perElement(Fam f) { return f >= Fam::MvaP; }
constexpr bool oneVector(Fam f) { return f == Fam::TavS || f == Fam::TavL || f == Fam::MavL; }
constexpr bool pointers(Fam f) {
  return f == Fam::MavaL || f == Fam::TvaL || f == Fam::TavL || f == Fam::MavL || f == Fam::MvaL || f == Fam::TavaL;
}

// Result r of n of object m (of count), its products p, its vector at x0.
template <class T>
T ordered(Fam f, const std::vector<T>& p, int m, int count, int r, int n, std::uintptr_t x0) {
  const bool f32 = sizeof(T) == 4, paired = m < count / 2 * 2, second = m % 2 == 1;
  const int w = int(p.size());
  switch (f) {
    case Fam::MvaS:
      // Float: split four lanes peeled to x's 16-byte boundary; double: pairs
      // from +0, a last object in blocks of eight.
      if (f32) return fourLanes(p, peelAt<T>(x0), 8, true, false);
      return paired ? seqZero(p) : blocksOfEight(p, r, n);
    case Fam::TvaS: {
      // Pairs from +0, a one-column remainder split; alone: vector lanes
      // peeled to x's 16-byte boundary, a remainder of one to three columns in
      // steps of eight (two accumulators for one).
      if (paired) {
        const int k = n % 4;
        return (k == 1 && r == n - 1) ? evenOdd(p) : seqZero(p);
      }
      const int q = peelAt<T>(x0), k = n % 8;
      if (q < 0) return seqZero(p);
      if (r >= n - k && k <= 3) return vt::mv::lanes(p, q, 8, k == 1);
      return vt::mv::lanes(p, q, f32 ? 4 : 2, false);
    }
    case Fam::MavaL:
      // Pairs of W >= 8 in four lanes, blocks of eight (double: lanes crossed;
      // float: the last row of the second of a pair with H mod 4 = 3 split).
      if (!paired) return blocksOfEight(p, r, n);
      if (w < 8) return seqZero(p);
      if (f32 && n % 4 == 3 && second && r == n - 1) return fourLanes(p, 0, 8, true, false);
      return fourLanes(p, 0, 8, false, !f32);
    case Fam::TavS:
    case Fam::TavL: {
      // Pairs in vector lanes peeled to x's 16-byte boundary, a one-column
      // remainder in steps of eight (pointers per object: float also the
      // last two columns of the second object of a three-column remainder;
      // double every column in steps of eight on two accumulators); alone as
      // for Mul_tva.
      const int q = peelAt<T>(x0), k4 = n % 4;
      if (q < 0) return seqZero(p);
      if (paired && f == Fam::TavL && !f32) return vt::mv::lanes(p, q, 8, true);
      const bool eight = (k4 == 1 && r == n - 1) || (f == Fam::TavL && k4 == 3 && second && r > n - 3);
      if (paired) return vt::mv::lanes(p, q, eight ? 8 : f32 ? 4 : 2, false);
      const int k = n % 8;
      if (r >= n - k && k <= 3) return vt::mv::lanes(p, q, 8, k == 1);
      return vt::mv::lanes(p, q, f32 ? 4 : 2, false);
    }
    case Fam::TvaL: {
      // Pairs without a peel: float four lanes (a one-column remainder and
      // the last two columns of the second vector of a three-column
      // remainder in steps of eight), double from +0 with those columns by
      // the even/odd split; alone as in the standard layout.
      const int k4 = n % 4;
      const bool eight = (k4 == 1 && r == n - 1) || (k4 == 3 && second && r > n - 3);
      if (paired) return f32 ? vt::mv::lanes(p, 0, eight ? 8 : 4, false) : eight ? evenOdd(p) : seqZero(p);
      const int q = peelAt<T>(x0), k = n % 8;
      if (q < 0) return seqZero(p);
      if (r >= n - k && k <= 3) return vt::mv::lanes(p, q, 8, k == 1);
      return vt::mv::lanes(p, q, f32 ? 4 : 2, false);
    }
    case Fam::MavL: {
      // Pairs in four lanes peeled to x's 16-byte boundary (float: steps of
      // four, but eight for a one-row remainder and for the last two rows of
      // the second object of a three-row remainder; double: steps of eight,
      // lanes crossed); alone in blocks of eight rows.
      if (!paired) return blocksOfEight(p, r, n);
      const int q = peelAt<T>(x0), k4 = n % 4;
      if (!f32) return fourLanes(p, q, 8, false, true);
      const bool eight = (k4 == 1 && r == n - k4) || (k4 == 3 && second && r > n - k4);
      return fourLanes(p, q, eight ? 8 : 4, false, false);
    }
    case Fam::MvaL: {
      // Pairs from +0, by the even/odd split a one-row remainder and the
      // last two rows of the second object of a three-row remainder; alone in
      // blocks of eight rows.
      if (!paired) return blocksOfEight(p, r, n);
      const int k4 = n % 4;
      return (k4 == 1 && r == n - 1) || (k4 == 3 && second && r >= n - 2) ? evenOdd(p) : seqZero(p);
    }
    case Fam::TavaL: {
      // Pairs in vector lanes without a peel, steps of eight (double, and
      // float's last column of the second object of a three-column
      // remainder, on two accumulators); alone as for Mul_tva.
      if (paired) return vt::mv::lanes(p, 0, 8, !f32 || (n % 4 == 3 && second && r == n - 1));
      const int q = peelAt<T>(x0), k = n % 8;
      if (q < 0) return seqZero(p);
      if (r >= n - k && k <= 3) return vt::mv::lanes(p, q, 8, k == 1);
      return vt::mv::lanes(p, q, f32 ? 4 : 2, false);
    }
    default:
      return seqZero(p);  // pointers per element: from +0 in order
  }
}

// ---- one call in a byte pool -----------------------------------------------------------
using Pool = vt::BytePool;

// OverSingle: the first object's results over the operand that serves every
// object (x, or the first row of A), the others apart.
enum class Dest { Apart, OverX, Repeated, OverSingle };

struct Case {
  int W, H;  // stored matrix: H rows of W elements
  int count;
  Dest dest;
  int xShift;   // byte offset of the first vector from a 16-byte boundary
  bool inStep;  // pointers per element: in step, or scattered
  // Matrices of -0 but a few elements, vectors of positive values: most
  // results have only -0 products, +0 in every order that starts from +0.
  bool zeros = false;
  // A NaN in a matrix of the middle object (one vector for all objects: in
  // the vector of an object after it) and an infinity in the vector of the
  // third object from the end, one special per result, so that every result
  // that takes one comes out of it in any order of the operations.
  bool specials = false;
};

// Runs one call and returns the first byte that differs from the loop (or -1).
template <class T>
long check(Fam f, const Case& c, std::mt19937& g) {
  constexpr int es = int(sizeof(T));
  const bool tr = transposed(f);
  const int len = tr ? c.H : c.W, outs = tr ? c.W : c.H;  // vector and result lengths
  const int mats = oneMatrix(f) ? 1 : c.count;
  const bool scattered = perElement(f) && !c.inStep;
  const std::size_t row = std::size_t(c.W * es + int(g() % 2) * es);
  const std::size_t mat = (scattered ? std::size_t(2 * c.W * c.H * es) : row * std::size_t(c.H)) + 8;
  // Vectors with a gap of 0-3 elements after each (their addresses modulo 16
  // move from object to object), results likewise.
  const std::size_t vec = std::size_t(len * es + int(g() % 4) * es), res = std::size_t(outs * es + int(g() % 4) * es);
  const std::size_t vspan = vec > res ? vec : res;
  // x from a 16-byte boundary of the pool (its storage starts at one) plus the shift.
  const std::size_t aAt = 16 + 5, xAt = (aAt + mat * std::size_t(mats) + 64 + 15) / 16 * 16 + std::size_t(c.xShift),
                    dAt = xAt + vspan * std::size_t(c.count) + 40;
  Pool pool(dAt + res * std::size_t(c.count) + 64);
  for (auto& byte : pool.b) byte = static_cast<unsigned char>(g());
  auto value = [&] {
    const int k = int(g() % 9);
    return k == 0 ? T(0) : k == 1 ? -T(0) : vt::mv::spread<T>(g);
  };
  auto aValue = [&] { return c.zeros ? (g() % 16 ? -T(0) : vt::mv::spread<T>(g)) : value(); };
  auto xValue = [&] { return c.zeros ? vt::mv::spread<T>(g, true) : value(); };
  // Element addresses of object m.
  std::vector<std::size_t> slotA(static_cast<std::size_t>(c.W * c.H)), slotX(static_cast<std::size_t>(len)),
      slotD(static_cast<std::size_t>(outs));
  for (int i = 0; i < c.W * c.H; ++i) slotA[std::size_t(i)] = std::size_t(i / c.W) * row + std::size_t(i % c.W * es);
  for (int i = 0; i < len; ++i) slotX[std::size_t(i)] = std::size_t(i * es);
  for (int i = 0; i < outs; ++i) slotD[std::size_t(i)] = std::size_t(i * es);
  if (scattered) {
    // Elements in reversed order, every other one of A in a second half:
    // rows no longer side by side, no two elements in one place.
    for (int i = 0; i < c.W * c.H; ++i) slotA[std::size_t(i)] = std::size_t((c.W * c.H - 1 - i) % (c.W * c.H)) * std::size_t(es) + std::size_t(i % 2) * std::size_t(c.W * c.H * es);
    for (int i = 0; i < len; ++i) slotX[std::size_t(i)] = std::size_t((len - 1 - i) * es);
    for (int i = 0; i < outs; ++i) slotD[std::size_t(i)] = std::size_t((outs - 1 - i) * es);
  }
  auto aAddr = [&](int m, int r, int k) { return aAt + std::size_t(m) * mat + slotA[std::size_t(r * c.W + k)]; };
  auto xObj = [&](int m) { return xAt + std::size_t(oneVector(f) ? 0 : m) * vspan; };
  auto dObj = [&](int m) {
    if (c.dest == Dest::OverX) return xObj(m);
    if (c.dest == Dest::OverSingle && m == 0) return oneVector(f) ? xObj(0) : aAt;
    if (c.dest == Dest::Repeated) return dAt + std::size_t(m / 2) * res;  // two objects to each place
    return dAt + std::size_t(m) * res;
  };
  for (int m = 0; m < mats; ++m)
    for (int r = 0; r < c.H; ++r)
      for (int k = 0; k < c.W; ++k) pool.st<T>(aAddr(m, r, k), aValue());
  for (int m = 0; m < c.count; ++m)
    for (int k = 0; k < len; ++k) pool.st<T>(xObj(m) + slotX[std::size_t(k)], xValue());
  if (c.specials) {
    T nan = std::numeric_limits<T>::quiet_NaN();
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&nan);
    bytes[0] = 0x5a;  // a payload of its own
    const int mid = c.count / 2;
    if (oneMatrix(f)) pool.st<T>(xObj(mid) + slotX[std::size_t(len / 2)], nan);
    else pool.st<T>(aAddr(mid, c.H / 2, c.W / 2), nan);
    if (c.count >= 3 && !oneVector(f)) pool.st<T>(xObj(c.count - 3) + slotX[0], std::numeric_limits<T>::infinity());
  }

  // The loop: objects in order; an object's results are summed before the
  // first is stored where it holds them (at most eight) or they lie apart
  // from its sources. Else the roads store each result as it is summed, but
  // the float standard-layout rows from +0 (x off its element size: no peel)
  // go in runs of four rows in lanes, each run stored after it is summed.
  Pool want = pool;
  const bool holds = outs <= 8 || c.dest != Dest::OverX;
  for (int m = 0; m < c.count; ++m) {
    const int am = oneMatrix(f) ? 0 : m;
    const std::uintptr_t x0 = reinterpret_cast<std::uintptr_t>(pool.b.data() + xObj(m));
    const int run = holds ? outs : (f == Fam::MvaS && sizeof(T) == 4 && peelAt<T>(x0) < 0) ? 4 : 1;
    std::vector<T> out(static_cast<std::size_t>(outs));
    for (int r = 0; r < outs; ++r) {
      std::vector<T> p(static_cast<std::size_t>(len));
      for (int k = 0; k < len; ++k)
        p[std::size_t(k)] = want.ld<T>(tr ? aAddr(am, k, r) : aAddr(am, r, k)) * want.ld<T>(xObj(m) + slotX[std::size_t(k)]);
      out[std::size_t(r)] = ordered(f, p, m, c.count, r, outs, x0);
      if ((r + 1) % run == 0 || r == outs - 1)
        for (int i = r / run * run; i <= r; ++i) want.st<T>(dObj(m) + slotD[std::size_t(i)], out[std::size_t(i)]);
    }
  }

  const int rs = int(row), ms = int(mat), xs = int(vspan);
  VlkStatusCode st = vlkStatusOk;
  // Only the pointer-per-object layout places a first result apart from the others.
  if (c.dest == Dest::OverSingle && (!pointers(f) || (mats == c.count && !oneVector(f)))) return -2;
  if (f == Fam::MvaS || f == Fam::TvaS) {
    const int dstride = c.dest == Dest::OverX ? xs : c.dest == Dest::Repeated ? 0 : int(res);
    if (c.dest == Dest::Repeated) return -2;  // the standard layout names no repeated result
    const auto fn = f == Fam::MvaS ? Api<T>::mva : Api<T>::tva;
    st = fn(pool.ptr<T>(aAt), rs, es, c.W, c.H, pool.ptr<T>(xObj(0)), xs, es, len, pool.ptr<T>(dObj(0)), dstride, es,
            c.count);
  } else if (f == Fam::TavS) {
    if (c.dest != Dest::Apart) return -2;
    st = Api<T>::tav(pool.ptr<T>(aAt), ms, rs, es, c.W, c.H, pool.ptr<T>(xObj(0)), es, len, pool.ptr<T>(dObj(0)),
                     int(res), es, c.count);
  } else if (pointers(f)) {
    std::vector<const T*> pa, px;
    std::vector<T*> pd;
    for (int m = 0; m < c.count; ++m) {
      pa.push_back(pool.ptr<T>(aAddr(m, 0, 0)));
      px.push_back(pool.ptr<T>(xObj(m)));
      pd.push_back(pool.ptr<T>(dObj(m)));
    }
    const T* a0 = pool.ptr<T>(aAt);
    const T* x0 = pool.ptr<T>(xObj(0));
    switch (f) {
      case Fam::MavaL: st = Api<T>::mavaL(pa.data(), 0, rs, es, c.W, c.H, px.data(), 0, es, len, pd.data(), 0, es, c.count); break;
      case Fam::TavaL: st = Api<T>::tavaL(pa.data(), 0, rs, es, c.W, c.H, px.data(), 0, es, len, pd.data(), 0, es, c.count); break;
      case Fam::TvaL: st = Api<T>::tvaL(a0, rs, es, c.W, c.H, px.data(), 0, es, len, pd.data(), 0, es, c.count); break;
      case Fam::MvaL: st = Api<T>::mvaL(a0, rs, es, c.W, c.H, px.data(), 0, es, len, pd.data(), 0, es, c.count); break;
      case Fam::TavL: st = Api<T>::tavL(pa.data(), 0, rs, es, c.W, c.H, x0, es, len, pd.data(), 0, es, c.count); break;
      default: st = Api<T>::mavL(pa.data(), 0, rs, es, c.W, c.H, x0, es, len, pd.data(), 0, es, c.count); break;
    }
  } else {
    // One entry per element of object 0; objects follow at their strides (a
    // repeated destination: every object over the first two's places).
    if (c.dest == Dest::Repeated) return -2;
    std::vector<const T*> pa, px;
    std::vector<T*> pd;
    for (int i = 0; i < c.W * c.H; ++i) pa.push_back(pool.ptr<T>(aAt + slotA[std::size_t(i)]));
    for (int k = 0; k < len; ++k) px.push_back(pool.ptr<T>(xObj(0) + slotX[std::size_t(k)]));
    for (int r = 0; r < outs; ++r) pd.push_back(pool.ptr<T>(dObj(0) + slotD[std::size_t(r)]));
    const int dstride = c.dest == Dest::OverX ? xs : int(res);
    switch (f) {
      case Fam::MvaP: st = Api<T>::mvaP(pa.data(), 0, c.W, c.H, px.data(), 0, xs, len, pd.data(), 0, dstride, c.count); break;
      case Fam::TvaP: st = Api<T>::tvaP(pa.data(), 0, c.W, c.H, px.data(), 0, xs, len, pd.data(), 0, dstride, c.count); break;
      case Fam::MavaP:
        st = Api<T>::mavaP(pa.data(), 0, ms, c.W, c.H, px.data(), 0, xs, len, pd.data(), 0, dstride, c.count);
        break;
      default: st = Api<T>::tavaP(pa.data(), 0, ms, c.W, c.H, px.data(), 0, xs, len, pd.data(), 0, dstride, c.count); break;
    }
  }
  if (st != vlkStatusOk) return -3;
  for (std::size_t i = 0; i < pool.b.size(); ++i)
    if (pool.b[i] != want.b[i]) return long(i);
  return -1;
}

template <class T>
class MatvecGeneral : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MatvecGeneral, Types);

// Stored shapes (W x H): squares above the unrolled orders and shapes that
// are not square, short and long both ways.
const std::vector<std::pair<int, int>> kShapes = {{7, 7},  {8, 8},  {9, 9},  {12, 12}, {16, 16}, {17, 17},
                                                  {8, 5},  {5, 12}, {16, 9}, {3, 10},  {12, 7},  {20, 2}, {1, 11}};
const std::vector<int> kCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};

std::string where(Fam f, const Case& c) {
  return std::string(name(f)) + " " + std::to_string(c.W) + "x" + std::to_string(c.H) + " count " +
         std::to_string(c.count) + " dest " + std::to_string(int(c.dest)) + " x shift " + std::to_string(c.xShift) +
         (c.inStep ? "" : " scattered");
}

// Results apart from the sources or repeated, every shape and run length,
// the first vector at every byte address modulo 16.
TYPED_TEST(MatvecGeneral, ApartEveryShapeRunAndAddress) {
  using T = TypeParam;
  // Pairs and odd last objects follow the run: the expectation is the serial one.
  const vt::ThreadCount serial(1);
  std::mt19937 g(31);
  for (Fam f : {Fam::MvaS, Fam::TvaS, Fam::MavaL, Fam::TavS, Fam::TvaL, Fam::TavL, Fam::MavL, Fam::MvaL, Fam::TavaL,
                Fam::MvaP, Fam::TvaP, Fam::MavaP, Fam::TavaP})
    for (const auto& [w, h] : kShapes)
      for (int count : kCounts)
        for (Dest d : {Dest::Apart, Dest::Repeated})
          for (bool inStep : {true, false}) {
            if (!perElement(f) && !inStep) continue;
            const Case c{w, h, count, d, int((count * 7 + w) % 16), inStep};
            const long bad = check<T>(f, c, g);
            if (bad == -2) continue;
            ASSERT_EQ(bad, -1) << where(f, c);
          }
  // Every address of x modulo 16 at one shape of each kind.
  for (Fam f : {Fam::MvaS, Fam::TvaS, Fam::MavaL, Fam::TavS, Fam::TvaL, Fam::TavL, Fam::MavL, Fam::MvaL, Fam::TavaL,
                Fam::MvaP})
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{7, 7}, {8, 8}, {9, 9}, {16, 16}, {12, 7}})
      for (int shift = 0; shift < 16; ++shift)
        for (int count : {1, 4, 5}) {
          const Case c{w, h, count, Dest::Apart, shift, true};
          ASSERT_EQ(check<T>(f, c, g), -1) << where(f, c);
        }
}

// Results over their own vectors: objects of up to eight results are summed
// whole first; above, the roads that store each result as it is summed (the
// float standard-layout rows and the element pointers) keep doing so, so
// later results read the earlier ones. Results over the operand that serves
// every object (each object's, or the first's alone): every later object
// reads it as the earlier ones left it.
TYPED_TEST(MatvecGeneral, ResultsOverTheirVectors) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  std::mt19937 g(77);
  for (Fam f : {Fam::MvaS, Fam::TvaS, Fam::MavaL, Fam::TvaL, Fam::TavL, Fam::MavL, Fam::MvaL, Fam::TavaL, Fam::MvaP,
                Fam::TvaP, Fam::MavaP, Fam::TavaP})
    for (const auto& [w, h] : kShapes)
      for (int count : {1, 2, 3, 5, 9, 40})
        for (Dest d : {Dest::OverX, Dest::OverSingle})
          for (bool inStep : {true, false}) {
            if (!perElement(f) && !inStep) continue;
            const bool tr = transposed(f);
            const int len = tr ? h : w, outs = tr ? w : h;
            if (d == Dest::OverX && outs > len) continue;  // results over x stay within x's object
            const bool perResult = perElement(f) || (f == Fam::MvaS && sizeof(T) == 4);
            if (outs > 8 && !perResult) continue;
            const Case c{w, h, count, d, count == 5 ? 3 : 4 * (count % 4), inStep};
            const long bad = check<T>(f, c, g);
            if (bad == -2) continue;
            ASSERT_EQ(bad, -1) << where(f, c);
          }
}

}  // namespace

namespace {

// Sums of signed zeros: the kernels that leave the zeros of their sums out
// (pairs, the straight-line objects) still give +0 where every product is -0.
TYPED_TEST(MatvecGeneral, SumsOfNegativeZeros) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  std::mt19937 g(5);
  for (Fam f : {Fam::MvaS, Fam::TvaS, Fam::MavaL, Fam::TavS, Fam::TvaL, Fam::TavL, Fam::MavL, Fam::MvaL, Fam::TavaL,
                Fam::MvaP})
    for (const auto& [w, h] : kShapes)
      for (int count : {1, 2, 3, 9})
        for (int shift : {0, 4, 8, 12, 2}) {
          Case c{w, h, count, Dest::Apart, shift, true};
          c.zeros = true;
          ASSERT_EQ(check<T>(f, c, g), -1) << where(f, c);
        }
}

// Long runs with NaN and infinite results among them: the roads that sum
// blocks of objects and take a block with a NaN result again, every result
// as the objects one after another give it.
TYPED_TEST(MatvecGeneral, LongRunsWithSpecialResults) {
  using T = TypeParam;
  const vt::ThreadCount serial(1);
  std::mt19937 g(11);
  for (Fam f : {Fam::MvaS, Fam::TvaS, Fam::MavaL, Fam::TavS, Fam::TvaL, Fam::TavL, Fam::MavL, Fam::MvaL, Fam::TavaL,
                Fam::MvaP, Fam::MavaP})
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{7, 7}, {8, 8}, {9, 9}, {12, 12}, {16, 16}, {12, 7}, {5, 12}})
      for (int count : {33, 70})
        for (Dest d : {Dest::Apart, Dest::OverX, Dest::Repeated, Dest::OverSingle}) {
          if (d != Dest::Apart && d != Dest::Repeated && (transposed(f) ? w : h) > std::min(transposed(f) ? h : w, 8))
            continue;
          Case c{w, h, count, d, count % 16, true};
          c.specials = true;
          const long bad = check<T>(f, c, g);
          if (bad == -2) continue;
          ASSERT_EQ(bad, -1) << where(f, c);
        }
}

}  // namespace
