// Dot products: vector pairs (vv), an array with one vector (vav) and two
// arrays (vava). Each kernel fixes the order of the additions of every object
// (see reduce.h); the result of an object is stored once, after all its reads.
#include <array>
#include <cstdint>

#include "frame/access.h"
#include "frame/check.h"
#include "frame/measure.h"
#include "frame/parallel.h"
#include "vector/reduce.h"
#include "vector/road.h"
#include "vector/stepped.h"
#include "vlkm.h"

namespace vlkm {
namespace {

using red::Fix;
using red::Gen;
using red::Order;

// r_m = reduction of a(m, i) * b(m, i) in the order ord(m), for m in [0, count).
template <class T, class A, class B, class Ord>
VlkStatusCode dotRun(const A& a, const B& b, const Plain<T>& dst, idx n, idx count, const Ord& ord) {
  // Objects are handled in ascending order. When dst overlaps a source, the store for object m is
  // seen by the reads of later objects, so the direction of this loop is part of the result. A
  // count of zero stores nothing.
  for (idx m = 0; m < count; ++m) {
    // The cast brings the product back to T before it is added, so a product held in a wider type
    // cannot carry extra precision into the sum.
    auto t = [&](idx i) -> T { return T(a.ld(m, i) * b.ld(m, i)); };
    // ord is asked once per object, since the order can depend on where object m lies in memory,
    // as in ownDotProduct_vava_Contig, which derives a peel count from the address of each object
    // of b.
    dst.st(m, red::reduce<T>(ord(m), t, n));
  }
  return vlkStatusOk;
}

// Adapter for dotRun when the whole run shares one order: the returned callable ignores the object
// index. It holds o by value, because the parameter is gone by the time dotRun calls it.
template <class T>
auto fixedOrder(Order o) {
  return [o](idx) { return o; };
}

// Lengths 3 to 6: objects [0, split) in the fixed order F1, [split, count) in
// F2, L objects at a time in lanes (see reduce.h).
template <class T, Fix F1, Fix F2 = F1, class A, class B>
VlkStatusCode dotLanes(const A& a, const B& b, const Plain<T>& dst, idx n, idx count, idx split) {
  // withLength turns the run-time n into a compile-time length, so the kernels below are built for
  // a constant N. The kernels that come here test fixedLength(n) first, and a new caller must do
  // the same.
  return red::withLength(n, [&](auto len) {
    constexpr int N = decltype(len)::value;
    // The types of the two gangs are known only inside the lambda, hence its generic parameters
    // and the decay_t in the type of products.
    return lanes::withGangs<T, N>(
        [&](const auto& ga, const auto& gb) {
          const red::Terms<T, N, std::decay_t<decltype(ga)>, std::decay_t<decltype(gb)>> products(ga, gb);
          // Holds a copy of the destination's base pointer. storeSums receives the object index m,
          // so both ranges below write through the same unshifted base.
          auto out = [base = dst.base](idx m, auto r) { red::storeSums(base, m, r); };
          red::fixedRun<T, N, F1>(0, split, products, out);
          // With F1 equal to F2 this second run is not compiled and [split, count) would stay
          // unwritten, so split must then be count. With two different orders, count 10 and split
          // 8, objects 0 to 7 take F1 and objects 8 and 9 take F2.
          if constexpr (F2 != F1) red::fixedRun<T, N, F2>(split, count, products, out);
          return vlkStatusOk;
        },
        listed<N>(a), listed<N>(b));
  });
}
// Form with a single order: count is passed as split too, so the first range covers all objects,
// and F2 falls back to F1.
template <class T, Fix F, class A, class B>
VlkStatusCode dotLanes(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  return dotLanes<T, F>(a, b, dst, n, count, count);
}
// Chooses between dotLanes and dotRun in the array kernels. Lengths outside the range, such as 2
// or 7, go to dotRun. The range must stay within the lengths that withLength can turn into
// constants.
inline bool fixedLength(idx n) { return n >= 3 && n <= 6; }

// ---- vector pairs ------------------------------------------------------------------
template <class T>
VlkStatusCode ownDotProduct_vv_Contig(const T* p1, const T* p2, T* pDst, int n) {
  // The peel count is taken from the address of p2, so the same values at another address may be
  // added in another order and differ in the last bits.
  const Order o = isF<T> ? Order{Fix::Seq, Gen::Blocked, red::peel<T>(p2)}
                         : Order{Fix::Paired, Gen::Blocked, red::peel<T>(p2)};
  return dotRun(vec1<true>(p1), vec1<true>(p2), plain(pDst), n, 1, fixedOrder<T>(o));
}
template <class T>
VlkStatusCode ownDotProduct_vv_Strided(const T* p1, int es1, const T* p2, int es2, T* pDst, int n) {
  // The peel count is 0, so no address enters the order: moving the operands in memory does not
  // change how the products are added.
  return dotRun(vec1(p1, es1), vec1(p2, es2), plain(pDst), n, 1, fixedOrder<T>({Fix::RotA, Gen::Blocked, 0}));
}
template <class T>
VlkStatusCode ownDotProduct_vv_P(const T** pp1, int off1, const T** pp2, int off2, T* pDst, int n) {
  // For floats the peel count comes from the address of the pointer array pp2 itself, not from the
  // elements it leads to; doubles use 0.
  const Order o{Fix::Seq, Gen::Blocked, isF<T> ? red::peel<T>(pp2) : 0};
  return dotRun(vec1P(ptrs(pp1), off1), vec1P(ptrs(pp2), off2), plain(pDst), n, 1, fixedOrder<T>(o));
}

// ---- an array with one vector ---------------------------------------------------------
template <class T, class A, class B>
VlkStatusCode ownDotProduct_vav_Contig(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  if constexpr (isF<T>) {
    // Lengths 5 and 6: four-product dot (pairs, then their sum) for aligned arrays of five or more.
    const bool quad = count >= 5 && red::aligned16(a.base) && red::aligned16(a.obj) && red::aligned16(dst.base);
    // count is the length of the run handed over, so the float order is chosen per run, not per
    // call. Both the base and the object stride must pass aligned16: from a base on a 16-byte
    // boundary a stride of 32 keeps all objects on one, while a stride of 24 puts the second
    // object 8 bytes off.
    if (fixedLength(n))
      return quad ? dotLanes<T, Fix::Grouped>(a, b, dst, n, count) : dotLanes<T, Fix::Pairs4>(a, b, dst, n, count);
    // Lengths outside 3 to 6 use one order for the whole run and look at no addresses, so the
    // alignment test above has no effect on them.
    return dotRun(a, b, dst, n, count, fixedOrder<T>({Fix::Pairs4, Gen::EvenOdd}));
  } else {
    if (fixedLength(n)) return dotLanes<T, Fix::Paired>(a, b, dst, n, count);
    return dotRun(a, b, dst, n, count, fixedOrder<T>({Fix::Paired, Gen::EvenOdd}));
  }
}
// Also serves the strided form of two arrays: dotVava passes a second strided array as b where
// dotVav passes a wrapped single vector. A change of order here alters the results of both entry
// points.
template <class T, class A, class B>
VlkStatusCode ownDotProduct_vav_Strided(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  if (fixedLength(n)) return dotLanes<T, Fix::Strided>(a, b, dst, n, count);
  return dotRun(a, b, dst, n, count, fixedOrder<T>({Fix::Strided, Gen::EvenOdd}));
}
template <class T, class A, class B>
VlkStatusCode ownDotProduct_vav_L_Contig(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  constexpr Fix f = isF<T> ? Fix::Pairs4 : Fix::Paired;
  if (fixedLength(n)) return dotLanes<T, f>(a, b, dst, n, count);
  // b.a.base reaches through the wrapper made by single() to the vector itself, so b must be such
  // a wrapper. There is one second vector, hence one peel count serves all objects.
  return dotRun(a, b, dst, n, count, fixedOrder<T>({f, Gen::Blocked, red::peel<T>(b.a.base)}));
}
template <class T, class A, class B>
VlkStatusCode ownDotProduct_vav_L_Strided(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  if (fixedLength(n)) return dotLanes<T, Fix::RotB>(a, b, dst, n, count);
  // Both types share the fixed order RotB; the general order differs, Blocked for floats and
  // EvenOdd for doubles.
  return dotRun(a, b, dst, n, count, fixedOrder<T>({Fix::RotB, isF<T> ? Gen::Blocked : Gen::EvenOdd, 0}));
}
// Pointer-per-element arrays (single vector and array alike).
template <class T, class A, class B>
VlkStatusCode ownDotProduct_P(const A& a, const B& b, const Plain<T>& dst, idx n, idx count, const void* pp2) {
  if (fixedLength(n)) return dotLanes<T, Fix::Seq>(a, b, dst, n, count);
  // pp2 is passed beside b for its address alone, from which the float peel count is derived. The
  // entry points hand the unshifted pointer array to each run, so this order does not depend on
  // how the objects are cut into runs.
  return dotRun(a, b, dst, n, count, fixedOrder<T>({Fix::Seq, Gen::Blocked, isF<T> ? red::peel<T>(pp2) : 0}));
}

// ---- two arrays ------------------------------------------------------------------
template <class T, class A, class B>
VlkStatusCode ownDotProduct_vava_Contig(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  if constexpr (isF<T>) {
    // Lengths 3 to 6 take the grouped orders when five or more objects sit on 16-byte boundaries;
    // at length 3 only full groups of four objects from the run's first one.
    const bool grp = count >= 5 && red::aligned16(a.base) && red::aligned16(a.obj) && red::aligned16(b.base) &&
                     red::aligned16(b.obj) && red::aligned16(dst.base);
    // Rounds down to whole groups of four: a count of 10 gives 8. As grp needs a count of at least
    // 5, there is at least one full group wherever full is used.
    const idx full = count / 4 * 4;
    if (fixedLength(n)) {
      if (!grp) return dotLanes<T, Fix::Seq>(a, b, dst, n, count);
      // Objects after the last full group, 8 and 9 out of 10, are added in the sequential order,
      // the same one that is used when grp is false.
      if (n == 3) return dotLanes<T, Fix::Grp3, Fix::Seq>(a, b, dst, n, count, full);
      return dotLanes<T, Fix::Grouped>(a, b, dst, n, count);
    }
    // The peel count is taken anew for each object, because the object stride can move b to
    // another alignment. With a stride of 20 bytes the first three objects start 0, 20 and 40
    // bytes from the base, which is 0, 4 and 8 modulo 16.
    return dotRun(a, b, dst, n, count, [&](idx m) { return Order{Fix::Seq, Gen::Blocked, red::peel<T>(b.addr(m, 0))}; });
  } else {
    if (fixedLength(n)) return dotLanes<T, Fix::Paired>(a, b, dst, n, count);
    return dotRun(a, b, dst, n, count, [&](idx m) { return Order{Fix::Paired, Gen::Blocked, red::peel<T>(b.addr(m, 0))}; });
  }
}
// Site: the caller's own instance (the list road beside the stepped one has one of its own).
template <class T, class A, class B, class Site = void>
VlkStatusCode ownDotProduct_vava_L_Contig(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  // Site does not occur in the body: another Site gives a separate function with the same
  // arithmetic.
  constexpr Fix f = isF<T> ? Fix::Seq : Fix::Paired;
  if (fixedLength(n)) return dotLanes<T, f>(a, b, dst, n, count);
  // The peel count is 0 and not derived from the list entries, so where the objects lie has no
  // influence on the order.
  return dotRun(a, b, dst, n, count, fixedOrder<T>({f, Gen::Blocked, 0}));
}
// Strided lists add in the order RotA, unlike two strided plain arrays, which go through
// ownDotProduct_vav_Strided and its order.
template <class T, class A, class B>
VlkStatusCode ownDotProduct_vava_L_Strided(const A& a, const B& b, const Plain<T>& dst, idx n, idx count) {
  if (fixedLength(n)) return dotLanes<T, Fix::RotA>(a, b, dst, n, count);
  return dotRun(a, b, dst, n, count, fixedOrder<T>({Fix::RotA, Gen::Blocked, 0}));
}

// ---- two lists of 3-vectors that step by one packed vector ---------------------------------
// Where the entries of a group of L objects step by 3 elements in both lists,
// the group is read as a standard array of packed 3-vectors (three whole
// registers per list instead of an entry and two moves per object). The lanes
// of the list kernel above put these operands first where two NaNs meet: float
// products b first, double products a first; the two additions of the
// sequential sum right first (float) or right then left (double).
template <class T>
struct PackedDotOrder {
  // Swapping operands does not change an ordinary product, but when both are NaN it can decide
  // whose payload survives. dotPacked reads this flag so that its results carry the same bits as
  // those of the list kernel.
  static constexpr bool bFirst = isF<T>;
  // One letter per addition: the first for adding the first two products, the second for adding
  // the third to that sum. It reaches stepped::sum3 through the Ord argument.
  static constexpr const char* add = isF<T> ? "RR" : "RL";
};
struct PackedRoad {};  // the list road's instance beside the stepped one

// Cuts the objects into runs by the steps between the entries of both lists. Runs that pass the
// packed test are read as whole registers, the others go to listed, the ordinary list kernel. The
// pointer values decide which objects go where, so both ways must give identical sums.
template <class T, class A, class Listed>
VlkStatusCode dotPacked(const A& a, const A& b, const Plain<T>& dst, idx count, const Listed& listed) {
  using V = lanes::Vec<T>;
  using G = lanes::Gang<T, 3, lanes::Packed3<T>>;
  using Ord = PackedDotOrder<T>;
  // Bytes in one packed 3-vector: 12 for float, 24 for double. Both lists must step by exactly
  // this much; a step backwards, being unsigned here, is a huge value and does not match.
  constexpr std::uintptr_t kObj = 3 * sizeof(T);
  char* const out = dst.base;
  // The order of the lists fixes the meaning of st below: st[0] is the step of a, st[1] that of b.
  const std::array<const void*, 2> pp{a.pp, b.pp};
  auto packed = [](const std::array<std::uintptr_t, 2>& st) { return st[0] == kObj && st[1] == kObj; };
  return stepped::evenRuns<lanes::kL<T>, 2>(count, pp, packed, listed, [&](idx m, idx end, const std::array<std::uintptr_t, 2>& st) {
    // The views are taken at m, the first object of the run, so one base address per list replaces
    // the lookup of its entries.
    const G ga{lanes::Packed3<T>{stepped::view(a, m, st[0]).base}};
    const G gb{lanes::Packed3<T>{stepped::view(b, m, st[1]).base}};
    // at is the object index used for the store, while r selects what to load from the two gangs.
    return stepped::run<lanes::kL<T>, 2>(pp, st, m, end, [&](idx at, idx r) {
      V ra[G::R], rb[G::R], p[3];
      // The products are formed while the elements are still interleaved, as multiplication works
      // element by element. With four floats per register the first one of either operand holds x0
      // y0 z0 x1. One toLanes on the products then does the work of one on each operand.
      ga.raw(r, ra);
      gb.raw(r, rb);
      #pragma GCC unroll 4
      for (int k = 0; k < G::R; ++k) ra[k] = Ord::bFirst ? V(mulInOrder(rb[k], ra[k])) : V(mulInOrder(ra[k], rb[k]));
      // Sorts the interleaved products by component into p[0], p[1] and p[2], with one object per
      // lane, so that sum3 yields the dot products of a whole group at once.
      G::toLanes(ra, p);
      // The loads of this group are complete here, so a destination that overlaps them cannot
      // alter the sums of the same group.
      red::storeSums(out, at, stepped::sum3<Ord>(p));
    });
  });
}

// Limits on the work of a call, measured by the entry points from length and count. Contiguous and
// strided calls have separate limits, as they run different kernels.
struct Thresholds {
  std::int64_t contig, strided;
};
// Limits for arrays addressed by an object stride. One float array with one vector at n 3 and
// count 1000 measures 3 * 1001 = 3003, which is over the strided limit of 2620 but under the
// contiguous one of 5000.
template <class T>
constexpr Thresholds kThrS = isF<T> ? Thresholds{5000, 2620} : Thresholds{3500, 2000};
// Limits for arrays given as one pointer per object.
template <class T>
constexpr Thresholds kThrL = isF<T> ? Thresholds{2400, 2400} : Thresholds{4200, 3300};
// Limit for pointer-per-element arrays. One value is enough, as such calls have no element stride
// and so no contiguous form.
template <class T>
constexpr std::int64_t kThrP = isF<T> ? 2400 : 2000;

// ---- entry points ------------------------------------------------------------------
template <class T>
VlkStatusCode dotVv(const T* p1, int es1, const T* p2, int es2, T* pDst, int n) {
  // A nonzero status ends the call before a source is read or pDst is written. The other entry
  // points open with the same kind of chain.
  if (VlkStatusCode st = Check<T>().null(p1, p2, pDst).size(n).stride(es1, es2)) return st;
  // The contiguous kernel receives no strides, so it may be called only after contiguous has
  // accepted both of them.
  return contiguous<T>(es1, es2) ? ownDotProduct_vv_Contig(p1, p2, pDst, n)
                                 : ownDotProduct_vv_Strided(p1, es1, p2, es2, pDst, n);
}
template <class T>
VlkStatusCode dotVvP(const T** pp1, int off1, const T** pp2, int off2, T* pDst, int n) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, pDst).size(n).offset(off1, off2)) return st;
  return ownDotProduct_vv_P(pp1, off1, pp2, off2, pDst, n);
}

template <class T>
VlkStatusCode dotVav(const T* p1, int objS, int es1, const T* p2, int es2, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pDst).count(count).size(n).stride(objS, es1, es2)) return st;
  // The element strides alone decide. The object stride plays no part and is passed on to the
  // contiguous kernel too.
  const bool c = contiguous<T>(es1, es2);
  // Equals n * count + n, where the last n accounts for the single vector. Both factors go through
  // work() so that the product is not formed in int: n and count of 100000 give about 10^10,
  // beyond 32 bits.
  const std::int64_t e = work(n) * (work(count) + 1);
  const auto dst = plain(pDst);
  // The lambda handles the objects [s, s + len). The array and the destination are shifted by the
  // same s, so the kernel counts from 0; the single vector is not shifted, as it serves all runs.
  return road(e, c ? kThrS<T>.contig : kThrS<T>.strided, count, [&](idx s, idx len) {
    if (c) return ownDotProduct_vav_Contig<T>(vecS<true>(p1, objS).at(s), single(vec1<true>(p2)), dst.at(s), n, len);
    return ownDotProduct_vav_Strided<T>(vecS(p1, objS, es1).at(s), single(vec1(p2, es2)), dst.at(s), n, len);
  });
}
template <class T>
VlkStatusCode dotVavL(const T** pp1, int off1, int es1, const T* p2, int es2, T* pDst, int n, int count) {
  // off1 belongs to the pointer list pp1; the single vector p2 is addressed directly and has no
  // offset to check.
  if (VlkStatusCode st = Check<T>().null(pp1, p2, pDst).count(count).size(n).stride(es1, es2).offset(off1)) return st;
  const bool c = contiguous<T>(es1, es2);
  const std::int64_t e = work(n) * (work(count) + 1);
  const auto dst = plain(pDst);
  return road(e, c ? kThrL<T>.contig : kThrL<T>.strided, count, [&](idx s, idx len) {
    if (c) return ownDotProduct_vav_L_Contig<T>(vecL<true>(ptrs(pp1), off1).at(s), single(vec1<true>(p2)), dst.at(s), n, len);
    return ownDotProduct_vav_L_Strided<T>(vecL(ptrs(pp1), off1, es1).at(s), single(vec1(p2, es2)), dst.at(s), n, len);
  });
}
template <class T>
VlkStatusCode dotVavP(const T** pp1, int off1, int objS, const T** pp2, int off2, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, pDst).count(count).size(n).stride(objS).offset(off1, off2)) return st;
  const std::int64_t e = work(n) * (work(count) + 1);
  const auto dst = plain(pDst);
  return road(e, kThrP<T>, count, [&](idx s, idx len) {
    return ownDotProduct_P<T>(vecP(ptrs(pp1), off1, objS).at(s), single(vec1P(ptrs(pp2), off2)), dst.at(s), n, len, pp2);
  });
}

template <class T>
VlkStatusCode dotVava(const T* p1, int objS1, int es1, const T* p2, int objS2, int es2, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(p1, p2, pDst).count(count).size(n).stride(objS1, es1, objS2, es2)) return st;
  const bool c = contiguous<T>(es1, es2);
  const auto dst = plain(pDst);
  // work(2) comes first, so the product is evaluated from left to right in its type and not in
  // int. Both operands are arrays, so there is no extra n for a single vector.
  return road(work(2) * n * count, c ? kThrS<T>.contig : kThrS<T>.strided, count, [&](idx s, idx len) {
    if (c) return ownDotProduct_vava_Contig<T>(vecS<true>(p1, objS1).at(s), vecS<true>(p2, objS2).at(s), dst.at(s), n, len);
    return ownDotProduct_vav_Strided<T>(vecS(p1, objS1, es1).at(s), vecS(p2, objS2, es2).at(s), dst.at(s), n, len);
  });
}
template <class T>
VlkStatusCode dotVavaL(const T** pp1, int off1, int es1, const T** pp2, int off2, int es2, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, pDst).count(count).size(n).stride(es1, es2).offset(off1, off2))
    return st;
  const bool c = contiguous<T>(es1, es2);
  const auto dst = plain(pDst);
  return road(work(2) * n * count, c ? kThrL<T>.contig : kThrL<T>.strided, count, [&](idx s, idx len) {
    // The packed road needs contiguous elements and exactly three of them. Whether the list
    // entries also step by one vector is found out inside dotPacked.
    if (c && n == 3) {
      const auto a = vecL<true>(ptrs(pp1), off1).at(s);
      const auto b = vecL<true>(ptrs(pp2), off2).at(s);
      const auto d = dst.at(s);
      // k counts from the start of this run, because a, b and d are already shifted by s; adding s
      // again would skip objects.
      return dotPacked<T>(a, b, d, len, [&](idx k, idx l) {
        // The accessor types are spelled out to reach Site, the last template argument, which
        // keeps this instance apart from the one in the plain contiguous return below.
        return ownDotProduct_vava_L_Contig<T, VecL<T, true>, VecL<T, true>, PackedRoad>(a.at(k), b.at(k), d.at(k), n, l);
      });
    }
    if (c)
      return ownDotProduct_vava_L_Contig<T>(vecL<true>(ptrs(pp1), off1).at(s), vecL<true>(ptrs(pp2), off2).at(s), dst.at(s), n, len);
    return ownDotProduct_vava_L_Strided<T>(vecL(ptrs(pp1), off1, es1).at(s), vecL(ptrs(pp2), off2, es2).at(s), dst.at(s), n, len);
  });
}
template <class T>
VlkStatusCode dotVavaP(const T** pp1, int off1, int objS1, const T** pp2, int off2, int objS2, T* pDst, int n, int count) {
  if (VlkStatusCode st = Check<T>().null(pp1, pp2, pDst).count(count).size(n).stride(objS1, objS2).offset(off1, off2))
    return st;
  const auto dst = plain(pDst);
  return road(work(2) * n * count, kThrP<T>, count, [&](idx s, idx len) {
    return ownDotProduct_P<T>(vecP(ptrs(pp1), off1, objS1).at(s), vecP(ptrs(pp2), off2, objS2).at(s), dst.at(s), n, len, pp2);
  });
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
// The exported functions just forward their arguments. The element type is deduced from the
// pointers, so a 32f name and its 64f partner share one template.
VLKM_API VlkStatusCode vlkmDotProduct_vv_32f(const float* pSrc1, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int length) { return dotVv(pSrc1, src1ElemStride, pSrc2, src2ElemStride, pDst, length); }
VLKM_API VlkStatusCode vlkmDotProduct_vv_64f(const double* pSrc1, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int length) { return dotVv(pSrc1, src1ElemStride, pSrc2, src2ElemStride, pDst, length); }
VLKM_API VlkStatusCode vlkmDotProduct_vv_32f_P(const float** ppSrc1, int src1PtrOffset, const float** ppSrc2, int src2PtrOffset, float* pDst, int length) { return dotVvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, pDst, length); }
VLKM_API VlkStatusCode vlkmDotProduct_vv_64f_P(const double** ppSrc1, int src1PtrOffset, const double** ppSrc2, int src2PtrOffset, double* pDst, int length) { return dotVvP(ppSrc1, src1PtrOffset, ppSrc2, src2PtrOffset, pDst, length); }
VLKM_API VlkStatusCode vlkmDotProduct_vav_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int length, int count) { return dotVav(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vav_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int length, int count) { return dotVav(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ElemStride, pDst, length, count); }
// The _L forms take one pointer per object, with one offset for the whole list and an element
// stride, and have no object stride.
VLKM_API VlkStatusCode vlkmDotProduct_vav_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float* pSrc2, int src2ElemStride, float* pDst, int length, int count) { return dotVavL(ppSrc1, src1PtrOffset, src1ElemStride, pSrc2, src2ElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vav_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double* pSrc2, int src2ElemStride, double* pDst, int length, int count) { return dotVavL(ppSrc1, src1PtrOffset, src1ElemStride, pSrc2, src2ElemStride, pDst, length, count); }
// The _P forms take one pointer per element. For an array the object stride leads from one object
// to the next, and there is no element stride.
VLKM_API VlkStatusCode vlkmDotProduct_vav_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, float* pDst, int length, int count) { return dotVavP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vav_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, double* pDst, int length, int count) { return dotVavP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vava_32f(const float* pSrc1, int src1ObjStride, int src1ElemStride, const float* pSrc2, int src2ObjStride, int src2ElemStride, float* pDst, int length, int count) { return dotVava(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vava_64f(const double* pSrc1, int src1ObjStride, int src1ElemStride, const double* pSrc2, int src2ObjStride, int src2ElemStride, double* pDst, int length, int count) { return dotVava(pSrc1, src1ObjStride, src1ElemStride, pSrc2, src2ObjStride, src2ElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vava_32f_L(const float** ppSrc1, int src1PtrOffset, int src1ElemStride, const float** ppSrc2, int src2PtrOffset, int src2ElemStride, float* pDst, int length, int count) { return dotVavaL(ppSrc1, src1PtrOffset, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vava_64f_L(const double** ppSrc1, int src1PtrOffset, int src1ElemStride, const double** ppSrc2, int src2PtrOffset, int src2ElemStride, double* pDst, int length, int count) { return dotVavaL(ppSrc1, src1PtrOffset, src1ElemStride, ppSrc2, src2PtrOffset, src2ElemStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vava_32f_P(const float** ppSrc1, int src1PtrOffset, int src1ObjStride, const float** ppSrc2, int src2PtrOffset, int src2ObjStride, float* pDst, int length, int count) { return dotVavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, pDst, length, count); }
VLKM_API VlkStatusCode vlkmDotProduct_vava_64f_P(const double** ppSrc1, int src1PtrOffset, int src1ObjStride, const double** ppSrc2, int src2PtrOffset, int src2ObjStride, double* pDst, int length, int count) { return dotVavaP(ppSrc1, src1PtrOffset, src1ObjStride, ppSrc2, src2PtrOffset, src2ObjStride, pDst, length, count); }
}
