// The pointer-per-object matrix-vector pairs at orders 7 and 8, floats.
#include "products/mv_pairs.h"

namespace vlkm {
namespace mv {
VLKM_MV_PAIRS(float)
}  // namespace mv
}  // namespace vlkm
