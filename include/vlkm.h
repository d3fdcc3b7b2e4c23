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
 * same on every road unless a family documents otherwise. The team computes in
 * the caller's floating-point mode (rounding, flush-to-zero and
 * denormals-are-zero of its MXCSR), so this holds in every mode. Every function
 * is reentrant and may be called from any thread.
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
/* Copies an array of `count` matrices (width x height) or vectors (length)
 * from a source in one layout to a destination in the same or another: the
 * first layout letter names the source (S standard, L pointer-per-object,
 * P pointer-per-element), the second the destination. Elements move as raw
 * bit patterns in object, row, column order, each read before it is written;
 * nothing but the elements is written. Object strides are tested and used
 * only when count > 1.
 */
/* Copies a matrix array, standard to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_SS(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, standard to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_SS(const float* pSrc, int srcObjStride, int srcElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Copies a matrix array, standard to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_SS(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, standard to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_SS(const double* pSrc, int srcObjStride, int srcElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Copies a matrix array, standard to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_SL(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, standard to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_SL(const float* pSrc, int srcObjStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Copies a matrix array, standard to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_SL(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, standard to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_SL(const double* pSrc, int srcObjStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Copies a matrix array, standard to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_SP(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Copies a vector array, standard to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_SP(const float* pSrc, int srcObjStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Copies a matrix array, standard to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_SP(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Copies a vector array, standard to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_SP(const double* pSrc, int srcObjStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Copies a matrix array, pointer-per-object to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_LS(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-object to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_LS(const float** ppSrc, int srcPtrOffset, int srcElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-object to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_LS(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-object to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_LS(const double** ppSrc, int srcPtrOffset, int srcElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-object to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_LL(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-object to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_LL(const float** ppSrc, int srcPtrOffset, int srcElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-object to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_LL(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-object to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_LL(const double** ppSrc, int srcPtrOffset, int srcElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-object to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_LP(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Copies a vector array, pointer-per-object to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_LP(const float** ppSrc, int srcPtrOffset, int srcElemStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Copies a matrix array, pointer-per-object to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_LP(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Copies a vector array, pointer-per-object to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_LP(const double** ppSrc, int srcPtrOffset, int srcElemStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Copies a matrix array, pointer-per-element to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_PS(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-element to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_PS(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-element to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_PS(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-element to standard layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_PS(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-element to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_PL(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-element to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_PL(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-element to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_PL(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Copies a vector array, pointer-per-element to pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_PL(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Copies a matrix array, pointer-per-element to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_32f_PP(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Copies a vector array, pointer-per-element to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_va_32f_PP(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Copies a matrix array, pointer-per-element to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_ma_64f_PP(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Copies a vector array, pointer-per-element to pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCopy_va_64f_PP(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);

/* ==== Extract ============================================================= */
/* (family section: Extract) */
/* Copies one matrix, transposed matrix or vector, or an array of `count`, into
 * dense row-major storage at pDst: width elements per row (length per vector),
 * objects back to back, count * width * height elements in all. A transposed
 * source (t, ta) is stored with width rows and height columns and is written
 * as its transpose. Elements move as raw bit patterns.
 */
/* Copies a matrix (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int width, int height);
/* Copies a matrix (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int width, int height);
/* Copies a transposed matrix (standard layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_t_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int width, int height);
/* Copies a transposed matrix (standard layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_t_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int width, int height);
/* Copies a matrix (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int width, int height);
/* Copies a matrix (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int width, int height);
/* Copies a transposed matrix (pointer-per-element layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_t_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int width, int height);
/* Copies a transposed matrix (pointer-per-element layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_t_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int width, int height);
/* Copies a vector (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_v_32f(const float* pSrc, int srcElemStride, float* pDst, int length);
/* Copies a vector (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_v_64f(const double* pSrc, int srcElemStride, double* pDst, int length);
/* Copies a vector (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_v_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int length);
/* Copies a vector (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_v_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int length);
/* Copies a matrix array (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count);
/* Copies a matrix array (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count);
/* Copies a transposed matrix array (standard layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_ta_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count);
/* Copies a transposed matrix array (standard layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_ta_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count);
/* Copies a matrix array (pointer-per-object layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count);
/* Copies a matrix array (pointer-per-object layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count);
/* Copies a transposed matrix array (pointer-per-object layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_ta_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDst, int width, int height, int count);
/* Copies a transposed matrix array (pointer-per-object layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_ta_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDst, int width, int height, int count);
/* Copies a matrix array (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int width, int height, int count);
/* Copies a matrix array (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int width, int height, int count);
/* Copies a transposed matrix array (pointer-per-element layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_ta_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int width, int height, int count);
/* Copies a transposed matrix array (pointer-per-element layout) into dense row-major storage as the transpose of what is stored. */
VLKM_API VlkStatusCode vlkmExtract_ta_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int width, int height, int count);
/* Copies a vector array (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_va_32f(const float* pSrc, int srcObjStride, int srcElemStride, float* pDst, int length, int count);
/* Copies a vector array (standard layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_va_64f(const double* pSrc, int srcObjStride, int srcElemStride, double* pDst, int length, int count);
/* Copies a vector array (pointer-per-object layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_va_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float* pDst, int length, int count);
/* Copies a vector array (pointer-per-object layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_va_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double* pDst, int length, int count);
/* Copies a vector array (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_va_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int length, int count);
/* Copies a vector array (pointer-per-element layout) into dense row-major storage. */
VLKM_API VlkStatusCode vlkmExtract_va_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int length, int count);

/* ==== LoadIdentity ======================================================== */
/* (family section: LoadIdentity) */
/* Overwrites each of `count` matrices of height rows and width columns with
 * the identity pattern: exactly 1.0 at (j, j) for j < min(width, height) and
 * +0 everywhere else. Only the matrix elements are written; object strides are
 * tested and used only when count > 1.
 */
/* Writes the identity pattern into every matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_32f(float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Writes the identity pattern into every matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_64f(double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Writes the identity pattern into every matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_32f_L(float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Writes the identity pattern into every matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_64f_L(double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Writes the identity pattern into every matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_32f_P(float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Writes the identity pattern into every matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_64f_P(double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);

/* ==== Transpose =========================================================== */
/* (family section: Transpose) */
/* Transposes a `height` x `width` source matrix (`width` and `height` are the
 * SOURCE's columns and rows) into a `width` x `height` destination, or every
 * matrix of an array. Elements are copied as bit patterns (NaN payloads, -0 and
 * subnormals unchanged); every destination element is written once and nothing
 * else. Runs on the calling thread. Destination and source must not overlap,
 * except that a square matrix of order 1 to 6 may be transposed onto itself
 * (same memory, same strides or pointers).
 */
/* Transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmTranspose_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int dstRowStride, int dstElemStride);
/* Transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmTranspose_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int dstRowStride, int dstElemStride);
/* Transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTranspose_m_32f_P(const float** ppSrc, int srcPtrOffset, int width, int height, float** ppDst, int dstPtrOffset);
/* Transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTranspose_m_64f_P(const double** ppSrc, int srcPtrOffset, int width, int height, double** ppDst, int dstPtrOffset);
/* Transpose of a matrix array, standard layout. */
VLKM_API VlkStatusCode vlkmTranspose_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Transpose of a matrix array, standard layout. */
VLKM_API VlkStatusCode vlkmTranspose_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Transpose of a matrix array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmTranspose_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Transpose of a matrix array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmTranspose_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Transpose of a matrix array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTranspose_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Transpose of a matrix array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmTranspose_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

/* ==== FrobNorm ============================================================ */
/* (family section: FrobNorm) */
/* Frobenius norm: square root of the sum of the squares of all elements of a
 * height x width matrix, or of each matrix of an array (pDst receives `count`
 * consecutive values). Squares, sums and the root are rounded in the element
 * type. The grouping of the additions is fixed per kernel; it may depend on the
 * layout, the element stride, the address of the matrix and, for small square
 * arrays in the standard layout with contiguous elements, on the matrix's
 * position in the run of matrices a thread handles.
 * Range limits (FrobNorm and L2Norm alike): where the plain sum of squares is
 * +inf, or below 2^(emin+p) (2^-102 float, 2^-969 double, where squares may be
 * subnormal and lose bits), while every element is finite and one is nonzero,
 * the sum is formed again in the same order over the elements times an exact
 * power of two 2^j, and the root is multiplied by 2^-j. So a representable
 * norm is returned, and norm(2^k A) = 2^k norm(A) bit for bit wherever the
 * elements of 2^k A and that norm are normal numbers; every other result is
 * the plain root, bit for bit. A norm beyond the largest finite value is +inf,
 * an infinite element gives +inf, a NaN element NaN.
 */
/* Frobenius norm of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int width, int height, float* pDst);
/* Frobenius norm of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int width, int height, double* pDst);
/* Frobenius norm of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_m_32f_P(const float** ppSrc, int srcPtrOffset, int width, int height, float* pDst);
/* Frobenius norm of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_m_64f_P(const double** ppSrc, int srcPtrOffset, int width, int height, double* pDst);
/* Frobenius norms of a matrix array, standard layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int count);
/* Frobenius norms of a matrix array, standard layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int count);
/* Frobenius norms of a matrix array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, float* pDst, int count);
/* Frobenius norms of a matrix array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int width, int height, double* pDst, int count);
/* Frobenius norms of a matrix array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, float* pDst, int count);
/* Frobenius norms of a matrix array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmFrobNorm_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int width, int height, double* pDst, int count);

/* ==== Mul: matrix products, plain operands =============================== */
/* (family section: Mul matrix products) */
/* C = A*B with both operands read as stored. Each source group is followed by
   that source's width and height (columns, then rows); the result has
   src1Height rows and src2Width columns, and src1Width must equal src2Height. */
/* Product of two matrices, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride);
/* Product of two matrices, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride);
/* Product of two matrices, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mm_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset);
/* Product of two matrices, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mm_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset);
/* Products of each matrix of an array with one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of each matrix of an array with one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Pairwise products of two matrix arrays, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Pairwise products of two matrix arrays, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Pairwise products of two matrix arrays, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Pairwise products of two matrix arrays, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Pairwise products of two matrix arrays, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Pairwise products of two matrix arrays, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of one matrix with each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mma_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mma_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mma_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mma_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mma_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of one matrix with each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mma_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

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

/* ==== LUDecomp ============================================================
 * LU factorisation with partial pivoting of a square matrix of `order`, or of
 * each of `count` matrices. pDstPivots receives `order` ints per matrix: entry
 * k is the source row chosen as the k-th pivot row. Rows do not move: row
 * piv[k] of the destination holds the multipliers L(k, 0..k-1) and U(k, k..).
 * vlkStatusSingular reports a numerically zero pivot (orders 3..6: magnitude
 * below 2*FLT_MIN / 2*DBL_MIN; other orders: at most FLT_EPSILON /
 * DBL_EPSILON). The destination may be the source.
 */
/* LU factorisation of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int* pDstPivots, float* pDst, int dstRowStride, int dstElemStride, int order);
/* LU factorisation of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int* pDstPivots, double* pDst, int dstRowStride, int dstElemStride, int order);
/* LU factorisation of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_m_32f_P(const float** ppSrc, int srcPtrOffset, int* pDstPivots, float** ppDst, int dstPtrOffset, int order);
/* LU factorisation of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_m_64f_P(const double** ppSrc, int srcPtrOffset, int* pDstPivots, double** ppDst, int dstPtrOffset, int order);
/* LU factorisation of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int* pDstPivots, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count);
/* LU factorisation of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int* pDstPivots, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count);
/* LU factorisation of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int* pDstPivots, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count);
/* LU factorisation of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int* pDstPivots, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count);
/* LU factorisation of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int* pDstPivots, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* LU factorisation of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLUDecomp_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int* pDstPivots, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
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
 * reciprocals, except where a nonzero diagonal element is so small that its
 * reciprocal overflows: that component is divided) and, for the contiguous single-vector and float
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

/* ==== CholeskyDecomp ======================================================
 * Cholesky factorisation A = L * L^T of a symmetric positive-definite matrix
 * of `order`, or of each of `count` matrices. Only the lower triangle of the
 * source is read (the upper triangle may hold anything). The destination
 * receives L below the diagonal and D_i = 1 / L_ii on the diagonal (float: an
 * approximate reciprocal square root refined by one Newton step; double:
 * 1 / sqrt); its strict upper triangle is left as it was. This factor storage
 * is what CholeskyBackSubst reads.
 * vlkStatusNotPositiveDefinite reports a pivot d_i = a_ii - sum L_ik^2 with
 * threshold >= d_i: threshold 0, except FLT_EPSILON at order 3 in the
 * pointer-per-element layout (both types) and DBL_EPSILON in the strided
 * standard-layout double array function at orders 1, 2 and 6 and above. A NaN
 * pivot passes. A subnormal positive pivot gets a finite D_i (float: 1 / sqrt
 * where the estimate has no finite value); a pivot of +inf gives D_i = NaN in
 * float and +0 in double. A failing call stops at the failing matrix: earlier matrices
 * are complete, the failing one is partly written, later ones are untouched
 * (contiguous float arrays at orders 3 to 6 factor groups of four matrices at
 * once: the whole failing group is written to the same extent). A parallel
 * call finishes the other chunks. The destination may be the source (same
 * memory and strides). The last bits depend on the kernel (summation grouping
 * at orders 1, 2 and 7+; contiguous float arrays at orders 3 to 6 refine the
 * diagonal as (y*(3 - (y*y)*d))*0.5).
 */
/* Cholesky factor of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int dstRowStride, int dstElemStride, int order);
/* Cholesky factor of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int dstRowStride, int dstElemStride, int order);
/* Cholesky factor of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_32f_P(const float* const* ppSrc, int srcPtrOffset, float* const* ppDst, int dstPtrOffset, int order);
/* Cholesky factor of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_m_64f_P(const double* const* ppSrc, int srcPtrOffset, double* const* ppDst, int dstPtrOffset, int order);
/* Cholesky factors of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count);
/* Cholesky factors of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count);
/* Cholesky factors of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_32f_L(const float* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count);
/* Cholesky factors of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_64f_L(const double* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count);
/* Cholesky factors of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_32f_P(const float* const* ppSrc, int srcPtrOffset, int srcObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Cholesky factors of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyDecomp_ma_64f_P(const double* const* ppSrc, int srcPtrOffset, int srcObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count);

/* ==== CholeskyBackSubst ===================================================
 * Solutions of A x = b from a Cholesky factor as CholeskyDecomp writes it (L
 * below the diagonal, D_i = 1 / L_ii on it; the upper triangle, and in the
 * pointer-per-element layout its pointer entries, are never read): forward
 * substitution with L, then back substitution with L^T, multiplying by D_i.
 * No value is tested; the status is vlkStatusOk once the arguments pass. A
 * solution may be written over its own right-hand side (same memory and
 * element stride). The last bits depend on the kernel (summation grouping at
 * orders 1, 2 and 7+; the contiguous float single-vector form orders some
 * backward sums of orders 4 to 6 differently) and, for the contiguous float
 * single-vector and float pointer-per-element forms, on the address of the
 * solution or of its pointer array.
 */
/* Solves A x = b for one right-hand side from a Cholesky factor, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int order);
/* Solves A x = b for one right-hand side from a Cholesky factor, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int order);
/* Solves A x = b for one right-hand side from a Cholesky factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_32f_P(const float* const* ppSrc1, int src1PtrOffset, const float* const* ppSrc2, int src2PtrOffset, float* const* ppDst, int dstPtrOffset, int order);
/* Solves A x = b for one right-hand side from a Cholesky factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mv_64f_P(const double* const* ppSrc1, int src1PtrOffset, const double* const* ppSrc2, int src2PtrOffset, double* const* ppDst, int dstPtrOffset, int order);
/* Solves A x_m = b_m for count right-hand sides against one Cholesky factor, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one Cholesky factor, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one Cholesky factor, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one Cholesky factor, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one Cholesky factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_32f_P(const float* const* ppSrc1, int src1PtrOffset, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Solves A x_m = b_m for count right-hand sides against one Cholesky factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mva_64f_P(const double* const* ppSrc1, int src1PtrOffset, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of Cholesky factor and right-hand side, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of Cholesky factor and right-hand side, standard layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of Cholesky factor and right-hand side, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_32f_L(const float* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of Cholesky factor and right-hand side, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_64f_L(const double* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of Cholesky factor and right-hand side, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_32f_P(const float* const* ppSrc1, int src1PtrOffset, int src1ObjStride, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Solves A_m x_m = b_m for count pairs of Cholesky factor and right-hand side, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCholeskyBackSubst_mava_64f_P(const double* const* ppSrc1, int src1PtrOffset, int src1ObjStride, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int order, int count);

/* ==== QRDecomp ============================================================
 * Householder QR factorisation of a matrix of `height` rows and `width`
 * columns, height >= width (a wider matrix is vlkStatusSizeMismatch, tested
 * after the strides and offsets). The destination receives R on and above the
 * diagonal and, below the diagonal of column k, the tail of reflector k (its
 * leading 1 implicit): width - 1 reflectors for a square matrix, else width.
 * Reflector k is I + beta v v^T with beta = -2 / (1 + sum of the squared tail).
 * pBuffer is caller scratch of `height` elements (any alignment, required even
 * where unused); the serial road leaves the last reflector in it, the parallel
 * road of the array forms uses scratch of its own and leaves it untouched.
 * vlkStatusZeroDivisor: a column's sum of squares from the diagonal down is
 * below FLT_EPSILON / DBL_EPSILON (absolute); the matrix is left partly
 * reduced, a serial array run stops there, a parallel run finishes its other
 * chunks. The last column of a square matrix is not tested. Overflow mend,
 * this library's own: a column whose sum of squares overflows although its
 * elements are finite has its norm formed on the column divided by its largest
 * magnitude and scaled back; only such columns, every other column keeps the
 * plain unscaled sum bit for bit. The destination may be the source (same
 * memory and strides or pointers).
 */
/* Householder QR factor of one height x width matrix (width <= height), standard layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Householder QR factor of one height x width matrix (width <= height), standard layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Householder QR factor of one height x width matrix (width <= height), pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_m_32f_P(const float* const* ppSrc, int srcPtrOffset, float* pBuffer, float* const* ppDst, int dstPtrOffset, int width, int height);
/* Householder QR factor of one height x width matrix (width <= height), pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_m_64f_P(const double* const* ppSrc, int srcPtrOffset, double* pBuffer, double* const* ppDst, int dstPtrOffset, int width, int height);
/* Householder QR factor of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Householder QR factor of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Householder QR factor of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_ma_32f_L(const float* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Householder QR factor of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_ma_64f_L(const double* const* ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double* const* ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Householder QR factor of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_ma_32f_P(const float* const* ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Householder QR factor of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRDecomp_ma_64f_P(const double* const* ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);

/* ==== QRBackSubst =========================================================
 * Solutions of A x = b from a QR factor as QRDecomp writes it: the reflectors
 * are applied to b (c = Q^T b), then R x = c(0..width-1) is solved. With
 * height > width x is the least-squares solution. Square orders 3 to 6 work in
 * registers and leave pBuffer untouched; every other size copies b into
 * pBuffer (`height` elements, required in every case) and leaves c there on
 * the serial road; the parallel road uses scratch of its own. No element is
 * tested: a zero diagonal element of R gives infinities or NaNs in its own
 * solution, and the status is vlkStatusOk once the arguments pass (a factor
 * wider than high is vlkStatusSizeMismatch). A solution may be written over
 * its own right-hand side (same memory and strides or pointers).
 */
/* Solves A x = b (least squares when height > width) from one QR factor, standard layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, float* pBuffer, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int width, int height);
/* Solves A x = b (least squares when height > width) from one QR factor, standard layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, double* pBuffer, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int width, int height);
/* Solves A x = b (least squares when height > width) from one QR factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_32f_P(const float* const* ppSrc1, int src1PtrOffset, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, float* const* ppDst, int dstPtrOffset, int width, int height);
/* Solves A x = b (least squares when height > width) from one QR factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mv_64f_P(const double* const* ppSrc1, int src1PtrOffset, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, double* const* ppDst, int dstPtrOffset, int width, int height);
/* Solves A x_m = b_m for count right-hand sides against one QR factor, standard layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, float* pBuffer, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int width, int height, int count);
/* Solves A x_m = b_m for count right-hand sides against one QR factor, standard layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, double* pBuffer, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int width, int height, int count);
/* Solves A x_m = b_m for count right-hand sides against one QR factor, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count);
/* Solves A x_m = b_m for count right-hand sides against one QR factor, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count);
/* Solves A x_m = b_m for count right-hand sides against one QR factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_32f_P(const float* const* ppSrc1, int src1PtrOffset, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Solves A x_m = b_m for count right-hand sides against one QR factor, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mva_64f_P(const double* const* ppSrc1, int src1PtrOffset, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Solves A_m x_m = b_m for count pairs of QR factor and right-hand side, standard layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, float* pBuffer, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int width, int height, int count);
/* Solves A_m x_m = b_m for count pairs of QR factor and right-hand side, standard layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, double* pBuffer, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int width, int height, int count);
/* Solves A_m x_m = b_m for count pairs of QR factor and right-hand side, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_32f_L(const float* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ElemStride, float* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count);
/* Solves A_m x_m = b_m for count pairs of QR factor and right-hand side, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_64f_L(const double* const* ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ElemStride, double* const* ppDst, int dstPtrOffset, int dstElemStride, int width, int height, int count);
/* Solves A_m x_m = b_m for count pairs of QR factor and right-hand side, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_32f_P(const float* const* ppSrc1, int src1PtrOffset, int src1ObjStride, float* pBuffer, const float* const* ppSrc2, int src2PtrOffset, int src2ObjStride, float* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Solves A_m x_m = b_m for count pairs of QR factor and right-hand side, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmQRBackSubst_mava_64f_P(const double* const* ppSrc1, int src1PtrOffset, int src1ObjStride, double* pBuffer, const double* const* ppSrc2, int src2PtrOffset, int src2ObjStride, double* const* ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);

/* ==== Det ================================================================
 * Determinant of a square matrix of `order`, or of each of `count` matrices
 * (results dense in pDst). pBuffer holds order*order elements followed by
 * `order` ints; it must not be null, and only orders other than 3 to 6 use it.
 * Orders 3 to 6 use closed forms without a tolerance (the contiguous and the
 * strided or pointer-per-element kernels may differ in the last bits; float
 * contiguous forms keep double intermediates). Other orders eliminate with
 * partial pivoting: a pivot or last element below 2*order^3 * FLT_MIN /
 * DBL_MIN in magnitude gives a zero (for arrays a signed zero, or NaN when
 * an infinity is involved). A finite matrix whose determinant lies past the
 * largest finite value gives the infinity of its sign, one below the least
 * subnormal value the zero of its sign. A determinant never fails after the
 * checks.
 */
/* Determinant of one matrix into *pDst, standard layout. */
VLKM_API VlkStatusCode vlkmDet_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst);
/* Determinant of one matrix into *pDst, standard layout. */
VLKM_API VlkStatusCode vlkmDet_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst);
/* Determinant of one matrix into *pDst, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDet_m_32f_P(const float** ppSrc, int srcPtrOffset, int order, float* pBuffer, float* pDst);
/* Determinant of one matrix into *pDst, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDet_m_64f_P(const double** ppSrc, int srcPtrOffset, int order, double* pBuffer, double* pDst);
/* Determinant of each matrix of an array into pDst[m], standard layout. */
VLKM_API VlkStatusCode vlkmDet_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst, int count);
/* Determinant of each matrix of an array into pDst[m], standard layout. */
VLKM_API VlkStatusCode vlkmDet_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst, int count);
/* Determinant of each matrix of an array into pDst[m], pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmDet_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, float* pBuffer, float* pDst, int count);
/* Determinant of each matrix of an array into pDst[m], pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmDet_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, int order, double* pBuffer, double* pDst, int count);
/* Determinant of each matrix of an array into pDst[m], pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDet_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, int order, float* pBuffer, float* pDst, int count);
/* Determinant of each matrix of an array into pDst[m], pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDet_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, int order, double* pBuffer, double* pDst, int count);

/* ==== Invert =============================================================
 * Inverse of a square matrix of `order`, or of each of `count` matrices.
 * pBuffer holds order*order elements followed by `order` ints and must not be
 * null (orders 2 and 7+ use it). vlkStatusSingular reports a numerically
 * singular matrix (a determinant or pivot below about 2*order^3 * FLT_MIN /
 * DBL_MIN in magnitude) and leaves that destination unwritten. A serial array
 * run stops at the first singular matrix; a parallel run finishes the other
 * chunks. Orders up to 16 may be inverted in place (destination the same
 * memory with the same strides); from order 17 source, destination and buffer
 * must not overlap. A finite matrix that passes these tests is inverted at any
 * scale: a reciprocal out of range becomes a quotient, and a matrix whose
 * determinant overflows is inverted as 2^-e * A and the result scaled back.
 * Orders 2 and 7+ form the inverse from the minors, each by an elimination of
 * its own: of the order of order^5 operations a matrix (orders 3 to 6 are
 * closed forms).
 */
/* Inverse of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmInvert_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, int order);
/* Inverse of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmInvert_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, int order);
/* Inverse of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmInvert_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pBuffer, float** ppDst, int dstPtrOffset, int order);
/* Inverse of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmInvert_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pBuffer, double** ppDst, int dstPtrOffset, int order);
/* Inverse of each matrix of an array, standard layout (serial runs stop at the first singular matrix). */
VLKM_API VlkStatusCode vlkmInvert_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count);
/* Inverse of each matrix of an array, standard layout (serial runs stop at the first singular matrix). */
VLKM_API VlkStatusCode vlkmInvert_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int order, int count);
/* Inverse of each matrix of an array, pointer-per-object layout (serial runs stop at the first singular matrix). */
VLKM_API VlkStatusCode vlkmInvert_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count);
/* Inverse of each matrix of an array, pointer-per-object layout (serial runs stop at the first singular matrix). */
VLKM_API VlkStatusCode vlkmInvert_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int order, int count);
/* Inverse of each matrix of an array, pointer-per-element layout (serial runs stop at the first singular matrix). */
VLKM_API VlkStatusCode vlkmInvert_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);
/* Inverse of each matrix of an array, pointer-per-element layout (serial runs stop at the first singular matrix). */
VLKM_API VlkStatusCode vlkmInvert_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstObjStride, int order, int count);

/* ==== EigenValuesSym =================================================
 * All eigenvalues of real symmetric matrices of `order` (symmetry is not
 * tested), one matrix (_m_) or `count` matrices (_ma_), written to pDstValues
 * (`order` values per matrix, descending; order 2 keeps its closed-form order,
 * ascending when the trace is below -eps). Householder reduction to tridiagonal
 * form, then implicit shifted QL or QR sweeps, at most 30 per value
 * (vlkStatusNotConverged). No entry is dropped however small beside the others
 * (only columns whose square sum falls below the normal range are left as
 * they are), so the values are backward stable. Every tolerance applies to
 * the matrix as solved: one whose elements read (a00 at order 1; a00, a01 and
 * a11 at order 2; all from order 3) lie below 1 in magnitude is solved at a
 * power-of-four scale (see Scale under EigenValues). A product of the values
 * of the matrix as solved with magnitude at most eps (FLT_EPSILON /
 * DBL_EPSILON) reports vlkStatusSingular (order 1 never
 * does; order 2 tests its determinant and writes nothing then; larger orders
 * leave the values unsorted). Order-2 rescale, this library's own: where the
 * closed form gives a value that is not finite from finite elements (their
 * products overflow), it is taken again on the elements scaled by a power of
 * two and the values scaled back, so they stay finite; every other call keeps
 * the plain closed form bit for bit. pBuffer is scratch of order*order elements
 * (4 for order 2; non-null but unused for order 1); array calls always need
 * the full size. Arrays stop at the first failing matrix on one thread;
 * across threads every other chunk is completed and one failure is returned.
 * Operands must not overlap. */
/* Eigenvalues, descending, of one symmetric matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDstValues, int order);
/* Eigenvalues, descending, of one symmetric matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDstValues, int order);
/* Eigenvalues, descending, of one symmetric matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pBuffer, float* pDstValues, int order);
/* Eigenvalues, descending, of one symmetric matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pBuffer, double* pDstValues, int order);
/* Eigenvalues, descending, of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDstValues, int order, int count);
/* Eigenvalues, descending, of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDstValues, int order, int count);
/* Eigenvalues, descending, of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float* pDstValues, int order, int count);
/* Eigenvalues, descending, of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double* pDstValues, int order, int count);
/* Eigenvalues, descending, of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float* pDstValues, int order, int count);
/* Eigenvalues, descending, of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesSym_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double* pDstValues, int order, int count);

/* ==== EigenValuesVectorsSym ==========================================
 * Eigenvalues as EigenValuesSym, and an orthonormal eigenvector for each:
 * column j of the destination matrix belongs to value j. The destination is
 * written whole for every matrix reached (except an order-2 matrix whose
 * determinant test fails). A singular single matrix still receives its sorted
 * values and vectors; in arrays a singular matrix keeps them unsorted.
 * pBuffer as for EigenValuesSym. The destination may be the source itself
 * (the same address for every element); no other overlap is supported. */
/* Eigenvalues (descending) and eigenvectors (columns of dst) of one symmetric matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstRowStride, int dstElemStride, float* pDstValues, int order);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of one symmetric matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstRowStride, int dstElemStride, double* pDstValues, int order);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of one symmetric matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pBuffer, float** ppDst, int dstPtrOffset, float* pDstValues, int order);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of one symmetric matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pBuffer, double** ppDst, int dstPtrOffset, double* pDstValues, int order);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pBuffer, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, float* pDstValues, int order, int count);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pBuffer, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, double* pDstValues, int order, int count);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, float* pDstValues, int order, int count);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, double* pDstValues, int order, int count);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pBuffer, float** ppDst, int dstPtrOffset, int dstObjStride, float* pDstValues, int order, int count);
/* Eigenvalues (descending) and eigenvectors (columns of dst) of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsSym_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pBuffer, double** ppDst, int dstPtrOffset, int dstObjStride, double* pDstValues, int order, int count);

/* ==== EigenValues ==========================================================
 * Eigenvalues of general real square matrices of `order` (one matrix, or each
 * of `count` matrices), by reduction to upper Hessenberg form and a Francis
 * double-shift QR iteration. pDstValuesRe / pDstValuesIm receive `order`
 * values per matrix (matrix k from element k*order): value j belongs to
 * diagonal position j of the final quasi-triangular form, unsorted; a complex
 * pair takes two adjacent positions with imaginary parts +w, -w (w > 0); real
 * values have imaginary part +0. A subdiagonal entry splits the iteration when
 * its magnitude is at most FLT_EPSILON / DBL_EPSILON.
 * Scale, for every eigen family (EigenValuesSym, EigenValuesVectorsSym,
 * EigenValues, EigenValuesVectorsRight, EigenValuesVectorsLeft,
 * EigenValuesVectors; every form): the tests are absolute, so a matrix whose
 * largest magnitude M among the elements read is finite with 0 < M < 1 is
 * solved as 4^k * A, k >= 1 the smallest with 4^k * M >= 1 (every step, test
 * and verdict, order-2 closed forms included); its values (real and imaginary
 * parts) are multiplied by 4^-k in the element type, its vectors and status
 * are those of 4^k * A. M >= 1, M = 0 or a NaN or infinite element: solved as
 * it stands. So for A with M in [1, 4), the call on 4^-k * A (elements normal)
 * gives A's status and vectors and A's values times 4^-k, bit for bit.
 * vlkStatusNotConverged: a matrix used up its 30*order sweeps; the values of
 * the blocks split off before (its last positions) are written, the rest of
 * that matrix is untouched, and a serial array run leaves the later matrices
 * untouched (a parallel run completes the other chunks). pBuffer (non-null in
 * every form) is caller scratch of the bytes vlkmEigenValuesGetBufSize_*
 * reports; it holds nothing of use afterwards and must not overlap the source
 * or the values. The matrix is not balanced, nor scaled beyond the rule
 * above: entries whose products overflow (beyond about 2^64 in float, 2^512
 * in double) usually end in vlkStatusNotConverged; NaN and infinite entries
 * are not detected. The GetBufSize queries report vlkStatusBadSize for an
 * order whose byte count exceeds INT_MAX.
 */
/* Scratch bytes the EigenValues functions need for `order`: order*(order+5)*4. */
VLKM_API VlkStatusCode vlkmEigenValuesGetBufSize_32f(int order, int* pBufSize);
/* Scratch bytes the EigenValues functions need for `order`: order*(order+5)*8. */
VLKM_API VlkStatusCode vlkmEigenValuesGetBufSize_64f(int order, int* pBufSize);
/* Scratch bytes the eigenvalue-and-eigenvector functions need for `order`: order*(3*order+5)*4. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsGetBufSize_32f(int order, int* pBufSize);
/* Scratch bytes the eigenvalue-and-eigenvector functions need for `order`: order*(3*order+5)*8. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsGetBufSize_64f(int order, int* pBufSize);
/* Eigenvalues of one general matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValues_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues of one general matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValues_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues of one general matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValues_m_32f_P(const float** ppSrc, int srcPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues of one general matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValues_m_64f_P(const double** ppSrc, int srcPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValues_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValues_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValues_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValues_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValues_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValues_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);

/* ==== EigenValuesVectorsRight ==== */
/* Eigenvalues and right eigenvectors of general real square matrices. Values
 * are in Schur order (not sorted); a complex pair takes positions j, j+1 with
 * imaginary parts +w, -w (w > 0). Column j of the destination is an
 * eigenvector of the transpose of the source for value j (for a pair, columns
 * j and j+1 hold the real and imaginary parts x, y of the vector of Re[j] +
 * i*Im[j]), of unit Euclidean length, a pair turned so that its largest
 * component is real. pBuffer holds vlkmEigenValuesVectorsGetBufSize_* bytes;
 * arrays reuse it for each matrix and run serially, stopping at the first
 * matrix that fails (vlkStatusNotConverged: values as far as found;
 * vlkStatusNearSingularBlock: values complete; the destination of the failing
 * matrix and everything of later matrices untouched). Source and destination
 * may be the same memory. The double single-matrix forms compute the shifts of
 * their QR iteration from entries rounded to float (in double where those are
 * out of the float range), the double arrays in double: their last bits may
 * differ for the same matrix. */
/* Eigenvalues and right eigenvectors of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues and right eigenvectors of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues and right eigenvectors of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_32f_P(const float** ppSrc, int srcPtrOffset, float** ppDst, int dstPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues and right eigenvectors of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_m_64f_P(const double** ppSrc, int srcPtrOffset, double** ppDst, int dstPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues and right eigenvectors of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and right eigenvectors of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues and right eigenvectors of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and right eigenvectors of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues and right eigenvectors of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and right eigenvectors of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsRight_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);

/* ==== EigenValuesVectorsLeft ==== */
/* Eigenvalues and eigenvectors of general real square matrices: column k of
 * the destination solves A u = lambda_k u for the source A as stored. Values
 * are in Schur order (not sorted); a complex pair takes positions k, k+1 with
 * imaginary parts +w, -w (w > 0) and columns k, k+1 hold x and y with
 * A (x - iy) = lambda_k (x - iy). Every column has unit Euclidean length (a
 * pair jointly), a pair turned so that its largest component is real.
 * pBuffer holds order*(3*order + 5) elements (required also for order 1);
 * arrays reuse it for each matrix and run serially, stopping at the first
 * matrix that fails (vlkStatusNotConverged: values as far as found;
 * vlkStatusNearSingularBlock: values complete; the destination of the failing
 * matrix and everything of later matrices untouched). Source and destination
 * may be the same memory with the same strides. The float pointer-per-element
 * and the double arrays run a variant of the phases: their results may differ
 * from the other forms' in a last bit or the sign of a zero. */
/* Eigenvalues and eigenvectors (A u = lambda u) of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDst, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDst, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_32f_P(const float** ppSrc, int srcPtrOffset, float** ppDst, int dstPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_m_64f_P(const double** ppSrc, int srcPtrOffset, double** ppDst, int dstPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and eigenvectors (A u = lambda u) of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectorsLeft_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);

/* ==== EigenValuesVectors ==== */
/* Eigenvalues with both eigenvector sets of general real square matrices:
 * column j of dstRight solves A^T v = lambda_j v (a pair j, j+1: x, y with
 * A^T (x + iy) = lambda_j (x + iy)), column j of dstLeft solves A u =
 * lambda_j u (a pair: A (x - iy) = lambda_j (x - iy)), as in the Right and
 * Left families: values in Schur order (not sorted), a complex pair at j, j+1
 * with imaginary parts +w, -w (w > 0), every column of unit length (a pair
 * jointly), a pair turned so that its largest component is real. pBuffer
 * (non-null in every form) holds vlkmEigenValuesVectorsGetBufSize_* bytes and
 * nothing of use afterwards. A failing matrix leaves both of its destinations
 * untouched (vlkStatusNotConverged: values as far as found;
 * vlkStatusNearSingularBlock: values complete); a serial array run stops at
 * it, leaving the later matrices untouched. Arrays whose work
 * order*(3*order + 1)*count exceeds 500 are split over the threads of a team,
 * each with scratch of its own; then the other chunks are completed and the
 * status is that of the first failing chunk to report. Results are the same
 * on both roads when pBuffer lies at a 16-byte boundary (long sums are formed
 * in lanes that depend on the scratch address). Either destination may be the
 * source's memory. */
/* Eigenvalues and both eigenvector sets of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_32f(const float* pSrc, int srcRowStride, int srcElemStride, float* pDstRight, int dstRightRowStride, int dstRightElemStride, float* pDstLeft, int dstLeftRowStride, int dstLeftElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues and both eigenvector sets of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_64f(const double* pSrc, int srcRowStride, int srcElemStride, double* pDstRight, int dstRightRowStride, int dstRightElemStride, double* pDstLeft, int dstLeftRowStride, int dstLeftElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues and both eigenvector sets of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_32f_P(const float** ppSrc, int srcPtrOffset, float** ppDstRight, int dstRightPtrOffset, float** ppDstLeft, int dstLeftPtrOffset, float* pDstValuesRe, float* pDstValuesIm, int order, float* pBuffer);
/* Eigenvalues and both eigenvector sets of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_m_64f_P(const double** ppSrc, int srcPtrOffset, double** ppDstRight, int dstRightPtrOffset, double** ppDstLeft, int dstLeftPtrOffset, double* pDstValuesRe, double* pDstValuesIm, int order, double* pBuffer);
/* Eigenvalues and both eigenvector sets of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float* pDstRight, int dstRightObjStride, int dstRightRowStride, int dstRightElemStride, float* pDstLeft, int dstLeftObjStride, int dstLeftRowStride, int dstLeftElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and both eigenvector sets of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double* pDstRight, int dstRightObjStride, int dstRightRowStride, int dstRightElemStride, double* pDstLeft, int dstLeftObjStride, int dstLeftRowStride, int dstLeftElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues and both eigenvector sets of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float** ppDstRight, int dstRightPtrOffset, int dstRightRowStride, int dstRightElemStride, float** ppDstLeft, int dstLeftPtrOffset, int dstLeftRowStride, int dstLeftElemStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and both eigenvector sets of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double** ppDstRight, int dstRightPtrOffset, int dstRightRowStride, int dstRightElemStride, double** ppDstLeft, int dstLeftPtrOffset, int dstLeftRowStride, int dstLeftElemStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);
/* Eigenvalues and both eigenvector sets of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float** ppDstRight, int dstRightPtrOffset, int dstRightObjStride, float** ppDstLeft, int dstLeftPtrOffset, int dstLeftObjStride, float* pDstValuesRe, float* pDstValuesIm, int order, int count, float* pBuffer);
/* Eigenvalues and both eigenvector sets of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmEigenValuesVectors_ma_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double** ppDstRight, int dstRightPtrOffset, int dstRightObjStride, double** ppDstLeft, int dstLeftPtrOffset, int dstLeftObjStride, double* pDstValuesRe, double* pDstValuesIm, int order, int count, double* pBuffer);

/* ==== DotProduct ============================================================ */
/* Dot products sum(src1[i] * src2[i]) of vectors of `length` elements, in
 * plain IEEE arithmetic of the element type: no scaling, so a product or sum
 * beyond the range is +-inf and products below it are subnormal or zero. The
 * order of the additions is fixed per kernel and may depend on the layout, on
 * whether the elements are contiguous, on the length, and on the position of
 * src2 (or of its pointer array) modulo 16 bytes; for float contiguous arrays
 * of lengths 3 to 6 also on the count and alignment of each chunk of a
 * parallel run. Array functions write one result per object to pDst[m]. pDst
 * may lie inside a source only for a single pair (one store after all reads). */
/* Dot product of one pair of vectors, float, standard layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vv_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int length);
/* Dot product of one pair of vectors, double, standard layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vv_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int length);
/* Dot product of one pair of vectors, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vv_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float* pDst, int length);
/* Dot product of one pair of vectors, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vv_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double* pDst, int length);
/* Dot product of each vector of an array with one vector, float, standard layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int length, int count);
/* Dot product of each vector of an array with one vector, double, standard layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int length, int count);
/* Dot product of each vector of an array with one vector, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int length, int count);
/* Dot product of each vector of an array with one vector, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int length, int count);
/* Dot product of each vector of an array with one vector, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float* pDst, int length, int count);
/* Dot product of each vector of an array with one vector, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double* pDst, int length, int count);
/* Dot product of each pair of vectors of two arrays, float, standard layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int length, int count);
/* Dot product of each pair of vectors of two arrays, double, standard layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int length, int count);
/* Dot product of each pair of vectors of two arrays, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float* pDst, int length, int count);
/* Dot product of each pair of vectors of two arrays, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double* pDst, int length, int count);
/* Dot product of each pair of vectors of two arrays, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float* pDst, int length, int count);
/* Dot product of each pair of vectors of two arrays, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmDotProduct_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double* pDst, int length, int count);

/* ==== L2Norm ================================================================ */
/* Euclidean norms sqrt(sum(src[i]^2)) of vectors of `length` elements, all in
 * the element type. Sums of squares at the range limits follow the one rule
 * stated under FrobNorm (Range limits). The order of the additions is fixed
 * per kernel and may depend on the layout, contiguity, length and the position
 * of the vector (or of its pointer array) modulo 16 bytes; for float
 * contiguous arrays of length 5 also on how a parallel run cuts the array.
 * Array functions write one norm per object to pDst[m]. */
/* Euclidean norm of one vector, float, standard layout. */
VLKM_API VlkStatusCode vlkmL2Norm_v_32f(const float* pSrc, int srcElemStride, float* pDst, int length);
/* Euclidean norm of one vector, double, standard layout. */
VLKM_API VlkStatusCode vlkmL2Norm_v_64f(const double* pSrc, int srcElemStride, double* pDst, int length);
/* Euclidean norm of one vector, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmL2Norm_v_32f_P(const float** ppSrc, int srcPtrOffset, float* pDst, int length);
/* Euclidean norm of one vector, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmL2Norm_v_64f_P(const double** ppSrc, int srcPtrOffset, double* pDst, int length);
/* Euclidean norm of each vector of an array, float, standard layout. */
VLKM_API VlkStatusCode vlkmL2Norm_va_32f(const float* pSrc, int srcObjStride, int srcElemStride, float* pDst, int length, int count);
/* Euclidean norm of each vector of an array, double, standard layout. */
VLKM_API VlkStatusCode vlkmL2Norm_va_64f(const double* pSrc, int srcObjStride, int srcElemStride, double* pDst, int length, int count);
/* Euclidean norm of each vector of an array, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmL2Norm_va_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float* pDst, int length, int count);
/* Euclidean norm of each vector of an array, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmL2Norm_va_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double* pDst, int length, int count);
/* Euclidean norm of each vector of an array, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmL2Norm_va_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float* pDst, int length, int count);
/* Euclidean norm of each vector of an array, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmL2Norm_va_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double* pDst, int length, int count);

/* ==== CrossProduct ========================================================== */
/* Cross products d = a x b of 3-vectors: d0 = a1*b2 - a2*b1,
 * d1 = a2*b0 - a0*b2, d2 = a0*b1 - a1*b0, each product and difference rounded
 * to the element type; the same bits on every road. vav: array src1 with one
 * vector src2; vva: one vector src1 with array src2; vava: two arrays. A
 * destination may be the same memory as a source object for object (same base
 * and strides, or same pointer array and offset); for vv also any overlap. */
/* Cross product of one pair of vectors, float, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vv_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride);
/* Cross product of one pair of vectors, double, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vv_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride);
/* Cross product of one pair of vectors, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vv_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset);
/* Cross product of one pair of vectors, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vv_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset);
/* Cross product of each vector of an array with one vector, float, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count);
/* Cross product of each vector of an array with one vector, double, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count);
/* Cross product of each vector of an array with one vector, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float* pSrc2, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Cross product of each vector of an array with one vector, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double* pSrc2, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Cross product of each vector of an array with one vector, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Cross product of each vector of an array with one vector, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Cross product of one vector with each vector of an array, float, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count);
/* Cross product of one vector with each vector of an array, double, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count);
/* Cross product of one vector with each vector of an array, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f_L(const float* pSrc1, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Cross product of one vector with each vector of an array, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f_L(const double* pSrc1, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Cross product of one vector with each vector of an array, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vva_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Cross product of one vector with each vector of an array, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vva_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Cross product of each pair of vectors of two arrays, float, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count);
/* Cross product of each pair of vectors of two arrays, double, standard layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int count);
/* Cross product of each pair of vectors of two arrays, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Cross product of each pair of vectors of two arrays, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Cross product of each pair of vectors of two arrays, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Cross product of each pair of vectors of two arrays, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmCrossProduct_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

/* ==== Saxpy ================================================================= */
/* Saxpy dst = scale*src1 + src2 of vectors of `length` elements: the product
 * src1[i]*scale and the sum each rounded to the element type, no fused
 * multiply-add, plain IEEE arithmetic without scaling (results beyond the range
 * are +-inf); the same bits on every road. vav: array src1 with one vector
 * src2; vva: one vector src1 with array src2; vava: two arrays. The
 * destination may be the same memory as an array source (same base and
 * strides, or same pointer array and offset), and for vv as either source. */
/* scale*src1 + src2 of one pair of vectors, float, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vv_32f(const float* pSrc1, int src1ElemStride, float scale, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int length);
/* scale*src1 + src2 of one pair of vectors, double, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vv_64f(const double* pSrc1, int src1ElemStride, double scale, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int length);
/* scale*src1 + src2 of one pair of vectors, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vv_32f_P(const float** ppSrc1, int src1PtrOffset, float scale, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int length);
/* scale*src1 + src2 of one pair of vectors, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vv_64f_P(const double** ppSrc1, int src1PtrOffset, double scale, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int length);
/* scale*src1 + src2 of each vector of an array with one vector, float, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale, const float* pSrc2, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each vector of an array with one vector, double, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale, const double* pSrc2, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each vector of an array with one vector, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale, const float* pSrc2, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each vector of an array with one vector, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale, const double* pSrc2, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each vector of an array with one vector, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale*src1 + src2 of each vector of an array with one vector, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale*src1 + src2 of one vector with each vector of an array, float, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vva_32f(const float* pSrc1, int src1ElemStride, float scale, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale*src1 + src2 of one vector with each vector of an array, double, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vva_64f(const double* pSrc1, int src1ElemStride, double scale, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale*src1 + src2 of one vector with each vector of an array, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vva_32f_L(const float* pSrc1, int src1ElemStride, float scale, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale*src1 + src2 of one vector with each vector of an array, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vva_64f_L(const double* pSrc1, int src1ElemStride, double scale, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale*src1 + src2 of one vector with each vector of an array, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vva_32f_P(const float** ppSrc1, int src1PtrOffset, float scale, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale*src1 + src2 of one vector with each vector of an array, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vva_64f_P(const double** ppSrc1, int src1PtrOffset, double scale, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale*src1 + src2 of each pair of vectors of two arrays, float, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each pair of vectors of two arrays, double, standard layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each pair of vectors of two arrays, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each pair of vectors of two arrays, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale*src1 + src2 of each pair of vectors of two arrays, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale*src1 + src2 of each pair of vectors of two arrays, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSaxpy_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);

/* ==== LComb ================================================================= */
/* Linear combinations dst = scale1*src1 + scale2*src2 of vectors of `length`
 * elements: both products and the sum each rounded to the element type, no
 * fused multiply-add, plain IEEE arithmetic without scaling (results beyond the
 * range are +-inf); the same bits on every road. vav: array src1 with one
 * vector src2; vava: two arrays. The destination may be the same memory as an
 * array source (same base and strides, or same pointer array and offset), and
 * for vv as either source. */
/* scale1*src1 + scale2*src2 of one pair of vectors, float, standard layout. */
VLKM_API VlkStatusCode vlkmLComb_vv_32f(const float* pSrc1, int src1ElemStride, float scale1, const float* pSrc2, int src2ElemStride, float scale2, float* pDst, int dstElemStride, int length);
/* scale1*src1 + scale2*src2 of one pair of vectors, double, standard layout. */
VLKM_API VlkStatusCode vlkmLComb_vv_64f(const double* pSrc1, int src1ElemStride, double scale1, const double* pSrc2, int src2ElemStride, double scale2, double* pDst, int dstElemStride, int length);
/* scale1*src1 + scale2*src2 of one pair of vectors, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLComb_vv_32f_P(const float** ppSrc1, int src1PtrOffset, float scale1, const float** ppSrc2, int src2PtrOffset, float scale2, float** ppDst, int dstPtrOffset, int length);
/* scale1*src1 + scale2*src2 of one pair of vectors, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLComb_vv_64f_P(const double** ppSrc1, int src1PtrOffset, double scale1, const double** ppSrc2, int src2PtrOffset, double scale2, double** ppDst, int dstPtrOffset, int length);
/* scale1*src1 + scale2*src2 of each vector of an array with one vector, float, standard layout. */
VLKM_API VlkStatusCode vlkmLComb_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale1, const float* pSrc2, int src2ElemStride, float scale2, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each vector of an array with one vector, double, standard layout. */
VLKM_API VlkStatusCode vlkmLComb_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale1, const double* pSrc2, int src2ElemStride, double scale2, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each vector of an array with one vector, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLComb_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale1, const float* pSrc2, int src2ElemStride, float scale2, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each vector of an array with one vector, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLComb_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale1, const double* pSrc2, int src2ElemStride, double scale2, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each vector of an array with one vector, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLComb_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale1, const float** ppSrc2, int src2PtrOffset, float scale2, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale1*src1 + scale2*src2 of each vector of an array with one vector, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLComb_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale1, const double** ppSrc2, int src2PtrOffset, double scale2, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale1*src1 + scale2*src2 of each pair of vectors of two arrays, float, standard layout. */
VLKM_API VlkStatusCode vlkmLComb_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, float scale1, const float* pSrc2, int src2ObjStride, int src2ElemStride, float scale2, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each pair of vectors of two arrays, double, standard layout. */
VLKM_API VlkStatusCode vlkmLComb_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, double scale1, const double* pSrc2, int src2ObjStride, int src2ElemStride, double scale2, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each pair of vectors of two arrays, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLComb_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, float scale1, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float scale2, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each pair of vectors of two arrays, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmLComb_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, double scale1, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double scale2, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* scale1*src1 + scale2*src2 of each pair of vectors of two arrays, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLComb_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, float scale1, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float scale2, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* scale1*src1 + scale2*src2 of each pair of vectors of two arrays, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmLComb_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, double scale1, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double scale2, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);

/* ==== 3D math ==== */
/* Fixed-size 3D math on packed float vectors (v2, v3, v4: 2..4 consecutive floats) and 4x4
 * row-major matrices (m4: 16 floats). Row-vector convention: a point is the row [x y z 1] times
 * the matrix, translation in row 3. Single precision, each operation rounded on its own. Only
 * Mul_mm4x4 (null pointers), Invert_m4 and Unproject (singular) and AffineTransform3DH (full
 * checks) report anything but vlkStatusOk. In place: every single-object function reads all of
 * its sources before its first store, so its destination may overlap any source, whole or in
 * part, and still receives the result of separate memory; the array forms may work in place
 * with the same base and strides. */
/* Component-wise sum. */
VLKM_API VlkStatusCode vlkmAdd_v2_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise sum. */
VLKM_API VlkStatusCode vlkmAdd_v3_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise sum. */
VLKM_API VlkStatusCode vlkmAdd_v4_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise difference pSrc1 - pSrc2. */
VLKM_API VlkStatusCode vlkmSub_v2_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise difference pSrc1 - pSrc2. */
VLKM_API VlkStatusCode vlkmSub_v3_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise difference pSrc1 - pSrc2. */
VLKM_API VlkStatusCode vlkmSub_v4_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Each component times val. */
VLKM_API VlkStatusCode vlkmMulC_v2_32f(const float* pSrc, float val, float* pDst);
/* Each component times val. */
VLKM_API VlkStatusCode vlkmMulC_v3_32f(const float* pSrc, float val, float* pDst);
/* Each component times val. */
VLKM_API VlkStatusCode vlkmMulC_v4_32f(const float* pSrc, float val, float* pDst);
/* Component-wise minimum (pSrc2 on ties and NaN). */
VLKM_API VlkStatusCode vlkmMin_v2_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise minimum (pSrc2 on ties and NaN). */
VLKM_API VlkStatusCode vlkmMin_v3_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise minimum (pSrc2 on ties and NaN). */
VLKM_API VlkStatusCode vlkmMin_v4_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise maximum (pSrc2 on ties and NaN). */
VLKM_API VlkStatusCode vlkmMax_v2_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise maximum (pSrc2 on ties and NaN). */
VLKM_API VlkStatusCode vlkmMax_v3_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Component-wise maximum (pSrc2 on ties and NaN). */
VLKM_API VlkStatusCode vlkmMax_v4_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Dot product, summed left to right. */
VLKM_API VlkStatusCode vlkmDotProduct_v2_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Dot product, summed left to right. */
VLKM_API VlkStatusCode vlkmDotProduct_v3_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Dot product, summed left to right. */
VLKM_API VlkStatusCode vlkmDotProduct_v4_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Z component of the cross product of two 2D vectors. */
VLKM_API VlkStatusCode vlkmCrossProduct_v2_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Cross product of two 3D vectors. */
VLKM_API VlkStatusCode vlkmCrossProduct_v3_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* 4D vector orthogonal to three vectors. */
VLKM_API VlkStatusCode vlkmCrossProduct_v4_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, float* pDst);
/* Squared length. */
VLKM_API VlkStatusCode vlkmLenSqr_v2_32f(const float* pSrc, float* pDst);
/* Squared length. */
VLKM_API VlkStatusCode vlkmLenSqr_v3_32f(const float* pSrc, float* pDst);
/* Squared length. */
VLKM_API VlkStatusCode vlkmLenSqr_v4_32f(const float* pSrc, float* pDst);
/* Length (square root of the squared length). */
VLKM_API VlkStatusCode vlkmLen_v2_32f(const float* pSrc, float* pDst);
/* Length (square root of the squared length). */
VLKM_API VlkStatusCode vlkmLen_v3_32f(const float* pSrc, float* pDst);
/* Length (square root of the squared length). */
VLKM_API VlkStatusCode vlkmLen_v4_32f(const float* pSrc, float* pDst);
/* The vector divided by its length. */
VLKM_API VlkStatusCode vlkmNormalize_v2_32f(const float* pSrc, float* pDst);
/* The vector divided by its length. */
VLKM_API VlkStatusCode vlkmNormalize_v3_32f(const float* pSrc, float* pDst);
/* The vector divided by its length. */
VLKM_API VlkStatusCode vlkmNormalize_v4_32f(const float* pSrc, float* pDst);
/* A + (b - a) * factor. */
VLKM_API VlkStatusCode vlkmInterpolationLinear_v2_32f(const float* pSrc1, const float* pSrc2, float factor, float* pDst);
/* A + (b - a) * factor. */
VLKM_API VlkStatusCode vlkmInterpolationLinear_v3_32f(const float* pSrc1, const float* pSrc2, float factor, float* pDst);
/* A + (b - a) * factor. */
VLKM_API VlkStatusCode vlkmInterpolationLinear_v4_32f(const float* pSrc1, const float* pSrc2, float factor, float* pDst);
/* A + (b - a) * factor2 + (c - a) * factor3. */
VLKM_API VlkStatusCode vlkmBaryCentric_v2_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, float factor2, float factor3, float* pDst);
/* A + (b - a) * factor2 + (c - a) * factor3. */
VLKM_API VlkStatusCode vlkmBaryCentric_v3_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, float factor2, float factor3, float* pDst);
/* A + (b - a) * factor2 + (c - a) * factor3. */
VLKM_API VlkStatusCode vlkmBaryCentric_v4_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, float factor2, float factor3, float* pDst);
/* Cubic Hermite curve from point pSrc1 (tangent pSrc2) to point pSrc3 (tangent pSrc4). */
VLKM_API VlkStatusCode vlkmHermite_v2_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, const float* pSrc4, float factor, float* pDst);
/* Cubic Hermite curve from point pSrc1 (tangent pSrc2) to point pSrc3 (tangent pSrc4). */
VLKM_API VlkStatusCode vlkmHermite_v3_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, const float* pSrc4, float factor, float* pDst);
/* Cubic Hermite curve from point pSrc1 (tangent pSrc2) to point pSrc3 (tangent pSrc4). */
VLKM_API VlkStatusCode vlkmHermite_v4_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, const float* pSrc4, float factor, float* pDst);
/* Catmull-Rom segment between the middle two of four control points. */
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v2_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, const float* pSrc4, float factor, float* pDst);
/* Catmull-Rom segment between the middle two of four control points. */
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v3_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, const float* pSrc4, float factor, float* pDst);
/* Catmull-Rom segment between the middle two of four control points. */
VLKM_API VlkStatusCode vlkmInterpolationCatmullRom_v4_32f(const float* pSrc1, const float* pSrc2, const float* pSrc3, const float* pSrc4, float factor, float* pDst);
/* Writes the 4x4 identity. */
VLKM_API VlkStatusCode vlkmIdentity_m4_32f(float* pDst);
/* Writes 1 if the matrix is the identity, else 0. */
VLKM_API VlkStatusCode vlkmIsIdentity_m4_32f(const float* pSrc, int* pDst);
/* Transpose of a 4x4 matrix (in place allowed). */
VLKM_API VlkStatusCode vlkmTranspose_m4_32f(const float* pSrc, float* pDst);
/* Product A x B of two 4x4 matrices (destination may overlap a source). */
VLKM_API VlkStatusCode vlkmMul_mm4x4_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Transpose of the product A x B. */
VLKM_API VlkStatusCode vlkmMulTranspose_m4_32f(const float* pSrc1, const float* pSrc2, float* pDst);
/* Determinant of a 4x4 matrix. */
VLKM_API VlkStatusCode vlkmDet_m4_32f(const float* pSrc, float* pDst);
/* Inverse of a 4x4 matrix at any scale and optionally its determinant (+0 when singular, infinite where it overflows); vlkStatusSingular when |det| < 2^-119. */
VLKM_API VlkStatusCode vlkmInvert_m4_32f(const float* pSrc, float* pDstDet, float* pDst);
/* Scaling matrix. */
VLKM_API VlkStatusCode vlkmScaling_m4_32f(float sx, float sy, float sz, float* pDst);
/* Translation matrix (translation in row 3). */
VLKM_API VlkStatusCode vlkmTranslation_m4_32f(float tx, float ty, float tz, float* pDst);
/* Rotation about the x axis. */
VLKM_API VlkStatusCode vlkmRotationX_m4_32f(float angle, float* pDst);
/* Rotation about the y axis. */
VLKM_API VlkStatusCode vlkmRotationY_m4_32f(float angle, float* pDst);
/* Rotation about the z axis. */
VLKM_API VlkStatusCode vlkmRotationZ_m4_32f(float angle, float* pDst);
/* Rotation about the axis pSrc (normalised first). */
VLKM_API VlkStatusCode vlkmRotationAxis_v3m4_32f(const float* pSrc, float angle, float* pDst);
/* Rotation by roll, then pitch, then yaw. */
VLKM_API VlkStatusCode vlkmRotationYawPitchRoll_m4_32f(float yaw, float pitch, float roll, float* pDst);
/* Left-handed look-at view matrix. */
VLKM_API VlkStatusCode vlkmLookAtLH_m4_32f(const float* pEye, const float* pAt, const float* pUp, float* pDst);
/* Right-handed look-at view matrix. */
VLKM_API VlkStatusCode vlkmLookAtRH_m4_32f(const float* pEye, const float* pAt, const float* pUp, float* pDst);
/* Left-handed orthographic projection. */
VLKM_API VlkStatusCode vlkmOrthoLH_m4_32f(float viewWidth, float viewHeight, float zNear, float zFar, float* pDst);
/* Right-handed orthographic projection. */
VLKM_API VlkStatusCode vlkmOrthoRH_m4_32f(float viewWidth, float viewHeight, float zNear, float zFar, float* pDst);
/* Left-handed off-centre orthographic projection. */
VLKM_API VlkStatusCode vlkmOrthoOffCenterLH_m4_32f(float left, float right, float bottom, float top, float zNear, float zFar, float* pDst);
/* Right-handed off-centre orthographic projection. */
VLKM_API VlkStatusCode vlkmOrthoOffCenterRH_m4_32f(float left, float right, float bottom, float top, float zNear, float zFar, float* pDst);
/* Left-handed perspective projection from a vertical field of view. */
VLKM_API VlkStatusCode vlkmPerspectiveFovLH_m4_32f(float fovY, float aspect, float zNear, float zFar, float* pDst);
/* Right-handed perspective projection from a vertical field of view. */
VLKM_API VlkStatusCode vlkmPerspectiveFovRH_m4_32f(float fovY, float aspect, float zNear, float zFar, float* pDst);
/* Left-handed perspective projection from the near-plane view size. */
VLKM_API VlkStatusCode vlkmPerspectiveLH_m4_32f(float viewWidth, float viewHeight, float zNear, float zFar, float* pDst);
/* Right-handed perspective projection from the near-plane view size. */
VLKM_API VlkStatusCode vlkmPerspectiveRH_m4_32f(float viewWidth, float viewHeight, float zNear, float zFar, float* pDst);
/* Left-handed off-centre perspective projection. */
VLKM_API VlkStatusCode vlkmPerspectiveOffCenterLH_m4_32f(float left, float right, float bottom, float top, float zNear, float zFar, float* pDst);
/* Right-handed off-centre perspective projection. */
VLKM_API VlkStatusCode vlkmPerspectiveOffCenterRH_m4_32f(float left, float right, float bottom, float top, float zNear, float zFar, float* pDst);
/* Vector (extended with 0, 1) times the matrix, 4 components. */
VLKM_API VlkStatusCode vlkmAffineTransform_m4v2_32f(const float* pM, const float* pSrc, float* pDst);
/* Vector (extended with 0, 1) times the matrix, 4 components of each vector of an array. */
VLKM_API VlkStatusCode vlkmAffineTransform_m4v2a_32f(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count);
/* Vector (extended with 0, 1) times the matrix, 4 components. */
VLKM_API VlkStatusCode vlkmAffineTransform_m4v3_32f(const float* pM, const float* pSrc, float* pDst);
/* Vector (extended with 0, 1) times the matrix, 4 components of each vector of an array. */
VLKM_API VlkStatusCode vlkmAffineTransform_m4v3a_32f(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count);
/* Vector (extended with 0, 1) times the matrix, 4 components. */
VLKM_API VlkStatusCode vlkmAffineTransform_m4v4_32f(const float* pM, const float* pSrc, float* pDst);
/* Vector (extended with 0, 1) times the matrix, 4 components of each vector of an array. */
VLKM_API VlkStatusCode vlkmAffineTransform_m4v4a_32f(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count);
/* Point times the matrix, divided by the fourth component. */
VLKM_API VlkStatusCode vlkmAffineTransformCoord_m4v2_32f(const float* pM, const float* pSrc, float* pDst);
/* Point times the matrix, divided by the fourth component of each vector of an array. */
VLKM_API VlkStatusCode vlkmAffineTransformCoord_m4v2a_32f(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count);
/* Point times the matrix, divided by the fourth component. */
VLKM_API VlkStatusCode vlkmAffineTransformCoord_m4v3_32f(const float* pM, const float* pSrc, float* pDst);
/* Point times the matrix, divided by the fourth component of each vector of an array. */
VLKM_API VlkStatusCode vlkmAffineTransformCoord_m4v3a_32f(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count);
/* Direction times the upper-left block. */
VLKM_API VlkStatusCode vlkmAffineTransformNormal_m4v2_32f(const float* pM, const float* pSrc, float* pDst);
/* Direction times the upper-left block of each vector of an array. */
VLKM_API VlkStatusCode vlkmAffineTransformNormal_m4v2a_32f(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count);
/* Direction times the upper-left block. */
VLKM_API VlkStatusCode vlkmAffineTransformNormal_m4v3_32f(const float* pM, const float* pSrc, float* pDst);
/* Direction times the upper-left block of each vector of an array. */
VLKM_API VlkStatusCode vlkmAffineTransformNormal_m4v3a_32f(const float* pM, const float* pSrc, int srcObjStride, float* pDst, int dstObjStride, int count);
/* Maps a point through M3, M2, M1 onto the viewport. */
VLKM_API VlkStatusCode vlkmProject_m4v3_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc, float viewportWidth, float viewportHeight, float minZ, float maxZ, float* pDst);
/* Maps a viewport point back to object space; vlkStatusSingular for a singular combined matrix. */
VLKM_API VlkStatusCode vlkmUnproject_m4v3_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc, float viewportWidth, float viewportHeight, float minZ, float maxZ, float* pDst);
/* Project of each point of an array (matrices combined once). */
VLKM_API VlkStatusCode vlkmProject_m4v3a_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc, int srcObjStride, float viewportWidth, float viewportHeight, float minZ, float maxZ, float* pDst, int dstObjStride, int count);
/* Unproject of each point of an array; nothing written when singular. */
VLKM_API VlkStatusCode vlkmUnproject_m4v3a_32f(const float* pM1, const float* pM2, const float* pM3, const float* pSrc, int srcObjStride, float viewportWidth, float viewportHeight, float minZ, float maxZ, float* pDst, int dstObjStride, int count);
/* Column-vector homogeneous transform of a point array with divide; FLT_MAX and vlkStatusZeroDivisor for |w| <= FLT_MIN. */
VLKM_API VlkStatusCode vlkmAffineTransform3DH_mva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int count);

/* ==== Add / Sub: vectors and constants ==== */
/* Element-wise sums and differences of a vector (v), a vector array (va), a
 * constant (c, by value) and a constant array (ca, one per object), in float
 * and double; every element is one addition or subtraction in the element
 * type, and Sub takes the operand named first in the descriptor as minuend.
 * Array calls whose work exceeds a fixed measure are split by objects across
 * the threads the core library offers (none below that, or with one thread);
 * results are the same bit for bit on every road.
 * In place: a destination that is the same memory as a source (same base
 * pointer and strides, or the same pointer array and offset) receives the
 * element-wise result; any other overlap gives unspecified values. */
/* dst[i] = src[i] + val, float, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vc_32f(const float* pSrc, int srcElemStride, float val, float* pDst, int dstElemStride, int length);
/* dst[i] = src[i] + val, double, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vc_64f(const double* pSrc, int srcElemStride, double val, double* pDst, int dstElemStride, int length);
/* dst[i] = src[i] + val, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int length);
/* dst[i] = src[i] + val, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int length);
/* dst[i] = src[i] - val, float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vc_32f(const float* pSrc, int srcElemStride, float val, float* pDst, int dstElemStride, int length);
/* dst[i] = src[i] - val, double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vc_64f(const double* pSrc, int srcElemStride, double val, double* pDst, int dstElemStride, int length);
/* dst[i] = src[i] - val, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int length);
/* dst[i] = src[i] - val, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int length);
/* dst[i] = val - src[i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cv_32f(const float* pSrc, int srcElemStride, float val, float* pDst, int dstElemStride, int length);
/* dst[i] = val - src[i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cv_64f(const double* pSrc, int srcElemStride, double val, double* pDst, int dstElemStride, int length);
/* dst[i] = val - src[i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cv_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int length);
/* dst[i] = val - src[i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cv_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int length);
/* dst[i] = src1[i] + src2[i], float, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vv_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int length);
/* dst[i] = src1[i] + src2[i], double, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vv_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int length);
/* dst[i] = src1[i] + src2[i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vv_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int length);
/* dst[i] = src1[i] + src2[i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vv_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int length);
/* dst[i] = src1[i] - src2[i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vv_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstElemStride, int length);
/* dst[i] = src1[i] - src2[i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vv_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstElemStride, int length);
/* dst[i] = src1[i] - src2[i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vv_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int length);
/* dst[i] = src1[i] - src2[i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vv_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int length);
/* dst[m][i] = src[m][i] + val, float, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vac_32f(const float* pSrc, int srcObjStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val, double, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vac_64f(const double* pSrc, int srcObjStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vac_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vac_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[m][i] + val, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[m][i] - val, float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vac_32f(const float* pSrc, int srcObjStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val, double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vac_64f(const double* pSrc, int srcObjStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vac_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vac_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[m][i] - val, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = val - src[m][i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cva_32f(const float* pSrc, int srcObjStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = val - src[m][i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cva_64f(const double* pSrc, int srcObjStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = val - src[m][i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_cva_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = val - src[m][i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_cva_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = val - src[m][i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cva_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = val - src[m][i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cva_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[m][i] + val[m], float, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vaca_32f(const float* pSrc, int srcObjStride, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val[m], double, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vaca_64f(const double* pSrc, int srcObjStride, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val[m], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vaca_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val[m], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vaca_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] + val[m], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vaca_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[m][i] + val[m], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vaca_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[m][i] - val[m], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vaca_32f(const float* pSrc, int srcObjStride, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val[m], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vaca_64f(const double* pSrc, int srcObjStride, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val[m], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vaca_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val[m], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vaca_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[m][i] - val[m], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vaca_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[m][i] - val[m], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vaca_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = val[m] - src[m][i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cava_32f(const float* pSrc, int srcObjStride, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[m][i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cava_64f(const double* pSrc, int srcObjStride, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[m][i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_cava_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[m][i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_cava_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[m][i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cava_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = val[m] - src[m][i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cava_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[i] + val[m], float, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vca_32f(const float* pSrc, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] + val[m], double, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vca_64f(const double* pSrc, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] + val[m], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vca_32f_L(const float* pSrc, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] + val[m], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vca_64f_L(const double* pSrc, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] + val[m], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vca_32f_P(const float** ppSrc, int srcPtrOffset, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[i] + val[m], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vca_64f_P(const double** ppSrc, int srcPtrOffset, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[i] - val[m], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vca_32f(const float* pSrc, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] - val[m], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vca_64f(const double* pSrc, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] - val[m], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vca_32f_L(const float* pSrc, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] - val[m], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vca_64f_L(const double* pSrc, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src[i] - val[m], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vca_32f_P(const float** ppSrc, int srcPtrOffset, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src[i] - val[m], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vca_64f_P(const double** ppSrc, int srcPtrOffset, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = val[m] - src[i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cav_32f(const float* pSrc, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_cav_64f(const double* pSrc, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_cav_32f_L(const float* pSrc, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_cav_64f_L(const double* pSrc, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = val[m] - src[i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cav_32f_P(const float** ppSrc, int srcPtrOffset, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = val[m] - src[i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_cav_64f_P(const double** ppSrc, int srcPtrOffset, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[i], float, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[i], double, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float* pSrc2, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double* pSrc2, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float* pSrc2, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double* pSrc2, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[i] - src2[m][i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vva_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[i] - src2[m][i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vva_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[i] - src2[m][i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vva_32f_L(const float* pSrc1, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[i] - src2[m][i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vva_64f_L(const double* pSrc1, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[i] - src2[m][i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vva_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[i] - src2[m][i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vva_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[m][i], float, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[m][i], double, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[m][i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[m][i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[m][i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] + src2[m][i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[m][i], float, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[m][i], double, standard layout. */
VLKM_API VlkStatusCode vlkmSub_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[m][i], float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[m][i], double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[m][i], float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* dst[m][i] = src1[m][i] - src2[m][i], double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);

/* ==== Add / Sub: matrices ==== */
/* Element-wise sums and differences of matrices whose first operand is read as
   stored: dst = src1 + src2 or dst = src1 - src2 (always first minus second),
   the second operand plain or read transposed (descriptor letter t: src2 is
   passed as stored with width rows and height columns, and result element
   (r, c) uses its stored element (c, r)). width and height are the columns and
   rows of the result. Each element is one IEEE operation in the element type.
   Arrays of count matrices go parallel when width * height * (2 * count + 1)
   (two array sources: 3 * width * height * count) reaches 3000 (float,
   standard layout, contiguous elements) or else 2000.
   In place: a destination that is the same memory as a source (same base or
   pointers, offsets and strides), plain or, for square matrices, transposed,
   receives the element-wise result of separate memory. A destination over the
   single matrix of an array call: square matrices of order 3 to 6 with
   contiguous elements, and all pointer-per-element calls of those orders, use
   the single matrix as it was on entry; other calls read it again for every
   element and so meet values already stored. */
/* Two matrices, element-wise sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Two matrices, element-wise sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mm_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int width, int height);
/* Two matrices, element-wise sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Two matrices, element-wise sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mm_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int width, int height);
/* Each matrix of an array plus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_mam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array plus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_mam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise sum, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_mama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise sum, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_mama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array plus the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_mat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array plus the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_mat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_mat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array plus the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_mat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Two matrices, element-wise difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Two matrices, element-wise difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mm_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int width, int height);
/* Two matrices, element-wise difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Two matrices, element-wise difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mm_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int width, int height);
/* One matrix minus the transpose of another, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mt_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* One matrix minus the transpose of another, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mt_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int width, int height);
/* One matrix minus the transpose of another, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mt_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* One matrix minus the transpose of another, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mt_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int width, int height);
/* Each matrix of an array minus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array minus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Pairs of matrices of two arrays, element-wise difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mata_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mata_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mata_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mata_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mata_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array minus the transpose of the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mata_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix minus each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mma_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mma_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mma_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix minus each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mma_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mma_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mma_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix minus the transpose of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mta_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus the transpose of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mta_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus the transpose of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mta_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix minus the transpose of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_mta_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus the transpose of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_mta_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix minus the transpose of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_mta_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);

/* ==== Add / Sub: matrices, transposed operands ==== */
/* Element-wise sums and differences of matrices with a transposed first
   operand: dst = src1^T + src2 or src1^T - src2 (tm, tam, tama, tma), or with
   both operands transposed: dst = src1^T + src2^T or src1^T - src2^T (tt, tat,
   tata, tta); Sub is always first minus second. A transposed operand is passed
   as stored, width rows by height columns; result element (r, c) uses its
   stored element (c, r). width and height are the columns and rows of the
   result. Each element is one IEEE operation in the element type.
   Arrays of count matrices go parallel when width * height * (2 * count + 1)
   (two array sources: 3 * width * height * count) reaches 3000 (float,
   standard layout, contiguous elements) or else 2000.
   In place, and a destination over the single matrix of an array call: as
   for the plain first operand above. */
/* The first matrix read transposed plus the second, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* The first matrix read transposed plus the second, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* The first matrix read transposed plus the second, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tm_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int width, int height);
/* The first matrix read transposed plus the second, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tm_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int width, int height);
/* Each matrix of an array read transposed plus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array read transposed plus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array read transposed plus the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed plus the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array read transposed plus the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* The first matrix read transposed minus the second, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* The first matrix read transposed minus the second, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* The first matrix read transposed minus the second, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tm_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int width, int height);
/* The first matrix read transposed minus the second, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tm_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int width, int height);
/* Each matrix of an array read transposed minus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array read transposed minus one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix read transposed minus each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tma_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix read transposed minus each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tma_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix read transposed minus each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tma_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix read transposed minus each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tma_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix read transposed minus each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tma_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix read transposed minus each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tma_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array read transposed minus the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array read transposed minus the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array read transposed minus the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Both matrices read transposed, sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tt_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Both matrices read transposed, sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tt_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Both matrices read transposed, sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tt_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int width, int height);
/* Both matrices read transposed, sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tt_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int width, int height);
/* Each matrix of an array and one matrix, both read transposed, sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, sum, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, sum, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tata_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, sum, standard layout. */
VLKM_API VlkStatusCode vlkmAdd_tata_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, sum, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tata_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, sum, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmAdd_tata_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tata_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, sum, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmAdd_tata_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Both matrices read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tt_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Both matrices read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tt_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Both matrices read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tt_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int width, int height);
/* Both matrices read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tt_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int width, int height);
/* Each matrix of an array and one matrix, both read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array and one matrix, both read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix and each matrix of an array, both read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tta_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix and each matrix of an array, both read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tta_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix and each matrix of an array, both read transposed, difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tta_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix and each matrix of an array, both read transposed, difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tta_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* One matrix and each matrix of an array, both read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tta_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One matrix and each matrix of an array, both read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tta_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tata_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, difference, standard layout. */
VLKM_API VlkStatusCode vlkmSub_tata_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tata_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, difference, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmSub_tata_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tata_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Matching matrices of two arrays, both read transposed, difference, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmSub_tata_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);

/* ==== Mul: by a constant ==== */
/* Multiplication by a constant: every destination element is one IEEE
 * multiplication, in the element type, of its source element by the constant
 * of its object (0 * inf gives NaN; no value is treated specially), so every
 * layout, path and road gives the same bits. Transposing forms (tc, tac) take
 * width and height of the destination; the source is stored width x height.
 * Of a NaN element and a NaN constant the product carries the element's NaN
 * (quieted), in every build.
 * In place: the non-transposing forms (mc, mac, vc, vac, vaca, and vca with
 * count 1) accept a destination that is the source itself (same memory,
 * strides, offsets and pointer arrays) and give the exact products; so do the
 * transposing forms for square matrices. Array forms need destination objects
 * that overlap no other object. Array forms split the objects over threads
 * when the work measure exceeds their threshold. */
/* One matrix times a constant, dst = src * val, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mc_32f(const float* pSrc, int srcRowStride, int srcElemStride, float val, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* One matrix times a constant, dst = src * val, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mc_64f(const double* pSrc, int srcRowStride, int srcElemStride, double val, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* One matrix times a constant, dst = src * val, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int width, int height);
/* One matrix times a constant, dst = src * val, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int width, int height);
/* Transposed matrix times a constant, dst (height x width) = val * src^T, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tc_32f(const float* pSrc, int srcRowStride, int srcElemStride, float val, float* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Transposed matrix times a constant, dst (height x width) = val * src^T, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tc_64f(const double* pSrc, int srcRowStride, int srcElemStride, double val, double* pDst, int dstRowStride, int dstElemStride, int width, int height);
/* Transposed matrix times a constant, dst (height x width) = val * src^T, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int width, int height);
/* Transposed matrix times a constant, dst (height x width) = val * src^T, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int width, int height);
/* Each matrix of an array times one constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mac_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array times one constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mac_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array times one constant, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mac_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array times one constant, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mac_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each matrix of an array times one constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each matrix of an array times one constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each transposed matrix of an array times one constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tac_32f(const float* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each transposed matrix of an array times one constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tac_64f(const double* pSrc, int srcObjStride, int srcRowStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each transposed matrix of an array times one constant, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tac_32f_L(const float** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each transposed matrix of an array times one constant, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tac_64f_L(const double** ppSrc, int srcPtrOffset, int srcRowStride, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count);
/* Each transposed matrix of an array times one constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* Each transposed matrix of an array times one constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count);
/* One vector times a constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vc_32f(const float* pSrc, int srcElemStride, float val, float* pDst, int dstElemStride, int length);
/* One vector times a constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vc_64f(const double* pSrc, int srcElemStride, double val, double* pDst, int dstElemStride, int length);
/* One vector times a constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vc_32f_P(const float** ppSrc, int srcPtrOffset, float val, float** ppDst, int dstPtrOffset, int length);
/* One vector times a constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vc_64f_P(const double** ppSrc, int srcPtrOffset, double val, double** ppDst, int dstPtrOffset, int length);
/* Each vector of an array times one constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vac_32f(const float* pSrc, int srcObjStride, int srcElemStride, float val, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Each vector of an array times one constant, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vac_64f(const double* pSrc, int srcObjStride, int srcElemStride, double val, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Each vector of an array times one constant, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_vac_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, float val, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Each vector of an array times one constant, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_vac_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, double val, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Each vector of an array times one constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vac_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, float val, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Each vector of an array times one constant, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vac_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, double val, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Each vector of an array times its own constant, dst_m = src_m * val_m, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vaca_32f(const float* pSrc, int srcObjStride, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Each vector of an array times its own constant, dst_m = src_m * val_m, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vaca_64f(const double* pSrc, int srcObjStride, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* Each vector of an array times its own constant, dst_m = src_m * val_m, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_vaca_32f_L(const float** ppSrc, int srcPtrOffset, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Each vector of an array times its own constant, dst_m = src_m * val_m, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_vaca_64f_L(const double** ppSrc, int srcPtrOffset, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* Each vector of an array times its own constant, dst_m = src_m * val_m, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vaca_32f_P(const float** ppSrc, int srcPtrOffset, int srcObjStride, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* Each vector of an array times its own constant, dst_m = src_m * val_m, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vaca_64f_P(const double** ppSrc, int srcPtrOffset, int srcObjStride, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* One vector times each constant of an array, dst_m = src * val_m, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vca_32f(const float* pSrc, int srcElemStride, const float* pVals, int valStride, float* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* One vector times each constant of an array, dst_m = src * val_m, standard layout. */
VLKM_API VlkStatusCode vlkmMul_vca_64f(const double* pSrc, int srcElemStride, const double* pVals, int valStride, double* pDst, int dstObjStride, int dstElemStride, int length, int count);
/* One vector times each constant of an array, dst_m = src * val_m, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_vca_32f_L(const float* pSrc, int srcElemStride, const float** ppVals, int valPtrOffset, float** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* One vector times each constant of an array, dst_m = src * val_m, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_vca_64f_L(const double* pSrc, int srcElemStride, const double** ppVals, int valPtrOffset, double** ppDst, int dstPtrOffset, int dstElemStride, int length, int count);
/* One vector times each constant of an array, dst_m = src * val_m, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vca_32f_P(const float** ppSrc, int srcPtrOffset, const float* pVals, int valStride, float** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);
/* One vector times each constant of an array, dst_m = src * val_m, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_vca_64f_P(const double** ppSrc, int srcPtrOffset, const double* pVals, int valStride, double** ppDst, int dstPtrOffset, int dstObjStride, int length, int count);

/* ==== Mul: matrix products, plain × transposed ==== */
/* C = A*B^T with the second operand passed as stored and read transposed:
   C(i, j) = sum over k of A(i, k)*B(j, k), each sum in increasing k, every
   product and addition rounded to the element type (no fused multiply-add).
   Each source group is followed by that source's width and height as stored;
   the result has src1Height rows and src2Height columns, and src2Width must
   equal src1Width. Square products (all four sizes 3 to 6) start each sum with
   the first product, other shapes from +0, so a result whose products are all
   -0 may be -0 or +0 depending on the path. Mul_mt and Mul_mata with all four
   sizes equal to 3, 4, 5 or 6 read every source element of an object before
   writing its result, so a result may be written over one of its own sources
   (same strides); otherwise the destination must not overlap a source, and
   destination objects must not overlap one another. */
/* Product of a matrix with the transpose of another, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mt_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride);
/* Product of a matrix with the transpose of another, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mt_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride);
/* Product of a matrix with the transpose of another, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mt_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset);
/* Product of a matrix with the transpose of another, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mt_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset);
/* Products of each matrix of an array with the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of each matrix of an array with the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of one matrix with the transpose of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mta_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with the transpose of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mta_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with the transpose of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mta_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with the transpose of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mta_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of one matrix with the transpose of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mta_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of one matrix with the transpose of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mta_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of each matrix of an array with the transpose of the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mata_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of the matching matrix of a second array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_mata_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mata_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of the matching matrix of a second array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_mata_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of each matrix of an array with the transpose of the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mata_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of each matrix of an array with the transpose of the matching matrix of a second array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_mata_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

/* ==== Mul: matrix products, transposed × plain ==== */
/* Products whose first operand is read transposed: A (src1) is stored src1Height x src1Width,
   B (src2) src2Height x src2Width with src2Height == src1Height, and the result has src1Width rows
   and src2Width columns, c(i,j) = sum over k of a(k,i) * b(k,j). Unrolled orders 3..6 (float Mul_tm
   with unit element strides: 3..5; float Mul_tam strided and pointer forms: 3 only) sum from the
   first product; other sizes sum from +0, except that with unit element strides the last result row
   when src1Width mod 4 == 1 is summed as two interleaved partial sums (even and odd k). The
   destination must not overlap a source. Array forms split the objects over threads above a work
   measure. */
/* C = A^T * B, float, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tm_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride);
/* C = A^T * B, double, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tm_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride);
/* C = A^T * B, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tm_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset);
/* C = A^T * B, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tm_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset);
/* C_m = A_m^T * B for every object m, float, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tam_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B for every object m, double, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tam_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B for every object m, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tam_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B for every object m, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tam_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B for every object m, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tam_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* C_m = A_m^T * B for every object m, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tam_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* C_m = A_m^T * B_m, pairwise, float, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tama_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B_m, pairwise, double, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tama_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B_m, pairwise, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tama_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B_m, pairwise, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tama_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* C_m = A_m^T * B_m, pairwise, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tama_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* C_m = A_m^T * B_m, pairwise, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tama_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* C_m = A^T * B_m for every object m, float, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tma_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* C_m = A^T * B_m for every object m, double, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tma_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* C_m = A^T * B_m for every object m, float, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tma_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* C_m = A^T * B_m for every object m, double, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tma_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* C_m = A^T * B_m for every object m, float, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tma_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* C_m = A^T * B_m for every object m, double, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tma_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

/* ==== Mul: matrix products, transposed × transposed ==== */
/* C = A^T*B^T with both operands passed as stored and read transposed:
   C(i, j) = sum over k of A(k, i)*B(j, k), each sum in increasing k, every
   product and addition rounded to the element type (no fused multiply-add).
   Each source group is followed by that source's width and height as stored;
   the result has src1Width rows and src2Height columns, and src2Width must
   equal src1Height. Square products (all four sizes 3 to 6) start each sum with
   the first product, other shapes from +0, so a result whose products are all
   -0 may be -0 or +0 depending on the path; with unit element strides the
   general path sums the last one or two result rows (src1Width mod 4 of 1 or 2)
   as an even-k and an odd-k partial sum added together. The pointer-per-object
   one-matrix-times-array forms with unit element strides have no square path,
   and the float pointer-per-object array-times-one-matrix strided form only
   that of order 3. The destination must not overlap a source, and destination
   objects must not overlap one another. */
/* Product of the transposes of two matrices, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tt_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstRowStride, int dstElemStride);
/* Product of the transposes of two matrices, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tt_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstRowStride, int dstElemStride);
/* Product of the transposes of two matrices, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tt_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset);
/* Product of the transposes of two matrices, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tt_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset);
/* Products of the transpose of each matrix of an array with the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tat_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of each matrix of an array with the transpose of one matrix, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tat_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of each matrix of an array with the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tat_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of each matrix of an array with the transpose of one matrix, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tat_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of each matrix of an array with the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tat_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of the transpose of each matrix of an array with the transpose of one matrix, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tat_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of the transposes of matching matrices of two arrays, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tata_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of the transposes of matching matrices of two arrays, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tata_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of the transposes of matching matrices of two arrays, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tata_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of the transposes of matching matrices of two arrays, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tata_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of the transposes of matching matrices of two arrays, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tata_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of the transposes of matching matrices of two arrays, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tata_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of the transpose of one matrix with the transpose of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tta_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of one matrix with the transpose of each matrix of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tta_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of one matrix with the transpose of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tta_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of one matrix with the transpose of each matrix of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tta_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2RowStride, int src2ElemStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int count);
/* Products of the transpose of one matrix with the transpose of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tta_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Products of the transpose of one matrix with the transpose of each matrix of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tta_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Width, int src2Height, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

/* ==== Mul: transposed matrix-vector products ==== */
/* dst = A^T * x: A stored src1Height x src1Width, x of src2Length = src1Height
 * elements, dst of src1Width elements (tv: one of each; tav: a matrix array
 * and one vector; tva: one matrix and a vector array; tava: arrays of both).
 * Every product and sum is rounded once in the element type; the order of the
 * additions is fixed per kernel (square orders 3..6 add from the first product;
 * the contiguous kernels sum in vector lanes peeled to the 16-byte boundary of
 * x, so the last bits can depend on its address; in the array forms pairs
 * of objects are summed together, counted from the first object of the call
 * or of each thread's chunk). In place: the tv destination may be the same
 * memory as x (same stride) when src1Width = src1Height <= 8; every result
 * is then summed before the first store. */
/* One matrix read transposed times one vector, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tv_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstElemStride);
/* One matrix read transposed times one vector, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tv_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstElemStride);
/* One matrix read transposed times one vector, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tv_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset);
/* One matrix read transposed times one vector, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tv_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset);
/* Each matrix of an array read transposed times one vector, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tav_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* Each matrix of an array read transposed times one vector, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tav_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* Each matrix of an array read transposed times one vector, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Each matrix of an array read transposed times one vector, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Each matrix of an array read transposed times one vector, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Each matrix of an array read transposed times one vector, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Each matrix of an array read transposed times its own vector, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tava_32f(const float* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* Each matrix of an array read transposed times its own vector, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tava_64f(const double* pSrc1, int src1ObjStride, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* Each matrix of an array read transposed times its own vector, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Each matrix of an array read transposed times its own vector, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* Each matrix of an array read transposed times its own vector, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* Each matrix of an array read transposed times its own vector, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* One matrix read transposed times each vector of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tva_32f(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, float* pDst, int dstObjStride, int dstElemStride, int count);
/* One matrix read transposed times each vector of an array, standard layout. */
VLKM_API VlkStatusCode vlkmMul_tva_64f(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double* pSrc2, int src2ObjStride, int src2ElemStride, int src2Length, double* pDst, int dstObjStride, int dstElemStride, int count);
/* One matrix read transposed times each vector of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tva_32f_L(const float* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, float** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* One matrix read transposed times each vector of an array, pointer-per-object layout. */
VLKM_API VlkStatusCode vlkmMul_tva_64f_L(const double* pSrc1, int src1RowStride, int src1ElemStride, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, int src2Length, double** ppDst, int dstPtrOffset, int dstElemStride, int count);
/* One matrix read transposed times each vector of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tva_32f_P(const float** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, float** ppDst, int dstPtrOffset, int dstObjStride, int count);
/* One matrix read transposed times each vector of an array, pointer-per-element layout. */
VLKM_API VlkStatusCode vlkmMul_tva_64f_P(const double** ppSrc1, int src1PtrOffset, int src1Width, int src1Height, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, int src2Length, double** ppDst, int dstPtrOffset, int dstObjStride, int count);

#ifdef __cplusplus
}
#endif

#endif /* VLKM_H */
