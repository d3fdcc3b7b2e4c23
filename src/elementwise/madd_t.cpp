// Add and Sub of matrices whose first operand is read transposed and whose
// second is read as stored: tm, tam, tama, tma, in both element types and
// every layout (the table of exports: see madd.cpp).
#include "elementwise/madd_exports.h"

extern "C" {
MADD_ADD3(tm, tam, tama, true, false)
MADD_SUB4(tm, tam, tama, tma, true, false)
}
