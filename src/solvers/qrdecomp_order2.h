// QR factorisation of order 2 in the lanes of registers (qrdecomp_order2.cpp).
#pragma once

#include "frame/access.h"

namespace vlkm {
namespace qr {

// The matrices from m on, a register of them at a time (four floats or two
// doubles, matrix m + l in lane l), while a whole group ends before the last
// matrix; returns the first matrix not done. `more`: true where a group was
// declined there (a column below the tolerance or overflowing, a NaN), which
// the steps take before the lanes go on; false where no group goes from
// there (the last matrices, or operands or a scratch whose places keep
// every matrix from the lanes), which the steps take to the end.
template <class S, class D>
idx ownQRDecomp_Lanes2(const S& src, const D& dst, void* scratch, idx m, idx count, bool& more);

}  // namespace qr
}  // namespace vlkm
