// Add and Sub of matrices both read transposed: tt, tat, tata, tta, in both
// element types and every layout (the table of exports: see madd.cpp).
#include "elementwise/madd_exports.h"

extern "C" {
MADD_ADD3(tt, tat, tata, true, true)
MADD_SUB4(tt, tat, tata, tta, true, true)
}
