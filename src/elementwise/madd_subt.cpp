// Sub of matrices whose second operand is read transposed: mt, mat, mata,
// mta, in both element types and every layout (the table of exports: see
// madd.cpp).
#include "elementwise/madd_exports.h"

extern "C" {
MADD_SUB4(mt, mat, mata, mta, false, true)
}
