// Determinants of order 2 in the lanes of registers (det_order2.cpp).
#pragma once

#include "frame/access.h"
#include "solvers/det_walk.h"

namespace vlkm {

// Matrices a group takes: four registers of lanes.
template <class T>
constexpr idx kDetGroup2 = 16 / idx(sizeof(T)) * 4;

// The matrices from m on, groups of kDetGroup2 in the lanes of registers
// while a whole group ends before the last matrix; returns the first matrix
// not done. There, with bits in `declined`, a group whose matrices of those
// bits (bit l: matrix m + l) need the steps, the others' results stored; with
// none, the rest of the array, which the steps take as a run (the last
// matrix, whose copy the buffer keeps, those after the last whole group, or
// all where their reads may meet the results or the buffer).
template <class A, class T>
idx ownDet_Until2(const A& a, idx m, idx count, const Plain<T>& dst, void* buffer, unsigned& declined);

}  // namespace vlkm
