// Element-wise kernels: every destination element is one IEEE operation of
// two operands in the element type, rounded once.
//
// A kernel is a template on an operation policy (Add, Sub, RSub) and on the
// accessors of its operands, so vectors, constants, constant arrays and single
// operands of any layout share one loop:
//   ewRun<Op>(a, b, dst, length, count)   dst[m][i] = Op(a[m][i], b[m][i])
// An operand is anything with ld(m, i) (vectors, Single<...>) or a constant
// kind with ld(m) (ValC, ValS, ValL), which is read once per object before
// that object's first store.
//
// In place: each element of an object is read right before its own result is
// stored, and a constant before the object's first store, so a destination
// that is the same memory as a source (same addresses element for element)
// receives the element-wise result.
#pragma once

#include <type_traits>

#include "frame/access.h"
#include "frame/parallel.h"
#include "vlkm.h"

namespace vlkm {

// ---- operation policies (operands in the order the formula names them) ------
struct AddOp {
  template <class T>
  static T apply(T x, T y) { return x + y; }
};
struct SubOp {
  template <class T>
  static T apply(T x, T y) { return x - y; }
};
// Reverse subtraction: the second operand is the minuend (constant minus vector).
struct RSubOp {
  template <class T>
  static T apply(T x, T y) { return y - x; }
};

// ---- per-object views of an operand ------------------------------------------
template <class A>
struct IsVal : std::false_type {};
template <class T>
struct IsVal<ValC<T>> : std::true_type {};
template <class T>
struct IsVal<ValS<T>> : std::true_type {};
template <class T>
struct IsVal<ValL<T>> : std::true_type {};

template <class T>
struct ValueView {
  T v;
  T ld(idx) const { return v; }
};
// Any accessor: element i of object m through its own formula (held by value,
// so no store through the destination can change the formula's fields).
template <class A>
struct ObjectView {
  A a;
  idx m;
  auto ld(idx i) const { return a.ld(m, i); }
  template <class T>
  void st(idx i, T v) const { a.st(m, i, v); }
};
// Standard and pointer-per-object vectors: one base address per object, then
// base + i * elemStride (a compile-time constant for contiguous elements).
template <class T, bool C>
struct LinearView {
  char* p;
  ElemStride<T, C> el;
  T ld(idx i) const { return load<T>(p + i * el.get()); }
  void st(idx i, T v) const { store<T>(p + i * el.get(), v); }
};
template <class T, bool C>
LinearView<T, C> linear(char* p, idx es) {
  return LinearView<T, C>{p, {es}};
}

template <class A>
auto objectOf(const A& a, idx m) {
  if constexpr (IsVal<A>::value) return ValueView<typename A::value_type>{a.ld(m)};
  else return ObjectView<A>{a, m};
}
template <class T, bool C>
auto objectOf(const VecS<T, C>& a, idx m) {
  return linear<T, C>(a.addr(m, 0), a.elemStride());
}
template <class T, bool C>
auto objectOf(const VecL<T, C>& a, idx m) {
  return linear<T, C>(a.addr(m, 0), a.elemStride());
}
template <class T, bool C>
auto objectOf(const Single<VecS<T, C>>& a, idx) {
  return linear<T, C>(a.a.addr(0, 0), a.a.elemStride());
}

// ---- the kernel ---------------------------------------------------------------
// Objects in increasing order, each finished before the next; elements in
// increasing order, each read and stored before the next is read.
template <class Op, class A, class B, class D>
VlkStatusCode ewRun(const A& a, const B& b, const D& d, idx length, idx count) {
  for (idx m = 0; m < count; ++m) {
    const auto x = objectOf(a, m);
    const auto y = objectOf(b, m);
    const auto z = objectOf(d, m);
    for (idx i = 0; i < length; ++i) z.st(i, Op::apply(x.ld(i), y.ld(i)));
  }
  return vlkStatusOk;
}

// A chunk runner for runChunks/runSerial: the kernel on objects [s, s + n).
template <class Op, class A, class B, class D>
auto ewChunks(A a, B b, D d, idx length) {
  return [=](idx s, idx n, void*) { return ewRun<Op>(a.at(s), b.at(s), d.at(s), length, n); };
}

// ---- the road of an array call ---------------------------------------------------
enum class Lay { S, L, P };

// Work above which an array call splits across a team, by element type and layout.
template <class T, Lay L>
constexpr std::int64_t ewThreshold() {
  if constexpr (L == Lay::S) return sizeof(T) == 4 ? 4800 : 1400;
  else if constexpr (L == Lay::L) return 2500;
  else return 1500;
}

// `body(std::bool_constant<C>)` builds the chunk runner over accessors whose
// element strides are fixed (C) or taken from the call; the call runs serially
// on the calling thread unless it may fork and its measure exceeds the
// threshold, and then through runChunks (which itself falls back to one
// serial run when there is one thread or fewer objects than threads).
template <class T, Lay L, class Body>
VlkStatusCode ewRoad(std::int64_t measure, int count, bool contig, Body&& body, bool mayFork = true) {
  const bool par = mayFork && goesParallel(measure, ewThreshold<T, L>());
  auto go = [&](auto c) {
    auto run = body(c);
    return par ? runChunks(count, Frame{}, run) : runSerial(count, Frame{}, run);
  };
  return contig ? go(std::true_type{}) : go(std::false_type{});
}

// Work measures, exact in 64 bits.
inline std::int64_t measureVa(int length, int count) {  // vector array with one operand: l(2c + 1)
  return std::int64_t(length) * (2 * std::int64_t(count) + 1);
}
inline std::int64_t measureVaca(int length, int count) {  // c(2l + 1)
  return std::int64_t(count) * (2 * std::int64_t(length) + 1);
}
inline std::int64_t measureVca(int length, int count) {  // lc + l + c
  return std::int64_t(length) * count + length + count;
}
inline std::int64_t measureVava(int length, int count) {  // 3lc
  return 3 * std::int64_t(length) * count;
}

}  // namespace vlkm
