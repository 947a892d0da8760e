// One open dialog's real window: its widgets built from the template, the
// size it opens at, and the framework's changes mirrored onto it. It stays
// one file because building, sizing and mirroring share the window's widget
// map and layout rules (its menu bar, status bar and drops are in
// qt_window_chrome.cpp, key handling in qt_keys.cpp).
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/qt_internal.h"

namespace dlg::qt {

namespace {

// The scrolling body of a dialog. Its size hint is the least size that shows
// its whole content (a plain QScrollArea caps its hint at 36 x 24 text lines),
// so that a window's first size shows everything the screen has room for.
class BodyScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return widget()->minimumSizeHint() + QSize(f, f);
  }
};

// A button whose mnemonic (Alt+letter) clicks it at once, as the mouse does
// (Qt's own buttons click a moment later).
template <class B>
class MnemonicButton : public B {
 public:
  using B::B;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous() && this->isEnabled()) {
      this->click();
      return true;
    }
    return B::event(e);
  }
};

// A drop-down as wide as its widest entry: never narrower, so that the
// layout cannot cut the entry it shows when the fields yield to the screen.
class DropDownBox : public QComboBox {
 public:
  DropDownBox() { setSizeAdjustPolicy(QComboBox::AdjustToContents); }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

BaseUnits UnitsOf(const QFont& font) {
  QFontMetricsF fm(font);
  double avg = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  BaseUnits bu;
  bu.x = avg / 4.0;
  bu.y = fm.height() / 8.0;
  return bu;
}

// ---- DialogWindow ----

DialogWindow::DialogWindow(Dialog& dlg, QWidget* parent) : QDialog(parent), dlg_(dlg) {
  Qt::WindowFlags f = dlg.GetTemplate().mainWindow
                          ? (Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
                          : (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint);
  setWindowFlags(f);
  Build();
  ShowTitle();
  ApplyIcon(true);
  SizeToStart();
}

DialogWindow::~DialogWindow() = default;

void DialogWindow::Build() {
  const Template& t = dlg_.GetTemplate();
  BaseUnits bu = UnitsOf(font());
  auto* outer = new QVBoxLayout(this);
  auto* body = new QWidget;
  auto* bodyGrid = new QGridLayout(body);
  bodyGrid->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new BodyScrollArea(this);
  body_ = scroll;
  scroll->setObjectName(QStringLiteral("dialogBody"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // only controls take the focus
  scroll->setWidgetResizable(true);
  scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
  QHBoxLayout* footer = nullptr;
  for (const auto& ct : t.controls) {
    if (ct.group == kFooter) {
      footer = new QHBoxLayout;
      footer->addStretch(1);
      outer->addLayout(footer);
      footer_ = footer;
      break;
    }
  }
  BuildChrome(outer);

  std::map<int, QGridLayout*> grids;
  std::map<QGridLayout*, bool> stretched;
  grids[kTopLevel] = bodyGrid;
  // Group boxes first, so that their fields can go in.
  std::map<int, std::vector<std::pair<const ControlTemplate*, QGroupBox*>>> columns;  // stacked, by column
  for (const auto& ct : t.controls) {
    if (ct.kind != Kind::GroupBox) continue;
    auto* box = new QGroupBox(Q(ct.label));
    auto* g = new QGridLayout(box);
    grids[ct.id] = g;
    widgets_[ct.id] = box;
    groups_.push_back(box);
    QGridLayout* parentGrid = ct.group == kTopLevel ? bodyGrid : nullptr;
    if (ct.group == kFooter) footer->addWidget(box);
    else if (parentGrid && t.stackColumns && ct.colSpan == 1) columns[ct.col].push_back({&ct, box});
    else if (parentGrid) parentGrid->addWidget(box, ct.row, ct.col, ct.rowSpan, ct.colSpan);
    if (ct.stretch) {
      bodyGrid->setRowStretch(ct.row, 1);
      bodyGrid->setColumnStretch(ct.col, 1);
      stretched[bodyGrid] = true;
    }
  }
  // Each stacked column in a box layout of its own across the rows its
  // groups take; its last group takes the column's extra height (a main
  // window's frames keep their heights: its list takes the room).
  for (auto& [col, boxes] : columns) {
    std::stable_sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first->row < b.first->row; });
    int bottom = 0;
    for (const auto& [ct, box] : boxes) bottom = std::max(bottom, ct->row + ct->rowSpan);
    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < boxes.size(); ++i)
      stack->addWidget(boxes[i].second, i + 1 == boxes.size() && !t.mainWindow ? 1 : 0);
    if (t.mainWindow) stack->addStretch(1);
    bodyGrid->addLayout(stack, boxes.front().first->row, col, bottom - boxes.front().first->row, 1);
  }
  for (const auto& ct : t.controls) {
    if (ct.kind == Kind::GroupBox) continue;
    QWidget* w = nullptr;
    switch (ct.kind) {
      case Kind::Static: {
        auto* l = new QLabel(Q(ct.label));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(ToQt(ct.align));
        w = l;
        break;
      }
      case Kind::PushButton: {
        auto* b = new MnemonicButton<QPushButton>(ButtonText(ct.label, ct));
        b->setAutoDefault(false);
        b->setDefault(ct.defaultButton);
        int id = ct.id;
        QObject::connect(b, &QPushButton::clicked, this, [this, id] {
          ReportTiming("command", id);
          dlg_.UserClick(id);
          ReportTiming("done", id);
        });
        w = b;
        break;
      }
      case Kind::CheckBox: {
        auto* b = new MnemonicButton<QCheckBox>(ButtonText(ct.label, ct));
        int id = ct.id;
        QObject::connect(b, &QCheckBox::clicked, this, [this, id] { dlg_.UserClick(id); });
        w = b;
        break;
      }
      case Kind::RadioButton: {
        auto* b = new MnemonicButton<QRadioButton>(ButtonText(ct.label, ct));
        b->setAutoExclusive(false);  // the framework keeps the groups
        int id = ct.id;
        QObject::connect(b, &QRadioButton::clicked, this, [this, id] { dlg_.UserClick(id); });
        w = b;
        break;
      }
      case Kind::Edit:
        w = new FieldEdit(dlg_, ct.id);
        break;
      case Kind::DropDown: {
        auto* cb = new DropDownBox;
        int id = ct.id;
        QObject::connect(cb, &QComboBox::activated, this, [this, id](int i) {
          if (!dlg_.UserChoose(id, i)) Mirror(id, Change::Selection, -1);
        });
        w = cb;
        break;
      }
      case Kind::ListView:
        w = new ListTree(dlg_, ct.id);
        break;
      case Kind::GroupBox:
        break;
    }
    const int px = ct.widthDu > 0 ? static_cast<int>(std::lround(ct.widthDu * bu.x)) : 0;
    if (auto* f = dynamic_cast<FieldEdit*>(w)) {
      // Every field has room for a six-digit real; a wider one from the
      // template may yield down to that where the screen is narrow.
      const int least = f->WidthFor(QString::fromLatin1(kSixDigitReal));
      f->setMinimumWidth(std::max(px, least));
      if (px > least) declared_.push_back({w, px, least});
    } else if (px > 0) {
      w->setMinimumWidth(px);
    }
    if (ct.heightDu > 0) w->setMinimumHeight(static_cast<int>(std::lround(ct.heightDu * bu.y)));
    w->setEnabled(!ct.disabled);
    if (ct.id != kNoId) {
      w->setProperty("dlgId", ct.id);
      widgets_[ct.id] = w;
      if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
    }
    if (ct.group == kFooter) {
      footer->addWidget(w);
      continue;
    }
    QGridLayout* g = grids[ct.group];
    int col = ct.col;
    bool labelled = (ct.kind == Kind::Edit || ct.kind == Kind::DropDown) && !ct.label.empty();
    if (labelled) {
      auto* l = new QLabel(Q(ct.label));
      l->setTextFormat(Qt::PlainText);
      l->setBuddy(w);
      l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      g->addWidget(l, ct.row, col);
      if (ct.id != kNoId) labels_[ct.id] = l;
      ++col;
    }
    g->addWidget(w, ct.row, col, ct.rowSpan, ct.colSpan);
    if (ct.stretch) {
      g->setRowStretch(ct.row, 1);
      g->setColumnStretch(col, 1);
      stretched[g] = true;
    }
  }
  // Without a stretching control, extra height goes below the controls and
  // the extra width of a group with fields right of them: fields keep their
  // widths (buttons and check boxes spread as before).
  std::map<int, bool> hasFields;
  for (const auto& ct : t.controls)
    if (ct.kind == Kind::Edit || ct.kind == Kind::DropDown) hasFields[ct.group] = true;
  for (auto& [id, g] : grids) {
    if (stretched[g]) continue;
    g->setRowStretch(g->rowCount(), 1);
    if (id != kTopLevel && hasFields[id]) g->setColumnStretch(g->columnCount(), 1);
  }
  // Forms (labels and their fields, two grid columns) in group boxes one
  // under the other in a column of the dialog line their fields up: one
  // label column width, one field column width. Tables keep their own.
  std::map<int, int> lastColumn;  // of each group's grid
  for (const auto& ct : t.controls) {
    if (ct.group == kTopLevel || ct.group == kFooter) continue;
    const bool labelled = (ct.kind == Kind::Edit || ct.kind == Kind::DropDown) && !ct.label.empty();
    lastColumn[ct.group] = std::max(lastColumn[ct.group], ct.col + ct.colSpan - 1 + (labelled ? 1 : 0));
  }
  std::map<std::pair<int, int>, std::vector<QGridLayout*>> stacks;
  for (const auto& ct : t.controls)
    if (ct.kind == Kind::GroupBox && ct.group == kTopLevel && lastColumn[ct.id] <= 1)
      stacks[{ct.col, ct.colSpan}].push_back(grids[ct.id]);
  for (auto& [where, stack] : stacks)
    if (stack.size() > 1) stacks_.push_back(stack);
  AlignStacks();
  for (auto& [id, w] : widgets_) {
    Control& c = dlg_.Item(id);
    if (c.GetKind() == Kind::Edit || c.GetKind() == Kind::CheckBox ||
        c.GetKind() == Kind::RadioButton || c.GetKind() == Kind::DropDown)
      Mirror(id, c.GetKind() == Kind::DropDown ? Change::Entries : Change::Text, -1);
    if (c.GetKind() == Kind::CheckBox || c.GetKind() == Kind::RadioButton)
      Mirror(id, Change::Check, -1);
    if (!c.Shown()) ShowVisible(id);
  }
}

void DialogWindow::ShowVisible(int id) {
  const bool shown = dlg_.Item(id).Shown();
  const int heightBefore = height();
  if (QWidget* w = Widget(id)) w->setVisible(shown);
  if (QLabel* l = LabelOf(id)) l->setVisible(shown);
  if (!isVisible()) return;
  if (QWidget* body = body_->widget(); body && body->layout()) body->layout()->activate();
  // A control shown (a panel below a list) grows the window to take it
  // where the screen has room, rather than making the body scroll; hidden
  // again, it gives that height back.
  KeepContentVisible(RoomOnScreen());
  const bool sized = !isMaximized() && !isFullScreen() && !isMinimized();
  if (shown) {
    if (sized && height() > heightBefore) grownFor_[id] = height() - heightBefore;
  } else if (auto it = grownFor_.find(id); it != grownFor_.end()) {
    if (sized) resize(width(), std::max(minimumHeight(), height() - it->second));
    grownFor_.erase(it);
  }
}

void DialogWindow::ShowCompletions(Control& c) {
  auto* e = qobject_cast<QLineEdit*>(Widget(c.Id()));
  if (!e) return;
  QStringList texts;
  for (const auto& t : c.Completions()) texts << Q(t);
  if (texts.isEmpty()) {
    e->setCompleter(nullptr);
    return;
  }
  QCompleter* comp = e->completer();
  if (!comp) {
    comp = new QCompleter(e);
    comp->setModel(new QStringListModel(comp));
    comp->setCaseSensitivity(Qt::CaseInsensitive);
    comp->setFilterMode(Qt::MatchContains);
    const int id = c.Id();
    // A chosen completion is the user's text, as if typed.
    QObject::connect(comp, qOverload<const QString&>(&QCompleter::activated), this, [this, id](const QString& t) {
      const QByteArray u = t.toUtf8();
      dlg_.UserType(id, std::string_view(u.constData(), static_cast<size_t>(u.size())));
    });
    e->setCompleter(comp);
  }
  static_cast<QStringListModel*>(comp->model())->setStringList(texts);
}

namespace {

// The frame margins last seen round a shown window (window managers frame
// every window of a kind alike).
std::optional<QMargins>& KnownFrame() {
  static std::optional<QMargins> frame;
  return frame;
}

QMargins MarginsOf(const QRect& frame, const QRect& client) {
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

}  // namespace

QMargins DialogWindow::FrameMargins() const {
  if (NoteFrame()) return MarginsOf(frameGeometry(), geometry());
  for (const QWidget* w = parentWidget() ? parentWidget()->window() : nullptr; w;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
    if (w->isVisible() && w->frameGeometry() != w->geometry()) return MarginsOf(w->frameGeometry(), w->geometry());
  }
  if (const QWindow* h = windowHandle(); h && !h->frameMargins().isNull()) return h->frameMargins();
  if (KnownFrame()) return *KnownFrame();
  return QMargins(8, 32, 8, 8);
}

QSize DialogWindow::RoomOnScreen() const {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QSize room = s->availableGeometry().size().shrunkBy(FrameMargins());
  // At a fractional scale the frame's logical size is rounded: a pixel less.
  const qreal dpr = devicePixelRatioF();
  if (dpr != std::floor(dpr)) room -= QSize(1, 1);
  return room.expandedTo(QSize(1, 1));
}

void DialogWindow::CentreOnScreen() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect a = s->availableGeometry();
  const QSize frame = size().grownBy(FrameMargins());
  // move() places the frame's corner.
  const QPoint corner(a.left() + std::max(0, (a.width() - frame.width()) / 2),
                      a.top() + std::max(0, (a.height() - frame.height()) / 2));
  move(corner);
  centreWhenFramed_ = !NoteFrame();  // centred again once the real frame is known
}

bool DialogWindow::NoteFrame() const {
  // Only a normal window's frame: a maximised one may lose its borders, and
  // one just made normal keeps the maximised frame until the window manager
  // has restored its size.
  if (!isVisible() || isMaximized() || isMinimized() || frameGeometry() == geometry()) return false;
  if (maximizedFrame_) {
    if (frameGeometry() == *maximizedFrame_) return false;
    maximizedFrame_.reset();
  }
  KnownFrame() = MarginsOf(frameGeometry(), geometry());
  return true;
}

void DialogWindow::moveEvent(QMoveEvent* e) {
  QDialog::moveEvent(e);
  NoteFrame();
}

void DialogWindow::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  NoteFrame();
}

void DialogWindow::SizeToStart() {
  const Template& t = dlg_.GetTemplate();
  BaseUnits bu = UnitsOf(font());
  QSize room = RoomOnScreen();
  FitWidthsTo(room);
  KeepContentVisible(room);
  QSize want(static_cast<int>(std::lround(t.widthDu * bu.x)),
             static_cast<int>(std::lround(t.heightDu * bu.y)));
  resize(want.expandedTo(ContentSize(room)).boundedTo(room));
}

QSize DialogWindow::ContentSize(const QSize& room) const {
  // The body's least size, the footer below it, the margins round both; and
  // where the screen is too low for it, a vertical scroll bar beside it.
  const QMargins m = layout()->contentsMargins();
  QSize need = body_->sizeHint();
  if (footer_) {
    const QSize f = footer_->minimumSize();
    need = QSize(std::max(need.width(), f.width()), need.height() + layout()->spacing() + f.height());
  }
  need += QSize(m.left() + m.right(), m.top() + m.bottom());
  // The menu bar above and the status bar below take their heights too.
  if (menuBar_) need.rheight() += menuBar_->sizeHint().height();
  if (statusBar_) need.rheight() += layout()->spacing() + statusBar_->sizeHint().height();
  if (need.height() > room.height()) need.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, body_);
  return need;
}

void DialogWindow::FitToScreen() {
  const QSize room = RoomOnScreen();
  FitWidthsTo(room.boundedTo(size()));
  KeepContentVisible(room);
}

void DialogWindow::KeepContentVisible(const QSize& room) {
  // The least size that shows every control. Where even that exceeds the
  // screen the window may be smaller and its body scrolls.
  const QSize need = ContentSize(room);
  setMinimumSize(need.width() <= room.width() ? need.width() : 0, need.height() <= room.height() ? need.height() : 0);
}

void DialogWindow::AlignStacks() {
  for (const auto& stack : stacks_) {
    for (int col = 0; col < 2; ++col) {
      int widest = 0;
      for (QGridLayout* g : stack) {
        g->setColumnMinimumWidth(col, 0);
        for (int i = 0; i < g->count(); ++i) {
          int r, c, rs, cs;
          g->getItemPosition(i, &r, &c, &rs, &cs);
          QWidget* w = g->itemAt(i)->widget();
          if (w && c == col && cs == 1) widest = std::max(widest, w->sizeHint().expandedTo(w->minimumSize()).width());
        }
      }
      for (QGridLayout* g : stack) g->setColumnMinimumWidth(col, widest);
    }
  }
}

int DialogWindow::LeastWidth() {
  const int now = permille_;
  SetFieldWidths(0);
  const int least = ContentSize(RoomOnScreen()).width();
  SetFieldWidths(now);
  return least;
}

void DialogWindow::SetFieldWidths(int permille) {
  permille_ = permille;
  for (const DeclaredWidth& d : declared_)
    d.widget->setMinimumWidth(
        std::max(d.floor, static_cast<int>(std::lround(d.px * (permille / 1000.0)))));
  AlignStacks();
  // Before the window is shown Qt keeps the old sizes in its layouts' caches.
  for (QWidget* box : groups_) {
    box->layout()->invalidate();
    box->updateGeometry();
  }
  QLayout* bodyLayout = body_->widget()->layout();
  for (int i = 0; i < bodyLayout->count(); ++i)  // the stacked columns
    if (QLayout* column = bodyLayout->itemAt(i)->layout()) column->invalidate();
  bodyLayout->invalidate();
  body_->widget()->updateGeometry();
  layout()->invalidate();
}

int DialogWindow::BodyMinimumWidth() {
  QWidget* b = body_->widget();
  return b->minimumSizeHint().expandedTo(b->minimumSize()).width();
}

void DialogWindow::FitWidthsTo(const QSize& room) {
  // Where the content does not fit the screen even with every field at its
  // least, the group boxes keep tighter margins and gaps (once: a window
  // never widens them again).
  if (!compact_) {
    SetFieldWidths(0);
    const QSize least = ContentSize(room);
    if (least.width() > room.width() || least.height() > room.height()) {
      compact_ = true;
      const int gap = std::max(2, style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) / 2);
      for (QWidget* box : groups_) {
        auto* g = static_cast<QGridLayout*>(box->layout());
        const QMargins m = g->contentsMargins();
        g->setContentsMargins(m.left() / 2, m.top() / 2, m.right() / 2, m.bottom() / 2);
        g->setHorizontalSpacing(gap);
      }
    }
    SetFieldWidths(1000);
  }
  if (declared_.empty()) return;
  SetFieldWidths(1000);
  // The body's room: the window's less its margins, less a vertical scroll
  // bar when the content is taller than the window may be.
  QMargins m = layout()->contentsMargins();
  int width = room.width() - m.left() - m.right();
  if (sizeHint().height() > room.height())
    width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, body_);
  if (BodyMinimumWidth() <= width) return;
  // The widest fields that fit side by side; when even the least do not fit,
  // the body scrolls sideways.
  int lo = 0, hi = 1000;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    SetFieldWidths(mid);
    if (BodyMinimumWidth() <= width) lo = mid;
    else hi = mid - 1;
  }
  SetFieldWidths(lo);
}

void DialogWindow::ShowTabStops() {
  // Tab skips the unchecked buttons of a radio group; a click still focuses them.
  for (const auto& [id, w] : widgets_)
    if (qobject_cast<QRadioButton*>(w))
      w->setFocusPolicy(dlg_.IsTabStop(id) || !dlg_.IsItemEnabled(id) ? Qt::StrongFocus : Qt::ClickFocus);
}

QWidget* DialogWindow::Widget(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

QLabel* DialogWindow::LabelOf(int id) const {
  auto it = labels_.find(id);
  return it == labels_.end() ? nullptr : it->second;
}

void DialogWindow::ShowText(Control& c) {
  QWidget* w = Widget(c.Id());
  if (!w) return;
  QString text = Q(c.Text());
  switch (c.GetKind()) {
    case Kind::Edit: {
      auto* e = static_cast<QLineEdit*>(w);
      if (e->text() != text) {
        int pos = e->cursorPosition();
        e->setText(text);
        e->setCursorPosition(std::min(pos, static_cast<int>(text.size())));
      }
      break;
    }
    case Kind::Static: static_cast<QLabel*>(w)->setText(text); break;
    case Kind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(text); break;
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton: static_cast<QAbstractButton*>(w)->setText(ButtonText(c.Text(), c.Tpl())); break;
    default: break;
  }
}

void DialogWindow::Mirror(int id, Change what, int row) {
  ++mirroring_;
  if (what == Change::CommandState || what == Change::MenuText || what == Change::MenuItems ||
      what == Change::Modified || what == Change::StatusText) {
    ShowChrome(id, what, row);
    --mirroring_;
    return;
  }
  if (id == kNoId) {
    if (what == Change::Caption) ShowTitle();
    else if (what == Change::Icon) ApplyIcon(!painted_);
    else if (what == Change::Placement) ApplyPlacement(dlg_.StoredPlacement());
    --mirroring_;
    return;
  }
  QWidget* w = Widget(id);
  if (!w) {
    --mirroring_;
    return;
  }
  Control& c = dlg_.Item(id);
  switch (what) {
    case Change::Text: ShowText(c); break;
    case Change::Check:
      if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(c.Check() != 0);
      if (c.GetKind() == Kind::RadioButton) ShowTabStops();
      break;
    case Change::Entries: {
      auto* cb = static_cast<QComboBox*>(w);
      QSignalBlocker block(cb);
      cb->clear();
      for (const auto& e : c.Entries()) cb->addItem(Q(e));
      cb->setCurrentIndex(c.Selection());
      break;
    }
    case Change::Selection: {
      auto* cb = static_cast<QComboBox*>(w);
      QSignalBlocker block(cb);
      cb->setCurrentIndex(c.Selection());
      break;
    }
    case Change::Enabled:
      w->setEnabled(c.Enabled());
      ShowCommandState(id);  // a button's menu items follow it
      break;
    case Change::Focus:
      if (!w->hasFocus()) w->setFocus(row == 1 ? Qt::MouseFocusReason : Qt::OtherFocusReason);
      if (body_->widget()->isAncestorOf(w)) body_->ensureWidgetVisible(w);
      if (row != 1)
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      break;
    case Change::ListColumns: static_cast<ListTree*>(w)->ShowColumns(); break;
    case Change::ListInserted: static_cast<ListTree*>(w)->Model().Inserted(row); break;
    case Change::ListRemoved: static_cast<ListTree*>(w)->Model().Removed(row); break;
    case Change::ListReset: static_cast<ListTree*>(w)->Model().Reset(); break;
    case Change::ListCell: static_cast<ListTree*>(w)->Model().CellChanged(row); break;
    case Change::ListState: static_cast<ListTree*>(w)->ShowState(); break;
    case Change::ListProps: static_cast<ListTree*>(w)->viewport()->update(); break;
    case Change::ListView: static_cast<ListTree*>(w)->ShowViewOrder(); break;
    case Change::Visible: ShowVisible(id); break;
    case Change::Completions: ShowCompletions(c); break;
    case Change::ListSort: static_cast<ListTree*>(w)->ShowSort(); break;
    case Change::ListScroll: {
      auto* t = static_cast<ListTree*>(w);
      row = c.List()->ViewRow(row);
      if (row >= 0 && row < t->Model().rowCount()) t->scrollTo(t->Model().index(row, 0));
      t->ReportPage();
      break;
    }
    default: break;
  }
  --mirroring_;
}

bool DialogWindow::ReadPlacement(WindowPlacement& wp) const {
  NoteFrame();
  QRect f;
  if (!isMaximized() && !isMinimized()) {
    f = frameGeometry();
  } else if (!normalSinceRestore_ && restoredNormal_.isValid()) {
    f = restoredNormal_;  // restored maximised and never normal since: as it came
  } else {
    QRect g = normalGeometry();
    if (!g.isValid()) g = geometry();
    f = g.marginsAdded(KnownFrame() ? *KnownFrame() : FrameMargins());
  }
  wp.normal = Rect{f.left(), f.top(), f.left() + f.width(), f.top() + f.height()};
  wp.show = isMinimized() ? ShowState::Minimized
                          : (isMaximized() ? ShowState::Maximized : ShowState::Normal);
  return true;
}

void DialogWindow::ApplyPlacement(const WindowPlacement& wp) {
  placementApplied_ = true;
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  if (wp.normal.Width() > 0 && wp.normal.Height() > 0) {
    // The rectangle is the frame's; the client is what the frame leaves.
    const QRect frame(wp.normal.left, wp.normal.top, wp.normal.Width(), wp.normal.Height());
    const QMargins m = FrameMargins();
    move(frame.topLeft());
    resize(std::max(1, frame.width() - m.left() - m.right()), std::max(1, frame.height() - m.top() - m.bottom()));
    wantedFrameSize_ = frame.size();
    restoredNormal_ = frame;
    normalSinceRestore_ = false;
  }
  // A window restored minimised would hide its own modal loop: it opens normal.
  if (wp.show == ShowState::Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

bool DialogWindow::MatchFrame() {
  if (!isVisible()) return true;
  // Not framed yet (or never: no window manager), or maximised: the normal
  // frame is matched once the window is normal.
  if (!NoteFrame()) return false;
  if (centreWhenFramed_) {
    centreWhenFramed_ = false;
    CentreOnScreen();
  }
  const QRect f = frameGeometry();
  const QMargins m = MarginsOf(f, geometry());
  if (cornerBeforeResize_ && f.topLeft() - *cornerBeforeResize_ == QPoint(m.left(), m.top())) {
    // A window manager may take the position of a window it resizes for the
    // client's and move the frame by its own offset: back where it was. (Any
    // other move is the user's.)
    move(*cornerBeforeResize_);
    matchedReadings_ = 0;
    return false;
  }
  if (!wantedFrameSize_) return true;
  if (!sizeAsPlaced_) sizeAsPlaced_ = size();  // as the window manager restored it
  if (size() != *sizeAsPlaced_) {  // resized by the user meanwhile: that size stays
    wantedFrameSize_.reset();
    cornerBeforeResize_.reset();
    return true;
  }
  const QSize wanted = *wantedFrameSize_;
  // Never below the least size that shows the content (the layout's own too).
  const QSize least = minimumSize().expandedTo(layout()->totalMinimumSize());
  const QSize target = wanted.shrunkBy(m).expandedTo(least);
  // The frame as it is about to be; larger than the restored frame, to show
  // its content, it stays within the screen (a restored frame is kept where
  // it was placed otherwise).
  QRect frame(f.topLeft(), target.grownBy(m));
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (s && (frame.width() > wanted.width() || frame.height() > wanted.height())) {
    const QRect a = s->availableGeometry();
    frame.moveTopLeft(QPoint(std::max(a.left(), std::min(frame.left(), a.right() + 1 - frame.width())),
                             std::max(a.top(), std::min(frame.top(), a.bottom() + 1 - frame.height()))));
  }
  if (target != size() || frame.topLeft() != f.topLeft()) {
    cornerBeforeResize_ = frame.topLeft();
    if (target != size()) resize(target);
    if (frame.topLeft() != f.topLeft()) move(frame.topLeft());
    sizeAsPlaced_ = size();
    matchedReadings_ = 0;
    return false;
  }
  // Back from maximised the frame's margins may change once more: done when
  // they held for a while. (At the first showing they come once.)
  if (waitSteady_ && ++matchedReadings_ < 5) return false;
  waitSteady_ = false;
  wantedFrameSize_.reset();
  cornerBeforeResize_.reset();
  return true;
}

void DialogWindow::MatchFrameWhenKnown(int triesLeft) {
  if (MatchFrame() || triesLeft <= 0) return;
  QTimer::singleShot(20, this, [this, triesLeft] { MatchFrameWhenKnown(triesLeft - 1); });
}

void DialogWindow::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isVisible() && !isMaximized() && !isMinimized()) {
    if (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMaximized) maximizedFrame_ = frameGeometry();
    normalSinceRestore_ = true;
    if (wantedFrameSize_) {  // restored maximised, normal now
      matchedReadings_ = 0;
      waitSteady_ = true;
      sizeAsPlaced_.reset();  // the window manager gives it its normal size first
      MatchFrameWhenKnown(kMatchTries);
    }
  }
}

void DialogWindow::ApplyIcon(bool smallFirst) {
  const Icon& icon = dlg_.GetIcon().Empty() ? ApplicationIcon() : dlg_.GetIcon();
  if (icon.Empty()) return;
  // A window not yet painted shows the small sizes: the rest follows once
  // it is (or a moment after it is shown, should no paint come).
  largeIconsDue_ = smallFirst && FindMadeIcon(icon) == nullptr;
  setWindowIcon(MakeIcon(icon, largeIconsDue_));
}

void DialogWindow::ApplyLargeIcons() {
  if (!largeIconsDue_) return;
  largeIconsDue_ = false;
  ApplyIcon(false);
}

bool DialogWindow::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    if (largeIconsDue_) QTimer::singleShot(0, this, [this] { ApplyLargeIcons(); });
  }
  return handled;
}

void DialogWindow::EndModal(int result) { QDialog::done(result); }

void DialogWindow::keyPressEvent(QKeyEvent* e) {
  // Keys no control took (or with no control focused): the window's shortcuts.
  if (auto chord = ChordOf(*e); chord && dlg_.UserShortcut(*chord)) return e->accept();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (e->modifiers() & ~(Qt::KeypadModifier)) break;
      dlg_.UserKey(Key::Enter);
      return e->accept();
    case Qt::Key_Escape:
      dlg_.UserKey(Key::Escape);
      return e->accept();
    default: break;
  }
  QDialog::keyPressEvent(e);
}

void DialogWindow::closeEvent(QCloseEvent* e) {
  if (dlg_.HasEnded() || !dlg_.IsOpen()) return QDialog::closeEvent(e);
  e->ignore();
  dlg_.UserClose();
}

void DialogWindow::reject() {
  if (dlg_.IsOpen()) dlg_.UserClose();
  else QDialog::reject();
}

void DialogWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!shownOnce_) {
    shownOnce_ = true;
    // The focus mark shows from the start, not only once a key was pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QTimer::singleShot(500, this, [this] { ApplyLargeIcons(); });
    if (!isMaximized() && !isMinimized()) normalSinceRestore_ = true;
    sizeAsPlaced_ = size();
    MatchFrameWhenKnown(kMatchTries);
    RunStepWhenActive(50);
  }
}

void DialogWindow::RunStepWhenActive(int triesLeft) {
  // Input goes to the active window only: wait until the window is active.
  QTimer::singleShot(triesLeft == 50 ? 0 : 10, this, [this, triesLeft] {
    if (!dlg_.IsOpen()) return;
    if (!isActiveWindow() && triesLeft > 0) {
      activateWindow();
      return RunStepWhenActive(triesLeft - 1);
    }
    RunNextShownStep(dlg_);
  });
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* e) {
  // The window's shortcuts come before a control's own keys, except those the
  // focused control needs (the framework decides which).
  if (TakeFileDrag(e)) return true;
  if (e->type() == QEvent::KeyPress && watched->property("dlgId").isValid()) {
    const auto chord = ChordOf(*static_cast<QKeyEvent*>(e));
    if (chord && dlg_.UserShortcut(*chord)) return true;
  }
  // The arrow keys choose within a radio group (the framework keeps the
  // groups; Qt's buttons would only move the focus).
  if (e->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
    auto* ke = static_cast<QKeyEvent*>(e);
    const int key = ke->key();
    if ((ke->modifiers() & ~Qt::KeypadModifier) == 0 &&
        (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
      setAttribute(Qt::WA_KeyboardFocusChange);  // the button the keys chose shows the focus
      dlg_.UserKey(key == Qt::Key_Up ? Key::Up : key == Qt::Key_Down ? Key::Down
                   : key == Qt::Key_Left ? Key::Left : Key::Right);
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn && !mirroring_) {
    auto* fe = static_cast<QFocusEvent*>(e);
    QVariant id = watched->property("dlgId");
    if (id.isValid() && fe->reason() != Qt::ActiveWindowFocusReason &&
        fe->reason() != Qt::PopupFocusReason && dlg_.FocusId() != id.toInt()) {
      dlg_.UserFocus(id.toInt());
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace dlg::qt
