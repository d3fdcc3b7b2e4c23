// The orders benchmark's matrix-vector products and Gaxpy: their plain loops
// (orders_loops.h), y = op(A) x (+ z) for fixed-size objects.
#include "orders_loops.h"

namespace vlkm_orders {

const std::vector<Loops>& matVecLoops() {
  static const std::vector<Loops> loops = {
      loopsOf<MatVecOf<Mv::Mav>::Body>("Mul_mav"),
      loopsOf<MatVecOf<Mv::Mava>::Body>("Mul_mava"),
      loopsOf<MatVecOf<Mv::Mva>::Body>("Mul_mva"),
      loopsOf<MatVecOf<Mv::Tav>::Body>("Mul_tav"),
      loopsOf<MatVecOf<Mv::Tava>::Body>("Mul_tava"),
      loopsOf<MatVecOf<Mv::Tva>::Body>("Mul_tva"),
      loopsOf<MatVecOf<Mv::GaxpyMva>::Body>("Gaxpy_mva"),
      loopsOf<MatVecOf<Mv::GaxpyMvav>::Body>("Gaxpy_mvav"),
  };
  return loops;
}

}  // namespace vlkm_orders
