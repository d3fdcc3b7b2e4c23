// Export bodies of the element-wise matrix Add and Sub, one macro per
// parameter list. Each forwards to the implementation template of its shape
// (mamS, mamaS, mmaS, mmS, mamL, mamaL, mmaL, mamP, mamaP, mmaP, mmP), which
// the including file defines for its own operand forms.
#pragma once

#define MADD_S1(name, Op, Tr, T)                                                                                   \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,            \
                              const T* pSrc2, int src2RowStride, int src2ElemStride, T* pDst, int dstObjStride,    \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {             \
    return mamS<Op, Tr>(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2RowStride, src2ElemStride, \
                        pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count);                    \
  }
#define MADD_S2(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride,           \
                              const T* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, T* pDst,  \
                              int dstObjStride, int dstRowStride, int dstElemStride, int width, int height,       \
                              int count) {                                                                        \
    return mamaS<Op, Tr>(pSrc1, src1ObjStride, src1RowStride, src1ElemStride, pSrc2, src2ObjStride,               \
                         src2RowStride, src2ElemStride, pDst, dstObjStride, dstRowStride, dstElemStride, width,   \
                         height, count);                                                                          \
  }
#define MADD_SM(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T* pSrc2,              \
                              int src2ObjStride, int src2RowStride, int src2ElemStride, T* pDst, int dstObjStride, \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {            \
    return mmaS<Op, Tr>(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2ObjStride, src2RowStride, src2ElemStride, \
                        pDst, dstObjStride, dstRowStride, dstElemStride, width, height, count);                   \
  }
#define MADD_S0(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T* pSrc2,              \
                              int src2RowStride, int src2ElemStride, T* pDst, int dstRowStride, int dstElemStride, \
                              int width, int height) {                                                            \
    return mmS<Op, Tr>(pSrc1, src1RowStride, src1ElemStride, pSrc2, src2RowStride, src2ElemStride, pDst,          \
                       dstRowStride, dstElemStride, width, height);                                               \
  }
#define MADD_L1(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,         \
                              const T* pSrc2, int src2RowStride, int src2ElemStride, T** ppDst, int dstPtrOffset, \
                              int dstRowStride, int dstElemStride, int width, int height, int count) {            \
    return mamL<Op, Tr>(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, pSrc2, src2RowStride,               \
                        src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count);  \
  }
#define MADD_L2(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride,         \
                              const T** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride,         \
                              T** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width,        \
                              int height, int count) {                                                            \
    return mamaL<Op, Tr>(ppSrc1, src1PtrOffset, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset,             \
                         src2RowStride, src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width,  \
                         height, count);                                                                          \
  }
#define MADD_LM(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T* pSrc1, int src1RowStride, int src1ElemStride, const T** ppSrc2,            \
                              int src2PtrOffset, int src2RowStride, int src2ElemStride, T** ppDst,                \
                              int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height,       \
                              int count) {                                                                        \
    return mmaL<Op, Tr>(pSrc1, src1RowStride, src1ElemStride, ppSrc2, src2PtrOffset, src2RowStride,               \
                        src2ElemStride, ppDst, dstPtrOffset, dstRowStride, dstElemStride, width, height, count);  \
  }
#define MADD_P1(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2,           \
                              int src2PtrOffset, T** ppDst, int dstPtrOffset, int dstObjStride, int width,        \
                              int height, int count) {                                                            \
    return mamP<Op, Tr>(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset,         \
                        dstObjStride, width, height, count);                                                      \
  }
#define MADD_P2(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2,           \
                              int src2PtrOffset, int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, \
                              int width, int height, int count) {                                                 \
    return mamaP<Op, Tr>(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst,       \
                         dstPtrOffset, dstObjStride, width, height, count);                                       \
  }
#define MADD_PM(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset,           \
                              int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, int width,        \
                              int height, int count) {                                                            \
    return mmaP<Op, Tr>(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset,         \
                        dstObjStride, width, height, count);                                                      \
  }
#define MADD_P0(name, Op, Tr, T)                                                                                  \
  VLKM_API VlkStatusCode name(const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset,           \
                              T** ppDst, int dstPtrOffset, int width, int height) {                               \
    return mmP<Op, Tr>(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, width, height);         \
  }

// One shape in both types and its layouts: arrays in S, L and P; single
// matrices in S and P.
#define MADD_ARRAY(Op, desc, Tr, S, L, P)            \
  S(vlkm##Op##_##desc##_32f, Op, Tr, float)          \
  S(vlkm##Op##_##desc##_64f, Op, Tr, double)         \
  L(vlkm##Op##_##desc##_32f_L, Op, Tr, float)        \
  L(vlkm##Op##_##desc##_64f_L, Op, Tr, double)       \
  P(vlkm##Op##_##desc##_32f_P, Op, Tr, float)        \
  P(vlkm##Op##_##desc##_64f_P, Op, Tr, double)
#define MADD_SINGLE(Op, desc, Tr)                    \
  MADD_S0(vlkm##Op##_##desc##_32f, Op, Tr, float)    \
  MADD_S0(vlkm##Op##_##desc##_64f, Op, Tr, double)   \
  MADD_P0(vlkm##Op##_##desc##_32f_P, Op, Tr, float)  \
  MADD_P0(vlkm##Op##_##desc##_64f_P, Op, Tr, double)

