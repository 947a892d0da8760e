// UI-script commands on a list view of a dialog, by its id: clicks on rows
// and column headers, column widths, and what the list shows (rows, cells,
// the selection, the sort indicator, tooltips, its frame).
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

#include "platform/testing/qt/qt_script_commands.h"

namespace dlg::qt {

namespace {

// A command on a list view: the control must be one.
template <Outcome (*Run)(Call&, ListTree&)>
Outcome OnList(Call& c) {
  // Every list command first checks that the control is a ListTree, then receives it by reference.
  auto* t = dynamic_cast<ListTree*>(c.widget);
  if (!t) return Fail("control " + c.idText + " is no list view");
  return Run(c, *t);
}

// ---- Acting ----

Outcome ClickRow(Call& c, ListTree& t) {  // "<row> [<col>]"; row -1: the space below the rows
  // The row is the first word and the column is the optional rest, 0 when absent.
  int row, col = 0;
  const std::string rowText = Word(c.rest);
  if (!ToInt(rowText, row) || (!c.rest.empty() && !ToInt(c.rest, col))) return Fail("needs a row");
  const int rows = t.Model().rowCount();
  // The click goes 4 pixels into the column's section, so it lands inside the cell. A negative
  // column counts as column 0.
  const int x = t.header()->sectionViewportPosition(std::max(0, col)) + 4;
  QPoint p;
  if (row < 0) {
    // Row -1 aims 4 pixels below the last row's bottom, or at y 4 when the list is empty. For
    // example, a last row ending at 59 gives y 63, which fails in a viewport 60 high.
    const int y = rows > 0 ? t.visualRect(t.Model().index(rows - 1, 0)).bottom() + 4 : 4;
    if (y >= t.viewport()->height()) return Fail("list " + c.idText + " has no space below its rows");
    p = QPoint(x, y);
  } else {
    if (row >= rows) return Fail("list " + c.idText + " has " + std::to_string(rows) + " rows");
    const QModelIndex mi = t.Model().index(row, 0);
    // Scrolling first keeps the row's rectangle inside the viewport, so the click lands on it.
    t.scrollTo(mi);
    p = QPoint(x, t.visualRect(mi).center().y());
  }
  // "dblclick-row" shares this handler and sends a double click.
  SendMouse(t.viewport(), p, c.command == "dblclick-row");
  return Done();
}

Outcome ClickHeader(Call& c, ListTree& t) {
  int col;
  if (!ToInt(Word(c.rest), col)) return Fail(c.command + " needs a column");
  QHeaderView* h = t.header();
  if (col < 0 || col >= h->count()) return Fail("list " + c.idText + " has no column " + std::to_string(col));
  // The header is clicked in the middle of the column's section.
  SendMouse(h->viewport(), QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
  return Done();
}

// As dragging the column's right edge in the list's header does; or the
// width it has.
Outcome ColumnWidth(Call& c, ListTree& t) {  // "<col> <px>"
  int col, px;
  const std::string colText = Word(c.rest);
  if (!ToInt(colText, col) || !ToInt(c.rest, px) || col < 0 || col >= t.header()->count())
    return Fail("needs a column and a width");
  // "resize-column" sets the section width. "expect-column-width" allows 1 pixel either way, so
  // 121 passes for 120 and 122 fails.
  if (c.command == "resize-column") {
    t.header()->resizeSection(col, px);
    return Done();
  }
  if (std::abs(t.header()->sectionSize(col) - px) > 1)  // widths are kept in dialog pixels: rounding
    return Fail("column " + colText + " of list " + c.idText + " is " + std::to_string(t.header()->sectionSize(col)) +
                " pixels wide");
  return Done();
}

// ---- Seeing ----

Outcome ExpectRows(Call& c, ListTree& t) {
  int n;
  // The count comes from the unescaped text after the id.
  if (!ToInt(c.text, n)) return Fail("needs a number");
  if (t.Model().rowCount() != n) return Fail("list " + c.idText + " has " + std::to_string(t.Model().rowCount()) + " rows");
  return Done();
}

Outcome ExpectSelected(Call& c, ListTree& t) {
  int n;
  if (!ToInt(c.text, n)) return Fail("needs a row");
  const auto rows = t.selectionModel()->selectedRows();
  // Only the first selected row is compared, and -1 stands for no selection, so "-1" expects
  // nothing selected. selectedRows lists only rows whose every column is selected.
  const int selected = rows.isEmpty() ? -1 : rows.first().row();
  if (selected != n) return Fail("list " + c.idText + " has row " + std::to_string(selected) + " selected");
  return Done();
}

Outcome ExpectCell(Call& c, ListTree& t) {  // "<row> <col> <text>"
  int r, col;
  // Row and column are the first two words; what follows, unescaped, is the text the cell must
  // show.
  const std::string rs = Word(c.rest), cs = Word(c.rest);
  if (!ToInt(rs, r) || !ToInt(cs, col)) return Fail("needs a row and a column");
  const QString shown = t.Model().data(t.Model().index(r, col), Qt::DisplayRole).toString();
  if (shown != Q(Unescape(c.rest))) return Fail("cell " + rs + "," + cs + " shows \"" + shown.toStdString() + "\"");
  return Done();
}

Outcome ExpectSort(Call& c, ListTree& t) {  // "<col> <up|down>", or -1 for none
  int col;
  if (!ToInt(Word(c.rest), col)) return Fail(c.command + " needs a column");
  const QHeaderView* h = t.header();
  // An indicator counts only when it is shown on a real section. A column of -1 expects none, and
  // any second word other than "up" means descending.
  const bool shown = h->isSortIndicatorShown() && h->sortIndicatorSection() >= 0;
  if (col < 0) return shown ? Fail("list " + c.idText + " shows a sort indicator") : Done();
  const bool up = h->sortIndicatorOrder() == Qt::AscendingOrder;
  if (!shown || h->sortIndicatorSection() != col || (Word(c.rest) == "up") != up)
    return Fail("list " + c.idText + " shows the sort indicator " +
                (shown ? std::to_string(h->sortIndicatorSection()) + (up ? " up" : " down") : std::string("nowhere")));
  return Done();
}

Outcome ExpectTooltip(Call& c, ListTree& t) {  // "<row> <col> <text>": hovering over the cell shows it ("": none)
  int row, col;
  const std::string rs = Word(c.rest), cs = Word(c.rest);
  if (!ToInt(rs, row) || !ToInt(cs, col) || row < 0 || row >= t.Model().rowCount())
    return Fail("needs a row and a column");
  const std::string want = Unescape(c.rest);
  const QModelIndex mi = t.Model().index(row, col);
  t.scrollTo(mi);
  const QPoint at = t.visualRect(mi).center();
  // The list's CutTextAt at the cell's centre must equal the wanted text. An empty wanted text
  // ends the check there.
  const QString tip = t.CutTextAt(at);
  if (tip != Q(want)) return Fail("the tooltip of cell " + rs + "," + cs + " is \"" + tip.toStdString() + "\"");
  if (want.empty()) return Done();
  // And it does show.
  QHelpEvent help(QEvent::ToolTip, at, t.viewport()->mapToGlobal(at));
  // A tooltip event is sent to the viewport, and the tooltip must then be visible with this text.
  // It is hidden again so the next command starts without it.
  QApplication::sendEvent(t.viewport(), &help);
  const bool shown = QToolTip::isVisible() && QToolTip::text() == tip;
  QToolTip::hideText();
  if (!shown) return Fail("no tooltip shows over cell " + rs + "," + cs);
  return Done();
}

Outcome ExpectColumnsFill(Call& c, ListTree& t) {
  // The header's length is the sum of its sections. For example, 380 in a viewport 400 wide fails
  // as "20 pixels short".
  if (t.header()->length() < t.viewport()->width())
    return Fail("the columns of list " + c.idText + " end " +
                std::to_string(t.viewport()->width() - t.header()->length()) + " pixels short of its right edge");
  return Done();
}

Outcome ExpectListBorder(Call& c, ListTree& t) {
  // The list's frame shows round its rows: on its left, right and bottom
  // sides a pixel of the outer two is clearly darker than both the rows'
  // and the window's background.
  const QImage img = t.grab().toImage();
  const int light =
      std::min(t.palette().color(QPalette::Base).lightness(), t.palette().color(QPalette::Window).lightness()) - 24;
  auto line = [&](QPoint a, QPoint inward) {
    return QColor(img.pixel(a)).lightness() < light || QColor(img.pixel(a + inward)).lightness() < light;
  };
  const int x = img.width() / 2, y = img.height() / 2;
  const struct {
    const char* side;
    QPoint at;
    QPoint inward;
  } edges[] = {{"left", {0, y}, {1, 0}}, {"right", {img.width() - 1, y}, {-1, 0}},
               {"bottom", {x, img.height() - 1}, {0, -1}}};
  for (const auto& e : edges)
    if (!line(e.at, e.inward)) return Fail(std::string("the list has no border on its ") + e.side + " side");
  return Done();
}

}  // namespace

// Commands sharing one handler (click-row and dblclick-row, resize-column and expect-column-width)
// are told apart by the command name.
std::vector<Command> ListCommands() {
  return {
      {"click-row", Target::Control, &OnList<&ClickRow>},
      {"dblclick-row", Target::Control, &OnList<&ClickRow>},
      {"click-header", Target::Control, &OnList<&ClickHeader>},
      {"resize-column", Target::Control, &OnList<&ColumnWidth>},
      {"expect-column-width", Target::Control, &OnList<&ColumnWidth>},
      {"expect-rows", Target::Control, &OnList<&ExpectRows>},
      {"expect-selected", Target::Control, &OnList<&ExpectSelected>},
      {"expect-cell", Target::Control, &OnList<&ExpectCell>},
      {"expect-sort", Target::Control, &OnList<&ExpectSort>},
      {"expect-tooltip", Target::Control, &OnList<&ExpectTooltip>},
      {"expect-columns-fill", Target::Control, &OnList<&ExpectColumnsFill>},
      {"expect-list-border", Target::Control, &OnList<&ExpectListBorder>},
  };
}

}  // namespace dlg::qt
