/*
 * vlkm — numeric primitives for small dense float (32f) and double (64f)
 * matrices and vectors.
 *
 * Every function but vlkmGetLibVersion returns a VlkStatusCode: 0 on success,
 * a negative code otherwise. Arguments are checked before any operand is read
 * or written, so a call that returns an argument code has had no effect.
 *
 * Operands are described by the caller in one of three layouts:
 *   standard (no suffix)      base pointer + byte strides between objects,
 *                             rows and elements;
 *   pointer-per-object (_L)   array of `count` object pointers, each plus a
 *                             byte PtrOffset, with row and element strides;
 *   pointer-per-element (_P)  array of one pointer per element position
 *                             (row-major), each plus PtrOffset; object m lies
 *                             m * ObjStride bytes further at every position.
 * Strides and offsets are in bytes and must be multiples of the element size
 * (strides at least 1 element, offsets at least 0). No alignment is required.
 * Unless a family says otherwise, a destination must not overlap a source.
 *
 * Array functions split large arrays across an OpenMP team; results are the
 * same on every road unless a family documents otherwise. Every function is
 * reentrant and may be called from any thread.
 */
#ifndef VLKM_H
#define VLKM_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(VLKM_BUILDING) && defined(__GNUC__)
#define VLKM_API __attribute__((visibility("default")))
#else
#define VLKM_API
#endif

/* ==== Status codes ======================================================= */

typedef int VlkStatusCode;

enum VlkStatusCodeValue {
  vlkStatusOk = 0,                      /* completed, every result written */
  vlkStatusNullPointer = -8,            /* a pointer argument is null */
  vlkStatusBadSize = -6,                /* a width, height, length or order < 1 */
  vlkStatusBadCount = -203,             /* count < 1 */
  vlkStatusSizeMismatch = -204,         /* sizes valid alone do not fit together */
  vlkStatusBadStride = -182,            /* stride < 1 or not a multiple of the element size */
  vlkStatusBadPtrOffset = -202,         /* offset < 0 or not a multiple of the element size */
  vlkStatusSingular = -195,             /* numerically zero pivot or determinant */
  vlkStatusNotPositiveDefinite = -179,  /* a Cholesky pivot is not positive */
  vlkStatusZeroDivisor = -10,           /* numerically zero divisor (QR column, homogeneous w) */
  vlkStatusNotConverged = -205,         /* an eigen iteration reached its cap */
  vlkStatusNearSingularBlock = -2       /* numerically singular complex 2x2 block */
};

/* ==== Version ============================================================= */

typedef struct VlkLibVersion {
  int verMajor;              /* 7 */
  int verMinor;              /* 0 */
  int buildMajor;            /* 205 */
  int buildNumber;           /* 952 */
  char cpuTag[4];            /* "z3" and two zero bytes */
  const char* libName;       /* "vlkmz3-7.0.dll+" when the core reports feature 0x80 */
  const char* versionText;   /* "7.0 build 205.23" */
  const char* buildDateText; /* "Sep  2 2010" */
} VlkLibVersion;

/* Static version record of the library; never null, never to be freed. */
VLKM_API const VlkLibVersion* vlkmGetLibVersion(void);

/* ==== Trace ===============================================================
 * Sum of the diagonal of a square matrix of `order`, or of each matrix of an
 * array (pDst receives `count` consecutive values). The addition order is
 * fixed per kernel; results are exact IEEE sums in the element type.
 */
/* Trace of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmTrace_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int order, float* pDst);
/* Trace of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmTrace_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int order, double* pDst);
/* Trace of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTrace_m_32f_P(const float** ppSrc, int srcPtrOffset, int order, float* pDst);
/* Trace of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTrace_m_64f_P(const double** ppSrc, int srcPtrOffset, int order, double* pDst);
/* Traces of a matrix array, standard layout. */
VLKM_API VlkStatusCode vlkmTrace_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, float* pDst, int count);
/* Traces of a matrix array, standard layout. */
VLKM_API VlkStatusCode vlkmTrace_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, double* pDst, int count);
/* Traces of a matrix array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmTrace_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, float* pDst, int count);
/* Traces of a matrix array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmTrace_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, double* pDst, int count);
/* Traces of a matrix array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTrace_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int order, float* pDst, int count);
/* Traces of a matrix array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTrace_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int order, double* pDst, int count);

/* ==== Copy ================================================================ */
/* (family section: Copy) */

/* ==== Extract ============================================================= */
/* (family section: Extract) */

/* ==== LoadIdentity ======================================================== */
/* (family section: LoadIdentity) */

/* ==== Transpose =========================================================== */
/* (family section: Transpose) */

/* ==== FrobNorm ============================================================ */
/* (family section: FrobNorm) */

/* ==== Mul: matrix products, plain operands =============================== */
/* (family section: Mul matrix products) */

/* ==== Mul: matrix-vector products ======================================== */
/* (family section: Mul matrix-vector) */

/* ==== Gaxpy =============================================================== */
/* (family section: Gaxpy) */

/* ==== LUDecomp ============================================================ */
/* (family section: LUDecomp) */

/* ==== LUBackSubst ========================================================= */
/* (family section: LUBackSubst) */
/* Solutions of A x = b from an LU factorisation as LUDecomp writes it: the
 * factored matrix (row piv[k] holds L(k, 0..k-1) and U(k, k..n-1)) and its
 * pivot array of `order` entries (for mava, `order` entries per pair, back to
 * back). Forward substitution with the unit lower factor on b in pivot order,
 * then back substitution with the upper factor. No value is tested: a zero
 * diagonal element of U gives infinities or NaNs, and the status is
 * vlkStatusOk once the arguments pass. A solution may be written over its own
 * right-hand side (same memory and element stride). The last bits of a result
 * depend on the kernel (summation grouping; orders 3 to 6 of mva multiply by
 * reciprocals) and, for the contiguous single-vector and float
 * pointer-per-element forms, on where the solution or its pointer array lies.
 */
/* Solves A x = b for one right-hand side from an LU factor and its pivot array, standard layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int order);
/* Solves A x = b for one right-hand side from an LU factor and its pivot array, standard layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int order);
/* Solves A x = b for one right-hand side from an LU factor and its pivot array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_32f_P(const float** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int order);
/* Solves A x = b for one right-hand side from an LU factor and its pivot array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mv_64f_P(const double** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int order);
/* Solves A x_m = b_m for count right-hand sides against one LU factor, standard layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one LU factor, standard layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one LU factor, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one LU factor, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one LU factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_32f_P(const float** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one LU factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mva_64f_P(const double** ppSrc1, int src1PtrOffset, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of LU factor and right-hand side, standard layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of LU factor and right-hand side, standard layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of LU factor and right-hand side, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of LU factor and right-hand side, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of LU factor and right-hand side, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const int* pSrcPivots, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of LU factor and right-hand side, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUBackSubst_mava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const int* pSrcPivots, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);

#ifdef __cplusplus
}
#endif

#endif /* VLKM_H */
