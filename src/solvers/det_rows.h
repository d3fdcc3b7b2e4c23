// Determinants of double pointer-per-object arrays of orders 3 to 5 whose rows
// follow one another (a row's elements side by side, the next row right after).
#pragma once

#include "vlkm.h"

namespace vlkm {

// The kernel's run (det.cpp) on `count` matrices from pp's first entry, as an
// array call with these arguments runs it.
VlkStatusCode ownDet_ma_64f_L_Kernel(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                     int count);

// The same results as the kernel's run, its pairs with the element offsets
// constants (det_rows.cpp); `parallel`: in chunks, a work buffer slice each.
// For orders 3 to 5 and rows of order * 8 bytes only (the caller's values,
// passed on).
VlkStatusCode ownDet_ma_64f_L_Rows(const double** pp, int off, int row, int order, double* buffer, double* dst,
                                   int count, bool parallel);

}  // namespace vlkm
