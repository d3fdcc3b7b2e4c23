// Every export that takes sizes or a count, callable from a list of argument
// slots: the kinds of its parameters come from its prototype, the roles of
// its int parameters from the shared list (tests/support/export_roles.h). A
// benchmark builds the operands an export's roles describe and calls it
// through Export::call, without a line of its own per export.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vlkm.h"

namespace vlkm_exports {

// Data: a pointer to elements; Ints: a pointer to ints; Table: a pointer array.
enum class Param { Data, Ints, Int, Scalar, Table };

template <class A>
constexpr Param paramOf() {
  if constexpr (std::is_pointer_v<A>) {
    using P = std::remove_cv_t<std::remove_pointer_t<A>>;
    if constexpr (std::is_pointer_v<P>) return Param::Table;
    else if constexpr (std::is_same_v<P, int>) return Param::Ints;
    else return Param::Data;
  } else if constexpr (std::is_same_v<A, int>) {
    return Param::Int;
  } else {
    return Param::Scalar;
  }
}
// Whether a pointer parameter's elements are written.
template <class A>
constexpr bool writes() {
  if constexpr (std::is_pointer_v<A>) {
    using P = std::remove_pointer_t<A>;
    if constexpr (std::is_pointer_v<std::remove_cv_t<P>>) return !std::is_const_v<std::remove_pointer_t<P>>;
    else return !std::is_const_v<P>;
  } else {
    return false;
  }
}

// One argument of a call: a pointer to operand `operand`, an int or a float.
struct Slot {
  int operand = -1;
  int value = 0;
  double scalar = 0;
};

using Call = std::function<VlkStatusCode(const std::vector<Slot>&, void* const* at)>;

struct Export {
  std::string name;
  const char* roles;          // the roles of the int parameters, in order
  std::vector<Param> params;  // every parameter's kind, in order
  std::vector<bool> writes;   // pointers: the elements are written
  Call call;                  // at[i]: the address of operand i
};

template <class A>
A argument(const Slot& s, void* const* at) {
  if constexpr (std::is_pointer_v<A>) return static_cast<A>(at[s.operand]);
  else if constexpr (std::is_same_v<A, int>) return s.value;
  else return A(s.scalar);
}
template <class... A, std::size_t... I>
VlkStatusCode callWith(VlkStatusCode (*fn)(A...), const std::vector<Slot>& s, void* const* at,
                       std::index_sequence<I...>) {
  return fn(argument<A>(s[I], at)...);
}

template <class... A>
Export exportOf(const char* name, VlkStatusCode (*fn)(A...), const char* roles) {
  return Export{name, roles, {paramOf<A>()...}, {writes<A>()...}, [fn](const std::vector<Slot>& s, void* const* at) {
                  return callWith(fn, s, at, std::index_sequence_for<A...>{});
                }};
}

inline const std::vector<Export>& exports() {
#define VLKM_SIZED_EXPORT(f, roles) exportOf(#f, f, roles),
  static const std::vector<Export> all = {
#include "export_roles.h"
  };
#undef VLKM_SIZED_EXPORT
  return all;
}

inline const Export* exportNamed(const std::string& name) {
  static const std::map<std::string, const Export*> byName = [] {
    std::map<std::string, const Export*> m;
    for (const Export& e : exports()) m[e.name] = &e;
    return m;
  }();
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

// An export's family: its name without "vlkm" and the element type; *dbl: the
// type is double; *layout: what follows the type ("", "L", "P", or the two
// layouts of a copy, such as "SL").
inline std::string stem(const std::string& name, bool* dbl, std::string* layout) {
  std::string s = name.substr(4);
  *layout = "";
  for (const char* t : {"_32f", "_64f"}) {
    const std::size_t k = s.find(t);
    if (k != std::string::npos) {
      *dbl = t[1] == '6';
      if (k + 5 < s.size()) *layout = s.substr(k + 5);
      return s.erase(k);
    }
  }
  return s;
}

}  // namespace vlkm_exports
