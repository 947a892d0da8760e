#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/dialog/dialog_text.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_internal.h"

namespace dlg::qt {

namespace {

bool g_mainEnded = false;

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

std::deque<std::function<void(Dialog&)>>& ShownSteps() {
  static std::deque<std::function<void(Dialog&)>> steps;
  return steps;
}

Qt::Alignment ToQt(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The width a PNG's header gives, 0 when it has none.
int PngWidth(const std::string& png) {
  if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(png.data()) + 16;
  return static_cast<int>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
}

// The icons made with all their sizes so far: decoding every size of a
// program icon costs milliseconds, and every window of the program shows it.
std::vector<std::pair<Icon, QIcon>>& MadeIcons() {
  static std::vector<std::pair<Icon, QIcon>> made;
  return made;
}

const QIcon* FindMadeIcon(const Icon& icon) {
  for (const auto& [key, made] : MadeIcons()) {
    if (key.pngFiles == icon.pngFiles && key.pngData == icon.pngData) return &made;
  }
  return nullptr;
}

// The icon with all its sizes; or, when `smallOnly` and it was not made
// before, with those up to 64 pixels wide, which a window can show first:
// the large ones cost most of the decoding.
QIcon MakeIcon(const Icon& icon, bool smallOnly = false) {
  if (const QIcon* made = FindMadeIcon(icon)) return *made;
  QIcon out;
  for (const auto& f : icon.pngFiles) out.addFile(QString::fromLocal8Bit(f.c_str()));
  for (const auto& d : icon.pngData) {
    if (smallOnly && PngWidth(d) > 64) continue;
    QPixmap pm;
    if (pm.loadFromData(reinterpret_cast<const uchar*>(d.data()), static_cast<uint>(d.size()), "PNG"))
      out.addPixmap(pm);
  }
  if (!smallOnly) MadeIcons().emplace_back(icon, out);
  return out;
}

// A field in which only the user's own edits count.
class FieldEdit : public QLineEdit {
 public:
  FieldEdit(Dialog& dlg, int id) : dlg_(dlg), id_(id) {
    QObject::connect(this, &QLineEdit::textEdited, [this](const QString& t) {
      QByteArray u = t.toUtf8();
      dlg_.UserType(id_, std::string_view(u.constData(), static_cast<size_t>(u.size())));
    });
  }

  // The width that shows `text` whole: its advance, the cursor, the inner
  // margins and the frame, as the line edit measures its own size hint.
  int WidthFor(const QString& text) const {
    QFontMetrics fm(font());
    const int kInnerMargin = 2;  // the line edit's own margin left and right of the text
    QMargins tm = textMargins(), cm = contentsMargins();
    int w = fm.horizontalAdvance(text) + 1 + 2 * kInnerMargin + tm.left() + tm.right() + cm.left() +
            cm.right();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, fm.height()), this).width();
  }

 private:
  Dialog& dlg_;
  int id_;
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

void OnNextShown(std::function<void(Dialog&)> step) { ShownSteps().push_back(std::move(step)); }

void RunNextShownStep(Dialog& dlg) {
  if (ShownSteps().empty()) return;
  auto step = std::move(ShownSteps().front());
  ShownSteps().pop_front();
  step(dlg);
}

// ---- ListModel ----

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(1, cols_);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Q(list_.GetItemText(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole && index.column() < list_.ColumnCount())
    return QVariant::fromValue(ToQt(list_.GetColumn(index.column()).align));
  return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section >= list_.ColumnCount()) return {};
  if (role == Qt::DisplayRole) return Q(list_.GetColumn(section).caption);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQt(list_.GetColumn(section).align));
  return {};
}

void ListModel::Inserted(int row) {
  row = std::clamp(row, 0, rows_);
  beginInsertRows(QModelIndex(), row, row);
  ++rows_;
  endInsertRows();
}

void ListModel::Removed(int row) {
  if (row < 0 || row >= rows_) return Reset();
  beginRemoveRows(QModelIndex(), row, row);
  --rows_;
  endRemoveRows();
}

void ListModel::Reset() {
  beginResetModel();
  rows_ = list_.GetItemCount();
  cols_ = list_.ColumnCount();
  endResetModel();
}

void ListModel::CellChanged(int row) {
  if (row < 0 || row >= rows_) return;
  emit dataChanged(index(row, 0), index(row, std::max(1, cols_) - 1));
}

// ---- ListTree ----

ListTree::ListTree(Dialog& dlg, int id) : dlg_(dlg), id_(id), model_(*dlg.Item(id).List()) {
  setModel(&model_);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(false);
  model_.Reset();
  ShowColumns();
  ShowState();
}

void ListTree::ShowColumns() {
  model_.Reset();
  const ListCtrl& l = *dlg_.Item(id_).List();
  double scale = UnitsOf(font()).x / 1.5;
  QFontMetrics fm(header()->font());
  for (int i = 0; i < l.ColumnCount(); ++i) {
    int w = static_cast<int>(std::lround(l.GetColumn(i).width * scale));
    w = std::max(w, fm.horizontalAdvance(Q(l.GetColumn(i).caption)) + 2 * fm.averageCharWidth() + 8);
    header()->resizeSection(i, w);
  }
  ShowState();
}

void ListTree::ShowState() {
  const ListCtrl& l = *dlg_.Item(id_).List();
  QItemSelectionModel* sm = selectionModel();
  if (l.GetSelected() >= 0 && l.GetSelected() < model_.rowCount())
    sm->select(model_.index(l.GetSelected(), 0),
               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else
    sm->clearSelection();
  if (l.GetFocused() >= 0 && l.GetFocused() < model_.rowCount())
    sm->setCurrentIndex(model_.index(l.GetFocused(), 0), QItemSelectionModel::NoUpdate);
  viewport()->update();
}

void ListTree::ReportPage() {
  ListCtrl& l = *dlg_.Item(id_).List();
  int rh = model_.rowCount() > 0 ? rowHeight(model_.index(0, 0)) : 0;
  if (rh <= 0) rh = fontMetrics().height() + 4;
  l.SetCountPerPage(std::max(1, viewport()->height() / rh));
  QModelIndex top = indexAt(QPoint(1, 1));
  l.SetTopIndex(top.isValid() ? top.row() : 0);
}

void ListTree::HitTest(const QPoint& pos, int& row, int& col) const {
  const ListCtrl& l = *dlg_.Item(id_).List();
  row = -1;
  col = 0;
  if (model_.rowCount() == 0) return;
  if (l.WholeRowHits()) {
    // Any x across a row hits it: test at the left edge of row 0's label.
    int x = visualRect(model_.index(0, 0)).left() + 1;
    QModelIndex i = indexAt(QPoint(x, pos.y()));
    if (i.isValid()) row = i.row();
    col = std::max(0, header()->logicalIndexAt(pos.x()));
    return;
  }
  QModelIndex i = indexAt(pos);
  if (i.isValid()) {
    row = i.row();
    col = i.column();
  }
}

void ListTree::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return e->accept();
  int row, col;
  HitTest(e->position().toPoint(), row, col);
  dlg_.UserListClick(id_, row, col);
  e->accept();
}

void ListTree::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void ListTree::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

void ListTree::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return e->accept();
  int row, col;
  HitTest(e->position().toPoint(), row, col);
  dlg_.UserListDoubleClick(id_, row, col);
  e->accept();
}

void ListTree::keyPressEvent(QKeyEvent* e) {
  Key k;
  switch (e->key()) {
    case Qt::Key_Up: k = Key::Up; break;
    case Qt::Key_Down: k = Key::Down; break;
    case Qt::Key_PageUp: k = Key::PageUp; break;
    case Qt::Key_PageDown: k = Key::PageDown; break;
    case Qt::Key_Home: k = Key::Home; break;
    case Qt::Key_End: k = Key::End; break;
    default: e->ignore(); return;  // Enter, Esc, Tab: the dialog's
  }
  ReportTiming("key", static_cast<long long>(k));
  dlg_.UserKey(k);
  e->accept();
}

void ListTree::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  ReportPage();
}

bool ListTree::viewportEvent(QEvent* e) {
  const bool handled = QTreeView::viewportEvent(e);
  if (e->type() == QEvent::Paint) ReportTiming("paint", model_.rowCount());
  return handled;
}

void ListTree::scrollContentsBy(int dx, int dy) {
  QTreeView::scrollContentsBy(dx, dy);
  ReportPage();
}

void ListTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
  QTreeView::drawRow(painter, option, index);
  const ListCtrl& l = *dlg_.Item(id_).List();
  if (l.SelectionFrame() && l.GetSelected() == index.row()) {
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter->setBrush(Qt::NoBrush);
    QRect r = option.rect;
    int right = std::min(r.right(), header()->length() - header()->offset() - 1);
    painter->drawRect(QRect(QPoint(r.left() + 2, r.top()), QPoint(right - 2, r.bottom())));
    painter->restore();
  }
}

// ---- DialogWindow ----

DialogWindow::DialogWindow(Dialog& dlg, QWidget* parent) : QDialog(parent), dlg_(dlg) {
  Qt::WindowFlags f = dlg.GetTemplate().mainWindow
                          ? (Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
                          : (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint);
  setWindowFlags(f);
  setWindowTitle(Q(dlg.Caption()));
  Build();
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
      break;
    }
  }

  std::map<int, QGridLayout*> grids;
  std::map<QGridLayout*, bool> stretched;
  grids[kTopLevel] = bodyGrid;
  // Group boxes first, so that their fields can go in.
  for (const auto& ct : t.controls) {
    if (ct.kind != Kind::GroupBox) continue;
    auto* box = new QGroupBox(Q(ct.label));
    auto* g = new QGridLayout(box);
    grids[ct.id] = g;
    widgets_[ct.id] = box;
    groups_.push_back(box);
    QGridLayout* parentGrid = ct.group == kTopLevel ? bodyGrid : nullptr;
    if (ct.group == kFooter) footer->addWidget(box);
    else if (parentGrid) parentGrid->addWidget(box, ct.row, ct.col, ct.rowSpan, ct.colSpan);
    if (ct.stretch) {
      bodyGrid->setRowStretch(ct.row, 1);
      bodyGrid->setColumnStretch(ct.col, 1);
      stretched[bodyGrid] = true;
    }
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
        auto* b = new QPushButton(Q(ct.label));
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
        auto* b = new QCheckBox(Q(ct.label));
        int id = ct.id;
        QObject::connect(b, &QCheckBox::clicked, this, [this, id] { dlg_.UserClick(id); });
        w = b;
        break;
      }
      case Kind::RadioButton: {
        auto* b = new QRadioButton(Q(ct.label));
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
    if (ct.widthDu > 0) {
      int px = static_cast<int>(std::lround(ct.widthDu * bu.x));
      w->setMinimumWidth(px);
      // A field may yield down to the room of the widest real number the
      // framework shows (six significant digits, sign and exponent).
      if (auto* f = dynamic_cast<FieldEdit*>(w))
        declared_.push_back({w, px, std::min(px, f->WidthFor(QStringLiteral("-1.23457e+06")))});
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
    if (ct.kind == Kind::Edit || ct.kind == Kind::DropDown) g->setColumnStretch(col, 1);
    if (ct.stretch) {
      g->setRowStretch(ct.row, 1);
      g->setColumnStretch(col, 1);
      stretched[g] = true;
    }
  }
  // Without a stretching control, extra height goes below the controls.
  for (auto& [id, g] : grids)
    if (!stretched[g]) g->setRowStretch(g->rowCount(), 1);
  for (auto& [id, w] : widgets_) {
    Control& c = dlg_.Item(id);
    if (c.GetKind() == Kind::Edit || c.GetKind() == Kind::CheckBox ||
        c.GetKind() == Kind::RadioButton || c.GetKind() == Kind::DropDown)
      Mirror(id, c.GetKind() == Kind::DropDown ? Change::Entries : Change::Text, -1);
    if (c.GetKind() == Kind::CheckBox || c.GetKind() == Kind::RadioButton)
      Mirror(id, Change::Check, -1);
  }
}

QSize DialogWindow::RoomOnScreen() const {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The frame is known only once a window is on screen: take that of the
  // nearest shown window up the chain, or a common title bar and border.
  QMargins frame(8, 32, 8, 8);
  for (const QWidget* w = this; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
    QRect f = w->frameGeometry(), g = w->geometry();
    if (w->isVisible() && f != g) {
      frame = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                       f.bottom() - g.bottom());
      break;
    }
  }
  return s->availableGeometry().size().shrunkBy(frame).expandedTo(QSize(1, 1));
}

void DialogWindow::SizeToStart() {
  const Template& t = dlg_.GetTemplate();
  BaseUnits bu = UnitsOf(font());
  QSize room = RoomOnScreen();
  FitWidthsTo(room);
  QSize want(static_cast<int>(std::lround(t.widthDu * bu.x)),
             static_cast<int>(std::lround(t.heightDu * bu.y)));
  resize(want.expandedTo(sizeHint()).boundedTo(room));
}

void DialogWindow::SetFieldWidths(int permille) {
  for (const DeclaredWidth& d : declared_)
    d.widget->setMinimumWidth(
        std::max(d.floor, static_cast<int>(std::lround(d.px * (permille / 1000.0)))));
  // Before the window is shown Qt keeps the old sizes in its layouts' caches.
  for (QWidget* box : groups_) {
    box->layout()->invalidate();
    box->updateGeometry();
  }
  body_->widget()->layout()->invalidate();
  body_->widget()->updateGeometry();
  layout()->invalidate();
}

int DialogWindow::BodyMinimumWidth() {
  QWidget* b = body_->widget();
  return b->minimumSizeHint().expandedTo(b->minimumSize()).width();
}

void DialogWindow::FitWidthsTo(const QSize& room) {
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
    case Kind::RadioButton: static_cast<QAbstractButton*>(w)->setText(text); break;
    default: break;
  }
}

void DialogWindow::Mirror(int id, Change what, int row) {
  ++mirroring_;
  if (id == kNoId) {
    if (what == Change::Caption) setWindowTitle(Q(dlg_.Caption()));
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
    case Change::Enabled: w->setEnabled(c.Enabled()); break;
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
    case Change::ListScroll: {
      auto* t = static_cast<ListTree*>(w);
      if (row >= 0 && row < t->Model().rowCount()) t->scrollTo(t->Model().index(row, 0));
      t->ReportPage();
      break;
    }
    default: break;
  }
  --mirroring_;
}

bool DialogWindow::ReadPlacement(WindowPlacement& wp) const {
  QRect g = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
  if (!g.isValid()) g = geometry();
  wp.normal = Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  wp.show = isMinimized() ? ShowState::Minimized
                          : (isMaximized() ? ShowState::Maximized : ShowState::Normal);
  return true;
}

void DialogWindow::ApplyPlacement(const WindowPlacement& wp) {
  placementApplied_ = true;
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  if (wp.normal.Width() > 0 && wp.normal.Height() > 0)
    setGeometry(wp.normal.left, wp.normal.top, wp.normal.Width(), wp.normal.Height());
  // A window restored minimised would hide its own modal loop: it opens normal.
  if (wp.show == ShowState::Maximized) setWindowState(windowState() | Qt::WindowMaximized);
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
    QTimer::singleShot(500, this, [this] { ApplyLargeIcons(); });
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

// ---- Host ----

DialogWindow* WindowOf(const Dialog& dlg) { return dynamic_cast<DialogWindow*>(dlg.Peer()); }

DialogWindow* InnermostWindow(const Dialog* except) {
  const auto& open = OpenDialogs();
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (*it != except)
      if (DialogWindow* w = WindowOf(**it)) return w;
  return nullptr;
}

int QtHost::RunModal(Dialog& dlg) {
  DialogWindow win(dlg, InnermostWindow(&dlg));
  if (dlg.HostBegin(&win)) {
    // Its initialisation may have filled lists and texts: size it again
    // unless it restored a placement.
    if (!win.PlacementApplied()) win.SizeToStart();
    else win.FitToScreen();
    win.exec();
    if (!dlg.HasEnded()) dlg.EndDialog(IDCANCEL);  // the application is quitting
  }
  dlg.HostEnd();
  if (dlg.GetTemplate().mainWindow) g_mainEnded = true;
  return dlg.Result();
}

bool MainWindowEnded() { return g_mainEnded; }

int QtHost::ShowMessageBox(Dialog* owner, const std::string& text, const std::string& caption,
                           unsigned style) {
  QWidget* parent = owner && WindowOf(*owner) ? WindowOf(*owner) : InnermostWindow();
  QMessageBox::Icon icon =
      (style & MB_ICONMASK) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton def = QMessageBox::Ok, esc = QMessageBox::Ok;
  switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; esc = QMessageBox::Cancel; break;
    case MB_YESNOCANCEL:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      def = QMessageBox::Yes;
      esc = QMessageBox::Cancel;
      break;
    case MB_YESNO: buttons = QMessageBox::Yes | QMessageBox::No; def = QMessageBox::Yes; esc = QMessageBox::No; break;
    default: buttons = QMessageBox::Ok; break;
  }
  QMessageBox box(icon, Q(caption), Q(text), buttons, parent);
  box.setDefaultButton(def);
  box.setEscapeButton(esc);
  if (!ApplicationIcon().Empty()) box.setWindowIcon(MakeIcon(ApplicationIcon()));
  box.setTextFormat(Qt::PlainText);  // file names are no markup
  int r = box.exec();
  switch (r) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Ok: return IDOK;
    default:  // closed otherwise: the escape answer
      return esc == QMessageBox::Cancel ? IDCANCEL : esc == QMessageBox::No ? IDNO : IDOK;
  }
}

bool QtHost::ChooseFile(const FileDialogRequest& request, std::string& path) {
  QWidget* parent =
      request.owner && WindowOf(*request.owner) ? WindowOf(*request.owner) : InnermostWindow();
  QString title = Q(!request.title.empty() ? request.title : (request.save ? "Save As" : "Open"));
  QFileDialog fd(parent, title, QString::fromLocal8Bit(request.initialDir.c_str()));
  fd.setOption(QFileDialog::DontUseNativeDialog, true);
  fd.setOption(QFileDialog::DontConfirmOverwrite, true);  // RunFileDialog asks
  fd.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  fd.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const auto& f : request.filters) {
    QString pat = Q(f.pattern);
    pat.replace(';', ' ');
    QString d = Q(f.description);
    filters << (d.endsWith("(" + pat + ")") ? d : d + " (" + pat + ")");
  }
  if (!filters.isEmpty()) fd.setNameFilters(filters);
  if (!request.initialName.empty()) fd.selectFile(QString::fromLocal8Bit(request.initialName.c_str()));
  if (!ApplicationIcon().Empty()) fd.setWindowIcon(MakeIcon(ApplicationIcon()));
  if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return false;
  path = QFile::encodeName(fd.selectedFiles().first()).toStdString();
  ReportTiming("chosen", 0);
  return true;
}

// ---- Inspection ----

std::vector<WidgetReport> InspectWindow(const Dialog& dlg) {
  std::vector<WidgetReport> out;
  DialogWindow* win = WindowOf(dlg);
  if (!win) return out;
  auto report = [&](int id, const char* kind, QWidget* w, const QString& text) {
    WidgetReport r;
    r.id = id;
    r.kind = kind;
    r.text = text.toStdString();
    QPoint p = w->mapTo(win, QPoint(0, 0));
    r.geometry = Rect{p.x(), p.y(), p.x() + w->width(), p.y() + w->height()};
    QSize h = w->minimumSizeHint().expandedTo(w->minimumSize());
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
      h = w->sizeHint();
    r.hintWidth = h.width();
    r.hintHeight = h.height();
    if (auto* f = dynamic_cast<FieldEdit*>(w)) r.textWidth = f->WidthFor(f->text());
    r.visible = w->isVisible();
    out.push_back(r);
  };
  for (const auto& c : dlg.Controls()) {
    QWidget* w = c->Id() != kNoId ? win->Widget(c->Id()) : nullptr;
    if (QLabel* l = c->Id() != kNoId ? win->LabelOf(c->Id()) : nullptr)
      report(c->Id(), "label", l, l->text());
    if (!w) continue;
    switch (c->GetKind()) {
      case Kind::Static: report(c->Id(), "label", w, static_cast<QLabel*>(w)->text()); break;
      case Kind::GroupBox: report(c->Id(), "group", w, static_cast<QGroupBox*>(w)->title()); break;
      case Kind::PushButton: report(c->Id(), "button", w, static_cast<QAbstractButton*>(w)->text()); break;
      case Kind::CheckBox: report(c->Id(), "check", w, static_cast<QAbstractButton*>(w)->text()); break;
      case Kind::RadioButton: report(c->Id(), "radio", w, static_cast<QAbstractButton*>(w)->text()); break;
      case Kind::Edit: report(c->Id(), "field", w, static_cast<QLineEdit*>(w)->text()); break;
      case Kind::DropDown: report(c->Id(), "drop-down", w, static_cast<QComboBox*>(w)->currentText()); break;
      case Kind::ListView: report(c->Id(), "list", w, QString()); break;
    }
  }
  // Labels without an id.
  for (QLabel* l : win->findChildren<QLabel*>()) {
    if (l->buddy() || l->property("dlgId").isValid()) continue;
    if (l->parentWidget() && qobject_cast<QMessageBox*>(l->window())) continue;
    report(kNoId, "label", l, l->text());
  }
  return out;
}

Rect WindowGeometry(const Dialog& dlg) {
  DialogWindow* win = WindowOf(dlg);
  if (!win) return {};
  QRect g = win->geometry();
  return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

WindowReport InspectFrame(const Dialog& dlg) {
  WindowReport r;
  DialogWindow* win = WindowOf(dlg);
  if (!win) return r;
  r.geometry = WindowGeometry(dlg);
  if (QScreen* s = win->screen() ? win->screen() : QGuiApplication::primaryScreen()) {
    QRect a = s->availableGeometry();
    r.screen = Rect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
  }
  if (auto* body = win->findChild<QScrollArea*>(QStringLiteral("dialogBody"))) {
    r.scrollsDown = body->verticalScrollBar()->isVisible();
    r.scrollsSideways = body->horizontalScrollBar()->isVisible();
    r.bodyScrolls = r.scrollsDown || r.scrollsSideways;
  }
  BaseUnits bu = UnitsOf(win->font());
  r.unitX = bu.x;
  r.unitY = bu.y;
  r.hasIcon = !win->windowIcon().isNull();
  return r;
}

bool GrabWindow(const Dialog& dlg, const std::string& pngPath) {
  DialogWindow* win = WindowOf(dlg);
  return win && win->grab().save(QString::fromLocal8Bit(pngPath.c_str()), "PNG");
}

}  // namespace dlg::qt
