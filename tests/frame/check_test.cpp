// The check chain and its yes-or-no reading. For argument values at every
// edge of each group (sign, zero, one, element-size multiples, the int range)
// the ordered chain must give the status of the first group that fails, as a
// plain reference reads the rules, and the accept must say yes exactly when
// that status is vlkStatusOk.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "frame/check.h"
#include "vlkm.h"

namespace {

const int kEdges[] = {INT_MIN, INT_MIN + 1, -8, -4, -3, -1, 0, 1, 2, 3, 4, 5, 6, 8, 12, 16, INT_MAX - 7, INT_MAX - 3, INT_MAX};

struct Args {
  const void *p1, *p2;
  int count, s1, s2;
  bool fits;
  int st1, st2, st3, off1, off2;
  bool when;
};

// The rules as plainly stated, in the chain's order.
template <class T>
VlkStatusCode reference(const Args& a) {
  const long long es = sizeof(T);
  auto badStride = [&](long long s) { return s < 1 || s % es != 0; };
  auto badOffset = [&](long long o) { return o < 0 || o % es != 0; };
  if (a.p1 == nullptr || a.p2 == nullptr) return vlkStatusNullPointer;
  if (a.count < 1) return vlkStatusBadCount;
  if (a.s1 < 1 || a.s2 < 1) return vlkStatusBadSize;
  if (!a.fits) return vlkStatusSizeMismatch;
  if (badStride(a.st1) || badStride(a.st2)) return vlkStatusBadStride;
  if (a.when && badStride(a.st3)) return vlkStatusBadStride;
  if (badOffset(a.off1) || badOffset(a.off2)) return vlkStatusBadPtrOffset;
  return vlkStatusOk;
}

template <class C>
C chain(C c, const Args& a) {
  c.null(a.p1, a.p2).count(a.count).size(a.s1, a.s2).relation(a.fits).stride(a.st1, a.st2).strideIf(a.when, a.st3)
      .offset(a.off1, a.off2);
  return c;
}

template <class T>
void agreeOn(const Args& a) {
  const VlkStatusCode want = reference<T>(a);
  const VlkStatusCode got = chain(vlkm::Check<T>(), a);
  ASSERT_EQ(got, want) << "count " << a.count << " sizes " << a.s1 << "," << a.s2 << " strides " << a.st1 << ","
                       << a.st2 << "," << a.st3 << " offsets " << a.off1 << "," << a.off2;
  ASSERT_EQ(chain(vlkm::Accept<T>(), a).ok(), want == vlkStatusOk);
}

template <class T>
void sweep() {
  static const int x = 0;
  const Args ok{&x, &x, 1, 1, 1, true, int(sizeof(T)), int(sizeof(T)), int(sizeof(T)), 0, 0, true};
  agreeOn<T>(ok);
  // Each group at every edge value, the others passing.
  for (int v : kEdges) {
    Args a = ok;
    for (int field = 0; field < 8; ++field) {
      a = ok;
      int* f[] = {&a.count, &a.s1, &a.s2, &a.st1, &a.st2, &a.st3, &a.off1, &a.off2};
      *f[field] = v;
      agreeOn<T>(a);
      a.when = false;
      agreeOn<T>(a);
    }
  }
  // Random mixtures, so that several groups fail at once and order counts.
  std::mt19937 g(7);
  auto pick = [&] { return kEdges[g() % (sizeof(kEdges) / sizeof(kEdges[0]))]; };
  for (int i = 0; i < 20000; ++i) {
    Args a{g() % 8 ? &x : nullptr, g() % 8 ? &x : nullptr, pick(), pick(), pick(), g() % 6 != 0,
           pick(), pick(), pick(), pick(), pick(), g() % 2 == 0};
    agreeOn<T>(a);
  }
}

TEST(CheckChain, FirstFailingGroupAndAcceptAgreeWithTheRules) {
  sweep<float>();
  sweep<double>();
  sweep<char>();
}

}  // namespace
