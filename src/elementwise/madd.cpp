// Add of matrices whose first operand is read as stored: mm, mam, mama,
// and of a transposed second operand mat alone, in both element types and
// every layout. The entry templates are those of madd_forms.h; this file and
// its siblings (madd_sub.cpp, madd_subt.cpp, madd_t.cpp, madd_tt.cpp) are the
// table of exports, split so that each compiles in reasonable time.
#include "elementwise/madd_exports.h"

extern "C" {
MADD_ADD3(mm, mam, mama, false, false)
MADD_ARRAY(Add, mat, false, true, MADD_S1, MADD_L1, MADD_P1)
}
