// Cases shared by the eigenvector families: forwarders callM .. callMAP to
// the family's exports, one call of each form, the
// single-matrix outcome, order 1, scratch use and in-place calls, the
// not-converged path and the argument checks. Included inside the
// anonymous namespace of a test,
// with VLKM_EIG_SUITE naming the typed suite and kLeftFamily the orientation.
#pragma once

// F is pasted into the function name and S into its type suffix, so a family has to export all
// five names for both suffixes. The wrappers keep each export's own argument order; the checks
// further down depend on that order staying exact.
#define VLKM_EIG_FORWARD(T, S, F)                                                                                   \
  VlkStatusCode callM(const T* a, int ar, int ae, T* d, int dr, int de, T* re, T* im, int n, T* b) {              \
    return vlkmEigenValuesVectors##F##_m_##S(a, ar, ae, d, dr, de, re, im, n, b);                                 \
  }                                                                                                                \
  VlkStatusCode callMP(const T** a, int ao, T** d, int dO, T* re, T* im, int n, T* b) {                          \
    return vlkmEigenValuesVectors##F##_m_##S##_P(a, ao, d, dO, re, im, n, b);                                     \
  }                                                                                                                \
  VlkStatusCode callMA(const T* a, int ao, int ar, int ae, T* d, int dO, int dr, int de, T* re, T* im, int n,     \
                       int c, T* b) {                                                                              \
    return vlkmEigenValuesVectors##F##_ma_##S(a, ao, ar, ae, d, dO, dr, de, re, im, n, c, b);                     \
  }                                                                                                                \
  VlkStatusCode callMAL(const T** a, int ao, int ar, int ae, T** d, int dO, int dr, int de, T* re, T* im, int n,  \
                        int c, T* b) {                                                                             \
    return vlkmEigenValuesVectors##F##_ma_##S##_L(a, ao, ar, ae, d, dO, dr, de, re, im, n, c, b);                 \
  }                                                                                                                \
  VlkStatusCode callMAP(const T** a, int ao, int aO, T** d, int dO, int dOb, T* re, T* im, int n, int c, T* b) {  \
    return vlkmEigenValuesVectors##F##_ma_##S##_P(a, ao, aO, d, dO, dOb, re, im, n, c, b);                        \
  }
// The extra level is needed because an argument next to ## is pasted unexpanded. Passing through
// here first replaces VLKM_EIG_SUITE by the name it stands for; a direct use would paste the words
// VLKM_EIG_SUITE into the function name.
#define VLKM_EIG_FORWARD_OF(T, S, F) VLKM_EIG_FORWARD(T, S, F)
// The two expansions make float and double overloads of the same five names, so the templates
// below call callM and the others without naming a type; the pointer arguments choose.
VLKM_EIG_FORWARD_OF(float, 32f, VLKM_EIG_SUITE)
VLKM_EIG_FORWARD_OF(double, 64f, VLKM_EIG_SUITE)
#undef VLKM_EIG_FORWARD_OF
#undef VLKM_EIG_FORWARD

template <class T>
int bufElems(int n) {
  // Deliberately more than the 2n^2 + 3n elements a call may touch: for n = 2 this gives 22
  // against 14, which leaves elements 14 to 21 as a guard zone. T appears in no parameter, so
  // callers must write bufElems<T>(n).
  return n * (3 * n + 5);
}

// One call of form f on operands laid out for it.
template <class T>
VlkStatusCode run(MatForm f, const vt::Operand<T>& a, const vt::Operand<T>& d, T* re, T* im, T* buf) {
  // Order and count come from the source alone, so d must be laid out for the same order and at
  // least as many matrices. The single forms ignore c.
  const int n = a.shape().rows, c = a.shape().count;
  switch (f) {
    case MatForm::M:
      return callM(a.p(), a.rowStride(), a.elemStride(), d.p(), d.rowStride(), d.elemStride(), re, im, n, buf);
    case MatForm::MP:
      return callMP(a.cpp(), a.ptrOffset(), d.pp(), d.ptrOffset(), re, im, n, buf);
    case MatForm::MA:
      return callMA(a.p(), a.objStride(), a.rowStride(), a.elemStride(), d.p(), d.objStride(), d.rowStride(),
                    d.elemStride(), re, im, n, c, buf);
    case MatForm::MAL:
      return callMAL(a.cpp(), a.ptrOffset(), a.rowStride(), a.elemStride(), d.pp(), d.ptrOffset(), d.rowStride(),
                     d.elemStride(), re, im, n, c, buf);
    // Handles MAP, and would also take any form added to the enum without a case of its own.
    default:
      return callMAP(a.cpp(), a.ptrOffset(), a.objStride(), d.pp(), d.ptrOffset(), d.objStride(), re, im, n, c, buf);
  }
}

template <class T>
using Mat = vt::Mat<T>;

// Outcome of one matrix through the plain single-matrix call.
template <class T>
struct Out {
  // The status is stored, not asserted, so the caller decides what a failure means. re and im hold
  // one entry for each of the n values, and v is indexed as v[r][j].
  VlkStatusCode st;
  std::vector<T> re, im;
  Mat<T> v;
};
template <class T>
Out<T> single(const Mat<T>& a) {
  // The order is the number of rows; every row must have at least that many entries, because the
  // copy below reads a[r][c] for all c < n.
  const int n = int(a.size());
  vt::Shape s;
  s.rows = s.cols = n;
  vt::Operand<T> src(s), dst(s);
  // The destination is zeroed along with filling the source, so reading it back after a call that
  // stopped early gives defined values.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) src.set(0, r, c, a[r][c]), dst.set(0, r, c, T(0));
  vt::Plain<T> re(n), im(n), buf(bufElems<T>(n));
  Out<T> o;
  o.st = run(MatForm::M, src, dst, re.data(), im.data(), buf.data());
  for (int j = 0; j < n; ++j) o.re.push_back(re.get(j)), o.im.push_back(im.get(j));
  o.v = vt::denseOf(dst, 0);
  return o;
}

// Outputs of one call of form f on `mats` (one matrix for the single forms).
// `shift`: bytes between the buffer's start and the scratch handed over;
// bufAt: the scratch address modulo 16.
template <class T>
struct Outputs {
  VlkStatusCode st;
  std::vector<T> re, im;
  std::vector<Mat<T>> v;
  std::size_t bufAt;
};
// Builds fresh operands for each call, so runs never share memory. `mats` must not be empty, since
// its first matrix sets the order for all. `shift` has to keep T aligned and may be at most two
// elements, the spare room in the buffer.
template <class T>
Outputs<T> runForm(MatForm f, const std::vector<Mat<T>>& mats, int variant, int shift = 0) {
  // A single form uses mats[0] only, even when more matrices are passed, so the outputs can cover
  // fewer matrices than the caller supplied. Callers loop over v.size() for that reason.
  const int n = int(mats[0].size()), count = vt::single(f) ? 1 : int(mats.size());
  vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, variant, false));
  vt::Operand<T> dst(vt::squareShape(vt::layoutOf(f), n, count, variant, true));
  src.fill([&](int m, int r, int c) { return mats[m][r][c]; });
  // The two spare elements make room for the shift: with n = 2 the buffer has 24 elements, so a
  // double scratch moved by 8 bytes still has 23, more than the 22 that bufElems asks for.
  vt::Plain<T> re(n * count), im(n * count), buf(bufElems<T>(n) + 2);
  T* scratch = reinterpret_cast<T*>(reinterpret_cast<char*>(buf.data()) + shift);
  Outputs<T> o;
  // Taken from the real address rather than from `shift`, because the buffer's own start need not
  // be a multiple of 16.
  o.bufAt = reinterpret_cast<std::uintptr_t>(scratch) % 16;
  o.st = run(f, src, dst, re.data(), im.data(), scratch);
  // Values are packed matrix after matrix: value j of matrix m is at m * n + j, the indexing that
  // the tests below rely on.
  for (int e = 0; e < n * count; ++e) o.re.push_back(re.get(e)), o.im.push_back(im.get(e));
  for (int m = 0; m < count; ++m) o.v.push_back(vt::denseOf(dst, m));
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot be used
  // in a function that returns one.
  EXPECT_TRUE(src.canariesIntact() && dst.canariesIntact()) << vt::name(f) << " n=" << n << " v" << variant;
  return o;
}

// The fixture is empty; it exists so that the macro can give each including test its own suite
// name. The type list must be attached before the first TYPED_TEST, and every test then runs once
// for float and once for double.
template <class T>
class VLKM_EIG_SUITE : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(VLKM_EIG_SUITE, Types);

// Order 1: destination 1, the source bits as the value, +0, scratch
// untouched; also with the destination in the source's memory.
TYPED_TEST(VLKM_EIG_SUITE, OrderOne) {
  using T = TypeParam;
  // -0 and NaN are the inputs that show whether the bits are copied: an arithmetic detour could
  // lose the sign of zero, and NaN never compares equal to itself, hence sameBits below.
  for (T x : {T(-0.0), std::numeric_limits<T>::quiet_NaN(), T(3.5)})
    for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP})
      for (bool inPlace : {false, true}) {
        const int count = vt::single(f) ? 1 : 3;
        vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), 1, count, 1, false));
        vt::Operand<T> other(vt::squareShape(vt::layoutOf(f), 1, count, 1, true));
        // In place, both operands are the same object, so a kernel that stored the 1 before
        // reading the source would report 1 as the value.
        vt::Operand<T>& dst = inPlace ? src : other;
        // The middle matrix of an array gets -2 instead of x, so values written in the wrong order
        // or taken from the wrong matrix show up.
        src.fill([&](int m, int, int) { return m == 1 ? T(-2) : x; });
        vt::Plain<T> re(count), im(count), buf(8);
        // Marks the scratch with 11 to 18, distinct values that are checked again after the call.
        for (int e = 0; e < 8; ++e) buf.set(e, T(e + 11));
        ASSERT_EQ(run(f, src, dst, re.data(), im.data(), buf.data()), vlkStatusOk);
        for (int m = 0; m < count; ++m) {
          EXPECT_TRUE(vt::sameBits(re.get(m), m == 1 ? T(-2) : x)) << vt::name(f) << " " << inPlace;
          // A bitwise comparison, since == would also accept -0.
          EXPECT_TRUE(vt::sameBits(im.get(m), T(0)));
          EXPECT_EQ(dst.get(m, 0, 0), T(1));
        }
        for (int e = 0; e < 8; ++e) EXPECT_EQ(buf.get(e), T(e + 11));
      }
}

// Scratch: nothing at or after element 2n^2 + 3n is touched; the source may
// be the destination.
TYPED_TEST(VLKM_EIG_SUITE, ScratchAndInPlace) {
  using T = TypeParam;
  // A fixed seed gives the same generator sequence on each run, so a failure can be repeated.
  std::mt19937 g(3);
  for (int n : {2, 3, 5, 8}) {
    Mat<T> a(n, std::vector<T>(n));
    for (auto& row : a)
      for (T& x : row) x = vt::uniform<T>(g);
    // The reference uses a separate destination but the same M form, so the in-place result can be
    // required to match bit for bit and not just within a tolerance.
    const Out<T> ref = single(a);
    vt::Shape s;
    s.rows = s.cols = n;
    vt::Operand<T> m(s);
    m.fill([&](int, int r, int c) { return a[r][c]; });
    vt::Plain<T> re(n), im(n), buf(bufElems<T>(n));
    // Every element starts as -7, so a write past the limit is noticed unless it stores -7 itself.
    for (int e = 0; e < bufElems<T>(n); ++e) buf.set(e, T(-7));
    ASSERT_EQ(run(MatForm::M, m, m, re.data(), im.data(), buf.data()), vlkStatusOk);
    // For n = 2 this covers elements 14 to 21, for n = 8 elements 152 to 231.
    for (int e = 2 * n * n + 3 * n; e < bufElems<T>(n); ++e) EXPECT_EQ(buf.get(e), T(-7)) << n << " " << e;
    for (int r = 0; r < n; ++r)
      for (int j = 0; j < n; ++j) EXPECT_TRUE(vt::sameBits(m.get(0, r, j), ref.v[r][j])) << n;
  }
}

// A matrix that never converges (NaN entries): values only of the blocks
// that split off, destination untouched; in an array the earlier matrices are
// complete and the later ones untouched.
TYPED_TEST(VLKM_EIG_SUITE, NotConverged) {
  using T = TypeParam;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const int n = 4;
  const Mat<T> good = {{1, 2, 0, 1}, {0, 3, 1, 0}, {2, 0, 1, 1}, {1, 1, 0, 2}};
  Mat<T> bad(n, std::vector<T>(n, nan));
  for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP}) {
    // One good matrix is enough as reference, even when the lead is an array form: the count is
    // then the size of this list. The lead runs with variant 0 while the call below uses variant
    // 2, so this also relies on results not depending on the layout.
    const Outputs<T> refGood = runForm(groupLead<T>(f), std::vector<Mat<T>>{good}, 0);
    const int count = vt::single(f) ? 1 : 3;
    // In an array the bad matrix is in the middle: matrix 0 must be complete, 1 and 2 untouched.
    // For a single form it is matrix 0, so the branch for completed matrices never runs.
    const int failing = vt::single(f) ? 0 : 1;
    vt::Operand<T> src(vt::squareShape(vt::layoutOf(f), n, count, 2, false));
    vt::Operand<T> dst(vt::squareShape(vt::layoutOf(f), n, count, 2, true));
    src.fill([&](int m, int r, int c) { return m == failing ? bad[r][c] : good[r][c]; });
    // Destination and values are preset to 9 and 8, so "untouched" can be tested. With every entry
    // NaN no block splits off, so even the failing matrix must keep all four of its 8s.
    dst.fill([](int, int, int) { return T(9); });
    vt::Plain<T> re(n * count), im(n * count), buf(bufElems<T>(n));
    for (int e = 0; e < n * count; ++e) re.set(e, T(8)), im.set(e, T(8));
    EXPECT_EQ(run(f, src, dst, re.data(), im.data(), buf.data()), vlkStatusNotConverged) << vt::name(f);
    for (int m = 0; m < count; ++m)
      for (int j = 0; j < n; ++j) {
        if (m < failing) {
          EXPECT_TRUE(vt::sameBits(re.get(m * n + j), refGood.re[j]));
          for (int r = 0; r < n; ++r) EXPECT_TRUE(vt::sameBits(dst.get(m, r, j), refGood.v[0][r][j]));
        } else {
          EXPECT_EQ(re.get(m * n + j), T(8)) << vt::name(f) << " " << m;
          EXPECT_EQ(im.get(m * n + j), T(8));
          for (int r = 0; r < n; ++r) EXPECT_EQ(dst.get(m, r, j), T(9));
        }
      }
    EXPECT_TRUE(src.canariesIntact() && dst.canariesIntact());
  }
}

// Check order of every form: a failed check writes nothing.
TYPED_TEST(VLKM_EIG_SUITE, Checks) {
  using T = TypeParam;
  const int n = 2;
  // The scratch of 32 elements exceeds the 22 that bufElems gives for order 2.
  T src[4] = {1, 2, 3, 4}, dst[4] = {0, 0, 0, 0}, re[2], im[2], buf[32];
  // One pointer per element, as the MP and MAP forms take them; the MAL form below instead gets
  // one pointer per matrix.
  const T* sp[4] = {src, src + 1, src + 2, src + 3};
  T* dp[4] = {dst, dst + 1, dst + 2, dst + 3};
  const T* sl[1] = {src};
  T* dl[1] = {dst};
  // Strides are in bytes: a 2x2 float matrix has element stride 4 and row stride 8, a double one 8
  // and 16.
  const int es = int(sizeof(T));
  // Each id names one argument to spoil. S1 to S6 and F1, F2 are numbered afresh for every form,
  // in argument order, so S1 is a row stride for callM but a matrix stride for callMA. A plain
  // enum is used because the ids are passed as int.
  enum { NS, NB, NR, NI, ND, O, C, S1, S2, S3, S4, S5, S6, F1, F2 };
  using vt::Step;
  // Returns the valid stride unless `id` is among the ids to break; k selects which bad stride is
  // used, and the calls vary it so that different arguments meet different bad values.
  auto bs = [](const std::vector<int>& b, int id, int good, int k) {
    return vt::has(b, id) ? vt::badStride<T>(k) : good;
  };
  auto bo = [](const std::vector<int>& b, int id, int k) { return vt::has(b, id) ? vt::badOffset<T>(k) : 0; };
  // The null has the type of p itself, so both branches of the conditional agree and one lambda
  // serves element pointers as well as pointer arrays.
  auto ptr = [](const std::vector<int>& b, int id, auto p) { return vt::has(b, id) ? decltype(p)(nullptr) : p; };
  auto unchanged = [&] { return dst[0] == T(0) && dst[3] == T(0); };
  // The sequence is part of what is tested: source, scratch, re, im and destination pointers, then
  // the size. Moving an entry changes the precedence the forms are held to.
  const std::vector<Step> common = {{NS, vlkStatusNullPointer}, {NB, vlkStatusNullPointer},
                                    {NR, vlkStatusNullPointer}, {NI, vlkStatusNullPointer},
                                    {ND, vlkStatusNullPointer}, {O, vlkStatusBadSize}};
  // The count check goes after the size and before the layout checks, and only array forms have
  // it. For callMA this gives 5 pointers, size, count and 6 strides, 13 steps; for callM 10.
  auto order = [&](std::vector<Step> extra, bool array) {
    std::vector<Step> v = common;
    if (array) v.push_back({C, vlkStatusBadCount});
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
  };
  // Zero is the invalid value used for both the order and the count; otherwise the calls use order
  // 2 and one matrix.
  auto nn = [&](const std::vector<int>& b) { return vt::has(b, O) ? 0 : n; };
  auto cc = [&](const std::vector<int>& b) { return vt::has(b, C) ? 0 : 1; };
  vt::expectOrder(order({{S1, vlkStatusBadStride}, {S2, vlkStatusBadStride}, {S3, vlkStatusBadStride},
                         {S4, vlkStatusBadStride}}, false),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callM(ptr(b, NS, (const T*)src), bs(b, S1, 2 * es, 0),
                                                   bs(b, S2, es, 1), ptr(b, ND, (T*)dst), bs(b, S3, 2 * es, 2),
                                                   bs(b, S4, es, 3), ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b),
                                                   ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "m");
  // No stride steps here, since every element has its own pointer; only the two offsets can be
  // wrong.
  vt::expectOrder(order({{F1, vlkStatusBadPtrOffset}, {F2, vlkStatusBadPtrOffset}}, false),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callMP(ptr(b, NS, (const T**)sp), bo(b, F1, 0), ptr(b, ND, (T**)dp),
                                                    bo(b, F2, 1), ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b),
                                                    ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "m_P");
  vt::expectOrder(order({{S1, vlkStatusBadStride}, {S2, vlkStatusBadStride}, {S3, vlkStatusBadStride},
                         {S4, vlkStatusBadStride}, {S5, vlkStatusBadStride}, {S6, vlkStatusBadStride}}, true),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callMA(
                        ptr(b, NS, (const T*)src), bs(b, S1, 4 * es, 0), bs(b, S2, 2 * es, 1), bs(b, S3, es, 2),
                        ptr(b, ND, (T*)dst), bs(b, S4, 4 * es, 3), bs(b, S5, 2 * es, 0), bs(b, S6, es, 1),
                        ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b), cc(b), ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "ma");
  // Within each operand the pointer offset is checked before the strides, and the whole source
  // before the destination, so the F and S ids interleave.
  vt::expectOrder(order({{F1, vlkStatusBadPtrOffset}, {S1, vlkStatusBadStride}, {S2, vlkStatusBadStride},
                         {F2, vlkStatusBadPtrOffset}, {S3, vlkStatusBadStride}, {S4, vlkStatusBadStride}}, true),
                  [&](const std::vector<int>& b) {
                    const VlkStatusCode st = callMAL(
                        ptr(b, NS, (const T**)sl), bo(b, F1, 0), bs(b, S1, 2 * es, 1), bs(b, S2, es, 2),
                        ptr(b, ND, (T**)dl), bo(b, F2, 1), bs(b, S3, 2 * es, 3), bs(b, S4, es, 0),
                        ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b), cc(b), ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "ma_L");
  vt::expectOrder(order({{F1, vlkStatusBadPtrOffset}, {S1, vlkStatusBadStride}, {F2, vlkStatusBadPtrOffset},
                         {S2, vlkStatusBadStride}}, true),
                  [&](const std::vector<int>& b) {
                    // The only strides here are those between matrices. One element is a valid
                    // stride, as the count is 1.
                    const VlkStatusCode st = callMAP(ptr(b, NS, (const T**)sp), bo(b, F1, 0), bs(b, S1, es, 1),
                                                     ptr(b, ND, (T**)dp), bo(b, F2, 1), bs(b, S2, es, 2),
                                                     ptr(b, NR, (T*)re), ptr(b, NI, (T*)im), nn(b), cc(b),
                                                     ptr(b, NB, (T*)buf));
                    EXPECT_TRUE(unchanged());
                    return st;
                  },
                  "ma_P");
}

template <class T>
void expectEigen(const Mat<T>& a, const std::vector<T>& re, const std::vector<T>& im, const Mat<T>& v,
                 const std::string& what) {
  // kLeftFamily selects which orientation of the equations is checked, so the tests need no
  // separate left and right versions.
  vt::expectEigenEquations(a, re, im, v, kLeftFamily, what);
}

// A call's outputs against the transcription's outcomes, bit for bit: the
// status of the first failing matrix; every matrix before it complete; of the
// failing matrix the values the transcription wrote.
inline void expectReference(const Outputs<double>& o, const std::vector<ref::Outcome>& want, const std::string& what) {
  // `want` must not be empty and needs an outcome for every matrix in `o`. It may hold more: for a
  // single form o.v has one entry, and only want[0] is used.
  const int n = int(want[0].re.size());
  std::size_t fail = 0;
  while (fail < o.v.size() && want[fail].st == 0) ++fail;
  // If no outcome failed, `fail` equals the number of matrices and the expected status is 0. The
  // assertion is fatal because the comparisons below depend on both sides having stopped at the
  // same matrix.
  ASSERT_EQ(o.st, fail < o.v.size() ? want[fail].st : 0) << what;
  // With a failure at matrix 1 of 3, matrix 0 is compared in full, matrix 1 only in its written
  // values, and matrix 2 not at all.
  for (std::size_t m = 0; m < o.v.size() && m <= fail; ++m)
    for (int j = 0; j < n; ++j) {
      if (!want[m].written[j]) continue;
      EXPECT_TRUE(vt::sameBits(o.re[m * n + j], want[m].re[j])) << what << " m" << m << " re " << j;
      EXPECT_TRUE(vt::sameBits(o.im[m * n + j], want[m].im[j])) << what << " m" << m << " im " << j;
      // The failing matrix has no vectors to compare, so only its values count.
      if (m == fail) continue;
      for (int r = 0; r < n; ++r)
        EXPECT_TRUE(vt::sameBits(o.v[m][r][j], want[m].v(r, j))) << what << " m" << m << " v" << r << j;
    }
}

// Three matrices of every kind for each order 2 to 10, handed to
// f(mats, what).
template <class F>
void forReferenceCases(unsigned seed, F f) {
  // One generator runs through all 45 cases, so each case depends on the draws before it: changing
  // the order range or the kinds also changes the matrices of later cases.
  std::mt19937 g(seed);
  for (int n = 2; n <= 10; ++n)
    for (int kind = 0; kind < 5; ++kind) {
      std::vector<Mat<double>> mats(3, Mat<double>(n, std::vector<double>(n)));
      for (auto& m : mats) vt::fillKind(m, kind, g);
      f(mats, "n=" + std::to_string(n) + " kind " + std::to_string(kind));
    }
}

// Matrices of order n scaled by `scale`: the matrix (1, 2, 3; 4, 5, 6; 7, 8,
// 10) for n = 3, random ones otherwise.
template <class T>
Mat<T> scaledCase(int n, double scale, std::mt19937& g) {
  const double base[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  Mat<T> a(n, std::vector<T>(n));
  // The product is formed in double and only then converted to T. For n = 3 nothing is drawn from
  // g, so repeated calls return the same matrix.
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) a[r][c] = T((n == 3 ? base[r][c] : vt::uniform<double>(g)) * scale);
  return a;
}

// Entries whose squares and products leave the float range (1e20 times the
// matrix above, a random 5x5 at 2^66; in double also a random 6x6 at 1e-40,
// below the float range): every form returns Ok with the equations holding;
// the float-rounded shifts and start vectors of the double single-matrix
// Right kernels are then formed in double.
TYPED_TEST(VLKM_EIG_SUITE, EntriesBeyondTheFloatSquares) {
  using T = TypeParam;
  std::mt19937 g(11);
  // The entries themselves fit in a float but their squares do not: 1e21 squared is 1e42 and 2^66
  // squared is 2^132, while the float range ends just below 2^128.
  std::vector<std::pair<int, double>> cases = {{3, 1e20}, {5, 0x1p66}};
  // Left out for float, where 1e-40 is subnormal and the entries would lose most of their digits.
  if (sizeof(T) == 8) cases.push_back({6, 1e-40});
  for (auto [n, scale] : cases) {
    // Elements of a braced list are evaluated left to right, so the draws from g happen in a
    // defined order and the two matrices are reproducible.
    const std::vector<Mat<T>> mats = {scaledCase<T>(n, scale, g), scaledCase<T>(n, scale, g)};
    for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP}) {
      const Outputs<T> o = runForm(f, mats, 0);
      ASSERT_EQ(o.st, vlkStatusOk) << vt::name(f) << " n=" << n << " scale " << scale;
      // One matrix for the single forms, two for the array forms; each takes its own slice of n
      // values, m * n up to (m + 1) * n.
      for (std::size_t m = 0; m < o.v.size(); ++m)
        expectEigen(mats[m], std::vector<T>(o.re.begin() + m * n, o.re.begin() + (m + 1) * n),
                    std::vector<T>(o.im.begin() + m * n, o.im.begin() + (m + 1) * n), o.v[m],
                    std::string(vt::name(f)) + " n=" + std::to_string(n));
    }
  }
}

// Every form, layout and stride class, orders 1..12, random matrices and
// matrices with integer entries (repeated values, exact zeros): the
// eigen-equations hold, every form gives the bits of the first form of its
// kernel group (groupLead), and nothing outside the operands is touched.
TYPED_TEST(VLKM_EIG_SUITE, EquationsAndLayoutAgreement) {
  using T = TypeParam;
  std::mt19937 g(7);
  for (int n = 1; n <= 12; ++n)
    for (int kind = 0; kind < 2; ++kind) {
      std::vector<Mat<T>> mats(3, Mat<T>(n, std::vector<T>(n)));
      for (auto& m : mats) vt::fillKind(m, kind, g);
      for (MatForm f : {MatForm::M, MatForm::MP, MatForm::MA, MatForm::MAL, MatForm::MAP}) {
        // The lead's outputs for the matrices a call of f covers.
        Outputs<T> lead = runForm(groupLead<T>(f), mats, 0);
        // A single-form lead covers just mats[0], while an array form f returns three matrices.
        // The lead is therefore run on the other two separately and its outputs appended in the
        // packing that runForm uses.
        if (vt::single(groupLead<T>(f)) && !vt::single(f))
          for (int m = 1; m < 3; ++m) {
            const Outputs<T> one = runForm(groupLead<T>(f), std::vector<Mat<T>>{mats[m]}, 0);
            // Keeps the first nonzero status, so a failure in any of the three runs reaches the
            // assertion below.
            lead.st = lead.st ? lead.st : one.st;
            lead.re.insert(lead.re.end(), one.re.begin(), one.re.end());
            lead.im.insert(lead.im.end(), one.im.begin(), one.im.end());
            lead.v.push_back(one.v[0]);
          }
        ASSERT_EQ(lead.st, vlkStatusOk) << vt::name(f) << " n=" << n;
        // The equations are checked only when f is its own lead; the other forms are covered
        // through bit equality with it, which is stricter than a tolerance.
        if (f == groupLead<T>(f))
          for (std::size_t m = 0; m < lead.v.size(); ++m)
            expectEigen(mats[m], std::vector<T>(lead.re.begin() + m * n, lead.re.begin() + (m + 1) * n),
                        std::vector<T>(lead.im.begin() + m * n, lead.im.begin() + (m + 1) * n), lead.v[m],
                        std::string(vt::name(f)) + " n=" + std::to_string(n));
        // The lead form goes through this loop too, so it is compared with its own variant 0
        // result across all stride classes.
        for (int variant = 0; variant < 4; ++variant) {
          const Outputs<T> o = runForm(f, mats, variant);
          const std::string what = std::string(vt::name(f)) + " n=" + std::to_string(n) + " v" +
                                   std::to_string(variant);
          ASSERT_EQ(o.st, vlkStatusOk) << what;
          // A single form meets the first matrix of an array lead.
          for (std::size_t e = 0; e < o.re.size(); ++e) {
            EXPECT_TRUE(vt::sameBits(o.re[e], lead.re[e])) << what;
            EXPECT_TRUE(vt::sameBits(o.im[e], lead.im[e])) << what;
          }
          // Bounded by the matrices f returned, since the lead may hold more.
          for (std::size_t m = 0; m < o.v.size(); ++m)
            for (int r = 0; r < n; ++r)
              for (int j = 0; j < n; ++j) EXPECT_TRUE(vt::sameBits(o.v[m][r][j], lead.v[m][r][j])) << what;
        }
      }
    }
}
