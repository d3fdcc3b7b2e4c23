// Sub of matrices both read as stored: mm, mam, mama, mma, in both element
// types and every layout (the table of exports: see madd.cpp).
#include "elementwise/madd_exports.h"

extern "C" {
MADD_SUB4(mm, mam, mama, mma, false, false)
}
