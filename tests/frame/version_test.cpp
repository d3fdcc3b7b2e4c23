/*
 * Checks the library's version record and its status codes. The tests set the feature answer
 * through vlkcoreSetFeature, compare the record that vlkmGetLibVersion then returns, and leave the
 * answer at -1 for whatever runs next, because that setting outlives a single call.
 */
#include <cstring>

#include "vt.h"

namespace {

struct FeatureAnswer {
  explicit FeatureAnswer(int a) { vlkcoreSetFeature(a); }
  ~FeatureAnswer() { vlkcoreSetFeature(-1); }
};

TEST(Version, RecordFollowsFeatureAnswer) {
  // Both pointers are read after their FeatureAnswer is gone, so a record has to stay valid once
  // the answer changes.
  const VlkLibVersion* plus;
  const VlkLibVersion* plain;
  {
    FeatureAnswer f(1);
    plus = vlkmGetLibVersion();
    EXPECT_EQ(plus, vlkmGetLibVersion());  // same answer, same record
  }
  {
    FeatureAnswer f(0);
    plain = vlkmGetLibVersion();
  }
  ASSERT_NE(plus, plain);
  EXPECT_STREQ(plus->libName, "vlkmz3-7.0.dll+");
  EXPECT_STREQ(plain->libName, "vlkmz3-7.0.dll");
  for (const VlkLibVersion* v : {plus, plain}) {
    EXPECT_EQ(v->verMajor, 7);
    EXPECT_EQ(v->verMinor, 0);
    EXPECT_EQ(v->buildMajor, 205);
    EXPECT_EQ(v->buildNumber, 952);
    // Comparing four bytes also covers the zero after the terminator, which the string comparison
    // below cannot see.
    EXPECT_EQ(std::memcmp(v->cpuTag, "z3\0\0", 4), 0);
    EXPECT_STREQ(v->cpuTag, "z3");
    EXPECT_STREQ(v->versionText, "7.0 build 205.23");
    EXPECT_STREQ(v->buildDateText, "Sep  2 2010");
  }
  // On char pointers EXPECT_EQ compares addresses, so both records must share one text.
  EXPECT_EQ(plus->versionText, plain->versionText);
  EXPECT_EQ(plus->buildDateText, plain->buildDateText);
}

TEST(Version, FeatureAskedOnEveryCall) {
  FeatureAnswer a(1);
  const VlkLibVersion* first = vlkmGetLibVersion();
  vlkcoreSetFeature(0);
  EXPECT_NE(first, vlkmGetLibVersion());
}

TEST(Version, StatusValues) {
  EXPECT_EQ(vlkStatusOk, 0);
  EXPECT_EQ(vlkStatusNullPointer, -8);
  EXPECT_EQ(vlkStatusBadSize, -6);
  EXPECT_EQ(vlkStatusBadCount, -203);
  EXPECT_EQ(vlkStatusSizeMismatch, -204);
  EXPECT_EQ(vlkStatusBadStride, -182);
  EXPECT_EQ(vlkStatusBadPtrOffset, -202);
  EXPECT_EQ(vlkStatusSingular, -195);
  EXPECT_EQ(vlkStatusNotPositiveDefinite, -179);
  EXPECT_EQ(vlkStatusZeroDivisor, -10);
  EXPECT_EQ(vlkStatusNotConverged, -205);
  EXPECT_EQ(vlkStatusNearSingularBlock, -2);
  static_assert(sizeof(VlkStatusCode) == 4, "32-bit status");
}

}  // namespace
