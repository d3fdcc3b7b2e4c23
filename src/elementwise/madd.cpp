// Add and Sub of matrices whose first operand is read as stored: mm, mam,
// mama, mma, with the second operand plain or read transposed (mt, mat, mata,
// mta), in both element types and every layout. The entry templates are those
// of madd_forms.h; this file is the table of exports.
#include "elementwise/madd_forms.h"

using namespace vlkm;
using namespace vlkm::madd;
using ew::Add;
using ew::Sub;

#include "elementwise/madd_exports.h"

extern "C" {
// Add has mm, mam and mama, and of the transposed second operand mat alone.
MADD_ADD3(mm, mam, mama, false, false)
MADD_ARRAY(Add, mat, false, true, MADD_S1, MADD_L1, MADD_P1)
MADD_SUB4(mm, mam, mama, mma, false, false)
MADD_SUB4(mt, mat, mata, mta, false, true)
}
