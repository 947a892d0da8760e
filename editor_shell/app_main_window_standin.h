// A stand-in for a program's main window until the list windows exist: while
// "running" it records itself as the main window, as the real window does
// when it opens, then closes at once.
#pragma once
#include <string>

#include "editor_shell/app_instance.h"

class AppMainWindowStandIn : public AppMainWindow {
 public:
  explicit AppMainWindowStandIn(const char* programName) : programName_(programName) {}
  int DoModal() override;
  int RunCount() const { return runs_; }

 private:
  std::string programName_;
  int runs_ = 0;
};
