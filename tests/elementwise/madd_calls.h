// Callers of the element-wise matrix Add/Sub exports as data: one caller per
// parameter list, the overload picked by the export's type. Included inside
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

