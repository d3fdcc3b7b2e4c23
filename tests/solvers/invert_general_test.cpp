// Inverses of the general orders (2, and above 8): every form against the
// transcription of the adjugate of minors, and the work buffer left as the
// steps through its row order leave it (the last minor's elimination, the
// determinant's in the last row and column), also where a run stops.
#include "invert_cases.h"

namespace {

// The elimination of the leading mm x mm block of a row-major n x n copy w
// through the row order perm (rows stay where they are), as the work buffer
// holds it; false at a failing pivot, after its exchange.
template <class T>
bool eliminateInPlace(std::vector<T>& w, std::vector<int>& perm, int n, int mm, T tol) {
  auto at = [&](int p, int c) -> T& { return w[std::size_t(perm[p]) * n + c]; };
  for (int k = 0; k + 1 < mm; ++k) {
    int best = k;
    for (int p = k + 1; p < mm; ++p)
      if (std::fabs(at(p, k)) > std::fabs(at(best, k))) best = p;
    std::swap(perm[k], perm[best]);
    if (tol > std::fabs(at(k, k))) return false;
    const T r = T(1) / at(k, k);
    for (int p = k + 1; p < mm; ++p) {
      const T f = at(p, k) * r;
      for (int c = k + 1; c < mm; ++c) at(p, c) = at(p, c) - at(k, c) * f;
    }
  }
  return true;
}

// The buffer after an inverse of a (dense, row-major): the determinant's
// elimination, then, where the matrix is regular, the elimination of the
// last minor (row and column n - 1 removed) over the leading block.
template <class T>
std::vector<unsigned char> bufferAfter(const std::vector<T>& a, int n) {
  const T tol = tolOf<T>(n);
  std::vector<T> w = a;
  std::vector<int> perm(n);
  for (int i = 0; i < n; ++i) perm[i] = i;
  bool regular = eliminateInPlace(w, perm, n, n, tol);
  if (regular) {
    T det = 1;
    for (int k = 0; k < n; ++k) det = det * w[std::size_t(perm[k]) * n + k];
    regular = std::fabs(det) > tol;
  }
  if (regular) {
    for (int r = 0; r + 1 < n; ++r)
      for (int c = 0; c + 1 < n; ++c) w[std::size_t(r) * n + c] = a[std::size_t(r) * n + c];
    for (int i = 0; i < n; ++i) perm[i] = i;
    eliminateInPlace(w, perm, n, n - 1, tol);
  }
  const auto* wb = reinterpret_cast<const unsigned char*>(w.data());
  const auto* pb = reinterpret_cast<const unsigned char*>(perm.data());
  std::vector<unsigned char> bytes(wb, wb + w.size() * sizeof(T));
  bytes.insert(bytes.end(), pb, pb + perm.size() * sizeof(int));
  return bytes;
}

template <class T>
std::vector<T> regularMatrix(int n, std::mt19937& g) {
  std::vector<T> a(std::size_t(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) a[std::size_t(r) * n + c] = vt::uniform<T>(g, -1, 1) + T(r == (c + 3) % n ? 2 : 0);
  return a;
}

TYPED_TEST(InvertTest, GeneralOrdersMatchTheTranscriptionInEveryForm) {
  using T = TypeParam;
  std::mt19937 g(41);
  this->threads(1);
  for (int n : {2, 9, 12, 16, 17}) {
    const std::vector<T> a = regularMatrix<T>(n, g);
    Mat<T> A(n, std::vector<T>(n)), want;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) A[r][c] = a[std::size_t(r) * n + c];
    ASSERT_TRUE(refGen(A, want));
    for (int how = 0; how < kForms; ++how)
      for (bool inPlace : {false, true}) {
        if (inPlace && n > 16) continue;  // in place only up to order 16
        auto [st, x] = invertDense(a, n, how, T(-7), inPlace);
        ASSERT_EQ(st, vlkStatusOk) << "n=" << n << " how=" << how;
        for (int i = 0; i < n; ++i)
          for (int j = 0; j < n; ++j)
            ASSERT_TRUE(vt::sameBits(x[std::size_t(i) * n + j], want[i][j]))
                << "n=" << n << " how=" << how << " in place " << inPlace << " (" << i << "," << j << ")";
      }
  }
}

TYPED_TEST(InvertTest, WorkBufferHoldsWhatTheStepsLeave) {
  using T = TypeParam;
  std::mt19937 g(43);
  this->threads(1);
  for (int n : {2, 7, 12, 16, 17})
    for (int kind = 0; kind < 3; ++kind) {
      // 0: regular; 1: a zero column (a pivot fails on the way); 2: tiny, so that the
      // determinant falls below the tolerance after the whole elimination.
      std::vector<T> a = regularMatrix<T>(n, g);
      if (kind == 1)
        for (int r = 0; r < n; ++r) a[std::size_t(r) * n + std::max(n - 3, 0)] = T(0);
      if (kind == 2)
        for (T& v : a) v = std::ldexp(v, n == 2 ? (sizeof(T) == 4 ? -64 : -514) : sizeof(T) == 4 ? -20 : -200);
      const std::vector<unsigned char> want = bufferAfter(a, n);
      for (int how : {0, 2, 5}) {  // contiguous, pointer-per-element, pointer-per-object arrays
        vt::Shape s;
        s.rows = s.cols = n;
        s.layout = how == 2 ? Layout::P : how == 5 ? Layout::L : Layout::S;
        vt::Operand<T> src(s), dst(s);
        src.fill([&](int, int r, int c) { return a[std::size_t(r) * n + c]; });
        std::vector<unsigned char> buf(want.size() + 8, 0xA5);
        T* b = reinterpret_cast<T*>(buf.data() + 4);  // an address of no particular alignment
        const VlkStatusCode st = how == 5 ? callArray(src, dst, n, b, 1) : callSingle(src, dst, n, b);
        EXPECT_EQ(st, kind ? vlkStatusSingular : vlkStatusOk) << "n=" << n << " kind=" << kind;
        EXPECT_TRUE(std::equal(want.begin(), want.end(), buf.begin() + 4)) << "n=" << n << " kind=" << kind
                                                                           << " how=" << how;
        EXPECT_EQ(buf[3], 0xA5);
        EXPECT_EQ(buf[4 + want.size()], 0xA5);
      }
    }
}

}  // namespace

namespace {
// Order 2 takes arrays several matrices at a time: the buffer holds what the
// steps leave after the last matrix, wherever it falls in a group, and the
// results are the transcription's.
TYPED_TEST(InvertTest, Order2ArraysLeaveTheLastMatrixInTheBuffer) {
  using T = TypeParam;
  std::mt19937 g(47);
  this->threads(1);
  const int n = 2;
  for (Layout layout : {Layout::S, Layout::L, Layout::P})
    for (int count = 1; count <= 17; ++count) {
      vt::Shape s;
      s.rows = s.cols = n;
      s.count = count;
      s.layout = layout;
      vt::Operand<T> src(s), dst(s);
      std::vector<std::vector<T>> a(count);
      for (int m = 0; m < count; ++m) a[m] = regularMatrix<T>(n, g);
      for (int m = 1; m < count; m += 3) std::swap(a[m][0], a[m][2]);  // pivots in either row
      src.fill([&](int m, int r, int c) { return a[m][std::size_t(r) * n + c]; });
      const std::vector<unsigned char> want = bufferAfter(a[count - 1], n);
      std::vector<unsigned char> buf(want.size() + 8, 0xA5);
      T* b = reinterpret_cast<T*>(buf.data() + 4);
      ASSERT_EQ(callArray(src, dst, n, b, count), vlkStatusOk);
      const std::string what = "layout " + std::to_string(int(layout)) + " count " + std::to_string(count);
      EXPECT_TRUE(std::equal(want.begin(), want.end(), buf.begin() + 4)) << what;
      for (int m = 0; m < count; ++m) {
        Mat<T> A(n, std::vector<T>(n)), x;
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) A[r][c] = a[m][std::size_t(r) * n + c];
        ASSERT_TRUE(refGen(A, x));
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c) EXPECT_TRUE(vt::sameBits(dst.get(m, r, c), x[r][c])) << what << " m=" << m;
      }
    }
}
}  // namespace

namespace {
// Under flush-to-zero or denormals-are-zero the general steps multiply a
// minor by its row order's sign and pivot product (both 1 at order 2), so a
// subnormal minor becomes 0 there, while in the default mode it keeps its
// value; the order-2 road gives what the steps give in every mode.
// Result (0, 1) by the steps, their products by 1 made at run time, in the
// caller's mode.
[[gnu::noinline]] float steps01(const std::vector<float>& a) {
  volatile float one = 1.0f;
  float x[4] = {a[0], a[1], a[2], a[3]};
  __asm__ volatile("" : "+m"(x));  // the arithmetic below runs here, in the mode
  const float p = x[0], f = x[2] * (1.0f / p), last = x[3] - x[1] * f, det = ((one * p) * last) * one;
  const float rdet = 1.0f / det;
  return (((x[1] * one) * one) * rdet) * -one;
}
TEST(InvertOrder2, SubnormalMinorsAsTheStepsGiveThemInEveryMode) {
  const float s = std::ldexp(1.0f, -130);  // subnormal
  const std::vector<float> a = {std::ldexp(1.0f, -60), s, std::ldexp(1.0f, -62), std::ldexp(1.0f, -60)};
  for (unsigned mode : {0x0000u, 0x8000u, 0x0040u, 0x8040u}) {  // default, FTZ, DAZ, both
    const unsigned saved = _mm_getcsr();
    _mm_setcsr((saved & ~0x8040u) | mode);
    const float want01 = steps01(a);
    const int count = 17;  // a group of the road and one more
    std::vector<float> src, dst(4 * count, -7.0f), buf(6);
    for (int m = 0; m < count; ++m) src.insert(src.end(), a.begin(), a.end());
    const VlkStatusCode st = vlkmInvert_ma_32f(src.data(), 16, 8, 4, buf.data(), dst.data(), 16, 8, 4, 2, count);
    _mm_setcsr(saved);
    ASSERT_EQ(st, vlkStatusOk) << mode;
    for (int m = 0; m < count; ++m)
      EXPECT_TRUE(vt::sameBits(dst[4 * m + 1], want01))
          << "mode " << mode << " m=" << m << ": " << dst[4 * m + 1] << ", want " << want01;
  }
}
}  // namespace

namespace {
// Order 2 with the buffer over the elements of a later matrix (its source or
// its destination, the last matrix's among them), or apart, or in a gap; the
// destination apart, in place, or over the next matrix's source: memory and
// status end as the matrices inverted one call each, one after the other,
// leave them (a serial run stops at its first singular matrix).
template <class T>
VlkStatusCode invert2(const T* s, int so, T* buf, T* d, int dO, int count, Layout how) {
  const int es = int(sizeof(T)), row = 2 * es;
  std::vector<const T*> ps(std::size_t(count) + 4);
  std::vector<T*> pd(std::size_t(count) + 4);
  if (how == Layout::L)
    for (int m = 0; m < count; ++m) ps[m] = s + std::ptrdiff_t(m) * so / es, pd[m] = d + std::ptrdiff_t(m) * dO / es;
  else
    for (int k = 0; k < 4; ++k) ps[k] = s + k, pd[k] = d + k;
  if constexpr (sizeof(T) == 4) {
    if (how == Layout::S) return vlkmInvert_ma_32f(s, so, row, es, buf, d, dO, row, es, 2, count);
    if (how == Layout::L) return vlkmInvert_ma_32f_L(ps.data(), 0, row, es, buf, pd.data(), 0, row, es, 2, count);
    return vlkmInvert_ma_32f_P(ps.data(), 0, so, buf, pd.data(), 0, dO, 2, count);
  } else {
    if (how == Layout::S) return vlkmInvert_ma_64f(s, so, row, es, buf, d, dO, row, es, 2, count);
    if (how == Layout::L) return vlkmInvert_ma_64f_L(ps.data(), 0, row, es, buf, pd.data(), 0, row, es, 2, count);
    return vlkmInvert_ma_64f_P(ps.data(), 0, so, buf, pd.data(), 0, dO, 2, count);
  }
}
TYPED_TEST(InvertTest, Order2BufferOverALaterMatrixKeepsTheOneByOneOrder) {
  using T = TypeParam;
  std::mt19937 g(53);
  this->threads(1);
  const int count = 21, es = int(sizeof(T));
  // Matrix m: source at 10 m (4 elements), the destination 5, 0 or 10
  // elements on; elements 4 and 9 of each object are gaps.
  const int per = 10, elems = (count + 1) * per;
  const int places[] = {-1,           3 * per + 1,  6 * per + 5,  9 * per + 3, 12 * per + 4,
                        15 * per + 9, 19 * per + 2, 20 * per + 0, 20 * per + 6};
  for (int dstAt : {5, 0, per})
    for (Layout how : {Layout::S, Layout::L, Layout::P})
      for (int place : places) {
        std::vector<T> init(std::size_t(elems) + 8);
        for (std::size_t k = 0; k < init.size(); ++k) init[k] = vt::uniform<T>(g, -1, 1);
        for (int m = 0; m <= count; ++m) init[std::size_t(m * per)] += T(3), init[std::size_t(m * per + 3)] += T(3);
        auto run = [&](std::vector<T>& mem, int from, int n) {
          T* base = mem.data();
          T* buf = place < 0 ? base + elems : base + place;
          return invert2(base + from * per, per * es, buf, base + from * per + dstAt, per * es, n, how);
        };
        std::vector<T> want = init, mem = init;
        VlkStatusCode wantSt = vlkStatusOk;
        for (int m = 0; m < count && wantSt == vlkStatusOk; ++m) wantSt = run(want, m, 1);
        const std::string what = "destination at " + std::to_string(dstAt) + ", layout " +
                                 std::to_string(int(how)) + ", buffer at " + std::to_string(place);
        EXPECT_EQ(run(mem, 0, count), wantSt) << what;
        for (std::size_t k = 0; k < mem.size(); ++k)
          if (!vt::sameBits(mem[k], want[k])) {
            ADD_FAILURE() << what << ": element " << k << ": " << mem[k] << " want " << want[k];
            break;
          }
      }
}
}  // namespace
