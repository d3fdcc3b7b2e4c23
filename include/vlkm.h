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
/* Products of a matrix A (src1Height x src1Width) with a vector x
 * (src2Length = src1Width elements) into y (src1Height elements):
 * y(r) = sum over k of A(r, k) * x(k). mv: one of each; mav: an array of
 * matrices with one vector; mava: matrices and vectors in pairs; mva: one
 * matrix with an array of vectors. The order of each sum is fixed per kernel
 * (shape, layout, contiguity; for contiguous arrays also the object's place
 * in its run and some operand addresses), so the last bits of a contiguous
 * array call may differ between the serial and the parallel road. The
 * destination must not overlap a source or another destination object.
 */
/* One matrix times one vector, y = A * x, 32f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstElemStride);
/* One matrix times one vector, y = A * x, 64f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstElemStride);
/* One matrix times one vector, y = A * x, 32f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mv_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset);
/* One matrix times one vector, y = A * x, 64f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mv_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset);
/* Matrix array times one vector, y_m = A_m * x, 32f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mav_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* Matrix array times one vector, y_m = A_m * x, 64f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mav_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* Matrix array times one vector, y_m = A_m * x, 32f, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Matrix array times one vector, y_m = A_m * x, 64f, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Matrix array times one vector, y_m = A_m * x, 32f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Matrix array times one vector, y_m = A_m * x, 64f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Matrix array times vector array, y_m = A_m * x_m, 32f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* Matrix array times vector array, y_m = A_m * x_m, 64f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* Matrix array times vector array, y_m = A_m * x_m, 32f, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Matrix array times vector array, y_m = A_m * x_m, 64f, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Matrix array times vector array, y_m = A_m * x_m, 32f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Matrix array times vector array, y_m = A_m * x_m, 64f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* One matrix times vector array, y_m = A * x_m, 32f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* One matrix times vector array, y_m = A * x_m, 64f, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* One matrix times vector array, y_m = A * x_m, 32f, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* One matrix times vector array, y_m = A * x_m, 64f, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* One matrix times vector array, y_m = A * x_m, 32f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mva_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* One matrix times vector array, y_m = A * x_m, 64f, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mva_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

/* ==== Gaxpy =============================================================== */
/* (family section: Gaxpy) */

/* ==== LUDecomp ============================================================ */
/* (family section: LUDecomp) */

/* ==== LUBackSubst ========================================================= */
/* (family section: LUBackSubst) */

#ifdef __cplusplus
}
#endif

#endif /* VLKM_H */
