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
/* Gaxpy: dst = A*x + y. A (src1) has src1Height rows and src1Width columns;
 * x (src2) has src1Width elements, y (src3) and dst src1Height elements
 * (src2Length and src3Length must equal them). mv: single operands; mva:
 * arrays of count x, y and dst; mvav: arrays of count x and dst with one y.
 * The addition order of each element is fixed per kernel (contiguous or
 * strided elements, layout, element type, square orders 3 to 6).
 * In place: dst may be the very memory of y (same pointer or pointer array,
 * offsets and strides) in the mv and mva forms, and in the mvav forms when
 * count is 1; the result is A*x + y, bit for bit as with separate memory.
 * No other overlap of dst with a source or another dst is allowed.
 * mvav float, standard layout, contiguous elements, orders 4 to 6: runs of at
 * least 12 vectors whose x and dst start and stride are multiples of 16
 * bytes take another addition order; a parallel run decides it per chunk.
 */
/* dst = A*x + y for one matrix, one x and one y, standard layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, const float* pSrc3, int src3ElemStride, int src3Length, float* pDst, int dstElemStride);
/* dst = A*x + y for one matrix, one x and one y, standard layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, const double* pSrc3, int src3ElemStride, int src3Length, double* pDst, int dstElemStride);
/* dst = A*x + y for one matrix, one x and one y, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mv_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, const float** ppSrc3, int src3PtrOffset, int src3Length, float** ppDst, int dstPtrOffset);
/* dst = A*x + y for one matrix, one x and one y, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mv_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, const double** ppSrc3, int src3PtrOffset, int src3Length, double** ppDst, int dstPtrOffset);
/* dst_m = A*x_m + y_m for one matrix and arrays of x, y and dst, standard layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, const float* pSrc3, int src3ObjStride, int src3ElemStride, int src3Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* dst_m = A*x_m + y_m for one matrix and arrays of x, y and dst, standard layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, const double* pSrc3, int src3ObjStride, int src3ElemStride, int src3Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* dst_m = A*x_m + y_m for one matrix and arrays of x, y and dst, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, const float** ppSrc3, int src3PtrOffset, int src3ElemStride, int src3Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* dst_m = A*x_m + y_m for one matrix and arrays of x, y and dst, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, const double** ppSrc3, int src3PtrOffset, int src3ElemStride, int src3Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* dst_m = A*x_m + y_m for one matrix and arrays of x, y and dst, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mva_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, const float** ppSrc3, int src3PtrOffset, int src3ObjStride, int src3Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* dst_m = A*x_m + y_m for one matrix and arrays of x, y and dst, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mva_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, const double** ppSrc3, int src3PtrOffset, int src3ObjStride, int src3Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* dst_m = A*x_m + y for one matrix, one y and arrays of x and dst, standard layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mvav_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, const float* pSrc3, int src3ElemStride, int src3Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* dst_m = A*x_m + y for one matrix, one y and arrays of x and dst, standard layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mvav_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, const double* pSrc3, int src3ElemStride, int src3Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* dst_m = A*x_m + y for one matrix, one y and arrays of x and dst, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mvav_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, const float* pSrc3, int src3ElemStride, int src3Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* dst_m = A*x_m + y for one matrix, one y and arrays of x and dst, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mvav_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, const double* pSrc3, int src3ElemStride, int src3Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* dst_m = A*x_m + y for one matrix, one y and arrays of x and dst, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mvav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, const float** ppSrc3, int src3PtrOffset, int src3Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* dst_m = A*x_m + y for one matrix, one y and arrays of x and dst, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmGaxpy_mvav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, const double** ppSrc3, int src3PtrOffset, int src3Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

/* ==== LUDecomp ============================================================ */
/* (family section: LUDecomp) */

/* ==== LUBackSubst ========================================================= */
/* (family section: LUBackSubst) */

#ifdef __cplusplus
}
#endif

#endif /* VLKM_H */
