// What tests see of an open dialog's real window: each control's place and
// size, the window's frame and scrolling, a picture of it.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/qt/qt_internal.h"
#include "platform/testing/qt/qt_test_hooks.h"

namespace dlg::qt {

// ---- What a person sees ----

std::vector<WidgetReport> InspectWindow(const Dialog& dlg) {
  std::vector<WidgetReport> out;
  DialogWindow* win = WindowOf(dlg);
  // Without a window for the dialog the report is empty.
  if (!win) return out;
  auto report = [&](int id, const char* kind, QWidget* w, const QString& text) {
    WidgetReport r;
    r.id = id;
    r.kind = kind;
    r.text = text.toStdString();
    // mapTo gives the control's place in the window's coordinates, and right and bottom are left
    // and top plus the size.
    QPoint p = w->mapTo(win, QPoint(0, 0));
    r.geometry = Rect{p.x(), p.y(), p.x() + w->width(), p.y() + w->height()};
    // The larger of minimumSizeHint and minimumSize, except that labels, buttons and drop-downs
    // report their full sizeHint, the size that shows all their text.
    QSize h = w->minimumSizeHint().expandedTo(w->minimumSize());
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
      h = w->sizeHint();
    r.hintWidth = h.width();
    r.hintHeight = h.height();
    // textWidth is set only for a FieldEdit and stays 0 for every other kind.
    if (auto* f = dynamic_cast<FieldEdit*>(w)) r.textWidth = f->WidthFor(f->text());
    r.visible = w->isVisible();
    out.push_back(r);
  };
  for (const auto& c : dlg.Controls()) {
    // A control without an id finds neither a widget nor a label, so it is skipped here.
    QWidget* w = c->Id() != kNoId ? win->Widget(c->Id()) : nullptr;
    // A control's label is reported as its own entry, with the control's id and ahead of the
    // control.
    if (QLabel* l = c->Id() != kNoId ? win->LabelOf(c->Id()) : nullptr)
      report(c->Id(), "label", l, l->text());
    if (!w) continue;
    switch (c->GetKind()) {
      // Each cast relies on the control's kind matching the widget type the window built for it.
      case Kind::Static: report(c->Id(), "label", w, static_cast<QLabel*>(w)->text()); break;
      case Kind::GroupBox: report(c->Id(), "group", w, static_cast<QGroupBox*>(w)->title()); break;
      case Kind::PushButton: report(c->Id(), "button", w, ShownButtonText(static_cast<QAbstractButton*>(w)->text())); break;
      case Kind::CheckBox: report(c->Id(), "check", w, ShownButtonText(static_cast<QAbstractButton*>(w)->text())); break;
      case Kind::RadioButton: report(c->Id(), "radio", w, ShownButtonText(static_cast<QAbstractButton*>(w)->text())); break;
      case Kind::Edit: report(c->Id(), "field", w, static_cast<QLineEdit*>(w)->text()); break;
      case Kind::DropDown: report(c->Id(), "drop-down", w, static_cast<QComboBox*>(w)->currentText()); break;
      case Kind::ListView: report(c->Id(), "list", w, QString()); break;
    }
  }
  // Labels without an id.
  for (QLabel* l : win->findChildren<QLabel*>()) {
    // Labels that have a buddy or carry a dlgId property are skipped; only the rest are reported,
    // with kNoId.
    if (l->buddy() || l->property("dlgId").isValid()) continue;
    // Labels inside a message box are left out.
    if (l->parentWidget() && qobject_cast<QMessageBox*>(l->window())) continue;
    report(kNoId, "label", l, l->text());
  }
  return out;
}

Rect WindowGeometry(const Dialog& dlg) {
  DialogWindow* win = WindowOf(dlg);
  if (!win) return {};
  QRect g = win->geometry();
  // Right and bottom are left and top plus the width and height.
  return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

WindowReport InspectFrame(const Dialog& dlg) {
  WindowReport r;
  DialogWindow* win = WindowOf(dlg);
  if (!win) return r;
  r.geometry = WindowGeometry(dlg);
  // Falls back to the primary screen while the window has no screen.
  if (QScreen* s = win->screen() ? win->screen() : QGuiApplication::primaryScreen()) {
    QRect a = s->availableGeometry();
    r.screen = Rect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
  }
  // Without a scroll area named dialogBody, all three scrolling flags stay false.
  if (auto* body = win->findChild<QScrollArea*>(QStringLiteral("dialogBody"))) {
    r.scrollsDown = body->verticalScrollBar()->isVisible();
    r.scrollsSideways = body->horizontalScrollBar()->isVisible();
    r.bodyScrolls = r.scrollsDown || r.scrollsSideways;
  }
  BaseUnits bu = UnitsOf(win->font());
  r.unitX = bu.x;
  r.unitY = bu.y;
  r.hasIcon = !win->windowIcon().isNull();
  r.leastWidth = win->LeastWidth();
  // A window whose least and largest sizes are equal counts as fixed in size.
  r.resizable = win->minimumSize() != win->maximumSize();
  return r;
}

bool GrabWindow(const Dialog& dlg, const std::string& pngPath) {
  DialogWindow* win = WindowOf(dlg);
  // False when the dialog has no window or when the PNG cannot be saved.
  return win && win->grab().save(QString::fromLocal8Bit(pngPath.c_str()), "PNG");
}

}  // namespace dlg::qt
