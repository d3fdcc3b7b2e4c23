// Orders benchmark: the general road's orders against code written for one
// order. One thread, dense matrices, both element types, at orders 2 to 8, 12
// and 16 (the eigen families at 2 to 6; orders 3 to 6 take the unrolled paths
// and are timed so that a change to the general road shows what it does to
// them): the products (every form of Mul,
// the matrix-vector forms, Gaxpy), Invert, Det, the LU, QR and Cholesky
// decompositions and back-substitutions and the eigen families, each against
//   loop   the plain loop with the same operations as the library, its order a
//          compile-time constant as in a user's fixed-size code
//          (orders_loops.h; products, matrix-vector products and Gaxpy), its
//          results compared with the library's bit for bit;
//   Eigen  Eigen 3 fixed-size objects, Matrix<T, N, N, RowMajor>, compiled
//          with the same flags (orders_eigen.h).
// Layouts: S, the standard layout (the default); with the word L or P also
// the pointer-per-object layout (pointers in order, one per object of a dense
// buffer) and the pointer-per-element layout (dense element planes: each
// element position's values of every object side by side, planes back to
// back).
//
// Each row is timed at P random placements of its buffers (regions.h: every
// buffer, pointer arrays included, at a random multiple of 64 bytes within
// the first 16 KiB of a 2 MiB-aligned region of its own; the placements from
// a seed of the row's name). The rows of a family, type and layout are timed
// together, all their orders: R rounds; a round visits every placement of
// every row in turn, fills the row's operands at their placed addresses and
// times the library call, the loop and the Eigen peer one after the other,
// each a batch of at least 2 ms after one warm call. Per placement the minimum
// over the rounds is kept. Printed per row:
//   lib, loop, Eigen   median over the placements of the time per object, ns
//                      ("-": no loop or no peer)
//   lib/loop, lib/Eigen  median and worst (max) over the placements of the
//                      ratio, taken per placement
//   o2/o3              order 2 only: the library's median time per object at
//                      order 2 over its median at order 3 (the order-3 row is
//                      timed with it)
//   flags              LOOP BITS DIFFER (the loop's results differ from the
//                      library's at the first placement: the loop is wrong;
//                      at orders 4 to 6 the matrix-vector loops, Gaxpy's and
//                      Mul_tta's in L at 5 and 6 do not yet follow the
//                      brackets of the unrolled paths, so their lib/loop
//                      there is against other brackets),
//                      status N (a timed call returned N, not vlkStatusOk)
// Matrices are symmetric, diagonally dominant and positive definite (the
// factor operands of the back-substitutions too, with identity pivots), so
// every solver and eigen family does its full work; vectors lie in (-1, 1).
//
// Usage: speed_orders [words] [--placements=12] [--rounds=2] [--counts=a,b]
//   words         S, L, P: only those layouts (default S); 32f, 64f: only that
//                 type; a number: only that order (2 brings 3 with it); other
//                 words: only the families whose names contain one of them
//   --counts      object counts of every row (default by order: 10^4 at orders
//                 2 to 6, 2000 at 7 and 8, 1000 at 12, 500 at 16; Invert 400,
//                 200, 40 and 16 at 7 to 16; the eigen families 2000)
// The full run in S (no words) takes about 7 minutes on the build machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "orders_eigen.h"
#include "orders_loops.h"
#include "placed.h"
#include "regions.h"
#include "sized_exports.h"
#include "table.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace vlkm_orders {
namespace {

using vlkm_exports::Export;
using vlkm_exports::Param;
using vlkm_exports::Slot;

// ---- the families --------------------------------------------------------------
// pointers: one letter per pointer parameter of the standard-layout export,
// in order (an empty string or a missing letter: as the strides that follow
// say: "ore" matrices, "oe" vectors, "re" one matrix, "e" one vector):
//   c v      results: one element, `order` elements per object
//   P p      pivots: `order` ints per object, or `order` ints for all
//   b S B    scratch: order, order*order, order*order elements and order ints
//   E F      scratch of the bytes vlkmEigenValuesGetBufSize /
//            vlkmEigenValuesVectorsGetBufSize report
enum class Cost { Plain, Invert, Eigen };
struct Family {
  const char* stem;
  const char* pointers;
  Cost cost;
};
const Family kFamilies[] = {
    {"Mul_mama", "", Cost::Plain},
    {"Mul_mam", "", Cost::Plain},
    {"Mul_mma", "", Cost::Plain},
    {"Mul_mata", "", Cost::Plain},
    {"Mul_mat", "", Cost::Plain},
    {"Mul_mta", "", Cost::Plain},
    {"Mul_tama", "", Cost::Plain},
    {"Mul_tam", "", Cost::Plain},
    {"Mul_tma", "", Cost::Plain},
    {"Mul_tata", "", Cost::Plain},
    {"Mul_tat", "", Cost::Plain},
    {"Mul_tta", "", Cost::Plain},
    {"Mul_mava", "", Cost::Plain},
    {"Mul_mav", "", Cost::Plain},
    {"Mul_mva", "", Cost::Plain},
    {"Mul_tava", "", Cost::Plain},
    {"Mul_tav", "", Cost::Plain},
    {"Mul_tva", "", Cost::Plain},
    {"Gaxpy_mva", "", Cost::Plain},
    {"Gaxpy_mvav", "", Cost::Plain},
    {"Invert_ma", ".B.", Cost::Invert},
    {"Det_ma", ".Bc", Cost::Plain},
    {"LUDecomp_ma", ".P.", Cost::Plain},
    {"QRDecomp_ma", ".b.", Cost::Plain},
    {"CholeskyDecomp_ma", "", Cost::Plain},
    {"LUBackSubst_mva", ".p..", Cost::Plain},
    {"LUBackSubst_mava", ".P..", Cost::Plain},
    {"QRBackSubst_mva", ".b..", Cost::Plain},
    {"QRBackSubst_mava", ".b..", Cost::Plain},
    {"CholeskyBackSubst_mva", "", Cost::Plain},
    {"CholeskyBackSubst_mava", "", Cost::Plain},
    {"EigenValuesSym_ma", ".Sv", Cost::Eigen},
    {"EigenValuesVectorsSym_ma", ".S.v", Cost::Eigen},
    {"EigenValues_ma", ".vvE", Cost::Eigen},
    {"EigenValuesVectorsRight_ma", "..vvF", Cost::Eigen},
    {"EigenValuesVectorsLeft_ma", "..vvF", Cost::Eigen},
    {"EigenValuesVectors_ma", "...vvF", Cost::Eigen},
};

std::vector<int> ordersOf(const Family& f) {
  if (f.cost == Cost::Eigen) return {2, 3, 4, 5, 6};
  return {std::begin(kOrders), std::end(kOrders)};
}
long countOf(const Family& f, int n) {
  if (f.cost == Cost::Eigen) return 2000;
  if (n <= 6) return 10000;
  if (f.cost == Cost::Invert) return n == 7 ? 400 : n == 8 ? 200 : n == 12 ? 40 : 16;
  return n <= 8 ? 2000 : n == 12 ? 1000 : 500;
}

const char* nameOf(Lay l) { return l == Lay::S ? "S" : l == Lay::L ? "L" : "P"; }

[[noreturn]] void fail(const std::string& what, const char* why) {
  std::fprintf(stderr, "%s: %s\n", what.c_str(), why);
  std::exit(2);
}

// ---- operands --------------------------------------------------------------------
enum class Fill { Spd, Unit, Pivots, Zero };
enum class Rep { Plain, PerObject, PerElement };  // a plain pointer, or a pointer array

struct Operand {
  std::size_t objects = 1;
  bool array = false;  // one object per object of the call
  int rows = 1, cols = 1, elemSize = 0;
  Fill fill = Fill::Zero;
  bool compared = false;  // a result the loop must give bit for bit
  std::vector<char> pool;  // a pool of distinct objects, repeated over the operand (empty: zeros)
  Rep rep = Rep::Plain;
  bool planes = false;  // PerElement: dense element planes (else the objects stored whole)

  int elems() const { return rows * cols; }
  std::size_t objectBytes() const { return std::size_t(elems()) * std::size_t(elemSize); }
  std::size_t bytes() const { return objects * objectBytes(); }
  std::size_t entries() const { return rep == Rep::PerObject ? objects : rep == Rep::PerElement ? elems() : 0; }
  int objStride() const { return planes ? elemSize : int(objectBytes()); }
};

constexpr int kPool = 1021;  // distinct objects per operand

template <class E>
std::vector<char> bytesOf(const std::vector<E>& v) {
  const char* p = reinterpret_cast<const char*>(v.data());
  return std::vector<char>(p, p + v.size() * sizeof(E));
}

// The pool of operand `index`: its own values.
template <class T>
std::vector<char> poolOf(const Operand& op, int n, int index) {
  std::mt19937 g(unsigned(index * 7919 + n * 131 + op.elems()));
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const std::size_t k = std::min<std::size_t>(op.objects, kPool);
  if (op.fill == Fill::Spd) {
    std::vector<T> v(k * n * n);
    for (std::size_t m = 0; m < k; ++m) {
      T* a = v.data() + m * n * n;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) a[i * n + j] = a[j * n + i] = T(i == j ? n + u(g) : u(g));
    }
    return bytesOf(v);
  }
  if (op.fill == Fill::Unit) {
    std::vector<T> v(k * op.elems());
    for (T& x : v) x = T(u(g));
    return bytesOf(v);
  }
  if (op.fill == Fill::Pivots) {  // no row exchanges: the matrices are diagonally dominant
    std::vector<int> v;
    for (std::size_t m = 0; m < k; ++m)
      for (int i = 0; i < n; ++i) v.push_back(i);
    return bytesOf(v);
  }
  return {};
}

// The operands and arguments of a call.
struct Plan {
  std::vector<Operand> ops;
  std::vector<Slot> slots;
};

// The shape of pointer parameter i of a standard-layout export, from its code
// or the stride letters among the roles from r on.
template <class T>
Operand shapeOf(const Export& ex, std::size_t i, const char* r, char code, int n, long count) {
  std::string strides;
  for (std::size_t j = i + 1, k = 0; j < ex.params.size() && ex.params[j] == Param::Int && r[k]; ++j, ++k) {
    if (!std::strchr("ore", r[k])) break;
    strides += r[k];
  }
  const int sz = int(sizeof(T));
  Operand op;
  op.elemSize = ex.params[i] == Param::Ints ? 4 : sz;
  if (code == '.') {
    if (strides == "ore") op.objects = std::size_t(count), op.rows = op.cols = n;
    else if (strides == "oe") op.objects = std::size_t(count), op.cols = n;
    else if (strides == "re") op.rows = op.cols = n;
    else if (strides == "e") op.cols = n;
    else fail(ex.name, "a pointer without strides needs a code in its family's row");
    op.fill = op.rows > 1 ? Fill::Spd : Fill::Unit;
    op.array = strides[0] == 'o';
  } else {
    op.array = std::strchr("cvP", code) != nullptr;
    switch (code) {
      case 'c': op.objects = std::size_t(count); break;
      case 'v': op.objects = std::size_t(count), op.cols = n; break;
      case 'P': op.objects = std::size_t(count), op.cols = n, op.fill = Fill::Pivots; break;
      case 'p': op.cols = n, op.fill = Fill::Pivots; break;
      case 'b': op.cols = n; break;
      case 'S': op.cols = n * n; break;
      case 'B': op.cols = n * n + (n * 4 + sz - 1) / sz; break;
      case 'E':
      case 'F': {
        int bytes = 0;
        const VlkStatusCode st = code == 'E' ? vlkm_table::byType<T>(vlkmEigenValuesGetBufSize_32f,
                                                                     vlkmEigenValuesGetBufSize_64f)(n, &bytes)
                                             : vlkm_table::byType<T>(vlkmEigenValuesVectorsGetBufSize_32f,
                                                                     vlkmEigenValuesVectorsGetBufSize_64f)(n, &bytes);
        if (st != vlkStatusOk) fail(ex.name, "no scratch size");
        op.cols = (bytes + sz - 1) / sz;
        break;
      }
      default: fail(ex.name, "unknown pointer code");
    }
  }
  op.compared = ex.writes[i] && !std::strchr("bSBEF", code);
  return op;
}

// A standard-layout operand in the layout of its pointer-array parameter.
void arrange(Operand& op, Lay l) {
  if (l == Lay::L) {
    op.rep = Rep::PerObject;
    return;
  }
  op.rep = Rep::PerElement;
  op.planes = op.array;
}

// The plan of export ex in layout l; the shapes are those of the standard
// export `standard` (its roles and the family's pointer codes).
template <class T>
Plan planOf(const Export& ex, const Export& standard, const Family& fam, Lay l, int n, long count) {
  Plan shapes;
  {
    const char* r = standard.roles;
    const std::size_t nc = std::strlen(fam.pointers);
    int pointer = 0;
    for (std::size_t i = 0; i < standard.params.size(); ++i) {
      const Param kind = standard.params[i];
      if (kind == Param::Int) {
        ++r;
        continue;
      }
      if (kind == Param::Scalar || kind == Param::Table) fail(standard.name, "not a standard-layout export");
      Operand op = shapeOf<T>(standard, i, r, std::size_t(pointer) < nc ? fam.pointers[pointer] : '.', n, count);
      op.pool = poolOf<T>(op, n, pointer);
      shapes.ops.push_back(std::move(op));
      ++pointer;
    }
  }
  Plan plan;
  const char* r = ex.roles;
  std::size_t pointer = 0;
  for (std::size_t i = 0; i < ex.params.size(); ++i) {
    Slot s;
    const Param kind = ex.params[i];
    if (kind == Param::Data || kind == Param::Ints || kind == Param::Table) {
      if (pointer >= shapes.ops.size()) fail(ex.name, "more pointers than in the standard layout");
      Operand op = shapes.ops[pointer];
      op.compared = op.compared && ex.writes[i];
      if (kind == Param::Table) arrange(op, l);
      s.operand = int(pointer++);
      plan.ops.push_back(std::move(op));
    } else if (kind == Param::Int) {
      const Operand* last = plan.ops.empty() ? nullptr : &plan.ops.back();
      if (!last && std::strchr("fore", *r)) fail(ex.name, "a stride before any pointer");
      switch (*r) {
        case 'f': s.value = 0; break;
        case 'o': s.value = last->objStride(); break;
        case 'r': s.value = last->cols * last->elemSize; break;
        case 'e': s.value = last->elemSize; break;
        case 'w': case 'h': case 'l': case 'n': s.value = n; break;
        case 'c': s.value = int(count); break;
        default: fail(ex.name, "an unknown role");
      }
      ++r;
    } else {
      fail(ex.name, "a float argument");
    }
    plan.slots.push_back(s);
  }
  if (*r != '\0') fail(ex.name, "roles left over");
  if (pointer != shapes.ops.size()) fail(ex.name, "not the standard layout's pointers");
  return plan;
}

// ---- a row at its placements -----------------------------------------------------------
struct Row {
  const Family* fam;
  const Export* ex;
  const Export* standard;
  bool dbl;
  Lay lay;
  int order;
  long count;
  LoopFn loop;
  MakePeer peer;
  std::string key() const { return ex->name + "/" + std::to_string(order) + "/" + std::to_string(count); }
};

// A row's buffers: every operand's elements, then the pointer array of each
// operand that has one; buffer i lies in region i.
class Placed {
 public:
  explicit Placed(const Row& row) : row_(row) {
    plan_ = row.dbl ? planOf<double>(*row.ex, *row.standard, *row.fam, row.lay, row.order, row.count)
                    : planOf<float>(*row.ex, *row.standard, *row.fam, row.lay, row.order, row.count);
    for (const Operand& op : plan_.ops) bytes_.push_back(op.bytes());
    for (const Operand& op : plan_.ops) {
      table_.push_back(op.rep == Rep::Plain ? 0 : bytes_.size());
      if (op.rep != Rep::Plain) bytes_.push_back(op.entries() * sizeof(void*));
    }
    at_.assign(plan_.ops.size(), nullptr);
    elems_.assign(plan_.ops.size(), nullptr);
  }
  std::size_t buffers() const { return bytes_.size(); }
  std::size_t bufferBytes(std::size_t i) const { return bytes_[i]; }

  // Every buffer at its offset; the pointer arrays written.
  void place(const vlkm_regions::Regions& regions, const std::vector<std::size_t>& offsets) {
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
        const std::size_t at = op.rep == Rep::PerObject ? k * op.objectBytes()
                                                         : k * (op.planes ? op.objects : 1) * std::size_t(op.elemSize);
        char* p = elems_[i] + at;
        std::memcpy(table + k * sizeof(void*), &p, sizeof(void*));
      }
    }
  }
  // Every operand's elements written whole at their placed addresses.
  void fill() {
    for (std::size_t i = 0; i < at_.size(); ++i) {
      const Operand& op = plan_.ops[i];
      if (op.pool.empty()) {
        std::memset(elems_[i], 0, op.bytes());
      } else if (op.planes) {
        const std::size_t size = std::size_t(op.elemSize), k = op.pool.size() / op.objectBytes();
        for (std::size_t m = 0; m < op.objects; ++m)
          for (int e = 0; e < op.elems(); ++e)
            std::memcpy(elems_[i] + (std::size_t(e) * op.objects + m) * size,
                        op.pool.data() + (m % k) * op.objectBytes() + std::size_t(e) * size, size);
      } else {
        for (std::size_t done = 0; done < op.bytes(); done += op.pool.size())
          std::memcpy(elems_[i] + done, op.pool.data(), std::min(op.pool.size(), op.bytes() - done));
      }
    }
  }
  VlkStatusCode lib() { return row_.ex->call(plan_.slots, at_.data()); }
  void loop() { row_.loop(at_.data(), row_.count); }
  void peer(Peer& p) { p.run(at_.data(), row_.count); }
  // The results the loop must match, as they stand.
  std::vector<std::vector<char>> results() const {
    std::vector<std::vector<char>> v;
    for (std::size_t i = 0; i < at_.size(); ++i)
      if (plan_.ops[i].compared) v.emplace_back(elems_[i], elems_[i] + plan_.ops[i].bytes());
    return v;
  }

 private:
  const Row& row_;
  Plan plan_;
  std::vector<std::size_t> bytes_;  // by buffer
  std::vector<std::size_t> table_;  // by operand: the buffer of its pointer array
  std::vector<void*> at_;           // by operand: the call's argument
  std::vector<char*> elems_;        // by operand: its elements
};

// ---- timing ----------------------------------------------------------------------------
constexpr double kBatch = 0.002;  // seconds of a batch

// Seconds of one run of f: a batch of `reps` runs after one warm run; where
// reps is 0, the smallest power of two whose batch lasts kBatch, kept in reps.
template <class F>
double timeOf(F&& f, int& reps) {
  return vlkm_placed::batchOf(f, reps, kBatch, vlkm_placed::Warm::Always);
}

// --placements, --rounds (default 2), --counts (empty: by order), and the words.
struct Options : vlkm_placed::Common {
  Options() : Common(2) {}
  std::vector<std::string> families, layouts, types;
  std::vector<int> orders;
};

// One row at one count, with its times by placement.
struct Timed {
  Row row;
  std::unique_ptr<Placed> pl;
  std::unique_ptr<Peer> peer;
  std::vector<std::vector<std::size_t>> offsets;  // by placement, by buffer
  std::vector<double> lib, loop, eigen;           // seconds per call, by placement
  int reps[3] = {0, 0, 0};
  bool differ = false;
  VlkStatusCode st = vlkStatusOk;
};

double perObject(const std::vector<double>& v, long count) { return vlkm_table::median(v) * 1e9 / double(count); }

void printRatio(const std::vector<double>& lib, const std::vector<double>& ref) {
  if (ref.empty()) {
    std::printf(" %8s %7s", "-", "-");
    return;
  }
  std::vector<double> r;
  for (std::size_t p = 0; p < lib.size(); ++p) r.push_back(lib[p] / ref[p]);
  std::printf(" %8.3f %7.3f", vlkm_table::median(r), *std::max_element(r.begin(), r.end()));
}

void print(const Timed& t, const Timed* order3) {
  const Row& r = t.row;
  std::printf("%-26s %-3s %-4s %5d %6ld %11.2f", r.fam->stem, nameOf(r.lay), r.dbl ? "64f" : "32f", r.order, r.count,
              perObject(t.lib, r.count));
  for (const auto* v : {&t.loop, &t.eigen})
    if (v->empty()) std::printf(" %11s", "-");
    else std::printf(" %11.2f", perObject(*v, r.count));
  printRatio(t.lib, t.loop);
  printRatio(t.lib, t.eigen);
  if (order3) std::printf(" %7.3f", perObject(t.lib, r.count) / perObject(order3->lib, order3->row.count));
  else std::printf(" %7s", "-");
  if (t.differ) std::printf("  LOOP BITS DIFFER");
  if (t.st != vlkStatusOk) std::printf("  status %d", t.st);
  std::printf("\n");
}

// The rows of one family, type and layout, every order, timed together.
void measure(std::vector<Row> rows, const Options& o) {
  std::vector<Timed> all;
  vlkm_regions::Regions regions;
  for (const Row& r : rows) {
    Timed t{r, nullptr, nullptr, {}, {}, {}, {}, {0, 0, 0}, false, vlkStatusOk};
    all.push_back(std::move(t));
  }
  for (Timed& t : all) {
    t.pl = std::make_unique<Placed>(t.row);
    if (t.row.peer) t.peer = t.row.peer(t.row.count);
    for (std::size_t i = 0; i < t.pl->buffers(); ++i) regions.reserve(i, t.pl->bufferBytes(i));
    t.offsets = vlkm_regions::placementsOf(vlkm_regions::seedOf(t.row.key()), t.pl->buffers(), o.placements);
    const std::size_t p = t.offsets.size();
    t.lib.assign(p, 1e300);
    if (t.row.loop) t.loop.assign(p, 1e300);
    if (t.peer) t.eigen.assign(p, 1e300);
  }
  for (Timed& t : all) {  // the loop's results against the library's, at the first placement
    if (t.row.loop) t.differ = vlkm_placed::loopDiffers(*t.pl, regions, t.offsets[0], &t.st);
  }
  for (int round = 0; round < o.rounds; ++round)
    for (std::size_t p = 0; p < std::size_t(o.placements); ++p)
      for (Timed& t : all) {
        Placed& pl = *t.pl;
        pl.place(regions, t.offsets[p]);
        pl.fill();
        t.lib[p] = std::min(t.lib[p], timeOf(
                                          [&] {
                                            const VlkStatusCode s = pl.lib();
                                            if (s != vlkStatusOk) t.st = s;
                                          },
                                          t.reps[0]));
        if (t.row.loop) t.loop[p] = std::min(t.loop[p], timeOf([&] { pl.loop(); }, t.reps[1]));
        if (t.peer) t.eigen[p] = std::min(t.eigen[p], timeOf([&] { pl.peer(*t.peer); }, t.reps[2]));
      }
  for (const Timed& t : all) {
    const Timed* order3 = nullptr;
    if (t.row.order == 2)
      for (const Timed& u : all)
        if (u.row.order == 3 && u.row.count == t.row.count) order3 = &u;
    print(t, order3);
  }
  std::fflush(stdout);
}

bool contains(const std::vector<std::string>& words, const std::string& w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

}  // namespace
}  // namespace vlkm_orders

int main(int argc, char** argv) {
  using namespace vlkm_orders;
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string w = argv[i];
    if (o.take(argv[i])) continue;
    if (w == "S" || w == "L" || w == "P") o.layouts.push_back(w);
    else if (w == "32f" || w == "64f") o.types.push_back(w);
    else if (!w.empty() && w.find_first_not_of("0123456789") == std::string::npos) o.orders.push_back(std::atoi(w.c_str()));
    else o.families.push_back(w);
  }
  if (o.layouts.empty()) o.layouts.push_back("S");
  const bool two = std::find(o.orders.begin(), o.orders.end(), 2) != o.orders.end();
  if (two && std::find(o.orders.begin(), o.orders.end(), 3) == o.orders.end()) o.orders.push_back(3);

  vlkcoreSetNumThreads(1);
  const auto t0 = std::chrono::steady_clock::now();
  std::printf("placements: %d per row (64-byte steps within 16 KiB of 2 MiB-aligned regions), %d rounds, "
              "minimum per placement, one thread\n",
              o.placements, o.rounds);
  std::printf("%-26s %-3s %-4s %5s %6s %11s %11s %11s %8s %7s %8s %7s %7s  %s\n", "family", "lay", "type", "order",
              "count", "lib ns/obj", "loop", "Eigen", "lib/loop", "max", "lib/Eig", "max", "o2/o3", "flags");
  for (const Family& f : kFamilies) {
    if (!vlkm_table::selected(f.stem, o.families)) continue;
    for (const char* type : {"32f", "64f"}) {
      if (!o.types.empty() && !contains(o.types, type)) continue;
      const bool dbl = type[0] == '6';
      const std::string name = std::string("vlkm") + f.stem + "_" + type;
      const Export* standard = vlkm_exports::exportNamed(name);
      if (!standard) fail(name, "no such export");
      for (const Lay l : {Lay::S, Lay::L, Lay::P}) {
        if (!contains(o.layouts, nameOf(l))) continue;
        const Export* ex = l == Lay::S ? standard : vlkm_exports::exportNamed(name + "_" + nameOf(l));
        if (!ex) continue;
        std::vector<Row> rows;
        for (int n : ordersOf(f)) {
          if (!o.orders.empty() && std::find(o.orders.begin(), o.orders.end(), n) == o.orders.end()) continue;
          const std::vector<long> counts = o.counts.empty() ? std::vector<long>{countOf(f, n)} : o.counts;
          for (long c : counts)
            rows.push_back(Row{&f, ex, standard, dbl, l, n, c, findLoop(f.stem, dbl, l, n), findPeer(f.stem, dbl, l, n)});
        }
        if (!rows.empty()) measure(rows, o);
      }
    }
  }
  std::printf("time: %.1f minutes\n", vlkm_placed::minutesSince(t0));
  vlkcoreResetNumThreads();
  return 0;
}
