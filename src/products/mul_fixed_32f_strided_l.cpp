// Products of square orders 7 to 16 with the order as a constant: float, strided
// elements, the pointer-per-object layout.
#include "products/product_fixed.h"

namespace {
using X = vlkm::MatL<float, false>;
using One = vlkm::MatS<float, false>;
}  // namespace

VLKM_FIXED_STRIDED(X, One)
