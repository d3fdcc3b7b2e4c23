// The vector and interpolation exports of the fixed-size 3D helpers, by size:
// index 0, 1, 2 for vectors of 2, 3, 4 floats.
#pragma once

#include "vlkm.h"

namespace vexp {

using Bin = VlkStatusCode (*)(const float*, const float*, float*);
using Un = VlkStatusCode (*)(const float*, float*);
using MC = VlkStatusCode (*)(const float*, float, float*);
using Lin = VlkStatusCode (*)(const float*, const float*, float, float*);
using Bar = VlkStatusCode (*)(const float*, const float*, const float*, float, float, float*);
using Her = VlkStatusCode (*)(const float*, const float*, const float*, const float*, float, float*);

inline const Bin add[] = {vlkmAdd_v2_32f, vlkmAdd_v3_32f, vlkmAdd_v4_32f};
inline const Bin sub[] = {vlkmSub_v2_32f, vlkmSub_v3_32f, vlkmSub_v4_32f};
inline const Bin mn[] = {vlkmMin_v2_32f, vlkmMin_v3_32f, vlkmMin_v4_32f};
inline const Bin mx[] = {vlkmMax_v2_32f, vlkmMax_v3_32f, vlkmMax_v4_32f};
inline const Bin dot[] = {vlkmDotProduct_v2_32f, vlkmDotProduct_v3_32f, vlkmDotProduct_v4_32f};
inline const Un lsq[] = {vlkmLenSqr_v2_32f, vlkmLenSqr_v3_32f, vlkmLenSqr_v4_32f};
inline const Un len[] = {vlkmLen_v2_32f, vlkmLen_v3_32f, vlkmLen_v4_32f};
inline const Un nrm[] = {vlkmNormalize_v2_32f, vlkmNormalize_v3_32f, vlkmNormalize_v4_32f};
inline const MC mulc[] = {vlkmMulC_v2_32f, vlkmMulC_v3_32f, vlkmMulC_v4_32f};
inline const Lin lin[] = {vlkmInterpolationLinear_v2_32f, vlkmInterpolationLinear_v3_32f, vlkmInterpolationLinear_v4_32f};
inline const Bar bar[] = {vlkmBaryCentric_v2_32f, vlkmBaryCentric_v3_32f, vlkmBaryCentric_v4_32f};
inline const Her her[] = {vlkmHermite_v2_32f, vlkmHermite_v3_32f, vlkmHermite_v4_32f};
inline const Her cr[] = {vlkmInterpolationCatmullRom_v2_32f, vlkmInterpolationCatmullRom_v3_32f,
                         vlkmInterpolationCatmullRom_v4_32f};

}  // namespace vexp
