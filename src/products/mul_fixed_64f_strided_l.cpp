// Products of square orders 7 to 16 with the order as a constant: double, strided
// elements, the pointer-per-object layout.
#include "products/product_fixed.h"

namespace {
using X = vlkm::MatL<double, false>;
using One = vlkm::MatS<double, false>;
}  // namespace

VLKM_FIXED_STRIDED(X, One)
