// LoadIdentity: every matrix of an array becomes 1 on the main diagonal and +0
// everywhere else (element (j, j) is 1 for j below the smaller size): the
// element-wise engine's move from the identity pattern, rows and objects in
// order, so overlapping rows receive the writes in that order. Each row's
// elements are distinct, so writing every element its final value, left to
// right, leaves what clearing the row and then setting its diagonal leaves.
#include <type_traits>

#include "elementwise/engine.h"
#include "elementwise/ops.h"
#include "frame/move.h"

namespace vlkm {
namespace {

enum class Order { CountFirst, OffsetBeforeCount };

template <class T, class G>
VlkStatusCode loadIdentity(const G& dst, int width, int height, int count, Order order = Order::CountFirst) {
  Check<T> c;
  c.null(dst.ptr()).size(width, height);
  if (order == Order::OffsetBeforeCount) dst.offsets(c), c.count(count), dst.inner(c);
  else c.count(count), dst.inner(c), dst.offsets(c);
  dst.objects(c, count > 1);
  if (VlkStatusCode st = c) return st;
  return dst.visit([&](const auto& d) {
    return ew::run<ew::Walk::Each, false>(ew::Move{}, ew::Shape{width, height, count}, d, ew::Identity<T>{});
  });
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
