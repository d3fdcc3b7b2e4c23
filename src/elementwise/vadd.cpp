// Add / Sub on vectors, vector arrays, constants and constant arrays.
//
// Each entry template states its checks in its own order, then picks the road
// (serial or split across a team) and the kernel (contiguous elements fixed at
// compile time, or strides taken from the call). The exports at the end are a
// table: one line per operation and descriptor, expanding to both element
// types and every layout of that descriptor.
#include "elementwise/elementwise_kernels.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

template <bool C>
using Contig = std::bool_constant<C>;

// ---- single vector with a constant (vc, cv) -----------------------------------
template <class Op, class T>
VlkStatusCode vcS(const T* pSrc, int se, T val, T* pDst, int de, int length) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(length).stride(se, de)) return st;
  if (contiguous<T>(se, de)) return ewRun<Op>(vec1<true>(pSrc), ValC<T>{val}, vec1<true>(pDst), length, 1);
  return ewRun<Op>(vec1(pSrc, se), ValC<T>{val}, vec1(pDst, de), length, 1);
}
template <class Op, class T>
VlkStatusCode vcP(const T** ppSrc, int so, T val, T** ppDst, int dOff, int length) {
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(length).offset(so, dOff)) return st;
  return ewRun<Op>(vec1P(ptrs(ppSrc), so), ValC<T>{val}, vec1P(ptrs(ppDst), dOff), length, 1);
}

// ---- two vectors (vv) ----------------------------------------------------------
template <class Op, class T>
VlkStatusCode vvS(const T* pSrc1, int s1e, const T* pSrc2, int s2e, T* pDst, int de, int length) {
  if (VlkStatusCode st = Check<T>().null(pSrc1, pSrc2, pDst).size(length).stride(s1e, s2e, de)) return st;
  if (contiguous<T>(s1e, s2e, de))
    return ewRun<Op>(vec1<true>(pSrc1), vec1<true>(pSrc2), vec1<true>(pDst), length, 1);
  return ewRun<Op>(vec1(pSrc1, s1e), vec1(pSrc2, s2e), vec1(pDst, de), length, 1);
}
template <class Op, class T>
VlkStatusCode vvP(const T** ppSrc1, int o1, const T** ppSrc2, int o2, T** ppDst, int od, int length) {
  if (VlkStatusCode st = Check<T>().null(ppSrc1, ppSrc2, ppDst).size(length).offset(o1, o2, od)) return st;
  return ewRun<Op>(vec1P(ptrs(ppSrc1), o1), vec1P(ptrs(ppSrc2), o2), vec1P(ptrs(ppDst), od), length, 1);
}

// ---- vector array with a constant (vac, cva) -------------------------------------
template <class Op, class T>
VlkStatusCode vacS(const T* pSrc, int so, int se, T val, T* pDst, int dob, int de, int length, int count) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(length).stride(so, se, dob, de)) return st;
  return ewRoad<T, Lay::S>(measureVa(length, count), count, contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecS<C>(pSrc, so, se), ValC<T>{val}, vecS<C>(pDst, dob, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vacL(const T** ppSrc, int so, int se, T val, T** ppDst, int dOff, int de, int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(se, de).offset(so, dOff))
    return st;
  return ewRoad<T, Lay::L>(measureVa(length, count), count, contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecL<C>(ptrs(ppSrc), so, se), ValC<T>{val}, vecL<C>(ptrs(ppDst), dOff, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vacP(const T** ppSrc, int so, int sob, T val, T** ppDst, int dOff, int dob, int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(sob, dob).offset(so, dOff))
    return st;
  return ewRoad<T, Lay::P>(measureVa(length, count), count, false, [&](auto) {
    return ewChunks<Op>(vecP(ptrs(ppSrc), so, sob), ValC<T>{val}, vecP(ptrs(ppDst), dOff, dob), length);
  });
}

// ---- vector array with a constant array (vaca, cava) -------------------------------
template <class Op, class T>
VlkStatusCode vacaS(const T* pSrc, int so, int se, const T* pVals, int vs, T* pDst, int dob, int de, int length,
                    int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(so, se, vs, dob, de))
    return st;
  return ewRoad<T, Lay::S>(measureVaca(length, count), count, contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecS<C>(pSrc, so, se), valS(pVals, vs), vecS<C>(pDst, dob, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vacaL(const T** ppSrc, int so, int se, const T** ppVals, int vo, T** ppDst, int dOff, int de,
                    int length, int count) {
  if (VlkStatusCode st = Check<T>()
                             .null(ppSrc, ppVals, ppDst)
                             .count(count)
                             .size(length)
                             .stride(se, de)
                             .offset(so, vo, dOff))
    return st;
  return ewRoad<T, Lay::L>(measureVaca(length, count), count, contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecL<C>(ptrs(ppSrc), so, se), valL(ptrs(ppVals), vo), vecL<C>(ptrs(ppDst), dOff, de),
                        length);
  });
}
template <class Op, class T>
VlkStatusCode vacaP(const T** ppSrc, int so, int sob, const T* pVals, int vs, T** ppDst, int dOff, int dob,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pVals, ppDst).count(count).size(length).stride(sob, vs, dob).offset(so, dOff))
    return st;
  return ewRoad<T, Lay::P>(measureVaca(length, count), count, false, [&](auto) {
    return ewChunks<Op>(vecP(ptrs(ppSrc), so, sob), valS(pVals, vs), vecP(ptrs(ppDst), dOff, dob), length);
  });
}

// ---- single vector with a constant array (vca, cav) ---------------------------------
template <class Op, class T>
VlkStatusCode vcaS(const T* pSrc, int se, const T* pVals, int vs, T* pDst, int dob, int de, int length, int count) {
  if (VlkStatusCode st = Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(se, vs, dob, de))
    return st;
  return ewRoad<T, Lay::S>(measureVca(length, count), count, contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(single(vec1<C>(pSrc, se)), valS(pVals, vs), vecS<C>(pDst, dob, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vcaL(const T* pSrc, int se, const T** ppVals, int vo, T** ppDst, int dOff, int de, int length,
                   int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, ppVals, ppDst).count(count).size(length).stride(se, de).offset(vo, dOff))
    return st;
  return ewRoad<T, Lay::L>(measureVca(length, count), count, contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(single(vec1<C>(pSrc, se)), valL(ptrs(ppVals), vo), vecL<C>(ptrs(ppDst), dOff, de),
                        length);
  });
}
template <class Op, class T>
VlkStatusCode vcaP(const T** ppSrc, int so, const T* pVals, int vs, T** ppDst, int dOff, int dob, int length,
                   int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pVals, ppDst).count(count).size(length).stride(vs, dob).offset(so, dOff))
    return st;
  return ewRoad<T, Lay::P>(measureVca(length, count), count, false, [&](auto) {
    return ewChunks<Op>(single(vec1P(ptrs(ppSrc), so)), valS(pVals, vs), vecP(ptrs(ppDst), dOff, dob), length);
  });
}

// ---- vector array with a single vector (vav): count is tested last ---------------------
template <class Op, class T>
VlkStatusCode vavS(const T* pSrc1, int s1o, int s1e, const T* pSrc2, int s2e, T* pDst, int dob, int de, int length,
                   int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, pSrc2, pDst).size(length).stride(s1o, s1e, s2e, dob, de).count(count))
    return st;
  return ewRoad<T, Lay::S>(measureVa(length, count), count, contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecS<C>(pSrc1, s1o, s1e), single(vec1<C>(pSrc2, s2e)), vecS<C>(pDst, dob, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vavL(const T** ppSrc1, int o1, int s1e, const T* pSrc2, int s2e, T** ppDst, int od, int de,
                   int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, pSrc2, ppDst).size(length).stride(s1e, s2e, de).offset(o1, od).count(count))
    return st;
  return ewRoad<T, Lay::L>(measureVa(length, count), count, contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecL<C>(ptrs(ppSrc1), o1, s1e), single(vec1<C>(pSrc2, s2e)),
                        vecL<C>(ptrs(ppDst), od, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vavP(const T** ppSrc1, int o1, int s1o, const T** ppSrc2, int o2, T** ppDst, int od, int dob,
                   int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).size(length).stride(s1o, dob).count(count).offset(o1, o2, od))
    return st;
  return ewRoad<T, Lay::P>(measureVa(length, count), count, false, [&](auto) {
    return ewChunks<Op>(vecP(ptrs(ppSrc1), o1, s1o), single(vec1P(ptrs(ppSrc2), o2)), vecP(ptrs(ppDst), od, dob),
                        length);
  });
}

// ---- single vector minus a vector array (vva) ------------------------------------------
template <class Op, class T>
VlkStatusCode vvaS(const T* pSrc1, int s1e, const T* pSrc2, int s2o, int s2e, T* pDst, int dob, int de, int length,
                   int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, pSrc2, pDst).count(count).size(length).stride(s1e, s2o, s2e, dob, de))
    return st;
  return ewRoad<T, Lay::S>(measureVa(length, count), count, contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(single(vec1<C>(pSrc1, s1e)), vecS<C>(pSrc2, s2o, s2e), vecS<C>(pDst, dob, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vvaL(const T* pSrc1, int s1e, const T** ppSrc2, int o2, int s2e, T** ppDst, int od, int de,
                   int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, ppSrc2, ppDst).count(count).size(length).stride(s1e, s2e, de).offset(o2, od))
    return st;
  return ewRoad<T, Lay::L>(measureVa(length, count), count, contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(single(vec1<C>(pSrc1, s1e)), vecL<C>(ptrs(ppSrc2), o2, s2e),
                        vecL<C>(ptrs(ppDst), od, de), length);
  });
}
// The double pointer-per-element form always runs on the calling thread.
template <class Op, class T>
VlkStatusCode vvaP(const T** ppSrc1, int o1, const T** ppSrc2, int o2, int s2o, T** ppDst, int od, int dob,
                   int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).count(count).size(length).stride(s2o, dob).offset(o1, o2, od))
    return st;
  return ewRoad<T, Lay::P>(
      measureVa(length, count), count, false,
      [&](auto) {
        return ewChunks<Op>(single(vec1P(ptrs(ppSrc1), o1)), vecP(ptrs(ppSrc2), o2, s2o),
                            vecP(ptrs(ppDst), od, dob), length);
      },
      sizeof(T) == 4);
}

// ---- two vector arrays (vava) --------------------------------------------------------
template <class Op, class T>
VlkStatusCode vavaS(const T* pSrc1, int s1o, int s1e, const T* pSrc2, int s2o, int s2e, T* pDst, int dob, int de,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, pSrc2, pDst).count(count).size(length).stride(s1o, s1e, s2o, s2e, dob, de))
    return st;
  return ewRoad<T, Lay::S>(measureVava(length, count), count, contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecS<C>(pSrc1, s1o, s1e), vecS<C>(pSrc2, s2o, s2e), vecS<C>(pDst, dob, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vavaL(const T** ppSrc1, int o1, int s1e, const T** ppSrc2, int o2, int s2e, T** ppDst, int od, int de,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).count(count).size(length).stride(s1e, s2e, de).offset(o1, o2, od))
    return st;
  return ewRoad<T, Lay::L>(measureVava(length, count), count, contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return ewChunks<Op>(vecL<C>(ptrs(ppSrc1), o1, s1e), vecL<C>(ptrs(ppSrc2), o2, s2e),
                        vecL<C>(ptrs(ppDst), od, de), length);
  });
}
template <class Op, class T>
VlkStatusCode vavaP(const T** ppSrc1, int o1, int s1o, const T** ppSrc2, int o2, int s2o, T** ppDst, int od, int dob,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).count(count).size(length).stride(s1o, s2o, dob).offset(o1, o2, od))
    return st;
  return ewRoad<T, Lay::P>(measureVava(length, count), count, false, [&](auto) {
    return ewChunks<Op>(vecP(ptrs(ppSrc1), o1, s1o), vecP(ptrs(ppSrc2), o2, s2o), vecP(ptrs(ppDst), od, dob),
                        length);
  });
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

// ---- export table ------------------------------------------------------------------
// VLKM_EW_<shape>(Op, descriptor, policy) defines every export of one operation
// on one descriptor; the shape fixes the parameter lists.
#define VLKM_EW_T(OP, D, T, TS, SFX, FN, POL, PARAMS, ARGS) \
  VLKM_API VlkStatusCode vlkm##OP##_##D##_##TS##SFX PARAMS { return FN<POL, T> ARGS; }

#define VLKM_EW_VC1(OP, D, POL, T, TS)                                                                             \
  VLKM_EW_T(OP, D, T, TS, , vcS, POL,                                                                              \
            (const T* pSrc, int srcElemStride, T val, T* pDst, int dstElemStride, int length),                     \
            (pSrc, srcElemStride, val, pDst, dstElemStride, length))                                               \
  VLKM_EW_T(OP, D, T, TS, _P, vcP, POL, (const T** ppSrc, int srcPtrOffset, T val, T** ppDst, int dstPtrOffset,  \
                                          int length),                                                             \
            (ppSrc, srcPtrOffset, val, ppDst, dstPtrOffset, length))
#define VLKM_EW_VC(OP, D, POL) VLKM_EW_VC1(OP, D, POL, float, 32f) VLKM_EW_VC1(OP, D, POL, double, 64f)

#define VLKM_EW_VV1(OP, D, POL, T, TS)                                                                          \
  VLKM_EW_T(OP, D, T, TS, , vvS, POL,                                                                           \
            (const T* pSrc1, int src1ElemStride, const T* pSrc2, int src2ElemStride, T* pDst, int dstElemStride, \
             int length),                                                                                       \
            (pSrc1, src1ElemStride, pSrc2, src2ElemStride, pDst, dstElemStride, length))                        \
  VLKM_EW_T(OP, D, T, TS, _P, vvP, POL,                                                                         \
            (const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset, T** ppDst,                \
             int dstPtrOffset, int length),                                                                     \
            (ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, length))
#define VLKM_EW_VV(OP, D, POL) VLKM_EW_VV1(OP, D, POL, float, 32f) VLKM_EW_VV1(OP, D, POL, double, 64f)

#define VLKM_EW_VAC1(OP, D, POL, T, TS)                                                                         \
  VLKM_EW_T(OP, D, T, TS, , vacS, POL,                                                                          \
            (const T* pSrc, int srcObjStride, int srcElemStride, T val, T* pDst, int dstObjStride,               \
             int dstElemStride, int length, int count),                                                         \
            (pSrc, srcObjStride, srcElemStride, val, pDst, dstObjStride, dstElemStride, length, count))         \
  VLKM_EW_T(OP, D, T, TS, _L, vacL, POL,                                                                        \
            (const T** ppSrc, int srcPtrOffset, int srcElemStride, T val, T** ppDst, int dstPtrOffset,           \
             int dstElemStride, int length, int count),                                                         \
            (ppSrc, srcPtrOffset, srcElemStride, val, ppDst, dstPtrOffset, dstElemStride, length, count))       \
  VLKM_EW_T(OP, D, T, TS, _P, vacP, POL,                                                                        \
            (const T** ppSrc, int srcPtrOffset, int srcObjStride, T val, T** ppDst, int dstPtrOffset,            \
             int dstObjStride, int length, int count),                                                          \
            (ppSrc, srcPtrOffset, srcObjStride, val, ppDst, dstPtrOffset, dstObjStride, length, count))
#define VLKM_EW_VAC(OP, D, POL) VLKM_EW_VAC1(OP, D, POL, float, 32f) VLKM_EW_VAC1(OP, D, POL, double, 64f)

#define VLKM_EW_VACA1(OP, D, POL, T, TS)                                                                          \
  VLKM_EW_T(OP, D, T, TS, , vacaS, POL,                                                                           \
            (const T* pSrc, int srcObjStride, int srcElemStride, const T* pVals, int valStride, T* pDst,           \
             int dstObjStride, int dstElemStride, int length, int count),                                         \
            (pSrc, srcObjStride, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length,      \
             count))                                                                                              \
  VLKM_EW_T(OP, D, T, TS, _L, vacaL, POL,                                                                         \
            (const T** ppSrc, int srcPtrOffset, int srcElemStride, const T** ppVals, int valPtrOffset, T** ppDst,  \
             int dstPtrOffset, int dstElemStride, int length, int count),                                         \
            (ppSrc, srcPtrOffset, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, \
             count))                                                                                              \
  VLKM_EW_T(OP, D, T, TS, _P, vacaP, POL,                                                                         \
            (const T** ppSrc, int srcPtrOffset, int srcObjStride, const T* pVals, int valStride, T** ppDst,        \
             int dstPtrOffset, int dstObjStride, int length, int count),                                          \
            (ppSrc, srcPtrOffset, srcObjStride, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count))
#define VLKM_EW_VACA(OP, D, POL) VLKM_EW_VACA1(OP, D, POL, float, 32f) VLKM_EW_VACA1(OP, D, POL, double, 64f)

#define VLKM_EW_VCA1(OP, D, POL, T, TS)                                                                            \
  VLKM_EW_T(OP, D, T, TS, , vcaS, POL,                                                                             \
            (const T* pSrc, int srcElemStride, const T* pVals, int valStride, T* pDst, int dstObjStride,            \
             int dstElemStride, int length, int count),                                                            \
            (pSrc, srcElemStride, pVals, valStride, pDst, dstObjStride, dstElemStride, length, count))             \
  VLKM_EW_T(OP, D, T, TS, _L, vcaL, POL,                                                                           \
            (const T* pSrc, int srcElemStride, const T** ppVals, int valPtrOffset, T** ppDst, int dstPtrOffset,     \
             int dstElemStride, int length, int count),                                                            \
            (pSrc, srcElemStride, ppVals, valPtrOffset, ppDst, dstPtrOffset, dstElemStride, length, count))        \
  VLKM_EW_T(OP, D, T, TS, _P, vcaP, POL,                                                                           \
            (const T** ppSrc, int srcPtrOffset, const T* pVals, int valStride, T** ppDst, int dstPtrOffset,         \
             int dstObjStride, int length, int count),                                                             \
            (ppSrc, srcPtrOffset, pVals, valStride, ppDst, dstPtrOffset, dstObjStride, length, count))
#define VLKM_EW_VCA(OP, D, POL) VLKM_EW_VCA1(OP, D, POL, float, 32f) VLKM_EW_VCA1(OP, D, POL, double, 64f)

#define VLKM_EW_VAV1(OP, D, POL, T, TS)                                                                          \
  VLKM_EW_T(OP, D, T, TS, , vavS, POL,                                                                           \
            (const T* pSrc1, int src1ObjStride, int src1ElemStride, const T* pSrc2, int src2ElemStride, T* pDst,  \
             int dstObjStride, int dstElemStride, int length, int count),                                        \
            (pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ElemStride, pDst, dstObjStride, dstElemStride,     \
             length, count))                                                                                     \
  VLKM_EW_T(OP, D, T, TS, _L, vavL, POL,                                                                         \
            (const T** ppSrc1, int src1PtrOffset, int src1ElemStride, const T* pSrc2, int src2ElemStride,         \
             T** ppDst, int dstPtrOffset, int dstElemStride, int length, int count),                             \
            (ppSrc1, src1PtrOffset, src1ElemStride, pSrc2, src2ElemStride, ppDst, dstPtrOffset, dstElemStride,   \
             length, count))                                                                                     \
  VLKM_EW_T(OP, D, T, TS, _P, vavP, POL,                                                                         \
            (const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2, int src2PtrOffset,         \
             T** ppDst, int dstPtrOffset, int dstObjStride, int length, int count),                              \
            (ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, ppDst, dstPtrOffset, dstObjStride,     \
             length, count))
#define VLKM_EW_VAV(OP, D, POL) VLKM_EW_VAV1(OP, D, POL, float, 32f) VLKM_EW_VAV1(OP, D, POL, double, 64f)

#define VLKM_EW_VVA1(OP, D, POL, T, TS)                                                                          \
  VLKM_EW_T(OP, D, T, TS, , vvaS, POL,                                                                           \
            (const T* pSrc1, int src1ElemStride, const T* pSrc2, int src2ObjStride, int src2ElemStride, T* pDst,  \
             int dstObjStride, int dstElemStride, int length, int count),                                        \
            (pSrc1, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride, dstElemStride,     \
             length, count))                                                                                     \
  VLKM_EW_T(OP, D, T, TS, _L, vvaL, POL,                                                                         \
            (const T* pSrc1, int src1ElemStride, const T** ppSrc2, int src2PtrOffset, int src2ElemStride,         \
             T** ppDst, int dstPtrOffset, int dstElemStride, int length, int count),                             \
            (pSrc1, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset, dstElemStride,   \
             length, count))                                                                                     \
  VLKM_EW_T(OP, D, T, TS, _P, vvaP, POL,                                                                         \
            (const T** ppSrc1, int src1PtrOffset, const T** ppSrc2, int src2PtrOffset, int src2ObjStride,         \
             T** ppDst, int dstPtrOffset, int dstObjStride, int length, int count),                              \
            (ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset, dstObjStride,     \
             length, count))
#define VLKM_EW_VVA(OP, D, POL) VLKM_EW_VVA1(OP, D, POL, float, 32f) VLKM_EW_VVA1(OP, D, POL, double, 64f)

#define VLKM_EW_VAVA1(OP, D, POL, T, TS)                                                                         \
  VLKM_EW_T(OP, D, T, TS, , vavaS, POL,                                                                          \
            (const T* pSrc1, int src1ObjStride, int src1ElemStride, const T* pSrc2, int src2ObjStride,            \
             int src2ElemStride, T* pDst, int dstObjStride, int dstElemStride, int length, int count),           \
            (pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, dstObjStride,     \
             dstElemStride, length, count))                                                                      \
  VLKM_EW_T(OP, D, T, TS, _L, vavaL, POL,                                                                        \
            (const T** ppSrc1, int src1PtrOffset, int src1ElemStride, const T** ppSrc2, int src2PtrOffset,        \
             int src2ElemStride, T** ppDst, int dstPtrOffset, int dstElemStride, int length, int count),         \
            (ppSrc1, src1PtrOffset, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, ppDst, dstPtrOffset,  \
             dstElemStride, length, count))                                                                      \
  VLKM_EW_T(OP, D, T, TS, _P, vavaP, POL,                                                                        \
            (const T** ppSrc1, int src1PtrOffset, int src1ObjStride, const T** ppSrc2, int src2PtrOffset,         \
             int src2ObjStride, T** ppDst, int dstPtrOffset, int dstObjStride, int length, int count),           \
            (ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, ppDst, dstPtrOffset,    \
             dstObjStride, length, count))
#define VLKM_EW_VAVA(OP, D, POL) VLKM_EW_VAVA1(OP, D, POL, float, 32f) VLKM_EW_VAVA1(OP, D, POL, double, 64f)

extern "C" {
// shape          operation  descriptor  element operation
VLKM_EW_VC(       Add,       vc,         AddOp)   // src[i] + val
VLKM_EW_VC(       Sub,       vc,         SubOp)   // src[i] - val
VLKM_EW_VC(       Sub,       cv,         RSubOp)  // val - src[i]
VLKM_EW_VV(       Add,       vv,         AddOp)   // src1[i] + src2[i]
VLKM_EW_VV(       Sub,       vv,         SubOp)   // src1[i] - src2[i]
VLKM_EW_VAC(      Add,       vac,        AddOp)   // src[m][i] + val
VLKM_EW_VAC(      Sub,       vac,        SubOp)   // src[m][i] - val
VLKM_EW_VAC(      Sub,       cva,        RSubOp)  // val - src[m][i]
VLKM_EW_VACA(     Add,       vaca,       AddOp)   // src[m][i] + val[m]
VLKM_EW_VACA(     Sub,       vaca,       SubOp)   // src[m][i] - val[m]
VLKM_EW_VACA(     Sub,       cava,       RSubOp)  // val[m] - src[m][i]
VLKM_EW_VCA(      Add,       vca,        AddOp)   // src[i] + val[m]
VLKM_EW_VCA(      Sub,       vca,        SubOp)   // src[i] - val[m]
VLKM_EW_VCA(      Sub,       cav,        RSubOp)  // val[m] - src[i]
VLKM_EW_VAV(      Add,       vav,        AddOp)   // src1[m][i] + src2[i]
VLKM_EW_VAV(      Sub,       vav,        SubOp)   // src1[m][i] - src2[i]
VLKM_EW_VVA(      Sub,       vva,        SubOp)   // src1[i] - src2[m][i]
VLKM_EW_VAVA(     Add,       vava,       AddOp)   // src1[m][i] + src2[m][i]
VLKM_EW_VAVA(     Sub,       vava,       SubOp)   // src1[m][i] - src2[m][i]
}
