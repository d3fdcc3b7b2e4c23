// Add / Sub exports on vector arrays with one vector, a constant array with
// one vector, and two vector arrays (the entry templates: vadd_forms.h).
#include "elementwise/vadd_forms.h"

extern "C" {
// shape          operation  descriptor  element operation
VLKM_EW_VCA(      Add,       vca,        AddOp)   // src[i] + val[m]
VLKM_EW_VCA(      Sub,       vca,        SubOp)   // src[i] - val[m]
VLKM_EW_VCA(      Sub,       cav,        RSubOp)  // val[m] - src[i]
VLKM_EW_VAV(      Add,       vav,        AddOp)   // src1[m][i] + src2[i]
VLKM_EW_VAV(      Sub,       vav,        SubOp)   // src1[m][i] - src2[i]
VLKM_EW_VVA(      Sub,       vva,        SubOp)   // src1[i] - src2[m][i]
VLKM_EW_VAVA(     Add,       vava,       AddOp)   // src1[m][i] + src2[m][i]
VLKM_EW_VAVA(     Sub,       vava,       SubOp)   // src1[m][i] - src2[m][i]
}
