// Sizes and counts up to INT_MAX on operands the call never reaches. Every
// export that takes sizes or a count is called on the serial road with the
// arguments of each scenario below; every operand points at the start of a
// large region with no access rights, so the call either returns a status or
// stops at its first access to an operand (caught as a fault). Whatever the
// call computes on the way there -- road choices, layout and overlap tests,
// byte extents, scratch sizes -- runs on arguments no operand could have, so
// in the sanitizer build any signed overflow among them ends the program with
// a report.
//
// The scenarios keep every element address an operand could have within the
// region, or make the first element of each operand the only one near it:
// element strides and offsets are either a few bytes (so that even INT_MAX
// elements of INT_MAX rows of INT_MAX objects lie inside the region) or the
// first element lies at the start and every other one beyond the canonical
// address range. A call that has not faulted by the time it returns
// vlkStatusOk has skipped the work its arguments asked for.
#include <gtest/gtest.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "threads.h"
#include "vlkm.h"

namespace {

constexpr int kHuge = INT_MAX;
constexpr int kFar = INT_MAX & ~7;  // the largest stride or offset valid for both element types

// 128 GiB of address space without access: INT_MAX steps of 8 bytes along
// three strides stay inside.
class NoAccess {
 public:
  static constexpr std::size_t kBytes = std::size_t(1) << 37;
  NoAccess() {
    p_ = mmap(nullptr, kBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p_ == MAP_FAILED) std::abort();
  }
  ~NoAccess() { munmap(p_, kBytes); }
  NoAccess(const NoAccess&) = delete;
  NoAccess& operator=(const NoAccess&) = delete;
  void* base() const { return p_; }

 private:
  void* p_;
};

sigjmp_buf g_stop;
extern "C" void stopAtFirstAccess(int) { siglongjmp(g_stop, 1); }

struct Outcome {
  bool reached;  // the call touched an operand
  VlkStatusCode st;
};

// Runs f until it returns or touches the region.
template <class F>
Outcome probe(F f) {
  struct sigaction sa = {}, oldSegv = {}, oldBus = {};
  sa.sa_handler = stopAtFirstAccess;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGSEGV, &sa, &oldSegv);
  sigaction(SIGBUS, &sa, &oldBus);
  Outcome o{true, vlkStatusOk};
  if (sigsetjmp(g_stop, 1) == 0) o = Outcome{false, f()};
  sigaction(SIGSEGV, &oldSegv, nullptr);
  sigaction(SIGBUS, &oldBus, nullptr);
  return o;
}

// Values by the role of an int parameter: w width, h height, l length,
// n order, c count, o object stride (and constant stride), r row stride,
// e element stride, f pointer offset.
struct Scenario {
  const char* name;
  int w, h, l, n, c, o, r, e, f;
  int of(char role) const {
    switch (role) {
      case 'w': return w;
      case 'h': return h;
      case 'l': return l;
      case 'n': return n;
      case 'c': return c;
      case 'o': return o;
      case 'r': return r;
      case 'e': return e;
      case 'f': return f;
      default: std::abort();
    }
  }
};

const Scenario kScenarios[] = {
    // name                      w          h      l          n      c      o      r        e  f
    {"HugeSizesNearStrides",     kHuge,     kHuge, kHuge,     kHuge, kHuge, 8,     8,       8, 0},
    {"AllNearIntMax",            kFar,      kFar,  kFar,      kFar,  kFar,  kFar,  kFar,    kFar, kFar},
    {"HugeSizesOneObject",       kHuge,     kHuge, kHuge,     kHuge, 1,     8,     8,       8, 0},
    {"HugeSizesTwoObjects",      kHuge,     kHuge, kHuge,     kHuge, 2,     kFar,  8,       8, kFar},
    {"HugeSizesFarRows",         kHuge,     kHuge, kHuge,     kHuge, 2,     8,     kFar,    8, 0},
    {"SmallObjectsHugeCount",    4,         4,     4,         4,     kHuge, kFar,  32,      8, 0},
    {"WideRows",                 kHuge,     2,     kHuge,     kHuge, kHuge, 8,     8,       8, 0},
    {"TallColumns",              2,         kHuge, kHuge,     kHuge, kHuge, 8,     8,       8, 0},
    {"RowsBackToBack",           1 << 20,   kHuge, 1 << 20,   kHuge, kHuge, 8,     8 << 20, 8, 0},
    {"ObjectsBackToBack",        1 << 13,   1 << 13, 1 << 13, 1 << 13, kHuge, 1 << 28, 1 << 15, 4, 0},
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

template <class A>
A argument(const char*& roles, const Scenario& s, void* region) {
  if constexpr (std::is_pointer_v<A>) return reinterpret_cast<A>(region);
  else if constexpr (std::is_same_v<A, int>) return s.of(*roles++);
  else return A(1);  // scale factors and constants
}

struct Export {
  const char* name;
  std::function<Outcome(const Scenario&, void*)> call;
};

template <class... A>
Export exportOf(const char* name, VlkStatusCode (*fn)(A...), const char* roles) {
  return {name, [fn, roles](const Scenario& s, void* region) {
            const char* r = roles;
            const std::tuple<A...> args{argument<A>(r, s, region)...};  // braces: left to right
            if (*r != '\0') std::abort();
            return probe([&] { return std::apply(fn, args); });
          }};
}
#define VLKM_SIZED_EXPORT(f, roles) exportOf(#f, f, roles),

// Every export with a size or a count, with the roles of its int parameters in order.
const std::vector<Export>& exports() {
  static const std::vector<Export> all = {
#include "export_roles.h"
  };
  return all;
}

#undef VLKM_SIZED_EXPORT

class HugeSizes : public ::testing::TestWithParam<Scenario> {};

TEST_P(HugeSizes, ReturnOrStopAtTheFirstAccess) {
  vt::ThreadCount serial(1);  // a fault is caught on the calling thread only
  static const NoAccess region;
  for (const Export& e : exports()) {
    const Outcome o = e.call(GetParam(), region.base());
    EXPECT_TRUE(o.reached || o.st != vlkStatusOk) << e.name << " did nothing and returned vlkStatusOk";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HugeSizes, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& i) { return std::string(i.param.name); });

// The probe itself: a call on the region stops at its first access, a call
// that fails a check returns before it.
TEST(HugeSizesProbe, StopsAtTheFirstAccess) {
  static const NoAccess region;
  const float* p = static_cast<const float*>(region.base());
  float* d = static_cast<float*>(region.base());
  const Outcome touched = probe([&] { return vlkmTrace_m_32f(p, 16, 4, 4, d); });
  EXPECT_TRUE(touched.reached);
  const Outcome failed = probe([&] { return vlkmTrace_m_32f(p, 16, 3, 4, d); });
  EXPECT_FALSE(failed.reached);
  EXPECT_EQ(failed.st, vlkStatusBadStride);
  float m[4] = {1.0f, 2.0f, 3.0f, 4.0f}, t = 0.0f;
  const Outcome plain = probe([&] { return vlkmTrace_m_32f(m, 8, 4, 2, &t); });
  EXPECT_FALSE(plain.reached);
  EXPECT_EQ(plain.st, vlkStatusOk);
  EXPECT_EQ(t, 5.0f);
}

}  // namespace
