// The framework's list view on Qt: a table model over the ListCtrl and the
// tree view that shows it, sending mouse and keys to the framework.
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/qt/qt_internal.h"

namespace dlg::qt {

namespace {

// The list's frame drawn once more above its header and rows. At a
// fractional scale (1.5) the list's edge falls on half a device pixel: a
// line centred on it (as the style draws the frame) lands outside the list's
// clip on the left and at the top, and the header and rows cover the rest.
// Half a pixel inward the line fills the list's first device pixel at any
// scale, where the style's own frame is at a whole one.
class FrameOverlay : public QWidget {
 public:
  explicit FrameOverlay(QWidget* list) : QWidget(list) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Window).darker(140), 1));  // the Fusion style's outline
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

}  // namespace

// ---- ListModel ----

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(1, cols_);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Rows of the model are the view positions of the list.
  if (role == Qt::DisplayRole) return Q(list_.GetItemText(list_.ModelRow(index.row()), index.column()));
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
  row = list_.ViewRow(row);
  if (list_.HasViewOrder() || row < 0) return Reset();
  row = std::clamp(row, 0, rows_);
  beginInsertRows(QModelIndex(), row, row);
  ++rows_;
  endInsertRows();
}

void ListModel::Removed(int row) {
  if (list_.HasViewOrder() || row < 0 || row >= rows_) return Reset();
  beginRemoveRows(QModelIndex(), row, row);
  --rows_;
  endRemoveRows();
}

void ListModel::Reset() {
  beginResetModel();
  rows_ = list_.ViewCount();
  cols_ = list_.ColumnCount();
  endResetModel();
}

void ListModel::CellChanged(int row) {
  row = list_.ViewRow(row);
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
  // The last column reaches the right edge; the others keep the widths the
  // user gives them, which the framework learns (unscaled, as it holds them).
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(false);  // until the program takes header clicks
  QObject::connect(header(), &QHeaderView::sectionClicked, this, [this](int col) {
    dlg_.UserHeaderClick(id_, col);
    ShowSort();  // the framework's indicator, whatever the header did on its own
  });
  // A right-click on the header: the program's menu (a column chooser).
  header()->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(header(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& pos) {
    dlg_.UserHeaderMenu(id_, header()->logicalIndexAt(pos));
  });
  // A header dropped elsewhere: the drag is taken back at once and the
  // framework told; the program moves the column in its own order, and the
  // list shows its columns as the program orders them.
  QObject::connect(header(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
    {
      const QSignalBlocker block(header());
      header()->moveSection(to, from);
    }
    dlg_.UserMoveColumn(id_, from, to);
  });
  QObject::connect(header(), &QHeaderView::sectionResized, this, [this](int index, int, int width) {
    ListCtrl& l = *dlg_.Item(id_).List();
    if (showingColumns_ || index >= l.ColumnCount() - 1) return;
    l.UserColumnWidth(index, std::max(1, static_cast<int>(std::lround(width / ColumnScale()))));
  });
  model_.Reset();
  ShowColumns();
  ShowState();
  ShowSort();
  overlay_ = new FrameOverlay(this);
  overlay_->raise();
}

double ListTree::ColumnScale() const { return UnitsOf(font()).x / 1.5; }

QString ListTree::CutTextAt(const QPoint& pos) const {
  const QModelIndex i = indexAt(pos);
  if (!i.isValid()) return {};
  const QString text = model_.data(i, Qt::DisplayRole).toString();
  // The room the item's text has: the cell less the margins the item view draws it with.
  const int room = visualRect(i).width() - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

bool ListTree::viewportEvent(QEvent* e) {
  // A cell whose text is cut shows its whole text as a tooltip.
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    const QString cut = CutTextAt(he->pos());
    if (!cut.isEmpty()) QToolTip::showText(he->globalPos(), cut, viewport(), visualRect(indexAt(he->pos())));
    else QToolTip::hideText();
    return true;
  }
  const bool handled = QTreeView::viewportEvent(e);
  if (e->type() == QEvent::Paint) ReportTiming("paint", model_.rowCount());
  return handled;
}

void ListTree::ShowColumns() {
  showingColumns_ = true;
  model_.Reset();
  const ListCtrl& l = *dlg_.Item(id_).List();
  const double scale = ColumnScale();
  QFontMetrics fm(header()->font());
  for (int i = 0; i < l.ColumnCount(); ++i) {
    int w = static_cast<int>(std::lround(l.GetColumn(i).width * scale));
    w = std::max(w, fm.horizontalAdvance(Q(l.GetColumn(i).caption)) + 2 * fm.averageCharWidth() + 8);
    header()->resizeSection(i, w);
  }
  showingColumns_ = false;
  ShowState();
}

void ListTree::ShowState() {
  const ListCtrl& l = *dlg_.Item(id_).List();
  QItemSelectionModel* sm = selectionModel();
  setSelectionMode(l.MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  const int selected = l.ViewRow(l.GetSelected()), focused = l.ViewRow(l.GetFocused());
  if (l.MultiSelect()) {
    // The selected rows as runs of view positions.
    std::vector<int> shown;
    for (int r : l.SelectedRows())
      if (const int v = l.ViewRow(r); v >= 0 && v < model_.rowCount()) shown.push_back(v);
    std::sort(shown.begin(), shown.end());
    QItemSelection selection;
    for (size_t i = 0; i < shown.size();) {
      size_t j = i;
      while (j + 1 < shown.size() && shown[j + 1] == shown[j] + 1) ++j;
      selection.select(model_.index(shown[i], 0), model_.index(shown[j], 0));
      i = j + 1;
    }
    sm->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else if (selected >= 0 && selected < model_.rowCount())
    sm->select(model_.index(selected, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  else
    sm->clearSelection();
  if (focused >= 0 && focused < model_.rowCount())
    sm->setCurrentIndex(model_.index(focused, 0), QItemSelectionModel::NoUpdate);
  viewport()->update();
}

void ListTree::ShowSort() {
  const ListCtrl& l = *dlg_.Item(id_).List();
  header()->setSectionsClickable(l.HeaderClicks());
  header()->setSectionsMovable(l.ColumnsMovable());
  header()->setFirstSectionMovable(l.ColumnsMovable());
  const bool shown = l.SortColumn() >= 0;
  header()->setSortIndicatorShown(shown);
  if (shown)
    header()->setSortIndicator(l.SortColumn(),
                               l.GetSortOrder() == SortOrder::Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListTree::ShowViewOrder() {
  model_.Reset();
  ShowState();
  const ListCtrl& l = *dlg_.Item(id_).List();
  const int at = l.ViewRow(l.GetFocused());
  if (at >= 0) scrollTo(model_.index(at, 0));
  ReportPage();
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
  unsigned mods = 0;
  if (e->modifiers() & Qt::ShiftModifier) mods |= kShift;
  if (e->modifiers() & Qt::ControlModifier) mods |= kCtrl;
  dlg_.UserListClick(id_, row, col, mods);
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
  // Shift with a moving key and Ctrl+A: the framework's selection keys of a
  // list that selects several rows.
  if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
    if (auto chord = ChordOf(*e); chord && dlg_.UserPress(*chord)) return e->accept();
    e->ignore();
    return;
  }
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
  overlay_->setGeometry(rect());
  overlay_->raise();
  ReportPage();
}

void ListTree::scrollContentsBy(int dx, int dy) {
  QTreeView::scrollContentsBy(dx, dy);
  ReportPage();
}

void ListTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
  QTreeView::drawRow(painter, option, index);
  const ListCtrl& l = *dlg_.Item(id_).List();
  // The frame marks the selected row; of several selected rows, the focused one.
  const int model = l.ModelRow(index.row());
  const bool framed = model >= 0 && l.GetItemState(model, ListCtrl::kSelected) &&
                      (l.GetSelectedCount() == 1 || model == l.GetFocused());
  if (l.SelectionFrame() && framed) {
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter->setBrush(Qt::NoBrush);
    QRect r = option.rect;
    int right = std::min(r.right(), header()->length() - header()->offset() - 1);
    painter->drawRect(QRect(QPoint(r.left() + 2, r.top()), QPoint(right - 2, r.bottom())));
    painter->restore();
  }
}

}  // namespace dlg::qt
