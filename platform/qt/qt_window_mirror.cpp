// The framework's changes mirrored onto a dialog's window: texts, checks,
// entries, enabling, focus, visibility, completions, list views, the window's
// icon, and the end of its modal run.
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QCompleter>
#include <QStringListModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

#include "platform/qt/qt_internal.h"

namespace dlg::qt {

// Mirrors a control's shown state onto its widget and label, then refits the window around the
// change. It records how many pixels the window grew for this id, so that hiding the control later
// takes back exactly that height. For example, a window 400 high that grows to 460 stores 60; once
// hidden it is resized to the larger of its minimum height and the current height less 60.
void DialogWindow::ShowVisible(int id) {
  const bool shown = dlg_.Item(id).Shown();
  const int heightBefore = height();
  if (QWidget* w = Widget(id)) w->setVisible(shown);
  if (QLabel* l = LabelOf(id)) l->setVisible(shown);
  // Before the window is visible only the widgets change, and no growth is recorded for the id.
  if (!isVisible()) return;
  // The layout is activated first so the new visibility reaches the size hints that ContentSize
  // reads for KeepContentVisible.
  if (QWidget* body = body_->widget(); body && body->layout()) body->layout()->activate();
  // A control shown (a panel below a list) grows the window to take it
  // where the screen has room, rather than making the body scroll; hidden
  // again, it gives that height back.
  KeepContentVisible(RoomOnScreen());
  // Growth is recorded and given back only in the normal state; a maximised, full-screen or
  // minimised window keeps its size, though a hidden control's entry is still dropped.
  const bool sized = !isMaximized() && !isFullScreen() && !isMinimized();
  if (shown) {
    // Only real growth is kept: a control that fit without enlarging the window leaves no entry,
    // so hiding it shrinks nothing.
    if (sized && height() > heightBefore) grownFor_[id] = height() - heightBefore;
  } else if (auto it = grownFor_.find(id); it != grownFor_.end()) {
    // Never below the minimum height that KeepContentVisible has just set for the remaining
    // controls.
    if (sized) resize(width(), std::max(minimumHeight(), height() - it->second));
    grownFor_.erase(it);
  }
}

// Mirrors a control's completion list onto its line edit; other widget kinds are ignored. The
// completer is built once per edit and afterwards only its string list is replaced.
void DialogWindow::ShowCompletions(Control& c) {
  auto* e = qobject_cast<QLineEdit*>(Widget(c.Id()));
  if (!e) return;
  QStringList texts;
  for (const auto& t : c.Completions()) texts << Q(t);
  if (texts.isEmpty()) {
    // With no completions the edit loses its completer, so a later list builds a fresh one with
    // its own connection.
    e->setCompleter(nullptr);
    return;
  }
  QCompleter* comp = e->completer();
  if (!comp) {
    comp = new QCompleter(e);
    comp->setModel(new QStringListModel(comp));
    // Typing "ar" offers both "Bar" and "Artist": matching ignores case and looks anywhere in the
    // entry.
    comp->setCaseSensitivity(Qt::CaseInsensitive);
    comp->setFilterMode(Qt::MatchContains);
    // The lambda captures the id rather than the Control, and looks the item up when a completion
    // is activated.
    const int id = c.Id();
    // A chosen completion is the user's text, as if typed.
    QObject::connect(comp, qOverload<const QString&>(&QCompleter::activated), this, [this, id](const QString& t) {
      const QByteArray u = t.toUtf8();
      dlg_.UserType(id, std::string_view(u.constData(), static_cast<size_t>(u.size())));
    });
    e->setCompleter(comp);
  }
  // The cast relies on the model being the QStringListModel installed above when this completer
  // was made.
  static_cast<QStringListModel*>(comp->model())->setStringList(texts);
}

// Radio buttons that the dialog reports as tab stops, and disabled ones, keep StrongFocus; the
// rest take ClickFocus. This runs again whenever a radio button's check changes.
void DialogWindow::ShowTabStops() {
  // Tab skips the unchecked buttons of a radio group; a click still focuses them.
  for (const auto& [id, w] : widgets_)
    if (qobject_cast<QRadioButton*>(w))
      w->setFocusPolicy(dlg_.IsTabStop(id) || !dlg_.IsItemEnabled(id) ? Qt::StrongFocus : Qt::ClickFocus);
}

// Returns null for an id with no widget; every caller here checks the result before using it.
QWidget* DialogWindow::Widget(int id) const {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second;
}

QLabel* DialogWindow::LabelOf(int id) const {
  auto it = labels_.find(id);
  return it == labels_.end() ? nullptr : it->second;
}

// Writes the control's text into its widget according to its kind; kinds not listed keep their
// current text.
void DialogWindow::ShowText(Control& c) {
  QWidget* w = Widget(c.Id());
  if (!w) return;
  QString text = Q(c.Text());
  switch (c.GetKind()) {
    case Kind::Edit: {
      auto* e = static_cast<QLineEdit*>(w);
      // Setting the text only when it differs leaves the cursor of an edit that already matches
      // (as after the user's own typing) where it is.
      if (e->text() != text) {
        int pos = e->cursorPosition();
        e->setText(text);
        // The cursor is clamped to the new length: at position 8 with a new text of 5 characters,
        // it goes to 5.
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

// Dispatches one change from the framework to the widget concerned. mirroring_ is raised for the
// whole call and lowered on every exit path. Window-level changes are handled before the widget
// lookup; a change for an id that has no widget is dropped.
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
      // Blocks the combo box's signals, so clearing and refilling it emits none of its index
      // changes.
      QSignalBlocker block(cb);
      cb->clear();
      for (const auto& e : c.Entries()) cb->addItem(Q(e));
      // A selection of -1 leaves the box with no current item.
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
      // A row of 1 marks a focus that came by mouse. It gives a mouse focus reason and leaves an
      // edit's text unselected; any other focus selects all of the edit's text.
      if (!w->hasFocus()) w->setFocus(row == 1 ? Qt::MouseFocusReason : Qt::OtherFocusReason);
      // Only widgets inside the scrolling body are scrolled into view.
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
      // The model row is turned into a view row; one outside the view is not scrolled to, but the
      // page is still reported.
      row = c.List()->ViewRow(row);
      if (row >= 0 && row < t->Model().rowCount()) t->scrollTo(t->Model().index(row, 0));
      t->ReportPage();
      break;
    }
    default: break;
  }
  --mirroring_;
}

// Uses the dialog's icon, or the application's when the dialog has none, and does nothing when
// both are empty. An icon already made is applied in full at once.
void DialogWindow::ApplyIcon(bool smallFirst) {
  const Icon& icon = dlg_.GetIcon().Empty() ? ApplicationIcon() : dlg_.GetIcon();
  if (icon.Empty()) return;
  // A window not yet painted shows the small sizes: the rest follows once
  // it is (or a moment after it is shown, should no paint come).
  largeIconsDue_ = smallFirst && FindMadeIcon(icon) == nullptr;
  setWindowIcon(MakeIcon(icon, largeIconsDue_));
}

// Runs at most once for each pending request, since the flag is cleared before the full icon is
// applied.
void DialogWindow::ApplyLargeIcons() {
  if (!largeIconsDue_) return;
  largeIconsDue_ = false;
  ApplyIcon(false);
}

bool DialogWindow::event(QEvent* e) {
  const bool handled = QDialog::event(e);
  if (e->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    // The zero-delay timer applies the large sizes after this first paint has completed rather
    // than during it.
    if (largeIconsDue_) QTimer::singleShot(0, this, [this] { ApplyLargeIcons(); });
  }
  return handled;
}

void DialogWindow::EndModal(int result) { QDialog::done(result); }

}  // namespace dlg::qt
