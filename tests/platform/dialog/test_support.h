#pragma once

#include <stdlib.h>

#include <string>

#include "platform/dialog/test_host.h"

// A test host that only records failures, for tests that expect them.
class RecordingHost : public dlg::TestHost {
 public:
  void Fail(const std::string& message) override { RecordFailure(message); }
};

// A fresh temporary directory of this test.
inline std::string MakeTempDir() {
  char tmpl[] = "/tmp/dialog_test_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? std::string(d) : std::string();
}
