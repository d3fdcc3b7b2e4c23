// Sums and products with a fixed first operand. Where both operands of an
// SSE add or multiply are NaN, the result is the first one's (quieted); a
// compiler free to swap the operands of a commutative operation may pass on
// either. addInOrder(a, b) and mulInOrder(a, b) are one instruction each with
// a as its first operand (and destination), whatever registers the compiler
// gives the operands (a scalar b may be read from memory): scalar or packed
// float and double. Other types add and multiply as they are.
#pragma once

#include <emmintrin.h>

namespace vlkm {

template <class V>
[[gnu::always_inline]] inline V addInOrder(V a, V b) {
  return a + b;
}
template <class V>
[[gnu::always_inline]] inline V mulInOrder(V a, V b) {
  return a * b;
}

#define VLKM_IN_ORDER(NAME, TYPE, INSTR, SRC)                     \
  [[gnu::always_inline]] inline TYPE NAME(TYPE a, TYPE b) {       \
    asm(INSTR " %1, %0" : "+x"(a) : SRC(b));                      \
    return a;                                                     \
  }
VLKM_IN_ORDER(addInOrder, float, "addss", "xm")
VLKM_IN_ORDER(addInOrder, double, "addsd", "xm")
VLKM_IN_ORDER(addInOrder, __m128, "addps", "x")
VLKM_IN_ORDER(addInOrder, __m128d, "addpd", "x")
VLKM_IN_ORDER(mulInOrder, float, "mulss", "xm")
VLKM_IN_ORDER(mulInOrder, double, "mulsd", "xm")
VLKM_IN_ORDER(mulInOrder, __m128, "mulps", "x")
VLKM_IN_ORDER(mulInOrder, __m128d, "mulpd", "x")
#undef VLKM_IN_ORDER

}  // namespace vlkm
