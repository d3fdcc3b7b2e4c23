// Pointer-per-object arrays whose entries step evenly, read as standard arrays.
//
// A call's chunk goes in groups of L objects (the lanes of lanes.h). Where the
// entries of a group step evenly in every list, the group's objects lie where
// a standard array of that object stride puts them, and a stepped kernel moves
// them as one (whole registers from one base, no entry per object);
// every other group, and the objects after the last whole group, go to the
// list kernel. Groups start where the list kernel starts them (every L objects
// from the chunk's first), so each object meets the same road of lanes
// whichever kernel takes it, and every object's reads still come before its
// result is stored, group by group, as in the list kernel.
//
// A stepped kernel tests each group's entries itself, right before it reads
// the group's objects: it runs while the entries match its run's base and step and returns where a
// group first does not, so a list that stops stepping evenly costs one failed
// test there, and a run starts again at the next group that steps evenly by
// itself. A chunk whose first group does not step evenly goes to the list
// kernel whole (a scattered list pays one failed test).
//
// Where two NaNs meet in a product or a sum, the result carries the payload of
// the operand the list kernel's lanes put first; the stepped kernels state that
// order per operation (mulInOrder, addInOrder), so the roads agree bit for bit.
#pragma once

#include <smmintrin.h>

#include <array>
#include <cstdint>

#include "elementwise/ops.h"
#include "frame/access.h"
#include "frame/steps.h"
#include "vector/lanes.h"
#include "vector/reduce.h"
#include "vlkm.h"

namespace vlkm {
namespace stepped {

// The expected entries of the next group of G (4 or 2) objects of one list,
// two to a register, compared as 64-bit words.
template <int G>
struct Expect {
  const char* pp;
  __m128i e[G / 2];
  __m128i inc;
  Expect() = default;
  Expect(const void* list, idx k, std::uintptr_t step) : pp(static_cast<const char*>(list)) {
    const auto e0 = reinterpret_cast<std::uintptr_t>(entry(list, k));
    for (int h = 0; h < G / 2; ++h)
      e[h] = _mm_set_epi64x(static_cast<long long>(e0 + std::uintptr_t(2 * h + 1) * step),
                            static_cast<long long>(e0 + std::uintptr_t(2 * h) * step));
    inc = _mm_set1_epi64x(static_cast<long long>(std::uintptr_t(G) * step));
  }
  // Bits set where the entries of the group at k differ from the expected ones.
  __m128i differ(idx k) const {
    const char* p = pp + k * idx(sizeof(void*));
    __m128i d = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), e[0]);
    for (int h = 1; h < G / 2; ++h)
      d = _mm_or_si128(d, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * h)), e[h]));
    return d;
  }
  void next() {
    for (int h = 0; h < G / 2; ++h) e[h] = _mm_add_epi64(e[h], inc);
  }
};
static_assert(sizeof(void*) == 8, "entries are compared as 64-bit words");

// Objects [m, end) of K lists whose run starts at m with the steps st: group
// after group while every list's entries match, group(m, r) for the group at
// m (r = m - run start); returns where the groups stopped matching (or end).
template <int G, int K, class Group>
idx run(const std::array<const void*, K>& pp, const std::array<std::uintptr_t, K>& st, idx m, idx end,
        const Group& group) {
  std::array<Expect<G>, K> ex{};
  for (int i = 0; i < K; ++i) ex[i] = Expect<G>(pp[i], m, st[i]);
  const idx m0 = m;
  for (; m + G <= end; m += G) {
    __m128i d = ex[0].differ(m);
    for (int i = 1; i < K; ++i) d = _mm_or_si128(d, ex[i].differ(m));
    if (!_mm_testz_si128(d, d)) break;
    group(m, m - m0);
    for (int i = 0; i < K; ++i) ex[i].next();
  }
  return m;
}

// Objects [0, count) of a chunk on K lists: runs of whole groups of G whose
// entries step evenly, with steps that fits(steps) accepts, to
// steppedRun(m, end, steps) (which returns where it stopped), all other
// objects to listed(start, len).
template <int G, int K, class Fits, class Listed, class SteppedRun>
VlkStatusCode evenRuns(idx count, const std::array<const void*, K>& pp, const Fits& fits, const Listed& listed,
                       const SteppedRun& steppedRun) {
  const idx full = count / G * G;
  std::array<std::uintptr_t, K> st{};
  auto even = [&](idx k) {
    for (int i = 0; i < K; ++i)
      if (!groupSteps<G>(pp[i], k, st[i])) return false;
    return fits(st);
  };
  if (full == 0 || !even(0)) return listed(idx(0), count);
  idx m = 0;
  while (m < full) {
    // The group at m steps evenly with the steps st: a run from there.
    const idx stop = steppedRun(m, full, st);
    if (stop == full) break;
    // The group at stop does not continue the run; the next run starts at
    // the first group from there that steps evenly by itself (after stop when
    // the run took no group: its entries changed since they were read here).
    idx next = stop > m ? stop : stop + G;
    while (next < full && !even(next)) next += G;
    if (next == full) return listed(stop, count - stop);
    if (next > stop)
      if (VlkStatusCode s = listed(stop, next - stop)) return s;
    m = next;
  }
  return full < count ? listed(full, count - full) : vlkStatusOk;
}

// The standard view of a contiguous pointer-per-object operand whose run starts at object m with step st.
template <class T>
VecS<T, true> view(const VecL<T, true>& a, idx m, std::uintptr_t st) {
  return VecS<T, true>{entry(a.pp, m) + a.off, idx(static_cast<std::ptrdiff_t>(st)), {}};
}

// ---- operand orders ----------------------------------------------------------------------
// Ord::add[k] tells for addition k of a fixed sum, in the order the sum forms
// them, whether its right operand is the instruction's first ('R') or its left ('L').

// The sequential sum of three terms, (p0 + p1) + p2, in the operand order of Ord.
template <class Ord, class V>
inline V sum3(const V (&p)[3]) {
  auto add = [](int k, V l, V r) -> V { return Ord::add[k] == 'R' ? addInOrder(r, l) : addInOrder(l, r); };
  return add(1, add(0, p[0], p[1]), p[2]);
}

}  // namespace stepped
}  // namespace vlkm
