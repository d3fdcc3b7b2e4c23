// Inverse arrays whose groups take other views of their operands than the
// one-matrix road (the walk views of the closed forms).
#include "invert_cases.h"

namespace {

// The array form of order N on operands src, dst, groups of V.
template <int N, class V, class S, class D, class T>
VlkStatusCode viaArray(const S& src, const D& dst, int count, T tol) {
  return vlkm::closed::invertArray<vlkm::closed::kForm<N, true>, V>(src, dst, count, tol, vlkm::closed::Divide<T>(),
                                                                     vlkm::closed::DivideLanes<T>());
}
// An array whose groups take other views of its operands than its
// one-matrix road (closed::Via): here the views address other memory than
// the lists (B, the matrices of A doubled; A as the lists see it), so the
// memory shows which road took each matrix and through which view. Whole
// groups of lanes (L of them) go to B's destination as inverses of B's
// matrices, the rest, and every matrix of a group that declines (a NaN), to
// A's destination as inverses of A's; the grouping test reads the views
// alone: lists in place with views apart still group, lists apart with views
// one matrix on do not. Reference: the array-form transcription of each
// matrix.
TYPED_TEST(InvertTest, ViaViewsTakeTheGroupsAndListsTheRest) {
  using T = TypeParam;
  using V = std::conditional_t<sizeof(T) == 4, vlkm::lanes::F4, vlkm::lanes::D2>;
  constexpr int L = vlkm::lanes::Lanes<V>::count;
  std::mt19937 g(5);
  struct Case {
    const char* name;
    int count;
    bool listsInPlace;  // A's destination list is its source list
    bool viewsOneOn;    // B's destination view starts one matrix after its source view
    int nanAt;          // matrix with a NaN (-1: none)
  };
  const Case cases[] = {
      {"apart", 2 * L + 1, false, false, -1},
      {"a whole number of groups", 2 * L, false, false, -1},
      {"fewer than a group", L - 1, false, false, -1},
      {"a group declines", 2 * L + 1, false, false, L + 1},
      {"lists in place, views apart", 2 * L + 1, true, false, -1},
      {"lists apart, views one on", 2 * L + 1, false, true, -1},
  };
  for (int n = 3; n <= 6; ++n)
    for (const Case& cs : cases) {
      const int nn = n * n, count = cs.count;
      const std::size_t size = std::size_t(nn) * (count + 1);
      std::vector<T> aSrc(size), aDst(size, T(-7)), bSrc(size), bDst(size, T(-7));
      for (int m = 0; m < count; ++m)
        for (int k = 0; k < nn; ++k) {
          const std::size_t at = std::size_t(m) * nn + k;
          aSrc[at] = vt::uniform<T>(g, -1, 1) + T(k / n == (k % n + 1) % n ? n : 0);
          bSrc[at] = aSrc[at] * T(2);
        }
      if (cs.nanAt >= 0) aSrc[std::size_t(cs.nanAt) * nn + 1] = bSrc[std::size_t(cs.nanAt) * nn + 1] =
                             std::numeric_limits<T>::quiet_NaN();
      T* const aOut = cs.listsInPlace ? aSrc.data() : aDst.data();
      T* const bOut = cs.viewsOneOn ? bSrc.data() + nn : bDst.data();
      // The model: each matrix by its road.
      std::vector<T> wantA = aSrc, wantAOut = aDst, wantB = bSrc, wantBOut = bDst;
      std::vector<T>& aModel = cs.listsInPlace ? wantA : wantAOut;
      const bool grouped = !cs.viewsOneOn;
      for (int m = 0; m < count; ++m) {
        const int group = m / L;
        const bool inGroup = grouped && (group + 1) * L <= count &&
                             !(cs.nanAt >= 0 && cs.nanAt / L == group);
        const std::vector<T>& src = inGroup ? bSrc : aSrc;
        Mat<T> a(n, std::vector<T>(n)), x;
        for (int k = 0; k < nn; ++k) a[k / n][k % n] = src[std::size_t(m) * nn + k];
        ASSERT_TRUE(refClosed(a, true, x)) << n << " " << cs.name << " m=" << m;
        for (int k = 0; k < nn; ++k) (inGroup ? wantBOut : aModel)[std::size_t(m) * nn + k] = x[k / n][k % n];
      }
      // The operands: A through its element lists, B through the views.
      vlkm::walk::ListP<T> ls{}, ld{};
      for (int k = 0; k < nn; ++k) {
        ls.a[k / n * 6 + k % n] = reinterpret_cast<char*>(aSrc.data() + k);
        ld.a[k / n * 6 + k % n] = reinterpret_cast<char*>(aOut + k);
      }
      ls.obj = ld.obj = vlkm::idx(nn * sizeof(T));
      const vlkm::idx obj = nn * sizeof(T), row = n * sizeof(T);
      const auto vs = vlkm::walk::dense(vlkm::MatS<T>{reinterpret_cast<char*>(bSrc.data()), obj, row, {sizeof(T)}});
      const auto vd = vlkm::walk::dense(vlkm::MatS<T>{reinterpret_cast<char*>(bOut), obj, row, {sizeof(T)}});
      const vlkm::closed::Via src{ls, vs}, dst{ld, vd};
      const T tol = tolOf<T>(n);
      VlkStatusCode st = vlkStatusOk;
      switch (n) {
        case 3: st = viaArray<3, V>(src, dst, count, tol); break;
        case 4: st = viaArray<4, V>(src, dst, count, tol); break;
        case 5: st = viaArray<5, V>(src, dst, count, tol); break;
        default: st = viaArray<6, V>(src, dst, count, tol); break;
      }
      EXPECT_EQ(st, vlkStatusOk) << n << " " << cs.name;
      auto same = [&](const std::vector<T>& got, const std::vector<T>& want, const char* what) {
        int bad = 0;
        for (std::size_t k = 0; k < got.size(); ++k) {
          const bool ok = vt::sameBits(got[k], want[k]) || (std::isnan(got[k]) && std::isnan(want[k]));
          if (!ok && bad++ < 3)
            ADD_FAILURE() << "n=" << n << " " << cs.name << " " << what << " element " << k << ": " << got[k]
                          << " vs " << want[k];
        }
      };
      same(aSrc, wantA, "A source");
      same(aDst, wantAOut, "A destination");
      same(bSrc, wantB, "B source");
      same(bDst, wantBOut, "B destination");
    }
}

}  // namespace
