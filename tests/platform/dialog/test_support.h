#pragma once

#include <stdlib.h>

#include <string>

#include "platform/testing/dialog/test_host.h"

// A test host that only records failures, for tests that expect them.
class RecordingHost : public dlg::TestHost {
 public:
  void Fail(const std::string& message) override { RecordFailure(message); }
};

// A fresh temporary directory of this test.
