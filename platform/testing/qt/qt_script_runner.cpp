// Runs a UI script from inside the program's modal loops: each command when
// the window it needs is there (waiting up to 10 s for it), the program ended
// when a command fails or when it still runs long after the last one.
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/testing/qt/qt_script.h"

namespace dlg::qt {

ScriptRunner::ScriptRunner(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "ui-script: cannot read %s\n", path.c_str());
    std::fflush(stderr);
    std::_Exit(3);
  }
  std::string l;
  int n = 0;
  while (std::getline(in, l)) {
    ++n;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    size_t b = l.find_first_not_of(" \t");
    if (b == std::string::npos || l[b] == '#') continue;
    lines_.push_back({n, l.substr(b)});
  }
  const char* trace = std::getenv("EDITORS_UI_SCRIPT_TRACE");
  trace_ = trace && *trace == '1';
  const char* grace = std::getenv("EDITORS_UI_SCRIPT_GRACE");
  graceMs_ = grace ? std::atoi(grace) * 1000 : 20000;
  timer_ = new QTimer;
  timer_->setInterval(10);
  QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
  timer_->start();
  if (lines_.empty()) Finished();
}

ScriptRunner::~ScriptRunner() { delete timer_; }

bool ScriptRunner::Complete() const { return next_ >= lines_.size(); }

void ScriptRunner::Fail(const Line& l, const std::string& why) {
  std::fprintf(stderr, "ui-script: line %d: %s: %s\n", l.number, l.text.c_str(), why.c_str());
  std::fflush(stderr);
  std::_Exit(3);
}

void ScriptRunner::Finished() {
  if (finished_) return;
  finished_ = true;
  if (trace_) std::fprintf(stderr, "ui-script: done\n");
  timer_->stop();
  QTimer::singleShot(graceMs_, [] {
    std::fprintf(stderr, "ui-script: the program still runs after its script ended\n");
    std::fflush(stderr);
    std::_Exit(4);
  });
}

void ScriptRunner::Tick() {
  // A timer does not fire again while its own handler runs, and a command's
  // click may open a nested modal loop: each command runs from a timer of
  // its own, so the ticks go on inside nested loops.
  if (Complete() || scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, [this] {
    scheduled_ = false;
    Step();
  });
}

void ScriptRunner::Step() {
  if (Complete()) return;
  // A command still on the stack (its click opened a nested modal loop) lets
  // the next one run only in a window that was not active when it started:
  // the new modal window it is waiting for.
  QWidget* active = ScriptWindow();
  for (const auto& w : running_) {
    if (w == active) {
      if (trace_ && ++idle_ % 200 == 0)
        std::fprintf(stderr, "ui-script: waiting while %s is busy\n", Describe(active).c_str());
      return;
    }
  }
  const size_t index = next_;
  const Line l = lines_[index];
  if (waiting_ != index) {
    waiting_ = index;
    started_.start();
  }
  if (l.text.rfind("sleep", 0) == 0) {
    if (started_.elapsed() < std::atoi(l.text.c_str() + 5)) return;
  }
  // The line is consumed before it acts, so that nested modal loops go on
  // with the next one; a command that must wait has done nothing.
  ++next_;
  running_.push_back(active);
  Outcome o = Execute(l.text);
  running_.pop_back();
  if (o.state == Outcome::Wait) {
    next_ = index;
    if (started_.elapsed() > 10000)
      Fail(l, "waited 10 s for " + o.message + "; the active window is " + Describe(active));
    return;
  }
  if (o.state == Outcome::Error) Fail(l, o.message);
  if (trace_) std::fprintf(stderr, "ui-script: line %d done: %s\n", l.number, l.text.c_str());
  if (Complete()) Finished();
}

}  // namespace dlg::qt
