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
// op  descriptor  src1 transposed, src2 transposed
MADD_ARRAY(Add, mam, false, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Add, mama, false, false, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Add, mat, false, true, MADD_S1, MADD_L1, MADD_P1)
MADD_SINGLE(Add, mm, false, false)
MADD_ARRAY(Sub, mam, false, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, mama, false, false, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, mat, false, true, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, mata, false, true, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, mma, false, false, MADD_SM, MADD_LM, MADD_PM)
MADD_ARRAY(Sub, mta, false, true, MADD_SM, MADD_LM, MADD_PM)
MADD_SINGLE(Sub, mm, false, false)
MADD_SINGLE(Sub, mt, false, true)
}
