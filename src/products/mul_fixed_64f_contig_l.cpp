// Products of square orders 7 to 16 with the order as a constant: double, contiguous
// elements, the pointer-per-object layout.
#include "products/product_fixed.h"

namespace {
using X = vlkm::MatL<double, true>;
using One = vlkm::MatS<double, true>;
}  // namespace

VLKM_FIXED_CONTIG(X, One)
