// Inside the Qt backend: the UI-script runner (language in qt_app.h).
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QTimer;

namespace dlg::qt {

struct Outcome {
  enum State { Done, Wait, Error } state;
  std::string message;  // Wait: what is awaited; Error: what went wrong
};

// Runs one command against the active modal window. Wait means the window it
// needs is not there (yet); nothing was done then.
Outcome Execute(const std::string& line);

class ScriptRunner {
 public:
  explicit ScriptRunner(const std::string& path);
  ~ScriptRunner();
  bool Complete() const;

 private:
  struct Line {
    int number;
    std::string text;
  };
  void Tick();
  void Step();
  [[noreturn]] void Fail(const Line& l, const std::string& why);
  void Finished();

  std::vector<Line> lines_;
  size_t next_ = 0;
  QTimer* timer_ = nullptr;
  QElapsedTimer started_;
  size_t waiting_ = static_cast<size_t>(-1);  // the line started_ times
  bool finished_ = false;
  int idle_ = 0;
  bool scheduled_ = false;
  std::vector<QPointer<QWidget>> running_;  // active window of each command on the stack
  bool trace_ = false;
  int graceMs_ = 20000;
};

}  // namespace dlg::qt
