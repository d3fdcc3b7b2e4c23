// Float 2 x 2 matrix-vector arrays in the standard layout (Mul mva, mav,
// mava, tva, tav, tava; Gaxpy mva, mvav), whose runs go two objects at a
// time where the results lie apart from the sources or exactly over an
// array of vectors, object by object elsewhere. Objects packed, spaced, or
// with a gap after each matrix row; runs of 2, 7 and 9 objects; the results
// apart, over their own x or addend, one vector on from x or the addend, over
// the matrices, over the shared operand. Every float of the pool against a
// loop in the test that takes the objects one after another, each reading
// its sources as the objects before it left them (Gaxpy reads its shared
// matrix and addend before the first), on values where the order of the sums
// and the sign of a zero sum both show, and where NaNs meet (which one an
// add or a product passes on).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vlkm.h"

namespace {

enum class Form { mva, mav, mava, tva, tav, tava, gaxpyMva, gaxpyMvav };
enum class Dst { apart, onX, pastX, onY, pastY, onA, onShared };

struct Shape {
  int row, aObj, vObj;  // in floats
};
constexpr Shape kShapes[] = {{2, 4, 2}, {2, 5, 3}, {3, 7, 3}};

bool arrA(Form f) { return f == Form::mav || f == Form::mava || f == Form::tav || f == Form::tava; }
bool arrX(Form f) { return f != Form::mav && f != Form::tav; }
bool transposed(Form f) { return f == Form::tva || f == Form::tav || f == Form::tava; }
bool gaxpy(Form f) { return f == Form::gaxpyMva || f == Form::gaxpyMvav; }

float bitsOf(std::uint32_t u) {
  float v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}
std::uint32_t bits(float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}
bool isNan(float v) { return (bits(v) & 0x7fffffffu) > 0x7f800000u; }

// Zeros of either sign, NaNs (quiet and signalling, either sign, payloads of
// their own) and values in (-1, 1).
float value(std::mt19937& g, bool nans) {
  const int k = int(g() % 12);
  if (k < 2) return k == 0 ? 0.0f : -0.0f;
  if (nans && k == 2) return bitsOf((g() & 0x80000000u) | 0x7f800000u | (g() & 0x7fffffu) | 1u);
  return std::uniform_real_distribution<float>(-1.0f, 1.0f)(g);
}

// An SSE add or multiply: of two NaNs, the left one, quieted.
float sse(float l, float r, bool mul) {
  if (isNan(l)) return bitsOf(bits(l) | 0x400000u);
  if (isNan(r)) return bitsOf(bits(r) | 0x400000u);
  return mul ? l * r : l + r;
}

struct TwoRun {
  Form f;
  Shape s;
  Dst dst;
  int count;
  std::size_t a, x, y, d;  // float offsets in the pool

  float* at(std::vector<float>& p, std::size_t o) const { return p.data() + o; }
  VlkStatusCode call(std::vector<float>& p) const {
    const int e = 4, row = s.row * e, ao = s.aObj * e, vo = s.vObj * e;
    const float *pa = at(p, a), *px = at(p, x), *py = at(p, y);
    float* pd = at(p, d);
    switch (f) {
      case Form::mva:
        return vlkmMul_mva_32f(pa, row, e, 2, 2, px, vo, e, 2, pd, vo, e, count);
      case Form::mav:
        return vlkmMul_mav_32f(pa, ao, row, e, 2, 2, px, e, 2, pd, vo, e, count);
      case Form::mava:
        return vlkmMul_mava_32f(pa, ao, row, e, 2, 2, px, vo, e, 2, pd, vo, e, count);
      case Form::tva:
        return vlkmMul_tva_32f(pa, row, e, 2, 2, px, vo, e, 2, pd, vo, e, count);
      case Form::tav:
        return vlkmMul_tav_32f(pa, ao, row, e, 2, 2, px, e, 2, pd, vo, e, count);
      case Form::tava:
        return vlkmMul_tava_32f(pa, ao, row, e, 2, 2, px, vo, e, 2, pd, vo, e, count);
      case Form::gaxpyMva:
        return vlkmGaxpy_mva_32f(pa, row, e, 2, 2, px, vo, e, 2, py, vo, e, 2, pd, vo, e, count);
      default:
        return vlkmGaxpy_mvav_32f(pa, row, e, 2, 2, px, vo, e, 2, py, e, 2, pd, vo, e, count);
    }
  }
  // The objects one after another on p.
  void reference(std::vector<float>& p) const {
    const std::vector<float> before = p;
    for (int m = 0; m < count; ++m) {
      const std::vector<float>& shared = gaxpy(f) ? before : p;
      const std::vector<float>& am = arrA(f) ? p : shared;
      const std::size_t a0 = a + (arrA(f) ? std::size_t(m) * s.aObj : 0);
      const std::size_t x0 = x + (arrX(f) ? std::size_t(m) * s.vObj : 0);
      auto el = [&](int r, int c) { return transposed(f) ? am[a0 + c * s.row + r] : am[a0 + r * s.row + c]; };
      float out[2];
      for (int r = 0; r < 2; ++r) {
        const float p0 = sse(p[x0], el(r, 0), true), p1 = sse(p[x0 + 1], el(r, 1), true);
        out[r] = sse(sse(p0, p1, false), 0.0f, false);
        if (f == Form::gaxpyMva) out[r] = sse(out[r], p[y + std::size_t(m) * s.vObj + r], false);
        if (f == Form::gaxpyMvav) out[r] = sse(out[r], before[y + r], false);
      }
      for (int r = 0; r < 2; ++r) p[d + std::size_t(m) * s.vObj + r] = out[r];
    }
  }
  std::string name() const {
    return "form " + std::to_string(int(f)) + " row " + std::to_string(s.row) + " obj " + std::to_string(s.aObj) + "/" +
           std::to_string(s.vObj) + " dst " + std::to_string(int(dst)) + " count " + std::to_string(count);
  }
};

// The run of a form, shape, destination and count, its operands in a pool of
// its own; false where the destination is not one of the form's.
bool place(TwoRun& u, std::size_t& size) {
  const std::size_t mats = std::size_t(u.count) * u.s.aObj + 8, vecs = std::size_t(u.count) * u.s.vObj + 8;
  u.a = 1;
  u.x = u.a + mats;
  u.y = u.x + vecs + 1;
  const std::size_t free = u.y + vecs + 1;
  const bool addends = u.f == Form::gaxpyMva;
  switch (u.dst) {
    case Dst::apart:
      u.d = free;
      break;
    case Dst::onX:
      u.d = u.x;
      break;
    case Dst::pastX:
      u.d = u.x + u.s.vObj;
      break;
    case Dst::onY:
      u.d = u.y;
      break;
    case Dst::pastY:
      u.d = u.y + u.s.vObj;
      break;
    case Dst::onA:
      u.d = u.a + 1;
      break;
    case Dst::onShared:
      u.d = arrA(u.f) ? u.x : u.a;
      break;
  }
  size = free + vecs;
  switch (u.dst) {
    case Dst::onX:
    case Dst::pastX:
      return arrX(u.f);
    case Dst::onY:
    case Dst::pastY:
      return addends;
    case Dst::onA:
      return arrA(u.f);
    case Dst::onShared:
      return !gaxpy(u.f) && !(arrA(u.f) && arrX(u.f));
    default:
      return true;
  }
}

TEST(MatVecTwo, PairsAndObjectsAsOneAfterAnother) {
  const Form forms[] = {Form::mva, Form::mav,  Form::mava,     Form::tva,
                        Form::tav, Form::tava, Form::gaxpyMva, Form::gaxpyMvav};
  const Dst dsts[] = {Dst::apart, Dst::onX, Dst::pastX, Dst::onY, Dst::pastY, Dst::onA, Dst::onShared};
  std::mt19937 g(2);
  int runs = 0;
  for (Form f : forms)
    for (const Shape& s : kShapes)
      for (Dst dst : dsts)
        for (int count : {2, 7, 9}) {
          TwoRun u{f, s, dst, count, 0, 0, 0, 0};
          std::size_t size = 0;
          if (!place(u, size)) continue;
          for (int rep = 0; rep < 4; ++rep) {
            std::vector<float> pool(size);
            for (float& v : pool) v = value(g, rep % 2 == 1);
            std::vector<float> want = pool;
            u.reference(want);
            ASSERT_EQ(u.call(pool), vlkStatusOk) << u.name();
            for (std::size_t q = 0; q < pool.size(); ++q)
              ASSERT_EQ(std::memcmp(&pool[q], &want[q], sizeof(float)), 0)
                  << u.name() << ": float " << q << " is " << pool[q] << ", want " << want[q];
          }
          ++runs;
        }
  EXPECT_GT(runs, 200);
}

}  // namespace
