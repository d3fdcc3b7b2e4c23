// QRDecomp and QRBackSubst: every export against a test-side transcription of
// the Householder steps, bit for bit (factors, solutions, what a zero column
// leaves behind and what the scratch holds), serial and parallel; a
// reconstruction Q*R = A and the least-squares normal equations; worked
// examples; in-place use; the road choice; the argument checks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "checkorder.h"
#include "square.h"
#include "vt.h"

namespace {

using vt::Layout;

// ---- transcriptions --------------------------------------------------------------
// Dense row-major h x w matrices.
template <class T>
struct Dec {
  VlkStatusCode st = vlkStatusOk;
  std::vector<T> a;    // destination contents when the call returns
  std::vector<T> buf;  // scratch contents (starting from the given ones)
};

// The reflections of the copy, element (i, j) at at(i, j), the scratch buf.
template <class T, class At>
VlkStatusCode reflectAll(At&& at, int w, int h, std::vector<T>& buf) {
  const T eps = std::numeric_limits<T>::epsilon();
  const int K = w == h ? w - 1 : w;
  for (int k = 0; k < K; ++k) {
    T s = 0;
    for (int i = k; i < h; ++i) s = s + at(i, k) * at(i, k);
    if (eps > std::fabs(s)) return vlkStatusZeroDivisor;
    const T alpha = at(k, k) > 0 ? std::sqrt(s) : T(0) - std::sqrt(s);
    const T rc = T(1) / (at(k, k) + alpha);
    buf[k] = 1;
    T sigma = 1;
    for (int i = k + 1; i < h; ++i) {
      buf[i] = at(i, k) * rc;
      sigma = sigma + buf[i] * buf[i];
    }
    const T beta = T(-2) / sigma;
    for (int j = k; j < w; ++j) {
      T d = at(k, j);
      for (int i = k + 1; i < h; ++i) d = d + at(i, j) * buf[i];
      const T t = d * beta;
      for (int i = k; i < h; ++i) at(i, j) = buf[i] * t + at(i, j);
    }
    for (int i = k + 1; i < h; ++i) at(i, k) = buf[i];
  }
  return vlkStatusOk;
}
template <class T>
Dec<T> refDecomp(std::vector<T> a, int w, int h, std::vector<T> buf) {
  Dec<T> r;
  r.st = reflectAll<T>([&](int i, int j) -> T& { return a[std::size_t(i) * w + j]; }, w, h, buf);
  r.a = a;
  r.buf = buf;
  return r;
}

template <class T>
struct Sol {
  std::vector<T> x, c;
};
template <class T>
Sol<T> refSolve(const std::vector<T>& a, const std::vector<T>& b, int w, int h) {
  auto at = [&](int i, int j) { return a[std::size_t(i) * w + j]; };
  Sol<T> r;
  r.c = b;
  std::vector<T>& c = r.c;
  const int K = w == h ? w - 1 : w;
  for (int k = 0; k < K; ++k) {
    T sigma = 1, d = c[k];
    for (int i = k + 1; i < h; ++i) {
      sigma = sigma + at(i, k) * at(i, k);
      d = d + at(i, k) * c[i];
    }
    const T t = (T(-2) / sigma) * d;
    c[k] = c[k] + t;
    for (int i = k + 1; i < h; ++i) c[i] = at(i, k) * t + c[i];
  }
  r.x.assign(w, T(0));
  r.x[w - 1] = c[w - 1] / at(w - 1, w - 1);
  for (int i = w - 2; i >= 0; --i) {
    T s = 0;
    for (int j = i + 1; j < w; ++j) s = s + at(i, j) * r.x[j];
    r.x[i] = (c[i] - s) / at(i, i);
  }
  return r;
}
bool registersOnly(int w, int h) { return w == h && w >= 3 && w <= 6; }

// ---- calling the exports -------------------------------------------------------------
// Every argument of every form; a form reads the ones it has.
template <class T>
struct Args {
  const T* s = nullptr;  // src / factor (standard layout base)
  const T* const* ps = nullptr;
  int sObj = 0, sRow = 0, sEl = 0, sOff = 0;
  T* buf = nullptr;
  const T* b = nullptr;  // right-hand sides
  const T* const* pb = nullptr;
  int bObj = 0, bEl = 0, bOff = 0;
  T* d = nullptr;  // destination
  T* const* pd = nullptr;
  int dObj = 0, dRow = 0, dEl = 0, dOff = 0;
  int w = 1, h = 1, count = 1;
};

// Source-side parameters of an operand (a single object in the standard layout
// is addressed from its base).
template <class T>
void bind(const vt::Operand<T>& o, const T*& p, const T* const*& pp, int& obj, int& el, int& off) {
  p = o.p();
  pp = o.cpp();
  obj = o.objStride();
  el = o.elemStride();
  off = o.ptrOffset();
}
template <class T>
void bindDst(Args<T>& a, const vt::Operand<T>& o) {
  a.d = o.p();
  a.pd = o.pp();
  a.dObj = o.objStride();
  a.dRow = o.rowStride();
  a.dEl = o.elemStride();
  a.dOff = o.ptrOffset();
}

enum class DForm { M, MP, MA, MAL, MAP };
const char* name(DForm f) {
  static const char* n[] = {"m", "m_P", "ma", "ma_L", "ma_P"};
  return n[int(f)];
}
Layout layoutOf(DForm f) { return f == DForm::MP || f == DForm::MAP ? Layout::P : f == DForm::MAL ? Layout::L : Layout::S; }
bool single(DForm f) { return f == DForm::M || f == DForm::MP; }

enum class BForm { MV, MVP, MVA, MVAL, MVAP, MAVA, MAVAL, MAVAP };
const char* name(BForm f) {
  static const char* n[] = {"mv", "mv_P", "mva", "mva_L", "mva_P", "mava", "mava_L", "mava_P"};
  return n[int(f)];
}
bool single(BForm f) { return f == BForm::MV || f == BForm::MVP; }
bool pairs(BForm f) { return f >= BForm::MAVA; }
Layout vecLayout(BForm f) {
  switch (f) {
    case BForm::MVP: case BForm::MVAP: case BForm::MAVAP: return Layout::P;
    case BForm::MVAL: case BForm::MAVAL: return Layout::L;
    default: return Layout::S;
  }
}
Layout factorLayout(BForm f) {
  if (f == BForm::MVP || f == BForm::MVAP || f == BForm::MAVAP) return Layout::P;
  return f == BForm::MAVAL ? Layout::L : Layout::S;
}

template <class T>
struct Api;
template <>
struct Api<float> {
  static constexpr auto m = vlkmQRDecomp_m_32f;
  static constexpr auto mP = vlkmQRDecomp_m_32f_P;
  static constexpr auto ma = vlkmQRDecomp_ma_32f;
  static constexpr auto maL = vlkmQRDecomp_ma_32f_L;
  static constexpr auto maP = vlkmQRDecomp_ma_32f_P;
  static constexpr auto mv = vlkmQRBackSubst_mv_32f;
  static constexpr auto mvP = vlkmQRBackSubst_mv_32f_P;
  static constexpr auto mva = vlkmQRBackSubst_mva_32f;
  static constexpr auto mvaL = vlkmQRBackSubst_mva_32f_L;
  static constexpr auto mvaP = vlkmQRBackSubst_mva_32f_P;
  static constexpr auto mava = vlkmQRBackSubst_mava_32f;
  static constexpr auto mavaL = vlkmQRBackSubst_mava_32f_L;
  static constexpr auto mavaP = vlkmQRBackSubst_mava_32f_P;
};
template <>
struct Api<double> {
  static constexpr auto m = vlkmQRDecomp_m_64f;
  static constexpr auto mP = vlkmQRDecomp_m_64f_P;
  static constexpr auto ma = vlkmQRDecomp_ma_64f;
  static constexpr auto maL = vlkmQRDecomp_ma_64f_L;
  static constexpr auto maP = vlkmQRDecomp_ma_64f_P;
  static constexpr auto mv = vlkmQRBackSubst_mv_64f;
  static constexpr auto mvP = vlkmQRBackSubst_mv_64f_P;
  static constexpr auto mva = vlkmQRBackSubst_mva_64f;
  static constexpr auto mvaL = vlkmQRBackSubst_mva_64f_L;
  static constexpr auto mvaP = vlkmQRBackSubst_mva_64f_P;
  static constexpr auto mava = vlkmQRBackSubst_mava_64f;
  static constexpr auto mavaL = vlkmQRBackSubst_mava_64f_L;
  static constexpr auto mavaP = vlkmQRBackSubst_mava_64f_P;
};

template <class T>
VlkStatusCode call(DForm f, const Args<T>& a) {
  using A = Api<T>;
  switch (f) {
    case DForm::M: return A::m(a.s, a.sRow, a.sEl, a.buf, a.d, a.dRow, a.dEl, a.w, a.h);
    case DForm::MP: return A::mP(a.ps, a.sOff, a.buf, a.pd, a.dOff, a.w, a.h);
    case DForm::MA:
      return A::ma(a.s, a.sObj, a.sRow, a.sEl, a.buf, a.d, a.dObj, a.dRow, a.dEl, a.w, a.h, a.count);
    case DForm::MAL:
      return A::maL(a.ps, a.sOff, a.sRow, a.sEl, a.buf, a.pd, a.dOff, a.dRow, a.dEl, a.w, a.h, a.count);
    default: return A::maP(a.ps, a.sOff, a.sObj, a.buf, a.pd, a.dOff, a.dObj, a.w, a.h, a.count);
  }
}
template <class T>
VlkStatusCode call(BForm f, const Args<T>& a) {
  using A = Api<T>;
  switch (f) {
    case BForm::MV: return A::mv(a.s, a.sRow, a.sEl, a.buf, a.b, a.bEl, a.d, a.dEl, a.w, a.h);
    case BForm::MVP: return A::mvP(a.ps, a.sOff, a.buf, a.pb, a.bOff, a.pd, a.dOff, a.w, a.h);
    case BForm::MVA:
      return A::mva(a.s, a.sRow, a.sEl, a.buf, a.b, a.bObj, a.bEl, a.d, a.dObj, a.dEl, a.w, a.h, a.count);
    case BForm::MVAL:
      return A::mvaL(a.s, a.sRow, a.sEl, a.buf, a.pb, a.bOff, a.bEl, a.pd, a.dOff, a.dEl, a.w, a.h, a.count);
    case BForm::MVAP:
      return A::mvaP(a.ps, a.sOff, a.buf, a.pb, a.bOff, a.bObj, a.pd, a.dOff, a.dObj, a.w, a.h, a.count);
    case BForm::MAVA:
      return A::mava(a.s, a.sObj, a.sRow, a.sEl, a.buf, a.b, a.bObj, a.bEl, a.d, a.dObj, a.dEl, a.w, a.h, a.count);
    case BForm::MAVAL:
      return A::mavaL(a.ps, a.sOff, a.sRow, a.sEl, a.buf, a.pb, a.bOff, a.bEl, a.pd, a.dOff, a.dEl, a.w, a.h,
                      a.count);
    default:
      return A::mavaP(a.ps, a.sOff, a.sObj, a.buf, a.pb, a.bOff, a.bObj, a.pd, a.dOff, a.dObj, a.w, a.h, a.count);
  }
}

// Operand shapes: variant 0 dense and contiguous; 1 and 2 give one operand
// element gaps (strided road); 3 gaps everywhere; row, object and lead gaps,
// shuffled pointers and odd alignments from variant 1 on.
vt::Shape shapeOf(Layout l, int rows, int cols, int count, int variant, int which, bool planes = false) {
  vt::Shape s;
  s.layout = l;
  s.adjacent = planes && l == Layout::P;  // element planes, each position's objects side by side
  s.rows = rows;
  s.cols = cols;
  s.count = count;
  s.elemGap = (variant == 1 && which == 0) || (variant == 2 && which == 2) || variant == 3 ? 1 : 0;
  s.rowGap = variant >= 1 ? 2 : 0;
  s.objGap = variant >= 1 ? 3 : 0;
  s.lead = l == Layout::S ? 0 : 1 + variant % 2;
  s.shuffle = variant >= 1;
  s.align = variant == 0 ? -1 : (4 * variant + 4 * which) % 16;
  s.seed = unsigned(31 * rows + 7 * cols + 5 * variant + which);
  return s;
}

// The scratch of a call (h elements at a guard page, filled with a pattern)
// and the sizes.
template <class T>
struct WithScratch {
  vt::Plain<T> buf;
  Args<T> a;
  WithScratch(int w, int h, int count) : buf(std::size_t(h)) {
    a.buf = buf.data();
    a.w = w;
    a.h = h;
    a.count = count;
    for (int i = 0; i < h; ++i) buf.set(i, T(-7.25 - i));
  }
  std::vector<T> bufNow() const {
    std::vector<T> v(std::size_t(a.h));
    for (int i = 0; i < a.h; ++i) v[i] = buf.get(i);
    return v;
  }
};

// Decomposition: a source and a destination of one form.
template <class T>
struct DCall : WithScratch<T> {
  vt::Operand<T> src, dst;
  using WithScratch<T>::a;
  DCall(DForm f, int w, int h, int count, int variant, bool planes = false)
      : WithScratch<T>(w, h, count),
        src(shapeOf(layoutOf(f), h, w, count, variant, 0, planes)),
        dst(shapeOf(layoutOf(f), h, w, count, variant, 2, planes)) {
    bind(src, a.s, a.ps, a.sObj, a.sEl, a.sOff);
    a.sRow = src.rowStride();
    bindDst(a, dst);
  }
};

// Solve: a factor (array or single), right-hand sides and solutions.
template <class T>
struct BCall : WithScratch<T> {
  vt::Operand<T> fac, rhs, sol;
  using WithScratch<T>::a;
  BCall(BForm f, int w, int h, int count, int variant)
      : WithScratch<T>(w, h, count),
        fac(shapeOf(factorLayout(f), h, w, pairs(f) ? count : 1, variant, 0)),
        rhs(shapeOf(vecLayout(f), 1, h, count, variant, 1)),
        sol(shapeOf(vecLayout(f), 1, w, count, variant, 2)) {
    bind(fac, a.s, a.ps, a.sObj, a.sEl, a.sOff);
    a.sRow = fac.rowStride();
    bind(rhs, a.b, a.pb, a.bObj, a.bEl, a.bOff);
    bindDst(a, sol);
  }
};

// A factor-like matrix: tails in [-1, 1], diagonal of magnitude in [1, 2].
template <class T>
void fillFactor(vt::Operand<T>& f, std::mt19937& g) {
  f.fill([&](int, int r, int c) {
    if (r == c) return T((g() % 2 ? 1 : -1) * vt::uniform<T>(g, 1, 2));
    return vt::uniform<T>(g, -1, 1);
  });
}

// Sizes: every height 1..12 with widths 1, 2, height/2, height-1 and height.
std::vector<std::pair<int, int>> sizes() {
  std::vector<std::pair<int, int>> v;
  for (int h = 1; h <= 12; ++h) {
    std::vector<int> ws = {1, 2, h / 2, h - 1, h};
    std::sort(ws.begin(), ws.end());
    ws.erase(std::unique(ws.begin(), ws.end()), ws.end());
    for (int w : ws)
      if (w >= 1 && w <= h) v.push_back({w, h});
  }
  return v;
}

template <class T>
class QRTest : public vt::ThreadsFixture {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(QRTest, Types);

constexpr DForm kDForms[] = {DForm::M, DForm::MP, DForm::MA, DForm::MAL, DForm::MAP};
constexpr BForm kBForms[] = {BForm::MV,   BForm::MVP,  BForm::MVA,   BForm::MVAL,
                             BForm::MVAP, BForm::MAVA, BForm::MAVAL, BForm::MAVAP};
constexpr BForm kBArrays[] = {BForm::MVA, BForm::MVAL, BForm::MVAP, BForm::MAVA, BForm::MAVAL, BForm::MAVAP};
constexpr DForm kDArrays[] = {DForm::MA, DForm::MAL, DForm::MAP};

// Expected decomposition of an array run split into runs of `lens` matrices:
// each run stops at its first failing matrix; later ones are untouched.
template <class T>
::testing::AssertionResult decompMatches(DCall<T>& c, const std::vector<std::vector<T>>& before,
                                         const std::vector<int>& lens, bool serial, VlkStatusCode st) {
  const int w = c.a.w, h = c.a.h;
  std::vector<T> buf = c.bufNow();
  std::vector<T> bufWant = buf;
  VlkStatusCode want = vlkStatusOk;
  int m = 0;
  for (int len : lens) {
    bool stopped = false;
    std::vector<T> runBuf = serial ? bufWant : std::vector<T>(std::size_t(h), T(0));
    for (int i = 0; i < len; ++i, ++m) {
      std::vector<T> got = c.dst.dense(m);
      std::vector<T> exp = before[m];
      if (!stopped) {
        Dec<T> r = refDecomp(c.src.dense(m), w, h, runBuf);
        runBuf = r.buf;
        exp = r.a;
        if (r.st != vlkStatusOk) {
          stopped = true;
          if (want == vlkStatusOk) want = r.st;
        }
      }
      for (std::size_t k = 0; k < exp.size(); ++k)
        if (!vt::sameBits(got[k], exp[k]))
          return ::testing::AssertionFailure() << "matrix " << m << " element " << k << ": " << got[k] << " want "
                                               << exp[k] << (stopped ? " (after failure)" : "");
    }
    if (serial) bufWant = runBuf;
  }
  if (st != want) return ::testing::AssertionFailure() << "status " << st << " want " << want;
  // The serial road leaves its scratch in pBuffer; the parallel one does not touch it.
  for (int i = 0; i < h; ++i)
    if (!vt::sameBits(buf[i], serial ? bufWant[i] : T(-7.25 - i)))
      return ::testing::AssertionFailure() << "pBuffer[" << i << "] " << buf[i];
  if (!c.dst.canariesIntact()) return ::testing::AssertionFailure() << "bytes outside the destination written";
  return ::testing::AssertionSuccess();
}

// Random matrices: uniform, or small integers in [-2, 2] (zero columns and
// exact cancellations among them).
template <class T>
void fillRandom(vt::Operand<T>& a, std::mt19937& g) {
  std::vector<bool> ints(a.shape().count);
  for (std::size_t m = 0; m < ints.size(); ++m) ints[m] = g() % 3 == 0;
  a.fill([&](int m, int, int) { return ints[m] ? vt::smallInt<T>(g, -2, 2) : vt::uniform<T>(g, -4, 4); });
}

// ---- decomposition, bit for bit ----------------------------------------------------
// Pointer-per-element destinations whose planes are the source's planes of
// other positions: the copy of the first step overwrites source elements
// before they are read, so the result is that of the steps through the very
// pointers (transcribed here on a copy of the memory), not of a separate copy.
TYPED_TEST(QRTest, PerElementDestinationOverSourcePlanes) {
  using T = TypeParam;
  this->threads(1);  // the serial road, which works in the caller's scratch
  std::mt19937 g(14);
  for (auto [w, h] : {std::pair<int, int>{7, 7}, {8, 11}, {16, 16}})
    for (int shift : {1, w + 1}) {
      const int count = 4, e = w * h;
      std::vector<T> mem(std::size_t(e) * count);
      for (T& x : mem) x = std::uniform_real_distribution<T>(-4, 4)(g);
      std::vector<T> ref = mem, refBuf(std::size_t(h), T(0)), buf(std::size_t(h), T(0));
      auto planes = [&](std::vector<T>& v, int by) {
        std::vector<T*> pp(e);
        for (int k = 0; k < e; ++k) pp[k] = v.data() + std::size_t((k + by) % e) * count;
        return pp;
      };
      std::vector<T*> rs = planes(ref, 0), rd = planes(ref, shift);
      VlkStatusCode want = vlkStatusOk;
      for (int m = 0; m < count && want == vlkStatusOk; ++m) {
        auto at = [&](int i, int j) -> T& { return rd[i * w + j][m]; };
        for (int i = 0; i < h; ++i)
          for (int j = 0; j < w; ++j) at(i, j) = rs[i * w + j][m];
        want = reflectAll<T>(at, w, h, refBuf);
      }
      std::vector<T*> ls = planes(mem, 0), ld = planes(mem, shift);
      std::vector<const T*> lsc(ls.begin(), ls.end());
      const VlkStatusCode got =
          Api<T>::maP(lsc.data(), 0, int(sizeof(T)), buf.data(), ld.data(), 0, int(sizeof(T)), w, h, count);
      const std::string what = "w=" + std::to_string(w) + " h=" + std::to_string(h) + " shift=" + std::to_string(shift);
      EXPECT_EQ(got, want) << what;
      EXPECT_EQ(0, std::memcmp(mem.data(), ref.data(), mem.size() * sizeof(T))) << what;
      EXPECT_EQ(0, std::memcmp(buf.data(), refBuf.data(), buf.size() * sizeof(T))) << what;
    }
}

TYPED_TEST(QRTest, DecompSerialMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(3);
  this->threads(1);
  for (DForm f : kDForms)
    for (auto [w, h] : sizes())
      for (int variant = 0; variant < 4; ++variant) {
        const int count = single(f) ? 1 : 4;
        DCall<T> c(f, w, h, count, variant);
        fillRandom(c.src, g);
        const auto before = vt::denseAll(c.dst);
        const auto srcBytes = c.src.snapshot();
        const VlkStatusCode st = call(f, c.a);
        EXPECT_TRUE(decompMatches(c, before, {count}, true, st))
            << name(f) << " " << w << "x" << h << " " << c.dst.shape().str();
        EXPECT_TRUE(c.src.snapshot() == srcBytes) << "source changed";
      }
}

// Widths the reflections run across registers, with a NaN in one matrix and a
// zero column in a later one (the run stops there, that matrix partly
// reduced): every matrix against the transcription, the source unchanged.
TYPED_TEST(QRTest, DecompWideWithANaNAndAZeroColumn) {
  using T = TypeParam;
  std::mt19937 g(5);
  this->threads(1);
  for (DForm f : kDForms)
    for (auto [w, h] : {std::pair{7, 7}, std::pair{9, 13}, std::pair{16, 16}})
      for (int variant : {0, 3}) {
        const int count = single(f) ? 1 : 5;
        DCall<T> c(f, w, h, count, variant);
        fillRandom(c.src, g);
        c.src.set(count > 1 ? 1 : 0, 2, 5, std::numeric_limits<T>::quiet_NaN());
        if (count > 1)
          for (int r = 0; r < h; ++r) c.src.set(3, r, 4, T(0));
        const auto before = vt::denseAll(c.dst);
        const auto srcBytes = c.src.snapshot();
        const VlkStatusCode st = call(f, c.a);
        EXPECT_EQ(st, count > 1 ? vlkStatusZeroDivisor : vlkStatusOk) << name(f) << " " << w << "x" << h;
        EXPECT_TRUE(decompMatches(c, before, {count}, true, st))
            << name(f) << " " << w << "x" << h << " " << c.dst.shape().str();
        EXPECT_TRUE(c.src.snapshot() == srcBytes) << "source changed";
      }
}

TYPED_TEST(QRTest, DecompParallelChunksMatchTranscription) {
  using T = TypeParam;
  std::mt19937 g(4);
  for (int threads : {2, 3}) {
    this->threads(threads);
    const int team = vt::teamFor(threads);
    for (DForm f : kDArrays)
      for (auto [w, h] : sizes())
        for (int variant : {0, 3}) {
          const int thr = f == DForm::MA ? 2800 : 1800;
          const int count = std::max(thr / (2 * w * h) + 1, 3 * team + 1);
          DCall<T> c(f, w, h, count, variant);
          c.src.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
          // Zero first columns in matrix 1 and in one near the end.
          for (int i = 0; i < h; ++i) c.src.set(1, i, 0, T(0)), c.src.set(count - 2, i, 0, T(0));
          const auto before = vt::denseAll(c.dst);
          VlkStatusCode st = vlkStatusOk;
          EXPECT_EQ(vt::queriesDuring([&] { st = call(f, c.a); }), 1);
          EXPECT_TRUE(decompMatches(c, before, vt::chunksOf(count, team), false, st))
              << name(f) << " " << w << "x" << h << " threads " << threads;
        }
  }
}

// One thread: the wrapper runs the serial kernel with the caller's buffer.
TYPED_TEST(QRTest, DecompWrapperOnOneThreadUsesCallerBuffer) {
  using T = TypeParam;
  std::mt19937 g(5);
  this->threads(1);
  for (DForm f : kDArrays) {
    DCall<T> c(f, 3, 5, 200, 1);
    c.src.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
    const auto before = vt::denseAll(c.dst);
    VlkStatusCode st = vlkStatusOk;
    EXPECT_EQ(vt::queriesDuring([&] { st = call(f, c.a); }), 1);
    EXPECT_TRUE(decompMatches(c, before, {200}, true, st)) << name(f);
  }
}

// ---- decomposition, properties -------------------------------------------------------
// Q*R rebuilt from the stored reflectors (in double) gives back A.
TYPED_TEST(QRTest, FactorReconstructsSource) {
  using T = TypeParam;
  std::mt19937 g(9);
  this->threads(1);
  const double eps = std::numeric_limits<T>::epsilon();
  for (DForm f : {DForm::M, DForm::MAP})
    for (auto [w, h] : sizes()) {
      DCall<T> c(f, w, h, 1, 1);
      c.src.fill([&](int, int, int) { return vt::uniform<T>(g, -10, 10); });
      ASSERT_EQ(call(f, c.a), vlkStatusOk);
      const std::vector<T> fa = c.dst.dense(0);
      auto F = [&](int i, int j) { return double(fa[std::size_t(i) * w + j]); };
      std::vector<double> m(std::size_t(h) * w, 0.0);  // R, then H_k applied from the last k down
      for (int i = 0; i < w; ++i)
        for (int j = i; j < w; ++j) m[std::size_t(i) * w + j] = F(i, j);
      const int K = w == h ? w - 1 : w;
      for (int k = K - 1; k >= 0; --k) {
        std::vector<double> v(h, 0.0);
        v[k] = 1;
        double sig = 1;
        for (int i = k + 1; i < h; ++i) v[i] = F(i, k), sig += v[i] * v[i];
        for (int j = 0; j < w; ++j) {
          double d = 0;
          for (int i = k; i < h; ++i) d += v[i] * m[std::size_t(i) * w + j];
          for (int i = k; i < h; ++i) m[std::size_t(i) * w + j] -= 2 / sig * d * v[i];
        }
      }
      for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
          EXPECT_NEAR(m[std::size_t(i) * w + j], double(c.src.get(0, i, j)), 8.0 * h * eps * 10 * std::sqrt(h))
              << name(f) << " " << w << "x" << h << " (" << i << "," << j << ")";
    }
}

// ---- decomposition, worked examples -----------------------------------------------------
struct DCase {
  const char* what;
  int w, h;
  std::vector<double> a;    // row-major source
  VlkStatusCode st;
  std::vector<double> dst;  // expected destination (up to a few ulps); empty: not checked
  std::vector<double> buf;  // expected scratch; empty: untouched
};

template <class T>
std::vector<DCase> dcases() {
  const bool f32 = sizeof(T) == 4;
  const VlkStatusCode ok = vlkStatusOk, zd = vlkStatusZeroDivisor;
  const double passEq = f32 ? std::ldexp(1.0, -12) : std::ldexp(1.0, -26);  // two / one such entries: sum = eps
  const double failSmall = f32 ? std::ldexp(1.0, -13) : std::ldexp(1.0, -28);  // four: sum below eps
  const double big = f32 ? 1e20 : 1e160;
  std::vector<DCase> v = {
      {"1x1 zero", 1, 1, {0}, ok, {0}, {}},
      {"1x1", 1, 1, {-3.5}, ok, {-3.5}, {}},
      {"2x2 last pivot zero", 2, 2, {1, 0, 0, 0}, ok, {-1, 0, 0, 0}, {1, 0}},
      {"2x2", 2, 2, {3, 1, 4, 2}, ok, {-5, -2.2, 0.5, 0.4}, {1, 0.5}},
      {"zero column", 1, 3, {0, 0, 0}, zd, {0, 0, 0}, {}},
      {"diagonal zero gives positive R", 1, 3, {0, 3, 4}, ok, {5, -0.6, -0.8}, {1, -0.6, -0.8}},
      {"diagonal -0 gives positive R", 1, 3, {-0.0, 3, 4}, ok, {5, -0.6, -0.8}, {1, -0.6, -0.8}},
      {"negative diagonal", 1, 2, {-3, 4}, ok, {5, -0.5}, {1, -0.5}},
      {"second column dependent", 2, 3, {1, 2, 2, 4, 2, 4}, zd, {-3, -6, 0.5, 0, 0.5, 0}, {1, 0.5, 0.5}},
      {"huge column", 1, 2, {3 * big, 4 * big}, ok, {-5 * big, 0.5}, {1, 0.5}},
      {"square: last column not tested", 3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 0}, ok, {-1, 0, 0, 0, -1, 0, 0, 0, 0},
       {1, 1, 0}},
  };
  if (f32) {
    v.push_back({"sum equal to epsilon passes", 1, 4, {passEq, passEq, 0, 0}, ok, {}, {1, std::sqrt(2.0) - 1, 0, 0}});
  } else {
    v.push_back({"sum equal to epsilon passes", 1, 4, {passEq, 0, 0, 0}, ok, {}, {1, 0, 0, 0}});
  }
  v.push_back({"sum below epsilon fails", 1, 4, {failSmall, failSmall, failSmall, failSmall}, zd,
               {failSmall, failSmall, failSmall, failSmall}, {}});
  return v;
}

template <class T>
bool close(T got, double want, double ulps) {
  if (std::isnan(want)) return std::isnan(got);
  if (std::isinf(want)) return double(got) == want;
  const double tol = ulps * std::numeric_limits<T>::epsilon() * std::max(1.0, std::fabs(want));
  return std::fabs(double(got) - want) <= tol;
}

TYPED_TEST(QRTest, DecompWorkedExamples) {
  using T = TypeParam;
  this->threads(1);
  for (const DCase& e : dcases<T>())
    for (DForm f : kDForms) {
      DCall<T> c(f, e.w, e.h, 1, 2);
      c.src.fill([&](int, int r, int col) { return T(e.a[std::size_t(r) * e.w + col]); });
      const std::string what = std::string(e.what) + " " + name(f);
      ASSERT_EQ(call(f, c.a), e.st) << what;
      const std::vector<T> got = c.dst.dense(0);
      for (std::size_t k = 0; k < e.dst.size(); ++k)
        EXPECT_TRUE(close(got[k], e.dst[k], 4)) << what << " element " << k << ": " << got[k];
      if (e.st != vlkStatusOk && !e.dst.empty() && e.buf.empty()) {  // failed at once: the exact copy
        for (std::size_t k = 0; k < e.dst.size(); ++k) EXPECT_TRUE(vt::sameBits(got[k], T(e.a[k]))) << what;
      }
      for (int i = 0; i < e.h; ++i) {
        const T b = c.buf.get(i);
        if (e.buf.empty()) {
          EXPECT_TRUE(vt::sameBits(b, T(-7.25 - i))) << what << " pBuffer touched";
        } else {
          EXPECT_TRUE(close(b, e.buf[i], 4)) << what << " pBuffer[" << i << "] " << b;
        }
      }
    }
}

// Failures in arrays, serial: matrices before are factored, the failing one
// partly, later ones untouched.
TYPED_TEST(QRTest, SerialArrayStopsAtFirstFailure) {
  using T = TypeParam;
  std::mt19937 g(12);
  this->threads(1);
  for (DForm f : kDArrays) {
    DCall<T> c(f, 2, 3, 4, 1);
    c.src.fill([&](int, int, int) { return vt::uniform<T>(g, 1, 2); });
    for (int i = 0; i < 3; ++i) c.src.set(2, i, 0, T(0));
    const auto before = vt::denseAll(c.dst);
    ASSERT_EQ(call(f, c.a), vlkStatusZeroDivisor) << name(f);
    for (int m = 0; m < 2; ++m) EXPECT_TRUE(c.dst.dense(m) == refDecomp(c.src.dense(m), 2, 3, c.bufNow()).a);
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(vt::sameBits(c.dst.dense(2)[k], c.src.dense(2)[k])) << name(f);
    EXPECT_TRUE(c.dst.dense(3) == before[3]) << name(f) << " later matrix touched";
  }
}

// The destination on the source (same memory, strides, pointers) gives the
// separate-operand result, on both roads.
TYPED_TEST(QRTest, DecompInPlace) {
  using T = TypeParam;
  std::mt19937 g(13);
  for (int threads : {1, 3}) {
    this->threads(threads);
    for (DForm f : kDForms)
      for (auto [w, h] : {std::pair{3, 3}, std::pair{4, 7}, std::pair{1, 5}, std::pair{9, 9}}) {
        const int count = single(f) ? 1 : 200;
        DCall<T> sep(f, w, h, count, 1), io(f, w, h, count, 1);
        sep.src.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
        io.dst.fill([&](int m, int r, int c) { return sep.src.get(m, r, c); });
        Args<T> a = io.a;  // the destination's memory as source and destination
        a.s = a.d;
        a.ps = a.pd;
        a.sObj = a.dObj, a.sRow = a.dRow, a.sEl = a.dEl, a.sOff = a.dOff;
        ASSERT_EQ(call(f, sep.a), vlkStatusOk);
        ASSERT_EQ(call(f, a), vlkStatusOk);
        for (int m = 0; m < count; ++m)
          for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
              ASSERT_TRUE(vt::sameBits(io.dst.get(m, r, c), sep.dst.get(m, r, c))) << name(f) << " " << w << "x" << h;
      }
  }
}

// Square orders 2 to 6 factor several matrices at once: a group in which one
// matrix stops (a zero first column, or from order 3 a second column that the
// first reflection turns to zero) gives the matrices before it their factors, the
// failing one its partial state and the scratch that matrix's last step;
// later matrices are untouched. Runs end inside a group as well. Pointer-per-
// element arrays also as element planes, each position's objects side by side.
TYPED_TEST(QRTest, SquareGroupsStopAtTheFailingMatrix) {
  using T = TypeParam;
  std::mt19937 g(31);
  this->threads(1);
  for (DForm f : kDArrays)
    for (bool planes : {false, true})
      for (int n = 2; n <= 6; ++n)
        for (int variant : {0, 1, 3})
          for (int count : {5, 9})
            for (int bad : {-1, 1, 2, count - 1})
              for (int column : {0, 1}) {
                if ((bad < 0 && column) || (planes && f != DForm::MAP)) continue;
                DCall<T> c(f, n, n, count, variant, planes);
                c.src.fill([&](int, int r, int col) { return vt::uniform<T>(g, -1, 1) + T(r == col ? 3 : 0); });
                if (bad >= 0)
                  for (int i = 0; i < n; ++i)
                    c.src.set(bad, i, column, column ? T(2) * c.src.get(bad, i, 0) : T(0));
                const auto before = vt::denseAll(c.dst);
                const VlkStatusCode st = call(f, c.a);
                EXPECT_TRUE(decompMatches(c, before, {count}, true, st))
                    << name(f) << " order " << n << " count " << count << " failing " << bad << " at column "
                    << column << " " << c.dst.shape().str();
              }
}

// A column whose sum of squares overflows (finite elements) takes the scaled
// norm; in a group of matrices that matrix gets the bits it gets alone, and
// the others their transcribed factors.
TYPED_TEST(QRTest, SquareGroupWithAnOverflowingColumn) {
  using T = TypeParam;
  std::mt19937 g(32);
  this->threads(1);
  const T big = std::ldexp(T(1), sizeof(T) == 4 ? 100 : 600);
  for (DForm f : kDArrays)
    for (int n = 2; n <= 6; ++n) {
      const int count = 9, odd = 5;
      DCall<T> c(f, n, n, count, 1);
      c.src.fill([&](int, int r, int col) { return vt::uniform<T>(g, -1, 1) + T(r == col ? 3 : 0); });
      for (int i = 0; i < n; ++i) c.src.set(odd, i, 0, i == 0 ? 3 * big : i == 1 ? 4 * big : T(0));
      ASSERT_EQ(call(f, c.a), vlkStatusOk) << name(f) << " order " << n;
      DCall<T> alone(DForm::M, n, n, 1, 0);
      alone.src.fill([&](int, int r, int col) { return c.src.get(odd, r, col); });
      ASSERT_EQ(call(DForm::M, alone.a), vlkStatusOk);
      std::vector<T> scratch;
      for (int m = 0; m < count; ++m) {
        std::vector<T> want = alone.dst.dense(0);
        if (m != odd) {
          const Dec<T> r = refDecomp(c.src.dense(m), n, n, std::vector<T>(std::size_t(n), T(0)));
          want = r.a;
          scratch = r.buf;
        }
        const std::vector<T> got = c.dst.dense(m);
        for (std::size_t k = 0; k < want.size(); ++k)
          ASSERT_TRUE(vt::sameBits(got[k], want[k])) << name(f) << " order " << n << " matrix " << m << " element " << k;
      }
      EXPECT_EQ(alone.dst.get(0, 0, 0), -5 * big);
      EXPECT_EQ(alone.dst.get(0, 1, 0), T(0.5));
      for (int i = 0; i < n; ++i) EXPECT_TRUE(vt::sameBits(c.buf.get(i), scratch[std::size_t(i)])) << "pBuffer[" << i << "]";
    }
}

// ---- solves, bit for bit ----------------------------------------------------------------
template <class T>
::testing::AssertionResult solveMatches(BForm f, BCall<T>& c, bool serial) {
  const int w = c.a.w, h = c.a.h, count = c.a.count;
  std::vector<T> c_last;
  for (int m = 0; m < count; ++m) {
    std::vector<T> b(h);
    for (int i = 0; i < h; ++i) b[i] = c.rhs.get(m, i);
    const Sol<T> r = refSolve(c.fac.dense(pairs(f) ? m : 0), b, w, h);
    for (int j = 0; j < w; ++j)
      if (!vt::sameBits(c.sol.get(m, j), r.x[j]))
        return ::testing::AssertionFailure() << "vector " << m << " x[" << j << "] " << c.sol.get(m, j) << " want "
                                             << r.x[j];
    c_last = r.c;
  }
  const bool used = serial && !registersOnly(w, h);
  for (int i = 0; i < h; ++i)
    if (!vt::sameBits(c.buf.get(i), used ? c_last[i] : T(-7.25 - i)))
      return ::testing::AssertionFailure() << "pBuffer[" << i << "] " << c.buf.get(i) << (used ? "" : " (untouched)");
  if (!c.sol.canariesIntact()) return ::testing::AssertionFailure() << "bytes outside the solutions written";
  return ::testing::AssertionSuccess();
}

TYPED_TEST(QRTest, SolveSerialMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(21);
  this->threads(1);
  for (BForm f : kBForms)
    for (auto [w, h] : sizes())
      for (int variant = 0; variant < 4; ++variant) {
        const int count = single(f) ? 1 : 3;
        BCall<T> c(f, w, h, count, variant);
        fillFactor(c.fac, g);
        c.rhs.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
        const auto facBytes = c.fac.snapshot(), rhsBytes = c.rhs.snapshot();
        ASSERT_EQ(call(f, c.a), vlkStatusOk);
        EXPECT_TRUE(solveMatches(f, c, true)) << name(f) << " " << w << "x" << h << " " << c.sol.shape().str();
        EXPECT_TRUE(c.fac.snapshot() == facBytes && c.rhs.snapshot() == rhsBytes) << "source changed";
      }
}

TYPED_TEST(QRTest, SolveParallelMatchesTranscription) {
  using T = TypeParam;
  std::mt19937 g(22);
  for (int threads : {2, 3}) {
    this->threads(threads);
    for (BForm f : kBArrays)
      for (auto [w, h] : sizes())
        for (int variant : {0, 3}) {
          const int thr = f == BForm::MVA || f == BForm::MAVA ? 2800 : 1800;
          const int count = pairs(f) ? thr / (w * h + w + h) + 1 : std::max(0, thr - w * h) / (w + h) + 1;
          BCall<T> c(f, w, h, std::max(count, 8), variant);
          fillFactor(c.fac, g);
          c.rhs.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
          EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(call(f, c.a), vlkStatusOk); }), 1);
          EXPECT_TRUE(solveMatches(f, c, false)) << name(f) << " " << w << "x" << h << " threads " << threads;
        }
  }
}

// Square orders 2 to 6 solve several systems at once: runs of every length
// around the group size, in every layout and shape of the vectors, give each
// system its transcribed solution and leave the scratch untouched (order 2:
// as the last system's steps leave it).
TYPED_TEST(QRTest, SquareSolvesInGroups) {
  using T = TypeParam;
  std::mt19937 g(33);
  this->threads(1);
  for (BForm f : kBArrays)
    for (int n = 2; n <= 6; ++n)
      for (int variant = 0; variant < 4; ++variant)
        for (int count : {2, 4, 5, 7, 8, 9}) {
          BCall<T> c(f, n, n, count, variant);
          fillFactor(c.fac, g);
          c.rhs.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
          ASSERT_EQ(call(f, c.a), vlkStatusOk);
          EXPECT_TRUE(solveMatches(f, c, true)) << name(f) << " order " << n << " count " << count << " "
                                                << c.sol.shape().str();
        }
}

// Order 2, a factor per system, pointer per element: solution m's first
// element on element (0, 1) of factor m + 1, which groups of systems read
// with the rest of their factors: memory ends as the systems solved one call
// each, one after the other, leave it.
TYPED_TEST(QRTest, Order2PairSolutionsOverTheNextFactorKeepTheOneByOneOrder) {
  using T = TypeParam;
  std::mt19937 g(34);
  this->threads(1);
  const int count = 9, es = int(sizeof(T)), plane = count + 1;
  // Planes: factor element (r, c) at plane 2r + c, b(i) at plane 4 + i,
  // x(1) at plane 6, x(0) on factor plane 1 one object on.
  const int elems = 7 * plane;
  vt::Guarded buf(std::size_t(elems) * sizeof(T));
  T* mem = reinterpret_cast<T*>(buf.data());
  for (int k = 0; k < elems; ++k) mem[k] = vt::uniform<T>(g, -1, 1) + T(k % (plane * 3) < plane ? 3 : 0);
  T scratch[2];
  auto run = [&](T* base, int from, int systems) {
    std::vector<const T*> pf(4), pb(2);
    std::vector<T*> pd = {base + plane + 1, base + 6 * plane};
    for (int k = 0; k < 4; ++k) pf[k] = base + k * plane;
    for (int i = 0; i < 2; ++i) pb[i] = base + (4 + i) * plane;
    return Api<T>::mavaP(pf.data(), from * es, es, scratch, pb.data(), from * es, es, pd.data(), from * es, es, 2, 2,
                         systems);
  };
  std::vector<T> want(mem, mem + elems);
  for (int m = 0; m < count; ++m) ASSERT_EQ(run(want.data(), m, 1), vlkStatusOk);
  ASSERT_EQ(run(mem, 0, count), vlkStatusOk);
  for (int k = 0; k < elems; ++k)
    ASSERT_TRUE(vt::sameBits(mem[k], want[k])) << "element " << k << ": " << mem[k] << " want " << want[k];
}

// Order 2, a factor per system (standard and pointer-per-object layouts) or
// one for all (vectors at their own pointers): the scratch over a factor, a
// right-hand side or a solution of a later system, the last one's among them
// (or apart, or in a gap between objects), which groups of systems would
// read before the earlier systems' steps write it: memory ends as the
// systems solved one call each, one after the other, leave it.
TYPED_TEST(QRTest, Order2ScratchOverALaterObjectKeepsTheOneByOneOrder) {
  using T = TypeParam;
  std::mt19937 g(35);
  this->threads(1);
  const int count = 11, es = int(sizeof(T));
  // Object m: factor at 11 m (4 elements), b at 11 m + 5, x at 11 m + 8 (2
  // each); elements 4, 7 and 10 of each object are gaps. The shared factor
  // of mva at the end.
  const int per = 11, shared = count * per, elems = shared + 4;
  // Where the scratch's first element lies: apart, over a factor, a b, an
  // x, across a factor's end and a gap, in a gap and a b, the last factor, b and x.
  const int places[] = {-1,          3 * per + 1, 4 * per + 5,  5 * per + 8, 2 * per + 3,
                        6 * per + 4, 10 * per + 1, 10 * per + 5, 10 * per + 8};
  enum class Form { mavaS, mavaL, mvaL };
  for (Form form : {Form::mavaS, Form::mavaL, Form::mvaL})
    for (int place : places) {
      std::vector<T> init(std::size_t(elems) + 2);
      for (std::size_t k = 0; k < init.size(); ++k) init[k] = vt::uniform<T>(g, -1, 1);
      for (int m = 0; m <= count; ++m) {  // diagonals away from zero
        const int f = m < count ? m * per : shared;
        init[std::size_t(f)] += T(3), init[std::size_t(f + 3)] += T(3);
      }
      auto run = [&](std::vector<T>& mem, int from, int systems) {
        T* base = mem.data();
        T* scratch = place < 0 ? base + elems : base + place;
        T* first = base + from * per;
        if (form == Form::mavaS)
          return Api<T>::mava(first, per * es, 2 * es, es, scratch, first + 5, per * es, es, first + 8, per * es, es, 2,
                              2, systems);
        std::vector<const T*> pf, pb;
        std::vector<T*> pd;
        for (int m = from; m < from + systems; ++m) {
          pf.push_back(base + m * per), pb.push_back(base + m * per + 5), pd.push_back(base + m * per + 8);
        }
        if (form == Form::mvaL)
          return Api<T>::mvaL(base + shared, 2 * es, es, scratch, pb.data(), 0, es, pd.data(), 0, es, 2, 2, systems);
        return Api<T>::mavaL(pf.data(), 0, 2 * es, es, scratch, pb.data(), 0, es, pd.data(), 0, es, 2, 2, systems);
      };
      std::vector<T> want = init, mem = init;
      for (int m = 0; m < count; ++m) ASSERT_EQ(run(want, m, 1), vlkStatusOk);
      ASSERT_EQ(run(mem, 0, count), vlkStatusOk);
      for (std::size_t k = 0; k < mem.size(); ++k)
        if (!vt::sameBits(mem[k], want[k])) {
          ADD_FAILURE() << "form " << int(form) << ", scratch at " << place << ": element " << k << ": " << mem[k]
                        << " want " << want[k];
          break;
        }
    }
}

// Least squares: the residual of the solution is orthogonal to the columns of
// A (A^T (A x - b) = 0), and square systems are solved (A x = b).
TYPED_TEST(QRTest, SolutionsSatisfyNormalEquations) {
  using T = TypeParam;
  std::mt19937 g(23);
  this->threads(1);
  const double eps = std::numeric_limits<T>::epsilon();
  for (auto [w, h] : sizes()) {
    DCall<T> d(DForm::M, w, h, 1, 0);
    d.src.fill([&](int, int r, int c) { return vt::uniform<T>(g, -1, 1) + T(r == c ? 3 : 0); });
    ASSERT_EQ(call(DForm::M, d.a), vlkStatusOk);
    BCall<T> s(BForm::MV, w, h, 1, 0);
    s.fac.fill([&](int, int r, int c) { return d.dst.get(0, r, c); });
    s.rhs.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
    ASSERT_EQ(call(BForm::MV, s.a), vlkStatusOk);
    std::vector<double> res(h);
    for (int i = 0; i < h; ++i) {
      double v = -double(s.rhs.get(0, i));
      for (int j = 0; j < w; ++j) v += double(d.src.get(0, i, j)) * double(s.sol.get(0, j));
      res[i] = v;
    }
    for (int j = 0; j < w; ++j) {
      double v = 0;
      for (int i = 0; i < h; ++i) v += double(d.src.get(0, i, j)) * res[i];
      EXPECT_NEAR(v, 0.0, 200 * h * eps) << w << "x" << h << " column " << j;
    }
    // The residual norm is what the rotated components beyond width give.
    if (h > w && !registersOnly(w, h)) {
      double rn = 0, cn = 0;
      for (int i = 0; i < h; ++i) rn += res[i] * res[i];
      for (int i = w; i < h; ++i) cn += double(s.buf.get(i)) * double(s.buf.get(i));
      EXPECT_NEAR(std::sqrt(rn), std::sqrt(cn), 100 * h * eps) << w << "x" << h;
    }
  }
}

// ---- solves, worked examples ------------------------------------------------------------
struct BCase {
  const char* what;
  int w, h;
  std::vector<double> a;                 // factor, row-major (every pair)
  std::vector<std::vector<double>> b;    // right-hand sides
  std::vector<std::vector<double>> x;    // expected solutions (up to a few ulps)
  std::vector<double> buf;               // expected scratch after a serial call; empty: untouched
};

std::vector<BCase> bcases() {
  const double r2 = std::sqrt(2.0), inf = std::numeric_limits<double>::infinity(),
               nan = std::numeric_limits<double>::quiet_NaN();
  return {
      {"1x1", 1, 1, {2}, {{3}}, {{1.5}}, {3}},
      {"2x2", 2, 2, {-5, -2.2, 0.5, 0.4}, {{5, 8}}, {{1, 2}}, {-9.4, 0.8}},
      {"2x2, two vectors", 2, 2, {-5, -2.2, 0.5, 0.4}, {{5, 8}, {3, 4}}, {{1, 2}, {1, 0}}, {-5, 0}},
      {"2x2 exact", 2, 2, {3, 1, -1, 2}, {{2, 4}}, {{1, 1}}, {4, 2}},
      {"one column", 1, 2, {-r2, r2 - 1}, {{1, 3}, {2, 2}}, {{2}, {2}}, {-2 * r2, 0}},
      {"least squares", 1, 2, {-5, 0.5}, {{1, 0}}, {{0.12}}, {-0.6, -0.8}},
      {"least squares, zero residual", 1, 2, {-5, 0.5}, {{3, 4}}, {{1}}, {-5, 0}},
      {"singular", 2, 2, {-1, 0, 0, 0}, {{1, 1}}, {{nan, inf}}, {-1, 1}},
      {"order 3 in registers", 3, 3, {-2, 0, 0, 0, -3, 0, 0, 0, 4}, {{2, 3, 4}}, {{1, 1, 1}}, {}},
      {"4x3", 3, 4, {-2, 0, 0, 0, -3, 0, 0, 0, -4, 0, 0, 0}, {{2, 3, 4, 5}}, {{1, 1, 1}}, {-2, -3, -4, 5}},
  };
}

TYPED_TEST(QRTest, SolveWorkedExamples) {
  using T = TypeParam;
  this->threads(1);
  for (const BCase& e : bcases())
    for (BForm f : kBForms) {
      const int count = single(f) ? 1 : int(e.b.size());
      BCall<T> c(f, e.w, e.h, count, 2);
      c.fac.fill([&](int, int r, int col) { return T(e.a[std::size_t(r) * e.w + col]); });
      c.rhs.fill([&](int m, int, int i) { return T(e.b[m][i]); });
      const std::string what = std::string(e.what) + " " + name(f);
      ASSERT_EQ(call(f, c.a), vlkStatusOk) << what;
      for (int m = 0; m < count; ++m)
        for (int j = 0; j < e.w; ++j)
          EXPECT_TRUE(close(c.sol.get(m, j), e.x[m][j], 16)) << what << " x" << m << "[" << j << "] "
                                                             << c.sol.get(m, j);
      if (count < int(e.b.size())) continue;  // scratch expectation is for the last vector
      for (int i = 0; i < e.h; ++i) {
        const T b = c.buf.get(i);
        if (e.buf.empty()) {
          EXPECT_TRUE(vt::sameBits(b, T(-7.25 - i))) << what << " pBuffer touched";
        } else {
          EXPECT_TRUE(close(b, e.buf[i], 16) || std::fabs(double(b) - e.buf[i]) < 1e-6) << what << " pBuffer[" << i
                                                                                       << "] " << b;
        }
      }
    }
}

// Solutions written over the right-hand sides give the separate result.
TYPED_TEST(QRTest, SolveInPlace) {
  using T = TypeParam;
  std::mt19937 g(24);
  for (int threads : {1, 3}) {
    this->threads(threads);
    for (BForm f : kBForms)
      for (auto [w, h] : {std::pair{4, 4}, std::pair{3, 7}, std::pair{7, 7}}) {
        const int count = single(f) ? 1 : 300;
        BCall<T> sep(f, w, h, count, 1), io(f, w, h, count, 1);
        fillFactor(sep.fac, g);
        sep.rhs.fill([&](int, int, int) { return vt::uniform<T>(g, -4, 4); });
        io.fac.fill([&](int m, int r, int c) { return sep.fac.get(m, r, c); });
        io.rhs.fill([&](int m, int, int i) { return sep.rhs.get(m, i); });
        Args<T> a = io.a;  // solutions written over the right-hand sides
        a.d = const_cast<T*>(a.b);
        a.pd = const_cast<T* const*>(a.pb);
        a.dObj = a.bObj, a.dEl = a.bEl, a.dOff = a.bOff;
        ASSERT_EQ(call(f, sep.a), vlkStatusOk);
        ASSERT_EQ(call(f, a), vlkStatusOk);
        for (int m = 0; m < count; ++m)
          for (int j = 0; j < w; ++j)
            ASSERT_TRUE(vt::sameBits(io.rhs.get(m, j), sep.sol.get(m, j))) << name(f) << " " << w << "x" << h;
      }
  }
}

// ---- roads ---------------------------------------------------------------------------
TYPED_TEST(QRTest, ThresholdsByQueryCount) {
  using T = TypeParam;
  this->threads(2);
  struct Edge {
    bool decomp;
    int form, w, h, serialCount;
  };
  const Edge edges[] = {
      {true, int(DForm::MA), 4, 5, 70},      {true, int(DForm::MAL), 3, 3, 100},
      {true, int(DForm::MAP), 3, 3, 100},    {false, int(BForm::MVA), 10, 10, 135},
      {false, int(BForm::MVAL), 10, 10, 85}, {false, int(BForm::MVAP), 10, 10, 85},
      {false, int(BForm::MAVA), 10, 10, 23}, {false, int(BForm::MAVAL), 10, 10, 15},
      {false, int(BForm::MAVAP), 10, 10, 15}, {false, int(BForm::MAVA), 3, 3, 186},
      {false, int(BForm::MAVAL), 3, 3, 120},
  };
  std::mt19937 g(30);
  for (const Edge& e : edges)
    for (int count : {e.serialCount, e.serialCount + 1}) {
      long long q = 0;
      if (e.decomp) {
        DCall<T> c(DForm(e.form), e.w, e.h, count, 0);
        c.src.fill([&](int, int, int) { return vt::uniform<T>(g, 1, 2); });
        q = vt::queriesDuring([&] { EXPECT_EQ(call(DForm(e.form), c.a), vlkStatusOk); });
      } else {
        BCall<T> c(BForm(e.form), e.w, e.h, count, 0);
        fillFactor(c.fac, g);
        q = vt::queriesDuring([&] { EXPECT_EQ(call(BForm(e.form), c.a), vlkStatusOk); });
      }
      EXPECT_EQ(q, count > e.serialCount ? 1 : 0) << e.form << (e.decomp ? " decomp" : " solve") << " count "
                                                  << count;
    }
}

// ---- argument checks ------------------------------------------------------------------------
enum Bad { kNullS, kNullB, kNullD, kNullBuf, kCount, kW, kH, kSObj, kSRow, kSEl, kBObj, kBEl, kDObj, kDRow, kDEl,
           kSOff, kBOff, kDOff, kWide };

template <class T>
Args<T> spoil(Args<T> a, const std::vector<int>& bad) {
  int k = 0;
  for (int id : bad) {
    switch (id) {
      case kNullS: a.s = nullptr, a.ps = nullptr; break;
      case kNullB: a.b = nullptr, a.pb = nullptr; break;
      case kNullD: a.d = nullptr, a.pd = nullptr; break;
      case kNullBuf: a.buf = nullptr; break;
      case kCount: a.count = k % 2 ? -1 : 0; break;
      case kW: a.w = k % 2 ? -3 : 0; break;
      case kH: a.h = k % 2 ? -1 : 0; break;
      case kSObj: a.sObj = vt::badStride<T>(k); break;
      case kSRow: a.sRow = vt::badStride<T>(k + 1); break;
      case kSEl: a.sEl = vt::badStride<T>(k + 2); break;
      case kBObj: a.bObj = vt::badStride<T>(k + 3); break;
      case kBEl: a.bEl = vt::badStride<T>(k); break;
      case kDObj: a.dObj = vt::badStride<T>(k + 1); break;
      case kDRow: a.dRow = vt::badStride<T>(k + 2); break;
      case kDEl: a.dEl = vt::badStride<T>(k + 3); break;
      case kSOff: a.sOff = vt::badOffset<T>(k); break;
      case kBOff: a.bOff = vt::badOffset<T>(k + 1); break;
      case kDOff: a.dOff = vt::badOffset<T>(k); break;
      default:
        if (a.w >= 1) a.w = a.h + 1;
        break;
    }
    ++k;
  }
  return a;
}

std::vector<vt::Step> order(const std::vector<int>& nulls, bool array, const std::vector<int>& strides,
                            const std::vector<int>& offsets) {
  std::vector<vt::Step> v;
  for (int n : nulls) v.push_back({n, vlkStatusNullPointer});
  if (array) v.push_back({kCount, vlkStatusBadCount});
  v.push_back({kW, vlkStatusBadSize});
  v.push_back({kH, vlkStatusBadSize});
  for (int s : strides) v.push_back({s, vlkStatusBadStride});
  for (int o : offsets) v.push_back({o, vlkStatusBadPtrOffset});
  v.push_back({kWide, vlkStatusSizeMismatch});
  return v;
}

TYPED_TEST(QRTest, ChecksInOrderAndChangeNothing) {
  using T = TypeParam;
  this->threads(1);
  std::mt19937 g(40);
  const std::vector<int> dn = {kNullS, kNullD, kNullBuf};
  const std::pair<DForm, std::vector<vt::Step>> dorders[] = {
      {DForm::M, order(dn, false, {kSRow, kSEl, kDRow, kDEl}, {})},
      {DForm::MP, order(dn, false, {}, {kSOff, kDOff})},
      {DForm::MA, order(dn, true, {kSObj, kSRow, kSEl, kDObj, kDRow, kDEl}, {})},
      {DForm::MAL, order(dn, true, {kSRow, kSEl, kDRow, kDEl}, {kSOff, kDOff})},
      {DForm::MAP, order(dn, true, {kSObj, kDObj}, {kSOff, kDOff})},
  };
  for (const auto& [f, steps] : dorders) {
    DCall<T> c(f, 2, 3, single(f) ? 1 : 2, 1);
    c.src.fill([&](int, int, int) { return vt::uniform<T>(g, 1, 2); });
    const auto dstBytes = c.dst.snapshot();
    const auto buf = c.bufNow();
    vt::expectOrder(steps, [&](const std::vector<int>& bad) {
      const VlkStatusCode st = call(f, spoil(c.a, bad));
      EXPECT_TRUE(c.dst.snapshot() == dstBytes && c.bufNow() == buf) << name(f) << " wrote after a failed check";
      return st;
    }, name(f));
  }
  const std::vector<int> bn = {kNullS, kNullB, kNullD, kNullBuf};
  const std::pair<BForm, std::vector<vt::Step>> borders[] = {
      {BForm::MV, order(bn, false, {kSRow, kSEl, kBEl, kDEl}, {})},
      {BForm::MVP, order(bn, false, {}, {kSOff, kBOff, kDOff})},
      {BForm::MVA, order(bn, true, {kSRow, kSEl, kBObj, kBEl, kDObj, kDEl}, {})},
      {BForm::MVAL, order(bn, true, {kSRow, kSEl, kBEl, kDEl}, {kBOff, kDOff})},
      {BForm::MVAP, order(bn, true, {kBObj, kDObj}, {kSOff, kBOff, kDOff})},
      {BForm::MAVA, order(bn, true, {kSObj, kSRow, kSEl, kBObj, kBEl, kDObj, kDEl}, {})},
      {BForm::MAVAL, order(bn, true, {kSRow, kSEl, kBEl, kDEl}, {kSOff, kBOff, kDOff})},
      {BForm::MAVAP, order(bn, true, {kSObj, kBObj, kDObj}, {kSOff, kBOff, kDOff})},
  };
  for (const auto& [f, steps] : borders) {
    BCall<T> c(f, 2, 3, single(f) ? 1 : 2, 1);
    fillFactor(c.fac, g);
    const auto solBytes = c.sol.snapshot();
    const auto buf = c.bufNow();
    vt::expectOrder(steps, [&](const std::vector<int>& bad) {
      const VlkStatusCode st = call(f, spoil(c.a, bad));
      EXPECT_TRUE(c.sol.snapshot() == solBytes && c.bufNow() == buf) << name(f) << " wrote after a failed check";
      return st;
    }, name(f));
  }
  // A null pBuffer is refused also where the registers-only orders would not use it.
  BCall<T> c(BForm::MV, 4, 4, 1, 0);
  Args<T> a = c.a;
  a.buf = nullptr;
  EXPECT_EQ(call(BForm::MV, a), vlkStatusNullPointer);
}

}  // namespace
