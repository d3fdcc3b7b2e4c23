// bitcompare: two builds of the library, compared bit for bit.
//
// Usage: bitcompare OLD_DIR NEW_DIR [words] [options]
//   OLD_DIR, NEW_DIR  directories holding libvlkm.so.7 (a build directory or an
//                     installed lib directory). Both are dlopened (RTLD_NOW |
//                     RTLD_LOCAL) into this program, which links the core library
//                     itself: both builds share the one libvlkcore.so.7, so
//                     vlkcoreSetNumThreads sets the team size of both. The same
//                     file twice is loaded twice (the second from a private copy).
//   words             only the exports whose name contains one of them; a word
//                     "=NAME" selects the export NAME alone
//   --threads=1,N     team sizes the cases run with (default 1 and all cores).
//                     Size 1 runs every case, on all the harness's workers at
//                     once; every other size runs one case at a time (the team
//                     size is global), the array calls of 13 objects or more and
//                     every 8th case, without shifted overlaps (chunks that
//                     overlap race)
//   --seed=S          seed of the cases (default 1); a case is fixed by the seed,
//                     the export's name and its number, whatever else runs
//   --quick           fewer cases and sizes: a few minutes over everything
//   --cases=K         cases per export (default 400, --quick 40)
//   --case=I          case I only, with every differing operand described
//   --jobs=J          harness workers for the one-thread cases (default: cores)
//   --show=K          differing cases described per export (default 3)
//   --list            the exports and how their operands are read, then exit
//   --stats           also the old build's statuses per export (status:cases)
//   --verbose         every case described, differing or not (with --case or
//                     a word or two: it is long)
//
// Every case of an export starts both builds from identical memory at the same
// addresses: one arena holds every operand, pointer array and scratch buffer
// (with gaps of random bytes between them), it is filled with random bytes,
// then the sources' values are written. The old build runs and the arena is
// kept; the arena is restored and the new build runs; the returned status, the
// MXCSR control bits after the call and every byte of the arena must agree.
// Writes anywhere in the arena, also into gaps, pointer arrays or sources,
// count. A call that returns an argument error must also have left every byte
// as it was, in either build. A team case whose two statuses are both failures
// is run again a few times: a parallel run returns the first failure to reach
// the merge, so such statuses agree when the sets seen overlap. A crash names
// the export, the case and the build it happened in.
//
// How the operands are read comes from the parameter types (pointer, pointer
// array, int pointer), the roles of the int parameters (tests/support/
// export_roles.h, and unsized_exports.h for the exports without sizes) and the
// per-family table in families.h (shapes, scratch, size rules, checks).
//
// What a case draws (from the seed, the export's name and the case number):
//   sizes     orders, widths, heights and lengths 1-20 and 33 (--quick 1-8,
//             12, 16, 20, 33), each order in turn; widths and heights also
//             non-square; counts 0 1 2 3 4 5 7 8 9 13 16 17 31 64 and two
//             large counts (up to 3001, fewer for costly objects) that pass
//             the parallel thresholds
//   layout    standard operands: dense, padded rows, padded objects, element
//             stride above the element size, column-major, mixed, at every
//             4 (float) or 8 (double) bytes modulo 64; _L arrays: one dense
//             buffer in order, shuffled, scattered, a few objects repeated
//             (sources), with pointer offsets; _P arrays: dense element planes,
//             whole objects (interleaved), shuffled planes, padded object
//             strides, planes at uneven steps, with pointer offsets; single _P
//             operands and _L constant arrays: pointers in order, shuffled,
//             scattered, strided. The first two operands walk through every
//             pair of arrangements (Copy's layout pairs among them).
//   values    uniform (-1, 1); symmetric positive definite; symmetric
//             indefinite; singular (repeated or zero rows and columns, rank
//             one, zero pivot); near-singular (tiny pivots, pivots at the
//             thresholds, nearly repeated rows); NaNs with distinct payloads
//             (quiet, signalling), infinities, -0 and subnormals in one or every
//             source; values near the overflow and underflow limits; halves
//             (exact ties); hard for iterations (cyclic permutations, Jordan
//             blocks, overflowing products, NaN entries); small magnitudes;
//             near-identities; on symmetric (eigen) and positive definite
//             (Cholesky) base matrices where the family wants them. Pivot
//             arrays are permutations; destinations and scratch hold random
//             bytes.
//   aliasing  separate; destination the very memory of a same-shaped source
//             (same pointer or pointer array, offsets and strides); destination
//             one object (a single operand: one row or element) shifted against
//             a source, either way; two sources sharing memory
//   FP mode   MXCSR round to nearest, down, up, toward zero, FTZ, DAZ, FTZ and
//             DAZ, all three, set on the calling thread before each call
//   bad args  null pointers, zero and negative sizes and counts, sizes that do
//             not fit together, strides and offsets below range or not a
//             multiple of the element size; one or two at a time, only those
//             the family checks
//
// Output: one line per export (cases run, cases differing), and for the first
// few differing cases of an export the case (sizes, arrangement of each
// operand, values, aliasing, FP mode, team size, bad argument), the statuses,
// and the first differing byte: the operand it belongs to, the element and
// both bit patterns; plus a line to run the case alone. Exit status 1 when
// anything differs (or an export is missing from one build), 2 on a usage
// error. On the 15-core build machine the default run over every export takes
// about 11 minutes, --quick about one.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xmmintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "families.h"
#include "vlkcore.h"
#include "vlkm.h"

namespace bitcompare {
namespace {

// ---- signatures -------------------------------------------------------------

enum class PK { Data, Ints, Table, Int, Scalar };

struct ParamInfo {
  PK kind;
  bool writes;  // a pointer to non-const elements
  int es;       // element size (pointers), 4 (ints) or the scalar's size
};

template <class A>
constexpr ParamInfo infoOf() {
  if constexpr (std::is_pointer_v<A>) {
    using P = std::remove_pointer_t<A>;
    using Pu = std::remove_cv_t<P>;
    if constexpr (std::is_pointer_v<Pu>) {
      using Q = std::remove_pointer_t<Pu>;
      return {PK::Table, !std::is_const_v<Q>, int(sizeof(std::remove_cv_t<Q>))};
    } else if constexpr (std::is_same_v<Pu, int>) {
      return {PK::Ints, !std::is_const_v<P>, 4};
    } else {
      return {PK::Data, !std::is_const_v<P>, int(sizeof(Pu))};
    }
  } else if constexpr (std::is_same_v<A, int>) {
    return {PK::Int, false, 4};
  } else {
    return {PK::Scalar, false, int(sizeof(A))};
  }
}

struct Arg {
  void* p = nullptr;
  long long i = 0;
  double s = 0;
};

template <class A>
A argAs(const Arg& a) {
  if constexpr (std::is_pointer_v<A>) return static_cast<A>(a.p);
  else if constexpr (std::is_same_v<A, int>) return int(a.i);
  else return A(a.s);
}

template <class F>
struct Sig;
template <class... A>
struct Sig<VlkStatusCode (*)(A...)> {
  template <std::size_t... I>
  static VlkStatusCode callWith(void* fn, const Arg* a, std::index_sequence<I...>) {
    auto f = reinterpret_cast<VlkStatusCode (*)(A...)>(fn);
    return f(argAs<A>(a[I])...);
  }
  static VlkStatusCode call(void* fn, const Arg* a) { return callWith(fn, a, std::index_sequence_for<A...>{}); }
  static std::vector<ParamInfo> params() { return {infoOf<A>()...}; }
};

struct Listed {
  const char* name;
  const char* roles;
  VlkStatusCode (*call)(void*, const Arg*);
  std::vector<ParamInfo> (*params)();
};

const std::vector<Listed>& listed() {
#define VLKM_SIZED_EXPORT(f, roles) Listed{#f, roles, &Sig<decltype(&f)>::call, &Sig<decltype(&f)>::params},
  static const std::vector<Listed> all = {
#include "export_roles.h"
#include "unsized_exports.h"
  };
#undef VLKM_SIZED_EXPORT
  return all;
}

// ---- exports and their operands ----------------------------------------------

[[noreturn]] void fatal(const std::string& what) {
  std::fprintf(stderr, "bitcompare: %s\n", what.c_str());
  std::exit(2);
}

// Size symbols of the int roles, in the order their occurrences are counted.
enum Sym { W1, W2, H1, H2, L1, L2, L3, N, C, kSyms };
const char* const kSymNames[kSyms] = {"w1", "w2", "h1", "h2", "l1", "l2", "l3", "n", "c"};

int symOf(const std::string& s) {
  for (int i = 0; i < kSyms; ++i)
    if (s == kSymNames[i]) return i;
  return -1;
}

// How an operand's elements are reached.
enum class Kind {
  S,      // base pointer and byte strides (object, row, element)
  Plain,  // dense, no strides (results, pivots, scratch, fixed-size operands)
  L,      // pointer per object (+ offset), row and element strides
  P,      // pointer per element position (+ offset), object stride
};

// What the call does with an operand.
enum class Use { Src, Dst, Scratch, IntSrc, IntDst };

// One pointer parameter of an export.
struct OpDecl {
  int param = -1;
  ParamInfo info{};
  std::string strides;             // the stride and offset roles that follow it
  int pO = -1, pR = -1, pE = -1, pF = -1;  // their parameter indexes
  Kind kind = Kind::Plain;
  bool array = false;              // one object per object of the call
  bool matrix = false;             // rows and columns (else one row)
  Use use = Use::Src;
  std::string rows = "1", cols = "1";  // shape symbols or numbers
  char scratch = 0;                // 'b' 'D' 'S' 'E' 'F'
  std::string label;               // src1, dst, buffer, pivots ...
  int ordinal = 0;                 // among the pointer parameters
};

// One int parameter.
struct IntDecl {
  char role;
  int sym = -1;   // a size symbol, or
  int op = -1;    // the operand whose stride or offset it is
};

struct Export {
  std::string name, stem, layout;
  const char* roles = "";
  VlkStatusCode (*call)(void*, const Arg*) = nullptr;
  std::vector<ParamInfo> params;
  const Family* fam = nullptr;
  std::vector<OpDecl> ops;
  std::vector<int> opOfParam;      // pointer parameter -> operand, else -1
  std::vector<IntDecl> ints;       // per parameter (role 0 for non-ints)
  bool hasCount = false;
  bool arrayCall = false;          // some operand is an array
  int es = 4;                      // element size of the export
  void* fnOld = nullptr;
  void* fnNew = nullptr;
};

std::string stemOf(const std::string& name, std::string* layout, int* es) {
  std::string s = name.substr(4);  // no "vlkm"
  *layout = "";
  *es = 4;
  for (const char* t : {"_32f", "_64f"}) {
    const std::size_t k = s.find(t);
    if (k == std::string::npos) continue;
    *es = t[1] == '6' ? 8 : 4;
    if (k + 4 < s.size()) *layout = s.substr(k + 5);
    return s.substr(0, k);
  }
  return s;
}

const Family* familyOf(const std::string& stem) {
  for (const Family& f : kFamilies)
    if (stem == f.stem) return &f;
  return nullptr;
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> v;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) v.push_back(s.substr(i, j - i));
    i = j;
  }
  return v;
}

void declareShape(Export& e, OpDecl& op, std::string w) {
  auto bad = [&](const char* why) { fatal(e.name + ": shape '" + w + "' of " + op.label + ": " + why); };
  bool perObject = false;
  if (!w.empty() && w[0] == '*') perObject = true, w.erase(0, 1);
  if (w.size() == 1 && std::strchr("DSEF", w[0])) {
    op.scratch = w[0];
    op.use = Use::Scratch;
    return;
  }
  if (!w.empty() && w[0] == 'b') op.scratch = 'b', op.use = Use::Scratch, w.erase(0, 1);
  if (!w.empty() && w[0] == 'i') {
    if (op.info.kind != PK::Ints) bad("ints for a non-int pointer");
    op.use = op.info.writes ? Use::IntDst : Use::IntSrc;
    w.erase(0, 1);
  } else if (op.info.kind == PK::Ints) {
    bad("an int pointer needs 'i'");
  }
  const std::size_t dot = w.find('.');
  if (dot == std::string::npos) op.rows = "1", op.cols = w;
  else op.rows = w.substr(0, dot), op.cols = w.substr(dot + 1);
  for (const std::string& s : {op.rows, op.cols})
    if (symOf(s) < 0 && !(std::atoi(s.c_str()) > 0)) bad("unknown size");
  op.matrix = dot != std::string::npos;
  if (op.kind == Kind::Plain) op.array = perObject;
  else if (perObject) bad("'*' on a strided operand");
  if (op.kind == Kind::S && op.matrix != (op.strides.find('r') != std::string::npos))
    bad("rows without a row stride, or a row stride without rows");
  if (op.kind == Kind::L && op.matrix && op.strides.find('r') == std::string::npos) bad("L matrix without a row stride");
}

// The operands of an export from its parameter types, roles and family.
Export declare(const Listed& l) {
  Export e;
  e.name = l.name;
  e.roles = l.roles;
  e.call = l.call;
  e.params = l.params();
  e.stem = stemOf(e.name, &e.layout, &e.es);
  e.fam = familyOf(e.stem);
  if (!e.fam) fatal(e.name + ": no family entry for " + e.stem);
  e.opOfParam.assign(e.params.size(), -1);
  e.ints.assign(e.params.size(), IntDecl{0});
  const char* r = e.roles;
  int count[kSyms] = {};
  for (std::size_t i = 0; i < e.params.size(); ++i) {
    const ParamInfo& p = e.params[i];
    if (p.kind == PK::Data || p.kind == PK::Table || p.kind == PK::Ints) {
      OpDecl op;
      op.param = int(i);
      op.info = p;
      op.ordinal = int(e.ops.size());
      for (std::size_t j = i + 1, k = 0; j < e.params.size() && e.params[j].kind == PK::Int && r[k]; ++j, ++k) {
        if (!std::strchr("oref", r[k])) break;
        op.strides += r[k];
      }
      const std::string& s = op.strides;
      if (p.kind == PK::Table) {
        if (s == "fre" || s == "fe") op.kind = Kind::L, op.array = true;
        else if (s == "fo") op.kind = Kind::P, op.array = true;
        else if (s == "f") {
          if (e.layout.find('P') != std::string::npos) op.kind = Kind::P, op.array = false;
          else op.kind = Kind::L, op.array = true;  // a constant array, one pointer per object
        } else {
          fatal(e.name + ": pointer array with strides '" + s + "'");
        }
      } else if (p.kind == PK::Data) {
        if (s == "ore" || s == "oe" || s == "o") op.kind = Kind::S, op.array = true;
        else if (s == "re" || s == "e") op.kind = Kind::S, op.array = false;
        else if (s.empty()) op.kind = Kind::Plain;
        else fatal(e.name + ": pointer with strides '" + s + "'");
      } else {
        if (!s.empty()) fatal(e.name + ": int pointer with strides");
        op.kind = Kind::Plain;
      }
      e.opOfParam[i] = int(e.ops.size());
      e.ops.push_back(op);
    } else if (p.kind == PK::Int) {
      if (!*r) fatal(e.name + ": fewer roles than int parameters");
      IntDecl d{*r};
      if (std::strchr("oref", *r)) {
        // the stride belongs to the last operand whose strides include it
        for (int k = int(e.ops.size()) - 1; k >= 0 && d.op < 0; --k) {
          OpDecl& op = e.ops[std::size_t(k)];
          int* slot = *r == 'o' ? &op.pO : *r == 'r' ? &op.pR : *r == 'e' ? &op.pE : &op.pF;
          if (op.strides.find(*r) != std::string::npos && *slot < 0) *slot = int(i), d.op = k;
        }
        if (d.op < 0) fatal(e.name + ": a stride role without its operand");
      } else {
        int base = *r == 'w' ? W1 : *r == 'h' ? H1 : *r == 'l' ? L1 : *r == 'n' ? N : *r == 'c' ? C : -1;
        if (base < 0) fatal(e.name + std::string(": unknown role ") + *r);
        const int limit = *r == 'w' || *r == 'h' ? 2 : *r == 'l' ? 3 : 1;
        if (count[base] >= limit) fatal(e.name + ": too many size roles");
        d.sym = base + count[base]++;
        if (*r == 'c') e.hasCount = true;
      }
      e.ints[i] = d;
      ++r;
    }
  }
  if (*r) fatal(e.name + ": roles left over");
  const std::vector<std::string> shapes = words(e.fam->shapes);
  if (shapes.size() != e.ops.size())
    fatal(e.name + ": " + std::to_string(e.ops.size()) + " pointers, " + std::to_string(shapes.size()) + " shapes");
  int src = 0, dst = 0;
  for (OpDecl& op : e.ops) {
    declareShape(e, op, shapes[std::size_t(op.ordinal)]);
    if (op.use == Use::Src) op.use = op.info.writes ? Use::Dst : Use::Src;
    switch (op.use) {
      case Use::Src: op.label = "src" + std::to_string(++src); break;
      case Use::Dst: op.label = dst++ ? "dst" + std::to_string(dst) : "dst"; break;
      case Use::Scratch: op.label = "buffer"; break;
      case Use::IntSrc: op.label = "pivots"; break;
      case Use::IntDst: op.label = "ints"; break;
    }
    if (op.use == Use::Scratch && op.info.kind != PK::Data) fatal(e.name + ": scratch that is not elements");
    if (op.array) e.arrayCall = true;
  }
  // "src1" alone reads better as "src"
  if (src == 1)
    for (OpDecl& op : e.ops)
      if (op.label == "src1") op.label = "src";
  return e;
}

// ---- random numbers ------------------------------------------------------------

std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}
std::uint64_t hashOf(const std::string& s, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : g_(seed) {}
  std::uint64_t bits() { return g_(); }
  long below(long n) { return n <= 1 ? 0 : long(g_() % std::uint64_t(n)); }
  long range(long lo, long hi) { return lo + below(hi - lo + 1); }
  bool coin(double p) { return double(g_() >> 11) * 0x1p-53 < p; }
  double uniform(double lo = -1, double hi = 1) { return lo + (hi - lo) * (double(g_() >> 11) * 0x1p-53); }
  template <class V>
  const typename V::value_type& pick(const V& v) {
    return v[std::size_t(below(long(v.size())))];
  }
  template <class V>
  void shuffle(V& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[std::size_t(below(long(i)))]);
  }
  // 0 .. n-1, in order or shuffled
  std::vector<long> order(long n, bool shuffled) {
    std::vector<long> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    if (shuffled) shuffle(v);
    return v;
  }

 private:
  std::mt19937_64 g_;
};

// ---- options ---------------------------------------------------------------------

struct Options {
  std::string oldDir, newDir;
  std::vector<std::string> words;
  std::vector<int> threads;
  std::uint64_t seed = 1;
  bool quick = false;
  long cases = -1;
  long onlyCase = -1;
  int jobs = 0;
  int show = 3;
  bool list = false;
  bool stats = false;
  bool verbose = false;
  std::vector<long> dims;
};

// ---- a case: sizes, operands in one arena, values, arguments ---------------------

enum VClass {
  kUniform, kSpd, kSymIndef, kSingular, kNearSingular, kSpecials, kExtremes, kHalves, kHard, kSmall,
  kNearIdentity, kClasses
};
const char* const kClassNames[kClasses] = {"uniform", "spd", "sym-indefinite", "singular", "near-singular",
                                           "specials", "extremes", "halves", "hard", "small", "near-identity"};

struct FpMode {
  unsigned csr;
  const char* name;
};
const FpMode kModes[] = {{0x1F80, "nearest"}, {0x3F80, "down"},        {0x5F80, "up"},
                         {0x7F80, "zero"},    {0x9F80, "FTZ"},         {0x1FC0, "DAZ"},
                         {0x9FC0, "FTZ|DAZ"}, {0xFFC0, "zero|FTZ|DAZ"}};
constexpr unsigned kDefaultCsr = 0x1F80;

// One operand as a case lays it out; offsets are from the arena's start.
struct Op {
  int decl = -1;
  Kind kind = Kind::Plain;
  long R = 1, C = 1, K = 1;  // rows, columns, objects
  int es = 4;
  long long base = 0, table = 0;
  std::vector<long long> ent;  // pointer array entries (arena offsets, the offset not yet added)
  long long os = 0, rs = 0, esd = 0, off = 0;
  std::string arr;  // how it is arranged

  long long at(long m, long r, long c) const {
    switch (kind) {
      case Kind::S: return base + m * os + r * rs + c * esd;
      case Kind::Plain: return base + ((m * R + r) * C + c) * es;
      case Kind::L: return ent[std::size_t(m)] + off + r * rs + c * esd;
      case Kind::P: return ent[std::size_t(r * C + c)] + off + m * os;
    }
    return 0;
  }
};

// A named byte range of the arena.
struct Chunk {
  long long start, bytes;
  int op;            // the memory operand (Case::mem) it belongs to
  std::string what;  // "data", "pointers", "plane 3", "object 7"
};

class Arena {
 public:
  ~Arena() { std::free(mem_); }
  char* data() { return mem_; }
  std::size_t size() const { return size_; }
  void reserve(std::size_t bytes) {
    if (bytes > cap_) {
      std::free(mem_);
      cap_ = (bytes + 4095) / 4096 * 4096;
      mem_ = static_cast<char*>(std::aligned_alloc(4096, cap_));
      if (!mem_) fatal("out of memory");
    }
    size_ = bytes;
  }

 private:
  char* mem_ = nullptr;
  std::size_t cap_ = 0, size_ = 0;
};

// Places byte ranges one after another with random gaps, each at a chosen
// offset modulo 64.
class Planner {
 public:
  explicit Planner(Rng& g) : g_(g) {}
  long long place(long long bytes, long long mod64, int op, std::string what) {
    cur_ += 16 * g_.range(1, 8);
    cur_ = (cur_ + 63) / 64 * 64 + mod64;
    const long long at = cur_;
    chunks.push_back({at, std::max(bytes, 0ll), op, std::move(what)});
    cur_ += std::max(bytes, 0ll);
    return at;
  }
  long long end() const { return cur_ + 256; }
  std::vector<Chunk> chunks;

 private:
  Rng& g_;
  long long cur_ = 192;
};

// A bad argument: parameter `param` passed as `value` (a null pointer when the
// parameter is a pointer).
struct Mutation {
  int param;
  long long value;
  std::string text;
};

struct Case {
  long index = 0;
  int threads = 1;
  std::uint64_t seed = 0;  // of the arena's bytes and the values
  long sym[kSyms] = {};
  VClass cls = kUniform;
  int specialsIn = -1;  // the operand that gets the specials, -1: every source
  int mode = 0;
  std::string alias = "separate";
  std::vector<Mutation> bad;
  std::vector<Op> ops;  // per declared operand, as passed
  std::vector<Op> mem;  // the operands that own memory (an aliased source with one unit more)
  std::vector<Chunk> chunks;
  std::vector<double> scalars;  // per scalar parameter, in order
  long long bytes = 0;
};
long evalSym(const Case& k, const std::string& s) {
  const int i = symOf(s);
  return i >= 0 ? k.sym[i] : std::atol(s.c_str());
}

// ---- values ------------------------------------------------------------------------

template <class T>
using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <class T>
T fromBits(Bits<T> b) {
  T v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

template <class T>
T nanOf(bool quiet, std::uint64_t payload, bool negative) {
  using B = Bits<T>;
  constexpr int mant = std::numeric_limits<T>::digits - 1;
  const B expo = (sizeof(T) == 4 ? B(0xff) : B(0x7ff)) << mant;
  const B quietBit = B(1) << (mant - 1);
  B pay = B(payload) & (quietBit - 1);
  if (!quiet && pay == 0) pay = 1;
  B b = expo | (quiet ? quietBit : 0) | pay;
  if (negative) b |= B(1) << (sizeof(T) * 8 - 1);
  return fromBits<T>(b);
}

template <class T>
T special(Rng& g, std::uint64_t& payload) {
  using L = std::numeric_limits<T>;
  const bool neg = g.coin(0.5);
  const T s = neg ? T(-1) : T(1);
  switch (g.below(14)) {
    case 0: return nanOf<T>(true, ++payload * 7919, neg);
    case 1: return nanOf<T>(false, ++payload * 104729, neg);
    case 2: return L::infinity();
    case 3: return -L::infinity();
    case 4: return -T(0);
    case 5: return T(0);
    case 6: return s * L::denorm_min() * T(g.range(1, 1 << 20));
    case 7: return s * (L::min() - L::denorm_min());
    case 8: return s * L::denorm_min();
    case 9: return s * L::min();
    case 10: return s * L::max();
    case 11: return s * L::max() * T(g.uniform(0.5, 1));
    case 12: return s * L::min() * T(g.uniform(1, 2));
    default: return T(g.uniform());
  }
}

template <class T>
T scaled(double u, int e) {
  return std::ldexp(T(u), e);
}

// Thresholds the solvers test against, and values on either side.
template <class T>
T nearThreshold(Rng& g, long n) {
  using L = std::numeric_limits<T>;
  const T n3 = T(2) * T(n) * T(n) * T(n);
  const T base[] = {L::epsilon(), L::epsilon() / 2, L::epsilon() * 2, T(2) * L::min(), L::min(),
                    n3 * L::min(), n3 * L::min() * 2, T(1e-3)};
  T v = g.pick(std::vector<T>(std::begin(base), std::end(base)));
  switch (g.below(3)) {
    case 0: v = std::nextafter(v, T(0)); break;
    case 1: v = std::nextafter(v, T(1)); break;
    default: break;
  }
  return g.coin(0.2) ? -v : v;
}

// One object of R x C elements (row-major into `out`) of a value class, built
// on the family's base matrices.
template <class T>
void object(Rng& g, VClass cls, Base base, long R, long C, T* out) {
  using L = std::numeric_limits<T>;
  const long E = R * C;
  const bool sq = R == C && R > 1;
  const Base b = sq ? base : kGeneral;
  auto at = [&](long r, long c) -> T& { return out[r * C + c]; };
  // the base matrix with entries f() (a positive definite one dominated by its diagonal)
  auto fillWith = [&](Base kind, double bound, auto f) {
    if (kind == kGeneral) {
      for (long i = 0; i < E; ++i) out[i] = T(f());
      return;
    }
    for (long i = 0; i < R; ++i)
      for (long j = 0; j <= i; ++j) at(i, j) = at(j, i) = T(f());
    if (kind == kPositive)
      for (long i = 0; i < R; ++i) at(i, i) = T(bound * double(R) + std::fabs(double(at(i, i))));
  };
  auto uniform = [&] { return g.uniform(); };
  auto scaleAll = [&](int e) {
    for (long i = 0; i < E; ++i) out[i] = std::ldexp(out[i], e);
  };
  // arrays mix plain objects with the class's own
  const bool own = E == 1 || g.coin(0.6);
  const int maxE = L::max_exponent, minE = L::min_exponent;
  switch (cls) {
    case kUniform:
    case kSpecials:
      fillWith(b, 1, uniform);
      return;
    case kSpd:
      if (sq) fillWith(kPositive, 1, uniform);
      else for (long i = 0; i < E; ++i) out[i] = T(g.uniform(0.1, 1));
      return;
    case kSymIndef: {
      if (!sq) return fillWith(kGeneral, 1, uniform);
      fillWith(kSymmetric, 1, [&] { return 2 * g.uniform(); });
      const long k = g.below(R);
      at(k, k) = T(-double(R) - 1);
      return;
    }
    case kSingular: {
      fillWith(g.coin(0.5) && sq ? kPositive : b, 1, uniform);
      if (!own) return;
      const long a = g.below(R), r2 = (a + 1 + g.below(std::max(R - 1, 1l))) % R;
      const long c1 = g.below(C), c2 = (c1 + 1 + g.below(std::max(C - 1, 1l))) % C;
      switch (g.below(7)) {
        case 0: for (long j = 0; j < C; ++j) at(r2, j) = at(a, j); break;
        case 1: for (long i = 0; i < R; ++i) at(i, c2) = at(i, c1); break;
        case 2: for (long j = 0; j < C; ++j) at(a, j) = T(0); break;
        case 3: for (long i = 0; i < R; ++i) at(i, c1) = g.coin(0.5) ? T(0) : -T(0); break;
        case 4: {
          std::vector<T> x(static_cast<std::size_t>(R)), y(static_cast<std::size_t>(C));
          for (T& v : x) v = T(g.uniform());
          for (T& v : y) v = T(g.uniform());
          for (long i = 0; i < R; ++i)
            for (long j = 0; j < C; ++j) at(i, j) = x[std::size_t(i)] * y[std::size_t(j)];
          break;
        }
        case 5: at(0, 0) = T(0); break;
        default: for (long i = 0; i < E; ++i) out[i] = g.coin(0.5) ? T(0) : -T(0); break;
      }
      return;
    }
    case kNearSingular: {
      fillWith(g.coin(0.5) && sq ? kPositive : b, 1, uniform);
      if (!own) return;
      const long a = g.below(R), r2 = (a + 1 + g.below(std::max(R - 1, 1l))) % R;
      const long diag = std::min(a, std::min(R, C) - 1);
      switch (g.below(4)) {
        case 0:  // a row nearly another's
          for (long j = 0; j < C; ++j) at(r2, j) = at(a, j) * (T(1) + L::epsilon() * T(g.range(-4, 4)));
          break;
        case 1: {  // a tiny row
          const int e = int(g.pick(std::vector<int>{-20, -40, -60, -100}));
          for (long j = 0; j < C; ++j) at(a, j) = std::ldexp(at(a, j), e);
          break;
        }
        case 2:  // diagonal, one pivot at a threshold
          for (long i = 0; i < R; ++i)
            for (long j = 0; j < C; ++j) at(i, j) = i == j ? T(1 + g.uniform(0, 1)) : T(0);
          at(diag, diag) = nearThreshold<T>(g, std::max(R, C));
          break;
        default: at(diag, diag) = nearThreshold<T>(g, std::max(R, C)); break;
      }
      return;
    }
    case kExtremes: {
      fillWith(b, 1, uniform);
      const bool big = g.coin(0.5);
      scaleAll(big ? int(g.range(maxE - 30, maxE - 4)) : int(g.range(minE - L::digits, minE + 8)));
      if (b == kGeneral)
        for (long i = 0; i < E; ++i)
          if (g.coin(0.1)) {
            const T s = g.coin(0.5) ? T(1) : T(-1);
            out[i] = s * g.pick(std::vector<T>{L::max(), L::min(), L::denorm_min(), L::max() / 2});
          }
      return;
    }
    case kHalves:
      fillWith(b, 4, [&] { return double(g.range(-8, 8)) / 2; });
      return;
    case kHard: {
      if (!sq || !own) {
        fillWith(b, 1, uniform);
        scaleAll(maxE / 2 + 6);
        return;
      }
      for (long i = 0; i < E; ++i) out[i] = T(0);
      switch (g.below(7)) {
        case 6: {  // quasi-triangular: alike complex pairs, imaginary parts tiny beside the real parts
          const double lam = (sizeof(T) == 4 ? 1e6 : 1e12) * (g.coin(0.5) ? 1 : -1) * g.uniform(1, 1.5);
          const double delta = (sizeof(T) == 4 ? 1e-3 : 1e-6) * g.uniform(0.5, 2);
          for (long i = 0; i < R; ++i) {
            at(i, i) = T(lam);
            for (long j = i + 2; j < R; ++j) at(i, j) = T(g.uniform());
          }
          for (long i = 0; i + 1 < R; i += 2) at(i, i + 1) = T(delta), at(i + 1, i) = T(-delta);
          break;
        }
        case 0:  // cyclic permutation: eigenvalues on the unit circle
          for (long i = 0; i < R; ++i) at((i + 1) % R, i) = T(1);
          break;
        case 1: {  // Jordan block
          const T lam = T(g.uniform());
          for (long i = 0; i < R; ++i) at(i, i) = lam;
          for (long i = 0; i + 1 < R; ++i) at(i, i + 1) = T(1);
          break;
        }
        case 2:  // products overflow
          fillWith(b, 1, uniform);
          scaleAll(maxE / 2 + 6);
          break;
        case 3:  // a NaN or an infinity among ordinary entries
          fillWith(b, 1, uniform);
          out[g.below(E)] = g.coin(0.5) ? L::quiet_NaN() : L::infinity();
          break;
        case 4: {  // rotations: complex pairs, distinct or all alike (singular eigenvector blocks)
          const bool alike = g.coin(0.5);
          const double t0 = g.uniform(0, 3.14159);
          for (long i = 0; i + 1 < R; i += 2) {
            const double t = alike ? t0 : g.uniform(0, 3.14159);
            at(i, i) = at(i + 1, i + 1) = T(std::cos(t));
            at(i, i + 1) = T(std::sin(t));
            at(i + 1, i) = T(-std::sin(t));
          }
          if (R % 2) at(R - 1, R - 1) = T(g.uniform());
          break;
        }
        default:  // checkerboard of +-1: repeated eigenvalues
          for (long i = 0; i < R; ++i)
            for (long j = 0; j < R; ++j) at(i, j) = (i + j) % 2 ? T(-1) : T(1);
          break;
      }
      return;
    }
    case kSmall:
      fillWith(b, 1, uniform);
      scaleAll(-int(g.range(1, sizeof(T) == 4 ? 60 : 200)));
      return;
    case kNearIdentity: {
      for (long i = 0; i < R; ++i)
        for (long j = 0; j < C; ++j) at(i, j) = i == j ? T(1) : T(0);
      if (R == 1) {
        const long k = g.below(C);
        for (long j = 0; j < C; ++j) at(0, j) = j == k ? T(1) : T(0);
        return;
      }
      switch (g.below(5)) {
        case 0: break;
        case 1:
          for (long i = 0; i < E; ++i)
            if (out[i] == T(0)) out[i] = -T(0);
          break;
        case 2: {
          T& v = out[g.below(E)];
          v = std::nextafter(v, g.coin(0.5) ? T(2) : T(-2));
          break;
        }
        case 3: out[g.below(E)] = L::quiet_NaN(); break;
        default: scaleAll(1); break;
      }
      return;
    }
    default: fillWith(b, 1, uniform); return;
  }
}

template <class T>
double scalarOf(Rng& g, VClass cls, std::uint64_t& payload) {
  if (cls == kSpecials && g.coin(0.4)) return double(special<T>(g, payload));
  if (cls == kHalves) return double(T(g.range(-8, 8)) / T(2));
  if (cls == kExtremes && g.coin(0.5)) return double(scaled<T>(g.uniform(), g.coin(0.5) ? 60 : -60));
  if (g.coin(0.1)) return g.pick(std::vector<double>{0.0, -0.0, 1.0, -1.0, 0.5});
  return double(T(g.uniform(-2, 2)));
}

// ---- laying out one operand ---------------------------------------------------------

struct Layouter {
  Rng& g;
  Planner& plan;
  const Export& e;

  long long mod64(int align) { return align * g.below(64 / align); }
  long long pointerOffset(int es) {
    return g.coin(0.5) ? 0 : es * g.pick(std::vector<long>{1, 2, 3, 8, 16});
  }

  // n ranges of `stride` bytes in one buffer, in order or shuffled: at[k] their starts.
  void oneBuffer(std::vector<long long>& at, long long stride, int es, bool shuffled, int index,
                 const std::string& what) {
    const long n = long(at.size());
    const long long buf = plan.place(n * stride, mod64(es), index, what);
    const std::vector<long> perm = g.order(n, shuffled);
    for (long k = 0; k < n; ++k) at[std::size_t(k)] = buf + perm[std::size_t(k)] * stride;
  }
  // n ranges of `bytes` bytes, each placed on its own, in shuffled order.
  void ownRanges(std::vector<long long>& at, long long bytes, int es, int index, const std::string& what) {
    for (long k : g.order(long(at.size()), true))
      at[std::size_t(k)] = plan.place(bytes, mod64(es), index, what + " " + std::to_string(k));
  }

  // Strides of one object (S and L layouts) by arrangement a.
  void objectStrides(Op& o, const OpDecl& d, int a) {
    const int es = o.es;
    const bool hasE = d.strides.find('e') != std::string::npos;
    o.esd = es;
    o.rs = o.C * es;
    switch (a) {
      case 1:  // padded rows (vectors: element stride)
        if (d.matrix) o.rs = (o.C + g.range(1, 3)) * es;
        else if (hasE) o.esd = es * g.range(2, 3);
        break;
      case 2:  // element stride above the element size
        if (hasE) o.esd = es * g.range(2, 3);
        o.rs = o.C * o.esd + (g.coin(0.5) ? es * g.range(1, 2) : 0);
        break;
      case 3:  // column-major
        if (d.matrix && hasE && o.R > 1 && o.C > 1) o.esd = o.R * es, o.rs = es;
        break;
      case 4:  // anything
        if (hasE) o.esd = es * g.range(1, 3);
        o.rs = o.C * o.esd + es * g.range(0, 3);
        break;
      default: break;  // dense
    }
    if (!d.matrix) o.rs = 0;
  }
  // Bytes from an object's first element to the end of its last (strides are positive).
  long long objectBytes(const Op& o) const { return (o.R - 1) * o.rs + (o.C - 1) * o.esd + o.es; }

  // Lays out op `o` (rows, columns, objects set) with arrangement a.
  void layout(Op& o, const OpDecl& d, int a, int index, bool source) {
    o.kind = d.kind;
    const int es = o.es;
    const long E = o.R * o.C;
    switch (d.kind) {
      case Kind::Plain: {
        o.base = plan.place(o.K * E * es, mod64(es), index, d.label);
        o.arr = "";
        break;
      }
      case Kind::S: {
        const int arrangement = a % 5;
        objectStrides(o, d, arrangement);
        const long long obj = d.matrix ? std::max(o.R * o.rs, objectBytes(o)) : objectBytes(o);
        o.os = obj;
        const bool padObjects = d.array && (arrangement == 4 || a % 6 == 5 || g.coin(0.15));
        if (padObjects) o.os += es * g.range(1, 5);
        const long long bytes = (o.K - 1) * o.os + objectBytes(o);
        o.base = plan.place(bytes, mod64(es), index, d.label);
        // named by what the strides are
        std::string name;
        if (d.matrix && o.R > 1 && o.C > 1 && o.rs == es && o.esd == o.R * es) name = "col-major";
        else {
          if (d.matrix && o.R > 1 && o.rs > o.C * o.esd) name = "padded-rows";
          if (o.C > 1 && o.esd > es) name += std::string(name.empty() ? "" : "+") + "elem-stride";
          if (name.empty()) name = "dense";
        }
        o.arr = name + (padObjects && o.K > 1 ? "+padded-objects" : "");
        break;
      }
      case Kind::L: {
        const int arrangement = a % 5;
        objectStrides(o, d, arrangement == 4 ? 4 : a % 3 == 1 ? 1 : a % 7 == 2 ? 2 : 0);
        o.off = pointerOffset(es);
        const long long obj = objectBytes(o);
        std::vector<long long> at(static_cast<std::size_t>(o.K));
        const long long step = obj + (g.coin(0.3) ? es * g.range(1, 4) : 0);
        switch (arrangement) {
          case 0:
          case 1:  // one buffer, in order or shuffled
            oneBuffer(at, step, es, arrangement == 1, index, d.label + " objects");
            o.arr = arrangement ? "shuffled" : "in-order";
            break;
          case 2:  // scattered
            ownRanges(at, obj, es, index, d.label + " object");
            o.arr = "scattered";
            break;
          case 3:
            if (source) {  // a few objects, repeated
              const long distinct = std::min<long>(o.K, g.range(1, 3));
              const long long buf = plan.place(distinct * step, mod64(es), index, d.label + " objects");
              for (long m = 0; m < o.K; ++m) at[std::size_t(m)] = buf + g.below(distinct) * step;
              o.arr = "repeated";
              break;
            }
            [[fallthrough]];
          default: {  // in order with uneven gaps
            const long long bytes = o.K * (step + 4 * es);
            const long long buf = plan.place(bytes, mod64(es), index, d.label + " objects");
            long long p = buf;
            for (long m = 0; m < o.K; ++m) {
              at[std::size_t(m)] = p;
              p += step + es * g.range(0, 4);
            }
            o.arr = "uneven";
            break;
          }
        }
        placeTable(o, at, index, d);
        break;
      }
      case Kind::P: {
        o.off = pointerOffset(es);
        std::vector<long long> at(static_cast<std::size_t>(E));
        if (d.array) {
          const int arrangement = a % 5;
          switch (arrangement) {
            case 0:    // dense planes, in order
            case 2: {  // planes shuffled
              o.os = es * (g.coin(0.25) ? g.range(2, 3) : 1);
              oneBuffer(at, (o.K - 1) * o.os + es, es, arrangement == 2, index, d.label + " planes");
              o.arr = std::string(arrangement ? "shuffled-planes" : "planes") + (o.os > es ? "+padded" : "");
              break;
            }
            case 1:    // objects stored whole: entry k at base + k * elemSize
            case 3: {  // the same with padded objects
              o.os = E * es + (arrangement == 3 ? es * g.range(1, 4) : 0);
              const long long buf = plan.place((o.K - 1) * o.os + E * es, mod64(es), index, d.label + " objects");
              for (long k = 0; k < E; ++k) at[std::size_t(k)] = buf + k * es;
              o.arr = arrangement == 3 ? "whole-objects+padded" : "whole-objects";
              break;
            }
            default: {  // planes of their own, uneven steps
              o.os = es * g.range(1, 2);
              ownRanges(at, (o.K - 1) * o.os + es, es, index, d.label + " plane");
              o.arr = "uneven-planes";
              break;
            }
          }
        } else {
          pointersToElements(o, d, at, a, index);
        }
        placeTable(o, at, index, d);
        break;
      }
    }
  }

  // One pointer per element (a single _P operand) or per constant.
  void pointersToElements(Op& o, const OpDecl& d, std::vector<long long>& at, int a, int index) {
    const int es = o.es;
    const long n = long(at.size());
    switch (a % 4) {
      case 0:
      case 1:
        oneBuffer(at, es, es, a % 4 == 1, index, d.label + " elements");
        o.arr = a % 4 ? "shuffled" : "in-order";
        break;
      case 2:
        ownRanges(at, es, es, index, d.label + " element");
        o.arr = "scattered";
        break;
      default: {
        const long s = g.range(2, 3);
        const long long buf = plan.place(n * s * es, mod64(es), index, d.label + " elements");
        for (long k = 0; k < n; ++k) at[std::size_t(k)] = buf + k * s * es;
        o.arr = "strided";
        break;
      }
    }
  }

  void placeTable(Op& o, const std::vector<long long>& at, int index, const OpDecl& d) {
    o.ent.resize(at.size());
    for (std::size_t k = 0; k < at.size(); ++k) o.ent[k] = at[k] - o.off;
    o.table = plan.place(static_cast<long long>(at.size()) * 8, mod64(8), index, d.label + " pointers");
    if (o.off) o.arr += "+offset" + std::to_string(o.off);
  }
};

// The other view of an operand laid out with one unit more (an object, or for a
// single operand a row or element): shifted by that unit.
Op shifted(const Op& super, const OpDecl& d) {
  Op v = super;
  const bool byObject = d.array;
  const bool byRow = !byObject && super.R > 1;
  if (byObject) {
    --v.K;
    switch (v.kind) {
      case Kind::S: v.base += v.os; break;
      case Kind::Plain: v.base += v.R * v.C * v.es; break;
      case Kind::L: v.ent.erase(v.ent.begin()), v.table += 8; break;
      case Kind::P: v.off += v.os; break;
    }
  } else {
    const long drop = byRow ? v.C : 1;
    if (byRow) --v.R;
    else --v.C;
    switch (v.kind) {
      case Kind::S: v.base += byRow ? v.rs : v.esd; break;
      case Kind::Plain: v.base += drop * v.es; break;
      case Kind::P: v.ent.erase(v.ent.begin(), v.ent.begin() + drop), v.table += 8 * drop; break;
      case Kind::L: break;  // never single
    }
  }
  return v;
}
Op unshifted(const Op& super, const OpDecl& d) {
  Op v = super;
  if (d.array) --v.K;
  else if (super.R > 1) --v.R;
  else --v.C;
  return v;
}

// ---- building a case ---------------------------------------------------------------

// Scratch bytes of the eigen families, as the old build reports them.
VlkStatusCode (*g_bufSize[2][2])(int, int*) = {};  // [vectors][double]

long scratchBytes(char which, int es, long n) {
  auto f = g_bufSize[which == 'F'][es == 8];
  int bytes = 0;
  if (!f || f(int(std::max(1l, n)), &bytes) != vlkStatusOk || bytes <= 0) return 64;
  return bytes;
}

double costOf(const Export& e, const Case& k) {
  long d = 1;
  for (int s = 0; s < C; ++s) d = std::max(d, k.sym[s]);
  const double dd = double(d);
  const bool vectors = std::string(e.fam->sizes) == "l";
  switch (e.fam->cost) {
    case 0: return vectors ? dd : dd * dd;
    case 1: return dd * dd * dd;
    case 2: return 20 * dd * dd * dd;
    default: return 60 * dd * dd * dd;
  }
}

void chooseSizes(const Export& e, const Options& o, Case& k, Rng& g) {
  const std::vector<long>& dims = o.dims;
  const long nd = long(dims.size());
  const long d0 = dims[std::size_t(k.index % nd)];
  auto any = [&] { return g.coin(0.6) ? g.range(1, 8) : g.pick(dims); };
  for (long& v : k.sym) v = 1;
  const std::string rule = e.fam->sizes;
  long M = d0, K = d0, P = d0;
  if (!g.coin(0.45)) {
    M = any(), K = any(), P = any();
    switch (g.below(3)) {
      case 0: M = d0; break;
      case 1: K = d0; break;
      default: P = d0; break;
    }
  }
  if (rule == "n") {
    k.sym[N] = d0;
  } else if (rule == "wh") {
    k.sym[W1] = d0, k.sym[H1] = g.coin(0.45) ? d0 : any();
  } else if (rule == "qr") {
    const long other = g.coin(0.4) ? d0 : any();
    k.sym[W1] = std::min(d0, other), k.sym[H1] = std::max(d0, other);
  } else if (rule == "l") {
    k.sym[L1] = k.sym[L2] = k.sym[L3] = d0;
  } else if (rule == "mm") {
    k.sym[H1] = M, k.sym[W1] = K, k.sym[H2] = K, k.sym[W2] = P;
  } else if (rule == "mt") {
    k.sym[H1] = M, k.sym[W1] = K, k.sym[H2] = P, k.sym[W2] = K;
  } else if (rule == "tm") {
    k.sym[H1] = K, k.sym[W1] = M, k.sym[H2] = K, k.sym[W2] = P;
  } else if (rule == "tt") {
    k.sym[H1] = K, k.sym[W1] = M, k.sym[H2] = P, k.sym[W2] = K;
  } else if (rule == "mv") {
    k.sym[H1] = M, k.sym[W1] = K, k.sym[L1] = K;
  } else if (rule == "tv") {
    k.sym[H1] = K, k.sym[W1] = M, k.sym[L1] = K;
  } else if (rule == "gx") {
    k.sym[H1] = M, k.sym[W1] = K, k.sym[L1] = K, k.sym[L2] = M;
  } else if (rule != "-") {
    fatal(e.name + ": unknown size rule " + rule);
  }

  // The count: every value of the list in turn, the order moving on with each round.
  const double cost = std::max(1.0, costOf(e, k));
  long E = 1;
  for (const OpDecl& d : e.ops) E = std::max(E, evalSym(k, d.rows) * evalSym(k, d.cols));
  const double work = o.quick ? 2e6 : 4e6, elems = o.quick ? 1.5e5 : 2.6e5;
  const long big = std::clamp(long(std::min(work / cost, elems / double(E))), 32l, 3001l);
  const std::vector<long> counts = {0, 1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 31, 64, big, std::max(32l, big / 3 + 1)};
  long c = counts[std::size_t((k.index + (k.index / nd) * 5) % long(counts.size()))];
  const double cap = o.quick ? 3e7 : 6e7;  // costly objects at costly sizes: fewer of them
  if (c > 1 && double(c) * cost > cap) c = std::max(1l, long(cap / cost));
  k.sym[C] = e.hasCount ? c : 1;
}

// Bad arguments the family checks, one or two of them.
void chooseBad(const Export& e, Case& k, Rng& g) {
  const char* allowed = e.fam->bad;
  auto may = [&](char c) { return !allowed || std::strchr(allowed, c); };
  std::vector<Mutation> all;
  const std::string rule = e.fam->sizes;
  for (std::size_t p = 0; p < e.params.size(); ++p) {
    const ParamInfo& info = e.params[p];
    const int es = e.es;
    if (e.opOfParam[p] >= 0) {
      const int ordinal = e.ops[std::size_t(e.opOfParam[p])].ordinal;
      const bool digit = allowed && std::strchr(allowed, char('0' + ordinal));
      if (may('n') || digit) all.push_back({int(p), 0, e.ops[std::size_t(e.opOfParam[p])].label + " null"});
      continue;
    }
    if (info.kind != PK::Int) continue;
    const IntDecl& d = e.ints[p];
    const std::string name = d.op >= 0 ? e.ops[std::size_t(d.op)].label + std::string(1, d.role)
                                       : std::string(kSymNames[d.sym]);
    auto add = [&](long long v) { all.push_back({int(p), v, name + "=" + std::to_string(v)}); };
    if (d.sym == C && may('c')) {
      for (long long v : {0ll, -1ll, (long long)INT_MIN}) add(v);
    } else if (d.sym >= 0 && d.sym != C && may('z')) {
      for (long long v : {0ll, -1ll, -5ll, (long long)INT_MIN}) add(v);
      // sizes valid alone that do not fit together: one less than its partner
      const bool paired = rule == "mm" || rule == "mt" || rule == "tm" || rule == "tt" || rule == "mv" ||
                          rule == "tv" || rule == "gx" || (rule == "l" && d.sym != L1);
      if (paired && k.sym[d.sym] > 1) add(k.sym[d.sym] - 1);
      if (rule == "qr" && d.sym == H1 && k.sym[W1] > 1) add(k.sym[W1] - 1);
    } else if (d.op >= 0 && d.role != 'f' && may('s')) {
      for (long long v : {0ll, (long long)-es, (long long)es / 2, (long long)es + es / 2, (long long)INT_MIN}) add(v);
    } else if (d.op >= 0 && d.role == 'f' && may('f')) {
      for (long long v : {(long long)-es, 1ll, (long long)es / 2, (long long)INT_MIN}) add(v);
    }
  }
  if (all.empty()) return;
  k.bad.push_back(g.pick(all));
  if (g.coin(0.25)) {
    const Mutation m = g.pick(all);
    if (m.param != k.bad[0].param) k.bad.push_back(m);
  }
}

bool sameShape(const Op& a, const Op& b, const OpDecl& da, const OpDecl& db) {
  return da.info.kind == db.info.kind && da.info.es == db.info.es && da.kind == db.kind && da.array == db.array &&
         da.strides == db.strides && a.R == b.R && a.C == b.C && a.K == b.K && !da.scratch && !db.scratch &&
         da.info.kind != PK::Ints;
}

void build(const Export& e, const Options& opt, long index, int threads, Case& k) {
  Rng g(mix(opt.seed ^ mix(hashOf(e.name) ^ mix(std::uint64_t(index)))));
  k = Case{};
  k.index = index;
  k.threads = threads;
  k.seed = g.bits();
  chooseSizes(e, opt, k, g);

  static const int weights[kClasses] = {18, 14, 7, 9, 9, 16, 7, 7, 5, 4, 4};
  long w = g.below(100), c = 0;
  while (c < kClasses - 1 && w >= weights[c]) w -= weights[c++];
  k.cls = VClass(c);
  k.mode = g.coin(0.5) ? 0 : int(g.range(1, long(std::size(kModes)) - 1));

  // operand sizes
  const std::size_t nops = e.ops.size();
  k.ops.assign(nops, Op{});
  std::vector<int> sources;
  for (std::size_t i = 0; i < nops; ++i) {
    const OpDecl& d = e.ops[i];
    Op& o = k.ops[i];
    o.decl = int(i);
    o.es = d.info.es;
    if (d.use == Use::Src) sources.push_back(int(i));
    if (d.scratch) {
      const long n = std::max(1l, k.sym[N]);
      long elems = 1;
      switch (d.scratch) {
        case 'b': elems = std::max(1l, evalSym(k, d.rows) * evalSym(k, d.cols)); break;
        case 'D': elems = n * n + (n * 4 + o.es - 1) / o.es; break;
        case 'S': elems = std::max(4l, n * n); break;
        default: elems = (scratchBytes(d.scratch, o.es, n) + o.es - 1) / o.es; break;
      }
      o.R = 1, o.C = elems, o.K = 1;
      continue;
    }
    o.R = std::max(1l, evalSym(k, d.rows));
    o.C = std::max(1l, evalSym(k, d.cols));
    o.K = d.array ? std::max(1l, k.sym[C]) : 1;
  }
  if (k.cls == kSpecials && !sources.empty()) k.specialsIn = g.coin(0.4) ? -1 : g.pick(sources);

  // aliasing: a destination on a source's memory, or two sources on one
  int aliasDst = -1, aliasSrc = -1;
  bool shift = false, dstFirst = false;
  {
    std::vector<std::pair<int, int>> pairs, srcPairs;
    for (std::size_t i = 0; i < nops; ++i)
      for (std::size_t j = 0; j < nops; ++j) {
        if (i == j || !sameShape(k.ops[i], k.ops[j], e.ops[i], e.ops[j])) continue;
        if (e.ops[i].use == Use::Dst && e.ops[j].use == Use::Src) pairs.push_back({int(i), int(j)});
        if (e.ops[i].use == Use::Src && e.ops[j].use == Use::Src && j < i) srcPairs.push_back({int(i), int(j)});
      }
    const long r = g.below(100);
    if (r < 22 && !pairs.empty()) {
      std::tie(aliasDst, aliasSrc) = g.pick(pairs);
      k.alias = "in-place " + e.ops[std::size_t(aliasDst)].label + "=" + e.ops[std::size_t(aliasSrc)].label;
    } else if (r < 36 && !pairs.empty()) {
      std::tie(aliasDst, aliasSrc) = g.pick(pairs);
      shift = true;
      dstFirst = g.coin(0.5);
      const OpDecl& d = e.ops[std::size_t(aliasSrc)];
      const char* unit = d.array ? "object" : k.ops[std::size_t(aliasSrc)].R > 1 ? "row" : "element";
      k.alias = e.ops[std::size_t(aliasDst)].label + " one " + unit + (dstFirst ? " before " : " after ") +
                e.ops[std::size_t(aliasSrc)].label;
      if (threads > 1 && e.arrayCall) {
        // a team splits the objects: chunks that overlap would race
        aliasDst = aliasSrc = -1;
        shift = false;
        k.alias = "separate";
      }
    } else if (r < 42 && !srcPairs.empty()) {
      std::tie(aliasDst, aliasSrc) = g.pick(srcPairs);
      k.alias = e.ops[std::size_t(aliasDst)].label + " shares " + e.ops[std::size_t(aliasSrc)].label;
    }
  }

  // layout: the first two operands walk through the pairs of arrangements
  Planner plan(g);
  Layouter lay{g, plan, e};
  std::vector<int> memOf(nops, -1);
  for (std::size_t i = 0; i < nops; ++i) {
    if (int(i) == aliasDst) continue;
    const OpDecl& d = e.ops[i];
    const int a = i == 0 ? int(index % 30) : i == 1 ? int((index / 5) % 30) : int(g.below(30));
    Op o = k.ops[i];
    const bool super = shift && int(i) == aliasSrc;
    if (super) {
      if (d.array) ++o.K;
      else if (o.R > 1) ++o.R;
      else ++o.C;
    }
    const int m = int(k.mem.size());
    lay.layout(o, d, a, m, d.use == Use::Src && !(aliasSrc == int(i) && e.ops[std::size_t(aliasDst)].use == Use::Dst));
    k.mem.push_back(o);
    memOf[i] = m;
    if (super) {
      k.ops[i] = dstFirst ? shifted(o, d) : unshifted(o, d);
      k.ops[std::size_t(aliasDst)] = dstFirst ? unshifted(o, d) : shifted(o, d);
    } else {
      k.ops[i] = o;
    }
  }
  if (aliasDst >= 0 && !shift) {
    k.ops[std::size_t(aliasDst)] = k.ops[std::size_t(aliasSrc)];
    k.ops[std::size_t(aliasDst)].decl = aliasDst;
  }
  for (std::size_t i = 0; i < nops; ++i) k.ops[i].decl = int(i);
  k.chunks = plan.chunks;
  k.bytes = plan.end();

  // scalars
  std::uint64_t payload = 0;
  for (const ParamInfo& p : e.params)
    if (p.kind == PK::Scalar)
      k.scalars.push_back(p.es == 4 ? scalarOf<float>(g, k.cls, payload) : scalarOf<double>(g, k.cls, payload));

  if (g.coin(0.09)) chooseBad(e, k, g);
}

// ---- the arena's bytes, the arguments ------------------------------------------------

template <class T>
void fillValues(const Export& e, const Case& k, char* arena) {
  Rng g(k.seed);
  std::uint64_t payload = 0;
  std::vector<T> obj;
  for (const Op& o : k.mem) {
    const OpDecl& d = e.ops[std::size_t(o.decl)];
    if (d.use == Use::IntSrc) {  // pivots: a permutation per object
      for (long m = 0; m < o.K; ++m) {
        const std::vector<long> perm = g.order(o.C, g.coin(0.7));
        for (long c = 0; c < o.C; ++c) {
          const int v = int(perm[std::size_t(c)]);
          std::memcpy(arena + o.at(m, 0, c), &v, 4);
        }
      }
      continue;
    }
    if (d.use != Use::Src) continue;
    obj.resize(std::size_t(o.R * o.C));
    const bool sprinkle = k.cls == kSpecials && (k.specialsIn < 0 || k.specialsIn == o.decl);
    const double rate = g.pick(std::vector<double>{0.02, 0.12, 0.35});
    for (long m = 0; m < o.K; ++m) {
      object<T>(g, k.cls, e.fam->base, o.R, o.C, obj.data());
      if (sprinkle && (o.K == 1 || g.coin(0.5)))
        for (long i = 0; i < o.R * o.C; ++i) {
          // positive definite families: mostly off the diagonal, so that the factor goes on
          const bool diagonal = o.R == o.C && i / o.C == i % o.C;
          if (g.coin(rate) && !(diagonal && e.fam->base == kPositive && g.coin(0.8)))
            obj[std::size_t(i)] = special<T>(g, payload);
        }
      for (long r = 0; r < o.R; ++r)
        for (long c = 0; c < o.C; ++c) std::memcpy(arena + o.at(m, r, c), &obj[std::size_t(r * o.C + c)], sizeof(T));
    }
  }
}

void fillArena(const Export& e, const Case& k, char* arena) {
  std::uint64_t x = mix(k.seed ^ 0x5bd1e995);
  for (long long i = 0; i + 8 <= k.bytes; i += 8) {
    x = mix(x);
    std::memcpy(arena + i, &x, 8);
  }
  for (const std::vector<Op>* list : {&k.mem, &k.ops})
    for (const Op& o : *list)
      if (o.kind == Kind::L || o.kind == Kind::P)
        for (std::size_t j = 0; j < o.ent.size(); ++j) {
          char* p = arena + o.ent[j];
          std::memcpy(arena + o.table + 8 * long(j), &p, 8);
        }
  if (e.es == 8) fillValues<double>(e, k, arena);
  else fillValues<float>(e, k, arena);
}

std::vector<Arg> argsOf(const Export& e, const Case& k, char* arena) {
  std::vector<Arg> a(e.params.size());
  std::size_t scalar = 0;
  for (std::size_t p = 0; p < e.params.size(); ++p) {
    const ParamInfo& info = e.params[p];
    if (e.opOfParam[p] >= 0) {
      const Op& o = k.ops[std::size_t(e.opOfParam[p])];
      a[p].p = arena + (o.kind == Kind::L || o.kind == Kind::P ? o.table : o.base);
    } else if (info.kind == PK::Int) {
      const IntDecl& d = e.ints[p];
      if (d.sym >= 0) {
        a[p].i = k.sym[d.sym];
      } else {
        const Op& o = k.ops[std::size_t(d.op)];
        a[p].i = d.role == 'o' ? o.os : d.role == 'r' ? o.rs : d.role == 'e' ? o.esd : o.off;
      }
    } else if (info.kind == PK::Scalar) {
      a[p].s = k.scalars[scalar++];
    }
  }
  for (const Mutation& m : k.bad) {
    if (e.opOfParam[std::size_t(m.param)] >= 0) a[std::size_t(m.param)].p = nullptr;
    else a[std::size_t(m.param)].i = m.value;
  }
  return a;
}

// One operand of a case, for a report.
std::string describeOp(const Export& e, const Case& k, int i) {
  const OpDecl& d = e.ops[std::size_t(i)];
  const Op& o = k.ops[std::size_t(i)];
  const char* kind = d.kind == Kind::S ? "S" : d.kind == Kind::Plain ? "dense" : d.kind == Kind::L ? "L" : "P";
  std::string s = d.label + ": " + kind + " ";
  s += d.matrix ? std::to_string(o.R) + "x" + std::to_string(o.C) : std::to_string(o.C);
  if (d.array) s += " x" + std::to_string(o.K);
  if (!o.arr.empty()) s += " " + o.arr;
  std::string strides;
  auto add = [&](const char* name, long long v) { strides += (strides.empty() ? "" : " ") + std::string(name) + " " + std::to_string(v); };
  if (d.pO >= 0) add("obj", o.os);
  if (d.pR >= 0) add("row", o.rs);
  if (d.pE >= 0) add("elem", o.esd);
  if (d.kind == Kind::S || d.kind == Kind::Plain) add("at%64", o.base % 64);
  else add("pointers at%64", o.table % 64);
  return s + " (" + strides + ")";
}

std::string describe(const Export& e, const Case& k) {
  std::string s = "case " + std::to_string(k.index) + ":";
  for (int i = 0; i < kSyms; ++i) {
    bool used = false;
    for (const IntDecl& d : e.ints) used = used || d.sym == i;
    if (used) s += " " + std::string(kSymNames[i]) + "=" + std::to_string(k.sym[i]);
  }
  s += "\n      values " + std::string(kClassNames[k.cls]);
  if (k.cls == kSpecials)
    s += k.specialsIn < 0 ? " in every source" : " in " + e.ops[std::size_t(k.specialsIn)].label;
  if (!k.scalars.empty()) {
    s += ", scalars";
    for (double v : k.scalars) {
      char b[40];
      std::snprintf(b, sizeof b, " %.9g", v);
      s += b;
    }
  }
  s += "; aliasing " + k.alias + "; FP " + kModes[k.mode].name + "; threads " + std::to_string(k.threads);
  if (!k.bad.empty()) {
    s += "; bad";
    for (const Mutation& m : k.bad) s += " " + m.text;
  }
  for (std::size_t i = 0; i < k.ops.size(); ++i) s += "\n      " + describeOp(e, k, int(i));
  return s;
}

// ---- running a case on both builds ---------------------------------------------------

struct Workspace {
  Arena arena;
  std::vector<char> init, after;
};

thread_local char t_current[320];

extern "C" void onCrash(int sig) {
  const char* what = sig == SIGSEGV ? "segmentation fault" : sig == SIGBUS ? "bus error" : "fatal signal";
  char line[400];
  const int n = std::snprintf(line, sizeof line, "\nbitcompare: %s in %s\n", what, t_current[0] ? t_current : "setup");
  if (n > 0) (void)!write(2, line, std::size_t(n));
  signal(sig, SIG_DFL);
  raise(sig);
}

struct Call {
  VlkStatusCode st;
  unsigned csr;  // control bits after the call
};

Call invoke(const Export& e, void* fn, const std::vector<Arg>& a, unsigned mode) {
  _mm_setcsr(mode);
  const VlkStatusCode st = e.call(fn, a.data());
  const unsigned after = _mm_getcsr() & 0xFFC0u;
  _mm_setcsr(kDefaultCsr);
  return {st, after};
}

struct Outcome {
  bool differ = false;
  bool merged = false;  // statuses differed but overlap over reruns (a parallel merge)
  Call old{}, neu{};
  long long first = -1;  // first differing byte
  std::string detail;
};

std::string hexOf(const char* p, int n) {
  std::string s = "0x";
  char b[4];
  for (int i = n - 1; i >= 0; --i) std::snprintf(b, sizeof b, "%02x", unsigned((unsigned char)p[i])), s += b;
  return s;
}

template <class T>
std::string valueOf(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  char b[48];
  std::snprintf(b, sizeof b, "%.*g", sizeof(T) == 4 ? 9 : 17, double(v));
  return b;
}

// Where byte `at` lies: operand, element, both patterns.
std::string locate(const Export& e, const Case& k, long long at, const char* old, const char* neu) {
  const Chunk* in = nullptr;
  const Chunk* before = nullptr;
  for (const Chunk& c : k.chunks) {
    if (at >= c.start && at < c.start + c.bytes) in = &c;
    if (c.start + c.bytes <= at && (!before || c.start > before->start)) before = &c;
  }
  char b[160];
  if (!in) {
    if (before)
      std::snprintf(b, sizeof b, "byte %lld of the arena, in a gap, %lld bytes after the end of %s: old 0x%02x new 0x%02x",
                    at, at - (before->start + before->bytes), before->what.c_str(), unsigned((unsigned char)old[at]),
                    unsigned((unsigned char)neu[at]));
    else
      std::snprintf(b, sizeof b, "byte %lld of the arena, before every operand: old 0x%02x new 0x%02x", at,
                    unsigned((unsigned char)old[at]), unsigned((unsigned char)neu[at]));
    return b;
  }
  const Op& o = k.mem[std::size_t(in->op)];
  const OpDecl& d = e.ops[std::size_t(o.decl)];
  std::string where = in->what;
  for (std::size_t i = 0; i < k.ops.size(); ++i)
    if (int(i) != o.decl && k.alias.find(e.ops[i].label) != std::string::npos &&
        k.alias.find(d.label) != std::string::npos)
      where += " (" + e.ops[i].label + " lies on it too)";
  if (in->what.find("pointers") != std::string::npos) {
    std::snprintf(b, sizeof b, ", entry %lld", (at - in->start) / 8);
    return where + b + ": old " + hexOf(old + (at & ~7ll), 8) + " new " + hexOf(neu + (at & ~7ll), 8);
  }
  const int es = o.es;
  for (long m = 0; m < o.K; ++m)
    for (long r = 0; r < o.R; ++r)
      for (long c = 0; c < o.C; ++c) {
        const long long p = o.at(m, r, c);
        if (at < p || at >= p + es) continue;
        std::string s = where;
        if (d.array) s += ", object " + std::to_string(m);
        if (d.matrix) s += ", row " + std::to_string(r) + " col " + std::to_string(c);
        else s += ", element " + std::to_string(c);
        s += ": old " + hexOf(old + p, es) + " new " + hexOf(neu + p, es);
        if (d.info.kind != PK::Ints)
          s += es == 8 ? " (" + valueOf<double>(old + p) + " / " + valueOf<double>(neu + p) + ")"
                       : " (" + valueOf<float>(old + p) + " / " + valueOf<float>(neu + p) + ")";
        else
          s += " (ints)";
        return s;
      }
  std::snprintf(b, sizeof b, ", byte %lld between its elements: old 0x%02x new 0x%02x", at - in->start,
                unsigned((unsigned char)old[at]), unsigned((unsigned char)neu[at]));
  return where + b;
}

// Differing bytes per chunk (and in gaps) for a detailed report.
std::string tally(const Case& k, const char* old, const char* neu) {
  std::map<std::string, long long> by;
  long long gaps = 0;
  std::vector<char> inChunk(static_cast<std::size_t>(k.bytes), 0);
  for (const Chunk& c : k.chunks) {
    long long n = 0;
    for (long long i = c.start; i < c.start + c.bytes; ++i) {
      inChunk[std::size_t(i)] = 1;
      n += old[i] != neu[i];
    }
    if (n) by[c.what] += n;
  }
  for (long long i = 0; i < k.bytes; ++i) gaps += !inChunk[std::size_t(i)] && old[i] != neu[i];
  std::string s;
  for (const auto& [what, n] : by) s += (s.empty() ? "" : ", ") + what + " " + std::to_string(n);
  if (gaps) s += (s.empty() ? "" : ", ") + std::string("gaps ") + std::to_string(gaps);
  return "bytes differing: " + s;
}

Outcome runCase(const Export& e, const Case& k, Workspace& w, bool detailed) {
  w.arena.reserve(std::size_t(k.bytes));
  char* arena = w.arena.data();
  fillArena(e, k, arena);
  const std::vector<Arg> args = argsOf(e, k, arena);
  w.init.assign(arena, arena + k.bytes);
  std::snprintf(t_current, sizeof t_current, "%s case %ld (threads %d), old build", e.name.c_str(), k.index, k.threads);
  Outcome r;
  const unsigned mode = kModes[k.mode].csr;
  r.old = invoke(e, e.fnOld, args, mode);
  w.after.assign(arena, arena + k.bytes);
  std::memcpy(arena, w.init.data(), std::size_t(k.bytes));
  std::snprintf(t_current, sizeof t_current, "%s case %ld (threads %d), new build", e.name.c_str(), k.index, k.threads);
  r.neu = invoke(e, e.fnNew, args, mode);
  t_current[0] = 0;
  const bool memSame = std::memcmp(w.after.data(), arena, std::size_t(k.bytes)) == 0;
  if (r.old.st != r.neu.st && memSame && k.threads > 1 && r.old.st != vlkStatusOk && r.neu.st != vlkStatusOk) {
    // a parallel run reports the first failure to reach the merge: compare the sets seen
    std::set<int> a{r.old.st}, b{r.neu.st};
    for (int i = 0; i < 4; ++i) {
      std::memcpy(arena, w.init.data(), std::size_t(k.bytes));
      a.insert(invoke(e, e.fnOld, args, mode).st);
      std::memcpy(arena, w.init.data(), std::size_t(k.bytes));
      b.insert(invoke(e, e.fnNew, args, mode).st);
    }
    for (int s : a) r.merged = r.merged || b.count(s);
  }
  // a call that rejects its arguments has had no effect
  auto argumentError = [](VlkStatusCode st) {
    return st == vlkStatusNullPointer || st == vlkStatusBadSize || st == vlkStatusBadCount ||
           st == vlkStatusSizeMismatch || st == vlkStatusBadStride || st == vlkStatusBadPtrOffset;
  };
  const char* init = w.init.data();
  const bool touchedOld = argumentError(r.old.st) && std::memcmp(w.after.data(), init, std::size_t(k.bytes)) != 0;
  const bool touchedNew = argumentError(r.neu.st) && std::memcmp(arena, init, std::size_t(k.bytes)) != 0;
  r.differ = (!r.merged && r.old.st != r.neu.st) || r.old.csr != r.neu.csr || !memSame || touchedOld || touchedNew;
  if (!r.differ) return r;
  const char* old = w.after.data();
  for (int which = 0; which < 2; ++which) {
    const char* now = which ? arena : old;
    if (!(which ? touchedNew : touchedOld)) continue;
    long long i = 0;
    while (i < k.bytes && now[i] == init[i]) ++i;
    r.detail += std::string("\n      the ") + (which ? "new" : "old") +
                " build rejected its arguments but changed memory: " + locate(e, k, i, init, now) +
                " (before / after)";
  }
  for (long long i = 0; i < k.bytes; ++i)
    if (old[i] != arena[i]) {
      r.first = i;
      break;
    }
  char b[160];
  std::snprintf(b, sizeof b, "status old %d new %d", r.old.st, r.neu.st);
  r.detail = b + r.detail;
  if (r.old.csr != r.neu.csr) {
    std::snprintf(b, sizeof b, "; MXCSR after the call old 0x%04x new 0x%04x", r.old.csr, r.neu.csr);
    r.detail += b;
  }
  if (r.first >= 0) {
    r.detail += "\n      first difference: " + locate(e, k, r.first, old, arena);
    if (detailed) {
      r.detail += "\n      " + tally(k, old, arena);
      int listed = 0;
      for (long long i = r.first; i < k.bytes && listed < 12; ++i)
        if (old[i] != arena[i]) {
          r.detail += "\n        " + locate(e, k, i, old, arena);
          ++listed;
          i = (i / e.es + 1) * e.es - 1;  // on to the next element
        }
    }
  } else {
    r.detail += "; every byte the same";
  }
  return r;
}

// ---- the driver -------------------------------------------------------------------------

struct Report {
  long runs = 0, differing = 0, merged = 0;
  std::map<int, long> statuses;  // of the old build
  std::vector<std::pair<std::pair<long, int>, std::string>> shown;  // (case, threads) -> text
  std::mutex lock;
};

bool selected(const std::string& name, const std::vector<std::string>& words) {
  if (words.empty()) return true;
  for (const std::string& w : words) {
    if (w[0] == '=' ? name == w.substr(1) : name.find(w) != std::string::npos) return true;
  }
  return false;
}

// A case also runs with teams where a split can happen.
bool teamCase(const Export& e, const Case& k) {
  return e.arrayCall && e.hasCount && (k.sym[C] >= 13 || k.index % 8 == 0);
}

void record(const Export& e, const Options& o, const Case& k, const Outcome& r, Report& rep) {
  std::lock_guard<std::mutex> hold(rep.lock);
  ++rep.runs;
  rep.merged += r.merged;
  ++rep.statuses[r.old.st];
  if (o.verbose)
    std::printf("  %s\n    %s\n      %s: status %d / %d\n", e.name.c_str(), describe(e, k).c_str(),
                r.differ ? "DIFFERS" : "same", r.old.st, r.neu.st);
  if (!r.differ) return;
  ++rep.differing;
  std::string text = "    " + describe(e, k) + "\n      " + r.detail + "\n      run alone: bitcompare " + o.oldDir +
                     " " + o.newDir + " =" + e.name + " --seed=" + std::to_string(o.seed) +
                     " --case=" + std::to_string(k.index) + " --threads=" + std::to_string(k.threads) +
                     (o.quick ? " --quick" : "");
  rep.shown.push_back({{k.index, k.threads}, text});
  std::sort(rep.shown.begin(), rep.shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (rep.shown.size() > std::size_t(std::max(o.show, 1))) rep.shown.resize(std::size_t(std::max(o.show, 1)));
}

void* openBuild(const std::string& dir, const char* which, std::string* note, const std::string& other) {
  std::string path = dir + "/libvlkm.so.7";
  struct stat a {}, b {};
  if (stat(path.c_str(), &a) != 0) fatal("no " + path);
  if (!other.empty() && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
    // the same file again: a private copy, so that the two builds are two loaded objects
    char tmpl[] = "/tmp/bitcompare.XXXXXX";
    if (!mkdtemp(tmpl)) fatal("mkdtemp failed");
    const std::string copy = std::string(tmpl) + "/libvlkm.so.7";
    FILE* in = std::fopen(path.c_str(), "rb");
    FILE* out = std::fopen(copy.c_str(), "wb");
    if (!in || !out) fatal("cannot copy " + path);
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, out);
    std::fclose(in);
    std::fclose(out);
    void* h = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    unlink(copy.c_str());
    rmdir(tmpl);
    if (!h) fatal(std::string("dlopen: ") + dlerror());
    *note = std::string(" (the same file as the old build, loaded again from a private copy)");
    return h;
  }
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) fatal(std::string("dlopen ") + which + ": " + dlerror());
  return h;
}

std::vector<int> numbers(const char* s) {
  std::vector<int> v;
  while (*s) {
    char* end = nullptr;
    const long x = std::strtol(s, &end, 10);
    if (end == s) fatal(std::string("not a number list: ") + s);
    v.push_back(int(x));
    s = *end == ',' ? end + 1 : end;
  }
  return v;
}

int run(int argc, char** argv) {
  Options o;
  std::vector<std::string> pos;
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  o.threads = {1, cores};
  o.jobs = cores;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto val = [&](const char* key) -> const char* {
      const std::size_t n = std::strlen(key);
      return a.compare(0, n, key) == 0 ? argv[i] + n : nullptr;
    };
    if (const char* v = val("--threads=")) o.threads = numbers(v);
    else if (const char* v = val("--seed=")) o.seed = std::strtoull(v, nullptr, 10);
    else if (const char* v = val("--cases=")) o.cases = std::atol(v);
    else if (const char* v = val("--case=")) o.onlyCase = std::atol(v);
    else if (const char* v = val("--jobs=")) o.jobs = std::max(1, std::atoi(v));
    else if (const char* v = val("--show=")) o.show = std::max(0, std::atoi(v));
    else if (a == "--quick") o.quick = true;
    else if (a == "--list") o.list = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a.compare(0, 2, "--") == 0) fatal("unknown option " + a);
    else pos.push_back(a);
  }
  if (pos.size() < 2 && !o.list) {
    std::fprintf(stderr,
                 "usage: bitcompare OLD_DIR NEW_DIR [words] [--threads=1,N] [--seed=S] [--quick] [--cases=K]\n"
                 "                  [--case=I] [--jobs=J] [--show=K] [--list]\n");
    return 2;
  }
  if (pos.size() >= 2) o.oldDir = pos[0], o.newDir = pos[1];
  o.words.assign(pos.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(pos.size())), pos.end());
  if (o.cases < 0) o.cases = o.quick ? 40 : 400;
  for (long d = 1; d <= 20; ++d)
    if (!o.quick || d <= 8 || d == 12 || d == 16 || d == 20) o.dims.push_back(d);
  o.dims.push_back(33);

  std::vector<Export> exports;
  for (const Listed& l : listed())
    if (selected(l.name, o.words) || o.list) exports.push_back(declare(l));
  if (o.list) {
    for (const Export& e : exports) {
      std::printf("%-40s %-14s %s\n", e.name.c_str(), e.roles, e.fam->shapes);
      for (const OpDecl& d : e.ops) {
        const char* kind = d.kind == Kind::S ? "S" : d.kind == Kind::Plain ? "dense" : d.kind == Kind::L ? "L" : "P";
        std::printf("    %-8s %-5s %-4s %s%s %s.%s%s\n", d.label.c_str(), kind, d.strides.c_str(),
                    d.array ? "array" : "single", d.matrix ? " matrix" : "", d.rows.c_str(), d.cols.c_str(),
                    d.scratch ? " scratch" : "");
      }
    }
    return 0;
  }
  if (exports.empty()) fatal("no export selected");

  std::string noteOld, noteNew;
  void* hOld = openBuild(o.oldDir, "old", &noteOld, "");
  void* hNew = openBuild(o.newDir, "new", &noteNew, o.oldDir + "/libvlkm.so.7");
  const char* bufNames[2][2] = {{"vlkmEigenValuesGetBufSize_32f", "vlkmEigenValuesGetBufSize_64f"},
                                {"vlkmEigenValuesVectorsGetBufSize_32f", "vlkmEigenValuesVectorsGetBufSize_64f"}};
  for (int v = 0; v < 2; ++v)
    for (int d = 0; d < 2; ++d)
      g_bufSize[v][d] = reinterpret_cast<VlkStatusCode (*)(int, int*)>(dlsym(hOld, bufNames[v][d]));

  struct sigaction sa {};
  sa.sa_handler = onCrash;
  sigaction(SIGSEGV, &sa, nullptr);
  sigaction(SIGBUS, &sa, nullptr);
  sigaction(SIGFPE, &sa, nullptr);
  sigaction(SIGILL, &sa, nullptr);

  std::printf("bitcompare: old %s/libvlkm.so.7, new %s/libvlkm.so.7%s\n", o.oldDir.c_str(), o.newDir.c_str(),
              noteNew.c_str());
  std::printf("seed %llu, %s, %ld cases per export, threads", (unsigned long long)o.seed, o.quick ? "quick" : "full",
              o.onlyCase >= 0 ? 1l : o.cases);
  for (int t : o.threads) std::printf(" %d", t);
  std::printf(", %d workers\n", o.jobs);
  std::fflush(stdout);

  bool anything = false;
  long missing = 0;
  {
    using Ver = const VlkLibVersion* (*)();
    auto vo = reinterpret_cast<Ver>(dlsym(hOld, "vlkmGetLibVersion"));
    auto vn = reinterpret_cast<Ver>(dlsym(hNew, "vlkmGetLibVersion"));
    if (selected("vlkmGetLibVersion", o.words)) {
      bool same = vo && vn;
      if (same) {
        const VlkLibVersion *a = vo(), *b = vn();
        same = a->verMajor == b->verMajor && a->verMinor == b->verMinor && a->buildMajor == b->buildMajor &&
               a->buildNumber == b->buildNumber && std::memcmp(a->cpuTag, b->cpuTag, 4) == 0 &&
               std::strcmp(a->libName, b->libName) == 0 && std::strcmp(a->versionText, b->versionText) == 0 &&
               std::strcmp(a->buildDateText, b->buildDateText) == 0;
      }
      std::printf("%-44s cases %6d  differing %5d\n", "vlkmGetLibVersion", 1, same ? 0 : 1);
      anything = anything || !same;
    }
  }
  for (Export& e : exports) {
    e.fnOld = dlsym(hOld, e.name.c_str());
    e.fnNew = dlsym(hNew, e.name.c_str());
  }

  const auto t0 = std::chrono::steady_clock::now();
  long totalRuns = 0, totalDiff = 0, exportsDiff = 0;
  const bool serialOne = std::find(o.threads.begin(), o.threads.end(), 1) != o.threads.end();
  const std::size_t block = std::size_t(std::max(1, o.jobs)) * 4;
  for (std::size_t b0 = 0; b0 < exports.size(); b0 += block) {
    const std::size_t b1 = std::min(exports.size(), b0 + block);
    std::vector<std::unique_ptr<Report>> reps;
    for (std::size_t i = b0; i < b1; ++i) reps.push_back(std::make_unique<Report>());
    auto casesOf = [&](const Export&) {
      std::vector<long> v;
      if (o.onlyCase >= 0) v.push_back(o.onlyCase);
      else
        for (long c = 0; c < o.cases; ++c) v.push_back(c);
      return v;
    };
    // one thread: every worker at once, each taking runs of 8 cases
    if (serialOne) {
      vlkcoreSetNumThreads(1);
      std::vector<std::pair<std::size_t, std::vector<long>>> items;
      for (std::size_t i = b0; i < b1; ++i) {
        if (!exports[i].fnOld || !exports[i].fnNew) continue;
        const std::vector<long> cs = casesOf(exports[i]);
        for (std::size_t c = 0; c < cs.size(); c += 8)
          items.push_back({i, std::vector<long>(cs.begin() + long(c), cs.begin() + long(std::min(cs.size(), c + 8)))});
      }
      std::atomic<std::size_t> next{0};
      auto work = [&] {
        Workspace w;
        Case k;
        for (std::size_t it; (it = next++) < items.size();) {
          const Export& e = exports[items[it].first];
          Report& rep = *reps[items[it].first - b0];
          for (long c : items[it].second) {
            build(e, o, c, 1, k);
            record(e, o, k, runCase(e, k, w, o.onlyCase >= 0), rep);
          }
        }
      };
      std::vector<std::thread> pool;
      for (int j = 1; j < o.jobs; ++j) pool.emplace_back(work);
      work();
      for (std::thread& t : pool) t.join();
    }
    // teams: one case at a time
    for (int t : o.threads) {
      if (t == 1) continue;
      vlkcoreSetNumThreads(t);
      Workspace w;
      Case k;
      for (std::size_t i = b0; i < b1; ++i) {
        const Export& e = exports[i];
        if (!e.fnOld || !e.fnNew) continue;
        for (long c : casesOf(e)) {
          build(e, o, c, t, k);
          if (!teamCase(e, k) && o.onlyCase < 0 && serialOne) continue;
          record(e, o, k, runCase(e, k, w, o.onlyCase >= 0), *reps[i - b0]);
        }
      }
    }
    vlkcoreResetNumThreads();
    for (std::size_t i = b0; i < b1; ++i) {
      const Export& e = exports[i];
      Report& rep = *reps[i - b0];
      if (!e.fnOld || !e.fnNew) {
        std::printf("%-44s missing in the %s build\n", e.name.c_str(),
                    !e.fnOld && !e.fnNew ? "old and the new" : !e.fnOld ? "old" : "new");
        ++missing;
        continue;
      }
      std::printf("%-44s cases %6ld  differing %5ld", e.name.c_str(), rep.runs, rep.differing);
      if (rep.merged) std::printf("  (%ld with failure statuses merged differently by teams)", rep.merged);
      if (o.stats) {
        std::printf("  statuses:");
        for (const auto& [st, n] : rep.statuses) std::printf(" %d:%ld", st, n);
      }
      std::printf("\n");
      for (const auto& s : rep.shown) std::printf("%s\n", s.second.c_str());
      totalRuns += rep.runs;
      totalDiff += rep.differing;
      exportsDiff += rep.differing > 0;
    }
    std::fflush(stdout);
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("total: %zu exports, %ld cases, %ld differing in %ld exports%s, %.0f s\n", exports.size(), totalRuns,
              totalDiff, exportsDiff, missing ? (", " + std::to_string(missing) + " missing").c_str() : "", secs);
  anything = anything || totalDiff > 0 || missing > 0;
  return anything ? 1 : 0;
}

}  // namespace
}  // namespace bitcompare

int main(int argc, char** argv) { return bitcompare::run(argc, argv); }
