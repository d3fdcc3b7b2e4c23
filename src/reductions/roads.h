// Roads of the Trace and FrobNorm arrays (Trace: every layout; FrobNorm: the
// pointer layouts), tried by
// their entry points before the kernels (roads.cpp says which calls each
// takes). A road returns false where it does not take the call, having read
// and written nothing; the entry point then runs its kernels as before. A
// call a road takes gets the kernel's bits for every object: a road hands an
// object to the kernel (the export with a count of one) wherever it would not
// give them by itself.
#pragma once

#include "vlkm.h"

namespace vlkm {
namespace red {

// The kernels a road hands objects to: the parallel wrapper's where the call
// goes parallel (its chunk code, run on `count` objects), else the serial
// kernel; no checks.
template <class T>
VlkStatusCode traceKernelS(bool parallel, const T* p, int obj, int row, int order, T* dst, int count);
template <class T>
VlkStatusCode traceKernelL(bool parallel, const T** pp, int off, int row, int el, int order, T* dst, int count);
template <class T>
VlkStatusCode traceKernelP(bool parallel, const T** pp, int off, int obj, int order, T* dst, int count);
template <class T>
VlkStatusCode frobKernelL(bool parallel, const T** pp, int off, int row, int el, int w, int h, T* dst, int count);
template <class T>
VlkStatusCode frobKernelP(bool parallel, const T** pp, int off, int obj, int w, int h, T* dst, int count);

template <class T>
bool traceRoadS(const T* p, int obj, int row, int el, int order, T* dst, int count, VlkStatusCode& st);
template <class T>
bool traceRoadL(const T** pp, int off, int row, int el, int order, T* dst, int count, VlkStatusCode& st);
template <class T>
bool traceRoadP(const T** pp, int off, int obj, int order, T* dst, int count, VlkStatusCode& st);
template <class T>
bool frobRoadL(const T** pp, int off, int row, int el, int w, int h, T* dst, int count, VlkStatusCode& st);
template <class T>
bool frobRoadP(const T** pp, int off, int obj, int w, int h, T* dst, int count, VlkStatusCode& st);

}  // namespace red
}  // namespace vlkm
