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
MADD_ADD3(tm, tam, tama, true, false)
MADD_SUB4(tm, tam, tama, tma, true, false)
MADD_ADD3(tt, tat, tata, true, true)
MADD_SUB4(tt, tat, tata, tta, true, true)
}
