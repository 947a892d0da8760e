// One open dialog's real window, built from its template: the widgets of its
// controls in the grids of their group boxes, the scrolling body, the footer
// row of buttons (its menu bar and status bar are built in
// qt_window_chrome.cpp). The size it opens at and its placement are in
// qt_window_size.cpp, the framework's changes mirrored onto it in
// qt_window_mirror.cpp, what the user does in qt_window_input.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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

}  // namespace dlg::qt
