// LoadIdentity: every matrix of an array becomes 1 on the main diagonal and +0
// everywhere else (element (j, j) is 1 for j below the smaller size). Row by
// row: the row is cleared, then its diagonal element set; rows and objects in
// order, so overlapping rows receive the writes in that order.
//
// The float standard layout with side-by-side elements has faster stores that
// write the same values to the same elements and never a byte outside a row.
#include <smmintrin.h>

#include <cstdint>
#include <type_traits>

#include "frame/move.h"

namespace vlkm {
namespace {

enum class Order { CountFirst, OffsetBeforeCount };

template <class T>
inline void putZero(char* p) {
  store<RawBits<T>>(p, 0);
}
template <class T>
inline void putOne(char* p) {
  store<T>(p, T(1));
}

template <class T, class D>
void identityRows(const D& d, idx width, idx height, idx count) {
  for (idx m = 0; m < count; ++m)
    for (idx r = 0; r < height; ++r) {
      idx c = 0;
      for (; c + 1 < width; c += 2) {
        putZero<T>(d.addr(m, r, c));
        putZero<T>(d.addr(m, r, c + 1));
      }
      if (c < width) putZero<T>(d.addr(m, r, c));
      if (r < width) putOne<T>(d.addr(m, r, r));
    }
}

// Clears `width` side-by-side floats: aligned 16-byte stores of eight zeros
// from the first 16-byte boundary when at least eight elements follow it,
// single elements before and after; a row off the 4-byte grid goes one by one.
void clearRow32f(char* row, idx width) {
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(row);
  idx c = 0;
  if (a % 4 == 0) {
    const idx lead = idx((16 - a % 16) % 16 / 4);
    if (width - lead >= 8) {
      for (; c < lead; ++c) putZero<float>(row + 4 * c);
      const __m128 z = _mm_setzero_ps();
      for (; c + 8 <= width; c += 8) {
        _mm_store_ps(reinterpret_cast<float*>(row + 4 * c), z);
        _mm_store_ps(reinterpret_cast<float*>(row + 4 * c + 16), z);
      }
    }
  }
  for (; c < width; ++c) putZero<float>(row + 4 * c);
}

void identity4x4(const MatS<float, true>& d, idx m, bool aligned) {
  for (idx r = 0; r < 4; ++r) {
    const __m128 v = _mm_setr_ps(r == 0 ? 1.0f : 0.0f, r == 1 ? 1.0f : 0.0f, r == 2 ? 1.0f : 0.0f, r == 3 ? 1.0f : 0.0f);
    float* row = reinterpret_cast<float*>(d.addr(m, r, 0));
    if (aligned) _mm_store_ps(row, v);
    else _mm_storeu_ps(row, v);
  }
}

void identity32fContig(const MatS<float, true>& d, idx width, idx height, idx count) {
  if (width == 3 && height == 3) {
    // Each row gets its final three values; the float after the row is left alone.
    for (idx m = 0; m < count; ++m)
      for (idx r = 0; r < 3; ++r) {
        const float row[3] = {r == 0 ? 1.0f : 0.0f, r == 1 ? 1.0f : 0.0f, r == 2 ? 1.0f : 0.0f};
        std::memcpy(d.addr(m, r, 0), row, sizeof(row));
      }
  } else if (width == 4 && height == 4) {
    const bool aligned = reinterpret_cast<std::uintptr_t>(d.base) % 16 == 0 && d.obj % 16 == 0 && d.row == 16;
    idx m = 0;
    for (; m + 1 < count; m += 2) {
      identity4x4(d, m, aligned);
      identity4x4(d, m + 1, aligned);
    }
    if (m < count) identity4x4(d, m, aligned);
  } else {
    for (idx m = 0; m < count; ++m)
      for (idx r = 0; r < height; ++r) {
        clearRow32f(d.addr(m, r, 0), width);
        if (r < width) putOne<float>(d.addr(m, r, r));
      }
  }
}

template <class T, class G>
VlkStatusCode loadIdentity(const G& dst, int width, int height, int count, Order order = Order::CountFirst) {
  Check<T> c;
  c.null(dst.ptr()).size(width, height);
  if (order == Order::OffsetBeforeCount) dst.offsets(c), c.count(count), dst.inner(c);
  else c.count(count), dst.inner(c), dst.offsets(c);
  dst.objects(c, count > 1);
  if (VlkStatusCode st = c) return st;
  dst.visit([&](const auto& d) {
    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, MatS<float, true>>) identity32fContig(d, width, height, count);
    else identityRows<T>(d, width, height, count);
  });
  return vlkStatusOk;
}

}  // namespace
}  // namespace vlkm

using namespace vlkm;

extern "C" {
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_32f(float* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return loadIdentity<float>(groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_64f(double* pDst, int dstObjStride, int dstRowStride, int dstElemStride, int width, int height, int count) { return loadIdentity<double>(groupS(pDst, dstObjStride, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_32f_L(float** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return loadIdentity<float>(groupL<float>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_64f_L(double** ppDst, int dstPtrOffset, int dstRowStride, int dstElemStride, int width, int height, int count) { return loadIdentity<double>(groupL<double>(ppDst, dstPtrOffset, dstRowStride, dstElemStride), width, height, count); }
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_32f_P(float** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return loadIdentity<float>(groupP<float>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count, Order::OffsetBeforeCount); }
VLKM_API VlkStatusCode vlkmLoadIdentity_ma_64f_P(double** ppDst, int dstPtrOffset, int dstObjStride, int width, int height, int count) { return loadIdentity<double>(groupP<double>(ppDst, dstPtrOffset, dstObjStride, width), width, height, count); }
}
