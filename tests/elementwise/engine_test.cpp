// The element-wise engine where a destination shares memory with a source
// other than element for element: the objects before the first such object
// take the fast path, that object and every later one the family's walk.
// Each case runs on one buffer and is checked against a simulation of the
// walk on a copy of the buffer (element indices in place of addresses).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vt.h"

namespace {

// One operand in a buffer of floats: object m, row r, column c at
// base[m] + r * row + c (contiguous elements).
struct Place {
  std::vector<long> base;
  long row;
  long at(int m, int r, int c) const { return base[std::size_t(m)] + r * row + c; }
};
Place packed(long first, int w, int h, int count, long objGap = 0) {
  Place p{{}, w};
  for (int m = 0; m < count; ++m) p.base.push_back(first + m * (long(w) * h + objGap));
  return p;
}

enum class Walk { Each, Whole };

// dst = a + b (b absent: dst = a) over `count` objects of h x w, on the
// buffer image, in the given walk.
void simulate(std::vector<float>& mem, Walk walk, const Place& d, const Place& a, const Place* b, int w, int h,
              int count) {
  for (int m = 0; m < count; ++m) {
    if (walk == Walk::Whole) {
      std::vector<float> v;
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) v.push_back(mem[a.at(m, r, c)] + (b ? mem[b->at(m, r, c)] : 0.0f));
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) mem[d.at(m, r, c)] = v[std::size_t(r * w + c)];
    } else {
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) mem[d.at(m, r, c)] = mem[a.at(m, r, c)] + (b ? mem[b->at(m, r, c)] : 0.0f);
    }
  }
}

struct Buffer {
  std::vector<float> v;
  explicit Buffer(long n) : v(std::size_t(n)) {
    std::mt19937 g{unsigned(n)};
    for (auto& x : v) x = vt::smallInt<float>(g, -50, 50);
  }
  float* at(long i) { return v.data() + i; }
  std::vector<float*> ptrs(const Place& p) {
    std::vector<float*> q;
    for (long b : p.base) q.push_back(at(b));
    return q;
  }
};

void expectSame(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
  int bad = 0;
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!vt::sameBits(got[i], want[i]) && bad++ < 3) ADD_FAILURE() << what << " at element " << i;
}

// Copy walks element by element: a destination k elements past (or before)
// the source spreads or shifts exactly as the element order does, for short
// and long vectors, packed and padded objects.
TEST(EngineOverlap, CopyFollowsTheElementOrder) {
  for (int length : {3, 4, 7, 16})
    for (long shift : {1L, 2L, 5L, -1L, -3L})
      for (long gap : {0L, 2L}) {
        const int count = 4;
        const long first = 40;
        Buffer buf(first + count * (length + gap) + 40);
        const Place s = packed(first, length, 1, count, gap);
        Place d = s;
        for (long& b : d.base) b += shift;
        std::vector<float> want = buf.v;
        simulate(want, Walk::Each, d, s, nullptr, length, 1, count);
        const int obj = int((length + gap) * 4);
        ASSERT_EQ(vlkmCopy_va_32f_SS(buf.at(first), obj, 4, buf.at(first + shift), obj, 4, length, count), vlkStatusOk);
        expectSame(buf.v, want, "copy length " + std::to_string(length) + " shift " + std::to_string(shift));
      }
}

// Pointer-per-object objects: only object 2's destination overlaps its
// source (shifted by one element); objects 0 and 1 before it and object 3
// after it, whose own operands are apart, still come out as the walk has them.
TEST(EngineOverlap, LaterObjectSwitchesToTheWalk) {
  for (int n : {4, 7}) {
    const int count = 4;
    const long span = long(n) * n;
    Buffer buf(span * 3 * count + 64);
    Place a{{}, n}, b{{}, n}, d{{}, n};
    for (int m = 0; m < count; ++m) {
      a.base.push_back(8 + m * 3 * span);
      b.base.push_back(8 + m * 3 * span + span);
      d.base.push_back(8 + m * 3 * span + 2 * span);
    }
    d.base[2] = a.base[2] + 1;
    std::vector<float> want = buf.v;
    // Square objects of order 3 to 6 with contiguous elements are read whole.
    simulate(want, n <= 6 ? Walk::Whole : Walk::Each, d, a, &b, n, n, count);
    auto pa = buf.ptrs(a), pb = buf.ptrs(b), pd = buf.ptrs(d);
    ASSERT_EQ(vlkmAdd_mama_32f_L(const_cast<const float**>(pa.data()), 0, n * 4, 4,
                                 const_cast<const float**>(pb.data()), 0, n * 4, 4, pd.data(), 0, n * 4, 4, n, n,
                                 count),
              vlkStatusOk);
    expectSame(buf.v, want, "Add_mama_32f_L n=" + std::to_string(n));

    // Copy of the same objects: element order from object 2 on.
    Buffer copy(span * 3 * count + 64);
    std::vector<float> wantCopy = copy.v;
    simulate(wantCopy, Walk::Each, d, a, nullptr, n, n, count);
    auto ca = copy.ptrs(a), cd = copy.ptrs(d);
    ASSERT_EQ(vlkmCopy_ma_32f_LL(const_cast<const float**>(ca.data()), 0, n * 4, 4, cd.data(), 0, n * 4, 4, n, n,
                                 count),
              vlkStatusOk);
    expectSame(copy.v, wantCopy, "Copy_ma_32f_LL n=" + std::to_string(n));
  }
}

// Standard layout, back-to-back objects: a destination a few elements past the
// first source, and one a whole object past it (each object then overwrites
// the source of the next before that is read), in the walks of the sizes.
TEST(EngineOverlap, ShiftedArraysInTheStandardLayout) {
  for (int n : {3, 4, 6, 7})
    for (long shift : {2L, long(n) * n, -3L}) {
      const int count = 5;
      const long span = long(n) * n, first = 2 * span + 8;
      Buffer buf(first + 2 * count * span + 2 * span + 8);
      const Place a = packed(first, n, n, count), b = packed(first + count * span + span, n, n, count);
      Place d = a;
      for (long& x : d.base) x += shift;
      std::vector<float> want = buf.v;
      simulate(want, n <= 6 ? Walk::Whole : Walk::Each, d, a, &b, n, n, count);
      const int obj = int(span * 4), row = n * 4;
      ASSERT_EQ(vlkmAdd_mama_32f(buf.at(first), obj, row, 4, buf.at(b.base[0]), obj, row, 4, buf.at(first + shift),
                                 obj, row, 4, n, n, count),
                vlkStatusOk);
      expectSame(buf.v, want, "Add_mama_32f n=" + std::to_string(n) + " shift " + std::to_string(shift));
    }
}

}  // namespace
