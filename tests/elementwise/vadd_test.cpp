// Add / Sub on vectors and constants: every export against an element-wise
// reference in every layout, stride class and alignment, in place, on both
// roads with fixed team sizes, the road thresholds, the check orders, guard
// pages and canaries.
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "vt.h"

namespace {

using vt::Layout;

// Operand kinds, in the order of the parameter list.
enum class Kind { VA, V, C, CA };
enum class Op { Add, Sub, RSub };  // RSub: the second parameter operand minus the first

template <class T>
T apply(Op op, T x, T y) {
  switch (op) {
    case Op::Add: return x + y;
    case Op::Sub: return x - y;
    default: return y - x;
  }
}

// One operand's parameter group as the caller passes it: base pointer or
// pointer array, then its one or two ints (see kinds below).
struct Group {
  void* ptr = nullptr;
  int a = 0, b = 0;
};

// A call's operands and arguments. First and second source in parameter
// order; for a constant, `val` stands in the second place.
template <class T>
struct Call {
  Kind k1, k2;
  bool array;
  Layout lay;
  int length, count;
  std::unique_ptr<vt::Operand<T>> o1, o2, d;
  T val = T(0);
  Group g1, g2, gd;

  T src(int which, int m, int i) const {
    const Kind k = which == 1 ? k1 : k2;
    const auto& o = which == 1 ? o1 : o2;
    switch (k) {
      case Kind::VA: return o->get(m, i);
      case Kind::V: return o->get(0, i);
      case Kind::C: return val;
      default: return o->get(m, 0);
    }
  }
};

// Layout of an operand kind in a call of layout `lay`.
Layout layoutOf(Kind k, Layout lay) {
  if (k == Kind::V) return lay == Layout::P ? Layout::P : Layout::S;
  if (k == Kind::CA) return lay == Layout::L ? Layout::L : Layout::S;
  return lay;
}

// The parameter group of an operand (kinds: VA S p,obj,elem; L pp,off,elem;
// P pp,off,obj. V S/L p,elem; P pp,off. CA S/P p,stride; L pp,off).
template <class T>
Group groupOf(Kind k, Layout lay, vt::Operand<T>& o) {
  const Layout l = layoutOf(k, lay);
  if (l == Layout::S) {
    if (k == Kind::VA) return {o.p(), o.objStride(), o.elemStride()};
    if (k == Kind::V) return {o.p(), o.elemStride(), 0};
    return {o.p(), o.objStride(), 0};
  }
  if (l == Layout::L) {
    if (k == Kind::VA) return {o.pp(), o.ptrOffset(), o.elemStride()};
    return {o.pp(), o.ptrOffset(), 0};
  }
  if (k == Kind::VA) return {o.pp(), o.ptrOffset(), o.objStride()};
  return {o.pp(), o.ptrOffset(), 0};
}

struct Variant {
  int gapSrc = 0, gapDst = 0;  // extra elements between vector elements
  int objGap = 0, lead = 0, align = -1;
  bool shuffle = false;
  bool adjacent = false;  // pointer-per-element arrays: each position's objects side by side
};

template <class T>
std::unique_ptr<vt::Operand<T>> make(Kind k, Layout lay, int length, int count, const Variant& v, int gap,
                                     unsigned seed) {
  vt::Shape s;
  s.layout = layoutOf(k, lay);
  s.rows = 1;
  s.cols = (k == Kind::CA) ? 1 : length;
  s.count = (k == Kind::V) ? 1 : count;
  s.elemGap = (k == Kind::CA) ? 0 : gap;
  s.objGap = v.objGap + (k == Kind::CA ? seed % 2 : 0);
  s.lead = v.lead;
  s.shuffle = v.shuffle;
  s.adjacent = v.adjacent && k == Kind::VA;
  s.align = v.align;
  s.seed = seed;
  auto o = std::make_unique<vt::Operand<T>>(s);
  std::mt19937 g(seed * 7919u + 13u);
  o->fill([&](int, int, int) { return vt::pattern<T>(g); });
  return o;
}

template <class T>
std::unique_ptr<Call<T>> build(Kind k1, Kind k2, bool array, Layout lay, int length, int count, const Variant& v) {
  auto c = std::make_unique<Call<T>>();
  c->k1 = k1, c->k2 = k2, c->array = array, c->lay = lay, c->length = length, c->count = array ? count : 1;
  c->o1 = make<T>(k1, lay, length, c->count, v, v.gapSrc, 11);
  if (k2 == Kind::C) c->val = T(0.375);
  else c->o2 = make<T>(k2, lay, length, c->count, v, v.gapSrc, 12);
  c->d = make<T>(array ? Kind::VA : Kind::V, lay, length, c->count, v, v.gapDst, 13);
  c->g1 = groupOf(k1, lay, *c->o1);
  if (c->o2) c->g2 = groupOf(k2, lay, *c->o2);
  c->gd = groupOf(array ? Kind::VA : Kind::V, lay, *c->d);
  return c;
}

// ---- one caller for every form: each operand's group in parameter order ----
// A pointer argument converts to whichever pointer type the export takes.
template <class T>
struct AnyPtr {
  void* p;
  operator T*() const { return static_cast<T*>(p); }
  operator const T**() const { return static_cast<const T**>(p); }
  operator T**() const { return static_cast<T**>(p); }
};
// A vector array's group has a pointer and two ints in every layout; a single
// vector's or a constant array's a pointer and one int; a constant its value.
template <Kind K, class T>
auto groupArgs(const Group& g, T val) {
  if constexpr (K == Kind::VA) return std::make_tuple(AnyPtr<T>{g.ptr}, g.a, g.b);
  else if constexpr (K == Kind::C) return std::make_tuple(val);
  else return std::make_tuple(AnyPtr<T>{g.ptr}, g.a);
}
template <Kind K1, Kind K2, bool Array, class T, class FS, class FL, class FP>
VlkStatusCode callForm(const Call<T>& c, FS fs, FL fl, FP fp) {
  auto sizes = [&] {
    if constexpr (Array) return std::make_tuple(c.length, c.count);
    else return std::make_tuple(c.length);
  };
  auto all = std::tuple_cat(groupArgs<K1>(c.g1, c.val), groupArgs<K2>(c.g2, c.val),
                            groupArgs<Array ? Kind::VA : Kind::V>(c.gd, c.val), sizes());
  if (c.lay == Layout::S) return std::apply(fs, all);
  if (c.lay == Layout::L) return std::apply(fl, all);
  return std::apply(fp, all);
}

// Check order of a shape: the statuses in the order they are reported.
enum class Order { Base, Vav };

struct Form {
  std::string name;
  Kind k1, k2;
  bool array;
  Op op;
  Order order;
  std::function<VlkStatusCode(const Call<float>&)> f32;
  std::function<VlkStatusCode(const Call<double>&)> f64;
  template <class T>
  VlkStatusCode operator()(const Call<T>& c) const {
    if constexpr (sizeof(T) == 4) return f32(c);
    else return f64(c);
  }
};

// Single forms have no pointer-per-object export: their standard one stands in.
#define SINGLE(OP, D, K2, POLICY)                                                                            \
  Form{#OP "_" #D, Kind::V, K2, false, POLICY, Order::Base,                                                  \
       [](const Call<float>& c) {                                                                            \
         return callForm<Kind::V, K2, false>(c, vlkm##OP##_##D##_32f, vlkm##OP##_##D##_32f,                  \
                                             vlkm##OP##_##D##_32f_P);                                        \
       },                                                                                                    \
       [](const Call<double>& c) {                                                                           \
         return callForm<Kind::V, K2, false>(c, vlkm##OP##_##D##_64f, vlkm##OP##_##D##_64f,                  \
                                             vlkm##OP##_##D##_64f_P);                                        \
       }}
#define ARRAY(OP, D, K1, K2, POLICY, ORDER)                                                                  \
  Form{#OP "_" #D, K1, K2, true, POLICY, ORDER,                                                              \
       [](const Call<float>& c) {                                                                            \
         return callForm<K1, K2, true>(c, vlkm##OP##_##D##_32f, vlkm##OP##_##D##_32f_L, vlkm##OP##_##D##_32f_P); \
       },                                                                                                    \
       [](const Call<double>& c) {                                                                           \
         return callForm<K1, K2, true>(c, vlkm##OP##_##D##_64f, vlkm##OP##_##D##_64f_L, vlkm##OP##_##D##_64f_P); \
       }}

const std::vector<Form>& forms() {
  static const std::vector<Form> f = {
      SINGLE(Add, vc, Kind::C, Op::Add),
      SINGLE(Sub, vc, Kind::C, Op::Sub),
      SINGLE(Sub, cv, Kind::C, Op::RSub),
      SINGLE(Add, vv, Kind::V, Op::Add),
      SINGLE(Sub, vv, Kind::V, Op::Sub),
      ARRAY(Add, vac, Kind::VA, Kind::C, Op::Add, Order::Base),
      ARRAY(Sub, vac, Kind::VA, Kind::C, Op::Sub, Order::Base),
      ARRAY(Sub, cva, Kind::VA, Kind::C, Op::RSub, Order::Base),
      ARRAY(Add, vaca, Kind::VA, Kind::CA, Op::Add, Order::Base),
      ARRAY(Sub, vaca, Kind::VA, Kind::CA, Op::Sub, Order::Base),
      ARRAY(Sub, cava, Kind::VA, Kind::CA, Op::RSub, Order::Base),
      ARRAY(Add, vca, Kind::V, Kind::CA, Op::Add, Order::Base),
      ARRAY(Sub, vca, Kind::V, Kind::CA, Op::Sub, Order::Base),
      ARRAY(Sub, cav, Kind::V, Kind::CA, Op::RSub, Order::Base),
      ARRAY(Add, vav, Kind::VA, Kind::V, Op::Add, Order::Vav),
      ARRAY(Sub, vav, Kind::VA, Kind::V, Op::Sub, Order::Vav),
      ARRAY(Sub, vva, Kind::V, Kind::VA, Op::Sub, Order::Base),
      ARRAY(Add, vava, Kind::VA, Kind::VA, Op::Add, Order::Base),
      ARRAY(Sub, vava, Kind::VA, Kind::VA, Op::Sub, Order::Base),
  };
  return f;
}

std::vector<Layout> layoutsOf(const Form& f) {
  if (!f.array) return {Layout::S, Layout::P};
  return {Layout::S, Layout::L, Layout::P};
}
const char* layName(Layout l) { return l == Layout::S ? "S" : l == Layout::L ? "L" : "P"; }

// Every destination element against the reference; canaries of every operand.
template <class T>
void expectElementwise(const Form& f, const Call<T>& c, const vt::Operand<T>* before1 = nullptr) {
  for (int m = 0; m < c.count; ++m)
    for (int i = 0; i < c.length; ++i) {
      const T x = before1 ? before1->get(c.k1 == Kind::V ? 0 : m, i) : c.src(1, m, i);
      const T want = apply(f.op, x, c.src(2, m, i));
      const T got = c.d->get(m, i);
      const bool same = vt::sameBits(want, got) || (std::isnan(want) && std::isnan(got));
      ASSERT_TRUE(same) << f.name << " " << vt::typeName<T>() << " " << layName(c.lay) << " length "
                        << c.length << " count " << c.count << " at (" << m << ", " << i << "): " << got
                        << " want " << want;
    }
  EXPECT_TRUE(c.o1->canariesIntact() && (!c.o2 || c.o2->canariesIntact()) && c.d->canariesIntact()) << f.name;
}

const std::vector<Variant>& variants() {
  static const std::vector<Variant> v = {
      {0, 0, 0, 0, 0, false},   // contiguous, 16-byte aligned
      {0, 0, 3, 1, 4, true},    // contiguous, odd object gaps, shuffled pointers
      {0, 0, 2, 0, 8, false},   // contiguous, destination 8 bytes past a boundary
      {1, 0, 1, 2, 12, true},   // strided sources, contiguous destination
      {0, 2, 0, 0, 0, false},   // contiguous sources, strided destination
      {2, 1, 5, 3, 4, true},    // strided everywhere
  };
  return v;
}

template <class T>
void everyFormSerial() {
  vt::ThreadCount one(1);
  const int lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 16, 17};
  for (const Form& f : forms())
    for (Layout lay : layoutsOf(f))
      for (int length : lengths)
        for (int count : {1, 6})
          for (const Variant& v : variants()) {
            auto c = build<T>(f.k1, f.k2, f.array, lay, length, count, v);
            ASSERT_EQ(f(*c), vlkStatusOk) << f.name;
            expectElementwise(f, *c);
          }
}
TEST(VecAddSub, EveryFormLayoutLengthAndStrideFloat) { everyFormSerial<float>(); }
TEST(VecAddSub, EveryFormLayoutLengthAndStrideDouble) { everyFormSerial<double>(); }

// Special operands through every form: NaN, infinities, signed zeros,
// subnormals and extremes, paired in every combination within one vector.
template <class T>
void specialsEverywhere() {
  const auto sp = vt::specials<T>();
  const int n = int(sp.size());
  for (const Form& f : forms())
    for (Layout lay : layoutsOf(f)) {
      auto c = build<T>(f.k1, f.k2, f.array, lay, n, n, Variant{});
      for (int m = 0; m < c->count; ++m)
        for (int i = 0; i < n; ++i) {
          if (f.k1 != Kind::V || m == 0) c->o1->set(f.k1 == Kind::V ? 0 : m, i, sp[size_t(i)]);
          if (f.k2 == Kind::VA) c->o2->set(m, i, sp[size_t((i + m) % n)]);
          if (f.k2 == Kind::V && m == 0) c->o2->set(0, i, sp[size_t((i + 3) % n)]);
          if (f.k2 == Kind::CA && i == 0) c->o2->set(m, 0, sp[size_t(m)]);
        }
      for (T val : sp) {
        c->val = val;
        ASSERT_EQ(f(*c), vlkStatusOk);
        expectElementwise(f, *c);
        if (f.k2 != Kind::C) break;
      }
    }
}
TEST(VecAddSub, SpecialValuesFloat) { specialsEverywhere<float>(); }
TEST(VecAddSub, SpecialValuesDouble) { specialsEverywhere<double>(); }

// Signed zeros and NaN constants, values written out.
TEST(VecAddSub, SignedZerosAndNaNConstants) {
  const float pz = 0.0f, nz = -0.0f, nan = std::nanf("");
  struct Case {
    const char* form;
    float x, val, want;
  } cases[] = {
      {"Sub_vc", nz, pz, nz},  {"Sub_vc", pz, pz, pz},  {"Add_vc", nz, pz, pz},  {"Add_vc", nz, nz, nz},
      {"Sub_cv", pz, pz, pz},  {"Sub_cv", nz, pz, pz},  {"Sub_cv", pz, nz, nz},  {"Sub_cv", nz, nz, pz},
      {"Sub_cv", 1.0f, 1.0f, pz}, {"Sub_cva", nz, pz, pz}, {"Sub_cva", 2.5f, pz, -2.5f},
      {"Sub_vac", nz, pz, nz}, {"Add_vac", nz, pz, pz}, {"Sub_cav", 1.0f, 1.0f, pz},
      {"Sub_cava", pz, pz, pz}, {"Sub_vca", nz, pz, nz}, {"Add_vca", nz, pz, pz},
      {"Add_vc", 1.0f, nan, nan}, {"Sub_cva", 1.0f, nan, nan},
      {"Add_vc", -INFINITY, INFINITY, nan}, {"Sub_vc", INFINITY, INFINITY, nan},
  };
  for (const Case& k : cases)
    for (const Form& f : forms()) {
      if (f.name != k.form) continue;
      for (Layout lay : layoutsOf(f)) {
        auto c = build<float>(f.k1, f.k2, f.array, lay, 5, 3, Variant{});
        for (int m = 0; m < c->count; ++m)
          for (int i = 0; i < 5; ++i) c->o1->set(f.k1 == Kind::V ? 0 : m, i, k.x);
        if (f.k2 == Kind::C) c->val = k.val;
        else
          for (int m = 0; m < c->count; ++m) c->o2->set(m, 0, k.val);
        ASSERT_EQ(f(*c), vlkStatusOk);
        for (int m = 0; m < c->count; ++m)
          for (int i = 0; i < 5; ++i) {
            const float got = c->d->get(m, i);
            EXPECT_TRUE(std::isnan(k.want) ? std::isnan(got) : vt::sameBits(got, k.want))
                << k.form << " " << layName(lay) << " x " << k.x << " val " << k.val << " got " << got;
          }
      }
    }
}

// In place: the destination is the operand whose shape it shares (the vector
// array, or the vector of a single form), same base, strides and offsets.
template <class T>
void inPlaceOnce(const Form& f, Layout lay, int length, int count, const Variant& w) {
  const int slot = (f.k1 == (f.array ? Kind::VA : Kind::V)) ? 1 : 2;
  auto c = build<T>(f.k1, f.k2, f.array, lay, length, count, w);
  // Reference copy of the sources before the call.
  auto ref = build<T>(f.k1, f.k2, f.array, lay, length, count, w);
  auto& target = slot == 1 ? c->o1 : c->o2;
  c->gd = slot == 1 ? c->g1 : c->g2;
  ASSERT_EQ(f(*c), vlkStatusOk);
  for (int m = 0; m < c->count; ++m)
    for (int i = 0; i < length; ++i) {
      const T want = apply(f.op, ref->src(1, m, i), ref->src(2, m, i));
      const T got = target->get(m, i);
      ASSERT_TRUE(vt::sameBits(want, got) || (std::isnan(want) && std::isnan(got)))
          << f.name << " in place " << layName(lay) << " length " << length << " (" << m << ", " << i << ")";
    }
}
template <class T>
void inPlace() {
  for (const Form& f : forms()) {
    if (f.k1 != (f.array ? Kind::VA : Kind::V) && f.k2 != (f.array ? Kind::VA : Kind::V)) continue;
    for (Layout lay : layoutsOf(f))
      for (int length : {1, 3, 4, 5, 6, 7, 8, 17})
        for (const Variant& v : {variants()[0], variants()[3]}) {
          Variant w = v;
          w.gapDst = w.gapSrc;
          inPlaceOnce<T>(f, lay, length, 5, w);
        }
  }
}
TEST(VecAddSub, InPlaceFloat) { inPlace<float>(); }
TEST(VecAddSub, InPlaceDouble) { inPlace<double>(); }

// Arrays of the pointer layouts as callers keep them (vt::pointerArrangements),
// counts that end in a partial lane; in place over the vector array: the
// values as given.
// One call of array form f on operands of arrangement a, checked against the
// rule; in place over the vector array too.
template <class T>
void arrangedOnce(const Form& f, const vt::Arrangement& a, int length, int count) {
  Variant v;
  v.adjacent = a.adjacent, v.shuffle = a.shuffle, v.objGap = a.objGap, v.lead = a.lead;
  auto c = build<T>(f.k1, f.k2, true, a.layout, length, count, v);
  ASSERT_EQ(f(*c), vlkStatusOk) << f.name;
  expectElementwise(f, *c);
  if (f.k1 == Kind::VA || f.k2 == Kind::VA) inPlaceOnce<T>(f, a.layout, length, count, v);
}
template <class T>
void arrangements() {
  vt::ThreadCount one(1);
  for (const Form& f : forms()) {
    if (!f.array) continue;
    for (const vt::Arrangement& a : vt::pointerArrangements())
      for (int length : {2, 3, 4, 5, 6, 7, 8, 9, 17})
        for (int count : vt::laneCounts()) arrangedOnce<T>(f, a, length, count);
  }
}
TEST(VecAddSub, PointerLayoutArrangementsFloat) { arrangements<float>(); }
TEST(VecAddSub, PointerLayoutArrangementsDouble) { arrangements<double>(); }

// Dense element planes of more than 4 MiB in all, each position's plane in one
// pass: counts that end in a partial lane, for every array form at lengths 2
// and 4; in place too.
template <class T>
void longPlanes() {
  vt::ThreadCount one(1);
  for (const Form& f : forms()) {
    if (!f.array) continue;
    for (int length : {2, 4}) {
      // The fewest planes a form has: one array and the destination's.
      const int count = int((std::size_t(1) << 22) / (2 * std::size_t(length) * sizeof(T))) + 7;
      arrangedOnce<T>(f, vt::pointerArrangements()[0], length, count);
    }
  }
}
TEST(VecAddSub, LongDensePlanesFloat) { longPlanes<float>(); }
TEST(VecAddSub, LongDensePlanesDouble) { longPlanes<double>(); }

// Runs of more than 24 MiB in all have their results stored past the caches:
// dense element planes, each from its own alignment (the elements up to its
// first 16-byte boundary and after its last whole step stored one by one or
// in pairs); standard arrays whose objects make one long
// row (a single vector repeating along it: from a 16-byte boundary only), at
// a boundary (in place too) and off it. One form for each kind of second
// operand, counts that end in a partial lane, every operand ending at a
// guard page.
template <class T>
void resultsPastCaches() {
  vt::ThreadCount one(1);
  for (const Form& f : forms()) {
    if (f.name != "Add_vac" && f.name != "Sub_cava" && f.name != "Add_vca" && f.name != "Add_vav" && f.name != "Sub_vava")
      continue;
    // Length 2 for the planes, 4 (a length the long row repeats a single in) in
    // the standard layout.
    auto countOf = [](int length) { return int((std::size_t(1) << 25) / (2 * std::size_t(length) * sizeof(T))) + 7; };
    arrangedOnce<T>(f, vt::pointerArrangements()[0], 2, countOf(2));
    for (int align : {0, int(sizeof(T))}) {
      Variant v;
      v.align = align;
      auto c = build<T>(f.k1, f.k2, true, Layout::S, 4, countOf(4), v);
      ASSERT_EQ(f(*c), vlkStatusOk) << f.name;
      expectElementwise(f, *c);
      if (align == 0 && (f.k1 == Kind::VA || f.k2 == Kind::VA)) inPlaceOnce<T>(f, Layout::S, 4, countOf(4), v);
    }
  }
}
TEST(VecAddSub, ResultsPastCachesFloat) { resultsPastCaches<float>(); }
TEST(VecAddSub, ResultsPastCachesDouble) { resultsPastCaches<double>(); }

// ---- roads ---------------------------------------------------------------------
// Work measure of a form, as the family defines it per descriptor.
long long measureOf(const std::string& name, long long l, long long c) {
  const std::string d = name.substr(4);
  if (d == "vaca" || d == "cava") return c * (2 * l + 1);
  if (d == "vca" || d == "cav") return l * c + l + c;
  if (d == "vava") return 3 * l * c;
  return l * (2 * c + 1);
}
long long thresholdOf(Layout lay, bool isFloat) {
  if (lay == Layout::S) return isFloat ? 4800 : 1400;
  return lay == Layout::L ? 2500 : 1500;
}

// The edges the family names, each one call either side.
TEST(VecAddSub, ThresholdEdges) {
  vt::ThreadCount tc(4);
  struct Edge {
    const char* form;
    Layout lay;
    bool isFloat;
    int length, serialCount;  // serialCount: the largest count that stays serial
  } edges[] = {
      {"Add_vac", Layout::S, true, 64, 37},   {"Add_vac", Layout::S, true, 1, 2399},
      {"Sub_vac", Layout::S, false, 8, 87},   {"Sub_cva", Layout::L, true, 4, 312},
      {"Add_vac", Layout::P, false, 4, 187},  {"Sub_vca", Layout::S, true, 4, 959},
      {"Sub_cav", Layout::S, false, 2, 466},  {"Add_vca", Layout::L, false, 40, 60},
      {"Sub_vca", Layout::P, true, 18, 78},   {"Add_vaca", Layout::S, true, 1, 1600},
      {"Sub_cava", Layout::L, false, 2, 500}, {"Add_vava", Layout::S, true, 1, 1600},
      {"Sub_vava", Layout::S, false, 4, 116}, {"Add_vava", Layout::L, true, 1, 833},
      {"Add_vav", Layout::S, true, 1, 2399},  {"Sub_vav", Layout::S, true, 3, 799},
      {"Add_vav", Layout::S, false, 4, 174},  {"Sub_vva", Layout::L, true, 100, 12},
      {"Sub_vva", Layout::P, true, 4, 187},   {"Sub_cav", Layout::L, true, 7, 311},
      {"Sub_cav", Layout::P, false, 30, 47},
  };
  for (const Edge& e : edges)
    for (const Form& f : forms()) {
      if (f.name != e.form) continue;
      for (int count : {e.serialCount, e.serialCount + 1}) {
        const bool par = measureOf(f.name, e.length, count) > thresholdOf(e.lay, e.isFloat);
        EXPECT_EQ(par, count != e.serialCount) << e.form << " edge table entry disagrees with the measure";
        auto run = [&](auto tag) {
          using T = decltype(tag);
          auto c = build<T>(f.k1, f.k2, true, e.lay, e.length, count, Variant{});
          const long long q = vt::queriesDuring([&] { ASSERT_EQ(f(*c), vlkStatusOk); });
          EXPECT_EQ(q, par ? 1 : 0) << e.form << " " << layName(e.lay) << " length " << e.length << " count "
                                    << count;
          expectElementwise(f, *c);
        };
        if (e.isFloat) run(float{});
        else run(double{});
      }
    }
}

// Every array form and layout on the parallel road, with teams of 2, 3 and 4
// and counts that leave uneven chunks; the double pointer-per-element form of
// vva stays on the calling thread whatever its size.
template <class T>
void parallelRoad() {
  for (int team : {2, 3, 4})
    for (const Form& f : forms()) {
      if (!f.array) continue;
      vt::ThreadCount tc(team);
      for (Layout lay : layoutsOf(f))
        for (int length : {3, 7})
          for (const Variant& v : {variants()[1], variants()[5]}) {
            const int count = int(thresholdOf(lay, sizeof(T) == 4) / length) + team + 1;
            auto c = build<T>(f.k1, f.k2, true, lay, length, count, v);
            const long long q = vt::queriesDuring([&] { ASSERT_EQ(f(*c), vlkStatusOk); });
            const bool never = f.name == "Sub_vva" && lay == Layout::P && sizeof(T) == 8;
            EXPECT_EQ(q, never ? 0 : 1) << f.name << " " << layName(lay);
            expectElementwise(f, *c);
          }
    }
}
TEST(VecAddSub, ParallelRoadFloat) { parallelRoad<float>(); }
TEST(VecAddSub, ParallelRoadDouble) { parallelRoad<double>(); }

// Fewer objects than threads: the wrapper runs the whole array itself.
TEST(VecAddSub, FewObjectsThanThreadsRunSerially) {
  vt::ThreadCount tc(8);
  for (const Form& f : forms()) {
    if (!f.array) continue;
    auto c = build<float>(f.k1, f.k2, true, Layout::S, 5000, 7, Variant{});
    ASSERT_EQ(f(*c), vlkStatusOk);
    expectElementwise(f, *c);
  }
}

// ---- checks --------------------------------------------------------------------
// Failures a call can be given, and the statuses they report.
enum class Fail { Null, Count, Size, Stride, Offset };
VlkStatusCode statusOf(Fail f) {
  switch (f) {
    case Fail::Null: return vlkStatusNullPointer;
    case Fail::Count: return vlkStatusBadCount;
    case Fail::Size: return vlkStatusBadSize;
    case Fail::Stride: return vlkStatusBadStride;
    default: return vlkStatusBadPtrOffset;
  }
}

// The stride and offset fields of a group, by kind and layout:
// which of (a, b) is a stride (true) or an offset (false); -1 for none.
struct Fields {
  int strideField[2] = {-1, -1};
  int offsetField[2] = {-1, -1};
};
Fields fieldsOf(Kind k, Layout callLay) {
  const Layout l = layoutOf(k, callLay);
  Fields f;
  if (k == Kind::C) return f;
  if (l == Layout::S) {
    f.strideField[0] = 0;
    if (k == Kind::VA) f.strideField[1] = 1;
  } else if (k == Kind::VA) {
    f.offsetField[0] = 0;
    f.strideField[0] = 1;
  } else if (k == Kind::V && l == Layout::P) {
    f.offsetField[0] = 0;
  } else {  // constant array, pointer-per-object
    f.offsetField[0] = 0;
  }
  return f;
}
int& field(Group& g, int which) { return which == 0 ? g.a : g.b; }

// Order in which a form reports its failures.
std::vector<Fail> orderOf(const Form& f, Layout lay) {
  if (!f.array) return {Fail::Null, Fail::Size, lay == Layout::S ? Fail::Stride : Fail::Offset};
  if (f.order == Order::Vav) {
    if (lay == Layout::S) return {Fail::Null, Fail::Size, Fail::Stride, Fail::Count};
    if (lay == Layout::L) return {Fail::Null, Fail::Size, Fail::Stride, Fail::Offset, Fail::Count};
    return {Fail::Null, Fail::Size, Fail::Stride, Fail::Count, Fail::Offset};
  }
  if (lay == Layout::S) return {Fail::Null, Fail::Count, Fail::Size, Fail::Stride};
  return {Fail::Null, Fail::Count, Fail::Size, Fail::Stride, Fail::Offset};
}

template <class T>
void applyFail(Call<T>& c, Fail fl, int slot, int which, int bad) {
  Group* gs[3] = {&c.g1, &c.g2, &c.gd};
  switch (fl) {
    case Fail::Null: gs[slot]->ptr = nullptr; break;
    case Fail::Count: c.count = 0; break;
    case Fail::Size: c.length = 0; break;
    default: field(*gs[slot], which) = bad; break;
  }
}

// All failures at once, then one removed after another in the reported order:
// each call reports the first remaining one and writes nothing.
template <class T>
void checkOrders() {
  for (const Form& f : forms())
    for (Layout lay : layoutsOf(f)) {
      const std::vector<Fail> order = orderOf(f, lay);
      Kind kinds[3] = {f.k1, f.k2, f.array ? Kind::VA : Kind::V};
      for (size_t first = 0; first < order.size(); ++first) {
        auto c = build<T>(f.k1, f.k2, f.array, lay, 4, 3, Variant{});
        const auto before = c->d->snapshot();
        for (size_t k = first; k < order.size(); ++k) {
          const Fail fl = order[k];
          int slot = 2, which = -1;
          for (int s = 0; s < 3 && which < 0; ++s) {  // the last operand that has such a field
            const int o = 2 - s;
            const Fields fd = fieldsOf(kinds[o], lay);
            const int w = fl == Fail::Stride ? fd.strideField[0] : fd.offsetField[0];
            if (fl == Fail::Stride || fl == Fail::Offset) {
              if (w >= 0) slot = o, which = w;
            } else {
              which = 0;
            }
          }
          applyFail(*c, fl, slot, which, fl == Fail::Stride ? 6 : -int(sizeof(T)));
        }
        EXPECT_EQ(f(*c), statusOf(order[first])) << f.name << " " << layName(lay) << " from failure " << first;
        EXPECT_EQ(c->d->snapshot(), before) << f.name;
      }
    }
}
TEST(VecAddSub, CheckOrderFloat) { checkOrders<float>(); }
TEST(VecAddSub, CheckOrderDouble) { checkOrders<double>(); }

// Every pointer, stride and offset alone, with each bad value, writes nothing
// and reports its status; zero offsets are valid.
template <class T>
void everyFieldAlone() {
  const int e = int(sizeof(T));
  for (const Form& f : forms())
    for (Layout lay : layoutsOf(f)) {
      Kind kinds[3] = {f.k1, f.k2, f.array ? Kind::VA : Kind::V};
      for (int slot = 0; slot < 3; ++slot) {
        if (kinds[slot] == Kind::C) continue;
        {
          auto c = build<T>(f.k1, f.k2, f.array, lay, 4, 3, Variant{});
          const auto before = c->d->snapshot();
          applyFail(*c, Fail::Null, slot, 0, 0);
          EXPECT_EQ(f(*c), vlkStatusNullPointer) << f.name << " slot " << slot;
          EXPECT_EQ(c->d->snapshot(), before);
        }
        const Fields fd = fieldsOf(kinds[slot], lay);
        // Each stride field with every bad stride, then each offset field
        // with every bad offset.
        const struct {
          const int* fields;
          std::vector<int> bad;
          VlkStatusCode st;
        } failures[] = {{fd.strideField, {0, -e, e + e / 2, e == 8 ? 4 : 6}, vlkStatusBadStride},
                        {fd.offsetField, {-e, e / 2, -1}, vlkStatusBadPtrOffset}};
        for (const auto& k : failures)
          for (int fi = 0; fi < 2; ++fi) {
            const int w = k.fields[fi];
            if (w < 0) continue;
            for (int bad : k.bad) {
              auto c = build<T>(f.k1, f.k2, f.array, lay, 4, 3, Variant{});
              const auto before = c->d->snapshot();
              Group* gs[3] = {&c->g1, &c->g2, &c->gd};
              field(*gs[slot], w) = bad;
              EXPECT_EQ(f(*c), k.st) << f.name << " " << layName(lay) << " slot " << slot << " " << bad;
              EXPECT_EQ(c->d->snapshot(), before);
            }
          }
      }
    }
}
TEST(VecAddSub, EveryFieldAloneFloat) { everyFieldAlone<float>(); }
TEST(VecAddSub, EveryFieldAloneDouble) { everyFieldAlone<double>(); }

// Cases the family names: a zero value stride is refused where a constant
// array is expected, a stride check comes before an offset check, and vav
// reports a bad size or stride before a bad count.
TEST(VecAddSub, NamedCheckCases) {
  auto find = [](const char* n) -> const Form& {
    for (const Form& f : forms())
      if (f.name == n) return f;
    throw 0;
  };
  {
    const Form& f = find("Add_vaca");
    for (Layout lay : {Layout::S, Layout::P}) {
      auto c = build<float>(f.k1, f.k2, true, lay, 4, 3, Variant{});
      c->g2.a = 0;  // valStride
      EXPECT_EQ(f(*c), vlkStatusBadStride);
    }
    auto c = build<float>(f.k1, f.k2, true, Layout::L, 4, 3, Variant{});
    c->g1.b = 0;   // srcElemStride
    c->g2.a = -4;  // valPtrOffset
    EXPECT_EQ(f(*c), vlkStatusBadStride);
  }
  {
    const Form& f = find("Sub_vav");
    auto c = build<double>(f.k1, f.k2, true, Layout::P, 4, 3, Variant{});
    c->g2.a = 4;  // src2PtrOffset of the single vector
    EXPECT_EQ(f(*c), vlkStatusBadPtrOffset);
    c->count = 0;
    EXPECT_EQ(f(*c), vlkStatusBadCount);
    auto s = build<float>(f.k1, f.k2, true, Layout::S, 0, 0, Variant{});
    s->length = 0;
    s->count = 0;
    EXPECT_EQ(f(*s), vlkStatusBadSize);
  }
  {
    const Form& f = find("Add_vav");
    auto c = build<float>(f.k1, f.k2, true, Layout::L, 4, 3, Variant{});
    c->g2.a = 6;  // src2ElemStride of the single vector
    EXPECT_EQ(f(*c), vlkStatusBadStride);
  }
  {
    const Form& f = find("Sub_vva");
    auto c = build<float>(f.k1, f.k2, true, Layout::P, 4, 3, Variant{});
    c->g1.a = -4;  // src1PtrOffset of the single vector
    EXPECT_EQ(f(*c), vlkStatusBadPtrOffset);
  }
}

// count 1 of an array form gives what the matching single form gives.
TEST(VecAddSub, OneObjectMatchesSingleForm) {
  const float v[] = {1.5f, -2.25f, 3e-39f, 7.0f, -0.0f};
  const float c = -0.75f;
  float single[5], arr[5];
  ASSERT_EQ(vlkmSub_cv_32f(v, 4, c, single, 4, 5), vlkStatusOk);
  ASSERT_EQ(vlkmSub_cva_32f(v, 20, 4, c, arr, 20, 4, 5, 1), vlkStatusOk);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(vt::sameBits(single[i], arr[i]));
  ASSERT_EQ(vlkmSub_cav_32f(v, 4, &c, 4, arr, 20, 4, 5, 1), vlkStatusOk);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(vt::sameBits(single[i], arr[i]));
}

}  // namespace
