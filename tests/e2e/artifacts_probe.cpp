// A test that fails on purpose, run by artifacts_test.sh to see that a failing end-to-end test
// leaves its artifacts behind. It is not one of the end-to-end tests.
#include <gtest/gtest.h>

#include "e2e_fixture.h"

namespace blinkora::e2e {
namespace {

TEST_F(EndToEndTest, FailsOnPurpose) {
    startCopy();
    ADD_FAILURE() << "failing on purpose";
}

}  // namespace
}  // namespace blinkora::e2e
