// Callers of the element-wise matrix Add/Sub exports as data: one caller per
// parameter list, the overload picked by the export's type; operand variants
// and the expected value of one element. Included inside
// a test's anonymous namespace after its `Form` enum.
#pragma once

// Gives exports with different parameter lists one calling shape, so that the test bodies below
// can loop over them with the same operands and compare each result with an element-wise
// reference. An Export entry binds a function through the matching call overload; Call builds the
// two sources and the destination in the shapes that the entry's form and layout need, and args()
// hands them over as an Args. The including test must supply the Layout and form predicates,
// kFirstTransposed, exports and orderOf. Source values are copied before a call, since in-place
// calls overwrite them, and the results are read back from the operands afterwards.
template <class T>
struct Args {
  // An export sees just the fields its parameter list has. Changing a field it lacks, such as
  // b.obj for an S1 export, has no effect on the call.
  vt::Group<T> a, b, d;
  int w = 1, h = 1, count = 1;
};

// One caller per parameter list; the overload is picked by the export's type.
template <class T>
using S1 = VlkStatusCode (*)(const T*, int, int, int, const T*, int, int, T*, int, int, int, int, int, int);
// Against S1 the second source gains an object stride. In these lists 1 means that only the first
// source has one, M only the second, 2 both, and 0 neither, in which case the count is dropped
// too.
template <class T>
using S2 = VlkStatusCode (*)(const T*, int, int, int, const T*, int, int, int, T*, int, int, int, int, int, int);
template <class T>
using SM = VlkStatusCode (*)(const T*, int, int, const T*, int, int, int, T*, int, int, int, int, int, int);
template <class T>
using S0 = VlkStatusCode (*)(const T*, int, int, const T*, int, int, T*, int, int, int, int);
// The single source is a plain pointer without an offset, while the operands with one matrix per
// object are pointer arrays with offsets. Call::shape builds the operands to match.
template <class T>
using L1 = VlkStatusCode (*)(const T**, int, int, int, const T*, int, int, T**, int, int, int, int, int, int);
template <class T>
using L2 = VlkStatusCode (*)(const T**, int, int, int, const T**, int, int, int, T**, int, int, int, int, int, int);
template <class T>
using LM = VlkStatusCode (*)(const T*, int, int, const T**, int, int, int, T**, int, int, int, int, int, int);
// The P lists take no row or element strides, just an offset per pointer array and an object
// stride where the operand has many objects.
template <class T>
using P1 = VlkStatusCode (*)(const T**, int, int, const T**, int, T**, int, int, int, int, int);
template <class T>
using P2 = VlkStatusCode (*)(const T**, int, int, const T**, int, int, T**, int, int, int, int, int);
template <class T>
using PM = VlkStatusCode (*)(const T**, int, const T**, int, int, T**, int, int, int, int, int);
template <class T>
using P0 = VlkStatusCode (*)(const T**, int, const T**, int, T**, int, int, int);

// The strides are all ints, so two swapped arguments would still compile. Keep the order of each
// call in step with its alias.
template <class T>
VlkStatusCode call(S1<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.obj, x.a.row, x.a.el, x.b.p, x.b.row, x.b.el, x.d.p, x.d.obj, x.d.row, x.d.el, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(S2<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.obj, x.a.row, x.a.el, x.b.p, x.b.obj, x.b.row, x.b.el, x.d.p, x.d.obj, x.d.row, x.d.el, x.w,
           x.h, x.count);
}
template <class T>
VlkStatusCode call(SM<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.row, x.a.el, x.b.p, x.b.obj, x.b.row, x.b.el, x.d.p, x.d.obj, x.d.row, x.d.el, x.w, x.h, x.count);
}
// Neither count nor object strides are passed, so one object is computed whatever x.count says.
// The test bodies skip or avoid larger counts for such forms.
template <class T>
VlkStatusCode call(S0<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.row, x.a.el, x.b.p, x.b.row, x.b.el, x.d.p, x.d.row, x.d.el, x.w, x.h);
}
template <class T>
VlkStatusCode call(L1<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.row, x.a.el, x.b.p, x.b.row, x.b.el, x.d.pp, x.d.off, x.d.row, x.d.el, x.w, x.h,
           x.count);
}
template <class T>
VlkStatusCode call(L2<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.row, x.a.el, x.b.cpp(), x.b.off, x.b.row, x.b.el, x.d.pp, x.d.off, x.d.row, x.d.el,
           x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(LM<T> f, const Args<T>& x) {
  return f(x.a.p, x.a.row, x.a.el, x.b.cpp(), x.b.off, x.b.row, x.b.el, x.d.pp, x.d.off, x.d.row, x.d.el, x.w, x.h,
           x.count);
}
template <class T>
VlkStatusCode call(P1<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.obj, x.b.cpp(), x.b.off, x.d.pp, x.d.off, x.d.obj, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(P2<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.a.obj, x.b.cpp(), x.b.off, x.b.obj, x.d.pp, x.d.off, x.d.obj, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(PM<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.b.cpp(), x.b.off, x.b.obj, x.d.pp, x.d.off, x.d.obj, x.w, x.h, x.count);
}
template <class T>
VlkStatusCode call(P0<T> f, const Args<T>& x) {
  return f(x.a.cpp(), x.a.off, x.b.cpp(), x.b.off, x.d.pp, x.d.off, x.w, x.h);
}

// The lambda behind f hides the parameter list. After construction, form and layout are the only
// record of which operands are arrays and how they are laid out, so they must agree with the
// function.
template <class T>
struct Export {
  std::string name;
  bool sub;
  Form form;
  Layout layout;
  std::function<VlkStatusCode(const Args<T>&)> f;
};

// Uses the T of the enclosing template, so it works only inside one. T is given to call
// explicitly, which leaves the position of the pointers among the ints to choose the overload; a
// function of another element type does not compile.
#define EXP(fn, sub, form, layout) \
  Export<T>{#fn, sub, Form::form, Layout::layout, [](const Args<T>& x) { return call<T>(fn, x); }}
// Expands to three list entries. Op Add with form mama gives vlkmAdd_mama_32f, vlkmAdd_mama_32f_L
// and vlkmAdd_mama_32f_P. The form is pasted into the name and also used as the enumerator, so
// both need the same spelling.
#define ARRAY(Op, sub, form)                                                                                    \
  EXP(vlkm##Op##_##form##_32f, sub, form, S), EXP(vlkm##Op##_##form##_32f_L, sub, form, L),                     \
      EXP(vlkm##Op##_##form##_32f_P, sub, form, P)
#define ARRAY64(Op, sub, form)                                                                                  \
  EXP(vlkm##Op##_##form##_64f, sub, form, S), EXP(vlkm##Op##_##form##_64f_L, sub, form, L),                     \
      EXP(vlkm##Op##_##form##_64f_P, sub, form, P)


// ---- operands of one call -------------------------------------------------------
struct Variant {
  int gap1 = 0, gap2 = 0, gapd = 0;  // element gaps (strided when any is nonzero)
  int rowGap = 0, objGap = 0, lead = 0, align = 0;
  bool shuffle = false;
};

template <class T>
void fillRandom(vt::Operand<T>& o, std::mt19937& g) {
  // Values are drawn in the order in which fill visits the elements, from a generator shared by
  // successive operands. With the fixed seeds of the callers, adding or reordering a fill changes
  // all data after it.
  o.fill([&](int, int, int) { return vt::anyValue<T>(g); });
}

// Result element (r, c) of object m from the sources' values as given.
template <class T>
T expected(const Export<T>& e, T a, T b) {
  // Volatile makes the compiler load both values and do the operation at run time instead of
  // folding it; the cast brings the result back to T.
  volatile T x = a, y = b;
  return e.sub ? T(x - y) : T(x + y);
}

// Both inputs NaN: which NaN an addition returns is not fixed.
template <class T>
bool matches(T got, T want, T a, T b) {
  // A NaN made from inputs that are not both NaN, such as infinity minus infinity, still goes
  // through the bit comparison.
  if (std::isnan(a) && std::isnan(b)) return std::isnan(got);
  return vt::sameBits(got, want);
}


// The test's list of exports, defined after this header.
template <class T>
std::vector<Export<T>> exports();

// ---- one call: operands, reference check, run ----------------------------------
// `kFirstTransposed` (defined by the test) tells whether the first source is read
// transposed.
template <class T>
struct Call {
  // The constructor sizes the operands from its parameters, not from w, h and count, because those
  // members are declared later and are not yet set at that point.
  vt::Operand<T> s1, s2, d;
  int w, h, count;
  // A single operand keeps the standard group in the pointer-per-object layout.
  static vt::Shape shape(Layout l, bool arr, int rows, int cols, int count, int gap, const Variant& v, unsigned seed) {
    vt::Shape s;
    s.layout = (l == Layout::L && !arr) ? Layout::S : l;
    s.rows = rows;
    s.cols = cols;
    s.count = arr ? count : 1;
    // With one pointer per element there is no element stride to pass, so a gap would have no
    // meaning.
    s.elemGap = l == Layout::P ? 0 : gap;
    s.rowGap = v.rowGap;
    s.objGap = v.objGap;
    // Tests the layout chosen above, not l: a single source that fell back to the standard layout
    // has no offset parameter and must start at its pointer.
    s.lead = s.layout == Layout::S ? 0 : v.lead;
    s.shuffle = v.shuffle;
    // The seeds 11, 12 and 13 shift the three operands differently. With v.align 4 they get (4 +
    // 8) % 16 = 12, 4 and 8, so sources and destination do not share one alignment.
    s.align = (v.align + int(seed % 3) * 4) % 16;
    s.seed = seed;
    return s;
  }
  // A source read transposed is stored with rows and columns exchanged: for a result of 3 rows by
  // 4 columns it has 4 rows of 3.
  Call(const Export<T>& e, int w_, int h_, int count_, const Variant& v)
      : s1(kFirstTransposed ? shape(e.layout, src1Array(e.form), w_, h_, count_, v.gap1, v, 11)
                           : shape(e.layout, src1Array(e.form), h_, w_, count_, v.gap1, v, 11)),
        s2(transposed(e.form) ? shape(e.layout, src2Array(e.form), w_, h_, count_, v.gap2, v, 12)
                              : shape(e.layout, src2Array(e.form), h_, w_, count_, v.gap2, v, 12)),
        d(shape(e.layout, isArray(e.form), h_, w_, count_, v.gapd, v, 13)),
        w(w_),
        h(h_),
        count(count_) {}
  // The groups point into the operands held here, so this Call must outlive the Args and every
  // call made with it.
  Args<T> args() const { return Args<T>{vt::groupOf(s1), vt::groupOf(s2), vt::groupOf(d), w, h, count}; }
};

// Takes a and b as dense copies made before the call. A single source has one entry, used for
// every result object.
template <class T>
void expectResult(const Export<T>& e, const Call<T>& k, const std::vector<std::vector<T>>& a,
                  const std::vector<std::vector<T>>& b, const std::string& what) {
  int bad = 0;
  for (int m = 0; m < (isArray(e.form) ? k.count : 1); ++m)
    for (int r = 0; r < k.h; ++r)
      for (int c = 0; c < k.w; ++c) {
        // Result (r, c) comes from (c, r) of a transposed source, whose dense rows are h long.
        // With h = 3, w = 4, r = 1 and c = 2 the index is 2 * 3 + 1 = 7, against 1 * 4 + 2 = 6 for
        // a plain source.
        const T x = a[src1Array(e.form) ? m : 0][kFirstTransposed ? std::size_t(c * k.h + r) : std::size_t(r * k.w + c)];
        const int k2 = src2Array(e.form) ? m : 0;
        const T y = transposed(e.form) ? b[k2][std::size_t(c * k.h + r)] : b[k2][std::size_t(r * k.w + c)];
        // The counter moves only on a mismatch, so a broken export reports at most three elements
        // per check.
        if (!matches(k.d.get(m, r, c), expected(e, x, y), x, y) && bad++ < 3)
          ADD_FAILURE() << what << " m=" << m << " r=" << r << " c=" << c;
      }
}

template <class T>
void runOne(const Export<T>& e, int w, int h, int count, const Variant& v, std::mt19937& g) {
  Call<T> k(e, w, h, count, v);
  fillRandom(k.s1, g);
  fillRandom(k.s2, g);
  // Dense copies feed the reference; the snapshots below serve to show that the call left its
  // sources alone. Both have to be taken before it.
  const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
  const auto before1 = k.s1.snapshot(), before2 = k.s2.snapshot();
  const std::string what = e.name + " " + std::to_string(h) + "x" + std::to_string(w) + " n=" +
                           std::to_string(count) + " gaps " + std::to_string(v.gap1) + std::to_string(v.gap2) +
                           std::to_string(v.gapd) + " align " + std::to_string(v.align);
  // A failure leaves only this function, so the caller goes on with the next case.
  ASSERT_EQ(e.f(k.args()), vlkStatusOk) << what;
  expectResult(e, k, a, b, what);
  EXPECT_TRUE(k.s1.snapshot() == before1 && k.s2.snapshot() == before2) << what << ": a source changed";
  EXPECT_TRUE(k.s1.canariesIntact() && k.s2.canariesIntact() && k.d.canariesIntact()) << what;
}

// ---- road -------------------------------------------------------------------------
template <class T>
const Export<T>& find(const std::string& name) {
  // Built once per T and kept for the whole run, which keeps the returned reference valid.
  static const std::vector<Export<T>> all = exports<T>();
  for (const auto& e : all)
    if (e.name == name) return e;
  throw std::runtime_error(name);
}

struct RoadCase {
  const char* name;
  int w, h, count, gapd;
  bool parallel;
};

// Checks which road a call takes, not its values: a parallel call is expected to make exactly one
// query, a serial one none. The operands are therefore not filled.
template <class T>
void expectRoad(const RoadCase& rc) {
  const auto& e = find<T>(rc.name);
  Variant v;
  v.gapd = rc.gapd;
  Call<T> k(e, rc.w, rc.h, rc.count, v);
  const auto args = k.args();
  EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(e.f(args), vlkStatusOk); }), rc.parallel ? 1 : 0)
      << rc.name << " " << rc.w << "x" << rc.h << " n=" << rc.count;
}


// The body of the typed test of that name; `threads` sets the team size.
template <class T>
void everyExportMatches(const std::function<void(int)>& threads) {
  threads(1);
  std::mt19937 g(7);
  // {width, height}
  const int sizes[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
                         {7, 7}, {3, 4}, {4, 3}, {2, 3}, {6, 5}, {9, 2}};
  // The fields are positional: gap1, gap2, gapd, rowGap, objGap, lead, align, shuffle. The third
  // entry thus has row gap 1, object gap 3, lead 1 and align 4.
  const Variant variants[] = {
      {},                                          // packed rows, any alignment
      {0, 0, 0, 0, 0, 0, 0, false},                // packed, 16-aligned
      {0, 0, 0, 1, 3, 1, 4, true},                 // row and object gaps, offsets, shuffled pointers
      {0, 0, 1, 1, 0, 2, 8, true},                 // strided destination only
      {1, 2, 0, 0, 1, 1, 12, false},               // strided sources
  };
  for (const auto& e : exports<T>())
    for (const auto& s : sizes)
      for (int count : {1, 3})
        for (const auto& v : variants) {
          if (!isArray(e.form) && count > 1) continue;
          runOne(e, s[0], s[1], count, v, g);
        }
}

// The body of the typed test of that name; `threads` sets the team size.
template <class T>
void parallelRoadMatches(const std::function<void(int)>& threads) {
  std::mt19937 g(9);
  // The 131 objects used below divide evenly by none of these team sizes, leaving 1, 2 and 3 over,
  // so uneven shares are covered.
  for (int n : {2, 3, 4}) {
    threads(n);
    for (const auto& e : exports<T>()) {
      if (!isArray(e.form)) continue;
      for (const auto& s : {std::pair<int, int>{5, 5}, std::pair<int, int>{4, 3}})
        for (const Variant& v : {Variant{}, Variant{0, 1, 0, 1, 1, 1, 4, true}}) {
          Call<T> k(e, s.first, s.second, 131, v);
          fillRandom(k.s1, g);
          fillRandom(k.s2, g);
          const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
          const auto args = k.args();
          // Without this check a call that stayed serial would pass unnoticed, since its values
          // would be right as well.
          EXPECT_EQ(vt::queriesDuring([&] { EXPECT_EQ(e.f(args), vlkStatusOk); }), 1) << e.name;
          expectResult(e, k, a, b, e.name + " parallel " + std::to_string(n));
          EXPECT_TRUE(k.d.canariesIntact()) << e.name;
        }
    }
  }
}

// ---- checks -------------------------------------------------------------------------
// Bad-argument ids.
enum Bad { Null1, Null2, NullD, Count0, Width0, Height0, Str1, Str2, StrD, Obj1, Obj2, ObjD, Off1, Off2, OffD };

// The test's check order for one export, defined after this header.
template <class T>
std::vector<vt::Step> orderOf(const Export<T>& e);

// The body of the typed test of that name.
template <class T>
void checksInTheirOrder() {
  for (const auto& e : exports<T>()) {
    Variant v;
    v.lead = 1;
    Call<T> k(e, 3, 3, 2, v);
    const auto before = k.d.snapshot();
    int variant = 0;
    // Breaks every listed argument in a single call, so the returned status shows which check
    // comes first. Each call starts from fresh valid arguments.
    auto callBad = [&](const std::vector<int>& bad) {
      Args<T> x = k.args();
      const int bs = vt::badStride<T>(variant), bo = vt::badOffset<T>(variant);
      // The bad values above use the old number, the parity tests below the new one. The first
      // call therefore breaks row, el and row for Str1, Str2 and StrD, and the second el, row and
      // el.
      ++variant;
      for (int b : bad) switch (b) {
          // Clearing both pointers covers plain and pointer-array parameter lists alike.
          case Null1: x.a.p = nullptr, x.a.pp = nullptr; break;
          case Null2: x.b.p = nullptr, x.b.pp = nullptr; break;
          case NullD: x.d.p = nullptr, x.d.pp = nullptr; break;
          case Count0: x.count = 0; break;
          case Width0: x.w = 0; break;
          case Height0: x.h = -1; break;
          case Str1: (variant % 2 ? x.a.row : x.a.el) = bs; break;
          case Str2: (variant % 2 ? x.b.el : x.b.row) = bs; break;
          case StrD: (variant % 2 ? x.d.row : x.d.el) = bs; break;
          case Obj1: x.a.obj = bs; break;
          case Obj2: x.b.obj = bs; break;
          case ObjD: x.d.obj = bs; break;
          case Off1: x.a.off = bo; break;
          case Off2: x.b.off = bo; break;
          case OffD: x.d.off = bo; break;
        }
      return e.f(x);
    };
    vt::expectOrder(orderOf(e), callBad, e.name);
    // One comparison after all the bad calls: none of them may have written to the destination.
    EXPECT_TRUE(k.d.snapshot() == before) << e.name;
  }
}

// The body of the typed test of that name; a transposed first source is
// covered by the tests' own overlap cases. `setThreads` sets the team size.
template <class T>
void inPlaceOnAPlainSource(const std::function<void(int)>& setThreads) {
  std::mt19937 g(3);
  for (int threads : {1, 4}) {
    setThreads(threads);
    for (const auto& e : exports<T>())
      for (int n : {2, 3, 4, 5, 6, 7})
        for (int count : {1, 3, 200}) {
          if (!isArray(e.form) && count > 1) continue;
          for (int which : {1, 2}) {
            // In place needs one source object per result object. A single source under an array
            // result is skipped, since every result object would land on the matrix the later ones
            // still read.
            if (which == 1 && (kFirstTransposed || !(src1Array(e.form) || !isArray(e.form)))) continue;
            if (which == 2 && (transposed(e.form) || !(src2Array(e.form) || !isArray(e.form)))) continue;
            Variant v;
            v.rowGap = 1;
            v.lead = 1;
            Call<T> k(e, n, n, count, v);
            fillRandom(k.s1, g);
            fillRandom(k.s2, g);
            const auto a = vt::denseAll(k.s1), b = vt::denseAll(k.s2);
            Args<T> x = k.args();
            // Takes over the whole group, strides and offset included, so the overlap is element
            // for element. The results then appear in the source operand, and k.d stays unused.
            x.d = which == 1 ? x.a : x.b;
            ASSERT_EQ(e.f(x), vlkStatusOk);
            const auto& out = which == 1 ? k.s1 : k.s2;
            int bad = 0;
            for (int m = 0; m < (isArray(e.form) ? count : 1); ++m)
              for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                  // Still needed when the second source is the one overwritten, because the first
                  // may then be a transposed one.
                  const T p = a[src1Array(e.form) ? m : 0][kFirstTransposed ? std::size_t(c * n + r) : std::size_t(r * n + c)];
                  const int k2 = src2Array(e.form) ? m : 0;
                  const T y = transposed(e.form) ? b[k2][std::size_t(c * n + r)] : b[k2][std::size_t(r * n + c)];
                  if (!matches(out.get(m, r, c), expected(e, p, y), p, y) && bad++ < 3)
                    ADD_FAILURE() << e.name << " in place on src" << which << " n=" << n << " count=" << count;
                }
          }
        }
  }
}

// The body of the typed test of that name: a destination that is the same
// memory as either source (same base or pointer array, offset and strides; a
// single source with count 1) gives the bits of the separate call, square
// orders 1 to 12, plain and strided elements, both roads.
template <class T>
void inPlaceEqualsSeparate(const std::function<void(int)>& setThreads) {
  std::mt19937 g(8);
  auto one = [&](const Export<T>& e, int which, int n, int count, int gap) {
    Variant v;
    v.gap1 = v.gap2 = v.gapd = e.layout == Layout::P ? 0 : gap;
    v.rowGap = 1, v.objGap = 1, v.lead = 1, v.shuffle = true;
    // Square, because a transposed source has the destination's shape only when w equals h.
    Call<T> k(e, n, n, count, v);
    fillRandom(k.s1, g);
    fillRandom(k.s2, g);
    // The separate call has to come first: it fills k.d with the reference while the sources are
    // still whole.
    ASSERT_EQ(e.f(k.args()), vlkStatusOk);
    Args<T> x = k.args();
    const vt::Group<T> src = which == 1 ? x.a : x.b;
    x.d.p = src.p, x.d.pp = src.pp, x.d.row = src.row, x.d.el = src.el, x.d.off = src.off;
    // With one object and a source stride of zero or less the destination keeps its own object
    // stride, so the export is not handed that value.
    if (count > 1 || src.obj > 0) x.d.obj = src.obj;
    ASSERT_EQ(e.f(x), vlkStatusOk);
    const auto& out = which == 1 ? k.s1 : k.s2;
    int bad = 0;
    for (int m = 0; m < count; ++m)
      for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
          if (!vt::sameBits(out.get(m, r, c), k.d.get(m, r, c)) && bad++ < 3)
            ADD_FAILURE() << e.name << " in place over src" << which << " n=" << n << " count=" << count
                          << " gap=" << gap << " at m=" << m << " r=" << r << " c=" << c;
  };
  for (const auto& e : exports<T>())
    for (int which : {1, 2}) {
      // Transposed sources are not left out. There, writing result (0, 1) overwrites the element
      // that result (1, 0) needs, so the export has to read it beforehand.
      const bool arraySrc = which == 1 ? src1Array(e.form) : src2Array(e.form);
      // A single source has the destination's group only in the standard and
      // pointer-per-element layouts, and is the same memory only with count 1.
      if (!arraySrc && e.layout == Layout::L) continue;
      const int count = isArray(e.form) && arraySrc ? 3 : 1;
      setThreads(1);
      for (int n = 1; n <= 12; ++n)
        for (int gap : {0, 1}) one(e, which, n, count, gap);
      // Repeats with 160 objects and a team of four; a single source stays at one object and has
      // no such run.
      if (count > 1) {
        setThreads(4);
        for (int n : {5, 12}) one(e, which, n, 160, 0);
      }
    }
}
