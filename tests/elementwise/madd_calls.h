// Callers of the element-wise matrix Add/Sub exports as data: one caller per
// parameter list, the overload picked by the export's type; operand variants
// and the expected value of one element. Included inside
// a test's anonymous namespace after its `Form` enum.
#pragma once

template <class T>
struct Args {
  vt::Group<T> a, b, d;
  int w = 1, h = 1, count = 1;
};

// One caller per parameter list; the overload is picked by the export's type.
template <class T>
using S1 = VlkStatusCode (*)(const T*, int, int, int, const T*, int, int, T*, int, int, int, int, int, int);
template <class T>
using S2 = VlkStatusCode (*)(const T*, int, int, int, const T*, int, int, int, T*, int, int, int, int, int, int);
template <class T>
using SM = VlkStatusCode (*)(const T*, int, int, const T*, int, int, int, T*, int, int, int, int, int, int);
template <class T>
using S0 = VlkStatusCode (*)(const T*, int, int, const T*, int, int, T*, int, int, int, int);
template <class T>
using L1 = VlkStatusCode (*)(const T**, int, int, int, const T*, int, int, T**, int, int, int, int, int, int);
template <class T>
using L2 = VlkStatusCode (*)(const T**, int, int, int, const T**, int, int, int, T**, int, int, int, int, int, int);
template <class T>
using LM = VlkStatusCode (*)(const T*, int, int, const T**, int, int, int, T**, int, int, int, int, int, int);
template <class T>
using P1 = VlkStatusCode (*)(const T**, int, int, const T**, int, T**, int, int, int, int, int);
template <class T>
using P2 = VlkStatusCode (*)(const T**, int, int, const T**, int, int, T**, int, int, int, int, int);
template <class T>
using PM = VlkStatusCode (*)(const T**, int, const T**, int, int, T**, int, int, int, int, int);
template <class T>
using P0 = VlkStatusCode (*)(const T**, int, const T**, int, T**, int, int, int);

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

template <class T>
struct Export {
  std::string name;
  bool sub;
  Form form;
  Layout layout;
  std::function<VlkStatusCode(const Args<T>&)> f;
};

#define EXP(fn, sub, form, layout) \
  Export<T>{#fn, sub, Form::form, Layout::layout, [](const Args<T>& x) { return call<T>(fn, x); }}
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
  o.fill([&](int, int, int) { return vt::anyValue<T>(g); });
}

// Result element (r, c) of object m from the sources' values as given.
template <class T>
T expected(const Export<T>& e, T a, T b) {
  volatile T x = a, y = b;
  return e.sub ? T(x - y) : T(x + y);
}

// Both inputs NaN: which NaN an addition returns is not fixed.
template <class T>
bool matches(T got, T want, T a, T b) {
  if (std::isnan(a) && std::isnan(b)) return std::isnan(got);
  return vt::sameBits(got, want);
}

