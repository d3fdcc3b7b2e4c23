// Determinants of pointer-per-object arrays whose rows follow one another (a
// row's elements side by side, the next row right after): double orders 3 to
// 5, float 5.
#pragma once

#include "vlkm.h"

namespace vlkm {

// The kernel's run (det.cpp) on `count` matrices from pp's first entry, as an
// array call with these arguments runs it.
VlkStatusCode ownDet_ma_64f_L_Kernel(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                     int count);
VlkStatusCode ownDet_ma_32f_L_Kernel(const float** pp, int off, int row, int order, float* buffer, float* dst,
                                     int count);

// The same results as the kernel's run, its pairs with the element offsets
// constants (det_rows.cpp); `parallel`: in chunks, a work buffer slice each.
// For those orders and rows of order elements only (the caller's values,
// passed on).
VlkStatusCode ownDet_ma_64f_L_Rows(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                   int count, bool parallel);
VlkStatusCode ownDet_ma_32f_L_Rows(const float** pp, int off, int row, int order, float* buffer, float* dst,
                                   int count, bool parallel);

}  // namespace vlkm
