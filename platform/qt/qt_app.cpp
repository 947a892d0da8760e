#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <time.h>

#include <algorithm>

#include <clocale>
#include <fstream>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_script.h"
#include "platform/qt/qt_window_manager.h"

namespace dlg::qt {

namespace {

// Fusion, with the keyboard focus marked on push buttons too: Fusion draws a
// focused button as it draws the default one, so the focus on OK would not
// show.
class FocusMarkStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton || !(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange))
      return;
    const int inset = std::max(3, option->fontMetrics.height() / 5);
    const QRect mark = option->rect.adjusted(inset, inset, -inset, -inset);
    painter->save();
    painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->restore();
  }
};

}  // namespace

struct Application::Impl {
  QApplication* app = nullptr;
  QtHost host;
  QtWindowManager* wm = nullptr;
  ScriptRunner* script = nullptr;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  impl_->app = new QApplication(argc, argv);
  // Qt took the locale from the environment; numbers stay "C" everywhere.
  std::setlocale(LC_NUMERIC, "C");
  if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new FocusMarkStyle(s));
  SetHost(&impl_->host);
  impl_->wm = new QtWindowManager;
  platSetWindowManager(impl_->wm);
  const char* script = std::getenv("EDITORS_UI_SCRIPT");
  if (script && *script) impl_->script = new ScriptRunner(script);
}

Application::~Application() {
  bool incomplete = impl_->script && !impl_->script->Complete();
  delete impl_->script;
  platSetWindowManager(nullptr);
  SetHost(nullptr);
  delete impl_->wm;
  delete impl_->app;
  if (incomplete) {
    std::fprintf(stderr, "ui-script: the program ended before its script did\n");
    std::fflush(stderr);
    std::_Exit(5);
  }
}

int Application::Finish(int code) {
  if (impl_->script && !impl_->script->Complete()) {
    std::fprintf(stderr, "ui-script: the program ended before its script did\n");
    return 5;
  }
  return code;
}

void ReportTiming(const char* event, long long detail) {
  static FILE* report = [] {
    const char* path = std::getenv("EDITORS_TIMING_REPORT");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  if (!report) return;
  auto ns = [](clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  std::fprintf(report, "%s %lld %lld %lld\n", event, ns(CLOCK_MONOTONIC), detail, ns(CLOCK_PROCESS_CPUTIME_ID));
  std::fflush(report);
}

bool UseOffscreenScreen(int width, int height, const std::string& configDir) {
  std::string path = configDir + "/offscreen_screen.json";
  std::ofstream out(path);
  out << "{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width
      << ", \"height\": " << height << ", \"logicalDpi\": 96 } ] }\n";
  if (!out.flush()) return false;
  std::string platform = "offscreen:configfile=" + path;
  return setenv("QT_QPA_PLATFORM", platform.c_str(), 1) == 0;
}

void Application::SetFontPointSize(double points) {
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  QApplication::setFont(f);
}

}  // namespace dlg::qt
