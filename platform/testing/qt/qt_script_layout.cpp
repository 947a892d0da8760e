// UI-script commands that check a dialog as a whole: where Tab goes, and
// whether the layout shows everything (nothing cut off, nothing scrolling
// that the screen has room for, fields that line up and hold a six-digit
// real number).
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <optional>

#include "platform/testing/qt/qt_script_commands.h"

namespace dlg::qt {

namespace {

int IdOf(QWidget* w) {
  const QVariant v = w ? w->property("dlgId") : QVariant();
  return v.isValid() ? v.toInt() : kNoId;
}

std::string ClassOf(QWidget* w) { return w ? w->metaObject()->className() : "none"; }

QScrollArea* Body(DialogWindow* dw) { return dw->findChild<QScrollArea*>(QStringLiteral("dialogBody")); }

std::string SizeText(QSize z) { return std::to_string(z.width()) + "x" + std::to_string(z.height()); }

// ---- Tab ----

Outcome ExpectTabOrder(Call& c) {
  // Tab from the focus, once per id: each press must land on that control.
  std::string ids = c.rest;
  for (int presses = 1; !ids.empty(); ++presses) {
    const std::string idText = Word(ids);
    int id;
    if (!ToInt(idText, id) || !c.dialog->Widget(id)) return Fail("'" + idText + "' is no control of this dialog");
    SendKey(KeyTarget(c.window), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QWidget* f = FocusedWidget(c.window);
    if (f == c.dialog->Widget(id)) continue;
    const int at = IdOf(f);
    return Fail("Tab " + std::to_string(presses) + " went to " +
                (at != kNoId ? "control " + std::to_string(at)
                             : f ? "a widget that is no control (" + ClassOf(f) + ")" : std::string("nothing")) +
                ", not to control " + idText);
  }
  return Done();
}

std::string IdList(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) s += (s.empty() ? "" : " ") + (id == kNoId ? std::string("?") : std::to_string(id));
  return s;
}

Outcome ExpectTabCycle(Call& c) {
  // Tab from the focus round to it again: every stop must be one of the
  // dialog's Tab stops, each once, in the dialog's order.
  Dialog& d = c.dialog->GetDialog();
  const int start = IdOf(FocusedWidget(c.window));
  if (start == kNoId) return Fail("the focus is on no control");
  std::vector<int> want;
  for (const auto& control : d.Controls())
    if (d.IsTabStop(control->Id())) want.push_back(control->Id());
  auto at = std::find(want.begin(), want.end(), start);
  if (at == want.end()) return Fail("the focus is on control " + std::to_string(start) + ", which is no Tab stop");
  std::rotate(want.begin(), at + 1, want.end());
  std::vector<int> got;
  while (got.size() <= want.size()) {
    SendKey(KeyTarget(c.window), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QWidget* f = FocusedWidget(c.window);
    got.push_back(IdOf(f));
    if (got.back() == kNoId)
      return Fail("Tab " + std::to_string(got.size()) + " went to a widget that is no control (" + ClassOf(f) + ")");
    if (!f->isVisible()) return Fail("Tab went to control " + std::to_string(got.back()) + ", which is hidden");
    if (got.back() == start) break;
  }
  if (got != want) return Fail("Tab went through " + IdList(got) + ", not " + IdList(want));
  return Done();
}

// ---- Layout ----

// A field in a cell of one column of a grid.
struct Cell {
  QWidget* widget;
  QGridLayout* grid;
  int col;
};

// The fields in one grid cell each; fails on a field too narrow for a
// six-digit real, and (while the body does not scroll sideways) on a control
// or label cut off at the side of the body.
std::optional<Outcome> CheckFields(DialogWindow* dw, QScrollArea* body, std::vector<Cell>& fields) {
  const int viewLeft = body->viewport()->mapTo(dw, QPoint(0, 0)).x();
  const int viewRight = viewLeft + body->viewport()->width();
  for (const auto& c : dw->GetDialog().Controls()) {
    if (c->Id() == kNoId) continue;
    for (QWidget* w : {dw->Widget(c->Id()), static_cast<QWidget*>(dw->LabelOf(c->Id()))}) {
      if (!w || !w->isVisible() || !body->widget()->isAncestorOf(w)) continue;
      const int left = w->mapTo(dw, QPoint(0, 0)).x();
      if (!body->horizontalScrollBar()->isVisible() && (left < viewLeft || left + w->width() > viewRight))
        return Fail("control " + std::to_string(c->Id()) + " is cut off at the side");
    }
    auto* f = dynamic_cast<FieldEdit*>(dw->Widget(c->Id()));
    if (!f) continue;
    if (f->width() + 1 < f->WidthFor(QString::fromLatin1(kSixDigitReal)))
      return Fail("field " + std::to_string(c->Id()) + " is " + std::to_string(f->width()) +
                  " pixels wide, too narrow for a six-digit real");
    auto* grid = qobject_cast<QGridLayout*>(f->parentWidget()->layout());
    const int index = grid ? grid->indexOf(f) : -1;
    if (index < 0) continue;
    int r, col, rs, cs;
    grid->getItemPosition(index, &r, &col, &rs, &cs);
    if (cs == 1) fields.push_back({f, grid, col});
  }
  return std::nullopt;
}

// The grids whose columns line up with this one's (one stack), or itself.
std::vector<QGridLayout*> StackOf(DialogWindow* dw, QGridLayout* g) {
  for (const auto& s : dw->Stacks())
    if (std::find(s.begin(), s.end(), g) != s.end()) return s;
  return {g};
}

// The widest thing one column of these grids must hold.
int ColumnNeeds(const std::vector<QGridLayout*>& stack, int column) {
  int widest = 0;
  for (QGridLayout* g : stack) {
    for (int i = 0; i < g->count(); ++i) {
      int r, col, rs, cs;
      g->getItemPosition(i, &r, &col, &rs, &cs);
      QWidget* w = g->itemAt(i)->widget();
      if (w && col == column && cs == 1) widest = std::max(widest, w->sizeHint().expandedTo(w->minimumSize()).width());
    }
  }
  return widest;
}

// Fields of one column share one left edge and one width, no wider than the
// column needs.
std::optional<Outcome> CheckColumns(DialogWindow* dw, const std::vector<Cell>& fields) {
  for (const Cell& a : fields) {
    const std::vector<QGridLayout*> stack = StackOf(dw, a.grid);
    const int widest = ColumnNeeds(stack, a.col);
    const int id = a.widget->property("dlgId").toInt();
    if (a.widget->width() > widest + 1)
      return Fail("field " + std::to_string(id) + " is " + std::to_string(a.widget->width()) +
                  " pixels wide where its column needs " + std::to_string(widest));
    for (const Cell& b : fields) {
      if (b.col != a.col || std::find(stack.begin(), stack.end(), b.grid) == stack.end()) continue;
      const int la = a.widget->mapTo(dw, QPoint(0, 0)).x(), lb = b.widget->mapTo(dw, QPoint(0, 0)).x();
      if (la != lb || a.widget->width() != b.widget->width())
        return Fail("fields " + std::to_string(id) + " and " + b.widget->property("dlgId").toString().toStdString() +
                    " of one column differ: " + std::to_string(la) + "+" + std::to_string(a.widget->width()) +
                    " and " + std::to_string(lb) + "+" + std::to_string(b.widget->width()));
    }
  }
  return std::nullopt;
}

Outcome ExpectGoodLayout(Call& c) {
  // The active dialog at its width: it scrolls sideways only when even its
  // least widths do not fit the screen; otherwise every control and label
  // lies whole within the body's width. Every field has room for a
  // six-digit real; fields of one grid column (of a group, or of group
  // boxes stacked to line up) share one left edge and one width, no wider
  // than the widest thing that column must hold.
  DialogWindow* dw = c.dialog;
  QScrollArea* body = Body(dw);
  if (!body) return Fail("the dialog has no body");
  const int least = dw->LeastWidth();  // (sets the fields' widths and back: before reading any)
  if (body->horizontalScrollBar()->isVisible()) {
    const int room = dw->RoomOnScreen().width();
    if (least <= dw->width())
      return Fail("it scrolls sideways though its least width " + std::to_string(least) + " fits its width " +
                  std::to_string(dw->width()));
    if (dw->width() < room - 1)
      return Fail("it scrolls sideways at " + std::to_string(dw->width()) + " pixels while the screen has room for " +
                  std::to_string(room));
  }
  std::vector<Cell> fields;
  if (auto failed = CheckFields(dw, body, fields)) return *failed;
  if (auto failed = CheckColumns(dw, fields)) return *failed;
  return Done();
}

Outcome ExpectFits(Call& c) {
  // The size the active dialog needs to show everything (its layout's least
  // size hint) lies within the screen's room for it, and its body shows no
  // scroll bar either way.
  DialogWindow* dw = c.dialog;
  QScrollArea* body = Body(dw);
  const QSize hint = dw->layout()->totalMinimumSize(), room = dw->RoomOnScreen();
  if (hint.width() > room.width() || hint.height() > room.height())
    return Fail("it needs " + SizeText(hint) + " where the screen has room for " + SizeText(room));
  if (body && (body->horizontalScrollBar()->isVisible() || body->verticalScrollBar()->isVisible()))
    return Fail(std::string("it scrolls ") + (body->horizontalScrollBar()->isVisible() ? "sideways" : "down") + " at " +
                SizeText(dw->size()));
  return Done();
}

Outcome ExpectAllShown(Call& c) {
  // Every control and label lies whole in the window, and those of the
  // scrolling body whole in its visible part: nothing is cut off or hidden
  // behind a scroll bar.
  DialogWindow* dw = c.dialog;
  QScrollArea* body = Body(dw);
  const QRect view = body ? QRect(body->viewport()->mapTo(dw, QPoint(0, 0)), body->viewport()->size()) : dw->rect();
  for (const auto& control : dw->GetDialog().Controls()) {
    const int id = control->Id();
    if (id == kNoId) continue;
    for (QWidget* w : {dw->Widget(id), static_cast<QWidget*>(dw->LabelOf(id))}) {
      if (!w || !w->isVisible()) continue;
      const QRect r(w->mapTo(dw, QPoint(0, 0)), w->size());
      const QRect room = body && body->widget()->isAncestorOf(w) ? view : dw->rect();
      if (!room.contains(r))
        return Fail("control " + std::to_string(id) + " is cut off: it lies at " + std::to_string(r.left()) + "," +
                    std::to_string(r.top()) + " " + SizeText(r.size()) + " in " + SizeText(room.size()));
    }
  }
  return Done();
}

}  // namespace

std::vector<Command> LayoutCommands() {
  return {
      {"expect-tab-order", Target::Dialog, &ExpectTabOrder},
      {"expect-tab-cycle", Target::Dialog, &ExpectTabCycle},
      {"expect-good-layout", Target::Dialog, &ExpectGoodLayout},
      {"expect-fits", Target::Dialog, &ExpectFits},
      {"expect-all-shown", Target::Dialog, &ExpectAllShown},
  };
}

}  // namespace dlg::qt
