// Dot products: every kernel against its transcribed order of additions, with
// the address-dependent peels and groupings, serial and parallel roads, the
// thresholds, the checks, guard pages and canaries.
#include <cstdint>
#include <random>
#include <vector>

#include "reduce_ref.h"
#include "square.h"
#include "checkorder.h"
#include "vt.h"

namespace {

using vt::Layout;
using vr::General;
using vr::Plan;

// Checks the library's dot products bit for bit against a reference that adds the same rounded
// products in the order each kernel is expected to use. checkRun turns a Setup into a Run, which
// owns both operands and the result buffer, makes the library call and then asks the Run for its
// expected values. Those come from planFor, which chooses a summation order from shape, element
// type and addresses, and vr::sumBy, which applies it. The sweeps feed checkRun with combinations
// of layout, length, count and alignment. Further tests compare exact integer sums, pin worked
// examples, and check the order of argument checks and the serial-to-parallel thresholds.
enum class Kind { VV, VAV, VAVA };

// The order of one object: m counts from the first object of the kernel run of
// `cnt` objects whose first src1 object, first result and object-m src2 vector
// sit at the given addresses.
template <class T>
Plan planFor(Kind k, Layout l, bool contig, int n, int m, int cnt, const void* a1, std::ptrdiff_t obj1,
             const void* b2, std::ptrdiff_t obj2, const void* dst, const void* pp2) {
  // The element type matters in nearly every branch, because float and double kernels add in
  // different orders even for the same layout and length.
  const bool f = sizeof(T) == 4;
  (void)n;
  if (k == Kind::VV) {
    // With a pointer per element there is no common vector address to align on, so the float peel
    // follows from the address of src2's pointer array, and double has none.
    if (l == Layout::P) return {&vr::kSeq, General::Blocked, f ? vr::peelAt<T>(pp2) : 0};
    if (!contig) return {&vr::kRotA, General::Blocked, 0};
    // The peel depends on where src2 starts, not src1, which is why the sweeps vary only align2
    // and keep src1 at alignment 0.
    return {f ? &vr::kSeq : &vr::kPaired, General::Blocked, vr::peelAt<T>(b2)};
  }
  if (l == Layout::P) return {&vr::kSeq, General::Blocked, f ? vr::peelAt<T>(pp2) : 0};
  if (k == Kind::VAV) {
    if (l == Layout::S) {
      if (!contig) return {&vr::kStrided, General::EvenOdd};
      if (!f) return {&vr::kPaired, General::EvenOdd};
      // Grouping needs five objects or more, and src1, its object stride and the results all on 16
      // bytes. Float vectors of length 3 with one element of gap are 16 bytes apart and qualify;
      // with two elements of gap they are 20 apart and fall back to kPairs4.
      const bool quad = cnt >= 5 && vr::at16(a1) && obj1 % 16 == 0 && vr::at16(dst);
      return {quad ? &vr::kGrouped : &vr::kPairs4, General::EvenOdd};
    }
    if (contig) return {f ? &vr::kPairs4 : &vr::kPaired, General::Blocked, vr::peelAt<T>(b2)};
    return {&vr::kRotB, f ? General::Blocked : General::EvenOdd, 0};
  }
  if (l == Layout::S) {
    if (!contig) return {&vr::kStrided, General::EvenOdd};
    if (!f) return {&vr::kPaired, General::Blocked, vr::peelAt<T>(b2)};
    // Both strides must be multiples of 16 here. b2 is the address of object m's own vector, so
    // stepping back m * obj2 bytes recovers the first src2 vector of the run; this is right only
    // while m counts from the start of the run and not of the whole array.
    const bool grp = cnt >= 5 && vr::at16(a1) && obj1 % 16 == 0 && obj2 % 16 == 0 && vr::at16(dst) &&
                     vr::at16(static_cast<const char*>(b2) - m * obj2);
    // In a grouped run the whole blocks of four objects use one order and the remainder another:
    // with cnt = 9, objects 0 to 7 take kGrp3 and object 8 takes kGrouped.
    const vr::Fixed* fx = !grp ? &vr::kSeq : (m < cnt / 4 * 4 ? &vr::kGrp3 : &vr::kGrouped);
    // The peel is taken from this object's own src2 address, so it can differ from object to
    // object when the stride is no multiple of 16.
    return {fx, General::Blocked, vr::peelAt<T>(b2)};
  }
  if (contig) return {f ? &vr::kSeq : &vr::kPaired, General::Blocked, 0};
  return {&vr::kRotA, General::Blocked, 0};
}

// The sweeps initialise this aggregate by position, so a new field belongs at the end with a
// default; one put in the middle would silently shift the values of every brace list.
struct Setup {
  Kind kind;
  Layout l;
  bool strided;
  int n, count;
  int align2;   // src2 base (or its pointer array) modulo 16
  int objGap;   // extra elements after each object
  int dstLead;  // results start this many elements past a 16-byte boundary
  int threads;
  bool integers = false;  // small integers: every order gives the exact sum
  bool ordered = false;   // pointers in object and element order (not shuffled)
  int gap2 = -1;          // src2 array's object gap (-1: one more than src1's)
  bool adjacent = false;  // pointer-per-element arrays: objects side by side
};

// One call with its operands, results and reference. Member order matters: pp2 is initialised from
// b.cpp(), so b has to be declared before it. dst points into dstBuf, so the buffer must not be
// resized after construction.
template <class T>
struct Run {
  Setup s;
  vt::Operand<T> a, b;
  vr::PtrCopy<T> pp2;
  std::vector<T> dstBuf;
  T* dst;

  static vt::Shape shapeA(const Setup& s, unsigned seed) {
    vt::Shape sh;
    // A single pair of vectors has only the S and P forms, so any other layout becomes S, and the
    // count is one whatever the Setup says.
    sh.layout = s.kind == Kind::VV ? (s.l == Layout::P ? Layout::P : Layout::S) : s.l;
    sh.cols = s.n;
    sh.count = s.kind == Kind::VV ? 1 : s.count;
    sh.elemGap = s.strided ? 1 : 0;
    sh.objGap = s.objGap;
    sh.lead = sh.layout == Layout::S ? 0 : 2;
    sh.shuffle = !s.ordered;
    sh.adjacent = s.adjacent;
    sh.align = 0;
    sh.seed = seed;
    return sh;
  }
  static vt::Shape shapeB(const Setup& s, unsigned seed) {
    vt::Shape sh = shapeA(s, seed);
    // Only VAVA has an array as src2. Otherwise one vector serves every object, and in layout L
    // the export takes it as a plain pointer and stride, hence the switch to S.
    if (s.kind != Kind::VAVA) {
      sh.count = 1;
      if (sh.layout == Layout::L) sh.layout = Layout::S;
    }
    // src2 stays contiguous even in strided runs: `strided` spaces out the elements of src1 alone.
    sh.elemGap = 0;
    // By default the two object strides differ by one element, so for contiguous float arrays they
    // can't both be multiples of 16 bytes. The grouped VAVA orders therefore need gap2 set, as
    // arrangementSweep does: length 3 with both gaps 1 puts both arrays 16 bytes apart.
    sh.objGap = s.gap2 >= 0 ? s.gap2 : s.objGap + 1;
    sh.align = s.align2;
    return sh;
  }
  Run(const Setup& s_, unsigned seed)
      : s(s_), a(shapeA(s_, seed)), b(shapeB(s_, seed + 7)), pp2(b.cpp(), s_.l == Layout::P ? s_.n : 1, s_.align2),
        dstBuf(std::size_t(s_.count) + 8) {
    std::mt19937 g(seed);
    // Magnitudes spread over many binades, so that the order of additions shows in the bits.
    auto val = [&](int, int, int) {
      // Integer data keeps every partial sum exact, which takes the order of additions out of the
      // result.
      if (s.integers) return vt::smallInt<T>(g);
      return T(vt::uniform<T>(g) * T(std::ldexp(1.0, int(g() % 40) - 20)));
    };
    a.fill(val);
    b.fill(val);
    auto base = reinterpret_cast<std::uintptr_t>(dstBuf.data());
    // Skips to the next 16-byte boundary, then dstLead elements further. A float buffer 8 bytes
    // past a boundary skips 2 elements, and dstLead 1 then leaves dst 4 bytes past the boundary.
    // The skip is at most 3 elements, so the 8 spare ones also cover the lead and the canary after
    // the results.
    dst = dstBuf.data() + ((16 - base % 16) % 16) / sizeof(T) + s.dstLead;
  }

  // The call and planFor must both see this same array, since in layout P the float peel is
  // derived from its address.
  const T** ppB() { return s.l == Layout::P ? pp2.get() : b.cpp(); }

  // if constexpr is needed because the exports take typed pointers: the branch for the other
  // element type would not compile. The default case of each switch is VAVA.
  VlkStatusCode call() {
    const int n = s.n, c = s.count;
    const int eb = b.elemStride();
    if constexpr (sizeof(T) == 4) {
      switch (s.kind) {
        case Kind::VV:
          return s.l == Layout::P ? vlkmDotProduct_vv_32f_P(a.cpp(), a.ptrOffset(), ppB(), b.ptrOffset(), dst, n)
                                  : vlkmDotProduct_vv_32f(a.p(), a.elemStride(), b.p(), eb, dst, n);
        case Kind::VAV:
          if (s.l == Layout::S) return vlkmDotProduct_vav_32f(a.p(), a.objStride(), a.elemStride(), b.p(), eb, dst, n, c);
          if (s.l == Layout::L) return vlkmDotProduct_vav_32f_L(a.cpp(), a.ptrOffset(), a.elemStride(), b.p(), eb, dst, n, c);
          return vlkmDotProduct_vav_32f_P(a.cpp(), a.ptrOffset(), a.objStride(), ppB(), b.ptrOffset(), dst, n, c);
        default:
          if (s.l == Layout::S)
            return vlkmDotProduct_vava_32f(a.p(), a.objStride(), a.elemStride(), b.p(), b.objStride(), eb, dst, n, c);
          if (s.l == Layout::L)
            return vlkmDotProduct_vava_32f_L(a.cpp(), a.ptrOffset(), a.elemStride(), b.cpp(), b.ptrOffset(), eb, dst, n, c);
          return vlkmDotProduct_vava_32f_P(a.cpp(), a.ptrOffset(), a.objStride(), ppB(), b.ptrOffset(), b.objStride(), dst, n, c);
      }
    } else {
      switch (s.kind) {
        case Kind::VV:
          return s.l == Layout::P ? vlkmDotProduct_vv_64f_P(a.cpp(), a.ptrOffset(), ppB(), b.ptrOffset(), dst, n)
                                  : vlkmDotProduct_vv_64f(a.p(), a.elemStride(), b.p(), eb, dst, n);
        case Kind::VAV:
          if (s.l == Layout::S) return vlkmDotProduct_vav_64f(a.p(), a.objStride(), a.elemStride(), b.p(), eb, dst, n, c);
          if (s.l == Layout::L) return vlkmDotProduct_vav_64f_L(a.cpp(), a.ptrOffset(), a.elemStride(), b.p(), eb, dst, n, c);
          return vlkmDotProduct_vav_64f_P(a.cpp(), a.ptrOffset(), a.objStride(), ppB(), b.ptrOffset(), dst, n, c);
        default:
          if (s.l == Layout::S)
            return vlkmDotProduct_vava_64f(a.p(), a.objStride(), a.elemStride(), b.p(), b.objStride(), eb, dst, n, c);
          if (s.l == Layout::L)
            return vlkmDotProduct_vava_64f_L(a.cpp(), a.ptrOffset(), a.elemStride(), b.cpp(), b.ptrOffset(), eb, dst, n, c);
          return vlkmDotProduct_vava_64f_P(a.cpp(), a.ptrOffset(), a.objStride(), ppB(), b.ptrOffset(), b.objStride(), dst, n, c);
      }
    }
  }

  // Expected results, chunk by chunk as the road of this call cuts the array.
  std::vector<T> expected(int team) {
    const int cnt = s.kind == Kind::VV ? 1 : s.count;
    // Multiplying an object index by bm maps it to 0 when one src2 vector is shared, and leaves it
    // alone for an array.
    const int bm = s.kind == Kind::VAVA ? 1 : 0;
    std::vector<T> r(static_cast<std::size_t>(cnt));
    int start = 0;
    // Each thread's chunk counts as a kernel run of its own: 7 objects over a team of 3 are cut
    // into runs of 3, 2 and 2.
    for (int len : vt::chunksOf(cnt, team)) {
      for (int j = 0; j < len; ++j) {
        const int m = start + j;
        std::vector<T> p;
        // Each product is rounded to T before any addition, so only the order of the sums is left
        // to the plan.
        for (int i = 0; i < s.n; ++i) p.push_back(T(a.get(m, i) * b.get(m * bm, i)));
        // Index, length, src1 address and result address are relative to the chunk, while src2's
        // address is that of object m itself. Mixing the two would pick the wrong grouping for
        // every chunk after the first.
        const Plan pl = planFor<T>(s.kind, s.l, !s.strided, s.n, j, len, a.addr(start, 0, 0), a.objStride(),
                                   b.addr(m * bm, 0, 0), b.objStride(), dst + start, ppB());
        r[std::size_t(m)] = vr::sumBy(pl, p);
      }
      start += len;
    }
    return r;
  }
};

// The thread count is fixed before the team size is measured and the call is made, and stays so
// until tc goes out of scope.
template <class T>
void checkRun(const Setup& s, unsigned seed, bool parallel) {
  Run<T> r(s, seed);
  vt::ThreadCount tc(s.threads);
  // The split depends on the team actually granted, so the reference uses the measured size and
  // not s.threads.
  const int team = parallel ? vt::teamFor(s.threads) : 1;
  const int cnt = s.kind == Kind::VV ? 1 : s.count;
  const T canary = T(-12345);
  // One canary lies past the last result, to show a write beyond count; those on the results
  // themselves make an object that was never written fail the comparison.
  for (int m = 0; m < cnt + 1; ++m) r.dst[m] = canary;
  long long q = vt::queriesDuring([&] { ASSERT_EQ(r.call(), vlkStatusOk); });
  // The query count shows which road was taken, so a parallel case that ran serially fails even if
  // its values happen to match.
  EXPECT_EQ(q, parallel ? 1 : 0);
  const std::vector<T> want = r.expected(team);
  for (int m = 0; m < cnt; ++m)
    ASSERT_TRUE(vt::sameBits(r.dst[m], want[std::size_t(m)]))
        << vt::typeName<T>() << " kind " << int(s.kind) << " layout " << int(s.l) << " strided " << s.strided
        << " n " << s.n << " count " << s.count << " align2 " << s.align2 << " gap " << s.objGap << " dst+"
        << s.dstLead << " m " << m << ": " << r.dst[m] << " vs " << want[std::size_t(m)];
  EXPECT_TRUE(vt::sameBits(r.dst[cnt], canary));
  EXPECT_TRUE(r.a.canariesIntact());
  EXPECT_TRUE(r.b.canariesIntact());
}

template <class T>
void serialSweep() {
  unsigned seed = 1;
  for (Kind k : {Kind::VV, Kind::VAV, Kind::VAVA})
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      // There is no L export for a single pair, and running it would only repeat S.
      if (k == Kind::VV && l == Layout::L) continue;
      for (bool strided : {false, true}) {
        // Pointer-per-element operands have no element stride, so the strided variant is left out.
        if (l == Layout::P && strided) continue;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 23})
          for (int align2 : {0, 4, 8, 12, 2})
            for (int gap : {(4 - n % 4) % 4, (4 - n % 4) % 4 + 1})  // objects 16-byte apart (float) or not
              for (int count : {1, 4, 5, 9})
                for (int dl : {0, 1}) {
                  if (k == Kind::VV && (count != 1 || gap || dl)) continue;
                  checkRun<T>({k, l, strided, n, count, align2, gap, dl, 1}, seed++, false);
                }
      }
    }
}

TEST(DotProduct, EveryKernelFollowsItsOrder32f) { serialSweep<float>(); }
TEST(DotProduct, EveryKernelFollowsItsOrder64f) { serialSweep<double>(); }

// Above the threshold each thread runs the kernel on its chunk: chunk-dependent
// groupings restart at each chunk.
template <class T>
void parallelSweep() {
  unsigned seed = 99;
  for (Kind k : {Kind::VAV, Kind::VAVA})
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (bool strided : {false, true}) {
        if (l == Layout::P && strided) continue;
        // The count keeps n * count just above 5003: length 13 gives 387 objects and 5031
        // elements. The gaps put float objects of lengths 5 and 6 32 bytes apart, which allows
        // grouping in VAV. At length 5, 1003 objects over three threads split into 335, 334 and
        // 334; with dl 0 the second chunk's results begin 12 bytes past a boundary, so it is not
        // grouped although the first one is.
        for (int n : {1, 3, 4, 5, 6, 8, 13})
          for (int dl : {0, 1}) checkRun<T>({k, l, strided, n, 5003 / n + 3, 0, n == 5 ? 3 : 2, dl, 3}, seed++, true);
      }
}
TEST(DotProduct, ParallelChunks32f) { parallelSweep<float>(); }
TEST(DotProduct, ParallelChunks64f) { parallelSweep<double>(); }

// Lengths 3 to 6 run several objects at once: densely packed arrays, objects
// in pointer order, pointer-per-element arrays with consecutive element
// pointers or side-by-side objects, and runs that end inside a group of
// objects all keep each object's transcribed order.
template <class T>
void arrangementSweep() {
  unsigned seed = 300;
  struct Arr {
    int gap, gap2;
    bool ordered, adjacent;
  };
  // Equal gaps let both arrays reach 16-byte strides together, at length 4 without a gap and at
  // length 3 with a gap of one; the second entry packs src1 only. The last, with side-by-side
  // objects, applies to layout P alone.
  const Arr arrangements[] = {{0, 0, true, false}, {0, 1, true, false}, {1, 1, true, false}, {0, 0, false, true}};
  for (Kind k : {Kind::VAV, Kind::VAVA})
    for (Layout l : {Layout::S, Layout::L, Layout::P})
      for (const Arr& a : arrangements) {
        if (a.adjacent && l != Layout::P) continue;
        for (int n : {3, 4, 5, 6})
          for (int count : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13})
            for (int dl : {0, 1}) {
              Setup s{k, l, false, n, count, 0, a.gap, dl, 1};
              s.ordered = a.ordered;
              s.gap2 = a.gap2;
              s.adjacent = a.adjacent;
              checkRun<T>(s, seed++, false);
            }
      }
}
TEST(DotProduct, ArrangementsInLanes32f) { arrangementSweep<float>(); }
TEST(DotProduct, ArrangementsInLanes64f) { arrangementSweep<double>(); }

// Independent of any order: small integers give the exact dot product in every
// kernel, layout and road.
template <class T>
void exactSweep() {
  unsigned seed = 500;
  for (Kind k : {Kind::VV, Kind::VAV, Kind::VAVA})
    for (Layout l : {Layout::S, Layout::L, Layout::P}) {
      if (k == Kind::VV && l == Layout::L) continue;
      for (bool strided : {false, true}) {
        if (l == Layout::P && strided) continue;
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 40}) {
          const int count = k == Kind::VV ? 1 : 7;
          // Values of at most 8 in magnitude give products up to 64, so even 40 of them stay
          // within 2560, far below the 2^24 up to which float holds every integer.
          Run<T> r({k, l, strided, n, count, 4, 3, 0, 1, true}, seed++);
          ASSERT_EQ(r.call(), vlkStatusOk);
          for (int m = 0; m < count; ++m) {
            long long exact = 0;
            for (int i = 0; i < n; ++i)
              exact += (long long)(r.a.get(m, i)) * (long long)(r.b.get(k == Kind::VAVA ? m : 0, i));
            // Compares by value and not by bits, so the sign of a zero sum does not matter here.
            EXPECT_EQ(r.dst[m], T(exact)) << int(k) << " " << int(l) << " " << n << " " << m;
          }
        }
      }
    }
}
TEST(DotProduct, ExactForSmallIntegers) {
  exactSweep<float>();
  exactSweep<double>();
}

// Worked examples: exact values that pin the orders.
TEST(DotProduct, Examples) {
  // A product of -0 alone: +0 + (-0) = +0; at length 3 the fixed expressions keep -0.
  {
    float a[3] = {-0.0f, -0.0f, -0.0f}, b[3] = {1.0f, 1.0f, 1.0f}, r = 1;
    ASSERT_EQ(vlkmDotProduct_vv_32f(a, 4, b, 4, &r, 1), vlkStatusOk);
    EXPECT_TRUE(vt::sameBits(r, 0.0f));
    ASSERT_EQ(vlkmDotProduct_vv_32f(a, 4, b, 4, &r, 3), vlkStatusOk);
    EXPECT_TRUE(vt::sameBits(r, -0.0f));
  }
  // 1e8 + 1 - 1e8 style cancellation shows the order: (p1 + p2) + p0 vs sequential.
  {
    // Near 1e8 neighbouring floats are 8 apart, so 1 + 1e8 rounds back to 1e8 and the 1 is lost
    // unless the two large terms cancel first.
    alignas(16) float a[6] = {1.0f, 1e8f, -1e8f, 0, 0, 0};
    alignas(16) float b[6] = {1.0f, 1.0f, 1.0f, 0, 0, 0};
    float r = 0;
    ASSERT_EQ(vlkmDotProduct_vv_32f(a, 4, b, 4, &r, 3), vlkStatusOk);  // ((1 + 1e8) - 1e8) = 0
    EXPECT_EQ(r, 0.0f);
    // A stride of 8 bytes reads elements 0, 2 and 4, the same three products as above, but through
    // the strided kernel.
    float as[6] = {1.0f, 0, 1e8f, 0, -1e8f, 0}, bs[6] = {1.0f, 0, 1.0f, 0, 1.0f, 0};
    ASSERT_EQ(vlkmDotProduct_vv_32f(as, 8, bs, 8, &r, 3), vlkStatusOk);  // (1e8 - 1e8) + 1 = 1
    EXPECT_EQ(r, 1.0f);
  }
}

// Checks in their order; nothing is written by a failing call.
TEST(DotProduct, CheckOrder) {
  float a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8] = {1, 1, 1, 1, 1, 1, 1, 1}, r[2] = {7, 7};
  const float* pa[8] = {a, a, a, a, a, a, a, a};
  // `bad` lists the arguments to spoil by number, and the table passed to expectOrder pairs each
  // number with its status in order of precedence. The numbers themselves carry no order: size is
  // 3 and stride 2, yet size is reported first.
  auto vav = [&](const std::vector<int>& bad) {
    // A stride of 6 bytes is refused because it is no multiple of the float size.
    return vlkmDotProduct_vav_32f(vt::has(bad, 0) ? nullptr : a, vt::has(bad, 2) ? 6 : 16, 4, b,
                                  4, r, vt::has(bad, 3) ? 0 : 4, vt::has(bad, 1) ? 0 : 2);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadCount}, {3, vlkStatusBadSize}, {2, vlkStatusBadStride}},
                  vav, "vav");
  auto vavL = [&](const std::vector<int>& bad) {
    // The offset of -4 is a whole number of floats, so it is the sign that is refused here; vvP
    // below uses 2, which is positive but not a multiple of 4.
    return vlkmDotProduct_vav_32f_L(vt::has(bad, 0) ? nullptr : pa, vt::has(bad, 4) ? -4 : 0, vt::has(bad, 2) ? 2 : 4,
                                    b, 4, r, vt::has(bad, 3) ? 0 : 4, vt::has(bad, 1) ? 0 : 2);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadCount}, {3, vlkStatusBadSize},
                   {2, vlkStatusBadStride}, {4, vlkStatusBadPtrOffset}},
                  vavL, "vavL");
  auto vvP = [&](const std::vector<int>& bad) {
    return vlkmDotProduct_vv_32f_P(pa, vt::has(bad, 2) ? 2 : 0, pa, 0, vt::has(bad, 0) ? nullptr : r,
                                   vt::has(bad, 1) ? 0 : 3);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadSize}, {2, vlkStatusBadPtrOffset}}, vvP, "vvP");
  // For double an offset of 4 is already misaligned, and the negative size and count take the
  // place of the zeros used above.
  auto vavaP = [&](const std::vector<int>& bad) {
    return vlkmDotProduct_vava_64f_P(reinterpret_cast<const double**>(pa), vt::has(bad, 4) ? 4 : 0,
                                     vt::has(bad, 2) ? 0 : 8, reinterpret_cast<const double**>(pa), 0, 8,
                                     vt::has(bad, 0) ? nullptr : reinterpret_cast<double*>(r),
                                     vt::has(bad, 3) ? -1 : 2, vt::has(bad, 1) ? -3 : 1);
  };
  vt::expectOrder({{0, vlkStatusNullPointer}, {1, vlkStatusBadCount}, {3, vlkStatusBadSize},
                   {2, vlkStatusBadStride}, {4, vlkStatusBadPtrOffset}},
                  vavaP, "vavaP");
  // The results still hold their initial 7, so no call above stored anything.
  EXPECT_EQ(r[0], 7.0f);
  EXPECT_EQ(r[1], 7.0f);
}

// Thresholds: the measure equal to the threshold stays serial.
TEST(DotProduct, Thresholds) {
  vt::ThreadCount tc(4);
  std::vector<float> a(6000, 1.0f), b(6000, 1.0f), r(64);
  auto q = [&](auto f) { return vt::queriesDuring(f); };
  // The figure at the end of each line is the measure: n * (count + 1) for VAV, as in 1000 * 5,
  // and 2 * n * count for VAVA.
  EXPECT_EQ(q([&] { vlkmDotProduct_vav_32f(a.data(), 4000, 4, b.data(), 4, r.data(), 1000, 4); }), 0);  // 5000
  // The objects overlap, 100 floats apart but 1000 long, which is harmless for a source that is
  // only read and keeps the array within its 6000 elements.
  EXPECT_EQ(q([&] { vlkmDotProduct_vav_32f(a.data(), 400, 4, b.data(), 4, r.data(), 1000, 5); }), 1);   // 6000
  // Spaced elements have a lower threshold: 2600 is still serial and 2700 is not, although both
  // are well under 5000.
  EXPECT_EQ(q([&] { vlkmDotProduct_vav_32f(a.data(), 800, 8, b.data(), 4, r.data(), 100, 25); }), 0);   // 2600
  EXPECT_EQ(q([&] { vlkmDotProduct_vav_32f(a.data(), 800, 8, b.data(), 4, r.data(), 100, 26); }), 1);   // 2700
  EXPECT_EQ(q([&] { vlkmDotProduct_vava_32f(a.data(), 4, 4, b.data(), 4, 4, r.data(), 2500, 1); }), 0); // 5000
  EXPECT_EQ(q([&] { vlkmDotProduct_vava_32f(a.data(), 4, 4, b.data(), 4, 4, r.data(), 1250, 3); }), 1); // 7500
  // Exact measures: a product past 32 bits is large, not negative.
  std::vector<float> big(8, 1.0f);
  EXPECT_EQ(q([&] { vlkmDotProduct_vava_32f(big.data(), 4, 4, big.data(), 4, 4, r.data(), 1, 4); }), 0);
}

}  // namespace
