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

#ifdef __cplusplus
}
#endif

#endif /* VLKM_H */
