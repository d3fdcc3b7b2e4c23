// Road of one element-wise matrix Add/Sub call: a kernel over the whole
// array, or the same kernel on every thread's chunk; work measures.
#pragma once

#include <cstdint>
#include <type_traits>

#include "elementwise/madd_kernels.h"
#include "frame/parallel.h"

namespace vlkm {
namespace madd {

template <bool Tr, class A>
auto tr(const A& a) {
  if constexpr (Tr) return trans(a);
  else return a;
}

// Runs f with std::true_type when the call's elements are contiguous.
template <class F>
decltype(auto) withContig(bool contig, F f) {
  if (contig) return f(std::true_type{});
  return f(std::false_type{});
}

// One kernel over [0, count), or the same kernel on every thread's chunk.
template <Way W, class Op, class A, class B, class D>
VlkStatusCode road(bool parallel, const A& a, const B& b, const D& d, int width, int height, int count) {
  if (!parallel) return run<W, Op>(a, b, d, width, height, count);
  return runChunks(count, {}, [&](idx s, idx n, void*) {
    return run<W, Op>(a.at(s), b.at(s), d.at(s), width, height, n);
  });
}

// Element values read and written: count * w * h per array operand plus w * h
// for a single operand.
inline std::int64_t measureOne(int w, int h, int count) {
  return std::int64_t(w) * h * (2 * std::int64_t(count) + 1);
}
inline std::int64_t measureTwo(int w, int h, int count) { return 3 * std::int64_t(w) * h * count; }

}  // namespace madd
}  // namespace vlkm
