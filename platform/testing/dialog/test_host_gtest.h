// The headless test host reporting its failures to GoogleTest (include only
// from test programs, which link GoogleTest).
#pragma once

#include <gtest/gtest.h>

#include "platform/testing/dialog/test_host.h"

namespace dlg {

class GTestHost : public TestHost {
 public:
  void Fail(const std::string& message) override {
    TestHost::RecordFailure(message);
    ADD_FAILURE() << "dialog test host: " << message;
  }
};

}  // namespace dlg
