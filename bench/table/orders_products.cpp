// The orders benchmark's matrix products: the plain loops of every form of
// Mul (orders_loops.h), C = op(A) op(B) for fixed-size objects.
#include "orders_loops.h"

namespace vlkm_orders {

const std::vector<Loops>& productLoops() {
  static const std::vector<Loops> loops = {
      loopsOf<ProductOf<true, false, false, false>::Body>("Mul_mam"),
      loopsOf<ProductOf<true, true, false, false>::Body>("Mul_mama"),
      loopsOf<ProductOf<false, true, false, false>::Body>("Mul_mma"),
      loopsOf<ProductOf<true, false, false, true>::Body>("Mul_mat"),
      loopsOf<ProductOf<true, true, false, true>::Body>("Mul_mata"),
      loopsOf<ProductOf<false, true, false, true>::Body>("Mul_mta"),
      loopsOf<ProductOf<true, false, true, false>::Body>("Mul_tam"),
      loopsOf<ProductOf<true, true, true, false>::Body>("Mul_tama"),
      loopsOf<ProductOf<false, true, true, false>::Body>("Mul_tma"),
      loopsOf<ProductOf<true, false, true, true>::Body>("Mul_tat"),
      loopsOf<ProductOf<true, true, true, true>::Body>("Mul_tata"),
      loopsOf<ProductOf<false, true, true, true>::Body>("Mul_tta"),
  };
  return loops;
}

}  // namespace vlkm_orders
