// Add / Sub on vectors, vector arrays, constants and constant arrays, as
// declarations over the element-wise engine.
//
// Each entry template states its checks in its own order, then picks the road
// (serial or split across a team) and hands its operands to the engine
// (vectors are one-row matrices; contiguous elements fixed at compile time,
// or strides taken from the call). The exports at the end are a table: one
// line per operation and descriptor, expanding to both element types and
// every layout of that descriptor, split between vadd.cpp (single vectors,
// arrays with constants) and vadd_arrays.cpp (arrays with a vector or a
// constant array of their own, and two arrays) so that each compiles in
// reasonable time.
#pragma once
#include <cstdint>
#include <type_traits>

#include "elementwise/engine.h"
#include "elementwise/ops.h"
#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using ew::Shape;
using ew::Walk;

// Reversed subtraction: the constant (the second operand of the parameter
// list) minus the vector.
struct RSubOp {};
using AddOp = ew::Add;
using SubOp = ew::Sub;

// The engine with the operands in the order of the operation's formula.
template <class Op, class D, class A, class B>
VlkStatusCode calc(bool parallel, const Shape& sh, const D& d, const A& a, const B& b) {
  // RSubOp carries no arithmetic of its own: the entry templates pass operands in parameter-list
  // order, and the swap to b, a happens only here, so the engine's plain Sub yields the second
  // operand minus the first. With src[i] = 3 and val = 10 the result is 10 - 3 = 7. An operation
  // used with this table must either be accepted by the engine or get a branch like this one.
  if constexpr (std::is_same_v<Op, RSubOp>) return ew::road<Walk::Whole, true>(parallel, ew::Sub{}, sh, d, b, a);
  else return ew::road<Walk::Whole, true>(parallel, Op{}, sh, d, a, b);
}

// S is one base pointer plus byte strides, L one pointer per object plus a shared byte offset, P
// one pointer per element plus a byte offset and an object stride. The values select thresholds
// only; the address formulas come from the accessors each template builds.
enum class Lay { S, L, P };

// Work above which an array call splits across a team, by element type and layout.
template <class T, Lay L>
constexpr std::int64_t threshold() {
  // Only the S layout distinguishes the element types. A measure of 2010 is above the 1400 for
  // double but below the 4800 for float, while L and P hold both types to a single limit.
  if constexpr (L == Lay::S) return sizeof(T) == 4 ? 4800 : 1400;
  else if constexpr (L == Lay::L) return 2500;
  else return 1500;
}
// The measure must come from the formula that belongs to the operand shape, because the limits are
// the same for every shape and only the measure tells shapes apart.
template <class T, Lay L>
bool parallel(std::int64_t measure) {
  // T and L are compile-time choices, so the limit is a constant here and only the measure depends
  // on the call.
  return goesParallel(measure, threshold<T, L>());
}

// Work measures.
inline std::int64_t measureVa(int length, int count) { return work(length) * (work(2) * count + 1); }  // l(2c + 1)
// Counts the objects on the outside, where measureVa counts the elements: for length 10 and count
// 100 this gives 100 * 21 = 2100, while measureVa gives 10 * 201 = 2010. The two are not
// interchangeable near a threshold.
inline std::int64_t measureVaca(int length, int count) { return work(count) * (work(2) * length + 1); }  // c(2l + 1)
// work() wraps the first factor so that the product is formed in its result type before the plain
// int terms are added. Length 10 and count 100 give 1000 + 10 + 100 = 1110.
inline std::int64_t measureVca(int length, int count) { return work(length) * count + length + count; }  // lc + l + c
// Evaluated from left to right, so work(3) sets the type of both multiplications; length * count
// is never multiplied as two ints. Length 10 and count 100 give 3000.
inline std::int64_t measureVava(int length, int count) { return work(3) * length * count; }              // 3lc

// ---- single vector with a constant (vc, cv) -----------------------------------
template <class Op, class T>
VlkStatusCode vcS(const T* pSrc, int se, T val, T* pDst, int de, int length) {
  // A nonzero status leaves before an accessor is built or memory touched; zero falls through. The
  // same pattern opens each entry template, and the chain's order is part of the behaviour, so
  // keep it when editing.
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).size(length).stride(se, de)) return st;
  // The stride test is made once per call, and its answer reaches the lambda as a type, so the
  // body is compiled for both cases. All operands share the one flag C, which is why both element
  // strides have to be tested together.
  return ew::byContig(contiguous<T>(se, de), [&](auto c) {
    // The flag is read from the type of c, not from its value, since a template argument such as
    // vec1<C> needs a compile-time constant.
    constexpr bool C = decltype(c)::value;
    // A single vector is passed as one row of one object, and the literal false keeps the call on
    // the serial road whatever its length.
    return calc<Op>(false, Shape{length, 1, 1}, ew::vec1<C>(pDst, de), ew::vec1<C>(pSrc, se), ValC<T>{val});
  });
}
// Each element is found through its own pointer, ppSrc[i] + so, so there is no element stride to
// test and no contiguous variant to choose.
template <class Op, class T>
VlkStatusCode vcP(const T** ppSrc, int so, T val, T** ppDst, int dOff, int length) {
  // Offsets are checked in place of strides: this layout has no stride parameters for a single
  // vector.
  if (VlkStatusCode st = Check<T>().null(ppSrc, ppDst).size(length).offset(so, dOff)) return st;
  return calc<Op>(false, Shape{length, 1, 1}, ew::vec1P(ptrs(ppDst), dOff, length),
                  ew::vec1P(ptrs(ppSrc), so, length), ValC<T>{val});
}

// ---- two vectors (vv) ----------------------------------------------------------
template <class Op, class T>
VlkStatusCode vvS(const T* pSrc1, int s1e, const T* pSrc2, int s2e, T* pDst, int de, int length) {
  // Both sources and the destination are tested for null in the same step, ahead of length and
  // strides.
  if (VlkStatusCode st = Check<T>().null(pSrc1, pSrc2, pDst).size(length).stride(s1e, s2e, de)) return st;
  // All three element strides take part. With float strides 4, 4 and 8 the destination skips every
  // other slot, so the run must use the strides from the call; leaving de out of the test would
  // let C = true ignore it.
  return ew::byContig(contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(false, Shape{length, 1, 1}, ew::vec1<C>(pDst, de), ew::vec1<C>(pSrc1, s1e),
                    ew::vec1<C>(pSrc2, s2e));
  });
}
// The three pointer arrays are independent, each with its own byte offset, so element i combines
// ppSrc1[i] + o1 with ppSrc2[i] + o2 and goes to ppDst[i] + od.
template <class Op, class T>
VlkStatusCode vvP(const T** ppSrc1, int o1, const T** ppSrc2, int o2, T** ppDst, int od, int length) {
  if (VlkStatusCode st = Check<T>().null(ppSrc1, ppSrc2, ppDst).size(length).offset(o1, o2, od)) return st;
  return calc<Op>(false, Shape{length, 1, 1}, ew::vec1P(ptrs(ppDst), od, length), ew::vec1P(ptrs(ppSrc1), o1, length),
                  ew::vec1P(ptrs(ppSrc2), o2, length));
}

// ---- vector array with a constant (vac, cva) -------------------------------------
template <class Op, class T>
VlkStatusCode vacS(const T* pSrc, int so, int se, T val, T* pDst, int dob, int de, int length, int count) {
  // Count is tested before length here, and the object strides are checked along with the element
  // strides.
  if (VlkStatusCode st = Check<T>().null(pSrc, pDst).count(count).size(length).stride(so, se, dob, de)) return st;
  // Object strides stay out of the test, because objects may lie at any spacing while the elements
  // inside each one are still contiguous.
  return ew::byContig(contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    // Element i of object m lies at base + m * so + i * se, in bytes: with so = 64 and se = 4,
    // element 2 of object 3 is 192 + 8 = 200 bytes in. ValC gives the same constant for every
    // object and does not change when a chunk starts at a later one.
    return calc<Op>(parallel<T, Lay::S>(measureVa(length, count)), Shape{length, 1, count},
                    ew::vecS<C>(pDst, dob, de), ew::vecS<C>(pSrc, so, se), ValC<T>{val});
  });
}
// Here the pointer array is indexed by object: element i of object m is at ppSrc[m] + so + i * se.
// The parameter so is a byte offset added to each pointer, not the object stride it is in vacS.
template <class Op, class T>
VlkStatusCode vacL(const T** ppSrc, int so, int se, T val, T** ppDst, int dOff, int de, int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(se, de).offset(so, dOff))
    return st;
  return ew::byContig(contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(parallel<T, Lay::L>(measureVa(length, count)), Shape{length, 1, count},
                    ew::vecL<C>(ptrs(ppDst), dOff, de), ew::vecL<C>(ptrs(ppSrc), so, se), ValC<T>{val});
  });
}
// The pointer array is indexed by element and the stride steps between objects: element 2 of
// object 3 with sob = 8 is at ppSrc[2] + so + 24. The parameter types match those of vacL exactly,
// so calling the wrong one of the two compiles without complaint.
template <class Op, class T>
VlkStatusCode vacP(const T** ppSrc, int so, int sob, T val, T** ppDst, int dOff, int dob, int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, ppDst).count(count).size(length).stride(sob, dob).offset(so, dOff))
    return st;
  // Length is handed to vecP as well as to the shape, as the width of the one-row matrix that
  // stands for the vector.
  return calc<Op>(parallel<T, Lay::P>(measureVa(length, count)), Shape{length, 1, count},
                  ew::vecP(ptrs(ppDst), dOff, dob, length), ew::vecP(ptrs(ppSrc), so, sob, length), ValC<T>{val});
}

// ---- vector array with a constant array (vaca, cava) -------------------------------
template <class Op, class T>
VlkStatusCode vacaS(const T* pSrc, int so, int se, const T* pVals, int vs, T* pDst, int dob, int de, int length,
                    int count) {
  // The stride of the constant array is checked in the same step as the vector strides, in
  // parameter order.
  if (VlkStatusCode st =
          Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(so, se, vs, dob, de))
    return st;
  // The constant stride vs is left out on purpose: constants are looked up per object, at pVals +
  // m * vs, so their spacing has no bearing on whether the vector elements are contiguous.
  return ew::byContig(contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(parallel<T, Lay::S>(measureVaca(length, count)), Shape{length, 1, count},
                    ew::vecS<C>(pDst, dob, de), ew::vecS<C>(pSrc, so, se), valS(pVals, vs));
  });
}
// The constants follow the layout too: the one for object m is read from ppVals[m] + vo, so ppVals
// needs an entry for each object just as ppSrc and ppDst do.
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
  return ew::byContig(contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(parallel<T, Lay::L>(measureVaca(length, count)), Shape{length, 1, count},
                    ew::vecL<C>(ptrs(ppDst), dOff, de), ew::vecL<C>(ptrs(ppSrc), so, se), valL(ptrs(ppVals), vo));
  });
}
// Although the vectors come through pointers per element, the constants remain one strided array,
// indexed by object. They use valS and a checked stride, not an offset.
template <class Op, class T>
VlkStatusCode vacaP(const T** ppSrc, int so, int sob, const T* pVals, int vs, T** ppDst, int dOff, int dob,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pVals, ppDst).count(count).size(length).stride(sob, vs, dob).offset(so, dOff))
    return st;
  return calc<Op>(parallel<T, Lay::P>(measureVaca(length, count)), Shape{length, 1, count},
                  ew::vecP(ptrs(ppDst), dOff, dob, length), ew::vecP(ptrs(ppSrc), so, sob, length), valS(pVals, vs));
}

// ---- single vector with a constant array (vca, cav) ---------------------------------
template <class Op, class T>
VlkStatusCode vcaS(const T* pSrc, int se, const T* pVals, int vs, T* pDst, int dob, int de, int length, int count) {
  // The source has no object stride to check, since one vector serves all objects.
  if (VlkStatusCode st = Check<T>().null(pSrc, pVals, pDst).count(count).size(length).stride(se, vs, dob, de))
    return st;
  return ew::byContig(contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    // single() makes every object read the source as object 0 and keeps it in place when a chunk
    // starts at a later object, while the destination and the constants advance. Object m
    // therefore gets the whole source combined with the constant at pVals + m * vs.
    return calc<Op>(parallel<T, Lay::S>(measureVca(length, count)), Shape{length, 1, count},
                    ew::vecS<C>(pDst, dob, de), single(ew::vec1<C>(pSrc, se)), valS(pVals, vs));
  });
}
// The source is a direct pointer even in this layout; only the constants and the destination go
// through pointer arrays indexed by object.
template <class Op, class T>
VlkStatusCode vcaL(const T* pSrc, int se, const T** ppVals, int vo, T** ppDst, int dOff, int de, int length,
                   int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc, ppVals, ppDst).count(count).size(length).stride(se, de).offset(vo, dOff))
    return st;
  return ew::byContig(contiguous<T>(se, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(parallel<T, Lay::L>(measureVca(length, count)), Shape{length, 1, count},
                    ew::vecL<C>(ptrs(ppDst), dOff, de), single(ew::vec1<C>(pSrc, se)), valL(ptrs(ppVals), vo));
  });
}
// ppSrc holds one pointer per element and has an offset but no object stride, because the same
// vector is reused for each object.
template <class Op, class T>
VlkStatusCode vcaP(const T** ppSrc, int so, const T* pVals, int vs, T** ppDst, int dOff, int dob, int length,
                   int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc, pVals, ppDst).count(count).size(length).stride(vs, dob).offset(so, dOff))
    return st;
  return calc<Op>(parallel<T, Lay::P>(measureVca(length, count)), Shape{length, 1, count},
                  ew::vecP(ptrs(ppDst), dOff, dob, length), single(ew::vec1P(ptrs(ppSrc), so, length)),
                  valS(pVals, vs));
}

// ---- vector array with a single vector (vav): count is tested last ---------------------
template <class Op, class T>
VlkStatusCode vavS(const T* pSrc1, int s1o, int s1e, const T* pSrc2, int s2e, T* pDst, int dob, int de, int length,
                   int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, pSrc2, pDst).size(length).stride(s1o, s1e, s2e, dob, de).count(count))
    return st;
  // The shared second vector takes part in the test as well, since the one flag C also fixes its
  // element stride.
  return ew::byContig(contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    // Uses the same measure as an array with a constant: the shared vector adds nothing to the
    // estimated work.
    return calc<Op>(parallel<T, Lay::S>(measureVa(length, count)), Shape{length, 1, count},
                    ew::vecS<C>(pDst, dob, de), ew::vecS<C>(pSrc1, s1o, s1e), single(ew::vec1<C>(pSrc2, s2e)));
  });
}
// pSrc2 is an ordinary pointer with a stride, so it has no offset to check; o1 and od belong to
// the two pointer arrays.
template <class Op, class T>
VlkStatusCode vavL(const T** ppSrc1, int o1, int s1e, const T* pSrc2, int s2e, T** ppDst, int od, int de,
                   int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, pSrc2, ppDst).size(length).stride(s1e, s2e, de).offset(o1, od).count(count))
    return st;
  return ew::byContig(contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(parallel<T, Lay::L>(measureVa(length, count)), Shape{length, 1, count},
                    ew::vecL<C>(ptrs(ppDst), od, de), ew::vecL<C>(ptrs(ppSrc1), o1, s1e),
                    single(ew::vec1<C>(pSrc2, s2e)));
  });
}
template <class Op, class T>
VlkStatusCode vavP(const T** ppSrc1, int o1, int s1o, const T** ppSrc2, int o2, T** ppDst, int od, int dob,
                   int length, int count) {
  // The order differs from vavS and vavL: count comes after the strides but ahead of the pointer
  // offsets, which close the chain here.
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).size(length).stride(s1o, dob).count(count).offset(o1, o2, od))
    return st;
  return calc<Op>(parallel<T, Lay::P>(measureVa(length, count)), Shape{length, 1, count},
                  ew::vecP(ptrs(ppDst), od, dob, length), ew::vecP(ptrs(ppSrc1), o1, s1o, length),
                  single(ew::vec1P(ptrs(ppSrc2), o2, length)));
}

// ---- single vector minus a vector array (vva) ------------------------------------------
template <class Op, class T>
VlkStatusCode vvaS(const T* pSrc1, int s1e, const T* pSrc2, int s2o, int s2e, T* pDst, int dob, int de, int length,
                   int count) {
  // Count is back in front of length, unlike the vav templates, although the operands are the same
  // kinds with their places exchanged.
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, pSrc2, pDst).count(count).size(length).stride(s1e, s2o, s2e, dob, de))
    return st;
  return ew::byContig(contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    // The single vector is the first operand, so the plain SubOp already gives src1[i] -
    // src2[m][i] and no reversed operation is needed.
    return calc<Op>(parallel<T, Lay::S>(measureVa(length, count)), Shape{length, 1, count},
                    ew::vecS<C>(pDst, dob, de), single(ew::vec1<C>(pSrc1, s1e)), ew::vecS<C>(pSrc2, s2o, s2e));
  });
}
// Only the subtrahend and the destination have a pointer per object; pSrc1 is shared by all of
// them.
template <class Op, class T>
VlkStatusCode vvaL(const T* pSrc1, int s1e, const T** ppSrc2, int o2, int s2e, T** ppDst, int od, int de,
                   int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, ppSrc2, ppDst).count(count).size(length).stride(s1e, s2e, de).offset(o2, od))
    return st;
  return ew::byContig(contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(parallel<T, Lay::L>(measureVa(length, count)), Shape{length, 1, count},
                    ew::vecL<C>(ptrs(ppDst), od, de), single(ew::vec1<C>(pSrc1, s1e)),
                    ew::vecL<C>(ptrs(ppSrc2), o2, s2e));
  });
}
// The double pointer-per-element form always runs on the calling thread.
template <class Op, class T>
VlkStatusCode vvaP(const T** ppSrc1, int o1, const T** ppSrc2, int o2, int s2o, T** ppDst, int od, int dob,
                   int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).count(count).size(length).stride(s2o, dob).offset(o1, o2, od))
    return st;
  // The size test comes first, so for double the expression is false and the measure is not
  // computed. Float follows the usual P limit: length 10 and count 100 give 2010, above 1500.
  return calc<Op>(sizeof(T) == 4 && parallel<T, Lay::P>(measureVa(length, count)), Shape{length, 1, count},
                  ew::vecP(ptrs(ppDst), od, dob, length), single(ew::vec1P(ptrs(ppSrc1), o1, length)),
                  ew::vecP(ptrs(ppSrc2), o2, s2o, length));
}

// ---- two vector arrays (vava) --------------------------------------------------------
template <class Op, class T>
VlkStatusCode vavaS(const T* pSrc1, int s1o, int s1e, const T* pSrc2, int s2o, int s2e, T* pDst, int dob, int de,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(pSrc1, pSrc2, pDst).count(count).size(length).stride(s1o, s1e, s2o, s2e, dob, de))
    return st;
  // Only the three element strides decide; s1o, s2o and dob can differ from one another without
  // forcing the strided variant.
  return ew::byContig(contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    // Both sources advance with the object index here, so neither is wrapped in single(), and the
    // measure is the 3lc one.
    return calc<Op>(parallel<T, Lay::S>(measureVava(length, count)), Shape{length, 1, count},
                    ew::vecS<C>(pDst, dob, de), ew::vecS<C>(pSrc1, s1o, s1e), ew::vecS<C>(pSrc2, s2o, s2e));
  });
}
// Object m pairs ppSrc1[m] with ppSrc2[m] and writes through ppDst[m], each with its own byte
// offset and element stride.
template <class Op, class T>
VlkStatusCode vavaL(const T** ppSrc1, int o1, int s1e, const T** ppSrc2, int o2, int s2e, T** ppDst, int od, int de,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).count(count).size(length).stride(s1e, s2e, de).offset(o1, o2, od))
    return st;
  return ew::byContig(contiguous<T>(s1e, s2e, de), [&](auto c) {
    constexpr bool C = decltype(c)::value;
    return calc<Op>(parallel<T, Lay::L>(measureVava(length, count)), Shape{length, 1, count},
                    ew::vecL<C>(ptrs(ppDst), od, de), ew::vecL<C>(ptrs(ppSrc1), o1, s1e),
                    ew::vecL<C>(ptrs(ppSrc2), o2, s2e));
  });
}
// Each operand has its own object stride, and all three pointer arrays are indexed by element, so
// length, not count, sets how many entries they need.
template <class Op, class T>
VlkStatusCode vavaP(const T** ppSrc1, int o1, int s1o, const T** ppSrc2, int o2, int s2o, T** ppDst, int od, int dob,
                    int length, int count) {
  if (VlkStatusCode st =
          Check<T>().null(ppSrc1, ppSrc2, ppDst).count(count).size(length).stride(s1o, s2o, dob).offset(o1, o2, od))
    return st;
  return calc<Op>(parallel<T, Lay::P>(measureVava(length, count)), Shape{length, 1, count},
                  ew::vecP(ptrs(ppDst), od, dob, length), ew::vecP(ptrs(ppSrc1), o1, s1o, length),
                  ew::vecP(ptrs(ppSrc2), o2, s2o, length));
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

// ---- export table ------------------------------------------------------------------
// Parameter groups, as declarations (D_*) and as arguments (A_*), from an
// operand's two name forms (pSrc / src): vector array S, L, P; single vector
// S (also used by L), P; constant; constant array S (also P), L.
#define D_VA_S(T, U, l) const T *p##U, int l##ObjStride, int l##ElemStride
// The A_* list must name the parameters of its D_* partner in the same order. Most of them are
// plain ints, so a swapped pair would still compile and merely read the wrong addresses.
#define A_VA_S(U, l) p##U, l##ObjStride, l##ElemStride
#define D_VA_L(T, U, l) const T **pp##U, int l##PtrOffset, int l##ElemStride
#define A_VA_L(U, l) pp##U, l##PtrOffset, l##ElemStride
// Has the same types as the L group and differs only in what the last int means, so the compiler
// cannot tell when a P group is paired with an L template.
#define D_VA_P(T, U, l) const T **pp##U, int l##PtrOffset, int l##ObjStride
#define A_VA_P(U, l) pp##U, l##PtrOffset, l##ObjStride
#define D_V_S(T, U, l) const T *p##U, int l##ElemStride
#define A_V_S(U, l) p##U, l##ElemStride
#define D_V_P(T, U, l) const T **pp##U, int l##PtrOffset
#define A_V_P(U, l) pp##U, l##PtrOffset
// The operand names are ignored, which lets the shape macros leave them empty; the parameter is
// always called val.
#define D_C(T, U, l) T val
#define A_C(U, l) val
// The names are fixed, so an export can hold at most one constant array.
#define D_CA_S(T, U, l) const T *pVals, int valStride
#define A_CA_S(U, l) pVals, valStride
#define D_CA_L(T, U, l) const T **ppVals, int valPtrOffset
#define A_CA_L(U, l) ppVals, valPtrOffset
// The destination: the first group's form with T* in place of const T*.
#define D_DST_S(T, el) T *pDst, int dstObjStride, int dstElemStride
// The el parameter is unused. It gives the macro a slot for the empty argument in A_##GD() and
// D_##GD(T, ).
#define A_DST_S(el) pDst, dstObjStride, dstElemStride
#define D_DST_L(T, el) T **ppDst, int dstPtrOffset, int dstElemStride
#define A_DST_L(el) ppDst, dstPtrOffset, dstElemStride
#define D_DST_P(T, el) T **ppDst, int dstPtrOffset, int dstObjStride
#define A_DST_P(el) ppDst, dstPtrOffset, dstObjStride
// The DST1 forms serve single vectors and therefore have no object stride.
#define D_DST1_S(T, el) T *pDst, int dstElemStride
#define A_DST1_S(el) pDst, dstElemStride
#define D_DST1_P(T, el) T **ppDst, int dstPtrOffset
#define A_DST1_P(el) ppDst, dstPtrOffset

// One export: name, entry template, and its groups (first source, second
// source, destination; each group macro with its operand names).
#define VLKM_EW_T(OP, D, T, TS, SFX, FN, POL, G1, U1, l1, G2, U2, l2, GD, SIZES, SIZEARGS)                 \
  VLKM_API VlkStatusCode vlkm##OP##_##D##_##TS##SFX(D_##G1(T, U1, l1), D_##G2(T, U2, l2), D_##GD(T, ), SIZES) {     \
    return FN<POL, T>(A_##G1(U1, l1), A_##G2(U2, l2), A_##GD(), SIZEARGS);                               \
  }
// These size lists are passed on by name. The comma inside ARR appears only after the arguments of
// VLKM_EW_T have been separated, so it does not split them.
#define ONE int length
#define ONEA length
#define ARR int length, int count
#define ARRA length, count

// A shape: the groups of its first and second source in the three layouts.
#define VLKM_EW_SINGLE(OP, D, POL, FN, S1, P1, U1, l1, S2, P2, U2, l2)                                           \
  VLKM_EW_T(OP, D, float, 32f, , FN##S, POL, S1, U1, l1, S2, U2, l2, DST1_S, ONE, ONEA)                          \
  VLKM_EW_T(OP, D, float, 32f, _P, FN##P, POL, P1, U1, l1, P2, U2, l2, DST1_P, ONE, ONEA)                        \
  VLKM_EW_T(OP, D, double, 64f, , FN##S, POL, S1, U1, l1, S2, U2, l2, DST1_S, ONE, ONEA)                         \
  VLKM_EW_T(OP, D, double, 64f, _P, FN##P, POL, P1, U1, l1, P2, U2, l2, DST1_P, ONE, ONEA)
// One element type in three layouts, with the empty suffix for S: Add with vac and 32f gives
// vlkmAdd_vac_32f, vlkmAdd_vac_32f_L and vlkmAdd_vac_32f_P, calling vacS, vacL and vacP. The
// suffix, the template letter and the groups must change together on each line.
#define VLKM_EW_ARRAY1(OP, D, POL, FN, T, TS, S1, L1, P1, U1, l1, S2, L2, P2, U2, l2)                     \
  VLKM_EW_T(OP, D, T, TS, , FN##S, POL, S1, U1, l1, S2, U2, l2, DST_S, ARR, ARRA)                          \
  VLKM_EW_T(OP, D, T, TS, _L, FN##L, POL, L1, U1, l1, L2, U2, l2, DST_L, ARR, ARRA)                        \
  VLKM_EW_T(OP, D, T, TS, _P, FN##P, POL, P1, U1, l1, P2, U2, l2, DST_P, ARR, ARRA)
// The variable part carries the ten group and name arguments unchanged to both element types, so
// one table line produces six exports.
#define VLKM_EW_ARRAY(OP, D, POL, FN, ...) \
  VLKM_EW_ARRAY1(OP, D, POL, FN, float, 32f, __VA_ARGS__) VLKM_EW_ARRAY1(OP, D, POL, FN, double, 64f, __VA_ARGS__)

// The two empty trailing arguments are the names that the constant group ignores. Single vectors
// come in S and P only, so a table line gives four exports.
#define VLKM_EW_VC(OP, D, POL) VLKM_EW_SINGLE(OP, D, POL, vc, V_S, V_P, Src, src, C, C, , )
#define VLKM_EW_VV(OP, D, POL) VLKM_EW_SINGLE(OP, D, POL, vv, V_S, V_P, Src1, src1, V_S, V_P, Src2, src2)
// The constant is passed by value in all three layouts, hence C three times.
#define VLKM_EW_VAC(OP, D, POL) VLKM_EW_ARRAY(OP, D, POL, vac, VA_S, VA_L, VA_P, Src, src, C, C, C, , )
// The third constant group is CA_S again, matching vacaP, which takes a strided array; only L uses
// pointers to constants.
#define VLKM_EW_VACA(OP, D, POL) VLKM_EW_ARRAY(OP, D, POL, vaca, VA_S, VA_L, VA_P, Src, src, CA_S, CA_L, CA_S, , )
// V_S stands in both the S and the L place, because vcaL takes its source as a direct pointer.
#define VLKM_EW_VCA(OP, D, POL) VLKM_EW_ARRAY(OP, D, POL, vca, V_S, V_S, V_P, Src, src, CA_S, CA_L, CA_S, , )
#define VLKM_EW_VAV(OP, D, POL) \
  VLKM_EW_ARRAY(OP, D, POL, vav, VA_S, VA_L, VA_P, Src1, src1, V_S, V_S, V_P, Src2, src2)
// The groups of vav in exchanged order: the parameter list starts with the single vector, as the
// vva templates expect.
#define VLKM_EW_VVA(OP, D, POL) \
  VLKM_EW_ARRAY(OP, D, POL, vva, V_S, V_S, V_P, Src1, src1, VA_S, VA_L, VA_P, Src2, src2)
#define VLKM_EW_VAVA(OP, D, POL) \
  VLKM_EW_ARRAY(OP, D, POL, vava, VA_S, VA_L, VA_P, Src1, src1, VA_S, VA_L, VA_P, Src2, src2)
