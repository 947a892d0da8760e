// The Qt application of the backend: Qt up with "C" numbers, the host and
// window manager installed, and the hook point of the test instruments.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_instrument_hooks.h"
#include "platform/qt/qt_internal.h"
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

const InstrumentHooks* g_instruments = nullptr;

}  // namespace

void SetInstrumentHooks(const InstrumentHooks* hooks) { g_instruments = hooks; }
const InstrumentHooks* Instruments() { return g_instruments; }

struct Application::Impl {
  QApplication* app = nullptr;
  QtHost host;
  QtWindowManager* wm = nullptr;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  impl_->app = new QApplication(argc, argv);
  // Qt took the locale from the environment; numbers stay "C" everywhere.
  std::setlocale(LC_NUMERIC, "C");
  if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new FocusMarkStyle(s));
  SetHost(&impl_->host);
  impl_->wm = new QtWindowManager;
  platSetWindowManager(impl_->wm);
  if (g_instruments && g_instruments->started) g_instruments->started();
}

Application::~Application() {
  const int status = g_instruments && g_instruments->ending ? g_instruments->ending() : 0;
  platSetWindowManager(nullptr);
  SetHost(nullptr);
  delete impl_->wm;
  delete impl_->app;
  if (status != 0) std::_Exit(status);
}

int Application::Finish(int code) {
  return g_instruments && g_instruments->finish ? g_instruments->finish(code) : code;
}

void ReportTiming(const char* event, long long detail) {
  if (g_instruments && g_instruments->timing) g_instruments->timing(event, detail);
}

void Application::SetFontPointSize(double points) {
  QFont f = QApplication::font();
  f.setPointSizeF(points);
  QApplication::setFont(f);
}

}  // namespace dlg::qt
