// Where a test instrument plugs into the Qt backend: the UI scripts, the
// steps of in-process tests and the benchmarks' timing report
// (platform/testing/qt/). The shipped window module
// installs none, so each point is one test of a null pointer and nothing from
// outside (the environment, a file) can arm it. Internal to the backend; the
// instruments reach it through their test-only access.
#pragma once

namespace dlg {
class Dialog;
}

namespace dlg::qt {

struct InstrumentHooks {
  // The Application is up: Qt, its dialog host and window manager.
  void (*started)();
  // A dialog's window has been shown and is the active window.
  void (*shown)(Dialog& dlg);
  // The program is about to end with `code`: the status it ends with (an
  // instrument's failure status, or `code`).
  int (*finish)(int code);
  // The Application is going away: 0, or the status the process must end
  // with at once once the backend is down (an instrument that did not get to
  // its end).
  int (*ending)();
  // A moment the benchmarks time (ReportTiming in qt_internal.h).
  void (*timing)(const char* event, long long detail);
};

// Installs the hooks (null: none); they must stay alive while installed.
void SetInstrumentHooks(const InstrumentHooks* hooks);
// The hooks installed, or null.
const InstrumentHooks* Instruments();

}  // namespace dlg::qt
