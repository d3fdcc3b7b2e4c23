// Gaxpy on every shape without an unrolled path (orders 1, 2 and 7 and up,
// and every non-square shape): each result element is ((+0 + p0) + p1) + ...
// + p[W-1], then + y(r), in every form (mv, mva, mvav) and layout (standard,
// pointer per object, pointer per element with entries in step or
// scattered), contiguous or with element gaps. Operands lie in one byte pool
// at every address modulo 16; results apart from the sources, over y, over x,
// and y over x; runs of 1 to 9 and 13 objects. Every byte of the pool is
// checked against a loop in the test that takes the objects one after
// another, each reading its sources whole before its results are stored;
// and every operand once ending at a guard page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gaxpy_api.h"
#include "guarded.h"
#include "matvec_cases.h"
#include "byte_pool.h"

namespace {

template <class T>
using Api = vt::GaxpyApi<T>;

enum class Form { Mv, Mva, Mvav };
enum class Lay { S, L, P, PScattered };
enum class Place { Apart, OverY, OverX, YOverX };
const char* name(Form f) { return f == Form::Mv ? "mv" : f == Form::Mva ? "mva" : "mvav"; }
const char* name(Lay l) { return l == Lay::S ? "S" : l == Lay::L ? "L" : l == Lay::P ? "P" : "P scattered"; }
const char* name(Place p) {
  return p == Place::Apart ? "apart" : p == Place::OverY ? "over y" : p == Place::OverX ? "over x" : "y over x";
}

// One call's operands in a byte pool, as byte offsets: element k of x_m at
// x(m, k) and so on; A and (mvav) y serve every object.
struct Layout {
  std::vector<std::size_t> a, x, y, d;  // a: r * w + k; x: m * w + k; y, d: m * h + r
  int w = 0, h = 0;
  std::size_t A(int r, int k) const { return a[std::size_t(r * w + k)]; }
  std::size_t X(int m, int k) const { return x[std::size_t(m * w + k)]; }
  std::size_t Y(int m, int r) const { return y[std::size_t(m * h + r)]; }
  std::size_t D(int m, int r) const { return d[std::size_t(m * h + r)]; }
};

using Pool = vt::BytePool;

struct Case {
  Form form;
  Lay lay;
  int w, h, count;
  bool gaps;  // element strides of two elements (S and L)
  Place place;
  std::string str() const {
    return std::string(name(form)) + " " + name(lay) + " " + std::to_string(h) + "x" + std::to_string(w) +
           " count " + std::to_string(count) + (gaps ? " gaps" : "") + " " + name(place);
  }
};

// The general order of one result element.
template <class T>
T general(const std::vector<T>& p, T y) {
  return vt::mv::seqZero(p) + y;
}

// Runs one case against the loop; fails at the first byte that differs.
template <class T>
void runCase(const Case& c, std::mt19937& g) {
  constexpr std::size_t es = sizeof(T);
  const int w = c.w, h = c.h, n = c.count;
  const bool oneY = c.form == Form::Mvav;
  const std::size_t el = c.gaps ? 2 * es : es;
  // Regions: A, x, y, d, each object in its own slot at a byte offset that
  // walks every residue modulo 16.
  const std::size_t rowBytes = std::size_t(w) * el + es, aBytes = std::size_t(h) * rowBytes + 32;
  const std::size_t xVec = std::size_t(w) * el, yVec = std::size_t(h) * el;
  const std::size_t xSlot = (xVec + 31) / 16 * 16, ySlot = (yVec + 31) / 16 * 16;
  const std::size_t aAt = 5 + std::size_t(g() % 8);
  const std::size_t xAt = aAt + aBytes, yAt = xAt + std::size_t(n) * xSlot + 32 + 3,
                    dAt = yAt + std::size_t(oneY ? 1 : n) * ySlot + 32 + 9;
  Pool pool(dAt + std::size_t(n) * ySlot + 64);
  for (auto& b : pool.b) b = static_cast<unsigned char>(g());

  Layout lo;
  lo.w = w;
  lo.h = h;
  for (int r = 0; r < h; ++r)
    for (int k = 0; k < w; ++k) lo.a.push_back(aAt + std::size_t(r) * rowBytes + std::size_t(k) * el);
  // Objects: S steps by one object stride, so its residues walk with it; L and
  // P place each object at its own offset.
  const std::size_t xObjS = xVec + es, yObjS = yVec + es;  // odd element counts apart
  auto xBase = [&](int m) {
    return c.lay == Lay::S ? xAt + std::size_t(m) * xObjS : xAt + std::size_t(m) * xSlot + std::size_t(m * 4 + 1) % 16;
  };
  auto yBase = [&](int m) {
    return c.lay == Lay::S ? yAt + std::size_t(m) * yObjS : yAt + std::size_t(m) * ySlot + std::size_t(m * 12 + 6) % 16;
  };
  auto dBase = [&](int m) {
    return c.lay == Lay::S ? dAt + std::size_t(m) * yObjS : dAt + std::size_t(m) * ySlot + std::size_t(m * 8 + 11) % 16;
  };
  const bool pLay = c.lay == Lay::P || c.lay == Lay::PScattered;
  // Element positions within an object (P scattered: entries out of order).
  std::vector<int> px(static_cast<std::size_t>(w)), py(static_cast<std::size_t>(h)), pd(static_cast<std::size_t>(h));
  for (int k = 0; k < w; ++k) px[std::size_t(k)] = k;
  for (int r = 0; r < h; ++r) py[std::size_t(r)] = pd[std::size_t(r)] = r;
  if (c.lay == Lay::PScattered) {
    std::shuffle(px.begin(), px.end(), g);
    std::shuffle(py.begin(), py.end(), g);
    std::shuffle(pd.begin(), pd.end(), g);
  }
  // P: one entry per element position; object m lies m * stride beyond it.
  const std::size_t xObjP = xVec + es, yObjP = yVec + es;
  for (int m = 0; m < n; ++m) {
    for (int k = 0; k < w; ++k)
      lo.x.push_back(pLay ? xAt + 1 + std::size_t(px[std::size_t(k)]) * es + std::size_t(m) * xObjP
                          : xBase(m) + std::size_t(k) * el);
    for (int r = 0; r < h; ++r) {
      const int my = oneY ? 0 : m;
      lo.y.push_back(pLay ? yAt + 7 + std::size_t(py[std::size_t(r)]) * es + std::size_t(my) * yObjP
                          : yBase(my) + std::size_t(r) * el);
      lo.d.push_back(pLay ? dAt + 13 + std::size_t(pd[std::size_t(r)]) * es + std::size_t(m) * yObjP
                          : dBase(m) + std::size_t(r) * el);
    }
  }
  if (c.place == Place::OverY) lo.d = lo.y;
  if (c.place == Place::OverX) lo.d = lo.x;
  if (c.place == Place::YOverX) lo.y = lo.x;

  // Values: row 0 of A positive; every fourth object's x and y all -0 (half
  // the single objects): its row 0 then sums -0 terms only and is +0 from
  // the start of its sum.
  for (int r = 0; r < h; ++r)
    for (int k = 0; k < w; ++k) pool.st<T>(lo.A(r, k), vt::mv::spread<T>(g, r == 0));
  const bool zeroOne = n == 1 && g() % 2 == 0;
  for (int m = 0; m < n; ++m) {
    const bool zeros = m % 4 == 3 || zeroOne;
    for (int k = 0; k < w; ++k) pool.st<T>(lo.X(m, k), zeros ? -T(0) : vt::mv::spread<T>(g));
    if (c.place != Place::YOverX && (!oneY || m == 0))
      for (int r = 0; r < h; ++r) pool.st<T>(lo.Y(m, r), zeros ? -T(0) : vt::mv::spread<T>(g));
  }

  // The loop: A and the one y read before the first store, each object's
  // sources before its own results.
  Pool want = pool;
  std::vector<T> a(static_cast<std::size_t>(w * h)), y0(static_cast<std::size_t>(h));
  for (int r = 0; r < h; ++r)
    for (int k = 0; k < w; ++k) a[std::size_t(r * w + k)] = want.ld<T>(lo.A(r, k));
  if (oneY)
    for (int r = 0; r < h; ++r) y0[std::size_t(r)] = want.ld<T>(lo.Y(0, r));
  for (int m = 0; m < n; ++m) {
    std::vector<T> x(static_cast<std::size_t>(w)), y(static_cast<std::size_t>(h)), out(static_cast<std::size_t>(h));
    for (int k = 0; k < w; ++k) x[std::size_t(k)] = want.ld<T>(lo.X(m, k));
    for (int r = 0; r < h; ++r) y[std::size_t(r)] = oneY ? y0[std::size_t(r)] : want.ld<T>(lo.Y(m, r));
    for (int r = 0; r < h; ++r) {
      std::vector<T> p(static_cast<std::size_t>(w));
      for (int k = 0; k < w; ++k) p[std::size_t(k)] = a[std::size_t(r * w + k)] * x[std::size_t(k)];
      out[std::size_t(r)] = general(p, y[std::size_t(r)]);
    }
    for (int r = 0; r < h; ++r) want.st<T>(lo.D(m, r), out[std::size_t(r)]);
  }

  // The call.
  const int ie = int(el), rowS = int(rowBytes);
  VlkStatusCode st = vlkStatusOk;
  T* A = pool.ptr<T>(aAt);
  auto P = [&](std::size_t at) { return pool.ptr<T>(at); };
  if (!pLay) {
    if (c.form == Form::Mv) {
      st = Api<T>::mv(A, rowS, ie, w, h, P(lo.X(0, 0)), ie, w, P(lo.Y(0, 0)), ie, h, P(lo.D(0, 0)), ie);
    } else if (c.lay == Lay::S) {
      const int ox = n > 1 ? int(lo.X(1, 0) - lo.X(0, 0)) : int(xObjS), od = n > 1 ? int(lo.D(1, 0) - lo.D(0, 0)) : int(yObjS);
      if (c.form == Form::Mva) {
        const int oy = n > 1 ? int(lo.Y(1, 0) - lo.Y(0, 0)) : int(yObjS);
        st = Api<T>::mva(A, rowS, ie, w, h, P(lo.X(0, 0)), ox, ie, w, P(lo.Y(0, 0)), oy, ie, h, P(lo.D(0, 0)), od, ie, n);
      } else {
        st = Api<T>::mvav(A, rowS, ie, w, h, P(lo.X(0, 0)), ox, ie, w, P(lo.Y(0, 0)), ie, h, P(lo.D(0, 0)), od, ie, n);
      }
    } else {
      std::vector<const T*> ppx, ppy;
      std::vector<T*> ppd;
      for (int m = 0; m < n; ++m) {
        ppx.push_back(P(lo.X(m, 0)));
        ppy.push_back(P(lo.Y(oneY ? 0 : m, 0)));
        ppd.push_back(P(lo.D(m, 0)));
      }
      if (c.form == Form::Mva)
        st = Api<T>::mvaL(A, rowS, ie, w, h, ppx.data(), 0, ie, w, ppy.data(), 0, ie, h, ppd.data(), 0, ie, n);
      else
        st = Api<T>::mvavL(A, rowS, ie, w, h, ppx.data(), 0, ie, w, P(lo.Y(0, 0)), ie, h, ppd.data(), 0, ie, n);
    }
  } else {
    // Entries at object 0 less an offset of one element, so the offset counts.
    std::vector<const T*> ppa, ppx, ppy;
    std::vector<T*> ppd;
    const int off = int(es);
    for (int i = 0; i < w * h; ++i) ppa.push_back(P(lo.a[std::size_t(i)] - es));
    for (int k = 0; k < w; ++k) ppx.push_back(P(lo.X(0, k) - es));
    for (int r = 0; r < h; ++r) {
      ppy.push_back(P(lo.Y(0, r) - es));
      ppd.push_back(P(lo.D(0, r) - es));
    }
    const int ox = n > 1 ? int(lo.X(1, 0) - lo.X(0, 0)) : int(xObjP), od = n > 1 ? int(lo.D(1, 0) - lo.D(0, 0)) : int(yObjP);
    if (c.form == Form::Mv)
      st = Api<T>::mvP(ppa.data(), off, w, h, ppx.data(), off, w, ppy.data(), off, h, ppd.data(), off);
    else if (c.form == Form::Mva) {
      const int oy = n > 1 ? int(lo.Y(1, 0) - lo.Y(0, 0)) : int(yObjP);
      st = Api<T>::mvaP(ppa.data(), off, w, h, ppx.data(), off, ox, w, ppy.data(), off, oy, h, ppd.data(), off, od, n);
    } else {
      st = Api<T>::mvavP(ppa.data(), off, w, h, ppx.data(), off, ox, w, ppy.data(), off, h, ppd.data(), off, od, n);
    }
  }
  ASSERT_EQ(st, vlkStatusOk) << c.str();
  for (std::size_t i = 0; i < pool.b.size(); ++i)
    ASSERT_EQ(pool.b[i], want.b[i]) << c.str() << ", byte " << i;
}

template <class T>
class GaxpyGeneral : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(GaxpyGeneral, Types);

struct Dims {
  int w, h;
};
// Square orders past the unrolled ones, the two below them, and non-square
// shapes on both sides of a register's lanes (4 floats, 2 doubles).
const std::vector<Dims> kShapes = {{7, 7},  {8, 8},  {9, 9}, {12, 12}, {16, 16}, {17, 17}, {1, 1}, {2, 2},
                                   {3, 4},  {4, 3},  {6, 5}, {5, 8},   {8, 5},   {16, 3},  {1, 9}, {9, 1},
                                   {20, 13}, {13, 20}};

TYPED_TEST(GaxpyGeneral, EveryFormAndLayoutFollowsTheLoop) {
  using T = TypeParam;
  std::mt19937 g(2111);
  const std::vector<int> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
  for (const Dims& s : kShapes)
    for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
      for (Lay l : {Lay::S, Lay::L, Lay::P, Lay::PScattered})
        for (bool gaps : {false, true})
          for (Place pl : {Place::Apart, Place::OverY, Place::OverX, Place::YOverX}) {
            if (f == Form::Mv && l == Lay::L) continue;  // no single pointer-per-object form
            if (gaps && (l == Lay::P || l == Lay::PScattered)) continue;
            if ((pl == Place::OverX || pl == Place::YOverX) && s.w != s.h) continue;
            for (int n : counts) {
              if (f == Form::Mv && n > 1) break;
              if (f == Form::Mvav && pl == Place::OverY && n > 1) break;  // one y: one result over it
              runCase<T>(Case{f, l, s.w, s.h, n, gaps, pl}, g);
              if (::testing::Test::HasFatalFailure()) return;
            }
          }
}

// Shapes too large for the lanes' packed matrix (and one just inside it, with
// more result groups than the registers hold): the same sums, results apart.
TYPED_TEST(GaxpyGeneral, LargeShapesFollowTheLoop) {
  using T = TypeParam;
  std::mt19937 g(2112);
  const std::vector<Dims> shapes = {{48, 48}, {33, 40}, {100, 7}, {7, 100}, {1, 600}};
  for (const Dims& s : shapes)
    for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
      for (Lay l : {Lay::S, Lay::L, Lay::PScattered})
        for (int n : {1, 3}) {
          if ((f == Form::Mv && (n > 1 || l == Lay::L))) continue;
          runCase<T>(Case{f, l, s.w, s.h, n, false, Place::Apart}, g);
          if (::testing::Test::HasFatalFailure()) return;
        }
}

// Every operand in its own memory ending at an inaccessible page (A's last
// row, the last x, y and result end there): no move of the lanes reads or
// writes past an operand, at row tails of 1 to 3 lanes.
TYPED_TEST(GaxpyGeneral, OperandsEndingAtAGuardPage) {
  using T = TypeParam;
  constexpr int es = int(sizeof(T));
  std::mt19937 g(2113);
  for (const Dims& s : {Dims{7, 7}, Dims{9, 9}, Dims{13, 5}, Dims{5, 13}, Dims{17, 17}, Dims{2, 2}})
    for (Form f : {Form::Mv, Form::Mva, Form::Mvav})
      for (int n : {1, 2, 5}) {
        if (f == Form::Mv && n > 1) continue;
        const int w = s.w, h = s.h, ny = f == Form::Mva ? n : 1;
        vt::Guarded ga(std::size_t(w * h * es)), gx(std::size_t(n * w * es)), gy(std::size_t(ny * h * es)),
            gd(std::size_t(n * h * es));
        auto at = [](const vt::Guarded& b, int i) { return reinterpret_cast<T*>(b.data()) + i; };
        for (int i = 0; i < w * h; ++i) *at(ga, i) = vt::mv::spread<T>(g);
        for (int i = 0; i < n * w; ++i) *at(gx, i) = vt::mv::spread<T>(g);
        for (int i = 0; i < ny * h; ++i) *at(gy, i) = vt::mv::spread<T>(g);
        VlkStatusCode st;
        if (f == Form::Mv)
          st = Api<T>::mv(at(ga, 0), w * es, es, w, h, at(gx, 0), es, w, at(gy, 0), es, h, at(gd, 0), es);
        else if (f == Form::Mva)
          st = Api<T>::mva(at(ga, 0), w * es, es, w, h, at(gx, 0), w * es, es, w, at(gy, 0), h * es, es, h, at(gd, 0),
                           h * es, es, n);
        else
          st = Api<T>::mvav(at(ga, 0), w * es, es, w, h, at(gx, 0), w * es, es, w, at(gy, 0), es, h, at(gd, 0), h * es,
                            es, n);
        ASSERT_EQ(st, vlkStatusOk);
        for (int m = 0; m < n; ++m)
          for (int r = 0; r < h; ++r) {
            std::vector<T> p;
            for (int k = 0; k < w; ++k) p.push_back(*at(ga, r * w + k) * *at(gx, m * w + k));
            const T want = general(p, *at(gy, (ny > 1 ? m : 0) * h + r));
            ASSERT_EQ(vt::bits(*at(gd, m * h + r)), vt::bits(want))
                << name(f) << " " << h << "x" << w << " count " << n << " object " << m << " row " << r;
          }
      }
}

}  // namespace
