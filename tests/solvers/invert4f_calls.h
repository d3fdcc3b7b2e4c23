// The float 4x4 array inverse on matrices laid out in a byte pool: the
// standard layout, or one pointer per matrix.
#pragma once

#include <cstddef>
#include <vector>

#include "vlkm.h"

// count matrices at base + k * obj into dst + k * obj, rows `row` bytes apart.
inline VlkStatusCode invertPool4f(std::vector<unsigned char>& pool, std::size_t base, std::size_t dst,
                                  std::size_t obj, std::size_t row, int count, bool perObject) {
  float buf[64];
  if (!perObject)
    return vlkmInvert_ma_32f(reinterpret_cast<const float*>(&pool[base]), int(obj), int(row), 4, buf,
                             reinterpret_cast<float*>(&pool[dst]), int(obj), int(row), 4, 4, count);
  std::vector<const float*> ps(count);
  std::vector<float*> pd(count);
  for (int k = 0; k < count; ++k)
    ps[k] = reinterpret_cast<const float*>(&pool[base + k * obj]),
    pd[k] = reinterpret_cast<float*>(&pool[dst + k * obj]);
  return vlkmInvert_ma_32f_L(ps.data(), 0, int(row), 4, buf, pd.data(), 0, int(row), 4, 4, count);
}
