// Speed-table rows of the eigen families. The nonsymmetric eigenvector
// families (Right, Left) run their array export in the three layouts; the
// loop column is the single-matrix export called once per object (the
// pointer-per-element rows: the single-matrix pointer-per-element export on
// each object's pointer block), the peer Eigen's fixed-size EigenSolver with
// vectors on the same matrices, and the pointer-per-object and
// pointer-per-element rows also name the standard-layout array call ("S") as
// a peer, so lib/S is the cost of the layout. EigenValues, EigenValuesSym and
// EigenValuesVectorsSym run their standard array export against the
// single-matrix export and Eigen (EigenSolver without vectors,
// SelfAdjointEigenSolver).
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "table.h"
#include "vlkm.h"

#if VLKM_HAVE_EIGEN
#include <Eigen/Eigenvalues>
#endif

namespace {

using vlkm_table::Instance;

// Source matrices: entries uniform in (-1, 1); symmetric ones mirrored, with
// 3i added on the diagonal (distinct, well separated values).
template <class T>
std::vector<T> sources(long count, int n, bool symmetric) {
  // Widening count first makes the whole product size_t, also where long has 32 bits.
  std::vector<T> v(std::size_t(count) * n * n);
  // The fixed seed gives every contender and layout the same matrices. Numbers are drawn as double
  // and then converted, so a float row gets the rounded values of the matching double row.
  std::mt19937 g(1);
  std::uniform_real_distribution<double> u(-1, 1);
  for (long m = 0; m < count; ++m) {
    T* a = v.data() + std::size_t(m) * n * n;
    for (int i = 0; i < n; ++i)
      for (int j = symmetric ? i : 0; j < n; ++j) {
        // For symmetric sources j starts at i, so only the upper triangle is drawn and then
        // mirrored. With n = 3 the diagonal terms are raised by 0, 3 and 6.
        a[i * n + j] = T(u(g)) + (symmetric && i == j ? T(3 * i) : T(0));
        if (symmetric) a[j * n + i] = a[i * n + j];
      }
  }
  return v;
}

// ---- nonsymmetric eigenvectors ---------------------------------------------

enum class Fam { Right, Left };
// Local to this file; only Instance is brought in from vlkm_table, so this does not clash with the
// Lay declared there.
enum class Lay { S, L, P };

// The exports of one family and type, in one table.
template <class T, Fam F>
struct VecExports;
// The primary template has no body, so a type without a specialisation fails to compile instead of
// calling a wrong export. Each member is a constant function pointer, which fixes the call target
// at compile time.
#define VLKM_VEC_EXPORTS(T, S, F)                                                                         \
  template <>                                                                                             \
  struct VecExports<T, Fam::F> {                                                                          \
    static constexpr auto m = vlkmEigenValuesVectors##F##_m_##S;                                          \
    static constexpr auto mP = vlkmEigenValuesVectors##F##_m_##S##_P;                                     \
    static constexpr auto ma = vlkmEigenValuesVectors##F##_ma_##S;                                        \
    static constexpr auto maL = vlkmEigenValuesVectors##F##_ma_##S##_L;                                   \
    static constexpr auto maP = vlkmEigenValuesVectors##F##_ma_##S##_P;                                   \
  };
// Here m becomes vlkmEigenValuesVectorsRight_m_32f and maP becomes
// vlkmEigenValuesVectorsRight_ma_32f_P.
VLKM_VEC_EXPORTS(float, 32f, Right)
VLKM_VEC_EXPORTS(double, 64f, Right)
VLKM_VEC_EXPORTS(float, 32f, Left)
VLKM_VEC_EXPORTS(double, 64f, Left)
#undef VLKM_VEC_EXPORTS

template <class T, int N, Fam F, Lay L>
struct Vectors : Instance {
  // kObj counts elements; e, row and obj are byte strides. For float and N = 4 they are 16, 4, 16
  // and 64.
  static constexpr int kObj = N * N, e = int(sizeof(T)), row = N * e, obj = kObj * e;
  using X = VecExports<T, F>;
  long count;
  // The order of declaration matters: dst is sized from src and im from re, so src and re must be
  // initialised first. buf is scratch shared by all calls of an instance, 68 elements for N = 4,
  // so two calls must not run at the same time.
  std::vector<T> src, dst, re, im, buf;
  std::vector<const T*> sObj, sElem;  // object pointers (L), element pointers of every object (P)
  std::vector<T*> dObj, dElem;
  explicit Vectors(long n)
      : count(n), src(sources<T>(n, N, false)), dst(src.size()), re(std::size_t(n) * N), im(re.size()),
        buf(N * (3 * N + 5)) {
    // Pointer lists are filled only for the layout that reads them. They point into src and dst,
    // which must keep their storage from here on.
    if (L == Lay::L)
      for (long m = 0; m < n; ++m) sObj.push_back(src.data() + m * kObj), dObj.push_back(dst.data() + m * kObj);
    // Every object gets its own block of kObj pointers, since loop() needs the block of object m.
    // The array call in lib() uses only the first block and steps by obj.
    if (L == Lay::P)
      for (long m = 0; m < n; ++m)
        for (int k = 0; k < kObj; ++k)
          sElem.push_back(src.data() + m * kObj + k), dElem.push_back(dst.data() + m * kObj + k);
  }
  // Shared by lib() in the S rows and by peer 1 of the L and P rows, so both time the same call.
  void arrayS() {
    X::ma(src.data(), obj, row, e, dst.data(), obj, row, e, re.data(), im.data(), N, int(count), buf.data());
  }
  void lib() override {
    if constexpr (L == Lay::S) arrayS();
    if constexpr (L == Lay::L)
      X::maL(sObj.data(), 0, row, e, dObj.data(), 0, row, e, re.data(), im.data(), N, int(count), buf.data());
    // Pointer-per-element arrays: the first object's pointers, objects obj bytes apart.
    if constexpr (L == Lay::P)
      X::maP(sElem.data(), 0, obj, dElem.data(), 0, obj, re.data(), im.data(), N, int(count), buf.data());
    vlkm_table::keep(dst.data());
  }
  void loop() override {
    for (long m = 0; m < count; ++m) {
      // The pointer-per-element export takes no strides, so moving to object m means moving kObj
      // entries along the pointer lists.
      if constexpr (L == Lay::P)
        X::mP(sElem.data() + m * kObj, 0, dElem.data() + m * kObj, 0, re.data() + m * N, im.data() + m * N, N,
              buf.data());
      else
        X::m(src.data() + m * kObj, row, e, dst.data() + m * kObj, row, e, re.data() + m * N, im.data() + m * N, N,
             buf.data());
    }
    vlkm_table::keep(dst.data());
  }
  void peer(int i) override {
    // The index follows the order in which addVectors fills peers: Eigen is 0 and S is 1. Changing
    // that order means changing this test.
    if (i == 1) {
      arrayS();
      vlkm_table::keep(dst.data());
      return;
    }
#if VLKM_HAVE_EIGEN
    // The transpose of each row-major source (the Right family's problem),
    // values and the real-form vectors written out.
    using M = Eigen::Matrix<T, N, N>;
    // One solver serves all matrices; each compute() replaces the previous result, so values and
    // vectors must be copied out before the next pass.
    Eigen::EigenSolver<M> es;
    for (long m = 0; m < count; ++m) {
      es.compute(Eigen::Map<const M>(src.data() + m * kObj), true);
      const auto& v = es.eigenvalues();
      // A real matrix can have complex eigenvalues, so the real and imaginary parts go to separate
      // arrays, N of each per matrix.
      for (int j = 0; j < N; ++j) re[m * N + j] = v[j].real(), im[m * N + j] = v[j].imag();
      // A complex pair is stored as two real columns, which lets the vectors fit the N x N real
      // block in dst.
      Eigen::Map<M>(dst.data() + m * kObj) = es.pseudoEigenvectors();
    }
    vlkm_table::keep(dst.data());
#endif
  }
};

template <class T, int N, Fam F, Lay L>
bool addVectors() {
  std::vector<std::string> peers;
#if VLKM_HAVE_EIGEN
  peers.push_back("Eigen");
#endif
  // Must follow the Eigen entry, because peer() expects S at index 1.
  if (L != Lay::S) peers.push_back("S");
  const char* fam = F == Fam::Right ? "EigenValuesVectorsRight" : "EigenValuesVectorsLeft";
  const char* lay = L == Lay::S ? "S" : L == Lay::L ? "L" : "P";
  vlkm_table::Row row{std::string(fam) + "_ma", std::to_string(N), sizeof(T) == 4 ? "32f" : "64f", peers, lay,
                      {10000, 100000}};
#if !VLKM_HAVE_EIGEN
  // Without Eigen the S entry would sit at index 0, where peer() does nothing, so these rows are
  // left out. Returning true lets the chain of registrations go on.
  if (L != Lay::S) return true;  // the S peer is peer 1
#endif
  // The caller chains these results with &&, so a false from add stops the registrations after it.
  return vlkm_table::add(row, [](long n) { return std::make_unique<Vectors<T, N, F, L>>(n); });
}

template <class T, Fam F, Lay L>
bool addVectorOrders() {
  return addVectors<T, 3, F, L>() && addVectors<T, 4, F, L>() && addVectors<T, 6, F, L>() &&
         addVectors<T, 8, F, L>();
}
template <class T, Fam F>
bool addFamilyOf() {
  // With Eigen this gives eight rows per type and family: four orders in S, and orders 4 and 8 in
  // both L and P. Without Eigen the four S rows remain.
  return addVectorOrders<T, F, Lay::S>() && addVectors<T, 4, F, Lay::L>() && addVectors<T, 4, F, Lay::P>() &&
         addVectors<T, 8, F, Lay::L>() && addVectors<T, 8, F, Lay::P>();
}
template <Fam F>
bool addFamily() {
  return addFamilyOf<float, F>() && addFamilyOf<double, F>();
}
const bool regRight = addFamily<Fam::Right>();
const bool regLeft = addFamily<Fam::Left>();

// ---- eigenvalues, symmetric eigenproblem -------------------------------------

enum class Op { Values, Sym, SymVectors };

// The exports of one type.
template <class T>
struct ValExports;
// Same scheme as VLKM_VEC_EXPORTS: S is pasted onto the export names, and the undefined primary
// template rejects other types at compile time.
#define VLKM_VAL_EXPORTS(T, S)                                               \
  template <>                                                                \
  struct ValExports<T> {                                                     \
    static constexpr auto values = vlkmEigenValues_m_##S;                    \
    static constexpr auto valuesMa = vlkmEigenValues_ma_##S;                 \
    static constexpr auto sym = vlkmEigenValuesSym_m_##S;                    \
    static constexpr auto symMa = vlkmEigenValuesSym_ma_##S;                 \
    static constexpr auto symVectors = vlkmEigenValuesVectorsSym_m_##S;      \
    static constexpr auto symVectorsMa = vlkmEigenValuesVectorsSym_ma_##S;   \
  };
VLKM_VAL_EXPORTS(float, 32f)
VLKM_VAL_EXPORTS(double, 64f)
#undef VLKM_VAL_EXPORTS

template <class T, int N, Op O>
struct Values : Instance {
  static constexpr int kObj = N * N, e = int(sizeof(T)), row = N * e, obj = kObj * e;
  using X = ValExports<T>;
  long count;
  // dst is sized from src and im from re, so this order must stay. dst is empty unless vectors are
  // computed, and im is filled only by Values rows.
  std::vector<T> src, dst, re, im, buf;
  // Both symmetric operations get mirrored sources; Values gets general ones. buf holds N * (N +
  // 5) elements, 36 for N = 4, and is shared by the array and single calls.
  explicit Values(long n)
      : count(n), src(sources<T>(n, N, O != Op::Values)), dst(O == Op::SymVectors ? src.size() : 0),
        re(std::size_t(n) * N), im(re.size()), buf(N * (N + 5)) {}
  void lib() override {
    const int c = int(count);
    if constexpr (O == Op::Values) X::valuesMa(src.data(), obj, row, e, re.data(), im.data(), N, c, buf.data());
    // The symmetric exports take buf ahead of their outputs, whereas the Values exports take it
    // last. All are plain T pointers, so the compiler would not notice a swap.
    if constexpr (O == Op::Sym) X::symMa(src.data(), obj, row, e, buf.data(), re.data(), N, c);
    if constexpr (O == Op::SymVectors)
      X::symVectorsMa(src.data(), obj, row, e, buf.data(), dst.data(), obj, row, e, re.data(), N, c);
    vlkm_table::keep(re.data());
  }
  void loop() override {
    for (long m = 0; m < count; ++m) {
      const T* a = src.data() + m * kObj;
      T *r = re.data() + m * N, *i = im.data() + m * N;
      if constexpr (O == Op::Values) X::values(a, row, e, r, i, N, buf.data());
      if constexpr (O == Op::Sym) X::sym(a, row, e, buf.data(), r, N);
      if constexpr (O == Op::SymVectors) X::symVectors(a, row, e, buf.data(), dst.data() + m * kObj, row, e, r, N);
    }
    vlkm_table::keep(re.data());
  }
  void peer(int) override {
#if VLKM_HAVE_EIGEN
    using M = Eigen::Matrix<T, N, N>;
    if constexpr (O == Op::Values) {
      Eigen::EigenSolver<M> es;
      for (long m = 0; m < count; ++m) {
        // The column-major map reads each row-major source as its transpose, which has the same
        // eigenvalues, so no copy is needed. The false skips the vectors.
        es.compute(Eigen::Map<const M>(src.data() + m * kObj), false);
        const auto& v = es.eigenvalues();
        for (int j = 0; j < N; ++j) re[m * N + j] = v[j].real(), im[m * N + j] = v[j].imag();
      }
    } else {
      Eigen::SelfAdjointEigenSolver<M> es;
      const int opts = O == Op::Sym ? Eigen::EigenvaluesOnly : Eigen::ComputeEigenvectors;
      for (long m = 0; m < count; ++m) {
        // These sources are symmetric, so the storage order of the map makes no difference.
        es.compute(Eigen::Map<const M>(src.data() + m * kObj), opts);
        Eigen::Map<Eigen::Matrix<T, N, 1>>(re.data() + m * N) = es.eigenvalues();
        if constexpr (O == Op::SymVectors) Eigen::Map<M>(dst.data() + m * kObj) = es.eigenvectors();
      }
    }
    vlkm_table::keep(re.data());
#endif
  }
};

template <class T, int N, Op O>
bool addValues() {
  std::vector<std::string> peers;
#if VLKM_HAVE_EIGEN
  peers.push_back("Eigen");
#endif
  // O is a template constant, so each instantiation has one fixed family name.
  const char* fam = O == Op::Values ? "EigenValues_ma" : O == Op::Sym ? "EigenValuesSym_ma" : "EigenValuesVectorsSym_ma";
  return vlkm_table::add({fam, std::to_string(N), sizeof(T) == 4 ? "32f" : "64f", peers, "S", {10000, 100000}},
                         [](long n) { return std::make_unique<Values<T, N, O>>(n); });
}
template <Op O>
bool addValueRows() {
  // Eight rows per operation: orders 3, 4, 6 and 8 in both types.
  return addValues<float, 3, O>() && addValues<float, 4, O>() && addValues<float, 6, O>() &&
         addValues<float, 8, O>() && addValues<double, 3, O>() && addValues<double, 4, O>() &&
         addValues<double, 6, O>() && addValues<double, 8, O>();
}
// Initialised after regRight and regLeft, as objects in one file are set up in order of
// definition, so these rows are added after the vector rows.
const bool regValues = addValueRows<Op::Values>() && addValueRows<Op::Sym>() && addValueRows<Op::SymVectors>();

}  // namespace
