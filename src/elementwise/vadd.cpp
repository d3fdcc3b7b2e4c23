// Add / Sub exports on single vectors and on vector arrays with a constant
// or a constant per object (the entry templates: vadd_forms.h).
#include "elementwise/vadd_forms.h"

extern "C" {
// shape          operation  descriptor  element operation
VLKM_EW_VC(       Add,       vc,         AddOp)   // src[i] + val
VLKM_EW_VC(       Sub,       vc,         SubOp)   // src[i] - val
VLKM_EW_VC(       Sub,       cv,         RSubOp)  // val - src[i]
VLKM_EW_VV(       Add,       vv,         AddOp)   // src1[i] + src2[i]
VLKM_EW_VV(       Sub,       vv,         SubOp)   // src1[i] - src2[i]
VLKM_EW_VAC(      Add,       vac,        AddOp)   // src[m][i] + val
VLKM_EW_VAC(      Sub,       vac,        SubOp)   // src[m][i] - val
VLKM_EW_VAC(      Sub,       cva,        RSubOp)  // val - src[m][i]
VLKM_EW_VACA(     Add,       vaca,       AddOp)   // src[m][i] + val[m]
VLKM_EW_VACA(     Sub,       vaca,       SubOp)   // src[m][i] - val[m]
VLKM_EW_VACA(     Sub,       cava,       RSubOp)  // val[m] - src[m][i]
}
