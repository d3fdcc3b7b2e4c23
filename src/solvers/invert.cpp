// Inverses of one matrix or of every matrix of an array.
//
// Orders 2 and 7+: adjugate of minors. The determinant comes from pivoted
// elimination in the caller's work buffer (one reciprocal per column); every
// cofactor is then the determinant of its minor, eliminated the same way, and
// is written times 1/det to the transposed position, column by column. A
// minor eliminated to its end counts with its value, one whose own pivot is
// below the tolerance counts as 0. Orders up to 16 work from a local copy of
// the source, so the destination may be the source.
//
// Orders 3 to 6 on strided and pointer-per-element operands (and the double
// contiguous orders 5 and 6): closed forms from shared minors built by fixed
// expansion steps, one division, every result adjugate * r. A single-matrix
// form and an array form, which accumulate some sums in other term orders.
//
// A finite matrix whose determinant overflows is inverted again from 2^-e * A
// and its results scaled by 2^-e (invert_scale.h).
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "solvers/det_work.h"
#include "solvers/invert_kernels.h"
#include "solvers/invert_scale.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// ---- adjugate of minors -----------------------------------------------------------
template <class T>
struct Elim {
  // Elimination overwrites the caller's buffer through this view, so the matrix and the row order
  // must be loaded again before each new elimination.
  const Work<T>& wb;
  // A pivot fails when its magnitude is below this bound; one exactly equal to it passes.
  T tol;
  // Sign of the row permutation: it flips at each exchange of two rows.
  int sigma = 1;
  // Product of the pivots used so far. After run(mm) it holds the first mm - 1 of them; the caller
  // reads the last one from the buffer and multiplies it in.
  T P = T(1);
  // Eliminates the leading mm x mm block; false at the first failing pivot
  // (with `stop` false a failing pivot is used like any other).
  bool run(idx mm, bool stop = true) {
    // The loop ends one column early, so the last pivot is neither tested nor multiplied into P.
    // For the rows (0, 2) and (3, 4): the exchange makes sigma -1, the pivot is 3 and P = 3, the
    // other row's factor is 0 and leaves 2 as the last pivot, so the determinant is 3 * 2 * -1 =
    // -6.
    for (idx k = 0; k + 1 < mm; ++k) {
      // Rows stay where they are in the buffer and only their positions in the row order are
      // exchanged, so from here on each row has to be reached through wb.perm.
      if (pivotToFront(wb, k, mm)) sigma = -sigma;
      const idx pk = wb.perm(k);
      const T a = wb.w(pk, k);
      // Written so that a NaN pivot does not fail: the comparison is false, the elimination goes
      // on and the NaN reaches the determinant.
      if (stop && tol > std::fabs(a)) return false;
      const T r = T(1) / a;
      for (idx p = k + 1; p < mm; ++p) {
        const idx rp = wb.perm(p);
        const T f = wb.w(rp, k) * r;
        // Columns up to k are not rewritten. The entries below the pivot keep their old values and
        // no later step reads them, as the following steps start at column k + 1.
        for (idx c = k + 1; c < mm; ++c) wb.setW(rp, c, wb.w(rp, c) - wb.w(pk, c) * f);
      }
      P = P * a;
    }
    return true;
  }
};

// Element access of the general path: matrix m of the caller's operand, each
// value times f (1 on the plain run, 2^-e on a rescaled one).
template <class S>
struct Scaled {
  using value_type = typename S::value_type;
  // Held by value, while the elements stay in the caller's memory: every ld reads them afresh,
  // after whatever has been stored there in the meantime.
  S s;
  idx m;
  // A power of two, so the product with an element changes only its exponent as long as the result
  // stays in the normal range.
  value_type f;
  value_type ld(idx r, idx c) const { return s.ld(m, r, c) * f; }
};
// A local copy of the matrix (orders up to kHeld), read before any store.
template <class T>
struct Held {
  using value_type = T;
  // Row-major with n values a row and no gaps. The array is not owned: invGen rescales it in place
  // between its two runs, and the same Held then yields the scaled values.
  const T* a;
  idx n;
  T ld(idx r, idx c) const { return a[r * n + c]; }
};
// Bounds the copy on the stack to 16 * 16 = 256 values, 2048 bytes for double.
constexpr idx kHeld = 16;

// Plain may stop with a verdict or ask for the second run; Rescued always goes through to the last
// result.
enum class Run { Plain, Rescued };

// One run of the adjugate of minors: determinant by elimination, then every
// cofactor from the elimination of its minor, written times 1/det to the
// transposed position, column by column. A minor that is eliminated to its
// end counts with its value (last * sigma) * P, one whose own pivot fails
// counts as 0. The plain run makes the determinant's tests; for a finite
// matrix whose det or a result is not finite it returns false, and its stores
// are overwritten by the rescaled run (values 2^-e A, tol scaled alike), which
// makes no verdict, scales every result by f = 2^-e and divides by det where
// even its 1/det is out of range.
template <Run R, class A, class Dst, class T = typename A::value_type>
bool minorsRun(const A& a, const Dst& dst, idx m, idx n, const Work<T>& wb, T tol, T f, VlkStatusCode& st) {
  // The elimination destroys its input, so it gets a copy with the row order reset to 0..n-1. The
  // source itself is read again for each cofactor below.
  for (idx r = 0; r < n; ++r) {
    for (idx c = 0; c < n; ++c) wb.setW(r, c, a.ld(r, c));
    wb.setPerm(r, r);
  }
  Elim<T> e{wb, tol};
  // Preset for the two early returns below: true with this status means a final verdict of
  // singular, while false asks the caller for the rescaled run, whatever st holds.
  st = vlkStatusSingular;
  // With stop false run() cannot fail, so the rescaled run never leaves here.
  if (!e.run(n, R == Run::Plain)) return true;
  // The last pivot, which run() leaves untouched, sits in the row that ended at position n - 1.
  // Reading row n - 1 of the buffer directly would be wrong after an exchange.
  const T last = wb.w(wb.perm(n - 1), n - 1);
  const T det = (e.P * last) * T(e.sigma);
  // Equality counts as singular here, unlike in the pivot test. A NaN determinant passes this line
  // and is dealt with by the finiteness test below.
  if (R == Run::Plain && tol >= std::fabs(det)) return true;
  const T rdet = T(1) / det;
  // In the plain run this is constantly false, so its results are products with rdet.
  const bool quotient = R == Run::Rescued && !normal(rdet);
  // A pass over all n * n elements, which is why both uses put it last in their conditions, behind
  // tests of a single value.
  auto finiteSource = [&] {
    bool finite = true;
    for (idx r = 0; r < n; ++r)
      for (idx c = 0; c < n; ++c) finite = finite && std::isfinite(a.ld(r, c));
    return finite;
  };
  // Only a finite source is worth another run. With an infinity or NaN among the elements, scaling
  // would not help, so the run goes on, stores what the arithmetic gives and ends with
  // vlkStatusOk.
  if (R == Run::Plain && !std::isfinite(det) && finiteSource()) return false;
  // Here i is the row left out and j the column left out, and the result goes to (j, i). Each of
  // the n * n minors is loaded and eliminated from scratch, so the cost grows with the fifth power
  // of n.
  for (idx i = 0; i < n; ++i) {
    for (idx j = 0; j < n; ++j) {
      // Packs the minor into the top left corner of the buffer; wr and wc advance only for what is
      // kept. For n = 3, i = 1, j = 0, source rows 0 and 2 land in rows 0 and 1, and columns 1 and
      // 2 in columns 0 and 1.
      for (idx r = 0, wr = 0; r < n; ++r) {
        if (r == i) continue;
        for (idx c = 0, wc = 0; c < n; ++c) {
          if (c == j) continue;
          wb.setW(wr, wc++, a.ld(r, c));
        }
        ++wr;
      }
      // The elimination before this one left its own row order behind, which would pair the new
      // minor's rows with the wrong positions.
      for (idx p = 0; p < n; ++p) wb.setPerm(p, p);
      Elim<T> me{wb, tol};
      // For n = 2 the minor is a single element with nothing to eliminate. For larger n, the
      // default stop applies in both kinds of run, so small pivots are still tested in the
      // rescaled one.
      const bool whole = n < 3 || me.run(n - 1);
      // The minor has order n - 1, hence position n - 2 for its last pivot; this needs n >= 2.
      // After a failed elimination the value read is meaningless, and the next line discards it.
      const T ml = wb.w(wb.perm(n - 2), n - 2);
      const T mu = whole ? (ml * T(me.sigma)) * me.P : T(0);
      const T s = ((i + j) & 1) ? T(-1) : T(1);
      // The sign is applied after the multiplication or division. A factor of 1 or -1 is exact, so
      // it adds no rounding.
      T v = (quotient ? mu / det : mu * rdet) * s;
      // The inverse of f * A is the inverse of A divided by f, so one more factor f brings it
      // back. An element 4 with f = 1/4 is inverted as 1, and 1 * 1/4 gives 1/4.
      if (R == Run::Rescued) v = v * f;
      // Catches a minor or a product that overflows although the determinant did not. Results
      // stored up to this point stay in the destination until the rescaled run replaces them. A
      // determinant that is itself infinite or NaN is excluded, as it was handled above.
      if (R == Run::Plain && !std::isfinite(v) && std::isfinite(det) && finiteSource()) return false;
      dst.st(m, j, i, v);
    }
  }
  // Set only once every result is stored.
  st = vlkStatusOk;
  return true;
}

// Inverts matrix m through the work buffer for any order from 2 up; order 1 has to be handled
// before, as minorsRun reads position n - 2. The plain run comes first, and the rescaled one
// follows only when it returned false.
template <class S, class Dst>
VlkStatusCode invGen(const S& src, const Dst& dst, idx m, idx n, void* buffer) {
  using T = typename S::value_type;
  const Work<T> wb = work<T>(buffer, n);
  const T tol = tol2n3<T>(n);
  VlkStatusCode st;
  // Up to this order every element is read before the first store, so source and destination may
  // share memory. Above it, elements are read again between stores, and the two must be apart.
  if (n <= kHeld) {
    T a[kHeld * kHeld];
    for (idx r = 0; r < n; ++r)
      for (idx c = 0; c < n; ++c) a[r * n + c] = src.ld(m, r, c);
    const Held<T> h{a, n};
    if (minorsRun<Run::Plain>(h, dst, m, n, wb, tol, T(1), st)) return st;
    // Reached only for a finite matrix. The copy is scaled in place, and h, which points at it,
    // then delivers the scaled values without being rebuilt.
    const int e = scaleExpN(a, int(n * n));
    scaleByN(a, int(n * n), e);
    // A pivot of an elimination grows in proportion to the elements, so after scaling by 2^-e it
    // has to be compared with tol * 2^-e. With tol left as it was, minors that count in the plain
    // run could be dropped as 0.
    minorsRun<Run::Rescued>(h, dst, m, n, wb, tol * pow2<T>(-e), pow2<T>(-e), st);
    return st;
  }
  if (minorsRun<Run::Plain>(Scaled<S>{src, m, T(1)}, dst, m, n, wb, tol, T(1), st)) return st;
  // No copy exists at these orders, so the exponent comes from a scan of the operand, and Scaled
  // applies the factor at each load.
  T big = T(0);
  for (idx r = 0; r < n; ++r)
    for (idx c = 0; c < n; ++c) big = std::fabs(src.ld(m, r, c)) > big ? std::fabs(src.ld(m, r, c)) : big;
  // Brings the largest magnitude into [1, 2): for big = 12, ilogb gives 3, f is 1/8 and the
  // element becomes 1.5.
  const T f = pow2<T>(-std::ilogb(big));
  minorsRun<Run::Rescued>(Scaled<S>{src, m, f}, dst, m, n, wb, tol * f, f, st);
  return st;
}

// ---- closed forms of orders 3 to 6 ----------------------------------------------------
enum class Form { Single, Array };

// Values of a family of minors, indexed by the bit mask of their rows.
template <class T>
using Fam = T[64];

// k-row step along column c over family X, rows `rows`: terms in a fixed order
// of the rows' ranks, the term of rank q (0-based) signed (-1)^q; a negative
// first term is 0 - term.
template <class T>
T stepK(const T (&a)[6][6], unsigned rows, int c, const Fam<T>& X, bool second) {
  // The rows of the mask in ascending order; the index into p is the rank that decides a term's
  // sign.
  int p[6], k = 0;
  for (int r = 0; r < 6; ++r)
    if ((rows >> r) & 1u) p[k++] = r;
  // Ranks in the order in which their terms are added. Every table of one length gives the same
  // sum mathematically and differs only in rounding, so changing an order changes result bits.
  static const int o3[] = {2, 1, 0}, o4[] = {0, 3, 2, 1}, o4b[] = {2, 1, 0, 3}, o5[] = {4, 3, 2, 1, 0},
                   o5b[] = {0, 3, 2, 1, 4}, o6[] = {5, 4, 3, 2, 1, 0};
  const int* ord = k == 3 ? o3 : k == 4 ? (second ? o4b : o4) : k == 5 ? (second ? o5b : o5) : o6;
  T s = T(0);
  for (int q = 0; q < k; ++q) {
    const int rank = ord[q];
    const int row = p[rank];
    // Cofactor expansion along column c: the remaining rows select the minor in X, so X must
    // already hold all masks of k - 1 rows. For rows 0, 2 and 3 (mask 1101 in binary) the terms
    // are a[3][c] * X[0101], minus a[2][c] * X[1001], plus a[0][c] * X[1100].
    const T term = a[row][c] * X[rows & ~(1u << row)];
    const bool neg = rank & 1;
    // For a term of +0 the subtraction from zero gives +0, where a plain negation would give -0.
    if (q == 0) s = neg ? T(0) - term : term;
    else s = neg ? s - term : s + term;
  }
  return s;
}
// Minor of order 2 on the two lowest rows of the mask and columns c and c2. The lower row comes
// first, which fixes the sign that every later expansion builds on.
template <class T>
T twoRow(const T (&a)[6][6], unsigned rows, int c, int c2) {
  int p[2], k = 0;
  for (int r = 0; r < 6 && k < 2; ++r)
    if ((rows >> r) & 1u) p[k++] = r;
  return a[p[0]][c] * a[p[1]][c2] - a[p[0]][c2] * a[p[1]][c];
}
// Starts a family: fills the entries whose masks have two rows. The other entries of X stay
// uninitialized, so a later step may look up only masks of the size filled here.
template <class T>
void famTwo(const T (&a)[6][6], int n, int c, int c2, Fam<T>& X) {
  const MaskSets& sets = subsets(n);
  for (int x = 0; x < sets.count[2]; ++x) X[sets.of[2][x]] = twoRow(a, sets.of[2][x], c, c2);
}
// Grows a family by one column: each k-row minor in X comes from the (k - 1)-row minors in Y,
// expanded along column c. Y has to be filled for the same n beforehand.
template <class T>
void famStep(const T (&a)[6][6], int n, int k, int c, const Fam<T>& Y, Fam<T>& X, bool secondWithLast) {
  const MaskSets& sets = subsets(n);
  for (int x = 0; x < sets.count[k]; ++x) {
    const unsigned m = sets.of[k][x];
    // The alternative order of summation applies only to masks that contain the last row, n - 1,
    // and only when the caller asks for it.
    X[m] = stepK(a, m, c, Y, secondWithLast && ((m >> (n - 1)) & 1u));
  }
}

// Row values s(i, j) (j: the omitted row) and determinant of the closed form.
template <Form F, class T>
T closedForm(const T (&a)[6][6], int n, T (&s)[6][6]) {
  // Bit r stands for row r. For n = 3, full is 111 in binary, and except(1) is 101, that is rows 0
  // and 2.
  const unsigned full = (1u << n) - 1;
  auto except = [&](int j) { return full & ~(1u << j); };
  const bool arr = F == Form::Array;
  if (n == 3) {
    for (int j = 0; j < 3; ++j) {
      // Index i of s is the column left out and j the row left out, so s is already laid out like
      // the inverse. The values carry no checkerboard sign yet; closedOut adds it.
      s[0][j] = twoRow(a, except(j), 1, 2);
      s[1][j] = twoRow(a, except(j), 0, 2);
      s[2][j] = twoRow(a, except(j), 0, 1);
    }
    // Expansion along column 0, for which s[0] holds just the minors needed. The determinant
    // therefore costs only n more products at every order here.
    return (a[2][0] * s[0][2] - a[1][0] * s[0][1]) + a[0][0] * s[0][0];
  }
  // Uninitialized on purpose: each family below is filled for the masks that the steps after it
  // look up, so the order of these calls matters.
  Fam<T> D, E;
  if (n == 4) {
    // D covers the last two columns and E the first two. Rows 0 and 1 of s are expanded over D and
    // rows 2 and 3 over E, so each pair of results shares its order-2 minors.
    famTwo(a, 4, 2, 3, D);
    famTwo(a, 4, 0, 1, E);
    for (int j = 0; j < 4; ++j) {
      s[0][j] = stepK(a, except(j), 1, D, false);
      s[1][j] = stepK(a, except(j), 0, D, false);
      // Column 3 is put in front of columns 0 and 1. Moving it back takes two exchanges, so the
      // sign is unchanged and order 4 needs no correction in closedOut.
      s[2][j] = stepK(a, except(j), 3, E, false);
      s[3][j] = stepK(a, except(j), 2, E, false);
    }
    auto t = [&](int p) { return a[p][0] * s[0][p]; };
    // The same four terms as in the single form below, added in another order. The two forms can
    // differ in the last bits, so neither can stand in for the other.
    if (arr) return (((T(0) - t(3)) + t(0)) - t(1)) + t(2);
    return (((T(0) - t(3)) + t(2)) - t(1)) + t(0);
  }
  if (n == 5) {
    Fam<T> Tf, U, V;
    famTwo(a, 5, 3, 4, D);
    famTwo(a, 5, 0, 1, E);
    famStep(a, 5, 3, 2, D, Tf, false);
    famStep(a, 5, 3, 1, D, U, false);
    famStep(a, 5, 3, 2, E, V, false);
    for (int j = 0; j < 5; ++j) {
      // The array form changes the order of summation only where the last row is among those kept,
      // that is for every omitted row but row 4.
      const bool second = arr && j != 4;
      s[0][j] = stepK(a, except(j), 1, Tf, false);
      s[1][j] = stepK(a, except(j), 0, Tf, false);
      s[2][j] = stepK(a, except(j), 0, U, false);
      // V was built with column 2 ahead of 0 and 1, and column 4 now goes in front of all three.
      // Moving it back takes three exchanges, so rows 3 and 4 of s have the opposite sign of the
      // true minor; closedOut turns it.
      s[3][j] = stepK(a, except(j), 4, V, second);
      s[4][j] = stepK(a, except(j), 3, V, second);
    }
    auto t = [&](int p) { return a[p][0] * s[0][p]; };
    if (arr) return (((t(4) + t(0)) - t(1)) + t(2)) - t(3);
    return (((t(4) - t(3)) + t(2)) - t(1)) + t(0);
  }
  Fam<T> Tf, V, Ff, G, Hf, K;
  famTwo(a, 6, 4, 5, D);
  famTwo(a, 6, 0, 1, E);
  famStep(a, 6, 3, 3, D, Tf, false);
  famStep(a, 6, 3, 2, E, V, false);
  famStep(a, 6, 4, 2, Tf, Ff, false);
  famStep(a, 6, 4, 1, Tf, G, false);
  // Expanding V along one more column brings in the same odd number of exchanges as at order 5. Hf
  // and K, and through them rows 3 to 5 of s, therefore carry a reversed sign.
  famStep(a, 6, 4, 4, V, Hf, arr);
  famStep(a, 6, 4, 3, V, K, arr);
  for (int j = 0; j < 6; ++j) {
    const bool second = arr && j != 5;
    s[0][j] = stepK(a, except(j), 1, Ff, false);
    s[1][j] = stepK(a, except(j), 0, Ff, false);
    s[2][j] = stepK(a, except(j), 0, G, false);
    s[3][j] = stepK(a, except(j), 5, Hf, false);
    s[4][j] = stepK(a, except(j), 5, K, second);
    s[5][j] = stepK(a, except(j), 4, K, second);
  }
  auto t = [&](int p) { return a[p][0] * s[0][p]; };
  if (arr) return ((((T(0) - t(5)) + t(0)) - t(1)) + t(2) - t(3)) + t(4);
  return ((((T(0) - t(5)) + t(4)) - t(3)) + t(2) - t(1)) + t(0);
}

// Result (i, j) from its row value: the sign rule of the closed forms, with
// the reciprocal r or, where it is out of range, the quotient by det.
template <class T>
T closedOut(int n, int i, int j, T s, T r, T det, bool quotient) {
  // Either way there is one rounding per result. The quotient is for determinants whose reciprocal
  // cannot be represented well, though the result itself may be.
  auto mul = [&](T x) { return quotient ? x / det : x * r; };
  const bool odd = (i + j) & 1;
  // Row 0 is negated after the multiplication, the other rows before it. This shows only in the
  // sign of a zero: with s = +0 and a negative r, this line gives +0 for odd j, while mul(T(0) -
  // s) gives -0.
  if (i == 0) return (j & 1) ? T(0) - mul(s) : mul(s);
  // The usual checkerboard sign, valid for the rows of s whose columns were combined with an even
  // number of exchanges.
  if (n <= 4 || i <= 2) return odd ? mul(T(0) - s) : mul(s);
  // Rows 3 and up at orders 5 and 6 come out of closedForm with the sign reversed, so here the
  // even positions are the ones negated.
  return odd ? mul(s) : mul(T(0) - s);
}

// Inverts matrix m of order 3 to 6 without the work buffer. The matrix is copied into a local
// array before anything is stored, so its own source may be its destination.
template <Form F, class S, class Dst>
VlkStatusCode invClosed(const S& src, const Dst& dst, idx m, int n, typename S::value_type tol) {
  using T = typename S::value_type;
  T a[6][6];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i][j] = src.ld(m, i, j);
  // The arithmetic that belongs to the form is handed over as functions: the row values with the
  // determinant, the division, the signed result and the store. Only the last of them touches the
  // caller's memory.
  return closedInverse(
      a, n, tol, [n](const T (&x)[6][6], T (&s)[6][6]) { return closedForm<F>(x, n, s); }, divide<T>,
      [n](int i, int j, T s, T r, T det, bool q) { return closedOut(n, i, j, s, r, det, q); },
      [&](int i, int j, T v) { dst.st(m, i, j, v); });
}

// Pointer-per-element operands of a closed-form run: the n*n pointer entries
// are read once per call; object m lies m*obj beyond.
template <class T>
struct ListP {
  using value_type = T;
  // Only the first n * n entries are set; 36 suffices because this operand is used for orders up
  // to 6.
  char* a[36];
  idx obj;
  int n;
  char* addr(idx m, idx r, idx c) const { return a[r * n + c] + m * obj; }
  T ld(idx m, idx r, idx c) const { return load<T>(addr(m, r, c)); }
  void st(idx m, idx r, idx c, T v) const { store<T>(addr(m, r, c), v); }
};
// Strided operands pass through unchanged. For a MatP argument the more specialized overload below
// is chosen.
template <class A>
A listed(const A& a, int) {
  return a;
}
// Takes the element addresses of object 0 and keeps them, so later objects need one addition per
// element instead of another read of the pointer table. Stores made during the run cannot change
// these addresses.
template <class T>
ListP<T> listed(const MatP<T>& a, int n) {
  ListP<T> l;
  for (int k = 0; k < n * n; ++k) l.a[k] = a.addr(0, k / n, k % n);
  l.obj = a.obj;
  l.n = n;
  return l;
}

// Strided and pointer-per-element runs: order switch once, then matrix by
// matrix, stopping at the first singular one.
template <Form F, class S, class Dst>
VlkStatusCode invRunGeneric(const S& src, const Dst& dst, int n, void* buffer, idx count) {
  using T = typename S::value_type;
  if (count < 1) return vlkStatusOk;
  if (n >= 3 && n <= 6) {
    const T tol = tol2n3<T>(n);
    const auto s = listed(src, n);
    const auto d = listed(dst, n);
    // The first nonzero status ends the run: the matrices before it keep their stored results, and
    // those after it are not touched.
    for (idx m = 0; m < count; ++m)
      if (VlkStatusCode st = invClosed<F>(s, d, m, n, tol)) return st;
    return vlkStatusOk;
  }
  for (idx m = 0; m < count; ++m)
    if (VlkStatusCode st = invGen(src, dst, m, n, buffer)) return st;
  return vlkStatusOk;
}

// ---- double contiguous closed forms -------------------------------------------------
template <class T>
void loadDense(const char* p, idx row, int n, T (&a)[6][6]) {
  // The row step is in bytes, so rows may be padded; within a row the elements must be adjacent.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i][j] = load<T>(p + i * row + j * idx(sizeof(T)));
}
template <class T>
void storeDense(char* p, idx row, int i, int j, T v) {
  store<T>(p + i * row + j * idx(sizeof(T)), v);
}

// Smallest normal double, the unit of the tolerances of orders 3 and 4. Those are 108 and 256
// units, twice the 54 and 128 that tol2n3 gives for the same orders, so the two sources of
// tolerances are not interchangeable.
constexpr double kMin64 = std::numeric_limits<double>::min();

}  // namespace

namespace {
// Adjugate entries times r, or quotients by det where r is out of range.
inline double adjOut(double e, double r, double det, bool quotient) { return quotient ? e / det : e * r; }

// Counterpart of invClosed for forms that deliver their entries with the sign already applied. The
// output step therefore ignores the position and only multiplies or divides. Loading everything
// first again allows the destination to be the source.
template <class FormFn>
VlkStatusCode invContig64(const double* pSrc, int srcRowStride, double* pDst, int dstRowStride, int n, double tol,
                          FormFn form) {
  double a[6][6];
  loadDense(reinterpret_cast<const char*>(pSrc), srcRowStride, n, a);
  char* d = reinterpret_cast<char*>(pDst);
  return closedInverse(
      a, n, tol, form, divide<double>,
      [](int, int, double e, double r, double det, bool q) { return adjOut(e, r, det, q); },
      [&](int i, int j, double v) { storeDense(d, dstRowStride, i, j, v); });
}
}  // namespace

VlkStatusCode ownInvert_m_64f_Contig_3x3(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return invContig64(pSrc, srcRowStride, pDst, dstRowStride, 3, 108 * kMin64,
                     [](const double (&a)[6][6], double (&s)[6][6]) {
                       double b[3][3];
                       // adj3 works on a 3 x 3 result, while the shared interface wants the 6 x 6
                       // array, hence the copy.
                       adj3(a, b);
                       for (int i = 0; i < 3; ++i)
                         for (int j = 0; j < 3; ++j) s[i][j] = b[i][j];
                       // All three terms are added because the signs are already in b. The order,
                       // row 2 before row 1, is part of the result's rounding.
                       return (a[0][0] * b[0][0] + a[2][0] * b[0][2]) + a[1][0] * b[0][1];
                     });
}

// Forms each of the 16 cofactors directly from its six triple products, with no shared minors. As
// above, the work buffer is accepted for the common signature and not used.
VlkStatusCode ownInvert_m_64f_Contig_4x4(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return invContig64(pSrc, srcRowStride, pDst, dstRowStride, 4, 256 * kMin64,
                     [](const double (&a)[6][6], double (&e)[6][6]) {
                       for (int i = 0; i < 4; ++i) {
                         for (int j = 0; j < 4; ++j) {
                           int r[3], c[3];
                           // Lists the rows without j and the columns without i, which makes e the
                           // transposed cofactor matrix. For i = 0 and j = 1 the rows are 0, 2, 3
                           // and the columns 1, 2, 3.
                           for (int k = 0, x = 0, y = 0; k < 4; ++k) {
                             if (k != j) r[x++] = k;
                             if (k != i) c[y++] = k;
                           }
                           // Triple product of the factors from columns c1, c2, c3 (rows ra, rb, rc).
                           auto tp = [&](int ra, int rb, int rc) {
                             const double f1 = a[r[ra]][c[0]], f2 = a[r[rb]][c[1]], f3 = a[r[rc]][c[2]];
                             // The grouping of the factors depends on the result row. It is the
                             // same product mathematically but rounds differently, so the two
                             // cases cannot be merged without changing bits.
                             return i < 2 ? f1 * (f2 * f3) : (f1 * f2) * f3;
                           };
                           // One product for each permutation of the three rows, added when the
                           // permutation is even and subtracted when it is odd.
                           const double s = ((((tp(0, 1, 2) - tp(0, 2, 1)) - tp(1, 0, 2)) + tp(1, 2, 0)) +
                                             tp(2, 0, 1)) - tp(2, 1, 0);
                           e[i][j] = ((i + j) & 1) ? -s : s;
                         }
                       }
                       // Expansion along column 0 with signs already in e, so all terms are added.
                       // The even rows and the odd rows are summed separately first.
                       return (a[0][0] * e[0][0] + a[2][0] * e[0][2]) + (a[1][0] * e[0][1] + a[3][0] * e[0][3]);
                     });
}

// Orders 5 and 6 use the generic closed form in its single-matrix order of summation, also when
// the array runs call them through fixedKernel.
VlkStatusCode ownInvert_m_64f_Contig_5x5(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return invClosed<Form::Single>(mat1<true>(pSrc, srcRowStride), mat1<true>(pDst, dstRowStride), 0, 5,
                                 tol2n3<double>(5));
}
VlkStatusCode ownInvert_m_64f_Contig_6x6(const double* pSrc, int srcRowStride, double*, double* pDst,
                                         int dstRowStride) {
  return invClosed<Form::Single>(mat1<true>(pSrc, srcRowStride), mat1<true>(pDst, dstRowStride), 0, 6,
                                 tol2n3<double>(6));
}

// ---- general kernels ------------------------------------------------------------------
template <class T>
VlkStatusCode ownInvert_m_Contig_Gen(const T* pSrc, int srcRowS, int order, T* pBuffer, T* pDst, int dstRowS) {
  // The general kernels go straight to the adjugate of minors, whatever the order, and thus need
  // order >= 2 and a usable work buffer.
  return invGen(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), 0, order, pBuffer);
}
template <class T>
VlkStatusCode ownInvert_m_Strided_Gen(const T* pSrc, int srcRowS, int srcElS, int order, T* pBuffer, T* pDst,
                                      int dstRowS, int dstElS) {
  return invGen(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), 0, order, pBuffer);
}
template <class T>
VlkStatusCode ownInvert_m_P_Gen(const T** ppSrc, int srcOff, int order, T* pBuffer, T** ppDst, int dstOff) {
  return invGen(mat1P(ptrs(ppSrc), srcOff, order), mat1P(ptrs(ppDst), dstOff, order), 0, order,
                              pBuffer);
}

// ---- contiguous runs -------------------------------------------------------------------
namespace {
using Fixed32 = VlkStatusCode (*)(const float*, int, float*, float*, int);
using Fixed64 = VlkStatusCode (*)(const double*, int, double*, double*, int);

// Kernel for one contiguous matrix. The table starts at order 3, so n must be in 3..6;
// invRunContig checks this before it calls.
template <class T>
auto fixedKernel(int n) {
  // The two branches return different pointer types. With if constexpr the branch not taken is
  // discarded, so the return type can be deduced.
  if constexpr (std::is_same_v<T, float>) {
    static const Fixed32 k[] = {ownInvert_m_32f_Contig_3x3, ownInvert_m_32f_Contig_4x4, ownInvert_m_32f_Contig_5x5,
                                ownInvert_m_32f_Contig_6x6};
    return k[n - 3];
  } else {
    static const Fixed64 k[] = {ownInvert_m_64f_Contig_3x3, ownInvert_m_64f_Contig_4x4, ownInvert_m_64f_Contig_5x5,
                                ownInvert_m_64f_Contig_6x6};
    return k[n - 3];
  }
}

// Standard-layout float arrays: own order-3 form and 4x4 pairs.
enum class Std { Plain, Float };

// Runs over contiguous matrices in up to three stages that share the index m: pairs where
// possible, then single matrices with a fixed kernel, or the adjugate of minors for order 2 and
// for orders above 6.
template <Std K, class S, class Dst>
VlkStatusCode invRunContig(const S& src, const Dst& dst, int n, void* buffer, idx count) {
  using T = typename S::value_type;
  if (count < 1) return vlkStatusOk;
  T* buf = static_cast<T*>(buffer);
  idx m = 0;
  if (n >= 3 && n <= 6) {
    if constexpr (K == Std::Float) {
      // Float arrays of order 3 use the array form even though fixedKernel has an entry for that
      // order, which serves the Plain runs.
      if (n == 3) return invRunGeneric<Form::Array>(src, dst, n, buffer, count);
      // OR-ing both addresses and both object strides tests all four for multiples of 16 at once:
      // a stride of 64 passes, one of 72 leaves 8 and fails. The rows must also be 16 bytes apart,
      // that is four floats without padding.
      const bool pairs = n == 4 &&
                         ((reinterpret_cast<std::uintptr_t>(src.base) | reinterpret_cast<std::uintptr_t>(dst.base) |
                           std::uintptr_t(src.obj) | std::uintptr_t(dst.obj)) & 15u) == 0 &&
                         (src.row | dst.row) == 16;
      if (pairs)
        for (; m + 1 < count; m += 2)
          if (VlkStatusCode st = ownInvert_ma_32f_Contig_Pair4x4(
                  reinterpret_cast<const T*>(src.addr(m, 0, 0)), int(src.row), int(src.obj), buf,
                  reinterpret_cast<T*>(dst.addr(m, 0, 0)), int(dst.row), int(dst.obj)))
            return st;
    }
    // The pair loop leaves m at the first matrix not done. With five matrices it takes 0 and 2,
    // and matrix 4 is inverted here; without pairs this loop starts at 0.
    const auto kernel = fixedKernel<T>(n);
    for (; m < count; ++m)
      if (VlkStatusCode st = kernel(reinterpret_cast<const T*>(src.addr(m, 0, 0)), int(src.row), buf,
                                    reinterpret_cast<T*>(dst.addr(m, 0, 0)), int(dst.row)))
        return st;
    return vlkStatusOk;
  }
  // The same buffer serves one matrix after another, as invGen loads it anew each time.
  for (; m < count; ++m)
    if (VlkStatusCode st = invGen(src, dst, m, n, buffer)) return st;
  return vlkStatusOk;
}
}  // namespace

// ---- serial kernels --------------------------------------------------------------------
template <class T>
VlkStatusCode ownInvert_m_Contig(const T* pSrc, int srcRowS, int order, T* pBuffer, T* pDst, int dstRowS) {
  // Always Std::Plain, so a single float matrix of order 3 goes to the fixed kernel and not to the
  // array form.
  return invRunContig<Std::Plain>(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), order, pBuffer, 1);
}
template <class T>
VlkStatusCode ownInvert_m_Strided(const T* pSrc, int srcRowS, int srcElS, int order, T* pBuffer, T* pDst,
                                  int dstRowS, int dstElS) {
  return invRunGeneric<Form::Single>(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), order,
                                                   pBuffer, 1);
}
template <class T>
VlkStatusCode ownInvert_m_P(const T** ppSrc, int srcOff, int order, T* pBuffer, T** ppDst, int dstOff) {
  return invRunGeneric<Form::Single>(mat1P(ptrs(ppSrc), srcOff, order),
                                                   mat1P(ptrs(ppDst), dstOff, order), order, pBuffer, 1);
}
template <class T>
VlkStatusCode ownInvert_ma_Contig(const T* pSrc, int srcObjS, int srcRowS, int order, T* pBuffer, T* pDst,
                                  int dstObjS, int dstRowS, int count) {
  // Only float arrays with a constant object stride get the special roads; invRunContig reads base
  // and obj of the operand there.
  constexpr Std K = std::is_same_v<T, float> ? Std::Float : Std::Plain;
  return invRunContig<K>(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS), order, pBuffer,
                         count);
}
// Pointer-per-matrix arrays are run as Plain for float too: neighbouring matrices have no common
// distance, which the pair kernel takes as an argument.
template <class T>
VlkStatusCode ownInvert_ma_L_Contig(const T** ppSrc, int srcOff, int srcRowS, int order, T* pBuffer, T** ppDst,
                                    int dstOff, int dstRowS, int count) {
  return invRunContig<Std::Plain>(matL<true>(ptrs(ppSrc), srcOff, srcRowS), matL<true>(ptrs(ppDst), dstOff, dstRowS),
                                  order, pBuffer, count);
}
template <class T>
VlkStatusCode ownInvert_ma_Strided(const T* pSrc, int srcObjS, int srcRowS, int srcElS, int order, T* pBuffer,
                                   T* pDst, int dstObjS, int dstRowS, int dstElS, int count) {
  return invRunGeneric<Form::Array>(matS(pSrc, srcObjS, srcRowS, srcElS),
                                                  matS(pDst, dstObjS, dstRowS, dstElS), order, pBuffer, count);
}
template <class T>
VlkStatusCode ownInvert_ma_L_Strided(const T** ppSrc, int srcOff, int srcRowS, int srcElS, int order, T* pBuffer,
                                     T** ppDst, int dstOff, int dstRowS, int dstElS, int count) {
  return invRunGeneric<Form::Array>(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS),
                                                  matL(ptrs(ppDst), dstOff, dstRowS, dstElS), order, pBuffer, count);
}
template <class T>
VlkStatusCode ownInvert_ma_P(const T** ppSrc, int srcOff, int srcObjS, int order, T* pBuffer, T** ppDst,
                             int dstOff, int dstObjS, int count) {
  return invRunGeneric<Form::Array>(matP(ptrs(ppSrc), srcOff, srcObjS, order),
                                                       matP(ptrs(ppDst), dstOff, dstObjS, order), order, pBuffer,
                                                       count);
}

// ---- parallel wrappers: chunks with a work buffer slice each, statuses merged -------
namespace {
// The slice for each chunk holds n * n values and n row positions. The positions are ints, no
// larger than a value, so n more values leave room for them: order 7 in double gets (49 + 7) * 8 =
// 448 bytes and uses 420.
template <class Run, class T>
VlkStatusCode invChunks(int order, T* pBuffer, int count, Run&& run) {
  return runChunks(count, Frame{true, workBytes<T>(order), pBuffer}, run);
}
}  // namespace

// Chooses between contiguous and strided operands exactly as the serial path does, so that a
// matrix meets the same family of forms whether or not the call is split.
template <class T>
VlkStatusCode ownOMP_vlkmInvert_ma(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst,
                                   int dstObjS, int dstRowS, int dstElS, int order, int count) {
  if (contiguous<T>(srcElS, dstElS)) {
    constexpr Std K = std::is_same_v<T, float> ? Std::Float : Std::Plain;
    const auto s = matS<true>(pSrc, srcObjS, srcRowS);
    const auto d = matS<true>(pDst, dstObjS, dstRowS);
    // Here st is the chunk's first matrix, not a status. s.at(st) and d.at(st) move the operands
    // there, so each run counts its matrices from 0 to len.
    return invChunks(order, pBuffer, count,
                     [&](idx st, idx len, void* b) { return invRunContig<K>(s.at(st), d.at(st), order, b, len); });
  }
  const auto s = matS(pSrc, srcObjS, srcRowS, srcElS);
  const auto d = matS(pDst, dstObjS, dstRowS, dstElS);
  return invChunks(order, pBuffer, count, [&](idx st, idx len, void* b) {
    return invRunGeneric<Form::Array>(s.at(st), d.at(st), order, b, len);
  });
}
// A chunk advances within the pointer array, not by a byte distance between matrices.
template <class T>
VlkStatusCode ownOMP_vlkmInvert_ma_L(const T** ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer, T** ppDst,
                                     int dstOff, int dstRowS, int dstElS, int order, int count) {
  if (contiguous<T>(srcElS, dstElS)) {
    const auto s = matL<true>(ptrs(ppSrc), srcOff, srcRowS);
    const auto d = matL<true>(ptrs(ppDst), dstOff, dstRowS);
    return invChunks(order, pBuffer, count, [&](idx st, idx len, void* b) {
      return invRunContig<Std::Plain>(s.at(st), d.at(st), order, b, len);
    });
  }
  const auto s = matL(ptrs(ppSrc), srcOff, srcRowS, srcElS);
  const auto d = matL(ptrs(ppDst), dstOff, dstRowS, dstElS);
  return invChunks(order, pBuffer, count, [&](idx st, idx len, void* b) {
    return invRunGeneric<Form::Array>(s.at(st), d.at(st), order, b, len);
  });
}
// All chunks share the table of element pointers and differ only in the object they start from;
// each run makes its own list of the addresses when the order is 3 to 6.
template <class T>
VlkStatusCode ownOMP_vlkmInvert_ma_P(const T** ppSrc, int srcOff, int srcObjS, T* pBuffer, T** ppDst, int dstOff,
                                     int dstObjS, int order, int count) {
  const auto s = matP(ptrs(ppSrc), srcOff, srcObjS, order);
  const auto d = matP(ptrs(ppDst), dstOff, dstObjS, order);
  return invChunks(order, pBuffer, count, [&](idx st, idx len, void* b) {
    return invRunGeneric<Form::Array>(s.at(st), d.at(st), order, b, len);
  });
}

// Kernel and wrapper names by element type.
inline constexpr auto ownInvert_m_32f_Contig_Gen = ownInvert_m_Contig_Gen<float>;
inline constexpr auto ownInvert_m_64f_Contig_Gen = ownInvert_m_Contig_Gen<double>;
inline constexpr auto ownInvert_m_32f_Strided_Gen = ownInvert_m_Strided_Gen<float>;
inline constexpr auto ownInvert_m_64f_Strided_Gen = ownInvert_m_Strided_Gen<double>;
inline constexpr auto ownInvert_m_32f_P_Gen = ownInvert_m_P_Gen<float>;
inline constexpr auto ownInvert_m_64f_P_Gen = ownInvert_m_P_Gen<double>;
inline constexpr auto ownInvert_m_32f_Contig = ownInvert_m_Contig<float>;
inline constexpr auto ownInvert_m_64f_Contig = ownInvert_m_Contig<double>;
inline constexpr auto ownInvert_m_32f_Strided = ownInvert_m_Strided<float>;
inline constexpr auto ownInvert_m_64f_Strided = ownInvert_m_Strided<double>;
inline constexpr auto ownInvert_m_32f_P = ownInvert_m_P<float>;
inline constexpr auto ownInvert_m_64f_P = ownInvert_m_P<double>;
inline constexpr auto ownInvert_ma_32f_Contig = ownInvert_ma_Contig<float>;
inline constexpr auto ownInvert_ma_64f_Contig = ownInvert_ma_Contig<double>;
inline constexpr auto ownInvert_ma_32f_L_Contig = ownInvert_ma_L_Contig<float>;
inline constexpr auto ownInvert_ma_64f_L_Contig = ownInvert_ma_L_Contig<double>;
inline constexpr auto ownInvert_ma_32f_Strided = ownInvert_ma_Strided<float>;
inline constexpr auto ownInvert_ma_64f_Strided = ownInvert_ma_Strided<double>;
inline constexpr auto ownInvert_ma_32f_L_Strided = ownInvert_ma_L_Strided<float>;
inline constexpr auto ownInvert_ma_64f_L_Strided = ownInvert_ma_L_Strided<double>;
inline constexpr auto ownInvert_ma_32f_P = ownInvert_ma_P<float>;
inline constexpr auto ownInvert_ma_64f_P = ownInvert_ma_P<double>;
inline constexpr auto ownOMP_vlkmInvert_ma_32f = ownOMP_vlkmInvert_ma<float>;
inline constexpr auto ownOMP_vlkmInvert_ma_64f = ownOMP_vlkmInvert_ma<double>;
inline constexpr auto ownOMP_vlkmInvert_ma_32f_L = ownOMP_vlkmInvert_ma_L<float>;
inline constexpr auto ownOMP_vlkmInvert_ma_64f_L = ownOMP_vlkmInvert_ma_L<double>;
inline constexpr auto ownOMP_vlkmInvert_ma_32f_P = ownOMP_vlkmInvert_ma_P<float>;
inline constexpr auto ownOMP_vlkmInvert_ma_64f_P = ownOMP_vlkmInvert_ma_P<double>;

// ---- entry points ---------------------------------------------------------------------
namespace {
// Order 1: 1/a when |a| > 2 * smallest normal, else singular (NaN included).
template <class S, class Dst>
VlkStatusCode invOrder1(const S& src, const Dst& dst, idx count) {
  using T = typename S::value_type;
  const T tol = tol2n3<T>(1);
  for (idx m = 0; m < count; ++m) {
    const T a = src.ld(m, 0, 0);
    // Negated so that a NaN, for which every comparison is false, ends up as singular. An infinite
    // element passes and gives 0.
    if (!(std::fabs(a) > tol)) return vlkStatusSingular;
    // Cannot overflow, since |a| is above twice the smallest normal number. The element is loaded
    // before the store, so working in place is fine.
    dst.st(m, 0, 0, T(1) / a);
  }
  return vlkStatusOk;
}

// The 64-bit conversion comes before the multiplications: for two ints at their maximum the
// product 2 * order * count still just fits, while in int it would overflow early. Order 4 with
// 400 matrices gives 3200, which lies between the two thresholds.
template <class T>
bool invParallel(int order, int count, bool contigFloatStd) {
  return goesParallel(2 * std::int64_t(order) * count, contigFloatStd ? 3600 : 2500);
}

// Order of the steps for all entry functions below: check the arguments, handle order 1, then
// choose a road. The kernels make no argument checks of their own, so nothing may be read before
// the first step.
template <class T>
VlkStatusCode invM(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS, int dstElS, int order) {
  // The work buffer is part of the null check at every order, including order 1 and the closed
  // forms, which do not use it.
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst, pBuffer).size(order).stride(srcRowS, srcElS, dstRowS, dstElS))
    return st;
  // Has to come before the kernels: orders other than 3 to 6 end up in invGen, which needs at
  // least order 2.
  if (order == 1) return invOrder1(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), 1);
  // The contiguous road drops both element strides, so source and destination have to qualify
  // together; otherwise both take the strided one.
  if (contiguous<T>(srcElS, dstElS)) return ownInvert_m_Contig(pSrc, srcRowS, order, pBuffer, pDst, dstRowS);
  return ownInvert_m_Strided(pSrc, srcRowS, srcElS, order, pBuffer, pDst, dstRowS, dstElS);
}
// Each element has its own pointer here, so there are no strides to check and no contiguous road.
template <class T>
VlkStatusCode invMP(const T** ppSrc, int srcOff, T* pBuffer, T** ppDst, int dstOff, int order) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst, pBuffer).size(order).offset(srcOff, dstOff)) return st;
  if (order == 1) return invOrder1(mat1P(ptrs(ppSrc), srcOff, 1), mat1P(ptrs(ppDst), dstOff, 1), 1);
  return ownInvert_m_P(ppSrc, srcOff, order, pBuffer, ppDst, dstOff);
}
template <class T>
VlkStatusCode invMa(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstObjS,
                    int dstRowS, int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pDst, pBuffer)
                             .count(count)
                             .size(order)
                             .stride(srcObjS, srcRowS, srcElS, dstObjS, dstRowS, dstElS))
    return st;
  if (order == 1)
    return invOrder1(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS), count);
  const bool contig = contiguous<T>(srcElS, dstElS);
  // Only contiguous float arrays get the higher threshold. The parallel wrapper repeats the
  // contiguity test itself, so it is passed the element strides.
  if (invParallel<T>(order, count, contig && std::is_same_v<T, float>))
    return ownOMP_vlkmInvert_ma(pSrc, srcObjS, srcRowS, srcElS, pBuffer, pDst, dstObjS, dstRowS, dstElS, order,
                                count);
  if (contig) return ownInvert_ma_Contig(pSrc, srcObjS, srcRowS, order, pBuffer, pDst, dstObjS, dstRowS, count);
  return ownInvert_ma_Strided(pSrc, srcObjS, srcRowS, srcElS, order, pBuffer, pDst, dstObjS, dstRowS, dstElS,
                              count);
}
template <class T>
VlkStatusCode invMaL(const T** ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer, T** ppDst, int dstOff,
                     int dstRowS, int dstElS, int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer)
                             .count(count)
                             .size(order)
                             .stride(srcRowS, srcElS, dstRowS, dstElS)
                             .offset(srcOff, dstOff))
    return st;
  if (order == 1)
    return invOrder1(matL(ptrs(ppSrc), srcOff, srcRowS, srcElS), matL(ptrs(ppDst), dstOff, dstRowS, dstElS), count);
  // Uses the lower threshold for both element types, even where the matrices are contiguous.
  if (invParallel<T>(order, count, false))
    return ownOMP_vlkmInvert_ma_L(ppSrc, srcOff, srcRowS, srcElS, pBuffer, ppDst, dstOff, dstRowS, dstElS, order,
                                  count);
  if (contiguous<T>(srcElS, dstElS))
    return ownInvert_ma_L_Contig(ppSrc, srcOff, srcRowS, order, pBuffer, ppDst, dstOff, dstRowS, count);
  return ownInvert_ma_L_Strided(ppSrc, srcOff, srcRowS, srcElS, order, pBuffer, ppDst, dstOff, dstRowS, dstElS,
                                count);
}
// Object strides are checked but row and element strides do not exist, as the pointers give the
// place of each element of the first object.
template <class T>
VlkStatusCode invMaP(const T** ppSrc, int srcOff, int srcObjS, T* pBuffer, T** ppDst, int dstOff, int dstObjS,
                     int order, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer)
                             .count(count)
                             .size(order)
                             .stride(srcObjS, dstObjS)
                             .offset(srcOff, dstOff))
    return st;
  if (order == 1)
    return invOrder1(matP(ptrs(ppSrc), srcOff, srcObjS, 1), matP(ptrs(ppDst), dstOff, dstObjS, 1), count);
  if (invParallel<T>(order, count, false))
    return ownOMP_vlkmInvert_ma_P(ppSrc, srcOff, srcObjS, pBuffer, ppDst, dstOff, dstObjS, order, count);
  return ownInvert_ma_P(ppSrc, srcOff, srcObjS, order, pBuffer, ppDst, dstOff, dstObjS, count);
}
}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The element type T is deduced from the pointers, so these functions only forward. C linkage
// rules out overloads, which is why type and layout are part of each name: _m_ takes one matrix,
// _ma_ takes count of them. Strides are in bytes.
VLKM_API VlkStatusCode vlkmInvert_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, int order) { return invM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmInvert_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, int order) { return invM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, order); }
VLKM_API VlkStatusCode vlkmInvert_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pBuffer, float** ppDst, int dstPtrOffset, int order) { return invMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmInvert_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pBuffer, double** ppDst, int dstPtrOffset, int order) { return invMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, order); }
VLKM_API VlkStatusCode vlkmInvert_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return invMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmInvert_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count) { return invMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, order, count); }
// _L: one pointer for each matrix, with a common offset and common row and element strides for all
// of them.
VLKM_API VlkStatusCode vlkmInvert_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count) { return invMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, ppDst, dstPtrOffset, dstRowStride, dstElemStride, order, count); }
VLKM_API VlkStatusCode vlkmInvert_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count) { return invMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, ppDst, dstPtrOffset, dstRowStride, dstElemStride, order, count); }
// _P on arrays: order * order pointers, one for each element position; matrix m is found m *
// srcObjStride bytes beyond them.
VLKM_API VlkStatusCode vlkmInvert_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return invMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, order, count); }
VLKM_API VlkStatusCode vlkmInvert_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count) { return invMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, order, count); }
}
