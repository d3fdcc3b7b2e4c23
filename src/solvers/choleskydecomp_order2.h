// Cholesky factorisation of order 2 in the lanes of registers
// (choleskydecomp_order2.cpp).
#pragma once

#include "frame/access.h"

namespace vlkm {

// The matrices from the first on, four float or two double matrices a pass,
// while every matrix of a pass passes its pivot tests (threshold thr) and its
// lower triangle holds no NaN; returns the first matrix not done, from which
// the one-matrix road goes on: the first of a pass that stored nothing, or
// of the last count % 4 (float) or count % 2 (double) matrices, or 0 where
// the operands' places keep every matrix from the lanes.
template <class S, class D, class T>
idx ownCholeskyDecomp_Lanes2(const S& src, const D& dst, idx count, T thr);

}  // namespace vlkm
