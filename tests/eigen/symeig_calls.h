// Calls of every symmetric eigen export and layout on plain operands, and a
// fixed corpus of such calls with a hash of their output bits per export and
// layout: status, values and (for the vector functions) the vector matrix of
// every matrix, each call on fresh operands. The matrices are those
// whose largest read element is at least 1, or zero, NaN or infinite, where
// the results must stay what they were before matrices below 1 were scaled.
//
// The exports are looked up by name, so that the same code hashes the linked
// library (the test) and a library loaded at run time (the recorder,
// symeig_corpus_record.cpp, which wrote the constants of the test).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "vlkm.h"

namespace symcalls {

// Layout and kernel variants: single matrix contiguous / strided / pointer per
// element, array contiguous / strided, pointer per object contiguous /
// strided, array pointer per element.
enum Var { kM, kMStrided, kMP, kMA, kMAStrided, kMAL, kMALStrided, kMAP, kVars };
inline const char* varName(int v) {
  static const char* n[] = {"m", "m strided", "m_P", "ma", "ma strided", "ma_L", "ma_L strided", "ma_P"};
  return n[v];
}

template <class T>
struct Fns {
  using VM = VlkStatusCode (*)(const T*, int, int, T*, T*, int);
  using VMP = VlkStatusCode (*)(const T**, int, T*, T*, int);
  using VMA = VlkStatusCode (*)(const T*, int, int, int, T*, T*, int, int);
  using VMAL = VlkStatusCode (*)(const T**, int, int, int, T*, T*, int, int);
  using VMAP = VlkStatusCode (*)(const T**, int, int, T*, T*, int, int);
  using ZM = VlkStatusCode (*)(const T*, int, int, T*, T*, int, int, T*, int);
  using ZMP = VlkStatusCode (*)(const T**, int, T*, T**, int, T*, int);
  using ZMA = VlkStatusCode (*)(const T*, int, int, int, T*, T*, int, int, int, T*, int, int);
  using ZMAL = VlkStatusCode (*)(const T**, int, int, int, T*, T**, int, int, int, T*, int, int);
  using ZMAP = VlkStatusCode (*)(const T**, int, int, T*, T**, int, int, T*, int, int);
  VM vm = nullptr;
  VMP vmP = nullptr;
  VMA vma = nullptr;
  VMAL vmaL = nullptr;
  VMAP vmaP = nullptr;
  ZM zm = nullptr;
  ZMP zmP = nullptr;
  ZMA zma = nullptr;
  ZMAL zmaL = nullptr;
  ZMAP zmaP = nullptr;
  bool complete() const { return vm && vmP && vma && vmaL && vmaP && zm && zmP && zma && zmaL && zmaP; }
};

// `lookup` maps an export name to its address (dlsym).
template <class T, class Lookup>
Fns<T> fnsFrom(Lookup&& lookup) {
  const std::string t = sizeof(T) == 4 ? "32f" : "64f";
  Fns<T> f;
  auto get = [&](auto& slot, const std::string& name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(lookup(name.c_str()));
  };
  get(f.vm, "vlkmEigenValuesSym_m_" + t);
  get(f.vmP, "vlkmEigenValuesSym_m_" + t + "_P");
  get(f.vma, "vlkmEigenValuesSym_ma_" + t);
  get(f.vmaL, "vlkmEigenValuesSym_ma_" + t + "_L");
  get(f.vmaP, "vlkmEigenValuesSym_ma_" + t + "_P");
  get(f.zm, "vlkmEigenValuesVectorsSym_m_" + t);
  get(f.zmP, "vlkmEigenValuesVectorsSym_m_" + t + "_P");
  get(f.zma, "vlkmEigenValuesVectorsSym_ma_" + t);
  get(f.zmaL, "vlkmEigenValuesVectorsSym_ma_" + t + "_L");
  get(f.zmaP, "vlkmEigenValuesVectorsSym_ma_" + t + "_P");
  return f;
}

// ---- matrices ---------------------------------------------------------------------------
struct Case {
  int n;
  std::vector<double> a;  // row-major; rounded to T when laid out
};

// Values from the raw engine output (its sequence is fixed by the standard).
inline double uniform(std::mt19937& g, double lo, double hi) {
  const double high = double(g() >> 5) * 0x1p-27;
  const double low = double(g() >> 6) * 0x1p-53;
  return lo + (hi - lo) * (high + low);
}

inline std::vector<Case> cases() {
  std::vector<Case> v;
  std::mt19937 g(2024);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16}) {
    const std::size_t nn = std::size_t(n) * n;
    auto sym = [&](auto&& f) {
      Case c{n, std::vector<double>(nn, 0.0)};
      for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) c.a[std::size_t(i) * n + j] = c.a[std::size_t(j) * n + i] = f(i, j);
      return c;
    };
    for (int rep = 0; rep < 3; ++rep) {
      Case c = sym([&](int, int) { return uniform(g, -4, 4); });
      c.a[0] = c.a[0] < 0 ? c.a[0] - 1 : c.a[0] + 1;  // M >= 1
      v.push_back(c);
    }
    v.push_back(sym([&](int i, int j) { return j == i ? uniform(g, 1, 3) : j == i + 1 ? uniform(g, -1, 1) : 0.0; }));
    v.push_back(sym([&](int i, int j) { return i == j ? double(i % 3) : 0.0; }));              // repeated, singular
    v.push_back(sym([&](int i, int j) { return i == j ? double(i + 1) : 1e-5; }));             // small beside 1
    v.push_back(sym([&](int i, int j) { return i == j ? 1.0 : uniform(g, -0.5, 0.5); }));      // M = 1
    v.push_back(sym([&](int i, int j) { return uniform(g, -1, 1) * std::pow(0.1, i + j) + 2 * (i + j == 0); }));
    v.push_back(sym([&](int i, int j) { return i == j ? 3.0 : 1.0; }));                        // 2I + J
    v.push_back(sym([](int, int) { return 0.0; }));                                             // M = 0
    Case odd = sym([&](int, int) { return uniform(g, -2, 2); });                                // unsymmetric
    odd.a[0] = 2;
    for (int i = 1; i < n; ++i) odd.a[std::size_t(i) * n + i - 1] += 0.25;
    v.push_back(odd);
    Case withNaN = sym([&](int, int) { return uniform(g, -0.5, 0.5); });  // below 1 but for the NaN
    withNaN.a[nn - 1] = nan;
    v.push_back(withNaN);
    Case withInf = sym([&](int, int) { return uniform(g, -0.5, 0.5); });
    withInf.a[0] = -inf;
    v.push_back(withInf);
  }
  v.push_back({2, {1e20, 1e19, 1e19, -3e19}});  // order 2 past the product range
  v.push_back({2, {1, 0, 0, 0x1p-24}});
  return v;
}

// ---- operands -----------------------------------------------------------------------------
// `count` n x n matrices in the layout of a variant: element (i, j) of matrix
// m at mem + lead + m*obj + i*row + j*step (standard), ptrs[m] + lead + i*row
// + j*step (pointer per object, objects in reverse order), or ptrs[i*n + j] +
// lead + m*obj (pointer per element, positions in reverse order).
template <class T>
struct Laid {
  int n, count, step, row, lead, obj;
  bool perObject, perElement;
  std::vector<unsigned char> mem;
  std::vector<unsigned char*> ptrs;
  Laid(int n_, int count_, bool strided, bool perObj, bool perElem)
      : n(n_), count(count_), perObject(perObj), perElement(perElem) {
    const int es = int(sizeof(T));
    step = strided ? 2 * es : es;
    row = (n - 1) * step + es + 3 * es;
    lead = 2 * es;
    obj = perElement ? 2 * n * n * es + es : n * row + es;
    mem.assign(std::size_t(lead) + std::size_t(count) * std::size_t(obj) + 64, 0);
    if (perElement)
      for (int k = 0; k < n * n; ++k) ptrs.push_back(mem.data() + std::ptrdiff_t(n * n - 1 - k) * 2 * es);
    else if (perObject)
      for (int m = 0; m < count; ++m) ptrs.push_back(mem.data() + std::ptrdiff_t(count - 1 - m) * obj);
    else
      ptrs.push_back(mem.data());
  }
  unsigned char* at(int m, int i, int j) {
    if (perElement) return ptrs[std::size_t(i) * n + j] + lead + std::ptrdiff_t(m) * obj;
    unsigned char* b = perObject ? ptrs[m] : mem.data() + std::ptrdiff_t(m) * obj;
    return b + lead + i * row + j * step;
  }
  T get(int m, int i, int j) {
    T x;
    std::memcpy(&x, at(m, i, j), sizeof(T));
    return x;
  }
  void set(int m, int i, int j, T x) { std::memcpy(at(m, i, j), &x, sizeof(T)); }
  T* base() { return reinterpret_cast<T*>(mem.data() + lead); }
  T** pp() { return reinterpret_cast<T**>(ptrs.data()); }
  const T** cpp() { return const_cast<const T**>(pp()); }
};

template <class T>
struct Result {
  VlkStatusCode st;
  std::vector<T> vals, z;            // count*n values; count*n*n vector elements, row-major per matrix
  std::vector<unsigned char> bytes;  // status, values, vectors
};

inline bool isSingle(int var) { return var == kM || var == kMStrided || var == kMP; }

// One call of the variant on the dense row-major matrices `mats` (one for the
// single-matrix variants), on fresh operands: values 99, vectors 77, scratch 55.
template <class T>
Result<T> run(const Fns<T>& f, int var, bool vectors, const std::vector<std::vector<T>>& mats, int n) {
  const bool strided = var == kMStrided || var == kMAStrided || var == kMALStrided;
  const bool perObj = var == kMAL || var == kMALStrided, perElem = var == kMP || var == kMAP;
  const int count = int(mats.size());
  Laid<T> src(n, count, strided, perObj, perElem), dst(n, count, false, perObj, perElem);
  for (int m = 0; m < count; ++m)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) src.set(m, i, j, mats[m][std::size_t(i) * n + j]), dst.set(m, i, j, T(77));
  std::vector<T> vals(std::size_t(count) * n, T(99)), buf(std::size_t(n) * n, T(55));
  const int off = src.lead;
  VlkStatusCode st = vlkStatusOk;
  T* b = buf.data();
  T* v = vals.data();
  if (!vectors) {
    switch (var) {
      case kM:
      case kMStrided: st = f.vm(src.base(), src.row, src.step, b, v, n); break;
      case kMP: st = f.vmP(src.cpp(), off, b, v, n); break;
      case kMA:
      case kMAStrided: st = f.vma(src.base(), src.obj, src.row, src.step, b, v, n, count); break;
      case kMAL:
      case kMALStrided: st = f.vmaL(src.cpp(), off, src.row, src.step, b, v, n, count); break;
      default: st = f.vmaP(src.cpp(), off, src.obj, b, v, n, count);
    }
  } else {
    switch (var) {
      case kM:
      case kMStrided: st = f.zm(src.base(), src.row, src.step, b, dst.base(), dst.row, dst.step, v, n); break;
      case kMP: st = f.zmP(src.cpp(), off, b, dst.pp(), dst.lead, v, n); break;
      case kMA:
      case kMAStrided:
        st = f.zma(src.base(), src.obj, src.row, src.step, b, dst.base(), dst.obj, dst.row, dst.step, v, n, count);
        break;
      case kMAL:
      case kMALStrided:
        st = f.zmaL(src.cpp(), off, src.row, src.step, b, dst.pp(), dst.lead, dst.row, dst.step, v, n, count);
        break;
      default: st = f.zmaP(src.cpp(), off, src.obj, b, dst.pp(), dst.lead, dst.obj, v, n, count);
    }
  }
  Result<T> r{st, vals, {}, {}};
  if (vectors)
    for (int m = 0; m < count; ++m)
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) r.z.push_back(dst.get(m, i, j));
  auto put = [&](const void* p, std::size_t k) {
    const auto* c = static_cast<const unsigned char*>(p);
    r.bytes.insert(r.bytes.end(), c, c + k);
  };
  put(&st, sizeof st);
  put(r.vals.data(), r.vals.size() * sizeof(T));
  put(r.z.data(), r.z.size() * sizeof(T));
  return r;
}

inline std::uint64_t fnv(std::uint64_t h, const std::vector<unsigned char>& bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// The hash of the whole corpus for one export variant.
template <class T>
std::uint64_t corpusHash(const Fns<T>& f, int var, bool vectors) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const Case& c : cases()) {
    std::vector<T> a(c.a.begin(), c.a.end());
    h = fnv(h, run(f, var, vectors, {a}, c.n).bytes);
  }
  return h;
}

}  // namespace symcalls
