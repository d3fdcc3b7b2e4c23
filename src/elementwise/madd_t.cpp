// Add and Sub of matrices whose first operand is read transposed: tm, tam,
// tama, tma (second operand as stored) and tt, tat, tata, tta (second operand
// read transposed too), in both element types and every layout. The entry
// templates are those of madd_forms.h; this file is the table of exports.
#include "elementwise/madd_forms.h"

using namespace vlkm;
using namespace vlkm::madd;
using ew::Add;
using ew::Sub;

#include "elementwise/madd_exports.h"

extern "C" {
// op  descriptor  src1 transposed, src2 transposed
MADD_SINGLE(Add, tm, true, false)
MADD_ARRAY(Add, tam, true, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Add, tama, true, false, MADD_S2, MADD_L2, MADD_P2)
MADD_SINGLE(Sub, tm, true, false)
MADD_ARRAY(Sub, tam, true, false, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, tama, true, false, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, tma, true, false, MADD_SM, MADD_LM, MADD_PM)
MADD_SINGLE(Add, tt, true, true)
MADD_ARRAY(Add, tat, true, true, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Add, tata, true, true, MADD_S2, MADD_L2, MADD_P2)
MADD_SINGLE(Sub, tt, true, true)
MADD_ARRAY(Sub, tat, true, true, MADD_S1, MADD_L1, MADD_P1)
MADD_ARRAY(Sub, tata, true, true, MADD_S2, MADD_L2, MADD_P2)
MADD_ARRAY(Sub, tta, true, true, MADD_SM, MADD_LM, MADD_PM)
}
