// The Gaxpy exports of one element type, named alike for float and double.
#pragma once

#include "vlkm.h"

namespace vt {

// Maps an element type to its set of C entry points at compile time, so templated code can call
// GaxpyApi<T>::mv; the primary template has no definition, so types other than float and double
// fail to compile.
template <class T>
struct GaxpyApi;
// Token pasting builds each export name: t = 32f makes mvaL point to vlkmGaxpy_mva_32f_L.
#define VT_GAXPY_API(T, t)                                \
  template <>                                             \
  struct GaxpyApi<T> {                                    \
    static constexpr auto mv = vlkmGaxpy_mv_##t;          \
    static constexpr auto mvP = vlkmGaxpy_mv_##t##_P;     \
    static constexpr auto mva = vlkmGaxpy_mva_##t;        \
    static constexpr auto mvaL = vlkmGaxpy_mva_##t##_L;   \
    static constexpr auto mvaP = vlkmGaxpy_mva_##t##_P;   \
    static constexpr auto mvav = vlkmGaxpy_mvav_##t;      \
    static constexpr auto mvavL = vlkmGaxpy_mvav_##t##_L; \
    static constexpr auto mvavP = vlkmGaxpy_mvav_##t##_P; \
  };
VT_GAXPY_API(float, 32f)
VT_GAXPY_API(double, 64f)
#undef VT_GAXPY_API

}  // namespace vt
