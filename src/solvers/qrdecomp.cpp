// QRDecomp: Householder factorisation of one matrix (m) or of each matrix of an
// array (ma) into the QR factor storage (see qr_kernels.h). The caller's
// scratch pBuffer (height elements) holds the reflector being applied; on the
// parallel road each thread uses a slice of its own and pBuffer is untouched.
// A matrix wider than high is a size mismatch; a column whose sum of squares
// is below the machine epsilon is reported as vlkStatusZeroDivisor.
#include <cstdint>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "solvers/qr_kernels.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// Compared by goesParallel with the measure from qrParallel, 2 * width * height * count. For 4 x 4
// matrices one matrix counts 32, so 87 matrices give 2784, just below this value, and 88 give
// 2816, just above it.
constexpr std::int64_t kStdThreshold = 2800;  // standard layout
// Lower than the standard-layout value, so pointer layouts reach it with fewer matrices: 60
// matrices of 4 x 4 measure 1920, above this threshold but below the 2800 of qrMa. Both qrMaL and
// qrMaP use it.
constexpr std::int64_t kPtrThreshold = 1800;  // pointer-per-object and pointer-per-element

// Parallel: chunks of the array with per-thread scratch, statuses merged.
template <class S, class D>
VlkStatusCode qrChunks(const S& src, const D& dst, void* pBuffer, idx w, idx h, idx count) {
  using T = typename D::value_type;
  // Moves both views to matrix s, so decomposeRun counts from 0 inside a chunk: s = 10 with len =
  // 5 handles matrices 10 to 14 as 0 to 4. Source and destination must move by the same s, or
  // factors land in the wrong matrix. The scratch is the buf handed in, not pBuffer, because two
  // chunks running at once must not share a reflector. The views are captured by reference, so the
  // lambda must not outlive this call.
  auto run = [&](idx s, idx len, void* buf) { return qr::decomposeRun(src.at(s), dst.at(s), buf, w, h, len); };
  // The scratch size is given in bytes, one column of height elements: height 4 in double asks for
  // 32 bytes. The height is widened to size_t before the multiplication.
  const Frame f{true, std::size_t(h) * sizeof(T), pBuffer};
  // Chosen at compile time from the source type alone, which suffices because the wrappers below
  // always pair a source and a destination of the same layout. The aheadOf calls are instantiated
  // just for scattered operands, and they take height before width, the reverse of decomposeRun.
  if constexpr (scattered<S>)  // (a serial run stops at its first failure)
    return runChunksAhead(count, f, Ahead(count, aheadOf(src, h, w), aheadOf(dst, h, w)), run);
  else
    return runChunks(count, f, run);
}

// Destination view of the pointer-per-element layout: the pointer table is read-only, the elements
// it leads to are writable. The view owns nothing, so the table must outlive it. obj is the step
// between matrices, and width goes into the view because this layout has no row stride.
template <class T>
MatP<T> matPd(T* const* pp, int off, int obj, int width) {
  return MatP<T>{pp, off, obj, width};
}
// Destination view with a pointer per matrix and dense elements. The element step is fixed at
// sizeof(T), 4 bytes for float and 8 for double, so it suits only callers whose element stride has
// passed the contiguous test.
template <class T>
MatL<T, true> matLdc(T* const* pp, int off, int row) {
  return MatL<T, true>{pp, off, row, {int(sizeof(T))}};
}
// The counterpart of matLdc for elements that are not dense: the false flag selects the view type
// that carries the caller's element step el at run time.
template <class T>
MatL<T, false> matLd(T* const* pp, int off, int row, int el) {
  return MatL<T, false>{pp, off, row, {el}};
}

}  // namespace

// ---- kernels ---------------------------------------------------------------------
template <class T>
VlkStatusCode ownQRDecomp_m_Contig(const T* pSrc, int srcRowS, T* pBuffer, T* pDst, int dstRowS, int width,
                                   int height) {
  // A single matrix is a run of length 1, so it shares decomposeRun with the arrays. No element
  // stride arrives here: the dense views assume it, and the caller must have tested both operands
  // with contiguous first, as qrM does.
  return qr::decomposeRun(mat1<true>(pSrc, srcRowS), mat1<true>(pDst, dstRowS), pBuffer, width, height, 1);
}
template <class T>
VlkStatusCode ownQRDecomp_m_Strided(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS,
                                    int dstElS, int width, int height) {
  // Both views carry their own run-time element step. The contiguous test takes the two strides
  // together, so source and destination are either both dense views or both strided ones, and a
  // mixed pair of view types does not arise.
  return qr::decomposeRun(mat1(pSrc, srcRowS, srcElS), mat1(pDst, dstRowS, dstElS), pBuffer, width, height, 1);
}
template <class T>
VlkStatusCode ownQRDecomp_m_P(const T* const* ppSrc, int srcOff, T* pBuffer, T* const* ppDst, int dstOff, int width,
                              int height) {
  // The object step is 0 because the run has length 1 and no second matrix is addressed. The same
  // width must go to both views and to decomposeRun, since the views are built with it.
  return qr::decomposeRun(mat1P(ppSrc, srcOff, width), matPd(ppDst, dstOff, 0, width), pBuffer, width, height, 1);
}
template <class T>
VlkStatusCode ownQRDecomp_ma_Contig(const T* pSrc, int srcObjS, int srcRowS, T* pBuffer, T* pDst, int dstObjS,
                                    int dstRowS, int width, int height, int count) {
  // The whole array goes through one decomposeRun call with one scratch of height elements, reused
  // from matrix to matrix. Two such calls running at the same time therefore need different
  // scratch buffers.
  return qr::decomposeRun(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS), pBuffer, width,
                          height, count);
}
template <class T>
VlkStatusCode ownQRDecomp_ma_Strided(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst,
                                     int dstObjS, int dstRowS, int dstElS, int width, int height, int count) {
  return qr::decomposeRun(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS), pBuffer, width,
                          height, count);
}
template <class T>
VlkStatusCode ownQRDecomp_ma_L_Contig(const T* const* ppSrc, int srcOff, int srcRowS, T* pBuffer, T* const* ppDst,
                                      int dstOff, int dstRowS, int width, int height, int count) {
  // There is no object stride in this layout: each matrix is found through its own pointer in the
  // table, with the offset applied, while the row stride holds for all matrices of the array.
  return qr::decomposeRun(matL<true>(ppSrc, srcOff, srcRowS), matLdc(ppDst, dstOff, dstRowS), pBuffer, width,
                          height, count);
}
template <class T>
VlkStatusCode ownQRDecomp_ma_L_Strided(const T* const* ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer,
                                       T* const* ppDst, int dstOff, int dstRowS, int dstElS, int width, int height,
                                       int count) {
  return qr::decomposeRun(matL(ppSrc, srcOff, srcRowS, srcElS), matLd(ppDst, dstOff, dstRowS, dstElS), pBuffer, width,
                          height, count);
}
template <class T>
VlkStatusCode ownQRDecomp_ma_P(const T* const* ppSrc, int srcOff, int srcObjS, T* pBuffer, T* const* ppDst,
                               int dstOff, int dstObjS, int width, int height, int count) {
  // Unlike the single-matrix kernel, this one passes real object steps, separate for source and
  // destination, so the two pointer tables may be spaced differently.
  return qr::decomposeRun(matP(ppSrc, srcOff, srcObjS, width), matPd(ppDst, dstOff, dstObjS, width), pBuffer, width,
                          height, count);
}

// ---- parallel wrappers -----------------------------------------------------------
template <class T>
VlkStatusCode ownOMP_vlkmQRDecomp_ma(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst,
                                     int dstObjS, int dstRowS, int dstElS, int width, int height, int count) {
  // The dense or strided choice is made again here because qrMa branches to this wrapper before it
  // looks at the element strides. Without it, dense data would take the strided views on the
  // parallel road.
  if (contiguous<T>(srcElS, dstElS))
    return qrChunks(matS<true>(pSrc, srcObjS, srcRowS), matS<true>(pDst, dstObjS, dstRowS), pBuffer, width, height,
                    count);
  return qrChunks(matS(pSrc, srcObjS, srcRowS, srcElS), matS(pDst, dstObjS, dstRowS, dstElS), pBuffer, width, height,
                  count);
}
template <class T>
VlkStatusCode ownOMP_vlkmQRDecomp_ma_L(const T* const* ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer,
                                       T* const* ppDst, int dstOff, int dstRowS, int dstElS, int width, int height,
                                       int count) {
  // Same choice as in the standard-layout wrapper, with the pointer-per-matrix views: matL for the
  // read-only source, matLdc or matLd for the writable destination.
  if (contiguous<T>(srcElS, dstElS))
    return qrChunks(matL<true>(ppSrc, srcOff, srcRowS), matLdc(ppDst, dstOff, dstRowS), pBuffer, width, height,
                    count);
  return qrChunks(matL(ppSrc, srcOff, srcRowS, srcElS), matLd(ppDst, dstOff, dstRowS, dstElS), pBuffer, width, height,
                  count);
}
template <class T>
VlkStatusCode ownOMP_vlkmQRDecomp_ma_P(const T* const* ppSrc, int srcOff, int srcObjS, T* pBuffer, T* const* ppDst,
                                       int dstOff, int dstObjS, int width, int height, int count) {
  // One call is enough, because this layout has no element stride and so no dense variant to pick.
  return qrChunks(matP(ppSrc, srcOff, srcObjS, width), matPd(ppDst, dstOff, dstObjS, width), pBuffer, width, height,
                  count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownQRDecomp_m_32f_Contig = ownQRDecomp_m_Contig<float>;
// A constant function pointer. Its initialiser needs the address of the specialisation, so the
// template is instantiated here even where no call names it.
inline constexpr auto ownQRDecomp_m_64f_Contig = ownQRDecomp_m_Contig<double>;
inline constexpr auto ownQRDecomp_m_32f_Strided = ownQRDecomp_m_Strided<float>;
inline constexpr auto ownQRDecomp_m_64f_Strided = ownQRDecomp_m_Strided<double>;
inline constexpr auto ownQRDecomp_m_32f_P = ownQRDecomp_m_P<float>;
inline constexpr auto ownQRDecomp_m_64f_P = ownQRDecomp_m_P<double>;
inline constexpr auto ownQRDecomp_ma_32f_Contig = ownQRDecomp_ma_Contig<float>;
inline constexpr auto ownQRDecomp_ma_64f_Contig = ownQRDecomp_ma_Contig<double>;
inline constexpr auto ownQRDecomp_ma_32f_Strided = ownQRDecomp_ma_Strided<float>;
inline constexpr auto ownQRDecomp_ma_64f_Strided = ownQRDecomp_ma_Strided<double>;
inline constexpr auto ownQRDecomp_ma_32f_L_Contig = ownQRDecomp_ma_L_Contig<float>;
inline constexpr auto ownQRDecomp_ma_64f_L_Contig = ownQRDecomp_ma_L_Contig<double>;
inline constexpr auto ownQRDecomp_ma_32f_L_Strided = ownQRDecomp_ma_L_Strided<float>;
inline constexpr auto ownQRDecomp_ma_64f_L_Strided = ownQRDecomp_ma_L_Strided<double>;
inline constexpr auto ownQRDecomp_ma_32f_P = ownQRDecomp_ma_P<float>;
inline constexpr auto ownQRDecomp_ma_64f_P = ownQRDecomp_ma_P<double>;
// The wrapper names carry no Contig or Strided suffix, since each standard or pointer-per-matrix
// wrapper picks between the two itself.
inline constexpr auto ownOMP_vlkmQRDecomp_ma_32f = ownOMP_vlkmQRDecomp_ma<float>;
inline constexpr auto ownOMP_vlkmQRDecomp_ma_64f = ownOMP_vlkmQRDecomp_ma<double>;
inline constexpr auto ownOMP_vlkmQRDecomp_ma_32f_L = ownOMP_vlkmQRDecomp_ma_L<float>;
inline constexpr auto ownOMP_vlkmQRDecomp_ma_64f_L = ownOMP_vlkmQRDecomp_ma_L<double>;
inline constexpr auto ownOMP_vlkmQRDecomp_ma_32f_P = ownOMP_vlkmQRDecomp_ma_P<float>;
inline constexpr auto ownOMP_vlkmQRDecomp_ma_64f_P = ownOMP_vlkmQRDecomp_ma_P<double>;

// ---- entry points ------------------------------------------------------------------
// Checks: null pointers, count, sizes, strides, offsets, and last the size
// relation width <= height.
namespace {

// Work measure of an array call, exact or saturating: 2 * width * height * count.
bool qrParallel(int width, int height, int count, std::int64_t threshold) {
  // The factor work(2) has to stand first: multiplication runs left to right, so each product is
  // formed in its type and not in int. With width and height 1000 and count 2000 the measure is
  // 4000000000, more than a 32-bit int can hold.
  return goesParallel(work(2) * width * height * count, threshold);
}

template <class T>
VlkStatusCode qrM(const T* pSrc, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstRowS, int dstElS, int width,
                  int height) {
  // A non-zero status ends the call before a kernel runs. The relation comes last, so width 3 with
  // height 2 is refused here and decomposeRun can rely on width <= height.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pDst, pBuffer)
                             .size(width, height)
                             .stride(srcRowS, srcElS, dstRowS, dstElS)
                             .relation(width <= height))
    return st;
  // One matrix has no array to split into chunks, so there is no parallel test; only the element
  // strides decide the kernel.
  if (contiguous<T>(srcElS, dstElS)) return ownQRDecomp_m_Contig(pSrc, srcRowS, pBuffer, pDst, dstRowS, width, height);
  return ownQRDecomp_m_Strided(pSrc, srcRowS, srcElS, pBuffer, pDst, dstRowS, dstElS, width, height);
}
template <class T>
VlkStatusCode qrMP(const T* const* ppSrc, int srcOff, T* pBuffer, T* const* ppDst, int dstOff, int width, int height) {
  // No strides exist in this layout, so the offsets into the pointed-to data are checked in their
  // place.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer)
                             .size(width, height)
                             .offset(srcOff, dstOff)
                             .relation(width <= height))
    return st;
  return ownQRDecomp_m_P(ppSrc, srcOff, pBuffer, ppDst, dstOff, width, height);
}
template <class T>
VlkStatusCode qrMa(const T* pSrc, int srcObjS, int srcRowS, int srcElS, T* pBuffer, T* pDst, int dstObjS, int dstRowS,
                   int dstElS, int width, int height, int count) {
  // Six strides are checked, three for each operand, as the array adds an object stride to those
  // of row and element. The checks must stay ahead of qrParallel, which multiplies the sizes and
  // count.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc, pDst, pBuffer)
                             .count(count)
                             .size(width, height)
                             .stride(srcObjS, srcRowS, srcElS, dstObjS, dstRowS, dstElS)
                             .relation(width <= height))
    return st;
  // The road is settled before the layout, and the wrapper receives all strides, element strides
  // included, because it still has to choose the views.
  if (qrParallel(width, height, count, kStdThreshold))
    return ownOMP_vlkmQRDecomp_ma(pSrc, srcObjS, srcRowS, srcElS, pBuffer, pDst, dstObjS, dstRowS, dstElS, width,
                                  height, count);
  // On the serial road the dense kernel is called without the element strides, which the test has
  // just shown to be implied by T.
  if (contiguous<T>(srcElS, dstElS))
    return ownQRDecomp_ma_Contig(pSrc, srcObjS, srcRowS, pBuffer, pDst, dstObjS, dstRowS, width, height, count);
  return ownQRDecomp_ma_Strided(pSrc, srcObjS, srcRowS, srcElS, pBuffer, pDst, dstObjS, dstRowS, dstElS, width, height,
                                count);
}
template <class T>
VlkStatusCode qrMaL(const T* const* ppSrc, int srcOff, int srcRowS, int srcElS, T* pBuffer, T* const* ppDst,
                    int dstOff, int dstRowS, int dstElS, int width, int height, int count) {
  // The object stride of qrMa gives way to the two offsets, as the matrices are reached through
  // the pointer tables.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer)
                             .count(count)
                             .size(width, height)
                             .stride(srcRowS, srcElS, dstRowS, dstElS)
                             .offset(srcOff, dstOff)
                             .relation(width <= height))
    return st;
  if (qrParallel(width, height, count, kPtrThreshold))
    return ownOMP_vlkmQRDecomp_ma_L(ppSrc, srcOff, srcRowS, srcElS, pBuffer, ppDst, dstOff, dstRowS, dstElS, width,
                                    height, count);
  if (contiguous<T>(srcElS, dstElS))
    return ownQRDecomp_ma_L_Contig(ppSrc, srcOff, srcRowS, pBuffer, ppDst, dstOff, dstRowS, width, height, count);
  return ownQRDecomp_ma_L_Strided(ppSrc, srcOff, srcRowS, srcElS, pBuffer, ppDst, dstOff, dstRowS, dstElS, width,
                                  height, count);
}
template <class T>
VlkStatusCode qrMaP(const T* const* ppSrc, int srcOff, int srcObjS, T* pBuffer, T* const* ppDst, int dstOff,
                    int dstObjS, int width, int height, int count) {
  // Only the object strides are left to check besides the offsets: rows and elements are reached
  // through the pointers.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppDst, pBuffer)
                             .count(count)
                             .size(width, height)
                             .stride(srcObjS, dstObjS)
                             .offset(srcOff, dstOff)
                             .relation(width <= height))
    return st;
  if (qrParallel(width, height, count, kPtrThreshold))
    return ownOMP_vlkmQRDecomp_ma_P(ppSrc, srcOff, srcObjS, pBuffer, ppDst, dstOff, dstObjS, width, height, count);
  // Serial road for arrays below the threshold; the caller's pBuffer goes straight to decomposeRun
  // as the reflector scratch.
  return ownQRDecomp_ma_P(ppSrc, srcOff, srcObjS, pBuffer, ppDst, dstOff, dstObjS, width, height, count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The exported functions have C linkage and so cannot be overloaded, hence one name for each
// element type and layout. Each only forwards: T is deduced from the pointer types, and the checks
// are done in the template it calls.
VLKM_API VlkStatusCode vlkmQRDecomp_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, int width, int height) { return qrM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmQRDecomp_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, int width, int height) { return qrM(pSrc, srcRowStride, srcElemStride, pBuffer, pDst, dstRowStride, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmQRDecomp_m_32f_P(const float* const* ppSrc, int srcPtrOffset, float* pBuffer, float* const* ppDst, int dstPtrOffset, int width, int height) { return qrMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmQRDecomp_m_64f_P(const double* const* ppSrc, int srcPtrOffset, double* pBuffer, double* const* ppDst, int dstPtrOffset, int width, int height) { return qrMP(ppSrc, srcPtrOffset, pBuffer, ppDst, dstPtrOffset, width, height); }
// The arguments pass in the same order as qrMa declares them. The strides, sizes and count are all
// plain int, so two swapped by mistake would still compile.
VLKM_API VlkStatusCode vlkmQRDecomp_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return qrMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRDecomp_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return qrMa(pSrc, srcObjStride, srcRowStride, srcElemStride, pBuffer, pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRDecomp_ma_32f_L(const float* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return qrMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRDecomp_ma_64f_L(const double* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return qrMaL(ppSrc, srcPtrOffset, srcRowStride, srcElemStride, pBuffer, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count); }
// This layout takes an offset and an object stride for each operand, in that order; the _L
// functions above take offset, row stride and element stride instead.
VLKM_API VlkStatusCode vlkmQRDecomp_ma_32f_P(const float* const* ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return qrMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRDecomp_ma_64f_P(const double* const* ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return qrMaP(ppSrc, srcPtrOffset, srcObjStride, pBuffer, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
}
