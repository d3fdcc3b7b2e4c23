// QRBackSubst: solutions of A x = b from a QR factor as QRDecomp writes it, for
// one right-hand side (mv), many right-hand sides against one factor (mva) and
// factor/right-hand-side pairs (mava). The reflectors are applied to b
// (c = Q^T b) and R x = c(0..width-1) is solved; with height > width, x is the
// least-squares solution and c(width..height-1) the residual in the rotated
// basis. The general path works in the scratch (pBuffer on the serial road, a
// thread's slice on the parallel road, which leaves pBuffer untouched); square
// orders 3 to 6 work in registers and use no scratch. Nothing is tested after
// the argument checks: every call that passes them returns vlkStatusOk.
#include <cstdint>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "solvers/qr_kernels.h"
#include "vlkm.h"

namespace vlkm {
namespace {

// Both limits are compared with the work measures of mvaParallel and mavaParallel, so they count
// element steps, not vectors or bytes. With one 6 by 6 factor the measure is 36 + 12 * count: 2796
// at count 230 and 2808 at 231, which is where it passes this limit. The single-vector entries
// never consult either constant.
constexpr std::int64_t kStdThreshold = 2800;  // standard layout
// Lower than the standard limit, so batches reached through pointers get to the parallel road
// sooner. For 4 by 4 pairs at count 100 the measure is (16 + 4 + 4) * 100 = 2400, which is above
// this limit but below kStdThreshold.
constexpr std::int64_t kPtrThreshold = 1800;  // pointer-per-object and pointer-per-element

// One factor for every vector: only the vectors are advanced to a chunk.
template <class F, class B, class X>
VlkStatusCode mvaChunks(const F& a, void* pBuffer, const B& b, const X& x, idx w, idx h, idx count) {
  using T = typename F::value_type;
  // Handles vectors s to s + len - 1 of the batch. The factor a is passed without at(s) because
  // every chunk reads the same one; shifting it would pair later chunks with foreign memory. The
  // scratch comes in as buf, not as pBuffer, so that chunks running at the same time do not write
  // over each other's rotated vector.
  auto run = [&](idx s, idx len, void* buf) { return qr::solveRun<false>(a, buf, b.at(s), x.at(s), w, h, len); };
  // The scratch size is one vector of height elements, in bytes, however many vectors a chunk
  // holds: height 8 takes 32 bytes for float and 64 for double. It follows height and not width
  // because the whole of c = Q^T b is formed before the triangular solve. Below, the type B alone
  // picks the look-ahead variant, at compile time; the extents given there are height for b and
  // width for x, and the shared factor is not listed.
  const Frame f{false, std::size_t(h) * sizeof(T), pBuffer};
  if constexpr (scattered<B>)
    return runChunksAhead(count, f, Ahead(count, aheadOf(b, h, 1), aheadOf(x, w, 1)), run);
  else
    return runChunks(count, f, run);
}
// Pairs: factors, right-hand sides and solutions advanced together.
template <class F, class B, class X>
VlkStatusCode mavaChunks(const F& a, void* pBuffer, const B& b, const X& x, idx w, idx h, idx count) {
  using T = typename F::value_type;
  // All three accessors move by the same s, which keeps factor k with right-hand side k and
  // solution k. A chunk with s = 4 and len = 3 solves pairs 4, 5 and 6. The true argument tells
  // solveRun that the factor changes from one vector to the next.
  auto run = [&](idx s, idx len, void* buf) { return qr::solveRun<true>(a.at(s), buf, b.at(s), x.at(s), w, h, len); };
  // The same scratch of one height-long vector as in mvaChunks, since a factor is only read and
  // needs no room of its own. The look-ahead choice depends on the factor's accessor type here,
  // and the factor joins the list with its height by width extent, because each pair brings new
  // factor memory.
  const Frame f{false, std::size_t(h) * sizeof(T), pBuffer};
  if constexpr (scattered<F>)
    return runChunksAhead(count, f, Ahead(count, aheadOf(a, h, w), aheadOf(b, h, 1), aheadOf(x, w, 1)), run);
  else
    return runChunks(count, f, run);
}

}  // namespace

// ---- kernels: one vector ---------------------------------------------------------
template <class T>
VlkStatusCode ownQRBackSubst_mv_Contig(const T* pSrc1, int src1RowS, T* pBuffer, const T* pSrc2, T* pDst, int width,
                                       int height) {
  // A single vector is a run of length 1 through the same solver as the batches, so a change in
  // solveRun reaches all three families. With width 2 and height 4, four elements are read from
  // pSrc2 and two are written to pDst.
  return qr::solveRun<false>(mat1<true>(pSrc1, src1RowS), pBuffer, vec1<true>(pSrc2), vec1<true>(pDst), width, height,
                             1);
}
// Taken when at least one of the three element strides is not packed. The factor, the right-hand
// side and the solution each keep their own stride, so a packed factor may be combined with a
// spread-out vector.
template <class T>
VlkStatusCode ownQRBackSubst_mv_Strided(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer, const T* pSrc2,
                                        int src2ElS, T* pDst, int dstElS, int width, int height) {
  return qr::solveRun<false>(mat1(pSrc1, src1RowS, src1ElS), pBuffer, vec1(pSrc2, src2ElS), vec1(pDst, dstElS), width,
                             height, 1);
}
template <class T>
VlkStatusCode ownQRBackSubst_mv_P(const T* const* ppSrc1, int src1Off, T* pBuffer, const T* const* ppSrc2, int src2Off,
                                  T* const* ppDst, int dstOff, int width, int height) {
  // Pointer-per-element data has neither row nor element stride. The accessor of the factor gets
  // width instead, which is what separates one row from the next in a flat table of pointers; the
  // vectors need only their offset.
  return qr::solveRun<false>(mat1P(ppSrc1, src1Off, width), pBuffer, vec1P(ppSrc2, src2Off), vec1P(ppDst, dstOff),
                             width, height, 1);
}

// ---- kernels: many vectors, one factor ---------------------------------------------
template <class T>
VlkStatusCode ownQRBackSubst_mva_Contig(const T* pSrc1, int src1RowS, T* pBuffer, const T* pSrc2, int src2ObjS,
                                        T* pDst, int dstObjS, int width, int height, int count) {
  // The false argument keeps one factor for all count vectors, while vecS steps from vector to
  // vector by the object strides. Only the element strides are dropped here: rows and vectors may
  // still have gaps between them.
  return qr::solveRun<false>(mat1<true>(pSrc1, src1RowS), pBuffer, vecS<true>(pSrc2, src2ObjS),
                             vecS<true>(pDst, dstObjS), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mva_Strided(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer, const T* pSrc2,
                                         int src2ObjS, int src2ElS, T* pDst, int dstObjS, int dstElS, int width,
                                         int height, int count) {
  // Object stride and element stride are independent, so the vectors may also be interleaved, with
  // a small step between objects and a larger one between elements.
  return qr::solveRun<false>(mat1(pSrc1, src1RowS, src1ElS), pBuffer, vecS(pSrc2, src2ObjS, src2ElS),
                             vecS(pDst, dstObjS, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mva_L_Contig(const T* pSrc1, int src1RowS, T* pBuffer, const T* const* ppSrc2,
                                          int src2Off, T* const* ppDst, int dstOff, int width, int height, int count) {
  // The factor is still one plain matrix, hence mat1 as in the strided kernels; only the vectors
  // are reached through a table with one pointer each. The offset applies to every vector of its
  // table, so there is one for the sources and one for the destinations.
  return qr::solveRun<false>(mat1<true>(pSrc1, src1RowS), pBuffer, vecL<true>(ppSrc2, src2Off),
                             vecL<true>(ppDst, dstOff), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mva_L_Strided(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer,
                                           const T* const* ppSrc2, int src2Off, int src2ElS, T* const* ppDst,
                                           int dstOff, int dstElS, int width, int height, int count) {
  // The element strides are shared by all vectors of a table; a batch whose vectors differ in
  // stride cannot be expressed in a single call.
  return qr::solveRun<false>(mat1(pSrc1, src1RowS, src1ElS), pBuffer, vecL(ppSrc2, src2Off, src2ElS),
                             vecL(ppDst, dstOff, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mva_P(const T* const* ppSrc1, int src1Off, T* pBuffer, const T* const* ppSrc2,
                                   int src2Off, int src2ObjS, T* const* ppDst, int dstOff, int dstObjS, int width,
                                   int height, int count) {
  // The vectors use one table of element pointers for the whole batch: the object stride is the
  // step to the next vector's data, and the table itself is not changed between vectors. The
  // single factor has no object stride, which is why mat1P takes only the offset and width.
  return qr::solveRun<false>(mat1P(ppSrc1, src1Off, width), pBuffer, vecP(ppSrc2, src2Off, src2ObjS),
                             vecP(ppDst, dstOff, dstObjS), width, height, count);
}

// ---- kernels: pairs of factor and vector ---------------------------------------------
template <class T>
VlkStatusCode ownQRBackSubst_mava_Contig(const T* pSrc1, int src1ObjS, int src1RowS, T* pBuffer, const T* pSrc2,
                                         int src2ObjS, T* pDst, int dstObjS, int width, int height, int count) {
  // With true, solveRun takes a new factor for each vector, so the factor's accessor must be one
  // that can step between objects: matS here, where the one-factor kernels use mat1. Combining
  // true with mat1, or false with matS, would break the pairing.
  return qr::solveRun<true>(matS<true>(pSrc1, src1ObjS, src1RowS), pBuffer, vecS<true>(pSrc2, src2ObjS),
                            vecS<true>(pDst, dstObjS), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mava_Strided(const T* pSrc1, int src1ObjS, int src1RowS, int src1ElS, T* pBuffer,
                                          const T* pSrc2, int src2ObjS, int src2ElS, T* pDst, int dstObjS, int dstElS,
                                          int width, int height, int count) {
  // The factor carries three strides, for object, row and element, and each vector carries two.
  // They are all ints in a row, so an exchanged pair still compiles and reads the wrong elements.
  return qr::solveRun<true>(matS(pSrc1, src1ObjS, src1RowS, src1ElS), pBuffer, vecS(pSrc2, src2ObjS, src2ElS),
                            vecS(pDst, dstObjS, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mava_L_Contig(const T* const* ppSrc1, int src1Off, int src1RowS, T* pBuffer,
                                           const T* const* ppSrc2, int src2Off, T* const* ppDst, int dstOff, int width,
                                           int height, int count) {
  // One table entry per factor and one per vector, matched by position. The row stride is common
  // to all factors, and the element strides are absent because this kernel is reached only after
  // the packing test.
  return qr::solveRun<true>(matL<true>(ppSrc1, src1Off, src1RowS), pBuffer, vecL<true>(ppSrc2, src2Off),
                            vecL<true>(ppDst, dstOff), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mava_L_Strided(const T* const* ppSrc1, int src1Off, int src1RowS, int src1ElS,
                                            T* pBuffer, const T* const* ppSrc2, int src2Off, int src2ElS,
                                            T* const* ppDst, int dstOff, int dstElS, int width, int height,
                                            int count) {
  return qr::solveRun<true>(matL(ppSrc1, src1Off, src1RowS, src1ElS), pBuffer, vecL(ppSrc2, src2Off, src2ElS),
                            vecL(ppDst, dstOff, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownQRBackSubst_mava_P(const T* const* ppSrc1, int src1Off, int src1ObjS, T* pBuffer,
                                    const T* const* ppSrc2, int src2Off, int src2ObjS, T* const* ppDst, int dstOff,
                                    int dstObjS, int width, int height, int count) {
  // Three object strides step through the batch here, one per operand, and width again stands in
  // for the row stride that this layout lacks.
  return qr::solveRun<true>(matP(ppSrc1, src1Off, src1ObjS, width), pBuffer, vecP(ppSrc2, src2Off, src2ObjS),
                            vecP(ppDst, dstOff, dstObjS), width, height, count);
}

// ---- parallel wrappers -----------------------------------------------------------
template <class T>
VlkStatusCode ownOMP_vlkmQRBackSubst_mva(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer, const T* pSrc2,
                                         int src2ObjS, int src2ElS, T* pDst, int dstObjS, int dstElS, int width,
                                         int height, int count) {
  // The entry points choose the parallel road before they look at packing, so the choice between
  // packed and strided access has to be made again here. It cannot be a run-time flag of one call,
  // since the two accessors are different types and give separate instantiations of mvaChunks.
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return mvaChunks(mat1<true>(pSrc1, src1RowS), pBuffer, vecS<true>(pSrc2, src2ObjS), vecS<true>(pDst, dstObjS),
                     width, height, count);
  // Reached as soon as one operand is not packed. The packed form discards all three element
  // strides together, so it is of no use when only one or two of them fit.
  return mvaChunks(mat1(pSrc1, src1RowS, src1ElS), pBuffer, vecS(pSrc2, src2ObjS, src2ElS),
                   vecS(pDst, dstObjS, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmQRBackSubst_mva_L(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer,
                                           const T* const* ppSrc2, int src2Off, int src2ElS, T* const* ppDst,
                                           int dstOff, int dstElS, int width, int height, int count) {
  // The test covers the element strides only. Where the vectors themselves lie does not matter for
  // packing, because each is found through its own table entry.
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return mvaChunks(mat1<true>(pSrc1, src1RowS), pBuffer, vecL<true>(ppSrc2, src2Off), vecL<true>(ppDst, dstOff),
                     width, height, count);
  return mvaChunks(mat1(pSrc1, src1RowS, src1ElS), pBuffer, vecL(ppSrc2, src2Off, src2ElS),
                   vecL(ppDst, dstOff, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmQRBackSubst_mva_P(const T* const* ppSrc1, int src1Off, T* pBuffer, const T* const* ppSrc2,
                                           int src2Off, int src2ObjS, T* const* ppDst, int dstOff, int dstObjS,
                                           int width, int height, int count) {
  // No packing test: every element has its own pointer, so there is no element stride that could
  // be packed and a single instantiation is enough.
  return mvaChunks(mat1P(ppSrc1, src1Off, width), pBuffer, vecP(ppSrc2, src2Off, src2ObjS),
                   vecP(ppDst, dstOff, dstObjS), width, height, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmQRBackSubst_mava(const T* pSrc1, int src1ObjS, int src1RowS, int src1ElS, T* pBuffer,
                                          const T* pSrc2, int src2ObjS, int src2ElS, T* pDst, int dstObjS, int dstElS,
                                          int width, int height, int count) {
  // Same decision as in the one-factor wrapper, but passed on to mavaChunks, which moves the
  // factor together with the vectors. Calling mvaChunks from here would compile into a solver that
  // uses the first factor for the whole batch.
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return mavaChunks(matS<true>(pSrc1, src1ObjS, src1RowS), pBuffer, vecS<true>(pSrc2, src2ObjS),
                      vecS<true>(pDst, dstObjS), width, height, count);
  return mavaChunks(matS(pSrc1, src1ObjS, src1RowS, src1ElS), pBuffer, vecS(pSrc2, src2ObjS, src2ElS),
                    vecS(pDst, dstObjS, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmQRBackSubst_mava_L(const T* const* ppSrc1, int src1Off, int src1RowS, int src1ElS,
                                            T* pBuffer, const T* const* ppSrc2, int src2Off, int src2ElS,
                                            T* const* ppDst, int dstOff, int dstElS, int width, int height,
                                            int count) {
  // The row stride survives in both branches, as rows of a packed factor may still be padded.
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return mavaChunks(matL<true>(ppSrc1, src1Off, src1RowS), pBuffer, vecL<true>(ppSrc2, src2Off),
                      vecL<true>(ppDst, dstOff), width, height, count);
  return mavaChunks(matL(ppSrc1, src1Off, src1RowS, src1ElS), pBuffer, vecL(ppSrc2, src2Off, src2ElS),
                    vecL(ppDst, dstOff, dstElS), width, height, count);
}
template <class T>
VlkStatusCode ownOMP_vlkmQRBackSubst_mava_P(const T* const* ppSrc1, int src1Off, int src1ObjS, T* pBuffer,
                                            const T* const* ppSrc2, int src2Off, int src2ObjS, T* const* ppDst,
                                            int dstOff, int dstObjS, int width, int height, int count) {
  // The object strides of all three operands reach the accessors, which is what lets a chunk start
  // at any pair through at(s).
  return mavaChunks(matP(ppSrc1, src1Off, src1ObjS, width), pBuffer, vecP(ppSrc2, src2Off, src2ObjS),
                    vecP(ppDst, dstOff, dstObjS), width, height, count);
}

// Kernel and wrapper names by element type.
inline constexpr auto ownQRBackSubst_mv_32f_Contig = ownQRBackSubst_mv_Contig<float>;
// Each of these constants is a pointer to one instantiation, so naming it here also makes the
// compiler generate that kernel for the type. The entry points below do not go through them: they
// call the templates directly and let T be deduced. A new kernel therefore works without an entry
// here, but has no typed name.
inline constexpr auto ownQRBackSubst_mv_64f_Contig = ownQRBackSubst_mv_Contig<double>;
inline constexpr auto ownQRBackSubst_mv_32f_Strided = ownQRBackSubst_mv_Strided<float>;
inline constexpr auto ownQRBackSubst_mv_64f_Strided = ownQRBackSubst_mv_Strided<double>;
inline constexpr auto ownQRBackSubst_mv_32f_P = ownQRBackSubst_mv_P<float>;
inline constexpr auto ownQRBackSubst_mv_64f_P = ownQRBackSubst_mv_P<double>;
inline constexpr auto ownQRBackSubst_mva_32f_Contig = ownQRBackSubst_mva_Contig<float>;
inline constexpr auto ownQRBackSubst_mva_64f_Contig = ownQRBackSubst_mva_Contig<double>;
inline constexpr auto ownQRBackSubst_mva_32f_Strided = ownQRBackSubst_mva_Strided<float>;
inline constexpr auto ownQRBackSubst_mva_64f_Strided = ownQRBackSubst_mva_Strided<double>;
// In these names the element type stands before the layout letter, whereas the template has the
// layout directly after the operation: mva_32f_L_Contig is mva_L_Contig for float.
inline constexpr auto ownQRBackSubst_mva_32f_L_Contig = ownQRBackSubst_mva_L_Contig<float>;
inline constexpr auto ownQRBackSubst_mva_64f_L_Contig = ownQRBackSubst_mva_L_Contig<double>;
inline constexpr auto ownQRBackSubst_mva_32f_L_Strided = ownQRBackSubst_mva_L_Strided<float>;
inline constexpr auto ownQRBackSubst_mva_64f_L_Strided = ownQRBackSubst_mva_L_Strided<double>;
inline constexpr auto ownQRBackSubst_mva_32f_P = ownQRBackSubst_mva_P<float>;
inline constexpr auto ownQRBackSubst_mva_64f_P = ownQRBackSubst_mva_P<double>;
inline constexpr auto ownQRBackSubst_mava_32f_Contig = ownQRBackSubst_mava_Contig<float>;
inline constexpr auto ownQRBackSubst_mava_64f_Contig = ownQRBackSubst_mava_Contig<double>;
inline constexpr auto ownQRBackSubst_mava_32f_Strided = ownQRBackSubst_mava_Strided<float>;
inline constexpr auto ownQRBackSubst_mava_64f_Strided = ownQRBackSubst_mava_Strided<double>;
inline constexpr auto ownQRBackSubst_mava_32f_L_Contig = ownQRBackSubst_mava_L_Contig<float>;
inline constexpr auto ownQRBackSubst_mava_64f_L_Contig = ownQRBackSubst_mava_L_Contig<double>;
inline constexpr auto ownQRBackSubst_mava_32f_L_Strided = ownQRBackSubst_mava_L_Strided<float>;
inline constexpr auto ownQRBackSubst_mava_64f_L_Strided = ownQRBackSubst_mava_L_Strided<double>;
inline constexpr auto ownQRBackSubst_mava_32f_P = ownQRBackSubst_mava_P<float>;
inline constexpr auto ownQRBackSubst_mava_64f_P = ownQRBackSubst_mava_P<double>;
// The wrappers have one name per layout without a packed or strided suffix, as they make that
// choice inside.
inline constexpr auto ownOMP_vlkmQRBackSubst_mva_32f = ownOMP_vlkmQRBackSubst_mva<float>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mva_64f = ownOMP_vlkmQRBackSubst_mva<double>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mva_32f_L = ownOMP_vlkmQRBackSubst_mva_L<float>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mva_64f_L = ownOMP_vlkmQRBackSubst_mva_L<double>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mva_32f_P = ownOMP_vlkmQRBackSubst_mva_P<float>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mva_64f_P = ownOMP_vlkmQRBackSubst_mva_P<double>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mava_32f = ownOMP_vlkmQRBackSubst_mava<float>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mava_64f = ownOMP_vlkmQRBackSubst_mava<double>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mava_32f_L = ownOMP_vlkmQRBackSubst_mava_L<float>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mava_64f_L = ownOMP_vlkmQRBackSubst_mava_L<double>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mava_32f_P = ownOMP_vlkmQRBackSubst_mava_P<float>;
inline constexpr auto ownOMP_vlkmQRBackSubst_mava_64f_P = ownOMP_vlkmQRBackSubst_mava_P<double>;

// ---- entry points ------------------------------------------------------------------
// Checks: null pointers, count, sizes, strides, offsets, and last the size
// relation width <= height.
namespace {

// Work measures, exact or saturating: width*height + (width+height)*count for
// one factor, (width*height + width + height)*count for pairs.
bool mvaParallel(int w, int h, int count, std::int64_t threshold) {
  // Both products need their own work(): the conversion of the first does not reach into the
  // second parenthesis. With a plain int sum, w + h = 200 and count = 20000000 would give
  // 4000000000, beyond the int range. The factor's area is counted once because all vectors share
  // it, so for small counts it can dominate the measure.
  return goesParallel(work(w) * h + (work(w) + h) * count, threshold);
}
bool mavaParallel(int w, int h, int count, std::int64_t threshold) {
  // One conversion is enough here, since the sum starts with the converted product and the
  // multiplication by count continues in that type. The area is inside the parenthesis because
  // each pair has its own factor: 6 by 6 at count 200 gives 48 * 200 = 9600, against 36 + 12 * 200
  // = 2436 for one shared factor.
  return goesParallel((work(w) * h + w + h) * count, threshold);
}

// Entry for one vector in plain strided memory. There is no parallel branch, so the caller's
// pBuffer is always the scratch; it needs height elements, the same amount the chunk helpers
// reserve for this solver. Its size cannot be checked from the arguments.
template <class T>
VlkStatusCode mvS(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer, const T* pSrc2, int src2ElS, T* pDst,
                  int dstElS, int w, int h) {
  // The branch is taken on any nonzero status, and that status goes back before data is touched.
  // pBuffer has to be non-null even for square orders 3 to 6, where the solver does not use it.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst, pBuffer)
                             .size(w, h)
                             .stride(src1RowS, src1ElS, src2ElS, dstElS)
                             .relation(w <= h))
    return st;
  // This test guards the packed kernel, which has no parameters for element strides and would
  // silently read neighbouring elements if called with other ones.
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return ownQRBackSubst_mv_Contig(pSrc1, src1RowS, pBuffer, pSrc2, pDst, w, h);
  return ownQRBackSubst_mv_Strided(pSrc1, src1RowS, src1ElS, pBuffer, pSrc2, src2ElS, pDst, dstElS, w, h);
}
template <class T>
VlkStatusCode mvP(const T* const* ppSrc1, int src1Off, T* pBuffer, const T* const* ppSrc2, int src2Off,
                  T* const* ppDst, int dstOff, int w, int h) {
  // null() is given the pointer tables without any length, so it cannot walk through their
  // entries; valid entries are a precondition on the caller. Offsets are checked in place of
  // strides, since this layout has none for a single factor and vector.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst, pBuffer)
                             .size(w, h)
                             .offset(src1Off, src2Off, dstOff)
                             .relation(w <= h))
    return st;
  return ownQRBackSubst_mv_P(ppSrc1, src1Off, pBuffer, ppSrc2, src2Off, ppDst, dstOff, w, h);
}
template <class T>
VlkStatusCode mvaS(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer, const T* pSrc2, int src2ObjS, int src2ElS,
                   T* pDst, int dstObjS, int dstElS, int w, int h, int count) {
  // Row, element and object strides go through one check, and the size relation stays last: width
  // 5 with height 3 is turned down only after everything else has passed.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst, pBuffer)
                             .count(count)
                             .size(w, h)
                             .stride(src1RowS, src1ElS, src2ObjS, src2ElS, dstObjS, dstElS)
                             .relation(w <= h))
    return st;
  // This has to come before the packing test. In the other order a large packed batch would return
  // from the serial kernel and never reach the wrapper, which sorts out packing for itself.
  // pBuffer is handed on as well, because the chunk helpers include it in their Frame.
  if (mvaParallel(w, h, count, kStdThreshold))
    return ownOMP_vlkmQRBackSubst_mva(pSrc1, src1RowS, src1ElS, pBuffer, pSrc2, src2ObjS, src2ElS, pDst, dstObjS,
                                      dstElS, w, h, count);
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return ownQRBackSubst_mva_Contig(pSrc1, src1RowS, pBuffer, pSrc2, src2ObjS, pDst, dstObjS, w, h, count);
  return ownQRBackSubst_mva_Strided(pSrc1, src1RowS, src1ElS, pBuffer, pSrc2, src2ObjS, src2ElS, pDst, dstObjS,
                                    dstElS, w, h, count);
}
template <class T>
VlkStatusCode mvaL(const T* pSrc1, int src1RowS, int src1ElS, T* pBuffer, const T* const* ppSrc2, int src2Off,
                   int src2ElS, T* const* ppDst, int dstOff, int dstElS, int w, int h, int count) {
  // A mixed layout needs both kinds of check: strides for the plain factor and for the elements
  // within a vector, offsets for the two vector tables. The factor has no offset and the vectors
  // have no object stride.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, ppSrc2, ppDst, pBuffer)
                             .count(count)
                             .size(w, h)
                             .stride(src1RowS, src1ElS, src2ElS, dstElS)
                             .offset(src2Off, dstOff)
                             .relation(w <= h))
    return st;
  // The pointer limit applies although the factor is a plain matrix, because the vectors are what
  // the batch runs over. At 6 by 6 the measure is exactly 1800 at count 147 and 1812 at 148.
  if (mvaParallel(w, h, count, kPtrThreshold))
    return ownOMP_vlkmQRBackSubst_mva_L(pSrc1, src1RowS, src1ElS, pBuffer, ppSrc2, src2Off, src2ElS, ppDst, dstOff,
                                        dstElS, w, h, count);
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return ownQRBackSubst_mva_L_Contig(pSrc1, src1RowS, pBuffer, ppSrc2, src2Off, ppDst, dstOff, w, h, count);
  return ownQRBackSubst_mva_L_Strided(pSrc1, src1RowS, src1ElS, pBuffer, ppSrc2, src2Off, src2ElS, ppDst, dstOff,
                                      dstElS, w, h, count);
}
template <class T>
VlkStatusCode mvaP(const T* const* ppSrc1, int src1Off, T* pBuffer, const T* const* ppSrc2, int src2Off, int src2ObjS,
                   T* const* ppDst, int dstOff, int dstObjS, int w, int h, int count) {
  // Only the object strides remain to be checked as strides; the factor contributes just its
  // offset, being a single object.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst, pBuffer)
                             .count(count)
                             .size(w, h)
                             .stride(src2ObjS, dstObjS)
                             .offset(src1Off, src2Off, dstOff)
                             .relation(w <= h))
    return st;
  // After this test one serial kernel is left, as the pointer-per-element layout has no packed
  // variant to choose.
  if (mvaParallel(w, h, count, kPtrThreshold))
    return ownOMP_vlkmQRBackSubst_mva_P(ppSrc1, src1Off, pBuffer, ppSrc2, src2Off, src2ObjS, ppDst, dstOff, dstObjS,
                                        w, h, count);
  return ownQRBackSubst_mva_P(ppSrc1, src1Off, pBuffer, ppSrc2, src2Off, src2ObjS, ppDst, dstOff, dstObjS, w, h,
                              count);
}
template <class T>
VlkStatusCode mavaS(const T* pSrc1, int src1ObjS, int src1RowS, int src1ElS, T* pBuffer, const T* pSrc2, int src2ObjS,
                    int src2ElS, T* pDst, int dstObjS, int dstElS, int w, int h, int count) {
  // The factor's object stride joins the check here; it is the one argument that the one-factor
  // entry does not have.
  if (VlkStatusCode st = Check<T>()
                             .null(pSrc1, pSrc2, pDst, pBuffer)
                             .count(count)
                             .size(w, h)
                             .stride(src1ObjS, src1RowS, src1ElS, src2ObjS, src2ElS, dstObjS, dstElS)
                             .relation(w <= h))
    return st;
  // Pairs must use mavaParallel. The one-factor measure would count the area of a single factor
  // and keep batches serial that are well worth splitting: at 6 by 6, pairs pass 2800 at count 59,
  // while the shared-factor measure needs 231.
  if (mavaParallel(w, h, count, kStdThreshold))
    return ownOMP_vlkmQRBackSubst_mava(pSrc1, src1ObjS, src1RowS, src1ElS, pBuffer, pSrc2, src2ObjS, src2ElS, pDst,
                                       dstObjS, dstElS, w, h, count);
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return ownQRBackSubst_mava_Contig(pSrc1, src1ObjS, src1RowS, pBuffer, pSrc2, src2ObjS, pDst, dstObjS, w, h,
                                      count);
  return ownQRBackSubst_mava_Strided(pSrc1, src1ObjS, src1RowS, src1ElS, pBuffer, pSrc2, src2ObjS, src2ElS, pDst,
                                     dstObjS, dstElS, w, h, count);
}
template <class T>
VlkStatusCode mavaL(const T* const* ppSrc1, int src1Off, int src1RowS, int src1ElS, T* pBuffer, const T* const* ppSrc2,
                    int src2Off, int src2ElS, T* const* ppDst, int dstOff, int dstElS, int w, int h, int count) {
  // All three operands come through tables, so there are three offsets and no object stride. The
  // row stride is still checked, as it describes the inside of every factor.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst, pBuffer)
                             .count(count)
                             .size(w, h)
                             .stride(src1RowS, src1ElS, src2ElS, dstElS)
                             .offset(src1Off, src2Off, dstOff)
                             .relation(w <= h))
    return st;
  if (mavaParallel(w, h, count, kPtrThreshold))
    return ownOMP_vlkmQRBackSubst_mava_L(ppSrc1, src1Off, src1RowS, src1ElS, pBuffer, ppSrc2, src2Off, src2ElS, ppDst,
                                         dstOff, dstElS, w, h, count);
  // Serial road only: a batch above the limit has already returned through the wrapper.
  if (contiguous<T>(src1ElS, src2ElS, dstElS))
    return ownQRBackSubst_mava_L_Contig(ppSrc1, src1Off, src1RowS, pBuffer, ppSrc2, src2Off, ppDst, dstOff, w, h,
                                        count);
  return ownQRBackSubst_mava_L_Strided(ppSrc1, src1Off, src1RowS, src1ElS, pBuffer, ppSrc2, src2Off, src2ElS, ppDst,
                                       dstOff, dstElS, w, h, count);
}
template <class T>
VlkStatusCode mavaP(const T* const* ppSrc1, int src1Off, int src1ObjS, T* pBuffer, const T* const* ppSrc2, int src2Off,
                    int src2ObjS, T* const* ppDst, int dstOff, int dstObjS, int w, int h, int count) {
  // Each operand has both an offset and an object stride here, and neither row nor element strides
  // exist.
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc1, ppSrc2, ppDst, pBuffer)
                             .count(count)
                             .size(w, h)
                             .stride(src1ObjS, src2ObjS, dstObjS)
                             .offset(src1Off, src2Off, dstOff)
                             .relation(w <= h))
    return st;
  if (mavaParallel(w, h, count, kPtrThreshold))
    return ownOMP_vlkmQRBackSubst_mava_P(ppSrc1, src1Off, src1ObjS, pBuffer, ppSrc2, src2Off, src2ObjS, ppDst, dstOff,
                                         dstObjS, w, h, count);
  // Argument order matters more than usual: offset and object stride are adjacent ints for every
  // operand, in that order, and the compiler cannot notice an exchange.
  return ownQRBackSubst_mava_P(ppSrc1, src1Off, src1ObjS, pBuffer, ppSrc2, src2Off, src2ObjS, ppDst, dstOff, dstObjS,
                               w, h, count);
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// Functions with C linkage can be neither templates nor overloads, so each element type and layout
// has its own exported name. T is deduced from the pointer arguments, which must all agree: a
// float body with one double pointer does not compile. mvS sits in an unnamed namespace inside
// vlkm and is visible here through the using directive above.
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, float* pBuffer, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int width, int height) { return mvS(pSrc1, src1RowStride, src1ElemStride, pBuffer, pSrc2, src2ElemStride, pDst, dstElemStride, width, height); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, double* pBuffer, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int width, int height) { return mvS(pSrc1, src1RowStride, src1ElemStride, pBuffer, pSrc2, src2ElemStride, pDst, dstElemStride, width, height); }
// The double const in the source types protects both the table and the elements. For ppDst only
// the table is const, since the solution is written through its pointers.
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_32f_P(const float* const* ppSrc1, int src1PtrOffset, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, float* const* ppDst, int dstPtrOffset, int width, int height) { return mvP(ppSrc1, src1PtrOffset, pBuffer, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_64f_P(const double* const* ppSrc1, int src1PtrOffset, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, double* const* ppDst, int dstPtrOffset, int width, int height) { return mvP(ppSrc1, src1PtrOffset, pBuffer, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, width, height); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, float* pBuffer, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int width, int height, int count) { return mvaS(pSrc1, src1RowStride, src1ElemStride, pBuffer, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, double* pBuffer, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int width, int height, int count) { return mvaS(pSrc1, src1RowStride, src1ElemStride, pBuffer, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, width, height, count); }
// The position after ppSrc2 holds a pointer offset here, whereas in the plain batch entry the same
// position holds the object stride. Both are ints, so only the pointer type tells the two
// signatures apart.
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count) { return mvaL(pSrc1, src1RowStride, src1ElemStride, pBuffer, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count) { return mvaL(pSrc1, src1RowStride, src1ElemStride, pBuffer, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_32f_P(const float* const* ppSrc1, int src1PtrOffset, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mvaP(ppSrc1, src1PtrOffset, pBuffer, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_64f_P(const double* const* ppSrc1, int src1PtrOffset, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mvaP(ppSrc1, src1PtrOffset, pBuffer, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
// The long argument list is passed on in unchanged order, factor first, then scratch, right-hand
// side, solution and sizes. When adding a type, keep the order object, row, element for the factor
// and object, element for the vectors, as mavaS relies on it.
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, float* pBuffer, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int width, int height, int count) { return mavaS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pBuffer, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, double* pBuffer, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int width, int height, int count) { return mavaS(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pBuffer, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_32f_L(const float* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count) { return mavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pBuffer, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_64f_L(const double* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count) { return mavaL(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pBuffer, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride, width, height, count); }
// The second int for each operand is the object stride, not a row or element stride as in the
// pointer-per-object entries.
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_32f_P(const float* const* ppSrc1, int src1PtrOffset, int src1ObjStride, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mavaP(ppSrc1, src1PtrOffset, src1ObjStride, pBuffer, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_64f_P(const double* const* ppSrc1, int src1PtrOffset, int src1ObjStride, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return mavaP(ppSrc1, src1PtrOffset, src1ObjStride, pBuffer, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride, width, height, count); }
}
