// Placement benchmark: a kernel's speed must not depend on where the caller's
// buffers lie relative to each other. Every array export (the ones that take a
// count), both element types, order 4 (4 x 4 matrices, 4-vectors; the fixed-
// shape 3D helper and cross-product arrays at their own shapes; Mul_mva,
// Mul_tva, Mul_mava and Mul_tava also at orders 3, 5 and 6), is timed in each
// layout and arrangement of its operands (the layout column):
//   S        the standard layout, dense strides
//   L        pointer per object (_L): pointer k at object k of one dense buffer
//   L-shuf   the same objects, the pointer array in a shuffled order (fixed seed)
//   P        pointer per element (_P): dense element planes (each element
//            position's values of every object side by side, planes back to
//            back, object stride one element; entry k at plane k)
//   P-whole  pointer per element, objects stored whole (object stride the
//            object's size; entry k at element k of the first object)
// In _L single operands are plain pointers and constant arrays a pointer per
// object; in _P single operands are a pointer per element and constant arrays
// plain pointers. The copies between layouts (Copy_ma_XY, Copy_va_XY) take the
// arrangements of their two sides pairwise (first with first, second with
// second): "S>L-shuf" copies from S into L-shuf.
//
// Each row is timed at P random placements of its buffers: each buffer
// (pointer arrays, element buffers and scratch alike) starts at a random
// multiple of 64 bytes within the first 16 KiB of a 2 MiB-aligned region of its
// own (asked for transparent huge pages: where granted, an offset within the
// region is a physical offset too). Placements come from a seed fixed per row,
// arrangement and count, so a row run alone meets the same placements as in a
// full run.
//
// One thread. The rows of a family, type and order are timed together at each
// count: R rounds; a round visits every placement of every row in turn, fills
// the row's operands at their placed addresses, then times the library call and
// the plain loop with the same operations for that layout and arrangement
// (placement_loops.h) one after the other, each as a batch after one warm call:
// S rows 3 rounds of batches of at least 10 ms; the other rows 2 rounds of
// batches of as many calls as lasted at least 2 ms at the first placement, or,
// where one call lasts that long, one round of one call without a warm call
// (its operands do not stay in the caches). Per placement the minimum over the
// rounds of each is kept. The loops run objects outer through the pointers in
// L and L-shuf, along the element planes in P (P>P too), objects outer through
// the element pointers in P-whole and in the other copies. Where a family has
// no loop, its _L and _P rows are timed against the same family in S on the
// same values (lib/S in the ratio columns, flag "vs S"; the S row is timed for
// them even where it is not printed). Printed per row and count:
//   lib ns/obj        median over the placements of the library's time per object
//   lib/loop med, max median and worst over the placements of lib / loop
//                     (the ratio taken per placement; lib / S where flagged
//                     "vs S"); S rows without a loop: "-"
//   med/best, max/best  the library's median and worst placement over its best
//   at                the worst placement's index (0 .. P-1)
//   flags             LOOP BITS DIFFER (the loop's results differ from the
//                     library's at the first placement: the loop is wrong),
//                     vs S (the ratios are over the S row), status N (a timed
//                     call returned N, not vlkStatusOk)
// Matrices are symmetric, diagonally dominant and positive definite, so every
// solver and eigen family does its full work; vectors and constants lie in
// (-1, 1).
//
// Usage: speed_placement [words] [--placements=12] [--rounds=R] [--counts=a,b] [--each]
//   words         S, L, L-shuf, P, P-whole: only the rows in those layouts (a
//                 copy: either side); other words: only the families that
//                 contain one of them; both kinds: both conditions
//   --rounds      the rounds of every row (default: as above)
//   --each        also every placement's buffer offsets and times (run a row
//                 alone again to tell a placement's effect, which repeats, from
//                 the host's noise)
//   --counts      object counts of every row (default 10^4 and 10^6; the eigen
//                 families 10^3 and 10^5)
// A full run (1128 rows, two counts each) takes about 34 minutes on the build
// machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "placed.h"
#include "placement_loops.h"
#include "regions.h"
#include "sized_exports.h"
#include "table.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace vlkm_placement {
namespace {

using vlkm_exports::Export;
using vlkm_exports::exportNamed;
using vlkm_exports::exports;
using vlkm_exports::Param;
using vlkm_exports::Slot;
using vlkm_exports::stem;
using vlkm_placed::batchOf;
using vlkm_placed::Warm;
using vlkm_regions::Regions;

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
// An empty string: every pointer as its strides say. The pointers are the same
// in every layout.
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

// ---- arrangements --------------------------------------------------------------

enum class Arr { S, L, LShuf, P, PWhole };
constexpr Arr kArrs[] = {Arr::S, Arr::L, Arr::LShuf, Arr::P, Arr::PWhole};

const char* nameOf(Arr a) {
  switch (a) {
    case Arr::S: return "S";
    case Arr::L: return "L";
    case Arr::LShuf: return "L-shuf";
    case Arr::P: return "P";
    default: return "P-whole";
  }
}
char layoutOf(Arr a) { return a == Arr::S ? 'S' : a == Arr::L || a == Arr::LShuf ? 'L' : 'P'; }
Kind kindOf(Arr a) {
  return a == Arr::S ? kStd : a == Arr::L || a == Arr::LShuf ? kPerObject : a == Arr::P ? kPlanes : kWhole;
}
// A layout's arrangements, first and second.
std::pair<Arr, Arr> arrangementsOf(char layout) {
  if (layout == 'L') return {Arr::L, Arr::LShuf};
  if (layout == 'P') return {Arr::P, Arr::PWhole};
  return {Arr::S, Arr::S};
}

// ---- operands ----------------------------------------------------------------

enum class Fill { Spd, Unit, Pivots, Zero };
enum class Rep { Plain, PerObject, PerElement };  // a plain pointer, or a pointer array

struct Operand {
  // The shape, as in the standard layout.
  std::size_t objects = 1;
  bool array = false;  // one object per object of the call
  int elems = 1, elemSize = 0;
  int objStride = 0, rowStride = 0, elemStride = 0;  // bytes, as the call states them
  Fill fill = Fill::Zero;
  bool compared = false;      // a result: the loop's must match the library's bit for bit
  std::vector<char> pattern;  // objects' bytes, repeated over the operand by fill() (empty: zeros)
  // The layout.
  Rep rep = Rep::Plain;
  bool planes = false;    // PerElement: in element planes (else objects whole)
  bool shuffled = false;  // PerObject: the pointers in a shuffled order
  std::vector<std::vector<char>> planePatterns;  // planes: each plane's values, repeated over it

  std::size_t bytes() const { return objects * std::size_t(elems) * std::size_t(elemSize); }
  std::size_t entries() const { return rep == Rep::PerObject ? objects : rep == Rep::PerElement ? elems : 0; }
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

// A row: one export at one order, in one arrangement of its operands.
struct Row {
  const Export* ex;
  std::string family;  // the export's name without "vlkm", element type and layout (copies keep their pair)
  bool dbl;
  int order;
  Arr src, dst;            // the arrangements of the sources and of the result (they differ in copies only)
  bool copy;
  const Export* standard;  // the standard-layout export the operands' shapes come from
  const Overrides* extra;  // what the roles do not say
  const Loop* loop;
  bool plainResult;        // the result is a plain pointer in every layout

  bool isStandard() const { return ex == standard; }
  LoopFn loopFn() const {
    return loop ? loop->fn[dbl][kindOf(src)][plainResult ? kStd : kindOf(dst)][order] : nullptr;
  }
  std::string arrangement() const {
    return copy ? std::string(nameOf(src)) + ">" + nameOf(dst) : std::string(nameOf(src));
  }
};

// The operands and arguments of a row at one count.
struct Plan {
  std::vector<Operand> ops;
  std::vector<Slot> slots;
  std::vector<double> scalars;
};

[[noreturn]] void fail(const Export& ex, const char* what) {
  std::fprintf(stderr, "%s: %s\n", ex.name.c_str(), what);
  std::exit(2);
}

// The shape of pointer parameter i, the pointer-th, of a standard-layout
// export, as its stride letters (the roles from r on) and its code say.
template <class T>
Operand shapeOf(const Export& ex, std::size_t i, const char* r, char code, int n, long count) {
  const int sz = int(sizeof(T));
  // The stride letters among the ints that follow.
  std::string strides;
  for (std::size_t j = i + 1, k = 0; j < ex.params.size() && ex.params[j] == Param::Int && r[k]; ++j, ++k) {
    if (!std::strchr("ore", r[k])) break;
    strides += r[k];
  }
  Operand op;
  std::size_t objects = 1;
  int rows = 1, cols = 1, elemSize = ex.params[i] == Param::Ints ? 4 : sz;
  if (code == '.' || (code >= '2' && code <= '4')) {
    const int len = code == '.' ? n : code - '0';
    if (strides == "ore") objects = count, rows = cols = n;
    else if (strides == "oe") objects = count, cols = len;
    else if (strides == "re") rows = cols = n;
    else if (strides == "e") cols = len;
    else if (strides == "o") objects = count, cols = code == '.' ? 1 : len;
    else fail(ex, "a pointer without strides needs a code in its family's overrides");
    op.fill = rows > 1 ? Fill::Spd : Fill::Unit;
    op.array = strides[0] == 'o';
  } else {
    op.fill = Fill::Zero;
    op.array = std::strchr("cvxP", code) != nullptr;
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
        if (st != vlkStatusOk) fail(ex, "no scratch size");
        cols = (bytes + sz - 1) / sz;
        break;
      }
      default: fail(ex, "unknown pointer code");
    }
  }
  const bool scratch = std::strchr("bSBEF", code) != nullptr;
  op.compared = ex.writes[i] && !scratch;
  op.objects = objects;
  op.elems = rows * cols;
  op.elemSize = elemSize;
  op.elemStride = elemSize;
  op.rowStride = cols * elemSize;
  op.objStride = rows * cols * elemSize;
  return op;
}

// A standard-layout operand in the layout of its parameter: a pointer array
// in the arrangement of its side.
void arrange(Operand& op, Arr side) {
  if (layoutOf(side) == 'L') {
    op.rep = Rep::PerObject;
    op.shuffled = side == Arr::LShuf;
    return;
  }
  op.rep = Rep::PerElement;
  op.planes = side == Arr::P && op.array;
  op.objStride = op.planes ? op.elemSize : op.elems * op.elemSize;
  if (!op.planes || op.pattern.empty()) return;
  const std::size_t size = std::size_t(op.elemSize), k = op.pattern.size() / (size * op.elems);
  op.planePatterns.assign(std::size_t(op.elems), std::vector<char>(k * size));
  for (std::size_t m = 0; m < k; ++m)
    for (int e = 0; e < op.elems; ++e)
      std::memcpy(op.planePatterns[std::size_t(e)].data() + m * size, op.pattern.data() + (m * op.elems + e) * size,
                  size);
}

// The operands and arguments of export ex, the row's or its standard-layout
// export's. In the standard layout the roles and the family's overrides give
// the operands' shapes; in the others the shapes are the standard layout's
// (shapes), each pointer in the layout of its parameter.
template <class T>
Plan planOf(const Export& ex, const Row& row, long count, const Plan* shapes) {
  const int n = row.order;
  const char* codes = row.extra->pointers;
  const std::size_t nc = std::strlen(codes);
  Plan plan;
  const char* r = ex.roles;
  int pointer = 0;
  std::size_t scalar = 0;
  for (std::size_t i = 0; i < ex.params.size(); ++i) {
    Slot s;
    const Param kind = ex.params[i];
    if (kind == Param::Data || kind == Param::Ints || kind == Param::Table) {
      Operand op;
      if (!shapes) {
        if (kind == Param::Table) fail(ex, "a pointer array in the standard layout");
        op = shapeOf<T>(ex, i, r, std::size_t(pointer) < nc ? codes[pointer] : '.', n, count);
        op.pattern = patternOf<T>(op.fill, n, op.rowStride / op.elemSize, op.objects, pointer);
      } else {
        if (std::size_t(pointer) >= shapes->ops.size()) fail(ex, "more pointers than in the standard layout");
        op = shapes->ops[std::size_t(pointer)];
        op.compared = op.compared && ex.writes[i];
        if (kind == Param::Table) arrange(op, std::size_t(pointer) + 1 == shapes->ops.size() ? row.dst : row.src);
      }
      s.operand = pointer++;
      plan.ops.push_back(std::move(op));
    } else if (kind == Param::Int) {
      const Operand* last = plan.ops.empty() ? nullptr : &plan.ops.back();
      if (!last && std::strchr("fore", *r)) fail(ex, "a stride before any pointer");
      switch (*r) {
        case 'f': s.value = 0; break;
        case 'o': s.value = last->objStride; break;
        case 'r': s.value = last->rowStride; break;
        case 'e': s.value = last->elemStride; break;
        case 'w': case 'h': case 'l': case 'n': s.value = n; break;
        case 'c': s.value = int(count); break;
        default: fail(ex, "an unknown role");
      }
      ++r;
    } else {
      if (scalar >= row.extra->scalars.size()) fail(ex, "more float arguments than its family's scalars");
      s.scalar = row.extra->scalars[scalar++];
      plan.scalars.push_back(s.scalar);
    }
    plan.slots.push_back(s);
  }
  if (*r != '\0') fail(ex, "roles left over");
  if (shapes && std::size_t(pointer) != shapes->ops.size()) fail(ex, "not the standard layout's pointers");
  if (plan.ops.size() > sizeof(Args::p) / sizeof(void*) || plan.scalars.size() > 4)
    fail(ex, "more operands than a loop takes");
  return plan;
}

template <class T>
Plan planOf(const Row& row, long count) {
  if (row.isStandard()) return planOf<T>(*row.ex, row, count, nullptr);
  const Plan shapes = planOf<T>(*row.standard, row, count, nullptr);
  return planOf<T>(*row.ex, row, count, &shapes);
}

// A row at one count: its operands' buffers in their regions, at one placement
// at a time. Buffers: every operand's elements, then the pointer array of
// each operand that has one.
class Placed {
 public:
  Placed(const Row& row, long count) : row_(row), count_(count) {
    plan_ = row.dbl ? planOf<double>(row, count) : planOf<float>(row, count);
    for (const Operand& op : plan_.ops) bytes_.push_back(op.bytes());
    for (std::size_t i = 0; i < plan_.ops.size(); ++i)
      if (plan_.ops[i].rep != Rep::Plain) {
        table_.push_back(bytes_.size());
        bytes_.push_back(plan_.ops[i].entries() * sizeof(void*));
      } else {
        table_.push_back(0);
      }
    for (const Operand& op : plan_.ops)
      if (op.shuffled) {
        order_.resize(op.objects);
        for (std::size_t m = 0; m < order_.size(); ++m) order_[m] = m;
        std::shuffle(order_.begin(), order_.end(), std::mt19937_64(20240611));
        break;
      }
    at_.assign(plan_.ops.size(), nullptr);
    elems_.assign(plan_.ops.size(), nullptr);
  }

  std::size_t buffers() const { return bytes_.size(); }
  std::size_t bufferBytes(std::size_t i) const { return bytes_[i]; }

  // Every buffer at its offset in its region; the pointer arrays written.
  void place(const Regions& regions, const std::vector<std::size_t>& offsets) {
    for (std::size_t i = 0; i < at_.size(); ++i) {
      const Operand& op = plan_.ops[i];
      elems_[i] = regions.at(i, offsets[i]);
      if (op.rep == Rep::Plain) {
        at_[i] = elems_[i];
        continue;
      }
      char* table = regions.at(table_[i], offsets[table_[i]]);
      at_[i] = table;
      for (std::size_t k = 0; k < op.entries(); ++k) {
        std::size_t at;
        if (op.rep == Rep::PerObject) at = (op.shuffled ? order_[k] : k) * std::size_t(op.elems * op.elemSize);
        else at = k * (op.planes ? op.objects : 1) * std::size_t(op.elemSize);
        char* p = elems_[i] + at;
        std::memcpy(table + k * sizeof(void*), &p, sizeof(void*));
      }
    }
  }
  // Every operand's elements written whole at their placed addresses.
  void fill() {
    for (std::size_t i = 0; i < at_.size(); ++i) {
      const Operand& op = plan_.ops[i];
      if (op.pattern.empty()) std::memset(elems_[i], 0, op.bytes());
      else if (op.planes)
        for (int e = 0; e < op.elems; ++e)
          repeat(elems_[i] + std::size_t(e) * op.objects * op.elemSize, op.objects * op.elemSize,
                 op.planePatterns[std::size_t(e)]);
      else repeat(elems_[i], op.bytes(), op.pattern);
    }
  }
  VlkStatusCode lib() { return row_.ex->call(plan_.slots, at_.data()); }
  void loop() {
    LoopArgs a{};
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
      if (plan_.ops[i].compared) v.emplace_back(elems_[i], elems_[i] + plan_.ops[i].bytes());
    return v;
  }

 private:
  static void repeat(char* d, std::size_t bytes, const std::vector<char>& pattern) {
    for (std::size_t done = 0; done < bytes; done += pattern.size())
      std::memcpy(d + done, pattern.data(), std::min(pattern.size(), bytes - done));
  }

  const Row& row_;
  long count_;
  Plan plan_;
  std::vector<std::size_t> bytes_;  // by buffer
  std::vector<std::size_t> table_;  // by operand: the buffer of its pointer array
  std::vector<std::size_t> order_;  // L-shuf: the object of each pointer
  std::vector<void*> at_;           // by operand: the call's argument
  std::vector<char*> elems_;        // by operand: its elements
};

// ---- the rows ------------------------------------------------------------------

// The rows of one family, type and order, timed together: the standard
// layout's first.
using Group = std::vector<Row>;

// Whether the last pointer, the destination of a loop, is a plain pointer.
bool plainResult(const Export& e) {
  for (std::size_t i = e.params.size(); i-- > 0;)
    if (e.params[i] == Param::Data || e.params[i] == Param::Table) return e.params[i] == Param::Data;
  return false;
}

std::vector<Group> groups() {
  std::vector<Group> v;
  for (const Export& e : exports()) {
    if (!std::strchr(e.roles, 'c')) continue;  // no array
    bool dbl = false;
    std::string layout;
    const std::string base = stem(e.name, &dbl, &layout);
    const bool copy = layout.size() == 2;
    if (!copy && !layout.empty()) continue;  // with the family's standard row
    const std::string type = dbl ? "_64f" : "_32f";
    Row r{&e, copy ? base + "_" + layout : base, dbl, 4, Arr::S, Arr::S, copy, &e, nullptr, nullptr, false};
    if (copy) r.standard = exportNamed("vlkm" + base + type + "_SS");
    if (!r.standard) fail(e, "no standard-layout export");
    r.extra = overridesOf(r.family);
    r.loop = findLoop(base);
    r.plainResult = plainResult(e);
    Group g;
    if (copy) {
      const auto from = arrangementsOf(layout[0]), to = arrangementsOf(layout[1]);
      r.src = from.first, r.dst = to.first;
      g.push_back(r);
      if (from.second != from.first || to.second != to.first) {
        r.src = from.second, r.dst = to.second;
        g.push_back(r);
      }
    } else {
      g.push_back(r);
      for (const char* l : {"_L", "_P"}) {
        Row o = r;
        o.ex = exportNamed(e.name + l);
        if (!o.ex) continue;
        o.plainResult = plainResult(*o.ex);
        const auto two = arrangementsOf(l[1]);
        for (Arr a : {two.first, two.second}) {
          o.src = o.dst = a;
          g.push_back(o);
        }
      }
    }
    for (int n : r.extra->orders) {
      for (Row& x : g) x.order = n;
      v.push_back(g);
    }
  }
  return v;
}

// ---- timing --------------------------------------------------------------------

// The key of a row's placements: its name, arrangement, order and count.
std::string keyOf(const Row& r, long count) {
  return r.ex->name + "/" + (r.isStandard() ? "" : r.arrangement() + "/") + std::to_string(r.order) + "/" +
         std::to_string(count);
}

constexpr double kBatch = 0.002;  // seconds of a batch, the rows other than S

// rounds 0: the defaults (3 for S rows; 2, or 1 for long calls, for the others).
struct Options : vlkm_placed::Common {
  Options() : Common(0) {}
  bool each = false;  // also print every placement's times
  std::vector<std::string> families, layouts;  // the words
};

bool selected(const Row& r, const Options& o) {
  if (!vlkm_table::selected(r.family, o.families)) return false;
  if (o.layouts.empty()) return true;
  for (const std::string& w : o.layouts)
    if (w == nameOf(r.src) || w == nameOf(r.dst)) return true;
  return false;
}

// One row of a group at one count, with its times by placement.
struct Timed {
  const Row* row;
  bool shown;
  std::unique_ptr<Placed> pl;
  std::vector<std::vector<std::size_t>> offsets;  // by placement, by buffer
  LoopFn loop;
  int rounds;
  std::vector<double> lib, ref;
  int libReps = 0, refReps = 0;
  bool differ = false;
  VlkStatusCode st = vlkStatusOk;
  bool defaultRounds = true;

  // By default a row other than S whose calls each last a batch alone is
  // timed in one round.
  bool once() const { return defaultRounds && !row->isStandard() && libReps == 1 && (!loop || refReps == 1); }
};

void print(const Timed& t, long count, const Timed* versusS, const Options& o) {
  const Row& row = *t.row;
  const std::vector<double>& ref = t.loop ? t.ref : versusS ? versusS->lib : t.ref;
  const bool ratios = t.loop || versusS;
  std::vector<double> ratio;
  for (std::size_t p = 0; p < t.lib.size(); ++p) ratio.push_back(t.lib[p] / ref[p]);
  const auto best = std::min_element(t.lib.begin(), t.lib.end());
  const auto worst = std::max_element(t.lib.begin(), t.lib.end());
  const double med = vlkm_table::median(t.lib);
  std::printf("%-28s %-15s %-4s %5d %8ld %10.2f", row.family.c_str(), row.arrangement().c_str(),
              row.dbl ? "64f" : "32f", row.order, count, med * 1e9 / double(count));
  if (ratios)
    std::printf(" %8.3f %8.3f", vlkm_table::median(ratio), *std::max_element(ratio.begin(), ratio.end()));
  else
    std::printf(" %8s %8s", "-", "-");
  std::printf(" %8.3f %8.3f %3d", med / *best, *worst / *best, int(worst - t.lib.begin()));
  if (t.differ) std::printf("  LOOP BITS DIFFER");
  if (!t.loop && versusS) std::printf("  vs S");
  if (t.st != vlkStatusOk) std::printf("  status %d", t.st);
  std::printf("\n");
  if (o.each) {
    std::printf("  byte offsets by placement:");
    for (const auto& p : t.offsets) {
      for (std::size_t i = 0; i < p.size(); ++i) std::printf("%s%zu", i ? "/" : " ", p[i]);
    }
    std::printf("\n");
    for (const auto* v : {&t.lib, &ref}) {
      if (v == &ref && !ratios) break;
      std::printf("  %-4s ns/obj by placement:", v == &t.lib ? "lib" : t.loop ? "loop" : "S");
      for (double x : *v) std::printf(" %.2f", x * 1e9 / double(count));
      std::printf("\n");
    }
  }
}

void measure(const Group& g, long count, const Options& o) {
  std::vector<Timed> rows;
  bool needS = false;
  for (const Row& r : g) {
    const bool shown = selected(r, o);
    if (!shown && !r.isStandard()) continue;
    rows.push_back(Timed{&r, shown, nullptr, {}, r.loopFn(), 0, {}, {}});
    needS = needS || (shown && !r.isStandard() && !rows.back().loop);
  }
  if (!rows.empty() && rows[0].row->isStandard() && !rows[0].shown && !needS) rows.erase(rows.begin());
  if (rows.empty()) return;
  const Timed* versusS = rows[0].row->isStandard() ? &rows[0] : nullptr;

  Regions regions;
  for (Timed& t : rows) {
    t.pl = std::make_unique<Placed>(*t.row, count);
    for (std::size_t i = 0; i < t.pl->buffers(); ++i) regions.reserve(i, t.pl->bufferBytes(i));
    t.offsets = vlkm_regions::placementsOf(vlkm_regions::seedOf(keyOf(*t.row, count)), t.pl->buffers(), o.placements);
    t.rounds = o.rounds > 0 ? o.rounds : t.row->isStandard() ? 3 : 2;
    t.defaultRounds = o.rounds == 0;
    t.lib.assign(t.offsets.size(), 1e300);
    t.ref.assign(t.offsets.size(), 1e300);
  }
  for (Timed& t : rows) {
    if (!t.loop) continue;  // the loop's results against the library's, at the first placement
    t.differ = vlkm_placed::loopDiffers(*t.pl, regions, t.offsets[0], &t.st);
  }
  int rounds = 0;
  for (const Timed& t : rows) rounds = std::max(rounds, t.rounds);
  for (int round = 0; round < rounds; ++round)
    for (std::size_t p = 0; p < std::size_t(o.placements); ++p)
      for (Timed& t : rows) {
        if (round >= t.rounds || (round > 0 && t.once())) continue;
        Placed& pl = *t.pl;
        pl.place(regions, t.offsets[p]);
        pl.fill();
        const auto lib = [&] {
          const VlkStatusCode s = pl.lib();
          if (s != vlkStatusOk) t.st = s;
        };
        const auto loop = [&] { pl.loop(); };
        if (t.row->isStandard()) {
          t.lib[p] = std::min(t.lib[p], vlkm_table::batch(lib, 0.01));
          if (t.loop) t.ref[p] = std::min(t.ref[p], vlkm_table::batch(loop, 0.01));
        } else {
          t.lib[p] = std::min(t.lib[p], batchOf(lib, t.libReps, kBatch, Warm::Batches));
          if (t.loop) t.ref[p] = std::min(t.ref[p], batchOf(loop, t.refReps, kBatch, Warm::Batches));
        }
      }
  for (const Timed& t : rows)
    if (t.shown) print(t, count, t.row->isStandard() ? nullptr : versusS, o);
  std::fflush(stdout);
}

}  // namespace
}  // namespace vlkm_placement

int main(int argc, char** argv) {
  using namespace vlkm_placement;
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string w = argv[i];
    if (o.take(argv[i])) continue;
    if (w == "--each") o.each = true;
    else if (std::find_if(std::begin(kArrs), std::end(kArrs), [&](Arr a) { return w == nameOf(a); }) != std::end(kArrs))
      o.layouts.push_back(w);
    else o.families.push_back(w);
  }
  vlkcoreSetNumThreads(1);
  const auto t0 = std::chrono::steady_clock::now();
  std::printf("placements: %d per row and count (64-byte steps within 16 KiB of 2 MiB-aligned regions), "
              "%s rounds, minimum per placement, one thread\n",
              o.placements, o.rounds > 0 ? std::to_string(o.rounds).c_str() : "3 (S), 2 or 1 (L, P)");
  std::printf("%-28s %-15s %-4s %5s %8s %10s %8s %8s %8s %8s %3s  %s\n", "family", "layout", "type", "order", "count",
              "lib ns/obj", "lib/loop", "max", "med/best", "max/best", "at", "flags");
  for (const Group& g : groups()) {
    if (std::none_of(g.begin(), g.end(), [&](const Row& r) { return selected(r, o); })) continue;
    const std::vector<long> counts = !o.counts.empty()     ? o.counts
                                     : g[0].extra->slow ? std::vector<long>{1000, 100000}
                                                        : std::vector<long>{10000, 1000000};
    for (long c : counts) measure(g, c, o);
  }
  std::printf("time: %.1f minutes\n", vlkm_placed::minutesSince(t0));
  vlkcoreResetNumThreads();
  return 0;
}
