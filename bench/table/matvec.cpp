// Speed-table rows of the matrix-vector products and Gaxpy, orders 3, 4 and 6
// (the unrolled paths) and 8 and 16 (the general path), float and double:
//   standard layout            against a plain loop and Eigen fixed-size;
//   pointer-per-object (L) and pointer-per-element (P) layouts, on the same
//   memory, against the plain loop and the family's standard-layout call
//   (peer "S": lib/S is the layout's cost).
// The single-object families (Mul_mv, Mul_tv, Gaxpy_mv) are timed as one call
// per object over arrays of objects.
#include <memory>
#include <string>
#include <vector>

#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Dense>
#endif

namespace {

using vlkm_table::Instance;

// The exports of one element type, named alike for both.
template <class T>
struct Api;
// The second argument is pasted into each export name, so 32f turns mv into vlkmMul_mv_32f, and
// MatVec can call A_::mv for either element type. The primary template is only declared, so a T
// without a specialization fails to compile. The single-object exports mv, tv and gmv have no _L
// partner here, which is why perObject has no case for them.
#define VLKM_MATVEC_API(T, t)                                          \
  template <>                                                          \
  struct Api<T> {                                                      \
    static constexpr auto mv = vlkmMul_mv_##t;                         \
    static constexpr auto mvP = vlkmMul_mv_##t##_P;                    \
    static constexpr auto tv = vlkmMul_tv_##t;                         \
    static constexpr auto tvP = vlkmMul_tv_##t##_P;                    \
    static constexpr auto mav = vlkmMul_mav_##t;                       \
    static constexpr auto mavL = vlkmMul_mav_##t##_L;                  \
    static constexpr auto mavP = vlkmMul_mav_##t##_P;                  \
    static constexpr auto tav = vlkmMul_tav_##t;                       \
    static constexpr auto tavL = vlkmMul_tav_##t##_L;                  \
    static constexpr auto tavP = vlkmMul_tav_##t##_P;                  \
    static constexpr auto mva = vlkmMul_mva_##t;                       \
    static constexpr auto mvaL = vlkmMul_mva_##t##_L;                  \
    static constexpr auto mvaP = vlkmMul_mva_##t##_P;                  \
    static constexpr auto tva = vlkmMul_tva_##t;                       \
    static constexpr auto tvaL = vlkmMul_tva_##t##_L;                  \
    static constexpr auto tvaP = vlkmMul_tva_##t##_P;                  \
    static constexpr auto mava = vlkmMul_mava_##t;                     \
    static constexpr auto mavaL = vlkmMul_mava_##t##_L;                \
    static constexpr auto mavaP = vlkmMul_mava_##t##_P;                \
    static constexpr auto tava = vlkmMul_tava_##t;                     \
    static constexpr auto tavaL = vlkmMul_tava_##t##_L;                \
    static constexpr auto tavaP = vlkmMul_tava_##t##_P;                \
    static constexpr auto gmv = vlkmGaxpy_mv_##t;                      \
    static constexpr auto gmvP = vlkmGaxpy_mv_##t##_P;                 \
    static constexpr auto gmva = vlkmGaxpy_mva_##t;                    \
    static constexpr auto gmvaL = vlkmGaxpy_mva_##t##_L;               \
    static constexpr auto gmvaP = vlkmGaxpy_mva_##t##_P;               \
    static constexpr auto gmvav = vlkmGaxpy_mvav_##t;                  \
    static constexpr auto gmvavL = vlkmGaxpy_mvav_##t##_L;             \
    static constexpr auto gmvavP = vlkmGaxpy_mvav_##t##_P;             \
  };
VLKM_MATVEC_API(float, 32f)
VLKM_MATVEC_API(double, 64f)
#undef VLKM_MATVEC_API

enum class Fam { Mv, Tv, Mav, Tav, Mva, Tva, Mava, Tava, GaxpyMv, GaxpyMva, GaxpyMvav };
// Chosen at compile time: it decides which pointer arrays the MatVec constructor fills, which call
// lib times and what peer compares against.
enum class Lay { S, L, P };

// What a family's operands are: arrays or one for all objects, the matrix read
// transposed or not, one call per object, and the addend of Gaxpy.
struct Shape {
  const char* name;
  // A false manyA or manyX means one operand shared by all objects; its buffer then holds a single
  // matrix or vector, and A(m) or X(m) returns the same address for every m.
  bool manyA, manyX, trans, perCall;
  int addend;  // 0 none, 1 one per object, 2 one for all
};
// Must stay constexpr, because its result feeds the static member sh and the if constexpr tests in
// peer and addFamily. The flags have to agree with the call made for the same Fam in standard,
// perObject and perElement, since buffer sizes and the plain loop follow the flags alone.
constexpr Shape shapeOf(Fam f) {
  switch (f) {
    case Fam::Mv: return {"Mul_mv", true, true, false, true, 0};
    case Fam::Tv: return {"Mul_tv", true, true, true, true, 0};
    case Fam::Mav: return {"Mul_mav", true, false, false, false, 0};
    case Fam::Tav: return {"Mul_tav", true, false, true, false, 0};
    case Fam::Mva: return {"Mul_mva", false, true, false, false, 0};
    case Fam::Tva: return {"Mul_tva", false, true, true, false, 0};
    case Fam::Mava: return {"Mul_mava", true, true, false, false, 0};
    case Fam::Tava: return {"Mul_tava", true, true, true, false, 0};
    case Fam::GaxpyMv: return {"Gaxpy_mv", true, true, false, true, 1};
    case Fam::GaxpyMva: return {"Gaxpy_mva", false, true, false, false, 1};
    case Fam::GaxpyMvav: return {"Gaxpy_mvav", false, true, false, false, 2};
  }
  // Reached only for a value outside the enumerators; name is then null.
  return {};
}

// Holds the operands and the contenders of one row. Every contender reads the same a, x and y and
// overwrites the same d, so the timings differ by call and layout, not by data. The pointer arrays
// point into these vectors, so the vectors must not be resized after construction.
template <class T, int N, Fam F, Lay Ly>
struct MatVec : Instance {
  static constexpr Shape sh = shapeOf(F);
  static constexpr int NN = N * N;
  // Strides in bytes, as the library calls take them, while the accessors below count in elements.
  // For float and N = 3: e = 4, row = 12, mat = 36, vec = 12.
  static constexpr int e = int(sizeof(T)), row = N * e, mat = NN * e, vec = N * e;
  using A_ = Api<T>;
  long count;
  std::vector<T> a, x, y, d;
  // Left empty in the S layout. In L, an operand shared by all objects also leaves its array
  // empty, and the call passes the plain data pointer instead.
  std::vector<const T*> pa, px, py;  // pointer arrays of the L and P layouts
  std::vector<T*> pd;

  // Sizes each buffer by its Shape: 10000 objects of order 3 need 90000 elements in a when manyA
  // is set, otherwise 9. y always has at least N elements, even with no addend, so Y(m) can be
  // formed and mapped for every family.
  explicit MatVec(long n)
      : count(n),
        a(std::size_t(sh.manyA ? n : 1) * NN),
        x(std::size_t(sh.manyX ? n : 1) * N),
        y(std::size_t(sh.addend == 1 ? n : 1) * N),
        d(std::size_t(n) * N) {
    // Repeatable values from -9/8 to 9/8: i = 0 gives -1.125 and i = 1 gives 1.125. The cast to
    // int comes before the subtraction because i is unsigned and would wrap. Eighths here,
    // quarters in x and halves in y are exact in float and double, and so are the small sums built
    // from them.
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = T(int(i * 37 % 19) - 9) / T(8);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = T(int(i * 11 % 13) - 6) / T(4);
    for (std::size_t i = 0; i < y.size(); ++i) y[i] = T(int(i % 7) - 3) / T(2);
    if constexpr (Ly == Lay::L) {
      // One pointer per object of every array operand; single operands keep
      // their standard group.
      for (long m = 0; m < n; ++m) {
        if (sh.manyA) pa.push_back(a.data() + m * NN);
        if (sh.manyX) px.push_back(x.data() + m * N);
        if (sh.addend == 1) py.push_back(y.data() + m * N);
        // Unconditional, since each object has its own destination in every family.
        pd.push_back(d.data() + m * N);
      }
    } else if constexpr (Ly == Lay::P) {
      // One pointer per element position of object 0; objects follow at the
      // object stride (or, one call per object, at the pointer offset).
      for (int i = 0; i < NN; ++i) pa.push_back(a.data() + i);
      // All three arrays are filled whatever the family; with a shared operand the pointers
      // address its only copy, and the call passes no object stride for it.
      for (int i = 0; i < N; ++i) {
        px.push_back(x.data() + i);
        py.push_back(y.data() + i);
        pd.push_back(d.data() + i);
      }
    }
  }

  // A shared operand multiplies the index away, so loops can ask for object m without knowing the
  // family.
  const T* A(long m) const { return a.data() + (sh.manyA ? m * NN : 0); }
  const T* X(long m) const { return x.data() + (sh.manyX ? m * N : 0); }
  const T* Y(long m) const { return y.data() + (sh.addend == 1 ? m * N : 0); }
  T* D(long m) { return d.data() + m * N; }
  // Not const, because the calls take const T** and data() of a const vector would give const T*
  // const*.
  const T** PA() { return pa.data(); }
  const T** PX() { return px.data(); }
  const T** PY() { return py.data(); }
  T** PD() { return pd.data(); }

  // Addresses operands by base pointer and byte strides, outermost first: mat to the next matrix,
  // row to the next row, e to the next element. Shared operands drop the object stride. Transposed
  // families pass the same strides, as the transposition lies in the export called. It does not
  // depend on Ly, so peer can run it as the baseline of L and P rows.
  void standard() {
    const int c = int(count);
    switch (F) {
      case Fam::Mv:
        for (long m = 0; m < count; ++m) A_::mv(A(m), row, e, N, N, X(m), e, N, D(m), e);
        break;
      case Fam::Tv:
        for (long m = 0; m < count; ++m) A_::tv(A(m), row, e, N, N, X(m), e, N, D(m), e);
        break;
      case Fam::Mav: A_::mav(a.data(), mat, row, e, N, N, x.data(), e, N, d.data(), vec, e, c); break;
      case Fam::Tav: A_::tav(a.data(), mat, row, e, N, N, x.data(), e, N, d.data(), vec, e, c); break;
      case Fam::Mva: A_::mva(a.data(), row, e, N, N, x.data(), vec, e, N, d.data(), vec, e, c); break;
      case Fam::Tva: A_::tva(a.data(), row, e, N, N, x.data(), vec, e, N, d.data(), vec, e, c); break;
      case Fam::Mava: A_::mava(a.data(), mat, row, e, N, N, x.data(), vec, e, N, d.data(), vec, e, c); break;
      case Fam::Tava: A_::tava(a.data(), mat, row, e, N, N, x.data(), vec, e, N, d.data(), vec, e, c); break;
      case Fam::GaxpyMv:
        for (long m = 0; m < count; ++m) A_::gmv(A(m), row, e, N, N, X(m), e, N, Y(m), e, N, D(m), e);
        break;
      case Fam::GaxpyMva:
        A_::gmva(a.data(), row, e, N, N, x.data(), vec, e, N, y.data(), vec, e, N, d.data(), vec, e, c);
        break;
      case Fam::GaxpyMvav:
        A_::gmvav(a.data(), row, e, N, N, x.data(), vec, e, N, y.data(), e, N, d.data(), vec, e, c);
        break;
    }
  }
  // The pointer array replaces the object stride, and the 0 after it is the pointer offset. Row
  // and element strides still apply inside each object.
  void perObject() {
    const int c = int(count);
    switch (F) {
      case Fam::Mav: A_::mavL(PA(), 0, row, e, N, N, x.data(), e, N, PD(), 0, e, c); break;
      case Fam::Tav: A_::tavL(PA(), 0, row, e, N, N, x.data(), e, N, PD(), 0, e, c); break;
      case Fam::Mva: A_::mvaL(a.data(), row, e, N, N, PX(), 0, e, N, PD(), 0, e, c); break;
      case Fam::Tva: A_::tvaL(a.data(), row, e, N, N, PX(), 0, e, N, PD(), 0, e, c); break;
      case Fam::Mava: A_::mavaL(PA(), 0, row, e, N, N, PX(), 0, e, N, PD(), 0, e, c); break;
      case Fam::Tava: A_::tavaL(PA(), 0, row, e, N, N, PX(), 0, e, N, PD(), 0, e, c); break;
      case Fam::GaxpyMva: A_::gmvaL(a.data(), row, e, N, N, PX(), 0, e, N, PY(), 0, e, N, PD(), 0, e, c); break;
      case Fam::GaxpyMvav: A_::gmvavL(a.data(), row, e, N, N, PX(), 0, e, N, y.data(), e, N, PD(), 0, e, c); break;
      default: break;  // single-object families have no pointer-per-object form
    }
  }
  // NN matrix pointers and N vector pointers replace the row and element strides. Array families
  // step between objects by mat or vec; single-object families move the pointer offset instead.
  void perElement() {
    const int c = int(count);
    switch (F) {
      case Fam::Mv:
        // The byte offset must fit an int. The largest matrix, order 16 in double, has mat = 2048,
        // so 10000 objects reach about 20.5 million.
        for (long m = 0; m < count; ++m) A_::mvP(PA(), int(m * mat), N, N, PX(), int(m * vec), N, PD(), int(m * vec));
        break;
      case Fam::Tv:
        for (long m = 0; m < count; ++m) A_::tvP(PA(), int(m * mat), N, N, PX(), int(m * vec), N, PD(), int(m * vec));
        break;
      case Fam::Mav: A_::mavP(PA(), 0, mat, N, N, PX(), 0, N, PD(), 0, vec, c); break;
      case Fam::Tav: A_::tavP(PA(), 0, mat, N, N, PX(), 0, N, PD(), 0, vec, c); break;
      case Fam::Mva: A_::mvaP(PA(), 0, N, N, PX(), 0, vec, N, PD(), 0, vec, c); break;
      case Fam::Tva: A_::tvaP(PA(), 0, N, N, PX(), 0, vec, N, PD(), 0, vec, c); break;
      case Fam::Mava: A_::mavaP(PA(), 0, mat, N, N, PX(), 0, vec, N, PD(), 0, vec, c); break;
      case Fam::Tava: A_::tavaP(PA(), 0, mat, N, N, PX(), 0, vec, N, PD(), 0, vec, c); break;
      case Fam::GaxpyMv:
        for (long m = 0; m < count; ++m)
          A_::gmvP(PA(), int(m * mat), N, N, PX(), int(m * vec), N, PY(), int(m * vec), N, PD(), int(m * vec));
        break;
      case Fam::GaxpyMva: A_::gmvaP(PA(), 0, N, N, PX(), 0, vec, N, PY(), 0, vec, N, PD(), 0, vec, c); break;
      case Fam::GaxpyMvav: A_::gmvavP(PA(), 0, N, N, PX(), 0, vec, N, PY(), 0, N, PD(), 0, vec, c); break;
    }
  }

  // The layout is resolved at compile time, so no layout test runs inside the timed call.
  void lib() override {
    if constexpr (Ly == Lay::S) standard();
    else if constexpr (Ly == Lay::L) perObject();
    else perElement();
    vlkm_table::keep(d.data());
  }
  // The loop a user would write: each sum from zero in ascending k, y last.
  void loop() override {
    for (long m = 0; m < count; ++m) {
      const T *p = A(m), *v = X(m), *w = Y(m);
      T* z = D(m);
      for (int r = 0; r < N; ++r) {
        T s = 0;
        // Transposed reading walks a column of the row-major matrix: for N = 3 and r = 1 it takes
        // p[1], p[4], p[7] instead of p[3], p[4], p[5].
        for (int k = 0; k < N; ++k) s += (sh.trans ? p[k * N + r] : p[r * N + k]) * v[k];
        // Covers both addend kinds, since Y(m) already resolves to the object's own vector or the
        // shared one.
        if (sh.addend) s += w[r];
        z[r] = s;
      }
    }
    vlkm_table::keep(d.data());
  }
  // The index is ignored because addRow registers at most one peer per row: the standard call for
  // L and P, Eigen for S.
  void peer(int) override {
    if constexpr (Ly != Lay::S) {
      standard();
    } else {
#if VLKM_HAVE_EIGEN
      using M = Eigen::Matrix<T, N, N, Eigen::RowMajor>;
      using V = Eigen::Matrix<T, N, 1>;
      for (long m = 0; m < count; ++m) {
        // Maps wrap the existing memory without copying, so RowMajor must match how a is laid out.
        Eigen::Map<const M> am(A(m));
        Eigen::Map<const V> xm(X(m)), ym(Y(m));
        Eigen::Map<V> dm(D(m));
        // noalias lets Eigen write the product straight into d without a temporary, which is valid
        // because d is a separate buffer from a, x and y. Testing trans first loses no addend, as
        // no transposed family has one.
        if constexpr (sh.trans) dm.noalias() = am.transpose() * xm;
        else if constexpr (sh.addend != 0) dm.noalias() = am * xm + ym;
        else dm.noalias() = am * xm;
      }
#endif
    }
    vlkm_table::keep(d.data());
  }
};

// Registers the row with a factory only; the buffers are allocated when main calls it with an
// object count.
template <class T, int N, Fam F, Lay Ly>
bool addRow(const char* type) {
  std::vector<std::string> peers;
  // The else below pairs with this if across the preprocessor block; without Eigen an S row has no
  // peers, and main then never calls peer for it.
  if (Ly != Lay::S) peers.push_back("S");
#if VLKM_HAVE_EIGEN
  else peers.push_back("Eigen");
#endif
  const char* lay = Ly == Lay::S ? "S" : Ly == Lay::L ? "L" : "P";
  // The general path (orders above 6) in cache only.
  const std::vector<long> counts = N > 6 ? std::vector<long>{10000} : std::vector<long>{};
  // Empty counts let main use its own list, and --counts overrides both. At order 16 in double, a
  // million matrices would take about 2 GB.
  return vlkm_table::add({shapeOf(F).name, std::to_string(N), type, peers, lay, counts},
                         [](long n) { return std::make_unique<MatVec<T, N, F, Ly>>(n); });
}

template <class T, Fam F>
bool addFamily(const char* type) {
  bool ok = true;
  // The order arrives as an integral_constant so that N can be read from the argument's type and
  // used as a template argument.
  auto order = [&](auto n) {
    constexpr int N = decltype(n)::value;
    // The call stands before && ok so that it runs whatever earlier rows returned.
    ok = addRow<T, N, F, Lay::S>(type) && ok;
    // Families called once per object skip L, giving 10 rows per element type instead of 15.
    if constexpr (!shapeOf(F).perCall) ok = addRow<T, N, F, Lay::L>(type) && ok;
    ok = addRow<T, N, F, Lay::P>(type) && ok;
  };
  order(std::integral_constant<int, 3>{});
  order(std::integral_constant<int, 4>{});
  order(std::integral_constant<int, 6>{});
  order(std::integral_constant<int, 8>{});   // general path from here on
  order(std::integral_constant<int, 16>{});
  return ok;
}

template <Fam F>
bool addBoth() {
  return addFamily<float, F>("32f") && addFamily<double, F>("64f");
}

// Initialized before main, which fills the registry; the registry is a function-local static, so
// it is built on first use whatever the initialization order between files. && runs left to right,
// so this order is also the order of the printed rows, 300 in all.
const bool reg = addBoth<Fam::Mv>() && addBoth<Fam::Mav>() && addBoth<Fam::Mva>() && addBoth<Fam::Mava>() &&
                 addBoth<Fam::Tv>() && addBoth<Fam::Tav>() && addBoth<Fam::Tva>() && addBoth<Fam::Tava>() &&
                 addBoth<Fam::GaxpyMv>() && addBoth<Fam::GaxpyMva>() && addBoth<Fam::GaxpyMvav>();

}  // namespace
