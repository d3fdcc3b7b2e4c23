// Placement benchmark: a kernel's speed must not depend on where the caller's
// buffers lie relative to each other. Every standard-layout array export (the
// ones that take a count, with no pointer arrays), both element types, dense
// strides, order 4 (4 x 4 matrices, 4-vectors; the fixed-shape 3D helper and
// cross-product arrays at their own shapes; Mul_mva, Mul_tva, Mul_mava and
// Mul_tava also at orders 3, 5 and 6), is timed at P random placements of its
// buffers: each buffer (scratch included) starts at a random multiple of 64
// bytes within the first 16 KiB of a 2 MiB-aligned region of its own (asked
// for transparent huge pages: where granted, an offset within the region is a
// physical offset too). Placements come from a seed fixed per row and count, so
// a row run alone meets the same placements as in a full run.
//
// One thread. For each row and count, R rounds; a round visits every placement
// in turn, fills the operands at their placed addresses, then times the
// library call and the plain loop with the same operations (placement_loops.h)
// one after the other, each as a batch of at least 10 ms after one warm call.
// Per placement the minimum over the rounds of each is kept. Printed per row
// and count:
//   lib ns/obj        median over the placements of the library's time per object
//   lib/loop med, max median and worst over the placements of lib / loop
//                     (the ratio taken per placement); rows without a loop: "-"
//   med/best, max/best  the library's median and worst placement over its best
//   at                the worst placement's index (0 .. P-1)
//   flags             LOOP BITS DIFFER (the loop's results differ from the
//                     library's at the first placement: the loop is wrong),
//                     status N (a timed call returned N, not vlkStatusOk)
// Matrices are symmetric, diagonally dominant and positive definite, so every
// solver and eigen family does its full work; vectors and constants lie in
// (-1, 1).
//
// Usage: speed_placement [words] [--placements=12] [--rounds=3] [--counts=a,b] [--each]
//   words         only the rows whose family contains one of them
//   --each        also every placement's operand offsets and times (run a row
//                 alone again to tell a placement's effect, which repeats, from
//                 the host's noise)
//   --counts      object counts of every row (default 10^4 and 10^6; the eigen
//                 families 10^3 and 10^5)
// A full run (224 rows, two counts each) takes about 18 minutes on the build
// machine.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "placement_loops.h"
#include "table.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace vlkm_placement {
namespace {

// ---- the exports, from the shared list of their int parameters' roles -------

enum class Param { Data, Ints, Int, Scalar, Table };  // Table: a pointer array (not the standard layout)

template <class A>
constexpr Param paramOf() {
  if constexpr (std::is_pointer_v<A>) {
    using P = std::remove_cv_t<std::remove_pointer_t<A>>;
    if constexpr (std::is_pointer_v<P>) return Param::Table;
    else if constexpr (std::is_same_v<P, int>) return Param::Ints;
    else return Param::Data;
  } else if constexpr (std::is_same_v<A, int>) {
    return Param::Int;
  } else {
    return Param::Scalar;
  }
}
template <class A>
constexpr bool writes() {
  if constexpr (std::is_pointer_v<A>) return !std::is_const_v<std::remove_pointer_t<A>>;
  else return false;
}

// One argument of a call: a pointer to operand `operand`, an int or a float.
struct Slot {
  int operand = -1;
  int value = 0;
  double scalar = 0;
};

using Call = std::function<VlkStatusCode(const std::vector<Slot>&, void* const* at)>;

struct Export {
  std::string name;
  const char* roles;
  std::vector<Param> params;
  std::vector<bool> writes;
  Call call;  // empty for pointer-array layouts
};

template <class A>
A argument(const Slot& s, void* const* at) {
  if constexpr (std::is_pointer_v<A>) return static_cast<A>(at[s.operand]);
  else if constexpr (std::is_same_v<A, int>) return s.value;
  else return A(s.scalar);
}
template <class... A, std::size_t... I>
VlkStatusCode callWith(VlkStatusCode (*fn)(A...), const std::vector<Slot>& s, void* const* at,
                       std::index_sequence<I...>) {
  return fn(argument<A>(s[I], at)...);
}

template <class... A>
Export exportOf(const char* name, VlkStatusCode (*fn)(A...), const char* roles) {
  Export e{name, roles, {paramOf<A>()...}, {writes<A>()...}, nullptr};
  if constexpr (((paramOf<A>() != Param::Table) && ...))
    e.call = [fn](const std::vector<Slot>& s, void* const* at) {
      return callWith(fn, s, at, std::index_sequence_for<A...>{});
    };
  return e;
}

const std::vector<Export>& exports() {
#define VLKM_SIZED_EXPORT(f, roles) exportOf(#f, f, roles),
  static const std::vector<Export> all = {
#include "export_roles.h"
  };
#undef VLKM_SIZED_EXPORT
  return all;
}

// ---- what the roles do not say: per-family overrides ------------------------

// pointers: one letter per pointer parameter, in order:
//   .        as the strides that follow say: "ore" matrices, "oe" vectors,
//            "re" one matrix, "e" one vector, "o" one element per object
//   2 3 4    the same, with objects (vectors) of that many elements
//   c v x    results: one element, `order` elements, order*order elements per object
//   P p      pivots: `order` ints per object, or `order` ints for all
//   m        one 4 x 4 matrix
//   b S B    scratch: order elements, order*order elements, order*order elements and order ints
//   E F      scratch of the bytes vlkmEigenValuesGetBufSize / vlkmEigenValuesVectorsGetBufSize report
// An empty string: every pointer as its strides say.
struct Overrides {
  const char* family;
  const char* pointers;
  std::vector<int> orders{4};
  std::vector<double> scalars{0.75, -1.25};
  bool slow = false;  // a call of 10^6 objects takes well over 0.2 s: counts 10^3 and 10^5
};

const Overrides* overridesOf(const std::string& family) {
  static const std::vector<double> kViewport{640, 480, 0.25, 1};
  static const Overrides table[] = {
      {"Trace_ma", ".c"},
      {"FrobNorm_ma", ".c"},
      {"Extract_ma", ".x"},
      {"Extract_ta", ".x"},
      {"Extract_va", ".v"},
      {"LUDecomp_ma", ".P."},
      {"LUBackSubst_mva", ".p.."},
      {"LUBackSubst_mava", ".P.."},
      {"QRDecomp_ma", ".b."},
      {"QRBackSubst_mva", ".b.."},
      {"QRBackSubst_mava", ".b.."},
      {"Det_ma", ".Bc"},
      {"Invert_ma", ".B."},
      {"EigenValuesSym_ma", ".Sv", {4}, {}, true},
      {"EigenValuesVectorsSym_ma", ".S.v", {4}, {}, true},
      {"EigenValues_ma", ".vvE", {4}, {}, true},
      {"EigenValuesVectorsRight_ma", "..vvF", {4}, {}, true},
      {"EigenValuesVectorsLeft_ma", "..vvF", {4}, {}, true},
      {"EigenValuesVectors_ma", "...vvF", {4}, {}, true},
      {"DotProduct_vav", "..c"},
      {"DotProduct_vava", "..c"},
      {"L2Norm_va", ".c"},
      {"CrossProduct_vav", "", {3}},
      {"CrossProduct_vva", "", {3}},
      {"CrossProduct_vava", "", {3}},
      {"Mul_mva", "", {3, 4, 5, 6}},
      {"Mul_mava", "", {3, 4, 5, 6}},
      {"Mul_tva", "", {3, 4, 5, 6}},
      {"Mul_tava", "", {3, 4, 5, 6}},
      {"AffineTransform_m4v2a", "m24"},
      {"AffineTransform_m4v3a", "m34"},
      {"AffineTransform_m4v4a", "m44"},
      {"AffineTransformCoord_m4v2a", "m22"},
      {"AffineTransformCoord_m4v3a", "m33"},
      {"AffineTransformNormal_m4v2a", "m22"},
      {"AffineTransformNormal_m4v3a", "m33"},
      {"Project_m4v3a", "mmm33", {4}, kViewport},
      {"Unproject_m4v3a", "mmm33", {4}, kViewport},
      {"AffineTransform3DH_mva", ".33"},
  };
  for (const Overrides& s : table)
    if (family == s.family) return &s;
  static const Overrides plain{"", ""};
  return &plain;
}

// ---- operands ----------------------------------------------------------------

enum class Fill { Spd, Unit, Pivots, Zero };

struct Operand {
  std::size_t bytes = 0;
  int objStride = 0, rowStride = 0, elemStride = 0;
  Fill fill = Fill::Zero;
  bool compared = false;   // a result: the loop's must match the library's bit for bit
  std::vector<char> pattern;  // repeated over the operand by fill() (empty: zeros)
};

// Objects for the fill patterns: a pool of distinct ones, repeated.
constexpr int kPool = 1021;

template <class T>
void spd(std::mt19937& g, T* a, int n) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j <= i; ++j) a[i * n + j] = a[j * n + i] = T(i == j ? n + u(g) : u(g));
}

template <class E>
std::vector<char> bytesOf(const std::vector<E>& v) {
  const char* p = reinterpret_cast<const char*>(v.data());
  return std::vector<char>(p, p + v.size() * sizeof(E));
}

// The pool of operand `index` (each operand its own values).
template <class T>
std::vector<char> patternOf(Fill f, int n, int elems, std::size_t objects, int index) {
  std::mt19937 g(unsigned(index * 7919 + n * 131 + elems));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const std::size_t k = std::min<std::size_t>(objects, kPool);
  if (f == Fill::Spd) {
    std::vector<T> v(k * n * n);
    for (std::size_t m = 0; m < k; ++m) spd(g, v.data() + m * n * n, n);
    return bytesOf(v);
  }
  if (f == Fill::Unit) {
    std::vector<T> v(k * elems);
    for (T& x : v) x = T(u(g));
    return bytesOf(v);
  }
  if (f == Fill::Pivots) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);  // no row exchanges: the matrices are diagonally dominant
    return bytesOf(v);
  }
  return {};
}

// A row: one export at one order.
struct Row {
  const Export* ex;
  std::string family;  // the export's name without "vlkm" and the element type
  bool dbl;
  int order;
  const Overrides* extra;  // what the roles do not say
  const Loop* loop;
  LoopFn loopFn() const { return loop ? (dbl ? loop->f64 : loop->f32)[order] : nullptr; }
};

// The operands and arguments of a row at one count.
struct Plan {
  std::vector<Operand> ops;
  std::vector<Slot> slots;
  std::vector<double> scalars;
};

[[noreturn]] void fail(const Row& row, const char* what) {
  std::fprintf(stderr, "%s: %s\n", row.ex->name.c_str(), what);
  std::exit(2);
}

template <class T>
Plan planOf(const Row& row, long count) {
  const Export& ex = *row.ex;
  const int n = row.order, sz = int(sizeof(T));
  const char* codes = row.extra->pointers;
  const std::size_t nc = std::strlen(codes);
  Plan plan;
  const char* r = ex.roles;
  int pointer = 0;
  std::size_t scalar = 0;
  for (std::size_t i = 0; i < ex.params.size(); ++i) {
    Slot s;
    const Param kind = ex.params[i];
    if (kind == Param::Data || kind == Param::Ints) {
      // The stride letters among the ints that follow.
      std::string strides;
      for (std::size_t j = i + 1, k = 0; j < ex.params.size() && ex.params[j] == Param::Int && r[k]; ++j, ++k) {
        if (!std::strchr("ore", r[k])) break;
        strides += r[k];
      }
      const char code = std::size_t(pointer) < nc ? codes[pointer] : '.';
      Operand op;
      std::size_t objects = 1;
      int rows = 1, cols = 1, elemSize = kind == Param::Ints ? 4 : sz;
      if (code == '.' || (code >= '2' && code <= '4')) {
        const int len = code == '.' ? n : code - '0';
        if (strides == "ore") objects = count, rows = cols = n;
        else if (strides == "oe") objects = count, cols = len;
        else if (strides == "re") rows = cols = n;
        else if (strides == "e") cols = len;
        else if (strides == "o") objects = count, cols = code == '.' ? 1 : len;
        else fail(row, "a pointer without strides needs a code in its family's overrides");
        op.fill = rows > 1 ? Fill::Spd : Fill::Unit;
      } else {
        op.fill = Fill::Zero;
        switch (code) {
          case 'c': objects = count; break;
          case 'v': objects = count, cols = n; break;
          case 'x': objects = count, rows = cols = n; break;
          case 'P': objects = count, cols = n, op.fill = Fill::Pivots; break;
          case 'p': cols = n, op.fill = Fill::Pivots; break;
          case 'm': rows = cols = 4, op.fill = Fill::Spd; break;
          case 'b': cols = n; break;
          case 'S': rows = cols = n; break;
          case 'B': cols = n * n + (n * 4 + sz - 1) / sz; break;
          case 'E':
          case 'F': {
            int bytes = 0;
            const VlkStatusCode st = code == 'E' ? vlkm_table::byType<T>(vlkmEigenValuesGetBufSize_32f,
                                                                         vlkmEigenValuesGetBufSize_64f)(n, &bytes)
                                                 : vlkm_table::byType<T>(vlkmEigenValuesVectorsGetBufSize_32f,
                                                                         vlkmEigenValuesVectorsGetBufSize_64f)(n, &bytes);
            if (st != vlkStatusOk) fail(row, "no scratch size");
            cols = (bytes + sz - 1) / sz;
            break;
          }
          default: fail(row, "unknown pointer code");
        }
      }
      const bool scratch = std::strchr("bSBEF", code) != nullptr;
      op.compared = ex.writes[i] && !scratch;
      op.elemStride = elemSize;
      op.rowStride = cols * elemSize;
      op.objStride = rows * cols * elemSize;
      op.bytes = objects * std::size_t(op.objStride);
      op.pattern = patternOf<T>(op.fill, n, cols, objects, int(plan.ops.size()));
      s.operand = int(plan.ops.size());
      plan.ops.push_back(std::move(op));
      ++pointer;
    } else if (kind == Param::Int) {
      if (plan.ops.empty() && std::strchr("ore", *r)) fail(row, "a stride before any pointer");
      const Operand* last = plan.ops.empty() ? nullptr : &plan.ops.back();
      switch (*r) {
        case 'o': s.value = last->objStride; break;
        case 'r': s.value = last->rowStride; break;
        case 'e': s.value = last->elemStride; break;
        case 'w': case 'h': case 'l': case 'n': s.value = n; break;
        case 'c': s.value = int(count); break;
        default: fail(row, "a role the standard layout does not have");
      }
      ++r;
    } else if (kind == Param::Scalar) {
      if (scalar >= row.extra->scalars.size()) fail(row, "more float arguments than its family's scalars");
      s.scalar = row.extra->scalars[scalar++];
      plan.scalars.push_back(s.scalar);
    } else {
      fail(row, "not a standard-layout export");
    }
    plan.slots.push_back(s);
  }
  if (*r != '\0') fail(row, "roles left over");
  if (int(plan.ops.size()) > int(sizeof(Args::p) / sizeof(void*)) || plan.scalars.size() > 4)
    fail(row, "more operands than a loop takes");
  return plan;
}

// ---- buffers: one 2 MiB-aligned region per operand ---------------------------

constexpr std::size_t kHuge = std::size_t(2) << 20;
constexpr std::size_t kSpread = 16 << 10;  // placements lie within the first 16 KiB
constexpr std::size_t kStep = 64;

class Region {
 public:
  explicit Region(std::size_t bytes) {
    len_ = (bytes + kSpread + kHuge - 1) / kHuge * kHuge + kHuge;
    raw_ = mmap(nullptr, len_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw_ == MAP_FAILED) {
      std::perror("mmap");
      std::exit(2);
    }
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(raw_) + kHuge - 1) / kHuge * kHuge;
    base_ = reinterpret_cast<char*>(a);
    madvise(base_, len_ - kHuge, MADV_HUGEPAGE);
  }
  ~Region() { munmap(raw_, len_); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  char* at(std::size_t offset) const { return base_ + offset; }

 private:
  void* raw_;
  char* base_;
  std::size_t len_;
};

// A row at one count: its operands in their regions, at one placement at a time.
class Placed {
 public:
  Placed(const Row& row, long count) : row_(row), count_(count) {
    plan_ = row.dbl ? planOf<double>(row, count) : planOf<float>(row, count);
    for (const Operand& op : plan_.ops) regions_.push_back(std::make_unique<Region>(op.bytes));
    at_.assign(plan_.ops.size(), nullptr);
  }

  std::size_t operands() const { return plan_.ops.size(); }
  void place(const std::vector<std::size_t>& offsets) {
    for (std::size_t i = 0; i < at_.size(); ++i) at_[i] = regions_[i]->at(offsets[i]);
  }
  // Every operand written whole at its placed address.
  void fill() {
    for (std::size_t i = 0; i < at_.size(); ++i) {
      const Operand& op = plan_.ops[i];
      char* d = static_cast<char*>(at_[i]);
      if (op.pattern.empty()) {
        std::memset(d, 0, op.bytes);
        continue;
      }
      for (std::size_t done = 0; done < op.bytes; done += op.pattern.size())
        std::memcpy(d + done, op.pattern.data(), std::min(op.pattern.size(), op.bytes - done));
    }
  }
  VlkStatusCode lib() { return row_.ex->call(plan_.slots, at_.data()); }
  void loop() {
    Args a{};
    for (std::size_t i = 0; i < at_.size(); ++i) a.p[i] = at_[i];
    a.np = int(at_.size());
    for (std::size_t i = 0; i < plan_.scalars.size(); ++i) a.s[i] = plan_.scalars[i];
    a.count = count_;
    row_.loopFn()(a);
  }
  // The results the loop must match, as they stand.
  std::vector<std::vector<char>> results() const {
    std::vector<std::vector<char>> v;
    for (std::size_t i = 0; i < at_.size(); ++i)
      if (plan_.ops[i].compared) {
        const char* p = static_cast<const char*>(at_[i]);
        v.emplace_back(p, p + plan_.ops[i].bytes);
      }
    return v;
  }

 private:
  const Row& row_;
  long count_;
  Plan plan_;
  std::vector<std::unique_ptr<Region>> regions_;
  std::vector<void*> at_;
};

// ---- the rows ------------------------------------------------------------------

std::string stem(const std::string& name, bool* dbl) {
  std::string s = name.substr(4);  // no "vlkm"
  for (const char* t : {"_32f", "_64f"}) {
    const std::size_t k = s.find(t);
    if (k != std::string::npos) {
      *dbl = t[1] == '6';
      return s.erase(k, 4);
    }
  }
  return s;
}

std::vector<Row> rows() {
  std::vector<Row> v;
  for (const Export& e : exports()) {
    if (!e.call || !std::strchr(e.roles, 'c')) continue;  // pointer arrays, or no array
    Row r{&e, "", false, 4, nullptr, nullptr};
    r.family = stem(e.name, &r.dbl);
    r.extra = overridesOf(r.family);
    r.loop = findLoop(r.family.c_str());
    for (int n : r.extra->orders) {
      r.order = n;
      v.push_back(r);
    }
  }
  return v;
}

// ---- timing --------------------------------------------------------------------

std::uint64_t seedOf(const Row& r, long count) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the row's name, order and count
  const std::string key = r.ex->name + "/" + std::to_string(r.order) + "/" + std::to_string(count);
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  return h;
}

struct Options {
  int placements = 12, rounds = 3;
  bool each = false;  // also print every placement's times
  std::vector<long> counts;  // empty: the row's own
};

void measure(const Row& row, long count, const Options& o) {
  Placed pl(row, count);
  std::mt19937_64 g(seedOf(row, count));
  std::vector<std::vector<std::size_t>> offsets(std::size_t(o.placements));
  for (auto& p : offsets)
    for (std::size_t i = 0; i < pl.operands(); ++i) p.push_back(kStep * (g() % (kSpread / kStep)));

  VlkStatusCode st = vlkStatusOk;
  const LoopFn loop = row.loopFn();
  bool differ = false;
  if (loop) {  // the loop's results against the library's, at the first placement
    pl.place(offsets[0]);
    pl.fill();
    st = pl.lib();
    const auto want = pl.results();
    pl.fill();
    pl.loop();
    differ = pl.results() != want;
  }
  const double inf = 1e300;
  std::vector<double> lib(offsets.size(), inf), ref(offsets.size(), inf);
  for (int round = 0; round < o.rounds; ++round)
    for (std::size_t p = 0; p < offsets.size(); ++p) {
      pl.place(offsets[p]);
      pl.fill();
      lib[p] = std::min(lib[p], vlkm_table::batch(
                                    [&] {
                                      const VlkStatusCode s = pl.lib();
                                      if (s != vlkStatusOk) st = s;
                                    },
                                    0.01));
      if (loop) ref[p] = std::min(ref[p], vlkm_table::batch([&] { pl.loop(); }, 0.01));
    }

  std::vector<double> ratio;
  for (std::size_t p = 0; p < lib.size(); ++p) ratio.push_back(lib[p] / ref[p]);
  const auto best = std::min_element(lib.begin(), lib.end());
  const auto worst = std::max_element(lib.begin(), lib.end());
  const double med = vlkm_table::median(lib);
  std::printf("%-28s %-4s %5d %8ld %10.2f", row.family.c_str(), row.dbl ? "64f" : "32f", row.order, count,
              med * 1e9 / double(count));
  if (loop)
    std::printf(" %8.3f %8.3f", vlkm_table::median(ratio), *std::max_element(ratio.begin(), ratio.end()));
  else
    std::printf(" %8s %8s", "-", "-");
  std::printf(" %8.3f %8.3f %3d", med / *best, *worst / *best, int(worst - lib.begin()));
  if (differ) std::printf("  LOOP BITS DIFFER");
  if (st != vlkStatusOk) std::printf("  status %d", st);
  std::printf("\n");
  if (o.each) {
    std::printf("  byte offsets by placement:");
    for (const auto& p : offsets) {
      for (std::size_t i = 0; i < p.size(); ++i) std::printf("%s%zu", i ? "/" : " ", p[i]);
    }
    std::printf("\n");
    for (const auto* t : {&lib, &ref}) {
      if (t == &ref && !loop) break;
      std::printf("  %-4s ns/obj by placement:", t == &lib ? "lib" : "loop");
      for (double x : *t) std::printf(" %.2f", x * 1e9 / double(count));
      std::printf("\n");
    }
  }
  std::fflush(stdout);
}

}  // namespace
}  // namespace vlkm_placement

int main(int argc, char** argv) {
  using namespace vlkm_placement;
  Options o;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--placements=", 13) == 0) o.placements = std::max(1, std::atoi(argv[i] + 13));
    else if (std::strncmp(argv[i], "--rounds=", 9) == 0) o.rounds = std::max(1, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--counts=", 9) == 0) o.counts = vlkm_table::numbers(argv[i] + 9);
    else if (std::strcmp(argv[i], "--each") == 0) o.each = true;
    else words.emplace_back(argv[i]);
  }
  vlkcoreSetNumThreads(1);
  std::printf("placements: %d per row and count (64-byte steps within 16 KiB of 2 MiB-aligned regions), "
              "%d rounds, minimum per placement, one thread\n",
              o.placements, o.rounds);
  std::printf("%-28s %-4s %5s %8s %10s %8s %8s %8s %8s %3s  %s\n", "family", "type", "order", "count", "lib ns/obj",
              "lib/loop", "max", "med/best", "max/best", "at", "flags");
  for (const Row& r : rows()) {
    if (!vlkm_table::selected(r.family, words)) continue;
    const std::vector<long> counts =
        !o.counts.empty() ? o.counts : r.extra->slow ? std::vector<long>{1000, 100000} : std::vector<long>{10000, 1000000};
    for (long c : counts) measure(r, c, o);
  }
  vlkcoreResetNumThreads();
  return 0;
}
