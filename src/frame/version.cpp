// Version query: two static records that differ only in libName.
#include "vlkcore.h"
#include "vlkm.h"

namespace {

const char kVersionText[] = "7.0 build 205.23";
const char kBuildDate[] = "Sep  2 2010";

const VlkLibVersion kWithFeature = {7, 0, 205, 952, {'z', '3', 0, 0}, "vlkmz3-7.0.dll+", kVersionText, kBuildDate};
const VlkLibVersion kPlain = {7, 0, 205, 952, {'z', '3', 0, 0}, "vlkmz3-7.0.dll", kVersionText, kBuildDate};

}  // namespace

extern "C" VLKM_API const VlkLibVersion* vlkmGetLibVersion(void) {
  return ownGetFeature(0x80, 0) != 0 ? &kWithFeature : &kPlain;
}
