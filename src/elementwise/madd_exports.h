// Export bodies of the element-wise matrix Add and Sub, one macro per
// parameter list. Each forwards to the entry template of its shape (mamS,
// mamaS, mmaS, mmS, mamL, mamaL, mmaL, mamP, mamaP, mmaP, mmP of
// madd_forms.h) with the operation and whether each source is read
// transposed (T1, T2). Included by the table files only: it brings in the
// entry templates and their names.
#pragma once

#include "elementwise/madd_forms.h"

using namespace vlkm;
using namespace vlkm::madd;
using ew::Add;
using ew::Sub;

// Only pSrc1 and pDst take an object stride; mamS wraps pSrc2 as a single operand, so one matrix
// serves all objects. T appears only in the signature and the template deduces it from the
// pointers. The strides are all plain ints passed by position, so a swapped pair would still
// compile. Work is w * h * (2 * count + 1): for contiguous float at 10 x 10, count 14 gives 2900
// and stays below the 3000 threshold, while count 15 gives 3100 and reaches it.
#define MADD_S1(name, Op, T1, T2, T)                                                                                   \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,            \
                              const T* pSrc2, int src2RowStride, int src2ElemStride, T* pDst, int dstObjStride,    \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {             \
    return mamS<Op, T1, T2>(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2RowStride, src2ElemStride, \
                        pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count);                    \
  }
// Both sources step by their own object stride, so the work is 3 * w * h * count: 10 x 10 with
// count 10 gives exactly 3000, which already reaches the contiguous float threshold. mamaS puts
// sizes before strides for every T1 and T2, whereas mamS and mmaS switch to strides first when
// neither source is transposed.
#define MADD_S2(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,           \
                              const T* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, T* pDst,  \
                              int dstObjStride, int dstRowStride, int dstElemStride, int width, int height,       \
                              int count) {                                                                        \
    return mamaS<Op, T1, T2>(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2ObjStride,               \
                         src2RowStride, src2ElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, width,   \
                         height, count);                                                                          \
  }
// Mirror of MADD_S1 with the single matrix as first operand, hence no src1ObjStride. The operand
// order has to survive the forwarding because subtraction does not commute; exchanging the sources
// would negate the result. T1 here applies to the single matrix and T2 to the array.
#define MADD_SM(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T* pSrc2,              \
                              int src2ObjStride, int src2RowStride, int src2ElemStride, T* pDst, int dstObjStride, \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {            \
    return mmaS<Op, T1, T2>(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, \
                        pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count);                   \
  }
// Without a count there is no count check and no work measure: mmS runs the engine directly on a
// shape of one object. Strides describe each matrix as stored, so for a result 4 wide and 3 high a
// transposed source has 4 rows of 3 elements, and its row stride steps between those rows.
#define MADD_S0(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T* pSrc2,              \
                              int src2RowStride, int src2ElemStride, T* pDst, int dstRowStride, int dstElemStride, \
                              int width, int height) {                                                            \
    return mmS<Op, T1, T2>(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2RowStride, src2ElemStride, pDst,          \
                       dstRowStride, dstElemStride, width, height);                                               \
  }
// The arrays come as pointer tables with an offset each, but the single matrix stays a direct
// pointer, so only src1PtrOffset and dstPtrOffset go to the offset check. The threshold is 2000
// for both element types: contiguous float at 10 x 10 with count 10 measures 2100 and reaches it
// here, but not the 3000 of MADD_S1.
#define MADD_L1(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,         \
                              const T* pSrc2, int src2RowStride, int src2ElemStride, T** ppDst, int dstPtrOffset, \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {            \
    return mamL<Op, T1, T2>(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pSrc2, src2RowStride,               \
                        src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count);  \
  }
// All three operands are pointer tables, and mamaL checks their offsets last, after the strides.
// At 10 x 10 the measure is 1800 for count 6 and 2100 for count 7, so 7 is the first count to
// reach the threshold.
#define MADD_L2(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,         \
                              const T** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride,         \
                              T** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width,        \
                              int height, int count) {                                                            \
    return mamaL<Op, T1, T2>(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset,             \
                         src2RowStride, src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width,  \
                         height, count);                                                                          \
  }
// pSrc1 is a direct pointer to the one matrix used with every object, so the offset check covers
// only src2PtrOffset and dstPtrOffset.
#define MADD_LM(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T** ppSrc2,            \
                              int src2PtrOffset, int src2RowStride, int src2ElemStride, T** ppDst,                \
                              int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height,       \
                              int count) {                                                                        \
    return mmaL<Op, T1, T2>(pSrc1, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset, src2RowStride,               \
                        src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count);  \
  }
// Elements are reached through pointers, so there are no row or element strides and contiguity
// plays no part in the threshold. Unlike in MADD_L1, the single matrix is a pointer table too and
// has an offset, but no object stride.
#define MADD_P1(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2,           \
                              int src2PtrOffset, T** ppDst, int dstPtrOffset, int dstObjStride, int width,        \
                              int height, int count) {                                                            \
    return mamP<Op, T1, T2>(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset,         \
                        dstObjStride, width, height, count);                                                      \
  }
// The stored column count replaces a row stride. For a result 4 wide and 3 high, a transposed
// source table is read with 3 columns, a plain one and the destination with 4.
#define MADD_P2(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2,           \
                              int src2PtrOffset, int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, \
                              int width, int height, int count) {                                                 \
    return mamaP<Op, T1, T2>(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst,       \
                         dstPtrOffset, dstObjStride, width, height, count);                                       \
  }
// Object strides exist, and are checked, only for the second source and the destination; the first
// source's table describes one matrix.
#define MADD_PM(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset,           \
                              int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, int width,        \
                              int height, int count) {                                                            \
    return mmaP<Op, T1, T2>(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset,         \
                        dstObjStride, width, height, count);                                                      \
  }
// No strides at all: mmP checks pointers, sizes and offsets, then runs one object directly.
#define MADD_P0(name, Op, T1, T2, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset,           \
                              T** ppDst, int dstPtrOffset, int width, int height) {                               \
    return mmP<Op, T1, T2>(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, width, height);         \
  }

// One shape in both types and its layouts: arrays in S, L and P; single
// matrices in S and P.
#define MADD_ARRAY(Op, desc, T1, T2, S, L, P)          \
  S(vlkm##Op##_##desc##_32f, Op, T1, T2, float)        \
  S(vlkm##Op##_##desc##_64f, Op, T1, T2, double)       \
  L(vlkm##Op##_##desc##_32f_L, Op, T1, T2, float)      \
  L(vlkm##Op##_##desc##_64f_L, Op, T1, T2, double)     \
  P(vlkm##Op##_##desc##_32f_P, Op, T1, T2, float)      \
  P(vlkm##Op##_##desc##_64f_P, Op, T1, T2, double)
// Op is both pasted into the name and passed on as the operation type, so MADD_SINGLE(Add, mm,
// false, false) defines vlkmAdd_mm_32f, vlkmAdd_mm_64f and their _P forms. T1 and T2 do not enter
// the name: desc must be kept in step with them by hand, and a pair of Op and desc may be expanded
// only once.
#define MADD_SINGLE(Op, desc, T1, T2)                  \
  MADD_S0(vlkm##Op##_##desc##_32f, Op, T1, T2, float)  \
  MADD_S0(vlkm##Op##_##desc##_64f, Op, T1, T2, double) \
  MADD_P0(vlkm##Op##_##desc##_32f_P, Op, T1, T2, float) \
  MADD_P0(vlkm##Op##_##desc##_64f_P, Op, T1, T2, double)


// The shapes of one transposition pattern: Sub has all four (the single pair,
// array with one matrix, array with array, one matrix with an array), Add the
// first three.
#define MADD_ADD3(d0, d1, d2, T1, T2)                   \
  MADD_SINGLE(Add, d0, T1, T2)                          \
  MADD_ARRAY(Add, d1, T1, T2, MADD_S1, MADD_L1, MADD_P1) \
  MADD_ARRAY(Add, d2, T1, T2, MADD_S2, MADD_L2, MADD_P2)
// Expands to 22 exports: 4 for the single pair and 6 for each of the three array shapes. The
// descriptors are positional, each tied to its parameter lists, so exchanging d1 and d3 would
// compile but put the names on the wrong signatures. One T1, T2 pair covers all four shapes.
#define MADD_SUB4(d0, d1, d2, d3, T1, T2)               \
  MADD_SINGLE(Sub, d0, T1, T2)                          \
  MADD_ARRAY(Sub, d1, T1, T2, MADD_S1, MADD_L1, MADD_P1) \
  MADD_ARRAY(Sub, d2, T1, T2, MADD_S2, MADD_L2, MADD_P2) \
  MADD_ARRAY(Sub, d3, T1, T2, MADD_SM, MADD_LM, MADD_PM)
