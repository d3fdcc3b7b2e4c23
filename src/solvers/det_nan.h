// NaN results of the determinant closed forms.
//
// Where both operands of an SSE operation are NaN, the result is the first
// operand, quieted; so the payload of a NaN determinant with several NaN
// elements (or an element NaN and one made by inf * 0) depends on which
// operand each product and sum of two values takes first. The array roads
// have a fixed order for that, per road; a road that evaluates the same
// program with its operands placed otherwise takes a NaN result again through
// evalOrdered(), which keeps a recorded order: one bit per product and per
// sum of two values of the program, in program order, set where the right
// operand is the first. Results that are not NaN do not depend on the order.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "solvers/det_minors.h"

namespace vlkm {
namespace detnan {

template <class W>
inline W quieted(W x) {
  using U = std::conditional_t<sizeof(W) == 4, std::uint32_t, std::uint64_t>;
  U u;
  std::memcpy(&u, &x, sizeof u);
  u |= U(1) << (sizeof(W) == 4 ? 22 : 51);
  std::memcpy(&x, &u, sizeof u);
  return x;
}
// r = x op y, but for two NaN operands the one `second` names (the right one when set).
template <class W>
inline W met(W x, W y, W r, bool second) {
  if (std::isnan(x) && std::isnan(y)) return quieted(second ? y : x);
  return r;
}

// The value of program P on the elements a, NaN operands met in `order`.
template <const auto& P, class W, int N>
[[gnu::noinline, gnu::cold]] W evalOrdered(const W (&a)[N][N], std::uint64_t order) {
  static_assert(P.n == N, "program and matrix of one order");
  W v[P.count];
  int b = 0;
  auto first = [&] { return ((order >> b++) & 1u) != 0; };
  for (int i = 0; i < P.count; ++i) {
    const minors::Node& x = P.node[i];
    W s{};
    if (x.kind == minors::Kind::Two) {
      const W p0 = a[x.r0][x.c0], p1 = a[x.r1][x.c1], q0 = a[x.r0][x.c1], q1 = a[x.r1][x.c0];
      const W p = met(p0, p1, p0 * p1, first());
      const W q = met(q0, q1, q0 * q1, first());
      s = met(p, q, p - q, false);
    } else if (x.kind == minors::Kind::Prod) {
      const W p0 = a[x.r0][x.c0], p1 = a[x.r1][x.c1];
      s = met(p0, p1, p0 * p1, first());
    } else {
      for (int q = 0; q < x.terms; ++q) {
        const minors::Term& t = x.t[q];
        W u = v[t.sub];
        if (t.row >= 0) {
          const W e = a[t.row][t.col];
          u = met(e, u, e * u, first());
        }
        if (q == 0) s = !t.neg ? u : x.negFirst ? -u : W(0) - u;
        else if (t.neg) s = met(s, u, s - u, false);
        else s = met(s, u, s + u, first());
      }
    }
    if (x.round) s = W(float(s));
    v[i] = s;
  }
  return v[P.det];
}

}  // namespace detnan
}  // namespace vlkm
