// The one-by-one products (Mul_mm, Mul_mt, Mul_tm, Mul_tt, standard layout)
// on their short road, dense square products of orders 3 to 6, and the calls
// right next to it:
//   - every family and order against a plain loop with the family's sum, in
//     every placement the road meets: tight and gapped rows, bases off the
//     16-byte grid, each operand's last row ending at a guard page, the
//     result written over either source;
//   - one or two arguments spoiled at a time (each of the thirteen, the
//     stack-passed ones included): the status of the first failing check
//     group, the result untouched; a call that stays valid gives the loop's
//     bits;
//   - where both operands of a product or a sum are NaN, the payload the
//     float order-4, the double orders 3 and 4 (A read transposed) and the
//     double order-6 (Mul_mm) results have always kept.
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace {

enum class Fam { mm, mt, tm, tt };
constexpr Fam kFams[] = {Fam::mm, Fam::mt, Fam::tm, Fam::tt};
const char* nameOf(Fam f) { return f == Fam::mm ? "mm" : f == Fam::mt ? "mt" : f == Fam::tm ? "tm" : "tt"; }
bool transA(Fam f) { return f == Fam::tm || f == Fam::tt; }
bool transB(Fam f) { return f == Fam::mt || f == Fam::tt; }

template <class T>
using Fn = VlkStatusCode (*)(const T*, int, int, int, int, const T*, int, int, int, int, T*, int, int);
template <class T>
Fn<T> exportOf(Fam f) {
  if constexpr (sizeof(T) == 4)
    return f == Fam::mm ? vlkmMul_mm_32f : f == Fam::mt ? vlkmMul_mt_32f : f == Fam::tm ? vlkmMul_tm_32f : vlkmMul_tt_32f;
  else
    return f == Fam::mm ? vlkmMul_mm_64f : f == Fam::mt ? vlkmMul_mt_64f : f == Fam::tm ? vlkmMul_tm_64f : vlkmMul_tt_64f;
}

// The thirteen arguments of a call, strides in bytes.
template <class T>
struct Args {
  const T* p1;
  int r1, e1, w1, h1;
  const T* p2;
  int r2, e2, w2, h2;
  T* pd;
  int rd, ed;
  VlkStatusCode call(Fam f) const { return exportOf<T>(f)(p1, r1, e1, w1, h1, p2, r2, e2, w2, h2, pd, rd, ed); }
};

// The checks as the library states them: null pointers, sizes, the size
// relation of the family, strides; the first failing group gives the status.
template <class T>
VlkStatusCode expectedStatus(Fam f, const Args<T>& x) {
  const int E = sizeof(T);
  if (!x.p1 || !x.p2 || !x.pd) return vlkStatusNullPointer;
  if (x.w1 < 1 || x.h1 < 1 || x.w2 < 1 || x.h2 < 1) return vlkStatusBadSize;
  const bool related = f == Fam::mm   ? x.w1 == x.h2
                       : f == Fam::mt ? x.w1 == x.w2
                       : f == Fam::tm ? x.h1 == x.h2
                                      : x.h1 == x.w2;
  if (!related) return vlkStatusSizeMismatch;
  for (int s : {x.r1, x.e1, x.r2, x.e2, x.rd, x.ed})
    if (s < 1 || s % E != 0) return vlkStatusBadStride;
  return vlkStatusOk;
}

template <class T>
T at(const T* p, int row, int el, int r, int c) {
  T v;
  std::memcpy(&v, reinterpret_cast<const char*>(p) + std::ptrdiff_t(r) * row + std::ptrdiff_t(c) * el, sizeof(T));
  return v;
}

// The n x n product of a checked square call by a plain loop: each element
// summed in increasing k from its first product, or from +0 where the
// family's dense kernel does not unroll the order (Mul_tm float, order 6).
template <class T>
std::vector<T> reference(Fam f, int n, const Args<T>& x) {
  const int E = sizeof(T);
  const bool dense = x.e1 == E && x.e2 == E && x.ed == E;
  const bool fromZero = f == Fam::tm && E == 4 && n == 6 && dense;
  std::vector<T> c(std::size_t(n) * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      T s = T(0);
      for (int k = 0; k < n; ++k) {
        const T a = transA(f) ? at(x.p1, x.r1, x.e1, k, i) : at(x.p1, x.r1, x.e1, i, k);
        const T b = transB(f) ? at(x.p2, x.r2, x.e2, j, k) : at(x.p2, x.r2, x.e2, k, j);
        s = k == 0 && !fromZero ? a * b : s + a * b;
      }
      c[std::size_t(i) * n + j] = s;
    }
  return c;
}

// Sources with a witness of the sum's start: row 0 of A (as the product reads
// it) all -0 and column 0 of B positive, so c(0,0) is -0 from the first
// product and +0 from +0.
template <class T>
void fillSources(Fam f, int n, T* a, int ra, T* b, int rb, std::mt19937& g) {
  const int E = sizeof(T);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      T va = vt::uniform<T>(g, -4, 4), vb = vt::uniform<T>(g, -4, 4);
      const int ar = transA(f) ? c : r, ac = transA(f) ? r : c;  // (ar, ac): element as read
      const int bc = transB(f) ? r : c;                          // column of B as read
      if (ar == 0) va = -T(0);
      if (bc == 0) vb = T(1) + (vb < 0 ? -vb : vb);
      (void)ac;
      std::memcpy(reinterpret_cast<char*>(a) + std::ptrdiff_t(r) * ra + std::ptrdiff_t(c) * E, &va, sizeof(T));
      std::memcpy(reinterpret_cast<char*>(b) + std::ptrdiff_t(r) * rb + std::ptrdiff_t(c) * E, &vb, sizeof(T));
    }
}

template <class T>
class MulSingleTest : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(MulSingleTest, Types);

// ---- the short road in every placement -----------------------------------------------------
struct Place {
  const char* what;
  int gap;   // extra elements at the end of every row (all operands)
  int lead;  // elements before each operand's first element
  int over;  // 0: separate result, 1: result over A, 2: result over B
  int more[3] = {0, 0, 0};  // further extra elements per row of A, B, C (a result over a source takes its rows)
};
constexpr Place kPlaces[] = {
    {"tight rows", 0, 0, 0},         {"gapped rows", 3, 0, 0},  {"one element off the grid", 0, 1, 0},
    {"odd gaps, odd lead", 1, 3, 0}, {"result over A", 0, 0, 1}, {"result over B", 0, 1, 2},
    {"gapped, over A", 2, 1, 1},     {"gapped, over B", 1, 0, 2},
    {"rows of A longest", 0, 0, 0, {3, 1, 0}}, {"rows of B longest", 1, 1, 0, {0, 4, 2}},
    {"rows of C longest", 0, 2, 0, {1, 0, 5}}, {"over B, rows of A longer", 0, 0, 2, {2, 0, 0}},
};

TYPED_TEST(MulSingleTest, SquareOrdersMatchTheLoopInEveryPlacement) {
  using T = TypeParam;
  const int E = sizeof(T);
  std::mt19937 g(2024);
  for (Fam f : kFams)
    for (int n = 3; n <= 6; ++n)
      for (const Place& p : kPlaces) {
        int rowEl[3];  // elements per row of A, B, C
        for (int o = 0; o < 3; ++o) rowEl[o] = n + p.gap + p.more[o];
        if (p.over != 0) rowEl[2] = rowEl[p.over - 1];
        // Each operand's last element is the last byte before a guard page.
        const auto bytes = [&](int o) { return std::size_t(p.lead + (n - 1) * rowEl[o] + n) * E; };
        vt::Guarded ga(bytes(0)), gb(bytes(1)), gc(bytes(2));
        T* a = reinterpret_cast<T*>(ga.data()) + p.lead;
        T* b = reinterpret_cast<T*>(gb.data()) + p.lead;
        T* c = reinterpret_cast<T*>(gc.data()) + p.lead;
        const int ra = rowEl[0] * E, rb = rowEl[1] * E, rc = rowEl[2] * E;
        fillSources(f, n, a, ra, b, rb, g);
        for (int q = 0; q < (n - 1) * rowEl[2] + n; ++q) c[q] = T(7);
        Args<T> x{a, ra, E, n, n, b, rb, E, n, n, p.over == 1 ? a : p.over == 2 ? b : c, rc, E};
        const std::vector<T> want = reference(f, n, x);
        const std::string what = std::string(nameOf(f)) + " n=" + std::to_string(n) + " " + p.what;
        ASSERT_EQ(x.call(f), vlkStatusOk) << what;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            ASSERT_TRUE(vt::sameBits(at(x.pd, rc, E, i, j), want[std::size_t(i) * n + j]))
                << what << " (" << i << "," << j << ")";
        // The gaps between result rows stay as they were.
        if (p.over == 0) {
          for (int i = 0; i + 1 < n; ++i)
            for (int q = n; q < rowEl[2]; ++q) ASSERT_EQ(c[i * rowEl[2] + q], T(7)) << what << " gap";
        }
      }
}

// ---- calls next to the road ------------------------------------------------------------------
// One spoil: argument `arg` (0-12, in the export's order) set to `v` (for a
// pointer: null when v is 0).
struct Spoil {
  int arg;
  long long v;
};

template <class T>
void apply(Args<T>& x, const Spoil& s) {
  int* const field[13] = {nullptr, &x.r1, &x.e1, &x.w1, &x.h1, nullptr, &x.r2,
                          &x.e2,   &x.w2, &x.h2, nullptr, &x.rd, &x.ed};
  if (s.arg == 0) x.p1 = nullptr;
  else if (s.arg == 5) x.p2 = nullptr;
  else if (s.arg == 10) x.pd = nullptr;
  else *field[s.arg] = int(s.v);
}

TYPED_TEST(MulSingleTest, SpoiledArgumentsGiveTheFirstFailingStatus) {
  using T = TypeParam;
  const int E = sizeof(T);
  // Values for the int arguments: invalid strides and sizes, valid but
  // different strides and sizes (the call leaves the road or stays on it).
  const std::vector<long long> ints = {0, -E, E / 2, E + 1, 2 * E, 1, 2, INT_MIN, -1, 7, 3 * E, 5};
  std::mt19937 g(99);
  for (Fam f : kFams)
    for (int n : {3, 4, 6}) {
      std::vector<Spoil> spoils;
      for (int arg = 0; arg < 13; ++arg) {
        if (arg == 0 || arg == 5 || arg == 10) spoils.push_back({arg, 0});
        else
          for (long long v : ints) spoils.push_back({arg, v});
      }
      // Every spoil alone, then pairs of spoils chosen at random.
      std::vector<std::vector<Spoil>> cases;
      for (const Spoil& s : spoils) cases.push_back({s});
      for (int t = 0; t < 400; ++t) cases.push_back({spoils[g() % spoils.size()], spoils[g() % spoils.size()]});
      for (const auto& cs : cases) {
        // Room for any valid reading of the changed arguments: 8 rows of up
        // to 8 elements at strides up to 3 elements.
        const int row = n * E;
        std::vector<T> a(4096), b(4096), c(4096, T(7));
        fillSources(f, n, a.data(), row, b.data(), row, g);
        Args<T> x{a.data(), row, E, n, n, b.data(), row, E, n, n, c.data(), row, E};
        std::string what = std::string(nameOf(f)) + " n=" + std::to_string(n);
        for (const Spoil& s : cs) {
          apply(x, s);
          what += " arg" + std::to_string(s.arg) + "=" + std::to_string(s.v);
        }
        const VlkStatusCode want = expectedStatus(f, x);
        const std::vector<T> c0 = c;
        // A square result whose rows do not overlap one another: its bits are the loop's.
        const bool square =
            x.w1 == n && x.h1 == n && x.w2 == n && x.h2 == n && x.ed >= E && x.rd >= (n - 1LL) * x.ed + E;
        std::vector<T> ref;
        if (want == vlkStatusOk && square) ref = reference(f, n, x);
        ASSERT_EQ(x.call(f), want) << what;
        if (want != vlkStatusOk) {
          ASSERT_TRUE(std::memcmp(c.data(), c0.data(), c.size() * sizeof(T)) == 0) << what << ": result touched";
        } else if (square) {
          for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
              ASSERT_TRUE(vt::sameBits(at(x.pd, x.rd, x.ed, i, j), ref[std::size_t(i) * n + j]))
                  << what << " (" << i << "," << j << ")";
        }
      }
    }
}

// ---- NaN payloads of the float order 4 ------------------------------------------------------
// Where both operands of a product or a sum are NaN, x86 keeps the payload of
// the instruction's first operand; the short road's float order-4 results
// keep the one they always kept:
//   a(i,k) * b(k,j): a's, except b's in the last row for k >= 1 with A read
//                    as stored;
//   sum + p(k):      the sum's, except the product's in the last row's last
//                    sum of Mul_mt.
// Each case makes one operand pair NaN (two payloads, every other element
// finite), so every NaN result element carries the payload of the one
// instruction that met both.
struct NanCase {
  const char* what;
  bool sum;  // the pair met in a sum (a(i,0) and a(i,k) NaN), else in a product (a(i,k) and row k of B)
};

TEST(MulSingleNan, Order4FloatKeepsTheFirstOperandItAlwaysHad) {
  constexpr int n = 4, row = 4 * n;
  const float nanA = vt::fromBits<float>(0x7fc00a0au), nanB = vt::fromBits<float>(0x7fc00b0bu);
  for (Fam f : kFams)
    for (const NanCase& nc : {NanCase{"product", false}, NanCase{"sum", true}})
      for (int i = 0; i < n; ++i)
        for (int k = nc.sum ? 1 : 0; k < n; ++k) {
          float a[16], b[16], c[16];
          for (int q = 0; q < 16; ++q) a[q] = 1.0f + q, b[q] = 0.5f - q;
          auto A = [&](int r, int col) -> float& { return transA(f) ? a[col * n + r] : a[r * n + col]; };
          auto B = [&](int r, int col) -> float& { return transB(f) ? b[col * n + r] : b[r * n + col]; };
          if (nc.sum) {
            A(i, 0) = nanA;  // the sum from k = 0 on
            A(i, k) = nanB;  // product k
          } else {
            A(i, k) = nanA;
            for (int j = 0; j < n; ++j) B(k, j) = nanB;
          }
          bool firstIsB;
          if (nc.sum) firstIsB = f == Fam::mt && i == 3 && k == 3;  // the product first
          else firstIsB = !transA(f) && i == 3 && k >= 1;
          const float want = firstIsB ? nanB : nanA;
          const Args<float> x{a, row, 4, n, n, b, row, 4, n, n, c, row, 4};
          const std::string what = std::string(nameOf(f)) + " " + nc.what + " i=" + std::to_string(i) +
                                   " k=" + std::to_string(k);
          ASSERT_EQ(x.call(f), vlkStatusOk) << what;
          for (int j = 0; j < n; ++j) EXPECT_TRUE(vt::sameBits(c[i * n + j], want)) << what << " j=" << j;
        }
}

// ---- NaN payloads of the double order 6 of Mul_mm ---------------------------------------------
// As above for the double order-6 products of plain operands, where the
// result lies apart from both sources (three rows of C at a time) and where
// it lies over either (row by row): the payload each result element keeps
// is the same in every placement,
//   a(i,k) * b(k,j): a's, except b's in the last row;
//   sum + p(k):      the product's for k = 1 ... 4 and the sum's for k = 5
//                    in rows 0 to 4; in the last row the product's for
//                    columns 0 to 3 (k = 1, 2) and 0 to 1 (k = 3, 4), the
//                    sum's otherwise.
// Rows are gapped, so the three-row grouping meets strides that differ per
// operand.
// Over a source the row-by-row kernel runs, which fixes no operand
// positions: there the payloads are the compiler's choice, the table above
// is that of the optimised build, and a sanitizer build (compiled at -O1)
// has only to keep one of the two payloads.
constexpr bool kOverSourcesAsOptimised = vt::kOptimisedPayloads;

// One case of the double NaN tests: A and B (n x n, gapped rows) with one
// operand pair NaN as the product reads them (a(i,0) and a(i,k) for a sum,
// a(i,k) and row k of B for a product), every other element finite; the
// result apart from both or over either source.
struct NanLayout {
  const char* what;
  int over;        // 0: separate result, 1: result over A, 2: result over B
  int ga, gb, gc;  // extra elements at the end of each row of A, B, C
};
struct NanOperands {
  static constexpr int E = 8;
  int n, ra, rb, rc, rd;
  std::vector<double> a, b, c;
  double* pd;
  NanOperands(Fam f, int order, const NanLayout& l, bool sum, int i, int k, double nanA, double nanB)
      : n(order), ra(n + l.ga), rb(n + l.gb), rc(n + l.gc), rd(l.over == 1 ? ra : l.over == 2 ? rb : rc),
        a(std::size_t(n) * ra), b(std::size_t(n) * rb), c(std::size_t(n) * rc, 7.0) {
    for (std::size_t q = 0; q < a.size(); ++q) a[q] = 1.0 + double(q);
    for (std::size_t q = 0; q < b.size(); ++q) b[q] = 0.5 - double(q);
    auto A = [&](int r, int col) -> double& {
      return transA(f) ? a[std::size_t(col) * ra + r] : a[std::size_t(r) * ra + col];
    };
    auto B = [&](int r, int col) -> double& {
      return transB(f) ? b[std::size_t(col) * rb + r] : b[std::size_t(r) * rb + col];
    };
    if (sum) {
      A(i, 0) = nanA;  // the sum from k = 0 on
      A(i, k) = nanB;  // product k
    } else {
      A(i, k) = nanA;
      for (int j = 0; j < n; ++j) B(k, j) = nanB;
    }
    pd = l.over == 1 ? a.data() : l.over == 2 ? b.data() : c.data();
  }
  VlkStatusCode call(Fam f) const {
    return Args<double>{a.data(), ra * E, E, n, n, b.data(), rb * E, E, n, n, pd, rd * E, E}.call(f);
  }
  double got(int i, int j) const { return pd[std::size_t(i) * rd + j]; }
};

bool order6dFirstIsB(bool sum, int i, int k, int j) {
  if (!sum) return i == 5;
  if (i < 5) return k < 5;
  return k <= 2 ? j < 4 : k <= 4 ? j < 2 : false;
}

TEST(MulSingleNan, Order6DoubleMmKeepsTheFirstOperandItAlwaysHadInEveryPlacement) {
  constexpr int n = 6;
  const double nanA = vt::fromBits<double>(0x7ff8000000000a0aull), nanB = vt::fromBits<double>(0xfff8000000000b0bull);
  const NanLayout layouts[] = {{"apart", 0, 0, 0, 0}, {"apart, gapped", 0, 1, 3, 2}, {"over A", 1, 2, 0, 2},
                               {"over B", 2, 0, 1, 1}};
  for (const NanLayout& l : layouts)
    for (bool sum : {false, true})
      for (int i = 0; i < n; ++i)
        for (int k = sum ? 1 : 0; k < n; ++k) {
          const NanOperands x(Fam::mm, n, l, sum, i, k, nanA, nanB);
          const std::string what = std::string(l.what) + (sum ? " sum" : " product") + " i=" + std::to_string(i) +
                                   " k=" + std::to_string(k);
          ASSERT_EQ(x.call(Fam::mm), vlkStatusOk) << what;
          for (int j = 0; j < n; ++j) {
            const double got = x.got(i, j);
            if (l.over != 0 && !kOverSourcesAsOptimised)
              EXPECT_TRUE(vt::sameBits(got, nanA) || vt::sameBits(got, nanB)) << what << " j=" << j;
            else
              EXPECT_TRUE(vt::sameBits(got, order6dFirstIsB(sum, i, k, j) ? nanB : nanA)) << what << " j=" << j;
          }
        }
}

// ---- NaN payloads of the double orders 3 and 4 with A read transposed -----------------------
// As above for the double order-3 and order-4 products of Mul_tm and Mul_tt,
// apart from A, over B and over A: per row i of C, then per k, the payload
// each of the n columns j keeps, 'A' a(i,k)'s or 'B' b(k,j)'s where a
// product met two NaNs, 'S' the sum's or 'P' the product's where sum + p(k)
// did (k from 1).
// Over A the row-by-row kernel runs (A read whole first), whose positions are
// the compiler's choice (the table is that of the optimised build; a
// sanitizer build has only to keep one of the two payloads).
struct OrderDTable {
  Fam f;
  int n;
  const char* mul[4];
  const char* add[4];
};
constexpr OrderDTable kOrderDT[] = {
    {Fam::tm, 3, {"AAA AAA BBA", "AAA AAA BBA", "BBA BBA BBA"}, {"PPS SSP", "SSS SSS", "SSS SSS"}},
    {Fam::tt, 3, {"AAA BBA BBA", "BBA BBA BBA", "BBA BBA BBA"}, {"PPS SSP", "SSS SSS", "SSS SSS"}},
    {Fam::tm, 4,
     {"AAAA AAAA AAAA BBAA", "BBAA BBAA BBAA BBAA", "BBAA BBAA AAAA BBAA", "BBAA BBAA BBAA BBAA"},
     {"PPPP PPPP SSSS", "PPPP PPPP SSSS", "PPSS PPPP SSPP", "SSSS PPSS PPSS"}},
    {Fam::tt, 4,
     {"AAAA BBAA BBAA AAAA", "AAAA AAAA AAAA AAAA", "AAAA AAAA AAAA AAAA", "BBAA BBAA BBAA BBAA"},
     {"PPPP PPPP SSSS", "PPPP PPPP SSSS", "PPSS PPPP SSPP", "SSSS PPSS PPSS"}},
};

TEST(MulSingleNan, Orders3And4DoubleTransposedAKeepTheFirstOperandTheyAlwaysHadInEveryPlacement) {
  const double nanA = vt::fromBits<double>(0x7ff8000000000a0aull), nanB = vt::fromBits<double>(0xfff8000000000b0bull);
  const NanLayout layouts[] = {{"apart", 0, 0, 0, 0},        {"apart, gapped", 0, 3, 1, 2}, {"over B", 2, 1, 0, 0},
                               {"over B, gapped", 2, 0, 2, 2}, {"over A", 1, 1, 0, 1}};
  for (const OrderDTable& t : kOrderDT)
    for (const NanLayout& l : layouts)
      for (bool sum : {false, true})
        for (int i = 0; i < t.n; ++i)
          for (int k = sum ? 1 : 0; k < t.n; ++k) {
            const NanOperands x(t.f, t.n, l, sum, i, k, nanA, nanB);
            const std::string what = std::string(nameOf(t.f)) + " n=" + std::to_string(t.n) + " " + l.what +
                                     (sum ? " sum" : " product") + " i=" + std::to_string(i) +
                                     " k=" + std::to_string(k);
            ASSERT_EQ(x.call(t.f), vlkStatusOk) << what;
            for (int j = 0; j < t.n; ++j) {
              const double got = x.got(i, j);
              const char first = sum ? t.add[i][(k - 1) * (t.n + 1) + j] : t.mul[i][k * (t.n + 1) + j];
              if (l.over == 1 && !kOverSourcesAsOptimised)
                EXPECT_TRUE(vt::sameBits(got, nanA) || vt::sameBits(got, nanB)) << what << " j=" << j;
              else
                EXPECT_TRUE(vt::sameBits(got, first == 'B' || first == 'P' ? nanB : nanA)) << what << " j=" << j;
            }
          }
}

}  // namespace
