// Determinants of one matrix or of every matrix of an array.
//
// Orders 3 to 6 use closed forms that apply no tolerance:
//   trailing-rows expansion (contiguous kernels): every minor of the bottom
//     rows built once, expanded along the top row of its block in ascending
//     column order; double intermediates, for float with a fixed set of minors
//     rounded to float (order 3 has one formula per type);
//   leading-rows expansion (strided and pointer-per-element kernels): minors of
//     the top rows, expanded along their last row in per-order term orders, in
//     the element type;
//   four-lane row expansion: aligned dense float 4x4 arrays, two at a time.
// Every other order goes through elimination with partial pivoting in the
// caller's work buffer; a pivot or last element below 2*n^3 * smallest normal
// gives zero (single matrix: +0 at once; arrays: the elimination stops and
// the result is (last * 0) * running product).
#include <smmintrin.h>

#include <cmath>
#include <cstring>
#include <type_traits>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "solvers/det_work.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// ---- elimination determinant --------------------------------------------------
enum class Exit { Single, Array };

template <Exit X, class A, class T>
void detElim(const A& a, idx m, idx n, void* buffer, const Plain<T>& dst, idx k0) {
  const Work<T> wb = work<T>(buffer, n);
  dst.st(k0, T(1));
  for (idx i = 0; i < n; ++i) {
    wb.setPerm(i, i);
    for (idx j = 0; j < n; ++j) wb.setW(i, j, a.ld(m, i, j));
  }
  int sign = 1;
  const T tol = tol2n3<T>(n);
  for (idx k = 0; k + 1 < n; ++k) {
    if (pivotToFront(wb, k, n)) sign = -sign;
    const idx p = wb.perm(k);
    const T pivot = wb.w(p, k);
    if (tol > std::fabs(pivot)) {
      if constexpr (X == Exit::Single) {
        dst.st(k0, T(0));
        return;
      } else {
        sign = 0;
        break;
      }
    }
    for (idx i = k + 1; i < n; ++i) {
      const idx r = wb.perm(i);
      const T f = wb.w(r, k) / pivot;
      for (idx j = k + 1; j < n; ++j) wb.setW(r, j, wb.w(r, j) - wb.w(p, j) * f);
    }
    dst.st(k0, pivot * dst.ld(k0));
  }
  const T last = wb.w(wb.perm(n - 1), n - 1);
  if (!(std::fabs(last) > tol)) dst.st(k0, T(0));
  else dst.st(k0, (last * T(sign)) * dst.ld(k0));
}

// ---- leading-rows expansion (element type) ---------------------------------------
// Term order of the expansion of L(C) (k = |C| columns, along row k - 1): the
// positions p of C in the order of accumulation.
enum class Lead { Strided, P };

template <Lead V>
void leadOrder(int n, int k, unsigned mask, const int* cols, int* ord) {
  auto asc = [&] { for (int p = 0; p < k; ++p) ord[p] = p; };
  auto desc = [&] { for (int p = 0; p < k; ++p) ord[p] = k - 1 - p; };
  const bool hasLast = (mask >> (n - 1)) & 1u;
  if (k == n) {
    static const int o3[] = {2, 1, 0}, o4s[] = {0, 1, 2, 3}, o4p[] = {3, 2, 0, 1}, o5[] = {0, 3, 1, 2, 4},
                     o6[] = {0, 4, 1, 2, 3, 5};
    const int* o = n == 3 ? o3 : n == 4 ? (V == Lead::P ? o4p : o4s) : n == 5 ? o5 : o6;
    for (int p = 0; p < k; ++p) ord[p] = o[p];
  } else if (n == 4) {
    desc();
  } else if (k == n - 1) {
    if (hasLast) {
      ord[0] = k - 1;  // column n - 1 is the last of C
      for (int p = 0; p + 1 < k; ++p) ord[p + 1] = p;
    } else {
      asc();
    }
  } else {
    if (hasLast) asc();
    else desc();
  }
  (void)cols;
}

template <Lead V, class A>
auto detLead(const A& a, idx m, int n) -> typename A::value_type {
  using T = typename A::value_type;
  T val[64];
  T e[6][6];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) e[i][j] = a.ld(m, i, j);
  const unsigned full = (1u << n) - 1;
  const MaskSets& sets = subsets(n);
  for (int k = 2; k <= n; ++k) {
    for (int x = 0; x < sets.count[k]; ++x) {
      const unsigned mask = sets.of[k][x];
      int cols[6], c = 0;
      for (int j = 0; j < n; ++j)
        if ((mask >> j) & 1u) cols[c++] = j;
      if (k == 2) {
        val[mask] = e[0][cols[0]] * e[1][cols[1]] - e[0][cols[1]] * e[1][cols[0]];
        continue;
      }
      int ord[6];
      leadOrder<V>(n, k, mask, cols, ord);
      T s = T(0);
      for (int q = 0; q < k; ++q) {
        const int p = ord[q];
        const T term = e[k - 1][cols[p]] * val[mask & ~(1u << cols[p])];
        const bool neg = ((k - 1 + p) & 1) != 0;
        if (q == 0) s = neg ? -term : term;
        else s = neg ? s - term : s + term;
      }
      val[mask] = s;
    }
  }
  return val[full];
}

// ---- trailing-rows expansion (double intermediates) -------------------------------
// Minors rounded to float in the float forms, by order and column set.
// Column sets as bit masks: bit c for column c.
constexpr bool roundedMinor(int n, int k, unsigned mask) {
  if (n == 4) return k == 2 && mask == 0x3u;                                 // {0,1}
  if (n == 5) {
    if (k == 2) return !(mask == 0x3u || mask == 0x5u || mask == 0x18u);    // {0,1} {0,2} {3,4}
    if (k == 3) return !(mask == 0x7u || mask == 0x19u);                    // {0,1,2} {0,3,4}
    return false;
  }
  if (n == 6) {
    if (k == 2) return mask != 0x30u;                                        // {4,5}
    if (k == 3) return !(mask == 0x7u || mask == 0xBu || mask == 0x31u);    // {0,1,2} {0,1,3} {0,4,5}
    if (k == 4) return !(mask == 0xFu || mask == 0x33u);                    // {0,1,2,3} {0,1,4,5}
    return false;
  }
  return false;
}

template <class T>
double detTrail(const char* base, idx row, int n) {
  double e[6][6];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) e[i][j] = double(load<T>(base + i * row + j * idx(sizeof(T))));
  if (n == 3) {
    if constexpr (sizeof(T) == 4)
      return (e[0][1] * (e[1][2] * e[2][0] - e[1][0] * e[2][2]) + e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0])) +
             e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]);
    else
      return (e[2][0] * (e[0][1] * e[1][2] - e[0][2] * e[1][1]) + e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1])) +
             e[1][0] * (e[0][2] * e[2][1] - e[0][1] * e[2][2]);
  }
  double val[64];
  const unsigned full = (1u << n) - 1;
  const MaskSets& sets = subsets(n);
  for (int k = 2; k <= n; ++k) {
    const int top = n - k;
    for (int x = 0; x < sets.count[k]; ++x) {
      const unsigned mask = sets.of[k][x];
      int cols[6], c = 0;
      for (int j = 0; j < n; ++j)
        if ((mask >> j) & 1u) cols[c++] = j;
      double s;
      if (k == 2) {
        s = e[n - 2][cols[0]] * e[n - 1][cols[1]] - e[n - 2][cols[1]] * e[n - 1][cols[0]];
      } else {
        s = e[top][cols[0]] * val[mask & ~(1u << cols[0])];
        for (int p = 1; p < k; ++p) {
          const double term = e[top][cols[p]] * val[mask & ~(1u << cols[p])];
          s = (p & 1) ? s - term : s + term;
        }
      }
      if constexpr (sizeof(T) == 4)
        if (k < n && roundedMinor(n, k, mask)) s = double(float(s));
      val[mask] = s;
    }
  }
  return val[full];
}

template <class T>
VlkStatusCode ownDet_m_Contig_NxN(const T* pSrc, int srcRowStride, T* pDst, int n) {
  store<T>(pDst, T(detTrail<T>(reinterpret_cast<const char*>(pSrc), srcRowStride, n)));
  return vlkStatusOk;
}

// ---- four-lane row expansion: two aligned dense float 4x4 matrices ----------------
inline __m128 S(__m128 x) { return _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 3, 0, 1)); }
inline __m128 H(__m128 x) { return _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 0, 3, 2)); }

inline __m128 rowOf(const char* p) {
  float v[4];
  std::memcpy(v, p, sizeof v);
  return _mm_loadu_ps(v);
}

inline float detLanes(__m128 R0, __m128 R1, __m128 R2, __m128 R3) {
  __m128 t = S(_mm_mul_ps(R2, H(R3)));
  __m128 M = _mm_sub_ps(_mm_mul_ps(H(R1), H(t)), _mm_mul_ps(H(R1), t));
  t = S(_mm_mul_ps(H(R1), R2));
  M = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(H(R3), t), M), _mm_mul_ps(H(R3), H(t)));
  t = S(_mm_mul_ps(R1, H(R3)));
  M = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(H(R2), t), M), _mm_mul_ps(H(R2), H(t)));
  float d[4];
  _mm_storeu_ps(d, _mm_mul_ps(R0, M));
  return (d[1] + d[3]) + (d[0] + d[2]);
}

// ---- array walks -------------------------------------------------------------------
// Closed form of orders 3..6 for one matrix of the accessor.
enum class Form { Trail, LeadStrided, LeadP, Trail32Lead3 };

template <Form F, class A, class T>
void detClosed(const A& a, idx m, int n, const Plain<T>& dst) {
  if constexpr (F == Form::LeadStrided) {
    dst.st(m, detLead<Lead::Strided>(a, m, n));
  } else if constexpr (F == Form::LeadP) {
    dst.st(m, detLead<Lead::P>(a, m, n));
  } else {
    if (F == Form::Trail32Lead3 && n == 3) {
      dst.st(m, detLead<Lead::Strided>(a, m, n));
      return;
    }
    dst.st(m, T(detTrail<T>(a.addr(m, 0, 0), a.row, n)));
  }
}

template <Form F, Exit X, class A, class T>
VlkStatusCode detRun(const A& a, int n, void* buffer, const Plain<T>& dst, idx count) {
  if (n < 3 || n > 6) {
    for (idx m = 0; m < count; ++m) detElim<X>(a, m, n, buffer, dst.at(m), 0);
    return vlkStatusOk;
  }
  idx m = 0;
  if constexpr (F == Form::Trail32Lead3 && std::is_same_v<A, MatS<float, true>>) {
    const bool pairs = n == 4 && ((reinterpret_cast<std::uintptr_t>(a.base) | std::uintptr_t(a.obj) |
                                   std::uintptr_t(a.row)) & 15u) == 0;
    if (pairs) {
      for (; m + 1 < count; m += 2) {
        const char* p = a.addr(m, 0, 0);
        const char* q = a.addr(m + 1, 0, 0);
        const float d0 = detLanes(rowOf(p), rowOf(p + a.row), rowOf(p + 2 * a.row), rowOf(p + 3 * a.row));
        const float d1 = detLanes(rowOf(q), rowOf(q + a.row), rowOf(q + 2 * a.row), rowOf(q + 3 * a.row));
        dst.st(m, d0);
        dst.st(m + 1, d1);
      }
    }
  }
  for (; m < count; ++m) detClosed<F>(a, m, n, dst);
  return vlkStatusOk;
}

constexpr std::int64_t kDetThreshold = 14400;

}  // namespace

// ---- closed forms of contiguous matrices --------------------------------------------
template <class T, int N>
VlkStatusCode ownDet_m_Contig_Fixed(const T* pSrc, int srcRowStride, T* pDst) {
  return ownDet_m_Contig_NxN(pSrc, srcRowStride, pDst, N);
}
inline constexpr auto ownDet_m_32f_Contig_3x3 = ownDet_m_Contig_Fixed<float, 3>;
inline constexpr auto ownDet_m_32f_Contig_4x4 = ownDet_m_Contig_Fixed<float, 4>;
inline constexpr auto ownDet_m_32f_Contig_5x5 = ownDet_m_Contig_Fixed<float, 5>;
inline constexpr auto ownDet_m_32f_Contig_6x6 = ownDet_m_Contig_Fixed<float, 6>;
inline constexpr auto ownDet_m_64f_Contig_3x3 = ownDet_m_Contig_Fixed<double, 3>;
inline constexpr auto ownDet_m_64f_Contig_4x4 = ownDet_m_Contig_Fixed<double, 4>;
inline constexpr auto ownDet_m_64f_Contig_5x5 = ownDet_m_Contig_Fixed<double, 5>;
inline constexpr auto ownDet_m_64f_Contig_6x6 = ownDet_m_Contig_Fixed<double, 6>;

// ---- serial kernels ------------------------------------------------------------------
template <class T>
VlkStatusCode ownDet_m_Contig(const T* pSrc, int rowS, int order, T* pBuffer, T* pDst) {
  return detRun<Form::Trail, Exit::Single>(mat1<true>(pSrc, rowS), order, pBuffer, plain(pDst), 1);
}
template <class T>
VlkStatusCode ownDet_m_Strided(const T* pSrc, int rowS, int elS, int order, T* pBuffer, T* pDst) {
  return detRun<Form::LeadStrided, Exit::Single>(mat1(pSrc, rowS, elS), order, pBuffer, plain(pDst), 1);
}
template <class T>
VlkStatusCode ownDet_m_P(const T** ppSrc, int off, int order, T* pBuffer, T* pDst) {
  return detRun<Form::LeadP, Exit::Single>(mat1P(ptrs(ppSrc), off, order), order, pBuffer, plain(pDst), 1);
}
template <class T>
VlkStatusCode ownDet_ma_Contig(const T* pSrc, int objS, int rowS, int order, T* pBuffer, T* pDst, int count) {
  constexpr Form F = sizeof(T) == 4 ? Form::Trail32Lead3 : Form::Trail;
  return detRun<F, Exit::Array>(matS<true>(pSrc, objS, rowS), order, pBuffer, plain(pDst), count);
}
template <class T>
VlkStatusCode ownDet_ma_Strided(const T* pSrc, int objS, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                int count) {
  return detRun<Form::LeadStrided, Exit::Array>(matS(pSrc, objS, rowS, elS), order, pBuffer, plain(pDst), count);
}
template <class T>
VlkStatusCode ownDet_ma_L_Contig(const T** ppSrc, int off, int rowS, int order, T* pBuffer, T* pDst, int count) {
  return detRun<Form::Trail, Exit::Array>(matL<true>(ptrs(ppSrc), off, rowS), order, pBuffer, plain(pDst), count);
}
template <class T>
VlkStatusCode ownDet_ma_L_Strided(const T** ppSrc, int off, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                  int count) {
  return detRun<Form::LeadStrided, Exit::Array>(matL(ptrs(ppSrc), off, rowS, elS), order, pBuffer, plain(pDst),
                                                count);
}
template <class T>
VlkStatusCode ownDet_ma_P(const T** ppSrc, int off, int objS, int order, T* pBuffer, T* pDst, int count) {
  return detRun<Form::LeadP, Exit::Array>(matP(ptrs(ppSrc), off, objS, order), order, pBuffer, plain(pDst), count);
}

// ---- parallel wrappers: chunks with a work buffer slice per thread -----------------
namespace {
template <Form F, class A, class T>
VlkStatusCode detChunks(const A& a, int order, T* pBuffer, T* pDst, int count) {
  const auto dst = plain(pDst);
  return runChunks(count, Frame{false, workBytes<T>(order), pBuffer}, [&](idx s, idx len, void* buf) {
    return detRun<F, Exit::Array>(a.at(s), order, buf, dst.at(s), len);
  });
}
}  // namespace

template <class T>
VlkStatusCode ownOMP_vlkmDet_ma(const T* pSrc, int objS, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                int count) {
  constexpr Form F = sizeof(T) == 4 ? Form::Trail32Lead3 : Form::Trail;
  if (contiguous<T>(elS)) return detChunks<F>(matS<true>(pSrc, objS, rowS), order, pBuffer, pDst, count);
  return detChunks<Form::LeadStrided>(matS(pSrc, objS, rowS, elS), order, pBuffer, pDst, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmDet_ma_L(const T** ppSrc, int off, int rowS, int elS, int order, T* pBuffer, T* pDst,
                                  int count) {
  if (contiguous<T>(elS))
    return detChunks<Form::Trail>(matL<true>(ptrs(ppSrc), off, rowS), order, pBuffer, pDst, count);
  return detChunks<Form::LeadStrided>(matL(ptrs(ppSrc), off, rowS, elS), order, pBuffer, pDst, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmDet_ma_P(const T** ppSrc, int off, int objS, int order, T* pBuffer, T* pDst, int count) {
  return detChunks<Form::LeadP>(matP(ptrs(ppSrc), off, objS, order), order, pBuffer, pDst, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownDet_m_32f_Contig = ownDet_m_Contig<float>;
inline constexpr auto ownDet_m_64f_Contig = ownDet_m_Contig<double>;
inline constexpr auto ownDet_m_32f_Strided = ownDet_m_Strided<float>;
inline constexpr auto ownDet_m_64f_Strided = ownDet_m_Strided<double>;
inline constexpr auto ownDet_m_32f_P = ownDet_m_P<float>;
inline constexpr auto ownDet_m_64f_P = ownDet_m_P<double>;
inline constexpr auto ownDet_ma_32f_Contig = ownDet_ma_Contig<float>;
inline constexpr auto ownDet_ma_64f_Contig = ownDet_ma_Contig<double>;
inline constexpr auto ownDet_ma_32f_Strided = ownDet_ma_Strided<float>;
inline constexpr auto ownDet_ma_64f_Strided = ownDet_ma_Strided<double>;
inline constexpr auto ownDet_ma_32f_L_Contig = ownDet_ma_L_Contig<float>;
inline constexpr auto ownDet_ma_64f_L_Contig = ownDet_ma_L_Contig<double>;
inline constexpr auto ownDet_ma_32f_L_Strided = ownDet_ma_L_Strided<float>;
inline constexpr auto ownDet_ma_64f_L_Strided = ownDet_ma_L_Strided<double>;
inline constexpr auto ownDet_ma_32f_P = ownDet_ma_P<float>;
inline constexpr auto ownDet_ma_64f_P = ownDet_ma_P<double>;
inline constexpr auto ownOMP_vlkmDet_ma_32f = ownOMP_vlkmDet_ma<float>;
inline constexpr auto ownOMP_vlkmDet_ma_64f = ownOMP_vlkmDet_ma<double>;
inline constexpr auto ownOMP_vlkmDet_ma_32f_L = ownOMP_vlkmDet_ma_L<float>;
inline constexpr auto ownOMP_vlkmDet_ma_64f_L = ownOMP_vlkmDet_ma_L<double>;
inline constexpr auto ownOMP_vlkmDet_ma_32f_P = ownOMP_vlkmDet_ma_P<float>;
inline constexpr auto ownOMP_vlkmDet_ma_64f_P = ownOMP_vlkmDet_ma_P<double>;

// ---- entry points ----------------------------------------------------------------------
namespace {
bool detParallel(int order, int count) { return goesParallel(work(order) * count, kDetThreshold); }

template <class T>
VlkStatusCode detM(const T* pSrc, int rowS, int elS, int order, T* pBuffer, T* pDst) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst, pBuffer).size(order).stride(rowS, elS)) return st;
  return contiguous<T>(elS) ? ownDet_m_Contig(pSrc, rowS, order, pBuffer, pDst)
                            : ownDet_m_Strided(pSrc, rowS, elS, order, pBuffer, pDst);
}
template <class T>
VlkStatusCode detMP(const T** ppSrc, int off, int order, T* pBuffer, T* pDst) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst, pBuffer).size(order).offset(off)) return st;
  return ownDet_m_P(ppSrc, off, order, pBuffer, pDst);
}
template <class T>
VlkStatusCode detMa(const T* pSrc, int objS, int rowS, int elS, int order, T* pBuffer, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst, pBuffer).count(count).size(order).stride(objS, rowS, elS))
    return st;
  if (detParallel(order, count)) return ownOMP_vlkmDet_ma(pSrc, objS, rowS, elS, order, pBuffer, pDst, count);
  return contiguous<T>(elS) ? ownDet_ma_Contig(pSrc, objS, rowS, order, pBuffer, pDst, count)
                            : ownDet_ma_Strided(pSrc, objS, rowS, elS, order, pBuffer, pDst, count);
}
template <class T>
VlkStatusCode detMaL(const T** ppSrc, int off, int rowS, int elS, int order, T* pBuffer, T* pDst, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pDst, pBuffer).count(count).size(order).stride(rowS, elS).offset(off))
    return st;
  if (detParallel(order, count)) return ownOMP_vlkmDet_ma_L(ppSrc, off, rowS, elS, order, pBuffer, pDst, count);
  return contiguous<T>(elS) ? ownDet_ma_L_Contig(ppSrc, off, rowS, order, pBuffer, pDst, count)
                            : ownDet_ma_L_Strided(ppSrc, off, rowS, elS, order, pBuffer, pDst, count);
}
template <class T>
VlkStatusCode detMaP(const T** ppSrc, int off, int objS, int order, T* pBuffer, T* pDst, int count) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, pDst, pBuffer).count(count).size(order).stride(objS).offset(off))
    return st;
  if (detParallel(order, count)) return ownOMP_vlkmDet_ma_P(ppSrc, off, objS, order, pBuffer, pDst, count);
  return ownDet_ma_P(ppSrc, off, objS, order, pBuffer, pDst, count);
}
}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmDet_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst) { return detM(pSrc, srcRowStride, srcElemStride, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst) { return detM(pSrc, srcRowStride, srcElemStride, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_m_32f_P(const float** ppSrc, int srcPtrOffset, int order, float* pBuffer, float* pDst) { return detMP(ppSrc, srcPtrOffset, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_m_64f_P(const double** ppSrc, int srcPtrOffset, int order, double* pBuffer, double* pDst) { return detMP(ppSrc, srcPtrOffset, order, pBuffer, pDst); }
VLKM_API VlkStatusCode vlkmDet_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst, int count) { return detMa(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst, int count) { return detMa(pSrc, srcObjStride, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst, int count) { return detMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst, int count) { return detMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int order, float* pBuffer, float* pDst, int count) { return detMaP(ppSrc, srcPtrOffset, srcObjStride, order, pBuffer, pDst, count); }
VLKM_API VlkStatusCode vlkmDet_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int order, double* pBuffer, double* pDst, int count) { return detMaP(ppSrc, srcPtrOffset, srcObjStride, order, pBuffer, pDst, count); }
}
