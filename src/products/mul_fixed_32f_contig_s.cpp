// Products of square orders 7 to 16 with the order as a constant: float, contiguous
// elements, the standard layout.
#include "products/product_fixed.h"

namespace {
using X = vlkm::MatS<float, true>;
using One = vlkm::MatS<float, true>;
}  // namespace

VLKM_FIXED_CONTIG(X, One)
